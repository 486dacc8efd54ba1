// The in-game interface on a small game screen: a panel sliding out turned
// round where it is, the minigame panels shown one at a time beside the
// bars, the flex panels lent out while free, indexes outside the sixteen
// panels ignored, and the message's priorities over its time. With a
// player's profile: the objective fading in and out over a tenth of its
// time each with its sound a quarter second in, the goals panel held open
// by a change, the collectibles' counter restarted by a second find, and
// entering again without doubling a subscription; and the hint button's
// clockwork clips, the bonus chapter's own among them. The HUD's clocks
// stand still under a registered popup while the panels slide; the
// difficulty turns the goals, the hint and the objective off; the hint's
// answers and the minigames counted for hints; the tooltips over the hint
// button and over a low widget; the objective waiting under another panel;
// the instructions panel and its click anywhere; and the bonus chapter's
// power pictures.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/data_root.h"
#include "common/temp_dir.h"
#include "core/script_constants.h"
#include "game/app/pz2_game_rms.h"
#include "game/ui/pz2_game_ui.h"
#include "game/play/pz2_intercept.h"
#include "game/play/pz2_hint.h"
#include "game/app/pz2_profile.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/minigame/minigame_fakes.h"
#include "hom/core/hom_profile_data.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/map_data.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/data/goal_data.h"
#include "hom/progress/hom_cutscene_bars.h"
#include "hom/progress/hom_goal_manager.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_journal.h"
#include "hom/progress/hom_story.h"
#include "hom/root/hom_framework.h"
#include "hom/state/hom_game_state.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_videowidget.h"

namespace {

using pz2::PZ2GameUI;

// The bare screen for the tests that need no player: a panel file with every HUD panel in it at
// one place and size, and the message's widget. SetUp writes the file, then builds the HUD from
// it, so each test starts with a HUD whose panels are found by their own names.
class PZ2GameUIPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    // The UI manager is one object for the whole test program, so panels left by an earlier test
    // would still be in it; it is emptied before and after.
    ui::UIManager::Instance().Reset();
    std::string children;
    // The names come from the HUD's own table, so the file follows it when a panel is renamed or
    // added. With y 0.5 and height 0.25, a panel that hides below goes down to 0.75.
    for (int i = 0; i < PZ2GameUI::kPanelCount; ++i)
      children +=
          std::string("{ Name = '") + PZ2GameUI::GetPanelName(i) + "', Pos = { 0.25, 0.5 }, Size = { 0.5, 0.25 } },\n";
    children +=
        "{ Name = 'panel_tooltip', Pos = { 0.1, 0.1 }, Size = { 0.5, 0.1 }, Children = { { Name = "
        "'tooltip_text', Pos = { 0.0, 0.0 }, Size = { 0.5, 0.1 } } } },\n";
    // The file must be there before the HUD is made, because the constructor loads it; written
    // later, GetPanelWidget would give null and the check below would stop the test before its
    // body.
    data_.Write(PZ2GameUI::kPanelFile, std::string("Panel = { Name = '") + PZ2GameUI::kPanelName +
                                           "', Pos = { 0, 0 }, Size = { 1, 1 }, Children = {\n" + children + "} }\n");
    hud_ = std::make_unique<PZ2GameUI>();
    ASSERT_NE(hud_->GetPanelWidget(), nullptr);
  }
  void TearDown() override {
    // The HUD goes while the widgets it points at still stand; the manager is emptied after it.
    hud_.reset();
    ui::UIManager::Instance().Reset();
  }
  // How far out (0 shown, 1 hidden) panel 3 stands, by its place.
  float Out() const {
    const PZ2GameUI::PANEL_DATA& bar = hud_->GetPanel(3);
    // The result is the part of the way from shown to hidden along y. With shown at 0.5 and hidden
    // at 0.75, a widget at 0.5625 gives 0.0625 / 0.25 = 0.25. It needs a panel that slides
    // vertically; with equal heights it would divide by zero.
    return (bar.widget->GetRelativePos().y - bar.shown.y) / (bar.hidden.y - bar.shown.y);
  }

  testing_util::DataRoot data_;
  std::unique_ptr<PZ2GameUI> hud_;
};

TEST_F(PZ2GameUIPanels, APanelSlidingOutTurnsRoundWhereItIs) {
  // This is a reference into the HUD's own table, so the later checks of its state and slide read
  // the values of that moment without asking again.
  const PZ2GameUI::PANEL_DATA& bar = hud_->GetPanel(3);
  ASSERT_NE(bar.widget, nullptr);
  EXPECT_FLOAT_EQ(bar.hidden.y, bar.shown.y + bar.widget->GetSize().y) << "the inventory bar hides below";
  // Setting the state puts the panel at rest at once, without a slide, so the hiding below starts
  // from a known place.
  hud_->SetPanelState(3, PZ2GameUI::kShown);
  hud_->HidePanel(3);
  hud_->SlidePanels(0.1f);
  // A slide takes 0.4 s and runs evenly: 0.1 / 0.4 = 0.25 of the way out, and after 0.2 s more 0.3
  // / 0.4 = 0.75.
  EXPECT_NEAR(Out(), 0.25f, 0.001f);
  hud_->SlidePanels(0.2f);
  EXPECT_NEAR(Out(), 0.75f, 0.001f) << "0.1 s of 0.4 s left";
  hud_->ShowPanel(3);
  EXPECT_EQ(bar.state, PZ2GameUI::kSlidingIn);
  // Turned round three quarters out, the panel has 0.75 * 0.4 = 0.3 s to go. A full 0.4 s here
  // would make it jump to the hidden place before coming back.
  EXPECT_NEAR(bar.slide.remaining, 0.3f, 0.0001f);
  // A step of no time places the widget from the new slide without moving it on, so a jump at the
  // turn would show here.
  hud_->SlidePanels(0.0f);
  EXPECT_NEAR(Out(), 0.75f, 0.001f) << "the way back starts where it was";
  hud_->SlidePanels(0.2f);
  EXPECT_NEAR(Out(), 0.25f, 0.001f);
  // The little over 0.1 s takes up the rounding of the earlier steps; a remainder of a hair above
  // zero would leave the panel still sliding in.
  hud_->SlidePanels(0.1001f);
  EXPECT_EQ(bar.state, PZ2GameUI::kShown);
  EXPECT_NEAR(Out(), 0.0f, 0.0001f);
}

