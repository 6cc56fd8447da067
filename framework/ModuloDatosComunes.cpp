/*
 * Builds and owns the session's shared data objects. These are read-only list queries, editable
 * data sets with their own insert, modify, delete and refresh statements, an in-memory list of
 * article ids, two check procedures, and the data sources over them. The constructor creates data
 * sets, editables, sources and then handlers, because the later steps refer to members the earlier
 * ones set. Handlers fill parameters from the session ids before opening, set defaults on new
 * records and compute calculated fields, while AfterOpen hooks label and hide fields. The first
 * instance becomes the global DatosComunes, which the reload functions use.
 */
#include "framework/ModuloDatosComunes.h"

#include "framework/ModuloSesion.h"
#include "framework/SentenciasDatosComunes.h"
#include "framework/VariosCampos.h"
#include "framework/VariosMensajes.h"
#include "framework/VariosSesion.h"
#include "framework/kxIBDataSet.h"
#include "framework/kxIBQuery.h"
#include "framework/kxIBStoredProc.h"
#include "framework/kxRxMemoryData.h"
#include "platform/data/DataError.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/fb/FbError.h"
#include "platform/ui/SilentAbort.h"

#include <QDateTime>
#include <QWidget>

// Points to the first instance constructed. It is null before that instance exists and again after
// it is destroyed.
TDatosComunes *DatosComunes = nullptr;

namespace {

namespace S = SentenciasDatosComunes;

// The label of one field of a list query; hidden fields have no label.
struct Etiqueta {
    // Field name, looked up after opening. A name the data set lacks is skipped.
    const char *Campo;
    // Display label to set. Left null, the field is hidden instead.
    const char *Texto = nullptr;
    // Also clears the field's origin, whether or not the field has a label.
    bool SinOrigen = false;
};

// Applied once the fields exist (after each opening; made fields keep them).
void AplicarEtiquetas(data::DataSet &DataSet, std::initializer_list<Etiqueta> Etiquetas) {
    for (const Etiqueta &E : Etiquetas) {
        data::Field *Campo = DataSet.findField(QString::fromLatin1(E.Campo));
        if (!Campo)
            continue;
        if (E.Texto)
            Campo->setDisplayLabel(QString::fromUtf8(E.Texto));
        else
            Campo->setVisible(false);
        if (E.SinOrigen)
            Campo->setOrigin(QString());
    }
}

// Gives each named field FormatearTextoCampo as its text getter. Names with no matching field are
// skipped.
void FormatearCampos(data::DataSet &DataSet, std::initializer_list<const char *> Campos) {
    for (const char *Nombre : Campos)
        if (data::Field *Campo = DataSet.findField(QString::fromLatin1(Nombre)))
            Campo->OnGetText = FormatearTextoCampo;
}

template <class T> T *Crear(QObject *Propietario, const char *Nombre) {
    // The owner deletes the object along with itself, so every member made through Crear lives as
    // long as the module.
    T *Objeto = new T(Propietario);
    Objeto->setObjectName(QString::fromLatin1(Nombre));
    return Objeto;
}

TkxIBQuery *CrearConsulta(QObject *Propietario, const char *Nombre, const QStringList &Sql) {
    auto *Consulta = Crear<TkxIBQuery>(Propietario, Nombre);
    // Without a DatosSesion, the query gets a null database and transaction, and nothing in this
    // module sets them again later.
    Consulta->setDatabase(DatosSesion ? DatosSesion->BaseDatosVelquor : nullptr);
    Consulta->setTransaction(DatosSesion ? DatosSesion->IBTransaccion : nullptr);
    Consulta->setSql(Sql);
    return Consulta;
}

TkxIBDataSet *CrearEditable(QObject *Propietario, const char *Nombre, const S::Editable &Sentencias,
                            const QString &Clave, const QString &Generador) {
    auto *Editable = Crear<TkxIBDataSet>(Propietario, Nombre);
    Editable->setDatabase(DatosSesion ? DatosSesion->BaseDatosVelquor : nullptr);
    Editable->setTransaction(DatosSesion ? DatosSesion->IBTransaccion : nullptr);
    Editable->setSql(Sentencias.Select);
    Editable->setInsertSql(Sentencias.Insert);
    Editable->setModifySql(Sentencias.Modify);
    Editable->setDeleteSql(Sentencias.Delete);
    Editable->setRefreshSql(Sentencias.Refresh);
    // An empty generator name, as tEstanteriasArticulo passes, leaves the key without a generator.
    // Otherwise Clave is taken from Generador when a new record starts.
    if (!Generador.isEmpty())
        Editable->setGeneratorField({Clave, Generador, 1, data::GeneratorLink::ApplyEvent::OnNewRecord});
    // These are the defaults for every editable: commit on each post without asking, no commit on
    // scroll, auditing on, a confirmation text for cancelling, and no active user id (-1).
    // CrearEditables overrides some of them per table.
    Editable->ControlTransacciones = true;
    Editable->CommitOnPost = true;
    Editable->AvisoCommit = false;
    Editable->CommitOnScroll = false;
    Editable->ControlAuditoria = true;
    Editable->TextoAvisoRollback = QStringLiteral("¿Confirma la cancelación?");
    Editable->IdUsuarioActivo = -1;
    return Editable;
}

data::DataSource *CrearFuente(QObject *Propietario, const char *Nombre, data::DataSet *DataSet,
                              bool AutoEdit = true) {
    auto *Fuente = Crear<data::DataSource>(Propietario, Nombre);
    Fuente->setDataSet(DataSet);
    Fuente->setAutoEdit(AutoEdit);
    return Fuente;
}

bool EsErrorBaseDatos(const std::exception &E) {
    // True for the Firebird client's errors and for the data layer's errors. These get the
    // database error dialog instead of a plain notice.
    return dynamic_cast<const fb::Error *>(&E) || dynamic_cast<const data::DataError *>(&E);
}

// Close and open, with the reporting of the list reloads: a database error
// through its dialog, any other with a fixed notice.
void Reabrir(data::DataSet &DataSet, const QString &Aviso) {
    try {
        DataSet.close();
        DataSet.open();
    } catch (const ui::SilentAbort &) {
        // A silent abort is passed on untouched. Any other error is shown and swallowed, so the
        // caller carries on and the data set may be left closed.
        throw;
    } catch (const std::exception &E) {
        if (EsErrorBaseDatos(E))
            MostrarErrorBaseDatos(E);
        else
            MostrarAvisoSimple(Aviso);
    }
}

// Both flags of a two-flag check procedure are 1.
bool ComprobarProcedimiento(TkxIBStoredProc &Procedimiento, const QString &Empresa, const QString &Articulo,
                            int IdEmpresa, int IdArticulo, const QString &Salida1, const QString &Salida2) {
    // The procedure is prepared on every call, before its inputs are set. Outputs of 1 and 1 give
    // true; 1 and 0 give false.
    Procedimiento.Preparar();
    Procedimiento.paramByName(Empresa).setAsInteger(IdEmpresa);
    Procedimiento.paramByName(Articulo).setAsInteger(IdArticulo);
    Procedimiento.Ejecutar();
    return Procedimiento.paramByName(Salida1).asInteger() == 1 &&
           Procedimiento.paramByName(Salida2).asInteger() == 1;
}

} // namespace

