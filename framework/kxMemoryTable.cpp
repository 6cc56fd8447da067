/*
 * Adds to the memory dataset a descriptor list built on the first opening, zero defaults for new
 * records and a delete that first leaves any edit. Unlike TkxRxMemoryData, errors while building
 * descriptors reach the caller of open. New-record zeros skip only lookup fields, where the other
 * table skips every field that is not a stored data field.
 */
#include "framework/kxMemoryTable.h"

TkxMemoryTable::TkxMemoryTable(QObject *AOwner) : data::MemoryDataSet(AOwner) {}

TkxMemoryTable::~TkxMemoryTable() = default;

// ListaCampos_ stays null until the first opening, so a search before then finds nothing.
TkxCampo *TkxMemoryTable::BuscarCampo(const data::Field *Campo) const {
    return ListaCampos_ ? ListaCampos_->BuscarCampo(Campo) : nullptr;
}

void TkxMemoryTable::doBeforeOpen() {
    // Built only on the first opening; later reopenings keep the same list.
    if (PrimeraApertura_) {
        ListaCampos_ = TkxListaCampos::CrearDescriptores(*this);
        PrimeraApertura_ = false;
    }
    data::MemoryDataSet::doBeforeOpen();
}

void TkxMemoryTable::doOnNewRecord() {
    data::MemoryDataSet::doOnNewRecord();
    for (int i = 0; i < fieldCount(); ++i) {
        data::Field *f = field(i);
        // A lookup field holds no value of its own: it is left to its lookup.
        if (f->fieldKind() == data::FieldKind::Lookup)
            continue;
        if (f->dataType() == data::FieldType::Float)
            f->setValue(0.0);
        else if (f->dataType() == data::FieldType::SmallInt)
            f->setValue(0);
    }
}

void TkxMemoryTable::doBeforeDelete() {
    // On an empty table there is nothing to delete, so the base hook is not run either.
    if (isEmpty())
        return;
    if (isEditing() || state() == data::DataSetState::SetKey)
        cancel();
    data::MemoryDataSet::doBeforeDelete();
}
