/*
 * Runs the pick-the-items minigames from setup to win. SetInfo reads the options and builds one
 * entry per listed item, Start draws the first correct set, and OnItemClick turns clicks into
 * picks. A finished round is only flagged in roundOver; a later Tick, once the end effect and the
 * pending message are out of the way, clears the picks and draws the next set. CheckFinished
 * declares the win when round has reached RoundCount. The entries vector owns the entry objects,
 * while correctSet and selected hold plain pointers into it, so those two must be emptied whenever
 * entries are deleted.
 */
#include "hom/minigame/selection/hom_minigame_selection.h"

#include <algorithm>
#include <cstdlib>

#include "base/log.h"
#include "core/random.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

// ---------------------------------------------------------------- round lists

SelectionRoundList SelectionRoundList::Parse(const std::string& text) {
  // For example "1:3, 2:1, 5" becomes (0,3), (1,1), (-1,5): written rounds count from 1 and are
  // stored from 0, and a bare value matches every round. A round written as 0 also lands on -1 and
  // so matches every round.
  SelectionRoundList list;
  std::vector<std::string> tokens;
  util::Tokenize(tokens, text, ",", true);
  for (const std::string& token : tokens) {
    const size_t colon = token.find(':');
    if (colon == std::string::npos) {
      list.pairs.emplace_back(-1, std::atoi(token.c_str()));
    } else {
      const int32_t r = std::atoi(util::Trim(token.substr(0, colon)).c_str());
      list.pairs.emplace_back(r - 1, std::atoi(util::Trim(token.substr(colon + 1)).c_str()));
    }
  }
  return list;
}

bool SelectionRoundList::HasRound(int32_t round) const { return CountRound(round) > 0; }

// Counts matching pairs, not their values: with (0,3), (0,7), (-1,5), round 0 gives 3 and round 1
// gives 1.
int32_t SelectionRoundList::CountRound(int32_t round) const {
  int32_t n = 0;
  for (const auto& [r, v] : pairs)
    if (r == -1 || r == round) ++n;
  return n;
}

// n drops only on matching pairs, so it indexes within the round. With (0,3), (1,1), (-1,5),
// asking for round 1 and n = 1 skips the first pair, passes the second and returns 5.
int32_t SelectionRoundList::ValueAt(int32_t round, int32_t n) const {
  for (const auto& [r, v] : pairs) {
    if (r != -1 && r != round) continue;
    if (n-- == 0) return v;
  }
  return 0;
}

// ---------------------------------------------------------------- the base

namespace {

// Returns 0 for an empty range to avoid a modulo by zero, so callers must check for emptiness
// before indexing. The cast comes before the modulo, which keeps the result within 0 to count - 1.
int32_t RandomIndex(size_t count) {
  return count == 0 ? 0 : static_cast<int32_t>(static_cast<size_t>(num::CRandom::Next()) % count);
}

}  // namespace

HOMMinigameSelectionBase::HOMMinigameSelectionBase(HOMRoom* room) : HOMMinigameBase(room) {
  familyCode = kFamilySelection;
}

// Frees the entries without deselecting them, so the room items are not touched during
// destruction.
HOMMinigameSelectionBase::~HOMMinigameSelectionBase() { DeleteEntries(); }

// The two pointer lists go first because they refer to the objects deleted here. Nothing resets
// the look of picked items; BuildEntries and Stop call ClearSelection beforehand for that, while
// the entries are still alive.
void HOMMinigameSelectionBase::DeleteEntries() {
  selected.clear();
  correctSet.clear();
  for (SELECTION_ENTRY* entry : entries) delete entry;
  entries.clear();
}

bool HOMMinigameSelectionBase::CanForceWin() { return !noForceWin && HOMMinigameBase::CanForceWin(); }

// Falls back to a single round before a record has been set.
int32_t HOMMinigameSelectionBase::RoundCount() const { return info ? info->rounds : 1; }

