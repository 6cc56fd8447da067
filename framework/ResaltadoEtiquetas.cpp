/*
 * Highlights and restores up to two caption labels through their palette text colour and their
 * font. Both methods do nothing unless Etiqueta is true, and they skip any label pointer that is
 * null. The saved state in FGuardado is matched to each label by position, index 0 for Etiqueta1
 * and index 1 for Etiqueta2.
 */
#include "framework/ResaltadoEtiquetas.h"

namespace {

QColor ColorDe(const QLabel *L) {
    return L->palette().color(QPalette::WindowText);
}

void PonerColor(QLabel *L, const QColor &C) {
    QPalette P = L->palette();
    P.setColor(QPalette::WindowText, C);
    L->setPalette(P);
}

void PonerNegrita(QLabel *L, bool Negrita) {
    QFont F = L->font();
    F.setBold(Negrita);
    L->setFont(F);
}

} // namespace

void ResaltadoEtiquetas::ResaltarEtiquetas(Modo M) {
    if (!Etiqueta)
        return;
    QLabel *Etiquetas[2] = {Etiqueta1.data(), Etiqueta2.data()};
    for (int i = 0; i < 2; ++i) {
        QLabel *L = Etiquetas[i];
        if (!L)
            continue;
        if (M != SoloNegrita) {
            // Colour and font are saved before the label turns red. A RestaurarEtiquetas call in a
            // colour mode therefore restores what the last highlight in a colour mode saved,
            // because SoloNegrita never saves anything.
            FGuardado[i] = {ColorDe(L), L->font()};
            PonerColor(L, Qt::red);
        }
        PonerNegrita(L, true);
    }
}

void ResaltadoEtiquetas::RestaurarEtiquetas(Modo M) {
    if (!Etiqueta)
        return;
    QLabel *Etiquetas[2] = {Etiqueta1.data(), Etiqueta2.data()};
    for (int i = 0; i < 2; ++i) {
        QLabel *L = Etiquetas[i];
        if (!L)
            continue;
        switch (M) {
        case ColorYEstilo:
            PonerColor(L, FGuardado[i].Color);
            L->setFont(FGuardado[i].Fuente);
            break;
        case ColorSinNegrita:
            PonerColor(L, FGuardado[i].Color);
            PonerNegrita(L, false);
            break;
        case SoloNegrita:
            PonerNegrita(L, false);
            break;
        }
    }
}
