// The scene cache's pools, the registry of custom element kinds and the
// scene's editor key, which opens the editor only in developer mode.

#include <gtest/gtest.h>

#include "app/game_application.h"
#include "base/log.h"
#include "common/bare_app.h"
#include "common/log_capture.h"
#include "core/write_lua.h"
#include "editor/bg_editor.h"
#include "editor/ui_selection.h"
#include "ui/ui_manager.h"
#include "gfx/dd_man.h"
#include "scene_fixture.h"

namespace {

using anim_test::ExpectVec;
using background::BGSceneCache;
using scene_test::BGElement;
using scene_test::BGScene;
using scene_test::SceneTest;
using scene_test::Vec2;
using scene_test::WriteFile;

// A custom kind that counts what the scenes do with its elements.
struct Counts {
  int made = 0;
  // Raised in the destructor, so it shows when a scene or the cache really frees its elements.
  int deleted = 0;
  int reloads = 0;
};
// Global because the registry takes a plain function as creator, which has no other place to keep
// the counts. SetUp clears it for each test.
Counts gCounts;

// Stands in for a custom kind from outside the scene code. It draws nothing, and its constructor,
// destructor and ReloadImages only count, so a test can tell from gCounts what was done to scenes
// it no longer holds.
class CountedElement : public BGElement {
 public:
  explicit CountedElement(BGScene* owner) : BGElement(owner) { ++gCounts.made; }
  ~CountedElement() override { ++gCounts.deleted; }
  void Render(const Vec2& /*view*/, float /*scale*/) override {}
  void ReloadImages() override { ++gCounts.reloads; }
};

// Its address is also what the registry test compares, to see which registration was kept.
BGElement* MakeCounted(BGScene* scene) { return new CountedElement(scene); }

class SceneCacheTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    gCounts = Counts();
    // The registry outlives a single test, so this runs again for each one; repeats are ignored.
    // The null last argument means that the kind has no brush.
    CustomComponentFactory::Instance().Register("cache_test_counted", 0, &MakeCounted, nullptr);
    // One tile, one moving decal and one counted element: the first two show whether a reset
    // happened, the third how often the file was read.
    WriteFile("backgrounds/room.lua",
              "BGScene = { Info = { Width = 1, Height = 1 }, BackgroundTiles = { { Img = 'red.png' } },"
              "  Background = { { Type = 'pandecal', Pos = { 0.2, 0.3 }, Size = { 0.1, 0.1 }, Dir = { 0.5, 0 },"
              "                   ID = 'pan' }, { Type = 'cache_test_counted' } } }");
  }
  BGSceneCache& cache() { return BGSceneCache::Instance(); }
};

TEST_F(SceneCacheTest, ScenesAreReadOncePerCopyInUseAndComeBackReset) {
  BGScene* a = cache().Acquire("backgrounds/room.lua");
  BGScene* b = cache().Acquire("BACKGROUNDS/Room.lua");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(cache().GetRecordCount(), 1) << "names differing in case share one record";
  // The file holds one counted element, so two made means two separate reads, one for each scene
  // in use.
  EXPECT_EQ(gCounts.made, 2);

  BGScene::SetEditorMaker(&background::BGEditor::Open);
  // One second at Dir 0.5 takes the decal from 0.2 to about 0.7, well away from where it was read.
  a->Update(1.0f);
  ASSERT_TRUE(a->HasTiles());
  // A changed tile clock shows that the reset covers the tiles as well as the elements.
  a->GetTile(0, 0)->sprite.time = 3.0f;
  EXPECT_GT(Find(*a, "pan")->position.x, 0.2f);
  cache().Release(a);
  EXPECT_EQ(cache().FindRecord("backgrounds/room.lua")->pool.size(), 1u);
  // The next one of the file is the one given back, reset.
  BGScene* again = cache().Acquire("backgrounds/room.lua");
  // The pool is used before the file: the same pointer comes back while b is still out.
  EXPECT_EQ(again, a);
  EXPECT_EQ(gCounts.made, 2) << "not read again";
  ExpectVec(Find(*again, "pan")->position, 0.2f, 0.3f);
  EXPECT_FLOAT_EQ(again->GetTile(0, 0)->sprite.time, 0.0f);
  cache().Release(again);
  cache().Release(b);
  EXPECT_EQ(cache().FindRecord("backgrounds/room.lua")->pool.size(), 2u);
  // Both scenes are back in the pool by now, so dropping the records deletes them and their two
  // elements.
  cache().ReleaseAll();
  EXPECT_EQ(cache().GetRecordCount(), 0);
  EXPECT_EQ(gCounts.deleted, 2);
}

