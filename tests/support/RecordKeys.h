#pragma once
// Keys of database records, for comparing maps and pointer lists with expected names in tests.

#include <QList>

#include <set>
#include <string>
#include <vector>

namespace ovra::test {

/// Every key of `map`, in order.
template <typename Map>
std::set<std::string> MapKeys(const Map& map)
{
    std::set<std::string> keys;
    for (const auto& entry : map) {
        keys.insert(entry.first);
    }
    return keys;
}

/// The key under which `map` holds each entry of `list`, in list order: "null" for a null entry,
/// "?" for one that points outside the map.
template <typename Map, typename T>
std::vector<std::string> ListKeys(const Map& map, const QList<T*>& list)
{
    std::vector<std::string> keys;
    for (const T* entry : list) {
        std::string key = entry == nullptr ? "null" : "?";
        for (const auto& [k, record] : map) {
            if (&record == entry) {
                key = k;
            }
        }
        keys.push_back(key);
    }
    return keys;
}

}  // namespace ovra::test
