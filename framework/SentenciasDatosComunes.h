#pragma once

#include <QStringList>

// The SQL texts of the common data module's datasets, one function per
// statement. Every list query keeps its condition on one WHERE line and its
// ORDER BY clause on the last line, which the grid routines rely on.
namespace SentenciasDatosComunes {

QStringList Empresas();
QStringList Usuarios();
QStringList GruposEmpresas();
QStringList FiltrosBusquedas();
QStringList Listados();
QStringList Formularios();
QStringList Articulos();
QStringList ArticuloFicha();
QStringList Estanterias();
QStringList IndicesUbicaciones();
QStringList BuscarDiferenciasZembrios();

// An editable dataset's statements.
struct Editable {
    QStringList Select;
    QStringList Insert;
    QStringList Modify;
    QStringList Delete;
    QStringList Refresh;
};
Editable TablaFiltrosBusquedas();
Editable TablaListados();
Editable TablaFormularios();
Editable TablaEstanterias();
Editable TablaIndicesUbicaciones();
Editable TablaEstanteriasArticulo();

} // namespace SentenciasDatosComunes
