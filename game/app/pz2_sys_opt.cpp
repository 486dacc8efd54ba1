#include "game/app/pz2_sys_opt.h"

#include "app/game_application.h"
#include "base/log.h"
#include "core/script_constants.h"
#include "core/string_util.h"
#include "core/strman.h"
#include "dialog/dialog_data.h"
#include "game/play/pz2_actions.h"
#include "game/app/pz2_audio.h"
#include "game/ui/pz2_ce_bonus_ui.h"
#include "game/fx/pz2_crazy_eyes.h"
#include "game/fx/pz2_dialog_anim.h"
#include "game/app/pz2_data.h"
#include "game/minigames/pz2_flexui.h"
#include "game/play/pz2_indicator_action.h"
#include "game/play/pz2_intercept.h"
#include "game/minigames/pz2_bossfight_rule.h"
#include "game/fx/pz2_item_anims.h"
#include "game/fx/pz2_item_transitions.h"
#include "game/play/pz2_inventory.h"
#include "game/ui/pz2_journal_ui.h"
#include "game/wells/pz2_match_wells.h"
#include "game/minigames/pz2_hoguess_ui.h"
#include "game/minigames/pz2_minigame_kinds.h"
#include "game/minigames/pz2_minigame_ui.h"
#include "game/minigames/pz2_minigame_saves.h"
#include "game/ui/pz2_popups.h"
#include "game/app/pz2_profile.h"
#include "game/play/pz2_room.h"
#include "game/fx/pz2_room_transitions.h"
#include "game/fx/pz2_state_transitions.h"
#include "game/minigames/pz2_stickerbook_ui.h"
#include "game/states/pz2_tutorial.h"
#include "gameflow/achievements.h"
#include "gfx/dx9_graphics.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/minigame_data.h"
#include "hom/fx/hom_complex_light.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_res_man.h"
#include "hom/progress/hom_chapter_manager.h"
#include "hom/progress/hom_cutscene_bars.h"
#include "hom/progress/hom_journal.h"
#include "hom/progress/hom_story.h"
#include "hom/root/hom_kind_check.h"
#include "hom/state/hom_game_state.h"
#include "vfx/vfx_splash.h"

namespace {

// The difficulty's word in the texts' keys.
const char* DifficultyName(int32_t difficulty) {
  return difficulty == 1 ? "medium" : difficulty == 2 ? "hard" : "easy";
}

}  // namespace

PZ2SysOpt::PZ2SysOpt() {
  // Before any device exists: every device of the game is made multithreaded.
  Dx9Graphics::SetMultithreadedDevice(true);
  // Room pictures that also exist as localised sprite-set entries show the
  // entry.
  PreferSpriteSetEntries = true;
  PreferLocalizedSpriteEntriesOnly = true;
}

PZ2SysOpt::~PZ2SysOpt() = default;

void PZ2SysOpt::Init() {
  hom::HOMSysOpt::Init();
  PZ2SubsetSaveData::RegisterType();
  PZ2CombiswitchSaveData::RegisterType();
  // A room left gives its pictures back at the next room load: the read-ahead
  // brings a neighbour's pictures back decoded, and a few rooms' textures
  // kept at once would take more memory than the game may hold.
  hom::HOMRoomResMan::Instance().SetThreshold(1);
  // Last: the game keeps a journal, so every sub-game made from now on has one.
  hom::HOMJournal::SetFeatureOn(true);
}

