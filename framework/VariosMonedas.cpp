/*
 * Reads the exchange rate and the display decimals for a pair of currencies. DatosMonedas first
 * resets its outputs. It then queries the rate table, joined twice with the currency table,
 * through the session's database and transaction. Price, percentage and quantity decimals come
 * from the current row of the common companies dataset. Failures are shown in a dialog and not
 * passed on.
 */
#include "framework/VariosMonedas.h"

#include "framework/ModuloDatosComunes.h"
#include "framework/ModuloSesion.h"
#include "framework/VariosMensajes.h"
#include "framework/VariosSesion.h"
#include "framework/kxIBQuery.h"
#include "platform/data/SqlStatement.h"
#include "platform/data/Transaction.h"

#include <memory>

void DatosMonedas(int MonedaInicio, int MonedaFin, double &Cambio, int &DecimalesMoneda, int &DecimalesCambio,
                  QString &Simbolo, int &DecimalesPorcentaje, int &DecimalesCantidad, int &DecimalesPrecio,
                  bool Compras) {
    // A zero currency stands for the session's default origin or destination.
    if (MonedaInicio == 0)
        MonedaInicio = MonedaOrigenDefecto;
    if (MonedaFin == 0)
        MonedaFin = MonedaDestinoDefecto;
    // Outputs are reset first, so a failed or empty lookup leaves a rate of 1, zero decimals and
    // an empty symbol.
    Cambio = 1.0;
    DecimalesMoneda = 0;
    DecimalesCambio = 0;
    DecimalesPorcentaje = 0;
    DecimalesCantidad = 0;
    DecimalesPrecio = 0;
    Simbolo.clear();
    try {
        auto Consulta = std::make_unique<data::SqlStatement>();
        Consulta->setDatabase(DatosSesion->BaseDatosVelquor);
        Consulta->setTransaction(DatosSesion->IBTransaccion);
        try {
            // Compras selects the purchase rate column, otherwise the sales rate; the integer
            // currency ids are placed into the text with arg.
            Consulta->setSql({Compras ? QStringLiteral("SELECT CD.CambioCompras AS Cambio,")
                                      : QStringLiteral("SELECT CD.CambioVentas AS Cambio,"),
                              QStringLiteral("       ME.DecimalesVisualizar AS DecimalesCambio,"),
                              QStringLiteral("       MD.DecimalesVisualizar AS DecimalesMoneda,"),
                              QStringLiteral("       MD.Simbolo"), QStringLiteral("FROM CambioDivisas CD"),
                              QStringLiteral("  LEFT OUTER JOIN Monedas ME"),
                              QStringLiteral("  ON (CD.MonedaInicio = ME.IdMonedas)"),
                              QStringLiteral("  LEFT OUTER JOIN Monedas MD"),
                              QStringLiteral("  ON (CD.MonedaFin = MD.IdMonedas)"),
                              QStringLiteral("WHERE (CD.MonedaInicio = %1) AND").arg(MonedaInicio),
                              QStringLiteral("      (CD.MonedaFin =%1)").arg(MonedaFin)});
            Consulta->execQuery();
            const bool Fila = !Consulta->eof();
            const QVariant ValorCambio = Fila ? Consulta->value(QStringLiteral("Cambio")) : QVariant();
            // No matching row, or a null rate, gives 1.0, and the currency decimals then stay 0.
            Cambio = ValorCambio.isNull() ? 1.0 : ValorCambio.toDouble();
            DecimalesMoneda = Fila ? Consulta->value(QStringLiteral("DecimalesMoneda")).toInt() : 0;
            DecimalesCambio = Fila ? Consulta->value(QStringLiteral("DecimalesCambio")).toInt() : 0;
            // The symbol is only set for different currencies, with a leading space so it can
            // follow an amount; the same currency leaves it empty.
            if (MonedaInicio != MonedaFin)
                Simbolo = QStringLiteral(" ") +
                          (Fila ? Consulta->value(QStringLiteral("Simbolo")).toString() : QString());
            Consulta->close();
            // commitRetaining commits the shared session transaction while keeping its context
            // open for the other users of DatosSesion->IBTransaccion.
            if (DatosSesion->IBTransaccion->inTransaction())
                DatosSesion->IBTransaccion->commitRetaining();
            // These three come from the current row of qEmpresas, whatever currencies were asked
            // for.
            const data::DataSet &Empresas = *DatosComunes->qEmpresas;
            DecimalesPrecio = Empresas.fieldByName(QStringLiteral("DecimalesPrecio")).asInteger();
            DecimalesPorcentaje = Empresas.fieldByName(QStringLiteral("DecimalesPorcentaje")).asInteger();
            DecimalesCantidad = Empresas.fieldByName(QStringLiteral("DecimalesCantidad")).asInteger();
        } catch (const std::exception &E) {
            // An error here keeps the outputs set so far; after the dialog the function returns
            // normally.
            MostrarError(QStringLiteral("ATENCION"), MensajeExcepcion(E));
        }
    } catch (const std::exception &E) {
        // Catches errors from creating or setting up the statement, before the query itself runs.
        MostrarError(QStringLiteral("Error en DatosMonedas "), MensajeExcepcion(E));
    }
}
