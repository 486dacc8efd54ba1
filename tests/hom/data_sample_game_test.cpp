// The sample game's design, read as the game reads it: packed into an
// archive, through the file system. It loads without a complaint, every name
// one table gives is defined where it points, and the story it tells holds
// together. The cross-reference check itself is tested on a small broken
// design.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/hash.h"
#include "core/random.h"
#include "core/scripthelper.h"
#include "core/string_util.h"
#include "data_fake_world.h"
#include "data_fixture.h"
#include "hom/data/action_data.h"
#include "hom/data/chapter_data.h"
#include "hom/data/combination_data.h"
#include "hom/data/cross_reference.h"
#include "hom/data/design_tables.h"
#include "hom/data/effect_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/data/goal_data.h"
#include "hom/data/hint_data.h"
#include "hom/data/interactive_scene_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/item_state_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_transition_data.h"
#include "hom/data/prerequisite_data.h"
#include "hom/data/presentation_data.h"
#include "hom/data/room_data.h"
#include "hom/data/room_dressing_data.h"
#include "hom/data/sound_data.h"
#include "hom/play/action/hom_action_factory.h"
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
      const std::string name = file.path().filename().string();
      ASSERT_TRUE(writer.Add("infos/" + name, bytes.data(), static_cast<uint32_t>(bytes.size())));
      // The keyword definitions are the record store's table, the panel
      // layers and version changes the UI toolkit's, the loading list the
      // loading screen's, the achievements the game flow's, the constants,
      // popup animations and cursors the engine's and the framework's core,
      // the drop kinds the visual effects' editor brush, the scenes' winds
      // the visual effects, the action macros the actions' and the
      // storyboards and subtitles the cutscenes', the slave activators the
      // hidden-object hints', the tutorial the engine's tutorial, the
      // critters and the text formats the items' (read on first use), the
      // strategy guide's three tables the guide's, the story pages the story
      // manager's, the non-interactive scenes the letterbox bars' and the
      // flexible minigame panels the flexible minigame UI's (read on first
      // use), not the design's.
      if (name != "keywords.lua" && name != "ui_layer.lua" && name != "ui_version.lua" && name != "spritelist.lua" &&
          name != "achievements.lua" && name != "achievementtriggers.lua" && name != "constants.lua" &&
          name != "popup_anim.lua" && name != "cursors.lua" && name != "vfx_drops.lua" &&
          name != "unified_environment.lua" && name != "action_macros.lua" && name != "subtitles.lua" &&
          name != "stream_storyboard.lua" && name != "video_storyboard.lua" && name != "slave_activators.lua" &&
          name != "tutorial.lua" && name != "critter.lua" && name != "itemtextformat.lua" && name != "cutscene.lua" &&
          name != "noninteractive_scenes.lua" && name != "flex_ui.lua" && name.rfind("guide_", 0) != 0)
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

// Every effect of the sample game is of a kind the effect manager makes,
// variants included, so none silently comes to nothing in play.
TEST_F(SampleGame, EveryEffectIsOfAKindTheManagerMakes) {
  hom::LoadDesignTables();
  const hom::HOMEffectFactory::Registry& kinds = hom::HOMEffectFactory::GetRegistry();
  int checked = 0;
  for (const hom::EffectInfo* effect : hom::EffectData::Instance()->GetRecords()) {
    EXPECT_TRUE(kinds.Contains(effect->type)) << effect->name << ": " << effect->type;
    for (const auto& variant : effect->variants)
      EXPECT_TRUE(kinds.Contains(variant->type)) << effect->name << " (variant): " << variant->type;
    ++checked;
  }
  EXPECT_GT(checked, 20);
}

