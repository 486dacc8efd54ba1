#pragma once
// hom::HOMPuzzleEditor: the board editor the layout editor opens as its
// plug-in "puzzle" (Ctrl+1) on the board of one of the room's puzzle items.
// Page Up and Page Down move it, brushes and all, to the room's previous or
// next puzzle item in place, and the item edited is named at the top of the
// screen. Without a puzzle item in the room the plug-in's creator makes an
// empty one for the designer to fill.

#include <cstdint>
#include <string>

#include "core/vec.h"
#include "puzzle/puzzle_editor.h"

namespace editor {
class EditorMain;
class EditorPlugin;
class GameBase;
}  // namespace editor

namespace hom {

class HOMItemPuzzle;
class HOMLayout;

class HOMPuzzleEditor : public puzzle::PuzzleEditor {
 public:
  static constexpr const char* kPluginName = "puzzle";
  static constexpr const char* kMoreHelp =
      "\t\t\t\t\t\t\t\t\t\t\n(PgUp) : Prev Puzzle                   \n(PgDn) : Next Puzzle                   \n";
  static constexpr const char* kNoRoom = "Can't start puzzle editor without valid room!!!";
  static constexpr const char* kEditorItemName = "__editor_puzzle_item";
  static constexpr const char* kNewPuzzle = "new_puzzle";
  // Where the item's name is printed, in screen fractions.
  static constexpr float kNameX = 0.5f;
  static constexpr float kNameY = 0.01f;

  HOMPuzzleEditor(HOMLayout* layout, editor::EditorMain* parent, puzzle::Puzzle* board);
  ~HOMPuzzleEditor() override;

  bool OnKey(int32_t key) override;
  void RenderAbove(const math::Vec2& view, float scale) override;

  // The room's puzzle item next to the edited one in the direction (-1 or
  // +1), walking the room's items from the first and wrapping; null when
  // there is none.
  HOMItemPuzzle* FindNeighbour(int32_t direction) const;
  HOMLayout* GetLayout() const { return layout_; }
  const std::string& GetItemName() const { return itemName_; }

  // The creator registered under kPluginName: the editor on the first
  // puzzle item of the layout's room.
  static editor::EditorPlugin* Create(editor::EditorMain& parent, editor::GameBase* target);
  // Adds Create to the plug-in registry unless a creator has the name.
  static void Register();

 private:
  // The board counts this editor as open on it, so its pieces stand still.
  void Attach(puzzle::Puzzle* board);
  void Detach();

  HOMLayout* layout_;
  std::string itemName_;
};

}  // namespace hom
