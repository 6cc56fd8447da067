#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace barcode {

// The symbologies in the ordinal order the stored barcode type uses (the value kept
// in TIPOCODIGOBARRAS). The order must never change: the numbers live in the database.
enum class Symbology : int {
    Ean8 = 0,
    Ean13 = 1,
    Codabar = 2,
    Code39 = 3,
    Code39Extended = 4,
    Code93 = 5,
    Code93Extended = 6,
    Code128 = 7,
    AbcCodabar = 8,
    Datalogic25 = 9,
    Interleaved25 = 10,
    Matrix25 = 11,
    Industrial25 = 12,
    Iata25 = 13,
    Invert25 = 14,
    Itf = 15,
    Isbn = 16,
    Issn = 17,
    Ismn = 18,
    UpcA = 19,
    UpcE0 = 20,
    UpcE1 = 21,
    UpcShipping = 22,
    Jan8 = 23,
    Jan13 = 24,
    Msi = 25,
    PostNet = 26,
    Opc = 27,
    Ean128 = 28,
    Coop25 = 29,
    Code11 = 30,
    Pzn = 31,
};

struct SymbologyItem {
    QString caption; // as the barcode type combos show it
    Symbology symbology;
};

// The 29 entries the barcode type combos offer, in the order they are listed
// (OPC before POSTNET although their values are 27 and 26).
const QList<SymbologyItem> &comboItems();

// A stored value back to its symbology; nothing for a value outside the enumeration.
std::optional<Symbology> symbologyFromValue(int value);

// A readable English name, for messages and logs.
QString symbologyName(Symbology symbology);

} // namespace barcode
