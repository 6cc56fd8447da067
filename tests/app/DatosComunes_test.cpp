/*
 * Tests the common data module against the demo database. Each test starts a session for company,
 * group and user 1, then drives the module's datasets and helpers and checks the results against
 * direct queries. The database is built once per suite and shared, so rows that one test writes
 * stay for the tests after it. An answerer installed before the session accepts and records every
 * dialog, so tests can assert that no message appeared. Direct reads and writes go through
 * ValorBase and EjecutarEnBase, each on a connection of its own, outside the session's
 * transaction.
 */
#include "EntornoPruebas.h"

#include "app/principal.h"
#include "framework/VariosMonedas.h"
#include "framework/kxIBDataSet.h"
#include "framework/kxIBQuery.h"
#include "framework/kxRxMemoryData.h"
#include "platform/fb/FbStatement.h"
#include "platform/fb/FbTransaction.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// The demo database with a session of company 1, group 1, user 1 started.
class DatosComunesDemo : public ::testing::Test {
protected:
    // Built before the suite's first test and deleted after its last, so every test here shares
    // the same database file.
    static void SetUpTestSuite() { Demo = new TestDatabase(TestDatabase::Contenido::Demo); }
    static void TearDownTestSuite() {
        delete Demo;
        Demo = nullptr;
    }
    void SetUp() override {
        // The answerer is in place before IniciarSesion, so any dialog raised by the session start
        // is answered instead of blocking. The assertion then prints the text of the first one.
        Respuestas = ResponderAceptar();
        // IniciarSesion reads these globals, so they must be set before it runs. ModulosDatos has
        // just reset them to zero and cleared the names.
        IdEmpresaSesion = IdGrupoEmpresasSesion = IdUsuarioSesion = 1;
        NombreBaseDatos = Demo->path();
        NombreUsuario = QStringLiteral("SYSDBA");
        Modulos.Comunes->IniciarSesion(nullptr);
        ASSERT_EQ(Respuestas->count(), 0) << Respuestas->requests().first().text.toStdString();
    }
    static inline TestDatabase *Demo = nullptr;
    // Members are destroyed in reverse order, so the answerer goes first and the modules last.
    ModulosDatos Modulos;
    std::unique_ptr<ui::ModalAnswerer> Respuestas;
};

// The card row, with IDARTICULOS 1, and the parameters are set before the loop so that every
// dataset that needs them has values when it opens.
TEST_F(DatosComunesDemo, EveryDatasetOpensOnTheSchema) {
    TDatosComunes &C = *Modulos.Comunes;
    C.kxRxFichaArticulos->open();
    C.kxRxFichaArticulos->append();
    C.kxRxFichaArticulos->fieldByName("IDARTICULOS").setAsInteger(1);
    C.kxRxFichaArticulos->post();
    C.qBuscarDiferenciasZembrios->paramByName("PAREMPRESA").setAsInteger(1);
    C.qBuscarDiferenciasZembrios->paramByName("PARARTICULO").setAsInteger(1);
    C.qBuscarDiferenciasZembrios->paramByName("PARALMACEN").setAsInteger(AlmacenDefecto);
    C.tEstanteriasArticulo->paramByName("PARIDARTICULO").setAsInteger(1);
    C.tEstanteriasArticulo->paramByName("PARIDALMACEN").setAsInteger(AlmacenDefecto);
    // Each dataset is checked on its own, so one failure still lets the others run, and the
    // message names the one that failed.
    for (data::DataSet *D : std::initializer_list<data::DataSet *>{
             C.qGruposEmpresas, C.qFiltrosBusquedas, C.qListados, C.qFormularios, C.qArticulos,
             C.qArticuloFicha, C.qEstanterias, C.qIndicesUbicaciones, C.qBuscarDiferenciasZembrios,
             C.tFiltrosBusquedas, C.tListados, C.tFormularios, C.tEstanterias, C.tIndicesUbicaciones,
             C.tEstanteriasArticulo}) {
        EXPECT_NO_THROW(D->open()) << D->name().toStdString();
        EXPECT_TRUE(D->active()) << D->name().toStdString();
    }
    // None of the opens raised a dialog.
    EXPECT_EQ(Respuestas->count(), 0);
    EXPECT_EQ(C.qGruposEmpresas->fieldByName("IDGRUPOSEMPRESAS").asInteger(), 1);
}

