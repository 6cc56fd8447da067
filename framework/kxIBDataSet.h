#pragma once

#include "framework/kxListaCampos.h"
#include "platform/data/EditableDataSet.h"

#include <memory>

namespace ui {
class WaitCursor;
}

// The program's editable dataset: commit-retaining at the points its flags
// choose (with an optional question), rollback-retaining when the user
// declines, audit stamping, zero defaults for new float fields and the field
// display descriptors.
class TkxIBDataSet : public data::EditableDataSet {
    Q_OBJECT
public:
    explicit TkxIBDataSet(QObject *AOwner = nullptr);
    ~TkxIBDataSet() override;

    QString TextoAvisoCommit;
    bool AvisoCommit = false;
    bool CommitOnScroll = false;
    QString TextoAvisoRollback;
    bool ControlTransacciones = false;
    bool CommitOnDelete = false;
    bool CommitOnPost = false;
    bool ControlAuditoria = false;
    int IdUsuarioActivo = -1;

    // The commit point: true when there was nothing to do or the commit
    // happened; false when it failed or the question was declined (which rolls
    // back).
    bool ConfirmarTransaccion(bool Preguntar);
    // The rollback point: true when the rollback was done.
    bool DeshacerTransaccion(bool Preguntar);

    TkxCampo *BuscarCampo(const data::Field *Campo) const;
    void EstablecerFormatoCampo(const data::Field *Campo, int Tipo, int Nivel, const QString &Mascara,
                                double Divisor, int Decimales, bool Miles, const QString &Prefijo,
                                const QString &Sufijo, bool Activo);

    bool Pendiente() const { return Pendiente_; }
    int UltimoCambio() const { return UltimoCambio_; }
    bool Borrando() const { return Borrando_; }
    bool PrimeraApertura() const { return PrimeraApertura_; }
    TkxListaCampos *ListaCampos() const { return ListaCampos_.get(); }

protected:
    void doAfterClose() override;
    void doAfterDelete() override;
    void doAfterEdit() override;
    void doAfterInsert() override;
    void doAfterOpen() override;
    void doAfterPost() override;
    void doBeforeCancel() override;
    void doBeforeDelete() override;
    void doBeforeEdit() override;
    void doBeforeInsert() override;
    void doBeforeOpen() override;
    void doBeforePost() override;
    void doBeforeScroll() override;
    void doOnNewRecord() override;
    void doOpenFailed() override;

private:
    void EstamparAuditoria(int Usuario);
    bool TransaccionActiva() const;
    bool Pendiente_ = false;
    int UltimoCambio_ = 0;
    bool Borrando_ = false;
    bool PrimeraApertura_ = true;
    std::unique_ptr<TkxListaCampos> ListaCampos_;
    std::unique_ptr<ui::WaitCursor> Cursor_;
};
