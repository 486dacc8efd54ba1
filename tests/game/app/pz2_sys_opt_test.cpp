// The game's policy object: its stages as the application shell sees them
// (the script cache, the developer script reload, the background loader
// thread and the framework's console handler), its registrations and its
// answers to the framework.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/auto_reload.h"
#include "app/console.h"
#include "app/debug_menu.h"
#include "common/data_root.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "core/script_constants.h"
#include "core/state_cache.h"
#include "core/strman.h"
#include "game/app/pz2_data.h"
#include "game/minigames/pz2_flexui.h"
#include "game/minigames/pz2_minigame_ui.h"
#include "game/app/pz2_game_rms.h"
#include "game/app/pz2_profile.h"
#include "game/app/pz2_sys_opt.h"
#include "hom/progress/hom_chapter_manager.h"
#include "hom/progress/hom_cutscene_bars.h"
#include "hom/core/hom_profile_data.h"
#include "hom/data/map_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/ui/hom_minigame_flexui.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/play/room/hom_room.h"
#include "hom/root/hom_framework.h"
#include "res/background_loader.h"
#include "ui/ui_widget.h"

namespace {

// A policy of the framework's with the developer switches on.
class DeveloperPolicy : public hom::HOMSysOpt {
 public:
  bool UseScriptCache() override { return true; }
  bool ShowsDevMenu() override { return true; }
  int32_t GetReloadScriptsKey() override { return 0x4B; }  // K
};

bool HasHandlerOf(const void* owner) {
  for (const auto& h : console::Console::Instance().GetCommandHandlers())
    if (h.owner == owner) return true;
  return false;
}

TEST(PolicyStages, TheGamesPolicyRunsTheLoaderAndTheConsoleCommandsFromRegistrationToShutDown) {
  vfs::BackgroundLoader& loader = vfs::BackgroundLoader::Instance();
  ASSERT_FALSE(loader.IsStarted());
  auto* policy = new PZ2SysOpt;
  EXPECT_EQ(hom::HOMSysOpt::Instance(), policy);
  policy->Init();
  EXPECT_EQ(policy->GetStage(), hom::HOMSysOpt::kInitialised);
  EXPECT_FALSE(loader.IsStarted());

  policy->RegisterContent();
  EXPECT_EQ(policy->GetStage(), hom::HOMSysOpt::kContentRegistered);
  EXPECT_TRUE(loader.IsStarted());
  EXPECT_TRUE(HasHandlerOf(static_cast<hom::HOMConsole*>(policy)));
  // The flexible minigame UI borrows a HUD flex panel; its skip button
  // waits the game's delay, and the game's UI kinds replace the
  // framework's.
  {
    ui::UIWidget panel("minigame_panel");
    std::unique_ptr<hom::HOMMinigameUIBase> flex(
        hom::HOMMinigameUIFactory::Instance().Create("flexui[levers]", nullptr, &panel, false));
    auto* ui = dynamic_cast<pz2::PZ2GenFlexUI*>(flex.get());
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->kindParams, "levers");
    std::unique_ptr<hom::HOMFlexUIModule> skip(hom::HOMFlexUIModuleFactory::Instance().Create("skip", ui));
    auto* module = dynamic_cast<pz2::PZ2FlexUISkipModule*>(skip.get());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetSaveKey(), "pz2_skip_savedata");
    EXPECT_EQ(module->GetReadyEffectFile(), "effects/fx_hint.p2d");
    EXPECT_FLOAT_EQ(module->GetSkipDelay(), 15.0f);
    for (const char* kind : {"skiptime", "instruction", "ho_pair", "ho_inv_tooltip"}) {
      std::unique_ptr<hom::HOMFlexUIModule> made(hom::HOMFlexUIModuleFactory::Instance().Create(kind, ui));
      EXPECT_NE(made, nullptr) << kind;
    }
    std::unique_ptr<hom::HOMMinigameUIBase> generic(
        hom::HOMMinigameUIFactory::Instance().Create("ui_generic", nullptr, &panel, false));
    EXPECT_NE(dynamic_cast<pz2::PZ2GenUI*>(generic.get()), nullptr);
  }
  // The framework's handler sees lines and leaves them to Lua.
  console::Console::Instance().Execute("x = 1");

  // The scenes the player only watches keep the game screen and draw no
  // bars, come twice as fast, hold a tenth of a second, end on Escape or a
  // click and show the "noninteract" pointer; a chapter shows no card of
  // its own.
  const hom::HOMCutsceneBars& bars = hom::HOMCutsceneBars::Instance();
  EXPECT_FALSE(bars.drawBars);
  EXPECT_FALSE(bars.hideInterface);
  EXPECT_FLOAT_EQ(bars.speed, 2.0f);
  EXPECT_FLOAT_EQ(bars.holdTime, 0.1f);
  EXPECT_EQ(bars.skipKey, 27);
  EXPECT_TRUE(bars.clickSkips);
  EXPECT_FALSE(bars.anyKeySkips);
  EXPECT_EQ(bars.cursorName, "noninteract");
  EXPECT_TRUE(hom::HOMChapterManager::Instance().NoChapterPanel);

  // The developer reload is on a Ctrl+Alt key; the menu entry waits for a
  // policy that shows the developer menu.
  const AutoReload::ReloadData* binding = AutoReload::Instance().FindBinding(0x52);
  ASSERT_NE(binding, nullptr);
  EXPECT_NE(binding->callback, nullptr);
  EXPECT_EQ(dd::DebugMenu::Instance().FindEntry("Reload scripts", "System"), nullptr);

  // No pre-shut-down ran (no application): the shut-down stops the loader.
  policy->Shutdown();
  EXPECT_EQ(policy->GetStage(), hom::HOMSysOpt::kShutdown);
  EXPECT_FALSE(loader.IsStarted());
  EXPECT_FALSE(HasHandlerOf(static_cast<hom::HOMConsole*>(policy)));
  delete policy;
  EXPECT_EQ(hom::HOMSysOpt::Instance(), nullptr);
}

