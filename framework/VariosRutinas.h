#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

class QMenu;
class QWidget;

// Types of registry values (as the registry classes name them).
enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

// The key of the family's settings and the value that chooses the browser.
inline const QString ClaveRegistroVelquor = QStringLiteral("\\Software\\Tarvisio\\Velquor SQL");
inline const QString ValorNavegador = QStringLiteral("Navegador");
// String values under the same key naming the program for browser 0 and 1
// (for example "firefox"); without them the desktop's default browser opens
// the help pages.
inline const QString ValorProgramaNavegador0 = QStringLiteral("Navegador0");
inline const QString ValorProgramaNavegador1 = QStringLiteral("Navegador1");

// Registry values under HKEY_LOCAL_MACHINE (the registry stand-in of the
// program folder). LeerRegistro: an int for a DWORD, a QString for a string
// value, null when the key or the value is missing or of another type.
QVariant LeerRegistro(const QString &Clave, const QString &Valor);
// Creates the key when missing; a key that cannot be written ends silently.
// Only rdInteger and rdString write anything.
void EscribirRegistro(const QString &Clave, const QString &Valor, const QVariant &Dato, TRegDataType Tipo);

// The program folder + "FotocopiaTemporal.qrp".
QString RutaFotocopiaTemporal();

// Two-step rounding of quantities: first to Decimales + 1 decimals, then to
// Decimales, each step adding a half with the value's sign and truncating.
// The arithmetic is that of the original (quotients and sums with a 64-bit
// mantissa, results held as doubles), reproduced exactly whatever the width of
// this machine's long double: 0.125 to 2 decimals gives 0.12, because 0.01 as
// a double is slightly more than a hundredth.
double Redondear(double Valor, int Decimales);

// "d/m/yyyy" without leading zeros: 5 March 2024 gives "5/3/2024".
QString FormatearFecha(const QDateTime &Fecha);
QString FormatearFecha(const QDate &Fecha);

// The display format for Decimales decimals: 0 gives "#,###", any other value
// "#,##0." followed by that many zeros.
QString FormatoDecimales(int Decimales);

// Opens a help page of the program folder's "Ayuda\Ayuda Lumbresca\" with the
// browser chosen by the registry value "Navegador".
void MostrarAyuda(const QString &Pagina);

// Make entry Indice of the printer list the default printer of this program
// (the system's default printer is never changed). An index outside the list
// raises std::out_of_range.
void EstablecerImpresoraDefecto(int Indice);
// As above; false when that printer is no longer installed.
bool EstablecerImpresoraDefectoWinIni(int Indice);
// The program always runs as on the Windows NT family.
bool EsWindowsNT();
// Gives freed memory back to the system.
void LiberarMemoria();
// Pops the menu up at the mouse cursor.
void MostrarMenuEnCursor(QMenu *Menu);

// Enables a control with a white background, or disables it with the
// button-face colour and its text emptied.
void ActivarControl(QWidget *Control, bool Desactivar);
// For a radio button: its caption red when selected, the dependents enabled
// only while it is selected. For a check box: its caption red when ticked, the
// dependents disabled while it is ticked. Other controls: nothing.
void ActivarControlesDependientes(QWidget *Control, QWidget *Dependiente1, QWidget *Dependiente2 = nullptr,
                                  QWidget *Dependiente3 = nullptr, QWidget *Dependiente4 = nullptr);

// Opens Fichero as the desktop does (an executable is started with
// Parametros); with Esperar, returns when the started program has ended.
void EjecutarFichero(const QString &Fichero, const QString &Parametros, bool Esperar);
