#pragma once

#include "platform/data/Database.h"
#include "platform/fb/FbTransaction.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace data {

// The transaction component. Params are the TPB names as the original lists
// them ("read_committed", "rec_version", "nowait", "write" ...). A hard commit
// or rollback closes the datasets and statements working on it (signal
// ending()); the retaining forms keep them open. When its database closes, an
// active transaction ends with DefaultAction (commit, as the original).
class Transaction : public QObject {
    Q_OBJECT
public:
    enum class Action { Commit, Rollback };

    explicit Transaction(QObject *parent = nullptr);
    ~Transaction() override; // rolls back when still active (errors swallowed)

    QString name() const { return objectName(); }
    Database *defaultDatabase() const { return database_; }
    void setDefaultDatabase(Database *db);
    const QStringList &params() const { return params_; }
    void setParams(const QStringList &p) { params_ = p; }
    Action defaultAction() const { return defaultAction_; }
    void setDefaultAction(Action a) { defaultAction_ = a; }

    bool inTransaction() const;
    bool active() const { return inTransaction(); }
    void setActive(bool a);
    void startTransaction();
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();

    // The running transaction (DataError when not started).
    fb::Transaction &handle();

signals:
    // A hard commit or rollback is about to end the transaction.
    void ending();

private:
    friend class Database;
    void databaseClosing();
    QPointer<Database> database_;
    QStringList params_;
    Action defaultAction_ = Action::Commit;
    std::unique_ptr<fb::Transaction> tr_;
};

} // namespace data
