// Meanings of the family procedures the module calls: PRDOBLESTOCK,
// PRUBICACIONES and PRBUSCARDIFERENCIASZEMBRIOS, on a small fixture.

#include "platform/fb/FbStatement.h"
#include "platform/fb/FbTransaction.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <map>

namespace {

// A fixture for the stored procedures that hold stock in a second unit, track locations and report
// what is still unplaced. SetUp inserts two companies and three articles with different flag
// combinations into one open transaction. The helpers all work through that same transaction `t`,
// so every test sees the fixture rows and its own inserts without committing. `ejecutar` calls
// PRDOBLESTOCK or PRUBICACIONES, while `movimiento` and `colocado` insert warehouse movements and
// their placements on shelves. `diferencias` then reads PRBUSCARDIFERENCIASZEMBRIOS back as a map
// keyed by movement id. SetUp must run before any helper, since the helpers dereference `conexion`
// and `t`.
class ProcedimientosFamiliaTest : public ::testing::Test {
protected:
    void SetUp() override {
        conexion = db.attach();
        t = std::make_unique<fb::Transaction>(*conexion);
        t->start();
        // Article 3 has NULL flags, so the procedures must read a missing flag as 0; company 2 and
        // article 2 carry explicit zeros.
        const char *sentencias[] = {
            // Company 1 with double stock and locations, company 2 without.
            "INSERT INTO EMPRESAS (IDEMPRESAS, CODIGO, GRUPOEMPRESAS, DOBLESTOCK, UBICACIONES) VALUES (1, "
            "'E1', 1, 1, 1)",
            "INSERT INTO EMPRESAS (IDEMPRESAS, CODIGO, GRUPOEMPRESAS, DOBLESTOCK, UBICACIONES) VALUES (2, "
            "'E2', 1, 0, 0)",
            "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, GRUPOEMPRESAS, DOBLESTOCK, UBICACIONES) VALUES (1, "
            "'A1', 1, 1, 1)",
            "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, GRUPOEMPRESAS, DOBLESTOCK, UBICACIONES) VALUES (2, "
            "'A2', 1, 0, 0)",
            "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, GRUPOEMPRESAS, DOBLESTOCK, UBICACIONES) "
            "VALUES (3, 'A3', 1, NULL, NULL)",
        };
        for (const char *s : sentencias)
            fb::executeImmediate(*conexion, *t, s);
    }

    // EXECUTE PROCEDURE returns one output row, and the pair holds its first two output columns in
    // that order. For PRDOBLESTOCK they are (company, article); for PRUBICACIONES they are
    // (article, company), as the test cases record.
    std::pair<int, int> ejecutar(const QString &procedimiento, int empresa, int articulo) {
        fb::Statement s(*conexion, *t, QStringLiteral("EXECUTE PROCEDURE %1(:E, :A)").arg(procedimiento));
        s.setParam("E", empresa);
        s.setParam("A", articulo);
        s.execute();
        return {s.value(0).toInt(), s.value(1).toInt()};
    }

    // Each movement's timestamp is a fixed base plus `id` days, so a higher id is always later.
    // The description "Movimiento <id>" lets a test check that DESCRIPCION passes through
    // unchanged.
    void movimiento(int id, int empresa, int almacen, int articulo, int tipo, double q1, double q2) {
        fb::Statement s(*conexion, *t,
                        "INSERT INTO MOVIMIENTOSALMACEN (IDMOVIMIENTOSALMACEN, EMPRESA, ALMACEN, ARTICULO, "
                        "TIPOMOVIMIENTO, FECHAMOVIMIENTO, CANTIDADSTOCK1, CANTIDADSTOCK2, DESCRIPCION) "
                        "VALUES (:ID, :E, :AL, :AR, :T, :F, :Q1, :Q2, :D)");
        s.setParam("ID", id);
        s.setParam("E", empresa);
        s.setParam("AL", almacen);
        s.setParam("AR", articulo);
        s.setParam("T", tipo);
        s.setParam("F", QDateTime(QDate(2024, 5, 1), QTime(10, 0)).addDays(id));
        s.setParam("Q1", q1);
        s.setParam("Q2", q2);
        s.setParam("D", QStringLiteral("Movimiento %1").arg(id));
        s.execute();
    }

    // Records `q1`/`q2` of movement `movimiento` as placed at location `ubicacion`. The type, time
    // and user are fixed, because the procedures under test only sum the quantities.
    void colocado(int movimiento, int ubicacion, double q1, double q2) {
        fb::Statement s(
            *conexion, *t,
            "INSERT INTO MOVIMIENTOESTANTERIAS (ID_MOVIMIENTOALMACEN, ID_ESTANTERIAS, CANTIDADSTOCK1, "
            "CANTIDADSTOCK2, TIPOMOVIMIENTO, FECHAMOVIMIENTO, USUARIOMOVIMIENTO) "
            "VALUES (:M, :U, :Q1, :Q2, 'C', 'NOW', 1)");
        s.setParam("M", movimiento);
        s.setParam("U", ubicacion);
        s.setParam("Q1", q1);
        s.setParam("Q2", q2);
        s.execute();
    }