TDatosComunes::TDatosComunes(QObject *parent) : QObject(parent) {
    setObjectName(QStringLiteral("DatosComunes"));
    CrearDataSets();
    CrearEditables();
    CrearFuentes();
    EnlazarManejadores();
    // Only the first instance takes the global slot. The destructor clears the slot only if it
    // holds this instance.
    if (!DatosComunes)
        DatosComunes = this;
}

TDatosComunes::~TDatosComunes() {
    // The child data sets are closed here, while this object is still whole, before QObject
    // deletes its children.
    DataModuleDestroy();
    if (DatosComunes == this)
        DatosComunes = nullptr;
}

QStringList TDatosComunes::SqlEstanterias() {
    // The same text qEstanterias is built with, and the text ReabrirQueryEstanterias puts back.
    return S::Estanterias();
}

void TDatosComunes::CrearDataSets() {
    qEmpresas = CrearConsulta(this, "qEmpresas", S::Empresas());
    qUsuarios = CrearConsulta(this, "qUsuarios", S::Usuarios());
    qGruposEmpresas = CrearConsulta(this, "qGruposEmpresas", S::GruposEmpresas());
    qFiltrosBusquedas = CrearConsulta(this, "qFiltrosBusquedas", S::FiltrosBusquedas());
    // Calculated column holding NOMBREQUERY without its first character; see
    // qFiltrosBusquedasCalcFields.
    qFiltrosBusquedas->addField(QStringLiteral("NombreTablaActuacion"), data::FieldType::String, 60,
                                data::FieldKind::Calculated);
    qListados = CrearConsulta(this, "qListados", S::Listados());
    qFormularios = CrearConsulta(this, "qFormularios", S::Formularios());
    qArticulos = CrearConsulta(this, "qArticulos", S::Articulos());
    qArticuloFicha = CrearConsulta(this, "qArticuloFicha", S::ArticuloFicha());
    qEstanterias = CrearConsulta(this, "qEstanterias", S::Estanterias());
    qIndicesUbicaciones = CrearConsulta(this, "qIndicesUbicaciones", S::IndicesUbicaciones());

    // Fields declared here because their display formats are set before the
    // first opening.
    qBuscarDiferenciasZembrios =
        CrearConsulta(this, "qBuscarDiferenciasZembrios", S::BuscarDiferenciasZembrios());
    qBuscarDiferenciasZembrios->addField(QStringLiteral("FECHAMOVIMIENTO"), data::FieldType::DateTime)
        .setDisplayLabel(QStringLiteral("Fecha Movimiento"));
    qBuscarDiferenciasZembrios->addField(QStringLiteral("DESCRIPCION"), data::FieldType::String, 1024)
        .setDisplayLabel(QStringLiteral("Descripcion"));
    qBuscarDiferenciasZembrios->addField(QStringLiteral("CANTIDADMOVIMIENTO"), data::FieldType::Float)
        .setDisplayLabel(QStringLiteral("Cant. Movimiento"));
    qBuscarDiferenciasZembrios->addField(QStringLiteral("CANTIDADENUBICACIONES"), data::FieldType::Float)
        .setDisplayLabel(QStringLiteral("Cant. Ubicaciones"));
    qBuscarDiferenciasZembrios->addField(QStringLiteral("CANTIDADDIFERENCIA"), data::FieldType::Float)
        .setDisplayLabel(QStringLiteral("Diferencia"));
    qBuscarDiferenciasZembrios->addField(QStringLiteral("TIPOMOVIMIENTO"), data::FieldType::Integer)
        .setDisplayLabel(QStringLiteral("Tipo Movimiento"));
    qBuscarDiferenciasZembrios->addField(QStringLiteral("IDMOVIMIENTO"), data::FieldType::Integer)
        .setVisible(false);
    // The three quantity fields get the shared text getter at creation, since they were declared
    // just above.
    FormatearCampos(*qBuscarDiferenciasZembrios,
                    {"CANTIDADMOVIMIENTO", "CANTIDADENUBICACIONES", "CANTIDADDIFERENCIA"});

    // In-memory list with the single IDARTICULOS column, filled by CargarFichaArticulos. Its
    // current row chooses the article for the ficha query and for the stock calculation.
    kxRxFichaArticulos = Crear<TkxRxMemoryData>(this, "kxRxFichaArticulos");
    kxRxFichaArticulos->addField(QStringLiteral("IDARTICULOS"), data::FieldType::Integer);

    sDobleStock = Crear<TkxIBStoredProc>(this, "sDobleStock");
    sDobleStock->setStoredProcName(QStringLiteral("PRDOBLESTOCK"));
    sUbicaciones = Crear<TkxIBStoredProc>(this, "sUbicaciones");
    sUbicaciones->setStoredProcName(QStringLiteral("PRUBICACIONES"));
    // Both procedures share the session's database and transaction. Like the queries, they stay
    // unbound when there is no session.
    for (TkxIBStoredProc *Procedimiento : {sDobleStock, sUbicaciones}) {
        Procedimiento->setDatabase(DatosSesion ? DatosSesion->BaseDatosVelquor : nullptr);
        Procedimiento->setTransaction(DatosSesion ? DatosSesion->IBTransaccion : nullptr);
    }
}

