#pragma once

#include <QString>
#include <QStringList>

namespace fb {
class Attachment;
}

// The family's schema as it ships with the program: the scripts of
// database/sql (tables, module tables, generators, indexes, procedures,
// triggers, grants), built into the library so that nothing needs a path.
class EsquemaBaseDatos {
public:
    // Resource paths of the scripts, in the order they are loaded.
    static QStringList scripts();
    static QString texto(const QString &script);
    // Every statement of every script, in order.
    static QStringList sentencias();
    // Runs every statement on the attached database, each in its own
    // transaction (a table must be committed before an index or a procedure
    // can use it). An error names the script and the statement's start.
    static void cargar(fb::Attachment &conexion);
    // Recomputes the selectivity of every index of the schema. Indexes made
    // on empty tables know nothing of the data loaded afterwards, and the
    // optimizer would then pick poor plans (for the assignment procedure, a
    // scan of a warehouse's locations instead of the article's few rows).
    static void actualizarEstadisticas(fb::Attachment &conexion);
};
