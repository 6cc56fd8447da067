/*
 * Checks the demo database's contents: counts the screens need, location codes, stock balancing
 * against movements, placed and unplaced movements, and generators above the highest keys. The
 * database is built once for the whole suite in SetUpTestSuite and shared through static pointers,
 * so the tests only read from it. valor runs each query in a transaction of its own and returns
 * the first column of the first row, and contar turns that value into an int.
 */
#include "platform/fb/FbStatement.h"
#include "platform/fb/FbTransaction.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class DatosDemoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = new TestDatabase(TestDatabase::Contenido::Demo);
        // attach returns an owning pointer; release hands ownership to the static raw pointer,
        // which TearDownTestSuite deletes before the database.
        conexion_ = db_->attach().release();
    }
    static void TearDownTestSuite() {
        delete conexion_;
        delete db_;
    }

    static QVariant valor(const QString &sql) {
        fb::Transaction t(*conexion_);
        t.start();
        fb::Statement s(*conexion_, t, sql);
        s.open();
        // A query that returns no row records a failure that names its SQL.
        EXPECT_TRUE(s.fetch()) << sql.toStdString();
        return s.value(0);
    }
    static int contar(const QString &sql) { return valor(sql).toInt(); }

    static TestDatabase *db_;
    static fb::Attachment *conexion_;
};

TestDatabase *DatosDemoTest::db_ = nullptr;
fb::Attachment *DatosDemoTest::conexion_ = nullptr;

TEST_F(DatosDemoTest, CuentasQueHacenUtilesLasPantallas) {
    EXPECT_EQ(contar("SELECT COUNT(*) FROM GRUPOSEMPRESAS"), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM EMPRESAS"), 3);
    // More than eight warehouses in group 1, so the last ones go to "Mas >>".
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ALMACENES WHERE GRUPOEMPRESAS = 1"), 10);
    // At least one warehouse of group 1 must have ID_ESTANTERIAS equal to 0.
    EXPECT_GE(contar("SELECT COUNT(*) FROM ALMACENES WHERE GRUPOEMPRESAS = 1 AND ID_ESTANTERIAS = 0"), 1);
    EXPECT_GE(contar("SELECT COUNT(*) FROM INDICESUBICACIONES"), 5);
    EXPECT_GE(contar("SELECT COUNT(*) FROM ESTANTERIAS"), 200);
    EXPECT_GE(contar("SELECT COUNT(*) FROM ARTICULOS WHERE GRUPOEMPRESAS = 1"), 200);
    EXPECT_GE(contar("SELECT COUNT(*) FROM FAMILIASARTICULOS"), 10);
    EXPECT_GE(contar("SELECT COUNT(*) FROM GRUPOSFAMILIAS"), 3);
    EXPECT_GE(contar("SELECT COUNT(*) FROM ACTIVIDADESARTICULOS"), 3);
    EXPECT_GT(contar("SELECT COUNT(*) FROM ARTICULOS WHERE DOBLESTOCK = 1"), 0);
    EXPECT_GT(contar("SELECT COUNT(*) FROM ARTICULOS WHERE UBICACIONES = 0"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM USUARIOS WHERE USUARIO = 'SYSDBA'"), 1);
    // All four distinct report types in that range must be present.
    EXPECT_EQ(
        contar("SELECT COUNT(DISTINCT TIPOLISTADO) FROM LISTADOS WHERE TIPOLISTADO BETWEEN 7210 AND 7213"),
        4);
    // The counts match when every article has one characteristics row whose id equals the
    // article's id.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CARACTERISTICASARTICULO C JOIN ARTICULOS A "
                     "ON A.IDARTICULOS = C.IDCARACTERISTICASARTICULO"),
              contar("SELECT COUNT(*) FROM ARTICULOS"));
}

// Locations are the concatenation of their levels.
TEST_F(DatosDemoTest, CodigoDeUbicacionEsLaConcatenacionDeNiveles) {
    // COALESCE keeps a null level from turning the whole concatenation into null, which would hide
    // that location from the inequality.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTANTERIAS WHERE ESTANTERIA <> COALESCE(NIVEL_1, '') || "
                     "COALESCE(NIVEL_2, '') || COALESCE(NIVEL_3, '') || COALESCE(NIVEL_4, '') || "
                     "COALESCE(NIVEL_5, '')"),
              0);
}

