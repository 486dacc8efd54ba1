/*
 * Adds an order to the jigsaw through wait lists and rounds. A piece carries the names it waits
 * for in blockedBy; placing an item strikes its name from the other lists, and the hint and
 * correctness tests refuse a piece until its list is empty. The multiround kind puts a round test
 * in front of those two and moves currentRound on from SignalCorrect. Both cast pieces to their
 * own struct without a check, which holds because NewPiece creates that struct.
 */
#include "hom/minigame/jigsaw/hom_minigame_ordered_jigsaw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/string_util.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/play/item/hom_item.h"

namespace hom {

namespace {

// "Key[value]" tokens joined by "|".
struct RoundToken {
  std::string key;
  std::string value;
};
// "Bg|Round[2]" gives {"Bg", ""} and {"Round", "2"}. The key is trimmed, the value is kept as it
// was split.
std::vector<RoundToken> RoundTokens(const std::string& text) {
  std::vector<std::string> parts;
  util::Tokenize(parts, text, "|");
  std::vector<RoundToken> tokens;
  for (const std::string& part : parts) {
    RoundToken token;
    util::SplitBracket(part, token.key, token.value, '[', ']');
    token.key = util::Trim(token.key);
    tokens.push_back(token);
  }
  return tokens;
}

}  // namespace

// ---- the order

void HOMMinigameOrderedJigsaw::ReadCustomData() {
  // Waiting pieces lying at home would count as placed: always scatter.
  alwaysReshuffle = true;
  HOMMinigameJigsaw::ReadCustomData();
}

void HOMMinigameOrderedJigsaw::IsDecoy(JIGSAW_PIECE* piece, const std::string& tag, const std::string& value) {
  // The base goes first because the decoy flag it may set decides below where the wait list is
  // looked for.
  HOMMinigameJigsaw::IsDecoy(piece, tag, value);
  std::string key = tag;
  std::string list = value;
  // When the tag is taken by the picture or the decoy mark, the setting sits inside the value:
  // "BlockedBy[a,b]" is split once more into key "BlockedBy" and list "a,b".
  if ((customCorrectSprite || piece->decoy) && !value.empty()) util::SplitBracket(value, key, list, '[', ']');
  if (!util::EqualsNoCase(util::Trim(key), "BlockedBy")) return;
  // Unblock compares these names with item names exactly, case included, unlike the key above.
  util::Tokenize(Ordered(piece)->blockedBy, list, ":,|");
}

bool HOMMinigameOrderedJigsaw::IsPieceHintable(JIGSAW_PIECE* piece) {
  return piece && Ordered(piece)->blockedBy.empty() && HOMMinigameJigsaw::IsPieceHintable(piece);
}

bool HOMMinigameOrderedJigsaw::IsPieceCorrect(JIGSAW_PIECE* piece) {
  // A piece lying at home before its turn fails here, so it is handled as a wrong drop;
  // OnItemWrong tells the two cases apart.
  return piece && Ordered(piece)->blockedBy.empty() && HOMMinigameJigsaw::IsPieceCorrect(piece);
}

void HOMMinigameOrderedJigsaw::Unblock(const std::string& name) {
  for (const auto& piece : pieces) {
    if (!piece->item || piece->placed) continue;
    std::vector<std::string>& list = Ordered(piece.get())->blockedBy;
    // Removes repeated entries as well, so a list of "a,a" is emptied by placing a once.
    list.erase(std::remove(list.begin(), list.end(), name), list.end());
  }
}

void HOMMinigameOrderedJigsaw::SignalCorrect(HOMItem* item, bool sound) {
  // The waiting pieces are freed first, so they already count as available while the base handles
  // the placement.
  if (item) Unblock(item->Name);
  HOMMinigameJigsaw::SignalCorrect(item, sound);
}

void HOMMinigameOrderedJigsaw::OnItemWrong(HOMItem* item) {
  // The test is called on the base class by name to leave out the order: at home but reported
  // wrong means the piece came too early.
  for (const auto& piece : pieces)
    if (item && piece->item == item && ui && HOMMinigameJigsaw::IsPieceCorrect(piece.get()))
      ui->ShowMessage(u"wrong_order", u"");
  HOMMinigameJigsaw::OnItemWrong(item);
}

void HOMMinigameOrderedJigsaw::Solve() {
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return;
  }
  if (itemAnim) itemAnim->SetClampToArea(false);
  // Degrees for one rotation index: 4 angles give 90. With 1 or fewer, pieces do not turn and the
  // division is avoided.
  const float step = rotateAngles > 1 ? 360.0f / static_cast<float>(rotateAngles) : 0.0f;
  // Each pass places what is free; a pass can free later pieces at once
  // and earlier ones for the next pass. There are never more passes than
  // pieces.
  for (size_t pass = 0; pass <= pieces.size(); ++pass) {
    // With pieces c (waits for b), b (waits for a) and a, in that order, three passes place a, b
    // and c, and a fourth finds nothing and ends the loop. Pieces waiting for each other are never
    // freed and stay loose.
    std::vector<HOMMinigameAutomateJigsaw::Move> moves;
    bool placed = false;
    for (const auto& owned : pieces) {
      JIGSAW_PIECE* piece = owned.get();
      if (!piece->item || piece->placed || !IsPieceHintable(piece)) continue;
      if (rotateAngles > 1 && piece->rotation != piece->targetRotation) {
        const int32_t old = piece->rotation;
        piece->rotation = piece->targetRotation;
        ApplyPieceVisual(piece);
        if (itemAnim)
          itemAnim->RotateItem(piece->item, step * static_cast<float>(old),
                               step * static_cast<float>(piece->targetRotation), piece->item->GetCenter(true), 0,
                               nullptr);
      }
      // Moves the item animation does not take are collected and handed to one automator for the
      // whole pass.
      if (!itemAnim || !itemAnim->MoveItem(piece->item, piece->homePos.x, piece->homePos.y, nullptr, nullptr)) {
        HOMMinigameAutomateJigsaw::Move move;
        move.item = piece->item;
        move.from = piece->item->GetWorldPosition(true);
        move.to = piece->homePos;
        moves.push_back(move);
      }
      piece->item->SetActive(false);
      piece->correctPending = true;
      // Marked placed and unblocked at once, though the piece is still on its way; later pieces in
      // this pass depend on that.
      piece->placed = true;
      placed = true;
      Unblock(piece->item->Name);
    }
    if (!moves.empty()) AddAutomator(HOMMinigameAutomateJigsaw::Create(this, moves));
    if (!placed) break;
  }
  // No pointer may keep a piece that the solve has just sent home.
  for (JIGSAW_POINTER& pointer : pointers) {
    if (pointer.held && pointer.held->item) pointer.held->item->SetGlow(false, false, false, std::string());
    if (pointer.hovered && pointer.hovered->item) pointer.hovered->item->SetGlow(false, false, false, std::string());
    pointer.held = nullptr;
    pointer.hovered = nullptr;
  }
  SortRoomItems();
}

