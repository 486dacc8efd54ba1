/*
 * Turns the rows of Lua tables into heap records that are looked up by name. Each table's
 * constructor runs Load and then CloseState, so a row's values have to be copied into its record
 * while Load runs. ForEachEntry hands over one row at a time; the row is read, checked or mended,
 * and passed to Accept, after which this code no longer frees the record. Some tables merge later
 * rows of the same name into the first record, the others leave repeats to Accept. The side lists
 * panels_ and byItem_ only borrow records, so they are emptied and refilled together with them.
 */
#include "game/app/pz2_data.h"

#include <algorithm>

#include "base/log.h"
#include "core/scripthelper.h"
#include "puzzle/well_block.h"

using hom::AtRow;
using hom::ReadText;

namespace {

// A block weight beyond this says nothing a smaller one would not, and
// thirty of them still add up without overflow.
constexpr float kLargestBlockWeight = 1000000.0f;

}  // namespace

// ---- journal map ----------------------------------------------------------

PZ2JournalMapData::PZ2JournalMapData() : DesignTable("infos/journal_map.lua", "JournalMap") {
  // Load is virtual, but a call from the constructor runs this class's own version, not an
  // override further down.
  Load();
  CloseState();
}

PZ2JournalMapData* PZ2JournalMapData::Instance() { return hom::InstanceOf<PZ2JournalMapData>(); }

void PZ2JournalMapData::Load() {
  GetRecords().DeleteAll();
  // These are plain pointers to the records just deleted. Without the clear, a second Load would
  // leave dangling entries and start the numbering below at the old count instead of 0.
  panels_.clear();
  ForEachEntry([&](const script::LuaObject& e, int) {
    const std::string panel = ReadText(e, "Panel");
    if (panel.empty()) return;
    // Rows that share a panel build one record: the first sets icon, keyword and sub-game, later
    // ones only add a widget. Rows for map_a, map_b, map_a give two panels with index 0 and 1, and
    // map_a holds two widgets if both its rows name one.
    PZ2JournalMapInfo* info = Find(panel);
    if (!info) {
      info = new PZ2JournalMapInfo;
      info->panel = panel;
      info->icon = ReadText(e, "Icon");
      info->panelKeyword = ReadText(e, "PanelKeyword");
      info->subgame = ReadText(e, "Subgame");
      info->index = static_cast<int32_t>(panels_.size());
      // The list grows only after Accept agrees, so a refused panel takes no number and the next
      // one gets it.
      if (!Accept(panel, info)) return;
      panels_.push_back(info);
    }
    const std::string widget = ReadText(e, "Widget");
    if (!widget.empty()) info->widgets.push_back({widget, ReadText(e, "WidgetKeyword")});
  });
}

// ---- journal characters -----------------------------------------------------

PZ2JournalCharactersData::PZ2JournalCharactersData()
    : DesignTable("infos/journal_characters.lua", "JournalCharacters") {
  Load();
  CloseState();
}

PZ2JournalCharactersData* PZ2JournalCharactersData::Instance() { return hom::InstanceOf<PZ2JournalCharactersData>(); }

void PZ2JournalCharactersData::Load() {
  GetRecords().DeleteAll();
  int32_t lineIndex = 0;
  ForEachEntry([&](const script::LuaObject& e, int) {
    const std::string name = ReadText(e, "CharName");
    // A row dropped here takes no line number, so blanking a name shifts the numbers of the lines
    // after it.
    if (name.empty()) return;
    PZ2JournalCharactersInfo* info = Find(name);
    if (!info) {
      info = new PZ2JournalCharactersInfo;
      info->charName = name;
      info->image = ReadText(e, "Image");
      info->subgame = ReadText(e, "Subgame");
      // Read before Accept adds the record, so the first character gets 0.
      info->id = Count();
      if (!Accept(name, info)) return;
    }
    // An empty description still takes its number: the lines are counted
    // over the whole file.
    info->lines.push_back({ReadText(e, "Description"), ReadText(e, "Keyword"), lineIndex++});
  });
}

// ---- collectibles ---------------------------------------------------------

PZ2CollectibleData::PZ2CollectibleData() : DesignTable("infos/collectibles.lua", "Collectibles") {
  Load();
  CloseState();
}

PZ2CollectibleData* PZ2CollectibleData::Instance() { return hom::InstanceOf<PZ2CollectibleData>(); }