TEST_F(PZ2GameUIPanels, OnePanelAtATimeBesideTheBarsAndTheFlexPanelsLentWhileFree) {
  // With every panel shown, whatever ShowOnlyPanel takes away is seen as a slide out, and whatever
  // it spares stays shown.
  for (int i = 0; i < PZ2GameUI::kPanelCount; ++i) hud_->SetPanelState(i, PZ2GameUI::kShown);
  hud_->ShowOnlyPanel(3);
  for (int i = 0; i < PZ2GameUI::kPanelCount; ++i)
    EXPECT_EQ(hud_->GetPanel(i).state, i <= 3 ? PZ2GameUI::kShown : PZ2GameUI::kSlidingOut) << i;
  // Panel 7 was sent out by the call before and turns round. Panel 3 stayed then because it was
  // the one asked for; now it goes like the other panels above the bars, while 0 to 2 are not
  // touched.
  hud_->ShowOnlyPanel(7);
  EXPECT_EQ(hud_->GetPanel(7).state, PZ2GameUI::kSlidingIn);
  EXPECT_EQ(hud_->GetPanel(3).state, PZ2GameUI::kSlidingOut);
  EXPECT_EQ(hud_->GetPanel(0).state, PZ2GameUI::kShown) << "the bars are left alone";

  // Panels 4 to 6 are the flex panels. No time has run since they were sent out, so they are still
  // sliding, and a panel is lent only once it is hidden.
  EXPECT_EQ(hud_->ClaimFlexPanel(), nullptr) << "the flex panels still slide";
  for (int i = 4; i <= 6; ++i) hud_->SetPanelState(i, PZ2GameUI::kHidden);
  ui::UIWidget* first = hud_->ClaimFlexPanel();
  // Lending goes from the lowest index up, and a lent panel is passed over until it is given back,
  // so three claims give 4, 5 and 6 and a fourth gives null.
  EXPECT_EQ(first, hud_->GetPanel(4).widget);
  EXPECT_EQ(hud_->ClaimFlexPanel(), hud_->GetPanel(5).widget);
  EXPECT_EQ(hud_->ClaimFlexPanel(), hud_->GetPanel(6).widget);
  EXPECT_EQ(hud_->ClaimFlexPanel(), nullptr) << "all three lent";
  hud_->ReleaseFlexPanel(first);
  // Panels 5 and 6 are still lent, so the one just given back is the sole answer possible.
  EXPECT_EQ(hud_->ClaimFlexPanel(), first);

  EXPECT_EQ(hud_->FindPanelIndex(nullptr), PZ2GameUI::kNoPanel);
  // The game screen itself is a widget but not one of the panels, so it is answered like null.
  EXPECT_EQ(hud_->FindPanelIndex(hud_->GetPanelWidget()), PZ2GameUI::kNoPanel);
  // One below the first index, one past the last, and what FindPanelIndex gives when it finds
  // nothing. Its answer can thus go straight into these calls, which must neither read nor write
  // outside the table; the offset of such an index is zero.
  for (int index : {-1, 16, PZ2GameUI::kNoPanel}) {
    hud_->ShowPanel(index);
    hud_->HidePanel(index);
    hud_->SetPanelState(index, PZ2GameUI::kShown);
    EXPECT_EQ(hud_->GetPanelOffset(index).x, 0.0f);
    EXPECT_EQ(hud_->GetPanelOffset(index).y, 0.0f);
  }
}

TEST_F(PZ2GameUIPanels, ALowerPriorityWaitsUntilTheMessageIsAlmostOver) {
  // The text is a child of the tooltip panel, not of the screen itself, so the search must go down
  // more than one level.
  ui::UIWidget* text = hud_->GetPanelWidget()->FindChild("tooltip_text");
  ASSERT_NE(text, nullptr);
  // A message has a text, a time in seconds and a priority. While this one of priority 2 runs, one
  // of priority 0 is dropped and not kept for later, so the test must offer it again each time.
  hud_->ShowMessage(std::string("first"), 4.0f, 2);
  hud_->TickMessage(3.0f);
  hud_->ShowMessage(std::string("second"), 4.0f, 0);
  EXPECT_EQ(hud_->GetMessage().text, u"first") << "dropped with 1 s left";
  hud_->TickMessage(0.95f);
  hud_->ShowMessage(std::string("second"), 4.0f, 0);
  EXPECT_EQ(hud_->GetMessage().text, u"first") << "dropped at 3.95 s";
  // The limit is 99 % of the time, 0.99 * 4 = 3.96 s. At 3.95 s the lower priority was still
  // refused; at 3.97 s it is taken.
  hud_->TickMessage(0.02f);
  hud_->ShowMessage(std::string("third"), 4.0f, 0);
  EXPECT_EQ(hud_->GetMessage().text, u"third") << "taken past 99 %";
  EXPECT_EQ(text->GetText(), "third");
  // The new message counts from zero, not from its predecessor's 3.97 s, so 3.95 s later it still
  // shows. The same 99 % ends it: at 3.97 s it is gone and its text is emptied.
  hud_->TickMessage(3.95f);
  EXPECT_TRUE(hud_->IsMessageShown());
  hud_->TickMessage(0.02f);
  EXPECT_FALSE(hud_->IsMessageShown());
  EXPECT_EQ(text->GetText(), "");

  // A time of zero means no end. Such a message does not defend its place, so even priority 5
  // yields to priority 0.
  hud_->ShowMessage(std::string("always"), 0.0f, 5);
  hud_->TickMessage(1000.0f);
  EXPECT_TRUE(hud_->IsMessageShown()) << "a message without a time stays";
  hud_->ShowMessage(std::string("next"), 4.0f, 0);
  EXPECT_EQ(hud_->GetMessage().text, u"next") << "and gives way to any other";
}

TEST(PZ2GameUIText, TheRechargeTimeIsRoundedUp) {
  // Whole seconds are taken upwards before they are split into minutes: 59.5 becomes 60 and so
  // 1:00, not 0:60. The exact 15.0 guards against adding a second to a time that is already whole.
  const struct {
    float seconds;
    const char* time;
  } cases[] = {{14.3f, "0:15"}, {0.2f, "0:01"}, {59.5f, "1:00"}, {15.0f, "0:15"}};
  for (const auto& c : cases) {
    const std::string text = PZ2GameUI::RechargeText(c.seconds);
    // The time is looked for inside the text rather than compared with the whole, since words may
    // stand around it.
    EXPECT_NE(text.find(c.time), std::string::npos) << c.seconds << ": " << text;
  }
}

// A game screen with the objective, the goals and the collectibles, and a
// player on easy.
class PZ2GameUIWidgets : public ::testing::Test {
 protected:
  void SetUp() override {
    // Times short enough to count by hand: the objective's 5 s give fades of 0.5 s, and the goals
    // panel stays open for 4 s. The tests below rest on these two numbers.
    data_.Write("infos/constants.lua", R"(Constants = {
      { Name = "OBJECTIVE_SHOW_TIME", Data = 5 },
      { Name = "SHOW_GOALS_TIME", Data = 4 },
    })");
    script::ScriptConstants::Instance().Load();
    store_.Load();
    // The store is set as the game's current one before the profile is added, because the profile
    // values the tests read and write go through a current player.
    GameRMS::SetInstance(&store_);
    ASSERT_TRUE(store_.AddProfile("Ann", "english", ""));
    ui::UIManager::Instance().Reset();
    std::string children;
    // Panel 14 alone gets children, the picture and the counter of the collectibles; the other
    // panels have an empty list.
    for (int i = 0; i < PZ2GameUI::kPanelCount; ++i)
      children += std::string("{ Name = '") + PZ2GameUI::GetPanelName(i) +
                  "', Pos = { 0.25, 0.5 }, Size = { 0.5, 0.25 }, Children = {" +
                  (i == 14 ? "{ Name = 'collectibles_image' }, { Name = 'collectibles_counter' }," : "") + "} },\n";
    children +=
        "{ Name = 'panel_objective', Pos = { 0.3, 0.0 }, Size = { 0.4, 0.1 }, Children = {"
        " { Name = 'panel_objective_header', Size = { 0.4, 0.05 } },"
        " { Name = 'panel_objective_text', Pos = { 0, 0.05 }, Size = { 0.4, 0.05 } } } },\n"
        "{ Name = 'GoalsBtn', Pos = { 0, 0.9 }, Size = { 0.05, 0.05 } },\n"
        "{ Name = 'current_goal', Pos = { 0.1, 0.9 }, Size = { 0.2, 0.05 } },\n";
    // A derived fixture adds its widgets here. The call stands in SetUp and not in a constructor,
    // where a virtual call would not reach the derived class.
    children += MoreWidgets();
    data_.Write(PZ2GameUI::kPanelFile, std::string("Panel = { Name = '") + PZ2GameUI::kPanelName +
                                           "', Pos = { 0, 0 }, Size = { 1, 1 }, Children = {\n" + children + "} }\n");
    hud_ = std::make_unique<PZ2GameUI>();
    ASSERT_NE(hud_->GetPanelWidget(), nullptr);
    objective_ = hud_->GetPanelWidget()->FindChild("panel_objective");
    ASSERT_NE(objective_, nullptr);
  }
  void TearDown() override {
    hud_.reset();
    ui::UIManager::Instance().Reset();
    // The profiles are shared by the whole program and outlive the fixture, so they are deleted
    // for the next test to start without a player.
    hom::HOMProfileData::Instance().DeleteAll();
    // The store is a member of this fixture; a global pointer left to it would dangle once the
    // test is over.
    GameRMS::SetInstance(nullptr);
    // The constants are program-wide as well, so they are loaded again from an empty file to keep
    // the 5 s and 4 s out of later tests.
    data_.Write("infos/constants.lua", "");
    script::ScriptConstants::Instance().Load();
  }
  // Widgets a fixture adds to the game screen.
  virtual std::string MoreWidgets() const { return std::string(); }
  // The HUD's frames of a tenth of a second for a time.
  void Run(float seconds) {
    // The half is added because a product such as 1.2 * 10 may come out just below 12 and would be
    // cut to 11 frames. Times are meant to be whole tenths.
    for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) hud_->Tick(0.1f);
  }
  // The top byte of the 32-bit colour is its opacity, 0 to 255.
  uint32_t Alpha() const { return objective_->GetColor() >> 24; }

  testing_util::DataRoot data_;
  // Declared before the store, which takes its path when it is made; the directory also outlasts
  // the store, as members are destroyed in reverse order.
  testing_util::TempDir saves_;
  hom::HOMFramework framework_;
  PZ2GameRMS store_{saves_.Path() + "/", "pz2.rms"};
  std::unique_ptr<PZ2GameUI> hud_;
  ui::UIWidget* objective_ = nullptr;
};

