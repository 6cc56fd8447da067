/*
 * Checks ui::Launcher. With waiting on, startProgram blocks until the child ends while the Qt
 * event loop keeps running. A program that cannot start returns false. open and openDocument build
 * LaunchRequest values that a hook installed with setHook receives.
 */
#include "platform/ui/Launcher.h"
#include "tests/platform/ui/TestApplication.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

TEST(Launcher, WaitsForTheProgramWhileEventsGoOn) {
    QTemporaryDir dir;
    const QString mark = dir.filePath("hecho");
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(100);
    // The shell writes hecho relative to dir.path(), the working directory passed in. Its 1.2 s
    // sleep spans about twelve periods of the 100 ms timer.
    EXPECT_TRUE(ui::Launcher::startProgram("/bin/sh", {"-c", "sleep 1.2; echo x > hecho"}, dir.path(), true));
    EXPECT_TRUE(QFile::exists(mark));
    EXPECT_GE(ticks, 1); // events were processed during the wait
}

TEST(Launcher, AProgramThatCannotStartIsAFailure) {
    EXPECT_FALSE(ui::Launcher::startProgram("/no/existe/programa", {}, {}, true));
    EXPECT_FALSE(ui::Launcher::startProgram("/no/existe/programa"));
}

TEST(Launcher, OpenStartsExecutablesAndHandsDocumentsToTheDesktop) {
    QTemporaryDir dir;
    const QString script = dir.filePath("programa.sh");
    const QString document = dir.filePath("hoja.xlsx");
    for (const QString &f : {script, document}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    // Both files hold the same bytes, so the Program and Document kinds seen below can only come
    // from the file names and this owner-execute bit on the script.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QList<ui::LaunchRequest> seen;
    ui::Launcher::setHook([&](const ui::LaunchRequest &r) {
        seen.append(r);
        return true;
    });
    EXPECT_TRUE(ui::Launcher::open(script, ui::splitArguments("-a \"dos palabras\""), true));
    EXPECT_TRUE(ui::Launcher::open(document, {}, true));
    EXPECT_TRUE(ui::Launcher::openDocument("https://example.org/ayuda.htm"));
    // The hook captures seen by reference, so clearing it stops later launches from writing into a
    // list that is about to go out of scope.
    ui::Launcher::setHook({});

    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0].kind, ui::LaunchRequest::Kind::Program);
    EXPECT_EQ(seen[0].target, script);
    EXPECT_EQ(seen[0].arguments, (QStringList{"-a", "dos palabras"}));
    EXPECT_TRUE(seen[0].wait);
    EXPECT_EQ(seen[1].kind, ui::LaunchRequest::Kind::Document);
    EXPECT_EQ(seen[1].target, document);
    EXPECT_EQ(seen[2].target, QStringLiteral("https://example.org/ayuda.htm"));
}

} // namespace
