#pragma once
// Follows the pointers between the records of a loaded database: reading a byte of each record
// a pointer names makes one left pointing at freed memory show under AddressSanitizer.

#include <cstddef>

namespace ovra::fuzz {

template <typename Record>
void Follow(const Record* record, size_t& sink)
{
    if (record != nullptr)
        sink += sizeof *record + reinterpret_cast<const unsigned char*>(record)[0];
}

template <typename List>
void FollowAll(const List& list, size_t& sink)
{
    for (const auto* record : list)
        Follow(record, sink);
}

}  // namespace ovra::fuzz
