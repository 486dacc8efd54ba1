// The room loader: scene files parse into scene records with their defaults
// and warnings, badly formed layer names are reported when asked, a room's
// images are queued for the background loader, and room thumbnails come from
// sprites or from the scene's front layer and are cached.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "core/state_cache.h"
#include "hom/data/design_table.h"
#include "hom/data/room_data.h"
#include "hom/play/room/hom_room_loader.h"
#include "res/archive_fixture.h"
#include "res/resman.h"
#include "res/resource_file.h"
#include "ui/ui_manager.h"

namespace {

using hom::RoomScene;
using testing_util::LogCapture;

// The loader under test works on process-wide state: the screen size, the design tables, the room
// image cache and the script state cache. The fixture resets it around each test, so no test sees
// rooms, pictures or scripts left by the one before.
class RoomLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The size is fixed here because scenes without a usable size of their own take the screen's,
    // and the expected 1366 and 768 below come from this call.
    util::ScreenMetrics::Instance().Update(1366, 768);
    hom::DestroyDesignTables();
    hom::ClearRoomImageCache();
  }
  void TearDown() override {
    hom::DestroyDesignTables();
    hom::ClearRoomImageCache();
    // Several tests write different text under the same name, rooms/hall.lua. A script state kept
    // from an earlier test could answer for the new file.
    script::StateCache::Instance().ClearAndDisable();
    util::ScreenMetrics::Instance().Reset();
  }
  // Parses a scene script given as text.
  bool Parse(const std::string& text, RoomScene& scene, bool checkNames) {
    // Each call gets a fresh Lua state, so an Info or Layers global set by one case cannot show up
    // in the next. The state is closed before the caller looks at the scene, which therefore must
    // not point into it.
    script::LuaState* state = script::CreateLuaState(false);
    EXPECT_TRUE(script::RunScriptBuffer(text, "scene", state));
    const bool parsed = hom::ParseRoomScene(state, scene, checkNames);
    script::CloseLuaState(state);
    return parsed;
  }
  // Keeps the scene's layer order, so one comparison checks both which layers were kept and how
  // they are ordered.
  std::vector<std::string> Names(const RoomScene& scene) {
    std::vector<std::string> out;
    for (const auto& layer : scene.layers) out.push_back(layer.name);
    return out;
  }

  // As a member it exists before SetUp runs and until after TearDown, so files may be written from
  // either fixture's SetUp or from a test body.
  testing_util::DataRoot root_;
};

TEST_F(RoomLoaderTest, InfoGivesTheSceneSizeWithTheScreenAsDefault) {
  struct Case {
    const char* info;
    int32_t width, height;
  };
  // Width and height fall back separately: Width = 0 with Height = 700 gives 1366 by 700, and
  // Width = 2000 with Height = -3 gives 2000 by 768.
  const Case cases[] = {
      {"", 1366, 768},                                     // no Info
      {"Info = 5", 1366, 768},                             // not a table
      {"Info = { Width = 0, Height = 700 }", 1366, 700},   // below 1: the screen's
      {"Info = { Width = 2000, Height = -3 }", 2000, 768},
      {"Info = { Width = 1600, Height = 900 }", 1600, 900},
  };
  for (const Case& c : cases) {
    RoomScene scene;
    EXPECT_TRUE(Parse(c.info, scene, false)) << c.info;
    EXPECT_EQ(scene.width, c.width) << c.info;
    EXPECT_EQ(scene.height, c.height) << c.info;
    EXPECT_TRUE(scene.layers.empty());
  }
  // Without a script state the parse returns false and leaves the scene as it was. The 7 is a
  // marker that neither a default nor the screen size would produce.
  RoomScene untouched;
  untouched.width = 7;
  EXPECT_FALSE(hom::ParseRoomScene(nullptr, untouched, false));
  EXPECT_EQ(untouched.width, 7);
}

