/*
 * Loads five tables that describe how minigame pieces animate and react, each through its own
 * singleton that fills itself on construction. The effect and spline tables make one record per
 * row. The action, widget and indicator tables gather rows of the same name into one group, which
 * the first row creates and later rows extend. Each Load empties its records first, and the
 * grouping ones depend on that, because they look up existing groups while reading.
 */
#include "hom/data/item_anim_tables.h"

#include "base/log.h"
#include "core/list_parse.h"
#include "core/scripthelper.h"

namespace hom {

namespace {

// A key's position is its index in EffectAnimInfo::effects, so reordering the keys moves the
// effects. When kEventCount grows, a key must be added here too, or the last slot is a null
// pointer that Load would pass on as a key.
constexpr const char* kEventKeys[EffectAnimInfo::kEventCount] = {
    "OnStart", "OnEnd",  "OnReveal", "OnRemove", "OnMove",  "OnCorrect",
    "OnWrong", "OnSwap", "OnChange", "OnToggle", "OnRotate"};

}  // namespace

const char* EffectAnimInfo::EventKey(int index) {
  return index >= 0 && index < kEventCount ? kEventKeys[index] : "unknown";
}

EffectAnimData::EffectAnimData() : DesignTable("infos/itemanim_effects.lua", "ItemAnimEffects") {
  Load();
  CloseState();
}

EffectAnimData* EffectAnimData::Instance() { return InstanceOf<EffectAnimData>(); }

void EffectAnimData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* info = new EffectAnimInfo;
    info->name = ReadText(e, "Name");
    for (int i = 0; i < EffectAnimInfo::kEventCount; ++i) info->effects[static_cast<size_t>(i)] = ReadText(e, kEventKeys[i]);
    // The name is copied so that the key does not depend on the record being handed over.
    const std::string name = info->name;
    Accept(name, info);
  });
}

// ---- action lists per piece and event

namespace {

// Must stay in the order of the Field enum, which indexes both this array and the lists. Some keys
// differ from those of the effect table: "OnMoveTo", "OnChangeImage" and "OnToggleImage" here,
// "OnMove", "OnChange" and "OnToggle" there.
constexpr const char* kActionKeys[MinigameActionAnimInfo::kFieldCount] = {
    "OnStart", "OnEnd",         "OnReveal",      "OnRemove", "OnMoveTo",  "OnCorrect",    "OnWrong",
    "OnSwap",  "OnChangeImage", "OnToggleImage", "OnRotate", "OnConnect", "OnDisconnect", "OnReset"};

}  // namespace

const char* MinigameActionAnimInfo::FieldKey(int field) {
  return field >= 0 && field < kFieldCount ? kActionKeys[field] : "unknown";
}

// A piece's own row replaces the default as a whole: lists left blank in it are not filled from
// the default. The result is null when there is neither, and the row's condition is not tested
// here.
const MinigameActionAnimInfo* MinigameActionAnimSet::RowFor(const std::string* itemName) const {
  if (itemName)
    if (const MinigameActionAnimInfo* own = items.Find(*itemName)) return own;
  return defaultEntry.get();
}

MinigameActionAnimData::MinigameActionAnimData()
    : DesignTable("infos/minigame_actionanim.lua", "MinigameActionAnim") {
  Load();
  CloseState();
}

MinigameActionAnimData* MinigameActionAnimData::Instance() { return InstanceOf<MinigameActionAnimData>(); }

void MinigameActionAnimData::Load() {
  // Without this, a second load would find the old sets and drop the new rows as duplicates.
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    const std::string name = ReadText(e, "Name");
    if (name.empty()) return;
    MinigameActionAnimSet* set = GetRecords().Find(name);
    if (!set) {
      set = new MinigameActionAnimSet;
      set->name = name;
      if (!Accept(name, set)) return;
    }
    const std::string item = ReadText(e, "Item");
    // A row without an Item is the set's default. The first one stays; a further one is logged and
    // skipped.
    if (item.empty() && set->defaultEntry) {
      LOG(MSG_BADDATA) << "Minigame action anim '" << name << "' has more than one default entry!!";
      return;
    }
    auto row = std::make_unique<MinigameActionAnimInfo>();
    row->item = item;
    row->condition = ReadText(e, "Condition");
    for (int i = 0; i < MinigameActionAnimInfo::kFieldCount; ++i)
      row->lists[static_cast<size_t>(i)] = ReadText(e, kActionKeys[i]);
    row->blockItem = script::ReadBool(e, "BlockItem", false);
    row->blockGame = script::ReadBool(e, "BlockGame", false);
    row->blockAnim = script::ReadBool(e, "BlockAnim", false);
    row->runOnce = script::ReadBool(e, "RunOnce", false);
    // release() passes the row to the set. For an item that already has a row nothing is released,
    // so the first row stays and the new one is freed with its unique_ptr, without a log line.
    if (item.empty()) set->defaultEntry = std::move(row);
    else if (!set->items.Find(item)) set->items.Insert(item, row.release());
  });
}

