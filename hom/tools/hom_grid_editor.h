#pragma once
// The in-place editors of the framework's grid minigames ("fillgrid",
// "picross"). hom::HOMMinigameGridEditor is the part the grid kinds share:
// a left click retypes the cell under the pointer or adds one where none
// lies, a right click removes it, the wheel moves its item a layer up or
// down, the arrows move the grid and, with Ctrl, change its spacing (never
// below 0). The kinds' editors add the sprite brushes that choose the
// picture of each cell type from the kind's sprite lists. F9 and F10 save
// and load the grid in "layouts".

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "editor/editor_brush.h"
#include "hom/minigame/hom_minigame_editor.h"

namespace hom {

class HOMMinigameGrid;
class HOMMinigameFillGrid;
class HOMMinigamePicross;

class HOMMinigameGridEditor : public HOMMinigameEditorBase {
 public:
  static constexpr const char* kLevelName = "grid_autosave";
  static constexpr const char* kFolder = "layouts";
  static constexpr const char* kExtension = "lua";
  // How far an arrow moves the grid or changes its spacing.
  static constexpr float kStep = 0.001f;

  explicit HOMMinigameGridEditor(HOMMinigameGrid* game);
  ~HOMMinigameGridEditor() override;

  using HOMMinigameEditorBase::OnKeyDown;
  using HOMMinigameEditorBase::OnMouseWheel;
  void Render(const math::Vec2& view, float scale) override;
  bool OnKeyDown(int32_t key) override;
  bool OnMouseWheel(int32_t delta) override;
  bool OnRightClick(const math::Vec2& point) override;
  bool OnLeftClick(const math::Vec2& point) override;
  virtual void RefreshHelp() {}

  HOMMinigameGrid* GetGrid() const { return grid_; }

  std::vector<std::string> spriteFiles;

 private:
  HOMMinigameGrid* grid_;
};

// Sets the picture of one cell type of the grid kind (its sprite index),
// chosen in the sprite picker among the sprites of the kind's sprite lists.
class GridSpriteBrush : public editor::EditorBrush {
 public:
  GridSpriteBrush(HOMMinigameGridEditor* owner, int32_t index);
  ~GridSpriteBrush() override;
  void Render(const math::Vec2& viewOffset, float viewScale) override {
    (void)viewOffset;
    (void)viewScale;
  }
  void OnPicked(const std::string& picked) override;

  int32_t spriteIndex;

 private:
  HOMMinigameGridEditor* grid_;
};

class FillGridSpriteBrush : public GridSpriteBrush {
 public:
  using GridSpriteBrush::GridSpriteBrush;
  ~FillGridSpriteBrush() override;
  void OnPicked(const std::string& picked) override;
};

class PicrossSpriteBrush : public GridSpriteBrush {
 public:
  using GridSpriteBrush::GridSpriteBrush;
  ~PicrossSpriteBrush() override;
  void OnPicked(const std::string& picked) override;
};

class HOMMinigameFillGridEditor : public HOMMinigameGridEditor {
 public:
  static constexpr const char* kLevelName = "fillgrid_autosave";
  static constexpr const char* kHelp =
      "Editor Help [H]:\t\t\t\t\t\t\t\t\n(ARROWS): move grid\t\t\t\t\t\t\t\n(CTRL + ARROWS): adjust space between "
      "items\t\n(LMB): add item change item type\t\t\t\t\n(RMB): delete item\t\t\t\t\t\t\t\t\n(E): set sprite for "
      "unfilled items\t\t\t\t\n(F): set sprite for filled items\t\t\t\t\n(B): set sprite for block "
      "items\t\t\t\t\n(A): set sprite for arrows\t\t\t\t\t\t\n(F9): Save\t\t\t\t\t\t\t\t\t\t\n(F10): "
      "Load\t\t\t\t\t\t\t\t\t\n";

  explicit HOMMinigameFillGridEditor(HOMMinigameFillGrid* game);
  ~HOMMinigameFillGridEditor() override;
  // The help with the names of the free, filled and blocked cells' sprites.
  void RefreshHelp() override;

 private:
  HOMMinigameFillGrid* fill_;
};

class HOMMinigamePicrossEditor : public HOMMinigameGridEditor {
 public:
  static constexpr const char* kLevelName = "picross_autosave";
  static constexpr const char* kSprites = "picross/sprites.lua";
  static constexpr const char* kHelp =
      "Editor Help [H]:\t\t\t\t\t\t\t\t\n(ARROWS): move grid\t\t\t\t\t\t\t\n(CTRL+ARROWS): change spacing between "
      "items\t\n(LMB): add item or change item type\t\t\t\n(RMB): delete item\t\t\t\t\t\t\t\t\n(E): set sprite for "
      "empty items (optional)\t\t\n(F): set sprite for filled items (required)\t\n(B): set sprite for block items "
      "(optional)\t\t\n(F9): Save\t\t\t\t\t\t\t\t\t\t\n(F10): Load\t\t\t\t\t\t\t\t\t\nDo set filled sprite (F) "
      "before adding items!\t\n";

  explicit HOMMinigamePicrossEditor(HOMMinigamePicross* game);
  ~HOMMinigamePicrossEditor() override;
};

}  // namespace hom
