#pragma once
// The item table ("infos/items.lua", table "Items"): one record per named
// game item, found by every room object, inventory entry, held item and
// minigame piece through its own name. A record says how the item behaves in
// the inventory, which action lists run on it, its cursors and effects, its
// hint and sparkle settings, the keyword conditions that switch it, its
// groups and tags, and the filters that decide where a room object of that
// name is made at all.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/param_set.h"
#include "hom/data/design_table.h"

namespace hom {

struct RoomInfo;

struct ItemInfo {
  // The kind of the item's icon on the cursor and in the inventory.
  enum IconType : int32_t { kIconImage = 0, kIconBiped = 1, kIconVideo = 2 };
  static constexpr float kMinConstrainTolerance = 0.25f;
  static constexpr float kMaxConstrainTolerance = 1.0f;

  std::string name;
  // Where the row was read, "infos/items.lua, row 7", for the lines about it
  // that come after the load; empty for a record made at run time.
  std::string source;
  std::string description;
  bool isInventory = false;
  bool hideInventory = false;
  bool isMultiItem = false;
  bool useIndexedIcon = false;
  int32_t maxQuantity = 1;
  int32_t containerSize = 0;
  bool showFindMessage = false;
  bool isGlowing = false;
  bool showHint = false;
  bool showExplicitHint = false;
  bool isVisible = false;
  bool isActive = false;
  int32_t reuseQuantity = 1;
  bool isSparkling = false;
  bool combinationClickThru = false;
  bool disableGenericSound = false;
  bool isMask = false;
  int32_t priority = -1;
  float iconOffsetX = 0.0f;
  float iconOffsetY = 0.0f;
  float clickTolerance = 0.0f;
  float constrainTolerance = 1.0f;
  bool returnOnCombineFail = false;
  bool returnOnCombineSuccess = false;
  bool disableCombiTooltip = false;
  bool disableInteraction = false;
  bool resetItem = false;
  std::string addInventory;
  std::string cursor;
  std::string cursorInvOk;
  std::string cursorInvNo;
  std::string cursorInvDrag;
  std::string onPickup;
  std::string onUse;
  std::string onDiscard;
  std::string onDragAndDrop;
  std::string onMinigameCorrect;
  std::string onMinigameWrong;
  std::string onMinigameClick;
  std::string combineFailed;
  std::string hintFX;
  std::string sparkleFX;
  std::string flyInFX;
  std::string glowFX;
  std::string selectedFX;
  std::string hoFoundFX;
  std::string tooltip;
  std::string state;
  std::string hotspot;
  int32_t difficulty = 0;
  std::string hintID;
  std::string keywordVisible;
  std::string keywordHide;
  std::string keywordDone;
  std::string keywordDelete;
  std::string keywordHint;
  std::string keywordUnhint;
  std::string keywordSparkle;
  std::string keywordUnsparkle;
  std::string keywordActive;
  int32_t iconType = kIconImage;
  // The item's groups and tags ("Group" then "MetaData").
  std::vector<std::string> groups;
  std::vector<std::string> connections;
  std::vector<std::string> version;
  std::vector<std::string> chapter;
  std::vector<std::string> roomTags;
  num::ParamSet properties;

  // Whether the group-and-tag list holds the name (any case).
  bool IsInGroup(std::string_view group) const;
  // Picked up into the inventory, as itself or as another item.
  bool IsInventoryItem() const { return isInventory || !addInventory.empty(); }

  // The filters a room object of this name passes before it is made, in the
  // order they are applied: one of the version conditions holds (a leading
  // "!" negating); the current chapter is one of those named that the
  // chapter table knows, unless none is known or there is no current
  // chapter; the room lists one of the room tags.
  bool PassesVersion() const;
  bool PassesChapter() const;
  bool PassesRoomTags(const RoomInfo* room) const;
  bool PassesFilters(const RoomInfo* room) const {
    return PassesVersion() && PassesChapter() && PassesRoomTags(room);
  }
};

class ItemData : public DesignTable<ItemInfo> {
 public:
  static ItemData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  ItemData();
};

}  // namespace hom
