/*
 * Runs jigsaws whose pieces belong on pages that triggers open and close. Pages, triggers and
 * pieces are tied together by the page name: the CustomData prefixes sort the items, and a piece
 * keeps its page's name in tagValue. A placed piece is attached to its page's item and moves with
 * it. The first class slides pages with a timer advanced in Tick; the next shows one page at a
 * time through the item animation and finds it by its index in orderedTabs. The scrolling and cube
 * kinds mainly change how a trigger's name becomes such an index.
 */
#include "hom/minigame/jigsaw/hom_minigame_tabbed_jigsaw.h"

#include <algorithm>

#include "base/log.h"
#include "core/random.h"
#include "core/string_util.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

constexpr int32_t kTabbedInputLock = 6;
// Answers of OnItemClick; kTabbedHinted further down is GiveHint's answer when it opens a page.
constexpr int32_t kTabbedNotHandled = 0;
constexpr int32_t kTabbedBlocked = 3;
constexpr int32_t kTabbedHinted = 2;

const char* const kTabbedAssert = "--- PROGRAMMER ASSERT!!! ---";

// Accepts null, so the log lines can name an item without checking its entry.
std::string TabbedEntryName(const ItemListEntry* entry) { return entry ? entry->item : std::string(); }

// The text of a CustomData that carries the settings: the bracketed part
// when the pieces name their correct picture, else the name.
std::string TabbedSettingsText(const std::string& customData, bool customCorrectSprite) {
  std::string name;
  std::string parameter;
  util::SplitBracket(customData, name, parameter, '[', ']');
  // With the flag set "pic[tab:one]" yields "tab:one"; without it a plain "tab:one" does. A
  // missing bracket falls back to the name in both cases.
  return customCorrectSprite && !parameter.empty() ? parameter : name;
}

}  // namespace

HOMMinigameTabbedJigsaw::HOMMinigameTabbedJigsaw(HOMRoom* owner) : HOMMinigameJigsaw(owner) {}

HOMMinigameTabbedJigsaw::~HOMMinigameTabbedJigsaw() { ClearTabs(); }

// The page and trigger records are owned here and freed here; the items they point to are not.
void HOMMinigameTabbedJigsaw::ClearTabs() {
  for (JIGSAW_TRIGGER* trigger : triggers) delete trigger;
  triggers.clear();
  tabs.DeleteAll();
}

// ---- options and building

void HOMMinigameTabbedJigsaw::SetInfo(const MinigameInfo* record) {
  // While loading is set, IsPieceCorrect judges a piece relative to its page's home, whatever the
  // page's state.
  loading = true;
  HOMMinigameJigsaw::SetInfo(record);
  loading = false;
  // Set after the base has taken the record, so its options cannot undo it.
  sortOnTop = true;
  if (ForcesDragReturn()) enableDragReturn = true;
}

void HOMMinigameTabbedJigsaw::ReadOptions() {
  HOMMinigameJigsaw::ReadOptions();
  slaveTriggers = GetParamFloat("SlaveTriggers", -1.0f) > 0.0f;
  exclusiveTriggers = GetParamFloat("ExclusiveTriggers", -1.0f) > 0.0f;
}

// Returning true takes the item out of the pieces: "tab:cover" makes a page and "trig:cover" its
// trigger. Another prefix, as in "item:cover", leaves it a piece, and IsDecoy then reads the page
// name "cover".
bool HOMMinigameTabbedJigsaw::IsItemSkipped(HOMItem* item, const ItemListEntry* entry) {
  const std::string name = TabbedEntryName(entry);
  if (!entry || entry->customData.empty()) {
    LOG(MSG_BADDATA) << "Minigame item " << name << " does not contain valid CustomData!!!";
    return false;
  }
  const std::string text = TabbedSettingsText(entry->customData, customCorrectSprite);
  if (text.empty()) {
    LOG(MSG_BADDATA) << "Could not find proper settings in CustomData of item " << name << " !!!";
    return false;
  }
  if (text.find(':') != std::string::npos) {
    std::vector<std::string> tokens;
    util::Tokenize(tokens, text, ":");
    if (tokens.size() < 2) {
      LOG(MSG_BADDATA) << "Improper settings in CustomData of item " << name << " !!!";
      return false;
    }
    if (util::EqualsNoCase(tokens[0], "tab")) {
      AddTab(item, tokens[1], true);
      return true;
    }
    if (util::EqualsNoCase(tokens[0], "trig") || util::EqualsNoCase(tokens[0], "trigger")) {
      AddTrigger(item, tokens[1]);
      return true;
    }
  }
  // A piece starts without a parent; GiveHint and Solve take a parent as the sign that it is
  // already attached.
  if (item && item->Parent) item->Parent->RemoveChild(item);
  return false;
}

