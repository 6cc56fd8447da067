/*
 * Draws a custom push button with bsNormal, bsModern gradient and bsEncarta styles, a caption, and
 * an optional row of glyph images. Its down state is shared exclusively among sibling buttons with
 * the same nonzero group index. TkxBotonActionLink follows a QAction: each change is pushed into
 * the button through ActionChange (caption, enabled state, tooltip, visibility, group, glyph), and
 * Click runs OnClick or else triggers the action. Mouse, key and focus events go to the optional
 * On... callbacks inside ui::guard, and most setters store a value and repaint through Repintar.
 */
#include "framework/kxBoton.h"

#include "platform/ui/Action.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ImageList.h"

#include <QAction>
#include <QBitmap>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------
// TkxBotonActionLink

TkxBotonActionLink::TkxBotonActionLink(TkxBoton *Client, QAction *Action)
    : FClient(Client), FAction(Action), FChecked(Action->isChecked()) {
    // With this as the context object, the connection ends when the link is destroyed; every
    // change of the action, not only checking, reaches AccionCambiada.
    connect(Action, &QAction::changed, this, [this] { AccionCambiada(); });
}

bool TkxBotonActionLink::IsCheckedLinked() const {
    // Checking reaches the button only when it is grouped, allows all up, and its down state still
    // equals the action's previous checked state.
    return FClient && FClient->GroupIndex() != 0 && FClient->AllowAllUp() && FChecked == FClient->Down();
}

bool TkxBotonActionLink::IsGroupIndexLinked() const {
    // Only a ui::Action has a group index; a plain QAction never links it.
    auto *Accion = qobject_cast<ui::Action *>(FAction.data());
    return FClient && Accion && Accion->groupIndex() == FClient->GroupIndex();
}

void TkxBotonActionLink::SetChecked(bool Value) {
    if (IsCheckedLinked())
        FClient->SetDown(Value);
}

void TkxBotonActionLink::SetGroupIndex(int Value) {
    if (IsGroupIndexLinked())
        FClient->SetGroupIndex(Value);
}

void TkxBotonActionLink::Execute() {
    if (FAction)
        FAction->trigger();
}

void TkxBotonActionLink::AccionCambiada() {
    if (!FAction)
        return;
    // The link compares with the state before the change, so it is told first.
    const bool Checked = FAction->isChecked();
    if (Checked != FChecked) {
        SetChecked(Checked);
        FChecked = Checked;
    }
    // Called with CheckDefaults false, so the action's group index is copied only while the button
    // has none.
    FClient->ActionChange(FAction, false);
}

// ---------------------------------------------------------------------------
// TkxBoton

TkxBoton::TkxBoton(QWidget *Parent) : QWidget(Parent) {
    resize(100, 23);
    // Qt::NoFocus means clicks and tabbing never focus the button, so the key and focus callbacks
    // need focus given by code.
    setFocusPolicy(Qt::NoFocus);
}

TkxBoton::~TkxBoton() = default;

void TkxBoton::Repintar() {
    // A transparent button schedules an update, while an opaque one repaints at once.
    if (FTransparent)
        update();
    else
        repaint();
}

void TkxBoton::SetCaption(const QString &Value) {
    FCaption = Value;
    Repintar();
}

void TkxBoton::SetAlignment(Qt::AlignmentFlag Value) {
    FAlignment = Value;
    Repintar();
}

void TkxBoton::SetLayout(TkxBotonLayout Value) {
    FLayout = Value;
    Repintar();
}

int TkxBoton::ProfundidadPantalla() const {
    if (FProfundidad > 0)
        return FProfundidad;
    const QScreen *Pantalla = screen();
    // A button not yet on a screen counts as 32 bits deep, so SetStyle keeps the requested style.
    return Pantalla ? Pantalla->depth() : 32;
}

void TkxBoton::SetStyle(TkxBotonStyle Value) {
    // Gradients and rounded frames need more than a palette display.
    FStyle = ProfundidadPantalla() <= 8 ? bsNormal : Value;
    // Modern buttons centre the caption; a later SetAlignment can still change that.
    if (FStyle == bsModern)
        FAlignment = Qt::AlignHCenter;
    Repintar();
}

