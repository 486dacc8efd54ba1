// The jigsaws on pages: tab and trigger items read from the item list, the
// pages' open and closed states and their slide, a piece counting only on
// its open page, hints that open a page, and the one-page-at-a-time kinds
// (by name, scrolling and the cube) with their triggers and reset.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/random.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/jigsaw/hom_minigame_tabbed_jigsaw.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using hom::HOMMinigameTabbedJigsaw;
using testing_util::LogCapture;
using Piece = hom::HOMMinigameJigsaw::JIGSAW_PIECE;
using Tab = HOMMinigameTabbedJigsaw::JIGSAW_TABSET;

// The sliding pages of the base: a closed page lies half a screen lower.
class SlidingPages : public HOMMinigameTabbedJigsaw {
 public:
  using HOMMinigameTabbedJigsaw::HOMMinigameTabbedJigsaw;
  // Lays out nothing, so the pages stand where Board puts them; the positions the tests expect
  // count from there.
  void LayoutTabs() override {}
  // closedPos is worked out from openPos, so openPos must already be set when a page is added. A
  // page open at y 0.1 is closed at y 0.6.
  void OnTabAdded(Tab* tab) override { tab->closedPos = tab->openPos + math::Vec2(0.0f, 0.5f); }
  // The factory takes a plain function; the caller owns the object it returns, and Make wraps it
  // at once.
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new SlidingPages(room); }
};

// A room that writes down the items it hints.
class HintRoom : public minigame_base_test::AreaRoom {
 public:
  // Only writes a line such as "hint t2" into the journal and does not call the base, so a test
  // can read from Take() which item was hinted.
  void HintItem(hom::HOMItem* item, int32_t) override { room_test::Journal().push_back("hint " + item->Name); }
};

// One line of the item list. Both strings go between single quotes in the Lua text, so neither may
// hold a single quote itself.
struct Row {
  std::string item;
  std::string data;
};

