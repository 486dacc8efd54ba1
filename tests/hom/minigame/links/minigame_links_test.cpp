// The link puzzles on a room of test items with the real drag session: the
// family's board (candidates per waypoint, ranges, links, the links layer),
// its geometry (shared-node and touching crossings, the overlap push, the
// clamp), the restyling of crossing lines, the drag and swap input and the
// finish; the rounds with their fades and the saved round; untangle's hints
// and goal; link match's scatter and goal; link trace's path.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/fake_clock.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "core/random.h"
#include "core/timer.h"
#include "gfx/dd_man.h"
#include "hom/data/effect_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/links/hom_minigame_link_slider.h"
#include "hom/minigame/links/hom_minigame_links.h"
#include "hom/minigame/links/hom_minigame_links_kinds.h"
#include "hom/minigame/hom_minigame_save_records.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item_links.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_minigame_save_data.h"
#include "hom/hom_fakes.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "vfx/vfx_textured_line.h"

namespace {

using hom::DragSessionRegistry;
using hom::HOMMinigameLinksBase;
using minigame_base_test::Take;
using room_test::Journal;
using testing_util::LogCapture;
using Node = HOMMinigameLinksBase::LINK_NODE;
using Pair = HOMMinigameLinksBase::LINK_PAIR;

// The side of a square node as a fraction of the screen. Two nodes side by side touch when their
// centres are this far apart, and a node covers points up to half of it, 0.02, from its centre.
constexpr float kNode = 0.04f;

// Every kind of the family makes its node items here: test items of one
// size on the layout's waypoints.
template <class Kind>
class Testable : public Kind {
 public:
  using Kind::Kind;
  // Kinds are registered through this maker, so the factory creates the test version while the
  // minigame data still names the real type.
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new Testable(room); }
  // Yields null when there is no layout or when the waypoint takes no item. In the second case the
  // item was not handed to anyone yet, so it is deleted here. Size and home size are set together
  // before placing, because the placing may need the size to centre the item.
  hom::HOMItem* MakeNodeItem(const std::string& name, const std::string& image, hom::WaypointInfo* waypoint) override {
    if (!this->layout) return nullptr;
    auto* item = new room_test::TestItem(this->room);
    item->Name = name;
    item->Image = image;
    item->Size = item->HomeSize = {size, size};
    if (!this->layout->PlaceItemOnWaypoint(item, waypoint, true)) {
      delete item;
      return nullptr;
    }
    return item;
  }
  // A static of a class template exists once per kind: changing it for TestLinks leaves the other
  // kinds alone. SetUp restores the one of TestLinks, so a test that changes another kind's size
  // has to put it back itself.
  static inline float size = kNode;
};

// The plain family with a goal the test sets and a movable filter.
class TestLinks : public HOMMinigameLinksBase {
 public:
  using HOMMinigameLinksBase::HOMMinigameLinksBase;
  bool IsBoardSolved() override { return solved; }
  // A missing node and a node without an item count as movable. Just the item whose name equals
  // fixedName is held, and the default matches no item these tests make.
  bool IsNodeMovable(Node* node) override { return !node || !node->item || node->item->Name != fixedName; }
  bool solved = false;
  std::string fixedName = "none";
};

// A links item whose line style is made without its picture, so that
// what the minigame sets on the style shows.
class StyledLinksItem : public hom::HOMItemLinks {
 public:
  using HOMItemLinks::HOMItemLinks;
  // The map owns the style and mainStyle is a bare pointer into it. The pointer is set to the new
  // style before the map entry is replaced, so it does not point to the old one afterwards.
  void SetImage(const std::string& name) override {
    HOMItem::SetImage(name);
    auto style = std::make_unique<vfx::VFXTexturedLine>();
    mainStyle = style.get();
    lineStyles[name] = std::move(style);
  }
};

class StyledLinks : public Testable<TestLinks> {
 public:
  using Testable<TestLinks>::Testable;
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new StyledLinks(room); }
  hom::HOMItemLinks* CreateLinksItem() override { return new StyledLinksItem(room); }
};

// The in-game state's item debug view, as the test sets it.
class ItemDebugView : public hom::HOMStateServices {
 public:
  // Installs itself for as long as the object lives, so a test turns the view on by declaring a
  // local one. The flag is read at each question, which lets a test switch it between two renders.
  ItemDebugView() { Install(this); }
  ~ItemDebugView() override { Uninstall(this); }
  bool IsItemDebugOn(HOMGameState*) override { return on; }
  bool on = true;
};

// An item animation that writes down what it is asked to hide.
class HidingAnim : public minigame_base_test::TestAnim {
 public:
  using TestAnim::TestAnim;
  // The answer true tells the minigame that the animation has taken the hiding over. The journal
  // line, for example "anim hide n 1", holds the item's name and the flag, and the tests look for
  // exactly that text.
  bool HideItem(hom::HOMItem* item, int32_t flag) override {
    Journal().push_back("anim hide " + item->Name + " " + std::to_string(flag));
    return true;
  }
  static hom::HOMMinigameItemAnim* Create(hom::HOMMinigameBase* minigame) { return new HidingAnim(minigame); }
};

// An item animation that takes swaps over and lands them when the test
// says, telling the minigame through its done event, item by item.
class SwappingAnim : public minigame_base_test::TestAnim {
 public:
  using TestAnim::TestAnim;
  // The minigame makes its animation through the factory, so a test has no other way to get at it.
  // The pointer does not own the animation; it is valid while the game lives, and TearDown sets it
  // back to null.
  static hom::HOMMinigameItemAnim* Create(hom::HOMMinigameBase* minigame) {
    last = new SwappingAnim(minigame);
    return last;
  }
  // Nothing moves here. The two items and their goals are noted, and true tells the minigame not
  // to place them itself, so a test can look at the board between the request and the landing.
  bool SwapItems(hom::HOMItem* a, hom::HOMItem* b, int32_t, int32_t, const math::Vec2& destA, const math::Vec2& destB,
                 int32_t, int32_t) override {
    moves = {{a, destA}, {b, destB}};
    return true;
  }
  // Gives out the done event under the key "0" alone. This is where the minigame gets the event it
  // listens to for items that have arrived.
  num::NotifyEventBase* GetEvent(const char* key) override { return std::string(key) == "0" ? &done : nullptr; }
  void Land() {
    // Both items are put down before the first event is fired. With one loop a listener that
    // judges the board would see the first item at its goal and the second still at its old place.
    // A listener must not start another swap from the event, since that would replace the list
    // being walked.
    for (const auto& [item, at] : moves) item->SetPosition(at, true);
    for (const auto& [item, at] : moves) done.Fire(this, item);
    moves.clear();
  }
  std::vector<std::pair<hom::HOMItem*, math::Vec2>> moves;
  ItemEvent done;
  static inline SwappingAnim* last = nullptr;
};

// The game's debug drawing, as the test sets it.
class DebugDrawing : public hom::HOMStateServices {
 public:
  // Stands in for the game's services while it lives, like the item view above. The mask is read
  // on each render; 0 turns the drawing off.
  DebugDrawing() { Install(this); }
  ~DebugDrawing() override { Uninstall(this); }
  uint32_t DebugDrawMask(HOMGameState*) override { return mask; }
  uint32_t mask = 1;
};

// An effect kind that keeps the parameter text it was made with.
class HintProbe : public hom::HOMEffect {
 public:
  // Makes the probe without looking at the effect's data. The test then reads the parameters from
  // the effect in the factory's list.
  static hom::HOMEffect* Make(const hom::EffectInfo*) { return new HintProbe; }
};

// Plain data, so a waypoint can be written with as many values as it needs: {3, 0.6f, 0.3f, 5}
// sets the type and leaves the custom type at -1.
struct Way {
  uint32_t uid;
  float x;
  float y;
  int32_t type = 0;
  int32_t customType = -1;
};

class LinksTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    num::CRandom::Seed(5);
    input::Mouse::Instance().ResetState();
    // A test may have enlarged the nodes, and the value outlives the fixture, so it starts from
    // the usual size here.
    Testable<TestLinks>::size = kNode;
    // The minigame takes its area from a room with items.
    Item("backdrop", 0, {0.0f, 0.0f}, {1.0f, 1.0f})->Active = false;
    auto& factory = hom::HOMMinigameFactory::Instance();
    // The keys begin with "test_" while the data uses the real type names. Make takes the key, so
    // the same record can be given to the test version of a kind.
    factory.Add("test_links", &Testable<TestLinks>::Create, true);
    factory.Add("test_untangle", &Testable<hom::HOMMinigameUntangle>::Create, true);
    factory.Add("test_linkmatch", &Testable<hom::HOMMinigameLinkMatch>::Create, true);
    factory.Add("test_linktrace", &Testable<hom::HOMMinigameLinkTrace>::Create, true);
    factory.Add("test_linkmaze", &Testable<hom::HOMMinigameLinkMaze>::Create, true);
    factory.Add("test_linkpuzzle", &Testable<hom::HOMMinigameLinkPuzzle>::Create, true);
    factory.Add("test_styled_links", &StyledLinks::Create, true);
    // The debug drawing queue is shared and tests count what is in it, so lines of an earlier test
    // must be gone.
    dd::DdMan::Instance().Clear();
    hom::HOMMinigameItemAnim::Factory().Set("hiding_anim", &HidingAnim::Create);
    hom::HOMMinigameItemAnim::Factory().Set("swapping_anim", &SwappingAnim::Create);
    clock_ = std::make_unique<testing_util::FakeClockScope>(100.0);
    util::Timer::Instance().Tick();
  }
  // Games go before the drag sessions and the mouse they use. The two animation makers are taken
  // out of the shared factory again, and the clock is put back before the base fixture goes.
  void TearDown() override {
    games_.clear();
    dd::DdMan::Instance().Clear();
    DragSessionRegistry::Instance().DeleteAll();
    input::Mouse::Instance().ResetState();
    hom::HOMMinigameItemAnim::Factory().Set("hiding_anim", nullptr);
    hom::HOMMinigameItemAnim::Factory().Set("swapping_anim", nullptr);
    SwappingAnim::last = nullptr;
    clock_.reset();
    MinigameTest::TearDown();
  }
  // Writes the Lua text of a layout. Numbers get the six decimals of std::to_string, so 0.3
  // becomes 0.300000, and the comma after the last entry is allowed in a Lua table. Each waypoint
  // is on layer 3, which the layer test relies on.
  static std::string LayoutText(const std::vector<Way>& ways, const std::vector<std::pair<int, int>>& joins) {
    std::string text = "Waypoints = { ";
    for (const Way& w : ways)
      text += "{ UID = " + std::to_string(w.uid) + ", Pos = { " + std::to_string(w.x) + ", " + std::to_string(w.y) +
              " }, Type = " + std::to_string(w.type) + ", CustomType = " + std::to_string(w.customType) +
              ", Layer = 3 },";
    text += " } Links = { ";
    for (const auto& [a, b] : joins)
      text += "{ LinkFrom = " + std::to_string(a) + ", LinkTo = " + std::to_string(b) + " },";
    return text + " }";
  }
  void Layout(const std::string& name, const std::vector<Way>& ways, const std::vector<std::pair<int, int>>& joins) {
    Write("layouts/" + name + ".lua", LayoutText(ways, joins));
  }
  // The list "nodes" of the entries, and the minigame "m" of the kind.
  void Data(const std::string& type, const std::string& entries, const std::string& parameters = "",
            const std::string& fields = "") {
    // The minigame names its layout "board", so the first round needs a file of that name; later
    // rounds use "board_2" and "board_3" and the hint "board_solution". The parameters go into a
    // Lua long string and the fields must begin with a comma.
    Write("infos/itemlist.lua", "ItemList = { " + entries + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = '" + type + "', ItemList = 'nodes', Layout = 'board', CustomData = 'rope'," +
              " Parameters = [==[" + parameters + "]==]" + fields + " }");
  }
  template <class Kind = TestLinks>
  Testable<Kind>* Make(const std::string& kind, hom::HOMMinigameHolder* holder = nullptr) {
    // The kind is the factory key and the template argument the class expected behind it. If they
    // do not match, the game is still owned by games_, but the result is null and Start is not
    // called.
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create(kind, Record("m"), &room, holder);
    games_.emplace_back(made);
    auto* game = dynamic_cast<Testable<Kind>*>(made);
    if (game) game->Start();
    return game;
  }
  void Frame(hom::HOMMinigameBase& game, float dt = 1.0f / 60.0f) {
    clock_->Advance(dt);
    util::Timer::Instance().Tick();
    game.Tick(dt);
  }
  // The hovered item is set by hand, because no room loop picks it here. Two frames pass with the
  // pointer on the item before the button goes down, and a third one lets the game see the press.
  // The result is the point held, from which a test measures its moves.
  math::Vec2 Press(hom::HOMMinigameBase& game, hom::HOMItem* item) {
    const math::Vec2 at = item->Position + item->Size * 0.5f;
    input::Mouse::Instance().OnMove(at);
    room.SetHoveredItem(0, item);
    Frame(game);
    Frame(game);
    input::Mouse::Instance().OnButtonDown(0);
    Frame(game);
    return at;
  }
  void MoveTo(hom::HOMMinigameBase& game, const math::Vec2& at) {
    input::Mouse::Instance().OnMove(at);
    Frame(game);
  }
  void Release(hom::HOMMinigameBase& game) {
    input::Mouse::Instance().OnButtonUp(0, 0);
    Frame(game);
  }
  // Drags the item's middle to the point.
  void Drag(hom::HOMMinigameBase& game, hom::HOMItem* item, const math::Vec2& to) {
    // The way is cut into four equal moves of one frame each, so the drag passes its start
    // threshold before the end and the node travels instead of jumping. With the press and the
    // release it takes eight frames.
    const math::Vec2 from = Press(game, item);
    for (int i = 1; i <= 4; ++i) MoveTo(game, from + (to - from) * (static_cast<float>(i) / 4.0f));
    Release(game);
  }
  // Calls the click handler directly, without pointer or hover. 1 means the game used the click
  // and 0 that it refused it.
  int32_t Click(hom::HOMMinigameBase& game, hom::HOMItem* item) {
    hom::HOMGameItem click(nullptr, item);
    return game.OnItemClick(&click);
  }
  // Finds a record by its waypoint, not by its item. In the sliding kinds items pass from record
  // to record, so the same number can give another item after a move, and a record's item may be
  // null. Nothing found gives null.
  static Node* At(HOMMinigameLinksBase& game, uint32_t uid) {
    for (Node* node : game.nodes)
      if (node->slot && node->slot->UID == uid) return node;
    return nullptr;
  }
  static math::Vec2 Centre(const hom::HOMItem* item) { return item->Position + item->Size * 0.5f; }

  std::unique_ptr<testing_util::FakeClockScope> clock_;
  std::vector<std::unique_ptr<hom::HOMMinigameBase>> games_;
};

// A square of four waypoints whose two diagonals cross.
const std::vector<Way> kSquare = {{1, 0.3f, 0.3f}, {2, 0.6f, 0.3f}, {3, 0.6f, 0.6f}, {4, 0.3f, 0.6f}};

// ================================================================ the board

TEST_F(LinksTest, EachWaypointDrawsAmongItsCandidatesAndTheFirstStaticOneWins) {
  Layout("board", {{1, 0.2f, 0.2f}, {2, 0.4f, 0.2f}, {3, 0.6f, 0.2f}}, {});
  struct Case {
    const char* what;
    std::string entries;
    std::set<std::string> seen;
  } cases[] = {
      {"two free candidates", "{ Name = 'nodes', Item = 'a' }, { Name = 'nodes', Item = 'b' }", {"a", "b"}},
      {"a static one among them",
       "{ Name = 'nodes', Item = 'a' }, { Name = 'nodes', Item = 's1', IsStatic = 1 },"
       " { Name = 'nodes', Item = 'b' }, { Name = 'nodes', Item = 's2', IsStatic = 1 }",
       {"s1"}},
  };
  for (const Case& c : cases) {
    Data("test_links", c.entries);
    std::set<std::string> seen;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      // Twelve seeds with three waypoints give 36 draws. The set of pictures seen must match
      // exactly, so both free candidates have to turn up, and once a static entry is in the list
      // the free ones and the second static one must not.
      num::CRandom::Seed(seed);
      auto* game = Make("test_links");
      ASSERT_EQ(game->nodes.size(), 3u) << c.what;
      for (Node* node : game->nodes) seen.insert(node->item->Image);
      games_.clear();
    }
    EXPECT_EQ(seen, c.seen) << c.what;
  }
}

