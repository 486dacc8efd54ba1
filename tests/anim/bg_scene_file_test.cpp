// Background scene files: reading every part of the table "BGScene", the
// defaults and fallbacks, converting a file made for another screen, and
// writing a scene so that it reads back as it was.

#include <gtest/gtest.h>

#include <string>

#include "anim/biped_instance.h"
#include "anim/game_base.h"
#include "common/log_capture.h"
#include "core/screen_metrics.h"
#include "core/write_lua.h"
#include "scene_fixture.h"

namespace {

using anim_test::ExpectVec;
using anim_test::ReadFile;
using background::BGBiped;
using background::BGDecal;
using background::BGPartSys;
using background::BGSoftbody;
using background::BGVAnim;
using scene_test::BGElement;
using scene_test::BGScene;
using scene_test::SceneTest;
using scene_test::Vec2;
using scene_test::WriteFile;

class SceneFileTest : public SceneTest {};

// Every element kind, with tricky text in an ID.
const char* kEveryKind = R"(
BGScene = {
  Info = { Width = 2, Height = 1, TileSize = { 0.25, 0.5 }, OrigWidth = 800, OrigHeight = 600 },
  BackgroundTiles = { { Img = 'red.png', x = 1, y = 0, Rot = 2 } },
  Background = {
    { Type = 'decal', Pos = { 0.1, 0.2 }, Size = { 0.3, 0.1 }, Sort = -2, ID = 'say "hi"\\ back\nslash\1',
      SpriteImg = 'red.png', Alpha = 0.5 },
    { Type = 'UVDecal', Pos = { 0.2, 0.2 }, Size = { 0.1, 0.1 }, Dir = { 0.1, -0.2 }, Additive = true, ID = 'uv' },
    { Type = 'bobdecal', Size = { 0.1, 0.1 }, Dir = { 0, 0.3 }, Rotation = 45, ID = 'bob', SpriteImg = 'green.png' },
    { Type = 'rotdecal', Size = { 0.1, 0.1 }, Dir = { 0.5, 0 }, Sort = 3, ID = 'rot' },
    { Type = 'glowdecal', Size = { 0.1, 0.1 }, ID = 'glow', Sort = -1 },
    { Type = 'pandecal', Pos = { 0.5, 0.5 }, Size = { 0.1, 0.1 }, Dir = { 0.1, 0 }, ID = 'pan' },
    { Type = 'partsys', Pos = { 0.4, 0.4 }, Size = { 0.2, 0.1 }, PartSys = 'fx.p2d', StartTime = 2, Sort = 1, ID = 'fx' },
    { Type = 'vanim', Pos = { 0.6, 0.6 }, Size = { 0.5, 0.5 }, AnimName = 'scene_square', Flipped = true, ID = 'va' },
    { Type = 'biped', Pos = { 0.7, 0.7 }, Biped = 'scene_walk', Flipped = 1, ID = 'walk' },
    { Type = 'softbody', Pos = { 0.3, 0.8 }, Size = { 0.2, 0.2 }, Softbody = 'cloth.sbd', Alpha = 0.25, Additive = 1, ID = 'cloth' },
    { Type = 'VFXDrop', Pos = { 0.9, 0.1 }, Size = { 0.05, 0.05 }, Sort = -4, ID = 'drops' },
  },
  Paths = { { ID = 3, Nodes = { { 0.1, 0.2 }, { 0.3, 0.4 }, { 0.5, 0.2 } } } },
  Waypoints = { { Pos = { 0.5, 0.5 }, ID = 7 }, { Pos = { 0.25, 0.75 } } },
}
)";

TEST_F(SceneFileTest, ASceneIsSavableAsAGameBaseThatKeepsTheDefaultTypeName) {
  BGScene scene;
  editor::GameBase& savable = scene;
  EXPECT_EQ(savable.GetTypeName(), "gamebase");
  EXPECT_TRUE(savable.Clear());
}