void TkxBoton::SetGlyph(const QPixmap &Value) {
    FGlyph = Value;
    // The glyph is read as a row of square images: a 64x16 pixmap gives 4. A null pixmap or zero
    // height gives 0, and paintEvent then draws no image.
    FNumGlyphs = (FGlyph.isNull() || FGlyph.height() == 0) ? 0 : FGlyph.width() / FGlyph.height();
    Repintar();
}

void TkxBoton::SetNumGlyphs(int Value) {
    FNumGlyphs = std::max(0, Value);
    Repintar();
}

void TkxBoton::SetDown(bool Value) {
    // Setting a grouped button raises every direct sibling with the same group that is down; group
    // 0 buttons stay independent.
    if (Value != FDown && FGroupIndex != 0 && parentWidget()) {
        for (TkxBoton *Otro : parentWidget()->findChildren<TkxBoton *>(Qt::FindDirectChildrenOnly))
            if (Otro != this && Otro->FGroupIndex == FGroupIndex && Otro->FDown) {
                Otro->FDown = false;
                Otro->Repintar();
            }
    }
    FDown = Value;
    Repintar();
}

void TkxBoton::SetGroupIndex(int Value) {
    FGroupIndex = Value;
    Repintar();
}

void TkxBoton::SetAllowAllUp(bool Value) {
    FAllowAllUp = Value;
    Repintar();
}

void TkxBoton::SetFlat(bool Value) {
    FFlat = Value;
    Repintar();
}

void TkxBoton::SetTransparent(bool Value) {
    FTransparent = Value;
    Repintar();
}

QColor TkxBoton::Color() const {
    return FColor.isValid() ? FColor : palette().color(QPalette::Window);
}

void TkxBoton::SetColor(const QColor &Value) {
    FColor = Value;
    Repintar();
}

void TkxBoton::SetColorWhenDown(const QColor &Value) {
    FColorWhenDown = Value;
    Repintar();
}

void TkxBoton::SetLightColor(const QColor &Value) {
    FLightColor = Value;
    Repintar();
}

void TkxBoton::SetShadowColor(const QColor &Value) {
    FShadowColor = Value;
    Repintar();
}

void TkxBoton::SetAutoSize(bool Value) {
    // Bounds are recomputed only when the flag changes, but both paths repaint.
    if (FAutoSize != Value) {
        FAutoSize = Value;
        AdjustBounds();
    }
    Repintar();
}

void TkxBoton::SetWordWrap(bool Value) {
    if (FWordWrap != Value) {
        FWordWrap = Value;
        AdjustBounds();
        update();
    }
    Repintar();
}

QString TkxBoton::GetLabelText() const {
    return FCaption;
}

QAction *TkxBoton::Action() const {
    return FActionLink ? FActionLink->action() : nullptr;
}

void TkxBoton::SetAction(QAction *Value) {
    // Destroying the old link disconnects it from its action, so a null Value just detaches the
    // button.
    FActionLink.reset();
    if (!Value)
        return;
    FActionLink = std::make_unique<TkxBotonActionLink>(this, Value);
    // Copies the action's current state at once, since later changes arrive only through
    // AccionCambiada.
    ActionChange(Value, false);
}

void TkxBoton::ActionChange(QAction *Sender, bool CheckDefaults) {
    if (!Sender)
        return;
    SetCaption(Sender->text());
    setEnabled(Sender->isEnabled());
    setToolTip(Sender->toolTip());
    // Visibility follows the action only once there is a parent, so a parentless button is never
    // shown as a top-level window.
    if (parentWidget())
        setVisible(Sender->isVisible());
    auto *Accion = qobject_cast<ui::Action *>(Sender);
    if (!Accion)
        return;
    if (CheckDefaults || FGroupIndex == 0)
        SetGroupIndex(Accion->groupIndex());
    const ui::ImageList *Imagenes = Accion->images();
    // The action's image is used only when no glyph was set and the index lies inside the image
    // list.
    if (FGlyph.isNull() && Imagenes && Imagenes->count() > 0 && Accion->imageIndex() >= 0 &&
        Accion->imageIndex() < Imagenes->count()) {
        QPixmap Dibujo(Imagenes->width(), Imagenes->height());
        // Areas the image leaves transparent become magenta. paintEvent masks the colour of the
        // bottom-left pixel, which removes them when that pixel is background.
        Dibujo.fill(QColor(255, 0, 255));
        QPainter P(&Dibujo);
        Imagenes->draw(P, 0, 0, Accion->imageIndex());
        P.end();
        SetGlyph(Dibujo);
    }
}