TEST_F(PZ2GameUIWidgets, TheObjectiveFadesOverTheFirstAndLastTenthAndSoundsAQuarterSecondIn) {
  // The goal's name gives the key of its text, the name with _shortdesc behind it. The texts
  // expected here are the keys themselves.
  hud_->ShowObjective("goal_gate");
  EXPECT_EQ(objective_->FindChild("panel_objective_header")->GetText(), "PANEL_OBJ_HEADER");
  EXPECT_EQ(objective_->FindChild("panel_objective_text")->GetText(), "goal_gate_shortdesc");
  EXPECT_TRUE(objective_->FindChild("panel_objective_text")->GetTextBlock().animationsPaused)
      << "the words wait for the panel";
  // The wait is exactly used up by this step, yet the panel is not seen before the next one; time
  // left over from the wait is not what starts the fade.
  hud_->TickObjective(0.5f);
  EXPECT_FALSE(objective_->IsVisible()) << "half a second's wait first";
  // A quarter of the way into the fade in (the first tenth of 5 s).
  hud_->TickObjective(0.125f);
  ASSERT_TRUE(objective_->IsVisible());
  EXPECT_FALSE(objective_->FindChild("panel_objective_text")->GetTextBlock().animationsPaused);
  // 0.125 s into a fade of 0.5 s is a quarter, and 255 * 0.25 = 63.75.
  EXPECT_NEAR(static_cast<float>(Alpha()), 63.0f, 1.0f);
  EXPECT_TRUE(hud_->ObjectiveSoundPending()) << "the sound comes a quarter second in";
  // The show is now at 0.275 s, past the quarter second at which the sound is played; at 0.125 s
  // it was still pending.
  hud_->TickObjective(0.15f);
  EXPECT_FALSE(hud_->ObjectiveSoundPending());
  // This brings the show to 0.5 s, the very end of the fade in, where the opacity must already be
  // full.
  hud_->TickObjective(0.225f);
  EXPECT_EQ(Alpha(), 255u) << "held between the fades";
  // Three quarters of the way into the fade out.
  hud_->TickObjective(4.375f);
  // The show stands at 0.5 + 4.375 = 4.875 s, so 0.125 s of the last 0.5 s are left and the
  // opacity is back at a quarter.
  EXPECT_NEAR(static_cast<float>(Alpha()), 63.0f, 1.0f);
  hud_->TickObjective(0.2f);
  // The time ran out on the step before, at 5.075 s. One more small step lets the check hold
  // whether the panel goes on that frame or on the next.
  hud_->TickObjective(0.01f);
  EXPECT_FALSE(objective_->IsVisible()) << "over after its time";

  // The same goal again shows nothing; on hard no goal shows.
  hud_->ShowObjective("GOAL_GATE");
  // The goal's name is compared without regard to case, so the capitals do not make it a new goal.
  EXPECT_TRUE(hud_->GetObjectiveShow().IsExpired());
  PZ2SetProfileValue(kValueDifficulty, 2);
  // A goal not shown before, so the refusal can come from the difficulty and not from a repeated
  // name.
  hud_->ShowObjective("goal_well");
  EXPECT_TRUE(hud_->GetObjectiveShow().IsExpired());
}

TEST_F(PZ2GameUIWidgets, AGoalChangeHoldsTheOpenGoalsPanelAnotherShowTime) {
  hud_->OnEnter();
  ASSERT_TRUE(hud_->GoalsAvailable());
  // Longer than a slide of 0.4 s, so the panels that entering sets in motion are at rest before
  // the button is used.
  Run(0.5f);
  hud_->OnGoalsButton();
  EXPECT_EQ(hud_->GetPanel(12).state, PZ2GameUI::kSlidingIn);
  Run(3.0f);
  EXPECT_EQ(hud_->GetPanel(12).state, PZ2GameUI::kShown);
  // The handler is static and gets the HUD as its first argument, so the test can call it as an
  // event would, without a real change of goals.
  PZ2GameUI::OnGoalsChanged(hud_.get(), nullptr);
  // Without a restart the panel would have closed 4 s after the button. With it, 3 s have passed
  // since the change, and the next 1.2 s bring that to 4.2 s.
  Run(3.0f);
  EXPECT_EQ(hud_->GetPanel(12).state, PZ2GameUI::kShown) << "6 s open, 3 s after the change";
  Run(1.2f);
  EXPECT_NE(hud_->GetPanel(12).state, PZ2GameUI::kShown) << "closed 4 s after the change";

  PZ2SetProfileValue(kValueDifficulty, 1);
  // Entering reads the difficulty again; the change of the value alone is followed by another
  // entry before the button is looked at.
  hud_->OnEnter();
  EXPECT_FALSE(hud_->GoalsAvailable()) << "goals are for the easy game only";
  EXPECT_FALSE(hud_->GetPanelWidget()->FindChild("GoalsBtn")->IsVisible());
}

TEST_F(PZ2GameUIWidgets, ASecondCollectibleWithinFiveSecondsKeepsThePanelAndShowsItsCount) {
  hud_->OnEnter();
  ui::UIWidget* counter = hud_->GetPanelWidget()->FindChild("collectibles_counter");
  // The call takes the collectible's name, how many are found and how many there are; the counter
  // is written at once, before the panel has slid in.
  hud_->ShowCollectible("acorn", 1, 50);
  EXPECT_EQ(counter->GetText(), "1/50");
  Run(4.0f);
  EXPECT_EQ(hud_->GetPanel(14).state, PZ2GameUI::kShown);
  hud_->ShowCollectible("feather", 2, 50);
  // If the second find did not restart the five seconds, the panel would have left 5 s after the
  // first, well before these 8 s. It goes in the next run, 5.2 s after the second.
  Run(4.0f);
  EXPECT_EQ(hud_->GetPanel(14).state, PZ2GameUI::kShown) << "8 s after the first, 4 s after the second";
  EXPECT_EQ(counter->GetText(), "2/50");
  Run(1.2f);
  EXPECT_NE(hud_->GetPanel(14).state, PZ2GameUI::kShown);
}

TEST_F(PZ2GameUIWidgets, EnteringAgainDoesNotDoubleASubscription) {
  hud_->OnEnter();
  hud_->OnEnter();
  hom::HOMStory::Instance().Skipped.Fire(nullptr);
  // Each subscription adds one skip, so a second entry that subscribed again would make this 2.
  EXPECT_EQ(PZ2GetProfileValue(kValueStorySkips), 1);
  hom::HOMStory::Instance().Started.Fire(nullptr);
  EXPECT_EQ(hud_->GetPanel(1).state, PZ2GameUI::kSlidingOut) << "a story takes the bars out";
}

