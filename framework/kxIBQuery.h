#pragma once

#include "framework/kxListaCampos.h"
#include "platform/data/Query.h"

#include <memory>
#include <optional>

namespace ui {
class WaitCursor;
}

// The program's read-only query: each opening first makes the session's work
// permanent and sees what others committed (commit-retaining), prepares the
// statement, and keeps the field display descriptors; closing unprepares, so
// the SQL may change between a close and an open.
class TkxIBQuery : public data::Query {
    Q_OBJECT
public:
    explicit TkxIBQuery(QObject *AOwner = nullptr);
    ~TkxIBQuery() override;

    TkxCampo *BuscarCampo(const data::Field *Campo) const;
    void EstablecerFormatoCampo(const data::Field *Campo, int Tipo, int Nivel, const QString &Mascara,
                                double Divisor, int Decimales, bool Miles, const QString &Prefijo,
                                const QString &Sufijo, bool Activo);
    // Prepares the statement when it is not prepared yet.
    void PrepararConsulta();

    bool PrimeraApertura() const { return PrimeraApertura_; }
    TkxListaCampos *ListaCampos() const { return ListaCampos_.get(); }

protected:
    void doBeforeOpen() override;
    void doAfterOpen() override;
    void doAfterClose() override;
    void doOpenFailed() override;

private:
    bool PrimeraApertura_ = true;
    std::unique_ptr<TkxListaCampos> ListaCampos_;
    std::unique_ptr<ui::WaitCursor> Cursor_;
};
