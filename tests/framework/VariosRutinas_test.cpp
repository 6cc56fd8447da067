/*
 * Tests assorted helper routines: two-stage decimal rounding, checked against known cases and
 * against an extended-precision version; date and number formats; registry values and help pages
 * opened inside a temporary program folder; choosing the program's printer from a fake list;
 * enabling controls that depend on a check box or radio button; and showing a menu at the cursor.
 * A launcher hook records launch requests instead of starting programs, so MostrarAyuda and
 * EjecutarFichero can be checked without side effects.
 */
#include "framework/VariosRutinas.h"
#include "platform/data/Formatting.h"
#include "platform/ui/Launcher.h"
#include "platform/ui/ModalAnswerer.h"
#include "platform/ui/Printers.h"
#include "platform/ui/ProgramFolder.h"
#include "tests/platform/ui/TestApplication.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

namespace {

// Halves round away from zero (2.5 to 3, -2.5 to -3). Rounding first goes to one extra decimal and
// then to the target, as in RedondearExtendido below. So 1.2449 becomes 1.245 and then 1.25, while
// 0.4449 becomes 0.4 and then 0. A negative count rounds to tens: 12345 becomes 12350.
TEST(Redondear, CasosConocidos) {
    struct Caso {
        double Valor;
        int Decimales;
        double Esperado;
    };
    const Caso Casos[] = {
        {2.5, 0, 3.0},
        {-2.5, 0, -3.0},
        {1.2449, 2, 1.25},
        {0.125, 2, 0.12},
        {-0.125, 2, -0.12},
        {0.0, 2, 0.0},
        {1.005, 2, 1.01},
        {2.675, 2, 2.68},
        {1234.5678, 3, 1234.568},
        {0.4449, 0, 0.0},
        {0.45, 0, 0.0},
        {0.46, 0, 1.0},
        {-0.46, 0, -1.0},
        {12345.0, -1, 12350.0},
        {99.995, 2, 100.0},
        {1e-20, 4, 0.0},
        {7.0, 0, 7.0},
        {123456789.125, 2, 123456789.12}, // as 0.125: an exact half, and 0.01 is above a hundredth
    };
    for (const Caso &C : Casos) {
        SCOPED_TRACE(testing::Message() << C.Valor << " a " << C.Decimales);
        EXPECT_EQ(Redondear(C.Valor, C.Decimales), C.Esperado);
    }
}

// Values whose scaled form would not fit a 64-bit integer come back as they were, for example 1e19
// scaled by 1000. NaN and infinity are returned unchanged as well.
TEST(Redondear, ValoresSinCifrasQueRedondearQuedanIguales) {
    EXPECT_EQ(Redondear(1e19, 2), 1e19);
    EXPECT_EQ(Redondear(-4.5e18, 3), -4.5e18);
    EXPECT_TRUE(std::isnan(Redondear(std::numeric_limits<double>::quiet_NaN(), 2)));
    EXPECT_EQ(Redondear(std::numeric_limits<double>::infinity(), 2), std::numeric_limits<double>::infinity());
}

#if LDBL_MANT_DIG == 64
// The rounding done literally in 80-bit extended precision, where this machine has it.
double RedondearExtendido(double Valor, int Decimales) {
    // Builds 10^|N| by repeated multiplication in long double and takes the reciprocal for
    // negative N. The factor is then stored as a double, so 0.001 carries the double's rounding.
    auto Potencia = [](int N) {
        long double P = 1.0L;
        for (int I = 0; I < std::abs(N); ++I)
            P *= 10.0L;
        return static_cast<double>(N < 0 ? 1.0L / P : P);
    };
    // Adding ±0.5 and truncating toward zero in the casts below rounds halves away from zero on
    // both signs.
    const long double S = Valor >= 0 ? 0.5L : -0.5L;
    // First step, to one decimal more than asked. For 1.2449 at 2 decimals, F1 is 0.001, 1244.9 +
    // 0.5 truncates to 1245, and R1 is 1.245.
    const double F1 = Potencia(-(Decimales + 1));
    const auto T1 = static_cast<long long>(static_cast<long double>(Valor) / F1 + S);
    const double R1 = static_cast<double>(static_cast<long double>(T1) * F1);
    const double F2 = Potencia(-Decimales);
    // Second step, to the requested decimals: 124.5 + 0.5 gives 125, and the result is 1.25.
    const auto T2 = static_cast<long long>(static_cast<long double>(R1) / F2 + S);
    return static_cast<double>(static_cast<long double>(T2) * F2);
}

// The fixed seed makes the 200000 samples repeatable. They cover 0 to 4 decimals and values up to
// 100000 with 3 decimals or 10000 with 4, so exact halves appear often.
TEST(Redondear, CoincideConLaPrecisionExtendidaEnMuchosValores) {
    std::mt19937_64 Azar(20240305);
    std::uniform_int_distribution<long long> Milesimas(-100000000, 100000000);
    int Diferencias = 0;
    for (int I = 0; I < 200000; ++I) {
        const int Decimales = I % 5;
        // Values with few decimals (as typed quantities are) and exact halves.
        const double Valor = static_cast<double>(Milesimas(Azar)) / (I % 2 ? 1000.0 : 10000.0);
        if (Redondear(Valor, Decimales) != RedondearExtendido(Valor, Decimales))
            ++Diferencias;
    }
    EXPECT_EQ(Diferencias, 0);
}
#endif

// Dates are day/month/year without zero padding, and the time of a QDateTime is dropped.
TEST(Formatos, FechaCorta) {
    EXPECT_EQ(FormatearFecha(QDate(2024, 3, 5)), QStringLiteral("5/3/2024"));
    EXPECT_EQ(FormatearFecha(QDate(2025, 1, 1)), QStringLiteral("1/1/2025"));
    EXPECT_EQ(FormatearFecha(QDateTime(QDate(1999, 12, 31), QTime(23, 59))), QStringLiteral("31/12/1999"));
}

TEST(Formatos, FormatoDecimalesYSuPresentacion) {
    // The Spanish locale makes "." the thousands separator and "," the decimal point. It stays the
    // default for later tests.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    struct Caso {
        int Decimales;
        QString Formato;
        double Valor;
        QString Texto;
    };
    // With 0 decimals the pattern has no forced digit, so zero prints as an empty string. A
    // negative count keeps the point but shows no decimals.
    const Caso Casos[] = {
        {0, "#,###", 0.0, ""},
        {0, "#,###", 1234567.0, "1.234.567"},
        {1, "#,##0.0", 0.0, "0,0"},
        {2, "#,##0.00", 1234.5, "1.234,50"},
        {3, "#,##0.000", -12.3456, "-12,346"},
        {-2, "#,##0.", 12.0, "12"},
    };
    for (const Caso &C : Casos) {
        SCOPED_TRACE(C.Decimales);
        EXPECT_EQ(FormatoDecimales(C.Decimales), C.Formato);
        EXPECT_EQ(data::formatFloat(FormatoDecimales(C.Decimales), C.Valor), C.Texto);
    }
}

