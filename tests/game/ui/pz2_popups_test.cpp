// The game's small popups over small panel files and a player of their own,
// frames of a fixed length: the pause's achievements button and its way to
// the main menu outside the game, prompts waiting their turn, the icon
// prompt shown without an entry forgetting the last one's follow-up, the
// map-unlock popup's own close being its cancel button and an unknown
// area's empty icon, the collectibles' count of fifty, and the difficulty
// popup's two modes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/bare_app.h"
#include "common/data_root.h"
#include "common/fake_clock.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "game/app/pz2_game_rms.h"
#include "game/ui/pz2_popups.h"
#include "game/app/pz2_profile.h"
#include "gameflow/achievements.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/core/hom_profile_data.h"
#include "hom/data/design_table.h"
#include "hom/data/map_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/play/room/hom_room.h"
#include "hom/root/hom_framework.h"
#include "hom/state/hom_game_state.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_checkbox.h"
#include "ui/widgets/ui_progress.h"

namespace {

using pz2::PZ2CollectiblesUI;
using pz2::PZ2DifficultyUI;
using pz2::PZ2MapUnlockPopup;
using pz2::PZ2PauseUI;
using pz2::PZ2PromptPopupIconUI;
using pz2::PZ2PromptPopupUI;

// Builds one widget entry of a panel file, ending in its own comma so that several results can
// simply be added together. Button("help") gives { Name = 'help', Pos = { 0.01, 0.01 }, Size = {
// 0.05, 0.05 } }, with the Children part left out. No Type is written, so message boxes and icons
// are made with it too. Sibling widgets made here share one position, which is why the tests fire
// events at a widget and never click at a point.
std::string Button(const std::string& name, const std::string& children = "") {
  return "{ Name = '" + name + "', Pos = { 0.01, 0.01 }, Size = { 0.05, 0.05 }" +
         (children.empty() ? "" : ", Children = { " + children + " }") + " },";
}

// Wraps the joined entries in the one top-level Panel table. The name given here is the one the
// tests later look the popup up by.
std::string PanelFile(const std::string& name, const std::string& children) {
  return "Panel = { Name = '" + name + "', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 }, Children = { " + children +
         " } }\n";
}

// An application with or without an achievement system.
class PopupApp : public testing_util::BareApp {
 public:
  explicit PopupApp(bool achievements) : BareApp(nullptr, "", "popups_test.log"), achievements_(achievements) {}
  // The flag passed to the constructor decides this: a new Achievements, or null for an
  // application that has no achievement system.
  AppAchievements* NewAchievements() override { return achievements_ ? new Achievements : nullptr; }
  // The application brings no store of its own, so each test that makes one installs the fixture's
  // store_ again after LoadConfig.
  GameRMS* NewRMS() override { return nullptr; }

