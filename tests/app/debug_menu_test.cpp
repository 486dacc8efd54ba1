/*
 * Checks a menu of named entries in groups that is worked by keyboard, mouse and wheel. Entries
 * are kept in one flat list; Open sorts it by group and order, takes the viewport from the current
 * window handler and enables both listeners, and closing disables them. The selection is an index
 * into that list, and its group is the one shown expanded. Render queues texts and outlines and
 * writes the entries' rectangles, which later clicks are tested against. Mouse, shapes and
 * modifiers are shared by the process, so the fixture resets them before and after.
 */
#include "app/debug_menu.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fake_fonts.h"
#include "common/stub_window_handler.h"
#include "core/screen_metrics.h"
#include "gfx/dd_man.h"

namespace {

using dd::DebugMenu;
using testing_util::FakeFontService;

constexpr uint32_t kReturn = 13;
constexpr uint32_t kUp = 38;
constexpr uint32_t kDown = 40;

input::KeyState Key(uint32_t code) {
  input::KeyState k;
  k.code = code;
  k.down = true;
  return k;
}

// Counts its calls per user value; the argument is kept.
struct ActionLog {
  std::vector<int32_t> arguments;
  // The result 1 has no bearing on closing; the entry's closeAfterAction decides that.
  static uint8_t Run(void* self, int32_t argument) {
    static_cast<ActionLog*>(self)->arguments.push_back(argument);
    return 1;
  }
};

const char* ShowValue(std::string& out, DebugMenu::Entry& entry, void* user) {
  // The text is built in the caller's string, so the returned pointer holds as long as the caller
  // keeps that string unchanged. The user pointer must lead to an int.
  out = entry.name + "=" + std::to_string(*static_cast<int*>(user));
  return out.c_str();
}

// A mouse listener below the menu: it sees only what the menu lets through.
class Below : public input::MouseListener {
 public:
  void OnPointerUp(int32_t, const input::ButtonState&, const input::PointerState&) override { ++ups; }
  int ups = 0;
};

std::vector<std::string> Names(const DebugMenu& menu) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < menu.GetEntryCount(); ++i) out.push_back(menu.GetEntry(i).name);
  return out;
}

class DebugMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    util::ScreenMetrics::Instance().Reset();  // 800 x 600: the indent is 30 / 800
    dd::DdMan::Instance().Clear();
    input::Mouse::Instance().ResetState();
    SDL_SetModState(KMOD_NONE);
    font_ = fonts_.Add("SmallFont");
    font_->lineHeight = 0.1f;
  }
  void TearDown() override {
    dd::DdMan::Instance().Clear();
    input::Mouse::Instance().ResetState();
    SDL_SetModState(KMOD_NONE);
  }

  FakeFontService fonts_;
  testing_util::FakeFont* font_ = nullptr;
  DebugMenu menu_;
};