TEST_F(SceneCacheTest, AFileThatFailsIsNeverReadAgain) {
  testing_util::LogCapture log;
  // An empty name is turned away before a record is made, unlike a missing file, which leaves one
  // marked as failed.
  EXPECT_EQ(cache().Acquire(""), nullptr);
  EXPECT_EQ(cache().GetRecordCount(), 0);
  EXPECT_EQ(cache().Acquire("backgrounds/later.lua"), nullptr);
  EXPECT_TRUE(log.Contains("Unable to load Background backgrounds/later.lua!", MSG_ERROR));
  // The file is valid from here on, so the second refusal can only come from the record.
  WriteFile("backgrounds/later.lua", "BGScene = {}");
  // Without this the first attempt's message would still be found below.
  log.Clear();
  EXPECT_EQ(cache().Acquire("backgrounds/later.lua"), nullptr);
  EXPECT_FALSE(log.Contains("Unable to load Background")) << "the failure is remembered, not retried";
  EXPECT_FALSE(cache().FindRecord("backgrounds/later.lua")->loadedOk);
}

TEST_F(SceneCacheTest, ScenesTheCacheDoesNotKnowAreDeletedOnRelease) {
  // Null is accepted and leaves the cache as it was.
  cache().Release(nullptr);
  auto* loose = new BGScene();
  WriteFile("loose.lua", "BGScene = { Background = { { Type = 'cache_test_counted' } } }");
  // Loaded directly and not through Acquire, so the cache has no record to pool it under.
  ASSERT_TRUE(loose->Load("loose.lua"));
  cache().Release(loose);
  EXPECT_EQ(gCounts.deleted, 1);
  EXPECT_EQ(cache().GetRecordCount(), 0);
}

TEST_F(SceneCacheTest, ReloadingImagesReachesPooledScenesOnly) {
  WriteFile("backgrounds/other.lua", "BGScene = { Background = { { Type = 'cache_test_counted' } } }");
  BGScene* out = cache().Acquire("backgrounds/room.lua");
  BGScene* pooled = cache().Acquire("backgrounds/room.lua");
  BGScene* other = cache().Acquire("backgrounds/other.lua");
  cache().Release(pooled);
  cache().Release(other);
  // An empty name means every record: one pooled scene of the room and one of the other file. The
  // room's second scene is still out and is not reached.
  cache().ReloadImages("");
  EXPECT_EQ(gCounts.reloads, 2) << "both pooled scenes, not the one handed out";
  // The name is matched without regard to case, and adds just that file's one pooled scene.
  cache().ReloadImages("BACKGROUNDS/OTHER.LUA");
  EXPECT_EQ(gCounts.reloads, 3);
  cache().ReloadImages("backgrounds/unknown.lua");
  EXPECT_EQ(gCounts.reloads, 3);
  // Given back only now, so that it stayed out during all the reloads above.
  cache().Release(out);
}

