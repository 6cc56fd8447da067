/*
 * One instance for the whole program, built on the first call.
 */
#include "platform/report/ExportSettings.h"

namespace report {

ExportSettings &ExportSettings::current() {
    static ExportSettings settings;
    return settings;
}

} // namespace report