TEST_F(LinksTest, ARangeOfOneToThreeGivesNodesOnThoseWaypointsOnly) {
  Layout("board", {{1, 0.1f, 0.2f}, {2, 0.3f, 0.2f}, {3, 0.5f, 0.2f}, {4, 0.7f, 0.2f}, {7, 0.9f, 0.2f}},
         {{1, 2}, {3, 4}});
  // The range 1-3 gives a node to each of three waypoints; 4 and 7 have no candidate and stay
  // empty. The text ' / ' holds no number and earns the first message. The link 3 - 4 lacks a node
  // at one end, so it is reported and left out, and 1 - 2 is the one link made.
  Data("test_links",
       "{ Name = 'nodes', Item = 'star', CustomData = '1-3' }, { Name = 'nodes', Item = 'odd', "
       "CustomData = ' / ' }");
  LogCapture log;
  auto* game = Make("test_links");
  std::vector<uint32_t> uids;
  std::set<const hom::HOMItem*> items;
  for (Node* node : game->nodes) {
    uids.push_back(node->slot->UID);
    items.insert(node->item);
    EXPECT_EQ(node->item->Image, "star");
  }
  EXPECT_EQ(uids, (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(items.size(), 3u) << "one item per waypoint";
  EXPECT_TRUE(log.Contains("Itemlist item odd does not contain valid CustomData"));
  EXPECT_TRUE(log.Contains("Could not find items to link 3, 4"));
  EXPECT_EQ(game->links.size(), 1u);
}

TEST_F(LinksTest, TwoLinksCrossAtASharedNodeOnlyWhenTheyLieOnTopOfEachOther) {
  // Links out of one node at the angles given, and two links without a
  // shared node.
  Layout("board", kSquare, {});
  Data("test_links", "{ Name = 'nodes', Item = 'n' }");
  auto* game = Make("test_links");
  // These nodes are never on the board. The test compares links that share one, so plain local
  // objects are enough, and the points of the links carry the geometry.
  Node hub, far1, far2, far3;
  auto out = [](float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    return math::Vec2(0.5f + 0.2f * std::cos(r), 0.5f + 0.2f * std::sin(r));
  };
  struct Case {
    const char* what;
    float first;
    float second;
    bool crosses;
  } cases[] = {
      {"0.4 degrees apart", 10.0f, 10.4f, true},
      {"one degree apart", 10.0f, 11.0f, false},
      {"both pointing left across the wrap", 179.8f, -179.9f, true},
      {"opposite ways", 0.0f, 180.0f, false},
  };
  for (const Case& c : cases) {
    // The shared node is the first end of one link and the second end of the other, so both have
    // to be read outwards from it before their angles are compared. At the wrap, 179.8 and -179.9
    // differ by 0.3 degrees, though a plain subtraction gives 359.7.
    Pair one{&hub, &far1, 0, {{0.5f, 0.5f}, out(c.first)}};
    Pair two{&far2, &hub, 0, {out(c.second), {0.5f, 0.5f}}};
    EXPECT_EQ(game->LinksIntersect(&one, &two, nullptr), c.crosses) << c.what;
  }
  Pair one{&far1, &far2, 0, {{0.1f, 0.1f}, {0.3f, 0.1f}}};
  Pair touching{&far3, &hub, 0, {{0.3f, 0.1f}, {0.3f, 0.4f}}};
  // This link is the touching one moved right by 0.01, so it misses the end of the first at x =
  // 0.3. The point of the crossing is optional: null is passed where it is not needed.
  Pair apart{&far3, &hub, 0, {{0.31f, 0.1f}, {0.31f, 0.4f}}};
  math::Vec2 at;
  EXPECT_TRUE(game->LinksIntersect(&one, &touching, &at)) << "segments touching at an end";
  EXPECT_NEAR(at.x, 0.3f, 1e-5f);
  EXPECT_FALSE(game->LinksIntersect(&one, &apart, nullptr));
}

TEST_F(LinksTest, ADraggedNodeIsPushedOffTheFirstNodeItOverlapsOnly) {
  Layout("board", {{1, 0.3f, 0.3f}, {2, 0.33f, 0.3f}, {3, 0.7f, 0.7f}}, {});
  Data("test_links", "{ Name = 'nodes', Item = 'n' }");
  auto* game = Make("test_links");
  Node* a = At(*game, 1);
  Node* b = At(*game, 2);
  Node* c = At(*game, 3);
  // c dropped between a and b, overlapping both.
  game->MoveNode(c, math::Vec2(0.315f, 0.3f) - c->item->Size * 0.5f, false);
  // The centre of c starts 0.015 to the right of a and is pushed on to 0.34, one node width away.
  // That is 0.01 from b, far less than the 0.04 needed to clear it, and no second push follows.
  const float apart = (Centre(c->item) - Centre(a->item)).Length();
  EXPECT_NEAR(apart, kNode, 1e-5f) << "pushed off a to touch it";
  EXPECT_LT((Centre(c->item) - Centre(b->item)).Length(), kNode) << "still on b";
  // A placing move does not push at all.
  game->MoveNode(c, math::Vec2(0.3f, 0.3f) - c->item->Size * 0.5f, true);
  EXPECT_NEAR(Centre(c->item).x, 0.3f, 1e-5f);
}

TEST_F(LinksTest, ANodeLargerThanTheAreaEndsOnItsMaximum) {
  room.areaMin = {0.2f, 0.2f};
  room.areaMax = {0.6f, 0.5f};
  Testable<TestLinks>::size = 0.5f;
  Layout("board", {{1, 0.3f, 0.3f}}, {});
  Data("test_links", "{ Name = 'nodes', Item = 'n' }");
  auto* game = Make("test_links");
  Node* node = At(*game, 1);
  game->ClampNode(node);
  // The node is 0.5 wide and the area 0.4, so both borders cannot be kept. The right one wins: 0.6
  // - 0.5 = 0.1, though the left border is at 0.2. Downwards it is the same, with 0.5 - 0.5 = 0
  // against a top of 0.2.
  EXPECT_NEAR(node->item->Position.x, 0.6f - 0.5f, 1e-5f);
  EXPECT_NEAR(node->item->Position.y, 0.5f - 0.5f, 1e-5f);
}

TEST_F(LinksTest, CrossingLinksTurnGreyOnlyWithDarkenIntersect) {
  // 1-3 and 2-4 cross; 1-2 touches neither 3 nor the moved node 4.
  Layout("board", kSquare, {{1, 3}, {2, 4}, {1, 2}});
  struct Case {
    const char* parameters;
    uint32_t untouched;
    uint32_t crossing;
  } cases[] = {
      {"", 0x12345678u, 0x12345678u},
      {"DarkenIntersect", HOMMinigameLinksBase::kLineWhite, HOMMinigameLinksBase::kLineGrey},
  };
  for (const auto& c : cases) {
    Data("test_links", "{ Name = 'nodes', Item = 'n' }", c.parameters);
    auto* game = Make("test_links");
    ASSERT_EQ(game->links.size(), 3u);
    // The lines get a colour that the game does not use, so a line that still has it afterwards
    // was not restyled. Clamping node 4 then starts the restyling, as a drop would.
    for (Pair* link : game->links) game->linksItem->UpdateLink(link->lineId, {}, 0x12345678u, false);
    game->ClampNode(At(*game, 4));
    EXPECT_EQ(game->linksItem->FindLink(game->links[2]->lineId)->color, c.untouched) << c.parameters;
    EXPECT_EQ(game->linksItem->FindLink(game->links[0]->lineId)->color, c.crossing) << c.parameters;
    EXPECT_EQ(game->linksItem->FindLink(game->links[1]->lineId)->color,
              c.parameters[0] ? HOMMinigameLinksBase::kLineGrey : HOMMinigameLinksBase::kLineWhite)
        << "the moved node's link is redrawn either way";
    // Each round of the loop rewrites the same record, so the old game goes before the next is
    // made.
    games_.clear();
  }
}

TEST_F(LinksTest, TheLinksItemGoesAboveTheWaypointsLayersAndToMinusOneWithoutWaypoints) {
  struct Case {
    std::vector<Way> ways;
    int32_t layer;
  } cases[] = {{kSquare, 4}, {{}, -1}};
  for (const Case& c : cases) {
    Layout("board", c.ways, {});
    Data("test_links", "{ Name = 'nodes', Item = 'n' }");
    auto* game = Make("test_links");
    ASSERT_NE(game->linksItem, nullptr);
    // The waypoints of LayoutText are on layer 3, so the lines go to 4. A layout without waypoints
    // has no highest layer, and the result is -1.
    EXPECT_EQ(game->linksItem->Layer, c.layer);
    EXPECT_FALSE(game->linksItem->SavesState);
    EXPECT_EQ(game->linksItem->Name, "m_linkobj");
    games_.clear();
  }
}

TEST_F(LinksTest, OverlapLineIsPassedToTheLinksItemsLineStyle) {
  struct Case {
    const char* parameters;
    bool overlap;
  } cases[] = {{"", false}, {"OverlapLine[0]", false}, {"OverlapLine", true}, {"OverlapLine[1]", true}};
  for (const Case& c : cases) {
    Layout("board", kSquare, {{1, 2}});
    Data("test_links", "{ Name = 'nodes', Item = 'n' }", c.parameters);
    // Start is not called here, unlike in Make, so the style must already have its setting when
    // the factory returns the game. The name alone switches the option on, and a value of 0
    // switches it off.
    auto* made = hom::HOMMinigameFactory::Instance().Create("test_styled_links", Record("m"), &room, nullptr);
    games_.emplace_back(made);
    auto* game = dynamic_cast<HOMMinigameLinksBase*>(made);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->linksItem, nullptr);
    ASSERT_NE(game->linksItem->mainStyle, nullptr);
    EXPECT_EQ(game->linksItem->mainStyle->capped, c.overlap) << c.parameters;
    games_.clear();
  }
}

TEST_F(LinksTest, AMissingLayoutLeavesAnEmptyBoardAndSaysSo) {
  // The data names the layout "board", but this test writes no such file.
  Data("test_links", "{ Name = 'nodes', Item = 'n' }");
  LogCapture log;
  auto* game = Make("test_links");
  EXPECT_TRUE(game->nodes.empty());
  EXPECT_TRUE(log.Contains("Warning!!! Minigame m requires a valid layout with links!!!"));
}

// ================================================================ input

TEST_F(LinksTest, APressAndReleaseWithoutAMoveChangesOnlyTheGrabOffset) {
  Layout("board", kSquare, {{1, 2}});
  Data("test_links", "{ Name = 'nodes', Item = 'n' }");
  auto* game = Make("test_links");
  Node* node = At(*game, 1);
  // Outside the area: a clamp would show.
  room.areaMin = {0.0f, 0.0f};
  // The left edge is 0.01 outside the area, while the middle that is pressed, x = 0.01, is still
  // on the screen. A clamp on release would move the item to 0, so an unchanged -0.01 shows that
  // none ran.
  node->item->SetPosition({-0.01f, 0.29f}, true);
  Press(*game, node->item);
  EXPECT_NEAR(game->grabOffset.x, kNode * 0.5f, 1e-5f);
  Release(*game);
  EXPECT_EQ(game->selected, nullptr);
  EXPECT_NEAR(node->item->Position.x, -0.01f, 1e-6f) << "never selected, never clamped";
}

TEST_F(LinksTest, ADragMovesTheNodeItsLinesFollowAndLeaveAndForceWinWaitForTheDrop) {
  Layout("board", kSquare, {{1, 2}});
  Data("test_links", "{ Name = 'nodes', Item = 'n' }");
  auto* game = Make("test_links");
  Node* node = At(*game, 1);
  const math::Vec2 from = Press(*game, node->item);
  // The small first move starts the drag and the second carries the node on. Held by its middle,
  // the node follows the pointer, so its centre goes from (0.3, 0.3) to (0.4, 0.35), and the first
  // point of its link goes with it.
  MoveTo(*game, from + math::Vec2(0.02f, 0.0f));
  MoveTo(*game, from + math::Vec2(0.1f, 0.05f));
  EXPECT_EQ(game->selected, node);
  EXPECT_FALSE(game->RequestLeave());
  EXPECT_FALSE(game->CanForceWin());
  EXPECT_NEAR(Centre(node->item).x, 0.4f, 1e-4f);
  EXPECT_NEAR(game->links[0]->points.front().y, 0.35f, 1e-4f);
  Release(*game);
  EXPECT_EQ(game->selected, nullptr);
  EXPECT_TRUE(game->CanForceWin());
}

TEST_F(LinksTest, SwapModeTakesTwoMovableNodesAndRefusesAFixedOne) {
  Layout("board", kSquare, {{1, 2}});
  Data("test_links",
       "{ Name = 'nodes', Item = 'n', CustomData = '1-3' }, { Name = 'nodes', Item = 'fixed', CustomData = '4' }",
       "SwapItems");
  auto* game = Make("test_links");
  game->fixedName = "fixed";
  EXPECT_EQ(game->dragSession, 0) << "no drag session in swap mode";
  Node* fixed = At(*game, 4);
  EXPECT_EQ(Click(*game, fixed->item), 0);
  EXPECT_EQ(game->selected, nullptr);
  Node* a = At(*game, 1);
  Node* b = At(*game, 2);
  const math::Vec2 pa = a->item->Position, pb = b->item->Position;
  EXPECT_EQ(Click(*game, a->item), 1);
  EXPECT_EQ(game->selected, a);
  // The refusal leaves the first choice standing, which is why the next click, on b, completes the
  // swap at once.
  EXPECT_EQ(Click(*game, fixed->item), 0) << "not a partner either";
  EXPECT_EQ(Click(*game, b->item), 1);
  EXPECT_EQ(game->selected, nullptr);
  // The items change places on the screen while each record keeps its item and its waypoint
  // number. That is the opposite of the sliding kinds, where the records change hands.
  EXPECT_NEAR(a->item->Position.x, pb.x, 1e-5f);
  EXPECT_NEAR(b->item->Position.x, pa.x, 1e-5f);
  EXPECT_EQ(a->slot->UID, 1u) << "the records keep their items";
}

TEST_F(LinksTest, AnAnimatedSwapIsJudgedWhenTheAnimationPutsTheItemsDown) {
  // The diagonals 1 - 3 and 2 - 4 cross until 2 and 3 change places.
  Layout("board", kSquare, {{1, 3}, {2, 4}});
  Data("untangle", "{ Name = 'nodes', Item = 'n' }", "SwapItems", ", ItemAnim = 'swapping_anim'");
  auto* game = Make<hom::HOMMinigameUntangle>("test_untangle");
  SwappingAnim* anim = SwappingAnim::last;
  ASSERT_NE(anim, nullptr);
  // The game has to have subscribed while it was made or started, because nothing else would tell
  // it that a swap has landed.
  EXPECT_TRUE(anim->done.IsSubscribed(game));
  Node* two = At(*game, 2);
  Node* three = At(*game, 3);
  EXPECT_EQ(Click(*game, two->item), 1);
  EXPECT_EQ(Click(*game, three->item), 1);
  ASSERT_EQ(anim->moves.size(), 2u) << "the animation took the swap over";
  EXPECT_NEAR(Centre(two->item).y, 0.3f, 1e-5f) << "nothing has moved yet";
  EXPECT_EQ(game->round, 0);
  // A foreign item reported changes nothing.
  hom::HOMItem* backdrop = room.FindItem("backdrop");
  // An event about an item that is no node of the board must not lead to a judgement, even though
  // a swap is under way.
  anim->done.Fire(anim, backdrop);
  EXPECT_EQ(game->round, 0);
  // With 2 and 3 exchanged, 1 - 3 lies along y = 0.3 and 2 - 4 along y = 0.6, so they no longer
  // meet. The landing fires two events, one per item, and still the round goes up by one.
  anim->Land();
  EXPECT_NEAR(Centre(two->item).y, 0.6f, 1e-5f);
  EXPECT_NEAR(game->links[1]->points.front().y, 0.6f, 1e-5f) << "the line follows the landed item";
  EXPECT_EQ(game->round, 1) << "the landing was judged";
  EXPECT_TRUE(game->IsBoardSolved());
}

TEST_F(LinksTest, TheLayoutsOwnLinesAreDrawnOnlyWithTheGamesDebugDrawing) {
  Layout("board", kSquare, {{1, 2}, {2, 3}});
  Data("test_links", "{ Name = 'nodes', Item = 'n' }");
  auto* game = Make("test_links");
  dd::DdMan& draw = dd::DdMan::Instance();
  // Counts just the lines in the colour of the layout's own links, because the debug drawing may
  // queue other lines as well.
  auto layoutLines = [&] {
    int32_t found = 0;
    for (int32_t i = 0; i < draw.Queued(dd::DdMan::kLine); ++i)
      if (draw.LineAt(i).colour == 0x80ffff00u) ++found;
    return found;
  };
  DebugDrawing debug;
  debug.mask = 0;
  game->RenderAnimOverlay({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(draw.Queued(dd::DdMan::kLine), 0) << "debug drawing off";
  debug.mask = 1;
  game->RenderAnimOverlay({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(layoutLines(), 2) << "one per layout link";
}

TEST_F(LinksTest, ASolvedBoardWaitsForItsItemAnimationBeforeTheEndEffect) {
  Layout("board", kSquare, {{1, 2}});
  Data("test_links", "{ Name = 'nodes', Item = 'n', CustomData = '1' }", "",
       ", ItemAnim = 'hiding_anim', EndDelayFX = 'test_end'");
  auto* game = Make("test_links");
  game->solved = true;
  minigame_base_test::TestAnim::busy = true;
  // Empties the journal, so that the lines read after the first check come from that check alone.
  Take();
  // The win is noted at once but the game is not finished: while the animation is busy, the end
  // effect may not start. The second check, with the animation idle, starts the effect and hides
  // the node.
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_TRUE(game->won);
  for (const std::string& line : Take()) EXPECT_EQ(line.find("start test_end"), std::string::npos) << line;
  minigame_base_test::TestAnim::busy = false;
  EXPECT_FALSE(game->CheckFinished());
  const std::vector<std::string> lines = Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "start test_end"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "anim hide n 1"), lines.end()) << "in the same frame";
  EXPECT_FALSE(game->CheckFinished()) << "the end effect runs";
  // Ends the effect by hand. A frame has to pass before the check answers true, and asking again
  // must not change the answer.
  game->FinishEndEffect(true);
  Frame(*game);
  EXPECT_TRUE(game->CheckFinished()) << "finished once the end effect is done";
  EXPECT_TRUE(game->CheckFinished());
}

// ================================================================ rounds

TEST_F(LinksTest, UntangleWithOneLinkIsNeverSolvedByDragging) {
  // A single link has nothing to cross, so the board is free of crossings from the start. That
  // must not count as solved, and a drop that changes nothing about it must not win the round.
  Layout("board", kSquare, {{1, 2}});
  Data("untangle", "{ Name = 'nodes', Item = 'n' }");
  auto* game = Make<hom::HOMMinigameUntangle>("test_untangle");
  Drag(*game, At(*game, 4)->item, {0.5f, 0.5f});
  EXPECT_FALSE(game->IsRoundSolved());
  EXPECT_EQ(game->round, 0);
  EXPECT_FALSE(game->IsBoardSolved());
}

TEST_F(LinksTest, UntangleIsSolvedByTheDropThatLeavesNoCrossing) {
  Layout("board", kSquare, {{1, 3}, {2, 4}});
  Data("untangle", "{ Name = 'nodes', Item = 'n' }");
  auto* game = Make<hom::HOMMinigameUntangle>("test_untangle");
  ASSERT_FALSE(game->IsRoundSolved());
  // 3 to the left of 1: the link 1-3 no longer meets 2-4.
  Drag(*game, At(*game, 3)->item, {0.15f, 0.3f});
  EXPECT_EQ(game->round, 1);
  EXPECT_TRUE(game->IsBoardSolved());
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_TRUE(game->won);
}

TEST_F(LinksTest, DisableHintAtZeroOrAboveSwitchesHintsOff) {
  Layout("board", kSquare, {{1, 3}, {2, 4}});
  struct Case {
    const char* parameters;
    int32_t answer;
  } cases[] = {{"", 1}, {"DisableHint[-1]", 1}, {"DisableHint[0]", 0}, {"DisableHint[-0.5]", 0}, {"DisableHint", 0}};
  // Without the parameter, or below zero, hints are given. -0.5 counts as 0 and so switches them
  // off, which fits a value cut to a whole number, and the bare name switches them off too.
  for (const Case& c : cases) {
    Data("untangle", "{ Name = 'nodes', Item = 'n' }", c.parameters);
    auto* game = Make<hom::HOMMinigameUntangle>("test_untangle");
    EXPECT_EQ(game->GiveHint(0), c.answer) << c.parameters;
    games_.clear();
  }
}

TEST_F(LinksTest, TheLayoutHintShowsTheSolutionAndReturnsEveryNodeEvenUnderADrag) {
  Layout("board", kSquare, {{1, 3}, {2, 4}});
  // The hint takes its goals from a file named after the layout with "_solution" added. Nodes 3
  // and 4 have changed sides there, so node 3 has to go from x = 0.6 to 0.3, and half way is 0.45.
  Layout("board_solution", {{1, 0.3f, 0.3f}, {2, 0.6f, 0.3f}, {3, 0.3f, 0.6f}, {4, 0.6f, 0.6f}}, {});
  Data("untangle", "{ Name = 'nodes', Item = 'n' }", "UseLayoutHint");
  auto* game = Make<hom::HOMMinigameUntangle>("test_untangle");
  Node* three = At(*game, 3);
  const math::Vec2 start = three->item->Position;
  ASSERT_EQ(game->GiveHint(0), 1);
  EXPECT_EQ(game->GiveHint(0), 0) << "one hint at a time";
  // 0.5 s in: half way out; 2 s in: on the solution; 3.5 s in: half way back.
  for (int i = 0; i < 30; ++i) Frame(*game);
  EXPECT_NEAR(Centre(three->item).x, 0.45f, 2e-3f);
  for (int i = 0; i < 90; ++i) Frame(*game);
  EXPECT_NEAR(Centre(three->item).x, 0.3f, 1e-4f);
  EXPECT_FALSE(game->IsRoundSolved()) << "no goal test while the hint moves";
  // The press takes three frames, the two moves two and the release one. These six and the 84
  // below bring the count from 120 to 210 frames, 3.5 seconds. The drag must neither end the hint
  // nor change the place the node returns to.
  const math::Vec2 from = Press(*game, three->item);
  MoveTo(*game, from + math::Vec2(0.02f, 0.1f));
  MoveTo(*game, from + math::Vec2(0.05f, 0.15f));
  Release(*game);
  // 3.5 s in, counting the six frames of the drag.
  for (int i = 0; i < 84; ++i) Frame(*game);
  EXPECT_NEAR(Centre(three->item).x, 0.45f, 2e-3f);
  // 250 frames are now over, a little more than 4 seconds, so the way back is complete and the
  // node must be where it was before the hint.
  for (int i = 0; i < 40; ++i) Frame(*game);
  EXPECT_FALSE(game->MotionRunning());
  EXPECT_NEAR(three->item->Position.x, start.x, 1e-5f);
  EXPECT_NEAR(three->item->Position.y, start.y, 1e-5f);
}

TEST_F(LinksTest, AMissingSolutionLayoutGivesNoHintAndSaysSo) {
  Layout("board", kSquare, {{1, 3}, {2, 4}});
  Data("untangle", "{ Name = 'nodes', Item = 'n' }", "UseLayoutHint");
  auto* game = Make<hom::HOMMinigameUntangle>("test_untangle");
  // The capture starts after the game is made, so the message has to come from the request for the
  // hint.
  LogCapture log;
  EXPECT_EQ(game->GiveHint(0), 0);
  EXPECT_TRUE(log.Contains("Failed to load layout layouts/board_solution.lua for minigame hint!!!"));
}

TEST_F(LinksTest, AWonRoundFadesOutAndTheNextRoundsLayoutFadesIn) {
  Layout("board", kSquare, {{1, 3}, {2, 4}});
  Layout("board_2", {{1, 0.2f, 0.2f}, {2, 0.4f, 0.2f}, {3, 0.3f, 0.4f}}, {{1, 2}, {2, 3}, {3, 1}});
  struct Case {
    const char* parameters;
    bool nodesFade;
  } cases[] = {{"", false}, {"FadeNodes", true}};
  for (const Case& c : cases) {
    Data("untangle", "{ Name = 'nodes', Item = 'n' }", c.parameters, ", Rounds = 2, ItemAnim = 'hiding_anim'");
    auto* game = Make<hom::HOMMinigameUntangle>("test_untangle");
    Take();
    Drag(*game, At(*game, 3)->item, {0.15f, 0.3f});
    ASSERT_EQ(game->round, 1) << c.parameters;
    EXPECT_TRUE(game->nextRoundPending);
    EXPECT_FALSE(game->IsBoardSolved());
    const std::vector<std::string> lines = Take();
    // Without FadeNodes the animation is asked to hide the nodes and their alpha stays at 1. With
    // it they fade together with the lines and the animation is not asked.
    const bool hid = std::find(lines.begin(), lines.end(), "anim hide n 1") != lines.end();
    EXPECT_EQ(hid, !c.nodesFade) << c.parameters;
    // Read during the fade out alone. Once the next round has begun, the board holds other nodes,
    // and this pointer must not be used.
    hom::HOMItem* node = At(*game, 1)->item;
    // A quarter and three quarters through the fade out.
    // The drop's frame ran the first step of the fade.
    for (int i = 0; i < 14; ++i) Frame(*game);
    EXPECT_NEAR(game->linksItem->Alpha, 0.75f, 0.02f) << c.parameters;
    EXPECT_NEAR(node->Alpha, c.nodesFade ? 0.75f : 1.0f, 0.02f) << c.parameters;
    // 15 frames have run by now, counting the one of the drop, and 30 more make 45: three quarters
    // of a second of a fade that lasts one second, so 0.25 is left.
    for (int i = 0; i < 30; ++i) Frame(*game);
    EXPECT_NEAR(game->linksItem->Alpha, 0.25f, 0.02f) << c.parameters;
    // The limit of 30 frames keeps a round that does not change from hanging the test; the check
    // below then reports it. The loop stops in the very frame of the change, so the counting for
    // the fade in starts there.
    for (int i = 0; i < 30 && game->nextRoundPending; ++i) Frame(*game);
    EXPECT_FALSE(game->nextRoundPending);
    ASSERT_NE(game->layout, nullptr);
    EXPECT_EQ(game->layout->GetPath(), "layouts/board_2.lua");
    EXPECT_EQ(game->nodes.size(), 3u);
    EXPECT_EQ(game->links.size(), 3u);
    for (int i = 0; i < 15; ++i) Frame(*game);
    EXPECT_NEAR(game->linksItem->Alpha, 0.25f, 0.02f) << "fading in: " << c.parameters;
    for (int i = 0; i < 30; ++i) Frame(*game);
    EXPECT_NEAR(game->linksItem->Alpha, 0.75f, 0.02f) << "fading in: " << c.parameters;
    games_.clear();
  }
}

class LinksSaveTest : public LinksTest {
 protected:
  // The store needs a chosen profile before a state can be saved. The kind of save data is
  // registered under the real type name, because that is what the record "m" holds, not the
  // "test_" key.
  void SetUp() override {
    LinksTest::SetUp();
    store_ = std::make_unique<hom_testing::TestStore>(dir_.Path());
    store_->Load();
    ASSERT_TRUE(store_->AddProfile("Ann", "english", ""));
    store_->SelectProfile(0);
    ASSERT_TRUE(hom::RegisterMinigameSaveKind("untangle"));
  }
  void TearDown() override {
    store_.reset();
    LinksTest::TearDown();
  }
  testing_util::TempDir dir_;
  std::unique_ptr<hom_testing::TestStore> store_;
};

TEST_F(LinksSaveTest, AGameSavedAfterRoundOneOfThreeResumesInRoundTwo) {
  Layout("board", kSquare, {{1, 3}, {2, 4}});
  Layout("board_2", {{1, 0.2f, 0.2f}, {2, 0.4f, 0.2f}, {3, 0.3f, 0.4f}}, {{1, 2}, {2, 3}, {3, 1}});
  Layout("board_3", kSquare, {{1, 2}, {2, 3}});
  Data("untangle", "{ Name = 'nodes', Item = 'n' }", "", ", Rounds = 3");
  auto* game = Make<hom::HOMMinigameUntangle>("test_untangle");
  Drag(*game, At(*game, 3)->item, {0.15f, 0.3f});
  ASSERT_EQ(game->round, 1);
  // Saved right after the drop, while the change to the next round is still due. Rounds count from
  // 0 inside, so the 1 in the record means the second round, and the new game opens "board_2"
  // directly. GetRound counts from 1 and says 2.
  ASSERT_TRUE(game->SaveState(Record("m")));
  games_.clear();
  auto* back = Make<hom::HOMMinigameUntangle>("test_untangle");
  EXPECT_EQ(back->round, 1);
  EXPECT_FALSE(back->fresh);
  ASSERT_NE(back->layout, nullptr);
  EXPECT_EQ(back->layout->GetPath(), "layouts/board_2.lua");
  EXPECT_EQ(back->nodes.size(), 3u);
  EXPECT_EQ(back->GetRound(), 2);
}

TEST_F(LinksSaveTest, ALinksRecordIsRefusedByAnotherFamily) {
  Data("untangle", "{ Name = 'nodes', Item = 'n' }");
  hom::HOMLinksSaveData record(nullptr, nullptr, nullptr);
  record.Value = 1;
  // Takes the base fixture's Make by its full name, because the template of this fixture hides it.
  // Both directions must be refused with the assert message in the log, and the test goes on
  // running after it.
  auto other = MinigameTest::Make("m");
  LogCapture log;
  EXPECT_FALSE(record.ApplyTo(other.get()));
  EXPECT_FALSE(record.CaptureFrom(other.get()));
  EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---"));
}

// ============================================================== link match

TEST_F(LinksTest, LinkMatchTakesEachWaypointForTheEarliestCoveringNode) {
  // A path 1 - 2 - 3.
  const std::vector<Way> path = {{1, 0.2f, 0.3f}, {2, 0.4f, 0.3f}, {3, 0.6f, 0.3f}};
  Layout("board", path, {{1, 2}, {2, 3}});
  Data("linkmatch", "{ Name = 'nodes', Item = 'n' }");
  auto* game = Make<hom::HOMMinigameLinkMatch>("test_linkmatch");
  ASSERT_EQ(game->targets.size(), 3u);
  // Places the centre of the node at x, on the row y = 0.3, by taking half its size off.
  auto put = [&](uint32_t uid, float x) { At(*game, uid)->item->SetPosition({x - kNode / 2, 0.3f - kNode / 2}, true); };
  struct Case {
    const char* what;
    float x1, x2, x3;
    bool solved;
  } cases[] = {
      {"every node home", 0.2f, 0.4f, 0.6f, true},
      {"the ends exchanged: a symmetry of the path", 0.6f, 0.4f, 0.2f, true},
      {"the middle at an end", 0.4f, 0.2f, 0.6f, false},
      {"two nodes on one waypoint", 0.2f, 0.4f, 0.41f, false},
  };
  for (const Case& c : cases) {
    put(1, c.x1);
    put(2, c.x2);
    put(3, c.x3);
    // In the third case, nodes 2 and 3 end on the two outer waypoints, which no link joins, so the
    // link between them has no counterpart. In the fourth, nodes 2 and 3 both cover the waypoint
    // at 0.4 and the one at 0.6 is left without a node.
    EXPECT_EQ(game->IsRoundSolved(), c.solved) << c.what;
  }
  put(1, 0.2f);
  put(2, 0.4f);
  put(3, 0.41f);
  // Called for its side effect: the test of the goal is what fills in which node each waypoint was
  // matched with.
  game->IsRoundSolved();
  EXPECT_EQ(game->targets[1]->matched, At(*game, 2)) << "the earlier node takes the waypoint both cover";
}

TEST_F(LinksTest, LinkMatchScattersOverTheWaypointsBoxAndOneWaypointMakesAPoint) {
  struct Case {
    const char* what;
    std::vector<Way> ways;
  } cases[] = {
      {"a box", {{1, 0.2f, 0.3f}, {2, 0.5f, 0.3f}, {3, 0.5f, 0.6f}}},
      {"one point", {{1, 0.4f, 0.5f}}},
  };
  for (const Case& c : cases) {
    Layout("board", c.ways, {});
    Data("linkmatch", "{ Name = 'nodes', Item = 'n' }");
    auto* game = Make<hom::HOMMinigameLinkMatch>("test_linkmatch");
    ASSERT_EQ(game->nodes.size(), c.ways.size()) << c.what;
    if (c.ways.size() == 1) {
      // The scatter sets the position, which is the item's corner, so with a box shrunk to a point
      // the corner lies on the waypoint and not the centre.
      EXPECT_NEAR(game->nodes[0]->item->Position.x, 0.4f, 1e-5f) << c.what;
      EXPECT_NEAR(game->nodes[0]->item->Position.y, 0.5f, 1e-5f) << c.what;
    } else {
      for (Node* node : game->nodes) {
        // Inside the box, give or take a push off another node.
        EXPECT_GE(node->item->Position.x, 0.2f - kNode) << c.what;
        EXPECT_LE(node->item->Position.x, 0.5f + kNode) << c.what;
        EXPECT_GE(node->item->Position.y, 0.3f - kNode) << c.what;
        EXPECT_LE(node->item->Position.y, 0.6f + kNode) << c.what;
      }
    }
    games_.clear();
  }
}

TEST_F(LinksTest, LinkMatchWithoutLinksIsSolvedOnceEveryWaypointIsCoveredEachByItsOwnNode) {
  // Two waypoints closer than a node is wide.
  Layout("board", {{1, 0.40f, 0.3f}, {2, 0.43f, 0.3f}}, {});
  Data("linkmatch", "{ Name = 'nodes', Item = 'n' }");
  auto* game = Make<hom::HOMMinigameLinkMatch>("test_linkmatch");
  ASSERT_EQ(game->nodes.size(), 2u);
  // The centre at 0.415 is 0.015 from both waypoints, and a node reaches 0.02 to each side, so it
  // covers both. The other node is far away. One node can stand for one waypoint, so the second
  // one stays open.
  game->nodes[0]->item->SetPosition({0.415f - kNode / 2, 0.3f - kNode / 2}, true);
  game->nodes[1]->item->SetPosition({0.8f, 0.8f}, true);
  EXPECT_FALSE(game->IsRoundSolved()) << "one node covering both waypoints takes only the first";
  game->Solve();
  EXPECT_TRUE(game->IsRoundSolved());
  EXPECT_TRUE(game->IsBoardSolved());
}

// ============================================================== link trace

// A bow tie: two triangles sharing node 3 (1-2-3 and 3-4-5).
const std::vector<Way> kBowTie = {{1, 0.2f, 0.2f}, {2, 0.2f, 0.5f}, {3, 0.4f, 0.35f}, {4, 0.6f, 0.2f}, {5, 0.6f, 0.5f}};
// Node 3 has four links and the others two. With an even number everywhere, the six links can be
// walked in one go that ends where it began, which the trace test does from node 3.
const std::vector<std::pair<int, int>> kBowTieLinks = {{1, 2}, {2, 3}, {3, 1}, {3, 4}, {4, 5}, {5, 3}};

TEST_F(LinksTest, TraceWalksUntracedLinksKeepsARevisitedNodesGlowAndStepsBack) {
  Layout("board", kBowTie, kBowTieLinks);
  Data("linktrace", "{ Name = 'nodes', Item = 'n' }");
  auto* game = Make<hom::HOMMinigameLinkTrace>("test_linktrace");
  // The node is looked up afresh for each click, so the list below reads as a walk over waypoint
  // numbers.
  auto click = [&](uint32_t uid) { return Click(*game, At(*game, uid)->item); };
  EXPECT_EQ(click(3), 1);
  EXPECT_EQ(click(1), 1);
  EXPECT_EQ(click(5), 0) << "no link from 1 to 5";
  EXPECT_EQ(click(2), 1);
  EXPECT_EQ(click(3), 1) << "back at 3 along an untraced link";
  EXPECT_EQ(click(2), 0) << "2 - 3 is traced";
  EXPECT_EQ(game->traced.size(), 3u);
  EXPECT_TRUE(game->linksItem->FindLink(game->traced[0]->lineId)->useAltStyle);
  EXPECT_EQ(click(3), 1) << "the path's end: one step back";
  // The path was 3 - 1 - 2 - 3 and loses its last step. Node 3 is also where it began, so it keeps
  // its glow, while the link 2 - 3 goes back to its plain style and can be walked again.
  EXPECT_EQ(game->path.size(), 3u);
  EXPECT_TRUE(At(*game, 3)->item->ForcedGlow) << "3 is still on the path";
  EXPECT_FALSE(game->linksItem->FindLink(game->links[1]->lineId)->useAltStyle);
  // Two links are still traced from before. These four clicks add 2 - 3, 3 - 4, 4 - 5 and 5 - 3,
  // which makes six and wins the round with the last click.
  for (uint32_t uid : {3u, 4u, 5u, 3u}) EXPECT_EQ(click(uid), 1) << uid;
  EXPECT_EQ(game->round, 1);
  EXPECT_TRUE(game->IsBoardSolved());
}

TEST_F(LinksTest, ClickingTheOnlyNodeAgainEmptiesThePath) {
  Layout("board", kBowTie, kBowTieLinks);
  Data("linktrace", "{ Name = 'nodes', Item = 'n' }");
  auto* game = Make<hom::HOMMinigameLinkTrace>("test_linktrace");
  hom::HOMItem* item = At(*game, 4)->item;
  EXPECT_EQ(Click(*game, item), 1);
  // The path's end is also its only node, so the step back leaves nothing, and the glow goes with
  // it.
  EXPECT_EQ(Click(*game, item), 1);
  EXPECT_TRUE(game->path.empty());
  EXPECT_FALSE(item->ForcedGlow);
}

TEST_F(LinksTest, ADeadEndShowsThePopupOnlyWithAlertNoMoves) {
  // 1 - 2 - 3: starting in the middle runs into an end with 2 - 3 left.
  Layout("board", {{1, 0.2f, 0.3f}, {2, 0.4f, 0.3f}, {3, 0.6f, 0.3f}}, {{1, 2}, {2, 3}});
  for (const char* parameters : {"", "AlertNoMoves"}) {
    Data("linktrace", "{ Name = 'nodes', Item = 'n' }", parameters);
    auto* game = Make<hom::HOMMinigameLinkTrace>("test_linktrace");
    Click(*game, At(*game, 2)->item);
    // Node 1 has a single link and that is traced now, so the walk is stuck with 2 - 3 left over.
    Click(*game, At(*game, 1)->item);
    EXPECT_EQ(game->noMovesPending, parameters[0] != 0) << parameters;
    EXPECT_EQ(game->IsNodeMovable(At(*game, 1)), parameters[0] == 0) << "nothing moves while it is due";
    // One frame takes the pending notice away. The path stays at two nodes, so the dead end does
    // not reset the trace.
    Frame(*game);
    EXPECT_FALSE(game->noMovesPending) << parameters;
    EXPECT_EQ(game->path.size(), 2u) << "the player steps back to go on";
    games_.clear();
  }
}

TEST_F(LinksTest, ALayoutLinkWithoutNodesLeavesTheTraceUnsolvable) {
  Layout("board", {{1, 0.2f, 0.3f}, {2, 0.4f, 0.3f}, {3, 0.6f, 0.3f}}, {{1, 2}, {2, 3}});
  // Waypoint 3 gets no node, so the link 2 - 3 is not made and 1 - 2 is the only one to walk.
  // Walking it does not win, because the layout's own links count towards the goal.
  Data("linktrace", "{ Name = 'nodes', Item = 'n', CustomData = '1-2' }");
  auto* game = Make<hom::HOMMinigameLinkTrace>("test_linktrace");
  Click(*game, At(*game, 1)->item);
  Click(*game, At(*game, 2)->item);
  EXPECT_FALSE(game->IsRoundSolved());
  EXPECT_EQ(game->round, 0);
}

TEST_F(LinksTest, TheTraceHintNamesTheWaypointsOfHintFX) {
  Layout("board", kBowTie, kBowTieLinks);
  Data("linktrace", "{ Name = 'nodes', Item = 'n' }", "HintFX['9,0|2']");
  auto* game = Make<hom::HOMMinigameLinkTrace>("test_linktrace");
  // The numbers in the parameter are one higher than the UIDs: 9 gives 8 and 2 gives 1, while 0
  // gives no waypoint. Separators are the comma and the bar.
  EXPECT_EQ(game->hintWaypoints, (std::vector<int32_t>{8, 1}));
  EXPECT_EQ(game->HintParameters(), "|x0[0.20000]|y0[0.20000]") << "UID 8 is missing and not counted";
  LogCapture log;
  // Without an effect of the minigame's name plus "_hint" in the table, the hint is refused and
  // the name looked for is logged.
  EXPECT_EQ(game->GiveHint(0), 0);
  EXPECT_TRUE(log.Contains("Cannot find effect m_hint"));
  // With the effect in the table it is made from those parameters.
  hom::HOMEffectFactory::GetRegistry().Register("links_hint_probe", &HintProbe::Make);
  Write("infos/effects.lua", "Effects = { { Name = 'm_hint', Type = 'links_hint_probe', File = 'x' } }");
  hom::EffectData::Instance()->Load();
  hom::HOMEffectFactory& effects = hom::HOMEffectFactory::Instance();
  effects.Clear();
  EXPECT_EQ(game->GiveHint(0), 1);
  ASSERT_EQ(effects.GetEffects().size(), 1u);
  EXPECT_EQ(effects.GetEffects()[0]->parameters, "|x0[0.20000]|y0[0.20000]");
  // The effect goes before the table it was made from is emptied. Both belong to the process, so
  // they must not be left for other tests.
  effects.Clear();
  Write("infos/effects.lua", "Effects = { }");
  hom::EffectData::Instance()->Load();
}

// ============================================================ link slider

// A row of slots 1 - 2 - 3 along y = 0.3; slot 3 (type 5) is empty.
const std::vector<Way> kRow = {{1, 0.2f, 0.3f}, {2, 0.4f, 0.3f}, {3, 0.6f, 0.3f, 5}};

TEST_F(LinksTest, ASliderItemNeverMovesTowardsATakenSlotNorBeforeSixPixels) {
  Layout("board", kRow, {{1, 2}, {2, 3}});
  Data("linkmaze", "{ Name = 'nodes', Item = 'n' }", "EmptySlots[5]");
  auto* game = Make<hom::HOMMinigameLinkMaze>("test_linkmaze");
  // A slot that starts empty still has its record, with a null item. Code that walks the nodes of
  // a sliding kind has to allow for that.
  ASSERT_EQ(game->nodes.size(), 3u);
  Node* first = At(*game, 1);
  Node* second = At(*game, 2);
  ASSERT_NE(first->item, nullptr);
  ASSERT_EQ(At(*game, 3)->item, nullptr);
  const math::Vec2 start = first->item->Position;
  game->MoveNode(first, start + math::Vec2(0.05f, 0.0f), false);
  EXPECT_NEAR(first->item->Position.x, start.x, 1e-6f) << "its only track leads to a taken slot";
  EXPECT_EQ(game->activeLink, nullptr);
  const math::Vec2 from = second->item->Position;
  // Held by its middle, as a press on it holds it.
  game->grabOffset = second->item->Size * 0.5f;
  // The threshold is measured on a width of 1366: 5 pixels are about 0.0037 and 7 about 0.0051, so
  // the limit of six lies between the two moves. The offset set above keeps the grab point from
  // adding to the distance.
  game->MoveNode(second, from + math::Vec2(5.0f / 1366.0f, 0.0f), false);
  EXPECT_NEAR(second->item->Position.x, from.x, 1e-6f) << "five pixels choose no track";
  Frame(*game);
  game->MoveNode(second, from + math::Vec2(7.0f / 1366.0f, 0.0f), false);
  EXPECT_GT(second->item->Position.x, from.x) << "seven pixels do";
  EXPECT_NE(game->activeLink, nullptr);
}

TEST_F(LinksTest, TheSliderDrawsTheTrackBeingSlidOrTheTracksOpenToTheHeldItem) {
  // 1 - 2 - 3 with slot 2 empty, and 2 - 4 to a taken slot.
  Layout("board", {{1, 0.2f, 0.3f}, {2, 0.4f, 0.3f, 5}, {3, 0.6f, 0.3f}, {4, 0.4f, 0.6f}}, {{1, 2}, {2, 3}, {2, 4}});
  Data("linkpuzzle", "{ Name = 'nodes', Item = 'n' }", "EmptySlots[5], NoShuffle");
  auto* game = Make<hom::HOMMinigameLinkPuzzle>("test_linkpuzzle");
  ItemDebugView debug;
  dd::DdMan& draw = dd::DdMan::Instance();
  // Picks the queued lines of one colour, since the two kinds of track differ in nothing else a
  // test could see. The queue keeps growing over renders, hence the calls of Clear between the
  // steps.
  auto lines = [&](uint32_t colour) {
    std::vector<std::pair<math::Vec2, math::Vec2>> found;
    for (int32_t i = 0; i < draw.Queued(dd::DdMan::kLine); ++i)
      if (draw.LineAt(i).colour == colour) found.emplace_back(draw.LineAt(i).start, draw.LineAt(i).end);
    return found;
  };
  game->RenderAnimOverlay({0.0f, 0.0f}, 1.0f);
  EXPECT_TRUE(lines(0xFF00FF00u).empty());
  EXPECT_TRUE(lines(0x4000FF00u).empty()) << "nothing held";
  draw.Clear();
  // Held: every track of the held item, also the one to a taken slot.
  game->selected = At(*game, 4);
  game->RenderAnimOverlay({0.0f, 0.0f}, 1.0f);
  ASSERT_EQ(lines(0x4000FF00u).size(), 1u) << "slot 4 has one track";
  // The sum of both ends, 0.3 + 0.6, is the same whichever end the line is drawn from.
  EXPECT_NEAR(lines(0x4000FF00u)[0].first.y + lines(0x4000FF00u)[0].second.y, 0.9f, 1e-5f) << "the 2 - 4 track";
  draw.Clear();
  // Sliding: only the track slid along, in full green.
  Node* first = At(*game, 1);
  game->selected = first;
  // A move of 0.05 is about 68 of 1366 pixels, well past the six that choose a track, and slot 2
  // is empty, so the item starts to slide towards it.
  game->MoveNode(first, first->item->Position + math::Vec2(0.05f, 0.0f), false);
  ASSERT_NE(game->activeLink, nullptr);
  game->RenderAnimOverlay({0.0f, 0.0f}, 1.0f);
  ASSERT_EQ(lines(0xFF00FF00u).size(), 1u);
  EXPECT_NEAR(lines(0xFF00FF00u)[0].first.x, 0.2f, 1e-5f);
  EXPECT_NEAR(lines(0xFF00FF00u)[0].second.x, 0.4f, 1e-5f);
  EXPECT_TRUE(lines(0x4000FF00u).empty()) << "the held item's other tracks are not drawn while sliding";
  draw.Clear();
  debug.on = false;
  game->RenderAnimOverlay({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(draw.Queued(dd::DdMan::kLine), 0) << "drawn for the item debug view only";
}

TEST_F(LinksTest, TheLinkPuzzleRingsItemsAtHomeAndPointsTheOthersHome) {
  Layout("board", kRow, {{1, 2}, {2, 3}});
  // The first number is an item's home and "startwp" the slot it begins on. So 'n' belongs on slot
  // 1 but starts on slot 3, the one of the empty type, while 'm' begins at home. NoShuffle keeps
  // it that way.
  Data("linkpuzzle",
       "{ Name = 'nodes', Item = 'n', CustomData = '1', Params = 'startwp[3]' },"
       " { Name = 'nodes', Item = 'm', CustomData = '2' }",
       "EmptySlots[5], NoShuffle");
  auto* game = Make<hom::HOMMinigameLinkPuzzle>("test_linkpuzzle");
  dd::DdMan& draw = dd::DdMan::Instance();
  ItemDebugView debug;
  debug.on = false;
  game->RenderAnimOverlay({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(draw.Queued(dd::DdMan::kCircle) + draw.Queued(dd::DdMan::kLine), 0) << "item debug view off";
  debug.on = true;
  game->RenderAnimOverlay({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(draw.Queued(dd::DdMan::kCircle), 1) << "only 'm' is at home";
  ASSERT_EQ(draw.Queued(dd::DdMan::kLine), 1);
  const dd::Line2D& line = draw.LineAt(0);
  EXPECT_EQ(line.colour, 0xFF0000FFu);
  EXPECT_NEAR(line.start.x, 0.6f, 1e-5f) << "from the item on slot 3";
  EXPECT_NEAR(line.end.x, 0.2f, 1e-5f) << "to its home";
  EXPECT_NEAR(line.end.y, 0.3f, 1e-5f);
}

TEST_F(LinksTest, TheMazeDrawsTheWayEachTokenFacesWhileDragged) {
  Layout("board", {{1, 0.2f, 0.3f}, {2, 0.4f, 0.3f, 5}, {3, 0.6f, 0.3f}}, {{1, 2}, {2, 3}});
  // "wp" names the cell a token has to reach and CustomData the one it starts on. The empty cell 2
  // lies between the two tokens, so the first can be dragged to the right.
  Data("linkmaze",
       "{ Name = 'nodes', Item = 'token', Params = 'wp[2]', CustomData = '1' },"
       " { Name = 'nodes', Item = 'other', Params = 'wp[3]', CustomData = '3' }",
       "EmptySlots[5]");
  auto* game = Make<hom::HOMMinigameLinkMaze>("test_linkmaze");
  hom::HOMItem* token = At(*game, 1)->item;
  const math::Vec2 from = Press(*game, token);
  MoveTo(*game, from + math::Vec2(0.02f, 0.0f));
  MoveTo(*game, from + math::Vec2(0.04f, 0.0f));
  dd::DdMan& draw = dd::DdMan::Instance();
  ItemDebugView debug;
  debug.on = false;
  draw.Clear();
  game->RenderAnimOverlay({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(draw.Queued(dd::DdMan::kLine), 0) << "item debug view off";
  debug.on = true;
  game->RenderAnimOverlay({0.0f, 0.0f}, 1.0f);
  std::vector<dd::Line2D> white;
  // White sets the direction lines apart from the tracks, which the same render queues in other
  // colours. Both tokens get a line of 0.05 to the right, although just one of them is held.
  for (int32_t i = 0; i < draw.Queued(dd::DdMan::kLine); ++i)
    if (draw.LineAt(i).colour == 0xFFFFFFFFu) white.push_back(draw.LineAt(i));
  ASSERT_EQ(white.size(), 2u) << "one per token";
  for (const dd::Line2D& line : white) {
    EXPECT_NEAR(line.end.x - line.start.x, 0.05f, 1e-5f) << "the pointer goes right";
    EXPECT_NEAR(line.end.y - line.start.y, 0.0f, 1e-5f);
  }
  EXPECT_NEAR(white[0].start.x, token->GetWorldPosition(true).x, 1e-6f) << "from the token";
  Release(*game);
  draw.Clear();
  Frame(*game);
  game->RenderAnimOverlay({0.0f, 0.0f}, 1.0f);
  // A line that is still queued must have no length across. No line at all would do as well.
  for (int32_t i = 0; i < draw.Queued(dd::DdMan::kLine); ++i)
    if (draw.LineAt(i).colour == 0xFFFFFFFFu) {
      EXPECT_EQ(draw.LineAt(i).start.x, draw.LineAt(i).end.x) << "no direction once let go";
    }
}

TEST_F(LinksTest, EmptyIdAndEmptySlotsNameASlotTypeOnce) {
  Layout("board", kRow, {{1, 2}, {2, 3}});
  Data("linkpuzzle", "{ Name = 'nodes', Item = 'n' }", "EmptyID[5], EmptySlots['5+6+5'], NoShuffle");
  auto* game = Make<hom::HOMMinigameLinkPuzzle>("test_linkpuzzle");
  // The two parameters feed one list. 5 comes from EmptyID first, 6 is added, and the repeated 5s
  // are dropped, so the order is that of first mention.
  EXPECT_EQ(game->emptyTypes, (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(At(*game, 3)->item, nullptr);
}

TEST_F(LinksTest, AnItemDroppedHalfwayGoesToEndB) {
  // Sizes and places that floats hold exactly, so halfway is exact.
  Testable<hom::HOMMinigameLinkPuzzle>::size = 0.0625f;
  Layout("board", {{1, 0.25f, 0.5f}, {3, 0.75f, 0.5f, 5}}, {{1, 3}});
  Data("linkpuzzle", "{ Name = 'nodes', Item = 'n' }", "EmptySlots[5], NoShuffle");
  auto* game = Make<hom::HOMMinigameLinkPuzzle>("test_linkpuzzle");
  // Put back as soon as the board is built, because SetUp does not reset the size of this kind and
  // a failing ASSERT further down would leave the test early. The item has already taken its size.
  Testable<hom::HOMMinigameLinkPuzzle>::size = kNode;
  Node* a = At(*game, 1);
  hom::HOMItem* item = a->item;
  const math::Vec2 halfway = math::Vec2(0.5f, 0.5f) - item->Size * 0.5f;
  game->MoveNode(a, halfway, false);
  ASSERT_NE(game->activeLink, nullptr);
  EXPECT_NEAR(Centre(item).x, 0.5f, 1e-6f);
  // The last argument makes this a drop, which sends the item to an end of the track. At exactly
  // half way neither end is nearer, and the second end of the link, slot 3, is chosen.
  game->MoveNode(a, halfway, true);
  EXPECT_NEAR(Centre(item).x, 0.75f, 1e-6f);
  // The item is followed by its pointer, since it leaves the record it began in: slot 3's record
  // takes it and a's is empty.
  EXPECT_EQ(game->FindNode(item)->slot->UID, 3u) << "the far slot's record holds the item now";
  EXPECT_EQ(a->item, nullptr);
}

TEST_F(LinksTest, LinkPuzzleTurnsOnTurningSlotsAndNeverWinsThere) {
  struct Case {
    int32_t angles;
    std::vector<float> turns;
  } cases[] = {{4, {90, 180, 270, 0}}, {7, {51, 102, 153, 204, 255, 306, 357, 48}}};
  for (const Case& c : cases) {
    Layout("board", {{1, 0.2f, 0.3f, 0, 2}, {2, 0.6f, 0.3f, 5}}, {{1, 2}});
    Data("linkpuzzle", "{ Name = 'nodes', Item = 'n' }",
         "EmptySlots[5], NoShuffle, CustomType[2], RotateAngles[" + std::to_string(c.angles) + "]");
    auto* game = Make<hom::HOMMinigameLinkPuzzle>("test_linkpuzzle");
    Node* node = At(*game, 1);
    std::vector<float> seen;
    for (size_t i = 0; i < c.turns.size(); ++i) {
      // Clamping stands for a drop here and turns the item one step: 360 / 4 = 90 degrees, or 360
      // / 7 cut to 51. Seven steps of 51 make 357, and the eighth makes 408, which is brought down
      // to 48.
      game->ClampNode(node);
      seen.push_back(node->item->Rotation);
      EXPECT_FALSE(game->solved) << "a drop on a turning slot never wins";
    }
    EXPECT_EQ(seen, c.turns) << c.angles;
    games_.clear();
  }
}

TEST_F(LinksTest, LinkPuzzleHintsOnlyWithFreeShuffleAndShufflesOnlyIntoEmptySlots) {
  Layout("board", {{1, 0.2f, 0.3f}, {2, 0.4f, 0.3f}, {3, 0.6f, 0.3f}}, {{1, 2}, {2, 3}});
  Data("linkpuzzle", "{ Name = 'nodes', Item = 'n' }");
  auto* game = Make<hom::HOMMinigameLinkPuzzle>("test_linkpuzzle");
  for (uint32_t uid : {1u, 2u, 3u}) {
    // Each item needs an empty slot to be shuffled into. There is none here, so the shuffle leaves
    // the board as it was, with the centres at 0.2, 0.4 and 0.6.
    EXPECT_TRUE(game->IsHome(At(*game, uid))) << "no empty slot, no move";
    EXPECT_NEAR(Centre(At(*game, uid)->item).x, 0.2f * static_cast<float>(uid), 1e-5f);
  }
  games_.clear();
  // An item started off its home by "startwp": still no hint without
  // FreeShuffle.
  Layout("board", kRow, {{1, 2}, {2, 3}});
  Data("linkpuzzle",
       "{ Name = 'nodes', Item = 'n', CustomData = '1', Params = 'startwp[3]' },"
       " { Name = 'nodes', Item = 'm', CustomData = '2' }",
       "EmptySlots[5], NoShuffle");
  auto* placed = Make<hom::HOMMinigameLinkPuzzle>("test_linkpuzzle");
  ASSERT_NE(At(*placed, 3)->item, nullptr);
  EXPECT_FALSE(placed->IsHome(At(*placed, 3)));
  EXPECT_EQ(placed->GiveHint(0), 0) << "no hint without FreeShuffle";
  games_.clear();
  Layout("board", {{1, 0.2f, 0.3f}, {2, 0.4f, 0.3f}, {3, 0.6f, 0.3f}}, {{1, 2}, {2, 3}});
  Data("linkpuzzle", "{ Name = 'nodes', Item = 'n' }", "FreeShuffle");
  auto* free = Make<hom::HOMMinigameLinkPuzzle>("test_linkpuzzle");
  int32_t home = 0;
  for (Node* node : free->nodes) home += free->IsHome(node) ? 1 : 0;
  // Checked before asking for a hint, because a board on which the items are already home would
  // give nothing to hint at.
  ASSERT_LT(home, 3) << "shuffled";
  EXPECT_EQ(free->GiveHint(0), 1);
  free->Solve();
  EXPECT_TRUE(free->IsBoardSolved());
  for (Node* node : free->nodes) EXPECT_TRUE(free->IsHome(node));
}

TEST_F(LinksTest, AMazeTokenIsSolvedOnlyRestingOnItsTargetAndADummyAnywhere) {
  Layout("board", {{1, 0.2f, 0.3f}, {2, 0.4f, 0.3f, 5}, {3, 0.6f, 0.3f, 7}}, {{1, 2}, {2, 3}});
  Data("linkmaze",
       "{ Name = 'nodes', Item = 'token', Params = 'wp[1]', CustomData = '1' },"
       "{ Name = 'nodes', Item = 'dummy', CustomData = '3' }",
       "EmptySlots[5], DummyID[7]");
  auto* game = Make<hom::HOMMinigameLinkMaze>("test_linkmaze");
  Node* token = At(*game, 1);
  Node* dummy = At(*game, 3);
  ASSERT_TRUE(game->IsDummy(dummy));
  // The token starts on its own target, so the board is solved at once. This makes the two moves
  // below tell which item matters: the dummy far away changes nothing, the token off its cell
  // does.
  EXPECT_TRUE(game->IsBoardSolved());
  dummy->item->SetPosition({0.9f, 0.9f}, true);
  EXPECT_TRUE(game->IsBoardSolved()) << "a dummy may rest anywhere";
  // 0.04 is a fifth of the way to the next cell. The record still belongs to the target, so the
  // goal has to look at the position as well.
  token->item->SetPosition(token->item->Position + math::Vec2(0.04f, 0.0f), true);
  EXPECT_FALSE(game->IsBoardSolved()) << "still sliding";
}

TEST_F(LinksTest, AMazeTokenDraggedPastHalfwayBelongsToTheNearerCellAndStaysOnItsCorridor) {
  Layout("board", {{1, 0.2f, 0.3f}, {2, 0.4f, 0.3f, 5}}, {{1, 2}});
  Data("linkmaze", "{ Name = 'nodes', Item = 'token', Params = 'wp[2]' }", "EmptySlots[5], NoRotate");
  auto* game = Make<hom::HOMMinigameLinkMaze>("test_linkmaze");
  hom::HOMItem* item = At(*game, 1)->item;
  const math::Vec2 from = Press(*game, item);
  // The pointer takes ten steps of 0.013 and then rests for 30 frames, which gives the token time
  // to catch up. 0.13 of a corridor 0.2 long is 65%, so the token is past the middle and its
  // record changes to cell 2.
  for (int i = 1; i <= 40; ++i)
    MoveTo(*game, from + math::Vec2(0.13f * static_cast<float>(std::min(i, 10)) / 10.0f, 0.0f));
  EXPECT_NEAR(Centre(item).x, 0.33f, 2e-3f);
  EXPECT_EQ(game->FindNode(item)->slot->UID, 2u) << "past the middle: the nearer cell holds it";
  Release(*game);
  EXPECT_NEAR(Centre(item).x, 0.33f, 2e-3f) << "dropped, it stays on its corridor";
  EXPECT_FALSE(game->IsBoardSolved()) << "on its target's record but not on the cell";
  EXPECT_EQ(item->Rotation, 0.0f) << "NoRotate";
}

TEST_F(LinksTest, AMazeHintNeedsAPathAndAWalkExchangesRecordsWithATakenCell) {
  // 1 - 2 - 3 and a cell 4 nothing reaches.
  Layout("board", {{1, 0.2f, 0.3f}, {2, 0.4f, 0.3f}, {3, 0.6f, 0.3f, 5}, {4, 0.8f, 0.6f, 5}}, {{1, 2}, {2, 3}});
  Data("linkmaze",
       "{ Name = 'nodes', Item = 'lost', Params = 'wp[4]', CustomData = '1' },"
       "{ Name = 'nodes', Item = 'other', Params = 'wp[2]', CustomData = '2' }",
       "EmptySlots[5]");
  auto* game = Make<hom::HOMMinigameLinkMaze>("test_linkmaze");
  hom::HOMItem* lost = At(*game, 1)->item;
  const math::Vec2 at = lost->Position;
  // No link leads to cell 4, so there is no way to show. The refusal must also leave the token
  // where it stands.
  EXPECT_EQ(game->GiveHint(0), 0) << "no path to cell 4";
  EXPECT_NEAR(lost->Position.x, at.x, 1e-6f);
  games_.clear();
  Data("linkmaze",
       "{ Name = 'nodes', Item = 'walker', Params = 'wp[3]', CustomData = '1' },"
       "{ Name = 'nodes', Item = 'other', Params = 'wp[2]', CustomData = '2' }",
       "EmptySlots[5]");
  auto* walk = Make<hom::HOMMinigameLinkMaze>("test_linkmaze");
  hom::HOMItem* walker = At(*walk, 1)->item;
  hom::HOMItem* other = At(*walk, 2)->item;
  const math::Vec2 otherAt = other->Position;
  // Solving starts a walk that goes on over the following frames, so the board has to be ticked.
  // After the first frame the walker is on record 2.
  walk->Solve();
  Frame(*walk);
  EXPECT_EQ(At(*walk, 2)->item, walker) << "one step into the taken cell";
  EXPECT_EQ(At(*walk, 1)->item, other) << "the records exchanged";
  // The exchange concerns the records alone. The other token's record is now that of cell 1, but
  // on the screen it stays at cell 2, so record and place may differ while a walk runs.
  EXPECT_NEAR(other->Position.x, otherAt.x, 1e-6f) << "the other token does not move";
  for (int i = 0; i < 10; ++i) Frame(*walk);
  EXPECT_EQ(At(*walk, 3)->item, walker);
}

}  // namespace
