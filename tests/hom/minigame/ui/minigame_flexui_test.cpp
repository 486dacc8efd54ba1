// The flexible minigame UI on panels built in the test: modules made by
// name with their parameters, groups that refuse a second module, the flags
// asked once as a module is added, activation paired by each module's
// active flag, how each call of the minigame's side is handed to the
// modules; and the general modules: the reset button hurrying an end
// effect, the leave button's target, the skip countdown kept in the
// profile, and the message line one frame late.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/bare_app.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "hom/data_fixture.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/minigame/ui/hom_flexui_homodules.h"
#include "hom/minigame/ui/hom_flexui_modules.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/ui/hom_minigame_flexui.h"
#include "hom/minigame/ui/hom_minigame_genflexui.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"

namespace flexui_test {

using minigame_base_test::Journal;
using minigame_base_test::Take;

// The widget gets its parent in the constructor and is also added as a child. The returned pointer
// is for access only; the tests delete none of these widgets through it.
template <class W>
W* Child(ui::UIWidget* parent, const std::string& name) {
  auto* widget = new W(parent, name);
  parent->AddChild(widget);
  return widget;
}

// The UI with its modules added by the test.
class TestFlexUI : public hom::HOMMinigameFlexUI {
 public:
  using HOMMinigameFlexUI::HOMMinigameFlexUI;
  void InitFromData() override {}
  // Both hooks write to the same journal as the modules, so a test can check where they fall among
  // the module calls.
  void OnActivate() override { Journal().push_back("ui on activate"); }
  void OnDeactivate() override { Journal().push_back("ui on deactivate"); }
};

// A module that writes down what it hears, under its tag, and answers as
// the test sets it.
class NotingModule : public hom::HOMFlexUIModule {
 public:
  NotingModule(hom::HOMMinigameFlexUI* ui, std::string name, int32_t group = 0)
      : HOMFlexUIModule(ui), tag(std::move(name)), group_(group) {}
  // Written from the destructor, so a test sees when the UI deletes a module and that release came
  // before.
  ~NotingModule() override { Journal().push_back(tag + " deleted"); }
  int32_t GetGroup() override { return group_; }
  void Init(ui::UIWidget*) override { Note("init"); }
  void Release() override { Note("release"); }
  void Activate() override { Note("activate"); }
  void Deactivate() override { Note("deactivate"); }
  // Overwrites both corners instead of narrowing what it is given. With modules a and b added in
  // that order, the area ends up as b's corners, whatever a wrote.
  void ClipArea(math::Vec2& min, math::Vec2& max) override {
    Note("clip");
    min = clipMin;
    max = clipMax;
  }
  // The four flag questions leave no journal line, unlike the calls around them, so adding a
  // module is heard as its init alone.
  bool HasItemList() override { return list; }
  bool ShowsMessages() override { return messages; }
  bool IsReverseList() override { return reverse; }
  bool ShowsItemNames() override { return names; }
  void Refresh() override { Note("refresh"); }
  void OnWon() override { Note("won"); }
  void OnSkip() override { Note("skip"); }
  void OnLeave() override { Note("leave"); }
  void OnReset() override { Note("reset"); }
  void FillItemList(hom::HOListEntry*, int32_t count, bool) override { Note("fill " + std::to_string(count)); }
  bool IsItemListed(const std::string&) override {
    Note("listed?");
    return listed;
  }
  bool GetItemEntryPos(const std::string&, math::Vec2& position) override {
    Note("pos?");
    position = {0.5f, 0.5f};
    return hasPos;
  }
  void ShowMessage(const std::u16string&, const std::u16string&) override { Note("message"); }
  void SetLocked(bool locked) override { Note(locked ? "locked" : "unlocked"); }
  void OnItemFound(hom::HOMItem*, const std::string& group) override { Note("found " + group); }
  bool IsBusy() override {
    Note("busy?");
    return busy;
  }
  void Tick(float) override { Note("tick"); }
  // The cast cuts off the fraction, so an alpha of 0.5 would read as "render 0". The expected
  // "render 1" therefore means that modules are not handed the 0.5 given to the UI's Render.
  void Render(const math::Vec2&, float alpha) override { Note("render " + std::to_string(int(alpha))); }

  void Note(const std::string& what) { Journal().push_back(tag + " " + what); }

  std::string tag;
  bool list = false;
  bool messages = false;
  bool reverse = false;
  bool names = true;
  bool listed = true;
  bool hasPos = false;
  bool busy = false;
  math::Vec2 clipMin{0.0f, 0.0f};
  math::Vec2 clipMax{1.0f, 1.0f};

