#include "framework/VariosRutinas.h"

#include "framework/VariosMensajes.h"
#include "platform/ui/Launcher.h"
#include "platform/ui/Printers.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Registry.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

#include <cmath>
#include <cstdlib>
#include <malloc.h>
#include <optional>
#include <stdexcept>

QVariant LeerRegistro(const QString &Clave, const QString &Valor) {
    return ui::Registry(ui::Registry::Root::LocalMachine).value(Clave, Valor);
}

void EscribirRegistro(const QString &Clave, const QString &Valor, const QVariant &Dato, TRegDataType Tipo) {
    ui::Registry Registro(ui::Registry::Root::LocalMachine);
    if (Tipo == rdInteger)
        Registro.writeInteger(Clave, Valor, static_cast<quint32>(Dato.toInt()));
    else if (Tipo == rdString)
        Registro.writeString(Clave, Valor, Dato.toString());
}

QString RutaFotocopiaTemporal() {
    return ui::programFile(QStringLiteral("FotocopiaTemporal.qrp"));
}

namespace {

// The rounding is specified in the arithmetic of an x87 unit: quotients and
// sums rounded to a 64-bit mantissa, results then rounded to a double. That
// arithmetic is reproduced here exactly on integers (a value is a mantissa
// times a power of two), so the results do not depend on the width of this
// machine's long double.
using Entero128 = unsigned __int128;

int Bits(Entero128 V) {
    int N = 0;
    while (V) {
        V >>= 1;
        ++N;
    }
    return N;
}

// Rounds Mantisa * 2^Exponente to Precision significant bits, to nearest with
// ties to even; Resto says that nonzero bits below Mantisa were cut off.
void RedondearBits(Entero128 &Mantisa, int &Exponente, int Precision, bool Resto = false) {
    const int Sobran = Bits(Mantisa) - Precision;
    if (Sobran <= 0)
        return;
    const Entero128 Mitad = Entero128(1) << (Sobran - 1);
    const Entero128 Cortado = Mantisa & ((Entero128(1) << Sobran) - 1);
    Mantisa >>= Sobran;
    Exponente += Sobran;
    if (Cortado > Mitad || (Cortado == Mitad && (Resto || (Mantisa & 1)))) {
        ++Mantisa;
        if (Bits(Mantisa) > Precision) {
            Mantisa >>= 1;
            ++Exponente;
        }
    }
}

// A positive finite double as a 53-bit mantissa and an exponent.
void Descomponer(double Valor, Entero128 &Mantisa, int &Exponente) {
    const double Fraccion = std::frexp(Valor, &Exponente);
    Mantisa = static_cast<Entero128>(std::ldexp(Fraccion, 53));
    Exponente -= 53;
}

// Mantisa * 2^Exponente rounded to 64 bits and then to a double.
double ExtendidoADouble(Entero128 Mantisa, int Exponente, bool Resto = false) {
    RedondearBits(Mantisa, Exponente, 64, Resto);
    RedondearBits(Mantisa, Exponente, 53);
    return std::ldexp(static_cast<double>(static_cast<unsigned long long>(Mantisa)), Exponente);
}

// 10 to the power N as the original computes it: repeated multiplication
// (exact in extended precision at these sizes), one division for a negative
// N, held as a double. Beyond 10^17 (no quantity has that many decimals) plain
// double arithmetic serves.
double PotenciaDiez(int N) {
    const int M = std::abs(N);
    if (M > 17) {
        double P = 1.0;
        for (int I = 0; I < M; ++I)
            P *= 10.0;
        return N < 0 ? 1.0 / P : P;
    }
    Entero128 P = 1;
    for (int I = 0; I < M; ++I)
        P *= 10;
    if (N >= 0)
        return ExtendidoADouble(P, 0);
    // 1 / P with 70 significant bits and the remainder as sticky bit.
    const int Desplazamiento = Bits(P) + 69;
    const Entero128 Uno = Entero128(1) << Desplazamiento;
    return ExtendidoADouble(Uno / P, -Desplazamiento, Uno % P != 0);
}

// trunc(Valor / Factor + s), s = 0.5 with the sign of Valor, the quotient and
// the sum each rounded to a 64-bit mantissa. Empty when the quotient does not
// fit in 62 bits (the value then has no digits at that position to round).
std::optional<long long> TruncarMitad(double Valor, double Factor) {
    if (Valor == 0.0)
        return 0;
    const double Aproximado = std::fabs(Valor / Factor);
    if (!std::isfinite(Aproximado) || Aproximado >= 0x1p62 || !(Factor > 0.0))
        return std::nullopt;
    if (Aproximado < 0.25)
        return 0; // |quotient| + 0.5 stays below 1
    Entero128 MantValor, MantFactor;
    int ExpValor, ExpFactor;
    Descomponer(std::fabs(Valor), MantValor, ExpValor);
    Descomponer(Factor, MantFactor, ExpFactor);
    // Quotient: 66 or 67 significant bits plus the remainder.
    const Entero128 Dividendo = MantValor << 66;
    Entero128 Cociente = Dividendo / MantFactor;
    int Exp = ExpValor - ExpFactor - 66;
    RedondearBits(Cociente, Exp, 64, Dividendo % MantFactor != 0);
    // The quotient is below 2^62 and at least 2^-2, so its last bit lies
    // below 1/2 and the half is added exactly before rounding again.
    Entero128 Suma = Cociente + (Entero128(1) << (-1 - Exp));
    RedondearBits(Suma, Exp, 64);
    const auto T = static_cast<long long>(Exp >= 0 ? Suma << Exp : Suma >> -Exp);
    return Valor < 0 ? -T : T;
}

// T * Factor rounded to a 64-bit mantissa and then to a double.
double Producto(long long T, double Factor) {
    if (T == 0)
        return 0.0;
    Entero128 MantFactor;
    int ExpFactor;
    Descomponer(Factor, MantFactor, ExpFactor);
    const double Resultado = ExtendidoADouble(static_cast<Entero128>(std::llabs(T)) * MantFactor, ExpFactor);
    return T < 0 ? -Resultado : Resultado;
}

} // namespace

