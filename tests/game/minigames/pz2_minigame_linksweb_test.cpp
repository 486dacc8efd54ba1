// The game's links web: a click switches the link near the pointer once
// however often it is repeated in place, the node counts come from the
// layout's tagged links, a node signals only a real change of its count's
// state, a solve fixes the extra and missing links, and the counters read
// "[%d/%d]".

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "core/random.h"
#include "game/minigames/pz2_minigame_kinds.h"
#include "game/minigames/pz2_minigame_linksweb.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "hom/play/room/hom_layout.h"
#include "ui/fonts/font_manager.h"

namespace {

using Web = PZ2MinigameLinksWeb;

// The web with its node items made as test items, and its signals counted.
class TestWeb : public PZ2MinigameLinksWeb {
 public:
  using PZ2MinigameLinksWeb::PZ2MinigameLinksWeb;
  // A static function with the factory's signature, so the test kind can be registered next to the
  // real one and make a TestWeb.
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new TestWeb(room); }
  // Takes the place of the game's own item making: the node gets a plain test item with the name
  // and image handed in. Null means there is no layout or the waypoint refused the item.
  hom::HOMItem* MakeNodeItem(const std::string& name, const std::string& image, hom::WaypointInfo* waypoint) override {
    if (!layout) return nullptr;
    auto* item = new room_test::TestItem(room);
    item->Name = name;
    item->Image = image;
    // Both sizes are set alike, so the item's home size agrees with the size it is shown at.
    item->Size = item->HomeSize = {0.04f, 0.04f};
    if (!layout->PlaceItemOnWaypoint(item, waypoint, true)) {
      // A refused item has no place in the layout, so it is freed here before null is returned.
      delete item;
      return nullptr;
    }
    return item;
  }
  // Names are appended with a trailing space, so the string keeps the order and any repeats: two
  // signals read as "m_node3 m_node2 ".
  void SignalCorrect(hom::HOMItem* item, bool sound) override {
    (void)sound;
    correct += item->Name + " ";
  }
  void OnItemWrong(hom::HOMItem* item) override { wrong += item->Name + " "; }
  std::string correct;
  std::string wrong;
};

// Builds a web from a Lua layout, then drives it with pointer moves and frames. Sky has to run
// before Make, since the minigame's record names the layout "sky".
class LinksWebTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    // A fixed seed keeps any random choice the same from run to run.
    num::CRandom::Seed(5);
    pz2::RegisterMinigameKinds();
    // The name passed to Create picks the class, so the record below can keep its real type
    // "pz_linksweb" while Make asks for "test_pz_linksweb".
    hom::HOMMinigameFactory::Instance().Add("test_pz_linksweb", &TestWeb::Create, true);
    Item("backdrop", 0, {0.0f, 0.0f}, {1.0f, 1.0f})->Active = false;
    Write("infos/itemlist.lua", "ItemList = { { Name = 'stars', Item = 'star' } }");
    // The list is loaded after its file is written; the minigame record then names it as its
    // ItemList.
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = 'pz_linksweb', ItemList = 'stars', Layout = 'sky', CustomData = 'rope' }");
  }
  void TearDown() override {
    // The mouse is shared by the whole process, so the position a test leaves behind must not
    // reach the next one.
    input::Mouse::Instance().ResetState();
    MinigameTest::TearDown();
  }
  // A triangle of stars 1 (0.2, 0.2), 2 (0.6, 0.2), 3 (0.4, 0.6); the links
  // given (Lua rows).
  void Sky(const std::string& links) {
    Write("layouts/sky.lua",
          "Waypoints = { { UID = 1, Pos = { 0.2, 0.2 }, Layer = 3 }, { UID = 2, Pos = { 0.6, 0.2 }, Layer = 3 },"
          " { UID = 3, Pos = { 0.4, 0.6 }, Layer = 3 } } Links = { " +
              links + " }");
  }
  // Returns a started web, or null when the factory gives nothing or another class, which the
  // tests catch with ASSERT_NE.
  std::unique_ptr<TestWeb> Make() {
    hom::HOMMinigameBase* made =
        hom::HOMMinigameFactory::Instance().Create("test_pz_linksweb", Record("m"), &room, nullptr);
    std::unique_ptr<TestWeb> game(dynamic_cast<TestWeb*>(made));
    if (game) game->Start();
    return game;
  }
  // Moves the pointer and nothing more; a Tick or UpdateLinkHover must follow before hoveredLink
  // is read or ToggleHovered is called.
  static void Point(float x, float y) { input::Mouse::Instance().OnMove({x, y}); }
  // Looks a node up by its waypoint's UID, so a test need not rely on the order of the nodes.
  // Nodes without a slot are passed over, and an unknown UID gives null.
  static Web::LINK_NODE* Star(Web& web, uint32_t uid) {
    for (Web::LINK_NODE* node : web.nodes)
      if (node->slot && node->slot->UID == uid) return node;
    return nullptr;
  }
  static void Frames(Web& web, int n) {
    for (int i = 0; i < n; ++i) web.Tick(0.02f);
  }
};