 private:
  int32_t group_;
};

// The game's part of the skip module, as a test sets it.
class TestSkip : public hom::HOMFlexUISkipModule {
 public:
  using HOMFlexUISkipModule::HOMFlexUISkipModule;
  // The kept countdown is stored under this key and the minigame's name, so SkipTest reads and
  // writes it as "test_skip" and "m".
  std::string GetSaveKey() override { return "test_skip"; }
  std::string GetReadyEffectFile() override { return std::string(); }
  // The full countdown, in the same units as the Tick steps: 30 with a tick of 10 leaves 20. The
  // expected values in SkipTest are worked out from this number.
  float GetSkipDelay() override { return 30.0f; }
  static hom::HOMFlexUIModule* Make(hom::HOMMinigameFlexUI* owner) { return new TestSkip(owner); }
};

// Two list modules of one group, for the group rule.
template <int Tag>
class GroupModule : public hom::HOMFlexUIModule {
 public:
  using HOMFlexUIModule::HOMFlexUIModule;
  ~GroupModule() override { Journal().push_back("group module " + std::to_string(Tag) + " deleted"); }
  int32_t GetGroup() override { return 1; }
  bool HasItemList() override { return true; }
  // The two tags differ in this answer, so if a refused second module had still been asked for its
  // flags, the UI's names flag would show it.
  bool ShowsItemNames() override { return Tag == 1; }
  static hom::HOMFlexUIModule* Make(hom::HOMMinigameFlexUI* owner) { return new GroupModule<Tag>(owner); }
};

// The minigame panel of the general modules.
struct FlexPanel {
  FlexPanel() : root(std::make_unique<ui::UIWidget>("flex_panel")) {
    close = Child<ui::UIWidget>(root.get(), "minigame_close");
    skip = Child<ui::UIWidget>(root.get(), "minigame_skip");
    skip->SetAbsPos({0.2f, 0.3f});
    skip->SetSize({0.1f, 0.05f});
    skipProgress = Child<ui::UIProgress>(root.get(), "skip_progress");
    reset = Child<ui::UIWidget>(root.get(), "minigame_reset");
    progress = Child<ui::UIProgress>(root.get(), "minigame_progress");
    area = Child<ui::UIWidget>(root.get(), "active_area");
    area->SetAbsPos({0.1f, 0.2f});
    area->SetSize({0.5f, 0.6f});
    // The panel has no plain leave button and no lower-numbered one, so the leave module has to
    // search on to this name.
    leave = Child<ui::UIWidget>(root.get(), "ho_leave3");
  }
  std::unique_ptr<ui::UIWidget> root;
  ui::UIWidget* close;
  ui::UIWidget* skip;
  ui::UIProgress* skipProgress;
  ui::UIWidget* reset;
  ui::UIProgress* progress;
  ui::UIWidget* area;
  ui::UIWidget* leave;
};

class FlexUITest : public minigame_base_test::MinigameTest {
 protected:
  // The two group modules and the skip kind go into the shared factory under the names used in the
  // tests. The closing Take() empties the journal, so what setup wrote does not show up in a
  // test's first comparison.
  void SetUp() override {
    MinigameTest::SetUp();
    auto& factory = hom::HOMFlexUIModuleFactory::Instance();
    factory.Add("test_list", &GroupModule<1>::Make, true);
    factory.Add("test_sprite", &GroupModule<2>::Make, true);
    factory.Add("skip", &TestSkip::Make, true);
    Take();
  }
  // The UI is deleted while the game and the panel still exist, because modules that are still
  // active are deactivated and released on the way out.
  void TearDown() override {
    if (game) game->SetUI(nullptr);
    ui.reset();
    game.reset();
    MinigameTest::TearDown();
  }
  // Returns nothing because the ASSERT macros of gtest can only leave a void function. A failed
  // assertion ends this helper, not the test that called it.
  void MakeGame(const std::string& row = "{ Name = 'm', Type = 'test_kind', EndDelayFX = '' }") {
    Minigames(row);
    game.reset(Make("m").release());
    ASSERT_NE(game, nullptr);
  }
  // Works without a game too: the UI's minigame is then null, which the tests of plain module
  // handling use. The new UI is built before the assignment deletes the old one, so tests that
  // loop detach and reset the old UI first.
  TestFlexUI& MakeUI() {
    ui = std::make_unique<TestFlexUI>(&room, panel.root.get());
    ui->minigame = game.get();
    if (game) game->SetUI(ui.get());
    return *ui;
  }
  // Returns a bare new module; passing it to AddModule gives it to the UI, which deletes it on
  // RemoveModule or when the UI itself is deleted.
  NotingModule* Noting(const std::string& tag, int32_t group = 0) { return new NotingModule(ui.get(), tag, group); }
  // Sends just the release event to the widget, so no pointer position or press is needed for a
  // click.
  static void Click(ui::UIWidget* button) { button->FireEvent(ui::UIWidget::kEventLmbRelease); }

