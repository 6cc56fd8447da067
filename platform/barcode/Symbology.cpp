/*
 * Maps the stored barcode type numbers to symbologies, combo captions and readable names.
 * comboItems builds its list on the first call and returns the same object thereafter.
 * symbologyFromValue checks a stored number before it becomes an enumerator, and symbologyName
 * looks a name up by the enumerator's number.
 */
#include "platform/barcode/Symbology.h"

namespace barcode {

const QList<SymbologyItem> &comboItems() {
    // Built once, on first use. Coop25, Code11 and Pzn have no entry, so the combos never offer
    // them.
    static const QList<SymbologyItem> items = {
        {"EAN 8", Symbology::Ean8},
        {"EAN 13", Symbology::Ean13},
        {"CODABAR", Symbology::Codabar},
        {"CODE 39", Symbology::Code39},
        {"CODE 39 Extendido", Symbology::Code39Extended},
        {"CODE 93", Symbology::Code93},
        {"CODE 93 Extendido", Symbology::Code93Extended},
        {"CODE 128", Symbology::Code128},
        {"ABC CODABAR", Symbology::AbcCodabar},
        {"DATALOGIC 25", Symbology::Datalogic25},
        {"INTERLEAVED 25", Symbology::Interleaved25},
        {"MATRIX 25", Symbology::Matrix25},
        {"INDUSTRIAL 25", Symbology::Industrial25},
        {"IATA 25", Symbology::Iata25},
        {"INVERT 25", Symbology::Invert25},
        {"ITF", Symbology::Itf},
        {"ISBN", Symbology::Isbn},
        {"ISSN", Symbology::Issn},
        {"ISMN", Symbology::Ismn},
        {"UPCA", Symbology::UpcA},
        {"UPCE0", Symbology::UpcE0},
        {"UPCE1", Symbology::UpcE1},
        {"UPC SHIPPING", Symbology::UpcShipping},
        {"JAN 8", Symbology::Jan8},
        {"JAN 13", Symbology::Jan13},
        {"MSI", Symbology::Msi},
        {"OPC", Symbology::Opc},
        {"POSTNET", Symbology::PostNet},
        {"EAN 128", Symbology::Ean128},
    };
    return items;
}

std::optional<Symbology> symbologyFromValue(int value) {
    // Accepts 0 to 31, Ean8 through Pzn; -1 or 32 give nothing.
    if (value < 0 || value > static_cast<int>(Symbology::Pzn))
        return std::nullopt;
    return static_cast<Symbology>(value);
}

QString symbologyName(Symbology symbology) {
    // One name per enumerator, in enumerator order, because the value is the index: 26 is
    // "PostNet" and 27 is "OPC". A new enumerator needs its name at the same position.
    static const char *const names[] = {
        "EAN-8",
        "EAN-13",
        "Codabar",
        "Code 39",
        "Code 39 full ASCII",
        "Code 93",
        "Code 93 full ASCII",
        "Code 128",
        "ABC Codabar",
        "2 of 5 Datalogic",
        "2 of 5 interleaved",
        "2 of 5 matrix",
        "2 of 5 industrial",
        "2 of 5 IATA",
        "2 of 5 inverted",
        "ITF",
        "ISBN",
        "ISSN",
        "ISMN",
        "UPC-A",
        "UPC-E0",
        "UPC-E1",
        "UPC shipping",
        "JAN-8",
        "JAN-13",
        "MSI Plessey",
        "PostNet",
        "OPC",
        "EAN-128",
        "2 of 5 COOP",
        "Code 11",
        "PZN",
    };
    return QString::fromLatin1(names[static_cast<int>(symbology)]);
}

} // namespace barcode
