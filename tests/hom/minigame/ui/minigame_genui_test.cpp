// The plain minigame UI and the one with a skip timer, on a panel built in
// the test: the buttons' actions and what refuses them, the progress bar and
// the active area, and the skip countdown kept in the profile's strings,
// held over a reset, disabled, and ending with an outline around the skip
// button.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "common/temp_dir.h"
#include "hom/data_fixture.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/minigame/ui/hom_minigame_genui.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"

namespace genui_test {

using minigame_base_test::Journal;
using minigame_base_test::Take;

// A widget of the kind under the parent, owned by it.
template <class W>
W* Child(ui::UIWidget* parent, const std::string& name) {
  auto* widget = new W(parent, name);
  parent->AddChild(widget);
  return widget;
}

// The minigame panel: close, skip and reset buttons, a progress bar and an
// active area.
struct MinigamePanel {
  // The UI under test is handed just the root, so it has to find these widgets in the tree by
  // itself.
  MinigamePanel() : root(std::make_unique<ui::UIWidget>("minigame_panel")) {
    close = Child<ui::UIWidget>(root.get(), "minigame_close");
    skip = Child<ui::UIWidget>(root.get(), "minigame_skip");
    // The button covers x 0.2 to 0.3 and y 0.3 to 0.35; the outline test has these four edges
    // written in as numbers, so change both together.
    skip->SetAbsPos({0.2f, 0.3f});
    skip->SetSize({0.1f, 0.05f});
    reset = Child<ui::UIWidget>(root.get(), "minigame_reset");
    progress = Child<ui::UIProgress>(root.get(), "minigame_progress");
    area = Child<ui::UIWidget>(root.get(), "active_area");
    // With the size below, the area ends at 0.1 + 0.5 = 0.6 and 0.2 + 0.6 = 0.8, the corner that
    // the activation test expects.
    area->SetAbsPos({0.1f, 0.2f});
    area->SetSize({0.5f, 0.6f});
  }
  // Holds the whole tree; the plain pointers below point into it and are good only as long as it
  // lives.
  std::unique_ptr<ui::UIWidget> root;
  ui::UIWidget* close;
  ui::UIWidget* skip;
  ui::UIWidget* reset;
  ui::UIProgress* progress;
  ui::UIWidget* area;
};

// A kind whose refusals and progress the test sets; it notes what the UI
// asks of it.
class ButtonKind : public minigame_base_test::TestKind {
 public:
  using TestKind::TestKind;
  bool CanReset() override { return canReset; }
  bool CanForceWin() override { return canForceWin; }
  float GetProgress(int32_t*, int32_t*) override { return progress; }
  // The line is noted before the base runs, so it stands ahead of whatever the base's own reset
  // notes.
  void Reset(bool flag) override {
    Journal().push_back("reset");
    TestKind::Reset(flag);
  }
  // Noted before the base call for the same reason: the skip test relies on "skip" coming ahead of
  // "solve".
  void Skip() override {
    Journal().push_back("skip");
    TestKind::Skip();
  }
  // Returns a bare pointer that the caller must own; MakeKind wraps it at once.
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new ButtonKind(room); }

  // Read at each call, so a test can change an answer between two clicks without activating the UI
  // again.
  bool canReset = true;
  bool canForceWin = true;
  float progress = 0.25f;
};

// The plain UI with its own actions noted.
class NotingUI : public hom::HOMGenUI {
 public:
  using HOMGenUI::HOMGenUI;
  // None of the three calls the base, so a journal line is their whole effect and its absence
  // shows that the click was refused earlier.
  void OnLeave() override { Journal().push_back("ui leave"); }
  void OnReset() override { Journal().push_back("ui reset"); }
  void OnSkip() override { Journal().push_back("ui skip"); }
};

// The game's part of the skip timer, as a test sets it.
class TimerUI : public hom::HOMGenUI2 {
 public:
  using HOMGenUI2::HOMGenUI2;
  // Together with the minigame's name this addresses the kept string: Saved() reads it back under
  // "test_skip" and "m".
  std::string GetSkipSaveKey() override { return "test_skip"; }
  std::string GetSkipFXName() override { return std::string(); }
  // The length of a fresh countdown, and so the 12 expected wherever a kept string is missing or
  // refused.
  float GetSkipTime() override { return 12.0f; }
  bool IsSkipTimerEnabled() override { return enabled; }
  // Set it before Activate, as the disabled-timer test does.
  bool enabled = true;
};

