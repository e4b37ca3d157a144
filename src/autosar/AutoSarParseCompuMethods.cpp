// Reading step: not read yet.

#include "autosar/AutoSarReader.h"

namespace ovra::autosar {

uint32_t AutoSarReader::ParseCompuMethods()
{
    return kLoadOk;
}

}  // namespace ovra::autosar
