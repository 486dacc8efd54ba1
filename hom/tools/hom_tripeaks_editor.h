#pragma once
// The tri-peaks editors. hom::HOMTripeaksEditor is the card table's own
// editor: the table-top editor with C to lay cards and its own F9 and F10,
// which save and load the whole board in "levels". hom::HOMTripeaksEditWrapper
// is what the minigame opens: it asks the table for its editor and hands it
// the pointer and every key, following the table's editor again after a
// load; F1 closes it.

#include <cstdint>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_editor.h"
#include "puzzle/table_editor.h"

namespace hom {

class HOMMinigameTripeaks;
class HOMTripeaksTable;

class HOMTripeaksEditor : public tabletop::TableEditor {
 public:
  static constexpr const char* kHelp =
      "C    Place Card\t\t\t\n\t\t\t\t\t\t\t\nH    Toggle Help           \nF9   Save\t\t\t\t\t\nF10  Load\t\t\t\t\t\n";
  static constexpr const char* kFolder = "levels";
  static constexpr const char* kCardKind = "card";

  explicit HOMTripeaksEditor(HOMTripeaksTable* table);
  ~HOMTripeaksEditor() override;

  bool OnKeyDown(int32_t key) override;

 private:
  HOMTripeaksTable* table_;
};

class HOMTripeaksEditWrapper : public HOMMinigameEditorBase {
 public:
  static constexpr const char* kHelp = "Tripeaks Editor (experimental)\n-----------------------------";
  static constexpr int32_t kCloseKey = 112;  // F1

  explicit HOMTripeaksEditWrapper(HOMMinigameTripeaks* game);
  ~HOMTripeaksEditWrapper() override;

  using HOMMinigameEditorBase::OnKeyDown;
  using HOMMinigameEditorBase::OnMouseDown;
  using HOMMinigameEditorBase::OnMouseRepeat;
  using HOMMinigameEditorBase::OnMouseUp;
  using HOMMinigameEditorBase::OnMouseWheel;
  bool OnKeyDown(int32_t key) override;
  // The table editor takes a card away on the right button's release.
  bool OnMouseUp(int32_t button, const math::Vec2& point) override;
  void OnMouseMove(const math::Vec2& from, const math::Vec2& to) override;
  bool OnMouseRepeat(int32_t button, const math::Vec2& point) override;
  bool OnMouseDown(int32_t button, const math::Vec2& point) override;
  bool OnMouseWheel(int32_t delta) override;
  // Without an editor of the table the wrapper asks to be closed at once.
  void Open() override;
  void OnClose() override;

  editor::EditorMain* GetInner() const { return inner_; }

 private:
  HOMTripeaksTable* Table() const;
  void Attach();
  bool Passing() const { return inner_ && !IsCloseRequested(); }

  HOMMinigameTripeaks* game_;
  // The table's.
  editor::EditorMain* inner_ = nullptr;
};

}  // namespace hom
