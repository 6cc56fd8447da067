/*
 * Generates a repeatable demo data set and inserts it in one transaction. Cargador inserts
 * masters, warehouses with every combination of their location levels, families and articles, the
 * stock of each article per warehouse, randomised movements and their placement at locations,
 * location quantities, preferences and listings. It then sets each generator to the last id used.
 * The steps must run in the order of cargar, because later ones read what earlier ones kept in
 * memory: the warehouse, article and stock lists and the last-id counters. Ids are assigned here
 * rather than by generators, so rows can reference each other as they are built. Tamano chooses
 * the article and movement counts.
 */
#include "database/DatosDemo.h"

#include "database/InsercionLote.h"
#include "platform/fb/FbAttachment.h"
#include "platform/fb/FbStatement.h"
#include "platform/fb/FbTransaction.h"

#include <QDateTime>
#include <QVariant>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

// A null QVariant, passed for columns left NULL.
const QVariant nulo;

// Without a time, the value is 09:00 of that day.
QDateTime fecha(int anio, int mes, int dia, int hora = 9, int minuto = 0) {
    return QDateTime(QDate(anio, mes, dia), QTime(hora, minuto));
}

// ---------------------------------------------------------------- model

struct Almacen {
    int id;
    int grupo;
    QString codigo;
    QString nombre;
    int idEstanterias; // > 0: works with locations
    // Level values of its locations: one list per level in use.
    std::vector<QStringList> niveles;
    QStringList nombresNiveles;
    std::vector<int> ubicaciones; // IDESTANTERIAS, filled on insertion
    // Code of each location, parallel to ubicaciones: the level values of the location joined with
    // no separator.
    std::vector<QString> codigosUbicacion;
};

// grupo is the company group. grupoFamilia and actividad are ids inserted by clasificacion.
// Article names combine one of the five bases with one of the five variants.
struct Familia {
    int id;
    int grupo;
    const char *codigo;
    const char *nombre;
    int grupoFamilia;
    int actividad;
    std::array<const char *, 5> bases;
    std::array<const char *, 5> variantes;
};

// id equals the article's position in articulos_ plus one, which lets articulos_[id - 1] find it.
struct Articulo {
    int id;
    int grupo;
    int indice; // within its group
    QString codigo;
    QString nombre;
    bool dobleStock;
    bool ubicaciones;
    double precioCoste;
};

// Stock of one article in one warehouse, with what its movements add up to.
struct Existencia {
    int articulo;
    int almacen;
    // Company 1 for group 1 articles and company 3 for group 2 articles.
    int empresa;
    double inicial1 = 0, inicial2 = 0;
    // Running totals of the movement quantities generated for this stock; the current stock is the
    // initial stock plus these.
    double suma1 = 0, suma2 = 0;
    // Locations of the article in this warehouse (0, 1, or 2 for the one
    // article kept at two places) and what has been placed at each.
    std::vector<int> ubicaciones;
    std::vector<double> colocado1, colocado2;
};

// signo is +1 for incoming types and -1 for outgoing ones.
struct TipoMovimiento {
    int numero;
    const char *codigo;
    const char *nombre;
    int signo;
    int peso; // share of the generated movements
};

// The weights add up to 100, so a draw below 100 picks a type in proportion to its weight, before
// the stock check turns some outgoing draws into type 1.
const TipoMovimiento tiposMovimiento[] = {
    {1, "C", "Compra", 1, 20},
    {2, "V", "Venta", -1, 35},
    {3, "E", "Entrada de almacén", 1, 8},
    {4, "S", "Salida de almacén", -1, 8},
    {5, "ET", "Entrada por traspaso", 1, 8},
    {6, "ST", "Salida por traspaso", -1, 8},
    {20, "DV", "Devolución de venta", 1, 5},
    {22, "DC", "Devolución de compra", -1, 4},
    // Not among the types the assignment places.
    {7, "RI", "Regularización de inventario", 1, 4},
};

// Families 1 to 12 belong to company group 1 and 13 to 16 to group 2; articles are spread over the
// families of their group in turn.
const Familia familias[] = {
    {1,
     1,
     "TORN",
     "Tornillería",
     3,
     1,
     {"Tornillo hexagonal", "Tornillo rosca chapa", "Tuerca autoblocante", "Arandela plana",
      "Taco de nailon"},
     {"M4", "M5", "M6", "M8", "M10"}},
    {2,
     1,
     "HMAN",
     "Herramienta manual",
     1,
     1,
     {"Martillo de carpintero", "Destornillador plano", "Alicate universal", "Llave fija", "Sierra de arco"},
     {"pequeño", "mediano", "grande", "profesional", "con mango bimaterial"}},
    {3,
     1,
     "HELE",
     "Herramienta eléctrica",
     1,
     2,
     {"Taladro percutor", "Amoladora angular", "Sierra de calar", "Lijadora orbital", "Atornillador"},
     {"500 W", "750 W", "900 W", "1.200 W", "batería 18 V"}},
    {4,
     1,
     "CABL",
     "Cables y conductores",
     2,
     2,
     {"Cable flexible", "Cable rígido", "Manguera eléctrica", "Cable de red", "Cable coaxial"},
     {"1,5 mm²", "2,5 mm²", "4 mm²", "6 mm²", "10 mm²"}},
    {5,
     1,
     "ILUM",
     "Iluminación",
     2,
     2,
     {"Bombilla LED", "Foco empotrable", "Tubo LED", "Aplique de pared", "Proyector exterior"},
     {"blanco cálido", "blanco neutro", "blanco frío", "regulable", "con sensor"}},
    {6,
     1,
     "MECA",
     "Mecanismos eléctricos",
     2,
     2,
     {"Interruptor", "Conmutador", "Base de enchufe", "Pulsador", "Marco"},
     {"blanco", "marfil", "gris", "negro", "aluminio"}},
    {7,
     1,
     "TUBO",
     "Tubería y accesorios",
     2,
     3,
     {"Tubo multicapa", "Codo de latón", "Manguito", "Te de cobre", "Válvula de esfera"},
     {"16 mm", "20 mm", "25 mm", "32 mm", "40 mm"}},
    {8,
     1,
     "GRIF",
     "Grifería",
     2,
     3,
     {"Grifo monomando lavabo", "Grifo de cocina", "Columna de ducha", "Grifo termostático", "Llave de paso"},
     {"cromado", "negro mate", "inoxidable", "dorado", "blanco"}},
    {9,
     1,
     "SELL",
     "Adhesivos y sellantes",
     3,
     3,
     {"Silicona neutra", "Masilla de poliuretano", "Cola de contacto", "Cinta de teflón",
      "Espuma de poliuretano"},
     {"transparente", "blanca", "gris", "300 ml", "750 ml"}},
    {10,
     1,
     "RIEG",
     "Riego",
     2,
     4,
     {"Manguera de jardín", "Aspersor", "Programador de riego", "Gotero", "Conector rápido"},
     {"15 m", "25 m", "1/2\"", "3/4\"", "kit"}},
    {11,
     1,
     "JARD",
     "Herramienta de jardín",
     1,
     4,
     {"Tijera de podar", "Rastrillo", "Azada", "Pala", "Cortasetos"},
     {"básica", "reforzada", "telescópica", "mango de madera", "profesional"}},
    {12,
     1,
     "PINT",
     "Pintura",
     3,
     1,
     {"Pintura plástica", "Esmalte sintético", "Imprimación", "Barniz", "Rodillo"},
     {"750 ml", "4 l", "15 l", "blanco", "satinado"}},
    {13,
     2,
     "LACT",
     "Lácteos",
     4,
     5,
     {"Leche entera", "Leche semidesnatada", "Yogur natural", "Queso tierno", "Mantequilla"},
     {"1 l", "pack 6", "250 g", "500 g", "1 kg"}},
    {14,
     2,
     "FRUT",
     "Fruta y verdura",
     4,
     5,
     {"Manzana golden", "Naranja de zumo", "Patata", "Tomate rama", "Lechuga"},
     {"1 kg", "2 kg", "5 kg", "malla", "granel"}},
    {15,
     2,
     "DETE",
     "Detergentes",
     5,
     6,
     {"Detergente líquido", "Suavizante", "Lavavajillas", "Limpiador multiusos", "Lejía"},
     {"1 l", "2 l", "3 l", "5 l", "pack 3"}},
    {16,
     2,
     "PAPE",
     "Papel y celulosa",
     5,
     6,
     {"Papel higiénico", "Rollo de cocina", "Servilletas", "Pañuelos", "Papel secamanos"},
     {"pack 4", "pack 12", "pack 24", "doble capa", "industrial"}},
};

