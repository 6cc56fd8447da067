/*
 * Holds the session's global values and the handlers that scope datasets to them. Each handler
 * tests the dataset's class with qobject_cast and does nothing for any other class. They read
 * IdGrupoEmpresasSesion, IdEmpresaSesion and IdUsuarioSesion, so those must be set before datasets
 * open or post. The two loaders fill AlmacenDefecto and the company's decimals through the
 * DatosSesion and DatosComunes modules, which must already exist.
 */
#include "framework/VariosSesion.h"

#include "framework/ModuloDatosComunes.h"
#include "framework/ModuloSesion.h"
#include "framework/kxIBDataSet.h"
#include "framework/kxIBQuery.h"
#include "platform/data/DataError.h"

int IdEmpresaSesion = 0;
int IdGrupoEmpresasSesion = 0;
QString NombreBaseDatos;
int IdUsuarioSesion = 0;
QString NombreUsuario;
QString ClaveUsuario;
int AlmacenDefecto = 0;
int DecimalesCantidad = 0;
int DecimalesPrecio = 0;
int DecimalesPorcentaje = 0;
int MonedaBase = 0;
int NivelAccesoUsuario = 0;
int IndiceFiltroQRDefecto = 0;
int MonedaOrigenDefecto = 0;
int MonedaDestinoDefecto = 0;

namespace {

// A parameter that the list lacks is skipped without error, so one handler serves datasets with
// and without it.
void FijarParametro(data::Params &Parametros, const QString &Nombre, int Valor) {
    if (data::Param *Parametro = Parametros.findParam(Nombre))
        Parametro->setAsInteger(Valor);
}

} // namespace

void AsignarParametrosEmpresa(data::DataSet &DataSet) {
    if (auto *Editable = qobject_cast<TkxIBDataSet *>(&DataSet)) {
        // Every failure here is silent: the parameter simply stays unset.
        try {
            FijarParametro(Editable->params(), QStringLiteral("GrupoEmpresas"), IdGrupoEmpresasSesion);
        } catch (...) {
        }
        try {
            // paramByName is reached only after findParam finds the parameter, and any exception
            // from either is swallowed.
            if (Editable->params().findParam(QStringLiteral("Empresa")))
                Editable->paramByName(QStringLiteral("EMPRESA")).setAsInteger(IdEmpresaSesion);
        } catch (...) {
        }
    } else if (auto *Consulta = qobject_cast<TkxIBQuery *>(&DataSet)) {
        // Queries name the group parameter ParGrupoEmpresas, and unlike the editable branch,
        // nothing here is caught.
        FijarParametro(Consulta->params(), QStringLiteral("ParGrupoEmpresas"), IdGrupoEmpresasSesion);
        FijarParametro(Consulta->params(), QStringLiteral("EMPRESA"), IdEmpresaSesion);
    }
}

void ActivarAuditoria(data::DataSet &DataSet) {
    if (auto *Editable = qobject_cast<TkxIBDataSet *>(&DataSet)) {
        Editable->ControlAuditoria = true;
        Editable->IdUsuarioActivo = IdUsuarioSesion;
    }
}

void AsignarGrupoEmpresasRegistro(data::DataSet &DataSet) {
    // Only TkxIBDataSet records get the group stamped; other dataset classes are left untouched.
    if (qobject_cast<TkxIBDataSet *>(&DataSet))
        DataSet.fieldByName(QStringLiteral("GrupoEmpresas")).setAsInteger(IdGrupoEmpresasSesion);
}

void AsignarEmpresaRegistro(data::DataSet &DataSet) {
    if (qobject_cast<TkxIBDataSet *>(&DataSet))
        DataSet.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(IdEmpresaSesion);
}

void CargarAlmacenDefecto() {
    TkxIBQuery Consulta;
    Consulta.setDatabase(DatosSesion->BaseDatosVelquor);
    Consulta.setTransaction(DatosSesion->IBTransaccion);
    // The group id is formatted into the SQL as an integer, and ORDER BY CODIGO makes the first
    // row the warehouse with the lowest code.
    Consulta.setSql({QStringLiteral("SELECT ALMACENES.CODIGO,ALMACENES.NOMBRE,ALMACENES.IDALMACENES"),
                     QStringLiteral(" FROM ALMACENES"),
                     QStringLiteral(" WHERE (ALMACENES.GrupoEmpresas = %1)").arg(IdGrupoEmpresasSesion),
                     QStringLiteral(" ORDER BY ALMACENES.CODIGO")});
    try {
        Consulta.open();
        Consulta.first();
        const data::Field &Id = Consulta.fieldByName(QStringLiteral("IDALMACENES"));
        // An empty result or a null id becomes a DataError naming the group, and AlmacenDefecto
        // keeps its earlier value.
        if (Consulta.isEmpty() || Id.isNull())
            throw data::DataError(QStringLiteral("El grupo de empresas %1 no tiene ningún almacén.")
                                      .arg(IdGrupoEmpresasSesion));
        AlmacenDefecto = Id.asInteger();
    } catch (...) {
        Consulta.close();
        throw;
    }
    Consulta.close();
}

void CargarDecimalesEmpresa() {
    data::DataSet &Empresas = *DatosComunes->qEmpresas;
    // The shared companies dataset is opened only when inactive, and the fields are read as it
    // stands, without moving it.
    if (!Empresas.active())
        Empresas.open();
    DecimalesCantidad = Empresas.fieldByName(QStringLiteral("DECIMALESCANTIDAD")).asInteger();
    DecimalesPrecio = Empresas.fieldByName(QStringLiteral("DECIMALESPRECIO")).asInteger();
    DecimalesPorcentaje = Empresas.fieldByName(QStringLiteral("DECIMALESPORCENTAJE")).asInteger();
    MonedaBase = Empresas.fieldByName(QStringLiteral("MONEDABASE")).asInteger();
}
