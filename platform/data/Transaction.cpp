/*
 * Wraps one fb::Transaction for a Database. Setting a database registers this object in that
 * database's transaction list, making it the default when none is set. startTransaction() creates
 * or reuses the client transaction, and hard commit or rollback emit ending() first so that
 * dependents can close. handle() is the gate every operation passes through. The database calls
 * databaseClosing() to finish an active transaction with the default action.
 */
#include "platform/data/Transaction.h"

#include "platform/data/DataError.h"

#include <algorithm>

namespace data {

Transaction::Transaction(QObject *parent) : QObject(parent), params_(fb::Transaction::defaultParams()) {}

Transaction::~Transaction() {
    // An active transaction is rolled back on destruction; any exception is swallowed because a
    // destructor must not throw.
    if (tr_ && tr_->isActive()) {
        try {
            emit ending();
            tr_->rollback();
        } catch (...) {
        }
    }
    tr_.reset();
    if (database_) {
        auto &list = database_->transactions_;
        // Unregistering keeps the database from reaching this object after it is destroyed.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void Transaction::setDefaultDatabase(Database *db) {
    if (database_ == db)
        return;
    if (inTransaction())
        raiseDataError(QStringLiteral("Cannot change the database of an active transaction"), name());
    if (database_) {
        auto &list = database_->transactions_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // The old client transaction belongs to the previous attachment, so it is discarded.
    tr_.reset();
    database_ = db;
    if (db) {
        db->transactions_.push_back(this);
        if (!db->defaultTransaction())
            db->setDefaultTransaction(this);
    }
}

bool Transaction::inTransaction() const {
    return tr_ && tr_->isActive();
}

void Transaction::setActive(bool a) {
    if (a == inTransaction())
        return;
    if (a)
        startTransaction();
    else if (defaultAction_ == Action::Commit)
        commit();
    else
        rollback();
}

void Transaction::startTransaction() {
    if (inTransaction())
        raiseDataError(QStringLiteral("Transaction is active"), name());
    if (!database_)
        raiseDataError(QStringLiteral("Database not assigned"), name());
    fb::Attachment &a = database_->attachment();
    // A new client transaction is made when none exists or when the database's attachment object
    // differs from the one it was made on; otherwise it is reused with the current params.
    if (!tr_ || &tr_->attachment() != &a)
        tr_ = std::make_unique<fb::Transaction>(a, params_);
    else
        tr_->setParams(params_);
    tr_->start();
}

fb::Transaction &Transaction::handle() {
    if (!inTransaction())
        raiseDataError(QStringLiteral("Transaction is not active"), name());
    return *tr_;
}

void Transaction::commit() {
    // handle() is fetched before ending() is emitted, so an inactive transaction raises without
    // signalling.
    fb::Transaction &t = handle();
    emit ending();
    t.commit();
}

void Transaction::rollback() {
    fb::Transaction &t = handle();
    emit ending();
    t.rollback();
}

void Transaction::commitRetaining() {
    // The retaining forms emit no ending(), so datasets and statements on this transaction stay
    // open.
    handle().commitRetaining();
}
void Transaction::rollbackRetaining() {
    handle().rollbackRetaining();
}

void Transaction::databaseClosing() {
    if (inTransaction()) {
        emit ending();
        if (defaultAction_ == Action::Commit)
            tr_->commit();
        else
            tr_->rollback();
    }
    // tr_ is dropped even when inactive, since its attachment is about to close.
    tr_.reset();
}

} // namespace data