void HOMMinigameSelectionBase::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  if (!info) return;
  LookUpItemList();
  CreateRules();
  // An option counts as on only when its value is above zero; a missing one reads as -1 and is
  // off.
  const auto on = [this](const char* key) { return GetParamFloat(key, -1.0f) > 0.0f; };
  resetAllRounds = on("ResetAllRounds");
  customSprite = on("CustomSprite");
  disableMessage = on("DisableMessage");
  allowDuplicates = on("AllowDuplicates");
  enableFx = on("EnableFX");
  roundScaling = static_cast<int32_t>(GetParamFloat("RoundScaling", -1.0f));
  maxScaling = static_cast<int32_t>(GetParamFloat("MaxScaling", -1.0f));
  enableWrong = on("EnableWrong");
  highlightHint = on("HighlightHint");
  useSelectedFx = on("UseSelectedFX");
  if (roundScaling < 0) roundScaling = 0;
  // The cap never drops below the base item count. Without a MaxScaling value it equals itemC, so
  // RoundScaling alone does not make later rounds bigger.
  if (maxScaling < info->itemC) maxScaling = info->itemC;
  if (!info->itemAnim.empty()) SetItemAnim(info->itemAnim);
  CreateEndEffect(!ForcesEndEffect());
  if (!itemList) return;
  // When LoadState succeeds, no entries are built here and fresh is cleared, which makes Start
  // keep the current round instead of drawing one.
  if (LoadState(info)) fresh = false;
  else BuildEntries();
}

void HOMMinigameSelectionBase::ShowItem(HOMItem* item) {
  if (!item) return;
  // The save state is written only when visibility really changes; activation is applied either
  // way.
  if (!item->Visible) {
    item->SetVisible(true);
    item->UpdateVisibility(false);
    item->SaveState();
  }
  item->SetActive(true);
}

void HOMMinigameSelectionBase::AddListedItem(const std::string& name, const ItemListEntry* listEntry) {
  const bool decoy = listEntry && listEntry->params.HasFlag("decoy");
  // A derived kind gets the first chance to take the entry; returning true from its handler means
  // no selection entry is created for it.
  if (decoy ? HandleListedDecoy(name, listEntry) : HandleListedItem(name, listEntry)) return;
  HOMItem* item = room ? room->FindItem(name) : nullptr;
  if (!item) {
    LOG(MSG_BADDATA) << "Could not find item " << name << " in room!!!";
    return;
  }
  SELECTION_ENTRY* entry = NewEntry();
  entry->item = item;
  entry->info = listEntry;
  entry->decoy = decoy;
  const std::string data = listEntry ? listEntry->customData : std::string();
  // With customSprite on, the data is a sprite suffix with an optional round list in brackets:
  // "_on[1:2,3]" gives the suffix "_on" and the pairs (0,2), (-1,3). Without a proper bracket pair
  // the whole text is the suffix and the round list stays empty, which leaves the entry open to
  // every round. With customSprite off, the whole text is the round list.
  if (customSprite) {
    const size_t open = data.find('[');
    const size_t close = data.rfind(']');
    if (open != std::string::npos && close != std::string::npos && close > open) {
      entry->spriteSuffix = data.substr(0, open);
      entry->rounds = SelectionRoundList::Parse(data.substr(open + 1, close - open - 1));
    } else {
      entry->spriteSuffix = data;
    }
  } else {
    entry->rounds = SelectionRoundList::Parse(data);
  }
  ShowItem(item);
  entries.push_back(entry);
  // Only a warning: the entry is kept, and ShowEntrySelected uses the glow for it because its
  // suffix is empty.
  if (customSprite && entry->spriteSuffix.empty())
    LOG(MSG_BADDATA) << "CustomSprite is ON, but item " << name << " does not have valid CustomData!!!";
}

void HOMMinigameSelectionBase::BuildEntries() {
  // Must run before DeleteEntries, since deselecting restores each item's look through its entry.
  ClearSelection();
  DeleteEntries();
  ForEachListedItem(
      itemList,
      [](const std::string& name, const ItemListEntry* entry, void* user) {
        // The callback captures nothing, so the object arrives through the user pointer.
        static_cast<HOMMinigameSelectionBase*>(user)->AddListedItem(name, entry);
      },
      this, listFlags);
}

// The bounds count from 1 and round from 0: bounds 2 to 3 admit round values 1 and 2. An unset or
// reversed range, or a game with a single round, admits everything.
bool HOMMinigameSelectionBase::IsEntryInRoundRange(int32_t roundMin, int32_t roundMax) {
  if (roundMin <= 0 || roundMax < roundMin || RoundCount() < 2) return true;
  return roundMin <= round + 1 && round + 1 <= roundMax;
}

