#include "fibex/FibexReader.h"

namespace ovra::fibex {

uint32_t FibexReader::ParseFrames()
{
    return 0;
}

}  // namespace ovra::fibex