void PZ2SysOpt::RegisterContent() {
  if (GameApp* app = GameApp::Instance()) {
    devMenuSetting_ = app->ReadConfigBool("DeveloperMenu", false);
    editingSetting_ = app->ReadConfigBool("DeveloperEditing", false);
  }
  // The framework's own kinds first: the game's registrations that take a
  // framework name over come after them.
  hom::HOMSysOpt::RegisterContent();
  // Each game state keeps its own rooms.
  hom::HOMRoomCache::Instance().SetPerStateMode(true);
  // Story pages turn by their buttons only, and the panel slides.
  hom::HOMStory::SkipStoryOnKey = false;
  hom::HOMStoryAnimSlideUpDown::Instance().Follow(hom::HOMStory::Instance(), true);
  HOMInteractionManager::Instance().LoadCursorTable(kCursorTable);
  // The game's script actions after the framework's keywords, then the
  // indicator action.
  // The framework's lights and gears keep their place before the game's
  // keywords, however late the effects layer registers them.
  hom::RegisterComplexMechanisms(hom::HOMActionFactory::Instance());
  pz2::RegisterGameActions(hom::HOMActionFactory::Instance());
  pz2::RegisterIndicatorAction(hom::HOMActionFactory::Instance());
  // The flexible minigame UI and the game's modules, then the minigame UIs
  // that live in the HUD's panels.
  pz2::RegisterFlexUI();
  pz2::RegisterMinigameUIs();
  pz2::RegisterHOGuessUIs();
  pz2::RegisterStickerBookUI();
  // The game's named popups: pause, the two prompts, collectibles and
  // difficulty.
  pz2::RegisterGamePopups();
  // The bonus menu, and with it every bonus popup, comes with the bonus content.
  if (GameApp* app = GameApp::Instance(); app && app->HasBonusContent()) pz2::RegisterBonusMenu();
  // The game's match-three and match-path wells.
  pz2::RegisterMatchWells();
  pz2::RegisterWellBlocks();
  // The game's minigame kinds, three of them over the framework's names.
  pz2::RegisterMinigameKinds();
  // The boss fight and its aiming rule "bossfight".
  pz2::RegisterBossfight();
  // The game's item flights, over the framework's inventory and found kinds.
  pz2::PZ2ItemTransitions::Register();
  // The game's minigame item animations "multiswap" and "runestart".
  pz2::RegisterItemAnims();
  // The game's ink-blot room transition.
  pz2::RegisterRoomTransitions();
  // Here the bonus menu's popup with bonus content, its well blocks, the
  // boss-fight rule and the strategy guide join the registries as their
  // classes come.
  // The state transitions: every engine kind lasts BASE_TRANSITION_TIME,
  // "fade_state" STATE_TRANSITION_TIME; the eyes that dart in minigames and
  // the dialog panel's "custom" animation.
  pz2::PZ2StateTransitions::SetBaseTime();
  pz2::PZ2StateTransitions::Register();
  pz2::PZ2CrazyEyes::Register();
  pz2::PZ2DialogUIAnim::Register();
  hom::HOMConsole::Init();
  // The scenes the player only watches keep the HUD and draw no bars of
  // their own: the scene's frame is its picture. They come and go twice as
  // fast as the framework's, and Escape or a click ends one.
  hom::HOMCutsceneBars& bars = hom::HOMCutsceneBars::Instance();
  bars.drawBars = false;
  bars.hideInterface = false;
  bars.speed = kCutsceneBarsSpeed;
  bars.holdTime = kCutsceneBarsHold;
  bars.skipKey = kCutsceneSkipKey;
  bars.clickSkips = true;
  bars.cursorName = kCutsceneCursor;
  // A chapter is announced by its story alone, without a card of its own.
  hom::HOMChapterManager::Instance().NoChapterPanel = true;
  // The splash blobs draw no picture unless they name one.
  vfx::SplashDefaultImage().clear();
  cutscene::DialogCharAnimData::SetDefaultEnterAnim(kDialogEnterAnim);
  cutscene::DialogCharAnimData::SetDefaultLeaveAnim(kDialogLeaveAnim);
  // The focus-lost popup is made the first time the game loses the focus.
  // The achievements come with the bonus content.
  if (GameApp* app = GameApp::Instance())
    if (auto* achievements = dynamic_cast<Achievements*>(app->GetAchievements())) {
      achievements->disabled = !app->HasBonusContent();
      if (!achievements->disabled) achievements->Tick(0.0f);
    }
  // The click intercept, once.
  pz2::PZ2Intercept::Install();
  // The dialogs' tables are read now rather than when the first dialog opens.
  cutscene::DialogSceneData::Instance();
  cutscene::DialogCharAnimData::Instance();
  // Every kind is registered now: a record naming none is found at the start.
  hom::CheckRecordKinds();
}