void TDatosComunes::CrearEditables() {
    tFiltrosBusquedas =
        CrearEditable(this, "tFiltrosBusquedas", S::TablaFiltrosBusquedas(),
                      QStringLiteral("IDFILTROSBUSQUEDAS"), QStringLiteral("GENIDFILTROSBUSQUEDAS"));
    // Filter changes are committed on post after a confirmation, but deletions do not commit by
    // themselves.
    tFiltrosBusquedas->CommitOnDelete = false;
    tFiltrosBusquedas->AvisoCommit = true;
    tFiltrosBusquedas->TextoAvisoCommit =
        QStringLiteral("¿Confirma los cambios para el Grupo de los Filtros?");
    tFiltrosBusquedas->addField(QStringLiteral("NombreTablaActuacion"), data::FieldType::String, 60,
                                data::FieldKind::Calculated);

    tListados = CrearEditable(this, "tListados", S::TablaListados(), QStringLiteral("IDLISTADOS"),
                              QStringLiteral("GENIDLISTADOS"));
    tListados->CommitOnDelete = false;

    tFormularios = CrearEditable(this, "tFormularios", S::TablaFormularios(), QStringLiteral("IDFORMULARIOS"),
                                 QStringLiteral("GENIDFORMULARIOS"));
    // Here, and for the two estanterias tables below, deletions commit at once, unlike filters and
    // listados.
    tFormularios->CommitOnDelete = true;
    tFormularios->TextoAvisoCommit = QStringLiteral("¿Confirma los cambios para los formularios?");
    tFormularios->addField(QStringLiteral("NombreTipoDocumento"), data::FieldType::String, 30,
                           data::FieldKind::Calculated);

    tEstanterias = CrearEditable(this, "tEstanterias", S::TablaEstanterias(), QStringLiteral("IDESTANTERIAS"),
                                 QStringLiteral("GENIDESTANTERIAS"));
    tEstanterias->CommitOnDelete = true;
    tEstanterias->TextoAvisoCommit = QStringLiteral("¿Confirma los cambios para la Estanteria?");

    tIndicesUbicaciones =
        CrearEditable(this, "tIndicesUbicaciones", S::TablaIndicesUbicaciones(),
                      QStringLiteral("IDINDICESUBICACIONES"), QStringLiteral("GENIDINDICESUBICACIONES"));
    tIndicesUbicaciones->CommitOnDelete = true;
    tIndicesUbicaciones->TextoAvisoCommit = QStringLiteral("¿Confirma los cambios para los formularios?");

    // Neither a key nor a generator: tEstanteriasArticuloNewRecord fills the article id, and
    // ID_ESTANTERIAS starts out null.
    tEstanteriasArticulo =
        CrearEditable(this, "tEstanteriasArticulo", S::TablaEstanteriasArticulo(), QString(), QString());
    tEstanteriasArticulo->CommitOnDelete = true;
    tEstanteriasArticulo->TextoAvisoCommit = QStringLiteral("¿Confirma los cambios para las estanterias?");
    // Declared before opening so that visibility, labels and number formats are ready. Cantidad is
    // calculated from one of the two stocks.
    tEstanteriasArticulo->addField(QStringLiteral("ID_ESTANTERIAS"), data::FieldType::Integer)
        .setVisible(false);
    tEstanteriasArticulo->addField(QStringLiteral("ID_ARTICULO"), data::FieldType::Integer).setVisible(false);
    tEstanteriasArticulo->addField(QStringLiteral("CANTIDADSTOCK1"), data::FieldType::Float)
        .setDisplayLabel(QStringLiteral("Cantidad Stock1"));
    tEstanteriasArticulo->addField(QStringLiteral("CANTIDADSTOCK2"), data::FieldType::Float)
        .setDisplayLabel(QStringLiteral("Cantidad Stock2"));
    tEstanteriasArticulo->addField(QStringLiteral("ESTANTERIA"), data::FieldType::String, 20)
        .setDisplayLabel(QStringLiteral("Ubicación"));
    tEstanteriasArticulo->addField(QStringLiteral("Cantidad"), data::FieldType::Float, 0,
                                   data::FieldKind::Calculated);
    FormatearCampos(*tEstanteriasArticulo, {"CANTIDADSTOCK1", "CANTIDADSTOCK2", "Cantidad"});
}

