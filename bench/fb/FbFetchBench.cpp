// Fetches N rows of a wide query through platform/fb and through isql-fb
// (output to /dev/null) from the same embedded database, and prints the times
// and their ratio.
//
//   bench_fb_fetch FILAS

#include "platform/fb/FbAttachment.h"
#include "platform/fb/FbError.h"
#include "platform/fb/FbStatement.h"
#include "platform/fb/FbTransaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Both timed paths send this same text, so each reads the twelve columns of every row that
// populate put into ANCHA.
const char *const kQuery = "SELECT ID, CODIGO, NOMBRE, CANTIDAD, PRECIO, IMPORTE, TASA, NIVEL, FECHA, NOTA, "
                           "FAMILIA, PESO FROM ANCHA";

// Every attachment in the benchmark uses these parameters. Only the database path and the SYSDBA
// user are set here, and the path is a plain file, so the connection is embedded.
fb::ConnectParams paramsFor(const QString &path) {
    fb::ConnectParams p;
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    return p;
}

// Creates the database file, then fills ANCHA with ids 0 to rows-1 from one server-side EXECUTE
// BLOCK, so loading costs one statement rather than one round trip per row.
void populate(const QString &path, long long rows) {
    fb::Attachment db;
    db.create(paramsFor(path));
    fb::Transaction tr(db);
    fb::executeImmediate(
        db, tr,
        QStringLiteral("CREATE TABLE ANCHA (ID INTEGER NOT NULL PRIMARY KEY, CODIGO CHAR(10), "
                       "NOMBRE VARCHAR(60), CANTIDAD INTEGER, PRECIO NUMERIC(9,2), "
                       "IMPORTE NUMERIC(15,2), TASA DOUBLE PRECISION, NIVEL SMALLINT, FECHA DATE, "
                       "NOTA VARCHAR(120), FAMILIA VARCHAR(20), PESO FLOAT)"));
    // The new table has to be committed before the block can insert into it; commitRetaining
    // commits while keeping tr open for the next statement.
    tr.commitRetaining();
    // Each column is a function of I, so values differ from row to row. For I = 5: CODIGO 'C5',
    // CANTIDAD 5, PRECIO 0.05, NIVEL 5, PESO 0.625. The named parameter n carries the row count.
    fb::executeImmediate(
        db, tr,
        QStringLiteral(
            "EXECUTE BLOCK (N INTEGER = :n) AS DECLARE I INTEGER = 0; BEGIN "
            "WHILE (I < :N) DO BEGIN "
            "INSERT INTO ANCHA VALUES (:I, 'C' || MOD(:I, 100000), 'Artículo número ' || :I, "
            "MOD(:I, 977), MOD(:I, 10007) / 100.0, :I * 1.25, :I / 7.0, MOD(:I, 9), "
            "CAST('2024-01-01' AS DATE) + MOD(:I, 365), 'Nota del artículo ' || :I || ' en almacén', "
            "'Familia ' || MOD(:I, 40), MOD(:I, 1000) / 8.0); "
            "I = I + 1; END END"),
        {{QStringLiteral("n"), rows}});
    tr.commit();
    db.detach();
}

// Every value of every row, converted as the dataset layer converts it.
double fetchThroughLayer(const QString &path, long long &rows) {
    // The clock starts before attaching, so connection and transaction setup are timed too, as
    // they are inside the isql run.
    QElapsedTimer timer;
    timer.start();
    fb::Attachment db;
    db.attach(paramsFor(path));
    fb::Transaction tr(db);
    fb::Statement s(db, tr, QString::fromLatin1(kQuery));
    s.open();
    rows = 0;
    qsizetype bytes = 0;
    const int columns = s.columnCount();
    while (s.fetch()) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            // Every value is converted, and it is counted when it is not null. bytes is that
            // count, not a size. It keeps the conversions from being dead work and lets the check
            // after the loop notice an all-null result.
            const QVariant v = s.value(c);
            bytes += v.isNull() ? 0 : 1;
        }
    }
    // rows keeps the count from this call; main compares the last call's count with the requested
    // one.
    tr.commit();
    db.detach();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (bytes == 0 && rows > 0)
        std::fprintf(stderr, "no values read\n");
    return seconds;
}

// Times the whole isql-fb process: starting it, attaching, running the query read from stdin,
// writing every row to the null device, and exiting.
double fetchThroughIsql(const QString &path) {
    QElapsedTimer timer;
    timer.start();
    QProcess isql;
    isql.setStandardOutputFile(QProcess::nullDevice());
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-u"),
                                           QStringLiteral("SYSDBA"), path});
    if (!isql.waitForStarted(10000))
        throw fb::Error(QStringLiteral("No se puede ejecutar isql-fb"));
    isql.write(QByteArray(kQuery) + ";\n");
    // Closing stdin gives isql its end of input, so it exits after the one statement instead of
    // waiting for more.
    isql.closeWriteChannel();
    // Waits with no time limit. A process that does not finish, or that exits nonzero, becomes an
    // fb::Error carrying isql's stderr.
    if (!isql.waitForFinished(-1) || isql.exitCode() != 0)
        throw fb::Error(
            QStringLiteral("isql-fb falló: %1").arg(QString::fromLocal8Bit(isql.readAllStandardError())));
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    // Exactly one argument must be given. With any other count, ok stays false and the usage text
    // is printed.
    const long long rows = args.size() == 2 ? args[1].toLongLong(&ok) : 0;
    if (!ok || rows <= 0 || rows > 100000000) {
        std::fprintf(stderr, "uso: bench_fb_fetch FILAS   (por ejemplo: bench_fb_fetch 100000)\n");
        return 2;
    }
    try {
        // The temporary folder and the database inside it are removed when dir leaves scope,
        // including when an error is thrown.
        QTemporaryDir dir;
        if (!dir.isValid())
            throw fb::Error(QStringLiteral("No se puede crear una carpeta temporal"));
        const QString path = dir.filePath(QStringLiteral("bench.fdb"));
        std::printf("Generando %lld filas de 12 columnas...\n", rows);
        populate(path, rows);

        // Each path runs three times and keeps its fastest time, which discounts the cold caches
        // of the first run. The two paths alternate, so neither always runs on the warmer cache.
        constexpr int kRounds = 3;
        // Starting from 1e300 makes the first measured time the minimum.
        double layer = 1e300, isql = 1e300;
        long long fetched = 0;
        for (int round = 0; round < kRounds; ++round) {
            layer = std::min(layer, fetchThroughLayer(path, fetched));
            isql = std::min(isql, fetchThroughIsql(path));
        }
        // fetched holds the count from the last layer run only.
        if (fetched != rows)
            throw fb::Error(QStringLiteral("Se leyeron %1 filas de %2").arg(fetched).arg(rows));
        // Below 1 the layer was faster. For example, 1.80 s against 1.50 s gives 1.20, which is
        // still within the goal.
        const double ratio = layer / isql;
        std::printf("platform/fb: %.3f s (%lld filas)\n", layer, fetched);
        std::printf("isql-fb:     %.3f s\n", isql);
        std::printf("proporción platform/fb / isql-fb: %.2f (objetivo <= 1.20: %s)\n", ratio,
                    ratio <= 1.2 ? "cumplido" : "NO cumplido");
        return 0;
    } catch (const fb::Error &e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
}
