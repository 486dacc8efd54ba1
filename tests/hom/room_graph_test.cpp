// The room graph: room-links files, the crawl through the game data and its
// action keywords, and the route search that the way-showing hint asks.

#include <gtest/gtest.h>

#include "common/log_capture.h"
#include "core/state_cache.h"
#include "hom/data/design_table.h"
#include "hom/data/item_data.h"
#include "hom/play/room/hom_room_crawler.h"
#include "room_fixture.h"

namespace room_test {

namespace {

using testing_util::LogCapture;

// Builds a small world of Lua files, from which each test loads or crawls its graph, and prints
// routes as short strings for comparison.
class RoomGraphTest : public RoomTest {
 protected:
  // Rooms a, b, c, d (d of another sub-game) and e; their scenes hold the
  // items named.
  void World(const std::string& items, const std::string& actions = "", const std::string& extra = "") {
    Rooms(R"(
      { Name = "a", File = "rooms/a.lua" }, { Name = "b", File = "rooms/b.lua" },
      { Name = "c", File = "rooms/c.lua" }, { Name = "d", File = "rooms/d.lua", Subgame = "bonus" },
      { Name = "e", File = "rooms/e.lua" },)");
    // The graph comes from the layers' names. ghost_layer is in no item table, so it must lead
    // nowhere.
    Scene("a", {"to_b", "to_c_far", "ghost_layer"});
    // The bracketed part is not in the item's name: this layer still stands for the item to_c.
    Scene("b", {"to_c[param]"});
    Scene("c", {"to_d"});
    Scene("d", {});
    Scene("e", {"to_a"});
    Write("infos/items.lua", "Items = {" + items + "}");
    Write("infos/actions.lua", "Actions = {" + actions + "}");
    // START_CHAPTER[ch2] leads to room c through this record.
    Write("infos/chapters.lua", "Chapters = { { Name = 'ch2', Room = 'c' } }");
    (void)extra;
    // Tables kept from before have to go once the new files are written, or the test would go on
    // with the old world.
    hom::DestroyDesignTables();
    hom::RoomData::Instance()->Load();
  }
  // Only the names differ between layers; picture, place and size are the same filler for all of
  // them.
  void Scene(const std::string& room, const std::vector<std::string>& layers) {
    std::string text = "Info = { Width = 1366, Height = 768 }\nLayers = {\n";
    for (const std::string& name : layers)
      text += "  { Name = \"" + name + "\", Image = \"x.png\", X = 0, Y = 0, Width = 10, Height = 10, LayerID = 1 },\n";
    Write("rooms/" + room + ".lua", text + "}\n");
  }
  // Writes each room with the item that led into it, as in "e a(to_a) b(to_b)". A step without an
  // item, such as the start, shows the room alone.
  static std::string Route(const std::vector<hom::HOMRoomCrawler::Step>& route) {
    std::string out;
    for (const auto& step : route)
      out += (out.empty() ? "" : " ") + step.first->name + (step.second ? "(" + step.second->name + ")" : "");
    return out;
  }
};

// Four items change the room directly. to_c_far runs the action group nested, so it leads
// somewhere only in a test that also supplies that group.
constexpr const char* kItems = R"(
  { Name = "to_b", OnUse = "GO_ROOM[b]" },
  { Name = "to_c_far", OnUse = "nested" },
  { Name = "to_c", OnUse = "GO_ROOM[c]" },
  { Name = "to_d", OnUse = "GO_ROOM[d]" },
  { Name = "to_a", OnUse = "GO_ROOM[a]" },
)";

TEST_F(RoomGraphTest, LoadLinksReadsTheFileKeepingTheFirstEntryOfARoom) {
  World(kItems);
  // The second entry for a differs only in case and is passed over, and the entry for an unknown
  // room is dropped, which leaves two nodes.
  Write("precache/room_links_x.lua", R"(
RoomLinks = {
  DefaultSubgame = true, SubgameID = "ignored",
  { Name = "a", Exits = { { Name = "b", FromItem = "to_b" }, { Name = "c", FromItem = "nothing" }, { Name = "zz" } } },
  { Name = "A", Exits = { { Name = "e" } } },
  { Name = "unknown" },
  { Name = "b", Exits = { { Name = "a" } } },
})");
  hom::HOMRoomCrawler graph;
  ASSERT_TRUE(graph.LoadLinks("precache/room_links_x.lua"));
  EXPECT_TRUE(graph.IsBuilt());
  EXPECT_TRUE(graph.IsDefaultSubgame());
  EXPECT_EQ(graph.GetSubgameId(), "main");
  EXPECT_EQ(graph.Count(), 2);
  const hom::RoomCrawlerNode* a = graph.Find("A");
  ASSERT_NE(a, nullptr);
  // Three exits are listed and two remain: the one to the unknown room zz goes, while the one from
  // an unknown item stays with a null item.
  ASSERT_EQ(a->exits.size(), 2u);
  EXPECT_EQ(a->exits[0].second->name, "to_b");
  EXPECT_EQ(a->exits[1].second, nullptr);
  // The file lists exits only; the entrance of b is worked out from the exit of a.
  EXPECT_TRUE(graph.Find("b")->HasEntrance(a->room));
  std::vector<std::string> names{"c"};
  // c is already in the list and is not added again, so the result counts just the new name, b.
  EXPECT_EQ(graph.GetLinkedRoomNames(a->room, names, false), 1);
  EXPECT_EQ(names, (std::vector<std::string>{"c", "b"}));

  Write("precache/empty.lua", "Other = {}");
  // A file without RoomLinks still loads. It replaces the earlier graph with an empty one that
  // counts as built.
  EXPECT_TRUE(graph.LoadLinks("precache/empty.lua"));
  EXPECT_TRUE(graph.IsBuilt());
  EXPECT_EQ(graph.Count(), 0);
  EXPECT_FALSE(graph.LoadLinks("precache/missing.lua"));
}

TEST_F(RoomGraphTest, CrawlFollowsTheParserKeywordsAndKeepsToItsSubgame) {
  // nested runs deeper, which starts chapter ch2 and then runs nested again. The loop checks that
  // the crawl ends.
  World(kItems,
        R"({ Name = "nested", Action = "ROOM_ACTION", Var2 = "deeper" },
           { Name = "deeper", Action = "TEST_KEYWORD", Var2 = "START_CHAPTER[ch2]", Var3 = "nested" },)");
  hom::HOMRoomCrawler graph;
  {
    LogCapture log;
    ASSERT_TRUE(graph.Crawl("a", false, false));
    EXPECT_TRUE(log.Contains("    Starting Room Crawler..."));
    EXPECT_TRUE(log.Contains("    default subgame?          : Y"));
    EXPECT_TRUE(log.Contains("Added link: a ---> b"));
    EXPECT_TRUE(log.Contains("Ignoring link due to subgame id: c x--x d"));
    // The group that runs itself again is parsed once.
    EXPECT_TRUE(log.Contains("Avoided re-parsing action: nested"));
  }
  const hom::RoomCrawlerNode* a = graph.Find("a");
  ASSERT_NE(a, nullptr);
  // to_b, then the nested chapter start into c.
  ASSERT_EQ(a->exits.size(), 2u);
  EXPECT_EQ(a->exits[1].first->name, "c");
  // The exit carries the item that was used, although the room change itself was two action groups
  // further down.
  EXPECT_EQ(a->exits[1].second->name, "to_c_far");
  EXPECT_EQ(graph.Find("d"), nullptr);

  // Chapter starts skipped: c is reached through b only.
  ASSERT_TRUE(graph.Crawl("a", true, false));
  EXPECT_EQ(graph.Find("a")->exits.size(), 1u);
  EXPECT_NE(graph.Find("c"), nullptr);
  // Sub-games ignored: d joins.
  ASSERT_TRUE(graph.Crawl("a", true, true));
  EXPECT_NE(graph.Find("d"), nullptr);

  // Depth 1: a and the rooms it leads to are crawled, not further.
  graph.depthLimit = 1;
  graph.verbose = false;
  ASSERT_TRUE(graph.Crawl("a", true, true));
  EXPECT_TRUE(graph.Find("b")->crawled);
  EXPECT_NE(graph.Find("c"), nullptr);
  // c is a node because b leads to it, but at a limit of 1 its own exits are not followed.
  EXPECT_FALSE(graph.Find("c")->crawled);
}

TEST_F(RoomGraphTest, RoutesTakeTheFewestRoomChangesAndTheFilteredItem) {
  World(kItems);
  // From a to c there is a direct exit without an item and a way through b with items. From c two
  // exits lead to the same room e.
  Write("precache/links.lua", R"(
RoomLinks = {
  { Name = "a", Exits = { { Name = "b", FromItem = "to_b" }, { Name = "c" } } },
  { Name = "b", Exits = { { Name = "c", FromItem = "to_c" } } },
  { Name = "c", Exits = { { Name = "e", FromItem = "to_d" }, { Name = "e", FromItem = "to_a" } } },
  { Name = "e" },
})");
  hom::HOMRoomCrawler graph;
  ASSERT_TRUE(graph.LoadLinks("precache/links.lua"));
  std::vector<hom::HOMRoomCrawler::Step> route;
  LogCapture log;
  ASSERT_TRUE(graph.TraceRoomPath("A", "c", route, nullptr, nullptr));
  // One room change beats two, even though the direct exit has no item.
  EXPECT_EQ(Route(route), "a c");
  EXPECT_TRUE(log.Contains("TRACING ROOM PATH"));
  // The log repeats the start as the caller wrote it, while the steps below show the room's own
  // name, a.
  EXPECT_TRUE(log.Contains("    From : A"));
  EXPECT_TRUE(log.Contains(" 01)\ta"));
  EXPECT_TRUE(log.Contains(" 02)\tc"));
  EXPECT_TRUE(log.Contains("   --- === Room tracing OK !! === ---"));

  route.clear();
  ASSERT_TRUE(graph.TraceRoomPath("c", "e", route, nullptr, nullptr));
  // Both exits to e are equally short, and the first in the file is taken.
  EXPECT_EQ(Route(route), "c e(to_d)");
  EXPECT_TRUE(log.Contains(" 02)\te [to_d]"));
  route.clear();
  // Returning false refuses an exit. It reads item without a null check, which holds here because
  // both exits of c have one.
  auto refuseToD = [](const hom::ItemInfo* item, const hom::RoomInfo*, void*) { return item->name != "to_d"; };
  ASSERT_TRUE(graph.TraceRoomPath("c", "e", route, refuseToD, nullptr));
  EXPECT_EQ(Route(route), "c e(to_a)");

  route.clear();
  // A route from a room to itself counts as a failure, as does one from e, which has no exits.
  EXPECT_FALSE(graph.TraceRoomPath("a", "a", route, nullptr, nullptr));
  EXPECT_FALSE(graph.TraceRoomPath("e", "a", route, nullptr, nullptr));
  EXPECT_TRUE(log.Contains("   --- === Room tracing FAILED !! === ---"));
  EXPECT_TRUE(route.empty());
}

TEST_F(RoomGraphTest, AFirstTraceCrawlsOnceAndLaterTracesReuseTheGraph) {
  World(kItems);
  hom::HOMRoomCrawler graph;
  std::vector<hom::HOMRoomCrawler::Step> route;
  LogCapture log;
  ASSERT_TRUE(graph.TraceRoomPath("e", "c", route, nullptr, nullptr));
  // Without the group nested, to_c_far leads nowhere, so the way from a to c has to go through b.
  EXPECT_EQ(Route(route), "e a(to_a) b(to_b) c(to_c)");
  EXPECT_FALSE(log.Contains("Starting Room Crawler")) << "the trace's own crawl is quiet";
  EXPECT_TRUE(graph.IsBuilt());
  route.clear();
  // d belongs to another sub-game and is still reached, so the crawl that a trace starts does not
  // keep to one sub-game. The start b differs from the first trace's and needs no new crawl.
  ASSERT_TRUE(graph.TraceRoomPath("b", "d", route, nullptr, nullptr));
  EXPECT_EQ(Route(route), "b c(to_c) d(to_d)");
  route.clear();
  // The scene of d has no layers and therefore no way out.
  EXPECT_FALSE(graph.TraceRoomPath("d", "a", route, nullptr, nullptr));
}

}  // namespace

}  // namespace room_test