// The stock of every article in every warehouse is its initial stock plus
// its movements.
TEST_F(DatosDemoTest, StockDeCadaAlmacenCuadraConLosMovimientos) {
    // %1 becomes 1 or 2 to check each stock column; COALESCE gives 0 for rows without movements,
    // and the 0.0001 tolerance absorbs rounding. Example: initial stock 10 with movements +5 and
    // -3 must show current stock 12.
    const QString descuadres =
        "SELECT COUNT(*) FROM ARTICULOSALMACEN AA WHERE "
        "ABS(AA.STOCKACTUAL%1 - AA.STOCKINICIAL%1 - COALESCE((SELECT SUM(M.CANTIDADSTOCK%1) FROM "
        "MOVIMIENTOSALMACEN M "
        "WHERE M.ARTICULO = AA.ARTICULOCARACTERISTICA AND M.ALMACEN = AA.ALMACEN), 0)) > 0.0001";
    EXPECT_EQ(contar(descuadres.arg(1)), 0);
    EXPECT_EQ(contar(descuadres.arg(2)), 0);
    // Every movement belongs to a stock row and to a company of its group.
    EXPECT_EQ(
        contar(
            "SELECT COUNT(*) FROM MOVIMIENTOSALMACEN M WHERE NOT EXISTS (SELECT 1 FROM ARTICULOSALMACEN AA "
            "WHERE AA.ARTICULOCARACTERISTICA = M.ARTICULO AND AA.ALMACEN = M.ALMACEN)"),
        0);
    EXPECT_EQ(
        contar("SELECT COUNT(*) FROM MOVIMIENTOSALMACEN M JOIN ALMACENES A ON A.IDALMACENES = M.ALMACEN "
               "JOIN EMPRESAS E ON E.IDEMPRESAS = M.EMPRESA WHERE E.GRUPOEMPRESAS <> A.GRUPOEMPRESAS"),
        0);
    // At least a thousand movements must exist.
    EXPECT_GE(contar("SELECT COUNT(*) FROM MOVIMIENTOSALMACEN"), 1000);
}

TEST_F(DatosDemoTest, MovimientosColocadosYSinColocar) {
    const int colocados = contar("SELECT COUNT(DISTINCT ID_MOVIMIENTOALMACEN) FROM MOVIMIENTOESTANTERIAS");
    EXPECT_GT(colocados, 100);
    // Between 100 distinct movements and the total count, so some movements are placed and the
    // rest are not.
    EXPECT_LT(colocados, contar("SELECT COUNT(*) FROM MOVIMIENTOSALMACEN"));
    // The trigger filled the article of every placed movement.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM MOVIMIENTOESTANTERIAS ME JOIN MOVIMIENTOSALMACEN M "
                     "ON M.IDMOVIMIENTOSALMACEN = ME.ID_MOVIMIENTOALMACEN "
                     "WHERE ME.ID_ARTICULO IS NULL OR ME.ID_ARTICULO <> M.ARTICULO"),
              0);
    // Placed movements sit at a location of their own warehouse that holds
    // the article.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM MOVIMIENTOESTANTERIAS ME "
                     "JOIN MOVIMIENTOSALMACEN M ON M.IDMOVIMIENTOSALMACEN = ME.ID_MOVIMIENTOALMACEN "
                     "JOIN ESTANTERIAS E ON E.IDESTANTERIAS = ME.ID_ESTANTERIAS "
                     "WHERE E.ID_ALMACEN <> M.ALMACEN OR NOT EXISTS (SELECT 1 FROM ALMACENESTANTERIA AE "
                     "WHERE AE.ID_ESTANTERIAS = ME.ID_ESTANTERIAS AND AE.ID_ARTICULO = M.ARTICULO)"),
              0);
    // Exactly one article sits at two locations of one warehouse.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM (SELECT AE.ID_ARTICULO, E.ID_ALMACEN FROM ALMACENESTANTERIA AE "
                     "JOIN ESTANTERIAS E ON E.IDESTANTERIAS = AE.ID_ESTANTERIAS "
                     "GROUP BY AE.ID_ARTICULO, E.ID_ALMACEN HAVING COUNT(*) > 1)"),
              1);
    // Some location rows hold nothing.
    EXPECT_GT(
        contar("SELECT COUNT(*) FROM ALMACENESTANTERIA WHERE CANTIDADSTOCK1 = 0 AND CANTIDADSTOCK2 = 0"), 0);
}

// GEN_ID with increment 0 reads a generator's current value without advancing it, and that value
// must be at least the highest key so the next generated id is above every existing one.
TEST_F(DatosDemoTest, GeneradoresPorEncimaDeLasClaves) {
    const std::pair<const char *, const char *> claves[] = {
        {"GENIDESTANTERIAS", "SELECT MAX(IDESTANTERIAS) FROM ESTANTERIAS"},
        {"GENIDINDICESUBICACIONES", "SELECT MAX(IDINDICESUBICACIONES) FROM INDICESUBICACIONES"},
        {"GENIDMOVIMIENTOESTANTERIAS", "SELECT MAX(IDMOVIMIENTOESTANTERIAS) FROM MOVIMIENTOESTANTERIAS"},
        {"GENIDLISTADOS", "SELECT MAX(IDLISTADOS) FROM LISTADOS"},
        {"GENIDPREFERENCIASUSUARIOS", "SELECT MAX(IDPREFERENCIASUSUARIOS) FROM PREFERENCIASUSUARIOS"},
        {"GENIDMOVIMIENTOSALMACEN", "SELECT MAX(IDMOVIMIENTOSALMACEN) FROM MOVIMIENTOSALMACEN"},
    };
    for (const auto &[generador, maximo] : claves)
        EXPECT_GE(contar(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(generador)),
                  contar(maximo))
            << generador;
}

} // namespace