TEST_F(DebugMenuTest, AFreshMenuShowsSystemWithExitSelectedAndReturnClosesIt) {
  ASSERT_EQ(menu_.GetEntryCount(), 1);
  EXPECT_EQ(menu_.GetEntry(0).name, "Exit");
  EXPECT_EQ(menu_.GetEntry(0).group, "System");
  EXPECT_EQ(menu_.GetEntry(0).order, 9999);
  EXPECT_EQ(menu_.GetSelected(), 0);
  // The menu inherits IsEnabled from both listener classes, so a plain call would be ambiguous.
  EXPECT_FALSE(menu_.input::KeyboardListener::IsEnabled());
  EXPECT_FALSE(menu_.input::MouseListener::IsEnabled());
  EXPECT_EQ(menu_.GetPriority(), 2);

  menu_.Render();  // closed: nothing
  EXPECT_TRUE(fonts_.rendered.empty());

  menu_.Open();
  EXPECT_TRUE(menu_.input::KeyboardListener::IsEnabled());
  EXPECT_TRUE(menu_.input::MouseListener::IsEnabled());
  menu_.Render();
  ASSERT_EQ(fonts_.rendered.size(), 2u);
  EXPECT_EQ(fonts_.queueRenders, 1);
  EXPECT_EQ(fonts_.rendered[0].text, "System");
  EXPECT_EQ(fonts_.rendered[0].font, "SmallFont");
  EXPECT_FLOAT_EQ(fonts_.rendered[0].position.x, 0.05f);
  EXPECT_FLOAT_EQ(fonts_.rendered[0].position.y, 0.05f);
  // Parentheses mark the selected entry. Its x is 0.05 plus 30 / 800, that is 0.0875, and its y is
  // the header's 0.05 plus one line of 0.1.
  EXPECT_EQ(fonts_.rendered[1].text, "(Exit)");
  EXPECT_FLOAT_EQ(fonts_.rendered[1].position.x, 0.05f + 30.0f / 800.0f);
  EXPECT_FLOAT_EQ(fonts_.rendered[1].position.y, 0.15f);
  ASSERT_EQ(dd::DdMan::Instance().Queued(dd::DdMan::kBox), 1);
  EXPECT_EQ(dd::DdMan::Instance().BoxAt(0).colour, 0x8000FF00u) << "the selected row, half-transparent green";

  menu_.OnKeyDown(Key(kReturn));
  EXPECT_FALSE(menu_.IsOpen());
  EXPECT_FALSE(menu_.input::KeyboardListener::IsEnabled());
  EXPECT_FALSE(menu_.input::MouseListener::IsEnabled());
}

TEST_F(DebugMenuTest, NothingIsDrawnWithoutTheSmallFont) {
  FakeFontService other;  // installed over the one with "SmallFont"
  other.defaultFont = other.Add("Default");
  menu_.Open();
  menu_.Render();
  EXPECT_TRUE(other.queued.empty());
  EXPECT_EQ(other.queueRenders, 0);
}

TEST_F(DebugMenuTest, AddingAKnownNameAndGroupReplacesTheEntry) {
  ActionLog log;
  menu_.AddEntry("Foo", "Tools", 1, false, &ActionLog::Run, &log, 4);
  // Name and group are compared without regard to case, so this overwrites the first entry,
  // spelling included. The next call names another group and adds a new one, which makes three
  // with Exit.
  menu_.AddEntry("FOO", "tools", 5, true, &ActionLog::Run, &log, 7);
  menu_.AddEntry("foo", "Other", 2, false, nullptr);
  ASSERT_EQ(menu_.GetEntryCount(), 3);
  DebugMenu::Entry* e = menu_.FindEntry("foo", "Tools");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->name, "FOO");
  EXPECT_EQ(e->order, 5);
  EXPECT_TRUE(e->closeAfterAction);
  EXPECT_EQ(e->argument, 7);
  EXPECT_TRUE(menu_.NeedsSort());
  EXPECT_EQ(menu_.FindEntry("Foo", ""), e);  // no group: the first of the name
  EXPECT_EQ(menu_.FindEntry("Bar", ""), nullptr);
  EXPECT_EQ(menu_.FindEntry("Foo", "None"), nullptr);
}

TEST_F(DebugMenuTest, RemovingEntriesAndGroupsKeepsExit) {
  menu_.AddEntry("Reload scripts", "System", 9995, false, nullptr);
  menu_.AddEntry("Twin", "A", 1, false, nullptr);
  menu_.AddEntry("Twin", "B", 1, false, nullptr);
  menu_.AddEntry("Twin", "C", 1, false, nullptr);
  menu_.Sort();

  menu_.RemoveEntry("twin", "b");  // with a group: that one only
  EXPECT_EQ(Names(menu_), (std::vector<std::string>{"Twin", "Twin", "Reload scripts", "Exit"}));
  EXPECT_TRUE(menu_.NeedsSort());
  menu_.RemoveEntry("TWIN", "");  // without: every one of the name
  // Exit can't be removed by name, with or without its group, nor by removing its group further
  // down. So the menu keeps a way out and a list that is not empty.
  menu_.RemoveEntry("Exit", "System");
  menu_.RemoveEntry("Exit", "");
  EXPECT_EQ(Names(menu_), (std::vector<std::string>{"Reload scripts", "Exit"}));
  menu_.RemoveGroup("system");
  EXPECT_EQ(Names(menu_), std::vector<std::string>{"Exit"});
  EXPECT_EQ(menu_.GetExitEntry(), &menu_.GetEntry(0));
}