void TDatosComunes::CrearFuentes() {
    dsFiltrosBusquedas = CrearFuente(this, "dsFiltrosBusquedas", tFiltrosBusquedas);
    dsFiltrosBusquedasQuery = CrearFuente(this, "dsFiltrosBusquedasQuery", qFiltrosBusquedas);
    dsUsuariosQuery = CrearFuente(this, "dsUsuariosQuery", qUsuarios);
    dsEmpresasQuery = CrearFuente(this, "dsEmpresasQuery", qEmpresas);
    dsGruposEmpresasQuery = CrearFuente(this, "dsGruposEmpresasQuery", qGruposEmpresas);
    dsFormularios = CrearFuente(this, "dsFormularios", tFormularios);
    dsFormulariosQuery = CrearFuente(this, "dsFormulariosQuery", qFormularios);
    dsListados = CrearFuente(this, "dsListados", tListados, false);
    dsListadosQuery = CrearFuente(this, "dsListadosQuery", qListados);
    dsArticulosQuery = CrearFuente(this, "dsArticulosQuery", qArticulos);
    dsRxFichaArticulos = CrearFuente(this, "dsRxFichaArticulos", kxRxFichaArticulos);
    dsqArticuloFicha = CrearFuente(this, "dsqArticuloFicha", qArticuloFicha);
    dsqEstanteriasArticulo = CrearFuente(this, "dsqEstanteriasArticulo", tEstanteriasArticulo);
    dsqBuscarDiferenciasZembrios =
        CrearFuente(this, "dsqBuscarDiferenciasZembrios", qBuscarDiferenciasZembrios);
    dsqEstanterias = CrearFuente(this, "dsqEstanterias", qEstanterias);
    dstEstanterias = CrearFuente(this, "dstEstanterias", tEstanterias, false);
    dsqIndicesUbicaciones = CrearFuente(this, "dsqIndicesUbicaciones", qIndicesUbicaciones);
    dstIndicesUbicaciones = CrearFuente(this, "dstIndicesUbicaciones", tIndicesUbicaciones, false);
}

