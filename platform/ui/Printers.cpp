/*
 * Keeps the program's printer choices in one function-local State shared by every static member.
 * Choices are stored by name, not by index, so they survive changes to the installed list. Each
 * lookup reads names() again, from the test list when one is set and from QPrinterInfo otherwise.
 * A stored name that is no longer installed is ignored. The lookup falls back from the current
 * choice to the program default, then to the system default, then to the first printer.
 */
#include "platform/ui/Printers.h"

namespace ui {

namespace {
struct State {
    std::optional<QStringList> testNames;
    QString testDefault;
    std::optional<QString> programDefault; // unset: the system default
    std::optional<QString> current;        // unset: the program default
};

State &state() {
    static State s;
    return s;
}

QString systemDefault() {
    if (state().testNames)
        return state().testDefault;
    return QPrinterInfo::defaultPrinterName();
}
} // namespace

QStringList Printers::names() {
    if (state().testNames)
        return *state().testNames;
    return QPrinterInfo::availablePrinterNames();
}

int Printers::indexOf(const QString &name) {
    const QStringList list = names();
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString Printers::defaultName() {
    const QStringList list = names();
    if (list.isEmpty())
        return {};
    if (state().programDefault && indexOf(*state().programDefault) >= 0)
        return list[indexOf(*state().programDefault)];
    const int system = indexOf(systemDefault());
    return system >= 0 ? list[system] : list.front();
}

bool Printers::setDefaultName(const QString &name) {
    const int index = indexOf(name);
    if (index < 0)
        return false;
    // Stores the name as the list spells it, so a name given in another case is kept in its
    // installed form.
    state().programDefault = names()[index];
    return true;
}

int Printers::currentIndex() {
    if (state().current) {
        const int index = indexOf(*state().current);
        if (index >= 0)
            return index;
    }
    return indexOf(defaultName());
}

void Printers::setCurrentIndex(int index) {
    if (index == -1) {
        state().current.reset();
        return;
    }
    const QStringList list = names();
    if (index < 0 || index >= list.size())
        throw std::out_of_range("Índice de impresora fuera de la lista (" + std::to_string(index) + ")");
    state().current = list[index];
}

QString Printers::currentName() {
    const int index = currentIndex();
    return index >= 0 ? names()[index] : QString();
}

QPrinterInfo Printers::current() {
    const QString name = currentName();
    if (name.isEmpty())
        throw NoPrinterError(noPrinterText().toStdString());
    // With a test list the system is not asked and an empty QPrinterInfo is returned. The name is
    // checked first, so an empty test list still raises NoPrinterError.
    if (state().testNames)
        return QPrinterInfo();
    QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        throw NoPrinterError(("La impresora \"" + name + "\" no está instalada.").toStdString());
    return info;
}

QString Printers::noPrinterText() {
    return QStringLiteral("No hay ninguna impresora instalada. Instale una impresora para poder imprimir.");
}

void Printers::setInstalledForTesting(std::optional<QStringList> list, const QString &systemDefaultName) {
    // Resetting the whole State first clears the program default and the current choice together
    // with the old list.
    state() = State{};
    state().testNames = std::move(list);
    state().testDefault = systemDefaultName;
}

} // namespace ui