// The tagged links 1 - 2 and 2 - 3 each add one to both their ends, so the required counts are 1,
// 2 and 1. The untagged 1 - 3 can be switched too but adds nothing to them.
TEST_F(LinksWebTest, AClickTwiceInPlaceSwitchesOnceAndTheCountsComeFromTaggedLinks) {
  Sky("{ LinkFrom = 1, LinkTo = 2, IsTagged = 1 }, { LinkFrom = 2, LinkTo = 3, IsTagged = 1 }, { LinkFrom = 1, LinkTo "
      "= 3 }");
  auto web = Make();
  ASSERT_NE(web, nullptr);
  ASSERT_EQ(web->nodes.size(), 3u);
  ASSERT_EQ(web->links.size(), 3u);
  EXPECT_EQ(web->nodes[0]->item->Name, "m_node1") << "named by the waypoint";
  EXPECT_EQ(static_cast<Web::WEB_NODE*>(Star(*web, 1))->required, 1);
  EXPECT_EQ(static_cast<Web::WEB_NODE*>(Star(*web, 2))->required, 2);
  EXPECT_EQ(static_cast<Web::WEB_NODE*>(Star(*web, 3))->required, 1);
  EXPECT_TRUE(web->IsResetEnabled());
  EXPECT_FALSE(web->IsNodeMovable(web->nodes[0]));

  Point(0.4f, 0.21f);  // on the link 1 - 2
  Frames(*web, 1);
  ASSERT_NE(web->hoveredLink, nullptr);
  // The first click on the hovered link switches it on.
  web->OnEmptyClick();
  ASSERT_EQ(web->selectedLinks.size(), 1u);
  // The frame between the clicks shows that passing time does not make the link ready again; the
  // pointer has to leave it first.
  Frames(*web, 1);
  web->OnEmptyClick();
  EXPECT_EQ(web->selectedLinks.size(), 1u) << "the second click in place switched nothing";
  // Away and back: now it switches off.
  Point(0.9f, 0.9f);
  Frames(*web, 1);
  EXPECT_EQ(web->hoveredLink, nullptr);
  Point(0.4f, 0.21f);
  Frames(*web, 1);
  // After the pointer has left and returned, the same link answers again, and this click takes it
  // out of the selection.
  web->OnEmptyClick();
  EXPECT_TRUE(web->selectedLinks.empty());
  // The point lies 0.15 from the link 1 - 2 and about 0.11 from the other two, beyond the reach of
  // a click.
  Point(0.4f, 0.35f);  // far from every link
  web->OnEmptyClick();
  EXPECT_TRUE(web->selectedLinks.empty());
}

// Nodes compare their state once a frame, so what matters is the difference between two ticks, not
// the number of switches between them.
TEST_F(LinksWebTest, NodesSignalOnlyARealChangeAndTheWebIsSolvedOnceEveryCountHolds) {
  Sky("{ LinkFrom = 1, LinkTo = 2, IsTagged = 1 }, { LinkFrom = 2, LinkTo = 3, IsTagged = 1 }, { LinkFrom = 1, LinkTo "
      "= 3 }");
  auto web = Make();
  ASSERT_NE(web, nullptr);
  Point(0.4f, 0.21f);
  Frames(*web, 1);
  ASSERT_TRUE(web->ToggleHovered());  // 1 - 2 on: star 1 complete, star 2 not yet
  Frames(*web, 1);
  // Star 1 has 1 of 1 and signals; star 2 has 1 of 2 and stays quiet, being neither complete nor
  // just broken.
  EXPECT_EQ(web->correct, "m_node1 ");
  EXPECT_EQ(web->wrong, "");
  EXPECT_FALSE(web->IsBoardSolved());
  // Star 3 reaches its count and leaves it before a frame passes: silent.
  Point(0.3f, 0.4f);  // on the link 1 - 3
  Frames(*web, 1);
  ASSERT_TRUE(web->ToggleHovered());
  Point(0.9f, 0.9f);
  // UpdateLinkHover is called directly instead of running a frame: the pointer must leave the link
  // to switch it again, but a Tick here would let the nodes signal the state in between.
  web->UpdateLinkHover();
  Point(0.3f, 0.4f);
  web->UpdateLinkHover();
  ASSERT_TRUE(web->ToggleHovered());
  // Drops the earlier signal of star 1, so the next check sees just what this frame adds. Since
  // the last frame star 1 went 1, 2, 1 and star 3 went 0, 1, 0.
  web->correct.clear();
  Frames(*web, 1);
  EXPECT_EQ(web->correct, "") << "star 3 came back to where it was";
  EXPECT_EQ(web->wrong, "") << "star 1 too";
  // The last tagged link: solved, once.
  Point(0.5f, 0.4f);  // on the link 2 - 3
  Frames(*web, 1);
  ASSERT_TRUE(web->ToggleHovered());
  // Asking uses up the change, so a caller has to act on the first true; a second call answers
  // false though the counts still hold.
  EXPECT_TRUE(web->IsBoardSolved());
  EXPECT_FALSE(web->IsBoardSolved()) << "the change is consumed";
  Frames(*web, 1);
  // Asking whether the board is solved does not swallow the nodes' own signals. Stars 3 and 2 have
  // just become complete, and star 1, complete before, is not named again.
  EXPECT_EQ(web->correct, "m_node3 m_node2 ");
}

