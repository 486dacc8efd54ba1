// Reading the next rooms ahead, as a player meets it: standing in the hall,
// the game reads the pictures of the rooms the hall names for precaching
// (the study and the garden) on the background loader, which decodes them;
// walking into the garden then makes its textures of the pictures decoded
// ahead, which hold the pixels of their files. Standing in the study, the
// game reads the desk's scene ahead first, whose pictures the click on the
// desk then finds decoded; left without the click, the desk's pictures are
// let go.

#include <chrono>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "game/played_minigame.h"
#include "game/played_room.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "hom/data/room_data.h"
#include "hom/play/item/hom_item_sprite.h"
#include "hom/play/room/hom_room_loader.h"
#include "platform/gfx/image/image_file.h"
#include "res/background_loader.h"
#include "res/vfs.h"

namespace {

using played_game::PlayedMinigame;

// The files of a room's pictures as its precaching names them.
std::set<std::string> PicturesOf(const std::string& room) {
  std::set<std::string> names;
  const hom::RoomInfo* info = hom::RoomData::Instance()->Find(room);
  hom::RoomScene scene;
  if (!info || !hom::LoadRoomScene(info->file, scene, false)) return names;
  const std::string folder = info->file.substr(0, info->file.find('/'));
  for (const hom::RoomSceneLayer& layer : scene.layers)
    if (!layer.image.empty() && !layer.localized) names.insert(folder + "/" + layer.image);
  return names;
}

class RoomPrecachePlay : public PlayedMinigame {
 protected:
  void SetUp() override {
    PlayedMinigame::SetUp();
    // No pauses between the files: the test waits for the reading, not for
    // the loader's courtesy to the frame loop.
    vfs::BackgroundLoader::Instance().SetPauses(0, 0);
    // Room for both of the hall's neighbours at once: the game's own bound
    // holds about one room's pictures, and what is read ahead beyond it
    // waits until the rooms read are taken or let go.
    vfs::BackgroundLoader::Instance().SetHeldLimit(size_t{96} << 20);
  }
  void TearDown() override {
    PlayedMinigame::TearDown();
    vfs::BackgroundLoader::Instance().SetPauses(250, 100);
    vfs::BackgroundLoader::Instance().SetHeldLimit(vfs::BackgroundLoader::kDefaultHeldLimit);
  }
  // Plays frames until the loader reads nothing more: nothing is queued, or
  // what is left waits for room that the rooms still wanted hold (their
  // pictures may fill the bound to the byte). The loader's thread reads at
  // the machine's pace, so only the hang bound ends the wait: a loaded
  // machine makes it longer, never a failure.
  void LingerUntilReadAhead() {
    vfs::BackgroundLoader& loader = vfs::BackgroundLoader::Instance();
    const auto deadline = std::chrono::steady_clock::now() + kHangBound;
    Frames(10);
    while (!loader.IsSettled()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline)
          << "the read-ahead was still busy at the hang bound of " << kHangBound.count()
          << " s on the wall clock: the loader is stuck";
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Plays frames until the room has handed its list to the loader and the
  // loader reads nothing more (what is left waits for room it cannot have).
  void LingerUntilSettled() {
    vfs::BackgroundLoader& loader = vfs::BackgroundLoader::Instance();
    const auto deadline = std::chrono::steady_clock::now() + kHangBound;
    Frames(10);
    while (!Room() || Room()->IsPrecachePending() || !loader.IsSettled()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline)
          << "the read-ahead had not settled at the hang bound of " << kHangBound.count() << " s";
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  static size_t Decoded(const std::set<std::string>& names) {
    size_t count = 0;
    for (const std::string& name : names) count += vfs::BackgroundLoader::Instance().HasPicture(name) ? 1 : 0;
    return count;
  }
};

TEST_F(RoomPrecachePlay, TheHallReadsItsNeighboursAheadAndTheGardenIsMadeOfTheirPictures) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    vfs::BackgroundLoader& loader = vfs::BackgroundLoader::Instance();
    ASSERT_TRUE(loader.IsStarted());
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_EQ(Room()->GetName(), "hall");
    ASSERT_NO_FATAL_FAILURE(LingerUntilReadAhead());

    // The hall's neighbours are read and decoded ahead.
    const std::set<std::string> study = PicturesOf("study"), garden = PicturesOf("garden");
    ASSERT_FALSE(study.empty());
    ASSERT_FALSE(garden.empty());
    size_t studyAhead = 0;
    std::set<std::string> gardenAhead;
    for (const std::string& name : study) studyAhead += loader.HasPicture(name) ? 1 : 0;
    for (const std::string& name : garden)
      if (loader.HasPicture(name)) gardenAhead.insert(name);
    EXPECT_EQ(studyAhead, study.size()) << "every picture of the study";
    EXPECT_GT(gardenAhead.size(), garden.size() / 2) << "the garden's pictures";

    // Into the garden: the textures of its sprite items are made of the
    // pictures decoded ahead, each taken once, and hold the pixels of their
    // files.
    const size_t taken = loader.GetPicturesTaken();
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    std::set<std::string> shownAhead, shown;
    for (hom::HOMItem* item : Room()->GetItems().items) {
      auto* sprite = dynamic_cast<hom::HOMItemSprite*>(item);
      Image* image = sprite ? sprite->sprite.GetShownImage() : nullptr;
      if (image && gardenAhead.count(image->GetName())) shownAhead.insert(image->GetName());
      if (image && garden.count(image->GetName())) shown.insert(image->GetName());
    }
    EXPECT_GT(shownAhead.size(), 0u);
    // Those the hall left undecoded are decoded by the loader while the
    // hall's half of the way out runs, as many as it manages by then.
    EXPECT_GE(loader.GetPicturesTaken() - taken, shownAhead.size());
    EXPECT_LE(loader.GetPicturesTaken() - taken, shown.size());
    size_t compared = 0;
    for (hom::HOMItem* item : Room()->GetItems().items) {
      auto* sprite = dynamic_cast<hom::HOMItemSprite*>(item);
      Image* image = sprite ? sprite->sprite.GetShownImage() : nullptr;
      if (!image || !image->GetSurface() || !garden.count(image->GetName())) continue;
      SCOPED_TRACE(image->GetName());
      EXPECT_FALSE(loader.HasPicture(image->GetName())) << "taken";
      vfs::FileBuffer file;
      ASSERT_TRUE(vfs::FileSystem::Instance().LoadFile(image->GetName(), file));
      platform::gfx::ImageRecord decoded;
      ASSERT_TRUE(platform::gfx::DecodeImage(file.GetData(), file.GetSize(), &decoded));
      std::unique_ptr<uint32_t[]> pixels(image->GetSurface()->ReadPixels());
      ASSERT_NE(pixels, nullptr);
      ASSERT_EQ(image->GetSurface()->width, decoded.width);
      const auto* row = reinterpret_cast<const uint32_t*>(decoded.levels[0].bytes.data());
      EXPECT_EQ(std::memcmp(pixels.get(), row, decoded.levels[0].bytes.size()), 0);
      ++compared;
    }
    EXPECT_GT(compared, 0u);

    // Left for the study, the garden gives its pictures back and is asked
    // for again at once, the way back being the likeliest next: its
    // background is on the loader's thread, or decoded, as soon as the study
    // is in.
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study", false));
    const std::string background = "rooms/garden/background.png";
    ASSERT_TRUE(garden.count(background));
    EXPECT_TRUE(loader.IsPending(background) || loader.HasPicture(background));
  });
}