// SetUp points the program-folder variable at the temporary folder and installs a hook that
// records launches. The page is the first argument of a program launch or the target of a document
// launch. When FallarPagina is set, launching manual.htm throws before the request is recorded.
// TearDown removes the hook and the variable.
class EnCarpetaPrograma : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Carpeta.isValid());
        qputenv(ui::programFolderVariable, Carpeta.path().toLocal8Bit());
        ui::Launcher::setHook([this](const ui::LaunchRequest &R) {
            if (FallarPagina && R.arguments.value(0, R.target).endsWith(QStringLiteral("manual.htm")))
                throw std::runtime_error("no se puede abrir");
            Lanzados.append(R);
            return true;
        });
    }
    void TearDown() override {
        ui::Launcher::setHook({});
        qunsetenv(ui::programFolderVariable);
    }
    // The full path where help pages are expected inside the program folder.
    QString Ayuda(const QString &Pagina) const { return Carpeta.path() + "/Ayuda/Ayuda Lumbresca/" + Pagina; }

    QTemporaryDir Carpeta;
    QList<ui::LaunchRequest> Lanzados;
    bool FallarPagina = false;
};

// Missing values, values of another key and binary values all read back as null. Integer and
// string values read back as written.
TEST_F(EnCarpetaPrograma, RegistroDeValoresYRutas) {
    EXPECT_TRUE(LeerRegistro(ClaveRegistroVelquor, ValorNavegador).isNull());
    EscribirRegistro(ClaveRegistroVelquor, ValorNavegador, 1, rdInteger);
    EscribirRegistro(ClaveRegistroVelquor, "Texto", QStringLiteral("uno"), rdString);
    EscribirRegistro(ClaveRegistroVelquor, "Binario", QByteArray("x"), rdBinary);
    EXPECT_EQ(LeerRegistro(ClaveRegistroVelquor, ValorNavegador), QVariant(1));
    EXPECT_EQ(LeerRegistro(ClaveRegistroVelquor, "Texto"), QVariant(QStringLiteral("uno")));
    EXPECT_TRUE(LeerRegistro(ClaveRegistroVelquor, "Binario").isNull());
    EXPECT_TRUE(LeerRegistro("\\Software\\Otra", ValorNavegador).isNull());
    EXPECT_EQ(RutaFotocopiaTemporal(), Carpeta.path() + "/FotocopiaTemporal.qrp");
}

