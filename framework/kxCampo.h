#pragma once

#include "platform/data/Field.h"

#include <QPointer>
#include <QString>

// The display descriptor of one field: how its value becomes text and from
// which access level it is shown at all.
class TkxCampo {
public:
    TkxCampo() = default;

    int Tipo = 0;                // kind of formatting
    int Nivel = 4;               // access level of the field
    QString Mascara = "*";       // shown instead of the value below Nivel
    double Divisor = 0.0;        // divisor of kind 1 (0 is read as 1)
    int Decimales = 0;           // decimals of kinds 1 to 3
    bool Miles = true;           // thousands separator in kinds 1 to 3
    QString Prefijo;             // put before the formatted value
    QString Sufijo;              // put after it
    QString Formato;             // number format built from Decimales and Miles
    bool Activo = false;         // the formatting is applied
    QPointer<data::Field> Campo; // the field described

    // "#,##0" or "#0", then "." and Decimales zeros when Decimales > 0.
    static QString ConstruirFormato(int Decimales, bool Miles);
};