TEST_F(DebugMenuTest, SortingOrdersGroupsByBytesAndEntriesByOrderStably) {
  menu_.AddEntry("a1", "a", 2, false, nullptr);
  menu_.AddEntry("b1", "B", 5, false, nullptr);
  menu_.AddEntry("a0", "a", 1, false, nullptr);
  menu_.AddEntry("b0", "B", 3, false, nullptr);
  menu_.AddEntry("b2", "B", 5, false, nullptr);  // same order as b1: stays after it
  menu_.Sort();
  EXPECT_EQ(Names(menu_), (std::vector<std::string>{"b0", "b1", "b2", "Exit", "a0", "a1"}));
  // The selection is a position and does not follow its entry: Exit was at 0 and is now at 3,
  // while 0 is b0.
  EXPECT_EQ(menu_.GetSelected(), 0);
  EXPECT_FALSE(menu_.NeedsSort());
}

TEST_F(DebugMenuTest, GroupsDifferingInCaseSortApartButShowAsOne) {
  menu_.AddEntry("x", "x", 1, false, nullptr);
  menu_.AddEntry("y", "X", 2, false, nullptr);
  menu_.Sort();
  // "System" < "X" < "x" in byte order.
  EXPECT_EQ(Names(menu_), (std::vector<std::string>{"Exit", "y", "x"}));
  menu_.SetSelected(2);
  int32_t first = 0, last = 0;
  // Group names are compared without case here, though Sort compares bytes, so X and x at
  // positions 1 and 2 make one range.
  menu_.GetGroupRange(first, last);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);

  menu_.SetSelected(-1);
  menu_.GetGroupRange(first, last);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(last, -1);

  // The first run of the group counts, not the one holding the selection.
  DebugMenu unsorted;
  unsorted.AddEntry("p", "G", 1, false, nullptr);
  unsorted.AddEntry("q", "H", 1, false, nullptr);
  unsorted.AddEntry("r", "g", 1, false, nullptr);
  // The list is Exit, p, q, r and the selection is r. Its group matches p first, and the run ends
  // at q, so the range 1 to 1 leaves the selected entry out. Such a list arises before Sort has
  // run.
  unsorted.SetSelected(3);
  unsorted.GetGroupRange(first, last);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 1);
}

TEST_F(DebugMenuTest, UpAndDownWrapAndShiftJumpsByGroup) {
  for (const char* g : {"A", "B"})
    for (int i = 1; i <= (g[0] == 'A' ? 3 : 2); ++i) menu_.AddEntry(g + std::to_string(i), g, i, false, nullptr);
  menu_.Open();
  // A1 A2 A3 | B1 B2 | Exit
  ASSERT_EQ(Names(menu_), (std::vector<std::string>{"A1", "A2", "A3", "B1", "B2", "Exit"}));
  // Shift with Up goes to the last entry of the group before, as from B2 at 4 to A3 at 2; Shift
  // with Down goes to the first of the group after, as from A2 at 1 to B1 at 3. Both wrap round
  // the ends. With no selection, -1, Up leads to the last entry and Down to the first, and the 9
  // past the end goes to 0 on Down.
  const struct {
    int32_t from;
    uint32_t key;
    bool shift;
    int32_t to;
  } cases[] = {
      {0, kUp, false, 5},  {-1, kUp, false, 5}, {3, kUp, false, 2},  {5, kDown, false, 0},
      {-1, kDown, false, 0}, {2, kDown, false, 3}, {4, kUp, true, 2}, {1, kUp, true, 5},
      {-1, kUp, true, 5},  {1, kDown, true, 3}, {5, kDown, true, 0}, {-1, kDown, true, 0},
      {3, kDown, true, 5}, {9, kDown, false, 0},
  };
  for (const auto& c : cases) {
    menu_.SetSelected(c.from);
    SDL_SetModState(c.shift ? KMOD_RSHIFT : KMOD_NONE);
    menu_.OnKeyDown(Key(c.key));
    EXPECT_EQ(menu_.GetSelected(), c.to) << "from " << c.from << " key " << c.key << " shift " << c.shift;
  }
}

