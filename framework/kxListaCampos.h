#pragma once

#include "framework/kxCampo.h"

#include <memory>
#include <vector>

namespace data {
class DataSet;
class Field;
} // namespace data

// A dataset's list of field descriptors; it owns them and frees them first to
// last when destroyed.
class TkxListaCampos {
public:
    TkxListaCampos() = default;
    ~TkxListaCampos();
    TkxListaCampos(const TkxListaCampos &) = delete;
    TkxListaCampos &operator=(const TkxListaCampos &) = delete;

    int Count() const { return int(Items_.size()); }
    TkxCampo *Items(int i) const { return Items_.at(size_t(i)).get(); }
    TkxCampo *Add(data::Field *Campo);

    // The descriptor of Campo, nullptr when none (or Campo is null).
    TkxCampo *BuscarCampo(const data::Field *Campo) const;
    // Sets the formatting of Campo's descriptor (Nivel -1 keeps the level);
    // nothing when the field has no descriptor.
    void EstablecerFormatoCampo(const data::Field *Campo, int Tipo, int Nivel, const QString &Mascara,
                                double Divisor, int Decimales, bool Miles, const QString &Prefijo,
                                const QString &Sufijo, bool Activo);

    // The first-opening step of the in-house datasets: one descriptor for each
    // field the dataset has now, at the initial values; the closed lookup
    // datasets of lookup fields are opened (closed first, then opened).
    static std::unique_ptr<TkxListaCampos> CrearDescriptores(data::DataSet &DataSet);

private:
    std::vector<std::unique_ptr<TkxCampo>> Items_;
};
