#pragma once

#include <QPrinterInfo>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace ui {

// No printer is installed (or the one asked for is not).
class NoPrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The printers installed in the system and the program's own choice among
// them. The program's "default printer" stands for the system default that
// the original program changed: choosing it affects this program only, the
// system default is never touched. The "current printer" is the one the
// program prints on; -1 chooses the program's default printer.
class Printers {
public:
    static QStringList names(); // in the system's order
    static int count() { return static_cast<int>(names().size()); }
    static int indexOf(const QString &name); // case-insensitive, -1 if absent

    static QString defaultName(); // the program's default ("" when there is no printer)
    // False (and nothing changes) when no installed printer has that name.
    static bool setDefaultName(const QString &name);

    static int currentIndex(); // -1 when there is no printer at all
    // index -1 goes back to the default printer; any other index outside the
    // list raises std::out_of_range.
    static void setCurrentIndex(int index);
    static QString currentName();
    // The current printer for printing; NoPrinterError when there is none.
    static QPrinterInfo current();

    // The text shown when printing finds no printer.
    static QString noPrinterText();

    // Replaces the system's list (tests, machines without a print system).
    // std::nullopt goes back to the system. Resets the choices made.
    static void setInstalledForTesting(std::optional<QStringList> names, const QString &systemDefault = {});
};

} // namespace ui