void TkxBoton::Click() {
    // OnClick takes precedence: while a handler is set, the linked action is not triggered.
    if (OnClick)
        OnClick(this);
    else if (FActionLink)
        FActionLink->Execute();
}

QRect TkxBoton::DoDrawText(QPainter &Canvas, const QRect &Rect, bool Calcular) const {
    QString Texto = GetLabelText();
    // An empty caption or a lone "&" is measured as one space, so an auto-sized button keeps the
    // height of a text line.
    if (Texto.isEmpty() || Texto == QLatin1String("&"))
        Texto = QStringLiteral(" ");
    int Flags = Qt::TextExpandTabs | Qt::TextShowMnemonic;
    Flags |= FWordWrap ? Qt::TextWordWrap : 0;
    // With Calcular nothing is drawn; the text's bounding rectangle within Rect is returned for
    // AdjustBounds.
    if (Calcular)
        return Canvas.fontMetrics().boundingRect(Rect, Flags, Texto);
    QRect Usado;
    Canvas.drawText(Rect, Flags, Texto, &Usado);
    return Usado;
}

void TkxBoton::AdjustBounds() {
    if (!FAutoSize)
        return;
    // A 1x1 pixmap gives a painter that carries the widget's font for measuring, without drawing
    // on screen.
    QPixmap Pantalla(1, 1);
    QPainter Canvas(&Pantalla);
    Canvas.setFont(font());
    const QRect Medido = DoDrawText(Canvas, QRect(0, 0, width(), height()), true);
    const int Derecha = x() + width();
    // Right alignment flips in right-to-left layouts: AlignRight with RightToLeft gives false, and
    // the left edge stays fixed.
    const bool ADerecha = (FAlignment == Qt::AlignRight) != (layoutDirection() == Qt::RightToLeft);
    resize(Medido.width(), Medido.height());
    // Keeps the right edge: a button at x 10, 100 wide, measured to 60, moves to x 50.
    if (ADerecha)
        move(Derecha - width(), y());
}

void TkxBoton::Degradado(QPainter &Canvas, const QColor &A, const QColor &B, int Left, int Top, int Right,
                         int Bottom) const {
    Canvas.save();
    Canvas.setPen(Qt::NoPen);
    double R = A.red(), G = A.green(), Bl = A.blue();
    // Thirty-two horizontal bands, each channel stepping by 1/31 of the difference, so band 0 is A
    // and band 31 is B.
    const double PasoR = (B.red() - A.red()) / 31.0;
    const double PasoG = (B.green() - A.green()) / 31.0;
    const double PasoB = (B.blue() - A.blue()) / 31.0;
    // Each band is one row taller than the even share so none leaves a gap, and Fin clips at
    // Bottom. Top 0 and Bottom 62 give 3-row bands starting every 2 rows.
    const int Alto = (Bottom - Top) / 31 + 1;
    for (int i = 0; i <= 31; ++i) {
        const int Y = Top + (Bottom - Top) * i / 31;
        const int Fin = std::min(Y + Alto, Bottom);
        if (Fin > Y && Right > Left)
            Canvas.fillRect(QRect(Left, Y, Right - Left, Fin - Y), QColor(int(R), int(G), int(Bl)));
        R += PasoR;
        G += PasoG;
        Bl += PasoB;
    }
    Canvas.restore();
}

