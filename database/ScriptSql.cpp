/*
 * Splits script text in a single left-to-right scan. Quoted literals and comments are copied
 * whole, so a terminator inside them never ends a statement. Each time the current terminator is
 * met, the text collected so far goes to cerrar. cerrar trims it, turns SET TERM into a change of
 * terminator, drops isql commands and keeps every other non-empty statement.
 */
#include "database/ScriptSql.h"

#include <QRegularExpression>

namespace {

// An isql-only command, not SQL for the server.
bool esOrdenIsql(const QString &sentencia) {
    // Anchored at the start of the trimmed statement and case-insensitive. \b stops a longer word
    // such as COMMITTED from matching.
    static const QRegularExpression orden(QStringLiteral("^(SET\\s+(SQL\\s+DIALECT|AUTODDL|NAMES|TERM|ECHO|"
                                                         "STATS|LIST|HEADING|BAIL|WARNINGS)\\b|COMMIT\\b|"
                                                         "COMMIT\\s+WORK\\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return orden.match(sentencia).hasMatch();
}

} // namespace

QStringList ScriptSql::dividir(const QString &texto) {
    // Example: with terminator ";", the text "SET TERM ^ ;" closes at ";" as "SET TERM ^", so the
    // terminator becomes "^". A later "SET TERM ; ^" closes at "^" as "SET TERM ;" and restores
    // ";".
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList sentencias;
    QString terminador = QStringLiteral(";");
    QString actual;
    const qsizetype n = texto.size();
    qsizetype i = 0;

    auto cerrar = [&]() {
        const QString sentencia = actual.trimmed();
        actual.clear();
        if (sentencia.isEmpty())
            return;
        const auto m = setTerm.match(sentencia);
        if (m.hasMatch()) {
            terminador = m.captured(1);
            return;
        }
        if (!esOrdenIsql(sentencia))
            sentencias << sentencia;
    };

    while (i < n) {
        const QChar c = texto.at(i);
        // Comments before the first word of a statement are left out; inside
        // a statement (a procedure body) they stay.
        if (c == u'-' && i + 1 < n && texto.at(i + 1) == u'-') {
            qsizetype fin = texto.indexOf(u'\n', i);
            if (fin < 0)
                fin = n;
            if (!actual.trimmed().isEmpty())
                actual += texto.mid(i, fin - i);
            i = fin;
            continue;
        }
        if (c == u'/' && i + 1 < n && texto.at(i + 1) == u'*') {
            qsizetype fin = texto.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed block comment runs to the end of the text.
            fin = fin < 0 ? n : fin + 2;
            if (!actual.trimmed().isEmpty())
                actual += texto.mid(i, fin - i);
            i = fin;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            // A doubled quote inside the literal simply closes and reopens it.
            qsizetype fin = texto.indexOf(c, i + 1);
            // An unclosed literal likewise takes the rest of the text.
            fin = fin < 0 ? n : fin + 1;
            actual += texto.mid(i, fin - i);
            i = fin;
            continue;
        }
        // Matched case-insensitively and over its full length, so a terminator of several
        // characters works. It is consumed and not kept in the statement.
        if (texto.mid(i, terminador.size()).compare(terminador, Qt::CaseInsensitive) == 0) {
            i += terminador.size();
            cerrar();
            continue;
        }
        actual += c;
        ++i;
    }
    // The last statement of a script needs no terminator.
    cerrar();
    return sentencias;
}
