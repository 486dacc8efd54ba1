// The sample game's data as the game itself reads it, loose from its source
// folder through the file system, with the game's own policy object: what
// one file names, another must hold. Every item the inventory can take has
// its icon among the pictures, and every keyword an achievement waits for
// is set by some action of the story.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/list_parse.h"
#include "core/string_util.h"
#include "game/app/pz2_sys_opt.h"
#include "gameflow/achievement_data.h"
#include "hom/data/action_data.h"
#include "hom/data/design_table.h"
#include "hom/data/item_data.h"
#include "hom/tools/hom_verifier.h"
#include "platform/gfx/image/image_file.h"
#include "res/data_files_vfs.h"
#include "res/vfs.h"

#ifndef PZ_SOURCE_DATA
#error "the sample game's source folder is needed"
#endif

namespace {

namespace fs = std::filesystem;

class SampleData : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = fs::current_path();
    fs::current_path(PZ_SOURCE_DATA);
    vfs::FileSystem::Instance().UnmountAll();
    vfs::InstallDataFiles();
    hom::DestroyDesignTables();
    policy_ = new PZ2SysOpt;
  }
  void TearDown() override {
    delete policy_;
    hom::DestroyDesignTables();
    AchievementTriggerData::Release();
    vfs::UninstallDataFiles();
    fs::current_path(saved_);
  }

  fs::path saved_;
  PZ2SysOpt* policy_ = nullptr;
};

TEST_F(SampleData, EveryInventoryItemHasItsIconAmongThePictures) {
  hom::ItemData* items = hom::ItemData::Instance();
  ASSERT_NE(items, nullptr);
  int inventoryItems = 0;
  for (int i = 0; i < items->Count(); ++i) {
    const hom::ItemInfo* info = items->GetAt(i);
    if (!info || !info->IsInventoryItem()) continue;
    ++inventoryItems;
    // The slot's picture, by the name the inventory asks for.
    const std::string path = "ui_img/" + policy_->GetInventoryIconName(info->name, 1) + ".png";
    SCOPED_TRACE(path);
    vfs::FileBuffer file;
    ASSERT_TRUE(vfs::FileSystem::Instance().LoadFile(path, file)) << info->name << " has no icon";
    platform::gfx::ImageRecord image;
    ASSERT_TRUE(platform::gfx::DecodeImage(file.GetData(), file.GetSize(), &image));
    ASSERT_FALSE(image.levels.empty());
    ASSERT_EQ(image.pixelFormat, platform::gfx::Format::kA8R8G8B8);
    // Something stands on the clear ground (the bytes of a pixel run blue,
    // green, red, alpha).
    const std::vector<uint8_t>& bytes = image.levels[0].bytes;
    size_t opaque = 0;
    for (size_t p = 3; p < bytes.size(); p += 4) opaque += bytes[p] > 128 ? 1 : 0;
    EXPECT_GT(opaque, bytes.size() / 4 / 20) << info->name << "'s icon is all but empty";
  }
  EXPECT_GE(inventoryItems, 9) << "the lantern, both keys, the wick, the oil, the lit lantern, the note, the trowel "
                                  "and the magnifier";
}

TEST_F(SampleData, EveryKeywordAnAchievementWaitsForIsSetByTheStory) {
  // What the story's actions and the achievements' own triggers set.
  std::set<std::string> set;
  hom::ActionData* actions = hom::ActionData::Instance();
  ASSERT_NE(actions, nullptr);
  for (int i = 0; i < actions->Count(); ++i)
    for (const auto& row : actions->GetAt(i)->actions)
      if (util::EqualsNoCase(row->action, "SET_ACHIEV_KEYWORD"))
        for (const std::string& keyword : hom::SplitList(row->var1, ",")) set.insert(util::ToLower(keyword));
  AchievementTriggerData& triggers = AchievementTriggerData::Instance();
  ASSERT_GT(triggers.Count(), 0);
  for (int i = 0; i < triggers.Count(); ++i)
    for (const util::HashedName& keyword : triggers.GetAt(i)->setKeywords.keys)
      set.insert(util::ToLower(keyword.GetName()));

  int waitedFor = 0;
  for (int i = 0; i < triggers.Count(); ++i) {
    const AchievementTriggerInfo* trigger = triggers.GetAt(i);
    for (const util::HashedName& keyword : trigger->keywordsInc.keys) {
      ++waitedFor;
      EXPECT_TRUE(set.count(util::ToLower(keyword.GetName())))
          << trigger->name << " waits for the keyword " << keyword.GetName() << ", which nothing sets";
    }
  }
  EXPECT_GE(waitedFor, 4);
}

