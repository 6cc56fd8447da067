#include "framework/kxBoton.h"

#include "platform/ui/Action.h"
#include "platform/ui/ImageList.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QApplication &app() {
    static int argc = 1;
    static char name[] = "kxBoton_test";
    static char *argv[] = {name, nullptr};
    // Kept alive to the end of the process: destroying it among the static
    // destructors at exit tears down Qt's input devices too late.
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

const QColor Cara(200, 200, 200);

QImage Pintar(TkxBoton &B) {
    return B.grab().toImage();
}

void Entrar(TkxBoton &B) {
    QEnterEvent E(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&B, &E);
}

void Salir(TkxBoton &B) {
    QEvent E(QEvent::Leave);
    QApplication::sendEvent(&B, &E);
}

// Two images side by side on a fuchsia ground, each a filled square in its middle.
QPixmap DosImagenes(const QColor &Primera, const QColor &Segunda) {
    QPixmap P(32, 16);
    P.fill(QColor(255, 0, 255));
    QPainter Pt(&P);
    Pt.fillRect(QRect(4, 4, 8, 8), Primera);
    Pt.fillRect(QRect(20, 4, 8, 8), Segunda);
    return P;
}

class kxBotonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Panel.resize(300, 100);
        B = new TkxBoton(&Panel);
        B->SetColor(Cara);
    }
    QApplication &App = app(); // before any widget
    QWidget Panel;
    TkxBoton *B = nullptr;
};

} // namespace

TEST_F(kxBotonTest, DefaultsOfConstruction) {
    EXPECT_EQ(B->size(), QSize(100, 23));
    EXPECT_EQ(B->Alignment(), Qt::AlignLeft);
    EXPECT_EQ(B->Layout(), blGlyphLeft);
    EXPECT_EQ(B->Style(), bsNormal);
    EXPECT_EQ(B->NumGlyphs(), 0);
    EXPECT_FALSE(B->ColorWhenDown().isValid());
    EXPECT_EQ(B->LightColor(), QColor(Qt::white));
    EXPECT_EQ(B->ShadowColor(), QColor(Qt::black));
    EXPECT_EQ(B->focusPolicy(), Qt::NoFocus);
}

TEST_F(kxBotonTest, FlatButtonShowsItsEdgeOnlyWhenHotOrDown) {
    const QPoint Derecha(99, 11), Izquierda(0, 11);
    B->SetFlat(true);
    EXPECT_EQ(Pintar(*B).pixelColor(Derecha), Cara);
    EXPECT_EQ(Pintar(*B).pixelColor(Izquierda), Cara);

    Entrar(*B);
    EXPECT_TRUE(B->Hot());
    EXPECT_EQ(Pintar(*B).pixelColor(Derecha), QColor(Qt::black));
    EXPECT_EQ(Pintar(*B).pixelColor(Izquierda), QColor(Qt::white));

    Salir(*B);
    EXPECT_EQ(Pintar(*B).pixelColor(Derecha), Cara);

    // Down keeps the edge, sunken, with the mouse away.
    B->SetDown(true);
    EXPECT_EQ(Pintar(*B).pixelColor(Derecha), QColor(Qt::white));
    EXPECT_EQ(Pintar(*B).pixelColor(Izquierda), QColor(Qt::black));

    // A plain button always has it; a disabled one never.
    B->SetDown(false);
    B->SetFlat(false);
    EXPECT_EQ(Pintar(*B).pixelColor(Derecha), QColor(Qt::black));
    B->setEnabled(false);
    EXPECT_EQ(Pintar(*B).pixelColor(Derecha), Cara);
}