TEST_F(SceneCacheTest, CustomKindsAreRegisteredOnceAndMadeWithTheirName) {
  CustomComponentFactory& kinds = CustomComponentFactory::Instance();
  const int before = kinds.GetCount();
  // A different hot key and a null creator make it visible if a repeat were to overwrite the first
  // entry.
  kinds.Register("cache_test_counted", 9, nullptr, nullptr);
  kinds.Register("CACHE_TEST_COUNTED", 9, nullptr, nullptr);
  EXPECT_EQ(kinds.GetCount(), before);
  EXPECT_EQ(kinds.Find("cache_test_counted")->creator, &MakeCounted) << "the first registration wins";
  vfx::RegisterBackgroundKinds();
  vfx::RegisterBackgroundKinds();
  const CustomComponentFactory::CreateComponentData* drops = kinds.Find("VFXDrop");
  ASSERT_TRUE(drops);
  EXPECT_EQ(drops->hotKey, 55);
  EXPECT_TRUE(drops->brushCreator);
  // Still the count taken at the start, although the drops kind was found. It must therefore have
  // been registered before this test read the count, and the two calls above added nothing.
  EXPECT_EQ(kinds.GetCount(), before);

  BGScene scene;
  // The lookup ignores case, but the element keeps the spelling it was asked for, as GetTypeName
  // shows.
  std::unique_ptr<BGElement> made(kinds.Create("Cache_Test_Counted", &scene));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->kind, background::kKindCustom);
  EXPECT_EQ(made->GetTypeName(), "Cache_Test_Counted");
  EXPECT_EQ(made->scene, &scene);
  EXPECT_EQ(kinds.Create("not_registered", &scene), nullptr);
  // Registered after the count checks, since a new name raises the count. A kind without a creator
  // can be registered but gives null when an element is asked for.
  kinds.Register("cache_test_no_creator", 0, nullptr, nullptr);
  EXPECT_EQ(background::CreateElement("cache_test_no_creator", &scene), nullptr);
  // A clone of a custom element is made by its registered name.
  std::unique_ptr<BGElement> clone(made->Clone());
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->kind, background::kKindCustom);
}

// The application as far as the editor key asks it: developer mode or not.
class CheatApp : public testing_util::BareApp {
 public:
  CheatApp(bool cheat) : BareApp(nullptr, "", "scene_test.log"), cheat_(cheat) {}
  // The editor key asks the running application this, so each test picks its mode by the
  // application it makes.
  bool IsCheatMode() override { return cheat_; }

 private:
  bool cheat_;
};

class SceneEditorKeyTest : public SceneCacheTest {
 protected:
  // The application goes first, then the log is closed, and only then does the base fixture clean
  // up.
  void TearDown() override {
    app_.reset();
    util::Log::Instance().Close();
    SceneCacheTest::TearDown();
  }
  std::unique_ptr<CheatApp> app_;
};

