/*
 * Decides which hint text to show and which hint actions to use for a room object. Loading only
 * copies the conditions; they are tested at each lookup against the game store and, for actions,
 * the item and room hooks, so answers follow the state of play without a reload. A text comes from
 * the single record of its name, which holds several alternatives. Actions come from the rows
 * gathered under the object's name, where the first row that applies decides.
 */
#include "hom/data/hint_data.h"

#include <cstdio>

#include "base/log.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_item_hooks.h"
#include "hom/core/hom_room_hooks.h"

namespace hom {

// ---- hint texts

const std::string& HintInfo::GetText(std::string_view currentRoom, bool hintInProgress) const {
  // The order of preference is the text for a hint in progress, then keywords, then the room, then
  // the default. Without a store the keyword step is passed over and the rest still works.
  if (hintInProgress && !activeHint.empty()) return activeHint;
  if (HOMGameRMS* store = HOMGameRMS::Instance()) {
    // Searched from the end, so the later pair wins: if the first and third conditions both hold,
    // the third text is returned. A matching pair decides even when its text is empty.
    for (int32_t i = keywordCount - 1; i >= 0; --i)
      if (store->TestKeywords(keyword[i], false, nullptr)) return desc[i];
  }
  for (int32_t i = roomCount - 1; i >= 0; --i)
    if (EqualsNoCase(room[i], currentRoom)) return roomDesc[i];
  return defaultDesc;
}

HintData::HintData() : DesignTable("infos/hints.lua", "Hints") {
  Load();
  CloseState();
}

HintData* HintData::Instance() { return InstanceOf<HintData>(); }

void HintData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* hint = new HintInfo;
    hint->name = ReadText(e, "Name");
    hint->defaultDesc = ReadText(e, "DefaultDesc");
    hint->activeHint = ReadText(e, "ActiveHint");
    // Room for the longest key, "RoomDesc", with up to seven digits and the closing zero.
    char key[16];
    // Each pair list ends at its first empty condition or room.
    for (int i = 0; i < HintInfo::kMaxPairs; ++i) {
      std::snprintf(key, sizeof key, "Keyword%i", i + 1);
      hint->keyword[i] = ReadText(e, key);
      // Leaves the count at the pairs read so far. With Keyword1, Keyword2 and Keyword4 filled in,
      // the count is 2 and Keyword4 is never read.
      if (hint->keyword[i].empty()) break;
      std::snprintf(key, sizeof key, "Desc%i", i + 1);
      hint->desc[i] = ReadText(e, key);
      hint->keywordCount = i + 1;
    }
    for (int i = 0; i < HintInfo::kMaxPairs; ++i) {
      std::snprintf(key, sizeof key, "Room%i", i + 1);
      hint->room[i] = ReadText(e, key);
      if (hint->room[i].empty()) break;
      std::snprintf(key, sizeof key, "RoomDesc%i", i + 1);
      hint->roomDesc[i] = ReadText(e, key);
      hint->roomCount = i + 1;
    }
    const std::string name = hint->name;
    Accept(name, hint);
  });
}

std::string HintData::GetHintText(std::string_view name, std::string_view currentRoom, bool hintInProgress) const {
  const HintInfo* hint = Find(name);
  // A name without a record is handed back as the text itself, so the caller gets something to
  // show.
  return hint ? hint->GetText(currentRoom, hintInProgress) : std::string(name);
}

// ---- hint actions

namespace {

// The room object of that name beside the hinted one; a name its room does
// not hold is reported.
bool FindBeside(const HOMItem* object, const std::string& name, HOMItem** found) {
  // When the object has no room, found is left as it was; callers may use it only after a true
  // result.
  const HOMRoom* room = HOMItemHooks::Get().ItemRoom(object);
  if (!room) return false;
  *found = HOMRoomHooks::Get().FindRoomItem(room, name);
  if (!*found) {
    LOG(MSG_WARNING) << "custom hint cannot find " << name << " in the room!";
    return false;
  }
  return true;
}

}  // namespace

