// Reading step: not read yet.

#include "autosar/AutoSarReader.h"

namespace ovra::autosar {

uint32_t AutoSarReader::ParseSignalMappings()
{
    return kLoadOk;
}

}  // namespace ovra::autosar
