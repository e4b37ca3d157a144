#include "fibex/FibexReader.h"

namespace ovra::fibex {

uint32_t FibexReader::ParseUnits()
{
    return 0;
}

}  // namespace ovra::fibex
