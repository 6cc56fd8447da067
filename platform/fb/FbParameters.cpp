// Splitting SQL with :Name parameters into the positional form the server takes.

#include "platform/fb/FbStatement.h"

namespace fb {

namespace {

bool isNameStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
bool isNamePart(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Index just past a literal, comment or plain character starting at i.
qsizetype skipLexeme(const QString &sql, qsizetype i) {
    const qsizetype n = sql.size();
    const QChar c = sql[i];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        // A doubled quote stands for one quote and stays inside the literal.
        qsizetype j = i + 1;
        while (j < n) {
            if (sql[j] == c) {
                if (j + 1 < n && sql[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), i + 2);
        return end < 0 ? n : end + 1;
    }
    if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && i + 2 < n && sql[i + 1] == QLatin1Char('\'') &&
        (i == 0 || !isNamePart(sql[i - 1]))) {
        // q'{...}' alternative quoting
        QChar close = sql[i + 2];
        if (close == QLatin1Char('('))
            close = QLatin1Char(')');
        else if (close == QLatin1Char('{'))
            close = QLatin1Char('}');
        else if (close == QLatin1Char('['))
            close = QLatin1Char(']');
        else if (close == QLatin1Char('<'))
            close = QLatin1Char('>');
        for (qsizetype j = i + 3; j + 1 < n; ++j)
            if (sql[j] == close && sql[j + 1] == QLatin1Char('\''))
                return j + 2;
        return n;
    }
    return i + 1;
}

// First word of the statement, upper-cased, after blanks and comments;
// `next` receives the index after it.
QString wordAt(const QString &sql, qsizetype &i) {
    const qsizetype n = sql.size();
    for (;;) {
        while (i < n && sql[i].isSpace())
            ++i;
        if (i + 1 < n && ((sql[i] == QLatin1Char('-') && sql[i + 1] == QLatin1Char('-')) ||
                          (sql[i] == QLatin1Char('/') && sql[i + 1] == QLatin1Char('*'))))
            i = skipLexeme(sql, i);
        else
            break;
    }
    const qsizetype start = i;
    while (i < n && isNamePart(sql[i]))
        ++i;
    return sql.mid(start, i - start).toUpper();
}

} // namespace

ParsedSql parseParameters(const QString &sql) {
    ParsedSql out;
    qsizetype i = 0;
    const QString first = wordAt(sql, i);
    // Definitions of procedures and triggers take no parameters; their bodies
    // use :variable for their own variables.
    if (first == QLatin1String("CREATE") || first == QLatin1String("ALTER") ||
        first == QLatin1String("RECREATE")) {
        out.sql = sql;
        return out;
    }
    // EXECUTE BLOCK takes parameters only in its header, before AS.
    const bool block = first == QLatin1String("EXECUTE") && wordAt(sql, i) == QLatin1String("BLOCK");

    const qsizetype n = sql.size();
    out.sql.reserve(n);
    int depth = 0;
    i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNamePart(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            const QString upper = name.toUpper();
            if (!out.positions.contains(upper))
                out.names << name;
            out.positions << upper;
            out.sql += QLatin1Char('?');
            i = j;
            continue;
        }
        if (block) {
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            else if (depth == 0 && isNameStart(c) && (i == 0 || !isNamePart(sql[i - 1]))) {
                qsizetype j = i;
                while (j < n && isNamePart(sql[j]))
                    ++j;
                if (j - i == 2 && sql.mid(i, 2).toUpper() == QLatin1String("AS")) {
                    out.sql += sql.mid(i);
                    return out;
                }
                out.sql += sql.mid(i, j - i);
                i = j;
                continue;
            }
        }
        if (isNameStart(c) && c != QLatin1Char('q') && c != QLatin1Char('Q')) {
            // Copy whole words so that a q inside a name never opens a literal.
            qsizetype j = i;
            while (j < n && isNamePart(sql[j]))
                ++j;
            out.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        const qsizetype next = skipLexeme(sql, i);
        out.sql += sql.mid(i, next - i);
        i = next;
    }
    return out;
}

} // namespace fb
