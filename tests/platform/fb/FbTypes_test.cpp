/*
 * Checks type handling against an ALLTYPES table with one column per dialect-1 type. It covers how
 * the server describes each column and that every type, including large text and binary blobs,
 * survives an insert and select. It also checks how scaled numerics round and how procedures,
 * statement kinds, RETURNING, BOOLEAN and OCTETS behave. FbTypesTest creates and commits the table
 * before each test, and tests that don't need it use FbDatabaseTest directly.
 */
#include "FbTestDatabase.h"

#include "platform/fb/FbError.h"

#include <QDateTime>

#include <random>

namespace {

using fbtest::FbDatabaseTest;

class FbTypesTest : public FbDatabaseTest {
protected:
    void SetUp() override {
        FbDatabaseTest::SetUp();
        // Every column but ID is nullable, which the description test and the NULL row of the
        // round trip rely on.
        exec(QStringLiteral("CREATE TABLE ALLTYPES ("
                            " ID INTEGER NOT NULL PRIMARY KEY,"
                            " C CHAR(6), V VARCHAR(30), S SMALLINT, I INTEGER,"
                            " N4 NUMERIC(4,1), N9 NUMERIC(9,2), N15 NUMERIC(15,2), D DECIMAL(18,4),"
                            " F FLOAT, DP DOUBLE PRECISION, TS DATE,"
                            " BT BLOB SUB_TYPE 1, BB BLOB SUB_TYPE 0)"));
        tr->commitRetaining();
    }
};

TEST_F(FbTypesTest, DialectOneColumnsAreDescribedAsTheServerStoresThem) {
    fb::Statement s(
        db, *tr,
        QStringLiteral("SELECT ID, C, V, S, I, N4, N9, N15, D, F, DP, TS, BT, BB, ID + 1 AS NEXT_ID "
                       "FROM ALLTYPES A"));
    EXPECT_EQ(s.kind(), fb::StatementKind::Select);
    const auto &cols = s.columns();
    ASSERT_EQ(cols.size(), 15u);
    struct Expected {
        const char *name;
        fb::SqlType type;
        int scale;
        int charLength;
        bool nullable;
    };
    // In dialect 1, NUMERIC(4,1) and NUMERIC(9,2) are kept as SMALLINT and INTEGER with a negative
    // scale, while NUMERIC(15,2) and DECIMAL(18,4) become DOUBLE with a scale.
    const Expected expected[] = {
        {"ID", fb::SqlType::Integer, 0, 0, false}, {"C", fb::SqlType::Char, 0, 6, true},
        {"V", fb::SqlType::VarChar, 0, 30, true},  {"S", fb::SqlType::SmallInt, 0, 0, true},
        {"I", fb::SqlType::Integer, 0, 0, true},   {"N4", fb::SqlType::SmallInt, -1, 0, true},
        {"N9", fb::SqlType::Integer, -2, 0, true}, {"N15", fb::SqlType::Double, -2, 0, true},
        {"D", fb::SqlType::Double, -4, 0, true},   {"F", fb::SqlType::Float, 0, 0, true},
        {"DP", fb::SqlType::Double, 0, 0, true},   {"TS", fb::SqlType::Timestamp, 0, 0, true},
        {"BT", fb::SqlType::Blob, 0, 0, true},     {"BB", fb::SqlType::Blob, 0, 0, true},
    };
    // Only the 14 plain columns are compared here; the computed NEXT_ID is checked on its own
    // below.
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(cols[i].name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(cols[i].alias, QString::fromLatin1(expected[i].name));
        // The table alias A in the query does not replace the relation name.
        EXPECT_EQ(cols[i].relation, QStringLiteral("ALLTYPES"));
        EXPECT_EQ(cols[i].type, expected[i].type);
        EXPECT_EQ(cols[i].scale, expected[i].scale);
        EXPECT_EQ(cols[i].charLength, expected[i].charLength);
        EXPECT_EQ(cols[i].nullable, expected[i].nullable);
    }
    EXPECT_EQ(cols[12].subType, 1);
    EXPECT_EQ(cols[13].subType, 0);
    EXPECT_EQ(cols[1].length, 24); // UTF8: four bytes a character
    EXPECT_EQ(cols[14].alias, QStringLiteral("NEXT_ID"));
    // A computed expression belongs to no table.
    EXPECT_TRUE(cols[14].relation.isEmpty());
    // Lookup matches the alias regardless of case and gives -1 for an unknown name.
    EXPECT_EQ(s.columnIndex(QStringLiteral("next_id")), 14);
    EXPECT_EQ(s.columnIndex(QStringLiteral("n9")), 6);
    EXPECT_EQ(s.columnIndex(QStringLiteral("missing")), -1);
}

TEST_F(FbTypesTest, EveryTypeRoundTrips) {
    // 1 MiB of pseudo-random bytes from a fixed seed, so every run sends the same data and any
    // byte value can occur.
    QByteArray binary(1 << 20, Qt::Uninitialized);
    std::mt19937 gen(7);
    for (char &c : binary)
        c = char(gen() & 0xff);
    QString longText;
    // The accented and euro characters make the text multi-byte in UTF8, and it is far longer than
    // any VARCHAR here.
    while (longText.size() < 200000)
        longText += QStringLiteral("línea %1 con acentos: áéíóú ñ €\n").arg(longText.size());
    // A leap day with milliseconds, which must come back exactly.
    const QDateTime when(QDate(2024, 2, 29), QTime(23, 59, 58, 123));

    fb::Statement ins(
        db, *tr,
        QStringLiteral("INSERT INTO ALLTYPES (ID, C, V, S, I, N4, N9, N15, D, F, DP, TS, BT, BB) "
                       "VALUES (:ID, :C, :V, :S, :I, :N4, :N9, :N15, :D, :F, :DP, :TS, :BT, :BB)"));
    ins.setParam(QStringLiteral("ID"), 1);
    ins.setParam(QStringLiteral("C"), QStringLiteral("ñu"));
    ins.setParam(QStringLiteral("V"), QStringLiteral("Almacén Central"));
    ins.setParam(QStringLiteral("S"), -32768);
    ins.setParam(QStringLiteral("I"), 2147483647);
    ins.setParam(QStringLiteral("N4"), -123.4);
    ins.setParam(QStringLiteral("N9"), 1234567.89);
    ins.setParam(QStringLiteral("N15"), 1234567890123.45);
    // The DECIMAL value is bound as a string and converted for the column.
    ins.setParam(QStringLiteral("D"), QStringLiteral("-98765.4321"));
    ins.setParam(QStringLiteral("F"), 1.5);
    ins.setParam(QStringLiteral("DP"), 3.141592653589793);
    ins.setParam(QStringLiteral("TS"), when);
    ins.setParam(QStringLiteral("BT"), longText);
    ins.setParam(QStringLiteral("BB"), binary);
    ins.execute();
    EXPECT_EQ(ins.rowsAffected(), 1);
    // After clearParams every parameter not set again is NULL, which row 2 relies on.
    ins.clearParams();
    ins.setParam(QStringLiteral("ID"), 2);
    ins.setParam(QStringLiteral("TS"), QDate(1900, 1, 1)); // a date alone is midnight
    // An empty but non-null text for the blob, to tell it apart from NULL on reading.
    ins.setParam(QStringLiteral("BT"), QString(""));
    ins.execute();
    tr->commitRetaining();

    fb::Statement sel(db, *tr,
                      QStringLiteral("SELECT C, V, S, I, N4, N9, N15, D, F, DP, TS, BT, BB "
                                     "FROM ALLTYPES WHERE ID = :ID"));
    sel.setParam(QStringLiteral("id"), 1);
    sel.open();
    ASSERT_TRUE(sel.fetch());
    EXPECT_EQ(sel.value(0), QVariant(QStringLiteral("ñu    "))); // CHAR comes back blank-padded
    EXPECT_EQ(sel.value(1), QVariant(QStringLiteral("Almacén Central")));
    EXPECT_EQ(sel.value(2), QVariant(qlonglong(-32768)));
    EXPECT_EQ(sel.value(3), QVariant(qlonglong(2147483647)));
    EXPECT_DOUBLE_EQ(sel.value(4).toDouble(), -123.4);
    // N4 is NUMERIC(4,1): -123.4 times 10 gives the stored -1234.
    EXPECT_EQ(sel.rawInteger(4), -1234);
    EXPECT_DOUBLE_EQ(sel.value(5).toDouble(), 1234567.89);
    // N9 has scale -2: 1234567.89 times 100 gives 123456789.
    EXPECT_EQ(sel.rawInteger(5), 123456789);
    EXPECT_DOUBLE_EQ(sel.value(6).toDouble(), 1234567890123.45);
    EXPECT_EQ(sel.rawInteger(6), 123456789012345); // a double NUMERIC keeps its scale
    EXPECT_DOUBLE_EQ(sel.value(7).toDouble(), -98765.4321);
    EXPECT_FLOAT_EQ(float(sel.value(8).toDouble()), 1.5f);
    EXPECT_DOUBLE_EQ(sel.value(9).toDouble(), 3.141592653589793);
    EXPECT_EQ(sel.value(10).toDateTime(), when);
    EXPECT_EQ(sel.value(11).typeId(), QMetaType::QString);
    EXPECT_EQ(sel.value(11).toString(), longText);
    EXPECT_EQ(sel.value(12).typeId(), QMetaType::QByteArray);
    EXPECT_EQ(sel.value(12).toByteArray(), binary);
    // Reading the blob again on the same row gives the same bytes, so value() can be called
    // repeatedly.
    EXPECT_EQ(sel.value(12).toByteArray(), binary); // a second read of the same row
    EXPECT_FALSE(sel.fetch());

    sel.setParam(QStringLiteral("id"), 2);
    sel.open();
    ASSERT_TRUE(sel.fetch());
    // Columns 10 and 11 are left out because TS and BT were set on row 2.
    for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12}) {
        EXPECT_TRUE(sel.isNull(c)) << c;
        EXPECT_TRUE(sel.value(c).isNull()) << c;
    }
    EXPECT_EQ(sel.value(10).toDateTime(), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    EXPECT_FALSE(sel.isNull(11));
    // The empty blob text reads back as an empty string, which equals QString() by content.
    EXPECT_EQ(sel.value(11).toString(), QString());
    sel.close();
}

