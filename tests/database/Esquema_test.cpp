/*
 * Checks that the test database uses SQL dialect 1 and the UTF8 character set, reading each
 * setting through a helper that runs one query in its own transaction and returns the first column
 * of the first row.
 */
#include "database/EsquemaBaseDatos.h"
#include "database/ScriptSql.h"
#include "platform/fb/FbStatement.h"
#include "platform/fb/FbTransaction.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

QVariant unValor(fb::Attachment &a, const QString &sql) {
    fb::Transaction t(a);
    t.start();
    fb::Statement s(a, t, sql);
    s.open();
    EXPECT_TRUE(s.fetch()) << sql.toStdString();
    return s.value(0);
}

} // namespace

TEST(Esquema, LaBaseEsDialectoUnoYUtf8) {
    TestDatabase db;
    auto a = db.attach();
    EXPECT_EQ(unValor(*a, "SELECT MON$SQL_DIALECT FROM MON$DATABASE").toInt(), 1);
    EXPECT_EQ(unValor(*a, "SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE").toString(), "UTF8");
    // In dialect 1, double quotes delimit string literals rather than identifiers, so this
    // concatenation yields a string.
    EXPECT_EQ(unValor(*a, "SELECT \"lit\" || \"eral\" FROM RDB$DATABASE").toString(), "literal");
}
