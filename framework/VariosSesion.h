#pragma once

#include <QString>

// Session values of the running module: set once at start-up, read everywhere.
extern int IdEmpresaSesion;
extern int IdGrupoEmpresasSesion;
extern QString NombreBaseDatos;
extern int IdUsuarioSesion;
extern QString NombreUsuario;
extern QString ClaveUsuario;
extern int AlmacenDefecto;
extern int DecimalesCantidad;
extern int DecimalesPrecio;
extern int DecimalesPorcentaje;
extern int MonedaBase;
extern int NivelAccesoUsuario;
extern int IndiceFiltroQRDefecto;
extern int MonedaOrigenDefecto;
extern int MonedaDestinoDefecto;

namespace data {
class DataSet;
}
class QWidget;

// Session scoping of the datasets, bound by the data modules as event
// handlers. Editable datasets take the company group as :GrupoEmpresas,
// read-only queries as :ParGrupoEmpresas; both take the company as :EMPRESA.
void AsignarParametrosEmpresa(data::DataSet &DataSet);
// Audit stamps of an editable dataset carry the session user.
void ActivarAuditoria(data::DataSet &DataSet);
// New-record defaults: the session's company group / company.
void AsignarGrupoEmpresasRegistro(data::DataSet &DataSet);
void AsignarEmpresaRegistro(data::DataSet &DataSet);

// Start-up loaders, after connecting: the company group's first warehouse by
// code, and the company's decimals and base currency. Errors go to the caller.
void CargarAlmacenDefecto();
void CargarDecimalesEmpresa();
