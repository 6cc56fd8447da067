#include "database/DatosDemo.h"

DatosDemo::Tamano DatosDemo::tamanoDemo() {
    return {300, 4000, false};
}

DatosDemo::Tamano DatosDemo::tamanoEscala(int articulos, int movimientos) {
    return {articulos, movimientos, true};
}

void DatosDemo::cargar(fb::Attachment &, const Tamano &) {}
