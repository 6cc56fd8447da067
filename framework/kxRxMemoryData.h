#pragma once

#include "framework/kxListaCampos.h"
#include "platform/data/MemoryDataSet.h"

#include <memory>

// The program's in-memory table: field display descriptors, zeros for new
// float and small-integer fields (after the OnNewRecord handler), and a
// delete that first leaves any edit.
class TkxRxMemoryData : public data::MemoryDataSet {
    Q_OBJECT
public:
    explicit TkxRxMemoryData(QObject *AOwner = nullptr);
    ~TkxRxMemoryData() override;

    TkxCampo *BuscarCampo(const data::Field *Campo) const;
    int UltimoCambio() const { return UltimoCambio_; }
    TkxListaCampos *ListaCampos() const { return ListaCampos_.get(); }

protected:
    void doAfterEdit() override;
    void doAfterInsert() override;
    void doBeforeDelete() override;
    void doBeforeOpen() override;
    void doBeforePost() override;
    void doOnNewRecord() override;

private:
    bool PrimeraApertura_ = true;
    int UltimoCambio_ = 0;
    std::unique_ptr<TkxListaCampos> ListaCampos_;
};