TEST_F(LinksWebTest, WithoutTaggedLinksTheWebIsNeverSolved) {
  Sky("{ LinkFrom = 1, LinkTo = 2 }, { LinkFrom = 2, LinkTo = 3 }");
  auto web = Make();
  ASSERT_NE(web, nullptr);
  // The change is set by hand, so the false below comes from the missing tagged links and not from
  // an untouched board.
  web->changed = true;
  EXPECT_FALSE(web->IsBoardSolved()) << "every count 0 holds, but nothing was asked";
  web->Solve();
  EXPECT_FALSE(web->IsBoardSolved());
}

// The board starts with just the extra link 1 - 3, giving the counts 1, 0 and 1. Solving swaps it
// for 1 - 2 and 2 - 3, so the counts become 1, 2 and 1, and star 2 alone changes state.
TEST_F(LinksWebTest, SolveDropsTheExtraLinksAddsTheMissingOnesAndTheResetClearsAll) {
  Sky("{ LinkFrom = 1, LinkTo = 2, IsTagged = 1 }, { LinkFrom = 2, LinkTo = 3, IsTagged = 1 }, { LinkFrom = 1, LinkTo "
      "= 3 }");
  auto web = Make();
  ASSERT_NE(web, nullptr);
  Point(0.3f, 0.4f);  // the untagged 1 - 3
  Frames(*web, 1);
  ASSERT_TRUE(web->ToggleHovered());
  Frames(*web, 1);
  // Both records are emptied after the frame that signalled the extra link, so the checks below
  // see the solve alone.
  web->correct.clear();
  web->wrong.clear();
  web->Solve();
  ASSERT_EQ(web->selectedLinks.size(), 2u);
  for (const Web::LINK_PAIR* link : web->selectedLinks) {
    // The layout's link between the two slots tells whether the pair is tagged; with two links
    // selected and both tagged, the extra one must be gone.
    const hom::HOMLayout::Link* joined = web->layout->FindLink(link->a->slot, link->b->slot);
    ASSERT_NE(joined, nullptr);
    EXPECT_TRUE(joined->tagged);
  }
  EXPECT_TRUE(web->IsBoardSolved());
  Frames(*web, 1);
  EXPECT_NE(web->correct.find("m_node2"), std::string::npos);
  EXPECT_EQ(web->wrong, "") << "stars 1 and 3 stay complete";
  web->Reset(false);
  EXPECT_TRUE(web->selectedLinks.empty());
  EXPECT_FALSE(web->IsBoardSolved());
  EXPECT_EQ(web->SelectedCount(Star(*web, 2)), 0);
}

TEST_F(LinksWebTest, EveryStarShowsItsCountOverItsRequiredCount) {
  Sky("{ LinkFrom = 1, LinkTo = 2, IsTagged = 1 }, { LinkFrom = 2, LinkTo = 3, IsTagged = 1 }, { LinkFrom = 1, LinkTo "
      "= 3 }");
  auto web = Make();
  ASSERT_NE(web, nullptr);
  Point(0.4f, 0.21f);
  Frames(*web, 1);
  ASSERT_TRUE(web->ToggleHovered());
  FontManager& fonts = FontManager::Instance();
  // The font manager is shared, so texts drawn earlier are cleared to leave just the overlay's.
  fonts.ClearDebugTexts();
  web->RenderAnimOverlay({0.0f, 0.0f}, 1.0f);
  std::vector<std::string> texts;
  for (const FontManager::DebugText& text : fonts.GetDebugTexts()) texts.push_back(text.text);
  fonts.ClearDebugTexts();
  // With 1 - 2 on, star 1 has 1 of 1, star 2 has 1 of 2 and star 3 has 0 of 1, listed in that
  // order.
  EXPECT_EQ(texts, (std::vector<std::string>{"[1/1]", "[1/2]", "[0/1]"}));
}

}  // namespace