int32_t HOMMinigameSelectionBase::CountInCorrectSet(const SELECTION_ENTRY* entry) const {
  return static_cast<int32_t>(std::count(correctSet.begin(), correctSet.end(), entry));
}

// Appends to correctSet without clearing it, so the set has to be empty on entry; Tick clears it
// and BuildEntries does so through DeleteEntries. Static entries are placed first, in list order,
// and the remaining places are drawn at random from the other entries allowed in this round.
void HOMMinigameSelectionBase::BuildRound() {
  // With itemC 3, roundScaling 1 and maxScaling 4, rounds 0, 1 and 2 need 3, 4 and 4 entries.
  int32_t need = std::min(maxScaling, (info ? info->itemC : 0) + roundScaling * round);
  const bool duplicates = AllowsDuplicates();
  std::vector<SELECTION_ENTRY*> candidates;
  for (SELECTION_ENTRY* entry : entries) {
    if (need < 1) break;
    if (!entry->item || !entry->info || entry->decoy) continue;
    if (!IsEntryInRoundRange(entry->info->roundMin, entry->info->roundMax)) continue;
    if (entry->info->isStatic) {
      // An empty round list requires the static entry once in each round its range allows.
      // Otherwise the number of matching pairs decides: none skips the round, and more than one
      // repeats the entry only if duplicates are allowed.
      const int32_t count = entry->rounds.Empty() ? 1 : entry->rounds.CountRound(round);
      if (count < 1) continue;
      if (duplicates && count > 1) {
        for (int32_t k = 0; k < count && need > 0; ++k) {
          correctSet.push_back(entry);
          --need;
        }
      } else {
        correctSet.push_back(entry);
        --need;
      }
      continue;
    }
    if (!entry->rounds.Empty() && !entry->rounds.HasRound(round)) continue;
    candidates.push_back(entry);
  }
  // Without duplicates each candidate can be drawn once, so a short list lowers the target.
  if (!duplicates) need = std::min(need, static_cast<int32_t>(candidates.size()));
  // Each turn appends one entry, so need bounds the loop.
  while (need > 0 && !candidates.empty()) {
    --need;
    const int32_t at = RandomIndex(candidates.size());
    SELECTION_ENTRY* pick = candidates[static_cast<size_t>(at)];
    correctSet.push_back(pick);
    bool keep = false;
    // A candidate stays in the draw until it has been taken as often as it has matching pairs:
    // "1:2,1:4" allows two draws in round 0. One with an empty round list is never used up.
    if (duplicates)
      keep = pick->rounds.Empty() || !pick->rounds.HasRound(round) ||
             CountInCorrectSet(pick) < pick->rounds.CountRound(round);
    if (!keep) candidates.erase(candidates.begin() + at);
  }
  if (correctSet.empty()) LOG(MSG_BADDATA) << "Correct set is empty!!!";
  else OrderCorrectSet();
}

// Insertion sort by the value each entry carries for this round; equal values keep their arrival
// order because only a strictly greater value stops the search. Entries without a value for the
// round are set aside and then inserted at random places, which leaves the relative order of the
// sorted ones intact.
void HOMMinigameSelectionBase::OrderCorrectSet() {
  if (correctSet.size() < 2) return;
  const bool duplicates = AllowsDuplicates();
  std::vector<SELECTION_ENTRY*> arrived;
  arrived.swap(correctSet);
  std::vector<SELECTION_ENTRY*> unordered;
  for (SELECTION_ENTRY* p : arrived) {
    if (p->rounds.Empty() || !p->rounds.HasRound(round)) {
      unordered.push_back(p);
      continue;
    }
    // The occurrence number of p is the count of copies already placed, so the first copy sorts by
    // its first matching value and the second by its second.
    const int32_t k = duplicates ? CountInCorrectSet(p) : 0;
    const int32_t key = p->rounds.ValueAt(round, k);
    size_t at = correctSet.size();
    for (size_t i = 0; i < correctSet.size(); ++i) {
      SELECTION_ENTRY* q = correctSet[i];
      int32_t kq = 0;
      // Finds which copy of q stands at position i: copies up to and including i, minus one. In A,
      // B, A the last A gets 1 and is compared by its second value.
      if (duplicates) kq = static_cast<int32_t>(std::count(correctSet.begin(), correctSet.begin() + static_cast<std::ptrdiff_t>(i) + 1, q)) - 1;
      if (q->rounds.ValueAt(round, kq) > key) {
        at = i;
        break;
      }
    }
    correctSet.insert(correctSet.begin() + static_cast<std::ptrdiff_t>(at), p);
  }
  for (SELECTION_ENTRY* p : unordered) {
    const int32_t at = RandomIndex(correctSet.size() + 1);
    correctSet.insert(correctSet.begin() + at, p);
  }
}