  // Declared first and so destroyed last, which keeps the widgets alive for the game and the UI.
  FlexPanel panel;
  std::unique_ptr<hom::HOMMinigameBase> game;
  std::unique_ptr<TestFlexUI> ui;
};

TEST_F(FlexUITest, ModulesAreMadeByNameWithTheTextInTheirBrackets) {
  MakeUI();
  auto& factory = hom::HOMFlexUIModuleFactory::Instance();
  // Names match in any letter case, as COUNTER shows. The parameter runs from the first opening
  // bracket to the closing one at the end, so "subprogress[a[b]c]" gives "a[b]c"; a bracket left
  // open makes no module at all.
  struct Case {
    const char* name;
    bool made;
    const char* parameter;
  } cases[] = {
      {"close", true, ""},
      {"COUNTER[word]", true, "word"},
      {"subprogress[a[b]c]", true, "a[b]c"},
      {"counter[word", false, ""},
      {"", false, ""},
      {"no_such_module", false, ""},
  };
  for (const Case& c : cases) {
    // A module made straight from the factory has its owner set but is not in the UI's list, so
    // the test holds and deletes it.
    std::unique_ptr<hom::HOMFlexUIModule> module(factory.Create(c.name, ui.get()));
    ASSERT_EQ(module != nullptr, c.made) << c.name;
    if (!module) continue;
    EXPECT_EQ(module->parameter, c.parameter) << c.name;
    EXPECT_EQ(module->owner, ui.get());
  }
  std::unique_ptr<hom::HOMFlexUIModule> counter(factory.Create("COUNTER[word]", ui.get()));
  auto* asCounter = dynamic_cast<hom::HOMFlexUICounterModule*>(counter.get());
  ASSERT_NE(asCounter, nullptr);
  EXPECT_FALSE(asCounter->countDown);
  // The name sets two flags at once: "sub" selects the sub-progress and "_reverse" makes the
  // counter run down.
  std::unique_ptr<hom::HOMFlexUIModule> reversed(factory.Create("subcounter_reverse", ui.get()));
  auto* asReversed = dynamic_cast<hom::HOMFlexUICounterModule*>(reversed.get());
  ASSERT_NE(asReversed, nullptr);
  EXPECT_TRUE(asReversed->countDown);
  EXPECT_TRUE(asReversed->useSubProgress);
  // The framework's 25 kinds; it registers no skip of its own (the test's
  // stands in).
  const char* names[] = {"close",
                         "reset",
                         "activearea",
                         "progress",
                         "progress_reverse",
                         "subprogress",
                         "subprogress_reverse",
                         "zoom",
                         "leave",
                         "counter",
                         "counter_reverse",
                         "subcounter",
                         "subcounter_reverse",
                         "ho_list",
                         "ho_list_sorted",
                         "ho_sprite",
                         "ho_reverse",
                         "ho_composite",
                         "ho_pair",
                         "ho_frog",
                         "ho_clue",
                         "ho_clue_vo",
                         "ho_inv",
                         "message",
                         "inventory"};
  // The loop below checks only the names listed, so this count fails when a name is dropped from
  // the list by accident.
  EXPECT_EQ(std::size(names), 25u);
  for (const char* name : names) {
    EXPECT_NE(factory.GetKinds().Find(name), nullptr) << name;
    std::unique_ptr<hom::HOMFlexUIModule> made(factory.Create(name, ui.get()));
    EXPECT_NE(made, nullptr) << name;
  }
}

TEST_F(FlexUITest, ASecondModuleOfAGroupIsRefusedAndDeletedBeforeTheFlagsChange) {
  MakeUI();
  testing_util::LogCapture log;
  EXPECT_TRUE(ui->AddModuleByName("test_list"));
  EXPECT_FALSE(ui->AddModuleByName("test_sprite"));
  // The refused module is already deleted when AddModuleByName returns. The accepted one leaves no
  // line, since GroupModule writes only from its destructor.
  EXPECT_EQ(Take(), (std::vector<std::string>{"group module 2 deleted"}));
  EXPECT_TRUE(log.Contains("Cannot add modules of the same group!!", MSG_WARNING));
  EXPECT_EQ(ui->GetModules().size(), 1u);
  EXPECT_TRUE(ui->HasItemList());
  // Still true although module 2 answers false, so the group is checked before a module's flags
  // are taken over.
  EXPECT_TRUE(ui->ShowsItemNames());
  // Group 0 takes any number; the same object twice is refused unlogged.
  log.Clear();
  EXPECT_TRUE(ui->AddModuleByName("progress"));
  EXPECT_TRUE(ui->AddModuleByName("progress"));
  EXPECT_EQ(ui->GetModules().size(), 3u);
  // Offers a module that is already in the UI. Unlike a group clash, this must not delete the
  // refused object, because the UI's list still holds it.
  EXPECT_FALSE(ui->AddModule(ui->GetModules().back()));
  EXPECT_FALSE(ui->AddModule(nullptr));
  EXPECT_TRUE(log.Lines().empty());

  // A list without names on its own clears the names flag.
  TestFlexUI other(&room, panel.root.get());
  EXPECT_TRUE(other.AddModuleByName("test_sprite"));
  EXPECT_FALSE(other.ShowsItemNames());

  // The framework's lists: the icons after the names are refused.
  TestFlexUI lists(&room, panel.root.get());
  log.Clear();
  EXPECT_TRUE(lists.AddModuleByName("ho_list"));
  EXPECT_FALSE(lists.AddModuleByName("ho_sprite"));
  EXPECT_TRUE(log.Contains("Cannot add modules of the same group!!", MSG_WARNING));
  EXPECT_TRUE(lists.ShowsItemNames());
  ASSERT_EQ(lists.GetModules().size(), 1u);
  // The cast fails for the one module left, which shows that the name list stayed and the icons
  // did not take its place.
  EXPECT_EQ(dynamic_cast<hom::HOMFlexUIHOSpriteModule*>(lists.GetModules().front()), nullptr);
  TestFlexUI icons(&room, panel.root.get());
  EXPECT_TRUE(icons.AddModuleByName("ho_sprite"));
  EXPECT_FALSE(icons.ShowsItemNames());
}

// The noting module claims no list, so a list call that reached it anyway would leave a line in
// the journal.
TEST_F(FlexUITest, AUIWithoutAListModuleAnswersForNoListAndPassesNoFill) {
  MakeUI();
  NotingModule* close = Noting("close");
  ASSERT_TRUE(ui->AddModule(close));
  ASSERT_TRUE(ui->AddModuleByName("reset"));
  Take();
  EXPECT_FALSE(ui->HasItemList());
  // Without a list module every item counts as listed, while the position query below answers
  // false.
  EXPECT_TRUE(ui->IsItemListed("anything"));
  hom::HOListEntry entries[2];
  ui->FillItemList(entries, 2, false);
  math::Vec2 pos;
  EXPECT_FALSE(ui->GetItemEntryPos("anything", pos));
  EXPECT_TRUE(Take().empty());
}

TEST_F(FlexUITest, ActivatingTwiceActivatesEachModuleOnceAndClipsTheArea) {
  MakeUI();
  NotingModule* a = Noting("a");
  NotingModule* b = Noting("b");
  b->clipMin = {0.2f, 0.1f};
  b->clipMax = {0.7f, 0.9f};
  ui->AddModule(a);
  ui->AddModule(b);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a init", "b init"}));
  ui->Activate();
  // The UI's own hook runs before the modules, and each module is activated and asked for its clip
  // before the next one has its turn.
  EXPECT_EQ(Take(), (std::vector<std::string>{"ui on activate", "a activate", "a clip", "b activate", "b clip"}));
  math::Vec2 min;
  math::Vec2 max;
  ui->GetArea(min, max);
  EXPECT_FLOAT_EQ(min.x, 0.2f);
  EXPECT_FLOAT_EQ(max.y, 0.9f);
  // Both modules are already active and are passed over, so only the hook runs. Nobody clips this
  // time, and the area is back at its full size with min.x at 0.
  ui->Activate();
  EXPECT_EQ(Take(), (std::vector<std::string>{"ui on activate"}));
  ui->GetArea(min, max);
  EXPECT_FLOAT_EQ(min.x, 0.0f) << "the area starts afresh on each activation";
  // Closing runs the other way round from opening: the modules first, the UI's hook last. The
  // second call finds no active module and runs the hook alone.
  ui->Deactivate();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a deactivate", "b deactivate", "ui on deactivate"}));
  ui->Deactivate();
  EXPECT_EQ(Take(), (std::vector<std::string>{"ui on deactivate"}));
  ui->Activate();
  Take();
  // Removing an active module deactivates it before release and deletion, so a module can count on
  // having its Deactivate call before its Release.
  ui->RemoveModule(a);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a deactivate", "a release", "a deleted"}));
  // The pointer now leads to a deleted module, so RemoveModule may compare the address with its
  // list but must not follow it.
  ui->RemoveModule(a);
  EXPECT_TRUE(Take().empty());
  // Deleting the UI takes the remaining module through the same three steps. The UI's own hook is
  // not heard, as an override in TestFlexUI can no longer be reached from the base class
  // destructor.
  ui.reset();
  EXPECT_EQ(Take(), (std::vector<std::string>{"b deactivate", "b release", "b deleted"}));
}

// Fill, listed, position and message calls reach only the module that claimed a list or messages
// when it was added; the others go to both modules in the order they were added.
TEST_F(FlexUITest, EachCallIsHandedToTheModulesByItsRule) {
  MakeUI();
  NotingModule* plain = Noting("plain");
  NotingModule* list = Noting("list", 1);
  // The flags have to be set before AddModule, because the UI takes them over at that moment and
  // does not see later changes.
  list->list = true;
  list->messages = true;
  ui->AddModule(plain);
  ui->AddModule(list);
  EXPECT_TRUE(ui->HasItemList());
  EXPECT_TRUE(ui->ShowsMessages());
  EXPECT_FALSE(ui->IsReverseList());
  Take();
  hom::HOListEntry entries[3];
  math::Vec2 pos;
  struct Case {
    const char* what;
    std::function<void()> call;
    std::vector<std::string> heard;
  } cases[] = {
      {"refresh", [&] { ui->Refresh(); }, {"plain refresh", "list refresh"}},
      {"won", [&] { ui->OnWon(); }, {"plain won", "list won"}},
      {"fill", [&] { ui->FillItemList(entries, 3, true); }, {"list fill 3"}},
      {"listed", [&] { EXPECT_TRUE(ui->IsItemListed("x")); }, {"list listed?"}},
      {"pos", [&] { EXPECT_FALSE(ui->GetItemEntryPos("x", pos)); }, {"list pos?"}},
      {"message", [&] { ui->ShowMessage(u"hi", u""); }, {"list message"}},
      {"lock", [&] { ui->SetLocked(true); }, {"plain locked", "list locked"}},
      {"found", [&] { ui->OnItemFound(nullptr, "g"); }, {"plain found g", "list found g"}},
      {"busy", [&] { EXPECT_FALSE(ui->IsBusy()); }, {"plain busy?", "list busy?"}},
      {"tick", [&] { ui->Tick(0.1f); }, {"plain tick", "list tick"}},
      {"render",
       [&] {
         // The alpha of 0.5 does not arrive at the modules as such: both write "render 1".
         ui->Render({0.3f, 0.3f}, 0.5f);
       },
       {"plain render 1", "list render 1"}},
  };
  // Take() both returns and empties the journal, so each case is compared with its own lines only.
  for (const Case& c : cases) {
    c.call();
    EXPECT_EQ(Take(), c.heard) << c.what;
  }
  // The first true answer ends the walk; a refusal of a list ends it too.
  plain->busy = true;
  EXPECT_TRUE(ui->IsBusy());
  // The list module is not asked, since the plain one before it has already answered true.
  EXPECT_EQ(Take(), (std::vector<std::string>{"plain busy?"}));
  list->listed = false;
  EXPECT_FALSE(ui->IsItemListed("x"));
  list->hasPos = true;
  EXPECT_TRUE(ui->GetItemEntryPos("x", pos));
  EXPECT_FLOAT_EQ(pos.x, 0.5f);
}

// The second argument widens the question to a widget's ancestors and descendants. With the close
// button claimed, its child and the root count as claimed, but the reset button, a sibling, does
// not.
TEST_F(FlexUITest, ClaimedWidgetsAreKnownWithOrWithoutTheirRelatives) {
  MakeUI();
  auto* inner = Child<ui::UIWidget>(panel.close, "inner");
  EXPECT_FALSE(ui->IsWidgetClaimed(panel.close, true));
  EXPECT_EQ(ui->ClaimWidget(panel.close), panel.close);
  // A repeated claim and a null one must both pass without harm; null still counts as unclaimed at
  // the end of the test.
  ui->ClaimWidget(panel.close);
  ui->ClaimWidget(nullptr);
  EXPECT_TRUE(ui->IsWidgetClaimed(panel.close, false));
  EXPECT_FALSE(ui->IsWidgetClaimed(inner, false));
  EXPECT_TRUE(ui->IsWidgetClaimed(inner, true));
  EXPECT_TRUE(ui->IsWidgetClaimed(panel.root.get(), true));
  EXPECT_FALSE(ui->IsWidgetClaimed(panel.reset, true));
  EXPECT_FALSE(ui->IsWidgetClaimed(nullptr, true));
}

// ---- the general modules

// A kind that lets a reset through while its end effect runs, as a game's
// kind may.
class ResetKind : public minigame_base_test::TestKind {
 public:
  using TestKind::TestKind;
  bool CanReset() override { return true; }
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) {
    // Builds the kind with resetting switched on, so that together with CanReset() nothing on the
    // kind's side holds back the click on the button.
    auto* kind = new ResetKind(room);
    kind->resetEnabled = true;
    return kind;
  }
};

