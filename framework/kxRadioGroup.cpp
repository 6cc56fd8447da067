/*
 * Paints radio groups with a rounded border in a chosen colour, with the caption drawn over the
 * border's top edge. The widget replaces the default group-box painting with the free function,
 * which other group boxes can also call. Changing the colour schedules a repaint.
 */
#include "framework/kxRadioGroup.h"

#include <QGroupBox>
#include <QPainter>

void DibujarMarcoRedondeado(QGroupBox *Grupo, const QColor &BorderColor) {
    QPainter Canvas(Grupo);
    Canvas.setFont(Grupo->font());
    const QFontMetrics M(Grupo->font());
    // Line height of the widget font, or 0 when the font yields an empty box for a digit. The
    // border's top sits half of it down: h 16 gives Arriba 7.
    const int h = M.boundingRect(QStringLiteral("0")).height() > 0 ? M.height() : 0;
    const QColor Fondo = Grupo->palette().color(QPalette::Window);
    Canvas.setPen(BorderColor);
    Canvas.setBrush(Fondo);
    const int Arriba = h / 2 - 1;
    Canvas.drawRoundedRect(QRectF(0, Arriba, Grupo->width() - 1, Grupo->height() - 1 - Arriba), 2.5, 2.5);
    const QString Titulo = Grupo->title();
    if (Titulo.isEmpty())
        return;
    const int Ancho = M.horizontalAdvance(Titulo);
    const int x = Grupo->layoutDirection() == Qt::RightToLeft ? Grupo->width() - Ancho - 8 : 8;
    const QRect Rect(x, 0, Ancho, h);
    // Fills behind the caption so the border line does not run through the text. The caption sits
    // 8 pixels from the left edge, or from the right edge in right-to-left layouts.
    Canvas.fillRect(Rect, Fondo);
    Canvas.setPen(Grupo->palette().color(QPalette::WindowText));
    Canvas.drawText(Rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Titulo);
}

TkxRadioGroup::TkxRadioGroup(QWidget *Parent)
    : ui::RadioGroup(Parent), FBorderColor(palette().color(QPalette::Dark)) {}

void TkxRadioGroup::SetBorderColor(const QColor &C) {
    FBorderColor = C;
    update();
}

void TkxRadioGroup::paintEvent(QPaintEvent *) {
    DibujarMarcoRedondeado(this, FBorderColor);
}