TEST_F(SampleGame, EveryTableLoadsWithoutAComplaint) {
  LogCapture log;
  hom::LoadDesignTables();
  for (const auto& line : log.Lines()) {
    EXPECT_NE(line.level, static_cast<uint32_t>(MSG_BADDATA)) << line.text;
    EXPECT_NE(line.level, static_cast<uint32_t>(MSG_ERROR)) << line.text;
    EXPECT_NE(line.level, static_cast<uint32_t>(MSG_WARNING)) << line.text;
  }
  // One file per table of the design, the sound map the audio reads, the
  // checkpoints the checkpoint manager reads and the difficulty table the
  // hidden-object lists pick by (read on first use), the fly and
  // layout-recipe tables, the effect, action, widget, curve and indicator
  // tables their item animations read on first use, the lights' and gears'
  // tables, the journal's people and map, the collectibles, the
  // environments' three, the ink blots' room walks and the match-three
  // boards.
  EXPECT_EQ(tableFiles_, 52 + 6 + 1 + 1 + 1 + 2 + 2 + 5 + 2 + 1 + 3 + 1 + 1 + 2)
      << "and the tangram figures, the card table, the tunes, the flights, the traced steps, the item animations' "
         "tables, the lights and gears, the journal's tables, the collectibles, the environments, the wells and "
         "the boss fight's two";
  EXPECT_EQ(log.Count("LUA Script loaded from infos/"), 50u + 5);
  EXPECT_EQ(hom::RoomData::Instance()->Count(),
            46 + 2 + 1 + 5 + 4 + 1 + 8 + 5 + 2 + 8 + 1 + 1 + 1 + 2 + 2 + 1 + 1 + 1 + 1 + 4 + 1 + 1)
      << "the lens plate, the scrapbook, the old well's board and its pebbles, the canal's three puzzles, the "
         "torn page, the serpent's fight and the terrace paving last";
  EXPECT_EQ(hom::MinigameData::Instance()->Count(),
            44 + 2 + 5 + 6 + 5 + 4 + 1 + 8 + 5 + 2 + 8 + 1 + 7 + 1 + 1 + 2 + 2 + 1 + 1 + 1 + 1 + 4 + 1 + 1 + 1)
      << "the lens plate, the scrapbook, the old well's board and its pebbles, the canal's three puzzles, the "
         "torn page, the serpent's fight and the terrace paving, and last the drawer's letter read from its slot";
  EXPECT_EQ(hom::ItemData::Instance()->Count(),
            503 + 12 + 5 + 9 + 53 + 17 + 2 + 9 + 21 + 34 - 3 + 8 + 5 + 1 + 1 + 33 + 12 + 10 + 1 + 1 + 3 + 4 + 8 + 2 +
                2 + 4 + 5 + 12 + 6 + 4 + 4 + 1 + 4 + 4 + 1 + 6 + 1 + 4 + 9 + 1 + 46 + 5 + 1 + 13 + 3 + 3 + 2 + 2 + 1 + 1 + 1 +
                2 + 2 - 1 + 1 + 2)
      << "the owl and the cat with their eyes, the shell table's turning-card scenes, the keeper's logbook, the "
         "telescope's lenses with their focus rings, the keeper's scrapbook, the garden's old well, the "
         "workbench's lamp parts and clutter, the star chart's moon, and the hall's chart, clockwork key, locket "
         "and recipe card, the map's area pictures, the garden canal with its puzzles' pieces and the study's torn "
         "page with its scraps, the garden's shore with the serpent's fight, the terrace paving's stack, flags "
         "and arrows, the study's and the garden's gull feathers, and the diary's flower page and the sea chest's "
         "pearl, then the study fire's sparks, the garden's snow and the study's sketch board, the pump's fourth "
         "valve, the study's riddle slate, the potting bench's potted and sown pots, and last the desk's and the "
         "compartment's lenses, the workbench's unused flame gone, the old letter's postscript, the wall "
         "compartment emptied of its chart, and the pond's stones in three, one for each number";
  EXPECT_EQ(hom::ItemStateData::Instance()->Count(), 25 + 8 - 4 + 2 + 1 + 1);
  EXPECT_EQ(hom::CombinationData::Instance()->Count(), 5 + 1 + 1) << "the magnifier on the old letter last";
  EXPECT_EQ(hom::RecipeData::Instance()->Count(), 7);
  EXPECT_EQ(hom::ChapterData::Instance()->GetChapterCount(), 3);
  EXPECT_EQ(hom::JournalData::Instance()->Count(), 4 + 1 + 1) << "the diary's pressed flower last";
  EXPECT_EQ(hom::HelpData::Instance()->GetSetCount(), 4);
  EXPECT_EQ(hom::GoalData::Instance()->Find("cottage")->goals.size(), 4u);
  EXPECT_EQ(hom::GlobalHintData::Instance()->GetHintCount(), 6 + 1 + 1)
      << "the note's, between the desk and the garden, and the lantern's, between the chest and the lamp";
  EXPECT_EQ(hom::InventoryGroupData::Instance()->Count(), 3);
  EXPECT_EQ(hom::PrerequisiteData::Instance()->Count(), 5 + 1);
  EXPECT_EQ(hom::HOHintPrerequisiteData::Instance()->Count(), 3);
  EXPECT_EQ(hom::HintData::Instance()->Count(), 6 + 1 + 1) << "the note's, then the lantern's";
  EXPECT_EQ(hom::HintActionData::Instance()->Count(), 6);
  EXPECT_EQ(hom::ActionData::Instance()->Count(),
            128 + 2 + 5 + 1 + 4 + 8 + 10 + 1 + 3 + 10 + 3 + 2 + 1 + 11 + 2 + 4 + 1 + 1 + 1 + 1 + 2 + 2 + 1 + 1 + 1 + 1 + 1 + 1 +
                1 + 2 + 9 + 1 + 2 + 1 + 2 + 1 + 2 + 11 + 5 + 4 + 1 + 3)
      << "the old well's pebbles, the study chart's map question and the map's area entry, the hall note's journal "
         "entry, the canal's and the torn page's openings, the serpent's fight's, the terrace paving's opening "
         "and end, the bookshelf's games in turn and the riddle slate's two, the lenses' showing and hiding, and "
         "last the garden's lit night, then the compass dials' and the ships' win messages and the dark lantern "
         "used up";
  EXPECT_EQ(hom::ActionTriggerData::Instance()->Count(), 4 + 1);
  EXPECT_EQ(hom::ActionEffectData::Instance()->Count(), 4);
  EXPECT_EQ(hom::ActionSequenceData::Instance()->Count(), 2);
  EXPECT_EQ(hom::RoomTransitionData::Instance()->Count(), 7);
  EXPECT_EQ(hom::InteractiveSceneData::Instance()->Count(), 4);
  EXPECT_EQ(hom::MinigameTransitionData::Instance()->Count(), 4);
  EXPECT_EQ(hom::EffectData::Instance()->Count(), 27 + 4 + 1 + 9 + 3 + 4 + 2 + 1)
      << "the old well's four, the serpent's fight's shots and the terrace paving's dust last";
  EXPECT_EQ(hom::WaterData::Instance()->Count(), 2);
  // One record each in the small tables.
  EXPECT_EQ(hom::ItemAnimData::Instance()->Count(), 2) << "the list's drift and the shells' wander";
  for (const int count : {hom::HOLocFontData::Instance()->Count() - 1,
                          hom::RoomFrameData::Instance()->Count(), hom::ScrollData::Instance()->Count(),
                          hom::SnowData::Instance()->Count(), hom::SoftbodyData::Instance()->Count(), hom::VideoAnimData::Instance()->Count(),
                          hom::VideoSyncData::Instance()->Count()})
    EXPECT_EQ(count, 1);
  EXPECT_EQ(hom::EyesFXData::Instance()->Count(), 3) << "the portrait's, the owl's and the cat's";
  EXPECT_EQ(hom::VideoOverlayData::Instance()->Count(), 2) << "the keeper's memory and the candle seen close";
  EXPECT_EQ(hom::CursorFXData::Instance()->Count(), 2) << "the pointer's and the hand's";
  EXPECT_EQ(hom::CombiLockDisplayData::Instance()->Count(), 1) << "the chart compass's";
  EXPECT_EQ(hom::ZoomData::Instance()->Count(), 2 + 2)
      << "the pond's lens and the sundial rings' magnifier, then the desk's and the compartment's";
  EXPECT_EQ(hom::MinigameIndicatorData::Instance()->Count(), 2);
  EXPECT_EQ(hom::LayoutItemLinkData::Instance()->Count(), 2);
  EXPECT_EQ(hom::MinigameOverlayAnimData::Instance()->Count(), 2);
  EXPECT_EQ(hom::AmbientData::Instance()->Count(), 4);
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
      // The exit's action (a list or an inline action) goes there, with a
      // transition of its own.
      std::vector<hom::ActionInfo> go;
      ASSERT_GE(hom::HOMActionFactory::Instance().ExpandGroup(exit->onUse, go), 1) << exit->onUse;
      EXPECT_EQ(go[0].action, "GO_ROOM") << exit->onUse;
      EXPECT_EQ(go[0].var1, other);
      EXPECT_NE(hom::RoomTransitionData::Instance()->FindTransition(room, other), nullptr) << room << " to " << other;
    }
  }
  // Each minigame plays in a room of its own, but for the desk's scene, which
  // also holds the developers' riddles and shell hunt, and the garden's shell
  // table with its six games, and the keeper's letter paper, which the
  // drawer's letter read from its slot shares, and opens from an object of
  // the cottage (the locket from the interface's button; the sundial's
  // riddle only from the console, so that the sundial opens its stones; the
  // drawer's letter from its inventory slot).
  for (const hom::MinigameInfo* game : hom::MinigameData::Instance()->GetRecords()) {
    const hom::MinigameRoomInfo* room = hom::MinigameData::Instance()->FindRoom(game->room);
    ASSERT_NE(room, nullptr);
    // The in-game interface's list kinds have games of their own over the
    // desk's scene, the shelf and the compartment's close-up.
    EXPECT_EQ(room->minigames.size(), game->room == "study_desk"             ? 7u
                                      : game->room == "study_shelf"          ? 8u
                                      : game->room == "garden_shells"        ? 6u
                                      : game->room == "cu_study_compartment" ? 2u
                                      : game->room == "mg_keeper_letter"     ? 2u
                                                                             : 1u)
        << game->name;
    if (game->name != "locket_game" && game->name != "sundial_riddle" && game->name != "drawer_letter") {
      EXPECT_NE(hom::ItemData::Instance()->Find(game->triggerItem), nullptr) << game->name;
    }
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
  // The dig's own actions give the key, once: a result as well gave it twice.
  EXPECT_EQ(dig->result, "");
  const hom::ActionGroup* digging = hom::ActionData::Instance()->Find(dig->action);
  ASSERT_NE(digging, nullptr) << dig->action;
  int gives = 0;
  for (const auto& a : digging->actions) gives += a->action == "ADD_INVENTORY" && a->var1 == "brass_key";
  EXPECT_EQ(gives, 1) << dig->action << " gives the brass key";
  EXPECT_EQ(combos.FindCombination("flower_bed", "trowel"), nullptr);
  EXPECT_TRUE(store.TestKeywords(dig->prerequisite, false, nullptr));
  store.Set("flower_bed_dug");
  EXPECT_FALSE(store.TestKeywords(dig->prerequisite, false, nullptr));
  const hom::CombinationInfo* unlock = combos.FindCombination("study_door", "brass_key");
  ASSERT_NE(unlock, nullptr);
  EXPECT_NE(hom::JournalData::Instance()->Find(unlock->journal), nullptr);

  // The door's state follows the keyword the unlocking sets.
  const hom::ItemStateInfo* locked = hom::ItemStateData::Instance()->Find(items.Find("study_door")->state);
  ASSERT_NE(locked, nullptr);
  ASSERT_EQ(locked->keywords.size(), 1u);
  EXPECT_EQ(locked->keywords[0].keywords, "door_unlocked");
  EXPECT_EQ(locked->keywords[0].state, "door_open");

  // The note reads only with the magnifier from the desk.
  const hom::InteractiveItemData& uses = *hom::InteractiveItemData::Instance();
  EXPECT_EQ(uses.FindActive("garden_note", "examine")->action, "squint_at_note");
  EXPECT_EQ(hom::MinigameData::Instance()->Find("study_ho")->rewardItem, "magnifier");
  store.Set("has_magnifier");
  EXPECT_EQ(uses.FindActive("garden_note", "examine")->action, "read_garden_note");
  // The drawer's old letter opens its note from its slot, which the
  // magnifier used on the letter closes.
  EXPECT_EQ(uses.FindActive("old_letter", "")->minigame, "drawer_letter[old_letter]");

  // The hidden-object list: five objects and the seashell group of three,
  // out of four seashells (the fourth lies in the desk's drawer).
  const hom::ItemListInfo* ho = hom::ItemListData::Instance()->Find("study_ho_list");
  ASSERT_NE(ho, nullptr);
  int shells = 0;
  for (const hom::ItemInfo* item : items.GetRecords())
    if (ho->entries.back()->Matches(item->name, true)) ++shells;
  EXPECT_EQ(shells, 4);
  EXPECT_EQ(hom::ItemGroupData::Instance()->Find("seashells")->GetCountText(0, "").empty(), false);

  // The chest holds oil and a wick; the workbench's recipe makes the lit
  // lantern of the bench's three lamp parts, in any order, and of nothing
  // more: a piece of the bench's clutter picked with them spoils it.
  const hom::RecipeInfo* fuel = hom::RecipeData::Instance()->Find("lantern_fuel");
  ASSERT_NE(fuel, nullptr);
  ASSERT_EQ(fuel->entries.size(), 1u);
  EXPECT_EQ(fuel->entries[0]->items, (std::vector<std::string>{"bench_lantern", "bench_oil_flask", "bench_wick"}));
  std::vector<uint32_t> offered = {util::HashNoCase("bench_wick"), util::HashNoCase("bench_lantern"),
                                   util::HashNoCase("bench_oil_flask")};
  ASSERT_EQ(fuel->CollectMatches(offered).size(), 1u);
  EXPECT_EQ(fuel->CollectMatches(offered)[0]->result, "lit_lantern");
  EXPECT_EQ(fuel->CollectMatches(offered)[0]->resultTarget, "bench_lantern");
  offered.push_back(util::HashNoCase("bench_rag"));
  EXPECT_TRUE(fuel->CollectMatches(offered).empty()) << "exactly the three";
  offered.pop_back();
  const hom::MinigameInfo* bench = hom::MinigameData::Instance()->Find("lamp_workbench");
  ASSERT_NE(bench, nullptr);
  EXPECT_EQ(bench->type, "selection");
  EXPECT_EQ(bench->itemAnim, "recipe_sel[lantern_fuel]");
  EXPECT_EQ(bench->itemC, 3);
  EXPECT_EQ(bench->onComplete, "lamp_relit");
  store.Set("lamp_lit");
  EXPECT_TRUE(fuel->CollectMatches(offered).empty());

  // The story starts in the hall, its goals caught up to the first; with
  // the lamp lit the night in the garden is the current chapter.
  const hom::ChapterInfo* first = hom::ChapterData::Instance()->GetStartChapter(false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->room, "hall");
  EXPECT_EQ(first->goal, "cottage[goal_enter_study]");
  // The bonus chapter, the epilogue, starts in the garden with its own goal.
  const hom::ChapterInfo* bonus = hom::ChapterData::Instance()->GetStartChapter(true);
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->name, "epilogue");
  EXPECT_EQ(bonus->room, "garden");
  EXPECT_EQ(bonus->goal, "epilogue[goal_epilogue_dawn]");
  const hom::ChapterInfo* chapter = hom::ChapterData::Instance()->GetCurrentChapter();
  ASSERT_NE(chapter, nullptr);
  EXPECT_EQ(chapter->name, "night");
  EXPECT_EQ(chapter->room, "garden");
  EXPECT_EQ(hom::RoomData::Instance()->Find("garden")->ResolveAmbient(), "garden_night");
}

