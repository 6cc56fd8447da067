// Query, editable dataset, stored procedure and plain statement on a real
// embedded database.

#include "DataTestDatabase.h"

#include "platform/data/DataError.h"
#include "platform/data/EditableDataSet.h"
#include "platform/data/Query.h"
#include "platform/data/SqlStatement.h"
#include "platform/data/StoredProc.h"
#include "platform/fb/FbError.h"

#include <gtest/gtest.h>

using namespace data;

namespace {

// The base fixture commits each definition on its own and puts all INSERTs in one transaction.
class SqlTest : public datatest::DataDatabaseTest {
protected:
    QStringList schema() const override {
        QStringList s = {
            "CREATE TABLE ALMACENES (ID INTEGER NOT NULL PRIMARY KEY, CODIGO CHAR(6), NOMBRE VARCHAR(40))",
            "CREATE TABLE ESTANTERIAS (IDESTANTERIAS INTEGER NOT NULL PRIMARY KEY, ID_ALMACEN INTEGER, "
            "ESTANTERIA VARCHAR(20), CANTIDAD DOUBLE PRECISION, IMPORTE NUMERIC(15,2), FECHAALTA DATE)",
            "CREATE GENERATOR GENIDESTANTERIAS",
            "CREATE PROCEDURE PRSUMA (A INTEGER, B INTEGER) RETURNS (SUMA INTEGER, TEXTO VARCHAR(20)) AS "
            "BEGIN IF (A < 0) THEN EXCEPTION EXNEGATIVO; SUMA = A + B; TEXTO = 'ok'; END",
        };
        // Inserting at index 3 creates the exception before the procedure that raises it, and
        // after the two tables and the generator.
        s.insert(3, "CREATE EXCEPTION EXNEGATIVO 'negativo'");
        s << "INSERT INTO ALMACENES VALUES (1, 'A1', 'Central')"
          << "INSERT INTO ALMACENES VALUES (2, 'B2', 'Norte')";
        // i % 2 + 1 sends odd i to warehouse 2 and even i to warehouse 1. For example, i = 3 gives
        // warehouse 2, 'E003' and CANTIDAD 4.5.
        for (int i = 1; i <= 250; ++i)
            s << QStringLiteral("INSERT INTO ESTANTERIAS VALUES (%1, %2, 'E%3', %4, %5, '2024-03-05')")
                     .arg(i)
                     .arg(i % 2 + 1)
                     .arg(i, 3, 10, QChar('0'))
                     .arg(i * 1.5)
                     .arg(i * 0.1);
        return s;
    }
    // Taking the SqlDataSet base lets Query and EditableDataSet share this setup with the
    // fixture's connection and transaction.
    void setUpQuery(SqlDataSet &q, const QString &sql) {
        q.setDatabase(&database);
        q.setTransaction(&transaction);
        q.setSqlText(sql);
    }
};

// Rows arrive in chunks of 100. Open fetches one chunk, setRecNo(150) pulls a second one to reach
// row 150, and last() pulls the rest, 250 in all.
TEST_F(SqlTest, QueryFetchesOnDemandInChunks) {
    Query q;
    setUpQuery(q, "SELECT * FROM ESTANTERIAS ORDER BY IDESTANTERIAS");
    q.open();
    EXPECT_EQ(q.rowsFetched(), 100);
    EXPECT_EQ(q.recordCount(), 100); // rows fetched so far, as the original counts them
    EXPECT_FALSE(q.allFetched());
    q.setRecNo(150);
    EXPECT_EQ(q.fieldByName("IDESTANTERIAS").asInteger(), 150);
    EXPECT_EQ(q.rowsFetched(), 200);
    q.last();
    EXPECT_EQ(q.recordCount(), 250);
    EXPECT_TRUE(q.allFetched());
    // A plain Query is read-only, so edit is refused.
    EXPECT_FALSE(q.canModify());
    q.first();
    EXPECT_THROW(q.edit(), DataError);
}

TEST_F(SqlTest, FieldsTypesOriginsAndTrimmedChar) {
    Query q;
    setUpQuery(q, "SELECT E.*, A.CODIGO, A.NOMBRE AS NOMBREALMACEN, E.CANTIDAD * 2 AS DOBLE\n"
                  "FROM ESTANTERIAS E INNER JOIN ALMACENES A ON A.ID = E.ID_ALMACEN\n"
                  "WHERE E.IDESTANTERIAS = :ID");
    // The lowercase name finds the :ID parameter. Row 3 is in warehouse 2, which has code 'B2'.
    q.paramByName("id").setValue(3);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("CODIGO").asString(), "B2"); // CHAR(6) without its blanks
    EXPECT_TRUE(q.fieldByName("CODIGO").fixedChar());
    EXPECT_EQ(q.fieldByName("IDESTANTERIAS").dataType(), FieldType::Integer);
    // NUMERIC(15,2) maps to Float and DATE to DateTime.
    EXPECT_EQ(q.fieldByName("IMPORTE").dataType(), FieldType::Float);
    EXPECT_EQ(q.fieldByName("FECHAALTA").dataType(), FieldType::DateTime);
    EXPECT_EQ(q.fieldByName("ESTANTERIA").size(), 20);
    struct {
        const char *field, *origin;
    } origins[] = {{"IDESTANTERIAS", "E.IDESTANTERIAS"},
                   {"CODIGO", "A.CODIGO"},
                   {"NOMBREALMACEN", "A.NOMBRE"},
                   {"DOBLE", ""}};
    // The origin is the table alias and the source column even when the field is renamed; a
    // computed column has no origin.
    for (const auto &o : origins)
        EXPECT_EQ(q.fieldByName(o.field).origin(), o.origin) << o.field;
    EXPECT_THROW(q.paramByName("NOPE"), DataError);
}