TEST_F(DebugMenuTest, ReturnRunsTheActionAndClosesOnlyWhenAsked) {
  ActionLog log;
  menu_.AddEntry("Stay", "Q", 1, false, &ActionLog::Run, &log, 11);
  menu_.AddEntry("Go", "Q", 2, true, &ActionLog::Run, &log, 22);
  // An action that removes its own entry.
  menu_.AddEntry("Vanish", "Q", 3, true, [](void* m, int32_t) -> uint8_t {
    // The user pointer is the menu itself, and group Q holds the running entry. The entry is gone
    // when the action returns, and the menu must still close as the entry asked, so its close flag
    // can't be read from the list afterwards.
    static_cast<DebugMenu*>(m)->RemoveGroup("Q");
    return 0;
  }, &menu_);
  menu_.Open();
  menu_.OnKeyDown(Key(kReturn));
  EXPECT_TRUE(menu_.IsOpen());
  menu_.OnKeyDown(Key(kDown));
  menu_.OnKeyDown(Key(kReturn));
  EXPECT_FALSE(menu_.IsOpen());
  EXPECT_EQ(log.arguments, (std::vector<int32_t>{11, 22}));

  menu_.Open();
  menu_.SetSelected(2);
  menu_.OnKeyDown(Key(kReturn));
  EXPECT_FALSE(menu_.IsOpen());
  EXPECT_EQ(Names(menu_), std::vector<std::string>{"Exit"});

  menu_.SetSelected(-1);
  menu_.OnKeyDown(Key(kReturn));  // nothing selected: nothing runs
  EXPECT_EQ(log.arguments.size(), 2u);
}

