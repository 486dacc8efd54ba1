// The sample game's design, read as the game reads it: packed into an
// archive, through the file system. It loads without a complaint, every name
// one table gives is defined where it points, and the story it tells holds
// together. The cross-reference check itself is tested on a small broken
// design.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/hash.h"
#include "data_fixture.h"
#include "hom/data/chapter_data.h"
#include "hom/data/combination_data.h"
#include "hom/data/cross_reference.h"
#include "hom/data/design_tables.h"
#include "hom/data/goal_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/item_state_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/data/sound_data.h"
#include "res/archive_writer.h"
#include "res/data_files_vfs.h"
#include "res/vfs.h"

#ifndef PZ_SOURCE_DATA
#error "the sample game's source folder is needed"
#endif

namespace {

namespace fs = std::filesystem;
using data_test::KeywordStore;
using testing_util::LogCapture;
using testing_util::TempDir;

// The sample's design tables packed into an archive and mounted, the file
// system being the road every loader reads by.
class SampleGame : public ::testing::Test {
 protected:
  void SetUp() override {
    hom::DestroyDesignTables();
    const fs::path infos = fs::path(PZ_SOURCE_DATA) / "infos";
    vfs::ArchiveWriter writer;
    ASSERT_TRUE(writer.Open(folder_ / "data.arc"));
    for (const fs::directory_entry& file : fs::directory_iterator(infos)) {
      const std::string bytes = TempDir::Read(file.path().string());
      ASSERT_TRUE(writer.Add("infos/" + file.path().filename().string(), bytes.data(),
                             static_cast<uint32_t>(bytes.size())));
      ++tableFiles_;
    }
    ASSERT_TRUE(writer.Finish());
    vfs::FileSystem::Instance().UnmountAll();
    ASSERT_NE(vfs::FileSystem::Instance().MountArchive(folder_ / "data.arc"), nullptr);
    vfs::InstallDataFiles();
  }
  void TearDown() override {
    hom::DestroyDesignTables();
    vfs::UninstallDataFiles();
    vfs::FileSystem::Instance().UnmountAll();
  }

  TempDir folder_;
  int tableFiles_ = 0;
};

TEST_F(SampleGame, EveryTableLoadsWithoutAComplaint) {
  LogCapture log;
  hom::LoadDesignTables();
  for (const auto& line : log.Lines()) {
    EXPECT_NE(line.level, static_cast<uint32_t>(MSG_BADDATA)) << line.text;
    EXPECT_NE(line.level, static_cast<uint32_t>(MSG_ERROR)) << line.text;
    EXPECT_NE(line.level, static_cast<uint32_t>(MSG_WARNING)) << line.text;
  }
  // One file per table of the design, and the sound map the audio reads.
  EXPECT_EQ(tableFiles_, 21);
  EXPECT_EQ(log.Count("LUA Script loaded from infos/"), 20u);
  EXPECT_EQ(hom::RoomData::Instance()->Count(), 6);
  EXPECT_EQ(hom::MinigameData::Instance()->Count(), 3);
  EXPECT_EQ(hom::ItemData::Instance()->Count(), 26);
  EXPECT_EQ(hom::ItemStateData::Instance()->Count(), 12);
  EXPECT_EQ(hom::CombinationData::Instance()->Count(), 2);
  EXPECT_EQ(hom::RecipeData::Instance()->Count(), 1);
  EXPECT_EQ(hom::ChapterData::Instance()->GetChapterCount(), 1);
  EXPECT_EQ(hom::JournalData::Instance()->Count(), 4);
  EXPECT_EQ(hom::HelpData::Instance()->GetSetCount(), 4);
  EXPECT_EQ(hom::GoalData::Instance()->Find("cottage")->goals.size(), 4u);
  EXPECT_EQ(hom::GlobalHintData::Instance()->GetHintCount(), 6);
  EXPECT_EQ(hom::InventoryGroupData::Instance()->Count(), 3);
  EXPECT_EQ(hom::AmbientData::Instance()->Count(), 3);
  EXPECT_TRUE(hom::ItemSoundData::Instance()->HasGroupSounds());
}

TEST_F(SampleGame, EveryNameOneTableGivesIsDefinedWhereItPoints) {
  LogCapture log;
  const std::vector<hom::MissingReference> missing = hom::FindMissingReferences();
  for (const hom::MissingReference& m : missing) ADD_FAILURE() << m.ToString();
  EXPECT_EQ(hom::CheckCrossReferences(), 0);
  EXPECT_FALSE(log.Contains("", MSG_BADDATA));
}

TEST_F(SampleGame, TheThreeRoomsLeadToEachOther) {
  const hom::RoomData& rooms = *hom::RoomData::Instance();
  EXPECT_EQ(rooms.GetDefaultRoom()->name, "hall");
  const char* cottage[] = {"hall", "study", "garden"};
  for (const char* room : cottage) {
    const hom::RoomInfo* info = rooms.Find(room);
    ASSERT_NE(info, nullptr) << room;
    for (const char* other : cottage) {
      if (other == room) continue;
      const auto& precache = info->precache;
      EXPECT_NE(std::find(precache.begin(), precache.end(), other), precache.end()) << room << " to " << other;
      // The exit into the other room is made in this one.
      const hom::ItemInfo* exit = hom::ItemData::Instance()->Find(std::string("exit_to_") + other);
      ASSERT_NE(exit, nullptr) << other;
      EXPECT_TRUE(exit->PassesRoomTags(info)) << room << " holds the exit to " << other;
    }
  }
  // Each minigame plays in a room of its own and opens from an object of the cottage.
  for (const hom::MinigameInfo* game : hom::MinigameData::Instance()->GetRecords()) {
    const hom::MinigameRoomInfo* room = hom::MinigameData::Instance()->FindRoom(game->room);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->minigames.size(), 1u);
    EXPECT_NE(hom::ItemData::Instance()->Find(game->triggerItem), nullptr);
  }
}