TEST_F(RoomLoaderTest, LayersAreReadInOrderAndNamelessOnesSkipped) {
  LogCapture log;
  RoomScene scene;
  ASSERT_TRUE(Parse(R"(
    Layers = {
      { Name = "bg", Image = "hall/bg.png", BlendMode = "BlendMode.MULTIPLY", X = 1, Y = 2, Width = 1366,
        Height = 768, ImageWidth = 2048, ImageHeight = 1024, LayerID = 4, Localized = 1 },
      { Image = "nameless.png" },
      "not a table",
      { Name = "lamp[sprite]" },
    })", scene, false));
  EXPECT_EQ(Names(scene), (std::vector<std::string>{"bg", "lamp[sprite]"}));
  // Two of the four entries are dropped, but the message is expected only once between them.
  EXPECT_EQ(log.Count("Nameless item found in room!!"), 1u);
  const hom::RoomSceneLayer& bg = scene.layers[0];
  EXPECT_EQ(bg.image, "hall/bg.png");
  EXPECT_EQ(bg.blendMode, "BlendMode.MULTIPLY");
  EXPECT_EQ(bg.x, 1);
  EXPECT_EQ(bg.y, 2);
  EXPECT_EQ(bg.width, 1366);
  EXPECT_EQ(bg.height, 768);
  EXPECT_EQ(bg.imageWidth, 2048);
  EXPECT_EQ(bg.imageHeight, 1024);
  EXPECT_EQ(bg.layerId, 4);
  // The script gives the number 1, not true, and the flag still has to come out set.
  EXPECT_TRUE(bg.localized);
  EXPECT_TRUE(bg.fromScene);
  const hom::RoomSceneLayer& lamp = scene.layers[1];
  // Fields the script leaves out read as zero or false, as this layer gives nothing but its name.
  EXPECT_EQ(lamp.width, 0);
  EXPECT_FALSE(lamp.localized);
  EXPECT_TRUE(lamp.fromScene);
}

TEST_F(RoomLoaderTest, PicturesLargerThanTheirImagesAreReportedAndKept) {
  LogCapture log;
  RoomScene scene;
  ASSERT_TRUE(Parse(R"(Layers = { { Name = "wide", Width = 1200, ImageWidth = 1024, Height = 900, ImageHeight = 512 } })",
                    scene, false));
  // Both sides are too large (1200 over 1024, 900 over 512), yet this is only a warning: the layer
  // stays in the scene, and each side gets its own line.
  EXPECT_EQ(scene.layers.size(), 1u);
  EXPECT_TRUE(log.Contains("wide: Width = 1200 is greater than ImageWidth = 1024. Is this correct?", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("wide: Height = 900 is greater than ImageHeight = 512. Is this correct?", MSG_BADDATA));
}

TEST_F(RoomLoaderTest, NameChecksReportBadlyFormedNamesWhenAsked) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
  };
  // One name can break several rules, and the lines are expected in this order: the first name
  // gives three. The word copy is found in either case, after a space or an underscore. The last
  // name, with its brackets paired and the closing one at the end, gives none.
  const Case cases[] = {
      {"old__chest copy",
       {"old__chest copy: Double underscore detected in name!!", "old__chest copy: Space detected in name!!",
        "old__chest copy: Item copy name detected!!"}},
      {"_lamp", {"_lamp: Leading underscore detected in name!!"}},
      {"lamp_", {"lamp_: Trailing underscore detected in name!!"}},
      {"lamp_Copy", {"lamp_Copy: Item copy name detected!!"}},
      {"door[sprite", {"door[sprite: Missing close bracket detected!!"}},
      {"door[sprite]x", {"door[sprite]x: Closing bracket is not the last character of item name!!"}},
      {"doorsprite]", {"doorsprite]: Missing opening bracket detected!!"}},
      {"door[sprite:a]", {}},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("Layers = { { Name = \"") + c.name + "\" } }";
    {
      // This capture lives only in the inner block, so it is gone before the second parse of the
      // same name starts its own.
      LogCapture log;
      RoomScene scene;
      ASSERT_TRUE(Parse(text, scene, true));
      EXPECT_EQ(scene.layers.size(), 1u) << c.name;
      std::vector<std::string> got;
      for (const auto& line : log.Lines())
        if (line.level == MSG_BADDATA) got.push_back(line.text);
      // The sizes must agree before the loop below, which indexes the expected lines by the
      // position of the logged ones.
      ASSERT_EQ(got.size(), c.lines.size()) << c.name;
      for (size_t i = 0; i < got.size(); ++i) EXPECT_NE(got[i].find(c.lines[i]), std::string::npos) << got[i];
    }
    LogCapture quiet;
    RoomScene scene;
    ASSERT_TRUE(Parse(text, scene, false));
    EXPECT_FALSE(quiet.Contains("detected"));
  }
}

