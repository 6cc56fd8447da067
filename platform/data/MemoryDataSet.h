#pragma once

#include "platform/data/DataSet.h"

namespace data {

// A dataset held in memory only: fields defined in code (addField) or copied
// from another dataset's structure. Opening starts empty; closing empties it.
class MemoryDataSet : public DataSet {
    Q_OBJECT
public:
    explicit MemoryDataSet(QObject *parent = nullptr);
    ~MemoryDataSet() override;

    // Replaces the fields (closed dataset) with copies of source's data fields:
    // name, type, size, label, width, visibility, formats.
    void copyStructure(const DataSet &source);
    // Appends every row of source (open) whose field names match, then goes
    // back to the first row.
    void loadFromDataSet(DataSet &source);
    // Removes every row (stays open).
    void emptyTable();

protected:
    void internalOpen() override;
    void internalClose() override;
    bool fetchRows(int count) override;
    void internalRefresh() override {}
};

} // namespace data
