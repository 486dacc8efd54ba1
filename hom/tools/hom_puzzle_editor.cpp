#include "hom/tools/hom_puzzle_editor.h"

#include <vector>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "editor/editor_main.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_puzzle.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"
#include "puzzle/puzzle.h"
#include "ui/fonts/font_manager.h"

namespace hom {

namespace {

// Where the layout editor's warning has always been reported from.
constexpr const char* kLogSource = "hom_layout_editor";
constexpr int kLogLine = 1464;
constexpr const char* kPuzzleKind = "puzzle";

HOMRoom* RoomOf(const HOMLayout* layout) { return layout ? layout->GetRoom() : nullptr; }

}  // namespace

HOMPuzzleEditor::HOMPuzzleEditor(HOMLayout* layout, editor::EditorMain* parent, puzzle::Puzzle* board)
    : PuzzleEditor(parent, board), layout_(layout) {
  SetHelpText(GetHelpText() + kMoreHelp);
  Attach(board);
  if (HOMRoom* room = RoomOf(layout_))
    for (HOMItem* item : room->GetItems().items) {
      auto* holder = dynamic_cast<HOMItemPuzzle*>(item);
      if (holder && board && holder->GetBoard() == board) {
        itemName_ = holder->Name;
        break;
      }
    }
}

HOMPuzzleEditor::~HOMPuzzleEditor() { Detach(); }

void HOMPuzzleEditor::Attach(puzzle::Puzzle* board) {
  if (board && !board->editor) board->editor = this;
}

void HOMPuzzleEditor::Detach() {
  puzzle::Puzzle* board = GetBoard();
  if (board && board->editor == this) board->ForgetEditor();
}

HOMItemPuzzle* HOMPuzzleEditor::FindNeighbour(int32_t direction) const {
  HOMRoom* room = RoomOf(layout_);
  const puzzle::Puzzle* current = GetBoard();
  if (!room || !current || direction == 0) return nullptr;
  const std::vector<HOMItem*>& items = room->GetItems().items;
  const auto count = static_cast<int32_t>(items.size());
  if (count < 2) return nullptr;
  const int32_t step = direction < 0 ? -1 : 1;
  bool seen = false;
  int32_t index = 0;
  // One pass finds the current item, at most one more its neighbour.
  for (int32_t walked = 0; walked < 2 * count; ++walked, index = (index + step + count) % count) {
    HOMItem* item = items[static_cast<size_t>(index)];
    if (!item || item->GetTypeName() != kPuzzleKind) continue;
    auto* holder = dynamic_cast<HOMItemPuzzle*>(item);
    const puzzle::Puzzle* board = holder ? holder->GetBoard() : nullptr;
    if (board == current) {
      if (seen) return nullptr;
      seen = true;
    } else if (seen && board) {
      return holder;
    }
  }
  return nullptr;
}

bool HOMPuzzleEditor::OnKey(int32_t key) {
  if (key != editor::keys::kPageUp && key != editor::keys::kPageDown) return PuzzleEditor::OnKey(key);
  HOMItemPuzzle* next = FindNeighbour(key == editor::keys::kPageUp ? -1 : 1);
  if (!next) return true;
  puzzle::Puzzle* board = next->GetBoard();
  SetBrush(nullptr);
  Detach();
  SetTarget(board);
  SetBoard(board);
  Attach(board);
  itemName_ = next->Name;
  return true;
}

void HOMPuzzleEditor::RenderAbove(const math::Vec2& view, float scale) {
  (void)view;
  (void)scale;
  FontManager::Printf({kNameX, kNameY}, "Layer: %s", itemName_.c_str());
}

editor::EditorPlugin* HOMPuzzleEditor::Create(editor::EditorMain& parent, editor::GameBase* target) {
  auto* layout = dynamic_cast<HOMLayout*>(target);
  HOMRoom* room = RoomOf(layout);
  if (!room) {
    ::util::LogLine(MSG_WARNING, kLogSource, kLogLine) << kNoRoom;
    return nullptr;
  }
  HOMItemPuzzle* item = nullptr;
  for (HOMItem* candidate : room->GetItems().items)
    if (candidate && candidate->GetTypeName() == kPuzzleKind) {
      item = dynamic_cast<HOMItemPuzzle*>(candidate);
      if (item) break;
    }
  if (!item) {
    item = new HOMItemPuzzle(room);
    const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
    item->Init(kEditorItemName, kNewPuzzle, 0, 0, static_cast<int32_t>(screen.width),
               static_cast<int32_t>(screen.height), 0, std::string());
    room->GetItems().Add(item);
    room->SortItemsByLayer(true);
  }
  if (!item->GetBoard()) item->SetImage(kNewPuzzle);
  return new HOMPuzzleEditor(layout, &parent, item->GetBoard());
}

void HOMPuzzleEditor::Register() {
  editor::EditorPluginFactory& plugins = editor::EditorPluginFactory::Instance();
  if (!plugins.Find(kPluginName)) plugins.Register(kPluginName, &HOMPuzzleEditor::Create);
}

}  // namespace hom