void TDatosComunes::EnlazarManejadores() {
    // Turns a member handler into a callback that captures this, so each event calls the handler
    // on this instance with the data set that fired it.
    auto Enlazar = [this](void (TDatosComunes::*Manejador)(data::DataSet &)) {
        return [this, Manejador](data::DataSet &DataSet) { (this->*Manejador)(DataSet); };
    };
    // These ten data sets all take their company parameters from AsignarParametrosEmpresa before
    // opening.
    for (data::DataSet *DataSet : std::initializer_list<data::DataSet *>{
             qEmpresas, qListados, qArticulos, qEstanterias, tEstanterias, qIndicesUbicaciones,
             tIndicesUbicaciones, tListados, qFormularios, tFormularios})
        DataSet->BeforeOpen = Enlazar(&TDatosComunes::qEmpresasBeforeOpen);
    qGruposEmpresas->BeforeOpen = Enlazar(&TDatosComunes::qGruposEmpresasBeforeOpen);
    qFiltrosBusquedas->BeforeOpen = Enlazar(&TDatosComunes::qFiltrosBusquedasBeforeOpen);
    tFiltrosBusquedas->BeforeOpen = Enlazar(&TDatosComunes::tFiltrosBusquedasBeforeOpen);
    // These three editables turn auditing on after every opening; tEstanterias does the same
    // through its own lambda.
    for (data::DataSet *DataSet :
         std::initializer_list<data::DataSet *>{tFiltrosBusquedas, tFormularios, tListados})
        DataSet->AfterOpen = Enlazar(&TDatosComunes::tFiltrosBusquedasAfterOpen);
    tEstanterias->AfterOpen = [](data::DataSet &DataSet) { ActivarAuditoria(DataSet); };
    tFiltrosBusquedas->OnNewRecord = Enlazar(&TDatosComunes::tFiltrosBusquedasNewRecord);
    tListados->OnNewRecord = Enlazar(&TDatosComunes::tListadosNewRecord);
    tFormularios->OnNewRecord = Enlazar(&TDatosComunes::tFormulariosNewRecord);
    // tEstanterias gets defaults on each new record, and its ESTANTERIA code is recomputed before
    // each post.
    tEstanterias->OnNewRecord = Enlazar(&TDatosComunes::tEstanteriasNewRecord);
    tEstanterias->BeforePost = Enlazar(&TDatosComunes::tEstanteriasBeforePost);
    tIndicesUbicaciones->OnNewRecord = Enlazar(&TDatosComunes::tIndicesUbicacionesNewRecord);
    tEstanteriasArticulo->OnNewRecord = Enlazar(&TDatosComunes::tEstanteriasArticuloNewRecord);
    tEstanteriasArticulo->BeforeOpen = Enlazar(&TDatosComunes::tEstanteriasArticuloBeforeOpen);
    tEstanteriasArticulo->OnCalcFields = Enlazar(&TDatosComunes::tEstanteriasArticuloCalcFields);
    qArticuloFicha->BeforeOpen = Enlazar(&TDatosComunes::qArticuloFichaBeforeOpen);
    // Shares the ficha handler. That handler sets qArticuloFicha's ParIdArticulo from the current
    // id in kxRxFichaArticulos, then applies the quantity formats of whichever data set is
    // opening.
    qBuscarDiferenciasZembrios->BeforeOpen = Enlazar(&TDatosComunes::qArticuloFichaBeforeOpen);
    qFiltrosBusquedas->OnCalcFields = Enlazar(&TDatosComunes::qFiltrosBusquedasCalcFields);
    // The filter query and its editable compute NombreTablaActuacion the same way.
    tFiltrosBusquedas->OnCalcFields = Enlazar(&TDatosComunes::qFiltrosBusquedasCalcFields);
    tFormularios->OnCalcFields = Enlazar(&TDatosComunes::tFormulariosCalcFields);

    // Labels and hidden fields of the list queries, once their fields exist.
    qEstanterias->AfterOpen = [](data::DataSet &D) {
        // Entries without text hide the id columns.
        AplicarEtiquetas(D, {{"CODIGO", "Cod Almacen"},
                             {"NOMBRE", "Nombre Almacen"},
                             {"ESTANTERIA", "Ubicación"},
                             {"OBSERVACIONES", "Observaciones"},
                             {"IDESTANTERIAS"},
                             {"ID_ALMACEN"}});
    };
    qIndicesUbicaciones->AfterOpen = [](data::DataSet &D) {
        AplicarEtiquetas(D, {{"CODIGO", "Codigo Alm."},
                             {"NOMBRE", "Nombre Almacen"},
                             {"NIVELSN_1", "Nivel 1"},
                             {"NIVEL_1", "Nivel 1 Nombre"},
                             {"NIVELSN_2", "Nivel 2"},
                             {"NIVEL_2", "Nivel 2 Nombre"},
                             {"NIVELSN_3", "Nivel 3"},
                             {"NIVEL_3", "Nivel 3 Nombre"},
                             {"NIVELSN_4", "Nivel 4"},
                             {"NIVEL_4", "Nivel 4 Nombre"},
                             {"NIVELSN_5", "Nivel 5"},
                             {"NIVEL_5", "Nivel 5 Nombre"},
                             {"IDINDICESUBICACIONES"},
                             {"ID_ALMACEN"}});
    };
    qFiltrosBusquedas->AfterOpen = [](data::DataSet &D) {
        AplicarEtiquetas(D, {{"NOMBREFILTRO", "Nombre"},
                             {"NombreTablaActuacion", "Actua Sobre"},
                             {"PRIVADO", "Privado"},
                             {"FILTRODEFECTO", "Filtro por Defecto"},
                             {"OBSERVACIONES", "Observaciones"},
                             {"USUARIO", "Usuario Alta"},
                             {"FECHAALTA", "Fecha Alta"},
                             {"FECHAMODIFICACION", "Fecha Modificacion"},
                             {"USUARIOALTA"},
                             {"USUARIO1"},
                             {"NOMBREQUERY"},
                             {"CAMPOSSELECCIONADOS"},
                             {"CLAUSULAWHERE"},
                             {"USUARIOMODIFICACION"},
                             {"CAMPOSORDENACION"},
                             {"IDFILTROSBUSQUEDAS"}});
        // The calculated column is given the origin of the NOMBREQUERY column it is computed from.
        if (data::Field *Actua = D.findField(QStringLiteral("NombreTablaActuacion")))
            Actua->setOrigin(QStringLiteral("FILTROSBUSQUEDAS.NOMBREQUERY"));
    };
    qArticuloFicha->AfterOpen = [](data::DataSet &D) {
        AplicarEtiquetas(D, {{"CODIGO", "Código"}, {"NOMBRE", "Nombre"}});
    };
    qArticulos->AfterOpen = [](data::DataSet &D) {
        // Entries with only a name hide the field; those marked true also clear its origin.
        AplicarEtiquetas(D, {{"CODIGO", "Código"},
                             {"NOMBRE", "Nombre"},
                             {"PORCENTAJEIVA", "% IVA"},
                             {"PRECIOMEDIOCOSTE", "P.M.C."},
                             {"PRECIOULTIMACOMPRA", "P.U.Compra"},
                             {"REFERENCIAPROVEEDOR", "Ref. Proveedor"},
                             {"FECHAULTIMACOMPRA", "F.U.Compra"},
                             {"FECHAULTIMAVENTA", "F.U.Venta"},
                             {"CODIGOEAN", "Código EAN"},
                             {"COMPUESTO", "Compuesto"},
                             {"NUMEROSSERIE", "Nº Serie"},
                             {"LOTES", "Lotes"},
                             {"DOBLESTOCK", "Doble Stock"},
                             {"DESCATALOGADO", "Descatalogado"},
                             {"MESESGARANTIACOMPRA", "Garantía C."},
                             {"MESESGARANTIAVENTA", "Garantía V."},
                             {"CANTIDADPRODUCIDA", "Cant. Producida"},
                             {"CUENTACONTABLE", "Cta. Contable"},
                             {"PARTNUMBER", "Part Number"},
                             {"PAGINACATALOGO", "Pág. Catálogo"},
                             {"ARTICULOSVARIOS", "Articulos Varios"},
                             {"BLOQUEADO", "Bloqueado"},
                             {"USOCOMPRA", "Compra"},
                             {"USOVENTA", "Venta"},
                             {"AFECTASTOCK", "Afecta a Stock"},
                             {"NOMBREUSUARIOALTA", "Usuario Alta"},
                             {"FECHAALTA", "Fecha Alta"},
                             {"NOMBREUSUARIOMODIFICACION", "Usuario Mod."},
                             {"FECHAMODIFICACION", "Fecha Mod."},
                             {"FOTO", "Foto"},
                             {"FOTOCODIGOEAN", "Cód. Barras"},
                             {"NOMBREFABRICANTE", "Fabricante"},
                             {"CODIGOFAMILIASARTICULOS", "Cód. Familia"},
                             {"NOMBREFAMILIASARTICULOS", "Familia"},
                             {"NOMBREGAMA", "Gama"},
                             {"NOMBREMARCAS", "Marca"},
                             {"NOMBREPROVEEDOR", "Proveedor"},
                             {"PROVEEDORHABITUAL", "Proveedor Habitual"},
                             {"FECHA_FIN_OFERTA_WEB", "Fin Oferta B2B"},
                             {"FECHA_INICIO_OFERTA_WEB", "Inicio Oferta B2B"},
                             {"FECHAFINOFERTAB2C", "Fin Oferta B2C"},
                             {"FECHAINICIOOFERTA", "Inicio Oferta B2C"},
                             {"NOVEDAD_WEB", "Novedad"},
                             {"OFERTA_WEB", "En Oferta"},
                             {"PRECIOOFERTAB2C", "Precio Oferta B2C"},
                             {"PUBLICAR_ARTICULO_WEB", "Publicar Artículo WEB"},
                             {"PVP_OFERTA_WEB", "Precio Oferta B2B"},
                             {"SUBTITULO_WEB", "Subtítulo WEB"},
                             {"USUARIO", "Usuario Alta"},
                             {"TEXTO_WEB", "Texto WEB"},
                             {"CODIGOPROVEEDOR", "Cód. Proveedor"},
                             {"CODIGOTABLAIVA", "Cód. IVA"},
                             {"NOMBRETABLAIVA", "IVA"},
                             {"CODIGOGAMA", "Cód. Gama"},
                             {"CODIGOMARCAS", "Cód. Marca"},
                             {"CODIGOFABRICANTE", "Cód. Fabricante"},
                             {"USUARIO1", "Usuario Mod."},
                             {"IMAGEN_REDUCIDA_WEB", "Imagen Reducida WEB"},
                             {"IMAGEN_AMPLIADA_WEB", "Imagen Ampliada WEB"},
                             {"PRECIOMEDIOCOSTEESTANDARD", "P.M.C. Estandar"},
                             {"NOMBRELARGO", "Nombre Largo"},
                             {"CODIGOGRUPOFAMILIASARTICULOS", "Cód. Grupo Familia"},
                             {"NOMBREGRUPOFAMILIASARTICULOS", "Grupo Familia"},
                             {"IDARTICULOS"},
                             {"GRUPOEMPRESAS"},
                             {"IVA"},
                             {"FAMILIA"},
                             {"ENVASEASOCIADO", nullptr, true},
                             {"USUARIOALTA", nullptr, true},
                             {"USUARIOMODIFICACION", nullptr, true},
                             {"GAMA", nullptr, true},
                             {"FABRICANTE", nullptr, true},
                             {"MARCA", nullptr, true}});
        // The number fields get their text getter again after each opening.
        FormatearCampos(D, {"PORCENTAJEIVA", "PRECIOMEDIOCOSTE", "PRECIOULTIMACOMPRA"});
    };
}

