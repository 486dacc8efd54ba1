/*
 * Keeps named sets of string entries for each profile slot and reads and writes them as part of
 * the record store's save data. Lookups and changes go to the slot that ActiveSlot picks: the
 * store's current profile, or the slot being read while a load runs. The data takes one of two
 * forms: Load and Save handle all slots in one block, while LoadLocal and SaveLocal handle one
 * slot per block. For a given store state one pair does the work and the other reports success
 * without touching the stream.
 */
#include "res/gen_string_data.h"

#include "res/chunk.h"
#include "res/game_rms.h"

namespace {

// The smallest stored set (empty name, no entries) and entry (empty name and
// value, no data strings): counts larger than the remaining bytes allow are
// damage.
constexpr uint32_t kMinSetSize = 2 + 4;
constexpr uint32_t kMinEntrySize = 2 + 2 + 4;
constexpr uint32_t kMinStringSize = 2;
constexpr size_t kMaxStringLength = 0xFFFF;

// Reading follows the form of the file that was loaded, writing the form the store will produce.
// The two can differ: after a flat file is read by a store that writes chunks, Load fills the
// slots and SaveLocal writes them.
bool StoreReadChunked() {
  GameRMS* store = GameRMS::Instance();
  return store && !store->IsLegacyFile();
}

bool StoreWritesChunked() {
  GameRMS* store = GameRMS::Instance();
  return store && store->UseChunkedFormat();
}

// u16 length n; when n > 0, n bytes and one zero byte.
bool ReadText(vfs::FileBuffer& buffer, std::string& out) {
  uint16_t n = 0;
  if (!res::ReadU16(buffer, n)) return false;
  out.clear();
  if (n == 0) return true;
  if (res::BytesLeft(buffer) < static_cast<uint32_t>(n) + 1) {
    // Moving to the end leaves no bytes from which a later read could take a misaligned value.
    buffer.SetPosition(buffer.GetSize());
    return false;
  }
  out.resize(n);
  buffer.Read(out.data(), n);
  // The zero byte is not counted in n: "abc" takes 2 + 3 + 1 = 6 bytes, an empty text just 2.
  buffer.Skip(1);
  return true;
}

bool WriteText(util::AbstractFile& file, std::string_view text) {
  // The length field holds 16 bits; a longer text keeps its first 65535 bytes.
  const uint16_t n = static_cast<uint16_t>(text.size() < kMaxStringLength ? text.size() : kMaxStringLength);
  if (!res::WriteU16(file, n)) return false;
  if (n == 0) return true;
  return file.Write(text.data(), n) && res::WriteU8(file, 0);
}

}  // namespace

GenStringData::GenStringData() {
  // Methods dereference the slot pointers without a null check, so each must hold a table from
  // here on.
  for (auto& slot : sets_) slot = std::make_unique<SlotSets>();
}

GenStringData::~GenStringData() = default;

int GenStringData::ActiveSlot() const {
  int slot = forcedSlot_;
  if (slot < 0) {
    GameRMS* store = GameRMS::Instance();
    slot = store ? store->GetCurrentIndex() : -1;
  }
  return (slot >= 0 && slot < kSlots) ? slot : -1;
}

// An empty value removes the entry; otherwise value and data strings replace the old ones. A set
// left without entries stays in the table and is written with a count of 0, but reading that back
// creates no set.
void GenStringData::SetString(std::string_view set, std::string_view entry, std::string_view value,
                              std::span<const std::string> data) {
  const int slot = ActiveSlot();
  if (set.empty() || entry.empty() || slot < 0) return;
  SlotSets& sets = *sets_[slot];
  StringDataSet* s = sets.Find(set);
  if (!s) {
    s = new StringDataSet;
    s->name.assign(set);
    sets.Insert(set, s);
  }
  if (value.empty()) {
    s->entries.Remove(entry, true);
    return;
  }
  StringData* e = s->entries.Find(entry);
  if (!e) {
    e = new StringData{std::string(entry), {}, {}};
    s->entries.Insert(entry, e);
  }
  e->value.assign(value);
  const size_t n = data.size() < kMaxData ? data.size() : kMaxData;
  e->data.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
}

// On entry count is the room in data, on return the number copied: room for 5 with 2 stored gives
// 2, and a negative room gives 0. When nothing is found, the outputs stay unchanged.
bool GenStringData::GetString(std::string_view set, std::string_view entry, std::string& value, std::string* data,
                              int* count, int consume) {
  const int slot = ActiveSlot();
  if (slot < 0) return false;
  SlotSets& sets = *sets_[slot];
  StringDataSet* s = sets.Find(set);
  if (!s) return false;
  StringData* e = s->entries.Find(entry);
  if (!e) return false;
  value = e->value;
  if (data && count) {
    const int have = static_cast<int>(e->data.size());
    const int n = *count < have ? (*count < 0 ? 0 : *count) : have;
    for (int i = 0; i < n; ++i) data[i] = e->data[i];
    *count = n;
  }
  // Removal comes last because the copies above read from the entry. 0 drops the whole set, 1 just
  // this entry, and other values keep both.
  if (consume == 0) sets.Remove(set, true);
  else if (consume == 1) s->entries.Remove(entry, true);
  return true;
}

GenStringData::StringDataSet* GenStringData::FindSet(std::string_view set) {
  const int slot = ActiveSlot();
  return slot < 0 ? nullptr : sets_[slot]->Find(set);
}

