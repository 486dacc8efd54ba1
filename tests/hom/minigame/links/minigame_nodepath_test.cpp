// The node-path minigames on a room of test items: the family's templates,
// nodes, segments, path layer and width, rounds; the graph search; node
// path's order ring, wrong links, solve and hint; connect the dots' ring;
// node infect's spreading, uses and the no-moves message.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/fake_clock.h"
#include "common/log_capture.h"
#include "core/random.h"
#include "core/timer.h"
#include "hom/core/hom_overlay_hooks.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/links/hom_minigame_nodepath.h"
#include "hom/minigame/links/hom_minigame_nodepathbase.h"
#include "hom/play/room/hom_layout.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using hom::HOMMinigameNodepathBase;
using testing_util::LogCapture;
using Node = HOMMinigameNodepathBase::PATH_NODE;

// Edge of the square items that stand in for nodes. The tightest board below spaces its waypoints
// 0.04 apart in x, so neighbouring nodes there touch edge to edge and a larger value would make
// them overlap.
constexpr float kNode = 0.04f;

// Wraps any game of the family and replaces only how a node's item is made, so the boards fill
// with plain test items while the game's own rules run unchanged. The base depends on Kind, which
// is why inherited members are reached through `this->`.
template <class Kind>
class Testable : public Kind {
 public:
  using Kind::Kind;
  // A static function so its address can go to the factory as a creator. The caller owns the
  // result; Make hands it to games_.
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new Testable(room); }
  // Gives back either an item standing on its waypoint or null, never an unplaced one. Name and
  // Image start out equal, so a test can tell later whether a game has swapped the picture: a 'g'
  // node holding value 2 shows "g2".
  hom::HOMItem* MakeNodeItem(const std::string& name, hom::WaypointInfo* waypoint) override {
    if (!this->layout) return nullptr;
    auto* item = new room_test::TestItem(this->room);
    item->Name = name;
    item->Image = name;
    item->Size = item->HomeSize = {kNode, kNode};
    // On a failed placement the item is still this function's to free, so it is deleted before
    // null is returned.
    if (!this->layout->PlaceItemOnWaypoint(item, waypoint, true)) {
      delete item;
      return nullptr;
    }
    return item;
  }
};

// The family with a goal the test sets: any linked step is right.
class TestPaths : public HOMMinigameNodepathBase {
 public:
  using HOMMinigameNodepathBase::HOMMinigameNodepathBase;
  // Accepts every node and never reports completion, so no click can end the game and the tests
  // can drive nodes, segments and templates directly.
  bool CanAddNode(Node*) override { return true; }
  bool IsPathComplete() override { return false; }
  // A link is stored once with a from and a to end. Taking whichever end is not the waypoint makes
  // links work both ways: for the link 1-2, asking from 2 yields 1. Results are appended, and the
  // last argument is ignored.
  void GetNeighbours(hom::WaypointInfo* waypoint, std::vector<hom::WaypointInfo*>& out, bool) override {
    std::vector<hom::HOMLayout::Link*> links;
    layout->GetLinks(waypoint, links);
    for (auto* link : links) out.push_back(link->from == waypoint ? link->to : link->from);
  }
};

// The message popup as the overlay manager would show it.
class NoMovesHooks : public hom::HOMOverlayHooks {
 public:
  // Installed for exactly the object's lifetime, so a test declares it as a local before the game
  // runs and the hooks are gone again when the test ends.
  NoMovesHooks() { Install(this); }
  ~NoMovesHooks() override { Uninstall(this); }
  void ShowMessage(const std::string& title, const std::string& text, const std::string& button,
                   void (*onClose)()) override {
    // The three texts are joined with bars so that one string comparison checks title, text and
    // button together.
    shown.push_back(title + "|" + text + "|" + button);
    // Kept instead of called, so the popup counts as open until the test itself invokes the
    // callback.
    close = onClose;
  }
  std::vector<std::string> shown;
  void (*close)() = nullptr;
};

// One waypoint row of the layout script that Layout writes.
struct Way {
  uint32_t uid;
  float x;
  float y;
  // Counted from 0 here, while templates and log lines count from 1: a waypoint of type 0 is
  // fitted by `type[1]`.
  int32_t type = 0;
  int32_t layer = 3;
};

