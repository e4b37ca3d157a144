#include "fibex/FibexReader.h"

namespace ovra::fibex {

uint32_t FibexReader::ParseChannels()
{
    return 0;
}

}  // namespace ovra::fibex
