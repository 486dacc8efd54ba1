/*
 * Holds counters in one global set and seven local sets, and moves them to and from tagged blocks.
 * Calls for a local counter go through Local(), which asks the record store for its current
 * profile each time, so their answers change with the selected profile. In the flat form Load and
 * Save carry all eight sets in one block; in the chunked form they carry the global set, and
 * LoadLocal and SaveLocal carry one slot each. Reading runs ReadTag, ReadEntries and ReadEndCode
 * in that order, and a failing step leaves its reason in loadError_.
 */
#include "res/keywords.h"

#include <algorithm>
#include <vector>

#include "base/log.h"
#include "res/chunk.h"
#include "res/game_rms.h"

namespace {

constexpr size_t kDumpWidth = 75;

// Without a record store the keywords behave as in a store of the flat form:
// all 7 local sets travel in the one block.
bool StoreReadFlatForm() {
  GameRMS* store = GameRMS::Instance();
  return !store || store->IsLegacyFile();
}

// The form to read and the form to write are asked separately, so a store can load flat and save
// chunked. Without a store this is false, which matches the flat answer above.
bool StoreWritesChunked() {
  GameRMS* store = GameRMS::Instance();
  return store && store->UseChunkedFormat();
}

std::string Padded(std::string text) {
  if (text.size() < kDumpWidth) text.append(kDumpWidth - text.size(), ' ');
  return text;
}

bool LessNoCase(const Keywords::KEYWORD_DATA* a, const Keywords::KEYWORD_DATA* b) {
  return std::lexicographical_compare(a->name.begin(), a->name.end(), b->name.begin(), b->name.end(),
                                      [](char x, char y) {
                                        // Only ASCII letters are folded, so "Door" and "door"
                                        // compare equal. The unsigned comparison puts bytes from
                                        // 0x80 up after all ASCII.
                                        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
                                        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
                                        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                                      });
}

void DumpSet(const Keywords::KeywordSet& set) {
  // Sorts a list of borrowed pointers, so the set keeps its own order. Names that differ only in
  // case stay in set order.
  std::vector<const Keywords::KEYWORD_DATA*> sorted(set.begin(), set.end());
  std::stable_sort(sorted.begin(), sorted.end(), LessNoCase);
  for (const Keywords::KEYWORD_DATA* k : sorted) LOG(MSG_COMMENT) << "   -> " << k->name << "   :: " << k->value;
}

}  // namespace

// Each slot gets a set here and keeps one for life; the slot methods dereference local_ without a
// null test.
Keywords::Keywords(bool noNegative) : global_(std::make_unique<KeywordSet>()), noNegative_(noNegative) {
  for (auto& set : local_) set = std::make_unique<KeywordSet>();
}

Keywords::~Keywords() = default;

// Null without a store or when the current index is outside 0 to 6, so callers must test the
// result.
Keywords::KeywordSet* Keywords::Local() const {
  GameRMS* store = GameRMS::Instance();
  if (!store) return nullptr;
  const int current = store->GetCurrentIndex();
  return (current >= 0 && current < kSlots) ? local_[current].get() : nullptr;
}

int32_t Keywords::SetValue(std::string_view name, bool local, int32_t value, bool add) {
  KeywordSet* set = local ? Local() : global_.get();
  if (!set) return 0;
  KEYWORD_DATA* k = set->Find(name);
  if (!k) {
    k = new KEYWORD_DATA{std::string(name), 0, 0};
    // Once inserted, the entry belongs to the set; a refused one is still ours to delete.
    if (!set->Insert(name, k)) {
      delete k;
      return 0;
    }
  }
  // Counters wrap as 32-bit words do rather than overflow.
  const int32_t next = add ? static_cast<int32_t>(static_cast<uint32_t>(k->value) + static_cast<uint32_t>(value)) : value;
  // The clamp comes after the addition: with noNegative_, 3 plus -5 gives -2 and is stored as 0.
  // The caller gets the stored value, not the raw sum.
  k->value = Clamp(next);
  return k->value;
}

// Presence decides, not value: a local counter of 0 hides a global one of 5, and the answer is 0.
int32_t Keywords::GetValue(std::string_view name, bool local, bool global) const {
  if (local)
    if (const KeywordSet* set = Local())
      if (const KEYWORD_DATA* k = set->Find(name)) return k->value;
  if (global)
    if (const KEYWORD_DATA* k = global_->Find(name)) return k->value;
  return 0;
}

