// The stream item on the recording device with clips of the clip maker's
// encoder: the movie opens when the item shows, pauses with the item, is
// given up while the item is hidden and taken up again, plays once with
// "NoLoop" (one end event per end), seeks within the clip, shows its
// placeholder without a frame, and is hit only with "CanClick".

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "gfx/dx9_theora.h"
#include "gfx/gfx_fixture.h"
#include "gfx/theora_stream.h"
#include "hom/data/design_table.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_stream.h"
#include "item_fixture.h"
#include "tools/clipmaker/clip_encoder.h"
#include "ui/ui_sprite.h"

namespace {

using hom::HOMItemStream;

class StreamItemTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Open(800, 600);
    hom::DestroyDesignTables();
    ui::UISprite::SkipImageLoading = false;
    data_.Write("infos/items.lua", R"(Items = {
      { Name = "flame", IsVisible = true, IsActive = true },
      { Name = "once", IsVisible = true, IsActive = true, Properties = "NoLoop" },
      { Name = "button", IsVisible = true, IsActive = true, Properties = "CanClick" },
    })");
    TheoraStream::ResetStreamCatalogue();
    DX9Theora::InstallVideoFactory();
    hom::HOMItemRegistry::Instance().GetEvent(hom::HOMItemRegistry::kAnimationFinished).Subscribe(this, &OnEnded);
  }
  void TearDown() override {
    hom::HOMItemRegistry::Instance().GetEvent(hom::HOMItemRegistry::kAnimationFinished).Unsubscribe(this);
    items_.clear();
    TheoraStream::DestroyVideoManager();
    TheoraStream::ResetStreamCatalogue();
    Graphics::SetVideoFactory(nullptr, nullptr);
    hom::DestroyDesignTables();
    RendererTest::TearDown();
  }
  static void OnEnded(hom::HOMItem* item, void* self, intptr_t) {
    static_cast<StreamItemTest*>(self)->ended.push_back(item->Name);
  }
  // A clip of 25 frames a second under "video/", found by its title.
  void WriteClip(const std::string& title, int frames) {
    clipmaker::ClipRecipe recipe;
    recipe.width = 32;
    recipe.height = 32;
    recipe.frames = frames;
    recipe.fpsNumerator = 25;
    std::filesystem::create_directories("video");
    std::string error;
    ASSERT_TRUE(clipmaker::WriteClip(recipe, "video/" + title + ".ogv", &error)) << error;
    TheoraStream::ResetStreamCatalogue();
  }
  // The item of a layer "name[stream:param]", made by the factory and
  // initialised at (80, 60), 160 x 120 pixels.
  HOMItemStream& Make(const std::string& layer) {
    std::string name, kind, param;
    hom::HOMItem* item = hom::HOMItemFactory::Instance().CreateItem(layer, room_.Room(), name, kind, param);
    auto* stream = dynamic_cast<HOMItemStream*>(item);
    EXPECT_NE(stream, nullptr) << layer;
    items_.emplace_back(item);
    item->Init(name, "", 80, 60, 160, 120, 10, param);
    return *stream;
  }
  // One frame of the game: the clip clock, then the item.
  static void Frame(HOMItemStream& item, float dt) {
    TheoraStream::TickVideoManager(dt);
    item.Tick(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  gfx_test::WorkingFolder folder_;
  testing_util::DataRoot data_;
  data_test::Policy policy_;
  item_test::FakeRoom room_;
  std::vector<std::unique_ptr<hom::HOMItem>> items_;
  std::vector<std::string> ended;
};

TEST_F(StreamItemTest, TheMovieOpensWhenTheItemShowsAndIsGivenUpWhileItIsHidden) {
  ASSERT_NO_FATAL_FAILURE(WriteClip("candle", 12));
  HOMItemStream& it = Make("flame[stream:candle]");
  EXPECT_EQ(it.GetTypeName(), "stream");
  EXPECT_EQ(it.pendingName, "candle");
  EXPECT_EQ(it.stream, nullptr) << "nothing opens before the item shows";
  it.Tick(0.0f);
  ASSERT_NE(it.stream, nullptr);
  EXPECT_TRUE(it.stream->HasClip());
  EXPECT_EQ(it.pendingName, "");
  EXPECT_TRUE(it.stream->IsLooping());
  EXPECT_TRUE(util::Log::Instance().IsThreadSafe());
  EXPECT_EQ(it.GetKindId(), it.stream.get());
  std::vector<std::string> resources;
  it.AddResources(resources);
  ASSERT_EQ(resources.size(), 1u);
  EXPECT_NE(resources[0].find("candle.ogv[stream]"), std::string::npos) << resources[0];

  // It plays while time runs and the room re-sorts; a paused item keeps its frame.
  const int before = room_.refreshes;
  for (int i = 0; i < 10; ++i) Frame(it, 0.04f);
  EXPECT_FALSE(it.stream->IsPaused());
  EXPECT_GT(room_.refreshes, before);
  it.Paused = true;
  Frame(it, 0.04f);
  EXPECT_TRUE(it.stream->IsPaused());
  const float held = it.stream->GetCurrentTime();
  const int paused = room_.refreshes;
  for (int i = 0; i < 5; ++i) Frame(it, 0.04f);
  EXPECT_FLOAT_EQ(it.stream->GetCurrentTime(), held);
  EXPECT_EQ(room_.refreshes, paused) << "a paused stream asks for no re-sort";
  EXPECT_TRUE(it.stream->IsReady());
  it.Paused = false;

  // Hidden: the clip goes, the stream stays; shown again: it comes back.
  it.SetVisible(false);
  it.UpdateVisibility(true);
  ASSERT_NE(it.stream, nullptr);
  EXPECT_FALSE(it.stream->HasClip());
  Frame(it, 0.04f);
  it.SetVisible(true);
  it.UpdateVisibility(true);
  EXPECT_TRUE(it.stream->HasClip());
  // A suspended room gives the clip up too.
  it.OnRoomSuspended();
  EXPECT_FALSE(it.stream->HasClip());
}

TEST_F(StreamItemTest, ANoLoopStreamEndsOnceAndALoopingOneOncePerPass) {
  ASSERT_NO_FATAL_FAILURE(WriteClip("short", 4));
  HOMItemStream& once = Make("once[stream:short]");
  int own = 0;
  once.OnFinishedEvent().Subscribe(&own, [](hom::HOMItem*, void* n, intptr_t) { ++*static_cast<int*>(n); });
  once.Tick(0.0f);
  ASSERT_NE(once.stream, nullptr);
  EXPECT_FALSE(once.stream->IsLooping());
  for (int i = 0; i < 300; ++i) Frame(once, 0.04f);
  EXPECT_EQ(ended, std::vector<std::string>({"once"}));
  EXPECT_EQ(own, 1);
  once.OnFinishedEvent().Unsubscribe(&own);

  ended.clear();
  HOMItemStream& loop = Make("flame[stream:short]");
  loop.Tick(0.0f);
  for (int i = 0; i < 300 && ended.size() < 2; ++i) Frame(loop, 0.04f);
  EXPECT_EQ(ended, std::vector<std::string>({"flame", "flame"}));
  EXPECT_TRUE(loop.stream->HasClip()) << "a looping stream goes on";
}

TEST_F(StreamItemTest, SeekingIsClampedToTheClip) {
  ASSERT_NO_FATAL_FAILURE(WriteClip("candle", 12));
  // A clip that does not loop: a looping one sought to its end may already
  // have wrapped round to its start when it is asked.
  HOMItemStream& it = Make("once[stream:candle]");
  float length = 0.0f, time = -1.0f;
  // Asking for the time opens a pending movie.
  ASSERT_TRUE(it.GetAnimTime(&length, &time));
  EXPECT_NEAR(length, 12.0f / 25.0f, 0.05f);
  it.SetAnimTime(length * 0.5f);
  EXPECT_NEAR(it.stream->GetCurrentTime(), length * 0.5f, 0.05f);
  it.SetAnimTime(100.0f);
  EXPECT_LE(it.stream->GetCurrentTime(), length + 1e-3f);
  EXPECT_GE(it.stream->GetCurrentTime(), length - 0.05f);
  it.SetAnimTime(-3.0f);
  EXPECT_NEAR(it.stream->GetCurrentTime(), 0.0f, 0.05f);
}

TEST_F(StreamItemTest, AMissingMovieDrawsNothingAndOnlyCanClickItemsAreHit) {
  testing_util::LogCapture log;
  HOMItemStream& missing = Make("flame[stream:no_such_clip]");
  missing.Tick(0.0f);
  EXPECT_EQ(missing.stream, nullptr);
  float length = 0.0f;
  EXPECT_FALSE(missing.GetAnimTime(&length, nullptr));
  missing.Draw({0.0f, 0.0f}, {0.0f, 0.0f}, 1.0f);

  ASSERT_NO_FATAL_FAILURE(WriteClip("candle", 12));
  HOMItemStream& plain = Make("flame[stream:candle]");
  HOMItemStream& button = Make("button[stream:candle]");
  const math::Vec2 inside(0.2f, 0.2f);
  EXPECT_FALSE(plain.HitTest(inside));
  EXPECT_TRUE(button.HitTest(inside));
  EXPECT_FALSE(button.HitTest({0.9f, 0.9f}));
}

TEST_F(StreamItemTest, AStreamWithoutAFrameShowsItsPlaceholder) {
  testing_util::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(WriteClip("candle", 12));
  std::filesystem::create_directories("rooms/hall");
  HOMItemStream& it = Make("flame[stream:candle]");
  it.Tick(0.0f);
  ASSERT_NE(it.stream, nullptr);
  // A clip whose first frame is only late (its texture not filled yet) is
  // looked at again, quietly, until the frame comes.
  it.stream->ReleaseTexture();
  it.checkFrame = true;
  it.Tick(0.0f);
  EXPECT_FALSE(log.Contains("does not have valid frame")) << "a late first frame is no fault";
  EXPECT_TRUE(it.checkFrame) << "checked again on the next update";
  // The clip goes as if the device dropped it; the check runs once.
  it.stream->Close();
  it.checkFrame = true;
  it.Tick(0.0f);
  EXPECT_TRUE(log.Contains("Current stream does not have valid frame, attempting to use placeholder image 'candle' !!"));
  EXPECT_FALSE(it.checkFrame);
  const size_t lines = log.Lines().size();
  it.Tick(0.0f);
  EXPECT_EQ(log.Lines().size(), lines) << "the warning comes once";
}

}  // namespace
