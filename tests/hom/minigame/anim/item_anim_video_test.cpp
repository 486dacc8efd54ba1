// The video item animations: a room video stepping on to its next stop
// frame for each piece reported correct, and an image change shown by a
// video item named after the new image.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/log_capture.h"
#include "hom/data/effect_data.h"
#include "hom/minigame/anim/hom_item_anim_video.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/item/hom_item_vfxentry.h"
#include "hom/minigame/minigame_fakes.h"
#include "hom/room_fixture.h"

namespace item_anim_video_test {

using testing_util::LogCapture;

// A video whose frame the test sets.
class SteppedVideo : public hom::HOMItemVideo {
 public:
  using HOMItemVideo::HOMItemVideo;
  int32_t CurrentFrame() const override { return frame; }
  void Tick(float) override {}
  int32_t frame = 0;
};

class VideoAnimTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    Write("infos/videoanim.lua", R"(VideoAnim = {
      { Name = "sky", Video = "sky_video", Frames = "250|100" },
      { Name = "sky_blocking", Video = "sky_video", Frames = "100", IsBlocking = true, Start = true },
      { Name = "lost", Video = "no_video" },
      { Name = "plain", Video = "tile" },
    })");
    video = new SteppedVideo(&room);
    video->Name = "sky_video";
    room.GetItems().Add(video);
    a = AddItem(room, "star_a", 1);
    b = AddItem(room, "star_b", 1);
    c = AddItem(room, "star_c", 1);
    AddItem(room, "tile", 1);
  }
  std::unique_ptr<hom::HOMMinigameVideoAnim> Made(const std::string& spec) {
    std::unique_ptr<hom::HOMMinigameVideoAnim> anim(
        dynamic_cast<hom::HOMMinigameVideoAnim*>(hom::HOMMinigameItemAnim::Create(spec, &game)));
    anim->Init();
    anim->SetStarted(true);
    return anim;
  }
  room_test::TestRoom room;
  minigame_testing::FakeMinigame game{&room};
  SteppedVideo* video = nullptr;
  hom::HOMItem *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(VideoAnimTest, TheVideoPlaysFromStopToStopAsPiecesBecomeCorrect) {
  auto anim = Made("video[sky]");
  ASSERT_EQ(anim->finished, 0);
  EXPECT_EQ(anim->stepIndex, -1);
  EXPECT_TRUE(video->Paused) << "paused until the first correct piece";
  anim->Tick(0.1f);
  EXPECT_TRUE(video->Paused);
  EXPECT_FALSE(anim->IsBusy());

  EXPECT_FALSE(anim->OnItemCorrect(a, 0)) << "the minigame goes on with its own handling";
  EXPECT_EQ(video->savedFrame, 100);
  anim->Tick(0.1f);
  EXPECT_FALSE(video->Paused);
  EXPECT_TRUE(anim->IsBusy());
  EXPECT_FALSE(anim->IsItemBusy(b, 0)) << "not blocking";
  video->frame = 100;
  anim->Tick(0.1f);
  EXPECT_TRUE(video->Paused) << "stopped at frame 100";

  anim->OnItemCorrect(a, 0);
  anim->Tick(0.1f);
  EXPECT_TRUE(video->Paused) << "the same piece counts once";
  anim->OnItemCorrect(b, 0);
  EXPECT_EQ(video->savedFrame, 250);
  anim->Tick(0.1f);
  EXPECT_FALSE(video->Paused);
  video->frame = 250;
  anim->Tick(0.1f);
  EXPECT_TRUE(video->Paused);
  anim->OnItemCorrect(c, 0);
  video->frame = 260;
  anim->Tick(0.1f);
  EXPECT_TRUE(video->Paused) << "after the last stop it stays paused";
}

TEST_F(VideoAnimTest, ABlockingVideoHoldsEveryPieceWhileItPlays) {
  auto anim = Made("video[sky_blocking]");
  EXPECT_EQ(anim->stepIndex, 0) << "Start plays from the start";
  anim->Tick(0.1f);
  EXPECT_FALSE(video->Paused);
  EXPECT_TRUE(anim->IsItemBusy(a, 0));
  EXPECT_TRUE(anim->IsItemBusy(nullptr, 0));
  video->frame = 100;
  anim->Tick(0.1f);
  EXPECT_FALSE(anim->IsItemBusy(a, 0));
}

