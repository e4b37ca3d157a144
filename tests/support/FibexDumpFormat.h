#pragma once
// Formatting pieces shared by the sections of the FIBEX dump (FibexDump.h).

#include <QList>
#include <QString>

#include <cstdint>
#include <string>

namespace ovra::test::dump {

inline std::string Number(double value)
{
    return QString::number(value, 'g', 9).toStdString();
}

/// Key under which `record` is stored in `map`, quoted; "null" for a null pointer and "?" when it
/// points outside the map.
template <typename Map>
std::string KeyOf(const Map& map, const typename Map::mapped_type* record)
{
    if (record == nullptr) {
        return "null";
    }
    for (const auto& entry : map) {
        if (&entry.second == record) {
            return "'" + entry.first + "'";
        }
    }
    return "?";
}

/// Keys of the records a pointer list points at, in list order, and the count beside it:
/// ['a','b']/3.
template <typename Map, typename T>
std::string KeysOf(const Map& map, const QList<T*>& list, int32_t count)
{
    std::string keys = "[";
    for (int i = 0; i < list.size(); ++i) {
        keys += (i == 0 ? "" : ",") + KeyOf(map, list.at(i));
    }
    return keys + "]/" + std::to_string(count);
}

}  // namespace ovra::test::dump
