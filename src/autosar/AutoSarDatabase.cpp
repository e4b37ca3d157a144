/*
 * Builds the database only on the heap, because its records point into its own maps.
 */
#include "autosar/AutoSarDatabase.h"

namespace ovra::autosar {

std::unique_ptr<tAutoSarDatabase> tAutoSarDatabase::Create()
{
    return std::unique_ptr<tAutoSarDatabase>(new tAutoSarDatabase());
}

}  // namespace ovra::autosar
