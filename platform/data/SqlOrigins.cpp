/*
 * Works out where the output columns of a SELECT come from by reading its text, without a full SQL
 * parser. tokenize splits the text into tokens that carry their parenthesis depth, and only
 * depth-0 tokens take part, so subqueries and function arguments are ignored. The constructor
 * walks the tokens after the first top-level SELECT: qualified select items go into direct_, lone
 * "Q.*" items into starQualifiers_, and FROM relations with their aliases into alias_ and
 * relationOfAlias_. origin() then consults these in that order.
 */
#include "platform/data/SqlOrigins.h"

#include <QRegularExpression>

namespace data {

namespace {

struct Token {
    QString text;
    int depth;
};

// Words, quoted texts and punctuation of a statement, with their parenthesis depth.
std::vector<Token> tokenize(const QString &sql) {
    // Comments are skipped. Quoted texts stay whole, with a doubled quote read as part of the
    // text. '.', '*' and ':' count as word characters, so A.COL, A.* and :PARAM each stay a single
    // token.
    std::vector<Token> out;
    int depth = 0;
    for (int i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            while (i < sql.size() && sql[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const int j = sql.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? sql.size() : j + 2;
        } else if (c == '\'' || c == '"') {
            int j = i + 1;
            while (j < sql.size()) {
                if (sql[j] == c) {
                    if (j + 1 < sql.size() && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out.push_back({sql.mid(i, j - i + 1), depth});
            i = j + 1;
        } else if (c.isLetterOrNumber() || c == '_' || c == '$' || c == '.' || c == '*' || c == ':') {
            int j = i;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == '_' || sql[j] == '$' ||
                                      sql[j] == '.' || sql[j] == '*' || sql[j] == ':'))
                ++j;
            out.push_back({sql.mid(i, j - i), depth});
            i = j;
        } else {
            if (c == '(')
                out.push_back({QString(c), depth++});
            else if (c == ')')
                out.push_back({QString(c), --depth});
            else
                out.push_back({QString(c), depth});
            ++i;
        }
    }
    return out;
}

bool isWord(const Token &t, const char *w) {
    // Keywords only count at top level, so a WHERE or FROM inside a subquery never ends a clause.
    return t.depth == 0 && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

bool isIdentifier(const QString &s) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return re.match(s).hasMatch();
}

bool isKeyword(const QString &s) {
    // These words may follow a relation in FROM and must not be taken as its alias or as a
    // relation name.
    static const QStringList kw = {"ON",   "LEFT",    "RIGHT", "INNER", "OUTER",  "FULL",  "CROSS",
                                   "JOIN", "WHERE",   "GROUP", "ORDER", "HAVING", "UNION", "PLAN",
                                   "ROWS", "NATURAL", "FOR",   "AS",    "USING"};
    return kw.contains(s.toUpper());
}

} // namespace

SqlOrigins::SqlOrigins(const QString &selectSql) {
    const auto tokens = tokenize(selectSql);
    size_t i = 0;
    while (i < tokens.size() && !isWord(tokens[i], "SELECT"))
        ++i;
    // Without a top-level SELECT every map stays empty, and origin() falls back to what the server
    // describes.
    if (i == tokens.size())
        return;
    ++i;
    // DISTINCT / ALL / FIRST n / SKIP n
    while (i < tokens.size()) {
        if (isWord(tokens[i], "DISTINCT") || isWord(tokens[i], "ALL")) {
            ++i;
        } else if (isWord(tokens[i], "FIRST") || isWord(tokens[i], "SKIP")) {
            // FIRST and SKIP are followed by one count token, which is skipped along with the
            // keyword.
            i += 2;
        } else {
            break;
        }
    }
    // The select list, item by item.
    std::vector<std::vector<QString>> items(1);
    for (; i < tokens.size() && !isWord(tokens[i], "FROM"); ++i) {
        if (tokens[i].depth == 0 && tokens[i].text == QLatin1String(","))
            items.emplace_back();
        else
            items.back().push_back(tokens[i].depth == 0 ? tokens[i].text : QStringLiteral("("));
    }
    static const QRegularExpression qualified(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_$]*)\\.([A-Za-z_][A-Za-z0-9_$]*|\\*)$"));
    for (const auto &item : items) {
        if (item.empty())
            continue;
        const auto m = qualified.match(item.front());
        if (!m.hasMatch())
            continue;
        if (m.captured(2) == QLatin1String("*")) {
            if (item.size() == 1)
                starQualifiers_ << m.captured(1);
            continue;
        }
        QString out = m.captured(2);
        // Only three shapes are accepted: "Q.COL", "Q.COL AS NAME" and "Q.COL NAME". An expression
        // such as "A.X + 1" has three tokens without AS and is skipped.
        if (item.size() == 3 && item[1].compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0)
            out = item[2];
        else if (item.size() == 2 && isIdentifier(item[1]))
            out = item[1];
        else if (item.size() != 1)
            continue;
        // direct_ maps the upper output name to the text as written; for example, "SELECT c.NAME
        // AS N" gives direct_["N"] = "c.NAME".
        direct_[out.toUpper()] = item.front();
    }
    // The FROM clause: relations and their aliases.
    if (i < tokens.size())
        ++i;
    // A relation is expected right after FROM, JOIN or a comma. The next identifier that is not a
    // keyword is the relation, and the identifier after it (with an optional AS) is its alias;
    // everything else, such as LEFT or the ON condition, is skipped until the next JOIN or comma.
    // "FROM CUSTOMERS C JOIN ORDERS O ON O.ID = C.ID" gives C for CUSTOMERS and O for ORDERS.
    bool expectRelation = true;
    for (; i < tokens.size(); ++i) {
        const Token &t = tokens[i];
        if (t.depth != 0)
            continue;
        if (isWord(t, "WHERE") || isWord(t, "GROUP") || isWord(t, "ORDER") || isWord(t, "HAVING") ||
            isWord(t, "UNION") || isWord(t, "PLAN") || isWord(t, "ROWS"))
            break;
        if (isWord(t, "JOIN") || t.text == QLatin1String(",")) {
            expectRelation = true;
            continue;
        }
        if (!expectRelation || !isIdentifier(t.text) || isKeyword(t.text))
            continue;
        expectRelation = false;
        const QString relation = t.text;
        QString alias;
        size_t j = i + 1;
        if (j < tokens.size() && tokens[j].text == QLatin1String("("))
            continue; // a selectable procedure with arguments: no alias handling
        if (j < tokens.size() && isWord(tokens[j], "AS"))
            ++j;
        if (j < tokens.size() && tokens[j].depth == 0 && isIdentifier(tokens[j].text) &&
            !isKeyword(tokens[j].text))
            alias = tokens[j].text;
        // A relation that appears twice, as in a self-join, collects two aliases; origin() then
        // uses neither.
        alias_[relation.toUpper()] << (alias.isEmpty() ? relation : alias);
        relationOfAlias_[(alias.isEmpty() ? relation : alias).toUpper()] = relation.toUpper();
    }
}

QString SqlOrigins::origin(const QString &outputName, const QString &relation, const QString &column) const {
    // The lookup order is: the select item as written; empty for an expression; the only "Q.*"
    // qualifier of this relation; the relation's only alias; and last, the server's relation and
    // column. For example, "SELECT c.* FROM CUSTOMERS c" with column NAME gives "c.NAME".
    auto d = direct_.find(outputName.toUpper());
    if (d != direct_.end())
        return d->second;
    if (relation.isEmpty() || column.isEmpty())
        return QString();
    const QString rel = relation.toUpper();
    // A "Q.*" item of this relation names the qualifier.
    QStringList stars;
    for (const QString &q : starQualifiers_) {
        auto r = relationOfAlias_.find(q.toUpper());
        if ((r != relationOfAlias_.end() && r->second == rel) || q.toUpper() == rel)
            stars << q;
    }
    // With two star qualifiers for the same relation, neither is chosen and the lookup goes on to
    // the aliases.
    if (stars.size() == 1)
        return stars.front() + '.' + column;
    auto a = alias_.find(rel);
    if (a != alias_.end() && a->second.size() == 1)
        return a->second.front() + '.' + column;
    return relation + '.' + column;
}

} // namespace data