TEST_F(SampleGame, ThePrerequisitesHintsAndTriggersFollowTheStory) {
  TempDir saves;
  KeywordStore store(saves.Path());
  data_test::FakeWorld world;
  data_test::FakeRoom study("study");
  data_test::FakeObject chest("sea_chest"), lamp("lighthouse_lamp");
  world.Add(study, chest);
  world.Add(study, lamp);
  const hom::PrerequisiteData& prerequisites = *hom::PrerequisiteData::Instance();

  // The chest refuses its dials until the note is read.
  EXPECT_FALSE(prerequisites.CheckItem(data_test::FakeWorld::Item(chest), nullptr, true));
  EXPECT_EQ(world.calls, (std::vector<std::string>{"message study MSG_CHEST_NEEDS_CODE 4.0", "run sea_chest sea_chest_rattle"}));
  store.Set("note_read");
  EXPECT_TRUE(prerequisites.CheckItem(data_test::FakeWorld::Item(chest)));

  // The hall's drawer opens only while the study key is in the inventory.
  data_test::FakeRoom hall("hall");
  data_test::FakeObject drawer("hall_drawer");
  world.Add(hall, drawer);
  world.hasInventory = true;
  world.calls.clear();
  EXPECT_FALSE(prerequisites.CheckItem(data_test::FakeWorld::Item(drawer), nullptr, true));
  EXPECT_EQ(world.calls, (std::vector<std::string>{"message hall MSG_DRAWER_LOCKED 4.0", "run hall_drawer hall_drawer_rattle"}));
  world.inventory["key"] = true;
  EXPECT_TRUE(prerequisites.CheckItem(data_test::FakeWorld::Item(drawer)));
  world.inventory.erase("key");
  EXPECT_FALSE(prerequisites.CheckItem(data_test::FakeWorld::Item(drawer))) << "the key used up on the door";

  // The lamp needs the lantern and the chest open (its open state is the correct one).
  world.hasInventory = true;
  chest.hasState = true;
  chest.state = "sea_chest_open";
  chest.correct = hom::ItemStateData::Instance()->Find(chest.state)->isCorrect;
  EXPECT_FALSE(prerequisites.CheckItem(data_test::FakeWorld::Item(lamp)));
  world.inventory["lantern"] = true;
  EXPECT_TRUE(prerequisites.CheckItem(data_test::FakeWorld::Item(lamp)));

  // The garden hint speaks of the flower bed there, and of the trowel once it is found.
  const hom::HintData& hints = *hom::HintData::Instance();
  for (const hom::GlobalHintInfo* hint : hom::GlobalHintData::Instance()->GetRecords())
    EXPECT_NE(hints.Find(hint->hint), nullptr) << hint->hint;
  EXPECT_EQ(hints.GetHintText("HINT_DIG_GARDEN", "hall", false), "HINT_DIG_GARDEN_AWAY");
  EXPECT_EQ(hints.GetHintText("HINT_DIG_GARDEN", "garden", false), "HINT_DIG_GARDEN_HERE");
  data_test::FakeRoom garden("garden");
  data_test::FakeObject bed("flower_bed");
  world.Add(garden, bed);
  bool noFX = false;
  EXPECT_EQ(hom::HintActionData::Instance()->FindActions(data_test::FakeWorld::Item(bed), &noFX), "hint_find_trowel");
  EXPECT_TRUE(noFX);
  store.Set("got_trowel");
  EXPECT_EQ(hints.GetHintText("HINT_DIG_GARDEN", "garden", false), "HINT_DIG_WITH_TROWEL");
  EXPECT_EQ(hom::HintActionData::Instance()->FindActions(data_test::FakeWorld::Item(bed), &noFX), "hint_dig_here");

  // The chapter's start primes every trigger; the garden's shows the note once the desk is searched.
  std::vector<std::string> primed;
  const hom::ChapterInfo* chapter = hom::ChapterData::Instance()->Find("cottage");
  for (const auto& a : hom::ActionData::Instance()->Find(chapter->actions)->actions)
    if (a->action == "ADD_TRIGGER") primed.push_back(a->var1);
  std::vector<std::string> all;
  for (const hom::ActionTriggerInfo* t : hom::ActionTriggerData::Instance()->GetTriggers()) all.push_back(t->name);
  EXPECT_EQ(primed, all);
  std::vector<hom::ActionTriggerInfo*> inGarden;
  ASSERT_EQ(hom::ActionTriggerData::Instance()->CollectByRoom("garden", inGarden), 1);
  EXPECT_FALSE(hom::ActionTriggerInfo::ConditionHolds(inGarden[0]->keywordsActive));
  store.Set("study_ho_done");
  EXPECT_TRUE(hom::ActionTriggerInfo::ConditionHolds(inGarden[0]->keywordsActive));
  const hom::ActionTriggerInfo* parts = hom::ActionTriggerData::Instance()->Find("lamp_parts_ready");
  store.Set("chest_lock_done");
  EXPECT_TRUE(hom::ActionTriggerInfo::ConditionHolds(parts->keywordsActive)) << "one of its keywords is enough";

  // The first entry into the hall plays the arrival.
  const std::string& first = hom::RoomData::Instance()->Find("hall")->onFirstEnter;
  const std::string& sequence = hom::ActionData::Instance()->Find(first)->actions[0]->var1;
  EXPECT_EQ(hom::ActionSequenceData::Instance()->Find(sequence)->steps.size(), 2u);
}