// ---- rounds

bool HOMMinigameMultiroundJigsaw::IsItemSkipped(HOMItem* item, const ItemListEntry* entry) {
  if (!item || !entry) return false;
  bool background = false;
  int32_t round = 1;
  for (const RoundToken& token : RoundTokens(entry->customData)) {
    if (token.key == "Bg") background = true;
    else if (token.key == "Round") round = std::atoi(token.value.c_str());
  }
  if (!background) return false;
  // Returning true keeps the item out of the pieces; this record is then what shows and hides it.
  // "Bg|Round[2]" starts hidden, "Bg" alone belongs to round 1.
  auto record = std::make_unique<BACKGROUND>();
  record->item = item;
  record->round = round;
  backgrounds.push_back(std::move(record));
  item->SetVisible(round == 1);
  return true;
}

void HOMMinigameMultiroundJigsaw::IsDecoy(JIGSAW_PIECE* piece, const std::string& tag, const std::string& value) {
  HOMMinigameJigsaw::IsDecoy(piece, tag, value);
  // Normally the whole CustomData is split again, since one tag and value cannot carry several
  // joined keys.
  const std::string text =
      (customCorrectSprite || piece->decoy) && !value.empty() ? value : (piece->entry ? piece->entry->customData : tag);
  for (const RoundToken& token : RoundTokens(text)) {
    if (token.key == "Round") static_cast<ROUND_PIECE*>(piece)->round = std::atoi(token.value.c_str());
    else HOMMinigameOrderedJigsaw::IsDecoy(piece, token.key, token.value);
  }
}

bool HOMMinigameMultiroundJigsaw::IsPieceHintable(JIGSAW_PIECE* piece) {
  return piece && RoundOf(piece) == currentRound && HOMMinigameOrderedJigsaw::IsPieceHintable(piece);
}

bool HOMMinigameMultiroundJigsaw::IsPieceCorrect(JIGSAW_PIECE* piece) {
  return piece && RoundOf(piece) == currentRound && HOMMinigameOrderedJigsaw::IsPieceCorrect(piece);
}

void HOMMinigameMultiroundJigsaw::SignalCorrect(HOMItem* item, bool sound) {
  HOMMinigameOrderedJigsaw::SignalCorrect(item, sound);
  // Decoys never need placing, in their round or after it.
  bool roundDone = true;
  bool anyLeft = false;
  for (const auto& piece : pieces) {
    // With x and y in round 1 and z in round 2, placing x leaves y open; placing y leaves just z,
    // so round 2 starts. After z nothing is left and the round number stays.
    if (!piece->item || piece->decoy || piece->placed) continue;
    anyLeft = true;
    if (RoundOf(piece.get()) == currentRound) roundDone = false;
  }
  if (roundDone && anyLeft) StartNextRound();
}

void HOMMinigameMultiroundJigsaw::Solve() {
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return;
  }
  // The inherited solve would stop at the current round: its passes ask IsPieceHintable, and
  // currentRound does not change within them.
  Win();
}

void HOMMinigameMultiroundJigsaw::StartNextRound() {
  // Raised before the loop, so the backgrounds are compared with the new round.
  ++currentRound;
  for (const auto& background : backgrounds) {
    HOMItem* item = background->item;
    if (!item) continue;
    if (item->Visible && background->round != currentRound) item->RunActions("HIDE_ITEM");
    else if (!item->Visible && background->round == currentRound) item->RunActions("SHOW_ITEM");
  }
}

}  // namespace hom