// With no browser value set, MostrarAyuda writes 0 and opens the page as a document.
TEST_F(EnCarpetaPrograma, AyudaSinValorLoEscribeYUsaElNavegadorDelEscritorio) {
    MostrarAyuda("utilidades.htm");
    EXPECT_EQ(LeerRegistro(ClaveRegistroVelquor, ValorNavegador), QVariant(0));
    ASSERT_EQ(Lanzados.size(), 1);
    EXPECT_EQ(Lanzados[0].kind, ui::LaunchRequest::Kind::Document);
    EXPECT_EQ(Lanzados[0].target, Ayuda("utilidades.htm"));
}

// The browser value picks the program: 0 takes the first program and 1 the second. Value 2 falls
// back to the first, and the string "1" counts as the number 1. The page is passed as the only
// argument, with the program folder, plus a trailing slash, as working folder.
TEST_F(EnCarpetaPrograma, AyudaConElNavegadorElegido) {
    EscribirRegistro(ClaveRegistroVelquor, ValorProgramaNavegador0, QStringLiteral("firefox"), rdString);
    EscribirRegistro(ClaveRegistroVelquor, ValorProgramaNavegador1, QStringLiteral("chromium"), rdString);
    struct Caso {
        QVariant Valor;
        TRegDataType Tipo;
        QString Programa;
    };
    const Caso Casos[] = {{0, rdInteger, "firefox"},
                          {1, rdInteger, "chromium"},
                          {2, rdInteger, "firefox"},
                          {QStringLiteral("1"), rdString, "chromium"}};
    for (const Caso &C : Casos) {
        SCOPED_TRACE(C.Valor.toString().toStdString());
        Lanzados.clear();
        EscribirRegistro(ClaveRegistroVelquor, ValorNavegador, C.Valor, C.Tipo);
        MostrarAyuda("ProjectManualHelp-index.htm");
        ASSERT_EQ(Lanzados.size(), 1);
        EXPECT_EQ(Lanzados[0].kind, ui::LaunchRequest::Kind::Program);
        EXPECT_EQ(Lanzados[0].target, C.Programa);
        EXPECT_EQ(Lanzados[0].arguments, QStringList{Ayuda("ProjectManualHelp-index.htm")});
        EXPECT_EQ(Lanzados[0].workingFolder, Carpeta.path() + "/");
    }
}

// Only the fallback is recorded, because the failed launch threw before it reached the list.
TEST_F(EnCarpetaPrograma, AyudaQueNoSePuedeAbrirPasaALaPaginaPrincipal) {
    FallarPagina = true;
    MostrarAyuda("manual.htm");
    ASSERT_EQ(Lanzados.size(), 1);
    EXPECT_EQ(Lanzados[0].target, Ayuda("default.htm"));
}

// A value that is not a number opens nothing and shows an error notice instead.
TEST_F(EnCarpetaPrograma, AyudaConUnValorQueNoEsNumeroAvisa) {
    EscribirRegistro(ClaveRegistroVelquor, ValorNavegador, QStringLiteral("NetScape"), rdString);
    ui::ModalAnswerer Respuesta([](QDialog &d, const ui::ModalRequest &) { ui::clickButton(d, "Aceptar"); });
    MostrarAyuda("utilidades.htm");
    EXPECT_TRUE(Lanzados.isEmpty());
    ASSERT_EQ(Respuesta.count(), 1);
    EXPECT_EQ(Respuesta.requests()[0].text,
              QStringLiteral("Error\nNo es posible visualizar el fichero de Ayuda ..."));
}