// Deterministic pseudo-random numbers: the raw output of mt19937 is fixed by
// the standard (its distributions are not), so the data is the same on every
// machine.
class Azar {
public:
    explicit Azar(unsigned semilla) : motor_(semilla) {}
    // Takes the raw output modulo n, which keeps results identical across platforms; n must not be
    // zero.
    unsigned menorQue(unsigned n) { return unsigned(motor_() % n); }

private:
    std::mt19937 motor_;
};

// Builds "84" plus n padded to ten digits, then adds a check digit over those twelve digits with
// weights 1 and 3 alternating. For n = 1: 8·1 + 4·3 + 1·3 = 23, so the check digit is (10 − 3) %
// 10 = 7, giving 8400000000017.
QString ean13(int n) {
    QString d = QStringLiteral("84%1").arg(n, 10, 10, QLatin1Char('0'));
    int suma = 0;
    for (int i = 0; i < 12; ++i)
        suma += (d.at(i).digitValue()) * (i % 2 ? 3 : 1);
    return d + QString::number((10 - suma % 10) % 10);
}

// Rounds half away from zero to the given decimals; for example, 3.14159 with 2 gives 314.159 →
// 314 → 3.14.
double redondear(double v, int decimales) {
    const double f = std::pow(10.0, decimales);
    return std::round(v * f) / f;
}

// ---------------------------------------------------------------- loader

class Cargador {
public:
    // The seed is fixed, so every load draws the same sequence.
    Cargador(fb::Attachment &c, fb::Transaction &t, const DatosDemo::Tamano &tamano)
        : c_(c), t_(t), tamano_(tamano), azar_(20240108) {}

    // Order matters: warehouses and their locations must exist before stock, stock before
    // movements, and movements before location quantities, and generators come last, once every
    // counter is final.
    void cargar() {
        maestros();
        almacenes();
        clasificacion();
        articulos();
        existencias();
        movimientos();
        cantidadesEnUbicaciones();
        plantillasYPreferencias();
        generadores();
    }

private:
    // Column names come from a comma list; empty parts are skipped.
    InsercionLote lote(const QString &tabla, const QString &columnas) {
        return InsercionLote(c_, t_, tabla, columnas.split(u',', Qt::SkipEmptyParts));
    }

