#pragma once

#include <QString>
#include <QVariant>

namespace ui {

// The stand-in for the system registry: the ini file "Registro.ini" in the
// program folder. Each key is a section named by its full path, root
// included ("HKEY_LOCAL_MACHINE\Software\Tarvisio\Velquor SQL"); names are
// compared without regard to case, as in the registry. Each value is one
// line, typed the way .reg files write them:
//   Navegador=dword:00000001      a DWORD (32 bits, hexadecimal)
//   Ruta="C:\Velquor"             a string (the quotes may be left out)
//   Datos=hex:01,02               any other type (hex:, hex(n):)
class Registry {
public:
    enum class Root { LocalMachine, CurrentUser };
    enum class ValueType { None, Integer, String, Other };

    explicit Registry(Root root = Root::LocalMachine);

    static QString fileName(); // programFolder() + "Registro.ini"

    bool keyExists(const QString &key) const;
    ValueType valueType(const QString &key, const QString &name) const;
    // An int for a DWORD, a QString for a string value, a null QVariant when
    // the key or the value is missing or of another type.
    QVariant value(const QString &key, const QString &name) const;
    // Create the key when missing. Return false when the file cannot be written.
    bool writeInteger(const QString &key, const QString &name, quint32 value);
    bool writeString(const QString &key, const QString &name, const QString &value);

private:
    QString section(const QString &key) const;
    Root root_;
};

} // namespace ui
