/*
 * Runs a swap puzzle in which clicking a trigger piece sends the contents of several places round
 * by one step. BuildPieces turns the item list into groups and triggers, both holding indexes into
 * pieces; OnItemClick hands a click to FireTrigger, which moves the contents through CyclePieces.
 * Group and id travel with the contents while a group's slots stay fixed, so IsPieceCorrect can
 * accept every place of the group. Scramble uses the same pulls as the player, but AutoSolve and
 * GiveHint swap pairs directly, whatever the triggers allow.
 */
#include "game/minigames/pz2_minigame_triggerswap.h"

#include <algorithm>

#include "base/log.h"
#include "core/string_util.h"
#include "gfx/dd_man.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "ui/fonts/font_manager.h"

namespace {

// The interaction lock that holds minigame input, as the framework's kinds use it.
constexpr int32_t kInputLock = 6;

}  // namespace

void PZ2MinigameTriggerSwap::ReadOptions() {
  HOMMinigameTriggerSwap::ReadOptions();
  // Trimmed like the pieces' group names, which GiveHint compares it with; when empty it excludes
  // no group.
  noHintGroup = util::Trim(GetParamString("NoHintAtGroup", ""));
}

void PZ2MinigameTriggerSwap::BuildPieces() {
  // Triggers point at pieces, and both lists hold indexes into pieces, so they must be rebuilt
  // together with that list.
  multiTriggers.clear();
  groups.clear();
  if (!itemList) return;
  ForEachListedItem(
      itemList,
      [](const std::string& name, const hom::ItemListEntry* entry, void* user) {
        static_cast<PZ2MinigameTriggerSwap*>(user)->AddPiece(name, entry);
      },
      this, kListGroups | kListExpandGroups | kListRoundOnly);
  for (size_t j = 0; j < pieces.size(); ++j) {
    TRIGGER_PIECE* piece = AsTrigger(pieces[j].get());
    if (!piece->item || !piece->entry) continue;
    const std::string group = util::Trim(EntryParam(piece->entry, "group"));
    if (!group.empty()) {
      GROUPSWAP_INFO* found = const_cast<GROUPSWAP_INFO*>(FindGroup(group));
      if (!found) {
        groups.push_back(std::make_unique<GROUPSWAP_INFO>());
        found = groups.back().get();
        found->name = group;
      }
      found->slots.push_back(static_cast<int32_t>(j));
    }
    piece->group = group;
    piece->id = util::Trim(EntryParam(piece->entry, "id"));
  }
  // This needs a pass of its own: a trigger may name a piece listed after it, and FindPlace finds
  // a piece only once its id is filled in.
  for (const auto& owned : pieces) {
    SWAP_PIECE* piece = owned.get();
    if (!piece->item || !piece->entry) continue;
    const std::string list = EntryParam(piece->entry, "trigger");
    if (list.empty()) continue;
    std::vector<std::string> names;
    util::Tokenize(names, list, ",", true);
    if (names.size() < 2) {
      LOG(MSG_BADDATA) << "Warning! Trigger item " << piece->entry->item << " contains invalid CustomData!!!";
      continue;
    }
    TRIGGER trigger;
    trigger.trigger = piece;
    for (const std::string& name : names) {
      const int32_t slot = FindPlace(util::Trim(name));
      // An unknown or repeated name is dropped alone and the rest of the trigger is kept: "a,b,b"
      // leaves the places of a and b.
      if (slot < 0 || std::find(trigger.slots.begin(), trigger.slots.end(), slot) != trigger.slots.end()) {
        LOG(MSG_BADDATA) << "Warning! Trigger item " << piece->entry->item << " contains incorrect parameters!!!";
        continue;
      }
      trigger.slots.push_back(slot);
    }
    multiTriggers.push_back(std::move(trigger));
  }
  if (multiTriggers.empty()) LOG(MSG_BADDATA) << "Warning! No triggers found in minigame " << GetName() << " !!!";
}

const PZ2MinigameTriggerSwap::GROUPSWAP_INFO* PZ2MinigameTriggerSwap::FindGroup(const std::string& name) const {
  for (const auto& group : groups)
    if (util::EqualsNoCase(group->name, name)) return group.get();
  return nullptr;
}

// Ids move with the contents in CyclePieces, so a name leads to its original place only before the
// first pull, which is when BuildPieces looks the names up. The first match wins, and a piece
// without an id is never found.
int32_t PZ2MinigameTriggerSwap::FindPlace(const std::string& id) const {
  if (id.empty()) return -1;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const auto* piece = static_cast<const TRIGGER_PIECE*>(pieces[i].get());
    if (piece->item && piece->entry && util::EqualsNoCase(piece->id, id)) return static_cast<int32_t>(i);
  }
  return -1;
}