TEST_F(RoomLoaderTest, LoadRoomSceneGoesThroughTheScriptCache) {
  root_.Write("rooms/hall.lua", "Info = { Width = 1366, Height = 768 } Layers = { { Name = 'bg' } }");
  RoomScene scene;
  EXPECT_TRUE(hom::LoadRoomScene("rooms/hall.lua", scene, false));
  EXPECT_EQ(Names(scene), (std::vector<std::string>{"bg"}));
  // A scene file that is not there makes the load fail, unlike a script without Info or Layers,
  // which parses to an empty scene and returns true.
  RoomScene missing;
  EXPECT_FALSE(hom::LoadRoomScene("rooms/none.lua", missing, false));
}

// A background loader that writes down what it is asked.
class FakeLoader : public hom::RoomPrecacheLoader {
 public:
  // This question is not written down, so a disabled loader that is merely asked leaves the call
  // list empty.
  bool IsEnabled() override { return enabled; }
  // With a null list the line is the bare "cancel"; with a list the kept groups follow, as in
  // "cancel hall garden".
  void CancelQueuedExcept(const std::vector<std::string>* keep) override {
    std::string line = "cancel";
    if (keep)
      for (const auto& g : *keep) line += " " + g;
    calls.push_back(line);
  }
  void QueueFiles(const std::vector<std::string>& names, const std::string& group) override {
    std::string line = "queue " + group + ":";
    for (const auto& n : names) line += " " + n;
    calls.push_back(line);
  }
  void QueueFilesFirst(const std::vector<std::string>& names, const std::string& group) override {
    std::string line = "first " + group + ":";
    for (const auto& n : names) line += " " + n;
    calls.push_back(line);
  }
  // A plain substring match that keeps the archive's order. The extensions are written down but
  // filter nothing, so "rooms/hall" finds rooms/hall.png and rooms/hall.dds and passes over
  // rooms/garden.png.
  void FindFiles(std::vector<std::string>& out, const std::string& text, const std::string& extensions) override {
    calls.push_back("find " + text + " " + extensions);
    for (const auto& f : archive)
      if (f.find(text) != std::string::npos) out.push_back(f);
  }
  bool enabled = true;
  // All requests share this one list, so the tests can check their order across the different
  // methods.
  std::vector<std::string> calls;
  std::vector<std::string> archive;
};

class RoomPrecacheTest : public RoomLoaderTest {
 protected:
  // The base SetUp comes first because it drops the design tables; the room records are loaded
  // last, once the files they come from are written.
  void SetUp() override {
    RoomLoaderTest::SetUp();
    // The installed loader is a member of this fixture, so TearDown has to take it out again
    // before the fixture is destroyed, or later precaching would reach a dead object.
    hom::RoomPrecacheLoader::Install(&loader_);
    ui::UIManager::Instance().SetLanguage("German");
    // The rooms cover different cases: cellar's scene has no folder in its path, and attic names a
    // scene file that is never written.
    root_.Write("infos/room.lua", R"(Room = {
        { Name = "hall", File = "rooms/hall.lua" },
        { Name = "garden", File = "rooms/garden.lua" },
        { Name = "cellar", File = "cellar.lua" },
        { Name = "attic", File = "rooms/attic.lua" } })");
    root_.Write("rooms/hall.lua", R"(Layers = {
        { Name = "sign", Image = "sign.png", Localized = true },
        { Name = "bg", Image = "bg.png" },
        { Name = "empty" } })");
    root_.Write("rooms/garden.lua", "Layers = { { Name = 'grass', Image = 'garden/grass.png' } }");
    root_.Write("cellar.lua", "Layers = { { Name = 'barrel', Image = 'barrel.png' } }");
    hom::RoomData::Instance()->Load();
  }
  void TearDown() override {
    hom::RoomPrecacheLoader::Install(nullptr);
    ui::UIManager::Instance().SetLanguage("");
    RoomLoaderTest::TearDown();
  }
  FakeLoader loader_;
};

