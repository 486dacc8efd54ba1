// The counter UI on panels built in the test: digit rollers numbered after
// the counter widget, a bar found inside a plain container, a total of 0,
// and a refresh that waits for the UI, the minigame and a found item's
// flight.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/minigame/ui/hom_minigame_counter_ui.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_roller.h"
#include "ui/widgets/ui_slider.h"

namespace counter_ui_test {

// A widget of the kind under the parent, owned by it.
template <class W>
W* Child(ui::UIWidget* parent, const std::string& name) {
  // The widget is made with new and handed to the tree by AddChild, so the returned pointer is
  // only borrowed and stays good no longer than the root panel does.
  auto* widget = new W(parent, name);
  parent->AddChild(widget);
  return widget;
}

// A kind whose progress the test sets.
class CountKind : public minigame_base_test::TestKind {
 public:
  using TestKind::TestKind;
  // Each count is written only where the caller passed a pointer. The total is checked before
  // dividing, so 1 of 4 gives 0.25 and a total of 0 gives 0 instead of a division by zero.
  float GetProgress(int32_t* doneOut, int32_t* totalOut) override {
    if (doneOut) *doneOut = done;
    if (totalOut) *totalOut = total;
    return total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f;
  }
  bool IsBusy() override { return busy; }
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new CountKind(room); }
  int32_t done = 0;
  int32_t total = 0;
  bool busy = false;
};

// Adds a switch for the UI's own busy state, so a test can hold a refresh back from the UI's side
// without anything really running.
class BusyCounterUI : public hom::HOMCounterUI {
 public:
  using HOMCounterUI::HOMCounterUI;
  bool IsBusy() override { return busy; }
  bool busy = false;
};

// A found item's flight that lasts until the test stops it.
class Flight : public hom::HOMItemTransition {
 public:
  static hom::HOMItemTransition* Make(const hom::ItemInfo*, hom::HOMRoom*) { return new Flight; }
  // The empty body never calls End, so ticking cannot finish the flight; it goes on until Stop is
  // called on the manager.
  void Tick(float) override {}
};

// Ten empty entries give the roller the positions 0 to 9, so the index it stands at is the digit
// itself and can be compared directly.
ui::UIRollerWidget* Roller(ui::UIWidget* parent, const std::string& name) {
  auto* roller = Child<ui::UIRollerWidget>(parent, name);
  for (int digit = 0; digit < 10; ++digit) roller->AddEntry(std::string());
  return roller;
}

class CounterUITest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    hom::HOMMinigameFactory::Instance().Add("count_kind", &CountKind::Create, true);
    hom::HOMTransitionFactory::Instance().Add("test_flight", nullptr, &Flight::Make, true);
  }
  // The transition manager is a singleton that outlives the test, so flights are stopped here,
  // before the base fixture takes down what they may refer to.
  void TearDown() override {
    hom::HOMItemTransitionManager::Instance().Stop(nullptr, nullptr);
    MinigameTest::TearDown();
  }
  // The row has to be written first and must be named 'm', because Record("m") looks it up
  // afterwards. The cast down holds because "count_kind" was registered with CountKind::Create.
  std::unique_ptr<CountKind> MakeKind(const std::string& row) {
    Minigames(row);
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create("count_kind", Record("m"), &room, nullptr);
    return std::unique_ptr<CountKind>(static_cast<CountKind*>(made));
  }
  // The minigame is set before Init runs. The game is then given a plain pointer to the UI, which
  // is why the tests call SetUI(nullptr) at their end: the local UI is destroyed before the game
  // made ahead of it.
  template <class UI>
  std::unique_ptr<UI> MakeUI(hom::HOMMinigameBase* game) {
    auto ui = std::make_unique<UI>(&room, root.get());
    ui->minigame = game;
    static_cast<hom::HOMMinigameUIBase*>(ui.get())->Init();
    game->SetUI(ui.get());
    return ui;
  }

  std::unique_ptr<ui::UIWidget> root = std::make_unique<ui::UIWidget>("counter_panel");
};