void PZ2CollectibleData::Load() {
  GetRecords().DeleteAll();
  // Has to be emptied with the records, or FindByItem could return a deleted collectible.
  byItem_.DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* info = new PZ2CollectibleInfo;
    info->name = ReadText(e, "Name");
    info->morphingItem = ReadText(e, "MorphingItem");
    info->durationA = script::ReadFloat(e, "DurationA", 5.0f);
    info->durationB = script::ReadFloat(e, "DurationB", 1.0f);
    info->fadeTime = script::ReadFloat(e, "FadeTime", 0.25f);
    info->keyword = ReadText(e, "Keyword");
    info->action = ReadText(e, "Action");
    info->effect = ReadText(e, "Effect");
    info->sound = ReadText(e, "Sound");
    info->triggerIncCounter = ReadText(e, "TriggerIncCounter");
    // A copy, because the name is still needed for the log line after the record has been handed
    // over.
    const std::string name = info->name;
    // A refused collectible must not reach byItem_, which would then point to a record the table
    // did not take.
    if (!Accept(name, info)) return;
    // Both items lead to the same record, and the first claim on an item wins. If A morphs to B
    // and a later row B morphs to C, FindByItem gives the first record for B and the second for C,
    // while Find by name gives the second for B.
    for (const std::string* item : {&info->name, &info->morphingItem}) {
      if (item->empty()) continue;
      if (byItem_.Contains(*item)) {
        LOG(MSG_BADDATA) << "Collectible item " << *item << " is reused" << AtRow();
        continue;
      }
      byItem_.Insert(*item, info);
    }
    // Kept all the same: the room shows it while its keyword does not
    // hold, so it never shows.
    if (info->keyword.empty()) LOG(MSG_BADDATA) << "Keyword is missing for collectible item " << name << AtRow();
  });
}

// ---- interactive items ------------------------------------------------------

PZ2InteractiveItemData::PZ2InteractiveItemData() : DesignTable("infos/interactive_items.lua", "InteractiveItems") {
  Load();
  CloseState();
}

PZ2InteractiveItemData* PZ2InteractiveItemData::Instance() { return hom::InstanceOf<PZ2InteractiveItemData>(); }

void PZ2InteractiveItemData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* info = new PZ2InteractiveItemInfo;
    info->name = ReadText(e, "Name");
    info->room = ReadText(e, "Room");
    info->shakeKeyword = ReadText(e, "ShakeKeyword");
    info->hintRoom = ReadText(e, "HintRoom");
    const std::string name = info->name;
    // An item has a row per way to use it; its fields may stand on any of
    // them, so later rows only fill what the first left empty.
    if (PZ2InteractiveItemInfo* first = name.empty() ? nullptr : Find(name)) {
      // Each field is filled on its own. A first row with only room "hall" and a second with room
      // "attic" and a shake keyword end as "hall" with that keyword.
      if (first->room.empty()) first->room = info->room;
      if (first->shakeKeyword.empty()) first->shakeKeyword = info->shakeKeyword;
      if (first->hintRoom.empty()) first->hintRoom = info->hintRoom;
      // Its values are merged by now and it never went to Accept, so it is freed here.
      delete info;
      return;
    }
    Accept(name, info);
  });
}

// ---- rooms ----------------------------------------------------------------

PZ2RoomData::PZ2RoomData() : DesignTable("infos/room.lua", "Room") {
  Load();
  CloseState();
}

PZ2RoomData* PZ2RoomData::Instance() { return hom::InstanceOf<PZ2RoomData>(); }

void PZ2RoomData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    // The framework's room table keeps every room; this one only the rooms
    // with an overlay of their own.
    const std::string name = ReadText(e, "Name");
    const std::string overlay = ReadText(e, "InstructionsOverlay");
    if (name.empty() || overlay.empty()) return;
    Accept(name, new PZ2RoomInfo{name, overlay});
  });
}

// A room whose row has no overlay was never stored, so it gives the same empty string as an
// unknown room.
std::string PZ2RoomData::GetInstructionsOverlay(std::string_view room) const {
  const PZ2RoomInfo* info = Find(room);
  return info ? info->instructionsOverlay : std::string();
}

// ---- match-three wells --------------------------------------------------------

int32_t PZ2Match3Info::PickBlockColor() {
  // Load sizes the picker only when the weights add up to at least 1, so without weights there is
  // nothing to draw from.
  if (weightTotal <= 0 || picker.GetCount() == 0) return kFallbackColor;
  return static_cast<int32_t>(picker.Pick());
}

