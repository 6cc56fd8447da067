#pragma once

#include "platform/data/Params.h"
#include "platform/data/Transaction.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace fb {
class Statement;
}

namespace data {

// Runs an executable stored procedure. prepare() reads the procedure's input
// and output parameters from the database and creates params() for them (input
// ones first, in order; values kept for names that stay); execProc() binds the
// inputs, runs it and fills the outputs.
class StoredProc : public QObject {
    Q_OBJECT
public:
    explicit StoredProc(QObject *parent = nullptr);
    ~StoredProc() override;

    QString name() const { return objectName(); }
    Database *database() const { return database_; }
    void setDatabase(Database *db);
    Transaction *transaction() const;
    void setTransaction(Transaction *tr) { transaction_ = tr; }
    const QString &storedProcName() const { return procName_; }
    void setStoredProcName(const QString &name); // unprepares

    Params &params() { return params_; }
    Param &paramByName(const QString &name) { return params_.paramByName(name); }
    void prepare();
    void unprepare();
    bool prepared() const;
    void execProc();
    // Kept for the original's BufferChunks (no effect: no cursor).
    int bufferChunks() const { return bufferChunks_; }
    void setBufferChunks(int n) { bufferChunks_ = n; }

private:
    QPointer<Database> database_;
    QPointer<Transaction> transaction_;
    QString procName_;
    Params params_;
    QStringList inputs_, outputs_;
    std::unique_ptr<fb::Statement> st_;
    int bufferChunks_ = 100;
    QMetaObject::Connection endingConn_, disconnectConn_;
};

} // namespace data
