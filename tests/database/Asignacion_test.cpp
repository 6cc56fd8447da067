// PRASIGNARPTESALMACENZEMBRIO run directly on a real database, installed
// from the program's resource text.

#include "database/ProcedimientoAsignacion.h"
#include "platform/fb/FbError.h"
#include "platform/fb/FbStatement.h"
#include "platform/fb/FbTransaction.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <set>
#include <tuple>

namespace {

using Colocacion = std::tuple<int, int, QString>; // movement, location, letter code

const int usuario = 7;

// Group 1, company 1. Warehouse 1 with locations 11 and 12, warehouse 3
// with locations 31 and 32 (where article 4 sits at both). Articles:
//   1 A001  at location 11 of warehouse 1
//   2 A002  no location row anywhere
//   3 A003  at location 12 of warehouse 1, with quantity 0
//   4 A004  at locations 31 and 32 of warehouse 3
//   5 B001  group 2, same warehouse (must never be touched)
void cargarFixture(fb::Attachment &a) {
    // The whole fixture is inserted and committed in one transaction, so each later procedure call
    // runs in a transaction of its own that sees every row.
    fb::Transaction t(a);
    t.start();
    const char *sentencias[] = {
        "INSERT INTO EMPRESAS (IDEMPRESAS, CODIGO, NOMBRE, GRUPOEMPRESAS, DOBLESTOCK, UBICACIONES) "
        "VALUES (1, 'E1', 'Empresa uno', 1, 0, 1)",
        "INSERT INTO EMPRESAS (IDEMPRESAS, CODIGO, NOMBRE, GRUPOEMPRESAS, DOBLESTOCK, UBICACIONES) "
        "VALUES (2, 'E2', 'Empresa dos', 2, 0, 1)",
        "INSERT INTO ALMACENES (IDALMACENES, CODIGO, NOMBRE, GRUPOEMPRESAS, ID_ESTANTERIAS) VALUES (1, "
        "'001', 'Uno', 1, 1)",
        "INSERT INTO ALMACENES (IDALMACENES, CODIGO, NOMBRE, GRUPOEMPRESAS, ID_ESTANTERIAS) VALUES (3, "
        "'003', 'Tres', 1, 1)",
        "INSERT INTO ESTANTERIAS (IDESTANTERIAS, ID_ALMACEN, ESTANTERIA, FECHAALTA, USUARIOALTA) "
        "VALUES (11, 1, 'A01', 'NOW', 1)",
        "INSERT INTO ESTANTERIAS (IDESTANTERIAS, ID_ALMACEN, ESTANTERIA, FECHAALTA, USUARIOALTA) "
        "VALUES (12, 1, 'A02', 'NOW', 1)",
        "INSERT INTO ESTANTERIAS (IDESTANTERIAS, ID_ALMACEN, ESTANTERIA, FECHAALTA, USUARIOALTA) "
        "VALUES (31, 3, 'B01', 'NOW', 1)",
        "INSERT INTO ESTANTERIAS (IDESTANTERIAS, ID_ALMACEN, ESTANTERIA, FECHAALTA, USUARIOALTA) "
        "VALUES (32, 3, 'B02', 'NOW', 1)",
        "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (1, 'A001', 'Uno', 1)",
        "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (2, 'A002', 'Dos', 1)",
        "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (3, 'A003', 'Tres', 1)",
        "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (4, 'A004', 'Cuatro', 1)",
        "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (5, 'B001', 'Otro grupo', "
        "2)",
        "INSERT INTO ALMACENESTANTERIA (ID_ESTANTERIAS, ID_ARTICULO, CANTIDADSTOCK1, CANTIDADSTOCK2) VALUES "
        "(11, 1, 5, 0)",
        "INSERT INTO ALMACENESTANTERIA (ID_ESTANTERIAS, ID_ARTICULO, CANTIDADSTOCK1, CANTIDADSTOCK2) VALUES "
        "(12, 3, 0, 0)",
        "INSERT INTO ALMACENESTANTERIA (ID_ESTANTERIAS, ID_ARTICULO, CANTIDADSTOCK1, CANTIDADSTOCK2) VALUES "
        "(31, 4, 1, 0)",
        "INSERT INTO ALMACENESTANTERIA (ID_ESTANTERIAS, ID_ARTICULO, CANTIDADSTOCK1, CANTIDADSTOCK2) VALUES "
        "(32, 4, 1, 0)",
        "INSERT INTO ALMACENESTANTERIA (ID_ESTANTERIAS, ID_ARTICULO, CANTIDADSTOCK1, CANTIDADSTOCK2) VALUES "
        "(11, 5, 1, 0)",
    };
    // The statements run in array order, which inserts companies and warehouses before locations,
    // articles before their location rows, and so every referenced row before the rows that
    // reference it.
    for (const char *s : sentencias)
        fb::executeImmediate(a, t, s);

    // One stock movement to insert; the expected sets in TablaDeCasos show type 1 placed as C, 22
    // as DC, 20 as DV, 5 as ET and 6 as ST, while type 7 is never placed.
    struct Mov {
        int id, empresa, almacen, articulo, tipo;
        double q1, q2;
        const char *descripcion;
    };
    const Mov movimientos[] = {
        {101, 1, 1, 1, 1, 5, 1, "Compra de cinco"},          // placed: C
        {102, 1, 1, 1, 7, 3, 0, "Regularización"},           // unknown type: skipped
        {103, 1, 1, 1, 22, -2, 0, "Devolución a proveedor"}, // placed: DC
        {104, 1, 1, 1, 2, -4, 0, "Ya colocada en parte"},    // already at location 11: skipped
        {105, 1, 1, 1, 20, 1, 0, "Devolución de cliente"},   // placed: DV, after the skipped ones
        {201, 1, 1, 2, 2, -1, 0, "Sin ubicación"},           // article without location: skipped
        {301, 1, 1, 3, 5, 8, 0, "Traspaso de entrada"},      // location holding 0: placed, ET
        {302, 1, 1, 3, 6, -2, 0, "Traspaso de salida"},      // placed, ST
        {401, 1, 3, 4, 3, 2, 0, "Entrada en dos sitios"},    // two locations: error
        {501, 2, 1, 5, 4, -1, 0, "Otro grupo"},              // other group and company
    };
    // Prepared once and executed once per array element with its parameters rebound, so all ten
    // movements share one statement.
    fb::Statement ins(
        a, t,
        "INSERT INTO MOVIMIENTOSALMACEN (IDMOVIMIENTOSALMACEN, EMPRESA, ALMACEN, ARTICULO, TIPOMOVIMIENTO, "
        "FECHAMOVIMIENTO, CANTIDADSTOCK1, CANTIDADSTOCK2, DESCRIPCION) "
        "VALUES (:ID, :EMPRESA, :ALMACEN, :ARTICULO, :TIPO, :FECHA, :Q1, :Q2, :DESCRIPCION)");
    // Counts inserted rows so that each movement gets a distinct time in array order: movement 101
    // lands one hour after the base time, 105 five hours after it and 501 ten hours after it.
    int n = 0;
    for (const Mov &m : movimientos) {
        ins.setParam("ID", m.id);
        ins.setParam("EMPRESA", m.empresa);
        ins.setParam("ALMACEN", m.almacen);
        ins.setParam("ARTICULO", m.articulo);
        ins.setParam("TIPO", m.tipo);
        ins.setParam("FECHA", QDateTime(QDate(2024, 3, 1), QTime(8, 0)).addSecs(3600 * ++n));
        ins.setParam("Q1", m.q1);
        ins.setParam("Q2", m.q2);
        ins.setParam("DESCRIPCION", QString::fromUtf8(m.descripcion));
        ins.execute();
    }
    // Part of movement 104 is already at location 11.
    fb::executeImmediate(a, t,
                         "INSERT INTO MOVIMIENTOESTANTERIAS (IDMOVIMIENTOESTANTERIAS, ID_MOVIMIENTOALMACEN, "
                         "ID_ESTANTERIAS, CANTIDADSTOCK1, CANTIDADSTOCK2, TIPOMOVIMIENTO, FECHAMOVIMIENTO, "
                         "USUARIOMOVIMIENTO) VALUES (900, 104, 11, -1, 0, 'V', 'NOW', 1)");
    // Moves the generator above the fixture's hand-picked id 900, so ids the procedure draws start
    // at 1001 and the check in ColocaElMovimientoEntero can require a value above 1000.
    fb::executeImmediate(a, t, "SET GENERATOR GENIDMOVIMIENTOESTANTERIAS TO 1000");
    t.commit();
}

// Runs the procedure inside the caller's transaction, leaving commit to the caller; INICIO and FIN
// are QVariant so the table can pass both strings and a default-constructed QVariant. Company and
// group default to 1, the fixture's own, and no test overrides them.
void asignar(fb::Attachment &a, fb::Transaction &t, const QVariant &inicio, const QVariant &fin, int almacen,
             int empresa = 1, int grupo = 1) {
    fb::Statement s(
        a, t,
        "EXECUTE PROCEDURE PRASIGNARPTESALMACENZEMBRIO(:INICIO, :FIN, :EMPRESA, :GRUPO, :ALMACEN, "
        ":USUARIO)");
    s.setParam("INICIO", inicio);
    s.setParam("FIN", fin);
    s.setParam("EMPRESA", empresa);
    s.setParam("GRUPO", grupo);
    s.setParam("ALMACEN", almacen);
    s.setParam("USUARIO", usuario);
    s.execute();
}

// The rows the procedure inserted (the one of the fixture excluded).
std::set<Colocacion> insertadas(fb::Attachment &a) {
    // Reading in a fresh transaction returns only committed rows, so an uncommitted call in
    // another transaction adds nothing here.
    fb::Transaction t(a);
    t.start();
    fb::Statement s(a, t,
                    "SELECT ID_MOVIMIENTOALMACEN, ID_ESTANTERIAS, TIPOMOVIMIENTO FROM MOVIMIENTOESTANTERIAS "
                    "WHERE IDMOVIMIENTOESTANTERIAS <> 900");
    s.open();
    std::set<Colocacion> r;
    // The set makes the comparison independent of row order, and trimmed strips any padding around
    // the letter code so that it compares equal to "C" or "DC".
    while (s.fetch())
        r.insert({s.value(0).toInt(), s.value(1).toInt(), s.value(2).toString().trimmed()});
    return r;
}

class AsignacionTest : public ::testing::Test {
protected:
    // Each test gets a new database with the fixture loaded; conexion is declared after db, so it
    // is destroyed first.
    void SetUp() override {
        conexion = db.attach();
        cargarFixture(*conexion);
    }
    TestDatabase db;
    std::unique_ptr<fb::Attachment> conexion;
};

// One row of the case table: the article code range from inicio to fin, the warehouse and the
// placements expected afterwards.
struct Caso {
    const char *nombre;
    QVariant inicio, fin;
    int almacen;
    std::set<Colocacion> esperadas;
};

TEST_F(AsignacionTest, TablaDeCasos) {
    const std::set<Colocacion> articuloUno = {{101, 11, "C"}, {103, 11, "DC"}, {105, 11, "DV"}};
    const std::set<Colocacion> articuloTres = {{301, 12, "ET"}, {302, 12, "ST"}};
    std::set<Colocacion> ambos = articuloUno;
    ambos.insert(articuloTres.begin(), articuloTres.end());
    // With A001 to A003 in warehouse 3 nothing is placed and no error is raised, because articles
    // 1 to 3 have no location there and A004, the article at two locations, lies outside the
    // range.
    const Caso casos[] = {
        // Known types at the only location; unknown type and already placed
        // movement skipped without stopping the later ones.
        {"un articulo", "A001", "A001", 1, articuloUno},
        // A location row holding 0 still receives movements.
        {"ubicacion a cero", "A003", "A003", 1, articuloTres},
        // An article without location places nothing, also after one that had.
        {"rango con articulo sin ubicacion", "A001", "A003", 1, ambos},
        {"sin ubicacion", "A002", "A002", 1, {}},
        // Empty or null ends: every article of the group, none of group 2.
        {"extremos vacios", "", "", 1, ambos},
        {"extremos nulos", QVariant(), QVariant(), 1, ambos},
        {"solo fin", "", "A001", 1, articuloUno},
        {"otro almacen sin movimientos", "A001", "A003", 3, {}},
    };
    // Each case builds its own database instead of using conexion, because placements persist and
    // a second run over the same movements inserts nothing, so a shared database would make later
    // cases depend on earlier ones.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        TestDatabase propia;
        auto a = propia.attach();
        cargarFixture(*a);
        fb::Transaction t(*a);
        t.start();
        asignar(*a, t, c.inicio, c.fin, c.almacen);
        t.commit();
        EXPECT_EQ(insertadas(*a), c.esperadas);
    }
}

