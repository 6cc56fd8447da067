#pragma once

// A fresh embedded dialect-1 database for one test, reached through the
// dataset layer's connection and transaction components, plus a second
// attachment to see what other users would see.

#include "platform/data/Database.h"
#include "platform/data/Transaction.h"
#include "platform/fb/FbAttachment.h"
#include "platform/fb/FbStatement.h"
#include "platform/fb/FbTransaction.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace datatest {

class DataDatabaseTest : public ::testing::Test {
protected:
    // DDL and rows to create before the components connect.
    virtual QStringList schema() const { return {}; }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("datos.fdb"));
        {
            fb::Attachment a;
            a.create(connectParams());
            // Definitions are committed one by one; rows go in one transaction.
            fb::Transaction t(a);
            for (const QString &sql : schema()) {
                if (!t.isActive())
                    t.start();
                fb::executeImmediate(a, t, sql);
                if (!sql.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive))
                    t.commit();
            }
            if (t.isActive())
                t.commit();
            a.detach();
        }
        database.setDatabaseName(path);
        database.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=UTF8")});
        transaction.setDefaultDatabase(&database);
        database.open();
        transaction.startTransaction();
    }

    void TearDown() override {
        other.reset();
        try {
            if (transaction.inTransaction())
                transaction.rollback();
            database.close();
        } catch (...) {
        }
    }

    fb::ConnectParams connectParams() const {
        fb::ConnectParams p;
        p.database = path;
        p.user = QStringLiteral("SYSDBA");
        return p;
    }

    // First column of the first row as another attachment sees it now (its
    // own read-committed transaction, started for this one query).
    QVariant otherScalar(const QString &sql) {
        if (!other) {
            other = std::make_unique<fb::Attachment>();
            other->attach(connectParams());
        }
        fb::Transaction t(*other);
        t.start();
        QVariant v;
        {
            fb::Statement s(*other, t, sql);
            s.open();
            if (s.fetch())
                v = s.value(0);
        }
        t.commit();
        return v;
    }

    // Runs a statement in the components' own transaction.
    void exec(const QString &sql, const QVariantMap &params = {}) {
        fb::executeImmediate(database.attachment(), transaction.handle(), sql, params);
    }

    QTemporaryDir dir;
    QString path;
    data::Database database;
    data::Transaction transaction;
    std::unique_ptr<fb::Attachment> other;
};

} // namespace datatest
