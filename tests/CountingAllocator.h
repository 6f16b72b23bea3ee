#pragma once
// Counts every allocation of the program that includes this header (include it in exactly one
// file of a program: it replaces the global operator new and delete). Every plain form is
// replaced together, so whatever allocates, the matching free is ours (under AddressSanitizer a
// form left out would pair the sanitizer's allocation with our free).
#include <atomic>
#include <cstdlib>
#include <new>

namespace DelvonTesting {

inline std::atomic<long long> allocationCount{0};

// Allocations so far.
inline long long Allocations() { return allocationCount.load(std::memory_order_relaxed); }

namespace CountingAllocator {
// Out of line: inlined into a replaced operator delete, GCC would take the free of memory from
// the replaced operator new for a mismatched pair.
[[gnu::noinline]] inline void* Take(std::size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
[[gnu::noinline]] inline void Give(void* p) noexcept { std::free(p); }
}  // namespace CountingAllocator

}  // namespace DelvonTesting

void* operator new(std::size_t size) {
  if (void* p = DelvonTesting::CountingAllocator::Take(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return DelvonTesting::CountingAllocator::Take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { DelvonTesting::CountingAllocator::Give(p); }
void operator delete[](void* p) noexcept { DelvonTesting::CountingAllocator::Give(p); }
void operator delete(void* p, std::size_t) noexcept { DelvonTesting::CountingAllocator::Give(p); }
void operator delete[](void* p, std::size_t) noexcept { DelvonTesting::CountingAllocator::Give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { DelvonTesting::CountingAllocator::Give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { DelvonTesting::CountingAllocator::Give(p); }
