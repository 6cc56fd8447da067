#include "framework/kxIBQuery.h"

#include "platform/data/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"

#include <QCoreApplication>

TkxIBQuery::TkxIBQuery(QObject *AOwner) : data::Query(AOwner) {
    setUniDirectional(false);
    setBufferChunks(100);
}

TkxIBQuery::~TkxIBQuery() = default;

TkxCampo *TkxIBQuery::BuscarCampo(const data::Field *Campo) const {
    return ListaCampos_ ? ListaCampos_->BuscarCampo(Campo) : nullptr;
}

void TkxIBQuery::EstablecerFormatoCampo(const data::Field *Campo, int Tipo, int Nivel, const QString &Mascara,
                                        double Divisor, int Decimales, bool Miles, const QString &Prefijo,
                                        const QString &Sufijo, bool Activo) {
    if (ListaCampos_)
        ListaCampos_->EstablecerFormatoCampo(Campo, Tipo, Nivel, Mascara, Divisor, Decimales, Miles, Prefijo,
                                             Sufijo, Activo);
}

void TkxIBQuery::PrepararConsulta() {
    if (!prepared())
        prepare();
}

void TkxIBQuery::doBeforeOpen() {
    Cursor_ = std::make_unique<ui::WaitCursor>();
    if (PrimeraApertura_) {
        // The fields of this program's queries are those of their statement:
        // preparing makes them exist, so that they get their descriptors. A
        // failure here shows again, once, in the guarded step below.
        try {
            PrepararConsulta();
        } catch (const std::exception &) {
        }
        ListaCampos_ = TkxListaCampos::CrearDescriptores(*this);
        PrimeraApertura_ = false;
    }
    try {
        data::Transaction *tr = transaction();
        if (tr && tr->inTransaction())
            tr->commitRetaining();
        PrepararConsulta();
        data::Query::doBeforeOpen();
    } catch (const ui::SilentAbort &) {
        // Already reported by whoever stopped: the opening goes on.
    } catch (const std::exception &E) {
        ui::showMessage(QCoreApplication::applicationName(), QString::fromUtf8(E.what()));
    }
}

void TkxIBQuery::doAfterOpen() {
    Cursor_.reset();
    data::Query::doAfterOpen();
}

void TkxIBQuery::doOpenFailed() {
    Cursor_.reset();
    data::Query::doOpenFailed();
}

void TkxIBQuery::doAfterClose() {
    unprepare();
    data::Query::doAfterClose();
}
