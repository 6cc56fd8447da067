#pragma once

#include <QString>

// What a new database is filled with.
struct OpcionesCreacion {
    enum class Datos { Ninguno, Demo, Escala };
    Datos datos = Datos::Ninguno;
    int articulos = 0;   // for Escala: articles of company group 1
    int movimientos = 0; // for Escala: stock movements
    bool sobrescribir = false;
    // Left off while loading; switched on at the end unless this is false
    // (temporary databases of tests and benchmarks).
    bool escrituraForzada = true;
    // Also install PRASIGNARPTESALMACENZEMBRIO (the program reinstalls it on
    // every administrator connection anyway).
    bool instalarAsignacion = true;
};

// Creates a fresh database file (embedded): schema, chosen data and the
// installed procedure. Refuses an existing file unless told to overwrite it;
// a failure removes the half-made file. Errors are thrown with a Spanish
// message (std::runtime_error, fb::Error for the server's).
class CreadorBaseDatos {
public:
    static void crear(const QString &ruta, const OpcionesCreacion &opciones);
};