    // Fixed rows with fixed ids that later steps and generadores rely on: currencies 1–2, company
    // groups 1–2, VAT rates 1–6, companies 1–3, user groups 1–3 and users 1–5.
    void maestros() {
        auto monedas = lote("MONEDAS", "IDMONEDAS,CODIGO,NOMBRE,SIMBOLO,DECIMALESVISUALIZAR");
        monedas.insertar({1, "EUR", "Euro", "€", 2});
        monedas.insertar({2, "USD", "Dólar estadounidense", "$", 2});
        auto cambios =
            lote("CAMBIODIVISAS", "IDCAMBIODIVISAS,MONEDAINICIO,MONEDAFIN,CAMBIOCOMPRAS,CAMBIOVENTAS");
        cambios.insertar({1, 1, 2, 1.08, 1.09});
        cambios.insertar({2, 2, 1, 0.92, 0.93});

        auto grupos =
            lote("GRUPOSEMPRESAS", "IDGRUPOSEMPRESAS,CODIGO,NOMBRE,FECHAALTAGRUPO,OBSERVACIONES,MONEDABASE,"
                                   "FECHAALTA,USUARIOALTA");
        grupos.insertar(
            {1, "G1", "Grupo Zembríos", fecha(2010, 3, 1), "Grupo principal", 1, fecha(2010, 3, 1), 1});
        grupos.insertar({2, "G2", "Grupo Atlántico", fecha(2015, 6, 15), nulo, 1, fecha(2015, 6, 15), 1});

        auto iva = lote("TABLAIVA", "IDTABLAIVA,CODIGO,NOMBRE,PORCENTAJEIVA,PORCENTAJERECARGO,GRUPOEMPRESAS");
        for (int g = 1; g <= 2; ++g) {
            // Three rates per group: group 1 gets ids 1–3 and group 2 gets ids 4–6, in the order
            // general, reduced, super-reduced.
            iva.insertar({g * 3 - 2, "G", "IVA general", 21.0, 5.2, g});
            iva.insertar({g * 3 - 1, "R", "IVA reducido", 10.0, 1.4, g});
            iva.insertar({g * 3, "S", "IVA superreducido", 4.0, 0.5, g});
        }

        auto empresas =
            lote("EMPRESAS",
                 "IDEMPRESAS,CODIGO,NOMBRE,NIF,FECHAALTAEMPRESA,DIRECCION,LOCALIDAD,CODIGOPOSTAL,PROVINCIA,"
                 "PAIS,TELEFONO1,EMAIL1,RAZONSOCIAL,DOBLESTOCK,UBICACIONES,NOMBRESTOCK1,NOMBRESTOCK2,"
                 "MONEDABASE,IVAPORTES,GRUPOEMPRESAS,DECIMALESPRECIO,DECIMALESPORCENTAJE,"
                 "DECIMALESCANTIDAD,FECHAALTA,USUARIOALTA");
        // Values follow the column list order. Company 1 keeps double stock and locations, company
        // 2 only locations, and company 3 neither.
        empresas.insertar({1,
                           "E1",
                           "Zembríos Suministros",
                           "B15123456",
                           fecha(2010, 3, 1),
                           "Polígono de Sabón, 12",
                           "Arteixo",
                           "15142",
                           "A Coruña",
                           "España",
                           "981 600 100",
                           "info@zembrios.example",
                           "Zembríos Suministros, S.L.",
                           1,
                           1,
                           "Unidades",
                           "Cajas",
                           1,
                           1,
                           1,
                           2,
                           2,
                           2,
                           fecha(2010, 3, 1),
                           1});
        empresas.insertar({2,
                           "E2",
                           "Zembríos Ferretería",
                           "A15987654",
                           fecha(2012, 9, 1),
                           "Rúa do Hórreo, 45",
                           "Santiago de Compostela",
                           "15702",
                           "A Coruña",
                           "España",
                           "981 580 200",
                           "ferreteria@zembrios.example",
                           "Zembríos Ferretería, S.A.",
                           0,
                           1,
                           "Unidades",
                           nulo,
                           1,
                           1,
                           1,
                           2,
                           2,
                           0,
                           fecha(2012, 9, 1),
                           1});
        empresas.insertar({3,
                           "E3",
                           "Atlántico Distribución",
                           "B36111222",
                           fecha(2015, 6, 15),
                           "Avenida de Vigo, 8",
                           "Pontevedra",
                           "36003",
                           "Pontevedra",
                           "España",
                           "986 850 300",
                           "pedidos@atlantico.example",
                           "Atlántico Distribución, S.L.",
                           0,
                           0,
                           "Unidades",
                           nulo,
                           1,
                           4,
                           2,
                           2,
                           2,
                           2,
                           fecha(2015, 6, 15),
                           1});

        auto gruposUsuarios = lote("GRUPOSUSUARIOS", "IDGRUPOSUSUARIOS,CODIGO,NOMBRE,NIVELACCESO");
        gruposUsuarios.insertar({1, "ADM", "Administradores", 9});
        gruposUsuarios.insertar({2, "ALM", "Almacén", 1});
        gruposUsuarios.insertar({3, "COM", "Comercial", 3});
        auto usuarios =
            lote("USUARIOS", "IDUSUARIOS,USUARIO,NOMBRE,VISIBLE,GRUPOUSUARIOS,FECHAALTA,USUARIOALTA");
        // Users 3 to 5 are those recorded as USUARIOALTA of the generated movements.
        usuarios.insertar({1, "SYSDBA", "Administrador del sistema", 0, 1, fecha(2010, 3, 1), 1});
        usuarios.insertar({2, "ADMIN", "Administración", 1, 1, fecha(2010, 3, 1), 1});
        usuarios.insertar({3, "MLOPEZ", "María López Castro", 1, 2, fecha(2016, 2, 1), 1});
        usuarios.insertar({4, "JGARCIA", "Juan García Souto", 1, 2, fecha(2018, 5, 14), 1});
        usuarios.insertar({5, "LFERNANDEZ", "Lucía Fernández Rey", 1, 3, fecha(2021, 11, 2), 1});
    }

