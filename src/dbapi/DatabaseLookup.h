#pragma once
// How the database functions reach records by the names a host passes: they only search, so no
// query ever adds a record to a database (the maps' operator[] would). A null name is a name
// the database does not hold.

#include <QList>

#include <cstring>
#include <map>
#include <string>

namespace ovra::dbapi {

/// The record stored under `key`, or null.
template <typename Record>
const Record* FindRecord(const std::map<std::string, Record>& map, const char* key)
{
    if (key == nullptr) {
        return nullptr;
    }
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

/// For maps that index the records of another map: the record `key` points to, or null.
template <typename Record>
const Record* FindRecord(const std::map<std::string, Record*>& map, const char* key)
{
    if (key == nullptr) {
        return nullptr;
    }
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

/// Entry 0 of a pointer list, or null when the list is empty.
template <typename Record>
const Record* FirstEntry(const QList<Record*>& list)
{
    return list.isEmpty() ? nullptr : list.first();
}

/// Copies `name` and its terminating zero into a host buffer that has no size argument: the
/// host sizes it for the longest name of the database.
inline void CopyName(const std::string& name, char* out)
{
    std::memcpy(out, name.c_str(), name.size() + 1);
}

}  // namespace ovra::dbapi
