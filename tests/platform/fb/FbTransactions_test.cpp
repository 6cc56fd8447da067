/*
 * Exercises transactions across two attachments to one file. FbTransactionsTest commits a STOCK
 * row and opens a second attachment, whose lazily created transaction reads what the first one has
 * committed. Tests cover retaining and hard commit and rollback, conflicts between nowait
 * transactions and table reservations, and checks on transaction parameter names without a
 * connection. A last test destroys attachments, transactions and statements in either order.
 */
#include "FbTestDatabase.h"

#include "platform/fb/FbError.h"

namespace {

using fbtest::FbDatabaseTest;

class FbTransactionsTest : public FbDatabaseTest {
protected:
    void SetUp() override {
        FbDatabaseTest::SetUp();
        exec(QStringLiteral("CREATE TABLE STOCK (ID INTEGER NOT NULL PRIMARY KEY, QTY INTEGER)"));
        tr->commitRetaining();
        exec(QStringLiteral("INSERT INTO STOCK VALUES (1, 10)"));
        tr->commitRetaining();
        // The row is committed before the second attachment exists, so its reads start from QTY
        // 10.
        other.attach(fbtest::paramsFor(path));
    }
    void TearDown() override {
        // Reverse of SetUp: the second attachment's transaction first, then that attachment, then
        // the base fixture's own cleanup.
        otherTr.reset();
        other.detach();
        FbDatabaseTest::TearDown();
    }
    long long qtySeenByOther() {
        // The transaction is created once and reused, so later calls read through the same
        // transaction and see whatever was committed since.
        if (!otherTr)
            otherTr = std::make_unique<fb::Transaction>(other);
        fb::Statement s(other, *otherTr, QStringLiteral("SELECT QTY FROM STOCK WHERE ID = 1"));
        s.open();
        EXPECT_TRUE(s.fetch());
        return s.value(0).toLongLong();
    }

    fb::Attachment other;
    std::unique_ptr<fb::Transaction> otherTr;
};

TEST_F(FbTransactionsTest, CommitRetainingShowsTheChangeToAnotherAttachment) {
    exec(QStringLiteral("UPDATE STOCK SET QTY = 20 WHERE ID = 1"));
    EXPECT_EQ(qtySeenByOther(), 10); // read committed: not yet
    tr->commitRetaining();
    EXPECT_TRUE(tr->isActive());
    EXPECT_EQ(qtySeenByOther(), 20);

    exec(QStringLiteral("UPDATE STOCK SET QTY = 30 WHERE ID = 1"));
    // Only the change to 30 is undone; 20 was already committed, and the transaction stays active.
    tr->rollbackRetaining();
    EXPECT_TRUE(tr->isActive());
    EXPECT_EQ(scalar(QStringLiteral("SELECT QTY FROM STOCK")).toLongLong(), 20);

    exec(QStringLiteral("UPDATE STOCK SET QTY = 40 WHERE ID = 1"));
    tr->commit();
    EXPECT_FALSE(tr->isActive());
    EXPECT_EQ(qtySeenByOther(), 40);
    // A second hard commit on an ended transaction throws.
    EXPECT_THROW(tr->commit(), fb::Error);
    // A statement starts the transaction again when it needs it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT QTY FROM STOCK")).toLongLong(), 40);
    EXPECT_TRUE(tr->isActive());
}

TEST_F(FbTransactionsTest, RowChangedByTwoNoWaitTransactionsIsInUse) {
    // The first transaction changes row 1 and leaves it uncommitted, so the other attachment's
    // update of the same row conflicts.
    exec(QStringLiteral("UPDATE STOCK SET QTY = QTY + 1 WHERE ID = 1"));
    otherTr = std::make_unique<fb::Transaction>(other);
    fb::Statement up(other, *otherTr, QStringLiteral("UPDATE STOCK SET QTY = QTY + 5 WHERE ID = :id"));
    up.setParam(QStringLiteral("id"), 1);
    try {
        up.execute();
        FAIL() << "the second update did not conflict";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.isRecordInUse()) << e.text().toStdString();
        EXPECT_EQ(e.sqlCode(), -913);
        EXPECT_TRUE(e.hasCode(fb::gds::deadlock));
        EXPECT_TRUE(e.hasCode(fb::gds::updateConflict));
        EXPECT_FALSE(e.text().isEmpty());
    }
    // Once the first one commits, the row is free again.
    tr->commit();
    // The failed transaction is rolled back, and the same prepared statement then executes,
    // starting it again.
    otherTr->rollback();
    up.execute();
    EXPECT_EQ(up.rowsAffected(), 1);
}