double Redondear(double Valor, int Decimales) {
    if (!std::isfinite(Valor))
        return Valor;
    const double F1 = PotenciaDiez(-(Decimales + 1));
    const std::optional<long long> T1 = TruncarMitad(Valor, F1);
    if (!T1)
        return Valor;
    const double R1 = Producto(*T1, F1);
    const double F2 = PotenciaDiez(-Decimales);
    const std::optional<long long> T2 = TruncarMitad(R1, F2);
    if (!T2)
        return R1;
    return Producto(*T2, F2);
}

QString FormatearFecha(const QDate &Fecha) {
    return QStringLiteral("%1/%2/%3").arg(Fecha.day()).arg(Fecha.month()).arg(Fecha.year());
}

QString FormatearFecha(const QDateTime &Fecha) {
    return FormatearFecha(Fecha.date());
}

QString FormatoDecimales(int Decimales) {
    if (Decimales == 0)
        return QStringLiteral("#,###");
    return QStringLiteral("#,##0.") + QString(std::max(Decimales, 0), QLatin1Char('0'));
}

namespace {

int ComoEntero(const QVariant &Valor) {
    if (Valor.typeId() == QMetaType::Int)
        return Valor.toInt();
    bool Ok = false;
    const int N = Valor.toString().trimmed().toInt(&Ok);
    if (!Ok)
        throw std::invalid_argument("'" + Valor.toString().toStdString() + "' no es un valor entero válido");
    return N;
}

void AbrirPagina(const QString &Programa, const QString &Ruta) {
    if (Programa.isEmpty())
        ui::Launcher::openDocument(Ruta);
    else
        ui::Launcher::startProgram(Programa, {Ruta}, ui::programFolder(), false);
}

} // namespace

void MostrarAyuda(const QString &Pagina) {
    try {
        const QVariant Leido = LeerRegistro(ClaveRegistroVelquor, ValorNavegador);
        int Navegador = 0;
        if (Leido.isNull())
            EscribirRegistro(ClaveRegistroVelquor, ValorNavegador, 0, rdInteger);
        else
            Navegador = ComoEntero(Leido);
        const QVariant Programa = LeerRegistro(
            ClaveRegistroVelquor, Navegador == 1 ? ValorProgramaNavegador1 : ValorProgramaNavegador0);
        const QString NombrePrograma =
            Programa.typeId() == QMetaType::QString ? Programa.toString().trimmed() : QString();
        const QString CarpetaAyuda = ui::programFile(QStringLiteral("Ayuda\\Ayuda Lumbresca\\"));
        try {
            AbrirPagina(NombrePrograma, CarpetaAyuda + Pagina);
        } catch (const std::exception &) {
            AbrirPagina(NombrePrograma, CarpetaAyuda + QStringLiteral("default.htm"));
        }
    } catch (const std::exception &) {
        MostrarError(QStringLiteral("Error"),
                     QStringLiteral("No es posible visualizar el fichero de Ayuda ..."));
    }
}

