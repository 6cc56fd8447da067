// Walks 100,000 rows through TkxIBQuery and through the raw client and prints
// the ratio; opens 1,000,000 rows behind an item model, shows a first screen
// and prints how many rows were fetched and the peak memory.
//
//   bench_data [--escala RUTA --consulta SQL] [--filas N]
//
// Without --escala a temporary database with a generated table is used.

#include "framework/kxIBQuery.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Database.h"
#include "platform/data/Transaction.h"
#include "platform/fb/FbAttachment.h"
#include "platform/fb/FbStatement.h"
#include "platform/fb/FbTransaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

// ru_maxrss is the peak resident size of the process so far, in kilobytes on Linux. It never goes
// down, so the two printed readings bound the growth rather than measure it exactly.
long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

int usage() {
    std::fprintf(stderr, "uso: bench_data [--escala RUTA --consulta SQL] [--filas N]\n");
    // Exit status 2 marks a malformed command line.
    return 2;
}

void generar(const QString &path, int filas) {
    fb::ConnectParams p;
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    fb::Attachment a;
    a.create(p);
    fb::Transaction t(a);
    t.start();
    // The table is created and committed in its own transaction, because Firebird needs DDL
    // committed before the new table can be filled.
    fb::executeImmediate(a, t,
                         "CREATE TABLE BENCH (ID INTEGER NOT NULL, CODIGO VARCHAR(20), NOMBRE VARCHAR(60), "
                         "CANTIDAD DOUBLE PRECISION, FECHA DATE)");
    t.commit();
    t.start();
    fb::executeImmediate(
        a, t,
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                       "INSERT INTO BENCH VALUES (:I, 'C' || :I, 'Articulo numero ' || :I, "
                       ":I * 0.5, '2024-01-01'); I = I + 1; END END")
            .arg(filas));
    t.commit();
    a.detach();
}

double rawWalk(const fb::ConnectParams &p, const QString &sql, long long &rows) {
    fb::Attachment a;
    a.attach(p);
    fb::Transaction t(a);
    t.start();
    QElapsedTimer timer;
    timer.start();
    // The timer covers preparing and opening the statement as well as fetching.
    fb::Statement s(a, t, sql);
    s.open();
    rows = 0;
    while (s.fetch()) {
        // Each column of each row is read into a QVariant, so the raw walk pays the per-value
        // conversion cost and not only the fetches.
        for (int c = 0; c < s.columnCount(); ++c) {
            QVariant v = s.value(c);
            (void)v;
        }
        ++rows;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    t.commit();
    return ms;
}

} // namespace

int main(int argc, char **argv) {
    // The offscreen platform lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString escala, consulta;
    int filas = 1000000;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        // Each option needs a value after it. An unknown option, or one given last with no value,
        // prints usage and exits with status 2. A non-numeric --filas gives 0 rows.
        if (args[i] == "--escala" && i + 1 < args.size())
            escala = args[++i];
        else if (args[i] == "--consulta" && i + 1 < args.size())
            consulta = args[++i];
        else if (args[i] == "--filas" && i + 1 < args.size())
            filas = args[++i].toInt();
        else
            return usage();
    }
    // An external database needs an explicit query. That query is then used both for the walk and
    // for the full open.
    if (!escala.isEmpty() && consulta.isEmpty())
        return usage();
    try {
        QTemporaryDir dir;
        QString path = escala;
        QString sql100k = consulta, sqlAll = consulta;
        if (path.isEmpty()) {
            path = dir.filePath("bench.fdb");
            std::printf("generando %d filas...\n", filas);
            generar(path, filas);
            sql100k = "SELECT FIRST 100000 * FROM BENCH";
            sqlAll = "SELECT * FROM BENCH";
        }
        fb::ConnectParams p;
        p.database = path;
        p.user = QStringLiteral("SYSDBA");

        long long rawRows = 0;
        // The first run only warms the cache. Its time is discarded, and the second run's rows and
        // time are kept.
        rawWalk(p, sql100k, rawRows); // warm the cache
        const double rawMs = rawWalk(p, sql100k, rawRows);

        data::Database db;
        db.setDatabaseName(path);
        db.setParams({"user_name=SYSDBA"});
        data::Transaction tr;
        tr.setDefaultDatabase(&db);
        db.open();
        tr.startTransaction();
        double queryMs = 0;
        long long queryRows = 0;
        {
            // Scoped so that this query is destroyed before the large one is built.
            TkxIBQuery q;
            q.setDatabase(&db);
            q.setSqlText(sql100k);
            QElapsedTimer timer;
            timer.start();
            q.open();
            while (!q.eof()) {
                ++queryRows;
                q.next();
            }
            queryMs = double(timer.nsecsElapsed()) / 1e6;
        }
        std::printf(
            "recorrido: cliente %lld filas %.1f ms, TkxIBQuery %lld filas %.1f ms, razon %.2f (max 1.50)\n",
            rawRows, rawMs, queryRows, queryMs, queryMs / rawMs);

        const long before = peakKb();
        TkxIBQuery grande;
        grande.setDatabase(&db);
        grande.setSqlText(sqlAll);
        data::DataSource fuente;
        fuente.setDataSet(&grande);
        data::DataSetModel modelo;
        modelo.setDataSource(&fuente);
        QElapsedTimer timer;
        timer.start();
        grande.open();
        QString ultimo;
        // Reads every column of at most the first 40 rows, standing for one screen. The printout
        // then shows how many rows that made the dataset fetch.
        for (int r = 0; r < std::min(40, modelo.rowCount()); ++r)
            for (int c = 0; c < modelo.columnCount(); ++c)
                ultimo = modelo.data(modelo.index(r, c)).toString();
        std::printf(
            "primera pantalla: %.1f ms, filas leidas %lld, filas en el modelo %d, memoria pico %ld KB "
            "(antes %ld KB)\n",
            double(timer.nsecsElapsed()) / 1e6, grande.rowsFetched(), modelo.rowCount(), peakKb(), before);
        grande.close();
        tr.commit();
        db.close();
        // Exit status 1 when TkxIBQuery is more than 1.5 times slower than the raw walk. For
        // example, 120 ms against 100 ms gives 1.2 and status 0.
        return (queryMs / rawMs <= 1.5) ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
}