class GenUITest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    hom::HOMMinigameFactory::Instance().Add("button_kind", &ButtonKind::Create, true);
  }
  std::unique_ptr<ButtonKind> MakeKind(const std::string& name) {
    // Record(name) refers to a row the test has set up, so each test calls Minigames with that
    // name first.
    hom::HOMMinigameBase* made =
        hom::HOMMinigameFactory::Instance().Create("button_kind", Record(name), &room, nullptr);
    // The cast holds because SetUp registered "button_kind" with ButtonKind::Create.
    return std::unique_ptr<ButtonKind>(static_cast<ButtonKind*>(made));
  }
  template <class UI>
  std::unique_ptr<UI> MakeUI(hom::HOMMinigameBase* game) {
    auto ui = std::make_unique<UI>(&room, panel.root.get());
    ui->minigame = game;
    ui->Init();
    // The minigame keeps a plain pointer to the UI, while the test owns the UI and, declaring it
    // later, destroys it first. That is why tests end with SetUI(nullptr).
    game->SetUI(ui.get());
    return ui;
  }
  // Sends the release event straight to the widget, so no pointer position or press is involved.
  static void Click(ui::UIWidget* button) { button->FireEvent(ui::UIWidget::kEventLmbRelease); }

  MinigamePanel panel;
};

TEST_F(GenUITest, TheGenericKindsMakeThePlainUIWithThePanelsWidgets) {
  // Three spellings lead to the same class: the default, one in other letter case, and one with a
  // bracketed suffix.
  for (const char* kind : {"default", "UI_Generic", "ui_generic[x]"}) {
    std::unique_ptr<hom::HOMMinigameUIBase> made(
        hom::HOMMinigameUIFactory::Instance().Create(kind, &room, panel.root.get(), true));
    auto* ui = dynamic_cast<hom::HOMGenUI*>(made.get());
    ASSERT_NE(ui, nullptr) << kind;
    EXPECT_EQ(ui->closeButton, panel.close);
    EXPECT_EQ(ui->skipButton, panel.skip);
    EXPECT_EQ(ui->resetButton, panel.reset);
    EXPECT_EQ(ui->progressBar, panel.progress);
    EXPECT_EQ(ui->areaWidget, panel.area);
  }
  // A bracket that is opened but not closed makes the name invalid, and the factory gives null
  // instead of falling back to the plain UI.
  EXPECT_EQ(hom::HOMMinigameUIFactory::Instance().Create("ui_generic[", &room, panel.root.get(), true), nullptr);
}

TEST_F(GenUITest, ActivationBindsTheButtonsTakesTheAreaAndShowsProgress) {
  Minigames("{ Name = 'm', Type = 'button_kind' }");
  auto game = MakeKind("m");
  auto ui = MakeUI<NotingUI>(game.get());
  math::Vec2 min, max;
  ui->GetArea(min, max);
  EXPECT_EQ(min, (math::Vec2{0.0f, 0.0f})) << "no area before activation";

  // Set before Activate, since activation decides whether the reset button is shown and bound.
  game->resetEnabled = false;
  ui->Activate();
  EXPECT_TRUE(panel.close->HasEventHandler(ui::UIWidget::kEventLmbRelease));
  EXPECT_TRUE(panel.skip->HasEventHandler(ui::UIWidget::kEventLmbRelease));
  EXPECT_FALSE(panel.reset->IsVisible()) << "the minigame has no reset";
  EXPECT_FALSE(panel.reset->HasEventHandler(ui::UIWidget::kEventLmbRelease));
  ui->GetArea(min, max);
  EXPECT_FLOAT_EQ(min.x, 0.1f);
  EXPECT_FLOAT_EQ(min.y, 0.2f);
  EXPECT_FLOAT_EQ(max.x, 0.6f);
  EXPECT_FLOAT_EQ(max.y, 0.8f);
  EXPECT_FLOAT_EQ(panel.progress->GetProgress(false), 0.25f);
  // Changing the value alone does not move the bar; the item event makes the UI ask the minigame
  // again. No item is needed for that, hence the null.
  game->progress = 0.75f;
  ui->OnItemCorrect(nullptr);
  EXPECT_FLOAT_EQ(panel.progress->GetProgress(false), 0.75f);

  ui->SetLocked(true);
  EXPECT_FALSE(panel.close->IsActive());
  EXPECT_FALSE(panel.skip->IsActive());
  ui->SetLocked(false);
  EXPECT_TRUE(panel.close->IsActive());
  EXPECT_TRUE(panel.skip->IsActive());

  game->resetEnabled = true;
  // A second activation without a Deactivate between must look at resetEnabled again and bring the
  // hidden button back.
  ui->Activate();
  EXPECT_TRUE(panel.reset->IsVisible());
  EXPECT_TRUE(panel.reset->HasEventHandler(ui::UIWidget::kEventLmbRelease));

  ui->Deactivate();
  for (ui::UIWidget* button : {panel.close, panel.skip, panel.reset})
    EXPECT_FALSE(button->HasEventHandler(ui::UIWidget::kEventLmbRelease)) << button->GetName();
  game->SetUI(nullptr);
}