TEST_F(RoomPrecacheTest, ARoomQueuesItsLayerImagesAndItsOwnArchiveImages) {
  loader_.archive = {"rooms/hall.png", "rooms/hall.dds", "rooms/garden.png"};
  // The localized sign.png goes under the language folder, while bg.png goes under the folder of
  // the scene file. The layer without an image adds nothing. The archive is then searched for the
  // scene's path without its extension.
  hom::PrecacheRoom("hall", false);
  EXPECT_EQ(loader_.calls, (std::vector<std::string>{"queue hall: German/sign.png rooms/bg.png",
                                                      "find rooms/hall dds|png|dds|tga",
                                                      "queue hall: rooms/hall.png rooms/hall.dds"}));
  loader_.calls.clear();
  hom::PrecacheRoom("nowhere", true);  // no record: only the cancel
  EXPECT_EQ(loader_.calls, (std::vector<std::string>{"cancel"}));
  loader_.calls.clear();
  // No folder: the images and the room's own archive images stand in the
  // data folder, never at the file system's root.
  loader_.archive = {"cellar.dds", "rooms/hall.png"};
  hom::PrecacheRoom("cellar", false);
  EXPECT_EQ(loader_.calls, (std::vector<std::string>{"queue cellar: barrel.png", "find cellar dds|png|dds|tga",
                                                     "queue cellar: cellar.dds"}));
  loader_.calls.clear();
  // A room whose scene is not there yet is read ahead without a word: it
  // is told when the player enters it.
  {
    LogCapture log;
    loader_.archive = {"rooms/attic.png"};
    hom::PrecacheRoom("attic", false);
    EXPECT_EQ(loader_.calls,
              (std::vector<std::string>{"find rooms/attic dds|png|dds|tga", "queue attic: rooms/attic.png"}));
    EXPECT_FALSE(log.Contains("attic.lua")) << "nothing logged of the missing scene";
  }
  loader_.calls.clear();
  // A disabled loader must get no request at all, not even the cancel that the true argument would
  // otherwise bring.
  loader_.enabled = false;
  hom::PrecacheRoom("hall", true);
  hom::PrecacheRooms({"hall"}, true);
  EXPECT_TRUE(loader_.calls.empty());
}

// One cancel names the whole list before anything is queued. A cancel for each room in turn would
// throw away what was just queued for the room before it.
TEST_F(RoomPrecacheTest, PrecachingAListCancelsTheOtherGroupsFirst) {
  hom::PrecacheRooms({"hall", "garden"}, true);
  ASSERT_GE(loader_.calls.size(), 3u);
  EXPECT_EQ(loader_.calls[0], "cancel hall garden");
  EXPECT_EQ(loader_.calls[1], "queue hall: German/sign.png rooms/bg.png");
  // Index 2 is the hall's archive search, which finds nothing in the empty archive and so queues
  // nothing more. The garden therefore starts at 3.
  EXPECT_EQ(loader_.calls[3], "queue garden: rooms/garden/grass.png");
  loader_.calls.clear();
  hom::PrecacheRooms({"garden"}, false);
  EXPECT_EQ(loader_.calls.front(), "queue garden: rooms/garden/grass.png");
}

// A texture made from a file, as the renderer's pictures are.
class MadeTexture : public res::TZKResourceFile {
 public:
  void OnFileLoaded() override { state_ = kReady; }
  void Release() override { state_ = kReleased; }
  static res::TZKResourceFile* Create() { return new MadeTexture; }
};

TEST_F(RoomPrecacheTest, APictureWhoseTextureIsStillMadeIsNotReadAhead) {
  // Ties the extension used by this test's pictures to the class above, so that Get can make one.
  res::ResMan::Instance().RegisterExtension("made", &MadeTexture::Create);
  root_.Write("rooms/hall.lua", "Layers = { { Name = 'bg', Image = 'bg.made' }, { Name = 'lamp', Image = 'lamp.made' } }");
  testing_util::InTempFolder disk;  // where the resource manager reads
  disk.Dir().Write("rooms/lamp.made", "lamp");
  // Get makes the lamp's texture and bg's is never asked for, so only bg should still need reading
  // ahead.
  ASSERT_NE(res::ResMan::Instance().Get("rooms/lamp.made"), nullptr);
  hom::PrecacheRoom("hall", false);
  EXPECT_EQ(loader_.calls.front(), "queue hall: rooms/bg.made");
  // A room about to be entered asks for its scene's pictures not made, and
  // only those, before every other room's.
  loader_.calls.clear();
  hom::PrecacheRoomFirst("hall");
  // A room without a record adds no line, as the single expected entry shows.
  hom::PrecacheRoomFirst("nowhere");
  EXPECT_EQ(loader_.calls, (std::vector<std::string>{"first hall: rooms/bg.made"}));
  // Once released (its room gave it back), it is read ahead again.
  res::ResMan::Instance().ReleaseResource("rooms/lamp.made");
  loader_.calls.clear();
  hom::PrecacheRoom("hall", false);
  EXPECT_EQ(loader_.calls.front(), "queue hall: rooms/bg.made rooms/lamp.made");

}

