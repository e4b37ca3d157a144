#include "fibex/FibexReader.h"

namespace ovra::fibex {

uint32_t FibexReader::ParseSignals()
{
    return 0;
}

}  // namespace ovra::fibex