// Checks each list field's label, its visibility and the table.column it comes from. For example,
// GAMA has no source column, and IDARTICULOS is hidden with its name as its label.
TEST_F(DatosComunesDemo, ListFieldsCarryTheirLabelsAndSourceColumns) {
    TDatosComunes &C = *Modulos.Comunes;
    C.qArticulos->open();
    const struct {
        const char *Campo, *Etiqueta, *Origen;
        bool Visible;
    } Casos[] = {
        {"CODIGO", "Código", "ARTICULOS.CODIGO", true},
        {"PORCENTAJEIVA", "% IVA", "TABLAIVA.PORCENTAJEIVA", true},
        {"USUARIO1", "Usuario Mod.", "USUARIOS1.USUARIO", true},
        {"NOMBRECARACTERISTICA1", "NOMBRECARACTERISTICA1", "CE1.NOMBRE", true},
        {"CODIGOGRUPOFAMILIASARTICULOS", "Cód. Grupo Familia", "GRUPOSFAMILIAS.CODIGO", true},
        {"IDARTICULOS", "IDARTICULOS", "ARTICULOS.IDARTICULOS", false},
        {"GAMA", "GAMA", "", false},
    };
    for (const auto &Caso : Casos) {
        data::Field *F = C.qArticulos->findField(Caso.Campo);
        ASSERT_TRUE(F) << Caso.Campo;
        EXPECT_EQ(F->displayLabel(), QString::fromUtf8(Caso.Etiqueta));
        // The origin is upper-cased before comparing, so the case written in the SQL does not
        // matter.
        EXPECT_EQ(F->origin().toUpper(), QString::fromUtf8(Caso.Origen)) << Caso.Campo;
        EXPECT_EQ(F->visible(), Caso.Visible) << Caso.Campo;
    }
    C.qFiltrosBusquedas->open();
    // A field's name and its source column need not match: NombreTablaActuacion comes from
    // NOMBREQUERY.
    EXPECT_EQ(C.qFiltrosBusquedas->fieldByName("NombreTablaActuacion").displayLabel(), "Actua Sobre");
    EXPECT_EQ(C.qFiltrosBusquedas->fieldByName("NombreTablaActuacion").origin().toUpper(),
              "FILTROSBUSQUEDAS.NOMBREQUERY");
}

// Default values are already set during append, before post: TIPOCODIGOBARRAS is 0 and USUARIOALTA
// is the session user 1. After post the row has a positive id, and the stored ESTANTERIA joins the
// levels given: NIVEL_1 'A' and NIVEL_3 '03' make 'A03', and the unset NIVEL_2 adds nothing.
TEST_F(DatosComunesDemo, ANewLocationIsStampedAndItsCodeBuiltFromTheLevels) {
    data::DataSet &E = *Modulos.Comunes->tEstanterias;
    E.open();
    E.append();
    E.fieldByName("ID_ALMACEN").setAsInteger(AlmacenDefecto);
    E.fieldByName("NIVEL_1").setAsString("A");
    E.fieldByName("NIVEL_3").setAsString("03");
    EXPECT_EQ(E.fieldByName("TIPOCODIGOBARRAS").asInteger(), 0);
    EXPECT_EQ(E.fieldByName("USUARIOALTA").asInteger(), 1);
    E.post();
    const int Id = E.fieldByName("IDESTANTERIAS").asInteger();
    EXPECT_GT(Id, 0);
    // The stored value is trimmed, so trailing padding does not count.
    EXPECT_EQ(ValorBase(*Demo, QString("SELECT ESTANTERIA FROM ESTANTERIAS WHERE IDESTANTERIAS = %1").arg(Id))
                  .toString()
                  .trimmed(),
              "A03");
}

