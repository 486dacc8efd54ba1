/*
 * Holds the sound tables: which sound belongs to an event of a target, a map that swaps sound
 * names, and the ambient sets. Loading parses an event's text into entries, some bound to a
 * keyword, and files the record under name and target type together. At play time ChooseSound
 * picks an entry by the keywords that hold at that moment, then passes its sound through the map
 * if mapping is on. The mapping switch is shared by the whole program and is not reset by a
 * reload.
 */
#include "hom/data/sound_data.h"

#include <cstdio>
#include <memory>

#include "core/string_util.h"
#include "hom/core/hom_game_rms.h"

namespace hom {

namespace {

// The position in these arrays is the number stored for a kind, target or event, so their order
// has to match the constants declared for them.
constexpr const char* kKindNames[] = {"instant", "loop", "sting", "music", "set"};
constexpr const char* kTargetNames[] = {"item", "group", "room", "minigame", "gametype", "effect", "event"};
// These are also the field names read from the sound table, each with a "_Type" companion, so
// changing a string changes what the table must contain.
constexpr const char* kEventNames[] = {"OnPickup",     "OnPickupFromUI", "OnUse",       "OnInventory", "OnDrop",
                                       "OnShow",       "OnHide",         "OnHint",      "OnHover",     "OnActivate",
                                       "OnDeactivate", "OnEndRound",     "OnCorrect",   "OnWrong",     "OnEnter",
                                       "DragStart",    "DragRelease",    "DragClick",   "ActiveLoop"};
// These catch an added or missing name at compile time, but only by count; two names swapped would
// still pass.
static_assert(std::size(kEventNames) == kSoundEventCount);
static_assert(std::size(kTargetNames) == kSoundTargetCount);

bool gMappingEnabled = true;

// An unknown or empty name gives 0, the same as a match on the first name. Callers therefore get
// "instant" or "item" for a misspelt word and cannot tell the difference.
template <size_t N>
int32_t IndexOfName(const char* const (&names)[N], std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (EqualsNoCase(name, names[i])) return static_cast<int32_t>(i);
  return 0;
}

}  // namespace

int32_t SoundKindFromName(std::string_view name) { return IndexOfName(kKindNames, util::Trim(name)); }

const char* SoundKindName(int32_t kind) {
  return kind >= 0 && kind < static_cast<int32_t>(std::size(kKindNames)) ? kKindNames[kind] : kKindNames[0];
}

int32_t SoundTargetFromName(std::string_view name) { return IndexOfName(kTargetNames, name); }

// Unlike SoundKindName, this returns null for a number out of range, and Find and KeyOf use that
// as their validity test.
const char* SoundTargetName(int32_t target) {
  return target >= 0 && target < kSoundTargetCount ? kTargetNames[target] : nullptr;
}

const char* SoundEventName(int32_t event) {
  return event >= 0 && event < kSoundEventCount ? kEventNames[event] : "invalid";
}

// ---- item sounds

void ItemSoundEvent::Parse(std::string_view text, int32_t simpleKind) {
  // There are two forms. A single bare name takes its kind from simpleKind. Anything with a
  // bracket, a colon or several items takes the kind from each item's own bracket and ignores
  // simpleKind: "wind,day:birds[loop]" gives a plain "wind" of kind instant and "birds" as a loop
  // under the keyword "day".
  const std::vector<std::string> items = SplitList(text, ",");
  if (items.size() == 1 && text.find_first_of("[:") == std::string_view::npos) {
    // The one item, not the raw text: a stray comma or blank is no part of
    // the sound's name.
    entries.push_back({items.front(), {}, simpleKind});
    defaultIndex = static_cast<int32_t>(entries.size()) - 1;
    return;
  }
  for (const std::string& item : items) {
    std::string name, kindText;
    util::SplitBracket(item, name, kindText, '[', ']');
    ItemSoundEntry entry;
    entry.kind = SoundKindFromName(kindText);
    name = util::Trim(name);
    if (name.find(':') != std::string::npos) {
      // Only the first two parts count: in "day:birds:x" the last is ignored. When just one part
      // is left, it is the sound and the entry has no keyword.
      const std::vector<std::string> parts = SplitList(name, ":");
      if (parts.size() >= 2) {
        entry.keyword = parts[0];
        entry.sound = parts[1];
      } else if (parts.size() == 1) {
        entry.sound = parts[0];
      }
    } else {
      entry.sound = name;
    }
    // This must be read before the move below empties the entry.
    const bool plain = entry.keyword.empty();
    entries.push_back(std::move(entry));
    // The first plain entry stays the default. If all entries have keywords the index remains
    // negative, and ChooseSound is silent until one of them holds.
    if (defaultIndex < 0 && plain) defaultIndex = static_cast<int32_t>(entries.size()) - 1;
  }
}

ItemSoundData::ItemSoundData() : DesignTable("infos/sounds.lua", "Sounds") {
  Load();
  CloseState();
}

ItemSoundData* ItemSoundData::Instance() { return InstanceOf<ItemSoundData>(); }

// The type is part of the key, so an item and a room may share a name: "hall" as a room is
// "hall_room", as an item "hall_item". A target out of range counts as an item.
std::string ItemSoundData::KeyOf(std::string_view name, int32_t target) {
  const char* kind = SoundTargetName(target);
  return std::string(name) + "_" + (kind ? kind : kTargetNames[0]);
}

ItemSoundInfo* ItemSoundData::Find(std::string_view name, int32_t target) const {
  // The target is checked first because KeyOf would turn an invalid one into "item" and find the
  // wrong record.
  if (name.empty() || !SoundTargetName(target)) return nullptr;
  return Find(KeyOf(name, target));
}

void ItemSoundData::Add(ItemSoundInfo* record) {
  const std::string key = KeyOf(record->name, record->type);
  // The type is copied beforehand, as the record belongs to Accept after the call and may be gone
  // if refused.
  const int32_t type = record->type;
  if (Accept(key, record) && type == kTargetGroup) hasGroupSounds_ = true;
}

void ItemSoundData::Load() {
  GetRecords().DeleteAll();
  hasGroupSounds_ = false;
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto record = std::make_unique<ItemSoundInfo>();
    record->name = ReadText(e, "Name");
    if (record->name.empty()) return;
    record->type = SoundTargetFromName(script::ReadString(e, "Type", "item"));
    for (int32_t i = 0; i < kSoundEventCount; ++i) {
      const std::string key = kEventNames[i];
      const std::string text = ReadText(e, key);
      // A slot without text stays empty, and its "_Type" field is not read.
      if (text.empty()) continue;
      record->events[static_cast<size_t>(i)].Parse(
          text, SoundKindFromName(script::ReadString(e, key + "_Type", "instant")));
    }
    const int32_t from = script::ReadInt(e, "FromIdx", -1);
    const int32_t to = script::ReadInt(e, "ToIdx", -1);
    const int32_t variation = script::ReadInt(e, "Variation", 0);
    // Without a valid range the row is one record under its plain name. Past this point from <=
    // to, so the list of names below has at least one entry.
    if (from < 0 || to < from) {
      Add(record.release());
      return;
    }
    // One record per numbered name, the one read first.
    const std::string base = record->name;
    std::vector<std::string> names;
    for (int32_t k = from; k <= to; ++k) {
      if (variation < 1) {
        names.push_back(IndexedName(base, k, -1));
      } else {
        // Variations run from 1 within each number: FromIdx 3, ToIdx 4 and Variation 2 give four
        // names, for (3,1), (3,2), (4,1) and (4,2).
        for (int32_t v = 1; v <= variation; ++v) names.push_back(IndexedName(base, k, v));
      }
    }
    for (size_t i = 0; i < names.size(); ++i) {
      // The last name takes the original record and the others take copies. The release must come
      // last, since every copy is made from that record.
      ItemSoundInfo* copy = i + 1 < names.size() ? new ItemSoundInfo(*record) : record.release();
      copy->name = names[i];
      Add(copy);
    }
  });
}

