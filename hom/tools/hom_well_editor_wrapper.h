#pragma once
// hom::HOMWellEditorWrapper: the editor a well minigame opens. It edits
// nothing itself: it turns the board's editing switch on, so that the board
// opens its own well editor, and hands that editor the mouse and the keys
// until F1 or the editor key closes it, when the switch goes off again. Its
// own save and load dialogs stay shut: F9 and F10 are the well editor's.

#include <cstdint>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_editor.h"

namespace well {
class WellEditor;
}

namespace hom {

class HOMMinigameWell;
class HOMWell;

class HOMWellEditorWrapper : public HOMMinigameEditorBase {
 public:
  static constexpr int32_t kCloseKey = 112;  // F1

  explicit HOMWellEditorWrapper(HOMMinigameWell* game);
  ~HOMWellEditorWrapper() override;

  using HOMMinigameEditorBase::OnKeyDown;
  using HOMMinigameEditorBase::OnMouseDown;
  using HOMMinigameEditorBase::OnMouseRepeat;
  using HOMMinigameEditorBase::OnMouseUp;
  using HOMMinigameEditorBase::OnMouseWheel;
  void Tick(float dt) override;
  void Render(const math::Vec2& view, float scale) override;
  bool OnKeyDown(int32_t key) override;
  void OnMouseMove(const math::Vec2& from, const math::Vec2& to) override;
  bool OnMouseRepeat(int32_t button, const math::Vec2& point) override;
  bool OnMouseDown(int32_t button, const math::Vec2& point) override;
  bool OnMouseUp(int32_t button, const math::Vec2& point) override;
  bool OnMouseWheel(int32_t delta) override;
  // The board's switch on; without a board or its editor the wrapper asks
  // to be closed at once.
  void Open() override;
  void OnClose() override;
  void SaveDialog() override {}
  void LoadDialog() override {}

  well::WellEditor* GetInner() const { return inner_; }

 private:
  HOMWell* Board() const;
  bool Passing() const { return inner_ && !IsCloseRequested(); }

  HOMMinigameWell* game_;
  // The board's; made and deleted by it.
  well::WellEditor* inner_ = nullptr;
};

}  // namespace hom
