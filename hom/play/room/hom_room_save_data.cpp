/*
 * Keeps what a saved game remembers of each room, one set of room records per profile slot, and
 * turns it into a Lua table and back. WriteProfileTable writes a slot's records, and
 * ReadProfileTable replaces them from a table, skipping entries it cannot use. The room operations
 * work on the slot GameRMS holds as current and reach their record through GetRoomInfo, which
 * finds or makes it. Record pointers last only until the slot is cleared, deleted or read again.
 */
#include "hom/play/room/hom_room_save_data.h"

#include <algorithm>

#include "base/log.h"
#include "core/write_lua.h"
#include "platform/lua/object.h"
#include "res/game_rms.h"

namespace hom {

namespace {

using platform::lua::Object;
using platform::lua::Type;

// While this is null, every named room in a save is accepted; otherwise it decides whether the
// room still exists in the data.
HOMRoomSaveData::RoomLookup gRoomLookup = nullptr;

// Reads the fields of one saved room and counts the values present with a
// type other than the one written, which read as their defaults.
struct FieldReader {
  int wrongTypes = 0;

  bool Check(const Object& value, Type expected) {
    // Nil means the field was left out, which WriteRoom does for many defaults, so it fails
    // without being counted. Only a value of another type raises wrongTypes.
    if (value.IsNil() || value.GetType() == expected) return value.GetType() == expected;
    ++wrongTypes;
    return false;
  }
  std::string String(const Object& table, const char* key) {
    const Object value = table[key];
    return Check(value, Type::String) ? value.ToString() : std::string();
  }
  int32_t Integer(const Object& table, const char* key) {
    // Types are matched strictly: the string "3" is not converted as Lua itself might do, but
    // reads as 0 and is counted.
    const Object value = table[key];
    return Check(value, Type::Number) ? value.ToInteger() : 0;
  }
  float Float(const Object& table, const char* key) {
    const Object value = table[key];
    return Check(value, Type::Number) ? static_cast<float>(value.ToNumber()) : 0.0f;
  }
  // A boolean, or a number that is not 0.
  bool Flag(const Object& table, const char* key) {
    const Object value = table[key];
    if (value.IsBoolean()) return value.ToBoolean();
    // WriteRoom stores IsNew as the number 1, hence numbers are accepted beside booleans.
    if (value.IsNumber()) return value.ToNumber() != 0.0;
    Check(value, Type::Boolean);
    return false;
  }
  math::Vec2 Vector(const Object& table, const char* key) {
    const Object value = table[key];
    if (!Check(value, Type::Table)) return {};
    // Each part falls back alone: {5, "a"} gives (5, 0) and counts one wrong value. Lua arrays
    // start at 1.
    const Object x = value[1], y = value[2];
    return {Check(x, Type::Number) ? static_cast<float>(x.ToNumber()) : 0.0f,
            Check(y, Type::Number) ? static_cast<float>(y.ToNumber()) : 0.0f};
  }
  // The table under the key, or nil.
  Object List(const Object& table, const char* key) {
    const Object value = table[key];
    return Check(value, Type::Table) ? value : Object();
  }
};

// Calls fn with every element of the array part that is a table; other
// elements are left out without a word.
template <class Fn>
void ForEachTable(const Object& list, Fn&& fn) {
  const int count = list.GetLength();
  for (int i = 1; i <= count; ++i) {
    const Object entry = list[i];
    if (entry.IsTable()) fn(entry);
  }
}

void ReadRoomStrings(FieldReader& in, const Object& list, HOMRoomSaveData::RoomSaveInfo& info) {
  ForEachTable(list, [&](const Object& entry) {
    std::string name = in.String(entry, "Name");
    std::string data = in.String(entry, "Data");
    // Empty data is dropped, in line with SetRoomString, which takes it as a removal.
    if (name.empty() || data.empty()) return;
    auto* value = new HOMRoomSaveData::RoomStrInfo{std::move(name), std::move(data)};
    // The name was moved into the record, so the key must come from there. An entry the set
    // refuses is freed here.
    if (!info.strings.Insert(value->Name, value)) delete value;
  });
}

void ReadRoomValues(FieldReader& in, const Object& list, HOMRoomSaveData::RoomSaveInfo& info) {
  ForEachTable(list, [&](const Object& entry) {
    std::string name = in.String(entry, "Name");
    const float number = in.Float(entry, "Value");
    if (name.empty()) return;
    auto* value = new HOMRoomSaveData::RoomValInfo{std::move(name), number};
    if (!info.values.Insert(value->Name, value)) delete value;
  });
}

void ReadItems(FieldReader& in, const Object& list, HOMRoomSaveData::RoomSaveInfo& info) {
  ForEachTable(list, [&](const Object& entry) {
    auto item = std::make_unique<RoomLoadItem>();
    item->Name = in.String(entry, "Name");
    // The first item of a name wins. The check comes before the other fields are read, so a
    // repeated item adds nothing to wrongTypes.
    if (item->Name.empty() || info.FindItem(item->Name)) return;
    item->ClassID = in.String(entry, "ClassID");
    item->Param = in.String(entry, "Param");
    item->Image = in.String(entry, "Image");
    item->Pos = in.Vector(entry, "Pos");
    item->Size = in.Vector(entry, "Size");
    item->LayerID = in.Integer(entry, "LayerID");
    info.AddItem(std::move(item));
  });
}

void ReadActionScripts(FieldReader& in, const Object& list, HOMRoomSaveData::RoomSaveInfo& info) {
  int32_t dropped = 0;
  ForEachTable(list, [&](const Object& entry) {
    ActionScriptSaveInfo script;
    script.Name = in.String(entry, "Name");
    script.Target = in.String(entry, "Target");
    script.Params = in.String(entry, "Params");
    script.PosData = in.String(entry, "PosData");
    // Records without a name or position data are skipped silently; those that fail Fits or come
    // after kMaxRecords are kept count of as dropped.
    if (script.Name.empty() || script.PosData.empty()) return;
    if (!script.Fits() || info.actionScripts.size() >= ActionScriptSaveInfo::kMaxRecords) {
      ++dropped;
      return;
    }
    info.actionScripts.push_back(std::move(script));
  });
  if (dropped > 0)
    LOG(MSG_WARNING) << "Room savedata of '" << info.name << "': " << dropped
                     << " saved function(s) beyond what a room keeps are dropped";
}

// Leaves out empty texts, empty lists and a clear IsNew, since ReadProfileTable turns missing
// fields into the same defaults. The keys must match those the readers ask for.
void WriteRoom(WriteLua& w, const HOMRoomSaveData::RoomSaveInfo& info) {
  w.BeginTable("");
  w.WriteString("Name", info.name);
  w.WriteInt("EnterC", info.enterCount);
  if (info.isNew) w.WriteInt("IsNew", 1);
  if (!info.ambient.empty()) w.WriteString("Ambient", info.ambient);
  if (!info.environment.empty()) w.WriteString("Environment", info.environment);
  if (!info.strings.IsEmpty()) {
    w.BeginTable("RoomStr");
    for (const HOMRoomSaveData::RoomStrInfo* s : info.strings) {
      w.BeginTable("");
      w.WriteString("Name", s->Name);
      w.WriteString("Data", s->Data);
      w.EndTable(true);
    }
    w.EndTable(true);
  }
  if (!info.values.IsEmpty()) {
    w.BeginTable("RoomVal");
    for (const HOMRoomSaveData::RoomValInfo* v : info.values) {
      w.BeginTable("");
      w.WriteString("Name", v->Name);
      w.WriteFloat("Value", v->Value);
      w.EndTable(true);
    }
    w.EndTable(true);
  }
  if (!info.ItemList().empty()) {
    w.BeginTable("Items");
    // The list rather than the named set is walked, so the items are written in the order they
    // were added.
    for (const RoomLoadItem* item : info.ItemList()) {
      w.BeginTable("");
      w.WriteString("Name", item->Name);
      if (!item->ClassID.empty()) w.WriteString("ClassID", item->ClassID);
      if (!item->Param.empty()) w.WriteString("Param", item->Param);
      if (!item->Image.empty()) w.WriteString("Image", item->Image);
      w.WriteVec2("Pos", item->Pos);
      w.WriteVec2("Size", item->Size);
      w.WriteInt("LayerID", item->LayerID);
      w.EndTable(true);
    }
    w.EndTable(true);
  }
  if (!info.actionScripts.empty()) {
    w.BeginTable("ActionScripts");
    for (const ActionScriptSaveInfo& script : info.actionScripts) {
      w.BeginTable("");
      w.WriteString("Name", script.Name);
      if (!script.Target.empty()) w.WriteString("Target", script.Target);
      if (!script.Params.empty()) w.WriteString("Params", script.Params);
      w.WriteString("PosData", script.PosData);
      w.EndTable(true);
    }
    w.EndTable(true);
  }
  w.EndTable(true);
}

}  // namespace

// ------------------------------------------------------------ RoomSaveInfo

bool HOMRoomSaveData::RoomSaveInfo::AddItem(std::unique_ptr<RoomLoadItem> item) {
  if (!item || item->Name.empty()) return false;
  RoomLoadItem* raw = item.get();
  // The item goes into both containers or neither: items owns it and finds it by name, itemList
  // keeps the order. Ownership passes only after Insert succeeds, so a refused item is freed with
  // the unique_ptr.
  if (!items.Insert(raw->Name, raw)) return false;
  item.release();
  itemList.push_back(raw);
  return true;
}

bool HOMRoomSaveData::RoomSaveInfo::RemoveItem(std::string_view itemName) {
  RoomLoadItem* item = items.Find(itemName);
  if (!item) return false;
  // The plain pointer leaves the list before items lets the item go. The search relies on AddItem
  // having put each item in both containers, since erasing at end() is undefined.
  itemList.erase(std::find(itemList.begin(), itemList.end(), item));
  return items.Remove(itemName);
}

void HOMRoomSaveData::RoomSaveInfo::ClearItems() {
  itemList.clear();
  items.DeleteAll();
}

// ---------------------------------------------------------- the instance

void HOMRoomSaveData::SetRoomLookup(RoomLookup lookup) { gRoomLookup = lookup; }

HOMRoomSaveData* HOMRoomSaveData::Instance() {
  // Never destroyed: a store that lists it may go away after static
  // destruction has begun, and still asks it whether it persists.
  static HOMRoomSaveData* const instance = new HOMRoomSaveData;
  return instance;
}

HOMRoomSaveData::HOMRoomSaveData() = default;
HOMRoomSaveData::~HOMRoomSaveData() = default;

// ------------------------------------------------------------------ slots

HOMRoomSaveData::RoomSet* HOMRoomSaveData::GetProfileSet(int profile) {
  // Also catches the -1 that CurrentSlot gives when no slot is current.
  if (profile < 0 || profile >= kSlotCount) return nullptr;
  // A slot's set is made on first use, so a slot in range never yields null.
  if (!sets_[profile]) sets_[profile] = std::make_unique<RoomSet>(true, true, false);
  return sets_[profile].get();
}

void HOMRoomSaveData::ClearAll() {
  for (auto& set : sets_)
    if (set) set->DeleteAll();
}

void HOMRoomSaveData::ClearProfile(int profile) {
  if (RoomSet* set = GetProfileSet(profile)) set->DeleteAll();
}

void HOMRoomSaveData::DeleteProfile(int profile) {
  if (profile < 0 || profile >= kSlotCount) return;
  // Later slots move down by one. With four slots, deleting slot 1 puts slot 2's set into slot 1
  // and slot 3's into slot 2, and the first move frees the deleted set. For the last slot the loop
  // does nothing, and the reset below does the freeing.
  for (int i = profile; i + 1 < kSlotCount; ++i) sets_[i] = std::move(sets_[i + 1]);
  sets_[kSlotCount - 1].reset();
}

// ------------------------------------------------------------ save table

bool HOMRoomSaveData::ReadProfile(vfs::FileBuffer& buffer, int profile, uint32_t version) {
  if (GameRMSLuaChunk::ReadProfile(buffer, profile, version)) return true;
  LOG(MSG_ERROR) << "Failed to read the room savedata of profile " << profile << "; its rooms keep their state";
  return false;
}

bool HOMRoomSaveData::WriteProfileTable(WriteLua& writer, int profile) {
  RoomSet* set = GetProfileSet(profile);
  if (!set) return false;
  for (const RoomSaveInfo* info : *set) WriteRoom(writer, *info);
  return true;
}

bool HOMRoomSaveData::ReadProfileTable(const platform::lua::Object& table, int profile) {
  RoomSet* set = GetProfileSet(profile);
  if (!set) return false;
  // The old records go first, so the read replaces the slot instead of merging into it, and a room
  // missing from the table has no record afterwards.
  set->DeleteAll();
  const int count = table.GetLength();
  for (int i = 1; i <= count; ++i) {
    const Object room = table[i];
    if (!room.IsTable()) continue;
    FieldReader in;
    const std::string name = in.String(room, "Name");
    // A room with no name, or one the lookup denies, is skipped with a warning, and the others
    // still load.
    if (name.empty() || (gRoomLookup && !gRoomLookup(name))) {
      LOG(MSG_WARNING) << "Failed to load room savedata '" << name << "', room no longer exists in data!!";
      continue;
    }
    auto info = std::make_unique<RoomSaveInfo>(name);
    info->isNew = in.Flag(room, "IsNew");
    info->enterCount = in.Integer(room, "EnterC");
    info->ambient = in.String(room, "Ambient");
    info->environment = in.String(room, "Environment");
    ReadRoomStrings(in, in.List(room, "RoomStr"), *info);
    ReadRoomValues(in, in.List(room, "RoomVal"), *info);
    ReadItems(in, in.List(room, "Items"), *info);
    ReadActionScripts(in, in.List(room, "ActionScripts"), *info);
    if (in.wrongTypes > 0)
      LOG(MSG_WARNING) << "Room savedata of '" << name << "' holds " << in.wrongTypes
                       << " value(s) of the wrong type; they read as defaults";
    if (set->Insert(name, info.get())) info.release();
  }
  return true;
}

// ------------------------------------------------------- room operations

int HOMRoomSaveData::CurrentSlot() {
  const GameRMS* store = GameRMS::Instance();
  if (!store) return -1;
  const int index = store->GetCurrentIndex();
  return index >= 0 && index < kSlotCount ? index : -1;
}

// Gives null for an empty room name, without a current slot, or, unless create is set, for a room
// without a record. The set owns the record.
HOMRoomSaveData::RoomSaveInfo* HOMRoomSaveData::GetRoomInfo(std::string_view room, bool create) {
  if (room.empty()) return nullptr;
  RoomSet* set = GetProfileSet(CurrentSlot());
  if (!set) return nullptr;
  if (RoomSaveInfo* info = set->Find(room)) return info;
  if (!create) return nullptr;
  auto* info = new RoomSaveInfo(room);
  set->Insert(room, info);
  return info;
}

bool HOMRoomSaveData::IsFirstVisit(std::string_view room, int32_t* count) {
  const RoomSaveInfo* info = GetRoomInfo(room, false);
  // Without a record the room counts as unvisited and count is left as it was, so the caller must
  // give it a value beforehand.
  if (!info) return true;
  if (count) *count = info->enterCount;
  // The count is tested too because a record can exist before the first entry, as when
  // SetRoomValue made it.
  return info->isNew || info->enterCount == 0;
}

void HOMRoomSaveData::OnRoomEntered(std::string_view room) {
  // IsFirstVisit must be asked before this call, since for this room it answers false from here on
  // until the visits are reset.
  if (RoomSaveInfo* info = GetRoomInfo(room, true)) {
    ++info->enterCount;
    info->isNew = false;
  }
}

void HOMRoomSaveData::ResetRoom(std::string_view room, uint32_t flags) {
  RoomSaveInfo* info = GetRoomInfo(room, false);
  if (!info) return;
  if (flags & kResetVisits) {
    info->isNew = true;
    info->enterCount = 0;
  }
  if (flags & kResetValues) {
    info->strings.DeleteAll();
    info->values.DeleteAll();
  }
  // These three go whatever the flags are, even with 0; the record itself stays in the set.
  info->ambient.clear();
  info->environment.clear();
  info->actionScripts.clear();
  if (flags & kResetItems) info->ClearItems();
}

std::string HOMRoomSaveData::GetAmbient(std::string_view room, std::string_view fallback) {
  const RoomSaveInfo* info = GetRoomInfo(room, false);
  // The fallback serves only a room without a record; a record whose text is empty gives the empty
  // text.
  return info ? info->ambient : std::string(fallback);
}

void HOMRoomSaveData::SetAmbient(std::string_view room, std::string_view text) {
  // No record is made here: for a room that has none, the text is dropped, unlike in SetRoomValue.
  if (RoomSaveInfo* info = GetRoomInfo(room, false)) info->ambient = text;
}

std::string HOMRoomSaveData::GetEnvironment(std::string_view room, std::string_view fallback) {
  const RoomSaveInfo* info = GetRoomInfo(room, false);
  return info ? info->environment : std::string(fallback);
}

void HOMRoomSaveData::SetEnvironment(std::string_view room, std::string_view text) {
  if (RoomSaveInfo* info = GetRoomInfo(room, false)) info->environment = text;
}

std::string HOMRoomSaveData::GetRoomString(std::string_view room, std::string_view name, std::string_view fallback) {
  const RoomSaveInfo* info = GetRoomInfo(room, false);
  const RoomStrInfo* entry = info ? info->strings.Find(name) : nullptr;
  return entry ? entry->Data : std::string(fallback);
}

void HOMRoomSaveData::SetRoomString(std::string_view room, std::string_view name, std::string_view data) {
  if (name.empty()) return;
  if (data.empty()) {
    // Empty data removes the entry and makes no record for it, so GetRoomString gives its fallback
    // again.
    if (RoomSaveInfo* info = GetRoomInfo(room, false)) info->strings.Remove(name);
    return;
  }
  RoomSaveInfo* info = GetRoomInfo(room, true);
  if (!info) return;
  if (RoomStrInfo* entry = info->strings.Find(name)) {
    entry->Data = data;
    return;
  }
  auto* entry = new RoomStrInfo{std::string(name), std::string(data)};
  info->strings.Insert(entry->Name, entry);
}

float HOMRoomSaveData::GetRoomValue(std::string_view room, std::string_view name, float fallback) {
  const RoomSaveInfo* info = GetRoomInfo(room, false);
  const RoomValInfo* entry = info ? info->values.Find(name) : nullptr;
  return entry ? entry->Value : fallback;
}

// Zero is stored like other numbers and removes nothing: GetRoomValue then gives 0, while its
// fallback is for names without an entry.
void HOMRoomSaveData::SetRoomValue(std::string_view room, std::string_view name, float value) {
  if (name.empty()) return;
  RoomSaveInfo* info = GetRoomInfo(room, true);
  if (!info) return;
  if (RoomValInfo* entry = info->values.Find(name)) {
    entry->Value = value;
    return;
  }
  auto* entry = new RoomValInfo{std::string(name), value};
  info->values.Insert(entry->Name, entry);
}

}  // namespace hom