// Each test writes its data with Board, makes a game with Make, then plays it through clicks,
// ticks and pieces put home by hand. The pointer poll is global to the program, so it is swapped
// in SetUp and put back in TearDown.
class TabbedJigsawTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    num::Random::Global().Seed(5);
    hom::HOMMinigameFactory::Instance().Add("test_sliding_pages", &SlidingPages::Create, true);
    // Poll() gives a reference to the global function pointer, so the old value must be saved
    // before the next statement overwrites it.
    poll_ = hom::HOMMinigameJigsaw::Poll();
    // Reports that nothing is happening at each poll, so the real mouse can't start a drag while
    // the tests tick the game.
    hom::HOMMinigameJigsaw::Poll() = [](hom::HOMMinigameJigsaw*, int32_t, math::Vec2&, hom::HOMItem*&) {
      return static_cast<int32_t>(hom::DragSessionRegistry::kNothing);
    };
    // The minigame record written by Board names this layout, so the file has to be there before a
    // game is made.
    Write("layouts/pages.lua",
          "Waypoints = { { UID = 1, Pos = { 0.9, 0.9 }, Type = 0 }, { UID = 2, Pos = { 0.8, 0.9 }, Type = 0 } }");
  }
  void TearDown() override {
    hom::HOMMinigameJigsaw::Poll() = poll_;
    hom::DragSessionRegistry::Instance().DeleteAll();
    MinigameTest::TearDown();
  }
  // Pages are large items at the top left; pieces are small items on
  // them; any other item stands at the right.
  void Board(const std::string& kind, const std::vector<Row>& rows, const std::string& parameters,
             hom::HOMRoom* where = nullptr) {
    // The cast gives both arms of the choice one type. Without a room of its own, a test gets the
    // fixture's.
    hom::HOMRoom& target = where ? *where : static_cast<hom::HOMRoom&>(room);
    std::string entries;
    // Pages end at x 0.5. Each other item first adds 0.05, so they stand at 0.65, 0.7 and so on,
    // clear of the pages; the seven of the cube test reach 0.95.
    float x = 0.6f;
    for (const Row& row : rows) {
      entries += "{ Name = 'pages', Item = '" + row.item + "', CustomData = '" + row.data + "' },";
      // A test may call Board again with the same names. The list entry is written anew, but the
      // item stays in the room with the position and state the last game left it.
      if (target.FindItem(row.item)) continue;
      // rfind with position 0 asks whether the text starts with the word. Only these two spellings
      // are laid out as pages; "Tab:" would get the place and size of a piece.
      const bool page = row.data.rfind("tab", 0) == 0 || row.data.rfind("TAB", 0) == 0;
      const bool trigger = !page && row.data.find(':') != std::string::npos &&
                           (row.data.rfind("trig", 0) == 0 || row.data.rfind("Trig", 0) == 0);
      if (page) AddItem(target, row.item, 50, {0.1f, 0.1f}, {0.4f, 0.4f});
      else if (trigger) AddItem(target, row.item, 5, {x += 0.05f, 0.05f}, {0.04f, 0.04f});
      else AddItem(target, row.item, 10, {x += 0.05f, 0.3f}, {0.05f, 0.05f});
    }
    Write("infos/itemlist.lua", "ItemList = { " + entries + " }");
    // The list must be loaded after it is written and before Make, because the game reads its
    // pages, triggers and pieces while it is being made.
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = '" + kind + "', ItemList = 'pages', Layout = 'pages', Parameters = '" + parameters +
              "' }");
  }
  // The result is null when the factory makes nothing or makes another kind than the one asked
  // for. The room passed in must outlive the game.
  template <class Kind>
  std::unique_ptr<Kind> Make(const std::string& kind, hom::HOMRoom* where = nullptr) {
    hom::HOMMinigameBase* made =
        hom::HOMMinigameFactory::Instance().Create(kind, Record("m"), where ? where : &room, nullptr);
    return std::unique_ptr<Kind>(dynamic_cast<Kind*>(made));
  }
  // Goes straight to the game's click handler, with no mouse involved. The tests read 3 as a page
  // worked and 0 as a click not handled.
  static int32_t Click(HOMMinigameTabbedJigsaw& game, hom::HOMItem* item) {
    hom::HOMGameItem wrapper(nullptr, item);
    return game.OnItemClick(&wrapper);
  }
  // Looks the name up in the fixture's room only, so it does not serve a game made in another
  // room.
  int32_t Click(HOMMinigameTabbedJigsaw& game, const std::string& name) { return Click(game, room.FindItem(name)); }
  // The piece put at its home place, as a drop would leave it.
  static void AtHome(Piece* piece) { piece->item->SetPosition(piece->homePos, true); }

  hom::HOMMinigameJigsaw::PointerPoll poll_ = nullptr;
};

