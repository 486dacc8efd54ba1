/*
 * Carries a chapter from its name to its announcement in two stages. StartChapter keeps the
 * chapter in chapter_ and, in one go, catches up the global hint, goal, items and keywords before
 * running the chapter's actions. The announcement then moves from the room change to the chapter
 * card to the cutscene, and each of these steps raises its own flag first, so a second trigger
 * does nothing. chapter_ blocks other starts until Reset clears it: when the card closes, when a
 * tutorial blocks the room change, at shutdown, or at once if there is no card.
 */
#include "hom/progress/hom_chapter_manager.h"

#include <algorithm>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_profile_data.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/goal_data.h"
#include "hom/data/room_data.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_story.h"
#include "ui/version_replacer.h"

namespace hom {

namespace {

// Sets a keyword term ("name" or "name[level]") that does not hold yet.
void CatchUpKeyword(HOMGameRMS& store, const std::string& term) {
  // Testing first leaves a term that already holds as it is, so a repeated catch-up adds nothing
  // for it.
  if (!term.empty() && !store.TestKeywords(term, false, nullptr)) store.SetKeywordList(term, false, nullptr, true);
}

// Whether a record bound to another chapter of the starting one's group is
// left out of the catch-up.
bool OtherChapterOfGroup(const std::string& named, const ChapterInfo& starting) {
  // A record bound to no chapter, or to the starting one, takes part in the catch-up.
  if (named.empty() || util::EqualsNoCase(named, starting.name)) return false;
  ChapterData* chapters = ChapterData::Instance();
  const ChapterInfo* other = chapters ? chapters->Find(named) : nullptr;
  // An unknown chapter name, or a chapter of a different group, does not leave the record out.
  // With A and B in one group and C in another, starting A skips records bound to B but still
  // catches up those bound to C.
  return other && other->groupHash == starting.groupHash;
}

}  // namespace

HOMChapterManager& HOMChapterManager::Instance() {
  static HOMChapterManager manager;
  return manager;
}

// The first Instance call builds the manager, so the event handlers are in place from then on.
HOMChapterManager::HOMChapterManager() { Subscribe(); }

HOMChapterManager::~HOMChapterManager() = default;

void HOMChapterManager::Subscribe() {
  // StartChapter comes here on each start, and the flag keeps the handlers from being added twice.
  if (subscribed_) return;
  subscribed_ = true;
  HOMPopupManager& popups = HOMPopupManager::Instance();
  popups.OnOverlayOpened.Subscribe(this, &OnOverlayOpening);
  popups.OnOverlayClosing.Subscribe(this, &OnOverlayClosing);
  // The room's name is known once it loaded, or when a cached one comes
  // back.
  HOMRoomCache::Instance().loaded.Subscribe(this, &OnRoomArrived);
  HOMRoomCache::Instance().activated.Subscribe(this, &OnRoomArrived);
}

void HOMChapterManager::Shutdown() {
  // The chapter is dropped even when the subscriptions are already gone.
  Reset();
  if (!subscribed_) return;
  subscribed_ = false;
  // The popup manager may no longer exist at this point, so it is asked for first.
  if (HOMPopupManager::Exists()) {
    HOMPopupManager::Instance().OnOverlayOpened.Unsubscribe(this);
    HOMPopupManager::Instance().OnOverlayClosing.Unsubscribe(this);
  }
  HOMRoomCache::Instance().loaded.Unsubscribe(this);
  HOMRoomCache::Instance().activated.Unsubscribe(this);
}

// The card's opening starts the cutscene. Overlays of other types, or a card opened while no
// chapter is being announced, are ignored.
void HOMChapterManager::OnOverlayOpening(HOMOverlay* overlay, void* self, intptr_t) {
  auto* manager = static_cast<HOMChapterManager*>(self);
  if (overlay && overlay->type == HOMOverlay::kTypeChapter && manager->chapter_) manager->StartChapterCutscene();
}

// The card's closing ends the announcement and lets another chapter start. RunEndActions needs
// chapter_, so it has to run before this event.
void HOMChapterManager::OnOverlayClosing(HOMOverlay* overlay, void* self, intptr_t) {
  auto* manager = static_cast<HOMChapterManager*>(self);
  if (overlay && overlay->type == HOMOverlay::kTypeChapter && manager->chapter_) manager->Reset();
}

void HOMChapterManager::OnRoomArrived(HOMRoom* room, void* self, intptr_t) {
  auto* manager = static_cast<HOMChapterManager*>(self);
  // While StartChapter forces the room, the arrival is ignored. Otherwise the card would come up
  // before the hints, goals, items and keywords are caught up; StartChapter shows it itself at its
  // end.
  if (manager->chapter_ && !manager->forcingRoom_ && room &&
      util::EqualsNoCase(room->GetName(), manager->chapter_->room))
    manager->ShowChapterOverlay();
}

// forcingRoom_ is left out because StartChapter puts it back itself, and subscribed_ because the
// handlers outlive a single chapter.
void HOMChapterManager::Reset() {
  chapter_ = nullptr;
  roomChangeDone_ = overlayShown_ = cutsceneStarted_ = false;
}

// The announcement comes last, after the catch-up and the actions. The result stays true even if
// the announcement is given up, for example because a tutorial blocks navigation.
bool HOMChapterManager::StartChapter(const std::string& name, bool reached, bool forceRoom) {
  // Shutdown removes the handlers, so a later start has to add them again; without them the
  // announcement would stop after its first step.
  Subscribe();
  if (chapter_) {
    LOG(MSG_WARNING) << "Already started chapter '" << chapter_->name << "', cannot start another chapter '" << name
                     << "' !!";
    return false;
  }
  ChapterData* chapters = ChapterData::Instance();
  ChapterInfo* chapter = chapters ? chapters->Find(name) : nullptr;
  if (!chapter) {
    LOG(MSG_BADDATA) << "Could not find data for chapter '" << name << "' !!";
    return false;
  }
  // From here on a nested start, such as one from a ChapterStarting handler or from the chapter's
  // own actions, is refused.
  chapter_ = chapter;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  // This is a warning only, and the chapter starts all the same.
  if (chapter->isCE && !(policy && policy->HasBonusContent()))
    LOG(MSG_WARNING) << "Warning -- starting a CE chapter '" << name << "' in a non-CE game!!";
  // Read before the new name is stored below, because "prev" must name the chapter being left.
  const ChapterInfo* previous = chapters->GetCurrentChapter();
  // Only a chapter the profile started counts as restarted: a new profile's
  // first chapter is current by default without having been started.
  HOMGameRMS* store = HOMGameRMS::Instance();
  std::string started;
  if (store)
    store->GetStringData().GetString(ChapterData::kStringSet, ChapterData::kStringEntry, started, nullptr, nullptr, 2);
  if (previous == chapter && util::EqualsNoCase(started, chapter->name))
    LOG(MSG_WARNING) << "Warning -- restarting the current chapter '" << name << "' !!";
  // Handlers run before the profile mode or the stored chapter changes, so they still see the old
  // state.
  ChapterStarting.Fire(chapter);
  SwitchProfileMode(*chapter);

  if (store) {
    GenStringData& strings = store->GetStringData();
    // Going from A to B stores A as "prev" and B as the current entry. Restarting B stores B in
    // both, and with no current chapter "prev" becomes empty.
    strings.SetString(ChapterData::kStringSet, "prev", previous ? previous->name : std::string());
    strings.SetString(ChapterData::kStringSet, ChapterData::kStringEntry, chapter->name);
  }
  HOMStateServices& states = HOMStateServices::Get();
  HOMGameState* state = states.CurrentState();
  if (forceRoom && !chapter->room.empty() && state) {
    // The earlier value is put back afterwards, not simply false, so an outer forced change would
    // keep its guard.
    const bool was = forcingRoom_;
    forcingRoom_ = true;
    states.ChangeRoomNow(state, chapter->room);
    // A failed load is logged and the start goes on; the room change at the end asks for the room
    // again.
    if (!states.CurrentRoomOf(state)) LOG(MSG_ERROR) << "Failed to force room load '" << chapter->room << "' !!";
    forcingRoom_ = was;
  }
  ApplyGlobalHint();
  ApplyGoal();

  if (HOMInventory* inventory = HOMInventory::Instance()) {
    for (const util::KeyCount& item : chapter->gainItems) {
      // A count of zero or less means one. With 3 wanted and 1 held, 2 are added; with 3 or more
      // held, nothing changes.
      const int32_t wanted = std::max(item.count, 1);
      const InventoryEntry* entry = inventory->FindEntry(item.name);
      const int32_t held = entry ? entry->count : 0;
      if (held >= wanted) continue;
      if (reached)
        LOG(MSG_WARNING) << "Warning!! Reached chapter '" << name << "' without enough of items '" << item.name
                         << "' !!";
      inventory->AddItem(item.name, true, wanted - held);
    }
    // Runs after the gains, so an item named in both lists is given first and then used.
    for (const std::string& item : chapter->usedItems) {
      const InventoryEntry* entry = inventory->FindEntry(item);
      if (!entry || entry->count <= 0) continue;
      if (reached)
        LOG(MSG_WARNING) << "Warning!! Reached chapter '" << name << "', item '" << item
                         << "' should have been completely used up!!";
      inventory->UseItem(item, true, true);
    }
  }
  if (store) {
    for (const util::KeyCount& keyword : chapter->keywords) {
      // Levels are only raised. A keyword wanted at 2 and held at 1 is set as "name[2]", while one
      // already at 3 is left alone.
      const int32_t wanted = std::max(keyword.count, 1);
      if (store->GetKeywordLevel(keyword.name) >= wanted) continue;
      if (reached)
        LOG(MSG_WARNING) << "Warning!! Reached chapter '" << name << "' without having keyword '" << keyword.name
                         << "' being set!!";
      store->SetKeywordList(keyword.name + "[" + std::to_string(wanted) + "]", false, nullptr, true);
    }
  }
  if (!chapter->actions.empty()) RunInActiveRoom(chapter->actions, "chapter actions");
  // Only a jump to the chapter runs these, and they come after the ordinary actions, so they can
  // build on what those did.
  if (!chapter->cheatActions.empty() && !reached) RunInActiveRoom(chapter->cheatActions, "chapter cheat actions");
  // If the chapter's room is already the current one, as after a forced load, this goes straight
  // on to the card.
  if (!chapter->room.empty()) ChangeToChapterRoom();
  else ShowChapterOverlay();
  // The local pointer is used because the announcement may already have finished and cleared
  // chapter_.
  ChapterStarted.Fire(chapter);
  return true;
}

void HOMChapterManager::SwitchProfileMode(ChapterInfo& chapter) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  // The switch needs the policy to allow it and a known room that names a sub-game; if either is
  // lacking, the profile stays where it is.
  if (!policy || !policy->SwitchesSubgameOnEnter() || chapter.room.empty()) return;
  RoomData* rooms = RoomData::Instance();
  const RoomInfo* room = rooms ? rooms->Find(chapter.room) : nullptr;
  if (!room || room->subgame.empty()) return;
  ProfileInfo* profile = HOMProfileData::Instance().GetCurrent();
  if (!profile) return;
  // A profile without an active sub-game counts as being in the default one, so a chapter room of
  // the default sub-game causes no switch.
  const std::string previous = profile->GetActive() ? profile->GetActive()->name : policy->GetDefaultSubgame();
  if (!previous.empty() && util::EqualsNoCase(previous, room->subgame)) return;
  // Handlers are told before the sub-game is selected, while the game state hears of it afterwards
  // and so finds the new one active.
  ProfileModeChanging.Fire(&chapter);
  profile->SelectSubgame(room->subgame);
  HOMStateServices& states = HOMStateServices::Get();
  if (HOMGameState* state = states.CurrentState()) states.ProfileModeChanged(state);
  LOG(MSG_COMMENT) << "Changing profile mode from '" << previous << "' to '" << room->subgame
                   << "' when starting chapter '" << chapter.name << "' ...";
}

