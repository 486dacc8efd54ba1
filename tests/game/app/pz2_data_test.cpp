// The game's own design tables: one fixture of rows for each table, with
// the rows each table keeps, mends or drops and the line that names the
// dropped or mended row.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "core/random.h"
#include "game/app/pz2_data.h"

namespace {

using testing_util::LogCapture;

// Each table is reached through a shared Instance() that outlives a test body. A test therefore
// writes its scripts first and only then asks for the table, and the fixture drops the tables
// afterwards so that no rows reach the next test.
class PZ2GameTables : public ::testing::Test {
 protected:
  // gtest runs this after a failed ASSERT too, so an aborted test leaves no table behind. A test
  // that reads a further table needs that table destroyed here as well, or its rows would stay for
  // later tests in the same process.
  void TearDown() override {
    hom::DestroyTable<PZ2JournalMapData>();
    hom::DestroyTable<PZ2JournalCharactersData>();
    hom::DestroyTable<PZ2CollectibleData>();
    hom::DestroyTable<PZ2InteractiveItemData>();
    hom::DestroyTable<PZ2RoomData>();
    hom::DestroyTable<PZ2Match3Data>();
    hom::DestroyTable<PZ2BossfightData>();
    hom::DestroyTable<PZ2InkblotTransitionData>();
  }
  // gtest builds a new fixture for each test, so script files are not shared between tests. The
  // member is destroyed after TearDown, once the tables are gone.
  testing_util::DataRoot data_;
};

TEST_F(PZ2GameTables, JournalPanelsAndCharacterLinesKeepTheFilesOrder) {
  // Five rows fold into two panels. Row 3 joins "A" because panel names match without regard to
  // case, row 4 has no panel and is dropped, and row 5 joins "B" without adding a widget.
  data_.Write("infos/journal_map.lua", R"(JournalMap = {
    { Panel = "A", Icon = "a1", PanelKeyword = "ka", Subgame = "main", Widget = "w1", WidgetKeyword = "x" },
    { Panel = "B", Icon = "b1", Widget = "w2" },
    { Panel = "a", Icon = "a2", Subgame = "ce", Widget = "w3" },
    { Widget = "lost" },
    { Panel = "B" },
  })");
  // The row without a CharName is dropped and takes no line number, and "x" adds its line to "X".
  data_.Write("infos/journal_characters.lua", R"(JournalCharacters = {
    { CharName = "X", Image = "x.png", Subgame = "main", Description = "X0", Keyword = "k0" },
    { Description = "nobody" },
    { CharName = "x", Image = "other.png", Description = "X1" },
    { CharName = "Y", Image = "y.png" },
  })");
  const std::vector<PZ2JournalMapInfo*>& panels = PZ2JournalMapData::Instance()->GetPanels();
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0]->panel, "A");
  EXPECT_EQ(panels[1]->panel, "B");
  EXPECT_EQ(panels[0]->index, 0);
  EXPECT_EQ(panels[1]->index, 1);
  EXPECT_EQ(panels[0]->icon, "a1") << "the first row names the icon";
  EXPECT_EQ(panels[0]->subgame, "main");
  EXPECT_EQ(panels[0]->panelKeyword, "ka");
  ASSERT_EQ(panels[0]->widgets.size(), 2u);
  EXPECT_EQ(panels[0]->widgets[0].widget, "w1");
  EXPECT_EQ(panels[0]->widgets[0].widgetKeyword, "x");
  // Row 3 gives the panel only its widget; its icon "a2" and subgame "ce" do not replace what row
  // 1 set.
  EXPECT_EQ(panels[0]->widgets[1].widget, "w3");
  EXPECT_EQ(panels[1]->widgets.size(), 1u) << "a row without a widget adds none";
  EXPECT_EQ(PZ2JournalMapData::Instance()->Find("b"), panels[1]);

  PZ2JournalCharactersData* characters = PZ2JournalCharactersData::Instance();
  ASSERT_EQ(characters->Count(), 2);
  const PZ2JournalCharactersInfo* x = characters->Find("X");
  const PZ2JournalCharactersInfo* y = characters->Find("Y");
  ASSERT_TRUE(x && y);
  EXPECT_EQ(x->id, 0);
  EXPECT_EQ(y->id, 1);
  EXPECT_EQ(x->image, "x.png");
  ASSERT_EQ(x->lines.size(), 2u);
  EXPECT_EQ(x->lines[0].description, "X0");
  EXPECT_EQ(x->lines[0].keyword, "k0");
  // A line's index counts through the whole table, not within its character: X0 is 0, X1 is 1 and
  // Y's only line is 2.
  EXPECT_EQ(x->lines[0].index, 0);
  EXPECT_EQ(x->lines[1].index, 1);
  ASSERT_EQ(y->lines.size(), 1u) << "a row without a description is a line all the same";
  EXPECT_EQ(y->lines[0].index, 2);
}