TEST_F(SceneFileTest, EveryElementKindAndDecalIsReadAndWrittenBackUnchanged) {
  auto scene = Read(kEveryKind);
  ASSERT_EQ(scene->GetBackList().size() + scene->GetFrontList().size(), 11u);
  EXPECT_EQ(scene->GetBackList().size(), 3u);  // the negative Sorts: decal, glow, drops
  // Each list in ascending Sort.
  EXPECT_EQ(scene->GetBackList()[0]->id, "drops");
  EXPECT_EQ(scene->GetBackList()[2]->id, "glow");
  EXPECT_EQ(scene->GetFrontList().back()->id, "rot");

  BGDecal* decal = dynamic_cast<BGDecal*>(scene->GetBackList()[1].get());
  ASSERT_TRUE(decal);
  EXPECT_EQ(decal->id, "say \"hi\"\\ back\nslash\1");
  EXPECT_EQ(decal->imageName, "red.png");
  EXPECT_FLOAT_EQ(decal->alpha, 0.5f);
  EXPECT_EQ(Find(*scene, "uv")->kind, background::kKindUVDecal);  // type names ignore case
  EXPECT_TRUE(FindAs<BGDecal>(*scene, "uv")->additive);
  EXPECT_EQ(Find(*scene, "drops")->kind, background::kKindCustom);
  EXPECT_EQ(Find(*scene, "drops")->GetTypeName(), "VFXDrop");
  EXPECT_FLOAT_EQ(FindAs<BGPartSys>(*scene, "fx")->GetStartTime(), 2.0f);
  EXPECT_TRUE(FindAs<BGVAnim>(*scene, "va")->instance.unmirrored);
  ASSERT_TRUE(FindAs<BGBiped>(*scene, "walk")->instance);
  EXPECT_TRUE(FindAs<BGBiped>(*scene, "walk")->instance->IsMirrored());
  EXPECT_FLOAT_EQ(FindAs<BGSoftbody>(*scene, "cloth")->alpha, 0.25f);
  ASSERT_EQ(scene->GetPaths().size(), 1u);
  EXPECT_EQ(scene->GetPaths()[0]->spline.GetNodeCount(), 3);
  ASSERT_EQ(scene->GetWaypoints().size(), 2u);
  EXPECT_EQ(scene->GetWaypoints()[0]->id, 1);  // the lowest free ID, sorted first
  ASSERT_TRUE(scene->GetTile(1, 0));
  EXPECT_EQ(scene->GetTile(1, 0)->imageName, "red.png");
  EXPECT_EQ(scene->GetTile(1, 0)->rotation, 2);

  ASSERT_TRUE(scene->Save("first.lua"));
  const std::string first = ReadFile("first.lua");
  BGScene again;
  ASSERT_TRUE(again.Load("first.lua"));
  ASSERT_TRUE(again.Save("second.lua"));
  EXPECT_EQ(ReadFile("second.lua"), first);
  EXPECT_EQ(Find(again, "say \"hi\"\\ back\nslash\1") != nullptr, true) << "the ID survives the file";

  // The file's form: text escaped so that it loads, the screen size it was
  // made for, the tables that are always there.
  EXPECT_NE(first.find("ID = \"say \\\"hi\\\"\\\\ back\\nslash\\001\","), std::string::npos) << first;
  EXPECT_NE(first.find("OrigWidth = 800,"), std::string::npos);
  EXPECT_NE(first.find("Type = \"VFXDrop\","), std::string::npos);
  EXPECT_NE(first.find("{0.100000,0.200000},"), std::string::npos) << "path nodes as raw lines";
  EXPECT_EQ(first.rfind("}\n"), first.size() - 2) << "BGScene closes without a comma";
}

TEST_F(SceneFileTest, WritingFollowsTheListsAndLeavesOutEmptyOptionalTables) {
  auto scene = Read("BGScene = { Info = { Width = 0, Height = 0, Min = { 0.25, 0 }, Max = { 2, 1 } },"
                    "  Background = { { Type = 'decal', Sort = -1, ID = 'back' }, { Type = 'decal', ID = 'front' },"
                    "                 { Type = 'biped', Biped = '', ID = 'empty' } } }");
  ASSERT_TRUE(scene->Save("out.lua"));
  const std::string text = ReadFile("out.lua");
  EXPECT_EQ(text.find("Waypoints"), std::string::npos);
  EXPECT_EQ(text.find("BackgroundTiles"), std::string::npos);
  EXPECT_NE(text.find("Paths =\n"), std::string::npos);
  // The front list first; a biped without instance writes no Flipped key.
  EXPECT_LT(text.find("\"front\""), text.find("\"back\""));
  EXPECT_EQ(text.find("Flipped"), std::string::npos);
  // Bounds survive a scene without grid.
  BGScene again;
  ASSERT_TRUE(again.Load("out.lua"));
  ExpectVec(again.boundsMin, 0.25f, 0.0f);
  ExpectVec(again.boundsMax, 2.0f, 1.0f);
  EXPECT_FALSE(again.HasTiles());
}