TEST_F(GenUITest, CloseAsksTheMinigameWhetherItMayLeave) {
  Minigames("{ Name = 'm', Type = 'button_kind' }");
  auto game = MakeKind("m");
  auto ui = MakeUI<NotingUI>(game.get());
  ui->Activate();
  // Empties the journal, so that lines from making and activating do not count as results of the
  // click. The other tests do the same before each click they examine.
  Take();
  game->allowsLeave = false;
  Click(panel.close);
  EXPECT_FALSE(game->closing);
  // The refusal comes before OnLeave, so not even the UI's own action is noted.
  EXPECT_EQ(Take(), std::vector<std::string>{});
  game->allowsLeave = true;
  Click(panel.close);
  EXPECT_TRUE(game->closing);
  EXPECT_EQ(Take(), std::vector<std::string>{"ui leave"});
  game->SetUI(nullptr);
}

TEST_F(GenUITest, ResetWhileTheEndEffectRunsOnlyHurriesTheEffect) {
  Minigames("{ Name = 'm', Type = 'button_kind', EndDelayFX = 'test_end' }");
  auto game = MakeKind("m");
  // Must precede Activate, or the reset button would have no handler to click.
  game->resetEnabled = true;
  auto ui = MakeUI<NotingUI>(game.get());
  ui->Activate();
  game->canReset = false;
  Take();
  Click(panel.reset);
  EXPECT_EQ(Take(), std::vector<std::string>{}) << "the minigame refused";

  game->canReset = true;
  game->StartEndEffect(false);
  Take();
  Click(panel.reset);
  // An exact match: neither "ui reset" nor "reset" appears, so the click went to the running
  // effect alone.
  EXPECT_EQ(Take(), std::vector<std::string>{"finish test_end now"});

  // The first minigame is already in its end effect, so an ordinary reset needs a new one.
  auto fresh = MakeKind("m");
  fresh->resetEnabled = true;
  // The UI is not activated again here, so the handlers bound earlier must reach the new minigame
  // through this field.
  ui->minigame = fresh.get();
  fresh->SetUI(ui.get());
  game->SetUI(nullptr);
  Take();
  Click(panel.reset);
  const std::vector<std::string> lines = Take();
  // Only the first two lines are pinned, the UI's action and then the minigame's; the base reset
  // may note more after them.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "ui reset");
  EXPECT_EQ(lines[1], "reset");
  fresh->over = true;
  Click(panel.reset);
  EXPECT_EQ(Take(), std::vector<std::string>{}) << "an over minigame is not reset";
  fresh->SetUI(nullptr);
}

