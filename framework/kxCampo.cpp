/*
 * Builds the number format of a field descriptor. For example, 2 decimals with thousands gives
 * "#,##0.00", and 0 decimals without thousands gives "#0".
 */
#include "framework/kxCampo.h"

QString TkxCampo::ConstruirFormato(int Decimales, bool Miles) {
    QString f = Miles ? QStringLiteral("#,##0") : QStringLiteral("#0");
    if (Decimales > 0)
        f += QStringLiteral(".") + QString(Decimales, QLatin1Char('0'));
    return f;
}
