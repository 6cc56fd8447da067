/*
 * Holds one descriptor per dataset field, looked up by field pointer. Applying a format with type
 * 1 to 3 also builds a display format from the decimals and the thousands flag.
 */
#include "framework/kxListaCampos.h"

#include "platform/data/DataSet.h"

TkxListaCampos::~TkxListaCampos() {
    // First to last, as the list was filled.
    for (auto &c : Items_)
        c.reset();
}

TkxCampo *TkxListaCampos::Add(data::Field *Campo) {
    auto c = std::make_unique<TkxCampo>();
    c->Campo = Campo;
    Items_.push_back(std::move(c));
    // The returned pointer stays valid after later additions, because a growing vector moves only
    // the unique_ptrs.
    return Items_.back().get();
}

TkxCampo *TkxListaCampos::BuscarCampo(const data::Field *Campo) const {
    if (!Campo)
        return nullptr;
    // The search is linear, and when a field has two descriptors the first one wins.
    for (const auto &c : Items_)
        if (c->Campo == Campo)
            return c.get();
    return nullptr;
}

void TkxListaCampos::EstablecerFormatoCampo(const data::Field *Campo, int Tipo, int Nivel,
                                            const QString &Mascara, double Divisor, int Decimales, bool Miles,
                                            const QString &Prefijo, const QString &Sufijo, bool Activo) {
    TkxCampo *c = BuscarCampo(Campo);
    if (!c)
        return;
    c->Tipo = Tipo;
    if (Nivel != -1)
        c->Nivel = Nivel;
    c->Mascara = Mascara;
    c->Divisor = Divisor;
    c->Decimales = Decimales;
    c->Miles = Miles;
    c->Prefijo = Prefijo;
    c->Sufijo = Sufijo;
    c->Activo = Activo;
    // Other types keep whatever Formato the descriptor already had.
    if (Tipo >= 1 && Tipo <= 3)
        c->Formato = TkxCampo::ConstruirFormato(Decimales, Miles);
}

std::unique_ptr<TkxListaCampos> TkxListaCampos::CrearDescriptores(data::DataSet &DataSet) {
    auto Lista = std::make_unique<TkxListaCampos>();
    // Fields are read at this point only, so a field added later gets no descriptor, and
    // BuscarCampo returns null for it.
    for (int i = 0; i < DataSet.fieldCount(); ++i) {
        data::Field *f = DataSet.field(i);
        // No program-wide list of field levels exists: every descriptor starts at level 4.
        Lista->Add(f);
        if (f->fieldKind() == data::FieldKind::Lookup && f->LookupDataSet && !f->LookupDataSet->active()) {
            f->LookupDataSet->close();
            f->LookupDataSet->open();
        }
    }
    return Lista;
}