// The rows cover a fast skip, a plain forced win and a refusal. In the last, CanForceWin is false
// and even OnSkip is not reached.
TEST_F(GenUITest, SkipSkipsWithFastSkipAndOtherwiseForcesCompletion) {
  struct Case {
    const char* row;
    bool canForceWin;
    std::vector<std::string> lines;
    bool forced;
  } cases[] = {
      {"{ Name = 'm', Type = 'button_kind', FastSkip = 1, EndDelayFX = '' }", true, {"ui skip", "skip", "solve"}, true},
      {"{ Name = 'm', Type = 'button_kind', EndDelayFX = '' }", true, {"ui skip", "solve"}, true},
      {"{ Name = 'm', Type = 'button_kind', EndDelayFX = '' }", false, {}, false},
  };
  for (const Case& c : cases) {
    Minigames(c.row);
    auto game = MakeKind("m");
    game->canForceWin = c.canForceWin;
    auto ui = MakeUI<NotingUI>(game.get());
    ui->Activate();
    Take();
    Click(panel.skip);
    std::vector<std::string> lines;
    // Keeps just the three lines the table speaks of, in their order, so other journal entries do
    // not disturb the comparison.
    for (const std::string& line : Take())
      if (line == "ui skip" || line == "skip" || line == "solve") lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << c.row;
    EXPECT_EQ(game->forced, c.forced) << c.row;
    // The row's own text serves as the expectation: only the first row is both forced and has
    // FastSkip, so only there must skipPending be true.
    EXPECT_EQ(game->skipPending, c.forced && std::string(c.row).find("FastSkip") != std::string::npos) << c.row;
    // The panel is shared by all rows, so this UI's handlers must come off before the next UI
    // binds its own.
    ui->Deactivate();
    game->SetUI(nullptr);
  }
}

// A policy that asks before closing and skipping.
class ConfirmingPolicy : public minigame_base_test::TestPolicy {
 public:
  bool ConfirmsMinigameClose() override { return true; }
  bool ConfirmsMinigameSkip() override { return true; }
};

TEST_F(GenUITest, APolicyThatConfirmsAsksWithTheStockQuestionFirst) {
  // These managers are singletons that outlive a test, so they are cleared both before and after;
  // otherwise a popup could carry over into another test.
  auto resetScreens = [] {
    HOMPopupManager::Destroy();
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
  };
  resetScreens();
  // The panel name is the one FindPopup is given, and the child names are those the test looks up
  // to read the question and answer it.
  Write("ui/Yesno.ui",
        "Panel = { Name = 'Yesno', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 }, Children = {"
        " { Name = 'YesNoText', Pos = { 0.01, 0.01 }, Size = { 0.1, 0.05 } },"
        " { Name = 'YesWidget', Pos = { 0.01, 0.1 }, Size = { 0.1, 0.05 } },"
        " { Name = 'NoWidget', Pos = { 0.2, 0.1 }, Size = { 0.1, 0.05 } } } }\n");
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  // Runs a few updates so that a requested popup can appear, then returns it only if it is really
  // shown, null otherwise.
  auto box = [&popups]() -> gameflow::UIPopup* {
    for (int i = 0; i < 3; ++i) popups.Update();
    gameflow::UIPopup* found = popups.FindPopup("Yesno");
    return found && found->IsShown() ? found : nullptr;
  };
  Minigames("{ Name = 'm', Type = 'button_kind', EndDelayFX = '' }");
  auto game = MakeKind("m");
  auto ui = MakeUI<NotingUI>(game.get());
  {
    // Never passed to anything: it takes effect by existing, and the block keeps it alive until
    // the UI is deactivated.
    ConfirmingPolicy confirming;
    ui->Activate();
    Take();
    Click(panel.close);
    EXPECT_FALSE(game->closing) << "not before the answer";
    gameflow::UIPopup* question = box();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->FindWidget("YesNoText")->GetTextString(), "txt_minigame_close_confirm");
    question->FindWidget("YesWidget")->FireEvent(ui::UIWidget::kEventLmbRelease);
    EXPECT_TRUE(game->closing);
    EXPECT_EQ(Take(), std::vector<std::string>{"ui leave"});
    // Undoes the accepted close so that the same minigame can be used for the skip question.
    game->closing = false;
    // Gives the answered popup time to go away, so that the next box() finds the new question.
    for (int i = 0; i < 5; ++i) popups.Update();

    Click(panel.skip);
    EXPECT_FALSE(game->forced) << "not before the answer";
    question = box();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->FindWidget("YesNoText")->GetTextString(), "txt_skip_confirm");
    question->FindWidget("YesWidget")->FireEvent(ui::UIWidget::kEventLmbRelease);
    EXPECT_TRUE(game->forced);
    ui->Deactivate();
  }
  game->SetUI(nullptr);
  resetScreens();
}

// ---------------------------------------------------------------- skip timer