TEST_F(AsignacionTest, ColocaElMovimientoEnteroConSuCodigoUsuarioYDescripcion) {
    fb::Transaction t(*conexion);
    t.start();
    asignar(*conexion, t, "A001", "A001", 1);
    t.commit();

    fb::Transaction l(*conexion);
    l.start();
    fb::Statement s(*conexion, l,
                    "SELECT ME.CANTIDADSTOCK1, ME.CANTIDADSTOCK2, ME.TIPOMOVIMIENTO, ME.USUARIOMOVIMIENTO, "
                    "ME.OBSERVACIONES, ME.FECHAMOVIMIENTO, M.FECHAMOVIMIENTO, ME.ID_ARTICULO, "
                    "ME.IDMOVIMIENTOESTANTERIAS FROM MOVIMIENTOESTANTERIAS ME "
                    "JOIN MOVIMIENTOSALMACEN M ON M.IDMOVIMIENTOSALMACEN = ME.ID_MOVIMIENTOALMACEN "
                    "WHERE ME.ID_MOVIMIENTOALMACEN = 101");
    s.open();
    // Movement 101 gets exactly one row, carrying both quantities of the movement (5 and 1)
    // together with its letter code, user, description, date, article and an id drawn from the
    // generator.
    ASSERT_TRUE(s.fetch());
    EXPECT_DOUBLE_EQ(s.value(0).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(s.value(1).toDouble(), 1.0);
    EXPECT_EQ(s.value(2).toString().trimmed(), "C");
    EXPECT_EQ(s.value(3).toInt(), usuario);
    EXPECT_EQ(s.value(4).toString(), "Compra de cinco");
    EXPECT_EQ(s.value(5).toDateTime(), s.value(6).toDateTime());
    EXPECT_EQ(s.value(7).toInt(), 1);    // filled from the stock movement
    EXPECT_GT(s.value(8).toInt(), 1000); // from GENIDMOVIMIENTOESTANTERIAS
    EXPECT_FALSE(s.fetch());
}

TEST_F(AsignacionTest, SegundaLlamadaNoInsertaNada) {
    for (int vez = 0; vez < 2; ++vez) {
        fb::Transaction t(*conexion);
        t.start();
        // Both runs cover every article of warehouse 1 and each commits before the next starts.
        asignar(*conexion, t, "", "", 1);
        t.commit();
    }
    // Five is the size of ambos: three rows for article 1 and two for article 3, so the second run
    // added none.
    EXPECT_EQ(insertadas(*conexion).size(), 5u);
}

TEST_F(AsignacionTest, ArticuloEnDosUbicacionesTerminaEnErrorSinInsertarNada) {
    fb::Transaction t(*conexion);
    t.start();
    try {
        // Article 1 has nothing in warehouse 3; article 4 fails after it.
        asignar(*conexion, t, "", "", 3);
        // Reached only if the procedure returns normally, which article 4 at locations 31 and 32
        // must prevent.
        FAIL() << "se esperaba el error de varias filas";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.text().contains("multiple rows in singleton select")) << e.text().toStdString();
    }
    // The transaction is still usable after the failed statement, and after this commit no
    // placement row is left.
    t.commit();
    EXPECT_TRUE(insertadas(*conexion).empty());
}

