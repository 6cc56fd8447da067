/*
 * Keeps rows only in memory: the structure comes from copyStructure or from fields added in code,
 * rows come from loadFromDataSet, and emptyTable drops the rows while the dataset stays open.
 * Nothing is ever fetched from elsewhere, so opening marks every row as fetched and fetchRows
 * reports that no more rows exist.
 */
#include "platform/data/MemoryDataSet.h"

namespace data {

MemoryDataSet::MemoryDataSet(QObject *parent) : DataSet(parent) {}

MemoryDataSet::~MemoryDataSet() = default;

void MemoryDataSet::copyStructure(const DataSet &source) {
    checkInactive();
    clearFields();
    for (int i = 0; i < source.fieldCount(); ++i) {
        const Field *s = source.field(i);
        if (s->fieldKind() != FieldKind::Data)
            continue;
        Field &f = addField(s->fieldName(), s->dataType(), s->size());
        // A label that only repeats the field name is not copied as an explicit label; any other
        // label is copied as it stands.
        f.setDisplayLabel(s->displayLabel() == s->fieldName() ? QString() : s->displayLabel());
        f.setDisplayWidth(s->displayWidth());
        f.setVisible(s->visible());
        f.setDisplayFormat(s->displayFormat());
        f.setEditFormat(s->editFormat());
        f.setOrigin(s->origin());
        f.setScale(s->scale());
    }
}

void MemoryDataSet::loadFromDataSet(DataSet &source) {
    checkActive();
    checkBrowseMode();
    // map[i] is the index of source's field with the same name as this dataset's field i, or -1
    // when source has none; names are matched once here, not for every row.
    std::vector<int> map(size_t(fieldCount()), -1);
    for (int i = 0; i < fieldCount(); ++i)
        if (Field *s = source.findField(field(i)->fieldName()))
            map[size_t(i)] = s->index();
    source.first();
    disableControls();
    while (!source.eof()) {
        std::vector<QVariant> values(static_cast<size_t>(fieldCount()));
        for (int i = 0; i < fieldCount(); ++i)
            if (map[size_t(i)] >= 0 && field(i)->fieldKind() == FieldKind::Data)
                values[size_t(i)] = field(i)->convert(source.field(map[size_t(i)])->value());
        appendFetchedRow(std::move(values));
        source.next();
    }
    enableControls();
    first();
}

void MemoryDataSet::emptyTable() {
    checkActive();
    cancel();
    resetRows();
    markAllFetched();
}

void MemoryDataSet::internalOpen() {
    // Opening starts with no rows and nothing left to fetch.
    markAllFetched();
}

void MemoryDataSet::internalClose() {}

// There is no source behind the rows, so there is never anything more to fetch.
bool MemoryDataSet::fetchRows(int) {
    return false;
}

} // namespace data