// The bonus thumbnails show their own content: a wallpaper's thumbnail its
// picture (the sky at the top, the ground at the bottom in the picture's
// colours), and the pictures of a wallpaper, a story, a sketch and a
// puzzle differ from one another.
TEST_F(SampleData, EachBonusThumbnailShowsItsOwnContent) {
  const fs::path bonus = fs::path(PZ_SOURCE_DATA).parent_path() / "data_ce";
  struct Pixels {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> bytes;
    // Blue, green, red at a point given in fractions of the painted size.
    std::array<int, 3> At(float fx, float fy, uint32_t paintedW, uint32_t paintedH) const {
      const auto x = static_cast<size_t>(fx * static_cast<float>(paintedW));
      const auto y = static_cast<size_t>(fy * static_cast<float>(paintedH));
      const size_t at = (y * width + x) * 4;
      return {bytes[at], bytes[at + 1], bytes[at + 2]};
    }
  };
  auto read = [&](const std::string& name) {
    Pixels out;
    const std::string text = [&] {
      std::ifstream in(bonus / name, std::ios::binary);
      return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    platform::gfx::ImageRecord image;
    EXPECT_TRUE(platform::gfx::DecodeImage(text.data(), text.size(), &image)) << name;
    if (image.levels.empty()) return out;
    out.width = image.levels[0].width;
    out.height = image.levels[0].height;
    out.bytes = image.levels[0].bytes;
    return out;
  };
  auto near = [](const std::array<int, 3>& a, const std::array<int, 3>& b) {
    for (int c = 0; c < 3; ++c)
      if (std::abs(a[c] - b[c]) > 40) return false;
    return true;
  };
  for (const char* wall : {"wall_hall", "wall_garden"}) {
    SCOPED_TRACE(wall);
    const Pixels picture = read(std::string("images/") + wall + "_4x3.png");
    const Pixels thumb = read(std::string("ui_img/bonus_thumb_") + wall + ".png");
    ASSERT_FALSE(picture.bytes.empty());
    ASSERT_FALSE(thumb.bytes.empty());
    for (const auto& [fx, fy] : {std::pair{0.5f, 0.1f}, std::pair{0.2f, 0.9f}})
      EXPECT_TRUE(near(thumb.At(fx, fy, 128, 128), picture.At(fx, fy, 512, 384))) << fx << ", " << fy;
  }
  const std::vector<std::string> kinds = {"wall_hall", "arrival", "sketch_keeper", "study_ho"};
  for (size_t a = 0; a < kinds.size(); ++a)
    for (size_t b = a + 1; b < kinds.size(); ++b)
      EXPECT_NE(read("ui_img/bonus_thumb_" + kinds[a] + ".png").bytes,
                read("ui_img/bonus_thumb_" + kinds[b] + ".png").bytes)
          << kinds[a] << " and " << kinds[b] << " share one picture";
  // A story's thumbnail is a frame of its night page: a dark sky above.
  const Pixels story = read("ui_img/bonus_thumb_arrival.png");
  ASSERT_FALSE(story.bytes.empty());
  const std::array<int, 3> sky = story.At(0.1f, 0.1f, 128, 128);
  EXPECT_GT(sky[0], sky[2]) << "more blue than red in the night sky";
}

// Every layout the journal, the strategy guide and the help screen name
// has its panel among the sample's files.
TEST_F(SampleData, EveryJournalGuideAndHelpLayoutHasItsPanel) {
  hom::HOMVerifier& verifier = hom::HOMVerifier::Instance();
  verifier.ForgetState();
  verifier.CheckLayouts();
  for (const auto& finding : verifier.GetFindings()) ADD_FAILURE() << finding.text;
  verifier.ForgetState();
}

}  // namespace
