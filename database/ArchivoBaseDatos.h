#pragma once

#include <QString>

// The database file itself, below what the client layer offers: creating an
// empty dialect-1 database with UTF8 as its default character set, and
// switching forced writes. Loading a schema is many small transactions; with
// forced writes off they are not each flushed to disk, which is what makes
// creating a database fast enough for tests. Always embedded (a file path).
class ArchivoBaseDatos {
public:
    static void crear(const QString &ruta, bool escrituraForzada, int tamanoPagina = 8192);
    static void establecerEscrituraForzada(const QString &ruta, bool activa);
};