class SkipTimerTest : public GenUITest {
 protected:
  void SetUp() override {
    GenUITest::SetUp();
    // The string store is set up before the minigame and, in TearDown, released after it.
    store_ = std::make_unique<data_test::KeywordStore>(dir_.Path());
    Minigames("{ Name = 'm', Type = 'button_kind', EndDelayFX = '' }");
    game_ = MakeKind("m");
  }
  void TearDown() override {
    if (game_) game_->SetUI(nullptr);
    game_.reset();
    store_.reset();
    GenUITest::TearDown();
  }
  // Returns a marker when nothing is kept, which tells a missing entry from an empty one.
  std::string Saved() {
    std::string value;
    if (!store_->GetStringData().GetString("test_skip", "m", value, nullptr, nullptr, -1)) return "(none)";
    return value;
  }

  testing_util::TempDir dir_;
  std::unique_ptr<data_test::KeywordStore> store_;
  std::unique_ptr<ButtonKind> game_;
};

// The kept form is "remaining|start". Both parts must be finite numbers, there must be exactly
// two, and a start of zero is refused; one bad part drops the whole string, so "5|0" gives 12 and
// 12, not 5.
TEST_F(SkipTimerTest, AKeptCountdownComesBackOnlyWhenItReadsAsOne) {
  struct Case {
    const char* kept;
    float remaining;
    float start;
  } cases[] = {
      {"5.000000|30.000000", 5.0f, 30.0f},
      {"0.5|2", 0.5f, 2.0f},
      {"x|0", 12.0f, 12.0f},
      {"nan|30", 12.0f, 12.0f},
      {"inf|30", 12.0f, 12.0f},
      {"5|-inf", 12.0f, 12.0f},
      {"1|2|3", 12.0f, 12.0f},
      {"5|0", 12.0f, 12.0f},
      {"5", 12.0f, 12.0f},
  };
  for (const Case& c : cases) {
    store_->GetStringData().SetString("test_skip", "m", c.kept);
    auto ui = MakeUI<TimerUI>(game_.get());
    ui->Activate();
    EXPECT_FLOAT_EQ(ui->skipTimer.remaining, c.remaining) << c.kept;
    EXPECT_FLOAT_EQ(ui->skipTimer.start, c.start) << c.kept;
    EXPECT_FALSE(ui->IsSkipAvailable()) << c.kept;
    EXPECT_FALSE(panel.skip->IsActive()) << c.kept;
    game_->SetUI(nullptr);
  }
}

TEST_F(SkipTimerTest, LeavingKeepsTheCountdownUnlessTheMinigameWasWonOrForced) {
  store_->GetStringData().SetString("test_skip", "m", "5.000000|30.000000");
  auto ui = MakeUI<TimerUI>(game_.get());
  ui->Activate();
  ui->Tick(1.5f);
  ui->Deactivate();
  // 5 - 1.5 leaves 3.5, while the start stays at 30, so the original length survives leaving and
  // coming back.
  EXPECT_EQ(Saved(), "3.500000|30.000000");

  ui->Activate();
  EXPECT_FLOAT_EQ(ui->skipTimer.remaining, 3.5f);
  game_->forced = true;
  ui->Tick(1.0f);
  ui->Deactivate();
  // The entry is not erased, just not rewritten: this is still the string from the first leave.
  EXPECT_EQ(Saved(), "3.500000|30.000000") << "a forced minigame keeps no countdown";
  // Cleared so that the won flag alone is what holds back the write.
  game_->forced = false;
  game_->won = true;
  ui->Deactivate();
  EXPECT_EQ(Saved(), "3.500000|30.000000") << "nor a won one";
}

