#pragma once

// Counts every heap allocation of the program that includes it (in one file only: it replaces
// the global operator new and delete), so that a benchmark can report the allocations a frame.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> heapAllocations{0};

void* operator new(std::size_t size) {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
// The pair is replaced together (malloc under new, free under delete), which GCC cannot see.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