 private:
  bool achievements_;
};

// Every test gets freshly written panel files, one player profile and newly registered popups. The
// popup and widget managers are process-wide singletons, so they are cleared both before and after
// a test.
class GamePopups : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears whatever an earlier test in the same process left in the singletons, before anything
    // is registered again.
    Reset();
    data_.Write("ui/pause.ui",
                PanelFile("pause", Button("settings") + Button("help") + Button("strategy_guide") +
                                       Button("achievements") + Button("main_menu") + Button("close_btn")));
    data_.Write("ui/prompt_popup.ui", PanelFile("prompt_popup", Button("messagebox") + Button("btn_ok")));
    data_.Write("ui/prompt_icon.ui",
                PanelFile("prompt_icon", Button("messagebox") + Button("icon") + Button("btn_ok")));
    // The bar has to be a real Progress widget, as the test reads its progress value; the count
    // beside it is a plain widget with text.
    data_.Write("ui/collectibles.ui", PanelFile("collectibles",
                                                "{ Name = 'progress', Type = 'Progress', Pos = { "
                                                "0.01, 0.1 }, Size = { 0.2, 0.02 } }," +
                                                    Button("progress_txt") + Button("close_btn")));
    std::string options;
    // Each difficulty option is a widget with a check box inside it, named after the option with
    // _cb added. The click goes to the option, the tick shows in the box.
    for (const char* option : PZ2DifficultyUI::kOptionNames)
      options += Button(option, "{ Name = '" + std::string(option) +
                                    "_cb', Type = 'CheckBox', Pos = { 0.0, 0.0 }, Size = { 0.01, 0.01 } }");
    data_.Write("ui/difficulty.ui", PanelFile("difficulty", options + Button("btn_ok") + Button("btn_close")));
    data_.Write("ui/map_unlock.ui", PanelFile("map_unlock", Button("message_txt") + Button("map_icon") +
                                                                Button("gomap_btn") + Button("cancel_btn")));
    // The table lists the garden alone, so any other area name, such as the attic used below, is
    // unknown to the map.
    data_.Write("infos/maparea.lua",
                "MapArea = { { Name = 'garden', Map = 'cottage', Item = 'map_garden', StartRoom = 'garden', Icon = "
                "'ui_img/icon_garden.png' } }");
    // The stock message box, for the difficulty's reminder.
    data_.Write("ui/prompt.ui", PanelFile("Prompt", Button("namebox") + Button("messagebox") + Button("btn_ok")));
    gameflow::UIPopupManager::Instance().RegisterPopup("ui/prompt.ui", "btn_ok");
    // The store must be loaded and installed before a profile is added; the difficulty tests keep
    // their values in that profile.
    store_.Load();
    GameRMS::SetInstance(&store_);
    ASSERT_TRUE(store_.AddProfile("Ann", "english", ""));
    // Comes last, when the panel files, the area table and the profile are all in place: the tests
    // expect to find the popups' widgets as soon as SetUp is done.
    pz2::RegisterGamePopups();
  }
  void TearDown() override {
    Reset();
    hom::DestroyTable<hom::HOMMapAreaData>();
    hom::HOMProfileData::Instance().DeleteAll();
    // The instance points at a member of this fixture, which is destroyed after TearDown, so the
    // pointer must be cleared here.
    GameRMS::SetInstance(nullptr);
  }
  // Drops the popups before the managers below them, and the widget manager last. The map-unlock
  // popup is a singleton of its own and needs its own Destroy.
  static void Reset() {
    PZ2MapUnlockPopup::Destroy();
    hom::HOMPopupContainer::Destroy();
    HOMPopupManager::Destroy();
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
  }
  // Fetches a registered popup as its own class. The cast is unchecked, so T must be the class
  // registered under that name. Letter case in the name does not matter: the tests use both PAUSE
  // and pause.
  template <class T>
  static T& Popup(const char* name) {
    hom::HOMPopupContainer::HOMPopupSet* set = hom::HOMPopupContainer::Instance().Find(name);
    EXPECT_NE(set, nullptr) << name;
    return *static_cast<T*>(set->popup);
  }
  // False for an unknown name or a popup without a panel as well as for a hidden one. Call Settle
  // first, so that an opening or closing panel has come to rest.
  static bool Shown(const char* name) {
    gameflow::UIPopup* p = gameflow::UIPopupManager::Instance().FindPopup(name);
    return p && p->panel && p->panel->IsVisible();
  }
  // Fires the left button's release straight at the widget, with no mouse position involved, so
  // overlapping widgets do not matter. A null widget fails the test, but the assertion returns
  // from this helper only and the caller goes on.
  static void Release(ui::UIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    widget->FireEvent(ui::UIWidget::kEventLmbRelease);
  }
  // Gives null for an unknown popup, which Release then reports as a failure.
  static ui::UIWidget* Widget(const char* popup, const char* name) {
    gameflow::UIPopup* p = gameflow::UIPopupManager::Instance().FindPopup(popup);
    return p ? p->FindWidget(name) : nullptr;
  }
  // Frames of a thirtieth of a second on the fake clock until the panels
  // stop moving.
  void Settle() {
    // Ninety frames of a thirtieth make three seconds, and they are run in full, whether or not
    // anything is still moving.
    for (int i = 0; i < 90; ++i) {
      // The popup manager's Update takes no time step, so the clock moves first; the two Ticks are
      // handed the same step as an argument.
      clock_.Advance(1.0 / 30.0);
      gameflow::UIPopupManager::Instance().Update();
      ui::UIManager::Instance().Tick(1.0f / 30.0f);
      HOMPopupManager::Instance().Tick(1.0f / 30.0f);
    }
  }

  testing_util::FakeClockScope clock_;
  testing_util::DataRoot data_;
  testing_util::TempDir saves_;
  hom::HOMFramework framework_;
  // The path comes from saves_, so saves_ must stay declared above this member: members are
  // initialised in the order of declaration.
  PZ2GameRMS store_{saves_.Path() + "/", "pz2.rms"};
};