TEST_F(CounterUITest, RollersNumberedAfterTheCounterShowTheDigits) {
  ui::UIRollerWidget* first = Roller(root.get(), "digit1");
  ui::UIRollerWidget* second = Roller(root.get(), "digit2");
  ui::UIRollerWidget* third = Roller(root.get(), "digit3");
  // There is no digit4, so this roller lies beyond the gap. It is set to 7 beforehand, a digit
  // that neither 042 nor 008 would put there.
  ui::UIRollerWidget* apart = Roller(root.get(), "digit5");
  apart->SetCurrent(7, true);
  auto game = MakeKind("{ Name = 'm', Type = 'count_kind', Parameters = \"CounterWidget['digit1']\" }");
  game->done = 42;
  game->total = 50;
  auto made = std::unique_ptr<hom::HOMMinigameUIBase>(
      hom::HOMMinigameUIFactory::Instance().Create("ui_counter", &room, root.get(), false));
  auto* ui = dynamic_cast<hom::HOMCounterUI*>(made.get());
  ASSERT_NE(ui, nullptr);
  ui->minigame = game.get();
  made->Init();
  game->SetUI(ui);
  made->Activate();
  EXPECT_EQ(ui->widgets, (std::vector<ui::UIWidget*>{first, second, third})) << "the numbering stops at a gap";
  // 42 over three rollers reads 0, 4, 2: the units stand on the last roller and the unused place
  // in front shows 0.
  EXPECT_EQ(first->GetCurrent(), 0);
  EXPECT_EQ(second->GetCurrent(), 4);
  EXPECT_EQ(third->GetCurrent(), 2);
  EXPECT_EQ(apart->GetCurrent(), 7);

  ui->countDown = true;
  ui->HOMCounterObj::Refresh(true);
  EXPECT_EQ(second->GetCurrent(), 0);
  EXPECT_EQ(third->GetCurrent(), 8) << "50 - 42 left";
  game->SetUI(nullptr);
}

TEST_F(CounterUITest, ABarInsideAContainerShowsTheFractionAndZeroWithoutATotal) {
  // The row has no CounterWidget parameter, so the widget is looked for under this name. It is a
  // plain container, and of its two children only the bar ends up in the widgets.
  auto* box = Child<ui::UIWidget>(root.get(), "minigame_counter");
  Child<ui::UIWidget>(box, "label");
  auto* bar = Child<ui::UIProgress>(box, "bar");
  auto game = MakeKind("{ Name = 'm', Type = 'count_kind' }");
  game->done = 1;
  game->total = 4;
  auto ui = MakeUI<hom::HOMCounterUI>(game.get());
  ui->Activate();
  ASSERT_EQ(ui->widgets, (std::vector<ui::UIWidget*>{bar}));
  EXPECT_FLOAT_EQ(bar->GetProgress(false), 0.25f);
  game->total = 0;
  ui->HOMCounterObj::Refresh(true);
  EXPECT_FLOAT_EQ(bar->GetProgress(false), 0.0f);

  auto* slider = Child<ui::UISlider>(root.get(), "slide");
  // The widget list is replaced by hand, so the refreshes below drive a slider without another
  // setup.
  ui->widgets = {slider};
  game->done = 3;
  game->total = 0;
  ui->HOMCounterObj::Refresh(true);
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
  game->total = 4;
  ui->HOMCounterObj::Refresh(true);
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.75f);
  game->SetUI(nullptr);
}

TEST_F(CounterUITest, APanelWithoutCountersIsReported) {
  Child<ui::UIWidget>(root.get(), "minigame_counter");
  auto game = MakeKind("{ Name = 'm', Type = 'count_kind' }");
  auto ui = MakeUI<hom::HOMCounterUI>(game.get());
  testing_util::LogCapture log;
  ui->Activate();
  EXPECT_TRUE(ui->widgets.empty());
  EXPECT_TRUE(log.Contains("Could not find any counters in panel 'counter_panel' to setup!!"));
  game->SetUI(nullptr);
}

TEST_F(CounterUITest, ACorrectItemRefreshesOnlyOnceNothingHoldsItBack) {
  // One roller under the default name is a counter of a single digit, so the count of 1 stands on
  // it directly.
  ui::UIRollerWidget* units = Roller(root.get(), "minigame_counter");
  auto game = MakeKind("{ Name = 'm', Type = 'count_kind' }");
  game->done = 1;
  game->total = 9;
  auto ui = MakeUI<BusyCounterUI>(game.get());
  ui->Activate();
  ASSERT_EQ(units->GetCurrent(), 1);

  hom::ItemInfo record;
  hom::ItemTransitionRequest flight;
  flight.spec = "test_flight";
  flight.info = &record;
  ASSERT_NE(hom::HOMItemTransitionManager::Instance().Start(flight), nullptr);
  game->done = 2;
  ui->OnItemCorrect(nullptr);
  ui->Tick(0.1f);
  EXPECT_TRUE(ui->refreshPending) << "a found item is still in flight";
  // The target is read instead of the current entry, since an animated roller would have its new
  // target before it arrives there.
  EXPECT_NE(units->GetTarget(), 2);
  hom::HOMItemTransitionManager::Instance().Stop(nullptr, nullptr);

  // From here the holds are tried one at a time, the flight being already stopped, so each check
  // shows that this one reason alone keeps the refresh pending.
  ui->busy = true;
  ui->Tick(0.1f);
  EXPECT_TRUE(ui->refreshPending) << "the UI is busy";
  ui->busy = false;
  game->busy = true;
  ui->Tick(0.1f);
  EXPECT_TRUE(ui->refreshPending) << "the minigame is busy";
  game->busy = false;
  ui->Tick(0.1f);
  EXPECT_FALSE(ui->refreshPending);
  EXPECT_EQ(units->GetTarget(), 2) << "rolling to the new count";
  game->SetUI(nullptr);
}

}  // namespace counter_ui_test