    // One output row of PRBUSCARDIFERENCIASZEMBRIOS: the movement's quantity, the amount already
    // placed at locations, and what is left over.
    struct Diferencia {
        int tipo;
        double movimiento, ubicaciones, diferencia;
        QString descripcion;
    };
    // Columns are looked up by name, so the procedure's column order does not matter. Because rows
    // are keyed by IDMOVIMIENTO, the ORDER BY has no effect on callers, and a repeated id would
    // keep only its last row.
    std::map<int, Diferencia> diferencias(int empresa, int articulo, int almacen) {
        fb::Statement s(*conexion, *t,
                        "SELECT PRBUSCARDIFERENCIASZEMBRIOS.* FROM PRBUSCARDIFERENCIASZEMBRIOS(:PAREMPRESA, "
                        ":PARARTICULO, :PARALMACEN) ORDER BY FECHAMOVIMIENTO DESC");
        s.setParam("PAREMPRESA", empresa);
        s.setParam("PARARTICULO", articulo);
        s.setParam("PARALMACEN", almacen);
        s.open();
        std::map<int, Diferencia> r;
        while (s.fetch())
            r[s.value(s.columnIndex("IDMOVIMIENTO")).toInt()] = {
                s.value(s.columnIndex("TIPOMOVIMIENTO")).toInt(),
                s.value(s.columnIndex("CANTIDADMOVIMIENTO")).toDouble(),
                s.value(s.columnIndex("CANTIDADENUBICACIONES")).toDouble(),
                s.value(s.columnIndex("CANTIDADDIFERENCIA")).toDouble(),
                s.value(s.columnIndex("DESCRIPCION")).toString()};
        return r;
    }

    // Members are destroyed in reverse order, so the transaction ends first, then the attachment,
    // and the database last.
    TestDatabase db;
    std::unique_ptr<fb::Attachment> conexion;
    std::unique_ptr<fb::Transaction> t;
};

// Traced example: company 1 with article 2 gives PRDOBLESTOCK (1, 0), which is the company's flag
// then the article's. PRUBICACIONES gives (0, 1), which is the article's flag then the company's.
// Unknown ids return zeros rather than failing.
TEST_F(ProcedimientosFamiliaTest, DobleStockYUbicacionesDeEmpresaYArticulo) {
    struct Caso {
        int empresa, articulo;
        std::pair<int, int> dobleStock;  // company, article
        std::pair<int, int> ubicaciones; // article, company
    };
    const Caso casos[] = {
        {1, 1, {1, 1}, {1, 1}},  {1, 2, {1, 0}, {0, 1}},
        {2, 1, {0, 1}, {1, 0}},  {1, 3, {1, 0}, {0, 1}}, // null flags read as 0
        {9, 99, {0, 0}, {0, 0}},                         // unknown ids
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "empresa " << c.empresa << " articulo " << c.articulo);
        EXPECT_EQ(ejecutar("PRDOBLESTOCK", c.empresa, c.articulo), c.dobleStock);
        EXPECT_EQ(ejecutar("PRUBICACIONES", c.empresa, c.articulo), c.ubicaciones);
    }
}

// The filter is company 2, article 2, warehouse 1. Movement 1 has 10 with nothing placed, so its
// difference is 10. Movement 2 has -4 with -1 placed, so its difference is -3. Movement 3 places 2
// + 4 = 6 of 6 and movement 7 moves 0, so neither is listed. Movements 4 to 6 fail the filter,
// which leaves exactly two rows.
TEST_F(ProcedimientosFamiliaTest, DiferenciasSonLoQueFaltaPorColocar) {
    movimiento(1, 2, 1, 2, 1, 10, 0); // unplaced
    movimiento(2, 2, 1, 2, 2, -4, 0); // partly placed: -1 at a location
    movimiento(3, 2, 1, 2, 1, 6, 0);  // wholly placed over two locations
    movimiento(4, 2, 2, 2, 1, 7, 0);  // other warehouse
    movimiento(5, 1, 1, 2, 1, 7, 0);  // other company
    movimiento(6, 2, 1, 1, 1, 7, 0);  // other article
    movimiento(7, 2, 1, 2, 7, 0, 0);  // nothing to place
    colocado(2, 11, -1, 0);
    colocado(3, 11, 2, 0);
    colocado(3, 12, 4, 0);
    const auto d = diferencias(2, 2, 1);
    ASSERT_EQ(d.size(), 2u);
    ASSERT_TRUE(d.count(1));
    EXPECT_EQ(d.at(1).tipo, 1);
    EXPECT_DOUBLE_EQ(d.at(1).movimiento, 10);
    EXPECT_DOUBLE_EQ(d.at(1).ubicaciones, 0);
    EXPECT_DOUBLE_EQ(d.at(1).diferencia, 10);
    EXPECT_EQ(d.at(1).descripcion, "Movimiento 1");
    ASSERT_TRUE(d.count(2));
    EXPECT_EQ(d.at(2).tipo, 2);
    EXPECT_DOUBLE_EQ(d.at(2).movimiento, -4);
    EXPECT_DOUBLE_EQ(d.at(2).ubicaciones, -1);
    EXPECT_DOUBLE_EQ(d.at(2).diferencia, -3);
}

// A double-stock article of a double-stock company is counted in its second
// unit.
TEST_F(ProcedimientosFamiliaTest, DobleStockCuentaEnLaSegundaUnidad) {
    // Only the second quantity counts here. Movement 1 has 2 with 1 placed, so its difference is
    // 1. Movement 2 has 1 with 1 placed, so it drops out even though none of its first quantity
    // (12) is placed.
    movimiento(1, 1, 1, 1, 1, 24, 2);
    movimiento(2, 1, 1, 1, 1, 12, 1);
    colocado(1, 11, 12, 1);
    colocado(2, 11, 0, 1); // second unit wholly placed
    const auto d = diferencias(1, 1, 1);
    ASSERT_EQ(d.size(), 1u);
    ASSERT_TRUE(d.count(1));
    EXPECT_DOUBLE_EQ(d.at(1).movimiento, 2);
    EXPECT_DOUBLE_EQ(d.at(1).ubicaciones, 1);
    EXPECT_DOUBLE_EQ(d.at(1).diferencia, 1);
}

} // namespace