bool HintActionInfo::Applies(const HOMItem* object) const {
  HOMGameRMS* store = HOMGameRMS::Instance();
  // The store is required even for a row without a keyword, so no row applies until it exists.
  if (!object || !store) return false;
  if (!keyword.empty() && !store->TestKeywords(keyword, false, nullptr)) return false;

  HOMItemHooks& world = HOMItemHooks::Get();
  const HOMItemState* own = world.ItemStateMachine(object);
  // An empty state, a negative volume and a false flag each mean no condition. Any condition that
  // is set fails when the object has no state machine. A row with no conditions at all applies to
  // every object of its item.
  if (!state.empty() && (!own || !EqualsNoCase(world.StateName(own), state))) return false;
  if (stateVolume >= 0 && (!own || !world.IsInVolume(own, stateVolume))) return false;
  if (correctState && (!own || !world.IsStateCorrect(own))) return false;
  if (correctVolume && (!own || !world.IsInCorrectVolume(own))) return false;

  // All listed items must match, and one that is missing from the room fails the row. The wanted
  // state is kept as a hash, so the current state's name goes through ListNameHash before the
  // comparison.
  for (const util::KeyPair& pair : itemStates) {
    HOMItem* other = nullptr;
    if (!FindBeside(object, pair.name, &other)) return false;
    const HOMItemState* machine = world.ItemStateMachine(other);
    if (!machine || util::ListNameHash(world.StateName(machine)) != pair.valueHash) return false;
  }
  for (const util::KeyCount& pair : itemVolumes) {
    HOMItem* other = nullptr;
    if (!FindBeside(object, pair.name, &other)) return false;
    const HOMItemState* machine = world.ItemStateMachine(other);
    if (!machine || !world.IsInVolume(machine, pair.count)) return false;
  }
  return true;
}

HintActionData::HintActionData() : DesignTable("infos/hintactions.lua", "HintActions") {
  Load();
  CloseState();
}

HintActionData* HintActionData::Instance() { return InstanceOf<HintActionData>(); }

void HintActionData::Load() { LoadByEntries(); }

void HintActionData::ReadEntry(const script::LuaObject& e) {
  const std::string item = ReadText(e, "Item");
  if (item.empty()) return;
  auto row = std::make_unique<HintActionInfo>();
  row->item = item;
  row->actions = ReadText(e, "Actions");
  row->keyword = ReadText(e, "Keyword");
  row->state = ReadText(e, "State");
  row->stateVolume = script::ReadInt(e, "StateVolume", -1);
  row->correctState = ReadFlag(e, "CorrectState");
  row->correctVolume = ReadFlag(e, "CorrectVolume");
  util::ParseKeyPairList(row->itemStates, ReadText(e, "ItemStates"));
  util::ParseKeyCountList(row->itemVolumes, ReadText(e, "ItemVolumes"));
  row->disableHintFX = ReadFlag(e, "DisableHintFX");

  HintActionInfoSet* set = Find(item);
  if (!set) {
    set = new HintActionInfoSet;
    set->item = item;
    if (!Accept(item, set)) return;
  }
  // Rows keep their file order within the set, and FindActions depends on it for priority.
  set->rows.push_back(std::move(row));
}

std::string HintActionData::FindActions(const HOMItem* object, bool* disableHintFX) const {
  // Cleared first so that every return without a matching row leaves the flag false. The pointer
  // may be null when the caller has no use for the flag.
  if (disableHintFX) *disableHintFX = false;
  if (!object) return std::string();
  const HintActionInfoSet* set = Find(HOMItemHooks::Get().ItemName(object));
  if (!set) return std::string();
  // Rows with conditions belong before a row without any, since the latter ends the search
  // whenever a store exists. An applying row with empty actions ends it too, and its effect flag
  // is still passed on.
  for (const auto& row : set->rows) {
    if (!row->Applies(object)) continue;
    if (disableHintFX) *disableHintFX = row->disableHintFX;
    return row->actions;
  }
  return std::string();
}

}  // namespace hom