// --- handlers

void TDatosComunes::qEmpresasBeforeOpen(data::DataSet &DataSet) {
    AsignarParametrosEmpresa(DataSet);
}

void TDatosComunes::qGruposEmpresasBeforeOpen(data::DataSet &DataSet) {
    // The cast holds because this handler is bound only to qGruposEmpresas, a TkxIBQuery. The same
    // holds for qFiltrosBusquedas below.
    static_cast<TkxIBQuery &>(DataSet)
        .paramByName(QStringLiteral("ParId"))
        .setAsInteger(IdGrupoEmpresasSesion);
}

void TDatosComunes::qFiltrosBusquedasBeforeOpen(data::DataSet &DataSet) {
    static_cast<TkxIBQuery &>(DataSet)
        .paramByName(QStringLiteral("UsuarioActual"))
        .setAsInteger(IdUsuarioSesion);
}

void TDatosComunes::tFiltrosBusquedasBeforeOpen(data::DataSet &DataSet) {
    // Bound only to tFiltrosBusquedas, so the cast to TkxIBDataSet holds.
    static_cast<TkxIBDataSet &>(DataSet).paramByName(QStringLiteral("Usuario")).setAsInteger(IdUsuarioSesion);
}

void TDatosComunes::tFiltrosBusquedasAfterOpen(data::DataSet &DataSet) {
    ActivarAuditoria(DataSet);
}

void TDatosComunes::tFiltrosBusquedasNewRecord(data::DataSet &DataSet) {
    // PRIVADO starts at 0 for a new filter; listados do the same and also take the session's
    // company group.
    DataSet.fieldByName(QStringLiteral("PRIVADO")).setAsInteger(0);
}

void TDatosComunes::tListadosNewRecord(data::DataSet &DataSet) {
    DataSet.fieldByName(QStringLiteral("PRIVADO")).setAsInteger(0);
    AsignarGrupoEmpresasRegistro(DataSet);
}

void TDatosComunes::tFormulariosNewRecord(data::DataSet &DataSet) {
    AsignarEmpresaRegistro(DataSet);
}

void TDatosComunes::tEstanteriasNewRecord(data::DataSet &DataSet) {
    DataSet.fieldByName(QStringLiteral("USUARIOALTA")).setAsInteger(IdUsuarioSesion);
    // Records the creating user and the current local time. TIPOCODIGOBARRAS starts at 0.
    DataSet.fieldByName(QStringLiteral("FECHAALTA")).setAsDateTime(QDateTime::currentDateTime());
    DataSet.fieldByName(QStringLiteral("TIPOCODIGOBARRAS")).setAsInteger(0);
}

void TDatosComunes::tEstanteriasBeforePost(data::DataSet &DataSet) {
    // ESTANTERIA is rebuilt on every post by joining NIVEL_1 to NIVEL_5 with no separator. Levels
    // "A", "01", "3", "" and "" give "A013".
    QString Codigo;
    for (int Nivel = 1; Nivel <= 5; ++Nivel)
        Codigo += DataSet.fieldByName(QStringLiteral("NIVEL_%1").arg(Nivel)).asString();
    DataSet.fieldByName(QStringLiteral("ESTANTERIA")).setAsString(Codigo);
}

void TDatosComunes::tIndicesUbicacionesNewRecord(data::DataSet &DataSet) {
    // All five level flags start at 0 on a new record.
    for (int Nivel = 1; Nivel <= 5; ++Nivel)
        DataSet.fieldByName(QStringLiteral("NIVELSN_%1").arg(Nivel)).setAsInteger(0);
}