// With no state or room the actions are dropped, not kept for later, and the caller carries on.
// The second argument only serves the log text.
void HOMChapterManager::RunInActiveRoom(const std::string& actions, const char* what) {
  HOMStateServices& states = HOMStateServices::Get();
  HOMGameState* state = states.CurrentState();
  if (!state) {
    LOG(MSG_ERROR) << "Error!! There is no active state to execute " << what << "!!";
    return;
  }
  HOMRoom* room = states.CurrentRoomOf(state);
  if (!room) {
    LOG(MSG_ERROR) << "Error!! There is no room loaded in the active state to execute " << what << "!!";
    return;
  }
  room->RunActions(actions, std::string(), false);
}

void HOMChapterManager::ChangeToChapterRoom() {
  if (roomChangeDone_ || !chapter_) return;
  // Raised before the checks below, so an attempt that fails is not repeated.
  roomChangeDone_ = true;
  HOMStateServices& states = HOMStateServices::Get();
  HOMGameState* state = states.CurrentState();
  if (!state) {
    LOG(MSG_ERROR) << "Error!! There is no active state for chapter room change!!";
    return;
  }
  HOMRoom* room = states.CurrentRoomOf(state);
  // No arrival needs waiting for when the player already stands in the room, so the card is shown
  // directly.
  if (chapter_->room.empty() || (room && util::EqualsNoCase(room->GetName(), chapter_->room))) {
    ShowChapterOverlay();
    return;
  }
  if (states.TutorialBlocksNavigation(state)) {
    LOG(MSG_ERROR) << "Cutscene unable to continue because tutorial blocks navigation!!";
    // Giving up clears the chapter, since otherwise no other could start.
    Reset();
    return;
  }
  // The card is not shown here. OnRoomArrived shows it once a room of this name is loaded or
  // activated.
  states.SetEntryRoom(state, chapter_->room, -1.0f, true);
}

