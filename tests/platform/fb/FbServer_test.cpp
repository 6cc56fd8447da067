/*
 * Starts a standalone server in a temporary root, with a SYSDBA password that contains a quote,
 * and reaches it over TCP. It checks that a wrong password is refused without being echoed and
 * that the right one still works. It also checks that the server process is gone after stop and
 * destruction. The test is skipped when no server program is installed.
 */
#include "FbTestDatabase.h"

#include "platform/fb/FbError.h"
#include "platform/fb/FbLocalServer.h"

#include <csignal>

namespace {

TEST(FbServer, PasswordIsCheckedThroughARealServer) {
    if (!fb::LocalServer::isAvailable())
        GTEST_SKIP() << "no Firebird server installed (" << fb::LocalServer::serverProgram().toStdString()
                     << ")";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    long long pid = 0;
    {
        fb::LocalServer server(dir.filePath(QStringLiteral("root")));
        server.start(QStringLiteral("SYSDBA"), QStringLiteral("s3cr'et"));
        ASSERT_TRUE(server.isRunning());
        pid = server.pid();
        ASSERT_GT(pid, 0);

        fb::ConnectParams p;
        // databaseName prefixes the file with the loopback host and the server's port, so the
        // attachment goes over the network to that server.
        p.database = server.databaseName(dir.filePath(QStringLiteral("multi.fdb")));
        EXPECT_TRUE(p.database.startsWith(QStringLiteral("127.0.0.1/%1:").arg(server.port())));
        p.user = QStringLiteral("SYSDBA");
        p.password = QStringLiteral("s3cr'et");
        {
            fb::Attachment db;
            db.create(p);
            fb::Transaction tr(db);
            fb::Statement s(
                db, tr,
                QStringLiteral("SELECT MON$REMOTE_PROTOCOL, \"lit\" || \"eral\" FROM MON$ATTACHMENTS "
                               "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
            s.open();
            ASSERT_TRUE(s.fetch());
            // The protocol column is fixed-width text, hence trimmed() before comparing.
            EXPECT_EQ(s.value(0).toString().trimmed(), QStringLiteral("TCPv4"));
            EXPECT_EQ(s.value(1).toString(), QStringLiteral("literal"));
            s.close();
            tr.commit();
            db.detach();
        }

        fb::ConnectParams wrong = p;
        wrong.password = QStringLiteral("wrong");
        fb::Attachment db;
        try {
            db.attach(wrong);
            FAIL() << "a wrong password was accepted";
        } catch (const fb::Error &e) {
            EXPECT_TRUE(e.hasCode(fb::gds::loginFailed)) << e.text().toStdString();
            EXPECT_EQ(e.sqlState(), QStringLiteral("28000"));
            EXPECT_FALSE(e.text().contains(QStringLiteral("wrong"))); // the password is never echoed
        }
        // The failed attach leaves the same Attachment usable for the correct password below.
        EXPECT_FALSE(db.isAttached());

        db.attach(p);
        EXPECT_TRUE(db.isAttached());
        db.dropDatabase();
        server.stop();
        EXPECT_FALSE(server.isRunning());
    }
    // Signal 0 only tests whether the process exists; a non-zero result after the scope has ended
    // means the server is no longer running.
    EXPECT_NE(::kill(pid_t(pid), 0), 0) << "server left running";
}

} // namespace
