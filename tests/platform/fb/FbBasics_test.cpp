/*
 * Checks the basic round trip against a fresh database from FbDatabaseTest. The server reports
 * dialect 1 and treats double-quoted text as a string literal. A prepared INSERT with named
 * parameters and a parameterised SELECT then return typed, scaled values row by row until the
 * cursor closes itself.
 */
#include "FbTestDatabase.h"

#include "platform/fb/FbError.h"

#include <QDateTime>

using fbtest::FbDatabaseTest;

TEST_F(FbDatabaseTest, DatabaseIsDialectOneAndLiteralsFollowIt) {
    EXPECT_EQ(scalar(QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE")).toLongLong(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"lit\" || \"eral\" FROM RDB$DATABASE")).toString(),
              QStringLiteral("literal"));
    // DATE is a timestamp in dialect 1
    const QVariant now = scalar(QStringLiteral("SELECT CAST('NOW' AS DATE) FROM RDB$DATABASE"));
    EXPECT_EQ(now.typeId(), QMetaType::QDateTime);
    // A minute of slack allows for a slow run while still proving the value holds the current time
    // of day.
    EXPECT_LT(std::abs(now.toDateTime().secsTo(QDateTime::currentDateTime())), 60);
}

TEST_F(FbDatabaseTest, InsertSelectWithParameters) {
    exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL, NAME VARCHAR(40), PRICE NUMERIC(9,2))"));
    tr->commitRetaining();
    fb::Statement ins(db, *tr, QStringLiteral("INSERT INTO T (ID, NAME, PRICE) VALUES (:Id, :name, :PRICE)"));
    EXPECT_EQ(ins.kind(), fb::StatementKind::Insert);
    // Names keep the spelling written in the SQL, while the setParam calls below find them
    // whatever their case.
    EXPECT_EQ(ins.paramNames(), QStringList({"Id", "name", "PRICE"}));
    for (int i = 1; i <= 3; ++i) {
        ins.setParam(QStringLiteral("ID"), i);
        ins.setParam(QStringLiteral("Name"), QStringLiteral("Artículo %1").arg(i));
        ins.setParam(QStringLiteral("price"), 10.25 * i);
        ins.execute();
        EXPECT_EQ(ins.rowsAffected(), 1);
    }
    fb::Statement sel(db, *tr, QStringLiteral("SELECT ID, NAME, PRICE FROM T WHERE ID >= :id ORDER BY ID"));
    sel.setParam(QStringLiteral("id"), 2);
    sel.open();
    ASSERT_TRUE(sel.fetch());
    EXPECT_EQ(sel.value(0).toLongLong(), 2);
    EXPECT_EQ(sel.value(1).toString(), QStringLiteral("Artículo 2"));
    EXPECT_DOUBLE_EQ(sel.value(2).toDouble(), 20.5);
    // PRICE is NUMERIC(9,2), so 10.25 * 2 = 20.5 is stored as the integer 2050 with scale -2.
    EXPECT_EQ(sel.rawInteger(2), 2050);
    ASSERT_TRUE(sel.fetch());
    // IDs 2 and 3 matched; fetching past the last row returns false and closes the cursor by
    // itself.
    EXPECT_FALSE(sel.fetch());
    EXPECT_FALSE(sel.isOpen());
}
