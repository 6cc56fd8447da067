#pragma once

#include <QString>
#include <QStringList>

// Splits an isql script into statements the client library can execute one
// by one. Understands "SET TERM x ;" (the procedures and triggers end with
// their own terminator), string literals in single or double quotes and both
// kinds of comment; the other isql commands (SET SQL DIALECT, SET AUTODDL,
// COMMIT ...) are dropped, since the loader commits each statement itself.
class ScriptSql {
public:
    static QStringList dividir(const QString &texto);
};
