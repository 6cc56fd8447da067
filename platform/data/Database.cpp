/*
 * Holds connection settings and at most one client attachment. open() builds the connect
 * parameters from the Params lines and attaches; close() lets every registered transaction react,
 * then detaches. close() keeps the first error, finishes all cleanup, and rethrows that error at
 * the end. The destructor closes without throwing and clears each transaction's back pointer.
 */
#include "platform/data/Database.h"

#include "platform/data/DataError.h"
#include "platform/data/Transaction.h"

#include <algorithm>

namespace data {

Database::Database(QObject *parent) : QObject(parent) {}

Database::~Database() {
    try {
        close();
    } catch (...) {
    }
    // Transactions that outlive the database then see a null database.
    for (Transaction *t : transactions_)
        t->database_ = nullptr;
}

void Database::setDatabaseName(const QString &n) {
    if (connected())
        raiseDataError(QStringLiteral("Cannot change the database name while connected"), name());
    databaseName_ = n;
}

QString Database::paramValue(const QString &key) const {
    for (const QString &line : params_) {
        // The first matching line wins, and the key matches with or without the "isc_dpb_" prefix.
        // Example: "isc_dpb_lc_ctype=UTF8" answers "lc_ctype". The value is not trimmed, and a
        // line without '=' yields an empty value.
        const int eq = line.indexOf('=');
        const QString k = (eq < 0 ? line : line.left(eq)).trimmed();
        if (k.compare(key, Qt::CaseInsensitive) == 0 ||
            k.compare(QStringLiteral("isc_dpb_") + key, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return QString();
}

bool Database::connected() const {
    return attachment_ && attachment_->isAttached();
}

void Database::open() {
    if (connected())
        return;
    if (BeforeConnect)
        BeforeConnect(*this);
    fb::ConnectParams p;
    p.database = databaseName_;
    p.user = paramValue(QStringLiteral("user_name"));
    p.password = paramValue(QStringLiteral("password"));
    p.role = paramValue(QStringLiteral("sql_role_name"));
    const QString charset = paramValue(QStringLiteral("lc_ctype"));
    if (!charset.isEmpty())
        p.charset = charset;
    p.dialect = dialect_;
    // The attachment is stored only after attach() succeeds, so a failed attach leaves the
    // database disconnected and skips AfterConnect.
    auto a = std::make_unique<fb::Attachment>();
    a->attach(p);
    attachment_ = std::move(a);
    if (AfterConnect)
        AfterConnect(*this);
}

void Database::close() {
    if (!connected())
        return;
    if (BeforeDisconnect)
        BeforeDisconnect(*this);
    emit disconnecting();
    std::exception_ptr failure;
    // Loops over a copy so that any change to transactions_ during databaseClosing cannot break
    // the loop.
    for (Transaction *t : std::vector<Transaction *>(transactions_)) {
        try {
            t->databaseClosing();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    try {
        attachment_->detach();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    // Dropped even when detach threw, so connected() is false after close() in every case.
    attachment_.reset();
    if (AfterDisconnect)
        AfterDisconnect(*this);
    // The first error is raised only after AfterDisconnect has run.
    if (failure)
        std::rethrow_exception(failure);
}

fb::Attachment &Database::attachment() {
    if (!connected())
        raiseDataError(QStringLiteral("Database not connected"), name());
    return *attachment_;
}

} // namespace data
