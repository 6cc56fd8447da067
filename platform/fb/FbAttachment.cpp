/*
 * Implements fb::Attachment over the Firebird OO API. Impl holds the IAttachment pointer, one
 * reusable status and the list of Dependent transactions and statements. open() builds a DPB from
 * ConnectParams and then attaches or creates. detach() and dropDatabase() throw while a dependent
 * transaction is active, and free statement handles first. Destruction goes through
 * Impl::release(), which resets statements, then transactions, and detaches without throwing;
 * Impl's destructor then orphans the dependents.
 */
#include "platform/fb/FbAttachment.h"

#include "platform/fb/FbApi.h"
#include "platform/fb/FbAttachmentImpl.h"
#include "platform/fb/FbError.h"

using namespace Firebird;

namespace fb {

namespace {

using detail::Owned;
using detail::Status;

Owned<IXpbBuilder> buildDpb(Status &st, const ConnectParams &params) {
    Owned<IXpbBuilder> dpb(detail::util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0));
    st.check();
    auto insert = [&](unsigned char tag, const QString &value) {
        // Empty values add no tag at all, so for example an empty role sends no role item.
        if (value.isEmpty())
            return;
        const QByteArray bytes = value.toUtf8();
        dpb->insertString(&st, tag, bytes.constData());
        st.check();
    };
    insert(isc_dpb_user_name, params.user);
    insert(isc_dpb_password, params.password);
    insert(isc_dpb_sql_role_name, params.role);
    insert(isc_dpb_lc_ctype, params.charset);
    // The dialect is always sent, even when it keeps the default of 1.
    dpb->insertInt(&st, isc_dpb_sql_dialect, params.dialect);
    st.check();
    return dpb;
}

} // namespace

Attachment::Attachment() : d(std::make_unique<Impl>()) {}

Attachment::~Attachment() {
    // A moved-from object has a null d and does nothing here.
    if (d)
        d->release();
}

Attachment::Attachment(Attachment &&) noexcept = default;
Attachment &Attachment::operator=(Attachment &&other) noexcept {
    if (this != &other) {
        // The current attachment is released before the other one is adopted, so it is not leaked.
        if (d)
            d->release();
        d = std::move(other.d);
    }
    return *this;
}

Attachment::Impl::~Impl() {
    // release() runs before orphan(), so dependents give back their handles while the attachment
    // still exists and only then learn it is going away.
    release();
    // A copy is iterated so that a callback adding or removing a dependent cannot invalidate the
    // loop.
    for (detail::Dependent *dependent : std::vector<detail::Dependent *>(dependents))
        dependent->orphan();
}

void Attachment::Impl::resetStatements() noexcept {
    for (detail::Dependent *dependent : std::vector<detail::Dependent *>(dependents))
        if (!dependent->isTransaction())
            dependent->reset();
}

void Attachment::Impl::release() noexcept {
    if (!attachment)
        return;
    // Statement handles are given back first, then transaction handles, and only then does the
    // detach happen.
    resetStatements();
    for (detail::Dependent *dependent : std::vector<detail::Dependent *>(dependents))
        if (dependent->isTransaction())
            dependent->reset();
    attachment->detach(&status);
    // When detach fails the interface is still held, so dropping the last reference is the only
    // way left to end it.
    if (status.failed())
        attachment->release(); // still ours: dropping the last reference ends it
    attachment = nullptr;
}

bool Attachment::Impl::hasActiveTransaction() const {
    for (const detail::Dependent *dependent : dependents)
        if (dependent->isTransaction() && dependent->isActive())
            return true;
    return false;
}

void Attachment::Impl::remove(detail::Dependent *dependent) noexcept {
    std::erase(dependents, dependent);
}

// Every dependent is told; each one compares the pointer with its own transaction.
void Attachment::Impl::transactionEnding(const void *transaction) noexcept {
    for (detail::Dependent *dependent : std::vector<detail::Dependent *>(dependents))
        dependent->transactionEnding(transaction);
}

void Attachment::Impl::transactionGone(const void *transaction) noexcept {
    for (detail::Dependent *dependent : std::vector<detail::Dependent *>(dependents))
        dependent->transactionGone(transaction);
}

void Attachment::attach(const ConnectParams &params) {
    open(params, false, 0, QString());
}

void Attachment::create(const ConnectParams &params, int pageSize, const QString &defaultCharset) {
    open(params, true, pageSize, defaultCharset);
}

void Attachment::open(const ConnectParams &params, bool createNew, int pageSize,
                      const QString &defaultCharset) {
    // A moved-from object gets a fresh Impl so it can be opened again.
    if (!d)
        d = std::make_unique<Impl>();
    if (d->attachment)
        throw Error(QStringLiteral("La conexión ya está abierta"));
    Status &st = d->status;
    Owned<IXpbBuilder> dpb = buildDpb(st, params);
    if (createNew) {
        // Page size and database character set only apply when creating.
        dpb->insertInt(&st, isc_dpb_page_size, pageSize);
        st.check();
        if (!defaultCharset.isEmpty()) {
            dpb->insertString(&st, isc_dpb_set_db_charset, defaultCharset.toUtf8().constData());
            st.check();
        }
    }
    // The buffer belongs to dpb, which lives until the attach or create call has returned.
    const unsigned length = dpb->getBufferLength(&st);
    st.check();
    const unsigned char *buffer = dpb->getBuffer(&st);
    st.check();
    const QByteArray name = params.database.toUtf8();
    IAttachment *attachment = createNew
                                  ? detail::provider()->createDatabase(&st, name.constData(), length, buffer)
                                  : detail::provider()->attachDatabase(&st, name.constData(), length, buffer);
    // On failure check() throws and d->attachment stays null, so the object remains unattached.
    st.check();
    d->attachment = attachment;
    d->params = params;
}

void Attachment::detach() {
    if (!d || !d->attachment)
        return;
    // Unlike release(), this path reports a refusal instead of rolling transactions back.
    if (d->hasActiveTransaction())
        throw Error(QStringLiteral("No se puede cerrar la conexión: hay transacciones activas"));
    d->resetStatements();
    d->attachment->detach(&d->status);
    d->status.check();
    // The pointer is cleared only after a successful detach; if it fails, check() throws and the
    // object stays attached.
    d->attachment = nullptr;
}

void Attachment::dropDatabase() {
    if (!d || !d->attachment)
        throw Error(QStringLiteral("La conexión no está abierta"));
    if (d->hasActiveTransaction())
        throw Error(QStringLiteral("No se puede eliminar la base de datos: hay transacciones activas"));
    d->resetStatements();
    d->attachment->dropDatabase(&d->status);
    d->status.check();
    // As with detach(), a failed drop throws and leaves the attachment open.
    d->attachment = nullptr;
}

bool Attachment::isAttached() const {
    return d && d->attachment;
}

const ConnectParams &Attachment::params() const {
    static const ConnectParams none;
    // A moved-from object answers with a static empty set of parameters.
    return d ? d->params : none;
}

int Attachment::dialect() const {
    // Dialect 1 when there is no Impl, matching the ConnectParams default.
    return d ? d->params.dialect : 1;
}

} // namespace fb

namespace fb {

Firebird::IAttachment *Attachment::Impl::live() const {
    if (!attachment)
        throw Error(QStringLiteral("La conexión con la base de datos no está abierta"));
    return attachment;
}

} // namespace fb
