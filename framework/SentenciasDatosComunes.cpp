/*
 * Builds the SQL text of shared queries as lists of lines, one function per query. Read-only
 * queries return a QStringList. Editable tables return an Editable: its Insert, Modify and Delete
 * come from Escritura, and its Select and Refresh share one header of SELECT, FROM and joins, with
 * only their WHERE and ORDER BY lines differing. The helpers in the anonymous namespace prefix
 * columns with an alias, turn expressions into comma-separated select lines and add the two audit
 * joins to USUARIOS. Parameters appear as :Name placeholders that the caller binds.
 */
#include "framework/SentenciasDatosComunes.h"

namespace SentenciasDatosComunes {

namespace {

// Both FiltrosBusquedas and TablaFiltrosBusquedas use this as the list after IN, so both return
// filters for the same query names. It already carries its parentheses and quotes.
const QString NombresQueryFiltros =
    QStringLiteral("('qFiltrosBusquedas', 'qTiposContratos', 'qContratosCabecera', 'qContratosAnios', "
                   "'qFormasDistribucion')");

QStringList Columnas(const QString &Alias, const QStringList &Nombres) {
    QStringList Lista;
    for (const QString &Nombre : Nombres)
        Lista << Alias + QLatin1Char('.') + Nombre;
    return Lista;
}

// One select line per column, the last one without its comma.
QStringList ListaSelect(const QStringList &Expresiones) {
    // Each expression is indented by two spaces, and every one but the last gets a trailing comma:
    // {A.X, A.Y, A.Z} gives "  A.X,", "  A.Y," and "  A.Z". One expression gives one line with no
    // comma.
    QStringList Lineas;
    for (int i = 0; i < Expresiones.size(); ++i)
        Lineas << QStringLiteral("  ") + Expresiones.at(i) +
                      (i + 1 < Expresiones.size() ? QStringLiteral(",") : QString());
    return Lineas;
}

// Both joins are outer, so a row whose audit user is null or has no match is still returned, with
// a null name. %1 is the table name or alias and %2 the user alias: ("F", "U1", "U2") gives ON
// (F.USUARIOALTA = U1.IDUSUARIOS) and ON (F.USUARIOMODIFICACION = U2.IDUSUARIOS).
QStringList JoinsUsuariosAuditoria(const QString &Tabla, const QString &Alta, const QString &Modificacion) {
    return {
        QStringLiteral("LEFT OUTER JOIN USUARIOS %2 ON (%1.USUARIOALTA = %2.IDUSUARIOS)").arg(Tabla, Alta),
        QStringLiteral("LEFT OUTER JOIN USUARIOS %2 ON (%1.USUARIOMODIFICACION = %2.IDUSUARIOS)")
            .arg(Tabla, Modificacion)};
}

// INSERT, UPDATE and DELETE of a table over the given columns; the key
// identifies the row as it was read.
Editable Escritura(const QString &Tabla, const QStringList &Campos, const QStringList &Clave) {
    Editable Sentencias;
    QStringList Valores, Asignaciones, Condicion;
    // Every field, key fields included, is written by INSERT and set by UPDATE, and each value is
    // bound by a parameter with the column's own name.
    for (const QString &Campo : Campos) {
        Valores << QLatin1Char(':') + Campo;
        Asignaciones << QStringLiteral("  %1 = :%1").arg(Campo);
    }
    // Key columns are compared with :OLD_ parameters, so the WHERE finds the row by the values it
    // had when read, even when the update changes the key. Key {ID} gives (ID = :OLD_ID), and two
    // keys are joined with AND.
    for (const QString &Campo : Clave)
        Condicion << QStringLiteral("(%1 = :OLD_%1)").arg(Campo);
    // Fields {A, B} on table T give four lines: INSERT INTO T, then "  (A, B)", then VALUES, then
    // "  (:A, :B)".
    Sentencias.Insert << QStringLiteral("INSERT INTO %1").arg(Tabla)
                      << QStringLiteral("  (%1)").arg(Campos.join(QStringLiteral(", ")))
                      << QStringLiteral("VALUES")
                      << QStringLiteral("  (%1)").arg(Valores.join(QStringLiteral(", ")));
    // Joining with ",\n" and splitting again turns the assignments into separate lines, each but
    // the last ending in a comma: {A, B} gives "  A = :A," and "  B = :B".
    Sentencias.Modify << QStringLiteral("UPDATE %1 SET").arg(Tabla)
                      << Asignaciones.join(QStringLiteral(",\n")).split('\n')
                      << QStringLiteral("WHERE %1").arg(Condicion.join(QStringLiteral(" AND ")));
    // DELETE reuses the same OLD_ key condition as UPDATE, so both statements target the row as it
    // was read.
    Sentencias.Delete << QStringLiteral("DELETE FROM %1").arg(Tabla)
                      << QStringLiteral("WHERE %1").arg(Condicion.join(QStringLiteral(" AND ")));
    return Sentencias;
}

} // namespace

QStringList Empresas() {
    // Every EMPRESAS column, in this order, is qualified with the table name. The joined names are
    // added after them.
    const QStringList Propias = Columnas(QStringLiteral("EMPRESAS"), {"IDEMPRESAS",
                                                                      "CODIGO",
                                                                      "NOMBRE",
                                                                      "NIF",
                                                                      "FECHAALTAEMPRESA",
                                                                      "OBSERVACIONES",
                                                                      "DIRECCION",
                                                                      "LOCALIDAD",
                                                                      "CODIGOPOSTAL",
                                                                      "PROVINCIA",
                                                                      "PAIS",
                                                                      "TELEFONO1",
                                                                      "TELEFONO2",
                                                                      "FAX",
                                                                      "EMAIL1",
                                                                      "EMAIL2",
                                                                      "PAGINAWEB",
                                                                      "RAZONSOCIAL",
                                                                      "DOBLESTOCK",
                                                                      "RECARGOCOMPRAS",
                                                                      "RAPPELS",
                                                                      "NUMEROSSERIE",
                                                                      "DIASVENCIMIENTOCOMERCIAL",
                                                                      "CONTROLDEVOLUCIONES",
                                                                      "AUTOMOCION",
                                                                      "FECHAFACTURADIRECTA",
                                                                      "TEXTOFIJOALBARAN",
                                                                      "TEXTOFIJOFACTURA",
                                                                      "LOGOTIPO",
                                                                      "FIRMARESPONSABLE",
                                                                      "NOMBRESTOCK1",
                                                                      "NOMBRESTOCK2",
                                                                      "ACTUALIZARPVPCOMPRAS",
                                                                      "CONTROLRIESGO",
                                                                      "DESCOMPONERLINEA",
                                                                      "DIAFIJOPAGO1",
                                                                      "DIAFIJOPAGO2",
                                                                      "CUENTACONTADOVENTAS",
                                                                      "CUENTACLIENTESVARIOSVENTA",
                                                                      "CUENTAVENTAS",
                                                                      "CUENTADTOPRONTOPAGOVENTAS",
                                                                      "CUENTAPORTESVENTAS",
                                                                      "CUENTACOMPRAS",
                                                                      "CUENTADTOPRONTOPAGOCOMPRA",
                                                                      "CUENTAPORTESCOMPRAS",
                                                                      "CUENTAIRPFCOMPRAS",
                                                                      "CUENTAEXISTENCIASCOMPRAS",
                                                                      "PREFIJOCLIENTES",
                                                                      "PREFIJOBANCOS",
                                                                      "PREFIJOPROVEEDORES",
                                                                      "PREFIJOAGENTES",
                                                                      "CONCEPTOVENTAS",
                                                                      "CONCEPTOCOMPRAS",
                                                                      "CONCEPTOCOBROS",
                                                                      "CONCEPTOPAGOS",
                                                                      "DIARIOTRASPASOVENTAS",
                                                                      "DIARIOTRASPASOCOMPRAS",
                                                                      "DIARIOTRASPASOCOBROS",
                                                                      "DIARIOTRASPASOPAGOS",
                                                                      "TRASPASOCARTERACOMPRAS",
                                                                      "TRASPASOCARTERAVENTAS",
                                                                      "REPERCUTIRDTOSOBRECOSTOS",
                                                                      "REPERCUTIRGASTOSSOBRECOST",
                                                                      "APLICARDTOPPSOBREIVA",
                                                                      "FECHAALTA",
                                                                      "USUARIOALTA",
                                                                      "FECHAMODIFICACION",
                                                                      "USUARIOMODIFICACION",
                                                                      "MONEDABASE",
                                                                      "IVAPORTES",
                                                                      "RESPONSABLE",
                                                                      "GRUPOEMPRESAS",
                                                                      "DECIMALESPRECIO",
                                                                      "DECIMALESPORCENTAJE",
                                                                      "DECIMALESCANTIDAD"});
    // Selects one company by :Empresa along with display names: the two audit users, the base
    // currency and the VAT type for carriage. The aliases CODIGO1, NOMBRE1, CODIGO2 and NOMBRE2
    // keep the joined columns apart from EMPRESAS.CODIGO and EMPRESAS.NOMBRE in the result. The
    // currency and VAT joins are outer, so a company with a null MONEDABASE or IVAPORTES still
    // comes back, with null names.
    return QStringList{QStringLiteral("SELECT")}
           << ListaSelect(Propias + QStringList{"USUARIOS.USUARIO", "USUARIOS1.USUARIO AS USUARIO1",
                                                "MONEDAS.CODIGO AS CODIGO1", "MONEDAS.NOMBRE AS NOMBRE1",
                                                "TABLAIVA.CODIGO AS CODIGO2", "TABLAIVA.NOMBRE AS NOMBRE2"})
           << QStringLiteral("FROM EMPRESAS")
           << JoinsUsuariosAuditoria(QStringLiteral("EMPRESAS"), QStringLiteral("USUARIOS"),
                                     QStringLiteral("USUARIOS1"))
           << QStringLiteral("LEFT OUTER JOIN MONEDAS ON (EMPRESAS.MONEDABASE = MONEDAS.IDMONEDAS)")
           << QStringLiteral("LEFT OUTER JOIN TABLAIVA ON (EMPRESAS.IVAPORTES = TABLAIVA.IDTABLAIVA)")
           << QStringLiteral("WHERE (Empresas.IDEMPRESAS= :Empresa)")
           << QStringLiteral("ORDER BY Empresas.CODIGO");
}

// Takes no parameters. The INNER JOIN leaves out any user whose GRUPOUSUARIOS has no matching row
// in GRUPOSUSUARIOS, so each returned user carries its group's NIVELACCESO.
QStringList Usuarios() {
    return {QStringLiteral("SELECT U.IDUSUARIOS, U.USUARIO, U.VISIBLE, U.GRUPOUSUARIOS, GU.NIVELACCESO"),
            QStringLiteral("FROM USUARIOS U"),
            QStringLiteral("INNER JOIN GRUPOSUSUARIOS GU ON (U.GRUPOUSUARIOS = GU.IDGRUPOSUSUARIOS)"),
            QStringLiteral("ORDER BY U.USUARIO")};
}

// One company group by :ParId, with its audit user names, its base currency name aliased NOMBRE1
// to keep it apart from the group's own NOMBRE, and the currency symbol. The join is outer, so a
// group without a currency still returns.
QStringList GruposEmpresas() {
    return QStringList{QStringLiteral("SELECT")}
           << ListaSelect(Columnas(QStringLiteral("GRUPOSEMPRESAS"),
                                   {"IDGRUPOSEMPRESAS", "CODIGO", "NOMBRE", "FECHAALTAGRUPO", "OBSERVACIONES",
                                    "FECHAALTA", "USUARIOALTA", "FECHAMODIFICACION", "USUARIOMODIFICACION",
                                    "MONEDABASE"}) +
                          QStringList{"USUARIOS.USUARIO", "USUARIOS1.USUARIO AS USUARIO1",
                                      "MONEDAS.NOMBRE AS NOMBRE1", "MONEDAS.SIMBOLO"})
           << QStringLiteral("FROM GRUPOSEMPRESAS")
           << JoinsUsuariosAuditoria(QStringLiteral("GRUPOSEMPRESAS"), QStringLiteral("USUARIOS"),
                                     QStringLiteral("USUARIOS1"))
           << QStringLiteral("LEFT OUTER JOIN MONEDAS ON (GRUPOSEMPRESAS.MONEDABASE = MONEDAS.IDMONEDAS)")
           << QStringLiteral("WHERE (GRUPOSEMPRESAS.IDGRUPOSEMPRESAS = :ParId)")
           << QStringLiteral("ORDER BY GRUPOSEMPRESAS.CODIGO");
}

// Saved filters visible to :UsuarioActual: public ones (Privado = 0) and private ones (Privado =
// 1) that the same user created, limited to the query names in NombresQueryFiltros. A Privado
// value other than 0 or 1 matches neither branch, so that row is left out.
QStringList FiltrosBusquedas() {
    return QStringList{QStringLiteral("SELECT")}
           << ListaSelect(Columnas(QStringLiteral("FILTROSBUSQUEDAS"),
                                   {"IDFILTROSBUSQUEDAS", "NOMBREFILTRO", "NOMBREQUERY",
                                    "CAMPOSSELECCIONADOS", "CLAUSULAWHERE", "PRIVADO", "OBSERVACIONES",
                                    "FECHAALTA", "USUARIOALTA", "FECHAMODIFICACION", "USUARIOMODIFICACION",
                                    "FILTRODEFECTO", "CAMPOSORDENACION"}) +
                          QStringList{"USUARIOS.USUARIO", "USUARIOS1.USUARIO AS USUARIO1"})
           << QStringLiteral("FROM FILTROSBUSQUEDAS")
           << JoinsUsuariosAuditoria(QStringLiteral("FILTROSBUSQUEDAS"), QStringLiteral("USUARIOS"),
                                     QStringLiteral("USUARIOS1"))
           << QStringLiteral("WHERE ( (FILTROSBUSQUEDAS.Privado = 0) Or ( (FILTROSBUSQUEDAS.Privado = 1) And "
                             "(FILTROSBUSQUEDAS.UsuarioAlta = :UsuarioActual) ) ) AND "
                             "(FILTROSBUSQUEDAS.NOMBREQUERY IN %1)")
                  .arg(NombresQueryFiltros)
           << QStringLiteral("ORDER BY FILTROSBUSQUEDAS.NOMBREFILTRO");
}

// Reports of group :ParGrupoEmpresas. LISTADOS' own USUARIOALTA and USUARIOMODIFICACION columns
// are not in the list, so the result columns under those names carry the user names from the
// joins, not ids.
QStringList Listados() {
    return QStringList{QStringLiteral("SELECT")}
           << ListaSelect(
                  Columnas(QStringLiteral("LISTADOS"),
                           {"IDLISTADOS", "NOMBRE", "OBSERVACIONES", "FECHAALTA", "FECHAMODIFICACION",
                            "GENERADOR", "TIPOLISTADO", "PRIVADO", "GRUPOEMPRESAS", "IMPRESORA_DEFECTO"}) +
                  QStringList{"USUARIOS.USUARIO AS USUARIOALTA", "USUARIOS1.USUARIO AS USUARIOMODIFICACION"})
           << QStringLiteral("FROM LISTADOS")
           << JoinsUsuariosAuditoria(QStringLiteral("LISTADOS"), QStringLiteral("USUARIOS"),
                                     QStringLiteral("USUARIOS1"))
           << QStringLiteral("WHERE (LISTADOS.GRUPOEMPRESAS = :ParGrupoEmpresas)")
           << QStringLiteral("ORDER BY LISTADOS.NOMBRE");
}

// Follows the shape of Listados but returns the forms of company :Empresa. Here too, USUARIOALTA
// and USUARIOMODIFICACION hold user names because the table's columns of the same names are not
// selected.
QStringList Formularios() {
    return QStringList{QStringLiteral("SELECT")}
           << ListaSelect(
                  Columnas(QStringLiteral("FORMULARIOS"),
                           {"IDFORMULARIOS", "NOMBRE", "OBSERVACIONES", "FECHAALTA", "FECHAMODIFICACION",
                            "GENERADOR", "TIPOFORMULARIO", "EMPRESA", "IMPRESORA_DEFECTO"}) +
                  QStringList{"USUARIOS.USUARIO AS USUARIOALTA", "USUARIOS1.USUARIO AS USUARIOMODIFICACION"})
           << QStringLiteral("FROM FORMULARIOS")
           << JoinsUsuariosAuditoria(QStringLiteral("FORMULARIOS"), QStringLiteral("USUARIOS"),
                                     QStringLiteral("USUARIOS1"))
           << QStringLiteral("WHERE (FORMULARIOS.EMPRESA = :Empresa)")
           << QStringLiteral("ORDER BY FORMULARIOS.NOMBRE");
}

// Article list for :ParGrupoEmpresas with the names of every linked record: supplier, VAT type and
// rate, family and family group, range, brand, maker, the two audit users, and ten
// characteristics. Every join is outer, so an article with a missing link still appears, with
// nulls in the joined columns.
QStringList Articulos() {
    QStringList Expresiones = Columnas(QStringLiteral("ARTICULOS"), {"IDARTICULOS",
                                                                     "CODIGO",
                                                                     "NOMBRE",
                                                                     "NOMBRELARGO",
                                                                     "GRUPOEMPRESAS",
                                                                     "FAMILIA",
                                                                     "IVA",
                                                                     "ENVASEASOCIADO",
                                                                     "FOTO",
                                                                     "FOTOCODIGOEAN",
                                                                     "CODIGOEAN",
                                                                     "REFERENCIAPROVEEDOR",
                                                                     "PARTNUMBER",
                                                                     "PROVEEDORHABITUAL",
                                                                     "COMPUESTO",
                                                                     "NUMEROSSERIE",
                                                                     "LOTES",
                                                                     "DOBLESTOCK",
                                                                     "DESCATALOGADO",
                                                                     "BLOQUEADO",
                                                                     "USOCOMPRA",
                                                                     "USOVENTA",
                                                                     "AFECTASTOCK",
                                                                     "ARTICULOSVARIOS",
                                                                     "PUNTOVERDESN",
                                                                     "PRECIOMEDIOCOSTE",
                                                                     "PRECIOMEDIOCOSTEESTANDARD",
                                                                     "PRECIOULTIMACOMPRA",
                                                                     "FECHAULTIMACOMPRA",
                                                                     "FECHAULTIMAVENTA",
                                                                     "MESESGARANTIACOMPRA",
                                                                     "MESESGARANTIAVENTA",
                                                                     "CANTIDADPRODUCIDA",
                                                                     "CUENTACONTABLE",
                                                                     "PAGINACATALOGO",
                                                                     "PUBLICAR_ARTICULO_WEB",
                                                                     "NOVEDAD_WEB",
                                                                     "OFERTA_WEB",
                                                                     "PVP_OFERTA_WEB",
                                                                     "FECHA_INICIO_OFERTA_WEB",
                                                                     "FECHA_FIN_OFERTA_WEB",
                                                                     "PRECIOOFERTAB2C",
                                                                     "FECHAINICIOOFERTA",
                                                                     "FECHAFINOFERTAB2C",
                                                                     "SUBTITULO_WEB",
                                                                     "TEXTO_WEB",
                                                                     "IMAGEN_REDUCIDA_WEB",
                                                                     "IMAGEN_AMPLIADA_WEB",
                                                                     "FECHAALTA",
                                                                     "USUARIOALTA",
                                                                     "FECHAMODIFICACION",
                                                                     "USUARIOMODIFICACION",
                                                                     "GAMA",
                                                                     "FABRICANTE",
                                                                     "MARCA"});
    // Each joined CODIGO and NOMBRE gets its own alias so that it does not clash with
    // ARTICULOS.CODIGO and ARTICULOS.NOMBRE in the result.
    Expresiones << "PROVEEDORES.CODIGO AS CODIGOPROVEEDOR"
                << "PROVEEDORES.NOMBRE AS NOMBREPROVEEDOR"
                << "TABLAIVA.CODIGO AS CODIGOTABLAIVA"
                << "TABLAIVA.NOMBRE AS NOMBRETABLAIVA"
                << "TABLAIVA.PORCENTAJEIVA"
                << "FAMILIASARTICULOS.CODIGO AS CODIGOFAMILIASARTICULOS"
                << "FAMILIASARTICULOS.NOMBRE AS NOMBREFAMILIASARTICULOS"
                << "GRUPOSFAMILIAS.CODIGO AS CODIGOGRUPOFAMILIASARTICULOS"
                << "GRUPOSFAMILIAS.NOMBRE AS NOMBREGRUPOFAMILIASARTICULOS"
                << "GAMAS.CODIGO AS CODIGOGAMA"
                << "GAMAS.NOMBRE AS NOMBREGAMA"
                << "MARCAS.CODIGO AS CODIGOMARCAS"
                << "MARCAS.NOMBRE AS NOMBREMARCAS"
                << "FABRICANTES.CODIGO AS CODIGOFABRICANTE"
                << "FABRICANTES.NOMBRE AS NOMBREFABRICANTE"
                << "USUARIOS.USUARIO"
                << "USUARIOS.NOMBRE AS NOMBREUSUARIOALTA"
                << "USUARIOS1.USUARIO AS USUARIO1"
                << "USUARIOS1.NOMBRE AS NOMBREUSUARIOMODIFICACION";
    // Characteristic joins are collected apart and added after the audit joins, while their select
    // expressions go straight into Expresiones.
    QStringList Caracteristicas;
    // Each pass adds a select expression and a join that share one alias: i = 3 gives CE3.NOMBRE
    // AS NOMBRECARACTERISTICA3 and a join of CARACTERISTICASEMPRESA CE3 on
    // ARTICULOS.CARACTERISTICAARTICULO3. The two lists grow together, so every selected CEn has
    // its join.
    for (int i = 1; i <= 10; ++i) {
        Expresiones << QStringLiteral("CE%1.NOMBRE AS NOMBRECARACTERISTICA%1").arg(i);
        Caracteristicas
            << QStringLiteral(
                   "LEFT OUTER JOIN CARACTERISTICASEMPRESA CE%1 ON (ARTICULOS.CARACTERISTICAARTICULO%1 = "
                   "CE%1.IDCARACTERISTICASEMPRESA)")
                   .arg(i);
    }
    // GRUPOSFAMILIAS joins through FAMILIASARTICULOS.GRUPOFAMILIA, so its line must come after the
    // FAMILIASARTICULOS join. SELECT DISTINCT collapses result rows that are identical in every
    // selected column.
    return QStringList{QStringLiteral("SELECT DISTINCT")}
           << ListaSelect(Expresiones) << QStringLiteral("FROM ARTICULOS")
           << QStringLiteral(
                  "LEFT OUTER JOIN PROVEEDORES ON (ARTICULOS.PROVEEDORHABITUAL = PROVEEDORES.IDPROVEEDORES)")
           << QStringLiteral("LEFT OUTER JOIN TABLAIVA ON (ARTICULOS.IVA = TABLAIVA.IDTABLAIVA)")
           << QStringLiteral("LEFT OUTER JOIN FAMILIASARTICULOS ON (ARTICULOS.FAMILIA = "
                             "FAMILIASARTICULOS.IDFAMILIASARTICULOS)")
           << QStringLiteral("LEFT OUTER JOIN GRUPOSFAMILIAS ON (FAMILIASARTICULOS.GRUPOFAMILIA = "
                             "GRUPOSFAMILIAS.IDGRUPOSFAMILIAS)")
           << QStringLiteral("LEFT OUTER JOIN GAMAS ON (ARTICULOS.GAMA = GAMAS.IDGAMAS)")
           << QStringLiteral("LEFT OUTER JOIN MARCAS ON (ARTICULOS.MARCA = MARCAS.IDMARCAS)")
           << QStringLiteral(
                  "LEFT OUTER JOIN FABRICANTES ON (ARTICULOS.FABRICANTE = FABRICANTES.IDFABRICANTES)")
           << JoinsUsuariosAuditoria(QStringLiteral("ARTICULOS"), QStringLiteral("USUARIOS"),
                                     QStringLiteral("USUARIOS1"))
           << Caracteristicas << QStringLiteral("WHERE (ARTICULOS.GRUPOEMPRESAS = :ParGrupoEmpresas)")
           << QStringLiteral("ORDER BY ARTICULOS.CODIGO");
}

// Four columns of one article, found by :PARIDARTICULO, returned as a single line.
QStringList ArticuloFicha() {
    return {QStringLiteral("SELECT A.IDARTICULOS, A.CODIGO, A.NOMBRE, A.DOBLESTOCK FROM ARTICULOS A WHERE "
                           "(A.IDARTICULOS = :PARIDARTICULO)")};
}

// All shelf columns plus the warehouse code and name, for the warehouses of :PARGRUPOEMPRESAS. The
// INNER JOIN leaves out any shelf whose ID_ALMACEN matches no warehouse. Rows are ordered by
// warehouse code, then by shelf.
QStringList Estanterias() {
    return {QStringLiteral("SELECT"),
            QStringLiteral("ESTANTERIAS.*,"),
            QStringLiteral("ALMACENES.CODIGO,"),
            QStringLiteral("ALMACENES.NOMBRE"),
            QStringLiteral("FROM ESTANTERIAS"),
            QStringLiteral("INNER JOIN ALMACENES"),
            QStringLiteral("ON (ALMACENES.IDALMACENES = ESTANTERIAS.ID_ALMACEN)"),
            QStringLiteral("WHERE (ALMACENES.GRUPOEMPRESAS = :PARGRUPOEMPRESAS)"),
            QStringLiteral("ORDER BY ALMACENES.CODIGO,ESTANTERIAS.ESTANTERIA;")};
}

// Works like Estanterias but for the location indexes, with the parameter spelled
// :ParGrupoEmpresas and rows ordered only by warehouse code.
QStringList IndicesUbicaciones() {
    return {QStringLiteral("SELECT"),
            QStringLiteral("INDICESUBICACIONES.*,"),
            QStringLiteral("ALMACENES.CODIGO,"),
            QStringLiteral("ALMACENES.NOMBRE"),
            QStringLiteral("FROM INDICESUBICACIONES"),
            QStringLiteral("INNER JOIN ALMACENES"),
            QStringLiteral("ON (ALMACENES.IDALMACENES = INDICESUBICACIONES.ID_ALMACEN)"),
            QStringLiteral("WHERE (ALMACENES.GRUPOEMPRESAS = :ParGrupoEmpresas)"),
            QStringLiteral("ORDER BY ALMACENES.CODIGO")};
}

// Reads the rows of the stored procedure PRBUSCARDIFERENCIASZEMBRIOS, used as a table source with
// the company, article and warehouse parameters, newest FECHAMOVIMIENTO first.
QStringList BuscarDiferenciasZembrios() {
    return {QStringLiteral("SELECT PRBUSCARDIFERENCIASZEMBRIOS.* FROM "
                           "PRBUSCARDIFERENCIASZEMBRIOS(:PAREMPRESA,:PARARTICULO,:PARALMACEN) ORDER BY "
                           "FECHAMOVIMIENTO DESC")};
}

Editable TablaFiltrosBusquedas() {
    // This one list serves three roles: the columns that Insert and Modify write, the F. columns
    // of the shared header, and, through the key given to Escritura, the :OLD_IDFILTROSBUSQUEDAS
    // condition.
    const QStringList Campos = {
        "CAMPOSORDENACION", "CAMPOSSELECCIONADOS", "CLAUSULAWHERE", "COLUMNASGRIDVISUALIZAR",
        "FECHAALTA",        "FECHAMODIFICACION",   "FILTRODEFECTO", "IDFILTROSBUSQUEDAS",
        "NOMBREFILTRO",     "NOMBREQUERY",         "OBSERVACIONES", "PRIVADO",
        "USUARIOALTA",      "USUARIOMODIFICACION"};
    Editable Sentencias = Escritura(QStringLiteral("FILTROSBUSQUEDAS"), Campos, {"IDFILTROSBUSQUEDAS"});
    // Select and Refresh each start from a copy of this header and append their own tail. The
    // audit joins add the user names as NOMBREUSUARIOALTA and NOMBREUSUARIOMODIFICACION, so the
    // table's id columns keep their own names.
    const QStringList Cabecera =
        QStringList{QStringLiteral("SELECT")}
        << ListaSelect(
               Columnas(QStringLiteral("F"), Campos) +
               QStringList{"U1.USUARIO AS NOMBREUSUARIOALTA", "U2.USUARIO AS NOMBREUSUARIOMODIFICACION"})
        << QStringLiteral("FROM FILTROSBUSQUEDAS F")
        << JoinsUsuariosAuditoria(QStringLiteral("F"), QStringLiteral("U1"), QStringLiteral("U2"));
    Sentencias.Select = Cabecera;
    // Uses the same visibility rule and query-name list as FiltrosBusquedas, but the user
    // parameter is named :Usuario here. Rows are sorted by filter name, then by query name.
    Sentencias.Select
        << QStringLiteral("WHERE ( (F.PRIVADO = 0) OR ( (F.PRIVADO = 1) AND (F.USUARIOALTA = :Usuario) ) ) "
                          "AND (F.NOMBREQUERY IN %1)")
               .arg(NombresQueryFiltros)
        << QStringLiteral("ORDER BY F.NOMBREFILTRO, F.NOMBREQUERY");
    Sentencias.Refresh = Cabecera;
    // Refresh re-reads one row by its key. The parameter carries the column's plain name, without
    // the OLD_ prefix that Modify and Delete use.
    Sentencias.Refresh << QStringLiteral("WHERE (F.IDFILTROSBUSQUEDAS = :IDFILTROSBUSQUEDAS)");
    return Sentencias;
}

Editable TablaListados() {
    // Unlike Listados, this list includes the LISTADO column and the raw USUARIOALTA and
    // USUARIOMODIFICACION ids. The header has no audit joins, so the result carries no user names.
    const QStringList Campos = {"FECHAALTA",        "FECHAMODIFICACION", "GENERADOR",   "GRUPOEMPRESAS",
                                "IDLISTADOS",       "LISTADO",           "NOMBRE",      "OBSERVACIONES",
                                "PRIVADO",          "TIPOLISTADO",       "USUARIOALTA", "USUARIOMODIFICACION",
                                "IMPRESORA_DEFECTO"};
    Editable Sentencias = Escritura(QStringLiteral("LISTADOS"), Campos, {"IDLISTADOS"});
    const QStringList Cabecera = QStringList{QStringLiteral("SELECT")}
                                 << ListaSelect(Columnas(QStringLiteral("L"), Campos))
                                 << QStringLiteral("FROM LISTADOS L");
    Sentencias.Select = Cabecera;
    // Reports of :GrupoEmpresas, grouped by type, then by name.
    Sentencias.Select << QStringLiteral("WHERE (L.GRUPOEMPRESAS = :GrupoEmpresas)")
                      << QStringLiteral("ORDER BY L.TIPOLISTADO, L.NOMBRE");
    Sentencias.Refresh = Cabecera;
    Sentencias.Refresh << QStringLiteral("WHERE (L.IDLISTADOS = :IDLISTADOS)");
    return Sentencias;
}

Editable TablaFormularios() {
    // Includes the FORMULARIO column and the raw audit ids. Like TablaListados, the header has no
    // joins.
    const QStringList Campos = {"EMPRESA",     "FECHAALTA",           "FECHAMODIFICACION",
                                "FORMULARIO",  "GENERADOR",           "IDFORMULARIOS",
                                "NOMBRE",      "OBSERVACIONES",       "TIPOFORMULARIO",
                                "USUARIOALTA", "USUARIOMODIFICACION", "IMPRESORA_DEFECTO"};
    Editable Sentencias = Escritura(QStringLiteral("FORMULARIOS"), Campos, {"IDFORMULARIOS"});
    const QStringList Cabecera = QStringList{QStringLiteral("SELECT")}
                                 << ListaSelect(Columnas(QStringLiteral("F"), Campos))
                                 << QStringLiteral("FROM FORMULARIOS F");
    Sentencias.Select = Cabecera;
    // Forms of :Empresa, grouped by form type, then by name.
    Sentencias.Select << QStringLiteral("WHERE (F.EMPRESA = :Empresa)")
                      << QStringLiteral("ORDER BY F.TIPOFORMULARIO, F.NOMBRE");
    Sentencias.Refresh = Cabecera;
    Sentencias.Refresh << QStringLiteral("WHERE (F.IDFORMULARIOS = :IDFORMULARIOS)");
    return Sentencias;
}

Editable TablaEstanterias() {
    // Insert and Modify write exactly these columns. The header reads E.* plus A.CODIGO and
    // A.NOMBRE, so the warehouse columns come back with each row but are never written.
    const QStringList Campos = {"IDESTANTERIAS",
                                "ID_ALMACEN",
                                "ESTANTERIA",
                                "NIVEL_1",
                                "NIVEL_2",
                                "NIVEL_3",
                                "NIVEL_4",
                                "NIVEL_5",
                                "OBSERVACIONES",
                                "FECHAALTA",
                                "USUARIOALTA",
                                "FECHAMODIFICACION",
                                "USUARIOMODIFICACION",
                                "FOTOCODIGOEAN",
                                "TIPOCODIGOBARRAS"};
    Editable Sentencias = Escritura(QStringLiteral("ESTANTERIAS"), Campos, {"IDESTANTERIAS"});
    // The INNER JOIN to ALMACENES means a shelf whose ID_ALMACEN has no warehouse is not listed
    // and cannot be re-read by Refresh.
    const QStringList Cabecera = {QStringLiteral("SELECT E.*, A.CODIGO, A.NOMBRE"),
                                  QStringLiteral("FROM ESTANTERIAS E"),
                                  QStringLiteral("INNER JOIN ALMACENES A ON (A.IDALMACENES = E.ID_ALMACEN)")};
    Sentencias.Select = Cabecera;
    // Rows are ordered by warehouse code, then by shelf, for :GrupoEmpresas.
    Sentencias.Select << QStringLiteral("WHERE (A.GRUPOEMPRESAS = :GrupoEmpresas)")
                      << QStringLiteral("ORDER BY A.CODIGO,E.ESTANTERIA");
    Sentencias.Refresh = Cabecera;
    Sentencias.Refresh << QStringLiteral("WHERE (E.IDESTANTERIAS = :IDESTANTERIAS)");
    return Sentencias;
}

Editable TablaIndicesUbicaciones() {
    // The location index has no audit columns, so nothing here records who created or changed a
    // row. Writes cover the id, the warehouse and the five NIVEL_n and five NIVELSN_n columns.
    const QStringList Campos = {"IDINDICESUBICACIONES",
                                "ID_ALMACEN",
                                "NIVEL_1",
                                "NIVEL_2",
                                "NIVEL_3",
                                "NIVEL_4",
                                "NIVEL_5",
                                "NIVELSN_1",
                                "NIVELSN_2",
                                "NIVELSN_3",
                                "NIVELSN_4",
                                "NIVELSN_5"};
    Editable Sentencias = Escritura(QStringLiteral("INDICESUBICACIONES"), Campos, {"IDINDICESUBICACIONES"});
    // Same pattern as TablaEstanterias: IU.* plus the warehouse code and name, with an INNER JOIN
    // that drops rows whose warehouse is missing.
    const QStringList Cabecera = {
        QStringLiteral("SELECT IU.*, A.CODIGO, A.NOMBRE"), QStringLiteral("FROM INDICESUBICACIONES IU"),
        QStringLiteral("INNER JOIN ALMACENES A ON (A.IDALMACENES = IU.ID_ALMACEN)")};
    Sentencias.Select = Cabecera;
    Sentencias.Select << QStringLiteral("WHERE (A.GRUPOEMPRESAS = :GrupoEmpresas)")
                      << QStringLiteral("ORDER BY A.CODIGO");
    Sentencias.Refresh = Cabecera;
    Sentencias.Refresh << QStringLiteral("WHERE (IU.IDINDICESUBICACIONES = :IDINDICESUBICACIONES)");
    return Sentencias;
}

Editable TablaEstanteriasArticulo() {
    // The key is the pair ID_ESTANTERIAS and ID_ARTICULO, so Delete's WHERE becomes
    // (ID_ESTANTERIAS = :OLD_ID_ESTANTERIAS) AND (ID_ARTICULO = :OLD_ID_ARTICULO), while Insert
    // writes all four columns.
    Editable Sentencias = Escritura(QStringLiteral("ALMACENESTANTERIA"),
                                    {"ID_ESTANTERIAS", "ID_ARTICULO", "CANTIDADSTOCK1", "CANTIDADSTOCK2"},
                                    {"ID_ESTANTERIAS", "ID_ARTICULO"});
    // A modification changes the two quantities only.
    Sentencias.Modify = {
        QStringLiteral("UPDATE ALMACENESTANTERIA SET"), QStringLiteral("  CANTIDADSTOCK1 = :CANTIDADSTOCK1,"),
        QStringLiteral("  CANTIDADSTOCK2 = :CANTIDADSTOCK2"),
        QStringLiteral("WHERE (ID_ESTANTERIAS = :OLD_ID_ESTANTERIAS) AND (ID_ARTICULO = :OLD_ID_ARTICULO)")};
    const QStringList Cabecera = {
        QStringLiteral("SELECT AE.*, E.ESTANTERIA"), QStringLiteral("FROM ALMACENESTANTERIA AE"),
        QStringLiteral("LEFT OUTER JOIN ESTANTERIAS E ON (E.IDESTANTERIAS = AE.ID_ESTANTERIAS)")};
    Sentencias.Select = Cabecera;
    // The join to ESTANTERIAS is outer, but the filter on E.ID_ALMACEN keeps only rows whose shelf
    // exists and belongs to :PARIDALMACEN, for article :PARIDARTICULO.
    Sentencias.Select << QStringLiteral(
                             "WHERE (AE.ID_ARTICULO = :PARIDARTICULO) AND (E.ID_ALMACEN = :PARIDALMACEN)")
                      << QStringLiteral("ORDER BY E.ESTANTERIA");
    // The row is the pair (location, article): a location holds many articles.
    Sentencias.Refresh = Cabecera;
    // Both key parameters carry the plain column names, without OLD_, so they are filled from the
    // row's current values.
    Sentencias.Refresh << QStringLiteral(
        "WHERE (AE.ID_ESTANTERIAS = :ID_ESTANTERIAS) AND (AE.ID_ARTICULO = :ID_ARTICULO)");
    return Sentencias;
}

} // namespace SentenciasDatosComunes
