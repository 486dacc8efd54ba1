/*
 * Ties the solitaire table to the minigame: it picks the layout, hands clicks and hints to the
 * table as card plays, and moves the game on when the player is stuck. The table does the card
 * work; this side reads its counts once it is at rest.
 */
#include "hom/minigame/tabletop/hom_minigame_tripeaks.h"

#include "base/log.h"
#include "core/utf.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_editor.h"
#include "hom/minigame/hom_minigame_editor_makers.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/minigame/tabletop/hom_tripeaks.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_sprite.h"

namespace hom {

// The cast holds because CreateBoard makes no other kind of board.
HOMTripeaksTable* HOMMinigameTripeaks::Table() const { return static_cast<HOMTripeaksTable*>(GetBoard()); }

tabletop::TableBase* HOMMinigameTripeaks::CreateBoard() { return new HOMTripeaksTable(this); }

void HOMMinigameTripeaks::Validate() {
  if (!layout) LOG(MSG_BADDATA) << GetName() << " has no valid tripeaks layout in custom data";
}

void HOMMinigameTripeaks::LoadBoard() {
  // CustomData "peaks" looks up the key "peaks_1", the name and round joined as ReadEntry builds
  // it.
  layout = info ? TripeaksData::Instance()->Find(info->customData + "_1") : nullptr;
  if (!layout) {
    Validate();
    return;
  }
  if (HOMTripeaksTable* table = Table()) {
    if (!layout->cardBack.empty()) {
      ui::UISprite back;
      back.Load(layout->cardBack, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
      if (back.HasImage()) {
        math::Vec2 size;
        back.GetImageSize(size, 1.0f);
        // The card size must be set before the table loads, since Load derives the grid from it.
        if (size.x > 0.0f && size.y > 0.0f) table->tileSize = size;
      }
    }
    table->Load(layout->file, tabletop::TableBase::kPartAll);
    if (!layout->bgScene.empty()) table->SetBackground(layout->bgScene);
  }
  SetBoardLayer(layout->layer);
}

// Besides answering, this draws from the stock or restarts a stuck board. It waits for an idle
// table with no recount due, because the counts are stale until then.
bool HOMMinigameTripeaks::IsBoardSolved() {
  HOMTripeaksTable* table = Table();
  if (!table || !layout || !table->IsIdle() || table->recountPending) return false;
  if (table->cardsLeft < 1) return true;
  if (table->playableCount > 0) return false;
  if (table->StockLeft() > 0) {
    table->DrawFromStock();
    return false;
  }
  if (ui && ui->ShowsMessages()) ui->ShowMessage(u"TRIPEAKS_NO_MORE_MOVES", u"TRIPEAKS_NO_MORE_MOVES_TITLE");
  table->Restart(true);
  return false;
}

bool HOMMinigameTripeaks::OnBoardClick() {
  HOMTripeaksTable* table = Table();
  tabletop::TableTile* tile = GetHoverTile();
  if (table && tile) table->PlayCard(tile);
  return true;
}

int32_t HOMMinigameTripeaks::GiveHint(int32_t kind) {
  (void)kind;
  HOMTripeaksTable* table = Table();
  if (!table) return 0;
  // The hint plays the card itself rather than just pointing at it.
  tabletop::TableTile* tile = table->GetHintTile();
  if (!tile) return 0;
  table->PlayCard(tile);
  if (room) room->HintItems({});
  return 2;
}

void HOMMinigameTripeaks::OpenEditor(bool open) {
  if (!open) {
    if (editor) editor->RequestClose();
    return;
  }
  if (editor) return;
  editor = HOMMinigameEditorMakers::Get().MakeTripeaksEditor(this);
  if (editor) editor->Open();
}

}  // namespace hom