TEST_F(SkipTimerTest, TheCountdownRunsOutOnceAndAResetKeepsIt) {
  game_->resetEnabled = true;
  auto ui = MakeUI<TimerUI>(game_.get());
  ui->Activate();
  EXPECT_FLOAT_EQ(ui->skipTimer.remaining, 12.0f) << "nothing kept: a fresh countdown";
  ui->Tick(5.0f);
  Click(panel.reset);
  // 12 - 5 = 7. Nothing is kept in the store, so an ordinary activation would have gone back to 12
  // here.
  EXPECT_FLOAT_EQ(ui->skipTimer.remaining, 7.0f) << "the reset activated the UI again without a fresh countdown";
  // The mark is used up by that one activation; left set, it would make the later plain activation
  // keep the old countdown too.
  EXPECT_FALSE(ui->resetPending);
  // 7 - 6 leaves 1, still short of the end; the next tick of 2 passes it.
  ui->Tick(6.0f);
  EXPECT_FALSE(ui->IsSkipAvailable());
  EXPECT_FALSE(panel.skip->IsActive());
  ui->Tick(2.0f);
  EXPECT_TRUE(ui->IsSkipAvailable());
  ui->Tick(0.0f);
  EXPECT_TRUE(panel.skip->IsActive()) << "the tick after the one that ran out enables the button";

  // A second activation without a reset starts afresh (nothing was kept).
  ui->Activate();
  EXPECT_FLOAT_EQ(ui->skipTimer.remaining, 12.0f);
  // 13 is more than 12, so the countdown has run out and the win alone takes the skip away again.
  ui->Tick(13.0f);
  ui->OnWon();
  ui->Tick(0.1f);
  EXPECT_FALSE(ui->IsSkipAvailable()) << "won";
  EXPECT_FALSE(panel.skip->IsActive());
}

TEST_F(SkipTimerTest, ADisabledTimerNeverRunsDown) {
  auto ui = MakeUI<TimerUI>(game_.get());
  ui->enabled = false;
  ui->Activate();
  // Far longer than the 12 of a full countdown. A disabled timer stays full and does not count as
  // run out, so the skip is not offered.
  ui->Tick(100.0f);
  EXPECT_FLOAT_EQ(ui->skipTimer.remaining, ui->skipTimer.start);
  EXPECT_FALSE(ui->IsSkipAvailable());
  EXPECT_FALSE(panel.skip->IsActive());
}

// Kept outside the test because the spawn callback captures nothing. It lives for the whole run,
// so the test clears it before use.
std::vector<math::Vec2>& Births() {
  static std::vector<math::Vec2> births;
  return births;
}

TEST_F(SkipTimerTest, TheOutlineRunsAlongTheFourEdgesOfTheSkipButton) {
  auto ui = MakeUI<TimerUI>(game_.get());
  auto* system = new part2d::Part2DSystem;
  part2d::Part2DGroup* group = system->AddGroup();
  // A multiple of four, so that each edge gets a whole number of particles: 12 / 4 = 3.
  group->SetCapacity(12);
  group->SetSpawnCallback([](part2d::Particle* p, void*) { Births().push_back(p->position); }, nullptr);
  ui->skipFX = system;
  Births().clear();
  ui->Activate();
  // 11 of the 12 have passed; the next tick brings the total to 13 and must release all the
  // particles at once.
  ui->Tick(11.0f);
  EXPECT_TRUE(Births().empty()) << "not before the countdown ran out";
  ui->Tick(2.0f);
  ASSERT_EQ(Births().size(), 12u) << "a quarter of the capacity along each edge";
  // Each pass goes round once: top, right, bottom, left. A particle may land
  // on a corner, which lies on two edges, so each is checked against the
  // edge its place in the round names.
  int onEdge[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < Births().size(); ++i) {
    const math::Vec2& at = Births()[i];
    const bool inX = at.x >= 0.2f - 1e-4f && at.x <= 0.3f + 1e-4f;
    const bool inY = at.y >= 0.3f - 1e-4f && at.y <= 0.35f + 1e-4f;
    ASSERT_TRUE(inX && inY) << at.x << "," << at.y;
    // Signed distances from the top, right, bottom and left edges, in the order of the round.
    // Birth 5 has 5 % 4 = 1 and so must lie on the right edge, at x = 0.3.
    const float edges[4] = {at.y - 0.3f, at.x - 0.3f, at.y - 0.35f, at.x - 0.2f};
    const size_t edge = i % 4;
    EXPECT_LT(std::abs(edges[edge]), 1e-4f) << "birth " << i << " at " << at.x << "," << at.y;
    if (std::abs(edges[edge]) < 1e-4f) ++onEdge[edge];
  }
  for (const int count : onEdge) EXPECT_EQ(count, 3);
  // The countdown is still at its end here, so a further tick must not start the outline again.
  ui->Tick(5.0f);
  EXPECT_EQ(Births().size(), 12u) << "once";
}

}  // namespace genui_test