std::string ItemSoundData::ChooseSound(const ItemSoundEvent& slot, int32_t& kind) {
  int32_t index = slot.defaultIndex;
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (store && !slot.entries.empty()) {
    // The scan runs backwards, so the last entry whose keyword holds wins: in
    // "wind,day:birds,rain:drops" with both keywords true the choice is "drops". "wind" plays only
    // when neither holds. Without a store the default is used untested.
    for (size_t i = slot.entries.size(); i-- > 0;) {
      const ItemSoundEntry& entry = slot.entries[i];
      if (!entry.keyword.empty() && store->TestKeywords(entry.keyword, false, nullptr)) {
        index = static_cast<int32_t>(i);
        break;
      }
    }
  }
  if (index < 0 || index >= static_cast<int32_t>(slot.entries.size())) {
    // The kind is set even when there is no sound, so the caller does not read a stale value.
    kind = kSoundInstant;
    return {};
  }
  const ItemSoundEntry& entry = slot.entries[static_cast<size_t>(index)];
  kind = entry.kind;
  return SimpleSoundMapData::IsMappingEnabled() ? SimpleSoundMapData::Instance()->Map(entry.sound) : entry.sound;
}

// ---- sound map

SimpleSoundMapData::SimpleSoundMapData() : DesignTable("infos/simple_soundmap.lua", "SimpleSoundmap") {
  Load();
  CloseState();
}

