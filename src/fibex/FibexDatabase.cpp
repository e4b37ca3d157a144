/*
 * Create is the only way to build a database, on the heap.
 */
#include "fibex/FibexDatabase.h"

namespace ovra::fibex {

std::unique_ptr<tFibexDatabase> tFibexDatabase::Create()
{
    return std::unique_ptr<tFibexDatabase>(new tFibexDatabase());
}

}  // namespace ovra::fibex
