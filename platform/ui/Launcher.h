#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace ui {

// What the program asked to start or open.
struct LaunchRequest {
    enum class Kind { Program, Document };
    Kind kind = Kind::Program;
    QString target;        // program, file path or web address
    QStringList arguments; // programs only
    QString workingFolder; // programs only; empty: the current one
    bool wait = false;
};

// Starting other programs and opening files or web pages with the desktop's
// program for them.
class Launcher {
public:
    // Starts a program. With wait, returns when it has ended, letting the
    // application process its events every 500 ms meanwhile. False when it
    // could not be started.
    static bool startProgram(const QString &program, const QStringList &arguments = {},
                             const QString &workingFolder = {}, bool wait = false);
    // Opens a file (a path) or a web page (an address with a scheme) with the
    // desktop's program for it. False when the desktop refused.
    static bool openDocument(const QString &fileOrUrl);
    // "Open" as a Windows shell does it: an executable file is started with
    // the arguments; any other file goes to the desktop's program (and
    // cannot then be waited for).
    static bool open(const QString &file, const QStringList &arguments = {}, bool wait = false);

    // Replaces the real launching (tests): the hook sees every request and
    // gives the result.
    using Hook = std::function<bool(const LaunchRequest &)>;
    static void setHook(Hook hook);
};

// Splits a parameter text into arguments the way a command line is read:
// blanks separate, double quotes group.
QStringList splitArguments(const QString &parameters);

} // namespace ui