void HOMMinigameTabbedJigsaw::IsDecoy(JIGSAW_PIECE* piece, const std::string& tag, const std::string& value) {
  std::string text;
  if (customCorrectSprite && !value.empty()) {
    text = value;
  } else {
    text = tag;
  }
  if (text.find(':') == std::string::npos) {
    HOMMinigameJigsaw::IsDecoy(piece, tag, value);
    return;
  }
  // The part before the bracket is kept as the tag just when it names a picture: "pic[item:cover]"
  // gives tag "pic" and tagValue "cover", while a plain "item:cover" gives an empty tag.
  piece->tag = customCorrectSprite && !value.empty() ? tag : std::string();
  std::vector<std::string> tokens;
  util::Tokenize(tokens, text, ":");
  if (tokens.size() >= 2) piece->tagValue = tokens[1];
  else LOG(MSG_BADDATA) << "Improper settings in CustomData of item " << TabbedEntryName(piece->entry) << " !!!";
}

void HOMMinigameTabbedJigsaw::OnPieceAdded(JIGSAW_PIECE* piece) {
  // A piece attached to its page keeps its own layer when the page's
  // layer changes.
  if (piece && piece->item) piece->item->OwnLayer = true;
}

void HOMMinigameTabbedJigsaw::ReadCustomData() {
  // Old pages have to go first, since AddTab refuses a name that is already in the map.
  ClearTabs();
  HOMMinigameJigsaw::ReadCustomData();
  if (slaveTriggers) {
    for (JIGSAW_TRIGGER* trigger : triggers) {
      JIGSAW_TABSET* tab = FindTab(trigger->tabName);
      if (!tab) continue;
      if (!trigger->item || !tab->item) {
        LOG(MSG_FATAL) << kTabbedAssert;
        continue;
      }
      // Page and trigger are both put at their homes before they are joined, so the trigger keeps
      // its designed offset from the page; the page then returns to where it was.
      const math::Vec2 at = tab->item->GetWorldPosition(true);
      trigger->item->SetPosition(trigger->item->HomePosition, true);
      tab->item->SetPosition(tab->item->HomePosition, true);
      tab->item->SetParent(trigger->item);
      tab->item->SetPosition(at, true);
    }
  }
  if (tabs.IsEmpty()) LOG(MSG_FATAL) << "Error!!! No tabs loaded for minigame " << GetName() << " !!!";
  if (triggers.empty()) LOG(MSG_FATAL) << "Error!!! No triggers loaded for minigame " << GetName() << " !!!";
}

void HOMMinigameTabbedJigsaw::Shuffle() {
  // The scatter uses the same page-relative judging as SetInfo.
  loading = true;
  HOMMinigameJigsaw::Shuffle();
  loading = false;
}

// The first page of a name wins and later ones are dropped. Both end positions start at the item's
// home, so the page does not slide unless OnTabAdded or later code sets them apart.
void HOMMinigameTabbedJigsaw::AddTab(HOMItem* item, const std::string& name, bool open) {
  if (tabs.Contains(name)) {
    LOG(MSG_BADDATA) << "Duplicate tab name " << name << " already exists!!!";
    return;
  }
  auto* tab = new JIGSAW_TABSET();
  tab->name = name;
  tab->item = item;
  if (item) tab->openPos = tab->closedPos = item->HomePosition;
  tab->open = open;
  // Lets a subclass add to the new record or note it; the one-page kind records the page order
  // here.
  OnTabAdded(tab);
  if (!tabs.Insert(name, tab)) {
    delete tab;
    return;
  }
  // With exclusive triggers OnItemClick ignores clicks on the page itself, so the page is not made
  // active.
  if (!exclusiveTriggers && item) item->SetActive(true);
}

