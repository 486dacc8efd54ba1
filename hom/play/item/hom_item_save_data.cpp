/*
 * Remembers the changeable state of items as one record per save key and carries it between the
 * live items, the records and a binary block. Changes flow from an item into its record, as a
 * whole or one field at a time, and a restore copies the record back onto the item. Recording mode
 * 2 stops both directions. Write and Read must agree on field order and sizes, and Read also
 * accepts older versions of the block.
 */
#include "hom/play/item/hom_item_save_data.h"

#include <algorithm>
#include <cstring>

#include "base/log.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_profile_data.h"
#include "hom/core/hom_save_level.h"
#include "hom/data/room_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room_save_data.h"
#include "res/chunk.h"

namespace hom {

namespace {

// The flags keep one order everywhere: active, visible, hint, sparkle, deleted, glowing. SetFlag's
// index, Write and Read all depend on it, so a reordering in one place would mix up saved flags.
constexpr uint32_t kFlagCount = 6;

// A text in its field: the bytes, a zero byte, zero filler to the size.
bool WriteFixed(util::AbstractFile& file, const std::string& text) {
  char field[HOMItemSaveData::kFieldSize] = {};
  // At most size - 1 bytes are copied, so the last byte stays zero and ends even a text that had
  // to be cut.
  std::memcpy(field, text.data(), std::min(text.size(), sizeof(field) - 1));
  return file.Write(field, sizeof(field));
}

// A length byte (text length + 1, or 0 for an empty text) and the text with
// its zero byte.
bool WriteShort(util::AbstractFile& file, const std::string& text) {
  if (text.empty()) return res::WriteU8(file, 0);
  // "abc" is written as 4, the three letters and a zero byte. The length must fit one byte, which
  // is why NoteItem and SetText check these texts against kMaxShortText first.
  const auto n = static_cast<uint8_t>(text.size() + 1);
  return res::WriteU8(file, n) && file.Write(text.c_str(), n);
}

bool ReadFixed(vfs::FileBuffer& buffer, std::string& out) {
  if (res::BytesLeft(buffer) < HOMItemSaveData::kFieldSize) {
    // A block that is too short is used up to its end, so nothing later is read from the middle of
    // a broken field.
    buffer.SetPosition(buffer.GetSize());
    return false;
  }
  char field[HOMItemSaveData::kFieldSize];
  buffer.Read(field, sizeof(field));
  // A field without its zero byte keeps as much as a field can hold, so
  // that what is read writes back the same.
  out = std::string(res::FieldText(field, HOMItemSaveData::kMaxNameText));
  return true;
}

// The text is bounded by its length byte; a missing zero byte costs nothing.
bool ReadShort(vfs::FileBuffer& buffer, std::string& out) {
  uint8_t n = 0;
  if (!res::ReadU8(buffer, n)) return false;
  out.clear();
  if (n == 0) return true;
  // The length byte is at most 255, so this holds the longest text that can be announced.
  char text[256];
  if (!buffer.Read(text, n)) return false;
  out = std::string(res::FieldText(text, std::min<size_t>(n, HOMItemSaveData::kMaxShortText)));
  return true;
}

bool ReadFloat(vfs::FileBuffer& buffer, float& value) {
  uint32_t bits = 0;
  if (!res::ReadU32(buffer, bits)) return false;
  // Copying the bits keeps the exact value and avoids reading an integer through a float pointer,
  // which the language does not allow.
  std::memcpy(&value, &bits, sizeof(value));
  return true;
}

bool WriteFloat(util::AbstractFile& file, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof(bits));
  return res::WriteU32(file, bits);
}

std::string RoomRecordName(const HOMItem* item) {
  const RoomInfo* record = item->Room ? ItemRooms().RoomRecord(item->Room) : nullptr;
  return record ? record->name : std::string(HOMItemSaveData::kUnknownRoom);
}

bool Fits(const std::string& what, const std::string& text, size_t limit, const HOMItem* item) {
  // Too long a text is refused, not shortened: WriteFixed would cut a key silently, and the key
  // read back would no longer match its item.
  if (text.size() <= limit) return true;
  LOG(MSG_BADDATA) << "Item save data refuses the " << what << " of " << item->Name << ": " << text.size()
                   << " bytes, at most " << limit << "!!";
  return false;
}

}  // namespace

// The result is never null: without a current profile that has its own data, a shared spare takes
// the calls. Ask again instead of keeping the pointer, since the answer changes with the current
// profile.
HOMItemSaveData* HOMItemSaveData::Instance() {
  if (ProfileInfo* profile = HOMProfileData::Instance().GetCurrent())
    if (profile->itemSaveData) return profile->itemSaveData;
  static HOMItemSaveData spare;
  return &spare;
}

bool HOMItemSaveData::Records(const HOMItem* item) const {
  return item && RecordingMode != 2 && item->ShouldSaveState();
}

