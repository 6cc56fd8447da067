#pragma once

#include "framework/kxListaCampos.h"
#include "platform/data/MemoryDataSet.h"

#include <memory>

// The twin of TkxRxMemoryData on a plain memory table: descriptors, zeros for
// every new float and small-integer field, a delete that first leaves any
// edit; errors of the first opening go to the caller.
class TkxMemoryTable : public data::MemoryDataSet {
    Q_OBJECT
public:
    explicit TkxMemoryTable(QObject *AOwner = nullptr);
    ~TkxMemoryTable() override;

    TkxCampo *BuscarCampo(const data::Field *Campo) const;
    TkxListaCampos *ListaCampos() const { return ListaCampos_.get(); }

protected:
    void doBeforeDelete() override;
    void doBeforeOpen() override;
    void doOnNewRecord() override;

private:
    bool PrimeraApertura_ = true;
    std::unique_ptr<TkxListaCampos> ListaCampos_;
};
