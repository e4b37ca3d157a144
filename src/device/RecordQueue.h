#pragma once
// First-in first-out queue of receive records with a fixed upper bound. Records are copied in
// once and taken from the front in constant time; room reserved up front is kept, so a queue
// that was reserved for its bound never reallocates. Not synchronised: the owner locks it.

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

    /// Appends a copy; false (and nothing changes) when the queue holds its bound or no memory
    /// is left to grow it.
    bool Push(const Record& record)
    {
        if (count_ >= bound_)
            return false;
        if (count_ == capacity_ && !Grow(capacity_ == 0 ? kFirstRoom : capacity_ * 2))
            return false;
        ring_[(head_ + count_) % capacity_] = record;
        ++count_;
        return true;
    }

    /// Moves the oldest record to `out`; false when empty.
    bool Pop(Record& out)
    {
        if (count_ == 0)
            return false;
        out = ring_[head_];
        head_ = (head_ + 1) % capacity_;
        --count_;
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
            bigger[i] = ring_[(head_ + i) % capacity_];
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
