#include "fibex/FibexReader.h"

namespace ovra::fibex {

uint32_t FibexReader::ParsePDUs()
{
    return 0;
}

}  // namespace ovra::fibex