TEST_F(SampleGame, TheStoryCanBePlayedThrough) {
  TempDir saves;
  KeywordStore store(saves.Path());
  const hom::ItemData& items = *hom::ItemData::Instance();
  const hom::CombinationData& combos = *hom::CombinationData::Instance();

  // The trowel digs the key out once; the key opens the study door.
  const hom::CombinationInfo* dig = combos.FindCombination("trowel", "flower_bed");
  ASSERT_NE(dig, nullptr);
  EXPECT_EQ(dig->result, "brass_key");
  EXPECT_EQ(combos.FindCombination("flower_bed", "trowel"), nullptr);
  EXPECT_TRUE(store.TestKeywords(dig->prerequisite));
  store.Set("flower_bed_dug");
  EXPECT_FALSE(store.TestKeywords(dig->prerequisite));
  const hom::CombinationInfo* unlock = combos.FindCombination("study_door", "brass_key");
  ASSERT_NE(unlock, nullptr);
  EXPECT_NE(hom::JournalData::Instance()->Find(unlock->journal), nullptr);

  // The door's state follows the keyword the unlocking sets.
  const hom::ItemStateInfo* locked = hom::ItemStateData::Instance()->Find(items.Find("study_door")->state);
  ASSERT_NE(locked, nullptr);
  ASSERT_EQ(locked->keywords.size(), 1u);
  EXPECT_EQ(locked->keywords[0].state, "study_door_open");

  // The note reads only with the magnifier from the desk.
  const hom::InteractiveItemData& uses = *hom::InteractiveItemData::Instance();
  EXPECT_EQ(uses.FindActive("garden_note", "examine")->action, "squint_at_note");
  EXPECT_EQ(hom::MinigameData::Instance()->Find("study_ho")->rewardItem, "magnifier");
  store.Set("has_magnifier");
  EXPECT_EQ(uses.FindActive("garden_note", "examine")->action, "read_garden_note");

  // The hidden-object list: five objects and the seashell group of three.
  const hom::ItemListInfo* ho = hom::ItemListData::Instance()->Find("study_ho_list");
  ASSERT_NE(ho, nullptr);
  int shells = 0;
  for (const hom::ItemInfo* item : items.GetRecords())
    if (ho->entries.back()->Matches(item->name, true)) ++shells;
  EXPECT_EQ(shells, 3);
  EXPECT_EQ(hom::ItemGroupData::Instance()->Find("seashells")->GetCountText(0, "").empty(), false);

  // The chest holds oil and a wick; the workbench's recipe makes the lit lantern.
  const hom::RecipeInfo* fuel = hom::RecipeData::Instance()->Find("lantern_fuel");
  ASSERT_NE(fuel, nullptr);
  const std::vector<uint32_t> offered = {util::HashNoCase("wick"), util::HashNoCase("lantern"),
                                         util::HashNoCase("oil_flask")};
  ASSERT_EQ(fuel->CollectMatches(offered).size(), 1u);
  EXPECT_EQ(fuel->CollectMatches(offered)[0]->result, "lit_lantern");
  store.Set("lamp_lit");
  EXPECT_TRUE(fuel->CollectMatches(offered).empty());

  // The chapter starts in the hall; its first global hint is the first of the file.
  const hom::ChapterInfo* chapter = hom::ChapterData::Instance()->GetCurrentChapter();
  ASSERT_NE(chapter, nullptr);
  EXPECT_EQ(chapter->room, "hall");
  EXPECT_EQ(hom::GlobalHintData::Instance()->GetHintAt(0)->hint, chapter->globalHint);
  EXPECT_EQ(hom::RoomData::Instance()->Find("garden")->ResolveAmbient(), "garden_night");
}