void PZ2SysOpt::Shutdown() {
  hom::HOMSysOpt::Shutdown();
  // Here the strategy guide shuts down, once the game has one.
  hom::HOMConsole::Shutdown();
}

bool PZ2SysOpt::ShowsDevMenu() { return devMenuSetting_ || AreCheatsAllowed(); }

// As long as a global hint shows.
float PZ2SysOpt::GetNoHintSeconds() { return script::GetConstantFloat("GLOBAL_HINT_TIME", 4.0f); }

hom::HOMAudio* PZ2SysOpt::NewAudio(const std::string& soundMapPath) { return new PZ2Audio(soundMapPath); }

hom::HOMRoom* PZ2SysOpt::NewRoom() { return new pz2::PZ2Room; }

void PZ2SysOpt::PreShutdown() {
  hom::HOMJournalUI::Destroy();
  HOMSysOpt::PreShutdown();
}

hom::HOMJournal* PZ2SysOpt::NewJournal() { return PZ2MakeJournal(); }
hom::HOMJournalUI* PZ2SysOpt::NewJournalUI() { return PZ2MakeJournalUI(); }

hom::HOMDragItem* PZ2SysOpt::NewDragItem() { return new pz2::PZ2DragItem; }

hom::HOMGoalManager* PZ2SysOpt::NewGoalManager() { return new pz2::PZ2GoalManager; }

hom::HOMInventory* PZ2SysOpt::NewInventory() { return new pz2::PZ2Inventory(InventoryOption()); }

hom::HOMTutorial* PZ2SysOpt::NewTutorial(HOMGameState* state) {
  if (!state) return nullptr;
  auto* tutorial = new pz2::PZ2Tutorial(state, state->GetName());
  tutorial->SetBusyTest([state] { return state->IsBusy(); });
  return tutorial;
}

hom::InventorySlot* PZ2SysOpt::NewInventorySlots(int32_t count) {
  if (count <= 0) {
    LOG(MSG_ERROR) << "--- PROGRAMMER ASSERT!!! ---";
    return nullptr;
  }
  // The game's slots, the first keeping kReservedSlotItem, come with the
  // inventory's slot record.
  return hom::HOMSysOpt::NewInventorySlots(count);
}

void PZ2SysOpt::ShowMinigameInstruction(hom::HOMMinigameBase* minigame, bool starting) {
  if (!minigame || !minigame->room || !minigame->info) return;
  std::string text = minigame->info->hintID;
  const int32_t difficulty = PZ2GetProfileValue(kValueDifficulty);
  if (difficulty != 0) {
    const std::string worded = text + "_" + DifficultyName(difficulty);
    if (lang::StrMan::Instance().HasText(worded)) text = worded;
  }
  minigame->room->ShowHintText(text, starting ? 1.0f : 4.0f, starting ? 0 : -1, 0);
}

void PZ2SysOpt::AddDefaultMinigameRules(hom::HOMMinigameBase* minigame, std::vector<std::string>& rules) {
  if (!minigame) return;
  if (minigame->modeValue == 1) rules.push_back("click_penalty");
  if (!minigame->info) return;
  if (const PZ2BossfightInfo* fight = PZ2BossfightData::Instance()->Find(minigame->GetName())) {
    const std::string aiming = "bossfight[" + fight->name + "]";
    // A row that names its aiming rule itself gets it once, from its row.
    if (!util::EqualsNoCase(util::Trim(minigame->info->rules), aiming)) rules.push_back(aiming);
  }
}

float PZ2SysOpt::GetMessageTime() {
  // Read once: the constant may change on disk, the run keeps its time.
  if (!hintTextTimeRead_) {
    hintTextTime_ = script::GetConstantFloat("SHOW_HINT_TIME", 4.0f);
    hintTextTimeRead_ = true;
  }
  return hintTextTime_;
}