TEST_F(FlexUITest, ResetHurriesARunningEndEffectAndOtherwiseResets) {
  hom::HOMMinigameFactory::Instance().Add("flex_reset_kind", &ResetKind::Create, true);
  // Swaps the minigame under a UI that keeps its modules. The old game lets go of the UI before it
  // is deleted, and the new one is then linked in both directions.
  auto makeKind = [&](const std::string& row) {
    if (game) game->SetUI(nullptr);
    Minigames(row);
    game.reset(hom::HOMMinigameFactory::Instance().Create("flex_reset_kind", Record("m"), &room, nullptr));
    ui->minigame = game.get();
    game->SetUI(ui.get());
  };
  MakeUI();
  makeKind("{ Name = 'm', Type = 'flex_reset_kind', EndDelayFX = 'test_end' }");
  NotingModule* noting = Noting("n");
  ui->AddModule(noting);
  ASSERT_TRUE(ui->AddModuleByName("reset"));
  ui->Activate();
  EXPECT_TRUE(panel.reset->IsVisible());
  game->StartEndEffect(false);
  Take();
  Click(panel.reset);
  // The effect's finish is the only line: while the end effect runs, a click ends it at once and
  // the modules hear no reset.
  EXPECT_EQ(Take(), std::vector<std::string>{"finish test_end now"});

  makeKind("{ Name = 'm', Type = 'flex_reset_kind', EndDelayFX = '' }");
  Take();
  Click(panel.reset);
  // Only the first line is compared, since the minigame may write lines of its own after the
  // modules have heard the reset.
  const std::vector<std::string> lines = Take();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "n reset") << "the modules hear of the reset first";

  // A minigame that names a reset item keeps the button hidden.
  makeKind("{ Name = 'm', Type = 'flex_reset_kind', EndDelayFX = '', ResetItem = 'lever' }");
  // Swapping the minigame does not touch the button, whose visibility is settled on activation, so
  // the UI is closed and opened again before the check.
  ui->Deactivate();
  ui->Activate();
  EXPECT_FALSE(panel.reset->IsVisible());
}