TEST_F(PZ2GameTables, CollectiblesInteractiveItemsAndRoomsKeepTheirOwnRows) {
  // An item lookup answers to both a collectible's own name and its MorphingItem. Row 2 claims
  // "feather", which row 1 already holds as its name, so the claim is refused while "shell" stays
  // findable by its own name. Row 4 has no name, so not even its MorphingItem is entered.
  data_.Write("infos/collectibles.lua", R"(Collectibles = {
    { Name = "feather", MorphingItem = "feather_glint", Keyword = "got_feather", DurationA = 2 },
    { Name = "shell", MorphingItem = "feather", Keyword = "got_shell" },
    { Name = "coin" },
    { MorphingItem = "nameless" },
  })");
  // Rows of one name merge, ignoring case: "TROWEL" goes into "trowel" and the two "note" rows
  // become one, which leaves two items. The row with only a room is dropped.
  data_.Write("infos/interactive_items.lua", R"(InteractiveItems = {
    { Name = "trowel", Room = "garden", ShakeKeyword = "!dug", HintRoom = "garden;hall" },
    { Room = "hall" },
    { Name = "note", Icon = "icon_read" },
    { Name = "note", Room = "study", HintRoom = "hall" },
    { Name = "TROWEL", Room = "study", HintRoom = "study" },
  })");
  data_.Write("infos/room.lua", R"(Room = {
    { Name = "hall", File = "rooms/hall.lua" },
    { Name = "mg_chest", InstructionsOverlay = "overlay_chest" },
    { InstructionsOverlay = "orphan" },
  })");
  // The capture has to stand before the first Instance() call, because the rows are read, and
  // their faults logged, there.
  LogCapture log;
  PZ2CollectibleData* collectibles = PZ2CollectibleData::Instance();
  ASSERT_EQ(collectibles->Count(), 3);
  const PZ2CollectibleInfo* feather = collectibles->Find("feather");
  ASSERT_NE(feather, nullptr);
  EXPECT_FLOAT_EQ(feather->durationA, 2.0f);
  // Row 1 sets only DurationA, so this value and the fade time are the defaults.
  EXPECT_FLOAT_EQ(feather->durationB, 1.0f);
  EXPECT_FLOAT_EQ(feather->fadeTime, 0.25f);
  EXPECT_EQ(collectibles->FindByItem("FEATHER_GLINT"), feather);
  EXPECT_EQ(collectibles->FindByItem("feather"), feather) << "the reuse keeps the first record";
  EXPECT_EQ(collectibles->FindByItem("shell"), collectibles->Find("shell"));
  EXPECT_EQ(collectibles->FindByItem("nameless"), nullptr);
  EXPECT_TRUE(log.Contains("Collectible item feather is reused (infos/collectibles.lua, row 2)", MSG_BADDATA));
  EXPECT_NE(collectibles->Find("coin"), nullptr) << "kept without its keyword";
  EXPECT_TRUE(
      log.Contains("Keyword is missing for collectible item coin (infos/collectibles.lua, row 3)", MSG_BADDATA));

  PZ2InteractiveItemData* items = PZ2InteractiveItemData::Instance();
  ASSERT_EQ(items->Count(), 2);
  EXPECT_EQ(items->Find("trowel")->shakeKeyword, "!dug");
  EXPECT_EQ(items->Find("trowel")->hintRoom, "garden;hall") << "a later row of the item changes nothing set";
  EXPECT_EQ(items->Find("trowel")->room, "garden");
  EXPECT_EQ(items->Find("note")->room, "study") << "an item's later use row fills what its first left empty";
  EXPECT_EQ(items->Find("note")->hintRoom, "hall");
  EXPECT_FALSE(log.Contains("interactive_items.lua", MSG_BADDATA)) << "an item's several uses are no fault";

  PZ2RoomData* rooms = PZ2RoomData::Instance();
  EXPECT_EQ(rooms->Count(), 1) << "only rooms with a name and an overlay";
  EXPECT_EQ(rooms->GetInstructionsOverlay("MG_CHEST"), "overlay_chest");
  // "hall" was dropped for want of an overlay, and asking for it yields an empty string.
  EXPECT_EQ(rooms->GetInstructionsOverlay("hall"), "");
}

