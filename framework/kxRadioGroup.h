#pragma once

#include "platform/ui/RadioGroup.h"

#include <QColor>

class QGroupBox;

// Draws the rounded frame of the program's radio groups, caption included.
void DibujarMarcoRedondeado(QGroupBox *Grupo, const QColor &BorderColor);

// A radio group with a rounded frame; left alone by the main window's skin.
class TkxRadioGroup : public ui::RadioGroup {
    Q_OBJECT
public:
    explicit TkxRadioGroup(QWidget *Parent = nullptr);

    QColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor &C);
    int Tag = 9999; // the skin's DisableTag

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    QColor FBorderColor;
};