void TkxBoton::paintEvent(QPaintEvent *) {
    const int W = width(), H = height();
    QPainter Canvas(this);
    const bool Modern = FStyle == bsModern;
    // Pressed bsNormal and bsModern buttons shift their content one pixel right and down; other
    // styles do not move.
    const int d = (FDown && (FStyle == bsNormal || Modern)) ? 1 : 0;
    const QColor c = (FDown && FColorWhenDown.isValid()) ? FColorWhenDown : Color();

    if (!FTransparent) {
        if (Modern) {
            // The modern face runs from light to the base colour over the top quarter, then back
            // to light down to the bottom.
            Degradado(Canvas, FLightColor, c, 2, 2, W - 2, H / 4 + d);
            Degradado(Canvas, c, FLightColor, 2, H / 4 + d, W - 2, H - 1);
        } else {
            Canvas.fillRect(rect(), c);
        }
    }

    Canvas.setBrush(Qt::NoBrush);
    if (Modern) {
        Canvas.setPen(FDown ? FShadowColor : c);
        Canvas.drawRect(QRect(1, 1, W - 3, H - 3));
        Canvas.setPen(FShadowColor);
        Canvas.drawRoundedRect(QRectF(0, 0, W - 1, H - 1), 3, 3);
    } else if (isEnabled() && (!FFlat || FHot || FDown)) {
        Canvas.setPen(FDown ? FShadowColor : FLightColor);
        Canvas.drawLine(0, H - 1, 0, 1);
        Canvas.drawLine(0, 0, W - 2, 0);
        Canvas.setPen(FDown ? FLightColor : FShadowColor);
        Canvas.drawLine(W - 1, 0, W - 1, H - 2);
        Canvas.drawLine(W - 1, H - 1, 1, H - 1);
    }

    QFont Fuente = font();
    if (FDown && FStyle == bsEncarta)
        Fuente.setBold(true);
    Canvas.setFont(Fuente);

    QString Texto = GetLabelText();
    if (!FGlyph.isNull())
        Texto = FLayout == blGlyphLeft ? QStringLiteral(" ") + Texto : Texto + QStringLiteral(" ");
    if (Texto == QLatin1String(" "))
        Texto.clear();
    const QFontMetrics Medidas(Fuente);
    const int th = Medidas.height();
    const int tw = Medidas.horizontalAdvance(Texto);
    const int gh = FGlyph.isNull() ? 0 : FGlyph.height();
    // gw is one image's width; x0 selects the second image for a disabled button.
    const int gw = (FNumGlyphs == 0 || FGlyph.isNull()) ? 0 : FGlyph.width() / FNumGlyphs;
    const int x0 = isEnabled() ? 0 : gw;

    int tx = 0, ty = 0, gx = 0, gy = 0;
    if (FLayout == blGlyphLeft || FLayout == blGlyphRight) {
        // Glyph beside text centres both vertically. A top glyph stacks above the text as one
        // centred block, and a bottom glyph stacks below it.
        ty = (H - th) / 2 + d;
        gy = (H - gh) / 2 + d;
    } else if (FLayout == blGlyphTop) {
        ty = (H - th - gh) / 2 + gh + d;
        gy = (H - th - gh) / 2 + d;
    } else {
        ty = (H - th - gh) / 2 + d;
        gy = (H - th - gh) / 2 + th + d;
    }
    // Any alignment other than right or centre counts as left.
    const bool Izquierda = FAlignment != Qt::AlignRight && FAlignment != Qt::AlignHCenter;
    const bool Centro = FAlignment == Qt::AlignHCenter;
    switch (FLayout) {
    case blGlyphLeft:
        if (Izquierda) {
            // Left alignment keeps a 4-pixel margin: with gw 16 and d 0, the glyph sits at 4 and
            // the text at 20.
            tx = gw + d + 4;
            gx = d + 4;
        } else if (Centro) {
            tx = (W - tw - gw) / 2 + gw + d;
            gx = (W - tw - gw) / 2 + d;
        } else {
            // Right alignment ends the text 4 pixels from the edge, with the glyph just before it.
            tx = W + d - tw - 4;
            gx = W - tw - 4 + d - gw;
        }
        break;
    case blGlyphRight:
        if (Izquierda) {
            tx = d + 4;
            gx = tw + d + 4;
        } else if (Centro) {
            tx = (W - tw - gw) / 2 + d;
            gx = (W - tw - gw) / 2 + tw + d;
        } else {
            tx = W + d - tw - gw - 4;
            gx = W - 4 + d - gw;
        }
        break;
    case blGlyphTop:
    case blGlyphBottom:
        if (Izquierda) {
            tx = d + 4;
            gx = d + 4;
        } else if (Centro) {
            tx = (W - tw) / 2 + d;
            gx = (W - gw) / 2 + d;
        } else {
            tx = W + d - tw - 4;
            gx = W + d - gw - 4;
        }
        break;
    }

    Canvas.setPen(isEnabled() ? palette().color(QPalette::WindowText) : QColor(128, 128, 128));
    Canvas.save();
    // The text is clipped inside the 1-pixel frame, and its box is widened by W so it never wraps.
    Canvas.setClipRect(QRect(1, 1, W - 2, H - 2));
    Canvas.drawText(QRect(tx, ty, std::max(tw, 0) + W, th), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    Texto);
    Canvas.restore();

    // The image of the state: the first one enabled, the second one disabled;
    // the colour of its bottom-left pixel is transparent.
    if (gw > 0 && gh > 0 && x0 + gw <= FGlyph.width()) {
        QPixmap Imagen = FGlyph.copy(x0, 0, gw, gh);
        if (!Imagen.hasAlphaChannel()) {
            const QColor Fondo = Imagen.toImage().pixelColor(0, gh - 1);
            Imagen.setMask(Imagen.createMaskFromColor(Fondo, Qt::MaskInColor));
        }
        Canvas.drawPixmap(gx, gy, Imagen);
    }
}

