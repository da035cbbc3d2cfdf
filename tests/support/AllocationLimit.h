// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>

// Included by one source file of a test program: it replaces operator new, so
// that a test can make large allocations fail, as when memory runs out.

inline std::size_t smallestFailingAllocation = std::numeric_limits<std::size_t>::max();

// While it lives, every allocation of at least size bytes fails.
class AllocationLimit
{
public:
    explicit AllocationLimit(std::size_t size) { smallestFailingAllocation = size; }
    ~AllocationLimit() { smallestFailingAllocation = std::numeric_limits<std::size_t>::max(); }
    AllocationLimit(const AllocationLimit &) = delete;
    AllocationLimit &operator=(const AllocationLimit &) = delete;
};

// NOLINTBEGIN(misc-definitions-in-headers): one source file of each test program includes it
void *operator new(std::size_t size)
{
    if (size >= smallestFailingAllocation)
        throw std::bad_alloc();
    if (void *memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

// Not inlined, so that the compiler sees no free() of what a new-expression
// allocated.
[[gnu::noinline]] void operator delete(void *memory) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}
// NOLINTEND(misc-definitions-in-headers)