TEST_F(SqlTest, SqlChangeClosesAndTakesEffectKeepingFieldSettings) {
    Query q;
    setUpQuery(q, "SELECT IDESTANTERIAS, ESTANTERIA FROM ESTANTERIAS\nWHERE ID_ALMACEN = 1\nORDER BY 1");
    q.open();
    q.fieldByName("ESTANTERIA").setDisplayLabel("Ubicación");
    Field *f = &q.fieldByName("ESTANTERIA");
    // Index 1 is the second SQL line, the WHERE clause. Changing it closes and unprepares the
    // query.
    q.setSqlLine(1, "WHERE ID_ALMACEN = 2");
    EXPECT_FALSE(q.active());
    EXPECT_FALSE(q.prepared());
    q.open();
    // Warehouse 2 holds the odd IDs, so the first row is 1.
    EXPECT_EQ(q.fieldByName("IDESTANTERIAS").asInteger(), 1);
    // A field whose column is still selected keeps the same object, and so its display label,
    // across the change.
    EXPECT_EQ(&q.fieldByName("ESTANTERIA"), f);
    EXPECT_EQ(f->displayLabel(), "Ubicación");
    // A new select list drops the fields made for columns that went away.
    q.setSqlText("SELECT ID, NOMBRE FROM ALMACENES");
    q.open();
    EXPECT_EQ(q.fieldNames(), QStringList({"ID", "NOMBRE"}));
    // A field defined in code needs its column.
    q.close();
    // A field defined in code needs a matching column. Without one, open throws and the query
    // stays closed.
    q.addField("FALTA", FieldType::Integer);
    EXPECT_THROW(q.open(), DataError);
    EXPECT_FALSE(q.active());
}

TEST_F(SqlTest, UniDirectionalKeepsOnlyCurrentRows) {
    Query q;
    setUpQuery(q, "SELECT IDESTANTERIAS FROM ESTANTERIAS ORDER BY 1");
    q.setUniDirectional(true);
    q.open();
    int n = 0;
    for (; !q.eof(); q.next())
        ++n;
    EXPECT_EQ(n, 250);
    // Only a window of at most 100 rows is kept, though recNo still counts every row read.
    EXPECT_LE(q.rowCount(), 100);
    EXPECT_EQ(q.recNo(), 250);
    EXPECT_THROW(q.prior(), DataError);
}

