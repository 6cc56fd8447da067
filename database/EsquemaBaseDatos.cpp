/*
 * Loads the schema scripts compiled in as Qt resources and runs them against an attached database.
 * scripts() fixes their order, texto() reads one script as UTF-8, and ScriptSql::dividir turns its
 * text into single statements. sentencias() only collects those statements, while cargar()
 * executes each one in a transaction of its own. actualizarEstadisticas() is a separate step that
 * refreshes index statistics with one server-side block.
 */
#include "database/EsquemaBaseDatos.h"

#include "database/ScriptSql.h"
#include "platform/fb/FbAttachment.h"
#include "platform/fb/FbError.h"
#include "platform/fb/FbStatement.h"
#include "platform/fb/FbTransaction.h"

#include <QFile>

static void iniciarRecursosEsquema() {
    Q_INIT_RESOURCE(EsquemaBaseDatos);
}

QStringList EsquemaBaseDatos::scripts() {
    return {QStringLiteral(":/esquema/01_tablas_familia.sql"),
            QStringLiteral(":/esquema/02_tablas_ubicaciones.sql"),
            QStringLiteral(":/esquema/03_generadores.sql"),
            QStringLiteral(":/esquema/04_indices.sql"),
            QStringLiteral(":/esquema/05_procedimientos.sql"),
            QStringLiteral(":/esquema/06_triggers.sql"),
            QStringLiteral(":/esquema/07_permisos.sql")};
}

QString EsquemaBaseDatos::texto(const QString &script) {
    // Registers the compiled-in resource before the :/esquema path is opened.
    iniciarRecursosEsquema();
    QFile archivo(script);
    // A missing resource is reported as fb::Error, so callers catch it together with the database
    // errors.
    if (!archivo.open(QIODevice::ReadOnly))
        throw fb::Error(QStringLiteral("No se encuentra el guion del esquema %1").arg(script));
    return QString::fromUtf8(archivo.readAll());
}

QStringList EsquemaBaseDatos::sentencias() {
    QStringList todas;
    for (const QString &script : scripts())
        todas << ScriptSql::dividir(texto(script));
    return todas;
}

void EsquemaBaseDatos::cargar(fb::Attachment &conexion) {
    for (const QString &script : scripts()) {
        for (const QString &sentencia : ScriptSql::dividir(texto(script))) {
            fb::Transaction transaccion(conexion);
            transaccion.start();
            try {
                fb::executeImmediate(conexion, transaccion, sentencia);
                transaccion.commit();
            } catch (const fb::Error &e) {
                // For example, a failure in ":/esquema/04_indices.sql" is labelled
                // "04_indices.sql: " followed by the first 80 characters of the statement, with
                // runs of whitespace collapsed to single spaces.
                const QString donde =
                    QStringLiteral("%1: %2").arg(script.section(u'/', -1), sentencia.left(80).simplified());
                // The original error codes, SQLCODE and SQLSTATE are kept. Statements committed
                // before the failing one stay in the database.
                throw fb::Error(e.codes(), e.sqlCode(), e.sqlState(),
                                QStringLiteral("Error al crear el esquema (%1):\n%2").arg(donde, e.text()));
            }
        }
    }
}

void EsquemaBaseDatos::actualizarEstadisticas(fb::Attachment &conexion) {
    fb::Transaction transaccion(conexion);
    transaccion.start();
    // The block walks the non-system indexes (RDB$SYSTEM_FLAG 0 or null) and runs SET STATISTICS
    // for each one through EXECUTE STATEMENT, all inside this single transaction.
    fb::executeImmediate(conexion, transaccion,
                         QStringLiteral("EXECUTE BLOCK AS\n"
                                        "DECLARE VARIABLE INDICE VARCHAR(63);\n"
                                        "BEGIN\n"
                                        "  FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES\n"
                                        "      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :INDICE\n"
                                        "  DO EXECUTE STATEMENT 'SET STATISTICS INDEX ' || INDICE;\n"
                                        "END"));
    transaccion.commit();
}