TEST_F(TabbedJigsawTest, TheItemListMakesPagesTriggersAndPieces) {
  // What one item of the list should become. A null means the item must not be found in that role;
  // an empty piece string means it is a piece, but with no page.
  struct Case {
    const char* item;
    const char* data;
    const char* tab;      // the page of that name the item is, or null
    const char* trigger;  // the page a trigger of the item works, or null
    const char* piece;    // the page of the piece, or null when no piece
    const char* message;  // a bad-data line naming the item, or null
  };
  // Page names are compared without regard to case, so "twin" clashes with Page1 and becomes
  // nothing at all. "bare" and "odd" have a colon with no name after it: both are reported and end
  // as pieces without a page. "plain" has no colon and is a piece without a page, with no
  // complaint.
  const Case cases[] = {
      {"page", "TAB:Page1", "Page1", nullptr, nullptr, nullptr},
      {"t_upper", "Trig:Page1", nullptr, "Page1", nullptr, nullptr},
      {"t_lower", "trigger:page1", nullptr, "page1", nullptr, nullptr},
      {"bare", "tab:", nullptr, nullptr, "", "Improper settings in CustomData of item bare !!!"},
      {"twin", "tab:page1", nullptr, nullptr, nullptr, "Duplicate tab name page1 already exists!!!"},
      {"a1", "edge:page1", nullptr, nullptr, "page1", nullptr},
      {"odd", "corner:", nullptr, nullptr, "", "Improper settings in CustomData of item odd !!!"},
      {"plain", "edge", nullptr, nullptr, "", nullptr},
  };
  std::vector<Row> rows;
  for (const Case& c : cases) rows.push_back({c.item, c.data});
  Board("test_sliding_pages", rows, "");
  // Must exist before Make, since the bad-data lines are logged while the game is made.
  LogCapture log;
  auto game = Make<SlidingPages>("test_sliding_pages");
  ASSERT_NE(game, nullptr);
  // Three rows start with "tab", but the nameless one and the duplicate add no page.
  EXPECT_EQ(game->tabs.Count(), 1);
  for (const Case& c : cases) {
    hom::HOMItem* item = room.FindItem(c.item);
    Tab* tab = game->FindTabByItem(item);
    EXPECT_EQ(tab ? tab->name : "none", c.tab ? c.tab : "none") << c.data;
    auto* trigger = game->FindTrigger(item);
    EXPECT_EQ(trigger ? trigger->tabName : "none", c.trigger ? c.trigger : "none") << c.data;
    Piece* piece = game->FindPiece(item);
    EXPECT_EQ(piece ? piece->tagValue : "none", c.piece ? c.piece : "none") << c.data;
    if (c.message) {
      EXPECT_TRUE(log.Contains(c.message)) << c.data;
    }
  }
  // Both spellings of the trigger work the one page, named either way.
  Tab* page = game->FindTab("PAGE1");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->open);
  EXPECT_EQ(Click(*game, "t_lower"), 3);
  EXPECT_FALSE(page->open);
  // Thirty ticks of 0.05 make 1.5 seconds, more than the one-second slide, so the page is at rest
  // before it is clicked again.
  for (int i = 0; i < 30; ++i) game->Tick(0.05f);
  EXPECT_EQ(Click(*game, "t_upper"), 3);
  EXPECT_TRUE(page->open);
  for (int i = 0; i < 30; ++i) game->Tick(0.05f);
  // A piece whose page setting could not be read never counts.
  for (const char* name : {"bare", "odd"}) {
    // The piece is put exactly at home first, so a wrong position can't be the reason for the
    // answer; only the missing page is left.
    Piece* piece = game->FindPiece(room.FindItem(name));
    AtHome(piece);
    EXPECT_FALSE(game->IsPieceCorrect(piece)) << name;
  }
  Piece* a1 = game->FindPiece(room.FindItem("a1"));
  AtHome(a1);
  EXPECT_TRUE(game->IsPieceCorrect(a1));
}

TEST_F(TabbedJigsawTest, APieceCountsOnlyOnItsOpenPageAtRest) {
  Board("test_sliding_pages", {{"page", "tab:p"}, {"t", "trig:p"}, {"a1", "edge:p"}}, "");
  auto game = Make<SlidingPages>("test_sliding_pages");
  game->Start();
  Tab* page = game->FindTab("p");
  Piece* a1 = game->FindPiece(room.FindItem("a1"));
  ASSERT_TRUE(page && a1);
  AtHome(a1);
  EXPECT_TRUE(game->IsPieceCorrect(a1));
  Click(*game, "t");  // closing: a second's slide down
  EXPECT_TRUE(game->IsTabAnimating(page));
  EXPECT_FALSE(game->IsPieceCorrect(a1)) << "the page is on its way";
  game->Tick(0.25f);
  // The slide is even in time: after a quarter of a second a quarter of the 0.5 is done, y 0.225,
  // and after three quarters y is 0.475.
  EXPECT_NEAR(page->item->Position.y, 0.1f + 0.5f * 0.25f, 1e-4f);
  game->Tick(0.5f);
  EXPECT_NEAR(page->item->Position.y, 0.1f + 0.5f * 0.75f, 1e-4f);
  // Brings the total to 1.05 seconds. The page must stop at 0.6 and not run on past it.
  game->Tick(0.3f);
  EXPECT_FALSE(game->IsTabAnimating(page));
  EXPECT_NEAR(page->item->Position.y, 0.6f, 1e-5f);
  EXPECT_FALSE(game->IsPieceCorrect(a1)) << "the page is closed";
  Click(*game, "t");
  game->Tick(0.5f);
  EXPECT_FALSE(game->IsPieceCorrect(a1)) << "the page is opening";
  game->Tick(0.6f);
  EXPECT_NEAR(page->item->Position.y, 0.1f, 1e-5f);
  EXPECT_TRUE(game->IsPieceCorrect(a1));
  // Placed, the piece rides on its page.
  a1->placed = true;
  // This call, not the placed flag, hangs the piece on its page; the flag is set by hand because
  // no drop has taken place.
  game->SignalCorrect(a1->item, false);
  EXPECT_EQ(a1->item->Parent, page->item);
  Click(*game, "t");
  game->Tick(2.0f);
  // The piece moves down by the page's 0.5 while homePos keeps its value for the open page, so the
  // two agree only when the page is open.
  EXPECT_NEAR(a1->item->Position.y, a1->homePos.y + 0.5f, 1e-5f);
}