TEST_F(PZ2GameTables, MatchThreeRowsNeedAWellAndABlockSize) {
  data_.Write("infos/match3.lua", R"(Match3 = {
    { Name = "good", Well = "well/a.lua", blue = 1, red = 3, turqoise = 0, UseShatterFX = 2 },
    { Name = "plain", Well = "well/b.lua", BlockSizeY = 16 },
    { Name = "flat", Well = "well/c.lua", BlockSizeX = 0, red = 5 },
    { Name = "nowell", red = 5 },
    { Name = "wild", Well = "well/d.lua", green = -4, yellow = 3000000000 },
  })");
  LogCapture log;
  PZ2Match3Data* wells = PZ2Match3Data::Instance();
  EXPECT_EQ(wells->Count(), 3);
  EXPECT_EQ(wells->Find("flat"), nullptr) << "BlockSizeX 0 drops the row, valid weights or not";
  EXPECT_EQ(wells->Find("nowell"), nullptr);
  // Row numbers in the messages start at 1 and count dropped rows too.
  EXPECT_TRUE(log.Contains("Unable to load invalid well data flat !!! (infos/match3.lua, row 3)", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("Unable to load invalid well data nowell !!! (infos/match3.lua, row 4)", MSG_BADDATA));

  PZ2Match3Info* good = wells->Find("good");
  ASSERT_NE(good, nullptr);
  // The row leaves out the layer, BlockSizeX and this tile value, so these three checks pin the
  // defaults.
  EXPECT_EQ(good->layer, -1);
  EXPECT_EQ(good->blockSizeX, 32);
  EXPECT_EQ(good->tileC, 1);
  // Blue 1 + red 3 + 0 = 4.
  EXPECT_EQ(good->weightTotal, 4);
  EXPECT_TRUE(good->useShatterFX);
  // A fixed seed makes the 400 draws the same on each run. With weights 1 and 3, about 100 blue
  // and 300 red are expected, so the comparison below has a wide margin.
  num::Random::Global().Seed(1234);
  std::map<int32_t, int> drawn;
  for (int i = 0; i < 400; ++i) ++drawn[good->PickBlockColor()];
  // The size is checked before the counts are read, since operator[] would itself insert a missing
  // colour. Index 0 is blue and 2 is red.
  ASSERT_EQ(drawn.size(), 2u) << "only colours with a weight";
  EXPECT_GT(drawn[2], drawn[0]) << "red weighs three times blue";
  const std::string name = good->PickBlockColorName();
  EXPECT_TRUE(name == "blue" || name == "red") << name;

  // Kept without weights, said so, and always red.
  PZ2Match3Info* plain = wells->Find("plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->blockSizeY, 16);
  EXPECT_TRUE(
      log.Contains("Warning!!! Match3 data plain does not contain valid block statistics!!! "
                   "(infos/match3.lua, row 2)",
                   MSG_BADDATA));
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(plain->PickBlockColor(), 2);
    EXPECT_EQ(plain->PickBlockColorName(), "red");
  }

  // A weight below 0 counts nothing, one beyond a million a million: the
  // total stays a number.
  PZ2Match3Info* wild = wells->Find("wild");
  ASSERT_NE(wild, nullptr);
  // Weights are indexed by colour, green at 1 and yellow at 3. Yellow's 3000000000 is more than a
  // signed 32-bit integer holds, so it must be limited before it is narrowed.
  EXPECT_EQ(wild->weights[1], 0);
  EXPECT_EQ(wild->weights[3], 1000000);
  EXPECT_EQ(wild->weightTotal, 1000000);
  EXPECT_TRUE(log.Contains("infos/match3.lua, row 5 'wild': green -4 is below 0", MSG_BADDATA));
}

