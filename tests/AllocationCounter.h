#pragma once

// Counts heap allocations made through operator new on the calling thread while a count is open. Every test
// program carries the replaced operators (AllocationCounter.cpp); they forward to malloc, so the sanitizers
// still watch the memory.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations since this count opened.
    long Count() const;
};
