#include "hom/minigame/tabletop/hom_minigame_puzzle.h"

#include <utility>
#include <vector>

#include "base/log.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_editor.h"
#include "hom/minigame/hom_minigame_editor_makers.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_puzzle.h"
#include "hom/play/room/hom_room.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_editor.h"
#include "puzzle/puzzle_object.h"

namespace hom {

void HOMMinigamePuzzleBase::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  if (!info) return;
  LookUpItemList();
  CreateRules();
  if (!info->itemAnim.empty()) SetItemAnim(info->itemAnim);
  CreateEndEffect(false);
  GatherPuzzles();
  if (LoadState(info)) {
    fresh = false;
    stateLoaded = true;
  } else {
    NewGame();
  }
}

void HOMMinigamePuzzleBase::Start() {
  if (stateLoaded) OnStateLoaded();
  HOMMinigameBase::Start();
}

void HOMMinigamePuzzleBase::GatherPuzzles() {
  if (!room) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  size_t found = 0;
  for (HOMItem* item : room->GetItems().items)
    if (item && item->GetTypeName() == "puzzle") {
      AddPuzzleItem(item, 0, true);
      ++found;
    }
  if (found == 0) LOG(MSG_BADDATA) << "Warning!!! No puzzle objects found in room of minigame " << GetName() << " !!!";
}

HOMMinigamePuzzleBase::PIECE* HOMMinigamePuzzleBase::AddPuzzleItem(HOMItem* item, int32_t value, bool active) {
  for (const auto& piece : pieces)
    if (piece->item == item) {
      piece->value = value;
      return piece.get();
    }
  auto piece = std::make_unique<PIECE>();
  piece->item = item;
  piece->value = value;
  piece->active = active;
  if (item) {
    item->SetActive(true);
    if (itemAnim) itemAnim->AddItem(item, 0, nullptr);
  }
  pieces.push_back(std::move(piece));
  return pieces.back().get();
}

HOMItemPuzzle* HOMMinigamePuzzleBase::PuzzleItemOf(const PIECE& piece) const {
  if (!piece.active) return nullptr;
  if (!piece.item) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return nullptr;
  }
  return dynamic_cast<HOMItemPuzzle*>(piece.item);
}

puzzle::Puzzle* HOMMinigamePuzzleBase::BoardOf(const PIECE& piece) const {
  HOMItemPuzzle* item = PuzzleItemOf(piece);
  return item ? item->GetBoard() : nullptr;
}

bool HOMMinigamePuzzleBase::IsSolved() {
  for (const auto& piece : pieces) {
    puzzle::Puzzle* board = BoardOf(*piece);
    if (!board) continue;
    if (board->held || !board->IsSolved()) return false;
  }
  return true;
}

bool HOMMinigamePuzzleBase::CheckFinished() {
  // The end effect's end is the second time the game counts as won; the
  // rewards, its actions and the won event belong to the first.
  if (endEffect && endEffect->IsStarted() && endEffect->IsDone()) {
    if (!won) Win();
    return true;
  }
  if (!over && IsSolved()) Win();
  if (!over) return false;
  if (!IsBusy() && CanFinish()) {
    const bool started = endEffect && endEffect->IsStarted();
    StartEndEffect(false);
    if (!started) {
      if (itemAnim)
        for (const auto& piece : pieces)
          if (piece->item && piece->item->IsVisible()) itemAnim->FinishItem(piece->item, 1, nullptr);
      if (info && info->clickContinue && room) room->ShowMessage(room->ContinueKey(), 4.0f, 0);
    }
  }
  return false;
}

void HOMMinigamePuzzleBase::Solve() {
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return;
  }
  for (const auto& piece : pieces)
    if (puzzle::Puzzle* board = BoardOf(*piece)) {
      board->held = nullptr;
      board->SolveAll();
    }
  StartEndEffect(false);
}

int32_t HOMMinigamePuzzleBase::GiveHint(int32_t kind) {
  (void)kind;
  for (const auto& piece : pieces) {
    puzzle::Puzzle* board = BoardOf(*piece);
    if (!board || board->held) continue;
    math::Vec2 where;
    puzzle::PuzObjBase* object = board->HintStep(where);
    if (!object) continue;
    // The piece and the place it belongs lit up, each the piece's size; a
    // piece that only turns is lit where it stands. The move is the
    // player's.
    if (room) {
      const math::Vec2 half = object->Size * 0.5f;
      const math::Vec2 size = object->Size * board->viewScale;
      std::vector<std::pair<math::Vec2, math::Vec2>> places{{board->ToScreen(object->Pos - half), size}};
      if (where.x != object->Pos.x || where.y != object->Pos.y) places.emplace_back(board->ToScreen(where - half), size);
      room->HintItems({});
      room->HintAtPlaces(places);
    }
    return 2;
  }
  return 0;
}

// ---------------------------------------------------------------- editor

void HOMMinigamePuzzleBase::OpenEditor(bool open) {
  if (!open) {
    if (editor) editor->RequestClose();
    return;
  }
  if (editor) return;
  editor = HOMMinigameEditorMakers::Get().MakePuzzleEditor(this);
  if (!editor) return;
  editor->Open();
  editor->ResetKeyRepeat();
  editor->SetPlugin(NextBoardEditor(editor));
}

puzzle::Puzzle* HOMMinigamePuzzleBase::NextBoard() const {
  std::vector<puzzle::Puzzle*> boards;
  for (const auto& piece : pieces)
    if (puzzle::Puzzle* board = BoardOf(*piece)) boards.push_back(board);
  if (boards.empty()) return nullptr;
  for (size_t i = 0; i < boards.size(); ++i)
    if (boards[i]->editor) return boards[(i + 1) % boards.size()];
  return boards.front();
}

puzzle::PuzzleEditor* HOMMinigamePuzzleBase::BoardEditor(puzzle::Puzzle* board, editor::EditorMain* parent) {
  if (!board) return nullptr;
  if (!board->editor) {
    board->OpenEditor(parent);
    // Its dialogs open where the host's would.
    if (board->editor && parent && board->editor->GetInitialFolder().empty())
      board->editor->SetInitialFolder(parent->GetInitialFolder());
  }
  // The board's own editor (its F4) is the board's to close, not the host's.
  return board->editor && board->editor->GetParent() == parent ? board->editor : nullptr;
}

}  // namespace hom
