#pragma once
// First-in first-out queue of receive records with a fixed upper bound. Records are written once,
// straight into their slot, and taken from the front in constant time; room reserved up front is
// kept, so a queue that was reserved for its bound never reallocates. Not synchronised: the owner
// locks it.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace ovra::device {

template <typename Record>
class RecordQueue {
    // Room is allocated uninitialised: reserved pages cost no memory until records land there.
    static_assert(std::is_trivially_default_constructible_v<Record> && std::is_trivially_copyable_v<Record>,
                  "records are plain byte layouts");

public:
    explicit RecordQueue(size_t bound) : bound_(bound) {}

    size_t Size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    size_t Bound() const { return bound_; }
    size_t Capacity() const { return capacity_; }

    /// Makes room for `records` (at most the bound) so that pushing that many never allocates;
    /// false when the memory cannot be had (the queue then grows as records come).
    bool Reserve(size_t records) { return Grow(records < bound_ ? records : bound_); }

    /// Appends a record for the caller to write in place: the slot, whose bytes are whatever
    /// an older record left there, or null (and nothing changes) when the queue holds its bound
    /// or no memory is left to grow it.
    Record* Append()
    {
        if (count_ >= bound_)
            return nullptr;
        if (count_ == capacity_ && !Grow(capacity_ == 0 ? kFirstRoom : capacity_ * 2))
            return nullptr;
        Record* slot = &ring_[Wrap(head_ + count_)];
        ++count_;
        return slot;
    }

    /// Appends a copy; false (and nothing changes) when Append finds no slot.
    bool Push(const Record& record)
    {
        Record* slot = Append();
        if (slot == nullptr)
            return false;
        *slot = record;
        return true;
    }

    /// Moves the oldest record to `out`; false when empty.
    bool Pop(Record& out)
    {
        if (count_ == 0)
            return false;
        out = ring_[head_];
        // An emptied queue starts again at its first slot: while the host keeps up, records
        // come and go in the same few slots, which stay in the cache, and the rest of the
        // reserved room is never touched.
        head_ = --count_ == 0 ? 0 : Wrap(head_ + 1);
        return true;
    }

    /// Removes every record; the room stays.
    void Clear()
    {
        head_ = 0;
        count_ = 0;
    }

private:
    static constexpr size_t kFirstRoom = 64;

    /// A ring position: `index` is at most twice the capacity less one.
    size_t Wrap(size_t index) const { return index < capacity_ ? index : index - capacity_; }

    bool Grow(size_t room)
    {
        if (room > bound_)
            room = bound_;
        if (room <= capacity_)
            return true;
        std::unique_ptr<Record[]> bigger(new (std::nothrow) Record[room]);
        if (!bigger)
            return false;
        for (size_t i = 0; i < count_; ++i)
            bigger[i] = ring_[Wrap(head_ + i)];
        ring_ = std::move(bigger);
        capacity_ = room;
        head_ = 0;
        return true;
    }

    size_t bound_;
    std::unique_ptr<Record[]> ring_;
    size_t capacity_ = 0;
    size_t head_ = 0;
    size_t count_ = 0;
};

}  // namespace ovra::device