void HOMMinigameSelectionBase::Start() {
  CreateEndEffect(!ForcesEndEffect());
  roundOver = false;
  noForceWin = false;
  if (!disableMessage) {
    pendingMessage = GetStartMessage();
    // Set below zero instead of restarted, so the start message does not wait out the delay that
    // QueueMessage applies.
    messageTimer.remaining = -1.0f;
  }
  if (fresh) {
    round = 0;
    BuildRound();
    if (itemAnim) StartEntryAnims();
  }
  HOMMinigameBase::Start();
}

void HOMMinigameSelectionBase::Stop() {
  ClearSelection();
  DeleteEntries();
  HOMMinigameBase::Stop();
}

bool HOMMinigameSelectionBase::IsSelected(const SELECTION_ENTRY* entry) const {
  return std::find(selected.begin(), selected.end(), entry) != selected.end();
}

bool HOMMinigameSelectionBase::IsInCorrectSet(const SELECTION_ENTRY* entry) const {
  return std::find(correctSet.begin(), correctSet.end(), entry) != correctSet.end();
}

void HOMMinigameSelectionBase::ClearSelection() {
  // Each turn removes one pick.
  while (!selected.empty()) {
    const size_t before = selected.size();
    DeselectEntry(selected.front());
    // DeselectEntry is virtual, so an override might leave the list as it was; removing the front
    // pick here guarantees that the loop ends.
    if (selected.size() == before) selected.erase(selected.begin());
  }
}

SELECTION_ENTRY* HOMMinigameSelectionBase::FindEntry(const HOMItem* item) const {
  if (!item) return nullptr;
  for (SELECTION_ENTRY* entry : entries)
    if (entry->item == item) return entry;
  return nullptr;
}

void HOMMinigameSelectionBase::QueueMessage(const std::string& text) {
  if (disableMessage) return;
  pendingMessage = text;
  messageTimer.Restart();
}

int32_t HOMMinigameSelectionBase::CountCorrectPicks() {
  int32_t n = 0;
  for (SELECTION_ENTRY* entry : selected)
    if (IsInCorrectSet(entry)) ++n;
  return n;
}

int32_t HOMMinigameSelectionBase::CountWrongPicks() {
  return static_cast<int32_t>(selected.size()) - CountCorrectPicks();
}

void HOMMinigameSelectionBase::SelectEntry(SELECTION_ENTRY* entry) {
  if (!entry) return;
  selected.push_back(entry);
  ShowEntrySelected(entry, true);
}

// Removes a single occurrence, the earliest one, so further picks of the same entry stay in the
// list.
void HOMMinigameSelectionBase::DeselectEntry(SELECTION_ENTRY* entry) {
  if (!entry) return;
  ShowEntrySelected(entry, false);
  const auto it = std::find(selected.begin(), selected.end(), entry);
  if (it != selected.end()) selected.erase(it);
}

void HOMMinigameSelectionBase::ShowEntrySelected(SELECTION_ENTRY* entry, bool on) {
  if (!entry || !entry->item) return;
  // An item named "key" with the suffix "_on" switches between the images "key_on" and "key". The
  // animation object is tried first, and the image is set directly when there is none or it
  // declines.
  if (!entry->spriteSuffix.empty()) {
    const std::string name = on ? entry->item->Name + entry->spriteSuffix : entry->item->Name;
    if (!itemAnim || !itemAnim->ToggleItem(entry->item, name, !on, 0, nullptr)) entry->item->SetImage(name);
    return;
  }
  entry->item->SetGlow(on, useSelectedFx, false, std::string());
}

void HOMMinigameSelectionBase::StartEntryAnims() {
  if (!itemAnim) return;
  for (SELECTION_ENTRY* entry : entries)
    if (entry->item) itemAnim->AddItem(entry->item, 0, nullptr);
}