// A minigame of a family the test sets.
class FamilyKind : public minigame_base_test::TestKind {
 public:
  // Sets the family and the full-screen flag directly, the two values the leave button's choice is
  // tested against.
  FamilyKind(hom::HOMRoom* room, int32_t family, bool full) : TestKind(room) {
    familyCode = family;
    fullScreen = full;
  }
};

TEST_F(FlexUITest, LeaveClosesTheFullScreenListMinigameAboveOrElseItsOwn) {
  MakeGame();
  MakeUI();
  ASSERT_TRUE(ui->AddModuleByName("leave[hand]"));
  auto* leave = static_cast<hom::HOMFlexUILeaveModule*>(ui->GetModules().back());
  EXPECT_EQ(leave->button, panel.leave) << "the first numbered leave button when there is no plain one";
  EXPECT_FALSE(panel.leave->IsVisible());
  ui->Activate();
  EXPECT_TRUE(panel.leave->IsVisible());
  struct Case {
    // Only a minigame that is both of the list family and full screen is closed from below. In the
    // other two cases the click closes neither game, because something is above but does not
    // qualify.
    const char* what;
    int32_t family;
    bool fullScreen;
    bool closesAbove;
  } cases[] = {
      {"a full-screen list minigame above", hom::HOMMinigameBase::kFamilyHO, true, true},
      {"a close-up above", hom::HOMMinigameBase::kFamilyCloseUp, true, false},
      {"a list minigame above, not full screen", hom::HOMMinigameBase::kFamilyHO, false, false},
  };
  for (const Case& c : cases) {
    game->closing = false;
    // Constructing it with the room is enough to put it above the test's game. It lives for one
    // pass only, so after the loop nothing is above and the next click reaches the game itself.
    FamilyKind above(&room, c.family, c.fullScreen);
    Click(panel.leave);
    EXPECT_EQ(above.closing, c.closesAbove) << c.what;
    EXPECT_FALSE(game->closing) << c.what;
  }
  Click(panel.leave);
  EXPECT_TRUE(game->closing) << "with nothing above, its own minigame";
  ui->Deactivate();
  EXPECT_FALSE(panel.leave->IsVisible());
}

