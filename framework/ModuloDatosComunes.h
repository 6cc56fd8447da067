#pragma once

#include <QObject>

class QWidget;
class TkxIBDataSet;
class TkxIBQuery;
class TkxIBStoredProc;
class TkxRxMemoryData;

namespace data {
class DataSet;
class DataSource;
} // namespace data

// The common data module: the datasets the screens share (companies, users,
// the company group, saved search filters, listing and form templates, the
// article list and card, locations, level configuration, article quantities
// per location, stock differences) and the session start.
class TDatosComunes : public QObject {
    Q_OBJECT
public:
    explicit TDatosComunes(QObject *parent = nullptr);
    ~TDatosComunes() override;

    // --- read-only queries
    TkxIBQuery *qEmpresas;
    TkxIBQuery *qUsuarios;
    TkxIBQuery *qGruposEmpresas;
    TkxIBQuery *qFiltrosBusquedas;
    TkxIBQuery *qListados;
    TkxIBQuery *qFormularios;
    TkxIBQuery *qArticulos;
    TkxIBQuery *qArticuloFicha;
    TkxIBQuery *qEstanterias;
    TkxIBQuery *qIndicesUbicaciones;
    TkxIBQuery *qBuscarDiferenciasZembrios;
    // --- editable datasets
    TkxIBDataSet *tFiltrosBusquedas;
    TkxIBDataSet *tListados;
    TkxIBDataSet *tFormularios;
    TkxIBDataSet *tEstanterias;
    TkxIBDataSet *tIndicesUbicaciones;
    TkxIBDataSet *tEstanteriasArticulo;
    // --- the article ids of the card of the locations-by-article screen
    TkxRxMemoryData *kxRxFichaArticulos;
    // --- stored procedures
    TkxIBStoredProc *sDobleStock;
    TkxIBStoredProc *sUbicaciones;
    // --- data sources
    data::DataSource *dsFiltrosBusquedas;
    data::DataSource *dsFiltrosBusquedasQuery;
    data::DataSource *dsUsuariosQuery;
    data::DataSource *dsEmpresasQuery;
    data::DataSource *dsGruposEmpresasQuery;
    data::DataSource *dsFormularios;
    data::DataSource *dsFormulariosQuery;
    data::DataSource *dsListados;
    data::DataSource *dsListadosQuery;
    data::DataSource *dsArticulosQuery;
    data::DataSource *dsRxFichaArticulos;
    data::DataSource *dsqArticuloFicha;
    data::DataSource *dsqEstanteriasArticulo;
    data::DataSource *dsqBuscarDiferenciasZembrios;
    data::DataSource *dsqEstanterias;
    data::DataSource *dstEstanterias;
    data::DataSource *dsqIndicesUbicaciones;
    data::DataSource *dstIndicesUbicaciones;

    // True while kxRxFichaArticulos is being filled or an id is appended.
    bool CargandoFichaArticulos = false;

    // --- operations
    // Connects, opens companies and users, loads the default warehouse and the
    // decimals and sets Principal's caption; reports its own failure.
    void IniciarSesion(QWidget *Principal);
    void ReabrirFiltrosBusquedas();
    void ReabrirQueryFiltrosBusquedas();
    void ReabrirFormularios();
    void ReabrirListados();
    void ReabrirQueryArticulos();
    void ReabrirQueryEstanterias();
    void ReabrirQueryIndicesUbicaciones();
    void CargarFichaArticulos();
    bool EsDobleStock(int IdEmpresa, int IdArticulo);
    bool UsaUbicaciones(int IdEmpresa, int IdArticulo);
    void EstablecerFormatosCampos(data::DataSet &DataSet);
    void DataModuleDestroy();

    // --- handlers, bound in the constructor
    void qEmpresasBeforeOpen(data::DataSet &DataSet);
    void qGruposEmpresasBeforeOpen(data::DataSet &DataSet);
    void qFiltrosBusquedasBeforeOpen(data::DataSet &DataSet);
    void tFiltrosBusquedasBeforeOpen(data::DataSet &DataSet);
    void tFiltrosBusquedasAfterOpen(data::DataSet &DataSet);
    void tFiltrosBusquedasNewRecord(data::DataSet &DataSet);
    void tListadosNewRecord(data::DataSet &DataSet);
    void tFormulariosNewRecord(data::DataSet &DataSet);
    void tEstanteriasNewRecord(data::DataSet &DataSet);
    void tEstanteriasBeforePost(data::DataSet &DataSet);
    void tIndicesUbicacionesNewRecord(data::DataSet &DataSet);
    void tEstanteriasArticuloNewRecord(data::DataSet &DataSet);
    void tEstanteriasArticuloBeforeOpen(data::DataSet &DataSet);
    void tEstanteriasArticuloCalcFields(data::DataSet &DataSet);
    void qArticuloFichaBeforeOpen(data::DataSet &DataSet);
    void qFiltrosBusquedasCalcFields(data::DataSet &DataSet);
    void tFormulariosCalcFields(data::DataSet &DataSet);

    // The text of the list query of the locations as the grid routines expect
    // it: the WHERE line, the ORDER BY line last.
    static QStringList SqlEstanterias();

private:
    void CrearDataSets();
    void CrearEditables();
    void CrearFuentes();
    void EnlazarManejadores();
};

extern TDatosComunes *DatosComunes;

// Reload procedures kept by the base maintenance forms.
void RecargarListaFiltrosBusquedas();
void RecargarListaArticulos();
void RecargarListaEstanterias();
void RecargarListaIndicesUbicaciones();