// ---- the check on a broken design

using CrossReference = data_test::TableTest;

TEST_F(CrossReference, EveryUndefinedNameIsReported) {
  Write("infos/room.lua", "Room = { { Name = 'hall', Precache = 'attic', RoomTags = 'indoor', Ambient = 'draught', "
                         "AmbientSet = 'calm, storm[rain]' } }");
  Write("infos/items.lua", R"(Items = {
    { Name = "key", State = "glowing", AddInventory = "ring", Chapter = "two", RoomTags = "outdoor",
      Connections = "door, metal", Group = "metal" },
  })");
  Write("infos/itemstates.lua", R"(ItemStates = {
    { Name = "shut", LeftClick = "open", Keywords = "k:ajar", Children = "hinge", TimerEvents = "ToState['gone']" },
  })");
  Write("infos/combinations.lua", "Combinations = { { ItemA = 'key', ItemB = 'door', Result = 'gold', Journal = 'j' } }");
  Write("infos/recipe.lua", "Recipe = { { Name = 'r', Item1 = 'key, salt', Result = 'soup' } }");
  Write("infos/combo_itemanims.lua", R"(ComboItemAnims = {
    { Name = 'a', ItemAnim = 'x', WhiteList = 'metal', BlackList = 'stone' },
    { Name = 'a', ItemAnim = 'y', AllowGroups = true, WhiteList = 'metal' },
  })");
  Write("infos/itemlist.lua", R"(ItemList = {
    { Name = 'l', Item = 'cup' }, { Name = 'l', Item = 'vase', VariationC = 1 },
    { Name = 'l', Item = 'shiny', IsGroup = true }, { Name = 'l', Item = 'metal', IsGroup = true },
  })");
  Write("infos/inventory_groups.lua", "InventoryGroups = { { Name = 'g', WhiteList = 'metal', BlackList = 'wood' } }");
  Write("infos/interactive_items.lua", "InteractiveItems = { { Name = 'note', Minigame = 'burn' } }");
  Write("infos/minigames.lua", R"(Minigames = {
    { Name = 'm', Type = 'T', Room = 'vault', ItemList = 'pieces', NextGame = 'm2', MultiSkip = 'm3; m',
      TriggerItem = 'lever', ExitItem = 'key', ResetItem = 'button', LockMouseItem = 'key', StatusItem = 'gauge[max[2]]',
      RewardItem = 'key[1], coin[2]', BGItems = 'bg1' },
  })");
  Write("infos/chapters.lua", "Chapters = { { Name = 'one', Room = 'cellar', GlobalHint = 'h9', Goal = 'g9', GainItems = 'key, map[2]', UsedItems = 'rope' } }");
  Write("infos/goals.lua", "Goals = { { GroupName = 'set', Name = 'goal', Chapter = 'nine' } }");
  Write("infos/globalhints.lua", "GlobalHints = { { Hint = 'h1', Item = 'lamp', Chapter = 'one', ActionRooms = 'hall, yard' } }");
  Write("infos/sounds.lua", R"(Sounds = {
    { Name = 'ghost', OnUse = 'boo' }, { Name = 'metal', Type = 'group' }, { Name = 'vault', Type = 'room' },
    { Name = 'm9', Type = 'minigame' }, { Name = 'T', Type = 'gametype' }, { Name = 'Q', Type = 'gametype' },
    { Name = 'GENERIC_X', Type = 'event' }, { Name = 'sparkle', Type = 'effect' },
  })");
  Write("infos/ambientsfx.lua", "AmbientSFX = { { Name = 'calm' } }");

  std::vector<std::string> found;
  for (const hom::MissingReference& m : hom::FindMissingReferences()) found.push_back(m.ToString());
  const std::vector<std::string> expected = {
      "Items 'key' State: 'glowing' is not defined in ItemStates",
      "Items 'key' AddInventory: 'ring' is not defined in Items",
      "Items 'key' Chapter: 'two' is not defined in Chapters",
      "Items 'key' RoomTags: 'outdoor' is not defined in a room's RoomTags",
      "Items 'key' Connections: 'door' is not defined in Items or Groups",
      "ItemStates 'shut' LeftClick: 'open' is not defined in ItemStates",
      "ItemStates 'shut' TimerEvents: 'gone' is not defined in ItemStates",
      "ItemStates 'shut' Keywords: 'ajar' is not defined in ItemStates",
      "ItemStates 'shut' Children: 'hinge' is not defined in Items",
      "Combinations 'key_door' ItemB: 'door' is not defined in Items",
      "Combinations 'key_door' Result: 'gold' is not defined in Items",
      "Combinations 'key_door' Journal: 'j' is not defined in Journal",
      "Recipe 'r' Result: 'soup' is not defined in Items",
      "Recipe 'r' Item: 'salt' is not defined in Items",
      "ComboItemAnims 'a' WhiteList: 'metal' is not defined in Items",
      "ComboItemAnims 'a' BlackList: 'stone' is not defined in Items",
      "ItemList 'l' Item: 'cup' is not defined in Items",
      "ItemList 'l' Item: 'vase_001' is not defined in Items",
      "ItemList 'l' Item: 'shiny' is not defined in Groups or an item's Group/MetaData",
      "InventoryGroups 'g' BlackList: 'wood' is not defined in Groups or an item's Group/MetaData",
      "InteractiveItems 'note' Name: 'note' is not defined in Items",
      "InteractiveItems 'note' Minigame: 'burn' is not defined in Minigames",
      "Room 'hall' Precache: 'attic' is not defined in Room",
      "Minigames 'm' Room: 'vault' is not defined in Room",
      "Minigames 'm' ItemList: 'pieces' is not defined in ItemList",
      "Minigames 'm' NextGame: 'm2' is not defined in Minigames",
      "Minigames 'm' MultiSkip: 'm3' is not defined in Minigames",
      "Minigames 'm' TriggerItem: 'lever' is not defined in Items",
      "Minigames 'm' ResetItem: 'button' is not defined in Items",
      "Minigames 'm' StatusItem: 'gauge' is not defined in Items",
      "Minigames 'm' RewardItem: 'coin' is not defined in Items",
      "Minigames 'm' BGItems: 'bg1' is not defined in Items",
      "Chapters 'one' Room: 'cellar' is not defined in Room",
      "Chapters 'one' GlobalHint: 'h9' is not defined in GlobalHints",
      "Chapters 'one' Goal: 'g9' is not defined in Goals",
      "Chapters 'one' GainItems: 'map' is not defined in Items",
      "Chapters 'one' UsedItems: 'rope' is not defined in Items",
      "Goals 'goal' Chapter: 'nine' is not defined in Chapters",
      "GlobalHints 'h1' Item: 'lamp' is not defined in Items",
      "GlobalHints 'h1' ActionRooms: 'yard' is not defined in Room",
      "Sounds 'ghost_item' Name: 'ghost' is not defined in Items",
      "Sounds 'vault_room' Name: 'vault' is not defined in Room",
      "Sounds 'm9_minigame' Name: 'm9' is not defined in Minigames",
      "Sounds 'Q_gametype' Name: 'Q' is not defined in a minigame's Type",
      "Room 'hall' Ambient: 'draught' is not defined in AmbientSFX",
      "Room 'hall' AmbientSet: 'storm' is not defined in AmbientSFX",
  };
  EXPECT_EQ(found, expected);

  LogCapture log;
  EXPECT_EQ(hom::CheckCrossReferences(), static_cast<int>(expected.size()));
  EXPECT_TRUE(log.Contains("Design data: Minigames 'm' Room: 'vault' is not defined in Room", MSG_BADDATA));
}

}  // namespace