// The pointer on the leave button asks for the cursor its parameter names,
// or for the "down" cursor; not while cursor class 3 is held.
TEST_F(FlexUITest, TheLeaveButtonUnderThePointerAsksForItsParametersCursorOrDown) {
  HOMInteractionManager& cursors = HOMInteractionManager::Instance();
  cursors.RegisterStandardCursors();
  // The button covers 0.6 to 0.7 across and 0.8 to 0.9 down, so the pointer at (0.65, 0.85) is on
  // it and the one at (0.1, 0.1) is not.
  panel.leave->SetAbsPos({0.6f, 0.8f});
  panel.leave->SetSize({0.1f, 0.1f});
  struct Case {
    const char* module;
    const char* cursor;
  } cases[] = {{"leave[hand]", "hand"}, {"leave", "down"}};
  for (const Case& c : cases) {
    // The old UI is detached and deleted first, as MakeGame deletes the game it still points to.
    if (game) game->SetUI(nullptr);
    ui.reset();
    MakeGame();
    MakeUI();
    ASSERT_TRUE(ui->AddModuleByName(c.module));
    ui->Activate();
    input::Mouse::Instance().OnMove({0.65f, 0.85f});
    // Asking for "normal" first gives a known starting point: if the module asks for nothing
    // during Tick, that request stands when Update picks the cursor.
    cursors.RequestCursorByName("normal", false, true);
    ui->Tick(0.0f);
    cursors.Update(false);
    ASSERT_NE(cursors.GetCurrent(), nullptr);
    EXPECT_EQ(cursors.GetCurrent()->name, c.cursor) << c.module;
    cursors.RequestCursorByName("normal", false, true);
    cursors.PushCursorLock(3);
    ui->Tick(0.0f);
    cursors.Update(false);
    EXPECT_EQ(cursors.GetCurrent()->name, "normal") << c.module << ": class 3 held";
    // Each push needs its pop, or the held class would last into the next check and the next case.
    cursors.PopCursorLock(3);
    cursors.RequestCursorByName("normal", false, true);
    input::Mouse::Instance().OnMove({0.1f, 0.1f});
    ui->Tick(0.0f);
    cursors.Update(false);
    EXPECT_EQ(cursors.GetCurrent()->name, "normal") << c.module << ": the pointer beside the button";
  }
}

class SkipTest : public FlexUITest {
 protected:
  // The store can only be opened once the base fixture stands; it receives the countdowns that the
  // skip module keeps.
  void SetUp() override {
    FlexUITest::SetUp();
    store = std::make_unique<data_test::KeywordStore>(dir.Path());
  }
  // The base goes first: it deletes the UI, and a skip module that is still active writes its
  // countdown to the store while being closed.
  void TearDown() override {
    FlexUITest::TearDown();
    store.reset();
  }
  hom::HOMFlexUISkipModule* AddSkip() {
    EXPECT_TRUE(ui->AddModuleByName("skip"));
    // The cast needs no check at run time, since SetUp registered "skip" with a factory function
    // that makes a TestSkip.
    return static_cast<hom::HOMFlexUISkipModule*>(ui->GetModules().back());
  }
  std::string Saved() {
    std::string value;
    if (!store->GetStringData().GetString("test_skip", "m", value, nullptr, nullptr, -1)) return "(none)";
    return value;
  }
  // Declared before the store, so the directory is still there when the store is destroyed.
  testing_util::TempDir dir;
  std::unique_ptr<data_test::KeywordStore> store;
};

TEST_F(SkipTest, AKeptCountdownComesBackOnlyWhenItReadsAsOne) {
  MakeGame();
  struct Case {
    // The kept text is the time left, a bar and the full time. Both parts must be proper numbers
    // and the full time above 0; "12.5", "12.5|0" and either part as nan all fall back to 30 of
    // 30.
    const char* kept;
    float remaining;
    float start;
  } cases[] = {
      {"12.5|30", 12.5f, 30.0f}, {"12.5", 30.0f, 30.0f},     {"12.5|0", 30.0f, 30.0f},
      {"nan|30", 30.0f, 30.0f},  {"12.5|nan", 30.0f, 30.0f},
  };
  for (const Case& c : cases) {
    // Written anew in each pass, because deleting the UI of the pass before stored that pass's
    // countdown under the same key.
    store->GetStringData().SetString("test_skip", "m", c.kept);
    MakeUI();
    hom::HOMFlexUISkipModule* skip = AddSkip();
    ui->Activate();
    EXPECT_FLOAT_EQ(skip->countdown.remaining, c.remaining) << c.kept;
    EXPECT_FLOAT_EQ(skip->countdown.start, c.start) << c.kept;
    // While the countdown runs, the progress bar stands in for the button, which is not yet
    // active.
    EXPECT_FALSE(panel.skip->IsActive()) << c.kept;
    EXPECT_TRUE(panel.skipProgress->IsVisible()) << c.kept;
    game->SetUI(nullptr);
    ui.reset();
  }
}

TEST_F(SkipTest, TheCountdownIsKeptOverLeavingAndAResetAndRunsOutOnce) {
  MakeGame();
  MakeUI();
  hom::HOMFlexUISkipModule* skip = AddSkip();
  ui->Activate();
  ui->Tick(10.0f);
  ui->Deactivate();
  // Closing writes both numbers with six decimals: 30 less the tick of 10, then the full 30.
  EXPECT_EQ(Saved(), "20.000000|30.000000");
  ui->Activate();
  EXPECT_FLOAT_EQ(skip->countdown.remaining, 20.0f);
  // A reset keeps the running countdown, even over a stored one.
  ui->OnReset();
  // A decoy: a module that read the store again after the reset would go on from 5 and not from
  // 20.
  store->GetStringData().SetString("test_skip", "m", "5|30");
  ui->Tick(1.0f);
  ui->Deactivate();
  // The Deactivate() above has overwritten the first decoy with the running time, so it is put
  // back before the reset and the next activation. The module must still go on from 20 - 1 = 19.
  store->GetStringData().SetString("test_skip", "m", "5|30");
  ui->OnReset();
  ui->Activate();
  EXPECT_FLOAT_EQ(skip->countdown.remaining, 19.0f);
  EXPECT_FALSE(panel.skip->IsActive());
  // 19 - 19.5 falls below 0, which ends the countdown, but the button is switched on only by the
  // tick after that.
  ui->Tick(19.5f);
  EXPECT_FALSE(panel.skip->IsActive()) << "the button comes on the frame after the countdown ran out";
  ui->Tick(0.0f);
  EXPECT_TRUE(panel.skip->IsActive());
  EXPECT_FALSE(panel.skipProgress->IsVisible());
  // Locking turns off a button that was ready, and unlocking brings it back without a new
  // countdown.
  ui->SetLocked(true);
  EXPECT_FALSE(panel.skip->IsActive());
  ui->SetLocked(false);
  EXPECT_TRUE(panel.skip->IsActive());
  ui->OnWon();
  ui->Tick(0.1f);
  EXPECT_FALSE(panel.skip->IsActive()) << "won";
}

