#pragma once
// A hash table from a 32-bit key to a position in an ordered list: the fast
// path of every name lookup. Open addressing with linear probing; a slot holds
// the key beside its position so a probe never leaves the table. A key may be
// filed more than once (a hash of names that differ); FindIf then tells them
// apart.

#include <cstdint>

namespace num::detail {

class KeyIndex {
 public:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  KeyIndex() = default;
  ~KeyIndex() { Clear(); }
  KeyIndex(const KeyIndex&) = delete;
  KeyIndex& operator=(const KeyIndex&) = delete;

  // The position filed under the key, or kNone.
  uint32_t Find(uint32_t key) const {
    if (count_ == 0) return kNone;
    uint32_t i = Bucket(key);
    for (;;) {
      const Slot& s = slots_[i];
      if (s.pos == kNone) return kNone;
      if (s.key == key) return s.pos;
      i = (i + 1) & mask_;
    }
  }

  // The first position filed under the key that match(position) accepts, or
  // kNone.
  template <class Match>
  uint32_t FindIf(uint32_t key, Match&& match) const {
    if (count_ == 0) return kNone;
    uint32_t i = Bucket(key);
    for (;;) {
      const Slot& s = slots_[i];
      if (s.pos == kNone) return kNone;
      if (s.key == key && match(s.pos)) return s.pos;
      i = (i + 1) & mask_;
    }
  }

  // Makes room for so many keys without growing.
  void Reserve(uint32_t count);
  // Files a key at a position.
  void Insert(uint32_t key, uint32_t pos);
  // Takes out the first filing of the key; nothing when absent.
  void Erase(uint32_t key) { EraseMatching(key, kNone); }
  // Takes out the filing of the key at that position.
  void Erase(uint32_t key, uint32_t pos) { EraseMatching(key, pos); }
  // Adds delta to every position at or after from (the list moved its tail).
  void ShiftPositions(uint32_t from, int32_t delta);
  // Empties the table for a refill of so many keys: an oversized table
  // shrinks to a quarter full, one too small for the refill grows. A table
  // shrinks within the memory it has: the refill follows removals, and
  // taking a new block then would make the C library tidy up every small
  // block those removals freed.
  void ResetFor(uint32_t count);
  // Moves the filing of the key at oldPos to newPos.
  void MovePosition(uint32_t key, uint32_t oldPos, uint32_t newPos);
  // Empties the table and frees it.
  void Clear();
  uint32_t Count() const { return count_; }
  uint32_t Capacity() const { return capacity_; }

 private:
  struct Slot {
    uint32_t key;
    uint32_t pos;
  };

  // Keys are hashes of names whose low bits follow the last characters only,
  // so they are spread by a multiplicative step before taking the top bits.
  uint32_t Bucket(uint32_t key) const { return (key * 0x9E3779B1u) >> shift_; }
  void Grow();
  // newCapacity: a power of two above the count.
  void GrowTo(uint32_t newCapacity);
  // Sets the table's size (a power of two, at most room_) and its masks.
  void SetCapacity(uint32_t capacity);
  // pos kNone: the first filing of the key.
  void EraseMatching(uint32_t key, uint32_t pos);

  Slot* slots_ = nullptr;  // from detail::TakeBlock, room_ slots
  uint32_t room_ = 0;
  uint32_t capacity_ = 0;  // the slots in use, a power of two
  uint32_t mask_ = 0;
  uint32_t shift_ = 31;
  uint32_t count_ = 0;
};

}  // namespace num::detail