// Under a bound that holds the desk's scene (about 8.4 MB of pixels) and
// little more: the desk's scene, the room of a minigame the study names, is
// read before the neighbours' pictures.
TEST_F(RoomPrecachePlay, TheStudysDeskIsReadAheadForItsClickAndLetGoWhenTheStudyIsLeft) {
  vfs::BackgroundLoader::Instance().SetHeldLimit(size_t{9} << 20);
  // The loader waits for room with a short pause, not a busy loop.
  vfs::BackgroundLoader::Instance().SetPauses(0, 1);
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    vfs::BackgroundLoader& loader = vfs::BackgroundLoader::Instance();
    ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    UntilRoomTakesInput();
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    const std::set<std::string> desk = PicturesOf("study_desk");
    ASSERT_FALSE(desk.empty());
    ASSERT_NO_FATAL_FAILURE(LingerUntilSettled());
    EXPECT_EQ(Decoded(desk), desk.size()) << "every picture of the desk's scene";

    // Left without the click: the garden does not name the desk, whose
    // pictures go as soon as the way out is taken, before the garden's own
    // pictures are made.
    {
      hom::HOMRoom* study = Room();
      hom::HOMItem* door = study->FindItem("exit_to_garden");
      ASSERT_NE(door, nullptr);
      door->Click(door->GetCenter(true));
      HOMGameState* state = HOMGameState::Current();
      ASSERT_NE(state, nullptr);
      for (int i = 0; i < 300 && !state->GetOutTransition() && Room() == study; ++i) Frame();
      ASSERT_EQ(Room(), study) << "still in the study, under the way out";
      EXPECT_EQ(Decoded(desk), 0u) << "the desk's pictures are let go when the study is left";
    }
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(LingerUntilSettled());
    EXPECT_EQ(Decoded(desk), 0u) << "the desk's pictures are let go with the study";
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    ASSERT_NO_FATAL_FAILURE(LingerUntilSettled());
    ASSERT_EQ(Decoded(desk), desk.size()) << "read again";

    // The click on the desk: its scene is made of the pictures read ahead.
    UntilRoomTakesInput();
    const size_t taken = loader.GetPicturesTaken();
    hom::HOMItem* trigger = Room()->FindItem("study_desk");
    ASSERT_NE(trigger, nullptr);
    trigger->Click(trigger->GetCenter(true));
    hom::HOMMinigameOverlay* overlay = nullptr;
    for (int i = 0; i < 600 && !(overlay = Shown()); ++i) Frame();
    ASSERT_NE(overlay, nullptr) << "the desk's scene did not open\n" << Log();
    EXPECT_EQ(Decoded(desk), 0u) << "taken";
    EXPECT_EQ(loader.GetPictureCount(), 0u) << "nothing else is held decoded while the minigame opens";
    EXPECT_GE(loader.GetPicturesTaken() - taken, desk.size());
  });
}

}  // namespace