void HOMChapterManager::ShowChapterOverlay() {
  if (overlayShown_ || !chapter_) return;
  // The room cache can report the same room as loaded and later as activated, and the flag keeps a
  // second card from being made.
  overlayShown_ = true;
  // The card runs the cutscene when it opens and the end actions at its end.
  if (HOMOverlay* card = HOMFxServices::Get().CreateChapterOverlay(chapter_)) {
    HOMPopupManager::Instance().AddOverlay(card, true, "", "", "");
    return;
  }
  // Without a chapter overlay of its own the announcement goes on at once:
  // the cutscene, then the end actions, and the chapter is done.
  LOG(MSG_COMMENT) << "Chapter '" << chapter_->name << "' has no chapter overlay; its cutscene and end actions run now";
  // Both calls need chapter_, so Reset has to come last.
  StartChapterCutscene();
  RunEndActions();
  Reset();
}

void HOMChapterManager::StartChapterCutscene() {
  if (cutsceneStarted_ || !chapter_) return;
  cutsceneStarted_ = true;
  HOMStateServices& states = HOMStateServices::Get();
  HOMGameState* state = states.CurrentState();
  if (!state) {
    LOG(MSG_ERROR) << "Error!! There is no active state for chapter cutscene to start!!";
    return;
  }
  HOMRoom* room = states.CurrentRoomOf(state);
  if (!room) {
    LOG(MSG_ERROR) << "Error!! There is no room in the active state for chapter cutscene to start!!";
    return;
  }
  if (!chapter_->cutscene.empty()) {
    auto* story = new HOMStoryOverlay(room);
    room->ShowMessage("", 0.1f, 9999);
    // The cutscene is handed over before the overlay is added, so the popup manager receives a
    // story that already has its content.
    story->Play(chapter_->cutscene, chapter_->cutsceneActions, std::string());
    HOMPopupManager::Instance().AddOverlay(story, true, "", "", "");
  } else if (!chapter_->cutsceneActions.empty()) {
    // The cutscene's actions are passed on with the cutscene, so without one they do not run and
    // are only logged.
    LOG(MSG_BADDATA) << "No cutscene was defined but there are CutsceneActions waiting to run!!";
  }
}