TEST_F(VideoAnimTest, SetUpFailuresAreToldAndEndTheAnimation) {
  struct Case {
    const char* spec;
    const char* said;
  } cases[] = {{"video", "Need video item name for video ItemAnim!"},
               {"video[nothing]", "Cannot find data entry nothing for video ItemAnim!"},
               {"video[lost]", "Cannot find video item no_video for video ItemAnim!"},
               {"video[plain]", "Item tile should have video type!"}};
  for (const Case& c : cases) {
    LogCapture log;
    auto anim = Made(c.spec);
    EXPECT_EQ(anim->finished, 1) << c.spec;
    EXPECT_TRUE(log.Contains(c.said, MSG_BADDATA)) << c.spec;
  }
}

TEST_F(VideoAnimTest, FadeVideoWithoutAnAnimVideoChangesTheImageOnceThePieceHasHidden) {
  LogCapture log;
  auto* card = AddItem(room, "card", 1);
  card->Image = "front.png";
  auto* wrong = AddItem(room, "odd.png_anim", 1);
  (void)wrong;
  std::unique_ptr<hom::HOMMinigameItemAnimChangeVideo> anim(
      dynamic_cast<hom::HOMMinigameItemAnimChangeVideo*>(hom::HOMMinigameItemAnim::Create("fade_video", &game)));
  ASSERT_NE(anim, nullptr);
  anim->Init();
  ASSERT_TRUE(anim->ChangeImage(card, "back.png", 0, nullptr)) << "before the start: at once";
  EXPECT_EQ(card->Image, "back.png");
  EXPECT_FALSE(anim->IsBusy());
  anim->SetStarted(true);
  ASSERT_TRUE(anim->ChangeImage(card, "front.png", 0, nullptr));
  // A second change while the piece turns is the image it ends on, in the
  // same record: the minigame does not set it at once behind the turn.
  EXPECT_TRUE(anim->ChangeImage(card, "odd.png", 0, nullptr)) << "taken over by the running change";
  ASSERT_EQ(anim->records.size(), 1u);
  EXPECT_EQ(anim->records[0]->imageName, "odd.png");
  ASSERT_TRUE(anim->ChangeImage(card, "front.png", 0, nullptr));
  ASSERT_EQ(anim->records.size(), 1u) << "one change at a time";
  EXPECT_EQ(anim->records[0]->imageName, "front.png");
  EXPECT_EQ(anim->records[0]->videoItem, nullptr);
  EXPECT_TRUE(anim->IsItemBusy(card, 0));
  EXPECT_EQ(card->Image, "back.png") << "the piece hides first";
  const auto tick = [&] {
    card->TickQueuedActions(1.0f / 60.0f);
    anim->Tick(1.0f / 60.0f);
  };
  for (int i = 0; i < 30 && card->Image != "front.png"; ++i) tick();
  EXPECT_EQ(card->Image, "front.png");
  // The piece fades back in with its image, and the change lasts until it
  // is fully shown: until then the minigame waits and the piece is busy.
  tick();
  EXPECT_TRUE(anim->IsBusy()) << "showing again, alpha " << card->Alpha;
  EXPECT_TRUE(anim->IsItemBusy(card, 0));
  EXPECT_LT(card->Alpha, 1.0f);
  for (int i = 0; i < 30 && anim->IsBusy(); ++i) tick();
  EXPECT_FALSE(anim->IsBusy());
  EXPECT_FALSE(card->HasBlockingAction()) << "shown when the change ends";
  EXPECT_FLOAT_EQ(card->Alpha, 1.0f);

  // A "_anim" item that is no video is told and not used.
  ASSERT_TRUE(anim->ChangeImage(card, "odd.png", 0, nullptr));
  EXPECT_TRUE(log.Contains("Item odd.png_anim must have 'video' type.", MSG_BADDATA));
  anim->Flush();
  EXPECT_FALSE(anim->IsBusy());
  EXPECT_TRUE(card->Visible);
  EXPECT_EQ(card->Image, "front.png") << "ending at once keeps the image the piece had";

  // A piece the minigame takes away mid-change leaves no record behind to
  // be ticked after it is gone.
  ASSERT_TRUE(anim->ChangeImage(card, "back.png", 0, nullptr));
  ASSERT_TRUE(anim->IsItemBusy(card, 0));
  anim->ForgetItem(card, 0);
  EXPECT_TRUE(anim->records.empty());
  EXPECT_FALSE(anim->IsBusy());
}

}  // namespace item_anim_video_test