// The page name is not checked here, because the trigger may be read before its page. Several
// triggers may name the same page.
void HOMMinigameTabbedJigsaw::AddTrigger(HOMItem* item, const std::string& name) {
  auto* trigger = new JIGSAW_TRIGGER();
  trigger->item = item;
  trigger->tabName = name;
  triggers.push_back(trigger);
  if (item) item->SetActive(true);
}

// ---- finding

HOMMinigameTabbedJigsaw::JIGSAW_TABSET* HOMMinigameTabbedJigsaw::FindTabByItem(const HOMItem* item) const {
  // Without this a null item would match a record that has no item.
  if (!item) return nullptr;
  for (JIGSAW_TABSET* tab : tabs)
    if (tab && tab->item == item) return tab;
  return nullptr;
}

HOMMinigameTabbedJigsaw::JIGSAW_TRIGGER* HOMMinigameTabbedJigsaw::FindTrigger(const HOMItem* item) const {
  if (!item) return nullptr;
  for (JIGSAW_TRIGGER* trigger : triggers)
    if (trigger->item == item) return trigger;
  return nullptr;
}

HOMMinigameTabbedJigsaw::JIGSAW_TRIGGER* HOMMinigameTabbedJigsaw::FindTriggerFor(const std::string& tabName) const {
  // The first trigger added for the page is the one returned; case does not matter.
  for (JIGSAW_TRIGGER* trigger : triggers)
    if (util::EqualsNoCase(trigger->tabName, tabName)) return trigger;
  return nullptr;
}

// ---- judging

bool HOMMinigameTabbedJigsaw::IsPieceHintable(JIGSAW_PIECE* piece) {
  if (!HOMMinigameJigsaw::IsPieceHintable(piece)) return false;
  JIGSAW_TABSET* tab = FindTab(piece->tagValue);
  // A piece whose page is unknown is left to the base's answer; otherwise its page must be open
  // and at rest.
  return !tab || (tab->open && !IsTabAnimating(tab));
}

// Has two modes. While loading, the state of the page is ignored and its offset is taken out; in
// play the page must exist, be open and stand still, and the piece must also pass the base test.
bool HOMMinigameTabbedJigsaw::IsPieceCorrect(JIGSAW_PIECE* piece) {
  if (!piece || !piece->item) return false;
  JIGSAW_TABSET* tab = FindTab(piece->tagValue);
  if (loading) {
    if (!tab) return HOMMinigameJigsaw::IsPieceCorrect(piece);
    if (!tab->item) {
      LOG(MSG_FATAL) << kTabbedAssert;
      return false;
    }
    // Judged as if the page stood at its own place.
    HOMItem* item = piece->item;
    const math::Vec2 was = item->Position;
    // A piece at (500,300) on a page moved from home (50,0) to (250,0) is judged at (300,300). The
    // field is written directly and put back right after the test.
    item->Position = was - tab->item->GetWorldPosition(true) + tab->item->HomePosition;
    const bool correct = HOMMinigameJigsaw::IsPieceCorrect(piece);
    item->Position = was;
    return correct;
  }
  if (!HOMMinigameJigsaw::IsPieceCorrect(piece)) return false;
  if (!tab || IsTabAnimating(tab)) return false;
  return tab->open;
}

void HOMMinigameTabbedJigsaw::SignalCorrect(HOMItem* item, bool sound) {
  HOMMinigameJigsaw::SignalCorrect(item, sound);
  JIGSAW_PIECE* piece = FindPiece(item);
  if (!piece) {
    LOG(MSG_FATAL) << kTabbedAssert;
    return;
  }
  const std::string name = TabbedEntryName(piece->entry);
  if (piece->tagValue.empty()) {
    LOG(MSG_BADDATA) << "Warning!!! Placing nonhierarchical item " << name << " !!!";
    return;
  }
  JIGSAW_TABSET* tab = FindTab(piece->tagValue);
  if (!tab) {
    LOG(MSG_BADDATA) << "Warning!!! Could not find tab " << piece->tagValue << " for placed item " << name << " !!!";
    return;
  }
  if (!tab->item) {
    LOG(MSG_FATAL) << kTabbedAssert;
    return;
  }
  // Attaches the piece to its page, so that it follows when the page moves or is hidden.
  if (tab->open) tab->item->SetParent(item);
}