TEST_F(SkipTest, TheNextGameOfAChainKeepsWhatWasLeftOfTheOneBefore) {
  // The first record names its follower as 'M' while the game is called 'm', so the chain has to
  // be found without regard to letter case.
  Minigames(
      "{ Name = 'first', Type = 'test_kind', EndDelayFX = '', NextGame = 'M' },"
      "{ Name = 'm', Type = 'test_kind', EndDelayFX = '' },"
      "{ Name = 'other', Type = 'test_kind', EndDelayFX = '' }");
  game.reset(Make("m").release());
  hom::HOMMinigameHolder holder(&room);
  // A left time below 0 leaves the new module's countdown as it is made:
  // 30 of 30, no less than the delay, so the chained game may be skipped
  // at once.
  struct Case {
    // From 'first', 7 left is less than the delay of 30 and goes on as 7, while 40 is not and
    // becomes -1, ready to skip. 'other' does not lead to this game, so its 7 is dropped and the
    // countdown starts at 30.
    const char* before;
    float left;
    float remaining;
  } cases[] = {
      {"first", 7.0f, 7.0f},
      {"first", 40.0f, -1.0f},
      {"other", 7.0f, 30.0f},
      {"first", -1.0f, -1.0f},
      {"other", -1.0f, 30.0f},
  };
  for (const Case& c : cases) {
    MakeUI();
    ui->holder = &holder;
    holder.previousData = Record(c.before);
    // Clears what the pass before stored on closing, so that only the chain rule decides the time.
    store->GetStringData().SetString("test_skip", "m", "");
    hom::HOMFlexUISkipModule* skip = AddSkip();
    if (c.left >= 0.0f) skip->countdown.remaining = c.left;
    ui->Activate();
    EXPECT_FLOAT_EQ(skip->countdown.remaining, c.remaining) << c.before << " " << c.left;
    // Below 0 means the wait is over, so CanSkip() must be true in exactly the cases that expect
    // -1.
    EXPECT_EQ(skip->CanSkip(), c.remaining < 0.0f) << c.before << " " << c.left;
    ui->holder = nullptr;
    game->SetUI(nullptr);
    ui.reset();
  }
}

TEST_F(FlexUITest, MessagesShowAFrameLateAndOnlyTheLastOfAFrame) {
  MakeGame("{ Name = 'm', Type = 'test_kind', EndDelayFX = '', Parameters = \"MessageObj['note']\" }");
  room_test::TestItem* note = Item("note");
  MakeUI();
  ASSERT_TRUE(ui->AddModuleByName("message"));
  EXPECT_TRUE(ui->ShowsMessages());
  EXPECT_FALSE(ui->AddModuleByName("message")) << "one message line a UI";
  ui->Activate();
  // A marker value: it is still there after both ShowMessage calls, which shows that they only
  // note the text and leave the item to the next Tick.
  note->SetImage("before");
  ui->ShowMessage(u"first", u"");
  ui->ShowMessage(u"second", u"");
  EXPECT_EQ(note->Image, "before");
  ui->Tick(0.0f);
  EXPECT_EQ(note->Image, "second");
  // An empty message is a real one and wipes the line, again not before the next tick.
  ui->ShowMessage(u"", u"");
  ui->Tick(0.0f);
  EXPECT_EQ(note->Image, "");
}

// ---- from data

// The game's part: the host panel the test gives, and notes of showing.
class DataUI : public hom::HOMMinigameGenFlexUI {
 public:
  DataUI(hom::HOMRoom* room, ui::UIWidget* host, const std::string& record)
      : HOMMinigameGenFlexUI(room, nullptr), host_(host) {
    // Init() looks up its record by this name, so it has to be set before Init() is called.
    kindParams = record;
  }
  // May return null, which the test of a UI without a host panel relies on.
  ui::UIWidget* GetHostPanel() override { return host_; }
  void OnShown() override { Journal().push_back("shown"); }
  void OnHidden() override { Journal().push_back("hidden"); }

 private:
  ui::UIWidget* host_;
};

class GenFlexUITest : public FlexUITest {
 protected:
  // Writes the data file and loads it at once; call it before the Init() of a UI that should find
  // these records.
  void Records(const std::string& rows) {
    Write("infos/flex_ui.lua", "FlexUI = { " + rows + " }");
    hom::GenFlexUIData::Instance().Load();
  }
  std::vector<std::string> ModuleNames(const hom::HOMMinigameFlexUI& flex) {
    std::vector<std::string> out;
    for (hom::HOMFlexUIModule* m : flex.GetModules()) {
      // The cast goes by class and not by registered name, so kinds that share a class, such as
      // the plain and reversed counters, get the same label.
      std::string name = dynamic_cast<hom::HOMFlexUICloseModule*>(m)      ? "close"
                         : dynamic_cast<hom::HOMFlexUIResetModule*>(m)    ? "reset"
                         : dynamic_cast<hom::HOMFlexUIProgressModule*>(m) ? "progress"
                         : dynamic_cast<hom::HOMFlexUICounterModule*>(m)  ? "counter"
                                                                          : "other";
      out.push_back(name + (m->parameter.empty() ? "" : "[" + m->parameter + "]"));
    }
    return out;
  }
};