void GenStringData::ClearSlot(int slot) {
  if (slot >= 0 && slot < kSlots) sets_[slot]->DeleteAll();
}

void GenStringData::ClearAll() {
  for (auto& slot : sets_) slot->DeleteAll();
}

void GenStringData::RemoveSlot(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  sets_[slot]->DeleteAll();
  // Later slots move down by one, so removing slot 2 puts slot 3's sets in slot 2. The emptied
  // table is reused as the last slot, which keeps every pointer non-null.
  std::unique_ptr<SlotSets> emptied = std::move(sets_[slot]);
  for (int i = slot; i + 1 < kSlots; ++i) sets_[i] = std::move(sets_[i + 1]);
  sets_[kSlots - 1] = std::move(emptied);
}

// ------------------------------------------------------------------ blocks

bool GenStringData::ReadSlotSets(vfs::FileBuffer& buffer) {
  uint32_t setCount = 0;
  // Dividing the bytes left avoids the overflow a multiplication could have: with 60 bytes left,
  // at most 60 / 6 = 10 sets are accepted.
  if (!res::ReadU32(buffer, setCount) || setCount > res::BytesLeft(buffer) / kMinSetSize) return false;
  std::string setName, entryName, value;
  std::vector<std::string> data;
  for (uint32_t s = 0; s < setCount; ++s) {
    uint32_t entryCount = 0;
    if (!ReadText(buffer, setName) || !res::ReadU32(buffer, entryCount)) return false;
    if (entryCount > res::BytesLeft(buffer) / kMinEntrySize) return false;
    for (uint32_t e = 0; e < entryCount; ++e) {
      uint32_t dataCount = 0;
      if (!ReadText(buffer, entryName) || !ReadText(buffer, value) || !res::ReadU32(buffer, dataCount)) return false;
      if (dataCount > kMaxData || dataCount > res::BytesLeft(buffer) / kMinStringSize) return false;
      data.resize(dataCount);
      for (std::string& d : data)
        if (!ReadText(buffer, d)) return false;
      // Goes through the normal setter, so entries with an empty name or value are dropped and a
      // repeated name keeps its last value.
      SetString(setName, entryName, value, data);
    }
  }
  return true;
}

bool GenStringData::ReadSlot(vfs::FileBuffer& buffer, int slot) {
  // Directs SetString to the slot being read instead of the current profile. It must return to -1
  // on failure too, or later calls would keep using this slot.
  forcedSlot_ = slot;
  const bool read = ReadSlotSets(buffer);
  forcedSlot_ = -1;
  return read;
}

bool GenStringData::WriteSlot(util::AbstractFile& file, int slot) {
  const SlotSets& sets = *sets_[slot];
  if (!res::WriteU32(file, static_cast<uint32_t>(sets.Count()))) return false;
  for (const StringDataSet* s : sets) {
    if (!WriteText(file, s->name) || !res::WriteU32(file, static_cast<uint32_t>(s->entries.Count()))) return false;
    for (const StringData* e : s->entries) {
      // The count written must match the strings that follow, and ReadSlotSets rejects more than
      // kMaxData.
      const size_t n = e->data.size() < kMaxData ? e->data.size() : kMaxData;
      if (!WriteText(file, e->name) || !WriteText(file, e->value) || !res::WriteU32(file, static_cast<uint32_t>(n)))
        return false;
      for (size_t i = 0; i < n; ++i)
        if (!WriteText(file, e->data[i])) return false;
    }
  }
  return true;
}

bool GenStringData::Load(vfs::FileBuffer& buffer) {
  if (StoreReadChunked()) return true;
  uint32_t tag = 0, slots = 0, end = 0;
  if (!res::ReadU32(buffer, tag) || tag != kTag) return false;
  // A wrong tag leaves the present sets alone; a failure after this point leaves the slots empty
  // or partly filled.
  ClearAll();
  if (!res::ReadU32(buffer, slots) || slots != kSlots) return false;
  for (int s = 0; s < kSlots; ++s)
    if (!ReadSlot(buffer, s)) return false;
  return res::ReadU32(buffer, end) && end == kEndCode;
}

bool GenStringData::Save(util::AbstractFile& file) {
  if (StoreWritesChunked()) return true;
  if (!res::WriteU32(file, kTag) || !res::WriteU32(file, kSlots)) return false;
  for (int s = 0; s < kSlots; ++s)
    if (!WriteSlot(file, s)) return false;
  return res::WriteU32(file, kEndCode);
}

bool GenStringData::LoadLocal(vfs::FileBuffer& buffer, int slot) {
  if (!StoreReadChunked()) return true;
  if (slot < 0 || slot >= kSlots) return false;
  uint32_t tag = 0, end = 0;
  // The tag's low byte is ignored here, whereas Load needs an exact match. This works only while
  // the low byte of kTag itself is zero.
  if (!res::ReadU32(buffer, tag) || (tag & 0xFFFFFF00u) != kTag) return false;
  ClearSlot(slot);
  if (!ReadSlot(buffer, slot)) return false;
  return res::ReadU32(buffer, end) && end == kEndCode;
}

bool GenStringData::SaveLocal(util::AbstractFile& file, int slot) {
  if (!StoreWritesChunked()) return true;
  // WriteSlot indexes the table unchecked, so the range is tested before anything is written.
  if (slot < 0 || slot >= kSlots) return false;
  return res::WriteU32(file, kTag) && WriteSlot(file, slot) && res::WriteU32(file, kEndCode);
}