void HOMMinigameTabbedJigsaw::RefreshPieces(bool withEffects) {
  HOMMinigameJigsaw::RefreshPieces(withEffects);
  for (const auto& piece : pieces) {
    // Pieces that count as placed are attached again before the pages are laid out, so they go
    // along with them.
    if (!piece->placed || !piece->item) continue;
    JIGSAW_TABSET* tab = FindTab(piece->tagValue);
    if (tab && tab->item) tab->item->SetParent(piece->item);
  }
  if (withEffects) LayoutTabs();
}

void HOMMinigameTabbedJigsaw::RejectPiece(HOMItem* item) {
  OnItemWrong(item);
  // A rejected piece must not stay attached, or it would move with a page it does not belong to.
  if (item && item->Parent) item->Parent->RemoveChild(item);
}

// ---- the pages

void HOMMinigameTabbedJigsaw::SetTabOpen(const std::string& name, bool open, bool immediate) {
  JIGSAW_TABSET* tab = FindTab(name);
  // Asking for the state a page already has does nothing, so a running animation is not started
  // over.
  if (!tab || tab->open == open) return;
  tab->open = open;
  AnimateTab(tab, immediate);
}

void HOMMinigameTabbedJigsaw::ToggleTab(JIGSAW_TRIGGER* trigger) {
  if (!trigger) return;
  if (JIGSAW_TABSET* tab = FindTab(trigger->tabName)) SetTabOpen(tab->name, !tab->open, false);
}

// Call it after open has been set, since open names the destination. The immediate form jumps
// there and stops the timer; the other puts the page at the opposite end and leaves the movement
// to UpdateTab.
void HOMMinigameTabbedJigsaw::AnimateTab(JIGSAW_TABSET* tab, bool immediate) {
  if (!tab) return;
  if (!tab->item) {
    LOG(MSG_FATAL) << kTabbedAssert;
    return;
  }
  if (immediate) {
    tab->timer.Stop();
    tab->item->SetPosition(tab->open ? tab->openPos : tab->closedPos, true);
    return;
  }
  tab->timer.Restart();
  tab->item->SetPosition(tab->open ? tab->closedPos : tab->openPos, true);
}

void HOMMinigameTabbedJigsaw::UpdateTab(JIGSAW_TABSET* tab, float dt) {
  if (!tab) return;
  if (!tab->item) {
    LOG(MSG_FATAL) << kTabbedAssert;
    return;
  }
  // Pages at rest cost nothing more than this test.
  if (tab->timer.IsExpired()) return;
  tab->timer.Tick(dt);
  if (tab->timer.IsExpired()) {
    // Finishing through the immediate form lands the page exactly on its end position, whatever
    // the last step was.
    AnimateTab(tab, true);
    return;
  }
  const float progress = tab->timer.GetProgress();
  const math::Vec2 from = tab->open ? tab->closedPos : tab->openPos;
  const math::Vec2 to = tab->open ? tab->openPos : tab->closedPos;
  // From x 0 to x 200 a progress of 0.25 puts the page at x 50.
  tab->item->SetPosition(from + (to - from) * progress, true);
}

// A remaining time of exactly 0 still counts as moving; a null page does not.
bool HOMMinigameTabbedJigsaw::IsTabAnimating(JIGSAW_TABSET* tab) { return tab && tab->timer.remaining >= 0.0f; }

// ---- play

int32_t HOMMinigameTabbedJigsaw::OnItemClick(HOMGameItem* click) {
  // The order of the tests matters: a locked or finished game ignores the click, a running end
  // effect is cut short by it, and the rules may refuse or take it before a page turns.
  if (over || closing || HOMInteractionManager::Instance().IsLocked(kTabbedInputLock)) return kTabbedNotHandled;
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kTabbedBlocked;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (IsItemBusy(item, 0)) return kTabbedBlocked;
  if (rules) {
    if (!rules->AllowItemClick(item)) return kTabbedBlocked;
    if (rules->HandleItemClick(item)) return 1;
  }
  if (JIGSAW_TRIGGER* trigger = FindTrigger(item)) {
    ToggleTab(trigger);
    return kTabbedBlocked;
  }
  // From here on the click can turn a page by its own item, which exclusive triggers rule out.
  if (exclusiveTriggers) return kTabbedNotHandled;
  JIGSAW_TABSET* tab = FindTabByItem(item);
  if (!tab || !tab->open || IsTabAnimating(tab)) return kTabbedNotHandled;
  // Goes through the page's trigger, so that a subclass's ToggleTab applies here as well. A page
  // without a trigger stays as it is, but the click is still used up.
  if (JIGSAW_TRIGGER* trigger = FindTriggerFor(tab->name)) ToggleTab(trigger);
  return kTabbedBlocked;
}