TEST_F(AsignacionTest, UnMovimientoNoSeColocaDosVecesEnLaMismaUbicacion) {
    fb::Transaction t(*conexion);
    t.start();
    // The row repeats the pair of movement 104 and location 11 already held by fixture row 900,
    // and the database itself must refuse it, whatever the procedure does.
    EXPECT_THROW(
        fb::executeImmediate(*conexion, t,
                             "INSERT INTO MOVIMIENTOESTANTERIAS (ID_MOVIMIENTOALMACEN, ID_ESTANTERIAS, "
                             "CANTIDADSTOCK1, CANTIDADSTOCK2, TIPOMOVIMIENTO, FECHAMOVIMIENTO, "
                             "USUARIOMOVIMIENTO) VALUES (104, 11, -3, 0, 'V', 'NOW', 1)"),
        fb::Error);
}

// Two users assigning the same article at the same time: the second call
// fails at once and leaves nothing; once the first is committed a new call
// finds everything placed.
TEST_F(AsignacionTest, DosConexionesALaVezNuncaColocanDosVecesUnMovimiento) {
    // A second attachment to the same database file, so the two calls run on separate connections
    // at the same time.
    auto otra = db.attach();
    fb::Transaction t1(*conexion);
    fb::Transaction t2(*otra);
    t1.start();
    t2.start();
    // t1 stays uncommitted here, so its placements for article 1 are still pending when the second
    // call runs.
    asignar(*conexion, t1, "A001", "A001", 1);
    bool segundaFallo = false;
    try {
        asignar(*otra, t2, "A001", "A001", 1);
    } catch (const fb::Error &e) {
        segundaFallo = true;
        // Any of these three error conditions counts as the expected conflict.
        EXPECT_TRUE(e.isRecordInUse() || e.hasCode(335544665) || e.hasCode(335544349))
            << e.text().toStdString();
    }
    EXPECT_TRUE(segundaFallo);
    // t2 inserted nothing, so committing it before t1 leaves only the first call's rows.
    t2.commit();
    t1.commit();

    fb::Transaction t3(*otra);
    t3.start();
    // After both commits the third call must find movements 101, 103 and 105 already placed and
    // add nothing.
    asignar(*otra, t3, "A001", "A001", 1);
    t3.commit();

    fb::Transaction l(*conexion);
    l.start();
    fb::Statement s(
        *conexion, l,
        "SELECT COUNT(*) FROM (SELECT ID_MOVIMIENTOALMACEN, ID_ESTANTERIAS FROM MOVIMIENTOESTANTERIAS "
        "GROUP BY ID_MOVIMIENTOALMACEN, ID_ESTANTERIAS HAVING COUNT(*) > 1)");
    s.open();
    ASSERT_TRUE(s.fetch());
    EXPECT_EQ(s.value(0).toInt(), 0);
    // Three rows: article 1's placements, inserted once, by the first call.
    EXPECT_EQ(insertadas(*conexion).size(), 3u);
}

TEST(ProcedimientoAsignacion, TextoEnDialectoUnoYReinstalable) {
    const QString texto = ProcedimientoAsignacion::texto();
    // Starting with CREATE OR ALTER lets the same text install the procedure over an existing
    // copy, which the last check relies on.
    EXPECT_TRUE(texto.startsWith("CREATE OR ALTER PROCEDURE PRASIGNARPTESALMACENZEMBRIO"));
    EXPECT_TRUE(texto.contains("\"\"")); // the empty string as two double quotes
    // No single quote may appear anywhere in the text.
    EXPECT_FALSE(texto.contains('\''));
    EXPECT_EQ(ProcedimientoAsignacion::permiso(),
              "GRANT EXECUTE ON PROCEDURE PRASIGNARPTESALMACENZEMBRIO TO PUBLIC;");
    TestDatabase db;
    auto a = db.attach();
    // Already installed by the fixture: installing again alters it.
    EXPECT_NO_THROW(ProcedimientoAsignacion::instalar(*a));
}

} // namespace