// The front layer is the one with the highest LayerID among those with an image and sizes. IDs 12
// and 9 lack one or the other, so 7 wins, and of the two layers with 7 the first in the file is
// taken.
TEST_F(RoomLoaderTest, ThumbnailsComeFromTheFrontLayerAndAreCached) {
  root_.Write("infos/room.lua", R"(Room = { { Name = "hall", File = "rooms/hall.lua" }, { Name = "attic", File = "rooms/attic.lua" } })");
  root_.Write("rooms/hall.lua", R"(Layers = {
      { Name = "back", Image = "hall/back.png", Width = 10, Height = 10, ImageWidth = 16, ImageHeight = 16, LayerID = 3 },
      { Name = "front", Image = "hall/front.png", Width = 1000, Height = 600, ImageWidth = 1024, ImageHeight = 1024, LayerID = 7 },
      { Name = "tie", Image = "hall/tie.png", Width = 8, Height = 8, ImageWidth = 8, ImageHeight = 8, LayerID = 7 },
      { Name = "noimage", Width = 8, Height = 8, ImageWidth = 8, ImageHeight = 8, LayerID = 9 },
      { Name = "nosize", Image = "hall/x.png", LayerID = 12 } })");
  root_.Write("rooms/attic.lua", R"(Layers = { { Name = "plain", Image = "a.png" } })");
  hom::RoomData::Instance()->Load();
  std::string path;
  // The minimum starts at 9 so that the zero expected below proves it was written.
  math::Vec2 uvMin{9.0f, 9.0f}, uvMax;
  ASSERT_TRUE(hom::GetRoomImage("hall", path, hom::kRoomThumbnail, &uvMin, &uvMax));
  EXPECT_EQ(path, "rooms/hall/front.png");
  EXPECT_EQ(uvMin.x, 0.0f);
  // The corner is the shown part over the stored picture: 1000 / 1024 = 0.9765625 and 600 / 1024 =
  // 0.5859375.
  EXPECT_FLOAT_EQ(uvMax.x, 0.9765625f);
  EXPECT_FLOAT_EQ(uvMax.y, 0.5859375f);
  // The second answer is the cached one: the scene is not read again.
  root_.Write("rooms/hall.lua", "error('read again')");
  // The script cache is emptied too, so it cannot hide a second read: running the rewritten file
  // would raise its error.
  script::StateCache::Instance().ClearAndDisable();
  std::string again;
  ASSERT_TRUE(hom::GetRoomImage("hall", again, hom::kRoomThumbnail, nullptr, nullptr));
  EXPECT_EQ(again, "rooms/hall/front.png");
  // Without a layer that has an image and its sizes, without a record, and
  // for icons and previews that no sprite provides: nothing.
  EXPECT_FALSE(hom::GetRoomImage("attic", path, hom::kRoomThumbnail, nullptr, nullptr));
  EXPECT_FALSE(hom::GetRoomImage("cellar", path, hom::kRoomThumbnail, nullptr, nullptr));
  // The hall's thumbnail is cached by now, yet the icon and the preview still fail, so an answer
  // for one kind must not serve another.
  EXPECT_FALSE(hom::GetRoomImage("hall", path, hom::kRoomIcon, nullptr, nullptr));
  EXPECT_FALSE(hom::GetRoomImage("hall", path, hom::kRoomPreview, nullptr, nullptr));
  // A language change forgets the cache.
  hom::ClearRoomImageCache();
  EXPECT_FALSE(hom::FindCachedRoomImage("hall", path, hom::kRoomThumbnail, nullptr, nullptr));
}

}  // namespace
