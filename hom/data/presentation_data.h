#pragma once
// Four small tables that tune presentation. The item-animation table
// ("infos/itemanim.lua", "ItemAnim") gives the speeds and switches of the
// moving-piece animation of minigames. The cursor-effect table
// ("infos/cursorfx.lua", "CursorFX") gives per cursor effect the particle
// effects shown while the cursor idles, moves and drags and at button
// presses, releases, begin and end. The layout-item-link table
// ("infos/layout_itemlinks.lua", "LayoutItemLinks") ties room objects to the
// waypoints of a layout, per layout and room. The list-font table
// ("infos/ho_loc_font.lua", "HOLocFont") gives the font and scale of the
// hidden-object list per language and minigame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hom/data/design_table.h"

namespace hom {

// ---- item animations

struct ItemAnimInfo {
  std::string name;
  float randomMoveSpeed = 0.0f;
  float moveToFoundSlotSpeed = 0.0f;
  float rotationSpeed = 0.0f;
  float hoverTime = 0.0f;
  bool hoverMouse = false;
  bool disableFacing = false;
  bool processOnStart = true;
  bool processOnMove = true;
};

class ItemAnimData : public DesignTable<ItemAnimInfo> {
 public:
  static ItemAnimData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  ItemAnimData();
};

// ---- cursor effects

struct CursorFXInfo {
  std::string name;
  std::string idlePart;
  std::string movePart;
  std::string dragPart;
  std::string mouseDownPart;
  std::string mouseUpPart;
  std::string beginPart;
  std::string endPart;
  // Particles emitted at the event; 0 lets the effect emit as it is made to.
  int32_t mouseDownCount = 0;
  int32_t mouseUpCount = 0;
  int32_t beginCount = 0;
  int32_t endCount = 0;
};

class CursorFXData : public DesignTable<CursorFXInfo> {
 public:
  static CursorFXData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  CursorFXData();
};

// ---- layout item links

struct LayoutItemLinkNode {
  std::string item;
  // The kind of link, counted from 0 (the file counts from 1).
  int32_t type = -1;
  // The waypoint identifiers the link spans.
  int32_t uidFrom = -1;
  int32_t uidTo = -1;
};

struct LayoutItemLinkInfo {
  std::string name;
  std::string room;
  // The nodes in file order; a second node of one item stays only here.
  std::vector<std::unique_ptr<LayoutItemLinkNode>> nodes;
  // The first node of each item, by item name.
  num::NamedSet<LayoutItemLinkNode*> byItem{false, true, false};
};

class LayoutItemLinkData : public DesignTable<LayoutItemLinkInfo> {
 public:
  static LayoutItemLinkData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

  // The links of a layout in a room: filed under the two names joined.
  LayoutItemLinkInfo* FindLinks(std::string_view layout, std::string_view room) const;

 private:
  template <class T>
  friend T* InstanceOf();
  LayoutItemLinkData();
};

// ---- hidden-object list fonts

struct HOLocFontInfo {
  std::string minigame;
  std::string language;
  std::string font;
  float scale = 0.0f;
};

class HOLocFontData : public DesignTable<HOLocFontInfo> {
 public:
  static HOLocFontData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

  // The font of a minigame's list in a language: the language's entry for
  // the minigame, else its default entry; null when neither exists.
  const HOLocFontInfo* FindFont(std::string_view language, std::string_view minigame) const;

 private:
  template <class T>
  friend T* InstanceOf();
  HOLocFontData();
};

}  // namespace hom
