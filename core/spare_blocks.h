#pragma once
// Large blocks of memory the named sets let go of, kept for the next set of
// the thread. A bulk load fills a set of thousands of names and a later one
// empties it; between the two, the C library hands the set's big arrays
// back to the system, so that the next load pays a page fault for every
// 4 KB it touches again, which costs more than filling the set. A few
// blocks kept per thread make the next load find its memory ready.

#include <cstddef>

namespace num::detail {

// At least bytes of memory aligned for any type.
void* TakeBlock(size_t bytes);
// Gives back a block TakeBlock made, with at most the size asked for.
void GiveBlock(void* block, size_t bytes);

// The standard allocator's interface over the two.
template <class T>
struct SpareAllocator {
  using value_type = T;
  SpareAllocator() = default;
  template <class U>
  SpareAllocator(const SpareAllocator<U>&) {}  // NOLINT: converting, as allocators are
  T* allocate(size_t n) { return static_cast<T*>(TakeBlock(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { GiveBlock(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const SpareAllocator<U>&) const {
    return true;
  }
};

}  // namespace num::detail