TEST(PolicyStages, DeveloperSwitchesTurnOnTheScriptCacheAndTheReloadEntry) {
  script::StateCache& cache = script::StateCache::Instance();
  const bool wasEnabled = cache.IsEnabled();
  DeveloperPolicy policy;
  policy.Init();
  EXPECT_TRUE(cache.IsEnabled());
  policy.RegisterContent();
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  const dd::DebugMenu::Entry* entry = menu.FindEntry("Reload scripts", "System");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->order, hom::HOMSysOpt::kReloadScriptsOrder);
  EXPECT_FALSE(entry->closeAfterAction);
  ASSERT_NE(entry->action, nullptr);
  entry->action(entry->userData, entry->argument);
  EXPECT_NE(AutoReload::Instance().FindBinding(0x4B), nullptr);
  EXPECT_FALSE(vfs::BackgroundLoader::Instance().IsStarted()) << "the framework reads no rooms ahead by default";
  menu.RemoveEntry("Reload scripts", "System");
  policy.Shutdown();
  if (!wasEnabled) cache.ClearAndDisable();
}

}  // namespace

namespace {

// A room that writes down the hint texts it is asked to show.
class HintRoom : public hom::HOMRoom {
 public:
  void ShowHintText(const std::string& key, float seconds, int32_t number, int32_t explicitFlag) override {
    shown.push_back({key, seconds, number, explicitFlag});
  }
  struct Shown {
    std::string key;
    float seconds;
    int32_t number;
    int32_t explicitFlag;
  };
  std::vector<Shown> shown;
};

class PlainMinigame : public hom::HOMMinigameBase {
 public:
  using HOMMinigameBase::HOMMinigameBase;
  bool CheckFinished() override { return false; }
  void UpdateUI() override {}
  void Solve() override {}
};

// The game's policy, a store with one player, a text table and the data
// folder's tables.
class PZ2PolicyAnswers : public ::testing::Test {
 protected:
  void SetUp() override {
    store_.Load();
    GameRMS::SetInstance(&store_);
    ASSERT_TRUE(store_.AddProfile("Ann", "english", ""));
    info_.name = "crab_fight";
    info_.hintID = "K";
    lang::StrMan::Instance().Clear();
  }
  void TearDown() override {
    // The players go while the framework and the policy that made their
    // records are still here: the profile list outlives the test.
    hom::HOMProfileData::Instance().DeleteAll();
    GameRMS::SetInstance(nullptr);
    lang::StrMan::Instance().Clear();
    hom::DestroyTable<PZ2BossfightData>();
    hom::DestroyTable<hom::HOMMapAreaData>();
  }