TEST_F(SampleGame, TheLampsInteractionEffectsAndMinigameTransitionsHoldTogether) {
  TempDir saves;
  KeywordStore store(saves.Path());
  data_test::FakeWorld world;
  const hom::InteractiveSceneInfo& question = *hom::InteractiveSceneData::Instance()->Find("lamp_question");
  auto shown = [&] {
    std::string options;
    for (const hom::InteractiveSceneOption* o : question.CollectShownOptions(nullptr)) options += o->option + " ";
    return options;
  };
  EXPECT_EQ(shown(), "OPTION_LOOK_AGAIN OPTION_LEAVE ");
  world.passing.insert(question.options[0]->condition);
  EXPECT_EQ(shown(), "OPTION_FUEL_LAMP OPTION_LOOK_AGAIN OPTION_LEAVE ");
  EXPECT_EQ(question.FindNext(*question.options[1], nullptr)->scene, "lamp_question");
  world.passing.insert("keyword[lamp_lit]");
  EXPECT_EQ(question.FindNext(*question.options[1], nullptr)->scene, "lamp_burning");
  EXPECT_EQ(question.CheckOptionItems(), 0);
  EXPECT_TRUE(question.LetsClickThrough("sea_chest"));
  EXPECT_FALSE(question.LetsClickThrough("study_desk"));

  // Both looks of the sparkle show.
  num::Random random(7);
  std::set<std::string> files;
  for (int i = 0; i < 50; ++i) files.insert(hom::EffectData::Instance()->PickVariant("sparkle", random)->file);
  EXPECT_EQ(files.size(), 2u);

  // The lock and the workbench slide into each other both ways, through the
  // minigame animations moving sideways; the keyframed slides stay in their
  // table.
  const hom::MinigameTransitionData& transitions = *hom::MinigameTransitionData::Instance();
  const hom::MinigameTransitionInfo* across = transitions.FindTransition("chest_lock", "lamp_workbench");
  ASSERT_NE(across, nullptr);
  EXPECT_EQ(transitions.FindTransition("lamp_workbench", "chest_lock")->to, "chest_lock");
  EXPECT_EQ(across->startAnim, "gamestart[move[0.5,0]]");
  EXPECT_EQ(across->closeAnim, "gameend[move[-0.5,0]]");
  EXPECT_TRUE(across->forceClose);
  const hom::MinigameOverlayAnimNodeSet* slide = hom::MinigameOverlayAnimData::Instance()->Find("slide_in");
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(slide->TotalTime(), 0.4f);
  // The desk scene grows out of the desk over the darkened study.
  const hom::MinigameInfo* desk = hom::MinigameData::Instance()->Find("study_ho");
  ASSERT_NE(desk, nullptr);
  EXPECT_EQ(desk->startAnim, "gamestart[item[study_desk]]");
  EXPECT_EQ(desk->closeAnim, "gameend[item[study_desk]|time[0.4]]");
  EXPECT_EQ(desk->shadowFX, "darken");

  // The desk's list has a serif face; the other minigames the language's.
  EXPECT_EQ(hom::HOLocFontData::Instance()->FindFont("english", "study_ho")->font, "ho_list_serif");
  EXPECT_EQ(hom::HOLocFontData::Instance()->FindFont("english", "chest_lock")->font, "ho_list");
  // The keeper's greeting runs a list of the hall's; the study's clock chimes
  // through the sound bank's chime.
  const hom::ActionGroup* greets = hom::ActionData::Instance()->Find("keeper_greets");
  ASSERT_NE(greets, nullptr);
  EXPECT_EQ(greets->actions[0]->action, "TRIGGER_SOUND");
  const hom::ItemInfo* clock = hom::ItemData::Instance()->Find("study_clock_a");
  ASSERT_NE(clock, nullptr);
  const hom::ActionGroup* chime = hom::ActionData::Instance()->Find(clock->onUse);
  ASSERT_NE(chime, nullptr);
  EXPECT_EQ(chime->actions[0]->action, "TRIGGER_SOUND");
  EXPECT_EQ(chime->actions[0]->var1, "clock_chime");

  // The desk's frame and links are there for its room and layout.
  EXPECT_NE(hom::RoomFrameData::Instance()->Find(hom::RoomData::Instance()->Find("study_desk")->frame), nullptr);
  EXPECT_NE(hom::LayoutItemLinkData::Instance()->FindLinks("hall", "hall"), nullptr);
}