namespace {

QString NombreImpresora(int Indice) {
    const QStringList Lista = ui::Printers::names();
    if (Indice < 0 || Indice >= Lista.size())
        throw std::out_of_range("Índice de lista fuera de límites (" + std::to_string(Indice) + ")");
    return Lista[Indice];
}

} // namespace

void EstablecerImpresoraDefecto(int Indice) {
    QString Nombre = NombreImpresora(Indice);
    // Lists that name a printer "printer en port" give the printer alone.
    const qsizetype En = Nombre.indexOf(QStringLiteral(" en "));
    if (En >= 0)
        Nombre = Nombre.left(En);
    // A printer that is not there changes nothing and says nothing.
    ui::Printers::setDefaultName(Nombre);
}

bool EstablecerImpresoraDefectoWinIni(int Indice) {
    const QString Nombre = NombreImpresora(Indice);
    // A printer the system no longer knows cannot be chosen.
    if (ui::Printers::indexOf(Nombre) < 0)
        return false;
    // The new choice replaces the previous one in a single step: there is no
    // previous value to empty first, and so nothing to repeat until it reads
    // empty.
    return ui::Printers::setDefaultName(Nombre);
}

bool EsWindowsNT() {
    return true;
}

void LiberarMemoria() {
    malloc_trim(0);
}

void MostrarMenuEnCursor(QMenu *Menu) {
    if (Menu)
        Menu->popup(QCursor::pos());
}

namespace {

void PonerColorFondo(QWidget *Control, const QColor &Color) {
    QPalette Paleta = Control->palette();
    Paleta.setColor(QPalette::Base, Color);
    Paleta.setColor(QPalette::Window, Color);
    Control->setPalette(Paleta);
}

void PonerColorTitulo(QWidget *Control, const QColor &Color) {
    QPalette Paleta = Control->palette();
    Paleta.setColor(QPalette::WindowText, Color);
    Paleta.setColor(QPalette::ButtonText, Color);
    Control->setPalette(Paleta);
}

void VaciarTexto(QWidget *Control) {
    if (auto *Edit = qobject_cast<QLineEdit *>(Control))
        Edit->setText(QString());
    else if (auto *Combo = qobject_cast<QComboBox *>(Control))
        Combo->isEditable() ? Combo->setEditText(QString()) : Combo->setCurrentIndex(-1);
    else if (auto *Spin = qobject_cast<QAbstractSpinBox *>(Control))
        Spin->clear();
    else if (auto *Texto = qobject_cast<QTextEdit *>(Control))
        Texto->clear();
    else if (auto *Plano = qobject_cast<QPlainTextEdit *>(Control))
        Plano->clear();
}

} // namespace

void ActivarControl(QWidget *Control, bool Desactivar) {
    if (!Control)
        return;
    Control->setEnabled(!Desactivar);
    if (!Desactivar) {
        PonerColorFondo(Control, Qt::white);
    } else {
        PonerColorFondo(Control, Control->palette().color(QPalette::Active, QPalette::Button));
        VaciarTexto(Control);
    }
}

void ActivarControlesDependientes(QWidget *Control, QWidget *Dependiente1, QWidget *Dependiente2,
                                  QWidget *Dependiente3, QWidget *Dependiente4) {
    if (!Control)
        return;
    bool Desactivar = false;
    if (auto *Radio = qobject_cast<QRadioButton *>(Control)) {
        PonerColorTitulo(Radio, Radio->isChecked() ? Qt::red : Qt::black);
        Desactivar = !Radio->isChecked();
    } else if (auto *Casilla = qobject_cast<QCheckBox *>(Control)) {
        PonerColorTitulo(Casilla, Casilla->isChecked() ? Qt::red : Qt::black);
        Desactivar = Casilla->isChecked();
    } else {
        return;
    }
    for (QWidget *Dependiente : {Dependiente1, Dependiente2, Dependiente3, Dependiente4}) {
        if (Dependiente)
            ActivarControl(Dependiente, Desactivar);
    }
}

void EjecutarFichero(const QString &Fichero, const QString &Parametros, bool Esperar) {
    ui::Launcher::open(Fichero, ui::splitArguments(Parametros), Esperar);
}
