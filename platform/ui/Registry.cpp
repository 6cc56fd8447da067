/*
 * Keeps registry-style keys and values in an ini file beside the program, one section per key
 * path, prefixed with the root's name. Integers are stored as "dword:" followed by eight hex
 * digits, and strings as quoted text. Each call opens the file anew, so nothing is cached between
 * calls and each write reaches the file through IniFile.
 */
#include "platform/ui/Registry.h"

#include "platform/ui/IniFile.h"
#include "platform/ui/ProgramFolder.h"

#include <exception>

namespace ui {

namespace {
const QLatin1String dwordPrefix("dword:");
}

Registry::Registry(Root root) : root_(root) {}

QString Registry::fileName() {
    return programFile(QStringLiteral("Registro.ini"));
}

// Normalises the key path: "Software/App/" under LocalMachine becomes the section
// "HKEY_LOCAL_MACHINE\Software\App", and an empty path names the root's own section.
QString Registry::section(const QString &key) const {
    QString path = key.trimmed();
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (path.startsWith(QLatin1Char('\\')))
        path.remove(0, 1);
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    const QString rootName = root_ == Root::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                                         : QStringLiteral("HKEY_CURRENT_USER");
    return path.isEmpty() ? rootName : rootName + QLatin1Char('\\') + path;
}

bool Registry::keyExists(const QString &key) const {
    return IniFile(fileName()).sectionExists(section(key));
}

Registry::ValueType Registry::valueType(const QString &key, const QString &name) const {
    bool found = false;
    const QString raw = IniFile(fileName()).readRaw(section(key), name, &found);
    if (!found)
        return ValueType::None;
    if (raw.startsWith(dwordPrefix, Qt::CaseInsensitive)) {
        bool ok = false;
        // Only text that parses as unsigned hexadecimal counts as Integer; "dword:zz" is Other.
        raw.mid(dwordPrefix.size()).trimmed().toUInt(&ok, 16);
        return ok ? ValueType::Integer : ValueType::Other;
    }
    if (raw.startsWith(QLatin1String("hex:"), Qt::CaseInsensitive) ||
        raw.startsWith(QLatin1String("hex("), Qt::CaseInsensitive))
        return ValueType::Other;
    return ValueType::String;
}

QVariant Registry::value(const QString &key, const QString &name) const {
    const IniFile ini(fileName());
    switch (valueType(key, name)) {
    case ValueType::Integer:
        // The unsigned 32-bit value is cast to int, so "dword:ffffffff" reads as -1.
        return QVariant(static_cast<int>(
            ini.readRaw(section(key), name).mid(dwordPrefix.size()).trimmed().toUInt(nullptr, 16)));
    case ValueType::String:
        // readString removes the quotes that writeString added.
        return QVariant(ini.readString(section(key), name));
    default:
        return QVariant();
    }
}

bool Registry::writeInteger(const QString &key, const QString &name, quint32 value) {
    try {
        IniFile(fileName())
            .writeString(section(key), name,
                         dwordPrefix + QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool Registry::writeString(const QString &key, const QString &name, const QString &value) {
    try {
        IniFile(fileName()).writeString(section(key), name, QLatin1Char('"') + value + QLatin1Char('"'));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace ui