TEST_F(SqlTest, HardCommitClosesQueriesAndRefreshSeesNewRows) {
    Query q;
    setUpQuery(q, "SELECT ID FROM ALMACENES ORDER BY ID");
    q.open();
    // exec runs in the same transaction as the query, so refresh sees the new row.
    exec("INSERT INTO ALMACENES VALUES (3, 'C3', 'Sur')");
    q.refresh();
    q.last();
    EXPECT_EQ(q.recordCount(), 3);
    // Committing closes every query open on the transaction.
    transaction.commit();
    EXPECT_FALSE(q.active());
}

TEST_F(SqlTest, EditableDataSetWritesWithOldParametersAndGenerator) {
    EditableDataSet t;
    setUpQuery(t, "SELECT * FROM ESTANTERIAS WHERE ID_ALMACEN = :ALMACEN ORDER BY IDESTANTERIAS");
    t.setInsertSql({"INSERT INTO ESTANTERIAS (IDESTANTERIAS, ID_ALMACEN, ESTANTERIA, CANTIDAD)",
                    "VALUES (:IDESTANTERIAS, :ALMACEN, :ESTANTERIA, :CANTIDAD)"});
    t.setModifySql({"UPDATE ESTANTERIAS SET IDESTANTERIAS = :IDESTANTERIAS, ESTANTERIA = :ESTANTERIA",
                    "WHERE IDESTANTERIAS = :OLD_IDESTANTERIAS"});
    t.setDeleteSql({"DELETE FROM ESTANTERIAS WHERE IDESTANTERIAS = :OLD_IDESTANTERIAS"});
    t.setRefreshSql({"SELECT * FROM ESTANTERIAS WHERE IDESTANTERIAS = :IDESTANTERIAS"});
    exec("SET GENERATOR GENIDESTANTERIAS TO 1000");
    // The generator is set to 1000 with step 1, so OnNewRecord gives the appended row 1001.
    t.generatorField() = {"IDESTANTERIAS", "GENIDESTANTERIAS", 1, GeneratorLink::ApplyEvent::OnNewRecord};
    t.paramByName("ALMACEN").setValue(2);
    t.open();
    t.append();
    EXPECT_EQ(t.fieldByName("IDESTANTERIAS").asInteger(), 1001);
    t.fieldByName("ESTANTERIA").setValue("NUEVA");
    t.fieldByName("CANTIDAD").setValue(4.5);
    t.fieldByName("ID_ALMACEN").setValue(2); // not written: the select's parameter is
    t.post();
    // FECHAALTA is not in the insert statement, and the refresh statement reread the stored row,
    // so it comes back null.
    EXPECT_EQ(t.fieldByName("FECHAALTA").isNull(), true); // refreshed from the row stored
    // Modify changes the key: OLD_ finds the row.
    t.edit();
    // The UPDATE finds the row through :OLD_IDESTANTERIAS, which still carries 1001 while the key
    // becomes 2000.
    t.fieldByName("IDESTANTERIAS").setValue(2000);
    t.fieldByName("ESTANTERIA").setValue("MOVIDA");
    t.post();
    // The check runs on the components' own connection and transaction, so it sees the uncommitted
    // update.
    fb::Statement check(database.attachment(), transaction.handle(),
                        "SELECT ESTANTERIA FROM ESTANTERIAS WHERE IDESTANTERIAS = 2000");
    check.open();
    ASSERT_TRUE(check.fetch());
    EXPECT_EQ(check.value(0).toString(), "MOVIDA");
    check.close();
    // Delete also uses the OLD_ key; reopening the check then finds no row.
    t.remove();
    check.open();
    EXPECT_FALSE(check.fetch());
    // OnPost generator only fills an empty key.
    t.generatorField().applyEvent = GeneratorLink::ApplyEvent::OnPost;
    t.append();
    EXPECT_TRUE(t.fieldByName("IDESTANTERIAS").isNull());
    t.post();
    // The OnPost generator draws only at post time, so this row gets 1002, the value after 1001.
    EXPECT_EQ(t.fieldByName("IDESTANTERIAS").asInteger(), 1002);
}

