#pragma once

#include <QString>

// Exchange data between two currencies (0 = the session's default source or
// target currency) and the company's decimals. Failures are shown and the
// values read so far are kept; the routine always returns.
void DatosMonedas(int MonedaInicio, int MonedaFin, double &Cambio, int &DecimalesMoneda, int &DecimalesCambio,
                  QString &Simbolo, int &DecimalesPorcentaje, int &DecimalesCantidad, int &DecimalesPrecio,
                  bool Compras);