// Makes a fresh draw, so the name need not match the colour of an earlier PickBlockColor call.
std::string PZ2Match3Info::PickBlockColorName() { return well::BlockColorName(PickBlockColor()); }

PZ2Match3Data::PZ2Match3Data() : DesignTable("infos/match3.lua", "Match3") {
  Load();
  CloseState();
}

PZ2Match3Data* PZ2Match3Data::Instance() { return hom::InstanceOf<PZ2Match3Data>(); }

void PZ2Match3Data::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* info = new PZ2Match3Info;
    info->name = ReadText(e, "Name");
    info->well = ReadText(e, "Well");
    info->background = ReadText(e, "Background");
    info->blockImg = ReadText(e, "BlockImg");
    info->tileImg = ReadText(e, "TileImg");
    info->borderImg = ReadText(e, "BorderImg");
    info->effectImg = ReadText(e, "EffectImg");
    info->layer = script::ReadInt(e, "Layer", -1);
    info->blockSizeX = script::ReadInt(e, "BlockSizeX", 32);
    info->blockSizeY = script::ReadInt(e, "BlockSizeY", 32);
    info->wellOffsetX = script::ReadInt(e, "WellOffsetX", 0);
    info->wellOffsetY = script::ReadInt(e, "WellOffsetY", 0);
    info->tileC = script::ReadInt(e, "TileC", 1);
    info->weightTotal = 0;
    for (int32_t i = 0; i < PZ2Match3Info::kColorCount; ++i) {
      const std::string colour = well::BlockColorName(i);
      const float read = static_cast<float>(script::ReadInt(e, colour, 0));
      // A float holds whole numbers exactly up to 16,777,216, so a weight within the limit comes
      // back unchanged. Thirty weights of 1,000,000 add up to 30,000,000, far below the int32_t
      // limit of about 2.1 billion.
      const float weight = hom::BoundedField(read, 0.0f, kLargestBlockWeight, 0.0f, colour);
      info->weights[static_cast<size_t>(i)] = static_cast<int32_t>(weight);
      info->weightTotal += info->weights[static_cast<size_t>(i)];
    }
    info->clearBlockFX = ReadText(e, "ClearBlockFX");
    info->clearBlockSX = ReadText(e, "ClearBlockSX");
    info->clearTileFX = ReadText(e, "ClearTileFX");
    info->clearTileSX = ReadText(e, "ClearTileSX");
    info->hintBlockFX = ReadText(e, "HintBlockFX");
    info->hintBlockSX = ReadText(e, "HintBlockSX");
    info->bombTriggerFX = ReadText(e, "BombTriggerFX");
    info->bombTriggerSX = ReadText(e, "BombTriggerSX");
    info->useShatterFX = script::ReadInt(e, "UseShatterFX", 0) > 0;
    // A well without weights is reported but still kept; its picker stays empty and PickBlockColor
    // falls back. With weights 3 and 1 and the rest 0, the first colour comes up about three times
    // in four.
    if (info->weightTotal >= 1) {
      info->picker.Resize(PZ2Match3Info::kColorCount);
      for (int32_t i = 0; i < PZ2Match3Info::kColorCount; ++i)
        info->picker.SetWeight(static_cast<uint32_t>(i), static_cast<float>(info->weights[static_cast<size_t>(i)]),
                               false);
      // Has to follow the last SetWeight, so that the total covers every colour. The slots use the
      // colour indices, which is why a pick can be returned as a colour directly.
      info->picker.RecomputeTotal();
    } else {
      LOG(MSG_BADDATA) << "Warning!!! Match3 data " << info->name << " does not contain valid block statistics!!!"
                       << AtRow();
    }
    // A missing name or well, or a block size below 1, drops the whole row, unlike missing
    // weights. The record has not gone to Accept yet, so it is deleted here.
    if (info->name.empty() || info->well.empty() || info->blockSizeX < 1 || info->blockSizeY < 1) {
      LOG(MSG_BADDATA) << "Unable to load invalid well data " << info->name << " !!!" << AtRow();
      delete info;
      return;
    }
    const std::string name = info->name;
    Accept(name, info);
  });
}

// ---- boss fights ------------------------------------------------------------

PZ2BossfightData::PZ2BossfightData() : DesignTable("infos/bossfight.lua", "Bossfight") {
  Load();
  CloseState();
}

PZ2BossfightData* PZ2BossfightData::Instance() { return hom::InstanceOf<PZ2BossfightData>(); }