void HOMItemSaveData::SaveAfterChange() const {
  // From level 5 on, each change writes the whole store at once; at 4 and below it stays in memory
  // here.
  if (GetSaveLevel() <= 4) return;
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->Save();
}

ItemSave* HOMItemSaveData::FindRecord(const std::string& roomName, const std::string& itemName) const {
  if (RecordingMode == 2) return nullptr;
  // Room "cellar" and item "lamp" give "cellar_lamp". Records are filed under the item's
  // GetSaveKey, so this finds one only if both build the same text.
  return records_.Find(roomName.empty() ? itemName : roomName + "_" + itemName);
}

ItemSave* HOMItemSaveData::RecordOf(HOMItem* item) {
  const std::string key = item->GetSaveKey();
  if (ItemSave* found = records_.Find(key)) return found;
  const std::string room = RoomRecordName(item);
  // Both texts are checked before the record is made, so a refusal leaves nothing behind in the
  // list.
  if (!Fits("key", key, kMaxNameText, item) || !Fits("room", room, kMaxNameText, item)) return nullptr;
  auto* record = new ItemSave;
  record->key = key;
  record->room = room;
  records_.Insert(key, record);
  return record;
}

void HOMItemSaveData::ApplyToItem(HOMItem* item) {
  if (!item || RecordingMode == 2 || !item->ShouldRestoreState()) return;
  if (const ItemSave* record = records_.Find(item->GetSaveKey())) ApplySaveRecord(item, *record);
  // No save while the room loads, as the store would otherwise be written once for every item
  // restored.
  if (!ItemRooms().IsLoading(item->Room) && item->ShouldSaveState()) SaveAfterChange();
}

void HOMItemSaveData::NoteItem(HOMItem* item) {
  if (!Records(item)) return;
  const std::string state = item->State ? item->State->GetSaveString() : std::string();
  // All texts are gathered and checked before the record is touched: if one is too long, an
  // existing record keeps its old values and no half-filled one appears.
  const std::string param = item->GetSaveParam();
  if (!Fits("cursor", item->CursorName, kMaxNameText, item) || !Fits("state", state, kMaxShortText, item) ||
      !Fits("param", param, kMaxShortText, item))
    return;
  ItemSave* record = RecordOf(item);
  if (!record) return;
  record->cursor = item->CursorName;
  record->state = state;
  record->param = param;
  // A dragged item is saved where its drag started: a save taken while it
  // is held must not leave it hanging where the pointer happened to be.
  record->position = item->State && item->State->IsDragged() ? item->State->dragStart : item->Position;
  // An item whose layer is not marked as saved stores kNoLayer, and a later restore then leaves
  // its layer alone.
  record->layer = item->LayerSaved ? item->Layer : kNoLayer;
  record->rotation = item->Rotation;
  record->active = item->Active;
  record->visible = item->Visible;
  record->hint = item->Hint;
  record->sparkle = item->Sparkle;
  record->deleted = item->Deleted;
  record->glowing = item->Glowing;
  SaveAfterChange();
}

void HOMItemSaveData::SetText(HOMItem* item, int32_t which, const std::string& text) {
  if (!Records(item)) return;
  ItemSave* record = records_.Find(item->GetSaveKey());
  if (!record) {
    NoteItem(item);
    // Looked up again because NoteItem may have refused the item, for example over a text that is
    // too long.
    record = records_.Find(item->GetSaveKey());
    if (!record) return;
  }
  // The text fields continue the flag numbering: 6 is the cursor, 7 the state, 8 the param. Only
  // the cursor lies in a fixed field, hence its other limit.
  const size_t limit = which == 6 ? kMaxNameText : kMaxShortText;
  if (!Fits(which == 6 ? "cursor" : which == 7 ? "state" : "param", text, limit, item)) return;
  if (which == 6) record->cursor = text;
  else if (which == 7) record->state = text;
  else if (which == 8) record->param = text;
  else return;
  SaveAfterChange();
}

void HOMItemSaveData::SetFlag(HOMItem* item, int32_t which, int32_t value) {
  if (!Records(item)) return;
  ItemSave* record = records_.Find(item->GetSaveKey());
  if (!record) {
    // The whole item is recorded, with the flag as asked: a fade out stores
    // its item hidden while it still shows.
    NoteItem(item);
    record = records_.Find(item->GetSaveKey());
    if (!record) return;
  }
  // SetFlag(item, 1, 0) stores the item as hidden; item->Visible itself is not changed here.
  bool* flags[] = {&record->active, &record->visible, &record->hint,
                   &record->sparkle, &record->deleted, &record->glowing};
  if (which < 0 || which >= static_cast<int32_t>(kFlagCount)) return;
  *flags[which] = value != 0;
  SaveAfterChange();
}

void HOMItemSaveData::ForgetItem(HOMItem* item) {
  if (!Records(item)) return;
  records_.Remove(item->GetSaveKey(), true);
  SaveAfterChange();
}

