// Replaces every form of the global operator new and delete that must be replaced together (so
// that what one form allocates another frees consistently, under the sanitizers too), with a
// thread-local countdown to the allocation that fails.

#include "FailingAllocator.h"

#include <cstdlib>
#include <new>

namespace {

// Constant-initialised: safe in allocations made before main and on any thread.
thread_local unsigned t_countdown = 0;
thread_local bool t_failed = false;

void* Allocate(std::size_t size)
{
    if (t_countdown != 0 && --t_countdown == 0) {
        t_failed = true;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

namespace ovra::test {

void FailAllocation(unsigned count)
{
    t_failed = false;
    t_countdown = count;
}

bool DisarmAllocationFailure()
{
    t_countdown = 0;
    return t_failed;
}

}  // namespace ovra::test

void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