void PZ2BossfightData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* info = new PZ2BossfightInfo;
    info->name = ReadText(e, "Name");
    info->hitFX = ReadText(e, "HitFX");
    info->missFX = ReadText(e, "MissFX");
    info->idleVideo = ReadText(e, "IdleVideo");
    info->reloadVideo = ReadText(e, "ReloadVideo");
    info->duration = script::ReadFloat(e, "Duration", 3.0f);
    info->minSpeed = script::ReadFloat(e, "MinSpeed", 1.0f);
    info->maxSpeed = script::ReadFloat(e, "MaxSpeed", 3.0f);
    info->rangeFactor = script::ReadFloat(e, "RangeFactor", 0.5f);
    if (info->name.empty()) {
      delete info;
      return;
    }
    info->rangeFactor = std::clamp(info->rangeFactor, 0.0f, 1.0f);
    // A zero or negative duration is replaced by the default, not raised to the small threshold.
    if (info->duration < 0.00001f) info->duration = 3.0f;
    if (info->minSpeed < 0.00001f) info->minSpeed = 1.0f;
    // Comes after the minimum is mended, because the default may exceed the maximum: MinSpeed 0
    // with MaxSpeed 0.5 first becomes 1 and 0.5, then a range of 0.5 to 1.
    if (info->minSpeed > info->maxSpeed) std::swap(info->minSpeed, info->maxSpeed);
    const std::string name = info->name;
    Accept(name, info);
  });
}

// ---- ink-blot transitions -------------------------------------------------------

float PZ2InkblotTransitionInfo::GetLength() const {
  // The video delays count only as start times; how long a video runs is not included. With
  // duration 1 and one blot of delay 0.8 and time 1, the result is 1.8.
  float length = std::max({videoDelay, videoBgDelay, fadeDelay, duration});
  for (const PZ2InkblotInfo& blot : inkblots) length = std::max(length, blot.delay + blot.time);
  return length;
}

PZ2InkblotTransitionData::PZ2InkblotTransitionData()
    : DesignTable("infos/inkblot_transition.lua", "InkblotTransition") {
  Load();
  CloseState();
}

PZ2InkblotTransitionData* PZ2InkblotTransitionData::Instance() { return hom::InstanceOf<PZ2InkblotTransitionData>(); }

void PZ2InkblotTransitionData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* info = new PZ2InkblotTransitionInfo;
    info->name = ReadText(e, "Name");
    if (info->name.empty()) {
      delete info;
      return;
    }
    info->video = ReadText(e, "Video");
    info->videoBg = ReadText(e, "VideoBg");
    info->videoDelay = script::ReadFloat(e, "VideoDelay", 0.0f);
    info->videoBgDelay = script::ReadFloat(e, "VideoBgDelay", 0.0f);
    info->fadeDelay = script::ReadFloat(e, "FadeDelay", 0.0f);
    info->duration = script::ReadFloat(e, "Duration", 1.0f);
    const script::LuaObject blots = script::GetField(e, "Inkblots");
    // A missing or non-table Inkblots field leaves the list empty, and the check below then drops
    // the transition.
    if (blots.IsTable()) {
      const int count = blots.CountEntries();
      // Lua arrays start at 1, so the count itself is the last index read.
      for (int i = 1; i <= count; ++i) {
        const script::LuaObject b = blots.GetByIndex(i);
        if (!b.IsTable()) continue;
        PZ2InkblotInfo blot;
        blot.item = ReadText(b, "Item");
        // Read with a default, so a blot without a Type becomes an "inkblot"; an absent scale
        // likewise leaves the size at 1 by 1.
        blot.type = script::ReadString(b, "Type", "inkblot");
        blot.inkblot = ReadText(b, "Inkblot");
        blot.scale = script::ReadVec2(b, "Scale", math::Vec2(1.0f, 1.0f));
        blot.time = script::ReadFloat(b, "Time", 1.0f);
        blot.delay = script::ReadFloat(b, "Delay", 0.0f);
        info->inkblots.push_back(std::move(blot));
      }
    }
    // Only entries that are not tables were skipped, so a blot table with no fields still counts
    // and gets the defaults.
    if (info->inkblots.empty()) {
      LOG(MSG_BADDATA) << "Warning!! Inkblot data " << info->name << " does not contain any valid inkblots!!"
                       << AtRow();
      delete info;
      return;
    }
    const std::string name = info->name;
    Accept(name, info);
  });
}