// Shared set-up for all the link games. A test writes a board with Layout, writes the item list
// and game record with Data, and then calls Make. That order matters, because the game reads what
// the first two left behind.
class NodePathTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    // A fixed seed makes every run draw the same random numbers.
    num::CRandom::Seed(3);
    // An inactive item covering the whole room. It belongs to no node, which gives the tests
    // something to click that the game must ignore.
    Item("backdrop", 0, {0.0f, 0.0f}, {1.0f, 1.0f})->Active = false;
    auto& factory = hom::HOMMinigameFactory::Instance();
    factory.Add("test_paths", &Testable<TestPaths>::Create, true);
    factory.Add("test_nodepath", &Testable<hom::HOMMinigameNodePath>::Create, true);
    factory.Add("test_dots", &Testable<hom::HOMMinigameConnectTheDots>::Create, true);
    factory.Add("test_infect", &Testable<hom::HOMMinigameNodeInfect>::Create, true);
    // The fake clock has to be in place before the timer ticks, so that the timer's first reading
    // is the fake 100 and later frames measure only what Frame advances.
    clock_ = std::make_unique<testing_util::FakeClockScope>(100.0);
    util::Timer::Instance().Tick();
  }
  void TearDown() override {
    // Games go first, while the clock and the fixture's room they were built on still exist; the
    // base tears down last.
    games_.clear();
    clock_.reset();
    MinigameTest::TearDown();
  }
  // Writes the board script from the rows and the UID pairs. Each call overwrites the same file,
  // so a game made earlier should be cleared before the next one is made.
  void Layout(const std::vector<Way>& ways, const std::vector<std::pair<int, int>>& joins) {
    std::string text = "Waypoints = { ";
    for (const Way& w : ways)
      text += "{ UID = " + std::to_string(w.uid) + ", Pos = { " + std::to_string(w.x) + ", " + std::to_string(w.y) +
              " }, Type = " + std::to_string(w.type) + ", Layer = " + std::to_string(w.layer) + " },";
    text += " } Links = { ";
    for (const auto& [a, b] : joins)
      text += "{ LinkFrom = " + std::to_string(a) + ", LinkTo = " + std::to_string(b) + " },";
    Write("layouts/board.lua", text + " }");
  }
  // Writes the item list and a game record named 'm' that points at the 'nodes' entries and the
  // 'board' layout. The long bracket around the parameters lets text such as `StartID[1]` pass
  // through Lua unescaped.
  void Data(const std::string& type, const std::string& entries, const std::string& parameters = "") {
    Write("infos/itemlist.lua", "ItemList = { " + entries + " }");
    // The list data is a shared instance, so a rewritten file takes effect only after loading it
    // again.
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = '" + type + "', ItemList = 'nodes', Layout = 'board'," +
              " Parameters = [==[" + parameters + "]==] }");
  }
  // Creates the game through the factory, starts it and returns it typed. The pointer is borrowed:
  // it dies with `games_.clear()`. If the created game is not of the asked Kind the cast gives
  // null and the game is not started.
  template <class Kind>
  Testable<Kind>* Make(const std::string& kind) {
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create(kind, Record("m"), &room, nullptr);
    games_.emplace_back(made);
    auto* game = dynamic_cast<Testable<Kind>*>(made);
    if (game) game->Start();
    return game;
  }
  // Moves the clock, then the timer, then the game, so that code reading the timer and code using
  // dt see the same step.
  void Frame(hom::HOMMinigameBase& game, float dt = 1.0f / 60.0f) {
    clock_->Advance(dt);
    util::Timer::Instance().Tick();
    game.Tick(dt);
  }
  // Passes the game's own answer through. The tests below meet 0 for an item that is no node, 1
  // for a click taken and 3 for a blocked game.
  static int32_t Click(hom::HOMMinigameBase& game, hom::HOMItem* item) {
    hom::HOMGameItem click(nullptr, item);
    return game.OnItemClick(&click);
  }
  // Finds the node by its waypoint's UID, or null if that waypoint got no node.
  static Node* At(HOMMinigameNodepathBase& game, uint32_t uid) {
    for (Node* node : game.nodes)
      if (node->waypoint && node->waypoint->UID == uid) return node;
    return nullptr;
  }
  // A missing node gives -1, which keeps a badly set up board apart from the answers the tests
  // expect of a click.
  static int32_t ClickAt(HOMMinigameNodepathBase& game, uint32_t uid) {
    Node* node = At(game, uid);
    return node ? Click(game, node->item) : -1;
  }
  // The path as "from-to" UIDs.
  static std::vector<std::string> Segments(HOMMinigameNodepathBase& game) {
    std::vector<std::string> out;
    for (const auto& s : game.GetCurrentPath()->segments)
      out.push_back(std::to_string(s.from->waypoint->UID) + "-" + std::to_string(s.to->waypoint->UID));
    return out;
  }
  // Runs the queued automators to their end.
  void RunAutomators(hom::HOMMinigameBase& game) {
    // Bounded at 600 frames of 0.05, thus 30 simulated seconds, so a game that never finishes
    // fails its next check instead of hanging the run.
    for (int i = 0; i < 600 && !game.GetAutomators().empty(); ++i) Frame(game, 0.05f);
  }

  std::unique_ptr<testing_util::FakeClockScope> clock_;
  // Owns every game made. Tests clear it between cases so that two games never share the room.
  std::vector<std::unique_ptr<hom::HOMMinigameBase>> games_;
};

// A row of three and a second row below: 1-2-3 over 4-5-6 with uprights.
const std::vector<Way> kGrid = {{1, 0.2f, 0.2f}, {2, 0.4f, 0.2f}, {3, 0.6f, 0.2f},
                                {4, 0.2f, 0.4f}, {5, 0.4f, 0.4f}, {6, 0.6f, 0.4f}};
// Each pair is written once though links are walked both ways. From 1 to 6 there are three
// shortest routes of three steps: 1-2-3-6, 1-2-5-6 and 1-4-5-6.
const std::vector<std::pair<int, int>> kGridLinks = {{1, 2}, {2, 3}, {4, 5}, {5, 6}, {1, 4}, {2, 5}, {3, 6}};

// ================================================================ the family

TEST_F(NodePathTest, AnEntryWithoutCustomDataStandsOnEveryWaypointNamedByItsUID) {
  Layout(kGrid, kGridLinks);
  // With neither types nor UIDs given, the entry restricts nothing, so one template serves all six
  // waypoints and the UID suffix keeps the item names apart.
  Data("test_paths", "{ Name = 'nodes', Item = 'stone' }");
  auto* game = Make<TestPaths>("test_paths");
  ASSERT_EQ(game->nodes.size(), 6u);
  for (Node* node : game->nodes)
    EXPECT_EQ(node->item->Name, "stone_" + std::to_string(node->waypoint->UID));
  EXPECT_EQ(game->GetFamilyCode(), 20);
}

