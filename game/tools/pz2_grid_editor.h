#pragma once
// The in-place editors of the game's grid minigames, on the game grid base
// (PZ2MinigameGrid). PZ2MinigameGridEditor is the part the grid kinds share:
// a left click retypes the cell under the pointer or adds one where none
// lies, a right click removes it, the wheel moves its item a layer up or
// down, the arrows move the grid's origin and, with Ctrl, change its
// spacing (never below 0). PZ2MinigameFillGridEditor adds the fill grid's
// sprite brushes (free, filled, blocked cells and the arrows, chosen among
// the sprites of its sprite lists) and the brush that picks the hint's
// particle grid. F9 and F10 save and load the layout in "layouts".

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "editor/editor_brush.h"
#include "hom/minigame/hom_minigame_editor.h"

class PZ2MinigameGrid;
class PZ2MinigameFillGrid;

class PZ2MinigameGridEditor : public hom::HOMMinigameEditorBase {
 public:
  static constexpr const char* kFolder = "layouts";
  static constexpr const char* kExtension = "lua";
  // How far an arrow moves the grid or changes its spacing.
  static constexpr float kStep = 0.001f;

  explicit PZ2MinigameGridEditor(PZ2MinigameGrid* game);
  ~PZ2MinigameGridEditor() override;

  using HOMMinigameEditorBase::OnKeyDown;
  using HOMMinigameEditorBase::OnMouseWheel;
  void Render(const math::Vec2& view, float scale) override;
  bool OnKeyDown(int32_t key) override;
  bool OnMouseWheel(int32_t delta) override;
  bool OnRightClick(const math::Vec2& point) override;
  bool OnLeftClick(const math::Vec2& point) override;
  // A loaded layout's cells take the places under their items.
  void OnLoaded() override;
  virtual void RefreshHelp() {}

  PZ2MinigameGrid* GetGrid() const { return grid_; }

  // The sprite lists the sprite brushes offer, in order.
  std::vector<std::string> spriteFiles;

 private:
  PZ2MinigameGrid* grid_;
};

// The base of the fill grid's sprite brushes: at creation it opens the
// shell's sprite picker with the sprites of every sprite list of the editor.
class SpriteBrush : public editor::EditorBrush {
 public:
  explicit SpriteBrush(PZ2MinigameGridEditor* owner);
  ~SpriteBrush() override;
  void Render(const math::Vec2& viewOffset, float viewScale) override {
    (void)viewOffset;
    (void)viewScale;
  }

 protected:
  // The picked name went to the minigame: the help shows it, the brush goes.
  void Picked();
  PZ2MinigameFillGrid* Fill() const;

  PZ2MinigameGridEditor* grid;
};

class SpriteBrushFree : public SpriteBrush {
 public:
  using SpriteBrush::SpriteBrush;
  ~SpriteBrushFree() override;
  void OnPicked(const std::string& picked) override;
};

class SpriteBrushFill : public SpriteBrush {
 public:
  using SpriteBrush::SpriteBrush;
  ~SpriteBrushFill() override;
  void OnPicked(const std::string& picked) override;
};

class SpriteBrushBlock : public SpriteBrush {
 public:
  using SpriteBrush::SpriteBrush;
  ~SpriteBrushBlock() override;
  void OnPicked(const std::string& picked) override;
};

class SpriteBrushArrow : public SpriteBrush {
 public:
  using SpriteBrush::SpriteBrush;
  ~SpriteBrushArrow() override;
  void OnPicked(const std::string& picked) override;
};

// Picks the layout's hint particle grid through the open-file dialog at
// creation; finished at once. The effect itself is read with the layout.
class HintBrush : public editor::EditorBrush {
 public:
  static constexpr const char* kTitle = "Load Partgrid file";
  static constexpr const char* kFolder = "effects";

  explicit HintBrush(PZ2MinigameGridEditor* owner);
  ~HintBrush() override;
  void Render(const math::Vec2& viewOffset, float viewScale) override {
    (void)viewOffset;
    (void)viewScale;
  }
  void OnPicked(const std::string& picked) override { (void)picked; }
};

class PZ2MinigameFillGridEditor : public PZ2MinigameGridEditor {
 public:
  static constexpr const char* kLevelName = "fillgrid_autosave";
  static constexpr const char* kSprites = "rooms/sprites.lua";
  static constexpr const char* kHelp =
      "Editor Help [H]:\t\t\t\t\t\t\t\t\n(ARROWS): move grid\t\t\t\t\t\t\t\n(CTRL + ARROWS): adjust space between "
      "items\t\n(LMB): add item change item type\t\t\t\t\n(RMB): delete item\t\t\t\t\t\t\t\t\n(E): set sprite for "
      "unfilled items\t\t\t\t\n(F): set sprite for filled items\t\t\t\t\n(B): set sprite for block "
      "items\t\t\t\t\n(A): set sprite for arrows\t\t\t\t\t\t\n(P): set hint part grid\t\t\t\t\t\t\n(F9): "
      "Save\t\t\t\t\t\t\t\t\t\t\n(F10): Load\t\t\t\t\t\t\t\t\t\n";

  explicit PZ2MinigameFillGridEditor(PZ2MinigameFillGrid* game);
  ~PZ2MinigameFillGridEditor() override;
  // The help with the names of the free, filled and blocked cells' sprites.
  void RefreshHelp() override;

  PZ2MinigameFillGrid* GetFill() const { return fill_; }

 private:
  PZ2MinigameFillGrid* fill_;
};