// ------------------------------------------------------------------ pause

TEST_F(GamePopups, ThePausesAchievementsButtonShowsOnlyWithLiveAchievementsEachTimeItOpens) {
  PZ2PauseUI& pause = Popup<PZ2PauseUI>("PAUSE");
  ASSERT_NE(pause.GetAchievementsButton(), nullptr);
  EXPECT_TRUE(pause.enginePopup->countsAsOpen);
  struct Case {
    bool system;
    bool disabled;
    bool shown;
  };
  // The first case is repeated at the end, so the button must also disappear again after an
  // opening that showed it.
  for (const Case c :
       {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}, Case{false, false, false}}) {
    PopupApp app(c.system);
    app.LoadConfig("config.ini");
    GameRMS::SetInstance(&store_);
    // Without a system the cast gives null and there is nothing to disable.
    if (auto* achievements = dynamic_cast<Achievements*>(app.GetAchievements())) achievements->disabled = c.disabled;
    // Sets the button to the opposite of what is expected, so the check passes only if opening the
    // popup sets the visibility itself. In the third case it starts hidden and must end up
    // visible.
    pause.GetAchievementsButton()->SetVisible(!c.shown);
    hom::HOMPopupContainer::Instance().ShowPopup("pause");
    Settle();
    EXPECT_TRUE(Shown("pause"));
    EXPECT_EQ(pause.GetAchievementsButton()->IsVisible(), c.shown) << c.system << c.disabled;
    Release(Widget("pause", "close_btn"));
    Settle();
    EXPECT_FALSE(Shown("pause"));
  }
}

TEST_F(GamePopups, MainMenuOutsideTheGameOnlyClosesThePause) {
  ASSERT_EQ(HOMGameState::Current(), nullptr);
  hom::HOMPopupContainer::Instance().ShowPopup("pause");
  Settle();
  ASSERT_TRUE(Shown("pause"));
  Release(Widget("pause", "main_menu"));
  Settle();
  EXPECT_FALSE(Shown("pause"));
  // The panel being hidden is not enough: the popup's own record of being shown must be cleared
  // too.
  EXPECT_FALSE(Popup<PZ2PauseUI>("pause").shown);
}

// ----------------------------------------------------------------- prompts

TEST_F(GamePopups, ASecondPromptWaitsUntilTheFirstHasClosed) {
  hom::HOMPopupContainer& popups = hom::HOMPopupContainer::Instance();
  // Spelled with other capitals than the second call, yet both reach the same popup, or the second
  // would not have to wait.
  popups.ShowPopup("Prompt_Popup", "first");
  Settle();
  popups.ShowPopup("prompt_popup", "second");
  Settle();
  ui::UIWidget* box = Popup<PZ2PromptPopupUI>("prompt_popup").GetMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetText(), "first") << "the second waits";
  // Three seconds after the second call its text is still queued, so time alone does not bring it
  // up.
  EXPECT_EQ(popups.Find("prompt_popup")->waiting.size(), 1u);
  // One press closes the first prompt and lets the waiting one open in the same panel, so box
  // stays valid and now reads "second".
  Release(Widget("prompt_popup", "btn_ok"));
  Settle();
  EXPECT_TRUE(Shown("prompt_popup"));
  EXPECT_EQ(box->GetText(), "second");
  Release(Widget("prompt_popup", "btn_ok"));
  Settle();
  EXPECT_FALSE(Shown("prompt_popup"));
}

