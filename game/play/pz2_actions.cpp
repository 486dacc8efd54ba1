/*
 * Implements the actions that the script keywords create, and registers them with the factory. A
 * Run checks its Var texts, item and room, logs and gives up when a needed one is missing, and
 * otherwise changes profile values, the map, the HUD or the achievements. Profile values carry the
 * state from one action to the next, so several actions read theirs first to see whether the work
 * is already done. GO_MAP with a question is the one that stays unfinished after Run: its two
 * answer callbacks hold the action's pointer and set done later.
 */
#include "game/play/pz2_actions.h"

#include "app/game_application.h"
#include "app/input_keyboard.h"
#include "base/log.h"
#include "core/utf.h"
#include "game/states/pz2_end_scene_state.h"
#include "game/states/pz2_game_state.h"
#include "game/ui/pz2_game_ui.h"
#include "game/states/pz2_map_state.h"
#include "game/ui/pz2_popups.h"
#include "game/app/pz2_profile.h"
#include "game/play/pz2_room.h"
#include "gameflow/achievements.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/data/map_data.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_map_obj.h"

namespace pz2 {

namespace {

constexpr const char* kMapState = "map";

bool InMap() {
  return util::EqualsNoCase(gameflow::GameFlowManager::Instance().GetCurrentStateName(), kMapState);
}

// Null without an application or when its achievements object is of another class, so callers have
// to test the result.
Achievements* AchievementSystem() {
  GameApp* app = GameApp::Instance();
  return app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr;
}

// The item flies to its HUD button; without an item or a room only the
// log says so.
void FlyToButton(hom::HOMAction& action, const char* transition, const char* noItem, const char* noRoom) {
  if (!action.item) {
    LOG(MSG_WARNING) << noItem;
    return;
  }
  if (!action.room) {
    LOG(MSG_WARNING) << noRoom;
    return;
  }
  action.room->PickUpItem(action.item, transition);
}

// 1 for the main game, 2 while the bonus chapter runs.
int32_t CurrentGameBit() { return PZ2IsInBonusChapter() ? kHintDeviceBonus : kHintDeviceMain; }

// Fits actions built from the three usual arguments. Those that take a further bool are registered
// with lambdas of their own.
template <class T>
void Add(hom::HOMActionFactory& factory, const char* keyword, bool replace = false) {
  factory.Register(
      keyword, [](hom::HOMItem* t, hom::ActionInfo* r, hom::HOMRoom* m) -> hom::HOMAction* { return new T(t, r, m); },
      replace);
}

}  // namespace

// Returned by reference so that a caller can switch it on. While it is false, Ctrl has no effect
// on the end of the game.
bool& PZ2EndGameDeveloperSwitch() {
  static bool on = false;
  return on;
}

void PZ2ActionPopup::Run() {
  done = true;
  if (Var1().empty() || Var2().empty()) {
    LOG(MSG_BADDATA) << "Popup need at least Var1 and Var2 set!";
    return;
  }
  PZ2PromptPopupIconUI::Entry entry;
  entry.message = Var1();
  entry.icon = Var2();
  // Var3 is optional and is passed on even when empty.
  entry.action = Var3();
  entry.room = room;
  PZ2PromptPopupIconUI::ShowEntry(entry);
}

// The answer callbacks hold a bare this, so a question still open has to be taken back before the
// action is gone.
PZ2ActionGoMap::~PZ2ActionGoMap() { Withdraw(); }

void PZ2ActionGoMap::Withdraw() {
  if (!questionOpen_) return;
  // Cleared before the call, so a second Withdraw does nothing: OnFinish and the destructor may
  // both come here for the same question.
  questionOpen_ = false;
  gameflow::UIPopupManager::Instance().WithdrawQuestion(question_);
}

void PZ2ActionGoMap::Run() {
  if (InMap()) {
    LOG(MSG_WARNING) << "Cannot go map because we are already in map!!";
    done = true;
    return;
  }
  if (Var1().empty()) {
    done = true;
    PZ2OpenMapScreen(nullptr, true);
    return;
  }
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  auto yes = [this](int32_t, ui::UIWidget*) {
    // The flag falls before the map opens. Should that end this action, Withdraw finds no question
    // left to take back.
    questionOpen_ = false;
    done = true;
    PZ2OpenMapScreen(nullptr, true);
  };
  auto no = [this](int32_t, ui::UIWidget*) {
    questionOpen_ = false;
    done = true;
  };
  if (!popups.ShowYesNo(util::ToWide(Var1()), yes, no, false, u"YES_TXT", u"NO_TXT")) {
    LOG(MSG_WARNING) << "Cannot ask to go to the map: no question box";
    done = true;
    return;
  }
  // The id is fetched straight after the question is shown, before another one could become the
  // last. done stays false from here until an answer comes.
  question_ = popups.GetLastQuestion();
  questionOpen_ = true;
}

void PZ2ActionGoMap::OnFinish() { Withdraw(); }

void PZ2ActionGoArea::Run() {
  done = true;
  if (!item) {
    LOG(MSG_WARNING) << "Cannot go area because we don't have a valid item!!";
    return;
  }
  if (!InMap()) {
    LOG(MSG_WARNING) << "Cannot go area because we are not in map!!";
    return;
  }
  hom::HOMMapAreaData* areas = hom::HOMMapAreaData::Instance();
  hom::MapAreaInfo* area = nullptr;
  // Var1 names the area directly, and an unknown name isn't followed by a search. Only an empty
  // Var1 makes the action look for the area its item belongs to.
  if (areas && !Var1().empty()) {
    area = areas->Find(Var1());
  } else if (areas) {
    for (hom::MapAreaInfo* candidate : areas->GetAreas()) {
      if (!candidate) continue;
      // The item may be any of the five items an area lists. The first area with a match wins, and
      // case doesn't matter.
      for (const std::string* name : {&candidate->item, &candidate->itemCurrent, &candidate->itemLocked,
                                      &candidate->itemTasks, &candidate->itemText})
        if (util::EqualsNoCase(*name, item->Name)) area = candidate;
      if (area) break;
    }
  }
  if (!area) {
    LOG(MSG_WARNING) << "Cannot go area because item does not have any MapAreaInfo!!";
    return;
  }
  PZ2SetMapAreaStateAt(area->index, true, true);
  // InMap compared the state's name, while this checks its type. The area's state is already set
  // by now, even if the cast gives null and nothing is entered.
  if (auto* map = dynamic_cast<hom::HOMMapObj*>(gameflow::GameFlowManager::Instance().GetCurrentState()))
    map->EnterArea(area, item);
}

void PZ2ActionOpenArea::Run() {
  done = true;
  if (Var1().empty()) {
    LOG(MSG_WARNING) << "Open/Close area action requires Var1 to be set!!";
    return;
  }
  PZ2SetMapAreaState(Var1(), open_, false);
  // Var2 counts only when opening. CLOSE_AREA ignores it and shows no popup.
  if (open_ && !Var2().empty()) PZ2MapUnlockPopup::Instance().Show(Var1(), Var2());
  PZ2GameUI& hud = PZ2GameUI::Instance();
  // The HUD is refreshed after the area's state has changed, so that it can show the new one.
  hud.UpdateMapButton(true);
  hud.RefreshMapHighlight();
}

void PZ2ActionEnableMap::Run() {
  done = true;
  if (PZ2GetProfileValue(kValueMapEnabled) > 0) {
    LOG(MSG_COMMENT) << "Map already enabled, ignoring another Enable Map action";
    return;
  }
  // FlyToButton only logs when the item or room is missing. The map is enabled below all the same,
  // so such a row loses the flight but not the feature.
  FlyToButton(*this, "go_map", "Enable map action requires a valid item!", "Enable map action requires a valid room!");
  PZ2SetProfileValue(kValueMapEnabled, 1);
  PZ2GameUI::Instance().UpdateMapButton(false);
}

void PZ2ActionEnableLocket::Run() {
  done = true;
  if (PZ2GetProfileValue(kValueLocketEnabled) > 0) {
    LOG(MSG_COMMENT) << "Locket already enabled, ignoring another Enable Locket action";
    return;
  }
  FlyToButton(*this, "go_locket", "Enable locket action requires a valid item!!",
              "Enable locket action requires a valid room!!");
  PZ2SetProfileValue(kValueLocketEnabled, 1);
  PZ2GameUI::Instance().UpdateLocketButton(false);
}

void PZ2ActionEnableClockwork::Run() {
  done = true;
  const int32_t value = PZ2GetProfileValue(kValueHintDevice);
  // The value holds one bit per game, so each game enables its clockwork by itself. With 1 stored,
  // a run in the bonus chapter gets 1 | 2 = 3, which differs, and goes on to store 3. The next run
  // there gets 3 | 2 = 3 and stops here.
  if ((value | CurrentGameBit()) == value) {
    LOG(MSG_COMMENT) << "Clockwork already enabled, ignoring another Enable Clockwork action";
    return;
  }
  FlyToButton(*this, "go_hint", "Enable Clockwork action requires a valid item!",
              "Enable Clockwork action requires a valid room!");
  PZ2SetProfileValue(kValueHintDevice, value | CurrentGameBit());
  PZ2GameUI::Instance().UpdateHintButton(true);
}

void PZ2ActionLocketFX::Run() {
  done = true;
  // Counts open requests instead of keeping an on/off flag: two starts and one stop leave 1. A
  // stop at 0 changes nothing, so the count isn't taken below zero by a stray one.
  const int32_t count = PZ2GetProfileValue(kValueLocketEffects);
  if (start_) PZ2SetProfileValue(kValueLocketEffects, count + 1);
  else if (count > 0) PZ2SetProfileValue(kValueLocketEffects, count - 1);
  PZ2GameUI::Instance().RefreshLocketFX();
}

void PZ2ActionEndGame::Run() {
  done = true;
  if (Var1().empty()) {
    LOG(MSG_WARNING) << "End game action requires Var1 to be set!!";
    return;
  }
  const bool bonus = PZ2IsInBonusChapter();
  const int32_t endedIndex = bonus ? kValueBonusChapterFinished : kValueMainGameFinished;
  // Read before the value is set at the end of Run. Var2's actions and the achievements belong to
  // the first ending only, separately for the main game and the bonus chapter.
  const bool ended = PZ2GetProfileValue(endedIndex) > 0;
  // Has to come before the conditions below, as one of them reads the play time.
  PZ2GameState::AddPlayTime();
  if (!ended) {
    if (room && !Var2().empty()) room->RunActions(Var2(), std::string(), false);
    if (Achievements* achievements = AchievementSystem()) {
      // The bonus chapter sets none of these keywords.
      if (!bonus) {
        const bool forced = PZ2EndGameDeveloperSwitch() && input::IsCtrlDown();
        achievements->SetKeyword("ach_finish_endgame");
        // Neither this keyword nor the one before it looks at forced: the difficulty has to be
        // really 2.
        if (PZ2GetProfileValue(kValueDifficulty) == 2) achievements->SetKeyword("ach_finish_hardcore");
        if (forced || PZ2GetProfileValue(kValueChapterHints) == 0) achievements->SetKeyword("achiev_nohint_chapter");
        if (forced || PZ2GetProfileValue(kValueGameHints) == 0) achievements->SetKeyword("achiev_nohint_all");
        if (forced || PZ2GetProfileValue(kValueGamesStarted) == 1) achievements->SetKeyword("achiev_all_straight");
        // 6 hours are 6 * 3600 = 21600 seconds, and the limit itself is too late: 21599 passes,
        // 21600 doesn't.
        if (forced || PZ2GetProfileValue(kValuePlayTime) < 21600) achievements->SetKeyword("ach_finish_6hours");
      }
    } else {
      LOG(MSG_ERROR) << "Failed to get achievement system on End Game action!!";
    }
  }
  // Written after the conditions, and harmless when already 1. The end scene starts on every run
  // with Var1 set, also for a game that has ended before.
  PZ2SetProfileValue(endedIndex, 1);
  PZ2StartEndScene(Var1());
}

void PZ2ActionUnhintItem::Run() {
  done = true;
  // The cast gives null for a null room too, so one test covers both a missing room and one of
  // another class.
  auto* gameRoom = dynamic_cast<PZ2Room*>(room);
  if (!gameRoom || !item) {
    LOG(MSG_BADDATA) << "UNHINT_ITEM requires valid room and item";
    return;
  }
  gameRoom->StopHintEffect(item, false);
}

void PZ2ActionTestChapterAchiev::Run() {
  done = true;
  // The count is kept before it is zeroed, since the test below needs the old one. END_GAME reads
  // the same value, so after this action it judges from zero again.
  const int32_t hints = PZ2GetProfileValue(kValueChapterHints);
  PZ2SetProfileValue(kValueChapterHints, 0);
  if (hints <= 0)
    if (Achievements* achievements = AchievementSystem()) achievements->SetKeyword("achiev_nohint_chapter");
}

void RegisterGameActions(hom::HOMActionFactory& factory) {
  // A second run (every completed loading registers) changes nothing: the
  // replaced keyword would otherwise move to the end of the list.
  if (factory.IsRegistered("SHOW_POPUP")) return;
  // The guard above takes this keyword as the sign that the whole set is registered, so it has to
  // stay in the list.
  Add<PZ2ActionPopup>(factory, "SHOW_POPUP");
  Add<PZ2ActionGoMap>(factory, "GO_MAP");
  Add<PZ2ActionGoArea>(factory, "GO_AREA");
  // OPEN_AREA and CLOSE_AREA share one class, and only the last argument tells them apart. The
  // locket effect's two keywords work the same way.
  factory.Register(
      "OPEN_AREA",
      [](hom::HOMItem* t, hom::ActionInfo* r, hom::HOMRoom* m) -> hom::HOMAction* {
        return new PZ2ActionOpenArea(t, r, m, true);
      },
      false);
  factory.Register(
      "CLOSE_AREA",
      [](hom::HOMItem* t, hom::ActionInfo* r, hom::HOMRoom* m) -> hom::HOMAction* {
        return new PZ2ActionOpenArea(t, r, m, false);
      },
      false);
  Add<PZ2ActionEnableMap>(factory, "ENABLE_GAMEMAP");
  Add<PZ2ActionEnableLocket>(factory, "ENABLE_LOCKET");
  factory.Register(
      "START_LOCKET_FX",
      [](hom::HOMItem* t, hom::ActionInfo* r, hom::HOMRoom* m) -> hom::HOMAction* {
        return new PZ2ActionLocketFX(t, r, m, true);
      },
      false);
  factory.Register(
      "STOP_LOCKET_FX",
      [](hom::HOMItem* t, hom::ActionInfo* r, hom::HOMRoom* m) -> hom::HOMAction* {
        return new PZ2ActionLocketFX(t, r, m, false);
      },
      false);
  Add<PZ2ActionEndGame>(factory, "END_GAME");
  // The only one with replace set, because the framework has this keyword already.
  Add<PZ2ActionAddInventory>(factory, "ADD_INVENTORY", true);
  Add<PZ2ActionUnhintItem>(factory, "UNHINT_ITEM");
  Add<PZ2ActionTestChapterAchiev>(factory, "TEST_CHAPTER_ACHIEV");
  Add<PZ2ActionEnableClockwork>(factory, "ENABLE_CLOCKWORK");
}

}  // namespace pz2
