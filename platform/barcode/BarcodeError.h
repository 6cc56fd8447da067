#pragma once

#include <stdexcept>
#include <string>

namespace barcode {

// Raised when a code cannot be drawn in the chosen symbology; what() carries the
// renderer's own reason (for instance zint's message about an invalid character).
class BarcodeError : public std::runtime_error {
public:
    explicit BarcodeError(const std::string &message) : std::runtime_error(message) {}
};

} // namespace barcode
