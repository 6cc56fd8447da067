#pragma once

#include "platform/fb/FbStatement.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>

namespace fb {
class Attachment;
class Transaction;
} // namespace fb

// One prepared INSERT for loading many rows of a table: the values of each
// row are given in the order of the columns named at construction.
class InsercionLote {
public:
    InsercionLote(fb::Attachment &conexion, fb::Transaction &transaccion, const QString &tabla,
                  const QStringList &columnas);

    void insertar(std::initializer_list<QVariant> valores);
    long long filas() const { return filas_; }

private:
    fb::Statement sentencia_;
    QString tabla_;
    int columnas_;
    long long filas_ = 0;
};