TEST_F(kxBotonTest, GroupButtonsAreExclusive) {
    auto *Otro = new TkxBoton(&Panel);
    auto *Ajeno = new TkxBoton(new QWidget(&Panel)); // same index, other parent
    for (TkxBoton *X : {B, Otro, Ajeno})
        X->SetGroupIndex(1);
    Ajeno->SetDown(true);

    QTest::mouseClick(B, Qt::LeftButton);
    EXPECT_TRUE(B->Down());
    QTest::mouseClick(Otro, Qt::LeftButton);
    EXPECT_TRUE(Otro->Down());
    EXPECT_FALSE(B->Down());
    EXPECT_TRUE(Ajeno->Down());

    // Clicking the down one again leaves it down, unless all may be up.
    QTest::mouseClick(Otro, Qt::LeftButton);
    EXPECT_TRUE(Otro->Down());
    Otro->SetAllowAllUp(true);
    QTest::mouseClick(Otro, Qt::LeftButton);
    EXPECT_FALSE(Otro->Down());
    EXPECT_FALSE(B->Down());

    // Setting Down in code keeps the group exclusive too.
    B->SetDown(true);
    Otro->SetDown(true);
    EXPECT_FALSE(B->Down());
}

TEST_F(kxBotonTest, ButtonWithoutGroupIsDownOnlyWhileHeldAndClicksOnRelease) {
    int Clicks = 0;
    bool DownEnClick = false;
    B->OnClick = [&](QObject *) {
        ++Clicks;
        DownEnClick = B->Down();
    };
    QTest::mousePress(B, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(B->Down());
    QTest::mouseRelease(B, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(B->Down());
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(DownEnClick);

    // Released outside the button: no click.
    QTest::mousePress(B, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(B, Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_EQ(Clicks, 1);
    EXPECT_FALSE(B->Down());
}

TEST_F(kxBotonTest, ModernStyleFallsBackOnPaletteDisplays) {
    B->SetStyle(bsModern);
    EXPECT_EQ(B->Style(), bsModern);
    EXPECT_EQ(B->Alignment(), Qt::AlignHCenter);

    TkxBoton Otro(&Panel);
    Otro.SetProfundidadPantalla(8);
    Otro.SetStyle(bsModern);
    EXPECT_EQ(Otro.Style(), bsNormal);
    EXPECT_EQ(Otro.Alignment(), Qt::AlignLeft);
}

TEST_F(kxBotonTest, ModernStyleGradientRunsFromLightToFaceAndBack) {
    B->resize(100, 40);
    B->SetStyle(bsModern);
    const QImage I = Pintar(*B);
    // 32 bands over a few pixels: the colours land within a few steps of the ends.
    auto Cerca = [](const QColor &A, const QColor &B) { return std::abs(A.red() - B.red()) <= 6; };
    EXPECT_TRUE(Cerca(I.pixelColor(50, 2), Qt::white));
    EXPECT_TRUE(Cerca(I.pixelColor(50, 10), Cara)); // H div 4 starts the second gradient
    EXPECT_TRUE(Cerca(I.pixelColor(50, 37), Qt::white));
    EXPECT_EQ(I.pixelColor(50, 0), QColor(Qt::black)); // rounded frame
}

TEST_F(kxBotonTest, DisabledButtonShowsSecondImageAndGreyText) {
    B->SetGlyph(DosImagenes(Qt::red, Qt::blue));
    EXPECT_EQ(B->NumGlyphs(), 2);
    B->SetCaption("Borrar");
    // blGlyphLeft, left: glyph at x 4, vertically centred: (23 - 16) div 2 = 3.
    const QPoint Centro(4 + 8, 3 + 8);
    EXPECT_EQ(Pintar(*B).pixelColor(Centro), QColor(Qt::red));
    EXPECT_EQ(Pintar(*B).pixelColor(4 + 1, 3 + 1), Cara); // fuchsia is transparent

    B->setEnabled(false);
    const QImage I = Pintar(*B);
    EXPECT_EQ(I.pixelColor(Centro), QColor(Qt::blue));
    bool Gris = false, Negro = false;
    for (int x = 24; x < 99; ++x)
        for (int y = 1; y < 22; ++y) {
            Gris |= I.pixelColor(x, y) == QColor(128, 128, 128);
            Negro |= I.pixelColor(x, y) == QColor(Qt::black);
        }
    EXPECT_TRUE(Gris);
    EXPECT_FALSE(Negro);
}

TEST_F(kxBotonTest, ColorWhenDownReplacesTheFaceOnlyWhenSet) {
    B->SetDown(true);
    EXPECT_EQ(Pintar(*B).pixelColor(50, 5), Cara);
    B->SetColorWhenDown(QColor(0, 160, 0));
    EXPECT_EQ(Pintar(*B).pixelColor(50, 5), QColor(0, 160, 0));
    B->SetDown(false);
    EXPECT_EQ(Pintar(*B).pixelColor(50, 5), Cara);
}

TEST_F(kxBotonTest, GlyphRightStandsAfterCaptionAndOneBlank) {
    QImage Uno(16, 16, QImage::Format_RGB32);
    Uno.fill(Qt::red);
    Uno.setPixelColor(0, 15, QColor(255, 0, 255)); // the transparent colour
    B->SetGlyph(QPixmap::fromImage(Uno));
    B->SetCaption("Abc");
    B->SetLayout(blGlyphRight);
    const int tw = QFontMetrics(B->font()).horizontalAdvance("Abc ");
    const QImage I = Pintar(*B);
    EXPECT_EQ(I.pixelColor(tw + 4, 11), QColor(Qt::red));
    EXPECT_NE(I.pixelColor(tw + 3, 11), QColor(Qt::red));
}

TEST_F(kxBotonTest, AutoSizeTakesCaptionSizeAndKeepsRightEdgeWhenRightAligned) {
    B->move(100, 10);
    B->SetCaption("Aceptar");
    B->SetAlignment(Qt::AlignRight);
    B->SetAutoSize(true);
    const QFontMetrics M(B->font());
    EXPECT_EQ(B->width(), M.horizontalAdvance("Aceptar"));
    EXPECT_EQ(B->height(), M.height());
    EXPECT_EQ(B->x() + B->width(), 200);

    // An empty caption measures one blank.
    TkxBoton Vacio(&Panel);
    Vacio.SetAutoSize(true);
    EXPECT_EQ(Vacio.width(), M.horizontalAdvance(" "));
}

TEST_F(kxBotonTest, ActionLinkFollowsTheAction) {
    ui::ImageList Imagenes(16, 16);
    QPixmap Verde(16, 16);
    Verde.fill(Qt::green);
    Imagenes.add(Verde);
    ui::Action Accion("Grabar");
    Accion.setGroupIndex(3);
    Accion.setImages(&Imagenes);
    Accion.setImageIndex(0);
    int Ejecutada = 0;
    QObject::connect(&Accion, &QAction::triggered, [&] { ++Ejecutada; });

    B->SetAction(&Accion);
    EXPECT_EQ(B->Caption(), "Grabar");
    EXPECT_EQ(B->GroupIndex(), 3);
    EXPECT_EQ(B->NumGlyphs(), 1);
    EXPECT_EQ(B->Glyph().toImage().pixelColor(8, 8), QColor(Qt::green));

    Accion.setText("Guardar");
    Accion.setEnabled(false);
    EXPECT_EQ(B->Caption(), "Guardar");
    EXPECT_FALSE(B->isEnabled());
    Accion.setEnabled(true);

    QTest::mouseClick(B, Qt::LeftButton);
    EXPECT_EQ(Ejecutada, 1);
    // OnClick takes the click over from the action.
    B->OnClick = [](QObject *) {};
    QTest::mouseClick(B, Qt::LeftButton);
    EXPECT_EQ(Ejecutada, 1);

    // Checked follows only for a group button that may be all up and is in step.
    Accion.setCheckable(true);
    B->SetAllowAllUp(true);
    Accion.setChecked(true);
    EXPECT_TRUE(B->Down());
    Accion.setChecked(false);
    EXPECT_FALSE(B->Down());
    B->SetAllowAllUp(false);
    Accion.setChecked(true);
    EXPECT_FALSE(B->Down());
}