// The game screen with the journal and map buttons and their clips.
class PZ2GameUIButtons : public PZ2GameUIWidgets {
 protected:
  // The clips start hidden and do not loop, so any clip a test sees was started by the HUD, and an
  // effect or opening goes away by itself at its end.
  std::string MoreWidgets() const override {
    return "{ Name = 'JournalBtn', Pos = { 0, 0.2 }, Size = { 0.04, 0.07 }, Children = {"
           " { Name = 'JournalBtn_image', Size = { 0.04, 0.07 } },"
           " { Name = 'JournalBtn_fx', Type = 'Video', Size = { 0.04, 0.07 }, Looping = 0, Visible = 0 },"
           " { Name = 'JournalBtn_open', Type = 'Video', Size = { 0.04, 0.07 }, Looping = 0, Visible = 0 } } },\n"
           "{ Name = 'MapBtn', Pos = { 0, 0.1 }, Size = { 0.04, 0.05 }, Children = {"
           " { Name = 'MapBtn_fx', Type = 'Video', Size = { 0.04, 0.05 }, Looping = 0, Visible = 0 } } },\n";
  }
  void SetUp() override {
    // The player's journal is made with the profile, by the game's policy.
    hom::HOMJournal::SetFeatureOn(true);
    policy_ = std::make_unique<hom::HOMSysOpt>();
    // The base adds the profile and builds the HUD, so it has to run after the journal is switched
    // on and the policy stands; a profile made earlier would have no journal.
    PZ2GameUIWidgets::SetUp();
    // The buttons' pictures by name; none is drawn.
    ui::SpriteSet& sprites = ui::SpriteSet::Instance();
    lazy_ = sprites.lazyLoading;
    // With lazy loading on, a sprite can be added by name although its image file is not there;
    // the tests compare image names and draw nothing. The old setting is kept for TearDown.
    sprites.lazyLoading = true;
    for (const char* name : {"btn_map_on", "btn_map_off", "ui_journal_on", "ui_journal_off"})
      sprites.AddSprite(name, std::string("img/") + name + ".png", 1, 10, false, false, 0, 0, false, 0, false, false, 0,
                        0);
  }
  void TearDown() override {
    // The bars know the fixture by its address. If a check stops a test between Add and Remove,
    // that address would stay in a program-wide list, so it is taken out here too.
    hom::HOMCutsceneBars::Instance().Remove(this);
    ui::SpriteSet::Instance().Clear();
    ui::SpriteSet::Instance().lazyLoading = lazy_;
    PZ2GameUIWidgets::TearDown();
    // The policy goes after the base has deleted the profiles, which were made under it.
    policy_.reset();
    hom::HOMJournal::SetFeatureOn(false);
    // The map test writes its own maps and areas; empty files and dropped tables keep them from
    // being found by later tests.
    data_.Write("infos/maps.lua", "Maps = {}");
    data_.Write("infos/maparea.lua", "MapArea = {}");
    hom::DestroyTable<hom::HOMMapData>();
    hom::DestroyTable<hom::HOMMapAreaData>();
  }
  // A missing widget gives an empty name, so a comparison fails plainly instead of crashing.
  std::string Picture(const char* name) const {
    ui::UIWidget* widget = hud_->GetPanelWidget()->FindChild(name);
    return widget ? widget->GetSprite(ui::UIWidget::kSlotNormal).GetImageName() : "";
  }
  std::unique_ptr<hom::HOMSysOpt> policy_;
  bool lazy_ = false;
  bool Shows(const char* name) const {
    ui::UIWidget* widget = hud_->GetPanelWidget()->FindChild(name);
    // A missing widget is reported as a failure of its own; otherwise a check that something does
    // not show would pass for a misspelt name.
    EXPECT_NE(widget, nullptr) << name;
    return widget && widget->IsVisible();
  }
  // In the game with the journal and an unseen character in it; the bottom
  // bar at rest.
  void EnterWithSomethingNewInTheJournal() {
    hom::HOMJournal::SetFeatureOn(true);
    ASSERT_NE(hom::HOMJournal::Instance(), nullptr);
    PZ2SetProfileValue(kValueUnseenCharacter, 1);
    hud_->OnEnter();
    // The journal comes into the inventory, as the inventory tells it.
    PZ2SetProfileValue(kValueJournalEnabled, 1);
    hud_->UpdateJournalButton(true, nullptr);
    hud_->RefreshJournalIcon(true);
    // A refresh waits for the bottom bar to come to rest, so the tests start with it there and
    // upset it themselves.
    hud_->SetPanelState(1, PZ2GameUI::kShown);
    ASSERT_TRUE(Shows("JournalBtn"));
    ASSERT_TRUE(Shows("JournalBtn_image"));
    ASSERT_EQ(Picture("JournalBtn_image"), "ui_journal_on");
    // The clips must be hidden at this point, so that one seen later comes from a requested
    // refresh and not from entering.
    ASSERT_FALSE(Shows("JournalBtn_open")) << "entering plays no clip";
    ASSERT_FALSE(Shows("JournalBtn_fx"));
  }
};

TEST_F(PZ2GameUIButtons, TheJournalRefreshWaitsForTheBarsAndTheBottomBarThenPlaysTheOpeningOnce) {
  // A failed ASSERT in a helper leaves the helper alone; this wrapper makes the test stop as well.
  ASSERT_NO_FATAL_FAILURE(EnterWithSomethingNewInTheJournal());
  // The argument says whether the refresh may play the opening clip. The request stays pending
  // over the frames in which it has to wait, so it is made once for both obstacles below.
  hud_->RequestJournalRefresh(true);
  hom::HOMCutsceneBars::Instance().Add(this, nullptr);
  hud_->Tick(0.1f);
  EXPECT_FALSE(Shows("JournalBtn_open")) << "not under the bars";
  hom::HOMCutsceneBars::Instance().Remove(this);
  hud_->SetPanelState(1, PZ2GameUI::kHidden);
  hud_->ShowPanel(1);
  hud_->Tick(0.2f);
  EXPECT_FALSE(Shows("JournalBtn_open")) << "not while the bottom bar slides in";
  // 0.45 s pass the end of the 0.4 s slide. The clip shows on the same frame, so a tick must move
  // the panels before it looks at the pending refresh.
  hud_->Tick(0.25f);
  ASSERT_EQ(hud_->GetPanel(1).state, PZ2GameUI::kShown);
  EXPECT_TRUE(Shows("JournalBtn_open")) << "the bar came to rest on this frame";
  EXPECT_FALSE(Shows("JournalBtn_image")) << "the opening clip stands for the book";
  hud_->Tick(0.1f);
  EXPECT_FALSE(Shows("JournalBtn_open")) << "its clip is over";
  EXPECT_TRUE(Shows("JournalBtn_fx"));
  EXPECT_TRUE(Shows("JournalBtn_image"));

  // The refresh of a closed journal may not play the opening: the effect
  // stops.
  hud_->SetPanelState(1, PZ2GameUI::kHidden);
  hud_->ShowPanel(1);
  hud_->RequestJournalRefresh(false);
  // One step completes the slide, so the refresh is carried out here. The journal still has
  // something new in it; it is the request's false that keeps the opening away.
  hud_->Tick(0.45f);
  EXPECT_FALSE(Shows("JournalBtn_open"));
  EXPECT_FALSE(Shows("JournalBtn_fx"));
}