TEST_F(SceneEditorKeyTest, TheEditorKeyOpensTheEditorOnlyInDeveloperMode) {
  BGScene::SetEditorMaker(&background::BGEditor::Open);
  BGScene scene;
  // Unequal, non-zero values, so the check on the editor's grid shows that they came from this
  // scene.
  scene.gridOrigin = {0.1f, 0.2f};
  // No application: no developer mode.
  EXPECT_FALSE(scene.OnKeyDown(BGScene::kEditorKey));
  EXPECT_EQ(scene.GetEditor(), nullptr);
  app_ = std::make_unique<CheatApp>(false);
  EXPECT_FALSE(scene.OnKeyDown(BGScene::kEditorKey));
  EXPECT_EQ(scene.GetEditor(), nullptr);
  // Destroyed before the next one is made; assigning over it would construct the new application
  // while the old one still existed.
  app_.reset();

  app_ = std::make_unique<CheatApp>(true);
  EXPECT_FALSE(scene.OnKeyDown(65)) << "other keys open nothing";
  EXPECT_TRUE(scene.OnKeyDown(BGScene::kEditorKey));
  auto* editor = dynamic_cast<background::BGEditor*>(scene.GetEditor());
  ASSERT_TRUE(editor);
  ExpectVec(editor->GetGridOrigin(), 0.1f, 0.2f);
  // The step is 32 pixels on the 800 x 600 screen: 0.04 across and about 0.053 down.
  ExpectVec(editor->GetGridStep(), 32.0f / 800, 32.0f / 600);
  EXPECT_TRUE(editor->HasBrush("VFXDrop")) << "every custom kind's brush";
  EXPECT_FALSE(editor->HasBrush("cache_test_counted")) << "a kind without brush";
  // The drops brush's hot key reaches the editor; without the editor
  // framework's drops brush plugged in, it makes none.
  EXPECT_TRUE(scene.OnKeyDown(55));
  // The key counts as handled even though no brush came of it.
  EXPECT_EQ(editor->GetBrush(), nullptr);
  // Input reaches the open editor; the picker hides the front list.
  EXPECT_FALSE(scene.OnMouseDown(0, {0.5f, 0.5f}));
  // A text picker on a panel of the editors' picker name.
  ui::UIWidget* pickerPanel = ui::UIManager::Instance().CreatePanel(editor::TextSelect::kPanelName);
  ASSERT_NE(pickerPanel, nullptr);
  // The panel has to exist by now, as the picker is built on it.
  editor->OpenTextSelect(nullptr, "Test");
  ASSERT_TRUE(editor->IsPickerVisible());
  WriteFile("one.lua", "BGScene = { Background = { { Type = 'decal', Size = { 0.1, 0.1 }, SpriteImg = 'red.png' } } }");
  ASSERT_TRUE(scene.Load("one.lua"));
  // Loads the decal's image. Otherwise the empty draw list below could come from a missing picture
  // and not from the picker.
  scene.Update(0.0f);
  Device().ClearRecord();
  scene.RenderForeground(1.0f);
  EXPECT_TRUE(Device().Draws().empty());
  editor->TogglePicker();
  scene.RenderForeground(1.0f);
  // The same call now draws the decal, which shows that the open picker alone had held it back.
  EXPECT_EQ(Device().Draws().size(), 1u);
  // The picker goes before the panel it stands on.
  editor->DeletePicker();
  ui::UIManager::Instance().RemovePanel(pickerPanel, true);
  // The key again closes it; so does a reset.
  EXPECT_TRUE(scene.OnKeyDown(BGScene::kEditorKey));
  EXPECT_EQ(scene.GetEditor(), nullptr);
  // Opened once more, so that the reset has an editor to close.
  scene.OnKeyDown(BGScene::kEditorKey);
  ASSERT_NE(scene.GetEditor(), nullptr);
  scene.Reset();
  EXPECT_EQ(scene.GetEditor(), nullptr);
  // Without a maker the key opens nothing.
  BGScene::SetEditorMaker(nullptr);
  // The maker is static and stays null after this test, so a test that needs the editor has to set
  // it first.
  scene.OnKeyDown(BGScene::kEditorKey);
  EXPECT_EQ(scene.GetEditor(), nullptr);
}

TEST_F(SceneEditorKeyTest, SavingMakesTheEditorDropItsBrush) {
  // The least a brush needs: the test only looks at whether the editor still holds one.
  struct Brush : editor::EditorBrush {
    void Render(const math::Vec2&, float) override {}
  };
  BGScene::SetEditorMaker(&background::BGEditor::Open);
  app_ = std::make_unique<CheatApp>(true);
  BGScene scene;
  scene.OnKeyDown(BGScene::kEditorKey);
  auto* editor = dynamic_cast<background::BGEditor*>(scene.GetEditor());
  ASSERT_TRUE(editor);
  // No pointer is kept, so nothing here can touch the brush after saving has dropped it.
  editor->SetBrush(new Brush);
  ASSERT_TRUE(scene.Save("saved.lua"));
  EXPECT_EQ(editor->GetBrush(), nullptr);
  // The overlay draws the debug view of paths and waypoints.
  math::Spline2D spline(50);
  spline.AddNode({0.1f, 0.1f});
  spline.AddNode({0.5f, 0.5f});
  scene.AddPath(-1, spline);
  scene.AddWaypoint({0.5f, 0.5f}, 4);
  editor->SetOverlay(true);
  // The queue is shared by the whole process; emptied here, it holds only what this one render
  // adds.
  dd::DdMan::Instance().Clear();
  scene.RenderForeground(1.0f);
  // The path counts as one spline, whatever its number of nodes.
  EXPECT_EQ(dd::DdMan::Instance().Queued(dd::DdMan::kSpline), 1);
  // An assertion that stops the test, because the next line reads the first box.
  ASSERT_EQ(dd::DdMan::Instance().Queued(dd::DdMan::kBox), 1);
  EXPECT_EQ(dd::DdMan::Instance().BoxAt(0).colour, 0xFFFF0000u) << "the waypoint's red box";
  // Leaves nothing queued for whichever test runs next.
  dd::DdMan::Instance().Clear();
}

}  // namespace
