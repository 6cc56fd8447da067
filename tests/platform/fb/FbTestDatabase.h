/*
 * Provides a gtest fixture whose SetUp creates the database at a fresh path and makes a
 * Transaction object for it. Its TearDown destroys that transaction before dropping the database.
 * Tests run SQL through exec and scalar, both bound to that transaction.
 */
#pragma once

// A fresh embedded database in a temporary folder, for one test suite.

#include "platform/fb/FbAttachment.h"
#include "platform/fb/FbStatement.h"
#include "platform/fb/FbTransaction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fbtest {

// SYSDBA with no password, as used for a local file.
inline fb::ConnectParams paramsFor(const QString &path) {
    fb::ConnectParams p;
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    return p;
}

class FbDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("test.fdb"));
        db.create(paramsFor(path));
        tr = std::make_unique<fb::Transaction>(db);
    }
    void TearDown() override {
        // The transaction is released first so it is not still open on the attachment when the
        // database is dropped.
        tr.reset();
        if (db.isAttached())
            db.dropDatabase();
    }
    void exec(const QString &sql, const QVariantMap &params = {}) {
        fb::executeImmediate(db, *tr, sql, params);
    }
    // First column of the first row.
    QVariant scalar(const QString &sql, const QVariantMap &params = {}) {
        fb::Statement s(db, *tr, sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            s.setParam(it.key(), it.value());
        s.open();
        // No row gives a null QVariant.
        if (!s.fetch())
            return {};
        return s.value(0);
    }

    QTemporaryDir dir;
    QString path;
    fb::Attachment db;
    // Held by pointer so TearDown can destroy it before the drop and derived tests can replace it.
    std::unique_ptr<fb::Transaction> tr;
};

} // namespace fbtest