TEST_F(GamePopups, AnIconPromptShownWithoutAnEntryForgetsTheLastFollowUp) {
  PZ2PromptPopupIconUI& prompt = Popup<PZ2PromptPopupIconUI>("prompt_icon");
  EXPECT_EQ(prompt.GetCloseButtonName(), "btn_ok");
  EXPECT_TRUE(prompt.QueuesWhileShown());
  // A bare room is enough, since only its address is compared.
  hom::HOMRoom room;
  PZ2PromptPopupIconUI::ShowEntry({"MSG_ONE", "ui_img/icon_key_sm.png", "", &room});
  Settle();
  ASSERT_TRUE(Shown("prompt_icon"));
  EXPECT_EQ(prompt.GetMessageBox()->GetText(), "MSG_ONE");
  EXPECT_EQ(prompt.GetRoom(), &room);
  // An empty follow-up runs nothing when it closes.
  Release(Widget("prompt_icon", "btn_ok"));
  Settle();
  ASSERT_FALSE(Shown("prompt_icon"));

  PZ2PromptPopupIconUI::ShowEntry({"MSG_TWO", "ui_img/icon_key_sm.png", "SET_KEYWORD[two]", &room});
  Settle();
  EXPECT_EQ(prompt.GetAction(), "SET_KEYWORD[two]");
  // Taken down without its close hook, as a shutdown does: the follow-up
  // is still held.
  gameflow::UIPopupManager::Instance().FindPopup("prompt_icon")->HideNow();
  // This prompt queues while shown, so its shown state is cleared by hand after the panel is
  // hidden; otherwise the next text could be left waiting.
  prompt.ClearShown();
  hom::HOMPopupContainer::Instance().ShowPopup("prompt_icon", "MSG_THREE");
  Settle();
  EXPECT_EQ(prompt.GetMessageBox()->GetText(), "MSG_THREE");
  EXPECT_EQ(prompt.GetAction(), "") << "shown without an entry, the last follow-up is gone";
  EXPECT_EQ(prompt.GetRoom(), nullptr);
}

// -------------------------------------------------------------- map unlock

TEST_F(GamePopups, TheMapUnlocksOwnCloseIsItsCancelButtonAndAnUnknownAreaShowsNoIcon) {
  PZ2MapUnlockPopup& unlock = PZ2MapUnlockPopup::Instance();
  ASSERT_NE(unlock.GetIcon(), nullptr);
  unlock.Show("garden", "MAP_GARDEN_OPEN");
  Settle();
  ASSERT_TRUE(Shown("map_unlock"));
  EXPECT_EQ(unlock.GetMessage()->GetText(), "MAP_GARDEN_OPEN");
  EXPECT_EQ(unlock.GetIcon()->GetSprite(0).GetImageName(), "ui_img/icon_garden.png");
  int cancels = 0;
  ui::UIWidget* cancel = Widget("map_unlock", "cancel_btn");
  ASSERT_NE(cancel, nullptr);
  // The handler counts the press and then calls OnCancel itself, so that the popup still closes.
  cancel->SetEventHandler(ui::UIWidget::kEventLmbRelease, [&cancels, &unlock] {
    ++cancels;
    unlock.OnCancel();
  });
  EXPECT_TRUE(gameflow::UIPopupManager::Instance().CloseTopPopup(false, nullptr, true));
  Settle();
  EXPECT_EQ(cancels, 1) << "the popup's own close pressed the cancel button";
  EXPECT_FALSE(Shown("map_unlock"));

  // Shown right after the garden, so an icon left over from the last area would be noticed here.
  unlock.Show("attic", "MAP_ATTIC_OPEN");
  Settle();
  EXPECT_TRUE(Shown("map_unlock"));
  EXPECT_EQ(unlock.GetIcon()->GetSprite(0).GetImageName(), "") << "the map has no such area";
}

