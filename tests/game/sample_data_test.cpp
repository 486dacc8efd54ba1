// The sample game's data as the game itself reads it, loose from its source
// folder through the file system, with the game's own policy object: what
// one file names, another must hold. Every item the inventory can take has
// its icon among the pictures, and every keyword an achievement waits for
// is set by some action of the story.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/list_parse.h"
#include "core/string_util.h"
#include "game/app/pz2_sys_opt.h"
#include "gameflow/achievement_data.h"
#include "hom/data/action_data.h"
#include "hom/data/design_table.h"
#include "hom/data/item_data.h"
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

}  // namespace
