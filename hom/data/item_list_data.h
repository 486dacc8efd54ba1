#pragma once
// Tables that group items. The item-list table ("infos/itemlist.lua",
// "ItemList") gives per list the entries a minigame or a room works with
// (puzzle pieces, the objects of a hidden-object list). The item-group table
// ("infos/groups.lua", "Groups") gives the count texts of item groups. The
// inventory-group table ("infos/inventory_groups.lua", "InventoryGroups")
// gives named filters over the items' groups and tags. The interactive-item
// table ("infos/interactive_items.lua", "InteractiveItems") gives per item
// the other ways an inventory item can be used.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/param_set.h"
#include "core/string_set.h"
#include "hom/data/design_table.h"

namespace hom {

struct ItemInfo;

// ---- item lists

struct ItemListEntry {
  std::string item;
  std::string customData;
  std::string appData;
  // Above 0 the entry stands for item_001 .. item_<variationC>.
  int32_t variationC = 0;
  int32_t initialVariation = -1;
  int32_t roundMin = -1;
  int32_t roundMax = -1;
  int32_t groupC = -1;
  // The item names an item group: every item of that group matches.
  bool isGroup = false;
  bool isExternal = false;
  bool isStatic = false;
  bool hideIfUnused = false;
  num::ParamSet params;
  // "Params" as written, for readers that take every value as text.
  std::string paramsText;
  num::StringSet imageSet;
  int32_t fromIdx = -1;
  int32_t toIdx = -1;
  // The position in its list and among all entries made from the file, from 0.
  int32_t listPosition = 0;
  int32_t runningIndex = 0;

  // Whether an item of that name belongs to the entry (groups only when allowed).
  bool Matches(std::string_view name, bool groupsAllowed) const;
};

struct ItemListInfo {
  std::string name;
  std::vector<std::unique_ptr<ItemListEntry>> entries;
};

class ItemListData : public DesignTable<ItemListInfo> {
 public:
  static ItemListData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  ItemListData();
};

// ---- item groups

struct ItemGroupInfo {
  std::string name;
  std::string description;
  std::string singular;
  std::string plural;
  std::string zero;

  // The text of the group counted count times: the plural, singular or zero
  // text with the count as its parameter, else the fallback, else the name.
  std::u16string GetCountText(int32_t count, std::string_view fallback) const;
};

class ItemGroupData : public DesignTable<ItemGroupInfo> {
 public:
  static ItemGroupData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  ItemGroupData();
};

// ---- inventory groups

struct InventoryGroupInfo {
  std::string name;
  std::vector<std::string> whiteList;
  std::vector<std::string> blackList;

  // An item passes with every white-list name and no black-list name among
  // its groups and tags; no record never passes.
  bool Accepts(const ItemInfo* item) const;
};

class InventoryGroupData : public DesignTable<InventoryGroupInfo> {
 public:
  static InventoryGroupData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  InventoryGroupData();
};

// ---- interactive items

struct InteractiveItemEntry {
  std::string icon;
  std::string type;
  std::string action;
  std::string minigame;
  std::string unlockKeyword;
  std::string doneKeyword;
};

struct InteractiveItemSet {
  std::string name;
  std::vector<std::unique_ptr<InteractiveItemEntry>> uses;
};

class InteractiveItemData : public DesignTable<InteractiveItemSet> {
 public:
  static InteractiveItemData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

  // The first use of the item of that type (any type when empty) that is
  // unlocked and not done; without a record store the first of the type.
  const InteractiveItemEntry* FindActive(std::string_view item, std::string_view type) const;

 private:
  template <class T>
  friend T* InstanceOf();
  InteractiveItemData();
};

}  // namespace hom