    // Inserts the twelve warehouses in id order, so almacen(id) can index almacenes_ by id − 1.
    // For each warehouse with levels it inserts one index row and one location row for every
    // combination of level values.
    void almacenes() {
        struct Def {
            int id, grupo;
            const char *codigo, *nombre;
            int idEstanterias;
            std::vector<QStringList> niveles;
        };
        // n capital letters from A, one per value.
        auto letras = [](int n) {
            QStringList l;
            for (int i = 0; i < n; ++i)
                l << QString(QChar(u'A' + i));
            return l;
        };
        // 1 to n padded to ancho digits; numeros(5, 2) gives 01 to 05.
        auto numeros = [](int n, int ancho) {
            QStringList l;
            for (int i = 1; i <= n; ++i)
                l << QStringLiteral("%1").arg(i, ancho, 10, QLatin1Char('0'));
            return l;
        };
        // A warehouse has as many locations as the product of its level sizes: warehouse 1 has 6 ×
        // 5 × 4 = 120 and warehouse 2 has 4 × 10 = 40. Warehouses 4, 10 and 12 have no levels and
        // no location rows.
        const std::vector<Def> defs = {
            {1, 1, "001", "Almacén Central", 1, {letras(6), numeros(5, 2), numeros(4, 1)}},
            {2, 1, "002", "Almacén Norte", 1, {letras(4), numeros(10, 2)}},
            {3, 1, "003", "Nave Industrial Arteixo", 1, {letras(3), numeros(4, 2), numeros(3, 1)}},
            {4, 1, "004", "Tienda Centro", 0, {}},
            {5, 1, "005", "Almacén Puerto", 1, {letras(2), numeros(3, 2), numeros(2, 1), numeros(2, 1)}},
            {6, 1, "006", "Depósito Aduanas", 1, {letras(2), numeros(6, 2)}},
            {7, 1, "007", "Almacén Devoluciones", 1, {letras(2), numeros(6, 2)}},
            {8, 1, "008", "Tienda Ourense", 1, {letras(2), numeros(6, 2)}},
            {9, 1, "009", "Almacén Lugo", 1, {letras(2), numeros(6, 2)}},
            {10, 1, "010", "Almacén Tránsito", 0, {}},
            {11, 2, "101", "Almacén Pontevedra", 1, {letras(3), numeros(5, 2)}},
            {12, 2, "102", "Almacén Vigo", 0, {}},
        };
        const QStringList nombresNiveles = {"Pasillo", "Estantería", "Altura", "Hueco", "Caja"};

        auto insAlmacen =
            lote("ALMACENES", "IDALMACENES,CODIGO,NOMBRE,GRUPOEMPRESAS,ID_ESTANTERIAS,LOCALIDAD,"
                              "FECHAALTA,USUARIOALTA");
        auto insIndices =
            lote("INDICESUBICACIONES", "IDINDICESUBICACIONES,ID_ALMACEN,NIVEL_1,NIVEL_2,NIVEL_3,NIVEL_4,"
                                       "NIVEL_5,NIVELSN_1,NIVELSN_2,NIVELSN_3,NIVELSN_4,NIVELSN_5");
        auto insUbicacion =
            lote("ESTANTERIAS", "IDESTANTERIAS,ID_ALMACEN,ESTANTERIA,NIVEL_1,NIVEL_2,NIVEL_3,NIVEL_4,NIVEL_5,"
                                "OBSERVACIONES,FECHAALTA,USUARIOALTA,TIPOCODIGOBARRAS");
        int idIndice = 0;
        for (const Def &d : defs) {
            Almacen a{d.id, d.grupo, d.codigo, d.nombre, d.idEstanterias, d.niveles, {}, {}, {}};
            insAlmacen.insertar({a.id, a.codigo, a.nombre, a.grupo, a.idEstanterias,
                                 a.grupo == 1 ? "A Coruña" : "Pontevedra", fecha(2010, 3, 1), 1});
            if (!d.niveles.empty()) {
                QVariantList nombres, usados;
                // Five level slots: those in use get their name and a 1, and the others get NULL
                // and 0.
                for (int n = 0; n < 5; ++n) {
                    const bool usado = n < int(d.niveles.size());
                    nombres << (usado ? QVariant(nombresNiveles[n]) : nulo);
                    usados << (usado ? 1 : 0);
                }
                insIndices.insertar({++idIndice, a.id, nombres[0], nombres[1], nombres[2], nombres[3],
                                     nombres[4], usados[0], usados[1], usados[2], usados[3], usados[4]});
                // Every combination of the level values, in order.
                std::vector<int> pos(d.niveles.size(), 0);
                for (;;) {
                    QVariantList valores;
                    QString codigo;
                    for (size_t n = 0; n < 5; ++n) {
                        if (n < pos.size()) {
                            // The code joins the chosen values; the first location of warehouse 1
                            // is A, 01, 1 → A011.
                            valores << d.niveles[n][pos[n]];
                            codigo += d.niveles[n][pos[n]];
                        } else {
                            valores << nulo;
                        }
                    }
                    // Location ids run on across all warehouses; the last one is later given to
                    // GENIDESTANTERIAS.
                    const int id = ++ultimaUbicacion_;
                    insUbicacion.insertar({id, a.id, codigo, valores[0], valores[1], valores[2], valores[3],
                                           valores[4], nulo, fecha(2023, 12, 1), 1, 0});
                    a.ubicaciones.push_back(id);
                    a.codigosUbicacion.push_back(codigo);
                    // Odometer step: the last level advances, and each level that wraps to its
                    // first value carries into the one before. When n reaches 0, every level has
                    // wrapped and all combinations have been inserted.
                    size_t n = pos.size();
                    while (n > 0 && ++pos[n - 1] == int(d.niveles[n - 1].size()))
                        pos[--n] = 0;
                    if (n == 0)
                        break;
                }
            }
            almacenes_.push_back(std::move(a));
        }
        // The last index id, for its generator.
        ultimoIndice_ = idIndice;
    }

    // Per-group tables get ids offset by group, so group 2 rows follow those of group 1. For
    // example, brands 1–5 belong to group 1 and 6–10 to group 2, and brand codes are M plus group
    // plus number, such as M21.
    void clasificacion() {
        auto actividades = lote("ACTIVIDADESARTICULOS", "IDACTIVIDADESARTICULOS,CODIGO,NOMBRE,GRUPOEMPRESAS");
        actividades.insertar({1, "FER", "Ferretería", 1});
        actividades.insertar({2, "ELE", "Electricidad", 1});
        actividades.insertar({3, "FON", "Fontanería", 1});
        actividades.insertar({4, "JAR", "Jardinería y exterior", 1});
        actividades.insertar({5, "ALI", "Alimentación", 2});
        actividades.insertar({6, "LIM", "Limpieza", 2});
        auto grupos = lote("GRUPOSFAMILIAS", "IDGRUPOSFAMILIAS,CODIGO,NOMBRE,GRUPOEMPRESAS");
        grupos.insertar({1, "HERR", "Herramientas", 1});
        grupos.insertar({2, "MATE", "Material de instalación", 1});
        grupos.insertar({3, "CONS", "Consumibles", 1});
        grupos.insertar({4, "PERE", "Perecederos", 2});
        grupos.insertar({5, "DROG", "Droguería", 2});
        grupos.insertar({6, "TEMP", "Ofertas de temporada", 1}); // no family yet
        auto insFamilias = lote("FAMILIASARTICULOS",
                                "IDFAMILIASARTICULOS,CODIGO,NOMBRE,GRUPOFAMILIA,ACTIVIDAD,GRUPOEMPRESAS");
        for (const Familia &f : familias)
            insFamilias.insertar({f.id, f.codigo, f.nombre, f.grupoFamilia, f.actividad, f.grupo});

        auto marcas = lote("MARCAS", "IDMARCAS,CODIGO,NOMBRE,GRUPOEMPRESAS");
        auto gamas = lote("GAMAS", "IDGAMAS,CODIGO,NOMBRE,GRUPOEMPRESAS");
        auto fabricantes = lote("FABRICANTES", "IDFABRICANTES,CODIGO,NOMBRE,GRUPOEMPRESAS");
        auto proveedores = lote("PROVEEDORES", "IDPROVEEDORES,CODIGO,NOMBRE,NIF,GRUPOEMPRESAS");
        const char *nombresMarcas[] = {"Zemtool", "Forja Norte", "Luxalia", "Hidrotec", "Verdemar"};
        const char *nombresFabricantes[] = {"Industrias Cantábricas", "Metalúrgica del Sil", "Electro Miño",
                                            "Plásticos Arousa"};
        const char *nombresProveedores[] = {
            "Distribuciones Ferreteras del Noroeste, S.L.", "Suministros Eléctricos Rías Altas",
            "Fontanería Industrial Gallega", "Jardín y Riego del Atlántico", "Comercial Lácteos Miño"};
        for (int g = 1; g <= 2; ++g) {
            for (int i = 0; i < 5; ++i)
                marcas.insertar(
                    {(g - 1) * 5 + i + 1, QStringLiteral("M%1%2").arg(g).arg(i + 1), nombresMarcas[i], g});
            gamas.insertar({(g - 1) * 3 + 1, "BAS", "Básica", g});
            gamas.insertar({(g - 1) * 3 + 2, "PRO", "Profesional", g});
            gamas.insertar({(g - 1) * 3 + 3, "PRE", "Premium", g});
            for (int i = 0; i < 4; ++i)
                fabricantes.insertar({(g - 1) * 4 + i + 1, QStringLiteral("F%1%2").arg(g).arg(i + 1),
                                      nombresFabricantes[i], g});
            for (int i = 0; i < 5; ++i)
                proveedores.insertar(
                    {(g - 1) * 5 + i + 1, QStringLiteral("P%1%2").arg(g).arg(i + 1, 4, 10, QLatin1Char('0')),
                     nombresProveedores[i], QStringLiteral("B%1").arg(27000000 + g * 1000 + i), g});
        }
        auto caracteristicas =
            lote("CARACTERISTICASEMPRESA",
                 "IDCARACTERISTICASEMPRESA,CODIGO,NOMBRE,NUMEROCARACTERISTICA,GRUPOEMPRESAS");
        const char *nombresCaracteristicas[] = {"Color",   "Medida",   "Material", "Acabado", "Potencia",
                                                "Voltaje", "Embalaje", "Uso",      "Origen",  "Garantía"};
        // Group 2 characteristics start at id 11. Articles refer to the third one of their group,
        // id 3 or 13.
        for (int g = 1; g <= 2; ++g)
            for (int i = 0; i < 10; ++i)
                caracteristicas.insertar({(g - 1) * 10 + i + 1, QStringLiteral("C%1").arg(i + 1),
                                          nombresCaracteristicas[i], i + 1, g});
        auto tarifas = lote("TARIFAS", "IDTARIFAS,CODIGO,NOMBRE,GRUPOEMPRESAS");
        tarifas.insertar({1, "T1", "Tarifa general", 1});
        tarifas.insertar({2, "T2", "Tarifa profesional", 1});
        tarifas.insertar({3, "T3", "Tarifa mayorista", 2});

        // Inserts the movement types with their sign, including type 7.
        auto tipos = lote("TIPOSMOVIMIENTOSALMACEN", "IDTIPOSMOVIMIENTOSALMACEN,CODIGO,NOMBRE,SIGNO");
        for (const TipoMovimiento &t : tiposMovimiento)
            tipos.insertar({t.numero, t.codigo, t.nombre, t.signo});
    }

