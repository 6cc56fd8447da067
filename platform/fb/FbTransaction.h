#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace fb {

class Attachment;

// A transaction built from a parameter list as the original's transaction
// component takes it: "read_committed", "rec_version", "nowait", "write",
// "concurrency", "consistency", "read", "wait", "no_rec_version",
// "lock_timeout=N", "autocommit", "no_auto_undo", "ignore_limbo" ...
// (case-insensitive, an optional "isc_tpb_" prefix accepted). An unknown name
// is an error.
class Transaction {
public:
    explicit Transaction(Attachment &attachment, QStringList params = defaultParams());
    ~Transaction(); // rolls back if still active (errors swallowed)
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    static QStringList defaultParams(); // read_committed, rec_version, nowait, write

    void setParams(const QStringList &params); // only while not active
    const QStringList &params() const;

    void start();
    bool isActive() const;
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();

    Attachment &attachment() const;

    struct Impl;
    Impl *impl() const { return d.get(); }

private:
    std::unique_ptr<Impl> d;
};

} // namespace fb