TEST_F(FbTypesTest, ScaledNumericsRoundToTheirDecimals) {
    fb::Statement ins(db, *tr, QStringLiteral("INSERT INTO ALLTYPES (ID, N9, N4) VALUES (:id, :n9, :n4)"));
    // NUMERIC(9,2) rounds to two decimals: 0.005 gives raw 1, -0.005 gives -1, 19.999 gives 2000,
    // text "12.345" gives 1235, 7 gives 700 and "-0.01" gives -1.
    const struct {
        QVariant in;
        long long raw;
    } cases[] = {{0.005, 1},     {-0.005, -1},
                 {19.999, 2000}, {QStringLiteral("12.345"), 1235},
                 {7, 700},       {QStringLiteral("-0.01"), -1}};
    int id = 0;
    for (const auto &c : cases) {
        ins.setParam(QStringLiteral("id"), ++id);
        ins.setParam(QStringLiteral("n9"), c.in);
        // 999.9 is the largest NUMERIC(4,1) value, stored in SMALLINT as 9999.
        ins.setParam(QStringLiteral("n4"), 999.9);
        ins.execute();
    }
    fb::Statement sel(db, *tr, QStringLiteral("SELECT N9, N4 FROM ALLTYPES ORDER BY ID"));
    sel.open();
    for (const auto &c : cases) {
        ASSERT_TRUE(sel.fetch());
        EXPECT_EQ(sel.rawInteger(0), c.raw) << c.in.toString().toStdString();
        EXPECT_EQ(sel.rawInteger(1), 9999);
    }
    // Out of the column's range: refused before reaching the server.
    ins.setParam(QStringLiteral("id"), 100);
    // 3276.8 times 10 is 32768, one beyond what the SMALLINT storage holds.
    ins.setParam(QStringLiteral("n4"), 3276.8);
    EXPECT_THROW(ins.execute(), fb::Error);
}