// Opening a file with no parameters, even when waiting, goes through a document launch of the file
// itself.
TEST_F(EnCarpetaPrograma, EjecutarFicheroConParametrosYEspera) {
    EjecutarFichero(Carpeta.path() + "/hoja.xlsx", QString(), true);
    ASSERT_EQ(Lanzados.size(), 1);
    EXPECT_EQ(Lanzados[0].kind, ui::LaunchRequest::Kind::Document);
    EXPECT_EQ(Lanzados[0].target, Carpeta.path() + "/hoja.xlsx");
}

// Replaces the installed printers with two names, "Oficina" being the default; TearDown restores
// the real list with nullopt.
class Impresoras : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Printers::setInstalledForTesting(QStringList{"Oficina", "Almacen"}, "Oficina");
    }
    void TearDown() override { ui::Printers::setInstalledForTesting(std::nullopt); }
};

// The index picks from the installed list, so 1 selects "Almacen" and 0 selects "Oficina". An
// out-of-range index throws std::out_of_range and leaves the current choice as it was.
TEST_F(Impresoras, LaImpresoraElegidaEsSoloDelPrograma) {
    EXPECT_TRUE(EsWindowsNT());
    EXPECT_TRUE(EstablecerImpresoraDefectoWinIni(1));
    EXPECT_EQ(ui::Printers::defaultName(), QStringLiteral("Almacen"));
    EstablecerImpresoraDefecto(0);
    EXPECT_EQ(ui::Printers::defaultName(), QStringLiteral("Oficina"));
    EXPECT_THROW(EstablecerImpresoraDefecto(2), std::out_of_range);
    EXPECT_THROW(EstablecerImpresoraDefectoWinIni(-1), std::out_of_range);
    EXPECT_EQ(ui::Printers::defaultName(), QStringLiteral("Oficina"));
}

// A checked "all" check box disables and empties the dependent fields and turns its label red. It
// also gives each field the button background color. A radio button works the other way round:
// checked enables the fields, unchecked disables them. A nullptr among the dependents is skipped.
TEST(ActivarControlesDependientes, CasillaTodosYBotonDeRadio) {
    QWidget Ventana;
    auto *Todos = new QCheckBox("Todos", &Ventana);
    auto *Desde = new QLineEdit("A001", &Ventana);
    auto *Hasta = new QLineEdit("A999", &Ventana);
    int Cambios = 0;
    QObject::connect(Desde, &QLineEdit::textChanged, [&] { ++Cambios; });

    Todos->setChecked(true);
    ActivarControlesDependientes(Todos, Desde, Hasta);
    EXPECT_FALSE(Desde->isEnabled());
    EXPECT_FALSE(Hasta->isEnabled());
    EXPECT_TRUE(Desde->text().isEmpty());
    // Hasta is not connected, so the single count comes from emptying Desde.
    EXPECT_EQ(Cambios, 1); // the change handlers see the emptying
    EXPECT_EQ(Todos->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(Desde->palette().color(QPalette::Base), Desde->palette().color(QPalette::Button));

    Todos->setChecked(false);
    ActivarControlesDependientes(Todos, Desde, Hasta);
    EXPECT_TRUE(Desde->isEnabled());
    EXPECT_TRUE(Hasta->isEnabled());
    EXPECT_EQ(Desde->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(Todos->palette().color(QPalette::WindowText), QColor(Qt::black));

    auto *Radio = new QRadioButton("Por niveles", &Ventana);
    Radio->setChecked(true);
    ActivarControlesDependientes(Radio, Desde, nullptr, Hasta);
    EXPECT_TRUE(Desde->isEnabled());
    EXPECT_EQ(Radio->palette().color(QPalette::WindowText), QColor(Qt::red));
    Radio->setChecked(false);
    ActivarControlesDependientes(Radio, Desde);
    EXPECT_FALSE(Desde->isEnabled());

    // Any other control, or none, changes nothing.
    ActivarControlesDependientes(Hasta, Desde);
    ActivarControlesDependientes(nullptr, Desde);
    EXPECT_FALSE(Desde->isEnabled());
}

// The menu opens at the cursor position. A null menu and LiberarMemoria must both run without
// failing.
TEST(MenuEnCursor, SeAbreDondeEstaElRaton) {
    QMenu Menu;
    Menu.addAction("Ventana 1");
    MostrarMenuEnCursor(&Menu);
    EXPECT_TRUE(Menu.isVisible());
    Menu.close();
    MostrarMenuEnCursor(nullptr);
    LiberarMemoria();
}

} // namespace