TEST_F(DebugMenuTest, RenderExpandsOnlyTheSelectedGroupAndHidesTheOthers) {
  testing_util::StubWindowHandler handler;
  // Left, top, right and bottom: the menu gets a width and height of 0.8, and its 5 percent margin
  // puts the first header at 0.14, 0.24.
  handler.viewport[0] = 0.1f;
  handler.viewport[1] = 0.2f;
  handler.viewport[2] = 0.9f;
  handler.viewport[3] = 1.0f;
  int value = 42;
  menu_.AddEntry("Speed", "Game", 1, false, nullptr, nullptr, 0, &ShowValue, &value);
  menu_.AddEntry("Pause", "Game", 2, false, nullptr);
  menu_.AddEntry("Reload", "Zoo", 1, false, nullptr);
  menu_.Open();
  // Game: Speed Pause | System: Exit | Zoo: Reload ; "Game" is selected.
  input::Mouse::Instance().OnMove({0.2f, 0.36f});  // over the row of "Speed", below its header
  menu_.Render();

  const float x = 0.1f + 0.8f * 0.05f;
  const float top = 0.2f + 0.8f * 0.05f;
  const float indent = 30.0f / 800.0f;
  std::vector<std::string> texts;
  for (const auto& t : fonts_.rendered) texts.push_back(t.text);
  // Game starts at 0.24 and each line adds 0.1: Speed 0.34, Pause 0.44, System 0.54, Zoo 0.64. The
  // pointer's 0.36 is thus in the row of Speed. Exit and Reload belong to collapsed groups and
  // leave no text.
  EXPECT_EQ(texts, (std::vector<std::string>{"Game", "(Speed) :", "Speed=42", "Pause", "System", "Zoo"}));
  EXPECT_FLOAT_EQ(fonts_.rendered[1].position.x, x + indent);
  EXPECT_FLOAT_EQ(fonts_.rendered[2].position.x, x + indent * 12.0f);
  EXPECT_FLOAT_EQ(fonts_.rendered[2].position.y, top + 0.1f);
  EXPECT_FLOAT_EQ(fonts_.rendered[5].position.y, top + 0.4f);

  const DebugMenu::Entry& speed = menu_.GetEntry(0);
  EXPECT_FLOAT_EQ(speed.header.x0, x);
  EXPECT_FLOAT_EQ(speed.header.y0, top);
  EXPECT_FLOAT_EQ(speed.header.x1, x + 0.5f);
  EXPECT_FLOAT_EQ(speed.row.y0, top + 0.1f);
  EXPECT_FLOAT_EQ(speed.row.y1, top + 0.2f);
  const DebugMenu::Entry& exitEntry = menu_.GetEntry(2);
  // The -1 marks a row that was not drawn; the header of its group still has a place.
  EXPECT_FLOAT_EQ(exitEntry.row.x0, -1.0f);
  EXPECT_FLOAT_EQ(exitEntry.header.y0, top + 0.3f);

  // The selected row's outline, then the hover outline over it.
  dd::DdMan& shapes = dd::DdMan::Instance();
  ASSERT_EQ(shapes.Queued(dd::DdMan::kBox), 2);
  EXPECT_EQ(shapes.BoxAt(0).colour, 0x8000FF00u);
  EXPECT_EQ(shapes.BoxAt(1).colour, 0xFFFFFF00u) << "the row under the pointer, yellow";

  // Over a group's header: its outline, yellow at half strength.
  shapes.Clear();
  input::Mouse::Instance().OnMove({0.2f, top + 0.3f + 0.05f});  // the "System" header
  menu_.Render();
  ASSERT_EQ(shapes.Queued(dd::DdMan::kBox), 2);
  EXPECT_EQ(shapes.BoxAt(0).colour, 0x8000FF00u);
  EXPECT_EQ(shapes.BoxAt(1).colour, 0x80FFFF00u);
}

TEST_F(DebugMenuTest, ALongGroupContinuesInASecondColumn) {
  for (int i = 0; i < 10; ++i) menu_.AddEntry("e" + std::to_string(i), "A", i, false, nullptr);
  menu_.Open();
  // The first column runs to e7 at 0.15 + 7 * 0.1 = 0.85; the second lies 0.5 further right, and
  // the header of Exit follows e9 in it.
  menu_.Render();
  // Header at 0.05; entries from 0.15 down; after e7 (0.85 .. 0.95) y passes
  // 1 - 0.1, so e8 starts the second column at the top.
  EXPECT_FLOAT_EQ(menu_.GetEntry(7).row.x0, 0.05f);
  EXPECT_NEAR(menu_.GetEntry(7).row.y0, 0.85f, 1e-5);
  EXPECT_FLOAT_EQ(menu_.GetEntry(8).row.x0, 0.55f);
  EXPECT_NEAR(menu_.GetEntry(8).row.y0, 0.05f, 1e-5);
  EXPECT_NEAR(menu_.GetEntry(9).row.y0, 0.15f, 1e-5);
  EXPECT_FLOAT_EQ(menu_.GetExitEntry()->header.x0, 0.55f);
}