TEST_F(PZ2GameUIButtons, ARefreshWhileTheEffectShowsReplaysItInsteadOfTheOpeningClip) {
  ASSERT_NO_FATAL_FAILURE(EnterWithSomethingNewInTheJournal());
  hud_->RequestJournalRefresh(true);
  // The first frame starts the opening, the second lets it end and the effect take over, which is
  // the state this test needs.
  hud_->Tick(0.1f);
  hud_->Tick(0.1f);
  ASSERT_TRUE(Shows("JournalBtn_fx"));
  hud_->RequestJournalRefresh(true);
  hud_->Tick(0.1f);
  EXPECT_FALSE(Shows("JournalBtn_open")) << "the effect plays again instead";
  EXPECT_TRUE(Shows("JournalBtn_fx"));
  EXPECT_TRUE(Shows("JournalBtn_image"));

  // Nothing new: the book closes and its clips go.
  PZ2SetProfileValue(kValueUnseenCharacter, 0);
  hud_->RequestJournalRefresh(true);
  hud_->Tick(0.1f);
  EXPECT_FALSE(Shows("JournalBtn_open"));
  EXPECT_TRUE(Shows("JournalBtn_image"));
  EXPECT_EQ(Picture("JournalBtn_image"), "ui_journal_off");
}

TEST_F(PZ2GameUIButtons, TheMapLightsOnlyForAnAreaOfTheFirstMapJustOpened) {
  data_.Write("infos/maps.lua", "Maps = { { Name = 'isle', Room = 'map' }, { Name = 'sea', Room = 'map2' } }");
  data_.Write("infos/maparea.lua",
              "MapArea = { { Name = 'shore', Map = 'isle', Item = 'a' }, { Name = 'reef', Map = 'sea', Item = 'b' },"
              " { Name = 'cliff', Map = 'isle', Item = 'c' } }");
  // The tables already loaded are dropped so that the two files just written are the ones read
  // next.
  hom::DestroyTable<hom::HOMMapData>();
  hom::DestroyTable<hom::HOMMapAreaData>();
  hud_->OnEnter();
  // The states of shore, reef and cliff (0 closed, 1 opened, 2 visited).
  const struct {
    int32_t shore, reef, cliff;
    bool lit;
    const char* why;
  } cases[] = {
      {0, 0, 0, false, "all closed"},          {1, 0, 0, true, "the first map's first area opened"},
      {2, 0, 1, true, "its last area opened"}, {2, 1, 2, false, "only the other map's area is new"},
      {2, 0, 2, false, "visited ends it"},     {0, 0, 3, false, "only state 1 counts"},
  };
  // An area's state lies at the base plus its place in the file, counted over both maps: shore 0,
  // reef 1, cliff 2. The cases run on one HUD, so a dark case after a lit one also checks that the
  // light goes out.
  for (const auto& c : cases) {
    PZ2SetProfileValue(kValueMapAreaBase + 0, c.shore);
    PZ2SetProfileValue(kValueMapAreaBase + 1, c.reef);
    PZ2SetProfileValue(kValueMapAreaBase + 2, c.cliff);
    hud_->RefreshMapHighlight();
    EXPECT_EQ(Picture("MapBtn"), c.lit ? "btn_map_on" : "btn_map_off") << c.why;
    EXPECT_EQ(Shows("MapBtn_fx"), c.lit) << c.why;
  }
}

TEST_F(PZ2GameUIButtons, TheButtonsGiveTheirPlacesToFlightsWhenThePanelHasThem) {
  math::Vec2 at;
  ASSERT_TRUE(hud_->GetMapButtonPos(at, false));
  EXPECT_NEAR(at.x, 0.0f, 0.0001f);
  EXPECT_NEAR(at.y, 0.1f, 0.0001f);
  // The second argument asks for the centre instead of the corner: 0 + 0.04 / 2 = 0.02 and 0.2 +
  // 0.07 / 2 = 0.235.
  ASSERT_TRUE(hud_->GetJournalButtonPos(at, true));
  EXPECT_NEAR(at.x, 0.02f, 0.0001f) << "the centre";
  EXPECT_NEAR(at.y, 0.235f, 0.0001f);
  EXPECT_FALSE(hud_->GetLocketButtonPos(at, true)) << "no locket on this screen";
  EXPECT_FALSE(hud_->GetHintButtonPos(at, true));
  EXPECT_STREQ(PZ2GameUI::GetReservedItemName(), "rm102_iv007_dragon");
}

class PZ2GameUIHint : public PZ2GameUIWidgets {
 protected:
  std::string MoreWidgets() const override {
    return "{ Name = 'HintBtn', Pos = { 0, 0.3 }, Size = { 0.04, 0.05 }, Children = {"
           " { Name = 'hint_nocw', Size = { 0.04, 0.05 }, Visible = 0 },"
           " { Name = 'hint_locked', Size = { 0.04, 0.05 }, Visible = 0 },"
           " { Name = 'hint_video', Type = 'Video', Size = { 0.04, 0.05 }, Looping = 0, Visible = 0 },"
           " { Name = 'hint_fx', Type = 'Video', Size = { 0.04, 0.05 }, Looping = 0, Visible = 0 } } },\n";
  }
  // Gives null if the widget is missing or is not a video, so callers check it before use.
  ui::UIVideoWidget* Video(const char* name) const {
    return dynamic_cast<ui::UIVideoWidget*>(hud_->GetPanelWidget()->FindChild(name));
  }
};

TEST_F(PZ2GameUIHint, TheClockworkPlaysChargedThenActivateThenChargingAndFlashesWhenChargedAgain) {
  const struct {
    bool bonus;
    const char* suffix;
  } cases[] = {{false, ""}, {true, "_ce"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bonus ? "the bonus chapter" : "the main game");
    // The values are set anew for each pass because the first one leaves a used hint behind it,
    // and the count is expected to be 1 again.
    PZ2SetProfileValue(kValueDifficulty, 0);
    PZ2SetProfileValue(kValueHintDevice, c.bonus ? 2 : 1);
    PZ2SetProfileValue(kValueChapterHints, 0);
    hom::HOMProfileData::Instance().GetCurrent()->SelectSubgame(c.bonus ? "ce" : "main");
    const std::string sfx = c.suffix;
    ui::UIVideoWidget* video = Video("hint_video");
    ui::UIVideoWidget* fx = Video("hint_fx");
    ASSERT_NE(video, nullptr);
    ASSERT_NE(fx, nullptr);

    // Entering chooses the clips, so the chapter and the device must be set before it.
    hud_->OnEnter();
    ASSERT_TRUE(hud_->ClockworkEnabled());
    EXPECT_EQ(video->GetVideoName(0), "hint_charged" + sfx) << "a hint starts charged";
    EXPECT_TRUE(video->IsLooping());
    EXPECT_TRUE(video->IsVisible());
    EXPECT_FALSE(fx->IsVisible());

    hud_->OnHintAnswer(HOMGameState::kHintBusy);
    EXPECT_EQ(video->GetVideoName(0), "hint_charged" + sfx) << "a refused hint keeps the charge";

    hud_->OnHintAnswer(HOMGameState::kHintShown);
    EXPECT_EQ(PZ2GetProfileValue(kValueChapterHints), 1);
    EXPECT_EQ(video->GetVideoName(0), "hint_activate" + sfx);
    EXPECT_FALSE(video->IsLooping()) << "the activation turns once";
    // No clip really runs to its end here; the test fires the event by which the HUD learns of it.
    video->FireEvent(ui::UIWidget::kEventClipEnded);
    EXPECT_EQ(video->GetVideoName(0), "hint_charging" + sfx) << "at its end the clockwork winds up again";
    EXPECT_TRUE(video->IsLooping());

    // Easy's default recharge: drained in 1 s, full 15 s later.
    Run(15.5f);
    EXPECT_EQ(video->GetVideoName(0), "hint_charging" + sfx);
    EXPECT_FALSE(fx->IsVisible());
    // Draining and filling take 1 + 15 = 16 s. After 15.5 s the clockwork is still charging, and
    // these 0.6 s bring it to 16.1 s.
    Run(0.6f);
    ASSERT_TRUE(hud_->GetHint().IsCharged());
    EXPECT_EQ(video->GetVideoName(0), "hint_charged" + sfx);
    EXPECT_TRUE(video->IsLooping());
    EXPECT_EQ(fx->GetVideoName(0), "hint_fx") << "one flash for both games";
    EXPECT_TRUE(fx->IsVisible());
    // The same event that led from activation to charging must do nothing now, since a looping
    // clip may report its end on every turn.
    video->FireEvent(ui::UIWidget::kEventClipEnded);
    EXPECT_EQ(video->GetVideoName(0), "hint_charged" + sfx) << "a charged clockwork stays charged";
    fx->FireEvent(ui::UIWidget::kEventClipEnded);
    EXPECT_FALSE(fx->IsVisible()) << "the flash goes at its end";
  }
}