// Inserts four filters with ids above 90000. The columns are id, name, list, private flag and
// creating user. Only the user's own private filter and the public one on qFiltrosBusquedas are
// expected: the other user's private filter and the qArticulos filter are left out.
// NombreTablaActuacion is the list name without its leading q, for example qTiposContratos becomes
// TiposContratos.
TEST_F(DatosComunesDemo, SavedFiltersListOnlyThoseTheUserMaySee) {
    const char *Filtros[] = {"(90001, 'publico', 'qFiltrosBusquedas', 0, 2)",
                             "(90002, 'otra lista', 'qArticulos', 0, 1)",
                             "(90003, 'privado ajeno', 'qTiposContratos', 1, 2)",
                             "(90004, 'privado propio', 'qTiposContratos', 1, 1)"};
    for (const char *Fila : Filtros)
        EjecutarEnBase(*Demo,
                       QString("INSERT INTO FILTROSBUSQUEDAS (IDFILTROSBUSQUEDAS, NOMBREFILTRO, NOMBREQUERY, "
                               "PRIVADO, USUARIOALTA) VALUES %1")
                           .arg(Fila));
    // The query and the table dataset must both apply the same rule. The id filter ignores the
    // demo's own rows.
    for (data::DataSet *D : std::initializer_list<data::DataSet *>{Modulos.Comunes->qFiltrosBusquedas,
                                                                   Modulos.Comunes->tFiltrosBusquedas}) {
        D->open();
        QStringList Vistos;
        for (D->first(); !D->eof(); D->next())
            if (D->fieldByName("IDFILTROSBUSQUEDAS").asInteger() >= 90001)
                Vistos << D->fieldByName("NOMBREFILTRO").asString() + "/" +
                              D->fieldByName("NombreTablaActuacion").asString();
        EXPECT_EQ(Vistos, (QStringList{"privado propio/TiposContratos", "publico/FiltrosBusquedas"}))
            << D->name().toStdString();
    }
}

TEST_F(DatosComunesDemo, TheArticleListHoldsTheGroupsArticlesInCodeOrder) {
    TDatosComunes &C = *Modulos.Comunes;
    // Fills the in-memory card with the group's articles. Afterwards the loading flag must be
    // clear again and the cursor must be on record 1, the article with the lowest CODIGO.
    C.CargarFichaArticulos();
    EXPECT_FALSE(C.CargandoFichaArticulos);
    EXPECT_EQ(C.kxRxFichaArticulos->recordCount(),
              ValorBase(*Demo, "SELECT COUNT(*) FROM ARTICULOS WHERE GRUPOEMPRESAS = 1").toInt());
    EXPECT_EQ(C.kxRxFichaArticulos->recNo(), 1);
    EXPECT_EQ(
        C.kxRxFichaArticulos->fieldByName("IDARTICULOS").asInteger(),
        ValorBase(*Demo, "SELECT FIRST 1 IDARTICULOS FROM ARTICULOS WHERE GRUPOEMPRESAS = 1 ORDER BY CODIGO")
            .toInt());

    IdGrupoEmpresasSesion = 987654; // a group without articles
    // Reloading replaces the previous rows instead of adding to them, so the card ends empty, and
    // the flag is cleared on this path too.
    C.CargarFichaArticulos();
    EXPECT_TRUE(C.kxRxFichaArticulos->isEmpty());
    EXPECT_FALSE(C.CargandoFichaArticulos);
}

TEST_F(DatosComunesDemo, AnArticleOutsideTheListIsAppendedToTheCard) {
    // PrepararFichaArticulo belongs to the main window, so one is built on the same demo database;
    // its effects are read back through this fixture's common module.
    TFormPrincipalAlmacenesZembrios Principal({"1", "1", Demo->path(), "1", "SYSDBA", "x", "0"});
    TDatosComunes &C = *Modulos.Comunes;
    const int Articulos = ValorBase(*Demo, "SELECT COUNT(*) FROM ARTICULOS WHERE GRUPOEMPRESAS = 1").toInt();
    // An id that is not among the group's articles adds one extra card row, positioned on it, and
    // leaves qArticuloFicha open but empty.
    Principal.PrepararFichaArticulo(1234567);
    EXPECT_EQ(C.kxRxFichaArticulos->recordCount(), Articulos + 1);
    EXPECT_EQ(C.kxRxFichaArticulos->fieldByName("IDARTICULOS").asInteger(), 1234567);
    EXPECT_TRUE(C.qArticuloFicha->active());
    EXPECT_TRUE(C.qArticuloFicha->isEmpty());
    EXPECT_FALSE(C.CargandoFichaArticulos);

    // Any existing article of the group: the card returns to the group's count, so the extra row
    // is gone, and qArticuloFicha shows that article.
    const int Existente =
        ValorBase(*Demo,
                  "SELECT FIRST 1 SKIP 1 IDARTICULOS FROM ARTICULOS WHERE GRUPOEMPRESAS = 1 ORDER BY CODIGO")
            .toInt();
    Principal.PrepararFichaArticulo(Existente);
    EXPECT_EQ(C.kxRxFichaArticulos->recordCount(), Articulos);
    EXPECT_EQ(C.qArticuloFicha->fieldByName("IDARTICULOS").asInteger(), Existente);
}