int32_t HOMMinigameTabbedJigsaw::GiveHint(int32_t kind) {
  if (IsEndEffectRunning(false) || IsHoldingPiece()) return 0;
  // The base's own hint comes first; a page is opened just when the base has nothing to offer.
  const int32_t answer = HOMMinigameJigsaw::GiveHint(kind);
  if (answer) return answer;
  std::vector<JIGSAW_TABSET*> candidates;
  for (JIGSAW_TABSET* tab : tabs) {
    if (!tab || tab->open) continue;
    // A page still closing might be chosen again, so the hint is refused until it rests.
    if (IsTabAnimating(tab)) return 0;
    for (const auto& piece : pieces) {
      if (piece->placed || piece->decoy || !piece->item || piece->item->Parent) continue;
      if (!util::EqualsNoCase(piece->tagValue, tab->name)) continue;
      candidates.push_back(tab);
      // One loose piece is enough, and stopping here lists the page once, so each candidate has
      // the same chance however many pieces wait for it.
      break;
    }
  }
  if (candidates.empty()) return 0;
  const int32_t at = num::Random::Global().RangeInt(0, static_cast<int32_t>(candidates.size()) - 1);
  JIGSAW_TRIGGER* trigger = FindTriggerFor(candidates[static_cast<size_t>(at)]->name);
  if (!trigger) return 0;
  if (trigger->item && room) room->HintItem(trigger->item, 0);
  ToggleTab(trigger);
  return kTabbedHinted;
}

// In play a piece is right only on an open page at rest, so closed pages are opened at once for
// the base's solve and closed again afterwards. Pages that were open before stay open.
void HOMMinigameTabbedJigsaw::Solve() {
  std::vector<std::string> opened;
  for (JIGSAW_TABSET* tab : tabs)
    if (tab && !tab->open) opened.push_back(tab->name);
  for (const std::string& name : opened) SetTabOpen(name, true, true);
  HOMMinigameJigsaw::Solve();
  for (const auto& piece : pieces) {
    // Pieces not yet attached are joined to their pages before the pages close, or they would be
    // left behind.
    if (!piece->item || piece->item->Parent) continue;
    JIGSAW_TABSET* tab = FindTab(piece->tagValue);
    if (tab && tab->item) tab->item->SetParent(piece->item);
  }
  for (const std::string& name : opened) SetTabOpen(name, false, true);
}

void HOMMinigameTabbedJigsaw::Tick(float dt) {
  HOMMinigameJigsaw::Tick(dt);
  for (JIGSAW_TABSET* tab : tabs) UpdateTab(tab, dt);
}

bool HOMMinigameTabbedJigsaw::CanForceWin() {
  if (!HOMMinigameJigsaw::CanForceWin()) return false;
  // A moving page makes its pieces count as wrong, so a forced win waits for it.
  for (JIGSAW_TABSET* tab : tabs)
    if (IsTabAnimating(tab)) return false;
  return true;
}

void HOMMinigameTabbedJigsaw::Stop() {
  HOMMinigameJigsaw::Stop();
  // Freed last, so the page records still exist while the base stops.
  ClearTabs();
}

// ---- one page at a time

HOMMinigameGenTabbedJigsaw::HOMMinigameGenTabbedJigsaw(HOMRoom* owner) : HOMMinigameTabbedJigsaw(owner) {}

// The list borrows its pointers; the records are freed by the parent's destructor, which runs
// after this one.
HOMMinigameGenTabbedJigsaw::~HOMMinigameGenTabbedJigsaw() { orderedTabs.clear(); }

