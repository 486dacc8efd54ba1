/*
 * Plays back the round's correctSet as a demo, then compares the player's picks with it position
 * by position, and builds the keypad variant on the same machinery. BuildRound only asks for the
 * demo; Tick drives it, but first lets running glows, item actions and queued messages finish.
 * Demo steps and picks share the glows list, whose entries are borrowed pointers that Stop drops.
 * The keypad adds display slots and listens to clicks on the trigger and reset items, which light
 * up without counting as picks.
 */
#include "hom/minigame/selection/hom_minigame_simonsays.h"

#include <algorithm>

#include "core/string_util.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"

namespace hom {

// ---------------------------------------------------------------- simon says

HOMMinigameSimonSays::HOMMinigameSimonSays(HOMRoom* room) : HOMMinigameSelectionBase(room) {}

// Both options are off when absent, since the default of -1 fails the test; a value above zero
// turns them on.
void HOMMinigameSimonSays::SetInfo(const MinigameInfo* record) {
  HOMMinigameSelectionBase::SetInfo(record);
  disableDemo = GetParamFloat("DisableDemo", -1.0f) > 0.0f;
  resetTimerOff = GetParamFloat("ResetTimerOff", -1.0f) > 0.0f;
}

void HOMMinigameSimonSays::Stop() {
  glows.clear();
  HOMMinigameSelectionBase::Stop();
}

// An entry has at most one glow: lighting it again refills its time instead of adding a second
// record that would switch it off early.
void HOMMinigameSimonSays::Light(SELECTION_ENTRY* entry) {
  for (auto& glow : glows)
    if (glow.first == entry) {
      glow.second = kGlowTime;
      return;
    }
  glows.emplace_back(entry, kGlowTime);
}

void HOMMinigameSimonSays::SelectEntry(SELECTION_ENTRY* entry) {
  if (!entry) return;
  Light(entry);
  HOMMinigameSelectionBase::SelectEntry(entry);
}

void HOMMinigameSimonSays::ShowEntrySelected(SELECTION_ENTRY* entry, bool on) {
  // During the demo an entry without a sprite suffix has no lit picture to show, so its item runs
  // the DEMO_GLOW actions instead.
  if (inDemo && on && entry && entry->item && entry->spriteSuffix.empty()) {
    entry->item->RunActions("DEMO_GLOW");
    return;
  }
  HOMMinigameSelectionBase::ShowEntrySelected(entry, on);
}

void HOMMinigameSimonSays::BuildRound() {
  HOMMinigameSelectionBase::BuildRound();
  if (!disableDemo) demoPending = true;
}

void HOMMinigameSimonSays::SetEntriesActive(bool on) {
  for (SELECTION_ENTRY* entry : entries)
    if (entry->item) entry->item->SetActive(on);
}

// inDemo is raised just around this step, so that ShowEntrySelected can tell a demo flash from a
// player's pick.
void HOMMinigameSimonSays::ShowDemoStep() {
  if (demoIndex < 0 || static_cast<size_t>(demoIndex) >= correctSet.size()) return;
  SELECTION_ENTRY* entry = correctSet[static_cast<size_t>(demoIndex)];
  inDemo = true;
  if (entry->item) SignalCorrect(entry->item, true);
  ShowEntrySelected(entry, true);
  Light(entry);
  inDemo = false;
}

void HOMMinigameSimonSays::StartDemo() {
  if (disableDemo || IsDemoPlaying() || correctSet.empty()) return;
  demoPending = false;
  demoTimer.Restart();
  demoIndex = 0;
  ShowDemoStep();
}

// Runs one demo step per expiry of demoTimer. True tells Tick to hold back the normal selection
// play, which also covers the wait before the first step.
bool HOMMinigameSimonSays::DemoTick(float dt) {
  if (disableDemo || animRefreshPending) return false;
  demoTimer.Tick(dt);
  if (!demoTimer.IsExpired()) return true;
  if (demoPending) {
    // The first step is shown before the items are made inactive; they stay so until the last step
    // has had its time.
    StartDemo();
    SetEntriesActive(false);
    return true;
  }
  if (!IsDemoPlaying()) return false;
  ++demoIndex;
  // With three entries, indexes 0, 1 and 2 are shown; the next expiry makes the index 3, and the
  // demo ends with -1, the value IsDemoPlaying reads as idle.
  if (static_cast<size_t>(demoIndex) < correctSet.size()) {
    ShowDemoStep();
    demoTimer.Restart();
    return true;
  }
  demoIndex = -1;
  // A game whose picks stay lit shows the tune with the picks' own pictures;
  // left so, the tune would stand lit as if already played back. They go
  // dark at once, so the first pick is taken the moment the demo ends.
  if (!FadesPickGlows())
    for (SELECTION_ENTRY* entry : correctSet)
      if (entry->item && !entry->spriteSuffix.empty() && !IsSelected(entry)) {
        // The animation has to let go of the item before its plain image is put back.
        if (itemAnim) itemAnim->ForgetItem(entry->item, 0);
        entry->item->SetImage(entry->item->Name);
      }
  SetEntriesActive(true);
  if (!disableMessage && ShowsReadyMessage()) QueueMessage("SIMONSAYS_READY_MSG");
  return false;
}

// Works through two waits in a row: 0.5 seconds with the wrong picture, then 0.5 seconds with the
// plain one, so the round fails about a second after the bad click.
void HOMMinigameSimonSays::WrongTick(float dt) {
  if (!enableWrong || !wrongShowing) return;
  wrongShow.Tick(dt);
  if (!wrongShow.IsExpired()) return;
  // wrongShow stays expired during the second wait; this flag keeps the image from being set again
  // on every tick.
  if (!wrongImageBack) {
    if (wrongItem) wrongItem->SetImage(wrongItem->Name);
    wrongImageBack = true;
  }
  wrongLinger.Tick(dt);
  if (!wrongLinger.IsExpired()) return;
  if (FailsRoundOnWrong()) {
    // With resetAllRounds a mistake sends the player back to the first round, not just to the
    // start of this one.
    if (resetAllRounds) round = 0;
    roundOver = true;
    roundWon = false;
  }
  wrongShowing = false;
  wrongItem = nullptr;
}

void HOMMinigameSimonSays::Tick(float dt) {
  // Fading glows hold up everything below, the demo timer included. A demo step therefore lasts
  // about 0.75 seconds of glow plus 0.5 seconds of pause.
  if (FadesPickGlows() && !glows.empty()) {
    // Walks backwards so that erasing an element does not shift the ones still to be visited.
    for (size_t i = glows.size(); i-- > 0;) {
      glows[i].second -= dt;
      if (glows[i].second < 0.0f) {
        SELECTION_ENTRY* entry = glows[i].first;
        glows.erase(glows.begin() + static_cast<std::ptrdiff_t>(i));
        HOMMinigameSelectionBase::ShowEntrySelected(entry, false);
      }
    }
    HOMMinigameBase::Tick(dt);
    return;
  }
  // The next step waits until the actions started on the sequence's items, such as DEMO_GLOW, have
  // run out.
  for (SELECTION_ENTRY* entry : correctSet)
    if (entry->item && !entry->item->ActionQueue.empty()) {
      HOMMinigameBase::Tick(dt);
      return;
    }
  // A queued message is dealt with first; the demo does not advance while one is waiting.
  if (pendingMessage.empty() && DemoTick(dt)) {
    HOMMinigameBase::Tick(dt);
    return;
  }
  WrongTick(dt);
  HOMMinigameSelectionBase::Tick(dt);
}

int32_t HOMMinigameSimonSays::OnItemClick(HOMGameItem* click) {
  if (IsDemoPlaying()) return kNotHandled;
  return HOMMinigameSelectionBase::OnItemClick(click);
}

// The number of picks made is the index of the next right one: after two picks, correctSet[2] is
// clicked by an automator. Returns 0 when no hint can be given and 2 when one was.
int32_t HOMMinigameSimonSays::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false) || roundOver || round >= RoundCount() || selected.size() >= correctSet.size())
    return 0;
  SELECTION_ENTRY* next = correctSet[selected.size()];
  if (!next->item) return 0;
  AddAutomator(HOMMinigameAutomateClicks::Create(this, {next->item}, -1.0f, false));
  if (room) room->HintItem(next->item, 0);
  return 2;
}