// A missing keyword reads as 0, so "!door" is true for a door that was never set.
bool Keywords::IsSet(std::string_view expression, bool local, bool global) const {
  if (expression.empty()) return false;
  if (expression[0] == '!') return GetValue(expression.substr(1), local, global) < 1;
  return GetValue(expression, local, global) > 0;
}

// With level 3, "coins" passes at 3 and fails at 2, and "!coins" does the opposite. A missing
// keyword counts as 0, so it passes a level of 0 or less.
bool Keywords::Test(std::string_view expression, int32_t level, bool local, bool global) const {
  if (expression.empty()) return false;
  if (expression[0] == '!') return GetValue(expression.substr(1), local, global) < level;
  return GetValue(expression, local, global) >= level;
}

// Removing only the local keyword can uncover a global one of the same name for GetValue.
void Keywords::Remove(std::string_view name, bool local, bool global) {
  if (local)
    if (KeywordSet* set = Local()) set->Remove(name, true);
  if (global) global_->Remove(name, true);
}

int Keywords::LocalCount() const {
  const KeywordSet* set = Local();
  return set ? set->Count() : 0;
}

const Keywords::KEYWORD_DATA* Keywords::LocalAt(int index) const {
  const KeywordSet* set = Local();
  return set ? set->GetAt(index) : nullptr;
}

void Keywords::Clear(KeywordSet& set, bool all) {
  if (all) {
    set.DeleteAll();
    return;
  }
  // The names are copied first, because removing entries during the walk would change the set
  // under the loop, and a removed entry's own name cannot be relied on.
  std::vector<std::string> gone;
  for (const KEYWORD_DATA* k : set)
    if ((k->flags & kFlagKeep) == 0) gone.push_back(k->name);
  for (const std::string& name : gone) set.Remove(name, true);
}

void Keywords::ClearLocal(int slot, bool all) {
  if (slot >= 0 && slot < kSlots) Clear(*local_[slot], all);
}

void Keywords::ClearAll(bool all) {
  Clear(*global_, all);
  for (auto& set : local_) Clear(*set, all);
}

void Keywords::RemoveSlot(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  // The emptied set object itself goes to the end, so no slot is left null. For slot 2, the sets
  // of 3 to 6 become 2 to 5 and the emptied one becomes 6.
  local_[slot]->DeleteAll();
  std::unique_ptr<KeywordSet> emptied = std::move(local_[slot]);
  for (int i = slot; i + 1 < kSlots; ++i) local_[i] = std::move(local_[i + 1]);
  local_[kSlots - 1] = std::move(emptied);
}

// ------------------------------------------------------------------ blocks

bool Keywords::ReadEntries(vfs::FileBuffer& buffer, KeywordSet& set, uint32_t version) {
  uint32_t count = 0;
  if (!res::ReadU32(buffer, count)) return Fail("count missing");
  // That is 254 bytes in version 0 and 255 in version 1, so 510 remaining bytes allow at most two
  // entries of either version.
  const uint32_t entrySize = kNameSize + 4 + (version >= 1 ? 1 : 0);
  // A count the remaining bytes cannot hold is damage, refused before
  // anything is made of it.
  if (count > res::BytesLeft(buffer) / entrySize) {
    buffer.SetPosition(buffer.GetSize());
    return Fail("count larger than the block");
  }
  char name[kNameSize];
  for (uint32_t i = 0; i < count; ++i) {
    int32_t value = 0;
    uint8_t flags = 0;
    if (!buffer.Read(name, kNameSize) || !res::ReadI32(buffer, value)) return Fail("entry cut short");
    // Version 0 entries have no flag byte; their flags stay 0, so a partial clear drops them.
    if (version >= 1 && !res::ReadU8(buffer, flags)) return Fail("entry cut short");
    const std::string_view text = res::FieldText(name, kNameSize);
    if (set.Contains(text)) continue;  // the first entry of a name wins
    set.Insert(text, new KEYWORD_DATA{std::string(text), Clamp(value), flags});
  }
  return true;
}

