/*
 * Builds paths beside the program from the environment variable, from the executable's folder or,
 * before a QCoreApplication exists, from the working folder. The result uses forward slashes and
 * ends in '/'.
 */
#include "platform/ui/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace ui {

QString programFolder() {
    QString folder = qEnvironmentVariable(programFolderVariable);
    if (folder.isEmpty()) {
        folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    }
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString programFile(const QString &name) {
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return programFolder() + relative;
}

} // namespace ui