void HOMChapterManager::RunEndActions() {
  if (!chapter_ || chapter_->onEndActions.empty()) return;
  RunInActiveRoom(chapter_->onEndActions, "chapter end actions");
}

// Finds the chapter's hint in the table, sets the keywords of the records leading up to it, and
// makes it the current hint. With no hint named, or none found, the index goes back to the first
// record and no keywords are touched.
void HOMChapterManager::ApplyGlobalHint() {
  GlobalHintData* table = GlobalHintData::Instance();
  if (!table) return;
  auto resetIndex = [table] {
    // An empty table has no index 0 to go back to.
    if (table->GetHintCount() > 0) table->SetCurrentHint(0);
  };
  if (chapter_->globalHint.empty()) {
    resetIndex();
    return;
  }
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  int32_t target = -1;
  // The first record with this hint name wins.
  for (int32_t i = 0; i < table->GetHintCount(); ++i)
    if (util::EqualsNoCase(table->GetHintAt(i)->hint, chapter_->globalHint)) {
      target = i;
      break;
    }
  if (target < 0) {
    resetIndex();
    return;
  }
  // With the target at index 2, records 0 and 1 get both their include and exclude keywords, while
  // record 2 gets its include keywords only; setting its exclude keywords would rule out the hint
  // the chapter asks for.
  for (int32_t i = 0; i <= target; ++i) {
    const GlobalHintInfo* record = table->GetHintAt(i);
    if (!record->version.empty() && !UIVersionReplacer::Instance().TestConditions(record->version)) continue;
    if (OtherChapterOfGroup(record->chapter, *chapter_)) continue;
    for (const std::string& term : record->includeKeywords) CatchUpKeyword(*store, term);
    if (i < target)
      for (const std::string& term : record->excludeKeywords) CatchUpKeyword(*store, term);
  }
  table->SetCurrentHint(target);
}