TEST_F(FbDatabaseTest, ExecutableProcedureReturnsItsOutputs) {
    exec(QStringLiteral(
        "CREATE PROCEDURE DIVIDE (A INTEGER, B INTEGER) RETURNS (Q INTEGER, R INTEGER, MSG VARCHAR(20)) "
        "AS BEGIN Q = :A / :B; R = MOD(:A, :B); MSG = 'ok: ' || :A; END"));
    tr->commitRetaining();
    // EXECUTE PROCEDURE takes the positional :a and :b, and its three outputs are described as
    // columns after prepare.
    fb::Statement s(db, *tr, QStringLiteral("EXECUTE PROCEDURE DIVIDE :a, :b"));
    EXPECT_EQ(s.kind(), fb::StatementKind::ExecProcedure);
    ASSERT_EQ(s.columnCount(), 3);
    EXPECT_EQ(s.columns()[0].name, QStringLiteral("Q"));
    s.setParam(QStringLiteral("a"), 17);
    s.setParam(QStringLiteral("b"), 5);
    s.execute();
    // execute() fills the output row at once, with no fetch: 17 / 5 = 3 and MOD(17, 5) = 2.
    EXPECT_EQ(s.value(s.columnIndex(QStringLiteral("q"))).toLongLong(), 3);
    EXPECT_EQ(s.value(1).toLongLong(), 2);
    EXPECT_EQ(s.value(2).toString(), QStringLiteral("ok: 17"));
    s.setParam(QStringLiteral("b"), 0);
    // Division by zero inside the procedure throws from execute().
    EXPECT_THROW(s.execute(), fb::Error);

    // A selectable procedure is opened as a cursor; its body keeps its own :variables.
    exec(QStringLiteral("CREATE PROCEDURE COUNTER (N INTEGER) RETURNS (I INTEGER) "
                        "AS BEGIN I = 1; WHILE (I <= :N) DO BEGIN SUSPEND; I = I + 1; END END"));
    tr->commitRetaining();
    fb::Statement c(db, *tr, QStringLiteral("SELECT I FROM COUNTER(:n)"));
    c.setParam(QStringLiteral("n"), 4);
    c.open();
    long long sum = 0;
    while (c.fetch())
        sum += c.value(0).toLongLong();
    // COUNTER(4) suspends for I = 1 to 4, so the sum is 1 + 2 + 3 + 4 = 10; its body's :N was left
    // for the server.
    EXPECT_EQ(sum, 10);
}

