#pragma once
// hom::HOMMinigameSwaplinksEditor: the developer's editor of link-swap
// boards, opened on a running link swap by the editor key. A left click
// adds a block tile to an empty cell or gives a tile the next type that has
// a sprite; with Ctrl it turns the tile, with Alt it locks or frees it; a
// right click removes it, the wheel moves its item a layer up or down and
// the arrows move the whole grid. Nine sprite brushes (I L T X B S O 1 2)
// pick each node type's sprite from the sets "swap/sprites.lua" names. F9
// and F10 write and read the round's layout file (in "layouts").
//
// hom::SwapLinksSpriteBrush: the brush of one node type; it opens the
// sprite picker and gives the picked sprite to the type.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "editor/editor_brush.h"
#include "hom/minigame/hom_minigame_editor.h"

namespace hom {

class HOMMinigameSwapLinks;

class HOMMinigameSwaplinksEditor : public HOMMinigameEditorBase {
 public:
  static constexpr const char* kHelp =
      "Editor Help [H]:\t\t\t\t\t\t\n"
      "(ARROWS): move grid\t\t\t\t\t\t\n"
      "(LMB): add item or change item type\t\t\t\n"
      "(CTRL+LMB): rotate items\t\t\t\t\t\n"
      "(ALT+LMB): lock/unlock items\t\t\t\t\n"
      "(RMB): delete item\t\t\t\t\t\t\n"
      "(I): set sprite for line items(up+down)\t\t\n"
      "(L): set sprite for turn items (up+right)\t\t\n"
      "(T): set sprite for T-cross items (left+down+right)\t\n"
      "(X): set sprite for cross items (left+up+right+down)\t\n"
      "(B): set sprite for block items\t\t\t\t\n"
      "(S): set sprite for start item (up)\t\t\t\n"
      "(O): set sprite for stop item (up)\t\t\t\n"
      "(1): set sprite for custom item 1\t\t\t\n"
      "(2): set sprite for custom item 2\t\t\t\n"
      "(F9): Save\t\t\t\t\t\t\t\t\n"
      "(F10): Load\t\t\t\t\t\t\t\n"
      "Do set block sprite (B) before adding items!\t\n";
  static constexpr const char* kSpritesFile = "swap/sprites.lua";
  static constexpr const char* kAutosaveName = "swap_autosave";
  static constexpr const char* kFolder = "layouts";
  static constexpr const char* kPickerTitle = "Sprites";
  // The grid moves this far (a fraction of the screen) an arrow press.
  static constexpr float kGridStep = 0.001f;
  // The brushes' names and hot keys, in node-type order.
  static constexpr const char* kBrushNames[9] = {"SetSpriteLine",  "SetSpriteTurn",   "SetSpriteTCross",
                                                 "SetSpriteCross", "SetSpriteBlock",  "SetSpriteStart",
                                                 "SetSpriteStop",  "SetSpriteCustom1", "SetSpriteCustom2"};
  static constexpr int32_t kBrushKeys[9] = {'I', 'L', 'T', 'X', 'B', 'S', 'O', '1', '2'};

  explicit HOMMinigameSwaplinksEditor(HOMMinigameSwapLinks* game);

  bool OnKeyDown(int32_t key) override;
  using HOMMinigameEditorBase::OnKeyDown;
  bool OnMouseWheel(int32_t delta) override;
  using HOMMinigameEditorBase::OnMouseWheel;
  bool OnLeftClick(const math::Vec2& point) override;
  bool OnRightClick(const math::Vec2& point) override;
  // The shell's drawing, then the board's locks and openings.
  void Render(const math::Vec2& view, float scale) override;

  HOMMinigameSwapLinks* GetLinks() const { return links_; }
  // The sprite names of "swap/sprites.lua", read when the editor opened.
  const std::vector<std::string>& GetSpriteSets() const { return spriteSets_; }

 private:
  void ReadSpriteSets();

  HOMMinigameSwapLinks* links_;
  std::vector<std::string> spriteSets_;
};

class SwapLinksSpriteBrush : public editor::EditorBrush {
 public:
  SwapLinksSpriteBrush(HOMMinigameSwaplinksEditor& owner, int32_t type);

  void Render(const math::Vec2& /*viewOffset*/, float /*viewScale*/) override {}
  void OnPicked(const std::string& name) override;

  int32_t nodeType;
  // What the type's sprite change answered.
  bool result = false;
};

// Whether an Alt key is held.
bool IsAltKeyDown();

}  // namespace hom
