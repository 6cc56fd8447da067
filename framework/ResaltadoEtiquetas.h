#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPointer>

// The caption labels that a card field lights up (red and bold) while it has
// the focus, and how they go back when it loses it.
class ResaltadoEtiquetas {
public:
    enum Modo {
        ColorYEstilo,    // red and bold; colour and style put back
        ColorSinNegrita, // red and bold; colour put back, bold removed
        SoloNegrita      // bold only; bold removed
    };

    bool Etiqueta = false;
    QPointer<QLabel> Etiqueta1;
    QPointer<QLabel> Etiqueta2;

protected:
    void ResaltarEtiquetas(Modo M);
    void RestaurarEtiquetas(Modo M);

private:
    struct Guardado {
        QColor Color;
        QFont Fuente;
    };
    Guardado FGuardado[2];
};
