#pragma once

#include "platform/fb/FbAttachment.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace data {

class Transaction;

// The connection component. DatabaseName is a file path (embedded engine) or
// "host:path"; Params holds "name=value" lines as the original takes them:
// "user_name=", "password=", "lc_ctype=" (default UTF8), "sql_role_name=".
// The password is only handed to the client library, never logged.
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject *parent = nullptr);
    ~Database() override; // closes (errors swallowed)

    QString name() const { return objectName(); }
    const QString &databaseName() const { return databaseName_; }
    void setDatabaseName(const QString &n);
    const QStringList &params() const { return params_; }
    void setParams(const QStringList &p) { params_ = p; }
    // Value of one "name=value" line of Params (case-insensitive name).
    QString paramValue(const QString &name) const;
    int sqlDialect() const { return dialect_; }
    void setSqlDialect(int d) { dialect_ = d; }
    bool loginPrompt() const { return false; } // no login dialog in this program

    void open();
    void close();
    bool connected() const;
    void setConnected(bool c) { c ? open() : close(); }

    Transaction *defaultTransaction() const { return defaultTransaction_; }
    void setDefaultTransaction(Transaction *t) { defaultTransaction_ = t; }

    // The open attachment (DataError when not connected).
    fb::Attachment &attachment();

    std::function<void(Database &)> BeforeConnect, AfterConnect, BeforeDisconnect, AfterDisconnect;

signals:
    // Before the attachment goes: statements and cursors must be released.
    void disconnecting();

private:
    friend class Transaction;
    QString databaseName_;
    QStringList params_;
    int dialect_ = 1;
    Transaction *defaultTransaction_ = nullptr;
    std::unique_ptr<fb::Attachment> attachment_;
    std::vector<Transaction *> transactions_;
};

} // namespace data