void TDatosComunes::tEstanteriasArticuloNewRecord(data::DataSet &DataSet) {
    // The article comes from the current row of qArticuloFicha. Both stocks start at 0, and the
    // location is left null for the user to pick.
    DataSet.fieldByName(QStringLiteral("ID_ARTICULO"))
        .setValue(qArticuloFicha->fieldByName(QStringLiteral("IDARTICULOS")).value());
    DataSet.fieldByName(QStringLiteral("CANTIDADSTOCK1")).setAsFloat(0);
    DataSet.fieldByName(QStringLiteral("CANTIDADSTOCK2")).setAsFloat(0);
    DataSet.fieldByName(QStringLiteral("ID_ESTANTERIAS")).clear();
}

void TDatosComunes::tEstanteriasArticuloBeforeOpen(data::DataSet &DataSet) {
    // The quantity formats are applied before each opening.
    EstablecerFormatosCampos(DataSet);
}

void TDatosComunes::tEstanteriasArticuloCalcFields(data::DataSet &DataSet) {
    // The article is the current row of kxRxFichaArticulos, not a column of this row, and
    // PRDOBLESTOCK runs once per calculation. A double-stock article shows CANTIDADSTOCK2; any
    // other shows CANTIDADSTOCK1.
    const int IdArticulo = kxRxFichaArticulos->fieldByName(QStringLiteral("IDARTICULOS")).asInteger();
    const char *Origen = EsDobleStock(IdEmpresaSesion, IdArticulo) ? "CANTIDADSTOCK2" : "CANTIDADSTOCK1";
    DataSet.fieldByName(QStringLiteral("Cantidad"))
        .setValue(DataSet.fieldByName(QString::fromLatin1(Origen)).value());
}

void TDatosComunes::qArticuloFichaBeforeOpen(data::DataSet &DataSet) {
    // The id is read from the current row of kxRxFichaArticulos, so that list decides which
    // article the ficha opens on.
    qArticuloFicha->paramByName(QStringLiteral("ParIdArticulo"))
        .setValue(kxRxFichaArticulos->fieldByName(QStringLiteral("IDARTICULOS")).value());
    EstablecerFormatosCampos(DataSet);
}

void TDatosComunes::qFiltrosBusquedasCalcFields(data::DataSet &DataSet) {
    // NOMBREQUERY without its first character: "qArticulos" shows as "Articulos".
    DataSet.fieldByName(QStringLiteral("NombreTablaActuacion"))
        .setAsString(DataSet.fieldByName(QStringLiteral("NOMBREQUERY")).asString().mid(1));
}

void TDatosComunes::tFormulariosCalcFields(data::DataSet &DataSet) {
    // Every form shows the document type "Libre".
    DataSet.fieldByName(QStringLiteral("NombreTipoDocumento")).setAsString(QStringLiteral("Libre"));
}

// --- operations

void TDatosComunes::IniciarSesion(QWidget *Principal) {
    try {
        // Connects, opens the companies and users if they are closed, then loads the default
        // warehouse and the decimals. The window title uses NOMBRE from the current company row.
        DatosSesion->Conectar(NombreBaseDatos, NombreUsuario, ClaveUsuario);
        if (!qEmpresas->active())
            qEmpresas->open();
        if (!qUsuarios->active())
            qUsuarios->open();
        CargarAlmacenDefecto();
        CargarDecimalesEmpresa();
        if (Principal)
            Principal->setWindowTitle(QStringLiteral("  Módulo Almacenes Zembríos   ") +
                                      qEmpresas->fieldByName(QStringLiteral("NOMBRE")).asString() +
                                      QStringLiteral("    Usuario: ") + NombreUsuario);
    } catch (const ui::SilentAbort &) {
    } catch (const std::exception &E) {
        // A silent abort ends the start quietly. Any other error gives one notice with the
        // exception's message, and the steps after the failing one are skipped.
        MostrarAvisoSimple(QStringLiteral("Error al Abrir las Tablas y cargar el Almacen por defecto:\n") +
                           MensajeExcepcion(E));
    }
}

void TDatosComunes::ReabrirFiltrosBusquedas() {
    Reabrir(*tFiltrosBusquedas, QStringLiteral("Error al abrir FiltrosBusquedas"));
}

void TDatosComunes::ReabrirQueryFiltrosBusquedas() {
    Reabrir(*qFiltrosBusquedas, QStringLiteral("Error al abrir FiltrosBusquedas"));
}

// Unlike the list reloads, these two reopen without catching, so errors reach the caller.
void TDatosComunes::ReabrirFormularios() {
    tFormularios->close();
    tFormularios->open();
}

void TDatosComunes::ReabrirListados() {
    tListados->close();
    tListados->open();
}

void TDatosComunes::ReabrirQueryArticulos() {
    Reabrir(*qArticulos, QStringLiteral("Error al abrir Query modo Lista"));
}

void TDatosComunes::ReabrirQueryEstanterias() {
    try {
        qEstanterias->close();
        // The SQL is reset to the standard list before reopening. An error here is reported and
        // the reopening is skipped.
        qEstanterias->setSql(S::Estanterias());
    } catch (const std::exception &E) {
        if (EsErrorBaseDatos(E))
            MostrarErrorBaseDatos(E);
        else
            MostrarAvisoSimple(QStringLiteral("Error al abrir Query modo Lista"));
        return;
    }
    Reabrir(*qEstanterias, QStringLiteral("Error al abrir Query modo Lista"));
}

void TDatosComunes::ReabrirQueryIndicesUbicaciones() {
    Reabrir(*qIndicesUbicaciones, QStringLiteral("Error al abrir Query modo Lista"));
}