// ------------------------------------------------------------ collectibles

TEST_F(GamePopups, TheCollectiblesShowTheCountOfFiftyAndNeedAnAchievementSystem) {
  PZ2CollectiblesUI& collectibles = Popup<PZ2CollectiblesUI>("collectibles");
  ASSERT_NE(collectibles.GetProgress(), nullptr);
  ASSERT_NE(collectibles.GetProgressText(), nullptr);
  {
    // The inner block ends this application before the one with achievements is made.
    PopupApp app(false);
    app.LoadConfig("config.ini");
    GameRMS::SetInstance(&store_);
    testing_util::LogCapture log;
    hom::HOMPopupContainer::Instance().ShowPopup("collectibles");
    Settle();
    EXPECT_FALSE(Shown("collectibles"));
    EXPECT_TRUE(log.Contains("No achievements system!! Can't open collectibles popup!!"));
  }
  PopupApp app(true);
  app.LoadConfig("config.ini");
  GameRMS::SetInstance(&store_);
  auto* achievements = dynamic_cast<Achievements*>(app.GetAchievements());
  ASSERT_NE(achievements, nullptr);
  achievements->disabled = false;
  struct Case {
    int32_t count;
    float bar;
    const char* text;
  };
  // The bar is the count divided by fifty: 20 gives 0.4 and the text "20/50". The two ends, 0 and
  // 50, give an empty and a full bar.
  for (const Case c : {Case{0, 0.0f, "0/50"}, Case{20, 0.4f, "20/50"}, Case{50, 1.0f, "50/50"}}) {
    // The counter is set before the popup is shown, and each round closes it again, so each count
    // is checked on a fresh opening.
    achievements->SetCounter(PZ2CollectiblesUI::kCounter, c.count);
    hom::HOMPopupContainer::Instance().ShowPopup("collectibles");
    Settle();
    EXPECT_TRUE(Shown("collectibles"));
    EXPECT_FLOAT_EQ(collectibles.GetProgress()->GetProgress(false), c.bar) << c.count;
    EXPECT_EQ(collectibles.GetProgressText()->GetText(), c.text);
    Release(Widget("collectibles", "close_btn"));
    Settle();
  }
}

// -------------------------------------------------------------- difficulty

