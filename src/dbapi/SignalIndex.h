#pragma once
// The signals of every frame by name, with their codings, and the frame sent in every slot and
// cycle, built when a database opens: a decode then costs one table read and one hash lookup
// instead of a walk over the frame's PDUs and signals. Signal names are kept as views of the
// database's records, so an index lives no longer than its database.

#include "OvraCommLib.h"
#include "dbapi/SignalCoding.h"
#include "fibex/SlotCycleTable.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ovra::fibex {
struct tFibexDatabase;
}
namespace ovra::autosar {
struct tAutoSarDatabase;
}

namespace ovra::dbapi {

/// A name found in a frame: 0 and its coding, or the code its decode returns.
struct IndexedSignal {
    uint8_t status = 0;
    SignalCoding coding;
};

class SignalIndex {
public:
    /// Empties the index.
    void Clear();
    /// Numbers a frame of the database; its signals are then entered under that number.
    uint32_t AddFrame(std::string_view frame);
    /// Enters `signal` in the frame unless the frame holds that name already.
    void AddSignal(uint32_t frame, std::string_view signal, const IndexedSignal& indexed);
    /// Notes the frame of the database sent in each slot and cycle; run after every frame is
    /// numbered.
    void AddSchedule(const SlotCycleTable& schedule);

    /// Decodes `signal` from the frame scheduled in the header's slot and cycle: 17 when no
    /// frame of the database is scheduled there, 16 when the frame has no such name (a null
    /// name included), else the result of decoding its field.
    uint8_t Decode(const tFrRxHeader& header, const uint8_t* payload, const char* signal,
                   float* value) const;

private:
    struct Key {
        uint32_t frame;
        std::string_view signal;
        bool operator==(const Key& other) const
        {
            return frame == other.frame && signal == other.signal;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    std::unordered_map<std::string_view, uint32_t> frameNumbers_;  // from 1
    std::vector<uint32_t> scheduled_;  // frame number by slot and cycle; 0 for none
    std::unordered_map<Key, IndexedSignal, KeyHash> signals_;
};

/// Empties `index` and enters every frame of the database with the signals and update bits its
/// PDUs place, in list order, the first placement of a name in a frame winning, and the
/// database's schedule.
void BuildSignalIndex(const fibex::tFibexDatabase& db, SignalIndex& index);
void BuildSignalIndex(const autosar::tAutoSarDatabase& db, SignalIndex& index);

}  // namespace ovra::dbapi