void HOMItemSaveData::ForgetRoom(const std::string& roomName) {
  if (roomName.empty()) return;
  if (HOMRoomSaveData* rooms = HOMRoomSaveData::Instance()) rooms->ResetRoom(roomName, 0xFFFFFFFFu);
  // The keys are collected first, because removing records during the walk would pull the list
  // from under its iterator.
  std::vector<std::string> keys;
  for (auto it = records_.begin(); it != records_.end(); ++it)
    if (util::EqualsNoCase((*it)->room, roomName)) keys.push_back((*it)->key);
  for (const std::string& key : keys) records_.Remove(key, true);
}

bool HOMItemSaveData::Write(util::AbstractFile& file) {
  // The count comes before the records so that Read can check it against the size of the block.
  if (!res::WriteU32(file, kMagic) || !res::WriteI32(file, records_.Count())) return false;
  for (const ItemSave* r : records_) {
    const uint8_t flags[kFlagCount] = {r->active, r->visible, r->hint, r->sparkle, r->deleted, r->glowing};
    if (!WriteFixed(file, r->key) || !WriteFixed(file, r->room) || !WriteFixed(file, r->cursor) ||
        !file.Write(flags, kFlagCount) || !WriteFloat(file, r->position.x) || !WriteFloat(file, r->position.y) ||
        !WriteFloat(file, r->rotation) || !WriteShort(file, r->state) || !WriteShort(file, r->param) ||
        !res::WriteI32(file, r->layer))
      return false;
  }
  return true;
}

bool HOMItemSaveData::Read(vfs::FileBuffer& buffer) {
  if (res::BytesLeft(buffer) < 4) {
    buffer.SetPosition(buffer.GetSize());
    return false;
  }
  uint32_t magic = 0;
  res::ReadU32(buffer, magic);
  // The low byte is the version, the rest the signature. A foreign or newer block is turned away
  // before DeleteAll, so the present records survive it.
  if ((magic & 0xFFFFFF00u) != kMagicBase || (magic & 0xFFu) > kVersion) return false;
  const uint32_t version = magic & 0xFFu;
  records_.DeleteAll();
  int32_t count = 0;
  if (!res::ReadI32(buffer, count)) return false;
  if (count <= 0) return true;
  // The smallest record: three fields, six flags, three floats, two empty
  // lengths (one before version 8) and the layer from version 9 on.
  const uint32_t smallest = 3 * kFieldSize + kFlagCount + 12 + 1 + (version >= 8 ? 1 : 0) + (version >= 9 ? 4 : 0);
  if (static_cast<uint32_t>(count) > res::BytesLeft(buffer) / smallest) {
    LOG(MSG_ERROR) << "Item save data claims " << count << " records, more than its block holds!!";
    buffer.SetPosition(buffer.GetSize());
    return false;
  }
  for (int32_t i = 0; i < count; ++i) {
    ItemSave r;
    uint8_t flags[kFlagCount];
    if (!ReadFixed(buffer, r.key) || !ReadFixed(buffer, r.room) || !ReadFixed(buffer, r.cursor) ||
        !buffer.Read(flags, kFlagCount) || !ReadFloat(buffer, r.position.x) || !ReadFloat(buffer, r.position.y) ||
        !ReadFloat(buffer, r.rotation) || !ReadShort(buffer, r.state))
      return false;
    // A value that an older block lacks keeps the default of ItemSave.
    if (version >= 8 && !ReadShort(buffer, r.param)) return false;
    if (version >= 9 && !res::ReadI32(buffer, r.layer)) return false;
    // The first record of a key wins. The check comes after the whole record is read, so the
    // buffer already stands at the next one.
    if (records_.Contains(r.key)) continue;
    bool* fields[] = {&r.active, &r.visible, &r.hint, &r.sparkle, &r.deleted, &r.glowing};
    for (uint32_t f = 0; f < kFlagCount; ++f) *fields[f] = flags[f] > 0;
    // The key is copied first: in a single call, moving r could empty r.key before Insert receives
    // it.
    const std::string key = r.key;
    records_.Insert(key, new ItemSave(std::move(r)));
  }
  return true;
}

void ApplySaveRecord(HOMItem* item, const ItemSave& record) {
  item->Active = record.active;
  item->Visible = record.visible;
  item->Hint = record.hint;
  item->Sparkle = record.sparkle;
  item->Deleted = record.deleted;
  item->Glowing = record.glowing;
  item->Position = record.position;
  item->Rotation = record.rotation;
  item->CursorName = record.cursor;
  if (record.layer != HOMItemSaveData::kNoLayer) {
    item->Layer = record.layer;
    // Marks the layer as saved, so the next NoteItem stores it again instead of kNoLayer.
    item->LayerSaved = true;
  }
  if (!record.state.empty()) {
    if (!item->State) item->State = new HOMItemState(item);
    item->State->RestoreState(record.state);
  }
  // Comes last and also with an empty param, so the item's own handling sees all the other values
  // already restored.
  item->ApplySaveParam(record.param);
}

}  // namespace hom
