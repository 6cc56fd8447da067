/*
 * Builds a Firebird transaction parameter buffer from named options, then starts, commits and
 * rolls back the transaction through the attachment's live interface. Each Transaction owns an
 * Impl that registers with its attachment's Impl (owner); a null owner means the attachment is
 * gone, and start() then fails. commit() and rollback() call ending() before the handle ends and
 * clear it only after the status check passes, while the retaining variants keep the same handle.
 * Destroying the Impl notifies the owner, rolls back through reset() and unregisters.
 */
#include "platform/fb/FbTransaction.h"

#include "platform/fb/FbAttachmentImpl.h"
#include "platform/fb/FbError.h"
#include "platform/fb/FbTransactionImpl.h"

#include <QHash>

using namespace Firebird;

namespace fb {

QByteArray buildTpb(const QStringList &params) {
    static const QHash<QString, char> tags = {
        {QStringLiteral("consistency"), isc_tpb_consistency},
        {QStringLiteral("concurrency"), isc_tpb_concurrency},
        {QStringLiteral("shared"), isc_tpb_shared},
        {QStringLiteral("protected"), isc_tpb_protected},
        {QStringLiteral("exclusive"), isc_tpb_exclusive},
        {QStringLiteral("wait"), isc_tpb_wait},
        {QStringLiteral("nowait"), isc_tpb_nowait},
        {QStringLiteral("read"), isc_tpb_read},
        {QStringLiteral("write"), isc_tpb_write},
        {QStringLiteral("lock_read"), isc_tpb_lock_read},
        {QStringLiteral("lock_write"), isc_tpb_lock_write},
        {QStringLiteral("verb_time"), isc_tpb_verb_time},
        {QStringLiteral("commit_time"), isc_tpb_commit_time},
        {QStringLiteral("ignore_limbo"), isc_tpb_ignore_limbo},
        {QStringLiteral("read_committed"), isc_tpb_read_committed},
        {QStringLiteral("autocommit"), isc_tpb_autocommit},
        {QStringLiteral("rec_version"), isc_tpb_rec_version},
        {QStringLiteral("no_rec_version"), isc_tpb_no_rec_version},
        {QStringLiteral("restart_requests"), isc_tpb_restart_requests},
        {QStringLiteral("no_auto_undo"), isc_tpb_no_auto_undo},
        {QStringLiteral("lock_timeout"), isc_tpb_lock_timeout},
    };
    QByteArray tpb;
    tpb.append(char(isc_tpb_version3));
    // Blank entries are skipped. An unknown name, a missing or bad value, or a value on a
    // flag-only option throws Error quoting the raw entry.
    for (const QString &raw : params) {
        QString entry = raw.trimmed();
        if (entry.isEmpty())
            continue;
        QString value;
        // The split is at the first '=': " lock_timeout = 10 " gives name "lock_timeout" and value
        // "10".
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            value = entry.mid(eq + 1).trimmed();
            entry = entry.left(eq).trimmed();
        }
        entry = entry.toLower();
        // The 8-character prefix is dropped after lower-casing, so "ISC_TPB_NOWAIT" and "nowait"
        // map to the same tag.
        if (entry.startsWith(QLatin1String("isc_tpb_")))
            entry = entry.mid(8);
        const auto it = tags.constFind(entry);
        if (it == tags.constEnd())
            throw Error(QStringLiteral("Parámetro de transacción desconocido: %1").arg(raw));
        const char tag = it.value();
        if (tag == isc_tpb_lock_read || tag == isc_tpb_lock_write) {
            // lock_read=TABLE / lock_write=TABLE
            const QByteArray table = value.toUtf8();
            // The name's length is written as a single byte, so table names longer than 255 UTF-8
            // bytes cannot be encoded.
            if (table.isEmpty() || table.size() > 255)
                throw Error(QStringLiteral("Falta la tabla en el parámetro de transacción: %1").arg(raw));
            tpb.append(tag);
            tpb.append(char(table.size()));
            tpb.append(table);
        } else if (tag == isc_tpb_lock_timeout) {
            bool ok = false;
            const int seconds = value.toInt(&ok);
            if (!ok || seconds < 0)
                throw Error(QStringLiteral("Valor no válido en el parámetro de transacción: %1").arg(raw));
            tpb.append(tag);
            // The value is a length byte of 4 followed by the seconds in little-endian order: 300
            // becomes 4, 0x2C, 0x01, 0, 0.
            tpb.append(char(4));
            for (int i = 0; i < 4; ++i)
                tpb.append(char((unsigned(seconds) >> (8 * i)) & 0xff));
        } else {
            if (!value.isEmpty())
                throw Error(QStringLiteral("El parámetro de transacción no admite valor: %1").arg(raw));
            tpb.append(tag);
        }
    }
    return tpb;
}