TEST_F(TabbedJigsawTest, ExclusiveTriggersLeaveThePagesThemselvesDead) {
  for (const bool exclusive : {false, true}) {
    Board("test_sliding_pages", {{"page", "tab:p"}, {"t", "trig:p"}, {"a1", "edge:p"}},
          exclusive ? "ExclusiveTriggers" : "");
    // Switched off beforehand to show who switches it on: making the game activates the page
    // unless ExclusiveTriggers is given. It also clears what the first round left on the shared
    // item.
    room.FindItem("page")->Active = false;
    auto game = Make<SlidingPages>("test_sliding_pages");
    EXPECT_EQ(room.FindItem("page")->Active, !exclusive);
    EXPECT_EQ(Click(*game, "page"), exclusive ? 0 : 3);
    EXPECT_EQ(game->FindTab("p")->open, exclusive) << "a click on an open page works like its trigger";
  }
}

TEST_F(TabbedJigsawTest, AHintOpensAClosedPageThroughItsTrigger) {
  // Declared before the game so that it is destroyed after it.
  HintRoom hintRoom;
  Board("tabbed_jigsaw",
        {{"page1", "tab:one"},
         {"page2", "tab:two"},
         {"t1", "trig:one"},
         {"t2", "trig:two"},
         {"a1", "edge:one"},
         {"b1", "edge:two"}},
        "", &hintRoom);
  auto game = Make<hom::HOMMinigameGenTabbedJigsaw>("tabbed_jigsaw", &hintRoom);
  game->Start();
  EXPECT_EQ(game->currentTab, 0);
  // Leaves b1 as the only loose piece, so there is just one piece the hint can be about.
  game->FindPiece(hintRoom.FindItem("a1"))->placed = true;
  // Empties the journal, so the lines taken below come from the hint alone.
  minigame_base_test::Take();
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_EQ(game->currentTab, 1) << "the second page, where the loose piece belongs";
  const std::vector<std::string> lines = minigame_base_test::Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "hint t2"), lines.end());
  // Both hints return 2, so the result can't tell them apart; hintPiece stays null when the
  // trigger was hinted instead of a piece.
  EXPECT_EQ(game->hintPiece, nullptr);
  // Now its page is open, the piece itself is hinted.
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_EQ(game->hintPiece, game->FindPiece(hintRoom.FindItem("b1")));
}