// Types are written from 1 and stored from 0, so '2;4' becomes {1, 3} and '1-3' becomes {0, 1, 2}.
// UIDs are stored as written. Hence `uid[0]` is a real UID, while `type[0]` names no type and
// leaves the list empty.
TEST_F(NodePathTest, TypesAndUIDsFromNumbersTextsAndRanges) {
  struct Case {
    const char* customData;
    std::vector<int32_t> types;
    std::vector<int32_t> uids;
  } cases[] = {
      {"type[2]", {1}, {}},         {"type['2;4']", {1, 3}, {}},   {"type['1-3']", {0, 1, 2}, {}},
      {"uid['5-7']", {}, {5, 6, 7}}, {"uid[0]", {}, {0}},           {"type[0]", {}, {}},
  };
  Layout(kGrid, kGridLinks);
  for (const Case& c : cases) {
    Data("test_paths", std::string("{ Name = 'nodes', Item = 'n', CustomData = \"") + c.customData + "\" }");
    auto* game = Make<TestPaths>("test_paths");
    ASSERT_EQ(game->templates.size(), 1u) << c.customData;
    EXPECT_EQ(game->templates[0]->types, c.types) << c.customData;
    EXPECT_EQ(game->templates[0]->uids, c.uids) << c.customData;
    games_.clear();
  }
  // Uids and types together: either fits.
  HOMMinigameNodepathBase::NODE_TEMPLATE both;
  // The first waypoint fits by UID 5 although its type is 0, the second by type 1 although its UID
  // is 9, and the third by neither.
  both.types = {1};
  both.uids = {5};
  hom::WaypointInfo a(nullptr), b(nullptr), c(nullptr);
  a.UID = 5;
  a.Type = 0;
  b.UID = 9;
  b.Type = 1;
  c.UID = 9;
  c.Type = 0;
  EXPECT_TRUE(both.MatchesWaypoint(&a));
  EXPECT_TRUE(both.MatchesWaypoint(&b));
  EXPECT_FALSE(both.MatchesWaypoint(&c));
}

TEST_F(NodePathTest, AWaypointNoTemplateFitsGetsNoNodeAndOneLineNamingIt) {
  // The template `type[1]` is stored as 0 and fits only the first waypoint. The second has type 2,
  // which the log prints as 3 in the count from 1.
  Layout({{1, 0.2f, 0.2f, 0}, {2, 0.4f, 0.2f, 2}}, {{1, 2}});
  Data("test_paths", "{ Name = 'nodes', Item = 'n', CustomData = 'type[1]' }");
  // Opened before Make, since the line is logged while the game sets up its nodes.
  LogCapture log;
  auto* game = Make<TestPaths>("test_paths");
  ASSERT_EQ(game->nodes.size(), 1u);
  EXPECT_EQ(game->nodes[0]->waypoint->UID, 1u);
  EXPECT_TRUE(log.Contains("No valid itemlist data found, unable to setup waypoint UID 2, type 3 !!"));
}

TEST_F(NodePathTest, PathSizeAndTheDerivedLayerOfTheRenderHelper) {
  // The three layers, 3, 5 and 8, differ so that the derived value shows its source: 9 is one past
  // the highest, and with `PathOnTop[1]` 2 is one before the lowest. `PathLayer[40]` overrides
  // both. A PathSize of 0 counts as not given, leaving the width 4 and not explicit.
  Layout({{1, 0.2f, 0.2f, 0, 3}, {2, 0.4f, 0.2f, 0, 5}, {3, 0.6f, 0.2f, 0, 8}}, {{1, 2}});
  struct Case {
    const char* parameters;
    float width;
    bool explicitWidth;
    int32_t layer;
  } cases[] = {
      {"", 4.0f, false, 9},
      {"PathSize[0]", 4.0f, false, 9},
      {"PathSize[10]", 10.0f, true, 9},
      {"PathOnTop[1]", 4.0f, false, 2},
      {"PathLayer[40]", 4.0f, false, 40},
  };
  for (const Case& c : cases) {
    Data("test_paths", "{ Name = 'nodes', Item = 'n' }", c.parameters);
    auto* game = Make<TestPaths>("test_paths");
    EXPECT_FLOAT_EQ(game->pathWidth, c.width) << c.parameters;
    EXPECT_EQ(game->explicitWidth, c.explicitWidth) << c.parameters;
    ASSERT_NE(game->renderHelper, nullptr) << c.parameters;
    EXPECT_EQ(game->renderHelper->Layer, c.layer) << c.parameters;
    EXPECT_EQ(game->renderHelper->GetTypeName(), "__nodepath_render_helper");
    EXPECT_FALSE(game->renderHelper->SavesState);
    // The point lies midway between waypoints 1 and 2, right on their line, so the helper must not
    // take clicks meant for the items around it.
    EXPECT_FALSE(game->renderHelper->HitTest({0.3f, 0.2f}));
    games_.clear();
  }
}

TEST_F(NodePathTest, ASegmentJoinsTwoNodesOnceInEitherOrder) {
  Layout(kGrid, kGridLinks);
  Data("test_paths", "{ Name = 'nodes', Item = 'n' }");
  auto* game = Make<TestPaths>("test_paths");
  Node* a = At(*game, 1);
  Node* b = At(*game, 2);
  // The accepted pair gives 0. The reversed pair, a node joined to itself and a null end each give
  // -1 and leave the path as it was.
  EXPECT_EQ(game->AddSegment(a, b), 0);
  EXPECT_EQ(game->AddSegment(b, a), -1) << "the reversed pair";
  EXPECT_EQ(game->AddSegment(a, a), -1);
  EXPECT_EQ(game->AddSegment(a, nullptr), -1);
  EXPECT_EQ(Segments(*game), (std::vector<std::string>{"1-2"}));
  EXPECT_TRUE(game->IsNodeOnAnyPath(a));
  EXPECT_FALSE(game->IsNodeOnAnyPath(At(*game, 3)));
}