// Brings the goals' keywords up to the chapter's goal, given as "set" or "set[goal]". Sets up to
// the target's index are caught up, and the target goal itself is left open.
void HOMChapterManager::ApplyGoal() {
  if (chapter_->goal.empty()) return;
  std::string setName = chapter_->goal;
  std::string goalName;
  if (const size_t open = setName.find('['); open != std::string::npos) {
    // "Harbour[ find key ]" gives the set "Harbour" and the goal "find key". If the closing
    // bracket is missing, the rest of the text is the goal. The goal is cut out first because
    // setName is shortened next.
    const size_t close = setName.find(']', open);
    goalName = util::Trim(setName.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
    setName = util::Trim(setName.substr(0, open));
  }
  GoalData* goals = GoalData::Instance();
  GoalSet* targetSet = goals ? goals->Find(setName) : nullptr;
  if (!targetSet) {
    LOG(MSG_BADDATA) << "Goal set '" << setName << "' for chapter '" << chapter_->name << "' was not found !!";
    return;
  }
  const GoalInfo* targetGoal = nullptr;
  if (!goalName.empty()) {
    for (const std::unique_ptr<GoalInfo>& goal : targetSet->goals)
      if (util::EqualsNoCase(goal->name, goalName)) {
        targetGoal = goal.get();
        break;
      }
    // An unknown goal is treated as if the set alone had been named.
    if (!targetGoal) LOG(MSG_BADDATA) << "Goal '" << goalName << "' was not found in group '" << setName << "' !!";
  }
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return;
  for (GoalSet* set : goals->GetRecords()) {
    // Sets are chosen by their index, not by their place in the list, so the loop skips later ones
    // instead of stopping.
    if (!set || set->index > targetSet->index) continue;
    bool stopped = false;
    for (const std::unique_ptr<GoalInfo>& goal : set->goals) {
      // A goal of another sub-game or chapter ends this set's catch-up.
      if ((!goal->subgame.empty() && !store->IsSubgameActive(goal->subgame, true)) ||
          OtherChapterOfGroup(goal->chapter, *chapter_)) {
        stopped = true;
        break;
      }
      for (const std::string& term : goal->includeKeywords) CatchUpKeyword(*store, term);
      // In earlier sets the target is never met, so their goals are covered in full. With target b
      // among a, b and c, the target set gets the include keywords of a and b.
      if (goal.get() == targetGoal) break;
    }
    // A stopped set keeps the include keywords set so far but gets no exclude keywords. When no
    // single goal is named, the target set is treated the same way, so its goals stay open.
    if (stopped || (!targetGoal && set == targetSet)) continue;
    for (const std::unique_ptr<GoalInfo>& goal : set->goals) {
      // Goals before the target are closed, the target and those after it are not: with target b
      // among a, b and c, only a gets its exclude keywords.
      if (goal.get() == targetGoal) break;
      for (const std::string& term : goal->excludeKeywords) CatchUpKeyword(*store, term);
    }
  }
}

}  // namespace hom