// Visible items are finished with 1 if they belong to the correct set and 0 if not, so this has to
// run while the old set is still in place.
void HOMMinigameSelectionBase::EndEntryAnims() {
  if (!itemAnim) return;
  for (SELECTION_ENTRY* entry : entries)
    if (entry->item && entry->item->IsVisible())
      itemAnim->FinishItem(entry->item, IsInCorrectSet(entry) ? 1 : 0, nullptr);
}

// True only once round has moved past the final index. With three rounds, it is false while round
// is 2 and true at 3, so it means that no round is left to play.
bool HOMMinigameSelectionBase::IsLastRound() { return round >= RoundCount(); }

int32_t HOMMinigameSelectionBase::OnItemClick(HOMGameItem* click) {
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kClickLock)) return kNotHandled;
  // A click during the end effect ends the effect and is used up by that; it never counts as a
  // pick.
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kBlocked;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (!item) return kNotHandled;
  if (IsItemBusy(item, 0)) return kBlocked;
  // The rules come before any pick logic and can block the click or consume it entirely.
  if (rules) {
    if (!rules->AllowItemClick(item)) return kBlocked;
    if (rules->HandleItemClick(item)) return kHandled;
  }
  // Between rounds correctSet still holds the finished round, so picks are refused until Tick has
  // rebuilt it.
  if (roundOver || round >= RoundCount()) return kNotHandled;
  SELECTION_ENTRY* entry = FindEntry(item);
  if (!entry) return kNotHandled;
  if (AllowsDuplicates() || !IsSelected(entry)) {
    if (!CanSelectEntry(entry)) return kNotHandled;
    if (IsCorrectEntry(entry)) {
      SignalCorrect(item, true);
      SelectEntry(entry);
      OnCorrectPick();
    } else {
      OnItemWrong(item);
      // With enableWrong set, a wrong click is signalled and nothing more: the round goes on and
      // the pick is not recorded.
      if (!enableWrong) {
        if (FailsRoundOnWrong()) {
          QueueMessage(GetWrongMessage());
          if (resetAllRounds) round = 0;
          // Ends the round as lost. Since round is not advanced, Tick draws a new set for the same
          // round, or for the first one if resetAllRounds put it back to 0.
          roundOver = true;
          roundWon = false;
        } else if (TogglesSelection() || KeepsWrongPicks()) {
          SelectEntry(entry);
        }
      }
    }
  } else if (TogglesSelection()) {
    DeselectEntry(entry);
    if (IsCorrectEntry(entry)) OnItemWrong(item);
    // Taking a pick back can also complete the round: with the set A, B and the picks A, B, C,
    // removing C leaves an exact match.
    OnCorrectPick();
  }
  UpdateUI();
  return kHandled;
}

// Does nothing until the kind reports the round as complete. The round number moves on here, but
// correctSet and selected stay as they are until Tick, because the round-won effects still read
// them.
void HOMMinigameSelectionBase::OnCorrectPick() {
  if (!IsRoundComplete()) return;
  if (forced) round = RoundCount();
  else ++round;
  // After the final round roundOver stays false, so Tick draws no further set and CheckFinished
  // can go on to the win.
  if (round >= RoundCount()) return;
  QueueMessage(GetCorrectMessage());
  roundOver = true;
  roundWon = true;
  if (info && !info->winRoundFX.empty()) StartEndEffect(!ForcesEndEffect());
}

void HOMMinigameSelectionBase::Tick(float dt) {
  HOMMinigameBase::Tick(dt);
  if (IsEndEffectRunning(false)) return;
  // A pending message holds back the round change, as the roundOver branch is reached only on a
  // tick that starts with no text waiting.
  if (!pendingMessage.empty()) {
    if (disableMessage) {
      pendingMessage.clear();
    } else {
      messageTimer.Tick(dt);
      if (messageTimer.IsExpired()) {
        if (ui && ui->ShowsMessages()) ui->ShowMessage(util::ToWide(pendingMessage), std::u16string());
        pendingMessage.clear();
      }
    }
  } else if (roundOver) {
    if (itemAnim)
      for (SELECTION_ENTRY* entry : selected)
        if (entry->item) itemAnim->ForgetItem(entry->item, 0);
    // Runs before the lists are cleared, because OnRoundWon uses them to choose which items get
    // which effect.
    if (!IsLastRound()) OnRoundWon(false, roundWon);
    ClearSelection();
    correctSet.clear();
    BuildRound();
    // The new entry animations cannot start while the old ones are still finishing, so the restart
    // is only noted here and carried out below.
    if (itemAnim) animRefreshPending = true;
    roundOver = false;
    roundWon = false;
    if (holder) holder->UpdateStatusItem(false);
    UpdateUI();
  }
  if (animRefreshPending && itemAnim && !itemAnim->IsBusy()) {
    // One item with a blocking action is enough to postpone the restart; the flag stays set and
    // the next tick tries again.
    for (SELECTION_ENTRY* entry : entries)
      if (entry->item && entry->item->HasBlockingAction()) return;
    StartEntryAnims();
    animRefreshPending = false;
  }
}