TEST_F(NodePathTest, TheGraphFindsTheFewestStepsOrNothing) {
  // 1-2-3-4-5-6 in a chain, 7 alone, and a square 8-9-10-11 with two equal
  // routes from 8 to 10.
  Layout({{1, 0.1f, 0.1f}, {2, 0.2f, 0.1f}, {3, 0.3f, 0.1f}, {4, 0.4f, 0.1f}, {5, 0.5f, 0.1f}, {6, 0.6f, 0.1f},
          {7, 0.9f, 0.9f}, {8, 0.1f, 0.5f}, {9, 0.2f, 0.5f}, {10, 0.2f, 0.6f}, {11, 0.1f, 0.6f}},
         {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {8, 9}, {9, 10}, {10, 11}, {11, 8}});
  Data("test_paths", "{ Name = 'nodes', Item = 'n' }");
  auto* game = Make<TestPaths>("test_paths");
  hom::HOMNodepathGraph graph(game);
  auto w = [&](uint32_t uid) { return game->GetLayout()->FindWaypoint(uid); };
  auto uids = [](const std::vector<hom::WaypointInfo*>& path) {
    std::vector<uint32_t> out;
    for (auto* p : path) out.push_back(p->UID);
    return out;
  };
  std::vector<hom::WaypointInfo*> out;
  // A search from a waypoint to itself and one to an unreachable waypoint both fail, and neither
  // leaves anything in the output.
  EXPECT_FALSE(graph.FindPath(w(1), w(1), out));
  EXPECT_FALSE(graph.FindPath(w(1), w(7), out));
  EXPECT_TRUE(out.empty());
  ASSERT_TRUE(graph.FindPath(w(1), w(2), out));
  EXPECT_EQ(uids(out), (std::vector<uint32_t>{1, 2}));
  // Emptied before each further search, so the check does not rest on whether FindPath replaces or
  // appends.
  out.clear();
  ASSERT_TRUE(graph.FindPath(w(1), w(6), out));
  EXPECT_EQ(uids(out), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
  out.clear();
  ASSERT_TRUE(graph.FindPath(w(8), w(10), out));
  ASSERT_EQ(out.size(), 3u);
  // Both 8-9-10 and 8-11-10 take two steps, so only the length is fixed and either middle is
  // right.
  EXPECT_TRUE(out[1]->UID == 9 || out[1]->UID == 11);
}

// ================================================================ node path

TEST_F(NodePathTest, OrdersRunInARingFromOneOrFromZero) {
  // The three waypoints are all linked to each other, so a refused step can only be due to the
  // orders. With MaxOrder 3, orders 1, 2, 3 wrap from 3 to 1, and orders 0, 1, 2 wrap from 2 to 0.
  // Skipping ahead (1 to 3) or going back (2 to 1) is refused. The pairs name UIDs, not orders: in
  // the second case UID 3 has order 2.
  Layout({{1, 0.2f, 0.2f}, {2, 0.4f, 0.2f}, {3, 0.6f, 0.2f}}, {{1, 2}, {2, 3}, {3, 1}});
  struct Case {
    const char* entries;
    std::vector<std::pair<int, int>> valid;
    std::vector<std::pair<int, int>> invalid;
  } cases[] = {
      {"{ Name = 'nodes', Item = 'a', CustomData = 'uid[1],order[1]' },"
       "{ Name = 'nodes', Item = 'b', CustomData = 'uid[2],order[2]' },"
       "{ Name = 'nodes', Item = 'c', CustomData = 'uid[3],order[3]' }",
       {{1, 2}, {2, 3}, {3, 1}},
       {{1, 3}, {2, 1}}},
      {"{ Name = 'nodes', Item = 'a', CustomData = 'uid[1],order[0]' },"
       "{ Name = 'nodes', Item = 'b', CustomData = 'uid[2],order[1]' },"
       "{ Name = 'nodes', Item = 'c', CustomData = 'uid[3],order[2]' }",
       {{1, 2}, {2, 3}, {3, 1}},
       {{1, 3}, {3, 2}}},
  };
  for (const Case& c : cases) {
    Data("test_nodepath", c.entries, "StartID[1], EndID[3], MaxOrder[3]");
    auto* game = Make<hom::HOMMinigameNodePath>("test_nodepath");
    for (auto [a, b] : c.valid) EXPECT_TRUE(game->IsValidStep(At(*game, a), At(*game, b))) << a << "->" << b;
    for (auto [a, b] : c.invalid) EXPECT_FALSE(game->IsValidStep(At(*game, a), At(*game, b))) << a << "->" << b;
    games_.clear();
  }
}

TEST_F(NodePathTest, TheStartClickAddsNothingAndTheLastNodeTakesTheStepBack) {
  Layout(kGrid, kGridLinks);
  // No orders are given, so any step along a link counts as right.
  Data("test_nodepath", "{ Name = 'nodes', Item = 'n' }", "StartID[1], EndID[6]");
  auto* game = Make<hom::HOMMinigameNodePath>("test_nodepath");
  EXPECT_EQ(Click(*game, room.GetItems().FindByName("backdrop")), 0) << "no node";
  EXPECT_EQ(ClickAt(*game, 1), 1);
  EXPECT_TRUE(Segments(*game).empty());
  ClickAt(*game, 2);
  ClickAt(*game, 5);
  EXPECT_EQ(Segments(*game), (std::vector<std::string>{"1-2", "2-5"}));
  // Node 2 is already on the path but is not its end, so the click changes nothing.
  ClickAt(*game, 2);
  EXPECT_EQ(Segments(*game), (std::vector<std::string>{"1-2", "2-5"})) << "only the last node steps back";
  // Node 5 is the end of the path, so clicking it removes 2-5 and makes 2 the end again. That is
  // why 3, linked to 2, can follow.
  ClickAt(*game, 5);
  EXPECT_EQ(Segments(*game), (std::vector<std::string>{"1-2"}));
  ClickAt(*game, 3);
  ClickAt(*game, 6);
  EXPECT_TRUE(game->IsSolved());
  EXPECT_EQ(ClickAt(*game, 5), 3) << "blocked once solved";
}

TEST_F(NodePathTest, AWrongLinkIsDrawnAndReportedWrongOrStuck) {
  // Both cases draw the same wrong path and differ only in whether it can be undone. The wrong
  // last step reports 16 while toggling is allowed, and 32 once `DisableToggle[1]` leaves no way
  // back.
  Layout(kGrid, kGridLinks);
  struct Case {
    const char* parameters;
    int32_t bit;
  } cases[] = {{"StartID[1], EndID[6], MaxOrder[3], AllowWrongLink[1]", 16},
               {"StartID[1], EndID[6], MaxOrder[3], AllowWrongLink[1], DisableToggle[1]", 32}};
  const std::string entries =
      "{ Name = 'nodes', Item = 'a', CustomData = 'uid[1],order[1]' },"
      "{ Name = 'nodes', Item = 'b', CustomData = 'uid[2],order[2]' },"
      "{ Name = 'nodes', Item = 'c', CustomData = 'uid[3],order[3]' },"
      "{ Name = 'nodes', Item = 'd', CustomData = 'uid[4],order[2]' },"
      "{ Name = 'nodes', Item = 'e', CustomData = 'uid[5],order[1]' },"
      "{ Name = 'nodes', Item = 'f', CustomData = 'uid[6],order[2]' }";
  for (const Case& c : cases) {
    Data("test_nodepath", entries, c.parameters);
    auto* game = Make<hom::HOMMinigameNodePath>("test_nodepath");
    // Node 1 is never clicked: the path begins at the StartID node by itself.
    ClickAt(*game, 2);
    ClickAt(*game, 3);  // 3 after 2 is fine; 6 after 3 is order 3 -> 2, wrong, but linked
    ClickAt(*game, 6);
    EXPECT_EQ(Segments(*game), (std::vector<std::string>{"1-2", "2-3", "3-6"})) << c.parameters;
    // A zero-based index into the segments: 1-2 is 0, 2-3 is 1, and 3-6 is 2, the first whose
    // orders (3 to 2 instead of 3 to 1) break the ring.
    EXPECT_EQ(game->firstWrong, 2);
    int32_t bits = 0;
    game->GetStatusFlags(bits);
    // The mask 48 is 16 + 32, so exactly one of the two bits must be set and other status bits are
    // left out of the comparison.
    EXPECT_EQ(bits & 48, c.bit) << c.parameters;
    EXPECT_FALSE(game->IsSolved()) << "the end reached by a wrong step does not solve";
    ClickAt(*game, 1);  // not linked to 6: only signalled
    EXPECT_EQ(Segments(*game).size(), 3u);
    games_.clear();
  }
}

TEST_F(NodePathTest, TheSolveTakesTheWrongTailBackAndTheHintPointsWhereItBegins) {
  // With these orders only 1-2-3-6 (orders 1, 2, 3, 1) is a right route. The ones through 5 break
  // at 2 to 1, and the one through 4 breaks at once with 1 to 3.
  Layout(kGrid, kGridLinks);
  Data("test_nodepath",
       "{ Name = 'nodes', Item = 'a', CustomData = 'uid[1],order[1]' },"
       "{ Name = 'nodes', Item = 'b', CustomData = 'uid[2],order[2]' },"
       "{ Name = 'nodes', Item = 'c', CustomData = 'uid[3],order[3]' },"
       "{ Name = 'nodes', Item = 'd', CustomData = 'uid[4],order[3]' },"
       "{ Name = 'nodes', Item = 'e', CustomData = 'uid[5],order[1]' },"
       "{ Name = 'nodes', Item = 'f', CustomData = 'uid[6],order[1]' }",
       "StartID[1], EndID[6], MaxOrder[3], AllowWrongLink[1]");
  auto* game = Make<hom::HOMMinigameNodePath>("test_nodepath");
  ClickAt(*game, 2);
  ClickAt(*game, 5);  // order 2 -> 1: wrong, but along a link
  ClickAt(*game, 6);  // wrong again, and drawn
  ClickAt(*game, 4);  // not linked to 6: only signalled
  EXPECT_EQ(Segments(*game), (std::vector<std::string>{"1-2", "2-5", "5-6"}));
  EXPECT_EQ(game->firstWrong, 1);
  // The first wrong segment is 2-5, so the hint names the item at its from end, the place where
  // the player has to turn off.
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_EQ(minigame_base_test::NameOf(game->lastHint), "b_2") << "the hint is at the wrong part's start";
  // The wrong tail is cut at once, before any frame runs, leaving 1-2. The remaining steps 2-3 and
  // 3-6 come from queued automators, which is why RunAutomators has to follow.
  game->Solve();
  EXPECT_EQ(game->firstWrong, -1);
  EXPECT_EQ(Segments(*game), (std::vector<std::string>{"1-2"}));
  RunAutomators(*game);
  EXPECT_TRUE(game->IsSolved());
  EXPECT_EQ(Segments(*game), (std::vector<std::string>{"1-2", "2-3", "3-6"}));
}

TEST_F(NodePathTest, TheHintFollowsTheRouteFromTheLastNode) {
  Layout(kGrid, kGridLinks);
  Data("test_nodepath", "{ Name = 'nodes', Item = 'n' }", "StartID[1], EndID[3]");
  auto* game = Make<hom::HOMMinigameNodePath>("test_nodepath");
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_EQ(minigame_base_test::NameOf(game->lastHint), "n_2");
  // From 4 the routes 4-5-2-3, 4-5-6-3 and 4-1-2-3 are equally long, yet the hint must be 5 and
  // not the start node that the path has already left.
  ClickAt(*game, 4);
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_EQ(minigame_base_test::NameOf(game->lastHint), "n_5");
}

TEST_F(NodePathTest, ResetOnWrongClearsThePath) {
  Layout(kGrid, kGridLinks);
  Data("test_nodepath", "{ Name = 'nodes', Item = 'n' }", "StartID[1], EndID[6], ResetOnWrong[1]");
  auto* game = Make<hom::HOMMinigameNodePath>("test_nodepath");
  ClickAt(*game, 2);
  ClickAt(*game, 3);
  // Node 4 is linked to 1 and 5 but not to 3, the current end, so the click is wrong and both
  // drawn segments go.
  ClickAt(*game, 4);
  EXPECT_TRUE(Segments(*game).empty());
}

// ================================================================ connect the dots

TEST_F(NodePathTest, TheSecondDotSetsTheDirectionAroundTheRing) {
  // This game needs no links: the dots form a ring in UID order. UIDs 3, 7, 9 and 12 take the
  // indices 0 to 3, so gaps between the numbers do not matter.
  Layout({{3, 0.2f, 0.2f}, {7, 0.4f, 0.2f}, {9, 0.6f, 0.2f}, {12, 0.6f, 0.4f}}, {});
  Data("test_dots", "{ Name = 'nodes', Item = 'dot' }");
  auto* game = Make<hom::HOMMinigameConnectTheDots>("test_dots");
  ASSERT_EQ(game->dots.size(), 4u);
  EXPECT_EQ(game->IndexOfDot(At(*game, 12)->waypoint), 3);
  // Index 0 to index 3 is one step back across the ring's seam, hence -1 and not 3; the other way
  // round it is 1.
  EXPECT_EQ(game->StepBetween(At(*game, 3), At(*game, 12)), -1);
  EXPECT_EQ(game->StepBetween(At(*game, 12), At(*game, 3)), 1);
  ClickAt(*game, 9);
  // Nothing but 9 (index 2) is chosen, so both its neighbours are open, while 3 at index 0 lies
  // two steps away.
  EXPECT_FALSE(game->CanAddNode(At(*game, 3)));
  EXPECT_TRUE(game->CanAddNode(At(*game, 7)));
  ClickAt(*game, 12);
  // From index 2 to index 3 is a step up, which fixes the direction. The next dots are then 3,
  // across the seam, and 7.
  EXPECT_EQ(game->direction, 1);
  ClickAt(*game, 3);
  EXPECT_FALSE(game->IsSolved());
  // The last free dot adds two segments in one click, 3-7 and the closing 7-9.
  ClickAt(*game, 7);
  EXPECT_EQ(Segments(*game), (std::vector<std::string>{"9-12", "12-3", "3-7", "7-9"})) << "the ring closes itself";
  EXPECT_TRUE(game->IsSolved());
  games_.clear();
  Data("test_dots", "{ Name = 'nodes', Item = 'dot' }");
  game = Make<hom::HOMMinigameConnectTheDots>("test_dots");
  ClickAt(*game, 9);
  ClickAt(*game, 7);
  EXPECT_EQ(game->direction, -1);
}

TEST_F(NodePathTest, OneWayThreeDotsAndResetOnWrong) {
  Layout({{1, 0.2f, 0.2f}, {2, 0.4f, 0.2f}, {3, 0.6f, 0.2f}}, {});
  Data("test_dots", "{ Name = 'nodes', Item = 'dot' }", "OneWay[1]");
  auto* game = Make<hom::HOMMinigameConnectTheDots>("test_dots");
  // Index 1 is chosen. With `OneWay[1]` the step down to UID 1 is refused though it is a
  // neighbour, while going up gives 3 and then, over the seam, 1.
  ClickAt(*game, 2);
  EXPECT_FALSE(game->CanAddNode(At(*game, 1)));
  ClickAt(*game, 3);
  ClickAt(*game, 1);
  EXPECT_TRUE(game->IsSolved()) << "the third dot closes a ring of three";
  games_.clear();
  Data("test_dots", "{ Name = 'nodes', Item = 'dot' }", "ResetOnWrong[1]");
  game = Make<hom::HOMMinigameConnectTheDots>("test_dots");
  ClickAt(*game, 1);
  ClickAt(*game, 2);
  // The step from 1 to 2 set the direction upwards, so going back to 1 is wrong. The reset also
  // forgets the first dot, and the next click may start anywhere.
  ClickAt(*game, 1);
  EXPECT_TRUE(Segments(*game).empty());
  EXPECT_EQ(game->firstNode, nullptr);
}

TEST_F(NodePathTest, TheDotsSolveStartsAtTheStartDotAndGoesUp) {
  Layout({{1, 0.2f, 0.2f}, {2, 0.4f, 0.2f}, {3, 0.6f, 0.2f}, {4, 0.6f, 0.4f}}, {});
  Data("test_dots", "{ Name = 'nodes', Item = 'dot' }", "StartID[3]");
  auto* game = Make<hom::HOMMinigameConnectTheDots>("test_dots");
  EXPECT_FALSE(game->CanAddNode(At(*game, 1))) << "the first dot must be the start";
  // Runs on an untouched board, so the solver itself has to pick the start dot. Its first segment,
  // 3-4, shows both the start and the upward direction.
  game->Solve();
  RunAutomators(*game);
  EXPECT_TRUE(game->IsSolved());
  EXPECT_EQ(Segments(*game).front(), "3-4");
}

// ================================================================ node infect

class NodeInfectTest : public NodePathTest {
 protected:
  // A chain A(1)-B(1)-C(2)-D(1) at 1..4, with infectors in the room.
  Testable<hom::HOMMinigameNodeInfect>* Chain(const std::string& infectors, const std::string& parameters) {
    // Five waypoints in a line with the values 1, 1, 2, 1, 1. The 2 in the middle splits the ones
    // into two regions, waypoints 1 and 2 on one side and 4 and 5 on the other.
    Layout({{1, 0.1f, 0.5f}, {2, 0.3f, 0.5f}, {3, 0.5f, 0.5f}, {4, 0.7f, 0.5f}, {5, 0.9f, 0.5f}},
           {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
    // The infector entries name these items, so they are put in the room before the game is made.
    Item("inf1", 2, {0.1f, 0.8f}, {0.05f, 0.05f});
    Item("inf2", 2, {0.3f, 0.8f}, {0.05f, 0.05f});
    Data("test_infect",
         "{ Name = 'nodes', Item = 'g', CustomData = 'uid[1],value[1]' },"
         "{ Name = 'nodes', Item = 'g', CustomData = 'uid[2],value[1]' },"
         "{ Name = 'nodes', Item = 'g', CustomData = 'uid[3],value[2]' },"
         "{ Name = 'nodes', Item = 'g', CustomData = 'uid[4],value[1]' },"
         "{ Name = 'nodes', Item = 'g', CustomData = 'uid[5],value[1]' }," +
             infectors,
         parameters);
    return Make<hom::HOMMinigameNodeInfect>("test_infect");
  }
  static std::vector<int32_t> Values(hom::HOMMinigameNodeInfect& game) {
    std::vector<int32_t> out;
    // The cast relies on this game filling its node list with INFECT_NODE objects. The expected
    // lists below count on the nodes following the waypoint order.
    for (Node* node : game.nodes) out.push_back(static_cast<hom::HOMMinigameNodeInfect::INFECT_NODE*>(node)->value);
    return out;
  }
  hom::HOMItem* ItemNamed(const std::string& name) { return room.GetItems().FindByName(name); }
};

TEST_F(NodeInfectTest, ARegionOfEqualValuesChangesRingByRing) {
  // The infector turns the region around waypoint 1 to value 2. The region holds waypoints 1 and 2
  // and ends at 3, whose value differs, so waypoint 1 is the first ring and 2 the second.
  auto* game = Chain("{ Name = 'nodes', Item = 'inf2', CustomData = 'infector[value[2],uid[1]]' }", "");
  ASSERT_EQ(game->infectors.size(), 1u);
  EXPECT_EQ(Values(*game), (std::vector<int32_t>{1, 1, 2, 1, 1}));
  EXPECT_EQ(At(*game, 3)->item->Image, "g2");
  EXPECT_EQ(Click(*game, ItemNamed("inf2")), 1);
  EXPECT_TRUE(game->IsBusy());
  EXPECT_EQ(Click(*game, ItemNamed("inf2")), 3) << "blocked while spreading";
  // Two rings: 1.0 s / 2 rings, at most 0.1 s a ring.
  EXPECT_FLOAT_EQ(game->stepInterval, 0.1f);
  // One interval passes per frame, so each frame changes exactly one ring, and the game stays busy
  // until the last has changed.
  Frame(*game, 0.1f);
  EXPECT_EQ(Values(*game), (std::vector<int32_t>{2, 1, 2, 1, 1}));
  Frame(*game, 0.1f);
  EXPECT_EQ(Values(*game), (std::vector<int32_t>{2, 2, 2, 1, 1}));
  EXPECT_FALSE(game->IsBusy());
  EXPECT_EQ(At(*game, 1)->item->Image, "g2");
}

TEST_F(NodeInfectTest, UnitCountInfectsOnlyTheNearestAndSpendsTheInfector) {
  // A region of five ones; three uses.
  Layout({{1, 0.1f, 0.5f}, {2, 0.3f, 0.5f}, {3, 0.5f, 0.5f}, {4, 0.7f, 0.5f}, {5, 0.9f, 0.5f}},
         {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
  Item("inf2", 2, {0.3f, 0.8f}, {0.05f, 0.05f});
  Data("test_infect",
       "{ Name = 'nodes', Item = 'g', CustomData = 'value[1]' },"
       "{ Name = 'nodes', Item = 'inf2', CustomData = 'infector[value[2],maxuse[3],uid[1]]' }",
       "UnitCount[1]");
  auto* game = Make<hom::HOMMinigameNodeInfect>("test_infect");
  Click(*game, ItemNamed("inf2"));
  // Two simulated seconds, well beyond the three rings, so the spread has ended when the values
  // are read.
  for (int i = 0; i < 20; ++i) Frame(*game, 0.1f);
  EXPECT_EQ(Values(*game), (std::vector<int32_t>{2, 2, 2, 1, 1}));
  EXPECT_EQ(game->infectors[0]->uses, 3);
  int32_t remaining = 0;
  float fraction = 0.0f;
  game->GetInfectorUses(game->infectors[0], remaining, fraction);
  EXPECT_EQ(remaining, 0);
}

TEST_F(NodeInfectTest, AUselessInfectorCostsNothingAndASpentOneShowsTheMessage) {
  NoMovesHooks hooks;
  auto* game = Chain(
      "{ Name = 'nodes', Item = 'inf1', CustomData = 'infector[value[1],uid[3]]' },"
      "{ Name = 'nodes', Item = 'inf2', CustomData = 'infector[value[2],maxuse[1],uid[3]]' }",
      "CorrectInfection[2]");
  hom::HOMMinigameNodeInfect::INFECTOR* two = game->infectors[1];
  Click(*game, ItemNamed("inf2"));
  EXPECT_EQ(two->uses, 0) << "its target already shows 2: nothing starts";
  EXPECT_FALSE(game->IsBusy());
  // Turn the middle to 1, then the spent 2 can never win.
  Click(*game, ItemNamed("inf1"));
  for (int i = 0; i < 10; ++i) Frame(*game, 0.1f);
  EXPECT_EQ(Values(*game), (std::vector<int32_t>{1, 1, 1, 1, 1}));
  EXPECT_FALSE(game->IsSolved());
  Click(*game, ItemNamed("inf2"));
  for (int i = 0; i < 20; ++i) Frame(*game, 0.1f);
  EXPECT_EQ(Values(*game), (std::vector<int32_t>{2, 2, 2, 2, 2}));
  EXPECT_TRUE(game->IsSolved());
  games_.clear();

  auto* again = Chain(
      "{ Name = 'nodes', Item = 'inf1', CustomData = 'infector[value[1],uid[1]]' },"
      "{ Name = 'nodes', Item = 'inf2', CustomData = 'infector[value[2],maxuse[1],uid[4]]' }",
      "CorrectInfection[2]");
  // The region around waypoint 4 is 4 and 5, giving 1, 1, 2, 2, 2. The only use of value 2 is gone
  // and the other infector can only make ones, so the goal of all 2 is out of reach.
  Click(*again, ItemNamed("inf2"));
  for (int i = 0; i < 20; ++i) Frame(*again, 0.1f);
  EXPECT_EQ(Values(*again), (std::vector<int32_t>{1, 1, 2, 2, 2}));
  ASSERT_EQ(hooks.shown.size(), 1u) << "the 2 is spent and 1 remains";
  EXPECT_EQ(hooks.shown[0], "nodeinfect_no_moves_header|nodeinfect_no_moves_txt|OK_TXT");
  int32_t bits = 0;
  again->GetStatusFlags(bits);
  // The stuck bit, the same 32 that node path reports when a wrong step cannot be undone.
  EXPECT_TRUE(bits & 32);
  ASSERT_NE(hooks.close, nullptr);
  // Stands for the player closing the popup. The reset restores the values and also gives the
  // spent infector its use back.
  hooks.close();
  EXPECT_EQ(Values(*again), (std::vector<int32_t>{1, 1, 2, 1, 1})) << "closing it resets the board";
  EXPECT_EQ(again->infectors[1]->uses, 0);
}

TEST_F(NodeInfectTest, TheInfectTimeIsSharedOutOverTheRings) {
  // The interval is the infect time divided by the rings, capped at 0.1. Five rings would get 1.0
  // / 5 = 0.2 and are held to 0.1; twenty get 1.0 / 20 = 0.05.
  struct Case {
    int rings;
    float interval;
  } cases[] = {{5, 0.1f}, {20, 0.05f}};
  for (const Case& c : cases) {
    std::vector<Way> ways;
    std::vector<std::pair<int, int>> joins;
    // A single line of equal values, infected from its first waypoint: each further waypoint is
    // one step farther away, so there are as many rings as nodes.
    for (int i = 0; i < c.rings; ++i) {
      ways.push_back({static_cast<uint32_t>(i + 1), 0.02f + 0.04f * static_cast<float>(i), 0.5f});
      if (i > 0) joins.push_back({i, i + 1});
    }
    Layout(ways, joins);
    Item("inf2", 2, {0.3f, 0.8f}, {0.05f, 0.05f});
    Data("test_infect",
         "{ Name = 'nodes', Item = 'g', CustomData = 'value[1]' },"
         "{ Name = 'nodes', Item = 'inf2', CustomData = 'infector[value[2],uid[1]]' }",
         "InfectTime[1.0]");
    auto* game = Make<hom::HOMMinigameNodeInfect>("test_infect");
    Click(*game, ItemNamed("inf2"));
    EXPECT_NEAR(game->stepInterval, c.interval, 1e-6f) << c.rings;
    // Read straight after the click, before any frame can take entries off the queue.
    ASSERT_FALSE(game->spreadQueue.empty());
    EXPECT_EQ(game->spreadQueue.back().distance, c.rings - 1) << "dense ranks, one a ring";
    games_.clear();
    // The room outlives the game, so the infector item is removed by hand; otherwise the next case
    // would add a second one under the same name.
    room.GetItems().Remove(ItemNamed("inf2"), true);
  }
}

}  // namespace
