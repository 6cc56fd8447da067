/*
 * Wraps the memory dataset with a descriptor list built on the first opening, zero defaults for
 * new data fields, a record of whether the last change was an insert or an edit, and a delete that
 * first cancels any edit. Errors raised while opening are shown in a message box and swallowed, so
 * open carries on after them. A SilentAbort is swallowed without a message.
 */
#include "framework/kxRxMemoryData.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/SilentAbort.h"

#include <QCoreApplication>

TkxRxMemoryData::TkxRxMemoryData(QObject *AOwner) : data::MemoryDataSet(AOwner) {}

TkxRxMemoryData::~TkxRxMemoryData() = default;

TkxCampo *TkxRxMemoryData::BuscarCampo(const data::Field *Campo) const {
    return ListaCampos_ ? ListaCampos_->BuscarCampo(Campo) : nullptr;
}

void TkxRxMemoryData::doBeforeOpen() {
    try {
        if (PrimeraApertura_) {
            ListaCampos_ = TkxListaCampos::CrearDescriptores(*this);
            PrimeraApertura_ = false;
        }
        data::MemoryDataSet::doBeforeOpen();
    } catch (const ui::SilentAbort &) {
        // Reported already; the table opens anyway.
    } catch (const std::exception &E) {
        ui::showMessage(QCoreApplication::applicationName(),
                        QStringLiteral("Error en DoBeforeOpen: ") + QString::fromUtf8(E.what()));
    }
}

void TkxRxMemoryData::doOnNewRecord() {
    data::MemoryDataSet::doOnNewRecord();
    for (int i = 0; i < fieldCount(); ++i) {
        data::Field *f = field(i);
        // Only stored data fields get zeros; lookup fields and any other kind are left alone.
        if (f->fieldKind() != data::FieldKind::Data)
            continue;
        if (f->dataType() == data::FieldType::Float)
            f->setValue(0.0);
        else if (f->dataType() == data::FieldType::SmallInt)
            f->setValue(0);
    }
}

void TkxRxMemoryData::doBeforePost() {
    // 1 for insert, 2 for edit, 0 otherwise, read back through UltimoCambio. doAfterInsert and
    // doAfterEdit also set it; here it is refreshed from the state at post time.
    UltimoCambio_ = state() == data::DataSetState::Insert ? 1 : state() == data::DataSetState::Edit ? 2 : 0;
    data::MemoryDataSet::doBeforePost();
}

void TkxRxMemoryData::doAfterInsert() {
    UltimoCambio_ = 1;
    data::MemoryDataSet::doAfterInsert();
}

void TkxRxMemoryData::doAfterEdit() {
    UltimoCambio_ = 2;
    data::MemoryDataSet::doAfterEdit();
}

void TkxRxMemoryData::doBeforeDelete() {
    // On an empty table there is nothing to delete, so the base hook is not run either.
    if (isEmpty())
        return;
    if (isEditing() || state() == data::DataSetState::SetKey)
        cancel();
    data::MemoryDataSet::doBeforeDelete();
}