TEST_F(GamePopups, ANewGamesDifficultyHasAGreyInactiveOkUntilAPick) {
  PZ2DifficultyUI& difficulty = Popup<PZ2DifficultyUI>("difficulty");
  ASSERT_NE(difficulty.GetOkButton(), nullptr);
  EXPECT_EQ(difficulty.GetCloseButtonName(), "btn_close");
  for (int32_t i = 0; i < PZ2DifficultyUI::kOptions; ++i) {
    ASSERT_NE(difficulty.GetCheckBox(i), nullptr);
    EXPECT_FALSE(difficulty.GetCheckBox(i)->IsActive()) << "the box only shows the pick";
  }
  // A difficulty is already stored, yet the new game's mode must open with nothing picked.
  PZ2SetProfileValue(kValueDifficulty, 1);
  hom::HOMPopupContainer::Instance().ShowPopup("difficulty", "new");
  Settle();
  ASSERT_TRUE(Shown("difficulty"));
  EXPECT_FALSE(difficulty.IsChangeMode());
  EXPECT_EQ(difficulty.GetSelection(), -1);
  EXPECT_TRUE(difficulty.GetOkButton()->IsVisible());
  EXPECT_FALSE(difficulty.GetOkButton()->IsActive());
  EXPECT_EQ(difficulty.GetOkButton()->GetTextBlock().colour, PZ2DifficultyUI::kGreyColour);
  for (int32_t i = 0; i < PZ2DifficultyUI::kOptions; ++i) EXPECT_FALSE(difficulty.GetCheckBox(i)->IsChecked());
  // OK before a pick does nothing.
  difficulty.OnOK();
  Settle();
  EXPECT_FALSE(Shown(gameflow::UIPopupManager::kPromptName));

  Release(difficulty.GetOption(2));
  EXPECT_EQ(difficulty.GetSelection(), 2);
  EXPECT_TRUE(difficulty.GetOkButton()->IsActive());
  EXPECT_EQ(difficulty.GetOkButton()->GetTextBlock().colour, PZ2DifficultyUI::kOkColour);
  EXPECT_TRUE(difficulty.GetCheckBox(2)->IsChecked());
  EXPECT_FALSE(difficulty.GetCheckBox(0)->IsChecked());
  // In this mode OK stores the pick at once: the value is read before any frame has run.
  Release(difficulty.GetOkButton());
  EXPECT_EQ(PZ2GetProfileValue(kValueDifficulty), 2);
  EXPECT_EQ(PZ2GetProfileValue(kValueDifficultyChanges), 0) << "a new game's choice is no change";
  Settle();
  EXPECT_TRUE(Shown(gameflow::UIPopupManager::kPromptName)) << "the reminder follows";
}

// Each case stores a difficulty, opens the popup, may pick an option and closes it. Value and
// change counter are compared only after the close, since that is when a pick is stored.
TEST_F(GamePopups, TheChangeModeStoresOnlyANewDifficultyAndCountsIt) {
  PZ2DifficultyUI& difficulty = Popup<PZ2DifficultyUI>("difficulty");
  struct Case {
    int32_t stored;
    int32_t pick;  // -1: nothing touched
    int32_t expected;
    int32_t changes;
  };
  const Case cases[] = {
      {1, -1, 1, 0},  // closed untouched
      {1, 1, 1, 0},   // the same one picked
      {0, 2, 2, 1},   // a new one
      {7, -1, 7, 0},  // a value outside the three: nothing ticked, nothing changed
  };
  for (const Case& c : cases) {
    PZ2SetProfileValue(kValueDifficulty, c.stored);
    // The counter starts from zero in each case, so the expected number is that case's own.
    PZ2SetProfileValue(kValueDifficultyChanges, 0);
    hom::HOMPopupContainer::Instance().ShowPopup("difficulty", "CHANGE");
    Settle();
    ASSERT_TRUE(Shown("difficulty"));
    EXPECT_TRUE(difficulty.IsChangeMode());
    EXPECT_FALSE(difficulty.GetOkButton()->IsVisible());
    // Only the box whose index equals the stored value is ticked. For 7 no index matches, so all
    // stay empty.
    for (int32_t i = 0; i < PZ2DifficultyUI::kOptions; ++i)
      EXPECT_EQ(difficulty.GetCheckBox(i)->IsChecked(), i == c.stored) << c.stored;
    if (c.pick >= 0) Release(difficulty.GetOption(c.pick));
    EXPECT_EQ(PZ2GetProfileValue(kValueDifficulty), c.stored) << "stored only when the popup closes";
    Release(Widget("difficulty", "btn_close"));
    Settle();
    EXPECT_FALSE(Shown("difficulty"));
    EXPECT_EQ(PZ2GetProfileValue(kValueDifficulty), c.expected) << c.stored << " " << c.pick;
    // With 0 stored and 2 picked, the value becomes 2 and the counter 1; picking the stored 1
    // again leaves the counter at 0.
    EXPECT_EQ(PZ2GetProfileValue(kValueDifficultyChanges), c.changes) << c.stored << " " << c.pick;
  }
}

}  // namespace