Transaction::Transaction(Attachment &attachment, QStringList params) : d(std::make_unique<Impl>()) {
    d->attachment = &attachment;
    // The owner may be null, and then the transaction is not registered and can never start.
    d->owner = attachment.impl();
    setParams(params);
    if (d->owner)
        d->owner->add(d.get());
}

Transaction::~Transaction() = default;

Transaction::Impl::~Impl() {
    // The owner is told before the rollback and removed only after it, so it can still reach this
    // Impl while the transaction ends.
    if (owner) {
        ending();
        owner->transactionGone(this);
        reset();
        owner->remove(this);
    }
}

void Transaction::Impl::ending() noexcept {
    if (owner)
        owner->transactionEnding(this);
}

void Transaction::Impl::orphan() noexcept {
    reset();
    // Once orphaned, start() throws the connection-not-open error, and the destructor no longer
    // contacts the attachment.
    owner = nullptr;
}

QStringList Transaction::defaultParams() {
    return {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
            QStringLiteral("write")};
}

void Transaction::setParams(const QStringList &params) {
    // The buffer is only read by start(), so changing it mid-transaction would have no effect.
    if (d->transaction)
        throw Error(QStringLiteral("No se pueden cambiar los parámetros de una transacción activa"));
    // The buffer is built before params is assigned, so a bad list throws and leaves both the old
    // params and the old buffer in place.
    d->tpb = buildTpb(params);
    d->params = params;
}

const QStringList &Transaction::params() const {
    return d->params;
}

void Transaction::start() {
    if (d->transaction)
        throw Error(QStringLiteral("La transacción ya está activa"));
    if (!d->owner)
        throw Error(QStringLiteral("La conexión con la base de datos no está abierta"));
    IAttachment *attachment = d->owner->live();
    ITransaction *transaction = attachment->startTransaction(
        &d->status, unsigned(d->tpb.size()), reinterpret_cast<const unsigned char *>(d->tpb.constData()));
    // The handle is stored only after the check passes, so a failed start leaves the transaction
    // inactive.
    d->status.check();
    d->transaction = transaction;
}

bool Transaction::isActive() const {
    return d->transaction != nullptr;
}

namespace {
ITransaction *active(Transaction::Impl &d) {
    if (!d.transaction)
        throw Error(QStringLiteral("La transacción no está activa"));
    return d.transaction;
}
} // namespace

void Transaction::commit() {
    active(*d);
    d->ending();
    // If the commit fails, check() throws and the handle stays set, so the transaction still reads
    // as active even though ending() has already run.
    d->transaction->commit(&d->status);
    d->status.check();
    d->transaction = nullptr; // released by a successful commit
}

void Transaction::commitRetaining() {
    // A retaining commit keeps the same handle, and ending() is not called here.
    active(*d)->commitRetaining(&d->status);
    d->status.check();
}

void Transaction::rollback() {
    active(*d);
    d->ending();
    d->transaction->rollback(&d->status);
    d->status.check();
    d->transaction = nullptr;
}

void Transaction::rollbackRetaining() {
    active(*d)->rollbackRetaining(&d->status);
    d->status.check();
}

Attachment &Transaction::attachment() const {
    return *d->attachment;
}

void Transaction::Impl::reset() noexcept {
    if (!transaction)
        return;
    transaction->rollback(&status);
    if (status.failed())
        transaction->release();
    // The pointer is cleared even when the rollback failed and the reference was released instead.
    transaction = nullptr;
}

ITransaction *Transaction::Impl::live(Transaction &self) {
    // This lazy start lets callers use a transaction that was never started explicitly.
    if (!transaction)
        self.start();
    return transaction;
}

} // namespace fb