void TkxBoton::mousePressEvent(QMouseEvent *Event) {
    ui::guard([&] {
        if (Event->button() == Qt::LeftButton)
            FPulsado = true;
        const QPoint P = Event->position().toPoint();
        if (OnMouseDown)
            OnMouseDown(this, Event->button(), Event->modifiers(), P.x(), P.y());
        // An ungrouped button goes down on any press and up on release. A grouped one that is up
        // goes down and stays; one already down comes up only with AllowAllUp.
        if (FGroupIndex == 0 || !FDown)
            SetDown(true);
        else if (FAllowAllUp)
            SetDown(false);
    });
}

void TkxBoton::mouseReleaseEvent(QMouseEvent *Event) {
    ui::guard([&] {
        const QPoint P = Event->position().toPoint();
        // Click fires only for a left press that began on this button and was released inside it.
        if (Event->button() == Qt::LeftButton && FPulsado) {
            FPulsado = false;
            if (rect().contains(P))
                Click();
        }
        if (OnMouseUp)
            OnMouseUp(this, Event->button(), Event->modifiers(), P.x(), P.y());
        if (FGroupIndex == 0)
            SetDown(false);
    });
}

void TkxBoton::mouseDoubleClickEvent(QMouseEvent *Event) {
    ui::guard([&] {
        if (OnDblClick)
            OnDblClick(this);
        const QPoint P = Event->position().toPoint();
        // Qt delivers the second press of a double click here, so it is reported as a mouse-down,
        // but FPulsado stays unset and the following release does not click.
        if (OnMouseDown)
            OnMouseDown(this, Event->button(), Event->modifiers(), P.x(), P.y());
    });
}

void TkxBoton::mouseMoveEvent(QMouseEvent *Event) {
    ui::guard([&] {
        const QPoint P = Event->position().toPoint();
        if (OnMouseMove)
            OnMouseMove(this, Event->modifiers(), P.x(), P.y());
    });
}

void TkxBoton::enterEvent(QEnterEvent *) {
    // FHot drives the flat bevel, so the button repaints before the callback runs.
    FHot = true;
    Repintar();
    ui::guard([&] {
        if (OnMouseEnter)
            OnMouseEnter(this);
    });
}

void TkxBoton::leaveEvent(QEvent *) {
    FHot = false;
    Repintar();
    ui::guard([&] {
        if (OnMouseExit)
            OnMouseExit(this);
    });
}

void TkxBoton::keyPressEvent(QKeyEvent *Event) {
    ui::guard([&] {
        int Key = Event->key();
        if (OnKeyDown)
            OnKeyDown(this, Key, Event->modifiers());
        // Only the first character of the text reaches OnKeyPress; keys without text reach only
        // OnKeyDown and OnKeyUp.
        if (OnKeyPress && !Event->text().isEmpty()) {
            QChar Caracter = Event->text().at(0);
            OnKeyPress(this, Caracter);
        }
    });
}

void TkxBoton::keyReleaseEvent(QKeyEvent *Event) {
    ui::guard([&] {
        int Key = Event->key();
        if (OnKeyUp)
            OnKeyUp(this, Key, Event->modifiers());
    });
}

void TkxBoton::focusInEvent(QFocusEvent *) {
    ui::guard([&] {
        if (OnEnter)
            OnEnter(this);
    });
}

void TkxBoton::focusOutEvent(QFocusEvent *) {
    ui::guard([&] {
        if (OnExit)
            OnExit(this);
    });
}