// Every text key the second half's tables show is in the English table.
TEST_F(SampleGame, EveryTextTheTablesShowIsInEnglish) {
  const std::string source = TempDir::Read((fs::path(PZ_SOURCE_DATA) / "localization_src" / "english.lua").string());
  script::LuaState* state = script::CreateLuaState(false);
  ASSERT_NE(state, nullptr);
  ASSERT_TRUE(script::RunScriptBuffer(source, "english.lua", state));
  const script::LuaObject strings = script::GetGlobal(state, "Strings");
  auto expectText = [&](const std::string& key, const std::string& where) {
    if (!key.empty()) {
      EXPECT_TRUE(script::GetField(strings, key).IsString()) << key << " (" << where << ")";
    }
  };
  for (const hom::HintInfo* h : hom::HintData::Instance()->GetRecords()) {
    expectText(h->defaultDesc, h->name);
    expectText(h->activeHint, h->name);
    for (int i = 0; i < h->keywordCount; ++i) expectText(h->desc[i], h->name);
    for (int i = 0; i < h->roomCount; ++i) expectText(h->roomDesc[i], h->name);
  }
  for (const hom::PrerequisiteInfo* p : hom::PrerequisiteData::Instance()->GetRecords())
    expectText(p->failTooltip, p->item);
  for (const hom::InteractiveSceneInfo* scene : hom::InteractiveSceneData::Instance()->GetRecords()) {
    expectText(scene->title, scene->name);
    expectText(scene->text, scene->name);
    for (const auto& o : scene->options) expectText(o->option, scene->name);
  }
  // A video's texts are "widget[text]" pieces for its panel.
  for (const hom::VideoOverlayInfo* v : hom::VideoOverlayData::Instance()->GetRecords()) {
    std::vector<std::string> pieces;
    util::Tokenize(pieces, v->text, ",;|");
    for (const std::string& piece : pieces) {
      std::string widget, text;
      util::SplitBracket(piece, widget, text, '[', ']');
      EXPECT_FALSE(text.empty()) << piece << " (" << v->name << ") names no text for its widget";
      expectText(text, v->name);
    }
  }
  // What the objects say of themselves, and in their states.
  for (const hom::ItemInfo* item : hom::ItemData::Instance()->GetRecords()) expectText(item->description, item->name);
  for (const hom::ItemStateInfo* state : hom::ItemStateData::Instance()->GetRecords())
    expectText(state->description, state->name);
  for (const hom::ActionGroup* group : hom::ActionData::Instance()->GetRecords())
    for (const auto& a : group->actions)
      if (a->action == "SET_TOOLTIP" || a->action == "FORCE_TOOLTIP") expectText(a->var1, group->name);
  script::CloseLuaState(state);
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
  // The group a minigame keeps by recipe_group names groups, not items.
  Write("infos/recipe.lua",
        "Recipe = { { Name = 'r', Item1 = 'key, salt', Result = 'soup' }, { Name = 'pans', Item1 = 'pan_a' } }");
  Write("infos/combo_itemanims.lua", R"(ComboItemAnims = {
    { Name = 'a', ItemAnim = 'x', WhiteList = 'metal', BlackList = 'stone' },
    { Name = 'a', ItemAnim = 'y', AllowGroups = true, WhiteList = 'metal' },
  })");
  Write("infos/itemlist.lua", R"(ItemList = {
    { Name = 'l', Item = 'cup' }, { Name = 'l', Item = 'vase', VariationC = 1 },
    { Name = 'l', Item = 'shiny', IsGroup = true }, { Name = 'l', Item = 'metal', IsGroup = true },
  })");
  Write("infos/inventory_groups.lua", "InventoryGroups = { { Name = 'g', WhiteList = 'metal', BlackList = 'wood' } }");
  Write("infos/interactive_items.lua", "InteractiveItems = { { Name = 'note', Minigame = 'burn[note]' } }");
  Write("infos/minigames.lua", R"(Minigames = {
    { Name = 'm', Type = 'T', Room = 'vault', ItemList = 'pieces', ItemAnim = 'recipe_group[pans]', NextGame = 'm2[gamestart|gameend]', MultiSkip = 'm3; m; end',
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
  // Each line names the file of the table the name stands in.
  EXPECT_TRUE(log.Contains("Design data: infos/minigames.lua: Minigames 'm' Room: 'vault' is not defined in Room",
                           MSG_BADDATA));
  EXPECT_TRUE(log.Contains("Design data: infos/sounds.lua: Sounds 'Q_gametype' Name: 'Q'", MSG_BADDATA));
  for (const LogCapture::Line& line : log.Lines()) {
    if (line.level == static_cast<uint32_t>(MSG_BADDATA)) {
      EXPECT_NE(line.text.find(".lua: "), std::string::npos);
    }
  }
}

// Action lists, effects and the names of the second half's tables.
TEST_F(CrossReference, EveryUndefinedNameOfTheActionsEffectsAndDressingIsReported) {
  Write("infos/room.lua", "Room = { { Name = 'hall', Layout = 'hall_layout', OnEnter = 'enter_hall', Frame = 'gilt[ui]' } }");
  Write("infos/items.lua", R"(Items = {
    { Name = "door", OnUse = "open_door", OnPickup = "SHOW_ITEM[$door|1]", OnDiscard = "CLEAR_MOUSE",
      OnDragAndDrop = "none", SparkleFX = "glitter[2]", HintFX = "sparkle" },
  })");
  Write("infos/itemstates.lua", "ItemStates = { { Name = 'shut', OnLeftClick = 'rattle', TimerEvents = \"Actions['creak']\" } }");
  Write("infos/minigames.lua", "Minigames = { { Name = 'm', Type = 'T', OnWinGame = 'won', OnClose = 'open_door' } }");
  Write("infos/itemlist.lua", "ItemList = { { Name = 'l', Item = 'door' } }");
  Write("infos/actions.lua", R"(Actions = {
    { Name = "open_door", Action = "SHOW_ITEM", ItemID = "door" },
    { Name = "open_door", Action = "GO_ROOM", ItemID = "gate", Var1 = "attic" },
    { Name = "open_door", Action = "START_MINIGAME", Var1 = "m", Var2 = "m9" },
    { Name = "open_door", Action = "START_INTERACT", Var1 = "talk" },
    { Name = "open_door", Action = "ADD_TRIGGER", Var1 = "t9" },
    { Name = "open_door", Action = "ADD_SEQUENCE", Var1 = "s9" },
    { Name = "open_door", Action = "GEN_FX", Var1 = "door, hinge", Var3 = "wobble" },
    { Name = "open_door", Action = "CREATE_EFFECT", Var1 = "smoke[thick]" },
    { Name = "open_door", Action = "SHOW_JOURNAL", Var1 = "page9" },
    { Name = "open_door", Action = "RANDOM_ACTION", Var1 = "open_door", Var2 = "maybe" },
    { Name = "open_door", Action = "ROOM_ACTION", Var1 = "hall", Var2 = "later" },
  })");
  Write("infos/prerequisites.lua", R"(Prerequisites = {
    { Item = "door", Inventory = "key", MouseItem = "bar", ItemVisible = "lamp", ItemHidden = "door",
      ItemState = "dial", ItemVolume = "weight", FailAction = "shake" },
  })");
  Write("infos/ho_hint_prerequisites.lua", "HintPrerequisites = { { RoomItem = 'shell', HOUIItem = 'shells' }, { RoomItem = 'door', HOUIItem = 'DOOR' } }");
  Write("infos/hints.lua", "Hints = { { Name = 'h', Room1 = 'hall', RoomDesc1 = 'x', Room2 = 'cellar', RoomDesc2 = 'y' } }");
  Write("infos/hintactions.lua", "HintActions = { { Item = 'door', Actions = 'point', State = 'ajar', ItemStates = 'lock[open]', ItemVolumes = 'box[2]' } }");
  Write("infos/action_triggers.lua", "ActionTriggers = { { Name = 't', Action = 'fire', Room = 'yard', Item = 'bell', ItemHidden = 'door' } }");
  Write("infos/action_sequence.lua", "ActionSequence = { { Name = 's', Action = 'step', WaitForItem = 'door, clock' } }");
  Write("infos/layout_itemlinks.lua", R"(LayoutItemLinks = {
    { Name = "hall_layout", Room = "hall", Item = "door" }, { Name = "other", Room = "cellar", Item = "rope" },
  })");
  Write("infos/ho_loc_font.lua", "HOLocFont = { { Language = 'english', Minigame = 'm2' }, { Language = 'english' } }");
  Write("infos/transitions.lua", "Transitions = { { RoomFrom = 'hall', RoomTo = 'yard', IsTwoWay = true } }");
  Write("infos/scroll.lua", "ScrollLayers = { { Name = 'sky', Actions = { { Actions = 'bird' } }, EndActions = 'open_door' } }");
  Write("infos/zoom.lua", "Zoom = { { Name = 'z', HiddenItems = 'door, ghost', HideItems = 'mote' } }");
  Write("infos/interactive_scenes.lua", R"(InteractiveScenes = {
    { Name = "talk", Target = "keeper", TargetAction = "wave", AbortAction = "open_door", WhiteList = "door, cat",
      BlackList = "dog", Option = "o", Action = "nod", OptionItem = "hat", Next = "talk, bye[x]" },
  })");
  Write("infos/minigame_transition.lua", "MinigameTransitions = { { From = 'm', To = 'm5' } }");
  Write("infos/minigame_transition_anim.lua", "MinigameTransitionAnim = { { Name = 'a', Item = 'lid' } }");
  Write("infos/minigame_indicators.lua", "MinigameIndicators = { { Name = 'i', Target = 'gem', ItemSet = 'door, coin' } }");
  Write("infos/combilockdisplay.lua", "CombiLockDisplay = { { Name = 'dial', BaseItem = 'slot' }, { Name = 'door' } }");
  Write("infos/effects.lua", "Effects = { { Name = 'sparkle', Type = 'particle' } }");
  Write("infos/videoanim.lua", "VideoAnim = { { Name = 'v', Video = 'film' } }");
  Write("infos/video_overlay.lua", "VideoOverlay = { { Name = 'o', EmbedItem = 'mirror' } }");
  Write("infos/video_sync.lua", "VideoSync = { { Name = 's', VideoObj = 'obj', Target = 'boat' } }");

  std::vector<std::string> found;
  for (const hom::MissingReference& m : hom::FindMissingReferences()) found.push_back(m.ToString());
  const std::vector<std::string> expected = {
      "Items 'door' SparkleFX: 'glitter' is not defined in Effects",
      "ItemStates 'shut' OnLeftClick: 'rattle' is not defined in Actions",
      "ItemStates 'shut' TimerEvents: 'creak' is not defined in Actions",
      "Room 'hall' OnEnter: 'enter_hall' is not defined in Actions",
      "Room 'hall' Frame: 'gilt' is not defined in RoomFrame",
      "Minigames 'm' OnWinGame: 'won' is not defined in Actions",
      "Prerequisites 'door' Inventory: 'key' is not defined in Items",
      "Prerequisites 'door' MouseItem: 'bar' is not defined in Items",
      "Prerequisites 'door' ItemVisible: 'lamp' is not defined in Items",
      "Prerequisites 'door' ItemState: 'dial' is not defined in Items",
      "Prerequisites 'door' ItemVolume: 'weight' is not defined in Items",
      "Prerequisites 'door' FailAction: 'shake' is not defined in Actions",
      "HintPrerequisites 'shell' RoomItem: 'shell' is not defined in Items",
      "HintPrerequisites 'shell' HOUIItem: 'shells' is not defined in an ItemList entry",
      "Hints 'h' Room: 'cellar' is not defined in Room",
      "HintActions 'door' Actions: 'point' is not defined in Actions",
      "HintActions 'door' State: 'ajar' is not defined in ItemStates",
      "HintActions 'door' ItemStates: 'lock' is not defined in Items",
      "HintActions 'door' ItemStates: 'open' is not defined in ItemStates",
      "HintActions 'door' ItemVolumes: 'box' is not defined in Items",
      "Actions 'open_door' ItemID: 'gate' is not defined in Items",
      "Actions 'open_door' Var1: 'attic' is not defined in Room",
      "Actions 'open_door' Var2: 'm9' is not defined in Minigames",
      "Actions 'open_door' Var1: 't9' is not defined in ActionTriggers",
      "Actions 'open_door' Var1: 's9' is not defined in ActionSequence",
      "Actions 'open_door' Var1: 'hinge' is not defined in Items",
      "Actions 'open_door' Var3: 'wobble' is not defined in ActionEffects",
      "Actions 'open_door' Var1: 'smoke' is not defined in Effects",
      "Actions 'open_door' Var1: 'page9' is not defined in Journal",
      "Actions 'open_door' Var2: 'maybe' is not defined in Actions",
      "Actions 'open_door' Var2: 'later' is not defined in Actions",
      "ActionTriggers 't' Action: 'fire' is not defined in Actions",
      "ActionTriggers 't' Room: 'yard' is not defined in Room",
      "ActionTriggers 't' Item: 'bell' is not defined in Items",
      "ActionSequence 's' Action: 'step' is not defined in Actions",
      "ActionSequence 's' WaitForItem: 'clock' is not defined in Items",
      "LayoutItemLinks 'othercellar' Name: 'other' is not defined in a room's or minigame's Layout",
      "LayoutItemLinks 'othercellar' Room: 'cellar' is not defined in Room",
      "LayoutItemLinks 'othercellar' Item: 'rope' is not defined in Items",
      "HOLocFont 'englishm2' Minigame: 'm2' is not defined in Minigames",
      "Transitions 'hallyard' RoomTo: 'yard' is not defined in Room",
      "Transitions 'yardhall' RoomFrom: 'yard' is not defined in Room",
      "ScrollLayers 'sky' Actions: 'bird' is not defined in Actions",
      "Zoom 'z' HiddenItems: 'ghost' is not defined in Items",
      "Zoom 'z' HideItems: 'mote' is not defined in Items",
      "InteractiveScenes 'talk' Target: 'keeper' is not defined in Items",
      "InteractiveScenes 'talk' TargetAction: 'wave' is not defined in Actions",
      "InteractiveScenes 'talk' WhiteList: 'cat' is not defined in Items",
      "InteractiveScenes 'talk' BlackList: 'dog' is not defined in Items",
      "InteractiveScenes 'talk' Action: 'nod' is not defined in Actions",
      "InteractiveScenes 'talk' OptionItem: 'hat' is not defined in Items",
      "InteractiveScenes 'talk' Next: 'bye' is not defined in InteractiveScenes",
      "MinigameTransitions 'mm5' To: 'm5' is not defined in Minigames",
      "MinigameTransitionAnim 'a' Item: 'lid' is not defined in Items",
      "MinigameIndicators 'i' Target: 'gem' is not defined in Items",
      "MinigameIndicators 'i' ItemSet: 'coin' is not defined in Items",
      "CombiLockDisplay 'dial' Name: 'dial' is not defined in Items",
      "CombiLockDisplay 'dial' BaseItem: 'slot1' is not defined in Items",
      "VideoAnim 'v' Video: 'film' is not defined in Items",
      "VideoOverlay 'o' EmbedItem: 'mirror' is not defined in Items",
      "VideoSync 's' Target: 'boat' is not defined in Items",
  };
  EXPECT_EQ(found, expected);
}

}  // namespace
