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