TEST_F(PZ2GameTables, BossFightsAndInkBlotsAreMendedOrDropped) {
  // Crab's speeds are the wrong way round and get swapped, its range factor 1.5 is cut to 1 and
  // its duration 0 becomes the default 3. Gull's speed 0 becomes 1, its missing MaxSpeed becomes 3
  // and its factor -2 is raised to 0. The nameless row is dropped.
  data_.Write("infos/bossfight.lua", R"(Bossfight = {
    { Name = "crab", MinSpeed = 4, MaxSpeed = 2, RangeFactor = 1.5, Duration = 0 },
    { Name = "gull", MinSpeed = 0, RangeFactor = -2 },
    { HitFX = "nameless" },
  })");
  // A list entry that is not a table is skipped, so "splash" keeps two blots. "empty" loses its
  // only entry and is dropped just like "none", which has no list at all.
  data_.Write("infos/inkblot_transition.lua", R"(InkblotTransition = {
    { Name = "splash", VideoDelay = 0.5, Duration = 0.8,
      Inkblots = { { Item = "blot1", Time = 2, Delay = 1 }, "not a blot", { Item = "blot2", Scale = { 2, 3 } } } },
    { Name = "empty", Inkblots = { "x" } },
    { Name = "none" },
  })");
  LogCapture log;
  PZ2BossfightData* fights = PZ2BossfightData::Instance();
  ASSERT_EQ(fights->Count(), 2);
  const PZ2BossfightInfo* crab = fights->Find("crab");
  EXPECT_FLOAT_EQ(crab->minSpeed, 2.0f);
  EXPECT_FLOAT_EQ(crab->maxSpeed, 4.0f);
  EXPECT_FLOAT_EQ(crab->rangeFactor, 1.0f);
  EXPECT_FLOAT_EQ(crab->duration, 3.0f);
  const PZ2BossfightInfo* gull = fights->Find("gull");
  EXPECT_FLOAT_EQ(gull->minSpeed, 1.0f);
  EXPECT_FLOAT_EQ(gull->maxSpeed, 3.0f);
  EXPECT_FLOAT_EQ(gull->rangeFactor, 0.0f);

  PZ2InkblotTransitionData* blots = PZ2InkblotTransitionData::Instance();
  ASSERT_EQ(blots->Count(), 1);
  const PZ2InkblotTransitionInfo* splash = blots->Find("splash");
  ASSERT_EQ(splash->inkblots.size(), 2u);
  EXPECT_EQ(splash->inkblots[0].type, "inkblot");
  EXPECT_FLOAT_EQ(splash->inkblots[1].scale.x, 2.0f);
  EXPECT_FLOAT_EQ(splash->inkblots[1].scale.y, 3.0f);
  EXPECT_FLOAT_EQ(splash->inkblots[1].time, 1.0f);
  // 1 + 2 = 3. The second blot's time of 1 is not added on top, and the row's own Duration of 0.8
  // does not cap the length.
  EXPECT_FLOAT_EQ(splash->GetLength(), 3.0f) << "the first blot's delay and time";
  for (const char* name : {"empty", "none"})
    EXPECT_TRUE(log.Contains(std::string("Warning!! Inkblot data ") + name + " does not contain any valid inkblots!!",
                             MSG_BADDATA))
        << name;
  EXPECT_TRUE(log.Contains("(infos/inkblot_transition.lua, row 3)"));
}

TEST_F(PZ2GameTables, AMissingOrBrokenFileLeavesTheTableEmpty) {
  // The unclosed braces are a syntax error, so this script yields no rows, whereas the next one is
  // valid Lua whose global is a string instead of a table.
  data_.Write("infos/bossfight.lua", "Bossfight = { { Name = 'x' ");
  data_.Write("infos/match3.lua", "Match3 = 'not a table'");
  EXPECT_EQ(PZ2BossfightData::Instance()->Count(), 0);
  EXPECT_EQ(PZ2Match3Data::Instance()->Count(), 0);
  // No collectibles script is written in this test, so this is the missing file; a lookup in the
  // empty table must still answer null.
  EXPECT_EQ(PZ2CollectibleData::Instance()->Count(), 0);
  EXPECT_EQ(PZ2CollectibleData::Instance()->FindByItem("x"), nullptr);
  // A script that never ends is stopped by the data reader's budget.
  data_.Write("infos/room.lua", "while true do end");
  EXPECT_EQ(PZ2RoomData::Instance()->Count(), 0);
}

}  // namespace