void HOMMinigameGenTabbedJigsaw::ReadOptions() {
  HOMMinigameTabbedJigsaw::ReadOptions();
  // Read here, used by UpdateTabPieces and Reset to hide a closed page's pieces along with it.
  hidePieces = GetParamFloat("HidePieces", -1.0f) > 0.0f;
}

void HOMMinigameGenTabbedJigsaw::ReadCustomData() {
  // The pages are made again: forget the old ones' order first.
  orderedTabs.clear();
  HOMMinigameTabbedJigsaw::ReadCustomData();
}

void HOMMinigameGenTabbedJigsaw::OnTabAdded(JIGSAW_TABSET* tab) {
  // Pages are numbered in the order they are added; currentTab and IndexOfTab refer to this list.
  if (std::find(orderedTabs.begin(), orderedTabs.end(), tab) == orderedTabs.end()) orderedTabs.push_back(tab);
}

HOMMinigameTabbedJigsaw::JIGSAW_TABSET* HOMMinigameGenTabbedJigsaw::CurrentTab() const {
  // An index of -1, as Stop leaves it, gives no page.
  if (currentTab < 0 || currentTab >= static_cast<int32_t>(orderedTabs.size())) return nullptr;
  return orderedTabs[static_cast<size_t>(currentTab)];
}

void HOMMinigameGenTabbedJigsaw::LayoutTabs() {
  currentTab = GetInitialTab();
  PrepareLayout();
  for (size_t i = 0; i < orderedTabs.size(); ++i) {
    JIGSAW_TABSET* tab = orderedTabs[i];
    tab->timer.Stop();
    // At most one page ends up open: the one at the initial index.
    tab->open = static_cast<int32_t>(i) == currentTab;
    AnimateTab(tab, true);
  }
}

// Choosing the current page does nothing, so a trigger cannot leave the game without an open page.
void HOMMinigameGenTabbedJigsaw::ToggleTab(JIGSAW_TRIGGER* trigger) {
  if (!trigger || trigger->tabName.empty()) return;
  // Resolved before currentTab changes, because subclasses answer names such as "next" relative to
  // it.
  const int32_t index = IndexOfTab(trigger->tabName);
  if (index < 0 || index == currentTab || index >= static_cast<int32_t>(orderedTabs.size())) return;
  if (JIGSAW_TABSET* current = CurrentTab()) {
    current->open = false;
    AnimateTab(current, false);
  }
  currentTab = index;
  JIGSAW_TABSET* tab = orderedTabs[static_cast<size_t>(index)];
  tab->open = true;
  AnimateTab(tab, false);
}

void HOMMinigameGenTabbedJigsaw::AnimateTab(JIGSAW_TABSET* tab, bool immediate) {
  if (!tab || !tab->item) return;
  HOMItem* item = tab->item;
  // A page laid out closed at once is hidden at once: sent off through the
  // animation it would cross the screen as the game opens and keep its
  // visible flag, so a restored room would show every page.
  const bool asked = itemAnim && (tab->open || !immediate);
  const bool taken = asked && (tab->open ? itemAnim->ShowItem(item, 0) : itemAnim->HideItem(item, 0));
  // When the animation takes the item it deals with showing or hiding; otherwise the visible flag
  // is switched here at once.
  if (!taken && item->Visible != tab->open) item->SetVisible(tab->open);
  UpdateTabPieces(tab, immediate);
}

int32_t HOMMinigameGenTabbedJigsaw::IndexOfTab(const std::string& name) {
  JIGSAW_TABSET* tab = FindTab(name);
  if (!tab || orderedTabs.empty()) return -1;
  const auto it = std::find(orderedTabs.begin(), orderedTabs.end(), tab);
  // Minus one stands for an unknown page, and ToggleTab ignores it.
  return it == orderedTabs.end() ? -1 : static_cast<int32_t>(it - orderedTabs.begin());
}

void HOMMinigameGenTabbedJigsaw::UpdateTabPieces(JIGSAW_TABSET* tab, bool immediate) {
  (void)immediate;
  if (!hidePieces || !tab || !tab->item) return;
  for (HOMItem* child : tab->item->Children) {
    // Uses the temporary flag, so a piece's own visible flag is not touched and it reappears when
    // the page opens.
    child->TempInvisible = !tab->open;
    child->UpdateVisibility(false);
  }
}