// The flags are set directly in the database first. Company 1 is on and every other company off;
// the lowest article id is on and the next one off.
TEST_F(DatosComunesDemo, DoubleStockNeedsBothTheCompanyAndTheArticle) {
    TDatosComunes &C = *Modulos.Comunes;
    EjecutarEnBase(*Demo, "UPDATE EMPRESAS SET DOBLESTOCK = 1 WHERE IDEMPRESAS = 1");
    EjecutarEnBase(*Demo, "UPDATE EMPRESAS SET DOBLESTOCK = 0 WHERE IDEMPRESAS <> 1");
    const int Doble =
        ValorBase(*Demo, "SELECT FIRST 1 IDARTICULOS FROM ARTICULOS ORDER BY IDARTICULOS").toInt();
    const int Simple =
        ValorBase(*Demo, "SELECT FIRST 1 SKIP 1 IDARTICULOS FROM ARTICULOS ORDER BY IDARTICULOS").toInt();
    EjecutarEnBase(*Demo, QString("UPDATE ARTICULOS SET DOBLESTOCK = 1 WHERE IDARTICULOS = %1").arg(Doble));
    EjecutarEnBase(*Demo, QString("UPDATE ARTICULOS SET DOBLESTOCK = 0 WHERE IDARTICULOS = %1").arg(Simple));
    const int OtraEmpresa =
        ValorBase(*Demo, "SELECT FIRST 1 IDEMPRESAS FROM EMPRESAS WHERE IDEMPRESAS <> 1").toInt();
    // True only when both the company and the article carry the flag.
    EXPECT_TRUE(C.EsDobleStock(1, Doble));
    EXPECT_FALSE(C.EsDobleStock(1, Simple)) << "only the company";
    // This case needs a second company and is skipped when the database has only one.
    if (OtraEmpresa > 0) {
        EXPECT_FALSE(C.EsDobleStock(OtraEmpresa, Doble)) << "only the article";
    }
    // An unknown article id gives false from both checks, with no error.
    EXPECT_FALSE(C.EsDobleStock(1, 99999999));
    EXPECT_FALSE(C.UsaUbicaciones(1, 99999999));
}

// Narrows qEstanterias to no rows, then checks that RecargarListaEstanterias restores the SQL from
// SqlEstanterias, the full row count and the field labels.
TEST_F(DatosComunesDemo, ReloadingTheLocationsBringsBackTheWholeList) {
    TDatosComunes &C = *Modulos.Comunes;
    C.qEstanterias->open();
    const int Todas = C.qEstanterias->recordCount();
    QStringList Estrecha = C.qEstanterias->sql();
    // The condition goes before the SQL's last line, so that line stays last; the test then
    // expects an empty result.
    Estrecha.insert(Estrecha.size() - 1, " AND (ESTANTERIAS.IDESTANTERIAS = -1)");
    C.qEstanterias->close();
    C.qEstanterias->setSql(Estrecha);
    C.qEstanterias->open();
    EXPECT_TRUE(C.qEstanterias->isEmpty());
    RecargarListaEstanterias();
    EXPECT_EQ(C.qEstanterias->sql(), TDatosComunes::SqlEstanterias());
    EXPECT_EQ(C.qEstanterias->recordCount(), Todas);
    // The label shows that the field setup is applied again after the SQL is replaced.
    EXPECT_EQ(C.qEstanterias->fieldByName("CODIGO").displayLabel(), "Cod Almacen");
}

// With both currencies equal (1 and 1), the rate comes back 1, the symbol empty, and the price and
// quantity decimals equal the session globals. Preloading -1 and 'x' shows that the outputs were
// actually written.
TEST_F(DatosComunesDemo, CurrencyDataOfOneCurrencyNeedsNoRate) {
    double Cambio = 0;
    int DecMoneda = -1, DecCambio = -1, DecPorcentaje = -1, DecCantidad = -1, DecPrecio = -1;
    QString Simbolo = "x";
    DatosMonedas(1, 1, Cambio, DecMoneda, DecCambio, Simbolo, DecPorcentaje, DecCantidad, DecPrecio, true);
    EXPECT_EQ(Cambio, 1.0);
    EXPECT_EQ(Simbolo, "");
    EXPECT_EQ(DecPrecio, DecimalesPrecio);
    EXPECT_EQ(DecCantidad, DecimalesCantidad);
    // No dialog was shown for a single-currency case.
    EXPECT_EQ(Respuestas->count(), 0);
}

} // namespace