// A negative index asks about the piece's own place. With a group holding slots 0 and 2, a piece
// of that group at index 2 carrying slot 0 is correct; judged at index 1 it is not.
bool PZ2MinigameTriggerSwap::IsPieceCorrect(SWAP_PIECE* piece, int32_t index) {
  if (!piece) return false;
  const int32_t own = IndexOfPiece(piece);
  if (own < 0) return false;
  if (index < 0) index = own;
  if (piece->currentSlot == index) return true;
  const GROUPSWAP_INFO* group = FindGroup(AsTrigger(piece)->group);
  return group && std::find(group->slots.begin(), group->slots.end(), index) != group->slots.end();
}

// Asks whether what standing carries would be right at piece's index, not the other way round. For
// a piece at index 3 this holds when standing carries slot 3 or its group includes slot 3.
bool PZ2MinigameTriggerSwap::BelongsAt(SWAP_PIECE* piece, SWAP_PIECE* standing) {
  const int32_t own = IndexOfPiece(piece);
  if (own < 0 || !standing) return false;
  if (own == standing->currentSlot) return true;
  const GROUPSWAP_INFO* group = FindGroup(AsTrigger(standing)->group);
  return group && std::find(group->slots.begin(), group->slots.end(), own) != group->slots.end();
}

bool PZ2MinigameTriggerSwap::IsPieceMovable(SWAP_PIECE* piece) {
  for (const TRIGGER& trigger : multiTriggers)
    if (trigger.trigger == piece) return true;
  return false;
}

// Each piece takes over from the next in the list and the last from the first: A, B and C end up
// with the group and id of B, C and A. Fewer than two distinct pieces change nothing.
void PZ2MinigameTriggerSwap::CyclePieces(const std::vector<SWAP_PIECE*>& list) {
  // The same pieces the family's cycle keeps, so the group and id go round
  // exactly as the entry and the slot do.
  std::vector<TRIGGER_PIECE*> clean;
  for (SWAP_PIECE* piece : list)
    if (piece && piece->item && std::find(clean.begin(), clean.end(), piece) == clean.end())
      clean.push_back(AsTrigger(piece));
  if (clean.size() < 2) return;
  // Copied beforehand, since the last piece needs the first one's values after those have been
  // overwritten.
  std::vector<std::pair<std::string, std::string>> was;
  for (TRIGGER_PIECE* piece : clean) was.emplace_back(piece->group, piece->id);
  SwapPieces(list);
  for (size_t k = 0; k < clean.size(); ++k) {
    clean[k]->group = was[(k + 1) % clean.size()].first;
    clean[k]->id = was[(k + 1) % clean.size()].second;
  }
}

bool PZ2MinigameTriggerSwap::FireTrigger(const TRIGGER& trigger) {
  std::vector<SWAP_PIECE*> moving;
  for (int32_t slot : trigger.slots) {
    SWAP_PIECE* piece = PieceAtSlot(slot);
    if (!piece) continue;
    // Leaving before the cycle keeps a pull all or nothing: one busy piece stops it with nothing
    // moved.
    if (!scrambling && IsItemBusy(piece->item, 1)) return false;
    moving.push_back(piece);
  }
  CyclePieces(moving);
  if (scrambling) return true;
  for (SWAP_PIECE* piece : moving) {
    if (!piece->item) continue;
    ApplyPieceVisual(piece);
    if (IsPieceCorrect(piece)) piece->correctPending = true;
    PlayItemEffect("_onswapstart", piece->item, piece->item->GetWorldPosition(true));
  }
  return true;
}

int32_t PZ2MinigameTriggerSwap::OnItemClick(hom::HOMGameItem* click) {
  hom::HOMItem* item = click ? click->GetItem() : nullptr;
  if (over || setupFailed || dragging || HOMInteractionManager::Instance().IsLocked(kInputLock))
    return kNotHandled;
  // A click during the end effect only finishes the effect; it does not pull a trigger as well.
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kBlocked;
  }
  if (IsItemBusy(item, 0)) return kBlocked;
  // The rules come before the triggers: they can refuse the click or use it up themselves.
  if (rules) {
    if (!rules->AllowItemClick(item)) return kBlocked;
    if (rules->HandleItemClick(item)) return kHandled;
  }
  for (const TRIGGER& trigger : multiTriggers)
    if (item && trigger.trigger && trigger.trigger->item == item) {
      FireTrigger(trigger);
      UpdateUI();
      return kHandled;
    }
  return kNotHandled;
}

void PZ2MinigameTriggerSwap::Scramble() {
  if (multiTriggers.empty()) return;
  scrambling = true;
  // Every pull is a cycle, so pulling on undoes it: a trigger moving three pieces has them back
  // after two more pulls.
  for (int32_t n = 0; n < kScramblePresses; ++n)
    FireTrigger(multiTriggers[static_cast<size_t>(RandomIndex(multiTriggers.size()))]);
  // With groups a scramble can end on a placing that already counts as
  // solved, which would win the puzzle before the first pull. More pulls,
  // as many again at most, find one that is not; levers that only move
  // pieces within their groups never do, and the puzzle starts solved.
  for (int32_t n = 0; n < kScramblePresses && IsBoardSolved(); ++n)
    FireTrigger(multiTriggers[static_cast<size_t>(RandomIndex(multiTriggers.size()))]);
  scrambling = false;
  for (const auto& piece : pieces) {
    if (!piece->item) continue;
    ApplyPieceVisual(piece.get());
    if (itemAnim) itemAnim->ShowItem(piece->item, IsPieceCorrect(piece.get()) ? 1 : 0);
  }
}

