#pragma once
// The global operator new of the program that links FailingAllocator.cpp, with one allocation
// of the calling thread made to fail on demand. Other threads (the fake device's, the library's
// workers) are never failed.

namespace ovra::test {

/// The `count`-th allocation from now on this thread (1: the next) throws std::bad_alloc, once.
void FailAllocation(unsigned count);

/// Disarms a failure not yet reached; true when the armed failure happened.
bool DisarmAllocationFailure();

}  // namespace ovra::test