// Reports true only when the end effect is done, or when starting it left nothing running. Before
// that it waits for a pending round change, for IsBusy to clear and for the kind's CanFinish.
bool HOMMinigameSelectionBase::CheckFinished() {
  if (IsEndEffectRunning(false)) return IsEndEffectDone();
  if (roundOver) return false;
  if (!won && IsLastRound()) Win();
  if (!won) return false;
  if (IsBusy() || !CanFinish()) return false;
  StartEndEffect(!ForcesEndEffect());
  return !IsEndEffectRunning(false);
}

int32_t HOMMinigameSelectionBase::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false) || roundOver || round >= RoundCount()) return 0;
  std::vector<SELECTION_ENTRY*> candidates;
  for (SELECTION_ENTRY* entry : entries) {
    if (!entry->item) continue;
    // For toggling kinds this picks the items that still need a click: correct ones not yet
    // selected and wrong ones that are. Other kinds rely on IsCorrectEntry alone.
    if (TogglesSelection() ? IsCorrectEntry(entry) != IsSelected(entry) : IsCorrectEntry(entry))
      candidates.push_back(entry);
  }
  if (candidates.empty()) return 0;
  SELECTION_ENTRY* pick = candidates[static_cast<size_t>(RandomIndex(candidates.size()))];
  // Either the item is merely pointed out, or a click automator is also added for it.
  if (highlightHint) {
    if (room) room->HintItem(pick->item, 0);
  } else {
    AddAutomator(HOMMinigameAutomateClicks::Create(this, {pick->item}, -1.0f, false));
    if (room) room->HintItems({pick->item});
  }
  return 2;
}

void HOMMinigameSelectionBase::Solve() {
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return;
  }
  // Puts round past the end, which is what CheckFinished tests for a win; the loops below only
  // bring the picks in line with the correct set.
  round = RoundCount();
  // Walks backwards because DeselectEntry shortens the list during the loop.
  for (size_t i = selected.size(); i-- > 0;) {
    SELECTION_ENTRY* entry = selected[i];
    if (entry->item && !IsInCorrectSet(entry)) DeselectEntry(entry);
  }
  for (SELECTION_ENTRY* entry : correctSet)
    if (entry->item && !IsSelected(entry)) SelectEntry(entry);
  UpdateUI();
}

// Presents the round as lost and leaves the work to Tick, which clears the picks and draws a new
// set. Progress through the rounds is kept unless resetAllRounds is set.
void HOMMinigameSelectionBase::Reset(bool flag) {
  if (resetAllRounds) round = 0;
  roundOver = true;
  roundWon = false;
  HOMMinigameBase::Reset(flag);
}

void HOMMinigameSelectionBase::NotifyWon() {
  // The queued text makes IsBusy true if the UI shows messages, so CheckFinished holds the end
  // effect back until the message has been handed over.
  QueueMessage(GetWinMessage());
  HOMMinigameBase::NotifyWon();
}

void HOMMinigameSelectionBase::SignalCorrect(HOMItem* item, bool sound) {
  HOMMinigameBase::SignalCorrect(item, sound);
  if (enableFx && item) PlayItemEffect("_oncorrectselect", item, item->Position);
}

void HOMMinigameSelectionBase::OnItemWrong(HOMItem* item) {
  HOMMinigameBase::OnItemWrong(item);
  if (enableFx && item) PlayItemEffect("_onwrongselect", item, item->Position);
}