SimpleSoundMapData* SimpleSoundMapData::Instance() { return InstanceOf<SimpleSoundMapData>(); }

void SimpleSoundMapData::Load() { LoadByEntries(); }

void SimpleSoundMapData::ReadEntry(const script::LuaObject& e) {
  auto* record = new SimpleSoundMapInfo;
  record->name = ReadText(e, "Name");
  record->mapTo = ReadText(e, "MapTo");
  const std::string name = record->name;
  Accept(name, record);
}

// The lookup is a single step: if "a" maps to "b" and "b" to "c", "a" gives "b". The switch is not
// consulted here; ChooseSound does that.
std::string SimpleSoundMapData::Map(std::string_view name) const {
  if (name.empty()) return {};
  const SimpleSoundMapInfo* record = Find(name);
  return record && !record->mapTo.empty() ? record->mapTo : std::string(name);
}

void SimpleSoundMapData::SetMappingEnabled(bool on) { gMappingEnabled = on; }
bool SimpleSoundMapData::IsMappingEnabled() { return gMappingEnabled; }

// ---- ambient sets

AmbientData::AmbientData() : DesignTable("infos/ambientsfx.lua", "AmbientSFX") {
  Load();
  CloseState();
}

AmbientData* AmbientData::Instance() { return InstanceOf<AmbientData>(); }

void AmbientData::Load() {
  GetRecords().DeleteAll();
  footstepSkip_ = false;
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* record = new AmbientInfo;
    record->name = ReadText(e, "Name");
    record->ambientLoop = ReadText(e, "AmbientLoop");
    record->footstep = ReadText(e, "Footstep");
    record->footstepC = script::ReadInt(e, "FootstepC", 0);
    record->footstepInterval = script::ReadFloat(e, "FootstepInterval", 0.0f);
    record->intervalMin = script::ReadFloat(e, "IntervalMin", AmbientInfo::kDefaultIntervalMin);
    record->intervalMax = script::ReadFloat(e, "IntervalMax", AmbientInfo::kDefaultIntervalMax);
    record->updateParent = ReadFlag(e, "UpdateParent");
    const std::string set = ReadText(e, "SFXSet");
    // Brackets hold keyword conditions, whose lists may use the separators.
    if (!set.empty()) util::Tokenize(record->sfx, set, ",;|", true, "[]");
    char key[32];
    // Numbered fields are added after those of SFXSet and end at the first gap: with SFX_1 and
    // SFX_3 given, only SFX_1 is read.
    for (int i = 1;; ++i) {
      std::snprintf(key, sizeof key, "SFX_%i", i);
      std::string effect = ReadText(e, key);
      if (effect.empty()) break;
      record->sfx.push_back(std::move(effect));
    }
    // Counted after both sources are in: two effects in SFXSet and one in SFX_1 make 3.
    record->sfxCount = static_cast<int32_t>(record->sfx.size());
    const std::string name = record->name;
    Accept(name, record);
  });
}

}  // namespace hom
