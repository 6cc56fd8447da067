/*
 * Wraps one prepared INSERT that is reused for every row. The text is built once from the table
 * and column names, and each insertar call binds the values by position, executes the statement
 * and counts the row.
 */
#include "database/InsercionLote.h"

#include "platform/fb/FbError.h"

namespace {

// For table T and columns {A, B} this yields "INSERT INTO T (A, B) VALUES (:A, :B)".
QString textoInsercion(const QString &tabla, const QStringList &columnas) {
    QStringList parametros;
    for (const QString &c : columnas)
        parametros << u':' + c;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabla, columnas.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", ")));
}

} // namespace

InsercionLote::InsercionLote(fb::Attachment &conexion, fb::Transaction &transaccion, const QString &tabla,
                             const QStringList &columnas)
    : sentencia_(conexion, transaccion, textoInsercion(tabla, columnas)), tabla_(tabla),
      columnas_(int(columnas.size())) {}

void InsercionLote::insertar(std::initializer_list<QVariant> valores) {
    // A wrong value count throws before any parameter is bound. filas_ grows only after execute
    // returns.
    if (int(valores.size()) != columnas_)
        throw fb::Error(QStringLiteral("Inserción en %1: %2 valores para %3 columnas")
                            .arg(tabla_)
                            .arg(valores.size())
                            .arg(columnas_));
    int i = 0;
    for (const QVariant &v : valores)
        sentencia_.setParam(i++, v);
    sentencia_.execute();
    ++filas_;
}
