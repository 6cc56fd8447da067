#include "framework/VariosSesion.h"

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