    // Inserts articles group by group with consecutive ids, together with one characteristic row
    // each and one price row per tariff of their group. Every value is derived from the index i
    // within the group, so no random numbers are used.
    void articulos() {
        auto ins =
            lote("ARTICULOS",
                 "IDARTICULOS,CODIGO,NOMBRE,NOMBRELARGO,GRUPOEMPRESAS,FAMILIA,IVA,GAMA,MARCA,FABRICANTE,"
                 "PROVEEDORHABITUAL,CODIGOEAN,REFERENCIAPROVEEDOR,PARTNUMBER,PRECIOMEDIOCOSTE,"
                 "PRECIOMEDIOCOSTEESTANDARD,PRECIOULTIMACOMPRA,FECHAULTIMACOMPRA,DOBLESTOCK,UBICACIONES,"
                 "DESCATALOGADO,CARACTERISTICAARTICULO1,FECHAALTA,USUARIOALTA");
        auto caract = lote("CARACTERISTICASARTICULO",
                           "IDCARACTERISTICASARTICULO,ARTICULO,CODIGOARTICULO,NOMBREARTICULO,GRUPOEMPRESAS");
        auto precios =
            lote("ARTICULOSTARIFAS", "IDARTICULOSTARIFAS,ARTICULO,TARIFA,IMPORTEVENTA,IMPORTEVENTACONIVA,"
                                     "PORCENTAJEDESCUENTO");
        // Indexed by group: group 1 gets the requested count and group 2 a fifth of it, but at
        // least 20. For the demo size, that is 300 and 60 articles with ids 1–300 and 301–360.
        const int porGrupo[3] = {0, tamano_.articulos, std::max(tamano_.articulos / 5, 20)};
        int id = 0, idPrecio = 0;
        for (int g = 1; g <= 2; ++g) {
            std::vector<const Familia *> delGrupo;
            for (const Familia &f : familias)
                if (f.grupo == g)
                    delGrupo.push_back(&f);
            for (int i = 0; i < porGrupo[g]; ++i) {
                // Families are used in turn. In group 1, with twelve families, i = 13 takes the
                // second family with j = 1, so its code ends in 00002.
                const Familia &f = *delGrupo[size_t(i) % delGrupo.size()];
                const int j = i / int(delGrupo.size()); // index within the family
                Articulo a;
                a.id = ++id;
                a.grupo = g;
                a.indice = i;
                a.codigo = QStringLiteral("%1-%2").arg(f.codigo).arg(j + 1, 5, 10, QLatin1Char('0'));
                // The base follows j % 5 and the variant (j / 5) % 5, which gives 25 distinct
                // names per family. From j = 25 on the names repeat, so a series number j / 25 + 1
                // is added to the name cut to 38 characters; j = 27 is series 2.
                a.nombre = QStringLiteral("%1 %2").arg(QString::fromUtf8(f.bases[size_t(j) % 5]),
                                                       QString::fromUtf8(f.variantes[size_t(j / 5) % 5]));
                if (j >= 25)
                    a.nombre = QStringLiteral("%1 serie %2").arg(a.nombre.left(38)).arg(j / 25 + 1);
                // One article in ten keeps double stock, and all but one in fifteen works with
                // locations.
                a.dobleStock = i % 10 == 3;
                a.ubicaciones = i % 15 != 7;
                // Cost from 0.35 up to 250.34. For i = 1: 7919 % 25000 = 7919, giving 79.19 + 0.35
                // = 79.54.
                a.precioCoste = redondear(0.35 + double((i * 7919) % 25000) / 100.0, 2);
                // The last purchase price is up to 6% above cost, following i % 7.
                const double ultima = redondear(a.precioCoste * (1.0 + double(i % 7) / 100.0), 2);
                // Offsets into the ids of the article's group. VAT takes the group's reduced rate
                // when i % 9 == 0 and the general rate otherwise. Range, brand, manufacturer and
                // usual supplier cycle through the group's three, five, four and five rows.
                const int grupoBase = (g - 1);
                ins.insertar({a.id,
                              a.codigo,
                              a.nombre,
                              QStringLiteral("%1 (%2)").arg(a.nombre, f.nombre),
                              g,
                              f.id,
                              grupoBase * 3 + 1 + (i % 9 == 0 ? 1 : 0),
                              grupoBase * 3 + 1 + i % 3,
                              grupoBase * 5 + 1 + i % 5,
                              grupoBase * 4 + 1 + i % 4,
                              grupoBase * 5 + 1 + i % 5,
                              ean13(a.id),
                              QStringLiteral("REF-%1").arg(100000 + a.id * 7),
                              nulo,
                              a.precioCoste,
                              a.precioCoste,
                              ultima,
                              fecha(2023, 1 + i % 12, 1 + i % 28),
                              a.dobleStock ? 1 : 0,
                              a.ubicaciones ? 1 : 0,
                              i % 25 == 11 ? 1 : 0,
                              i % 4 == 0 ? QVariant((g - 1) * 10 + 3) : nulo,
                              fecha(2020, 1 + i % 12, 1 + i % 28),
                              1});
                // The characteristic row reuses the article id.
                caract.insertar({a.id, a.id, a.codigo, a.nombre, g});
                // Sale price is cost × 1.45, and the price with VAT adds 21%. Group 1 articles get
                // tariffs T1 and T2 (T2 with a 10% discount), and group 2 articles get only T3.
                const double pvp = redondear(a.precioCoste * 1.45, 2);
                for (const char *tarifa :
                     g == 1 ? std::vector<const char *>{"T1", "T2"} : std::vector<const char *>{"T3"}) {
                    const double dto = QByteArray(tarifa) == "T2" ? 10.0 : 0.0;
                    precios.insertar({++idPrecio, a.id, tarifa, pvp, redondear(pvp * 1.21, 2), dto});
                }
                articulos_.push_back(a);
            }
        }
    }