// A second mistake is ignored while the first is still shown, so its timers are not restarted. An
// item named drum gets the image drum_wrong, and WrongTick later restores drum.
void HOMMinigameSimonSays::OnItemWrong(HOMItem* item) {
  if (wrongShowing) return;
  HOMMinigameSelectionBase::OnItemWrong(item);
  if (!enableWrong || !item || wrongItem) return;
  wrongShow.Restart();
  wrongLinger.Restart();
  wrongItem = item;
  wrongShowing = true;
  wrongImageBack = false;
  item->SetImage(item->Name + wrongSuffix);
}

// Counts by position: picks A, C, B against A, B, C give one correct here and two in
// CountWrongPicks.
int32_t HOMMinigameSimonSays::CountCorrectPicks() {
  int32_t n = 0;
  for (size_t i = 0; i < selected.size() && i < correctSet.size(); ++i)
    if (selected[i] == correctSet[i]) ++n;
  return n;
}

int32_t HOMMinigameSimonSays::CountWrongPicks() {
  int32_t n = 0;
  for (size_t i = 0; i < selected.size() && i < correctSet.size(); ++i)
    if (selected[i] != correctSet[i]) ++n;
  return n;
}

std::string HOMMinigameSimonSays::GetStartMessage() {
  return startMessage.empty() ? "SIMONSAYS_START_MSG" : startMessage;
}
std::string HOMMinigameSimonSays::GetCorrectMessage() {
  return correctMessage.empty() ? "SIMONSAYS_CORRECT_MSG" : correctMessage;
}
std::string HOMMinigameSimonSays::GetWrongMessage() {
  return wrongMessage.empty() ? "SIMONSAYS_WRONG_MSG" : wrongMessage;
}
std::string HOMMinigameSimonSays::GetWinMessage() { return winMessage.empty() ? "SIMONSAYS_WIN_MSG" : winMessage; }