void TDatosComunes::CargarFichaArticulos() {
    // A local forward-only query reads the article ids of the session's company group in code
    // order.
    TkxIBQuery Consulta;
    Consulta.setDatabase(DatosSesion->BaseDatosVelquor);
    Consulta.setTransaction(DatosSesion->IBTransaccion);
    Consulta.setUniDirectional(true);
    Consulta.setSql({QStringLiteral("SELECT IDARTICULOS FROM ARTICULOS"),
                     QStringLiteral("WHERE (GRUPOEMPRESAS = %1)").arg(IdGrupoEmpresasSesion),
                     QStringLiteral("ORDER BY Codigo")});
    // The guard runs on every exit, normal or by exception. It closes the query, ignoring any
    // error there, and clears CargandoFichaArticulos.
    struct Limpieza {
        TkxIBQuery &Consulta;
        bool &Cargando;
        ~Limpieza() {
            try {
                if (Consulta.active())
                    Consulta.close();
            } catch (...) {
            }
            Cargando = false;
        }
    } AlTerminar{Consulta, CargandoFichaArticulos};
    try {
        Consulta.open();
        kxRxFichaArticulos->close(); // closing empties it
        // Bound controls are not refreshed while rows are appended; every error path enables them
        // again.
        kxRxFichaArticulos->disableControls();
        kxRxFichaArticulos->open();
        // Set only once the list is open and empty, for the time rows are being appended.
        CargandoFichaArticulos = true;
        data::Field &Id = kxRxFichaArticulos->fieldByName(QStringLiteral("IDARTICULOS"));
        const data::Field &Origen = Consulta.fieldByName(QStringLiteral("IDARTICULOS"));
        // Each id is copied by appending and posting one row at a time, until the query reaches
        // its end.
        while (!Consulta.eof()) {
            kxRxFichaArticulos->append();
            Id.setValue(Origen.value());
            kxRxFichaArticulos->post();
            Consulta.next();
        }
        // Leaves the list on its first id, which is the first article by code.
        kxRxFichaArticulos->first();
        kxRxFichaArticulos->enableControls();
    } catch (const ui::SilentAbort &) {
        if (kxRxFichaArticulos->controlsDisabled())
            kxRxFichaArticulos->enableControls();
        throw;
    } catch (const std::exception &E) {
        if (kxRxFichaArticulos->controlsDisabled())
            kxRxFichaArticulos->enableControls();
        // A database error is shown in its dialog before ui::abortSilently is called; other errors
        // go to MostrarExcepcion.
        if (EsErrorBaseDatos(E)) {
            MostrarErrorBaseDatos(E);
            ui::abortSilently();
        }
        MostrarExcepcion(E);
    }
}

bool TDatosComunes::EsDobleStock(int IdEmpresa, int IdArticulo) {
    // True only when PRDOBLESTOCK returns 1 in both its company output and its article output.
    return ComprobarProcedimiento(
        *sDobleStock, QStringLiteral("ParIdEmpresa"), QStringLiteral("ParIdArticulo"), IdEmpresa, IdArticulo,
        QStringLiteral("ParDobleStockEmpresa"), QStringLiteral("ParDobleStockArticulo"));
}

bool TDatosComunes::UsaUbicaciones(int IdEmpresa, int IdArticulo) {
    // The same check with PRUBICACIONES, whose parameter names are written in upper case.
    return ComprobarProcedimiento(
        *sUbicaciones, QStringLiteral("PARIDEMPRESA"), QStringLiteral("PARIDARTICULO"), IdEmpresa, IdArticulo,
        QStringLiteral("PARUBICACIONEMPRESA"), QStringLiteral("PARUBICACIONARTICULO"));
}

void TDatosComunes::EstablecerFormatosCampos(data::DataSet &DataSet) {
    const QString Nombre = DataSet.name();
    QStringList Campos;
    // Only two data sets get quantity formats, chosen by name, and tEstanteriasArticulo must also
    // be a TkxIBDataSet. Any other name returns at once.
    if (Nombre == QLatin1String("tEstanteriasArticulo")) {
        if (!qobject_cast<TkxIBDataSet *>(&DataSet))
            return;
        Campos = {QStringLiteral("CANTIDADSTOCK1"), QStringLiteral("CANTIDADSTOCK2"),
                  QStringLiteral("Cantidad")};
    } else if (Nombre == QLatin1String("qBuscarDiferenciasZembrios")) {
        Campos = {QStringLiteral("CANTIDADMOVIMIENTO"), QStringLiteral("CANTIDADENUBICACIONES"),
                  QStringLiteral("CANTIDADDIFERENCIA")};
    } else {
        return;
    }
    for (const QString &Campo : std::as_const(Campos)) {
        const data::Field *F = &DataSet.fieldByName(Campo);
        // The same format call is made through whichever of the two classes the data set is.
        if (auto *Editable = qobject_cast<TkxIBDataSet *>(&DataSet))
            Editable->EstablecerFormatoCampo(F, 2, -1, QStringLiteral("*"), 1.0, DecimalesCantidad, true,
                                             QString(), QString(), true);
        else if (auto *Consulta = qobject_cast<TkxIBQuery *>(&DataSet))
            Consulta->EstablecerFormatoCampo(F, 2, -1, QStringLiteral("*"), 1.0, DecimalesCantidad, true,
                                             QString(), QString(), true);
    }
}

void TDatosComunes::DataModuleDestroy() {
    // Closes only the direct-child data sets, swallowing errors so that nothing escapes the
    // destructor.
    for (data::DataSet *DataSet : findChildren<data::DataSet *>(QString(), Qt::FindDirectChildrenOnly)) {
        try {
            if (DataSet->active())
                DataSet->close();
        } catch (...) {
        }
    }
}

// These free functions forward to the global instance, which must exist when they are called.
void RecargarListaFiltrosBusquedas() {
    DatosComunes->ReabrirQueryFiltrosBusquedas();
}
void RecargarListaArticulos() {
    DatosComunes->ReabrirQueryArticulos();
}
void RecargarListaEstanterias() {
    DatosComunes->ReabrirQueryEstanterias();
}
void RecargarListaIndicesUbicaciones() {
    DatosComunes->ReabrirQueryIndicesUbicaciones();
}