TEST_F(SceneFileTest, TheGridComesFromInfoOrFromTheBackgroundImage) {
  // Without Info: no tiles.
  EXPECT_FALSE(Read("BGScene = { }")->HasTiles());
  // Info without a size: 9 x 9 cells of 512 pixels.
  auto nine = Read("BGScene = { Info = { } }");
  ASSERT_TRUE(nine->HasTiles());
  EXPECT_EQ(nine->GetGridWidth(), 9);
  EXPECT_EQ(nine->GetGridHeight(), 9);
  ExpectVec(nine->GetTileSize(), 512.0f / 800, 512.0f / 600);
  ExpectVec(nine->boundsMax, 9 * 512.0f / 800, 9 * 512.0f / 600);
  EXPECT_FALSE(nine->GetTile(8, 8)->sprite.HasImage());
  // Tiles without x and y fill the grid row by row.
  auto rows = Read("BGScene = { Info = { Width = 2, Height = 2 },"
                   "  BackgroundTiles = { { Img = 'red.png' }, { Img = 'green.png' }, { Img = 'blue.png', Rot = 1 } } }");
  EXPECT_EQ(rows->GetTile(1, 0)->imageName, "green.png");
  EXPECT_EQ(rows->GetTile(0, 1)->imageName, "blue.png");
  EXPECT_EQ(rows->GetTile(0, 1)->sprite.orientation, 1u);
  EXPECT_TRUE(rows->GetTile(0, 0)->sprite.HasImage());
  // An own image shows one texel less on each side.
  ExpectVec(rows->GetTile(0, 0)->sprite.uv1, 1.0f / 16, 1.0f / 8);
  ExpectVec(rows->GetTile(0, 0)->sprite.uv2, 1.0f - 1.0f / 16, 1.0f - 1.0f / 8);
  // A background image wins over everything the grid said.
  auto single = Read("BGScene = { Info = { BackgroundImg = 'red.png', Width = 4, Height = 3 },"
                     "  BackgroundTiles = { { Img = 'green.png' } } }");
  EXPECT_EQ(single->GetGridWidth(), 1);
  EXPECT_EQ(single->GetGridHeight(), 1);
  EXPECT_EQ(single->GetTile(0, 0)->imageName, "red.png");
  ExpectVec(single->boundsMax, 16.0f / 800, 8.0f / 600);
  // A background image that does not load leaves no tiles.
  testing_util::LogCapture log;
  EXPECT_FALSE(Read("BGScene = { Info = { BackgroundImg = 'missing.png' } }")->HasTiles());
}

TEST_F(SceneFileTest, GridsKeepTheirCellsWhenResizedAndRefuseSizesNoScreenShows) {
  auto scene = Read("BGScene = { Info = { Width = 2, Height = 2 },"
                    "  BackgroundTiles = { { Img = 'red.png' }, { Img = 'green.png', Rot = 3 } } }");
  // Grown by one column on the left: the old cells move right.
  scene->SetGrid(3, 2, {0.1f, 0.1f}, -1, 0);
  EXPECT_EQ(scene->GetTile(1, 0)->imageName, "red.png");
  EXPECT_EQ(scene->GetTile(2, 0)->imageName, "green.png");
  EXPECT_EQ(scene->GetTile(2, 0)->rotation, 3);
  EXPECT_EQ(scene->GetTile(2, 0)->column, 2);
  EXPECT_TRUE(scene->GetTile(2, 0)->sprite.HasImage());
  EXPECT_TRUE(scene->GetTile(0, 0)->imageName.empty());
  ExpectVec(scene->boundsMax, 0.3f, 0.2f);
  // Outside the grid nothing happens.
  scene->SetTile(3, 0, "blue.png", 0);
  scene->SetTile(-1, 0, "blue.png", 0);
  EXPECT_EQ(scene->GetTile(3, 0), nullptr);

  testing_util::LogCapture log;
  auto huge = Read("BGScene = { Info = { Width = 100000, Height = 100000 } }");
  EXPECT_FALSE(huge->HasTiles());
  EXPECT_TRUE(log.Contains("too large", MSG_BADDATA));
}