TEST_F(TabbedJigsawTest, ScrollingTriggersStepThroughThePages) {
  // The pages are numbered in list order, 0 to 2. "Next" with a capital shows that the trigger
  // words, too, ignore case.
  const std::vector<Row> rows = {{"page1", "tab:p1"},   {"page2", "tab:p2"},     {"page3", "tab:p3"},
                                 {"prev", "trig:prev"}, {"next", "trig:Next"},   {"first", "trig:first"},
                                 {"last", "trig:last"}, {"bogus", "trig:bogus"}, {"a1", "edge:p1"}};
  struct Case {
    const char* parameters;
    int32_t from;
    const char* trigger;
    int32_t to;
  };
  // Without parameters the steps wrap round: prev from 0 gives 2, next from 2 gives 0. DisableLoop
  // makes both stay at the ends, and an unknown word changes nothing in any case.
  const Case cases[] = {
      {"", 0, "prev", 2},
      {"", 2, "next", 0},
      {"", 1, "prev", 0},
      {"", 1, "next", 2},
      {"", 2, "first", 0},
      {"", 0, "last", 2},
      {"", 1, "bogus", 1},
      {"DisableLoop", 0, "prev", 0},
      {"DisableLoop", 2, "next", 2},
      {"DisableLoop", 1, "next", 2},
  };
  for (const Case& c : cases) {
    Board("scroll_jigsaw", rows, c.parameters);
    auto game = Make<hom::HOMMinigameTabbedJigsawScroll>("scroll_jigsaw");
    game->Start();
    ASSERT_EQ(game->currentTab, 0);
    // Starting at page 0, c.from clicks never pass the last page, so this way of getting there
    // works with DisableLoop as well.
    for (int i = 0; i < c.from; ++i) Click(*game, "next");
    ASSERT_EQ(game->currentTab, c.from);
    Click(*game, c.trigger);
    EXPECT_EQ(game->currentTab, c.to) << c.parameters << " " << c.trigger << " from " << c.from;
    for (int32_t i = 0; i < 3; ++i)
      EXPECT_EQ(game->orderedTabs[static_cast<size_t>(i)]->item->Visible, i == c.to) << "only the current page shows";
  }
  // Hidden triggers: those that would do nothing on the page shown.
  struct Shown {
    int32_t at;
    bool prev, next, first, last;
  };
  Board("scroll_jigsaw", rows, "DisableLoop, HideTriggers");
  auto game = Make<hom::HOMMinigameTabbedJigsawScroll>("scroll_jigsaw");
  game->Start();
  // The rows must go up by page, since the loop below only steps forward. On page 0 prev and first
  // would do nothing and are hidden; on page 2 it is next and last.
  for (const Shown& s :
       {Shown{0, false, true, false, true}, Shown{1, true, true, true, true}, Shown{2, true, false, true, false}}) {
    while (game->currentTab < s.at) Click(*game, "next");
    EXPECT_EQ(room.FindItem("prev")->Visible, s.prev) << s.at;
    EXPECT_EQ(room.FindItem("next")->Visible, s.next) << s.at;
    EXPECT_EQ(room.FindItem("first")->Visible, s.first) << s.at;
    EXPECT_EQ(room.FindItem("last")->Visible, s.last) << s.at;
    EXPECT_FALSE(room.FindItem("bogus")->Visible) << "a trigger that selects nothing";
  }
}

TEST_F(TabbedJigsawTest, TheCubeTurnsToItsFaces) {
  // Page numbers follow this list and not the cube: top 0, Right 1, front 2, left 3, back 4, extra
  // 5.
  Board("cube_jigsaw",
        {{"f_top", "tab:top"},
         {"f_right", "tab:Right"},
         {"f_front", "tab:front"},
         {"f_left", "tab:left"},
         {"f_back", "tab:back"},
         {"f_extra", "tab:extra"},
         {"left", "trig:left"},
         {"right", "trig:right"},
         {"up", "trig:up"},
         {"down", "trig:down"},
         {"next", "trig:next"},
         {"extra", "trig:extra"},
         {"a1", "edge:front"}},
        "");
  auto game = Make<hom::HOMMinigameTabbedJigsawCube>("cube_jigsaw");
  game->Start();
  EXPECT_EQ(game->currentTab, 2) << "the front face, though listed third";
  struct Step {
    const char* trigger;
    int32_t tab;
  };
  // Each step starts where the last one ended: front, right (1), left (3), right (1), up to the
  // back (4), down to the front (2). There "next" and "extra" name no turn of the cube, so the
  // page stays.
  for (const Step& s : {Step{"right", 1}, Step{"left", 3}, Step{"right", 1}, Step{"up", 4}, Step{"down", 2},
                        Step{"next", 2}, Step{"extra", 2}}) {
    Click(*game, s.trigger);
    EXPECT_EQ(game->currentTab, s.tab) << s.trigger;
  }
  // Off the faces, the scrolling triggers take over.
  game->currentTab = 5;
  // From page 5 of six, next wraps to 0 and left steps back to 4.
  EXPECT_EQ(game->IndexOfTab("next"), 0);
  EXPECT_EQ(game->IndexOfTab("left"), 4);
  EXPECT_EQ(hom::HOMMinigameTabbedJigsawCube::FaceIndex("Bottom"), 4);
  // 6 is the answer for a name that is no face, and FaceName turns it into "invalid". These are
  // face numbers, not places in the page list.
  EXPECT_EQ(hom::HOMMinigameTabbedJigsawCube::FaceIndex(""), 6);
  EXPECT_EQ(hom::HOMMinigameTabbedJigsawCube::FaceName(6), "invalid");
  // A reset goes back to the first page listed, not the front.
  game->Reset(false);
  EXPECT_EQ(game->currentTab, 0);
  EXPECT_TRUE(room.FindItem("f_top")->Visible);
  EXPECT_FALSE(room.FindItem("f_front")->Visible);

  // Without a front face the cube starts on the first page. (The data are
  // read anew: the first cube goes first.)
  game.reset();
  // The f_ items are still in the room but no longer in the list, so they are not pages of this
  // cube; "up" is used again as it stands.
  Board("cube_jigsaw", {{"g_left", "tab:left"}, {"g_back", "tab:back"}, {"up", "trig:up"}, {"a1", "edge:left"}}, "");
  auto plain = Make<hom::HOMMinigameTabbedJigsawCube>("cube_jigsaw");
  plain->Start();
  EXPECT_EQ(plain->currentTab, 0);
  Click(*plain, "up");
  // Up from the left face leads to the back, as it did from the right face above; here the back is
  // page 1.
  EXPECT_EQ(plain->currentTab, 1);
}

