#pragma once

#include <QString>

namespace ui {

// "Beside the program": the folder of the executable, or the folder named by
// the environment variable MAZ_PROGRAM_DIR when it is set and not empty (tests
// and installations). Always ends with '/'.
QString programFolder();

// programFolder() + name; backslashes in name are taken as folder separators
// (the program's file names are written the Windows way).
QString programFile(const QString &name);

constexpr const char *programFolderVariable = "MAZ_PROGRAM_DIR";

} // namespace ui
