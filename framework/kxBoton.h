#pragma once

#include "platform/ui/ControlEvents.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>

class QAction;
class TkxBoton;

enum TkxBotonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TkxBotonStyle { bsNormal, bsEncarta, bsModern };

// Keeps a TkxBoton in step with its action: caption, enabled, hint, visible,
// and the checked state and group of the action.
class TkxBotonActionLink : public QObject {
    Q_OBJECT
public:
    TkxBotonActionLink(TkxBoton *Client, QAction *Action);

    QAction *action() const { return FAction; }
    bool IsCheckedLinked() const;
    bool IsGroupIndexLinked() const;
    void SetChecked(bool Value);
    void SetGroupIndex(int Value);
    void Execute();

private:
    void AccionCambiada();

    TkxBoton *FClient;
    QPointer<QAction> FAction;
    bool FChecked; // the action's checked state before its last change
};

// The command button drawn by the program itself: caption and glyph in four
// layouts, three styles, speed-button groups, flat look with hot tracking.
// It never takes the focus.
class TkxBoton : public QWidget {
    Q_OBJECT
public:
    explicit TkxBoton(QWidget *Parent = nullptr);
    ~TkxBoton() override;

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &Value);
    Qt::AlignmentFlag Alignment() const { return FAlignment; }
    void SetAlignment(Qt::AlignmentFlag Value);
    TkxBotonLayout Layout() const { return FLayout; }
    void SetLayout(TkxBotonLayout Value);
    TkxBotonStyle Style() const { return FStyle; }
    void SetStyle(TkxBotonStyle Value);
    const QPixmap &Glyph() const { return FGlyph; }
    void SetGlyph(const QPixmap &Value);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int Value);
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    // The face colour; until set, the parent's button face.
    QColor Color() const;
    void SetColor(const QColor &Value);
    // An invalid colour stands for clNone: the face keeps Color() when down.
    QColor ColorWhenDown() const { return FColorWhenDown; }
    void SetColorWhenDown(const QColor &Value);
    QColor LightColor() const { return FLightColor; }
    void SetLightColor(const QColor &Value);
    QColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(const QColor &Value);
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    bool Hot() const { return FHot; }

    QAction *Action() const;
    void SetAction(QAction *Value);
    TkxBotonActionLink *ActionLink() const { return FActionLink.get(); }

    virtual QString GetLabelText() const;
    // Runs the click: OnClick when assigned, else the linked action.
    virtual void Click();

    // The screen depth the style rule looks at; tests may set it.
    void SetProfundidadPantalla(int Bits) { FProfundidad = Bits; }

    ui::NotifyEvent OnClick, OnDblClick, OnMouseEnter, OnMouseExit, OnEnter, OnExit;
    ui::MouseEvent OnMouseDown, OnMouseUp;
    ui::MouseMoveEvent OnMouseMove;
    ui::KeyEvent OnKeyDown, OnKeyUp;
    ui::KeyPressEvent OnKeyPress;

protected:
    virtual void AdjustBounds();
    // Measures (Calcular) or draws Texto in Rect; returns the rectangle used.
    virtual QRect DoDrawText(QPainter &Canvas, const QRect &Rect, bool Calcular) const;
    virtual void ActionChange(QAction *Sender, bool CheckDefaults);

    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;

private:
    friend class TkxBotonActionLink;
    void Repintar();
    void Degradado(QPainter &Canvas, const QColor &A, const QColor &B, int Left, int Top, int Right,
                   int Bottom) const;
    int ProfundidadPantalla() const;

    QString FCaption;
    Qt::AlignmentFlag FAlignment = Qt::AlignLeft;
    TkxBotonLayout FLayout = blGlyphLeft;
    TkxBotonStyle FStyle = bsNormal;
    QPixmap FGlyph;
    int FNumGlyphs = 0;
    bool FDown = false;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FFlat = false;
    bool FTransparent = false;
    QColor FColor; // invalid: the parent's face colour
    QColor FColorWhenDown;
    QColor FLightColor = Qt::white;
    QColor FShadowColor = Qt::black;
    bool FAutoSize = false;
    bool FWordWrap = false;
    bool FHot = false;
    bool FPulsado = false; // left button pressed on the button, a click pending
    int FProfundidad = 0;  // 0: ask the screen
    std::unique_ptr<TkxBotonActionLink> FActionLink;
};