TEST_F(DebugMenuTest, ClicksSelectHeadersAndChooseRowsBeforeAnyOtherListener) {
  ActionLog log;
  menu_.AddEntry("Act", "Game", 1, true, &ActionLog::Run, &log, 5);
  menu_.AddEntry("Reload", "Zoo", 1, false, nullptr);
  Below below;
  menu_.Open();
  // Clicks are tested against the rectangles this call writes, so it has to come before the first
  // one.
  menu_.Render();
  input::Mouse& mouse = input::Mouse::Instance();

  // Nowhere: delivered on.
  mouse.OnMove({0.9f, 0.9f});
  mouse.OnButtonDown(0);
  // The menu acts when the button comes up. A point it doesn't claim goes on to below, which then
  // counts 1.
  mouse.OnButtonUp(0, 0);
  EXPECT_EQ(below.ups, 1);
  EXPECT_EQ(menu_.GetSelected(), 0);

  // The collapsed "Zoo" header: its entry is selected, nothing runs.
  const DebugMenu::Entry& zoo = menu_.GetEntry(2);
  ASSERT_EQ(zoo.name, "Reload");
  mouse.OnMove({zoo.header.x0 + 0.01f, zoo.header.y0 + 0.01f});
  mouse.OnButtonDown(1);
  mouse.OnButtonUp(1, 0);
  EXPECT_EQ(menu_.GetSelected(), 2);
  EXPECT_EQ(below.ups, 1);

  // The row of "Act" (drawn before the click above): chosen, and it closes.
  const DebugMenu::Entry& act = menu_.GetEntry(0);
  mouse.OnMove({act.row.x1, act.row.y1});  // edges count
  mouse.OnButtonDown(0);
  mouse.OnButtonUp(0, 0);
  EXPECT_EQ(log.arguments, std::vector<int32_t>{5});
  EXPECT_FALSE(menu_.IsOpen());
  EXPECT_EQ(below.ups, 1);

  // Closed: the menu's listener is off and everything goes below.
  mouse.OnButtonDown(0);
  mouse.OnButtonUp(0, 0);
  EXPECT_EQ(below.ups, 2);

  // Only pointer 0 counts.
  menu_.Open();
  input::PointerState pointer;
  pointer.position = {act.header.x0, act.header.y0};
  // Pointer 1 lies on the header of Act, so an accepted click would move the selection from 1 to
  // 0.
  menu_.SetSelected(1);
  menu_.OnPointerUp(1, input::ButtonState(), pointer);
  EXPECT_EQ(menu_.GetSelected(), 1);
}

TEST_F(DebugMenuTest, TheWheelStepsWithoutWrapping) {
  menu_.AddEntry("a", "A", 1, false, nullptr);
  menu_.Open();  // a | Exit
  input::PointerState p;
  // A positive step goes up and a negative one down. At the ends the selection stays at 0 or 1,
  // where the Up and Down keys would wrap.
  menu_.OnPointerWheel(0, 1, p);
  EXPECT_EQ(menu_.GetSelected(), 0);
  menu_.OnPointerWheel(0, -1, p);
  EXPECT_EQ(menu_.GetSelected(), 1);
  menu_.OnPointerWheel(0, -1, p);
  EXPECT_EQ(menu_.GetSelected(), 1);
  menu_.OnPointerWheel(1, 1, p);  // another pointer: ignored
  EXPECT_EQ(menu_.GetSelected(), 1);
  menu_.OnPointerWheel(0, 1, p);
  EXPECT_EQ(menu_.GetSelected(), 0);
}

TEST_F(DebugMenuTest, OpeningWithoutAHandlerUsesTheWholeScreen) {
  // A handler left over from elsewhere would supply its own viewport, and the checks below would
  // then measure that.
  ASSERT_EQ(WindowHandler::Current(), nullptr);
  menu_.Open();
  const DebugMenu::Rect v = menu_.GetViewport();
  EXPECT_FLOAT_EQ(v.x0, 0.0f);
  EXPECT_FLOAT_EQ(v.y0, 0.0f);
  EXPECT_FLOAT_EQ(v.x1, 1.0f);
  EXPECT_FLOAT_EQ(v.y1, 1.0f);
  EXPECT_EQ(&DebugMenu::Instance(), &DebugMenu::Instance());
}

}  // namespace
