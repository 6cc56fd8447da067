/*
 * Checks that failures surface as fb::Error carrying the server's SQL code, SQLSTATE,
 * status-vector codes and multi-line text. Misuse on the client side, such as an unattached
 * database, an unprepared statement or an out-of-range column, is reported the same way. errorOf
 * runs a callable and hands back the error it threw, so each test can inspect its fields.
 */
#include "FbTestDatabase.h"

#include "platform/fb/FbError.h"

namespace {

using fbtest::FbDatabaseTest;

// Returns the fb::Error thrown by f. If f returns normally, the test is marked failed and an Error
// with empty text is returned so the checks after it still run.
fb::Error errorOf(const std::function<void()> &f) {
    try {
        f();
    } catch (const fb::Error &e) {
        return e;
    }
    ADD_FAILURE() << "no error";
    return fb::Error(QString());
}

TEST_F(FbDatabaseTest, ServerErrorsCarryCodesAndMessage) {
    exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)"));
    tr->commitRetaining();

    // Preparing happens in the Statement constructor, so a bad column name throws there without
    // any open() or execute().
    const fb::Error unknown = errorOf([&] { fb::Statement(db, *tr, QStringLiteral("SELECT NOPE FROM T")); });
    EXPECT_EQ(unknown.sqlCode(), -206);
    EXPECT_EQ(unknown.sqlState(), QStringLiteral("42S22"));
    EXPECT_TRUE(unknown.hasCode(335544569)); // dsql_error
    EXPECT_EQ(unknown.gdsCode(), 335544569);
    EXPECT_TRUE(unknown.text().contains(QStringLiteral("Column unknown"))) << unknown.text().toStdString();
    EXPECT_TRUE(unknown.text().contains(QStringLiteral("NOPE")));
    EXPECT_GE(unknown.text().count(QLatin1Char('\n')), 2); // one line per message of the vector
    EXPECT_EQ(QString::fromStdString(unknown.what()), unknown.text());
    EXPECT_FALSE(unknown.isRecordInUse());

    const fb::Error syntax = errorOf([&] { fb::Statement(db, *tr, QStringLiteral("SELEC 1 FROM T")); });
    EXPECT_EQ(syntax.sqlCode(), -104);
    EXPECT_EQ(syntax.sqlState(), QStringLiteral("42000"));
    EXPECT_TRUE(syntax.text().contains(QStringLiteral("Token unknown"))) << syntax.text().toStdString();
    EXPECT_TRUE(syntax.text().contains(QStringLiteral("SELEC")));

    exec(QStringLiteral("INSERT INTO T VALUES (1)"));
    // The second insert of key 1 breaks the primary key declared on T above.
    const fb::Error dup = errorOf([&] { exec(QStringLiteral("INSERT INTO T VALUES (1)")); });
    EXPECT_EQ(dup.sqlCode(), -803);
    EXPECT_TRUE(dup.hasCode(335544665)); // unique_key_violation
    EXPECT_TRUE(dup.text().contains(QStringLiteral("\"T\""))) << dup.text().toStdString();

    // The statement and transaction remain usable after a failure.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toLongLong(), 1);
}

TEST(FbErrors, MisuseAndBadConnectionsAreCleanErrors) {
    QTemporaryDir dir;
    fb::Attachment db;
    const fb::Error missing =
        errorOf([&] { db.attach(fbtest::paramsFor(dir.filePath(QStringLiteral("none.fdb")))); });
    EXPECT_TRUE(missing.hasCode(335544344)) << missing.text().toStdString(); // io_error
    // A failed attach leaves the Attachment detached; dropDatabase then throws, while detach on an
    // unattached object is accepted.
    EXPECT_FALSE(db.isAttached());
    EXPECT_THROW(db.dropDatabase(), fb::Error);
    EXPECT_NO_THROW(db.detach());

    const QString path = dir.filePath(QStringLiteral("x.fdb"));
    db.create(fbtest::paramsFor(path));
    fb::Attachment again;
    EXPECT_THROW(again.create(fbtest::paramsFor(path)), fb::Error); // exists already
    fb::Transaction tr(db);
    fb::Statement s(db, tr);
    EXPECT_FALSE(s.isPrepared());
    EXPECT_THROW(s.execute(), fb::Error);
    EXPECT_THROW(s.fetch(), fb::Error);
    s.prepare(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    // The query has one column, so index 3 is out of range and throws rather than returning null.
    EXPECT_THROW(s.value(3), fb::Error);
    EXPECT_TRUE(s.value(0).isNull()); // no row yet
    tr.commit();
    db.dropDatabase();
}

} // namespace