  testing_util::DataRoot data_;
  testing_util::TempDir saves_;
  hom::HOMFramework framework_;
  PZ2GameRMS store_{saves_.Path() + "/", "pz2.rms"};
  PZ2SysOpt policy_;
  hom::MinigameInfo info_;
};

TEST_F(PZ2PolicyAnswers, TheMinigameTextTakesTheDifficultysWordingWhenTheTableHasIt) {
  HintRoom room;
  PlainMinigame minigame(&room);
  minigame.info = &info_;
  struct Case {
    const char* what;
    int32_t difficulty;
    bool hardText;  // the table has "K_hard"
    bool starting;
    std::string key;
    float seconds;
    int32_t number;
  };
  const Case cases[] = {
      {"hard, with its wording, starting", 2, true, true, "K_hard", 1.0f, 0},
      {"hard, with its wording, ticking", 2, true, false, "K_hard", 4.0f, -1},
      {"hard without its wording", 2, false, false, "K", 4.0f, -1},
      {"medium has no wording", 1, true, true, "K", 1.0f, 0},
      {"easy is always the plain key", 0, true, false, "K", 4.0f, -1},
  };
  lang::StrMan::Instance().Insert("K_easy", new lang::StrEntry{u"easy words", "K_easy"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.hardText && !lang::StrMan::Instance().HasText("K_hard"))
      lang::StrMan::Instance().Insert("K_hard", new lang::StrEntry{u"hard words", "K_hard"});
    if (!c.hardText) {
      lang::StrMan::Instance().Clear();
      lang::StrMan::Instance().Insert("K_easy", new lang::StrEntry{u"easy words", "K_easy"});
    }
    PZ2SetProfileValue(kValueDifficulty, c.difficulty);
    room.shown.clear();
    policy_.ShowMinigameInstruction(&minigame, c.starting);
    ASSERT_EQ(room.shown.size(), 1u);
    EXPECT_EQ(room.shown[0].key, c.key);
    EXPECT_FLOAT_EQ(room.shown[0].seconds, c.seconds);
    EXPECT_EQ(room.shown[0].number, c.number);
    EXPECT_EQ(room.shown[0].explicitFlag, 0);
  }
  // Nothing without data or without a room.
  room.shown.clear();
  minigame.info = nullptr;
  policy_.ShowMinigameInstruction(&minigame, true);
  PlainMinigame roomless(nullptr);
  roomless.info = &info_;
  policy_.ShowMinigameInstruction(&roomless, true);
  EXPECT_TRUE(room.shown.empty());
}

TEST_F(PZ2PolicyAnswers, DefaultRulesAreTheClickPenaltyAndTheBossFightOfTheMinigamesRow) {
  data_.Write("infos/bossfight.lua", "Bossfight = { { Name = 'CRAB_FIGHT' } }\n");
  HintRoom room;
  struct Case {
    const char* what;
    int32_t mode;
    const char* name;  // null: no data
    std::vector<std::string> rules;
    const char* ownRules = "";  // the row's own "Rules"
  };
  const Case cases[] = {
      {"mode 1", 1, "shell_game", {"click_penalty"}},
      {"mode 2", 2, "shell_game", {}},
      {"a boss fight's row", 0, "crab_fight", {"bossfight[CRAB_FIGHT]"}},
      {"both", 1, "crab_fight", {"click_penalty", "bossfight[CRAB_FIGHT]"}},
      {"no data", 1, nullptr, {"click_penalty"}},
      {"a boss fight's row that names its rule itself", 0, "crab_fight", {}, "bossfight[CRAB_FIGHT]"},
      {"a row naming another fight", 0, "crab_fight", {"bossfight[CRAB_FIGHT]"}, "bossfight[EEL_FIGHT]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlainMinigame minigame(&room);
    hom::MinigameInfo info;
    if (c.name) {
      info.name = c.name;
      info.rules = c.ownRules;
      minigame.info = &info;
    }
    minigame.modeValue = c.mode;
    std::vector<std::string> rules;
    policy_.AddDefaultMinigameRules(&minigame, rules);
    EXPECT_EQ(rules, c.rules);
  }
}

TEST_F(PZ2PolicyAnswers, TheHintTextTimeIsReadOnceAndSlotsNeedACount) {
  data_.Write("infos/constants.lua", "Constants = { { Name = 'SHOW_HINT_TIME', Data = 6 } }\n");
  script::ScriptConstants::Instance().Load();
  EXPECT_FLOAT_EQ(policy_.GetMessageTime(), 6.0f);
  data_.Write("infos/constants.lua", "Constants = { { Name = 'SHOW_HINT_TIME', Data = 9 } }\n");
  script::ScriptConstants::Instance().Load();
  EXPECT_FLOAT_EQ(policy_.GetMessageTime(), 6.0f) << "a changed constant waits for the next run";
  data_.Write("infos/constants.lua", "");
  script::ScriptConstants::Instance().Load();

  testing_util::LogCapture log;
  EXPECT_EQ(policy_.NewInventorySlots(0), nullptr);
  EXPECT_EQ(policy_.NewInventorySlots(-3), nullptr);
  EXPECT_EQ(log.Count("--- PROGRAMMER ASSERT!!! ---"), 2u);
  // The game's fixed answers where they differ from the framework's.
  EXPECT_FALSE(policy_.StartMusicOnInit());
  EXPECT_TRUE(policy_.CanUseItemOn(1));
  EXPECT_TRUE(policy_.CanUseItemOn(2));
  EXPECT_EQ(policy_.GetMinigameUIDefault(), "down");
  EXPECT_EQ(policy_.GetFoundItemTransition(), "found_item_ui");
  EXPECT_FALSE(policy_.IsEditingAllowed());
  // "DeveloperEditing = true" in config.ini: the framework's rule.
  policy_.SetDeveloperEditing(true);
  EXPECT_EQ(policy_.IsEditingAllowed(), policy_.AreCheatsAllowed());
  policy_.SetDeveloperEditing(false);
  EXPECT_TRUE(policy_.UseSwapSave());
  EXPECT_TRUE(policy_.PreloadRoomLinks());
  // The four switches the framework answers no to.
  hom::HOMSysOpt& framework = policy_;
  EXPECT_FALSE(framework.hom::HOMSysOpt::SkipsCheckpointOnClick());
  EXPECT_FALSE(framework.hom::HOMSysOpt::InventoryUsesSecondAdd());
  EXPECT_FALSE(framework.hom::HOMSysOpt::KeepsFirstListIndex());
  EXPECT_FALSE(framework.hom::HOMSysOpt::UsesListOwnerRoom());
  EXPECT_TRUE(framework.SkipsCheckpointOnClick());
  EXPECT_TRUE(framework.InventoryUsesSecondAdd());
  EXPECT_TRUE(framework.KeepsFirstListIndex());
  EXPECT_TRUE(framework.UsesListOwnerRoom());
}

}  // namespace