TEST_F(FbDatabaseTest, StatementKindsAndRowsAffected) {
    exec(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    tr->commitRetaining();
    // One row per system relation, so the table holds more than ten rows.
    exec(QStringLiteral("INSERT INTO T SELECT RDB$RELATION_ID FROM RDB$RELATIONS"));
    const long long total = scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toLongLong();
    ASSERT_GT(total, 10);
    fb::Statement up(db, *tr, QStringLiteral("UPDATE T SET ID = ID + 1000 WHERE ID < :lim"));
    EXPECT_EQ(up.kind(), fb::StatementKind::Update);
    up.setParam(QStringLiteral("lim"), 5);
    up.execute();
    EXPECT_EQ(up.rowsAffected(), 5);
    fb::Statement del(db, *tr, QStringLiteral("DELETE FROM T"));
    EXPECT_EQ(del.kind(), fb::StatementKind::Delete);
    del.execute();
    // DELETE without WHERE affects every row counted before, including the renumbered ones.
    EXPECT_EQ(del.rowsAffected(), total);
    // Only prepared, never executed, so no generator is created; the kind comes from the prepare
    // alone.
    fb::Statement ddl(db, *tr, QStringLiteral("CREATE GENERATOR G_TEST"));
    EXPECT_EQ(ddl.kind(), fb::StatementKind::Ddl);
    fb::Statement sel(db, *tr, QStringLiteral("SELECT ID FROM T FOR UPDATE"));
    EXPECT_EQ(sel.kind(), fb::StatementKind::SelectForUpdate);

    // INSERT ... RETURNING and a singleton SELECT give their row through execute().
    fb::Statement ret(db, *tr, QStringLiteral("INSERT INTO T (ID) VALUES (:id) RETURNING ID * 2 AS TWICE"));
    ret.setParam(QStringLiteral("id"), 21);
    ret.execute();
    EXPECT_EQ(ret.rowsAffected(), 1);
    // RETURNING gives 21 * 2 = 42, read through its alias in any case.
    EXPECT_EQ(ret.value(ret.columnIndex(QStringLiteral("twice"))).toLongLong(), 42);
    fb::Statement one(db, *tr, QStringLiteral("SELECT COUNT(*), MAX(ID) FROM T"));
    one.execute();
    // Only the row with ID 21 remains after the DELETE, so COUNT is 1 and MAX is 21.
    EXPECT_EQ(one.value(0).toLongLong(), 1);
    EXPECT_EQ(one.value(1).toLongLong(), 21);
}

TEST_F(FbDatabaseTest, BooleansAndOctetsRoundTrip) {
    exec(QStringLiteral("CREATE TABLE B (FLAG BOOLEAN, RAW CHAR(4) CHARACTER SET OCTETS)"));
    tr->commitRetaining();
    fb::Statement ins(db, *tr, QStringLiteral("INSERT INTO B VALUES (:f, :r)"));
    ins.setParam(QStringLiteral("f"), true);
    ins.setParam(QStringLiteral("r"), QByteArray("\x00\x01\xff\x7f", 4));
    ins.execute();
    fb::Statement sel(db, *tr, QStringLiteral("SELECT FLAG, RAW FROM B"));
    sel.open();
    ASSERT_TRUE(sel.fetch());
    EXPECT_EQ(sel.columns()[0].type, fb::SqlType::Boolean);
    EXPECT_EQ(sel.value(0), QVariant(true));
    // OCTETS text comes back as a QByteArray with its zero byte kept, not as a QString.
    EXPECT_EQ(sel.value(1), QVariant(QByteArray("\x00\x01\xff\x7f", 4)));
}

} // namespace