void HOMMinigameGenTabbedJigsaw::Reset(bool flag) {
  for (JIGSAW_TABSET* tab : orderedTabs) {
    if (!tab->item) continue;
    if (hidePieces) {
      const bool was = tab->open;
      // The page poses as open for a moment to clear the temporary hiding of its pieces. This has
      // to happen before the children are removed, since UpdateTabPieces reaches them through the
      // page.
      tab->open = true;
      UpdateTabPieces(tab, true);
      tab->open = was;
    }
    tab->item->RemoveAllChildren();
  }
  HOMMinigameJigsaw::Reset(flag);
  currentTab = 0;
  // After a reset the first page is open and the others are closed without an animation.
  for (size_t i = 0; i < orderedTabs.size(); ++i) {
    orderedTabs[i]->open = i == 0;
    AnimateTab(orderedTabs[i], true);
  }
}

void HOMMinigameGenTabbedJigsaw::Tick(float dt) {
  // Pages handed to the item animation may still carry their visible flag after hiding, so each is
  // checked once the base has ticked.
  HOMMinigameTabbedJigsaw::Tick(dt);
  for (JIGSAW_TABSET* tab : orderedTabs)
    if (tab) SettleTakenHide(tab->item, tab->open);
}

void HOMMinigameGenTabbedJigsaw::SettleTakenHide(HOMItem* item, bool shown) {
  // Waits until the animation has let go of the item; lowering the flag earlier would cut the
  // hiding short.
  if (!item || shown || !item->Visible || !item->TempInvisible || !itemAnim || itemAnim->IsItemBusy(item, 0)) return;
  item->SetVisible(false);
}

void HOMMinigameGenTabbedJigsaw::Stop() {
  // The list goes first, because the parent's Stop deletes the records it points to.
  orderedTabs.clear();
  currentTab = -1;
  HOMMinigameTabbedJigsaw::Stop();
}

// ---- scrolling through the pages

void HOMMinigameTabbedJigsawScroll::ReadOptions() {
  HOMMinigameGenTabbedJigsaw::ReadOptions();
  disableLoop = GetParamFloat("DisableLoop", -1.0f) > 0.0f;
  hideTriggers = GetParamFloat("HideTriggers", -1.0f) > 0.0f;
}

// Turns relative names into an index. With four pages and the last one (3) open, "next" gives 0,
// or 3 with DisableLoop, which ToggleTab ignores as the current page. These words are tested
// before the page names, so a page called "next" cannot be reached by its name.
int32_t HOMMinigameTabbedJigsawScroll::IndexOfTab(const std::string& name) {
  if (orderedTabs.empty()) return -1;
  if (name.empty()) return HOMMinigameGenTabbedJigsaw::IndexOfTab(name);
  const int32_t n = currentTab;
  const int32_t count = static_cast<int32_t>(orderedTabs.size());
  if (util::EqualsNoCase(name, "prev") || util::EqualsNoCase(name, "left")) {
    if (n != 0) return n - 1;
    return disableLoop ? 0 : count - 1;
  }
  if (util::EqualsNoCase(name, "next") || util::EqualsNoCase(name, "right")) {
    if (n + 1 != count) return n + 1;
    return disableLoop ? n : 0;
  }
  if (util::EqualsNoCase(name, "first")) return 0;
  if (util::EqualsNoCase(name, "last")) return count - 1;
  return HOMMinigameGenTabbedJigsaw::IndexOfTab(name);
}

void HOMMinigameTabbedJigsawScroll::ToggleTab(JIGSAW_TRIGGER* trigger) {
  const int32_t was = currentTab;
  HOMMinigameGenTabbedJigsaw::ToggleTab(trigger);
  // The usefulness of a trigger depends on currentTab, so the triggers are updated when the page
  // has really changed.
  if (currentTab != was) UpdateTriggers(false);
}

void HOMMinigameTabbedJigsawScroll::LayoutTabs() {
  HOMMinigameGenTabbedJigsaw::LayoutTabs();
  // Must follow the base call, which sets the current page that the triggers are compared with.
  UpdateTriggers(true);
}

void HOMMinigameTabbedJigsawScroll::Reset(bool flag) {
  HOMMinigameGenTabbedJigsaw::Reset(flag);
  UpdateTriggers(true);
}