// ---- counters shown in widgets

MinigameWidgetItemData::MinigameWidgetItemData()
    : DesignTable("infos/minigame_widgetitems.lua", "MinigameWidgetItems") {
  Load();
  CloseState();
}

MinigameWidgetItemData* MinigameWidgetItemData::Instance() { return InstanceOf<MinigameWidgetItemData>(); }

void MinigameWidgetItemData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    const std::string name = ReadText(e, "Name");
    const std::string item = ReadText(e, "Item");
    WidgetItemValue value;
    value.counter = ReadText(e, "Widget");
    // Incomplete rows are dropped before the lookup below, so they cannot leave an empty set or
    // piece behind.
    if (name.empty() || item.empty() || value.counter.empty()) return;
    value.value = script::ReadFloat(e, "Value", 0.0f);
    value.onSelection = script::ReadBool(e, "OnSelection", false);
    value.onCorrect = script::ReadBool(e, "OnCorrect", false);
    value.onWrong = script::ReadBool(e, "OnWrong", false);
    MinigameWidgetItemSet* set = GetRecords().Find(name);
    if (!set) {
      set = new MinigameWidgetItemSet;
      set->name = name;
      if (!Accept(name, set)) return;
    }
    // One piece can feed several counters: two rows for the same item with different widgets give
    // one piece with two values and one place in the order.
    MinigameWidgetItem* piece = set->items.Find(item);
    if (!piece) {
      piece = new MinigameWidgetItem;
      piece->item = item;
      // The set and the order list share this one object, so a piece removed from one must also
      // leave the other.
      set->items.Insert(item, piece);
      set->order.push_back(piece);
    }
    piece->values.push_back(value);
  });
}

// ---- indicators following the pieces

IndicatorAnimData::IndicatorAnimData() : DesignTable("infos/indicator_anim.lua", "IndicatorAnim") {
  Load();
  CloseState();
}

IndicatorAnimData* IndicatorAnimData::Instance() { return InstanceOf<IndicatorAnimData>(); }

void IndicatorAnimData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    const std::string name = ReadText(e, "Name");
    if (name.empty()) return;
    IndicatorAnimInfo* group = GetRecords().Find(name);
    // The timing and blocking settings come from the first row of a name; different values in
    // later rows are ignored.
    if (!group) {
      group = new IndicatorAnimInfo;
      group->name = name;
      group->showDuration = script::ReadFloat(e, "ShowDuration", 1.0f);
      group->hideDuration = script::ReadFloat(e, "HideDuration", 1.0f);
      // Keeps both durations from being zero or negative: 0 or -2 becomes 1, while 0.5 stays.
      if (group->showDuration <= 0.0f) group->showDuration = 1.0f;
      if (group->hideDuration <= 0.0f) group->hideDuration = 1.0f;
      group->blockAll = script::ReadBool(e, "BlockAll", false);
      group->blockItems = script::ReadBool(e, "BlockItems", false);
      group->proximityOnly = script::ReadBool(e, "ProximityOnly", false);
      if (!Accept(name, group)) return;
    }
    IndicatorAnimEntry entry;
    entry.item = ReadText(e, "Item");
    // The group already exists at this point, so a first row without an Item can carry just the
    // group's settings.
    if (entry.item.empty()) return;
    util::ParseStringList(entry.waypointSet, ReadText(e, "WaypointSet"));
    util::ParseStringList(entry.itemSet, ReadText(e, "ItemSet"));
    group->indicators.push_back(std::move(entry));
  });
}

// ---- pieces wandering on curves

SplineAnimData::SplineAnimData() : DesignTable("infos/splineanim.lua", "SplineAnim") {
  Load();
  CloseState();
}

SplineAnimData* SplineAnimData::Instance() { return InstanceOf<SplineAnimData>(); }

void SplineAnimData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* info = new SplineAnimInfo;
    info->name = ReadText(e, "Name");
    // The fallbacks here repeat the member initializers of SplineAnimInfo; change both together.
    info->speed = script::ReadFloat(e, "Speed", 0.05f);
    info->foundSpeed = script::ReadFloat(e, "FoundSpeed", 0.1f);
    info->useLinks = script::ReadBool(e, "UseLinks", false);
    info->rotate = script::ReadBool(e, "Rotate", false);
    info->waypointType = script::ReadInt(e, "WaypointType", -1);
    info->foundRotationCount = script::ReadInt(e, "FoundRotationCount", 1);
    info->renderOverFX = script::ReadBool(e, "RenderOverFX", false);
    const std::string name = info->name;
    Accept(name, info);
  });
}

}  // namespace hom