void PZ2MinigameTriggerSwap::AutoSolve() {
  // A call that finds a wrong piece leaves the flag set even if its swap puts that piece right;
  // only a call that finds none leaves it clear.
  autoSolving = false;
  for (size_t i = 0; i < pieces.size(); ++i) {
    SWAP_PIECE* piece = pieces[i].get();
    if (!piece->item || IsPieceCorrect(piece, static_cast<int32_t>(i))) continue;
    autoSolving = true;
    SWAP_PIECE* home = PieceAtSlot(static_cast<int32_t>(i));
    if (!home || home == piece || !home->item) continue;
    if (IsItemBusy(piece->item, 1) || IsItemBusy(home->item, 1)) continue;
    SwapAndNotify(piece, home);
  }
}

int32_t PZ2MinigameTriggerSwap::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false)) return 0;
  std::vector<SWAP_PIECE*> candidates;
  for (const auto& owned : pieces) {
    SWAP_PIECE* piece = owned.get();
    if (!piece->item || IsPieceCorrect(piece) || IsItemBusy(piece->item, 4)) continue;
    if (!noHintGroup.empty() && util::EqualsNoCase(AsTrigger(piece)->group, noHintGroup)) continue;
    candidates.push_back(piece);
  }
  if (candidates.empty()) return 0;
  ForgetSelection();
  SWAP_PIECE* e = candidates.size() == 1 ? candidates.front() : candidates[static_cast<size_t>(RandomIndex(candidates.size()))];
  // A partner is a wrong piece whose place suits what e carries, so the swap puts the partner
  // right while e may stay wrong. If e at index 0 carries slot 2 and the piece at index 2 carries
  // slot 1, index 2 ends with its own slot and index 0 with slot 1.
  std::vector<SWAP_PIECE*> partners;
  for (const auto& owned : pieces) {
    SWAP_PIECE* w = owned.get();
    if (w == e || !w->item || IsPieceCorrect(w)) continue;
    if (BelongsAt(w, e)) partners.push_back(w);
  }
  if (partners.empty()) return 0;
  SWAP_PIECE* c = partners[static_cast<size_t>(RandomIndex(partners.size()))];
  const auto upright = [&](SWAP_PIECE* piece, SWAP_PIECE* other) {
    if (piece->rotation <= 0 || !BelongsAt(piece, other)) return;
    const float from = StepAngle() * static_cast<float>(piece->rotation);
    piece->rotation = 0;
    if (itemAnim) itemAnim->RotateItem(piece->item, from, 0.0f, piece->item->GetCenter(true), 0, nullptr);
  };
  // Both turns are decided before the swap, because BelongsAt judges by what each piece still
  // carries. A piece is straightened only if what it is about to receive belongs there.
  upright(e, c);
  upright(c, e);
  e->item->SetGlow(false, false, false, std::string());
  c->item->SetGlow(false, false, false, std::string());
  SwapTwo(e, c);
  for (SWAP_PIECE* piece : {e, c}) {
    ApplyPieceVisual(piece);
    if (IsPieceCorrect(piece)) piece->correctPending = true;
    PlayItemEffect("_onswapstart", piece->item, piece->item->GetWorldPosition(true));
  }
  ForgetSelection();
  if (room) room->HintItems({e->item, c->item});
  return 2;
}

void PZ2MinigameTriggerSwap::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameTriggerSwap::RenderAnimOverlay(origin, value);
  hom::HOMStateServices& state = hom::HOMStateServices::Get();
  if (!state.IsItemDebugOn(state.CurrentState())) return;
  dd::DdMan& dd = dd::DdMan::Instance();
  for (const TRIGGER& trigger : multiTriggers) {
    if (!trigger.trigger || !trigger.trigger->item) continue;
    const math::Vec2 from = trigger.trigger->item->GetWorldPosition(true);
    for (int32_t slot : trigger.slots) {
      SWAP_PIECE* piece = PieceAtSlot(slot);
      if (!piece || !piece->item) continue;
      const math::Vec2 at = (piece->item->GetWorldPosition(true) - origin) * value;
      dd.AddLine2D((from - origin) * value, at, 0xFFFF00FFu);
      if (const TRIGGER_PIECE* place = AsTrigger(piece)) {
        // The texts go through "%s" so that a percent sign in an id or group is drawn rather than
        // read as a format; the small offset keeps the two labels apart.
        FontManager::Printf(at, "%s", place->id.c_str());
        FontManager::Printf(at + math::Vec2(0.0f, 0.01f), "%s", place->group.c_str());
      }
    }
  }
}