// Compares with the slot after the last pick, so it has to be asked before the entry is added to
// selected.
bool HOMMinigameSimonSays::IsCorrectEntry(SELECTION_ENTRY* entry) {
  if (!entry || entry->decoy || selected.size() >= correctSet.size()) return false;
  return correctSet[selected.size()] == entry;
}

bool HOMMinigameSimonSays::IsRoundComplete() {
  if (selected.size() != correctSet.size()) return false;
  // When wrong picks are not kept, equal lengths are proof enough. The keypad keeps them, so 1, 3,
  // 2 against 1, 2, 3 has the right length but fails at the second position.
  if (!KeepsWrongPicks()) return true;
  for (size_t i = 0; i < selected.size(); ++i)
    if (selected[i] != correctSet[i]) return false;
  return true;
}

// ---------------------------------------------------------------- the UI

void HOMSimonSaysUI::ShowMessage(const std::u16string& text, const std::u16string& title) {
  gameflow::UIPopupManager::Instance().ShowPrompt(title, text, u"OK_TXT", {});
}

// ---------------------------------------------------------------- the keypad

HOMMinigameCodeSequence::~HOMMinigameCodeSequence() {
  if (subscribed) HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kClicked).Subscribe(this, nullptr);
}

void HOMMinigameCodeSequence::Start() {
  HOMMinigameSelectionBase::Start();
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kClicked).Subscribe(this, &OnAnyItemClicked);
  subscribed = true;
}

void HOMMinigameCodeSequence::Stop() {
  HOMMinigameSimonSays::Stop();
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kClicked).Subscribe(this, nullptr);
  subscribed = false;
}