TEST_F(SceneFileTest, PathsAndWaypointsTakeFreeIdsInOrder) {
  auto scene = Read("BGScene = { Paths = { { ID = 5, Nodes = { { 0, 0 }, { 1, 1 } } }, { ID = 2, Nodes = { { 0, 1 } } },"
                    "  { ID = 9 }, 'skip' } }");
  ASSERT_EQ(scene->GetPaths().size(), 2u);  // an entry without Nodes adds nothing
  EXPECT_EQ(scene->GetPaths()[0]->id, 2);
  EXPECT_EQ(scene->GetLastPathId(), 5);
  // Paths read with ID -1 follow the last ID held before the read.
  WriteFile("more.lua", "BGScene = { Paths = { { Nodes = { { 0, 0 } } }, { ID = -1, Nodes = { { 1, 0 } } } } }");
  ASSERT_TRUE(scene->Load("more.lua"));
  ASSERT_EQ(scene->GetPaths().size(), 2u);
  EXPECT_EQ(scene->GetPaths()[0]->id, 6);
  EXPECT_EQ(scene->GetPaths()[1]->id, 7);
  EXPECT_EQ(scene->GetLastPathId(), 7);

  BGScene points;
  for (int id = 1; id <= 254; ++id) points.AddWaypoint({0, 0}, id);
  EXPECT_EQ(points.AddWaypoint({0.5f, 0.5f}, -1)->id, 254) << "all taken: 254 again";
  EXPECT_EQ(points.GetWaypoints().size(), 255u);
  EXPECT_EQ(points.FindWaypoint(17)->id, 17);
  BGScene gaps;
  gaps.AddWaypoint({0, 0}, 1);
  gaps.AddWaypoint({0, 0}, 3);
  EXPECT_EQ(gaps.AddWaypoint({0, 0}, -1)->id, 2);
  EXPECT_EQ(gaps.GetWaypoints()[1]->id, 2);
}

TEST_F(SceneFileTest, PathsAndWaypointsArePickedNearAPoint) {
  auto scene = Read("BGScene = { Paths = { { ID = 1, Nodes = { { 0.1, 0.5 }, { 0.9, 0.5 } } } },"
                    "  Waypoints = { { Pos = { 0.25, 0.25 }, ID = 2 } } }");
  EXPECT_EQ(scene->FindPathAt({0.5f, 0.51f}), scene->GetPaths()[0].get());
  EXPECT_EQ(scene->FindPathAt({0.5f, 0.52f}), nullptr) << "beyond 0.0125";
  EXPECT_FALSE(scene->RemovePathAt({0.5f, 0.6f}));
  EXPECT_TRUE(scene->RemovePathAt({0.5f, 0.5f}));
  EXPECT_TRUE(scene->GetPaths().empty());
  // Within 3 pixels each way, limits included.
  EXPECT_EQ(scene->RemoveWaypointAt({0.25f + 4.0f / 800, 0.25f}), nullptr);
  std::unique_ptr<background::BGWaypoint> taken = scene->RemoveWaypointAt({0.25f + 2.0f / 800, 0.25f - 2.0f / 600});
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->id, 2);
  EXPECT_TRUE(scene->GetWaypoints().empty());
  // A scrolled view changes nothing: the point is in scene space, as the waypoints are.
  scene->AddWaypoint({0.75f, 0.25f}, 3);
  scene->view = {0.3f, 0.1f};
  EXPECT_EQ(scene->RemoveWaypointAt({0.75f - 0.6f, 0.25f - 0.2f}), nullptr);
  taken = scene->RemoveWaypointAt({0.75f, 0.25f});
  ASSERT_TRUE(taken) << "found where it lies, whatever the view";
  EXPECT_EQ(taken->id, 3);
}