TEST_F(SqlTest, ServerErrorOnPostKeepsTheEdit) {
    EditableDataSet t;
    setUpQuery(t, "SELECT * FROM ALMACENES");
    t.setInsertSql({"INSERT INTO ALMACENES (ID, CODIGO) VALUES (:ID, :CODIGO)"});
    t.open();
    t.append();
    t.fieldByName("ID").setValue(1); // duplicate key
    // A server error on post comes through as fb::Error and leaves the dataset in Insert with its
    // values, so changing the key and posting again works.
    EXPECT_THROW(t.post(), fb::Error);
    EXPECT_EQ(t.state(), DataSetState::Insert);
    t.fieldByName("ID").setValue(9);
    t.post();
    // Two seeded rows plus the one inserted on retry.
    EXPECT_EQ(t.recordCount(), 3);
}

TEST_F(SqlTest, StoredProcParamsExecuteAndErrors) {
    StoredProc p;
    p.setDatabase(&database);
    p.setTransaction(&transaction);
    p.setStoredProcName("PRSUMA");
    p.prepare();
    // prepare reads the parameter list from the procedure: inputs A and B, then outputs SUMA and
    // TEXTO.
    EXPECT_EQ(p.params().names(), QStringList({"A", "B", "SUMA", "TEXTO"}));
    EXPECT_EQ(p.paramByName("suma").paramType(), ParamType::Output);
    p.paramByName("A").setValue(2);
    p.paramByName("B").setValue(40);
    p.execProc();
    EXPECT_EQ(p.paramByName("SUMA").asInteger(), 42);
    EXPECT_EQ(p.paramByName("TEXTO").asString(), "ok");
    p.paramByName("A").setValue(-1);
    // A negative A raises the procedure's exception, which comes through as a server error.
    EXPECT_THROW(p.execProc(), fb::Error);
    StoredProc bad;
    bad.setDatabase(&database);
    bad.setStoredProcName("PR; DROP TABLE ALMACENES");
    // A name that is not a plain procedure name is refused in prepare as a DataError, not a server
    // error.
    EXPECT_THROW(bad.prepare(), DataError);
}

TEST_F(SqlTest, SqlStatementRunsSelectsAndCommands) {
    SqlStatement s;
    s.setDatabase(&database);
    s.setTransaction(&transaction);
    s.setSqlText("UPDATE ALMACENES SET NOMBRE = :N WHERE ID = :ID");
    s.paramByName("N").setValue("Otro");
    s.paramByName("ID").setValue(2);
    s.execQuery();
    // An UPDATE reports rowsAffected; the new name is visible to the following SELECT in the same
    // transaction.
    EXPECT_EQ(s.rowsAffected(), 1);
    s.setSqlText("SELECT ID, NOMBRE FROM ALMACENES ORDER BY ID");
    s.execQuery();
    QStringList nombres;
    // For a SELECT, execQuery leaves the cursor on the first row, with next and eof to walk the
    // rest.
    for (; !s.eof(); s.next())
        nombres << s.value("NOMBRE").toString();
    EXPECT_EQ(nombres, QStringList({"Central", "Otro"}));
    EXPECT_THROW(s.value("NADA"), DataError);
}

TEST_F(SqlTest, SqlStatementIsDroppedWhenItsDatabaseDisconnects) {
    SqlStatement s;
    s.setDatabase(&database);
    s.setTransaction(&transaction);
    s.setSqlText("SELECT ID FROM ALMACENES");
    s.prepare();
    s.unprepare();
    s.prepare(); // preparing again must not stack a second disconnect handler
    ASSERT_TRUE(s.prepared());
    // Closing the database unprepares the statement, and execQuery after reopening prepares it
    // again.
    database.close();
    EXPECT_FALSE(s.prepared());
    database.open();
    s.execQuery();
    EXPECT_FALSE(s.eof());
}

} // namespace
