/*
 * Keeps the probe table behind key lookups: filing, removing, renumbering and resizing. A slot is
 * free when its pos is kNone, whatever its key says, and each probe loop ends at such a slot, so
 * the table must never fill up. Insert and Reserve keep it at most half full, and GrowTo files the
 * entries anew, because a key's bucket depends on the capacity.
 */
#include "core/key_index.h"

#include "core/spare_blocks.h"

namespace num::detail {

namespace {
constexpr uint32_t kFirstCapacity = 16;
}

// Only ever enlarges: 20 keys need 40 slots, so a table of 16 goes to 64.
void KeyIndex::Reserve(uint32_t count) {
  uint32_t capacity = capacity_ ? capacity_ : kFirstCapacity;
  while (count * 2 > capacity) capacity *= 2;
  if (capacity > capacity_) GrowTo(capacity);
}

// The position must not be kNone, which marks a free slot. The key is not looked up first, so
// filing it twice takes two slots. The ninth key in a table of 16 makes it grow to 32.
void KeyIndex::Insert(uint32_t key, uint32_t pos) {
  // At most half full, so probe runs stay short.
  if ((count_ + 1) * 2 > capacity_) Grow();
  // Computed after Grow, which changes the shift that Bucket uses.
  uint32_t i = Bucket(key);
  while (slots_[i].pos != kNone) i = (i + 1) & mask_;
  slots_[i] = {key, pos};
  ++count_;
}

void KeyIndex::EraseMatching(uint32_t key, uint32_t pos) {
  // An empty table may have no slots at all, so it must not be probed.
  if (count_ == 0) return;
  uint32_t i = Bucket(key);
  for (;;) {
    if (slots_[i].pos == kNone) return;
    if (slots_[i].key == key && (pos == kNone || slots_[i].pos == pos)) break;
    i = (i + 1) & mask_;
  }
  // Backward-shift deletion: pull later members of the probe run into the
  // hole so that no tombstones are ever left behind.
  uint32_t hole = i;
  uint32_t j = i;
  for (;;) {
    j = (j + 1) & mask_;
    if (slots_[j].pos == kNone) break;
    const uint32_t home = Bucket(slots_[j].key);
    // The slot at j may move into the hole only when its home bucket does not
    // lie cyclically in (hole, j].
    const bool homeBetween = (hole <= j) ? (hole < home && home <= j) : (hole < home || home <= j);
    // With the hole at 14 and j at 1 in a table of 16, a home of 15 or 0 keeps the slot in place.
    // A home of 13 or 14 moves it, since a probe from there would stop at the hole and miss it.
    if (!homeBetween) {
      slots_[hole] = slots_[j];
      hole = j;
    }
  }
  slots_[hole].pos = kNone;
  --count_;
}

void KeyIndex::ResetFor(uint32_t count) {
  uint32_t fit = kFirstCapacity;
  while (count * 4 > fit) fit *= 2;
  // A table between half and a quarter full after the refill is kept.
  const bool keep = capacity_ != 0 && capacity_ <= fit && count * 2 <= capacity_;
  // For 10 keys fit is 64: a table of 32 or 64 is kept, one of 16 is too small, and one of 256
  // shrinks to 64 within its block.
  if (!keep) {
    if (fit > room_) {
      GiveBlock(slots_, static_cast<size_t>(room_) * sizeof(Slot));
      slots_ = static_cast<Slot*>(TakeBlock(static_cast<size_t>(fit) * sizeof(Slot)));
      room_ = fit;
    }
    SetCapacity(fit);
  }
  for (uint32_t i = 0; i < capacity_; ++i) slots_[i].pos = kNone;
  count_ = 0;
}

// Visits every slot, so the cost follows the capacity. Keys are unchanged, so no slot has to move.
// The 64-bit sum lets a negative delta work.
void KeyIndex::ShiftPositions(uint32_t from, int32_t delta) {
  for (uint32_t i = 0; i < capacity_; ++i) {
    Slot& s = slots_[i];
    if (s.pos != kNone && s.pos >= from) s.pos = static_cast<uint32_t>(static_cast<int64_t>(s.pos) + delta);
  }
}

void KeyIndex::MovePosition(uint32_t key, uint32_t oldPos, uint32_t newPos) {
  if (count_ == 0) return;
  uint32_t i = Bucket(key);
  for (;;) {
    Slot& s = slots_[i];
    if (s.pos == kNone) return;
    // The position is compared too, because the same key may be filed at several positions.
    if (s.key == key && s.pos == oldPos) {
      s.pos = newPos;
      return;
    }
    i = (i + 1) & mask_;
  }
}

void KeyIndex::Clear() {
  // The block is sized by room_, which can exceed capacity_ after ResetFor has shrunk the table.
  GiveBlock(slots_, static_cast<size_t>(room_) * sizeof(Slot));
  slots_ = nullptr;
  room_ = 0;
  capacity_ = 0;
  mask_ = 0;
  shift_ = 31;
  count_ = 0;
}

void KeyIndex::Grow() { GrowTo(capacity_ ? capacity_ * 2 : kFirstCapacity); }

void KeyIndex::GrowTo(uint32_t newCapacity) {
  Slot* old = slots_;
  // The capacity bounds the slots to file again; the room is the size of the block to give back.
  const uint32_t oldCapacity = capacity_, oldRoom = room_;
  slots_ = static_cast<Slot*>(TakeBlock(static_cast<size_t>(newCapacity) * sizeof(Slot)));
  room_ = newCapacity;
  for (uint32_t i = 0; i < newCapacity; ++i) slots_[i].pos = kNone;
  SetCapacity(newCapacity);
  count_ = 0;
  for (uint32_t i = 0; i < oldCapacity; ++i) {
    if (old[i].pos == kNone) continue;
    uint32_t b = Bucket(old[i].key);
    while (slots_[b].pos != kNone) b = (b + 1) & mask_;
    slots_[b] = old[i];
    ++count_;
  }
  GiveBlock(old, static_cast<size_t>(oldRoom) * sizeof(Slot));
}

void KeyIndex::SetCapacity(uint32_t capacity) {
  capacity_ = capacity;
  mask_ = capacity - 1;
  uint32_t bits = 0;
  while ((1u << bits) < capacity) ++bits;
  // Keeps as many top bits as an index needs: capacity 16 gives 4 bits and a shift of 28, so
  // buckets run from 0 to 15.
  shift_ = 32 - bits;
}

}  // namespace num::detail