TEST_F(SceneFileTest, FilesThatDoNotRunOrHoldNoSceneAreHandledWithoutLoss) {
  auto scene = Read("BGScene = { Background = { { Type = 'decal', ID = 'kept' } } }");
  testing_util::LogCapture log;
  WriteFile("broken.lua", "BGScene = { Background = { ");
  EXPECT_FALSE(scene->Load("broken.lua"));
  EXPECT_TRUE(log.Contains("Unable to load Background broken.lua!", MSG_ERROR));
  EXPECT_NE(Find(*scene, "kept"), nullptr) << "a file that does not run changes nothing";
  EXPECT_FALSE(scene->Load("missing.lua"));
  EXPECT_NE(Find(*scene, "kept"), nullptr);
  // A file that runs without the table empties the scene.
  WriteFile("other.lua", "Something = {}");
  EXPECT_TRUE(scene->Load("other.lua"));
  EXPECT_EQ(Find(*scene, "kept"), nullptr);
  EXPECT_EQ(scene->GetName(), "other.lua");
}

// An entry that makes no element is left out with a line naming it, so
// that a scene which comes up short says why.
TEST_F(SceneFileTest, EntriesThatMakeNoElementAreNamedAndLeftOut) {
  testing_util::LogCapture log;
  auto scene = Read("BGScene = { Background = { 'text', { ID = 'untyped' }, { Type = '', ID = 'empty' },"
                    "  { Type = 'nonsense', ID = 'unknown' }, { Type = 'DECAL', ID = 'shouting' }, 7 } }");
  ASSERT_EQ(scene->GetFrontList().size(), 1u);
  EXPECT_EQ(scene->GetFrontList()[0]->id, "shouting");
  EXPECT_EQ(scene->GetFrontList()[0]->GetTypeName(), "decal");
  for (const char* line : {"element 1: is a string ('text'), not a table; the element is left out",
                           "element 2 ('untyped'): Type is a nil, not a kind's name; the element is left out",
                           "element 3 ('empty'): Type '' names no kind of element; the element is left out",
                           "element 4 ('unknown'): Type 'nonsense' names no kind of element; the element is left out",
                           "element 6: is a number (7), not a table; the element is left out"})
    EXPECT_TRUE(log.Contains(std::string("Background scene.lua, ") + line, MSG_BADDATA)) << line;
  size_t bad = 0;
  for (const auto& entry : log.Lines())
    if (entry.level < static_cast<uint32_t>(MSG_INIT)) ++bad;
  EXPECT_EQ(bad, 5u) << "one line an entry";
  EXPECT_EQ(background::KindFromName("Softbody"), background::kKindSoftbody);
  EXPECT_EQ(background::KindFromName("decals"), background::kKindNone);
  EXPECT_STREQ(background::KindName(11), "unknown");
  EXPECT_STREQ(background::KindName(6), "pandecal");
}

TEST_F(SceneFileTest, AFileMadeForAnotherScreenKeepsItsPixelsAboutTheCentre) {
  // Made for 400 x 300, shown on 800 x 600: sizes halve as fractions, and
  // positions move towards the centre.
  auto scene = Read("BGScene = { Info = { OrigWidth = 400, OrigHeight = 300, Width = 0, Height = 0 },"
                    "  Background = { { Type = 'decal', Pos = { 0, 0 }, Size = { 0.5, 0.5 }, ID = 'd' } } }");
  BGElement* d = Find(*scene, "d");
  ExpectVec(d->size, 0.25f, 0.25f);
  // Centre 0.25 scaled about 0.5: 0.375; minus half the new size.
  ExpectVec(d->position, 0.25f, 0.25f);
  // Only one axis differing converts both.
  auto oneAxis = Read("BGScene = { Info = { OrigWidth = 800, OrigHeight = 300, Width = 0, Height = 0 },"
                      "  Background = { { Type = 'decal', Size = { 0.5, 0.5 }, ID = 'd' } } }");
  ExpectVec(Find(*oneAxis, "d")->size, 0.5f, 0.25f);
  // Made for this screen: nothing changes, whatever the asset size was.
  auto same = Read("BGScene = { Info = { OrigWidth = 800, OrigHeight = 600, Width = 0, Height = 0 },"
                   "  Background = { { Type = 'decal', Pos = { 0.1, 0.3 }, Size = { 0.5, 0.25 }, ID = 'd' } } }");
  ExpectVec(Find(*same, "d")->position, 0.1f, 0.3f, 0.0f);
  // Every scene made sets the asset size to the screen's.
  EXPECT_FLOAT_EQ(util::ScreenMetrics::Instance().assetWidth, 800.0f);
  EXPECT_FLOAT_EQ(util::ScreenMetrics::Instance().assetHeight, 600.0f);
}

}  // namespace
