#pragma once
// hom::TngEditor: the tangram's in-place editor of its pieces. The developer
// picks cells of the grid's lattice with the pointer, makes a piece of
// them, removes cells from the figure and the pieces, steps through the
// figure and the pieces to move or choose their pictures, loads another
// grid and opens the grid editor (hom_tangram_grid_editor.h) as a plug-in;
// F9 and F10 save and load the whole level through the minigame.

#include <cstdint>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_editor.h"

namespace hom {

class HOMMinigameTangram;

class TngEditor : public HOMMinigameEditorBase {
 public:
  static constexpr const char* kHelp =
      "Editor Help [H]:\t\t\t\t\t\t     \n(LMB)      : Toggle selection (hold ctrl for multiselect)\n(1)        : "
      "Create piece from selection\t     \n(Del)      : Clear selection\n(Ctrl+Del) : Clear all\n(G)        : Load "
      "grid\t\t\t\t\t\t     \n(S)        : Load sprite for selected piece \n(N)        : Select next piece/layout "
      "\n(arrows)   : Move sprite for piece/layout \n(Shift+arrows)   : Slow move sprite for piece/layout "
      "\n(V)\t\t: Toggle layout sprite visibility\n(E)        : Edit grid (current layout may become invalid)\n(F9)  "
      "     : Save\t\t\t\t\t\t\t     \n(F10)      : Load\t\t\t\t\t\t\t     \n";
  static constexpr const char* kLevelName = "Tng";
  static constexpr const char* kFolder = "tangram";
  // A held arrow moves the picture this much a frame, Shift slowing it.
  static constexpr float kStep = 0.0005f;
  static constexpr float kSlowStep = 0.000025f;

  explicit TngEditor(HOMMinigameTangram* game);
  ~TngEditor() override;

  using HOMMinigameEditorBase::OnKeyDown;
  using HOMMinigameEditorBase::OnMouseUp;
  void Tick(float dt) override;
  void Render(const math::Vec2& view, float scale) override;
  bool OnKeyDown(int32_t key) override;
  bool OnMouseUp(int32_t button, const math::Vec2& point) override;

  HOMMinigameTangram* GetTangram() const { return tangram_; }
  bool IsLayoutSpriteShown() const { return layoutSpriteShown_; }
  bool IsGridEdited() const { return gridEdited_; }

 private:
  HOMMinigameTangram* tangram_;
  bool layoutSpriteShown_ = false;
  // From E until the first tick after the grid editor has gone.
  bool gridEdited_ = false;
};

}  // namespace hom