    // Warehouse ids 1–12 were inserted in order, so id − 1 is the index.
    const Almacen &almacen(int id) const { return almacenes_[size_t(id - 1)]; }

    // Which warehouses hold which articles, with the initial stock and the
    // locations of the articles that work with locations.
    void existencias() {
        for (const Articulo &a : articulos_) {
            const int i = a.indice;
            std::vector<int> donde;
            // Group 1 articles are always in warehouse 1, plus others chosen by index: i = 0 goes
            // to 1, 2, 3, 5 and 6, and i = 1 goes to 1, 4 and 7.
            if (a.grupo == 1) {
                donde.push_back(1);
                if (i % 2 == 0)
                    donde.push_back(2);
                if (i % 3 == 0)
                    donde.push_back(3);
                if (i % 4 == 1)
                    donde.push_back(4);
                if (i % 5 == 0)
                    donde.push_back(5);
                donde.push_back(6 + i % 5); // one of 6 to 10
            } else {
                // Group 2 articles are in warehouse 11, and also in 12 when the index is even.
                donde.push_back(11);
                if (i % 2 == 0)
                    donde.push_back(12);
            }
            for (int w : donde) {
                Existencia e;
                e.articulo = a.id;
                e.almacen = w;
                e.empresa = a.grupo == 1 ? 1 : 3;
                // Initial stock is 10 to 99. For i = 0 in warehouse 1: (0 + 17) % 90 = 17, giving
                // 27, and with double stock the second unit is ceil(27 / 12) = 3.
                e.inicial1 = 10 + double((i * 31 + w * 17) % 90);
                e.inicial2 = a.dobleStock ? std::ceil(e.inicial1 / 12.0) : 0.0;
                const Almacen &al = almacen(w);
                // Every ninth article has no location row in its warehouses:
                // its movements cannot be placed.
                if (a.ubicaciones && al.idEstanterias > 0 && !al.ubicaciones.empty() && i % 9 != 4) {
                    const size_t n = al.ubicaciones.size();
                    // For i = 0 in warehouse 1: (0 + 7) % 120 = 7, the eighth location.
                    e.ubicaciones.push_back(al.ubicaciones[size_t(i * 31 + w * 7) % n]);
                    // One article kept at two places of the central warehouse
                    // (not in the large data sets, whose whole group is assigned).
                    if (!tamano_.escala && a.grupo == 1 && i == 5 && w == 1)
                        e.ubicaciones.push_back(al.ubicaciones[(size_t(i * 31 + w * 7) + n / 2) % n]);
                    // Placed amounts per location, parallel to ubicaciones.
                    e.colocado1.assign(e.ubicaciones.size(), 0.0);
                    e.colocado2.assign(e.ubicaciones.size(), 0.0);
                }
                existencias_.push_back(e);
            }
        }
    }

