/*
 * Adds commit and rollback points to the editable dataset through its event hooks. Pendiente_
 * marks unconfirmed work: edit, post and delete set it, and insert sets it when commits happen on
 * post. Commit, rollback, cancel and opening clear it. UltimoCambio_ records whether the last
 * change was an insert (1) or an edit (2), so a rollback knows how to repair the shown row.
 * Cursor_ holds a wait cursor during opening, and it is dropped at commits, rollbacks, posts and
 * deletes.
 */
#include "framework/kxIBDataSet.h"

#include "platform/data/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

// Yes is the default button; any other result counts as no.
bool Preguntar(const QString &Texto) {
    return ui::showMessage(QStringLiteral("Confirmación"), Texto, QMessageBox::Question,
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

} // namespace

TkxIBDataSet::TkxIBDataSet(QObject *AOwner) : data::EditableDataSet(AOwner) {
    setBufferChunks(100);
}

TkxIBDataSet::~TkxIBDataSet() = default;

bool TkxIBDataSet::TransaccionActiva() const {
    data::Transaction *tr = transaction();
    return tr && tr->inTransaction();
}

bool TkxIBDataSet::ConfirmarTransaccion(bool Preguntar_) {
    bool Result = true;
    // With nothing pending or no transaction control there is nothing to do, and that still counts
    // as success.
    if (TransaccionActiva() && Pendiente_ && ControlTransacciones) {
        bool Confirmado = true;
        // An empty warning text skips the question even when asking was requested.
        if (Preguntar_ && !TextoAvisoCommit.isEmpty())
            Confirmado = Preguntar(TextoAvisoCommit);
        if (Confirmado) {
            try {
                transaction()->commitRetaining();
                // commitRetaining keeps the transaction open, so the dataset stays usable
                // afterwards.
                Cursor_.reset();
                Pendiente_ = false;
            } catch (const std::exception &) {
                Result = false; // Pendiente stays: the next commit point tries again
            }
        } else {
            Result = false;
            // Declining the commit undoes the pending work without asking a second time.
            DeshacerTransaccion(false);
        }
    }
    return Result;
}

bool TkxIBDataSet::DeshacerTransaccion(bool Preguntar_) {
    bool Result = false;
    if (TransaccionActiva() && Pendiente_ && ControlTransacciones) {
        bool Confirmado = true;
        if (Preguntar_ && !TextoAvisoRollback.isEmpty())
            Confirmado = Preguntar(TextoAvisoRollback);
        if (Confirmado) {
            try {
                transaction()->rollbackRetaining();
                Cursor_.reset();
                Pendiente_ = false;
                if (UltimoCambio_ == 1) {
                    // The inserted row no longer exists: it leaves the rows held
                    // here, without a delete statement that could reach a row
                    // someone else has stored under the same key since.
                    discardCurrentRow();
                } else if (UltimoCambio_ == 2 && active() && state() == data::DataSetState::Browse) {
                    // The edited row shows again what the database holds.
                    if (!refreshSql().join(QString()).trimmed().isEmpty())
                        refreshRow();
                    else
                        refresh();
                }
            } catch (const std::exception &) {
            }
            Result = true;
        }
    }
    return Result;
}

TkxCampo *TkxIBDataSet::BuscarCampo(const data::Field *Campo) const {
    // Null until the first opening builds the descriptors.
    return ListaCampos_ ? ListaCampos_->BuscarCampo(Campo) : nullptr;
}

void TkxIBDataSet::EstablecerFormatoCampo(const data::Field *Campo, int Tipo, int Nivel,
                                          const QString &Mascara, double Divisor, int Decimales, bool Miles,
                                          const QString &Prefijo, const QString &Sufijo, bool Activo) {
    if (ListaCampos_)
        ListaCampos_->EstablecerFormatoCampo(Campo, Tipo, Nivel, Mascara, Divisor, Decimales, Miles, Prefijo,
                                             Sufijo, Activo);
}

void TkxIBDataSet::EstamparAuditoria(int Usuario) {
    // Either audit column is enough to stamp, and an error while listing the fields means no
    // stamping.
    bool Cumple = false;
    try {
        const QStringList Nombres = fieldNames();
        Cumple = Nombres.contains(QStringLiteral("USUARIOALTA")) ||
                 Nombres.contains(QStringLiteral("USUARIOMODIFICACION"));
    } catch (const std::exception &) {
        Cumple = false;
    }
    if (!Cumple)
        return;
    // Insert stamps the creation pair and Edit the modification pair; any other state leaves the
    // fields alone.
    if (state() == data::DataSetState::Insert) {
        fieldByName(QStringLiteral("UsuarioAlta")).setValue(Usuario);
        fieldByName(QStringLiteral("FechaAlta")).setValue(QDateTime::currentDateTime());
    } else if (state() == data::DataSetState::Edit) {
        fieldByName(QStringLiteral("UsuarioModificacion")).setValue(Usuario);
        fieldByName(QStringLiteral("FechaModificacion")).setValue(QDateTime::currentDateTime());
    }
}

void TkxIBDataSet::doBeforeOpen() {
    // The wait cursor lasts until doAfterOpen or doOpenFailed drops it.
    Cursor_ = std::make_unique<ui::WaitCursor>();
    try {
        // Descriptors are built once, from the fields the statement has at that moment.
        if (PrimeraApertura_) {
            // Preparing makes the statement's fields exist, so they get descriptors.
            try {
                if (!prepared())
                    prepare();
            } catch (const std::exception &) {
            }
            ListaCampos_ = TkxListaCampos::CrearDescriptores(*this);
            PrimeraApertura_ = false;
        }
    } catch (const std::exception &E) {
        // An error while building descriptors is shown and the opening goes on without them.
        // PrimeraApertura_ is still set, so the next opening tries again.
        ui::showMessage(QCoreApplication::applicationName(), QString::fromUtf8(E.what()));
        Cursor_.reset();
    }
    data::EditableDataSet::doBeforeOpen();
}

void TkxIBDataSet::doAfterOpen() {
    data::EditableDataSet::doAfterOpen();
    Cursor_.reset();
    // A dataset that has just opened has no unconfirmed work.
    Pendiente_ = false;
}

void TkxIBDataSet::doOpenFailed() {
    Cursor_.reset();
    data::EditableDataSet::doOpenFailed();
}

void TkxIBDataSet::doAfterClose() {
    // Unpreparing lets the SQL change before the next opening.
    unprepare();
    data::EditableDataSet::doAfterClose();
    // Closing commits any open work without asking, whether or not anything is pending.
    if (TransaccionActiva() && ControlTransacciones)
        transaction()->commitRetaining();
}

void TkxIBDataSet::doBeforeScroll() {
    data::EditableDataSet::doBeforeScroll();
    // Borrando_ is set from doBeforeDelete until doAfterDelete, so scrolling during a delete does
    // not commit; doAfterDelete decides that with CommitOnDelete.
    if (CommitOnScroll && ControlTransacciones && !Borrando_)
        ConfirmarTransaccion(AvisoCommit);
}

void TkxIBDataSet::doBeforeInsert() {
    if (ControlTransacciones && CommitOnPost)
        Pendiente_ = true;
    data::EditableDataSet::doBeforeInsert();
}

void TkxIBDataSet::doOnNewRecord() {
    // Each null float data field of a new row starts at 0.0; calculated and lookup fields are left
    // alone.
    for (int i = 0; i < fieldCount(); ++i) {
        data::Field *f = field(i);
        if (f->dataType() == data::FieldType::Float && f->fieldKind() == data::FieldKind::Data && f->isNull())
            f->setValue(0.0);
    }
    data::EditableDataSet::doOnNewRecord();
}

void TkxIBDataSet::doAfterInsert() {
    UltimoCambio_ = 1;
    data::EditableDataSet::doAfterInsert();
}

void TkxIBDataSet::doBeforeEdit() {
    // Setting the flag first makes the commit below run even when nothing was pending, so the edit
    // starts from committed work. That commit clears the flag again until doBeforePost sets it.
    Pendiente_ = true;
    if (ControlTransacciones && CommitOnPost)
        ConfirmarTransaccion(false);
    data::EditableDataSet::doBeforeEdit();
}

void TkxIBDataSet::doAfterEdit() {
    UltimoCambio_ = 2;
    data::EditableDataSet::doAfterEdit();
}

void TkxIBDataSet::doBeforePost() {
    Pendiente_ = true;
    // Example: posting a new row gives 1 and posting an edited row gives 2; DeshacerTransaccion
    // reads this to discard the row or read it again.
    UltimoCambio_ = state() == data::DataSetState::Insert ? 1 : state() == data::DataSetState::Edit ? 2 : 0;
    // Stamping comes before the base post so the audit values are stored with the row.
    if (ControlAuditoria)
        EstamparAuditoria(IdUsuarioActivo);
    data::EditableDataSet::doBeforePost();
}

void TkxIBDataSet::doAfterPost() {
    Cursor_.reset();
    // This commit may ask a question, depending on AvisoCommit; declining rolls the post back.
    if (ControlTransacciones && CommitOnPost)
        ConfirmarTransaccion(AvisoCommit);
    data::EditableDataSet::doAfterPost();
}

void TkxIBDataSet::doBeforeCancel() {
    // The pending mark is cleared, so the next commit point does nothing until new work is done.
    Pendiente_ = false;
    data::EditableDataSet::doBeforeCancel();
}

void TkxIBDataSet::doBeforeDelete() {
    // An unposted edit or key entry is cancelled first, so its changes are not committed together
    // with the delete.
    if (isEditing() || state() == data::DataSetState::SetKey)
        cancel();
    Borrando_ = true;
    // The flag is forced so that, under transaction control, earlier work is committed before the
    // delete runs.
    Pendiente_ = true;
    if (ControlTransacciones)
        ConfirmarTransaccion(false);
    data::EditableDataSet::doBeforeDelete();
}

void TkxIBDataSet::doAfterDelete() {
    Cursor_.reset();
    // The delete itself is now pending. It is committed at once only with CommitOnDelete;
    // otherwise it waits for the next commit point.
    Pendiente_ = true;
    if (CommitOnDelete && ControlTransacciones)
        ConfirmarTransaccion(false);
    Borrando_ = false;
    data::EditableDataSet::doAfterDelete();
}
