/*
 * Covers how named :parameters are found and bound. parseParameters is checked on its own: it
 * rewrites each name outside string literals, quoted identifiers and comments to a ? placeholder
 * and reports the names. The database tests then bind texts full of SQL punctuation as plain
 * values. Unknown names, unconvertible or out-of-range values and over-long texts are reported as
 * fb::Error, while numeric strings are parsed.
 */
#include "FbTestDatabase.h"

#include "platform/fb/FbError.h"

namespace {

// One parser case: the input SQL, the SQL expected back, the upper-cased name of each placeholder
// in order of appearance, and the distinct names in their first spelling.
struct ParseCase {
    const char *sql;
    const char *expectedSql;
    QStringList positions;
    QStringList names;
};

TEST(FbParseParameters, RecognisesNamesOnlyOutsideLiteralsAndComments) {
    // An unterminated literal or comment leaves the rest untouched with no parameters. A CREATE
    // PROCEDURE keeps its body's :A, while an EXECUTE BLOCK has only the :n of its input list
    // replaced, even after leading blanks and a comment.
    const ParseCase cases[] = {
        {"SELECT * FROM T WHERE A = :a AND B = :Bb",
         "SELECT * FROM T WHERE A = ? AND B = ?",
         {"A", "BB"},
         {"a", "Bb"}},
        // repeated names, any case, are one parameter
        {"UPDATE T SET X = :Val WHERE Y = :VAL OR Z = :val",
         "UPDATE T SET X = ? WHERE Y = ? OR Z = ?",
         {"VAL", "VAL", "VAL"},
         {"Val"}},
        {"SELECT ':no', \"10:30\" FROM T WHERE A = :yes",
         "SELECT ':no', \"10:30\" FROM T WHERE A = ?",
         {"YES"},
         {"yes"}},
        {"SELECT 'it''s :no' FROM T WHERE A=:p1", "SELECT 'it''s :no' FROM T WHERE A=?", {"P1"}, {"p1"}},
        {"SELECT \"say \"\":no\"\"\" FROM T", "SELECT \"say \"\":no\"\"\" FROM T", {}, {}},
        {"SELECT A -- :no\nFROM T WHERE B = :b", "SELECT A -- :no\nFROM T WHERE B = ?", {"B"}, {"b"}},
        {"SELECT A /* :no */ FROM T WHERE B = :b_2$",
         "SELECT A /* :no */ FROM T WHERE B = ?",
         {"B_2$"},
         {"b_2$"}},
        {"SELECT q'{:no}' FROM T WHERE A = :x", "SELECT q'{:no}' FROM T WHERE A = ?", {"X"}, {"x"}},
        {"SELECT QTY FROM T WHERE QTY > :q", "SELECT QTY FROM T WHERE QTY > ?", {"Q"}, {"q"}},
        {"SELECT 'unterminated :no", "SELECT 'unterminated :no", {}, {}},
        {"SELECT A FROM T /* open :no", "SELECT A FROM T /* open :no", {}, {}},
        // a procedure body uses :variables of its own
        {"CREATE PROCEDURE P (A INTEGER) AS DECLARE B INTEGER; BEGIN B = :A; END",
         "CREATE PROCEDURE P (A INTEGER) AS DECLARE B INTEGER; BEGIN B = :A; END",
         {},
         {}},
        {"  /* c */ execute block (n integer = :n) returns (r integer) as begin r = :n; suspend; end",
         "  /* c */ execute block (n integer = ?) returns (r integer) as begin r = :n; suspend; end",
         {"N"},
         {"n"}},
    };
    // Each case is checked field by field, with the input SQL streamed into every failure so the
    // case can be told apart.
    for (const ParseCase &c : cases) {
        const fb::ParsedSql p = fb::parseParameters(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.sql, QString::fromUtf8(c.expectedSql)) << c.sql;
        EXPECT_EQ(p.positions, c.positions) << c.sql;
        EXPECT_EQ(p.names, c.names) << c.sql;
    }
}

using fbtest::FbDatabaseTest;

TEST_F(FbDatabaseTest, HostileTextsTravelAsValues) {
    exec(QStringLiteral("CREATE TABLE T (ID INTEGER, TXT VARCHAR(200), CODE CHAR(5))"));
    tr->commitRetaining();
    const QString hostile[] = {
        QStringLiteral("O'Brien"),
        QStringLiteral("'); DELETE FROM T; --"),
        QStringLiteral("\"dq\" :name 10:30 /* x */ -- y"),
        QStringLiteral(":ID"),
        QStringLiteral("ñandú €"),
        QString(),
    };
    fb::Statement ins(
        db, *tr, QStringLiteral("INSERT INTO T (ID, TXT, CODE) VALUES (:id, :txt, 'a:b') /* :c */ -- :d"));
    ASSERT_EQ(ins.paramNames().size(), 2);
    int id = 0;
    for (const QString &text : hostile) {
        ins.setParam(QStringLiteral("id"), ++id);
        // A null QString is bound as a null QVariant, so the sixth row stores NULL rather than an
        // empty string.
        ins.setParam(QStringLiteral("TXT"), text.isNull() ? QVariant() : QVariant(text));
        ins.execute();
    }
    // :t appears twice but is one parameter, so one setParam binds both; the IS NULL branch lets
    // the NULL row match where TXT = NULL never would.
    fb::Statement sel(
        db, *tr, QStringLiteral("SELECT TXT, CODE FROM T WHERE TXT = :t OR (:t IS NULL AND TXT IS NULL)"));
    id = 0;
    for (const QString &text : hostile) {
        sel.setParam(QStringLiteral("t"), text.isNull() ? QVariant() : QVariant(text));
        sel.open();
        ASSERT_TRUE(sel.fetch()) << text.toStdString();
        EXPECT_EQ(sel.value(0).toString(), text);
        EXPECT_EQ(sel.value(0).isNull(), text.isNull());
        // CODE is CHAR(5), so the 'a:b' literal comes back blank-padded to five characters.
        EXPECT_EQ(sel.value(1).toString(), QStringLiteral("a:b  "));
        EXPECT_FALSE(sel.fetch());
    }
    // Six rows, one per text: the DELETE inside the second text was stored as data and never run.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toLongLong(), 6);
}

TEST_F(FbDatabaseTest, ParameterMisuseIsReported) {
    exec(QStringLiteral("CREATE TABLE T (ID INTEGER, SMALL SMALLINT, CODE CHAR(2))"));
    tr->commitRetaining();
    fb::Statement ins(db, *tr, QStringLiteral("INSERT INTO T (ID, SMALL, CODE) VALUES (:id, :small, :code)"));
    EXPECT_THROW(ins.setParam(QStringLiteral("nope"), 1), fb::Error);
    // Lookup ignores case; SMALL is the second distinct name, so its index is 1.
    EXPECT_EQ(ins.paramIndex(QStringLiteral("SMALL")), 1);
    // setParam accepts the text; converting it to INTEGER fails only at execute().
    ins.setParam(QStringLiteral("id"), QStringLiteral("not a number"));
    EXPECT_THROW(ins.execute(), fb::Error);
    ins.setParam(QStringLiteral("id"), 1);
    // 40000 is above the SMALLINT maximum of 32767, and the error text names the parameter.
    ins.setParam(QStringLiteral("small"), 40000);
    try {
        ins.execute();
        ADD_FAILURE() << "out of range accepted";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("small"))) << e.text().toStdString();
    }
    // A text longer than the column is the server's truncation error, not a silent cut.
    ins.setParam(QStringLiteral("small"), 1);
    ins.setParam(QStringLiteral("code"), QStringLiteral("ABCDEF"));
    EXPECT_THROW(ins.execute(), fb::Error);
    ins.setParam(QStringLiteral("code"), QStringLiteral("AB"));
    ins.execute();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CODE FROM T")).toString(), QStringLiteral("AB"));
    // Compared with the column, a longer text is the server's own truncation error too.
    fb::Statement cmp(db, *tr, QStringLiteral("SELECT COUNT(*) FROM T WHERE CODE = :c"));
    cmp.setParam(QStringLiteral("c"), QStringLiteral("ABCDEF"));
    try {
        cmp.open();
        cmp.fetch();
        ADD_FAILURE() << "a text longer than the column was accepted";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.hasCode(335544321)) << e.text().toStdString(); // arith_except
        EXPECT_EQ(e.sqlCode(), -802);
    }
    // A string bound to a numeric parameter is parsed with '.' as the separator.
    fb::Statement sel(db, *tr, QStringLiteral("SELECT COUNT(*) FROM T WHERE ID = :id AND SMALL < :limit"));
    // Blanks around the ID text are ignored, and SMALL = 1 is below 1.5, so the one row matches.
    sel.setParam(QStringLiteral("id"), QStringLiteral(" 1 "));
    sel.setParam(QStringLiteral("limit"), QStringLiteral("1.5"));
    sel.open();
    ASSERT_TRUE(sel.fetch());
    EXPECT_EQ(sel.value(0).toLongLong(), 1);
}

} // namespace