    // Generates the movements one per step k, each at a random stock row with a weighted random
    // type, and records what was placed at locations. It then inserts each stock row with its
    // current stock, the initial stock plus its movements. The random draws happen in a fixed
    // order, so adding, removing or reordering a call to azar_ changes every later value.
    void movimientos() {
        auto ins = lote("MOVIMIENTOSALMACEN",
                        "IDMOVIMIENTOSALMACEN,EMPRESA,ALMACEN,ARTICULO,TIPOMOVIMIENTO,"
                        "FECHAMOVIMIENTO,CANTIDADSTOCK1,CANTIDADSTOCK2,DESCRIPCION,USUARIOALTA");
        auto colocar =
            lote("MOVIMIENTOESTANTERIAS",
                 "IDMOVIMIENTOESTANTERIAS,ID_MOVIMIENTOALMACEN,ID_ESTANTERIAS,CANTIDADSTOCK1,CANTIDADSTOCK2,"
                 "TIPOMOVIMIENTO,FECHAMOVIMIENTO,USUARIOMOVIMIENTO,OBSERVACIONES");
        int pesoTotal = 0;
        for (const TipoMovimiento &t : tiposMovimiento)
            pesoTotal += t.peso;
        const int total = tamano_.movimientos;
        const QDateTime inicio = fecha(2024, 1, 8, 8, 0);
        // Movements are spread over 365 days, at least 60 s apart. For the demo's 4000: 31536000 /
        // 4000 = 7884 s. With total 0 no movement is made.
        const qint64 paso = total > 0 ? std::max<qint64>(60, qint64(365) * 86400 / total) : 60;
        // Movements of the last fifth of the period are still unplaced.
        const int colocadosHasta = total * 4 / 5;
        int idColocado = 0;
        for (int k = 0; k < total; ++k) {
            // Any stock row, with equal chance.
            Existencia &e = existencias_[azar_.menorQue(unsigned(existencias_.size()))];
            const Articulo &a = articulos_[size_t(e.articulo - 1)];
            // Weighted choice: for r = 50, type 1 takes off 20 leaving 30, and 30 < 35 selects
            // type 2.
            unsigned r = azar_.menorQue(unsigned(pesoTotal));
            const TipoMovimiento *tipo = &tiposMovimiento[0];
            for (const TipoMovimiento &t : tiposMovimiento) {
                if (r < unsigned(t.peso)) {
                    tipo = &t;
                    break;
                }
                r -= unsigned(t.peso);
            }
            // 1 to 20 units before the sign is applied.
            double q1 = 1 + azar_.menorQue(20);
            // Never below zero: an outgoing movement the stock cannot cover
            // becomes a purchase.
            if (tipo->signo < 0 && e.inicial1 + e.suma1 < q1)
                tipo = &tiposMovimiento[0];
            q1 *= tipo->signo;
            // With double stock, the second quantity is a sixth of the first, at least 1, with the
            // same sign: q1 = −13 gives −2.
            const double q2 =
                a.dobleStock ? tipo->signo * std::max(1.0, std::floor(std::abs(q1) / 6.0)) : 0.0;
            int empresa = e.empresa;
            // For group 1 articles, about one movement in four is booked to company 2. This draw
            // happens only for group 1.
            if (a.grupo == 1 && azar_.menorQue(4) == 0)
                empresa = 2;
            e.suma1 += q1;
            e.suma2 += q2;
            // Movement ids are 1 to total, matching the counter given to its generator.
            const int id = k + 1;
            const QDateTime cuando = inicio.addSecs(paso * k);
            const QString descripcion = textoMovimiento(*tipo, id, e.almacen);
            // The recording user cycles through 3, 4 and 5.
            ins.insertar(
                {id, empresa, e.almacen, e.articulo, tipo->numero, cuando, q1, q2, descripcion, 3 + (k % 3)});

            // Placed at the article's location: the movements of the eight
            // placeable types, up to four fifths of the period, three in four.
            const bool colocable = tipo->numero != 7 && !e.ubicaciones.empty();
            // The last draw runs only when the first two conditions hold, which keeps the sequence
            // of draws dependent on them.
            if (colocable && k < colocadosHasta && azar_.menorQue(4) != 0) {
                // With two locations, movements alternate between them by the parity of k.
                const size_t u = e.ubicaciones.size() == 1 ? 0 : size_t(k % 2);
                double c1 = q1, c2 = q2;
                // Now and then a movement is only partly placed.
                if (k % 50 == 17 && std::abs(q1) > 1) {
                    // Leaves one unit unplaced: 5 becomes 4 and −5 becomes −4. Because |q1| > 1,
                    // the placed amount never becomes zero.
                    c1 = q1 - tipo->signo;
                    c2 = 0;
                }
                colocar.insertar({++idColocado, id, e.ubicaciones[u], c1, c2, tipo->codigo, cuando,
                                  3 + (k % 3), descripcion});
                e.colocado1[u] += c1;
                e.colocado2[u] += c2;
            }
        }
        ultimoMovimiento_ = total;
        ultimoColocado_ = idColocado;

        auto stock = lote(
            "ARTICULOSALMACEN",
            "IDARTICULOSALMACEN,ALMACEN,ARTICULOCARACTERISTICA,EMPRESA,ESTANTERIA,STOCKINICIAL1,"
            "STOCKINICIAL2,STOCKMAXIMO1,STOCKMAXIMO2,STOCKMINIMO1,STOCKMINIMO2,STOCKACTUAL1,STOCKACTUAL2,"
            "PENDIENTERECIBIR1,PENDIENTERECIBIR2,PENDIENTESERVIR1,PENDIENTESERVIR2,VALORSTOCKINICIAL,"
            "VALORSTOCKACTUAL,STOCKASIGNADO1,STOCKASIGNADO2,FECHASTOCKINICIAL,FECHAAJUSTESTOCK");
        int idStock = 0;
        for (const Existencia &e : existencias_) {
            const Articulo &a = articulos_[size_t(e.articulo - 1)];
            const Almacen &al = almacen(e.almacen);
            // The code of the first location, or NULL when the stock has none.
            QVariant codigoUbicacion;
            if (!e.ubicaciones.empty()) {
                for (size_t u = 0; u < al.ubicaciones.size(); ++u)
                    if (al.ubicaciones[u] == e.ubicaciones[0])
                        codigoUbicacion = al.codigosUbicacion[u];
            }
            // Current stock is the initial stock plus the sum of its movements; the outgoing check
            // above keeps the first unit from going negative.
            const double actual1 = e.inicial1 + e.suma1, actual2 = e.inicial2 + e.suma2;
            const int i = a.indice;
            // Maximum and minimum stock are fixed. Pending, assigned and initial stock values
            // follow the article index: 12 pending to receive when i % 6 == 0, 3 pending to serve
            // when i % 8 == 0, and 2 assigned when i % 11 == 0.
            stock.insertar({++idStock,
                            e.almacen,
                            e.articulo,
                            e.empresa,
                            codigoUbicacion,
                            e.inicial1,
                            e.inicial2,
                            200.0,
                            a.dobleStock ? 20.0 : 0.0,
                            5.0,
                            a.dobleStock ? 1.0 : 0.0,
                            actual1,
                            actual2,
                            double(i % 6 == 0 ? 12 : 0),
                            0.0,
                            double(i % 8 == 0 ? 3 : 0),
                            0.0,
                            redondear(e.inicial1 * a.precioCoste, 2),
                            redondear(actual1 * a.precioCoste, 2),
                            double(i % 11 == 0 ? 2 : 0),
                            0.0,
                            fecha(2024, 1, 1, 0, 0),
                            nulo});
        }
        ultimoStock_ = idStock;
    }

    // Reference numbers are padded to six digits: id 42 gives 000042. Returns of either kind point
    // to the delivery note id / 2 + 1.
    QString textoMovimiento(const TipoMovimiento &t, int id, int almacen) const {
        // Transfers name warehouse 2 when made at warehouse 1, and warehouse 1 otherwise.
        const int otro = almacen == 1 ? 2 : 1;
        switch (t.numero) {
        case 1:
            return QStringLiteral("Albarán de compra AC-2024/%1").arg(id, 6, 10, QLatin1Char('0'));
        case 2:
            return QStringLiteral("Albarán de venta AV-2024/%1").arg(id, 6, 10, QLatin1Char('0'));
        case 3:
            return QStringLiteral("Entrada manual de almacén");
        case 4:
            return QStringLiteral("Salida manual de almacén");
        case 5:
            return QStringLiteral("Traspaso desde el almacén %1").arg(almacen_codigo(otro));
        case 6:
            return QStringLiteral("Traspaso hacia el almacén %1").arg(almacen_codigo(otro));
        case 20:
            return QStringLiteral("Devolución de cliente, albarán AV-2024/%1")
                .arg(id / 2 + 1, 6, 10, QLatin1Char('0'));
        case 22:
            return QStringLiteral("Devolución a proveedor, albarán AC-2024/%1")
                .arg(id / 2 + 1, 6, 10, QLatin1Char('0'));
        default:
            return QStringLiteral("Regularización de inventario");
        }
    }
    // Code of a warehouse by id, through almacen.
    QString almacen_codigo(int id) const { return almacen(id).codigo; }

