/*
 * Runs programs and opens documents through Qt's process and desktop services. If a hook was set
 * with setHook, every request is packed into a LaunchRequest and the hook's answer is returned
 * instead. open chooses between starting an executable and handing the file to the desktop.
 * startProgram either detaches the process or waits for it while keeping the application
 * responsive.
 */
#include "platform/ui/Launcher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace ui {

namespace {
// A function-local static, so the hook exists on first use; an empty function means that no hook
// is installed.
Launcher::Hook &hook() {
    static Launcher::Hook h;
    return h;
}
} // namespace

void Launcher::setHook(Hook h) {
    hook() = std::move(h);
}

bool Launcher::startProgram(const QString &program, const QStringList &arguments,
                            const QString &workingFolder, bool wait) {
    if (hook())
        return hook()({LaunchRequest::Kind::Program, program, arguments, workingFolder, wait});
    if (!wait)
        return QProcess::startDetached(program, arguments, workingFolder);
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return false;
    // Waits in 500 ms slices and processes events between them so windows keep repainting. When
    // waitForFinished fails because the process is not running rather than because of the timeout,
    // the state check ends the loop.
    while (!process.waitForFinished(500))
        if (process.state() == QProcess::NotRunning)
            break;
        else
            QCoreApplication::processEvents();
    return true;
}

bool Launcher::openDocument(const QString &fileOrUrl) {
    if (hook())
        return hook()({LaunchRequest::Kind::Document, fileOrUrl, {}, {}, false});
    const QUrl url(fileOrUrl);
    const bool isWebAddress = url.isValid() && url.scheme().size() > 1; // "C:" is a drive, not a scheme
    return QDesktopServices::openUrl(isWebAddress ? url : QUrl::fromLocalFile(fileOrUrl));
}

bool Launcher::open(const QString &file, const QStringList &arguments, bool wait) {
    const QFileInfo info(file);
    if (info.isFile() && info.isExecutable())
        return startProgram(info.absoluteFilePath(), arguments, {}, wait);
    return openDocument(file);
}

QStringList splitArguments(const QString &parameters) {
    return QProcess::splitCommand(parameters);
}

} // namespace ui