TEST_F(FbTransactionsTest, TableReservationConflictIsInUse) {
    exec(QStringLiteral("UPDATE STOCK SET QTY = 11"));
    // Reserving STOCK for protected write conflicts with the fixture transaction's uncommitted
    // UPDATE; the try accepts the error from either start() or execute().
    fb::Transaction reserving(other, {QStringLiteral("concurrency"), QStringLiteral("nowait"),
                                      QStringLiteral("lock_write=STOCK"), QStringLiteral("protected")});
    try {
        reserving.start();
        fb::Statement s(other, reserving, QStringLiteral("UPDATE STOCK SET QTY = 12"));
        s.execute();
        FAIL() << "no conflict";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.isRecordInUse()) << e.text().toStdString();
    }
}

TEST(FbTransactionParams, AcceptsTheComponentNamesAndRejectsOthers) {
    fb::Attachment none;
    const QStringList good[] = {
        fb::Transaction::defaultParams(),
        {QStringLiteral("ISC_TPB_CONCURRENCY"), QStringLiteral("isc_tpb_wait"),
         QStringLiteral("lock_timeout=5")},
        {QStringLiteral("read"), QStringLiteral("consistency"), QStringLiteral("lock_read=ARTICULOS"),
         QStringLiteral("shared")},
        {QStringLiteral(" read_committed "), QStringLiteral("no_rec_version"), QStringLiteral("no_auto_undo"),
         QStringLiteral("ignore_limbo"), QStringLiteral("autocommit"), QStringLiteral("")},
    };
    // Constructing a Transaction on an unattached Attachment only checks the names. An optional
    // ISC_TPB_ prefix, any case, surrounding blanks and empty entries are all accepted.
    for (const QStringList &p : good)
        EXPECT_NO_THROW(fb::Transaction(none, p)) << p.join(QLatin1Char(',')).toStdString();
    const QStringList bad[] = {
        {QStringLiteral("read_commited")},
        {QStringLiteral("lock_timeout=abc")},
        {QStringLiteral("lock_write")},
        {QStringLiteral("write=1")},
    };
    // A misspelled name, a non-numeric timeout, a table reservation without a table and a value on
    // a plain flag each throw at construction.
    for (const QStringList &p : bad)
        EXPECT_THROW(fb::Transaction(none, p), fb::Error) << p.join(QLatin1Char(',')).toStdString();
    fb::Transaction t(none);
    EXPECT_THROW(t.start(), fb::Error); // not attached
    EXPECT_FALSE(t.isActive());
}

} // namespace

namespace {

TEST(FbLifetime, AnyDestructionOrderIsSafe) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("life.fdb"));
    {
        fb::Attachment db;
        db.create(fbtest::paramsFor(path));
    }
    {
        // The attachment goes first, with a transaction and a cursor still open on it.
        auto db = std::make_unique<fb::Attachment>();
        db->attach(fbtest::paramsFor(path));
        auto tr = std::make_unique<fb::Transaction>(*db);
        auto s = std::make_unique<fb::Statement>(*db, *tr, QStringLiteral("SELECT * FROM RDB$RELATIONS"));
        s->open();
        ASSERT_TRUE(s->fetch());
        // detach refuses while a transaction is open and leaves the attachment as it was.
        EXPECT_THROW(db->detach(), fb::Error); // open transaction: reported, still attached
        EXPECT_TRUE(db->isAttached());
        // The attachment is destroyed before the statement and transaction that still refer to it.
        db.reset();
        s.reset();
        tr.reset();
    }
    {
        // The transaction goes first; a hard commit closes the cursors opened in it.
        fb::Attachment db;
        db.attach(fbtest::paramsFor(path));
        auto tr = std::make_unique<fb::Transaction>(db);
        fb::Statement s(db, *tr, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS"));
        s.open();
        ASSERT_TRUE(s.fetch());
        tr->commitRetaining();
        // commitRetaining keeps the cursor open and fetching.
        EXPECT_TRUE(s.isOpen());
        EXPECT_TRUE(s.fetch());
        tr->commit();
        EXPECT_FALSE(s.isOpen());
        EXPECT_THROW(s.fetch(), fb::Error);
        s.open(); // starts the transaction again
        // Destroying the transaction closes the statement's cursor and unbinds it, so open() and
        // transaction() throw afterwards.
        tr.reset();
        EXPECT_FALSE(s.isOpen());
        EXPECT_THROW(s.open(), fb::Error);
        EXPECT_THROW(s.transaction(), fb::Error);
        db.detach();
    }
    fb::Attachment db;
    db.attach(fbtest::paramsFor(path)); // nothing was left locked
    db.dropDatabase();
}

} // namespace