// Calls the base version of ShowEntrySelected by name to bypass the demo handling, and Light makes
// Tick switch the picture off again. SelectEntry is not involved, so the code entered stays as it
// is.
void HOMMinigameCodeSequence::OnAnyItemClicked(HOMItem* item, void* owner, intptr_t) {
  auto* self = static_cast<HOMMinigameCodeSequence*>(owner);
  if (!self || !item || self->over) return;
  for (const auto& key : self->keyItems)
    if (key->item == item) {
      self->HOMMinigameSelectionBase::ShowEntrySelected(key.get(), true);
      self->Light(key.get());
      return;
    }
}

// Sorts a listed item into trigger or reset key, display slot, or neither; false leaves it to the
// caller. The key test comes first, so a reset item with a Display param does not become a slot.
bool HOMMinigameCodeSequence::HandleListedItem(const std::string& name, const ItemListEntry* listEntry) {
  HOMItem* item = room ? room->FindItem(name) : nullptr;
  if (!item) return false;
  bool isKeyItem = info && util::EqualsNoCase(info->triggerItem, name);
  if (!isKeyItem && holder)
    for (const auto& reset : holder->resetItems)
      if (reset && reset->item == item) isKeyItem = true;
  if (isKeyItem) {
    auto record = std::make_unique<SELECTION_ENTRY>();
    record->item = item;
    record->info = listEntry;
    if (customSprite && listEntry && !listEntry->customData.empty()) {
      const size_t open = listEntry->customData.find('[');
      // The suffix is the text before the bracket: _on[5] gives _on. Without a bracket find
      // returns npos and the whole text is used.
      record->spriteSuffix = listEntry->customData.substr(0, open);
    }
    keyItems.push_back(std::move(record));
    return true;
  }
  const std::string empty = listEntry ? listEntry->params.GetString("Display") : std::string();
  if (!empty.empty()) {
    auto display = std::make_unique<DISPLAY>();
    display->item = item;
    display->listEntry = listEntry;
    item->SetImage(empty);
    displays.push_back(std::move(display));
    return true;
  }
  return false;
}

// The slot is worked out after the base class has taken the pick: with three keys entered, the
// symbol goes to displays[2]. If there are fewer slots than picks, the key still counts but is not
// drawn.
void HOMMinigameCodeSequence::SelectEntry(SELECTION_ENTRY* entry) {
  HOMMinigameSimonSays::SelectEntry(entry);
  if (!entry || displays.size() < selected.size()) return;
  const std::string key = entry->info ? entry->info->params.GetString("Key") : std::string();
  if (key.empty()) return;
  if (HOMItem* slot = displays[selected.size() - 1]->item) slot->SetImage(key);
}

void HOMMinigameCodeSequence::ShowDisplayEmpty() {
  for (const auto& display : displays)
    if (display->item && display->listEntry) display->item->SetImage(display->listEntry->params.GetString("Display"));
}

void HOMMinigameCodeSequence::Solve() {
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return;
  }
  round = RoundCount();
  // The start index is read once, because SelectEntry makes selected grow during the loop. With
  // two of four keys entered, entries 2 and 3 are added.
  for (size_t i = selected.size(); i < correctSet.size(); ++i) SelectEntry(correctSet[i]);
}

void HOMMinigameCodeSequence::Reset(bool flag) {
  ShowDisplayEmpty();
  HOMMinigameSelectionBase::Reset(flag);
}

void HOMMinigameCodeSequence::OnRoundWon(bool last, bool wonRound) {
  if (!wonRound) ShowDisplayEmpty();
  HOMMinigameSelectionBase::OnRoundWon(last, wonRound);
}

// A failed trigger wipes the entry, so the slots return to their empty images and the player
// starts the code afresh.
void HOMMinigameCodeSequence::OnTriggerFailed(HOMItem* item) {
  HOMMinigameBase::OnTriggerFailed(item);
  Reset(false);
}

}  // namespace hom
