#pragma once

namespace fb {
class Attachment;
}

// The demonstration data, generated deterministically (the same database
// every time) and loaded in one transaction with prepared statements.
class DatosDemo {
public:
    struct Tamano {
        int articulos = 0;   // articles of company group 1
        int movimientos = 0; // stock movements of all warehouses
        bool escala = false; // a benchmark set: no article at two locations of a warehouse
    };
    static Tamano tamanoDemo();
    static Tamano tamanoEscala(int articulos, int movimientos);

    static void cargar(fb::Attachment &conexion, const Tamano &tamano);
};