    // What each location holds: its share of the initial stock plus the
    // movements placed there. Some rows start at zero (nothing placed yet).
    void cantidadesEnUbicaciones() {
        auto ins = lote("ALMACENESTANTERIA", "ID_ESTANTERIAS,ID_ARTICULO,CANTIDADSTOCK1,CANTIDADSTOCK2");
        for (const Existencia &e : existencias_) {
            const Articulo &a = articulos_[size_t(e.articulo - 1)];
            for (size_t u = 0; u < e.ubicaciones.size(); ++u) {
                // One article in nine has rows at its locations that start at zero.
                const bool vacia = a.indice % 9 == 2;
                // Initial stock counts only at the first location. With 27 initial and 14 placed
                // there, it holds 41; a second location holds only what was placed at it.
                const double base1 = u == 0 && !vacia ? e.inicial1 : 0.0;
                const double base2 = u == 0 && !vacia ? e.inicial2 : 0.0;
                ins.insertar({e.ubicaciones[u], e.articulo, vacia ? 0.0 : base1 + e.colocado1[u],
                              vacia ? 0.0 : base2 + e.colocado2[u]});
            }
        }
    }

    void plantillasYPreferencias() {
        auto preferencias = lote("PREFERENCIASUSUARIOS",
                                 "IDPREFERENCIASUSUARIOS,PREFERENCIAS,USUARIO,EMPRESA,GRUPOEMPRESAS,VALOR");
        // The default warehouse of the stock listing.
        preferencias.insertar({1, 15, 3, 1, 1, "002"});
        // A second preference row for user 4 in company 2.
        preferencias.insertar({2, 15, 4, 2, 1, "003"});
        ultimaPreferencia_ = 2;

        // The listing types of the location screens; their templates are
        // added by the report designer.
        auto listados =
            lote("LISTADOS", "IDLISTADOS,NOMBRE,OBSERVACIONES,LISTADO,TIPOLISTADO,PRIVADO,GRUPOEMPRESAS,"
                             "FECHAALTA,USUARIOALTA");
        // Listing types, each inserted once per company group, eight rows in all, with an empty
        // LISTADO value.
        const std::pair<int, const char *> tipos[] = {{7210, "Estanterías"},
                                                      {7211, "Existencias por Ubicación - Artículo"},
                                                      {7212, "Existencias por Artículo - Ubicación"},
                                                      {7213, "Extracto de Movimientos por Ubicación"}};
        int id = 0;
        for (int g = 1; g <= 2; ++g)
            for (const auto &[tipo, nombre] : tipos)
                listados.insertar({++id, nombre, "Plantilla pendiente de diseñar", QByteArray(""), tipo, 0, g,
                                   fecha(2024, 1, 2), 1});
        ultimoListado_ = id;
    }

    // Sets each generator to the highest id loaded, so ids taken later continue after the demo
    // rows. The fixed numbers must match the fixed rows inserted above; the others come from the
    // counters kept while loading.
    void generadores() {
        const std::pair<const char *, int> valores[] = {
            {"GENIDMONEDAS", 2},
            {"GENIDCAMBIODIVISAS", 2},
            {"GENIDGRUPOSEMPRESAS", 2},
            {"GENIDEMPRESAS", 3},
            {"GENIDTABLAIVA", 6},
            {"GENIDGRUPOSUSUARIOS", 3},
            {"GENIDUSUARIOS", 5},
            {"GENIDALMACENES", int(almacenes_.size())},
            {"GENIDESTANTERIAS", ultimaUbicacion_},
            {"GENIDINDICESUBICACIONES", ultimoIndice_},
            {"GENIDACTIVIDADESARTICULOS", 6},
            {"GENIDGRUPOSFAMILIAS", 6},
            {"GENIDFAMILIASARTICULOS", int(std::size(familias))},
            {"GENIDMARCAS", 10},
            {"GENIDGAMAS", 6},
            {"GENIDFABRICANTES", 8},
            {"GENIDPROVEEDORES", 10},
            {"GENIDCARACTERISTICASEMPRESA", 20},
            {"GENIDTARIFAS", 3},
            {"GENIDARTICULOS", int(articulos_.size())},
            {"GENIDARTICULOSTARIFAS", int(articulos_.size()) * 2},
            {"GENIDARTICULOSALMACEN", ultimoStock_},
            {"GENIDMOVIMIENTOSALMACEN", ultimoMovimiento_},
            {"GENIDMOVIMIENTOESTANTERIAS", ultimoColocado_},
            {"GENIDPREFERENCIASUSUARIOS", ultimaPreferencia_},
            {"GENIDLISTADOS", ultimoListado_},
        };
        for (const auto &[nombre, valor] : valores) {
            // The name and value are written into the statement text.
            fb::Statement s(c_, t_, QStringLiteral("SET GENERATOR %1 TO %2").arg(nombre).arg(valor));
            s.execute();
        }
    }

    // The connection and transaction belong to the caller and must outlive the loader.
    fb::Attachment &c_;
    fb::Transaction &t_;
    DatosDemo::Tamano tamano_;
    Azar azar_;
    std::vector<Almacen> almacenes_;
    std::vector<Articulo> articulos_;
    std::vector<Existencia> existencias_;
    // Last ids used per table, filled in by the steps and read by generadores.
    int ultimaUbicacion_ = 0, ultimoIndice_ = 0, ultimoMovimiento_ = 0, ultimoColocado_ = 0, ultimoStock_ = 0;
    int ultimaPreferencia_ = 0, ultimoListado_ = 0;
};

} // namespace

DatosDemo::Tamano DatosDemo::tamanoDemo() {
    // 300 group 1 articles and 4000 movements, with the demo's article kept at two locations.
    return {300, 4000, false};
}

DatosDemo::Tamano DatosDemo::tamanoEscala(int articulos, int movimientos) {
    // Scale sets leave out the article kept at two places.
    return {articulos, movimientos, true};
}

void DatosDemo::cargar(fb::Attachment &conexion, const Tamano &tamano) {
    // Concurrency with nowait and write access. no_auto_undo keeps no undo log for the bulk load.
    // Every step shares this one transaction, and commit is reached only if all of them succeed.
    fb::Transaction transaccion(conexion, {QStringLiteral("concurrency"), QStringLiteral("nowait"),
                                           QStringLiteral("write"), QStringLiteral("no_auto_undo")});
    transaccion.start();
    Cargador(conexion, transaccion, tamano).cargar();
    transaccion.commit();
}