void HOMMinigameSelectionBase::OnRoundWon(bool last, bool wonRound) {
  if (wonRound && !last && itemAnim) EndEntryAnims();
  if (enableFx) {
    // A lost round plays the reset effect on the picked items only; a won one plays an effect on
    // every entry's item, chosen by membership in the correct set.
    if (!wonRound) {
      for (SELECTION_ENTRY* entry : selected)
        if (entry->item) PlayItemEffect("_onreset", entry->item, entry->item->Position);
    } else {
      for (SELECTION_ENTRY* entry : entries)
        if (entry->item)
          PlayItemEffect(IsInCorrectSet(entry) ? "_oncorrect" : "_onwrong", entry->item, entry->item->Position);
    }
  }
  HOMMinigameBase::OnRoundWon(last, wonRound);
}

bool HOMMinigameSelectionBase::IsBusy() {
  if (!pendingMessage.empty() && ui && ui->ShowsMessages()) return true;
  return HOMMinigameBase::IsBusy();
}

void HOMMinigameSelectionBase::UpdateUI() {
  if (!ui) return;
  if (!ui->HasItemList()) {
    ui->Refresh();
    return;
  }
  // The two lists are filled in step, so index i means the same entry in both and in
  // displayRecords. Entries without an item are left out of both.
  std::vector<HOMItem*> items;
  std::vector<SELECTION_ENTRY*> listed;
  for (SELECTION_ENTRY* entry : entries)
    if (entry->item) {
      items.push_back(entry->item);
      listed.push_back(entry);
    }
  // The records only ever grow here; count, not the vector's size, says how many are passed to the
  // UI.
  if (displayRecords && displayRecords->size() < items.size()) displayRecords->resize(items.size());
  int32_t count = 0;
  BuildItemLabels(items, count, nullptr, nullptr, nullptr);
  if (!displayRecords) return;
  // The labels ask whether each entry is wanted now; that question must not
  // act on the game (a timer's correctness test stops its dials).
  for (int32_t i = 0; i < count && static_cast<size_t>(i) < listed.size(); ++i)
    (*displayRecords)[static_cast<size_t>(i)].found = !IsEntryWanted(listed[static_cast<size_t>(i)]);
  ui->FillItemList(displayRecords->data(), count, false);
}

// Adds bits to flags without clearing any, and leaves it alone when the item has no entry. A
// selected item stays clickable only if the kind lets picks be taken back.
bool HOMMinigameSelectionBase::GetItemState(HOMItem* item, int32_t& flags) {
  SELECTION_ENTRY* entry = FindEntry(item);
  if (!entry) return false;
  if (IsSelected(entry)) {
    flags |= kItemSelected;
    if (IsInCorrectSet(entry)) flags |= kItemCorrect;
    if (TogglesSelection()) flags |= kItemClickable;
  } else {
    flags |= kItemClickable;
  }
  if (entry->decoy) flags |= kItemExcluded;
  return true;
}

// ---------------------------------------------------------------- selection

bool HOMMinigameSelection::GetItemState(HOMItem* item, int32_t& flags) {
  if (!HOMMinigameSelectionBase::GetItemState(item, flags)) return false;
  // Everything outside the current correct set is marked as excluded, not just decoys. FindEntry
  // cannot return null here, since the base call has already found the entry.
  if (!IsInCorrectSet(FindEntry(item))) flags |= kItemExcluded;
  return true;
}

std::string HOMMinigameSelection::GetStartMessage() {
  // An unset text falls back to a fixed message key.
  return startMessage.empty() ? "SELECTION_START_MSG" : startMessage;
}

std::string HOMMinigameSelection::GetCorrectMessage() {
  return correctMessage.empty() ? "SELECTION_CORRECT_MSG" : correctMessage;
}

std::string HOMMinigameSelection::GetWinMessage() { return winMessage.empty() ? "SELECTION_WIN_MSG" : winMessage; }

bool HOMMinigameSelection::IsCorrectEntry(SELECTION_ENTRY* entry) {
  return entry && !entry->decoy && IsInCorrectSet(entry);
}

// Equal sizes plus membership prove an exact match because this kind allows no duplicates in
// either list. With the set A, B, the picks A, C have the right size but fail on C.
bool HOMMinigameSelection::IsRoundComplete() {
  if (selected.size() != correctSet.size()) return false;
  for (SELECTION_ENTRY* entry : selected)
    if (!IsInCorrectSet(entry)) return false;
  return true;
}

}  // namespace hom