TEST_F(GenFlexUITest, ARecordsModulesAreAddedInOrderAndAFailureIsNamed) {
  Records(
      "{ Name = 'four', Modules = 'close, reset|progress;counter[x]' },"
      "{ Name = 'bad', Modules = 'close, nothing_such, close' }");
  testing_util::LogCapture log;
  DataUI four(&room, panel.root.get(), "four");
  four.Init();
  // Comma, bar and semicolon all separate module names, and the space after a comma is dropped.
  // The record names no panel and the host has no flexbase child, so the host itself holds the
  // modules.
  EXPECT_EQ(ModuleNames(four), (std::vector<std::string>{"close", "reset", "progress", "counter[x]"}));
  EXPECT_EQ(four.panel, panel.root.get());
  EXPECT_EQ(four.moduleHost, panel.root.get());
  EXPECT_FALSE(log.Contains("genflexui")) << "the counter only warns of its missing widgets";
  EXPECT_FALSE(log.Contains("Failed"));

  DataUI bad(&room, panel.root.get(), "bad");
  bad.Init();
  // A name that cannot be made is logged and passed over, so the close after it is still added and
  // the UI ends up with two.
  EXPECT_EQ(ModuleNames(bad), (std::vector<std::string>{"close", "close"}));
  EXPECT_TRUE(log.Contains("Failed to add module: nothing_such", MSG_BADDATA));

  struct Case {
    // "FOUR[" fails although 'four' exists, because its bracket is not closed; an unknown name is
    // reported as invalid data and an empty one as missing data.
    const char* record;
    const char* line;
  } cases[] = {
      {"FOUR[", "invalid data 'FOUR[' !!"},
      {"nope", "Unable to initialize minigame genflexui due to: invalid data 'nope' !!"},
      {"", "Unable to initialize minigame genflexui due to: missing data!!"},
  };
  for (const Case& c : cases) {
    log.Clear();
    DataUI missing(&room, panel.root.get(), c.record);
    missing.Init();
    EXPECT_TRUE(missing.GetModules().empty()) << c.record;
    EXPECT_TRUE(log.Contains(c.line, MSG_BADDATA)) << c.record;
  }
  log.Clear();
  // The record is a good one here, so the missing host panel alone keeps the modules from being
  // added.
  DataUI hostless(&room, nullptr, "four");
  hostless.Init();
  EXPECT_TRUE(hostless.GetModules().empty());
  EXPECT_TRUE(log.Contains("Failed to obtain a free panel for initializing genflexui modules!!", MSG_ERROR));
}

TEST_F(GenFlexUITest, TheRecordsPanelIsMovedIntoTheFlexBaseAndGivenBackOrOnlyFound) {
  Records(
      "{ Name = 'moved', Panel = 'extra', Modules = 'close', ShowWidgets = 'minigame_reset', HideWidgets = 'x, "
      "minigame_close' },"
      "{ Name = 'inside', Panel = 'inner_panel', Modules = 'close' }");
  testing_util::BareApp app(nullptr, "", "flexui_test.log");
  ui::UIManager& manager = ui::UIManager::Instance();
  // The base is found by the host panel's name with "_flexbase" added; when it exists, it holds
  // the modules in place of the host.
  auto* base = Child<ui::UIWidget>(panel.root.get(), "flex_panel_flexbase");
  // A panel without a parent, handed to the manager below, as the record's panel has to be fetched
  // from there.
  auto* extra = new ui::UIWidget("extra");
  // A second widget named minigame_close, so the test can tell which of the two the module and
  // HideWidgets pick.
  auto* extraClose = Child<ui::UIWidget>(extra, "minigame_close");
  // Starts away from 0, so that the move to the base's origin on Init() can be seen.
  extra->SetPos({0.3f, 0.4f});
  manager.AddPanel(extra);
  panel.reset->SetVisible(false);
  {
    // The inner scope deletes the UI, and it is that deletion which hands the panel back.
    DataUI moved(&room, panel.root.get(), "moved");
    moved.Init();
    EXPECT_EQ(moved.moduleHost, base);
    EXPECT_EQ(moved.dataPanel, extra);
    EXPECT_FALSE(moved.dataPanelFound);
    EXPECT_EQ(extra->GetParent(), base);
    EXPECT_FALSE(manager.HasPanel(extra));
    EXPECT_FLOAT_EQ(extra->GetPos(true, false).x, 0.0f);
    Take();
    moved.Activate();
    EXPECT_EQ(Take().front(), "shown");
    // Activation applies the record's widget lists: the reset button hidden above is shown again.
    // 'x' in HideWidgets names no widget and does not keep the close button after it from being
    // hidden.
    EXPECT_TRUE(panel.reset->IsVisible());
    EXPECT_FALSE(panel.close->IsVisible()) << "the first widget of the name in the host panel";
    auto* close = static_cast<hom::HOMFlexUICloseModule*>(moved.GetModules().front());
    EXPECT_EQ(close->button, panel.close);
    moved.Deactivate();
    EXPECT_EQ(Take().back(), "hidden");
  }
  EXPECT_TRUE(manager.HasPanel(extra)) << "given back";
  EXPECT_EQ(base->GetChildCount(), 0);
  EXPECT_FALSE(extra->IsVisible());
  (void)extraClose;

  // This panel already sits under the base and is not known to the manager, so the UI finds it in
  // place and has nothing to move or give back.
  auto* inner = Child<ui::UIWidget>(base, "inner_panel");
  {
    DataUI inside(&room, panel.root.get(), "inside");
    inside.Init();
    EXPECT_EQ(inside.dataPanel, inner);
    EXPECT_TRUE(inside.dataPanelFound);
  }
  EXPECT_EQ(inner->GetParent(), base) << "only found: left where it was";
  EXPECT_FALSE(manager.HasPanel(inner));
  // The manager has held extra again since the first UI was deleted, so the test takes it out
  // before it ends.
  manager.RemovePanel(extra, true);
}

}  // namespace flexui_test