TEST_F(PZ2GameUIPanels, OnlyAnotherPanelThanTheInventoryBarClearsTheEntryTooltip) {
  hom::ItemInfo info;
  info.name = "brass_key";
  hom::InventoryEntry entry;
  entry.item = &info;
  entry.count = 1;
  hud_->ShowEntryTooltip(&entry);
  ASSERT_EQ(hud_->GetTooltip().text, u"brass_key");
  hud_->ShowOnlyPanel(3);
  EXPECT_EQ(hud_->GetTooltip().text, u"brass_key") << "the inventory bar coming back keeps it";
  hud_->ShowOnlyPanel(8);
  EXPECT_TRUE(hud_->GetTooltip().text.empty()) << "a minigame's panel takes it away";

  // The tooltip is filled again first, so that its being empty afterwards is the work of the bare
  // entry and not of the panel before.
  hud_->ShowEntryTooltip(&entry);
  hom::InventoryEntry bare;
  hud_->ShowEntryTooltip(&bare);
  EXPECT_TRUE(hud_->GetTooltip().text.empty()) << "an entry without an item record names nothing";
}

TEST_F(PZ2GameUIPanels, UnderARegisteredPopupThePanelsSlideButTheClocksStandStill) {
  data_.Write("ui/halt.ui", "Panel = { Name = 'halt', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 } }\n");
  HOMPopupManager& popups = HOMPopupManager::Instance();
  ASSERT_NE(popups.RegisterPopup("ui/halt.ui", nullptr, nullptr, nullptr, nullptr), nullptr);
  hud_->ShowMessage(std::string("wait"), 4.0f, 0);
  hud_->GetHint().Use();
  // Read after the hint is used and before any frame, this is the value that must not move while
  // the popup is open.
  const float charge = hud_->GetHint().GetSecondsToCharge();
  hud_->SetPanelState(3, PZ2GameUI::kShown);
  hud_->HidePanel(3);
  ASSERT_NE(popups.OpenPopup("halt", true, true), nullptr);
  ASSERT_GT(popups.GetShownRegistered(), 0);
  // Ten frames make 2 s, enough for the 0.4 s slide to finish and, if the clocks ran, for the
  // message and the hint to move visibly.
  for (int i = 0; i < 10; ++i) hud_->Tick(0.2f);
  EXPECT_EQ(hud_->GetPanel(3).state, PZ2GameUI::kHidden) << "the panels slide on the frame time";
  EXPECT_FLOAT_EQ(hud_->GetMessage().elapsed, 0.0f) << "the message's time stands still";
  EXPECT_FLOAT_EQ(hud_->GetMessage().alpha, 0.0f) << "and it does not fade in";
  EXPECT_FLOAT_EQ(hud_->GetHint().GetSecondsToCharge(), charge) << "nor does the hint drain";
  EXPECT_TRUE(hud_->GetHint().IsDraining());

  // Both managers are cleared, the registered popups first; this also leaves nothing open for the
  // next test.
  HOMPopupManager::Destroy();
  gameflow::UIPopupManager::Instance().Reset();
  hud_->Tick(0.2f);
  EXPECT_FLOAT_EQ(hud_->GetMessage().elapsed, 0.2f) << "the popup gone, the clocks run";
}