void HOMMinigameTabbedJigsawScroll::Tick(float dt) {
  HOMMinigameGenTabbedJigsaw::Tick(dt);
  if (!hideTriggers) return;
  // A hidden trigger gets the same late clearing of its visible flag as a closed page.
  for (JIGSAW_TRIGGER* trigger : triggers)
    if (trigger) SettleTakenHide(trigger->item, IsTriggerUseful(trigger));
}

bool HOMMinigameTabbedJigsawScroll::IsTriggerUseful(JIGSAW_TRIGGER* trigger) {
  if (!hideTriggers) return true;
  const int32_t index = IndexOfTab(trigger->tabName);
  // A trigger leading nowhere or to the current page is useless: on the last page with DisableLoop
  // "next" resolves to that same page and its trigger is hidden.
  return index != -1 && index != currentTab;
}

void HOMMinigameTabbedJigsawScroll::UpdateTriggers(bool immediate) {
  for (JIGSAW_TRIGGER* trigger : triggers) {
    HOMItem* item = trigger->item;
    if (!item) continue;
    const bool show = IsTriggerUseful(trigger);
    if (!hideTriggers) {
      // Without HideTriggers a trigger that was hidden is simply brought back.
      if (!item->Visible) item->SetVisible(true);
      continue;
    }
    // A trigger the animation takes is finished with for now; a refusal or an immediate update
    // falls through to the plain flag.
    if (!immediate && itemAnim && (show ? itemAnim->ShowItem(item, 0) : itemAnim->HideItem(item, 0))) continue;
    if (item->Visible != show) item->SetVisible(show);
  }
}

// ---- the cube

std::string HOMMinigameTabbedJigsawCube::FaceName(int32_t face) {
  // The position in this list is the face number used as index into faces; GetInitialTab and
  // IndexOfTab rely on front being 0, right 1 and left 3.
  static const char* const kNames[kFaceCount] = {"front", "right", "back", "left", "bottom", "top"};
  return face >= 0 && face < kFaceCount ? kNames[face] : "invalid";
}

int32_t HOMMinigameTabbedJigsawCube::FaceIndex(const std::string& name) {
  for (int32_t face = 0; face < kFaceCount; ++face)
    if (!name.empty() && util::EqualsNoCase(name, FaceName(face))) return face;
  // One past the last face means that the name is no face; callers test for it before indexing.
  return kFaceCount;
}

// The game opens on the front page, or on the first page read if there is no front.
int32_t HOMMinigameTabbedJigsawCube::GetInitialTab() { return faces[0].tab ? faces[0].index : 0; }

void HOMMinigameTabbedJigsawCube::LayoutTabs() {
  // The table is rebuilt before the base call, because that call asks GetInitialTab, which reads
  // it. Pages not named after a face stay out of it but keep their place in orderedTabs.
  for (FACE& face : faces) face = FACE();
  for (size_t i = 0; i < orderedTabs.size(); ++i) {
    const int32_t face = FaceIndex(orderedTabs[i]->name);
    if (face < kFaceCount) faces[face] = {orderedTabs[i], static_cast<int32_t>(i)};
  }
  HOMMinigameTabbedJigsawScroll::LayoutTabs();
}

int32_t HOMMinigameTabbedJigsawCube::IndexOfTab(const std::string& name) {
  if (name.empty()) return -1;
  JIGSAW_TABSET* current = CurrentTab();
  bool onFace = false;
  for (const FACE& face : faces)
    if (current && face.tab == current) onFace = true;
  // A current page that is on no face scrolls in list order instead.
  if (!onFace) return HOMMinigameTabbedJigsawScroll::IndexOfTab(name);
  int32_t face = kFaceCount;
  if (util::EqualsNoCase(name, "left")) face = 3;
  else if (util::EqualsNoCase(name, "right")) face = 1;
  else if (util::EqualsNoCase(name, "up")) face = 2;
  else if (util::EqualsNoCase(name, "down")) face = 0;
  // On a face, other names such as "next", and faces without a page, lead nowhere. The directions
  // are fixed: "left" goes to the left face whichever face is current.
  if (face == kFaceCount || !faces[face].tab) return -1;
  return faces[face].index;
}

}  // namespace hom
