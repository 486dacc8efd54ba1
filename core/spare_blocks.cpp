#include "core/spare_blocks.h"

#include <new>

namespace num::detail {

namespace {

// Smaller blocks come back quickly from the C library's own free lists.
constexpr size_t kSmallest = 32 * 1024;
constexpr int kKept = 8;
constexpr size_t kKeptBytes = 8u * 1024 * 1024;

// Plain data, so that a set destroyed after the thread's cleanup (a static
// one, at exit) still finds it and frees its blocks directly.
struct Spares {
  void* block[kKept];
  size_t size[kKept];
  size_t total;
  bool closed;
};

thread_local Spares tSpares;

// Frees the kept blocks when the thread ends; made on the first block kept.
struct Reaper {
  ~Reaper() {
    Spares& s = tSpares;
    for (int i = 0; i < kKept; ++i) {
      ::operator delete(s.block[i]);
      s.block[i] = nullptr;
      s.size[i] = 0;
    }
    s.total = 0;
    s.closed = true;
  }
};

thread_local Reaper tReaper;

}  // namespace

void* TakeBlock(size_t bytes) {
  if (bytes >= kSmallest) {
    Spares& s = tSpares;
    // The smallest kept block that holds the request, unless it would waste
    // more than the request itself.
    int best = -1;
    for (int i = 0; i < kKept; ++i)
      if (s.block[i] && s.size[i] >= bytes && s.size[i] <= bytes * 2 && (best < 0 || s.size[i] < s.size[best]))
        best = i;
    if (best >= 0) {
      void* block = s.block[best];
      s.total -= s.size[best];
      s.block[best] = nullptr;
      s.size[best] = 0;
      return block;
    }
  }
  return ::operator new(bytes);
}

void GiveBlock(void* block, size_t bytes) {
  if (!block) return;
  if (bytes >= kSmallest && bytes <= kKeptBytes && !tSpares.closed) {
    static_cast<void>(&tReaper);
    Spares& s = tSpares;
    // Room is made by letting the smallest kept blocks go.
    while (true) {
      int smallest = -1, empty = -1;
      for (int i = 0; i < kKept; ++i) {
        if (!s.block[i]) empty = i;
        else if (smallest < 0 || s.size[i] < s.size[smallest]) smallest = i;
      }
      if (empty >= 0 && s.total + bytes <= kKeptBytes) {
        s.block[empty] = block;
        s.size[empty] = bytes;
        s.total += bytes;
        return;
      }
      if (smallest < 0 || s.size[smallest] >= bytes) break;
      ::operator delete(s.block[smallest]);
      s.total -= s.size[smallest];
      s.block[smallest] = nullptr;
      s.size[smallest] = 0;
    }
  }
  ::operator delete(block);
}

}  // namespace num::detail