TEST_F(TabbedJigsawTest, TheSolveLaysEveryPieceOnItsPageAndLeavesThePagesAsTheyWere) {
  Board("tabbed_jigsaw",
        {{"page1", "tab:one"},
         {"page2", "tab:two"},
         {"t1", "trig:one"},
         {"t2", "trig:two"},
         {"a1", "edge:one"},
         {"b1", "edge:two"},
         {"b2", "edge:two"}},
        "");
  auto game = Make<hom::HOMMinigameGenTabbedJigsaw>("tabbed_jigsaw");
  game->Start();
  game->Solve();
  // Solve only starts the moves, and the ticks carry them out. The limit of 200 ticks, ten
  // seconds, makes a solve that never ends fail instead of hang.
  for (int i = 0; i < 200 && !game->GetAutomators().empty(); ++i) game->Tick(0.05f);
  for (const char* name : {"a1", "b1", "b2"}) {
    Piece* piece = game->FindPiece(room.FindItem(name));
    EXPECT_TRUE(piece->placed) << name;
    EXPECT_EQ(piece->item->Position, piece->homePos) << name;
  }
  // Each piece hangs on the page its setting names, although page two was closed when the solve
  // began.
  EXPECT_EQ(room.FindItem("a1")->Parent, room.FindItem("page1"));
  EXPECT_EQ(room.FindItem("b1")->Parent, room.FindItem("page2"));
  EXPECT_EQ(room.FindItem("b2")->Parent, room.FindItem("page2"));
  EXPECT_EQ(game->currentTab, 0);
  EXPECT_TRUE(game->FindTab("one")->open);
  EXPECT_FALSE(game->FindTab("two")->open) << "opened for the solve, closed again";
  EXPECT_FALSE(room.FindItem("page2")->Visible);
  EXPECT_FALSE(room.FindItem("b1")->IsVisible()) << "hidden with its page";
}

TEST_F(TabbedJigsawTest, AResetTakesThePiecesOffThePagesAndShowsTheFirst) {
  Board("tabbed_jigsaw",
        {{"page1", "tab:one"}, {"page2", "tab:two"}, {"t1", "trig:one"}, {"t2", "trig:two"}, {"a1", "edge:two"}},
        "HidePieces");
  auto game = Make<hom::HOMMinigameGenTabbedJigsaw>("tabbed_jigsaw");
  game->Start();
  Click(*game, "t2");
  ASSERT_EQ(game->currentTab, 1);
  Piece* a1 = game->FindPiece(room.FindItem("a1"));
  AtHome(a1);
  // True with no tick since the click: a page of this kind is open and at rest at once, without
  // the slide of SlidingPages.
  ASSERT_TRUE(game->IsPieceCorrect(a1));
  a1->placed = true;
  game->SignalCorrect(a1->item, false);
  ASSERT_EQ(a1->item->Parent, room.FindItem("page2"));
  Click(*game, "t1");
  EXPECT_TRUE(a1->item->TempInvisible) << "hidden with its page";
  game->Reset(false);
  // The reset must undo both the parent and the hiding, or the loose piece would stay out of sight
  // with page two while page one is shown.
  EXPECT_EQ(a1->item->Parent, nullptr);
  EXPECT_FALSE(a1->item->TempInvisible);
  EXPECT_FALSE(a1->placed);
  EXPECT_EQ(game->currentTab, 0);
}

}  // namespace