// The game screen with everything the other features need: the hint
// button low on the bottom bar, the tooltip above the inventory, the
// instructions and the powers.
class PZ2GameUIAll : public PZ2GameUIWidgets {
 protected:
  // The places are chosen for the tooltip: its own bottom is at 0.84, below the hint button's top
  // at 0.82 but above the map button's at 0.95. The instructions button touches the right edge and
  // the dragon's buttons the left.
  std::string MoreWidgets() const override {
    return "{ Name = 'HintBtn', Pos = { 0.9, 0.82 }, Size = { 0.04, 0.05 }, Children = {"
           " { Name = 'hint_nocw', Size = { 0.04, 0.05 }, Visible = 0 },"
           " { Name = 'hint_locked', Size = { 0.04, 0.05 }, Visible = 0 } } },\n"
           "{ Name = 'MapBtn', Pos = { 0.8, 0.95 }, Size = { 0.04, 0.05 } },\n"
           "{ Name = 'panel_invtip', Pos = { 0.4, 0.8 }, Size = { 0.1, 0.04 }, Children = {"
           " { Name = 'invtip_text', Size = { 0.1, 0.04 } } } },\n"
           "{ Name = 'panel_tooltip', Pos = { 0.1, 0.1 }, Size = { 0.5, 0.1 }, Children = {"
           " { Name = 'tooltip_text', Size = { 0.5, 0.1 } } } },\n"
           "{ Name = 'InstructionsBtn', Pos = { 0.96, 0.1 }, Size = { 0.04, 0.04 } },\n"
           "{ Name = 'instructions_txt', Pos = { 0.5, 0.1 }, Size = { 0.3, 0.1 } },\n"
           "{ Name = 'dragon_fire', Pos = { 0.0, 0.5 }, Size = { 0.04, 0.04 } },\n"
           "{ Name = 'dragon_flight', Pos = { 0.0, 0.55 }, Size = { 0.04, 0.04 } },\n"
           "{ Name = 'dragon_crawl', Pos = { 0.0, 0.6 }, Size = { 0.04, 0.04 } },\n";
  }
  void TearDown() override {
    // The mouse is shared by the program; moved to the corner it no longer hovers over a button
    // where a later test may have one.
    input::Mouse::Instance().OnMove({0.0f, 0.0f});
    ui::SpriteSet::Instance().Clear();
    PZ2GameUIWidgets::TearDown();
  }
  ui::UIWidget* W(const char* name) const {
    ui::UIWidget* widget = hud_->GetPanelWidget()->FindChild(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
};

TEST_F(PZ2GameUIAll, TheDifficultyTurnsOffTheGoalsOnMediumAndTheHintAndObjectiveOnHard) {
  const struct {
    int32_t difficulty;
    bool goals, hints;
  } cases[] = {{0, true, true}, {1, false, true}, {2, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty);
    PZ2SetProfileValue(kValueDifficulty, c.difficulty);
    hud_->OnEnter();
    EXPECT_EQ(hud_->GoalsAvailable(), c.goals);
    EXPECT_EQ(W("GoalsBtn")->IsVisible(), c.goals);
    EXPECT_EQ(hud_->HintsAllowed(), c.hints);
    EXPECT_EQ(hud_->GetHint().IsCharged(), c.hints) << "an off hint is never charged";
    EXPECT_EQ(W("hint_nocw")->IsVisible(), c.hints);
    EXPECT_EQ(W("hint_locked")->IsVisible(), !c.hints);
    // The last case's objective runs out first.
    hud_->TickObjective(1.0f);
    // The first step uses up the half second's wait and this one the 5 s of showing; a single step
    // could end the wait alone. An objective still running would blur the check below.
    hud_->TickObjective(10.0f);
    ASSERT_TRUE(hud_->GetObjectiveShow().IsExpired());
    // Each difficulty gets a goal of its own, because a goal shown already is not shown a second
    // time and would look like one turned off.
    hud_->ShowObjective("goal_" + std::to_string(c.difficulty));
    EXPECT_EQ(!hud_->GetObjectiveShow().IsExpired(), c.hints) << "the objective";
    hud_->ShowInstructionsButton(true);
    EXPECT_EQ(W("InstructionsBtn")->IsVisible(), c.hints) << "the instructions";
  }
}

// The two answers that show no message stand first in the table, so their empty text cannot be
// confused with a message left by another answer.
TEST_F(PZ2GameUIAll, OnlyAHintShownCountsAndDrainsAnyOtherAnswerButElsewhereSaysThereIsNone) {
  const struct {
    int32_t answer;
    bool message, charged;
  } cases[] = {{HOMGameState::kHintShown, false, false},
               {HOMGameState::kHintElsewhere, false, true},
               {HOMGameState::kHintBusy, true, true},
               {HOMGameState::kHintNone, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    hud_->OnEnter();
    for (int32_t value : {kValueChapterHints, kValueGameHints, kValueMinigameHints}) PZ2SetProfileValue(value, 0);
    // Entering fills the hint again; the first case leaves it drained, and the others need it
    // charged to show that they do not spend it.
    ASSERT_TRUE(hud_->GetHint().IsCharged());
    hud_->OnHintAnswer(c.answer);
    EXPECT_EQ(hud_->GetHint().IsCharged(), c.charged);
    EXPECT_EQ(hud_->GetMessage().text, c.message ? u"NO_HINTS_HERE" : u"");
    if (c.message) {
      EXPECT_FLOAT_EQ(hud_->GetMessage().duration, 4.0f);
      EXPECT_EQ(hud_->GetMessage().priority, 0);
    }
    // A hint shown adds one to the chapter's, the game's and the minigame's count together; a hint
    // that is not spent leaves the three at zero.
    for (int32_t value : {kValueChapterHints, kValueGameHints, kValueMinigameHints})
      EXPECT_EQ(PZ2GetProfileValue(value), c.charged ? 0 : 1) << value;
  }
}

TEST_F(PZ2GameUIAll, AMinigameKeepsItsHintCountWhenActivatedAgainAndCloseUpsCountForIt) {
  hud_->OnEnter();
  hom::MinigameInfo desk, lens, shelf, bonus;
  desk.name = "desk_scene";
  lens.name = "lens_closeup";
  shelf.name = "shelf";
  bonus.name = "ce_shelf";
  minigame_testing::FakeMinigame deskGame, lensGame, shelfGame, bonusGame;
  deskGame.info = &desk;
  lensGame.info = &lens;
  // The close-up differs from the others by its family, and that is what keeps it from being
  // tracked.
  lensGame.familyCode = hom::HOMMinigameBase::kFamilyCloseUp;
  shelfGame.info = &shelf;
  bonusGame.info = &bonus;
  hom::MinigameRegistry& minigames = hom::MinigameRegistry::Instance();
  const int32_t deskHash = PZ2GetProfileValue(kValueLastMinigameHash);
  minigames.Activated.Fire(&deskGame, nullptr);
  EXPECT_NE(PZ2GetProfileValue(kValueLastMinigameHash), deskHash);
  const int32_t desks = PZ2GetProfileValue(kValueLastMinigameHash);
  hud_->OnHintAnswer(HOMGameState::kHintShown);
  EXPECT_EQ(PZ2GetProfileValue(kValueMinigameHints), 1);
  // Hash and count both stay the desk's, so a hint taken inside the close-up would be added to the
  // desk's count.
  minigames.Activated.Fire(&lensGame, nullptr);
  EXPECT_EQ(PZ2GetProfileValue(kValueLastMinigameHash), desks) << "a close-up is not tracked";
  EXPECT_EQ(PZ2GetProfileValue(kValueMinigameHints), 1);
  minigames.Activated.Fire(&deskGame, nullptr);
  EXPECT_EQ(PZ2GetProfileValue(kValueMinigameHints), 1) << "activated again it keeps its count";
  deskGame.won = true;
  // The minigame is marked won before its end is told, as the handler looks at the result to
  // decide whether to clear the hash.
  minigames.Ended.Fire(&deskGame, nullptr);
  EXPECT_EQ(PZ2GetProfileValue(kValueLastMinigameHash), 0) << "a won minigame ends its tracking";

  minigames.Activated.Fire(&shelfGame, nullptr);
  EXPECT_EQ(PZ2GetProfileValue(kValueMinigameHints), 0) << "another minigame starts from nothing";
  // In the bonus chapter nothing is counted for the achievements.
  hom::HOMProfileData::Instance().GetCurrent()->SelectSubgame("ce");
  minigames.Activated.Fire(&bonusGame, nullptr);
  const int32_t bonuses = PZ2GetProfileValue(kValueLastMinigameHash);
  bonusGame.won = true;
  // The same won ending that set the hash to 0 above leaves it as it was in the bonus chapter.
  minigames.Ended.Fire(&bonusGame, nullptr);
  EXPECT_EQ(PZ2GetProfileValue(kValueLastMinigameHash), bonuses);
}

TEST_F(PZ2GameUIAll, TheHintButtonTellsItsTimeOnlyWhileChargingAndATooltipStandsAboveALowWidget) {
  hud_->OnEnter();
  ui::UIWidget* hint = W("HintBtn");
  ui::UIWidget* tip = W("panel_invtip");
  // The middle of the button, (0.92, 0.845), so the hit does not hang on how its edges are
  // treated.
  input::Mouse::Instance().OnMove(hint->GetPosition() + hint->GetSize() * 0.5f);
  hud_->TickTooltips(0.1f);
  EXPECT_TRUE(hud_->GetTooltip().text.empty()) << "nothing over a charged hint";
  hud_->GetHint().Use();
  hud_->TickTooltips(0.1f);
  EXPECT_EQ(hud_->GetTooltipWidget(), hint);
  // Less than a minute is left, so the time begins with 0 minutes; the seconds are not fixed, as
  // they depend on the frames run.
  EXPECT_NE(hud_->GetTooltip().text.find(u"0:"), std::u16string::npos);
  // The bottom bar's button stands above the tooltip's bottom: the tooltip
  // goes half its height above the button.
  const float h = tip->GetSize().y;
  // With h = 0.04 the tooltip's top is at 0.82 - 0.06 = 0.76 and its bottom at 0.80, which leaves
  // half its height free above the button.
  EXPECT_NEAR(tip->GetPosition().y, 0.82f - 1.5f * h, 0.0001f);
  EXPECT_NEAR(tip->GetPosition().x + 0.5f * tip->GetSize().x, 0.92f, 0.0001f) << "centred over the button";
  // A widget below it: back at its own height.
  hud_->ShowWidgetTooltip(W("MapBtn"), "MAP_TXT");
  EXPECT_NEAR(tip->GetPosition().y, 0.8f, 0.0001f);
  EXPECT_NEAR(tip->GetPosition().x + 0.5f * tip->GetSize().x, 0.82f, 0.0001f);
  // A button at the screen's left edge: the tooltip keeps to the screen.
  hud_->ShowWidgetTooltip(W("InstructionsBtn"), "LOCKET_TXT");
  // Centred on the button at 0.98 it would reach from 0.93 to 1.03; it is pushed back to 0.9 so
  // that it ends at the edge.
  EXPECT_NEAR(tip->GetPosition().x, 1.0f - tip->GetSize().x, 0.0001f) << "cut off at the right edge otherwise";
  // A button of the column along the left edge: the tooltip stands beside
  // it, over none of the buttons above or below it.
  ui::UIWidget* guide = W("dragon_fire");
  hud_->ShowWidgetTooltip(guide, "GUIDE_TXT");
  // The left edge is 0 + 0.04 + 0.005 = 0.045, and the middles agree in height at 0.52, so the
  // tooltip's top is at 0.5.
  EXPECT_NEAR(tip->GetPosition().x, guide->GetPosition().x + guide->GetSize().x + 0.005f, 0.0001f)
      << "beside its button";
  EXPECT_NEAR(tip->GetPosition().y + 0.5f * tip->GetSize().y, guide->GetPosition().y + 0.5f * guide->GetSize().y,
              0.0001f);
}

TEST_F(PZ2GameUIAll, TheObjectiveWaitsWhileAnotherPanelIsOnTop) {
  data_.Write("ui/cover.ui", "Panel = { Name = 'cover', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 } }\n");
  ui::UIWidget* cover = ui::UIManager::Instance().LoadPanel("ui/cover.ui");
  ASSERT_NE(cover, nullptr);
  cover->SetVisible(true);
  ASSERT_EQ(ui::UIManager::Instance().GetTopPanel(true), cover);
  hud_->ShowObjective("goal_gate");
  // Two seconds are four times the wait, so an objective that did not heed the cover would be on
  // the screen by now.
  for (int i = 0; i < 20; ++i) hud_->TickObjective(0.1f);
  EXPECT_FALSE(objective_->IsVisible()) << "2 s under the cover";
  EXPECT_FALSE(hud_->GetObjectiveDelay().IsExpired());
  cover->SetVisible(false);
  // The wait has to run in full once the cover is gone: 0.4 s are not enough, and 0.6 s are.
  hud_->TickObjective(0.4f);
  EXPECT_FALSE(objective_->IsVisible()) << "its half second starts again";
  hud_->TickObjective(0.2f);
  EXPECT_TRUE(objective_->IsVisible());
}

TEST_F(PZ2GameUIAll, TheInstructionsOpenForAnIdleMinigameAndCloseOnALaterLeftClick) {
  hud_->OnEnter();
  hom::MinigameInfo info;
  info.name = "sundial";
  minigame_testing::FakeMinigame sundial;
  sundial.info = &info;
  // The pushed minigame is the one whose instructions are asked for; it is a local object and must
  // leave the registry before the test ends.
  hom::MinigameRegistry::Instance().Push(&sundial);
  hud_->ShowInstructionsButton(true);
  ui::UIWidget* button = W("InstructionsBtn");
  ASSERT_TRUE(button->IsVisible());
  input::ButtonState left, right;
  right.button = 1;

  // The failed setup is how the fake is made not idle, which is what the HUD looks at before it
  // opens the panel.
  sundial.setupFailed = true;
  hud_->OnInstructions(button);
  EXPECT_EQ(hud_->GetPanel(15).state, PZ2GameUI::kHidden) << "a busy minigame gets no instructions";
  EXPECT_FALSE(hud_->IsEnabled());
  sundial.setupFailed = false;
  hud_->OnInstructions(button);
  EXPECT_EQ(hud_->GetPanel(15).state, PZ2GameUI::kSlidingIn);
  // No help is written for this minigame, so the common text's key is shown instead of one made
  // from its name.
  EXPECT_EQ(W("instructions_txt")->GetText(), "no_specific_help_txt");
  EXPECT_TRUE(hud_->IsEnabled()) << "a click anywhere closes it";
  // The HUD takes the mouse from the moment it opens the panel, so the release of the opening
  // click arrives too. A release while the panel still slides in is therefore ignored.
  hud_->OnMouseUp(left, input::PointerState());
  EXPECT_EQ(hud_->GetPanel(15).state, PZ2GameUI::kSlidingIn) << "the release that opened it";
  EXPECT_TRUE(hud_->IsEnabled());
  Run(0.5f);
  ASSERT_EQ(hud_->GetPanel(15).state, PZ2GameUI::kShown);
  hud_->OnMouseUp(right, input::PointerState());
  EXPECT_EQ(hud_->GetPanel(15).state, PZ2GameUI::kShown) << "a right click leaves it";
  EXPECT_TRUE(hud_->IsEnabled());
  hud_->OnMouseUp(left, input::PointerState());
  EXPECT_EQ(hud_->GetPanel(15).state, PZ2GameUI::kSlidingOut);
  EXPECT_FALSE(hud_->IsEnabled());

  // The button again closes it, as does the minigame's interface hiding it.
  Run(0.5f);
  hud_->OnInstructions(button);
  Run(0.5f);
  ASSERT_EQ(hud_->GetPanel(15).state, PZ2GameUI::kShown);
  // The button works as a switch: on a panel at rest it closes, on a hidden one it opens.
  hud_->OnInstructions(button);
  EXPECT_EQ(hud_->GetPanel(15).state, PZ2GameUI::kSlidingOut);
  Run(0.5f);
  hud_->OnInstructions(button);
  Run(0.5f);
  // Hiding the button must take the open panel with it, or the text would be left without the
  // button that closes it.
  hud_->ShowInstructionsButton(false);
  EXPECT_FALSE(button->IsVisible());
  EXPECT_EQ(hud_->GetPanel(15).state, PZ2GameUI::kSlidingOut);
  hom::MinigameRegistry::Instance().Remove(&sundial);
}

TEST_F(PZ2GameUIAll, TheBonusChaptersPowersShowWhatTheDragonHasLearned) {
  ui::SpriteSet& sprites = ui::SpriteSet::Instance();
  const bool lazy = sprites.lazyLoading;
  sprites.lazyLoading = true;
  for (const char* name : {"ui_dragonfire", "ui_dragonfireoff", "ui_dragonflight", "ui_dragonflightoff",
                           "ui_dragoncrawl", "ui_dragoncrawloff"})
    sprites.AddSprite(name, std::string("img/") + name + ".png", 1, 10, false, false, 0, 0, false, 0, false, false, 0,
                      0);
  const auto picture = [this](const char* name) { return W(name)->GetSprite(ui::UIWidget::kSlotNormal).GetImageName(); };
  hud_->OnEnter();
  EXPECT_FALSE(W("dragon_fire")->IsVisible()) << "not in the main game";
  hom::HOMProfileData::Instance().GetCurrent()->SelectSubgame("ce");
  store_.SetKeywordList("dragon_learned_fire", false, nullptr, false);
  // Entering decides whether the powers are seen at all, by the chapter; the frame that follows
  // chooses their pictures from the keywords.
  hud_->OnEnter();
  hud_->Tick(0.1f);
  EXPECT_TRUE(W("dragon_fire")->IsVisible());
  EXPECT_EQ(picture("dragon_fire"), "ui_dragonfire");
  EXPECT_EQ(picture("dragon_flight"), "ui_dragonflightoff");
  EXPECT_EQ(picture("dragon_crawl"), "ui_dragoncrawloff");
  store_.SetKeywordList("dragon_learned_crawl", false, nullptr, false);
  // There is no new entry here, so a power learned during play must be picked up by the frame
  // alone.
  hud_->Tick(0.1f);
  EXPECT_EQ(picture("dragon_crawl"), "ui_dragoncrawl") << "every frame";
  sprites.lazyLoading = lazy;
}


TEST_F(PZ2GameUIAll, AGoalEventShowsItsFirstGoalsObjectiveAndAnEmptyOneNothing) {
  hud_->OnEnter();
  // The manager is not given the HUD and finds it by itself, so the HUD of the fixture has to
  // exist when an event comes.
  pz2::PZ2GoalManager goals;
  hom::GoalInfo goal, later;
  goal.name = "goal_light_lamp";
  later.name = "goal_open_door";
  std::vector<hom::GoalInfo*> started;
  goals.OnGoalEvent(&started);
  // An event may come without a list at all; like an empty list it must leave the text alone
  // rather than read a first goal.
  goals.OnGoalEvent(nullptr);
  EXPECT_EQ(objective_->FindChild("panel_objective_text")->GetText(), "") << "nothing to show";
  // Of two goals started together the first one in the list is shown, and the second must not
  // overwrite it.
  started = {&goal, &later};
  goals.OnGoalEvent(&started);
  EXPECT_FALSE(hud_->GetObjectiveShow().IsExpired());
  EXPECT_EQ(objective_->FindChild("panel_objective_text")->GetText(), "goal_light_lamp_shortdesc");
}

}  // namespace
