/*
 * Maps a type name to its 1-based place in kNames, ignoring case: "diag-request" gives 3 and an
 * unknown name gives 0.
 */
#include "fibex/FibexPduType.h"

#include "xml/StringHelpers.h"

namespace ovra::fibex {

uint16_t PduTypeCode(const std::string& typeName)
{
    static const char* const kNames[] = {
        "APPLICATION", "BAP",     "DIAG-REQUEST", "DIAG-RESPONSE",      "DIAG-STATE",
        "NM",          "SERVICE", "TPL",          "XCP_PRE_CONFIGURED", "XCP_RUNTIME_CONFIGURED",
    };
    // Codes start at 1 so that 0 stays free for unknown names.
    uint16_t code = 1;
    for (const char* name : kNames) {
        if (text::EqualsIgnoringCase(typeName, name)) {
            return code;
        }
        ++code;
    }
    return 0;
}

}  // namespace ovra::fibex