bool Keywords::WriteEntries(util::AbstractFile& file, const KeywordSet& set) {
  const uint32_t count = static_cast<uint32_t>(set.Count());
  if (!res::WriteU32(file, count)) return false;
  uint32_t written = 0;
  char name[kNameSize];
  for (const KEYWORD_DATA* k : set) {
    res::SetFieldText(name, kNameSize, k->name);
    if (!file.Write(name, kNameSize) || !res::WriteI32(file, k->value) || !res::WriteU8(file, k->flags)) return false;
    ++written;
  }
  // The count went out ahead of the entries, so a walk that yields another number has produced a
  // block that cannot be read back.
  return written == count;
}

bool Keywords::ReadTag(vfs::FileBuffer& buffer, uint32_t& version) {
  loadError_ = "";
  uint32_t tag = 0;
  if (!res::ReadU32(buffer, tag)) return Fail("block too short");
  // The low byte of kTag is zero and carries the version: 0x6B776401 splits into version 1 and
  // 0x6B776400.
  version = tag & 0xFF;
  if ((tag & 0xFFFFFF00u) != kTag) return Fail("not a keyword block");
  if (version > kVersion) return Fail("unknown version");
  return true;
}

bool Keywords::ReadEndCode(vfs::FileBuffer& buffer) {
  uint32_t end = 0;
  // By now the entries are already in their sets, so a failure here does not undo the load.
  if (!res::ReadU32(buffer, end)) return Fail("end code missing");
  if (end != kEndCode) return Fail("wrong end code");
  return true;
}

bool Keywords::Load(vfs::FileBuffer& buffer) {
  uint32_t version = 0;
  if (!ReadTag(buffer, version)) return false;
  const bool flat = StoreReadFlatForm();
  // Clearing waits until the tag is accepted, so a foreign block leaves the counters alone. In the
  // chunked form the local sets are left to LoadLocal.
  if (flat) ClearAll(true);
  else Clear(*global_, true);
  if (!ReadEntries(buffer, *global_, version)) return false;
  if (flat) {
    uint32_t slots = 0;
    if (!res::ReadU32(buffer, slots) || slots != kSlots) return Fail("not seven local sets");
    for (auto& set : local_)
      if (!ReadEntries(buffer, *set, version)) return false;
  }
  return ReadEndCode(buffer);
}

bool Keywords::Save(util::AbstractFile& file) {
  if (!res::WriteU32(file, kTag + kVersion) || !WriteEntries(file, *global_)) return false;
  if (!StoreWritesChunked()) {
    // The number of sets and then slots 0 to 6 in order, just as Load expects them.
    if (!res::WriteU32(file, kSlots)) return false;
    for (auto& set : local_)
      if (!WriteEntries(file, *set)) return false;
  }
  return res::WriteU32(file, kEndCode);
}

bool Keywords::LoadLocal(vfs::FileBuffer& buffer, int slot) {
  if (StoreReadFlatForm()) return true;  // the local sets came with the global block
  if (slot < 0 || slot >= kSlots) return Fail("no such profile slot");
  uint32_t version = 0;
  if (!ReadTag(buffer, version)) return false;
  ClearLocal(slot, true);
  if (!ReadEntries(buffer, *local_[slot], version)) return false;
  return ReadEndCode(buffer);
}

bool Keywords::SaveLocal(util::AbstractFile& file, int slot) {
  // Having nothing to write is success here, since Save puts the local sets into its own block.
  if (!StoreWritesChunked()) return true;
  if (slot < 0 || slot >= kSlots) return false;
  return res::WriteU32(file, kTag + kVersion) && WriteEntries(file, *local_[slot]) && res::WriteU32(file, kEndCode);
}

// -------------------------------------------------------------------- dump

void Keywords::Dump() const {
  LOG(MSG_COMMENT) << std::string(kDumpWidth, '=');
  LOG(MSG_COMMENT) << Padded("= START LOGGING KEYWORDS");
  LOG(MSG_COMMENT) << std::string(kDumpWidth, '-');
  LOG(MSG_COMMENT) << " ";
  LOG(MSG_COMMENT) << "GLOBAL KEYWORDS:";
  DumpSet(*global_);
  if (const KeywordSet* local = Local()) {
    LOG(MSG_COMMENT) << " ";
    LOG(MSG_COMMENT) << "LOCAL KEYWORDS:";
    DumpSet(*local);
  }
  LOG(MSG_COMMENT) << " ";
  LOG(MSG_COMMENT) << std::string(kDumpWidth, '-');
  LOG(MSG_COMMENT) << Padded("= END LOGGING KEYWORDS");
  LOG(MSG_COMMENT) << std::string(kDumpWidth, '=');
}
