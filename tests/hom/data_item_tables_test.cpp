// The item and item-state tables: fields and defaults, the group-and-tag
// list, the filters that decide where a room object is made, and the
// keyword-to-state pairs.

#include <gtest/gtest.h>

#include "data_fixture.h"
#include "hom/data/chapter_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_state_data.h"
#include "hom/data/room_data.h"
#include "ui/version_replacer.h"

namespace {

using data_test::KeywordStore;
using testing_util::LogCapture;
using testing_util::TempDir;

using ItemTables = data_test::TableTest;

// Finds a row in the table that Instance() gives. The fixture has destroyed the tables, so a test
// must write its data files before its first call here. An absent row fails the expectation but
// does not end the test: the caller gets an empty record, not a null dereference, and the later
// checks still run.
const hom::ItemInfo& Item(const char* name) {
  const hom::ItemInfo* item = hom::ItemData::Instance()->Find(name);
  EXPECT_NE(item, nullptr) << name;
  // Static, because the function returns a reference and a plain local record would be gone by the
  // time the caller reads it.
  static const hom::ItemInfo none;
  return item ? *item : none;
}

// One row carries the keys and the expectations read them back. HideInventory is given as 1 and
// the other switches as true, so both forms must read as true.
TEST_F(ItemTables, EveryFieldIsReadUnderItsKey) {
  Write("infos/items.lua", R"(Items = { {
    Name = "key", Description = "D", IsInventory = true, HideInventory = 1, IsMultiItem = true, UseIndexedIcon = true,
    MaxQuantity = 3, ContainerSize = 4, ShowFindMessage = true, IsGlowing = true, ShowHint = true,
    ShowExplicitHint = true, IsVisible = true, IsActive = true, ReuseQuantity = 2, IsSparkling = true,
    CombinationClickThru = true, DisableGenericSound = true, IsMask = true, Priority = 2, IconOffsetX = 1.5,
    IconOffsetY = -2, ClickTolerance = 3.25, ConstrainTolerance = 0.5, ReturnOnCombineFail = true,
    ReturnOnCombineSuccess = true, DisableCombiTooltip = true, DisableInteraction = true, ResetItem = true,
    AddInventory = "key_ring", Cursor = "c", CursorInvOk = "ok", CursorInvNo = "no", CursorInvDrag = "drag",
    OnPickup = "p", OnUse = "u", OnDiscard = "d", OnDragAndDrop = "dd", OnMinigameCorrect = "mc",
    OnMinigameWrong = "mw", OnMinigameClick = "mk", CombineFailed = "cf", HintFX = "h", SparkleFX = "s",
    FlyInFX = "f", GlowFX = "g", SelectedFX = "sel", HOFoundFX = "ho", Tooltip = "t", State = "st",
    Hotspot = "hs", Difficulty = 2, HintID = "hid", Keyword_Visible = "kv", Keyword_Hide = "kh",
    Keyword_Done = "kd", Keyword_Delete = "kx", Keyword_Hint = "khi", Keyword_Unhint = "ku",
    Keyword_Sparkle = "ks", Keyword_Unsparkle = "kus", Keyword_Active = "ka", IconType = "Video",
    Properties = "sync['lamps'], scale[2]",
  } })");
  // The row is named "key" and looked up as "KEY", which also holds the table to finding names
  // without regard to case.
  const hom::ItemInfo& i = Item("KEY");
  EXPECT_EQ(i.description, "D");
  EXPECT_TRUE(i.isInventory && i.hideInventory && i.isMultiItem && i.useIndexedIcon);
  EXPECT_EQ(i.maxQuantity, 3);
  EXPECT_EQ(i.containerSize, 4);
  EXPECT_TRUE(i.showFindMessage && i.isGlowing && i.showHint && i.showExplicitHint && i.isVisible && i.isActive);
  EXPECT_EQ(i.reuseQuantity, 2);
  EXPECT_TRUE(i.isSparkling && i.combinationClickThru && i.disableGenericSound && i.isMask);
  EXPECT_EQ(i.priority, 2);
  // 1.5, -2, 3.25 and 0.5 have exact binary forms, so these floats can be compared with EXPECT_EQ.
  // 0.5 also lies inside the range that ConstrainTolerance is clamped to and therefore comes back
  // unchanged.
  EXPECT_EQ(i.iconOffsetX, 1.5f);
  EXPECT_EQ(i.iconOffsetY, -2.0f);
  EXPECT_EQ(i.clickTolerance, 3.25f);
  EXPECT_EQ(i.constrainTolerance, 0.5f);
  EXPECT_TRUE(i.returnOnCombineFail && i.returnOnCombineSuccess && i.disableCombiTooltip && i.disableInteraction &&
              i.resetItem);
  EXPECT_EQ(i.addInventory, "key_ring");
  EXPECT_TRUE(i.IsInventoryItem());
  // Joining fields checks several in one line: "c" + "ok" + "no" + "drag" gives "coknodrag". The
  // order of the sum must match the order in the expected text when a field is added.
  EXPECT_EQ(i.cursor + i.cursorInvOk + i.cursorInvNo + i.cursorInvDrag, "coknodrag");
  EXPECT_EQ(i.onPickup + i.onUse + i.onDiscard + i.onDragAndDrop, "puddd");
  EXPECT_EQ(i.onMinigameCorrect + i.onMinigameWrong + i.onMinigameClick + i.combineFailed, "mcmwmkcf");
  EXPECT_EQ(i.hintFX + i.sparkleFX + i.flyInFX + i.glowFX + i.selectedFX + i.hoFoundFX, "hsfgselho");
  EXPECT_EQ(i.tooltip + i.state + i.hotspot + i.hintID, "tsthshid");
  EXPECT_EQ(i.difficulty, 2);
  EXPECT_EQ(i.keywordVisible + i.keywordHide + i.keywordDone + i.keywordDelete + i.keywordHint, "kvkhkdkxkhi");
  EXPECT_EQ(i.keywordUnhint + i.keywordSparkle + i.keywordUnsparkle + i.keywordActive, "kukskuska");
  EXPECT_EQ(i.iconType, hom::ItemInfo::kIconVideo);
  // Properties is parsed into a parameter set: the word before the bracket is the key and the
  // bracket holds the value. sync['lamps'] gives the text without its quotes, scale[2] gives a
  // number.
  EXPECT_EQ(i.properties.GetString("sync"), "lamps");
  EXPECT_EQ(i.properties.GetInt("scale"), 2);
}

// ConstrainTolerance is held between 0.25 and 1: 0.1 is raised to 0.25 and 3 is lowered to 1. A
// row without the key gets 1, the upper end of that range.
TEST_F(ItemTables, ConstrainToleranceIsClampedAndIconTypesAreNamed) {
  Write("infos/items.lua", R"(Items = {
    { Name = "low", ConstrainTolerance = 0.1, IconType = "BIPED" },
    { Name = "high", ConstrainTolerance = 3, IconType = "sprite" },
    { Name = "none", IconType = "video" },
  })");
  EXPECT_EQ(Item("low").constrainTolerance, 0.25f);
  EXPECT_EQ(Item("high").constrainTolerance, 1.0f);
  EXPECT_EQ(Item("none").constrainTolerance, 1.0f);
  EXPECT_EQ(Item("low").iconType, hom::ItemInfo::kIconBiped);
  // "sprite" names no icon type of its own and ends as kIconImage. "BIPED" and "video" are
  // recognised in the case they are written in here, and "Video" in the test above.
  EXPECT_EQ(Item("high").iconType, hom::ItemInfo::kIconImage);
  EXPECT_EQ(Item("none").iconType, hom::ItemInfo::kIconVideo);
  EXPECT_FALSE(Item("none").IsInventoryItem());
}

// Group and MetaData feed one list, and the rows between them split it at comma, bar, dot and
// blank. Connections also splits at a blank and a semicolon. Version splits at a comma but keeps
// blanks inside a piece, so "demo, full" is two versions and "demo full" is one.
TEST_F(ItemTables, GroupsAndTagsAndTheOtherListsSplitAtTheirOwnSeparators) {
  Write("infos/items.lua", R"(Items = {
    { Name = "a", Group = "keys, door", MetaData = "metal|small" },
    { Name = "b", Group = "a.b" },
    { Name = "c", MetaData = " tag one " },
    { Name = "d", Connections = "x y;z.w|v", Version = "demo, full", Chapter = "one;two", RoomTags = "in.out|up" },
    { Name = "e", Version = "demo full" },
  })");
  // The pieces of Group come first and those of MetaData are appended, in the order written.
  EXPECT_EQ(Item("a").groups, (std::vector<std::string>{"keys", "door", "metal", "small"}));
  EXPECT_EQ(Item("b").groups, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Item("c").groups, (std::vector<std::string>{"tag", "one"}));
  EXPECT_EQ(Item("d").connections, (std::vector<std::string>{"x", "y", "z", "w", "v"}));
  EXPECT_EQ(Item("d").version, (std::vector<std::string>{"demo", "full"}));
  EXPECT_EQ(Item("e").version, (std::vector<std::string>{"demo full"})) << "a blank does not split versions";
  EXPECT_EQ(Item("d").chapter, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(Item("d").roomTags, (std::vector<std::string>{"in", "out", "up"}));

  // A group matches as a whole name without regard to case: "KEYS" finds "keys", but "key" is only
  // its beginning and does not match. An empty name is in no group.
  EXPECT_TRUE(Item("a").IsInGroup("KEYS"));
  EXPECT_TRUE(Item("a").IsInGroup("small"));
  EXPECT_FALSE(Item("a").IsInGroup("key"));
  EXPECT_FALSE(Item("d").IsInGroup(""));
}

// A row without Version passes. With a list, one condition that holds is enough, and a leading "!"
// turns a condition round, so "!demo" holds while demo is not the version.
TEST_F(ItemTables, TheVersionFilterNeedsOneHoldingCondition) {
  Write("infos/items.lua", R"(Items = {
    { Name = "any" }, { Name = "demo", Version = "demo" }, { Name = "not_demo", Version = "!demo" },
    { Name = "either", Version = "full, ce" },
  })");
  // With true as the second argument the new version takes the place of the one before. That is
  // why "demo" stops passing below once "ce" has been added.
  UIVersionReplacer::Instance().AddVersion("demo", true);
  EXPECT_TRUE(Item("any").PassesVersion());
  EXPECT_TRUE(Item("demo").PassesVersion());
  EXPECT_FALSE(Item("not_demo").PassesVersion());
  EXPECT_FALSE(Item("either").PassesVersion());
  UIVersionReplacer::Instance().AddVersion("ce", true);
  EXPECT_FALSE(Item("demo").PassesVersion());
  EXPECT_TRUE(Item("not_demo").PassesVersion());
  EXPECT_TRUE(Item("either").PassesVersion());
  // The replacer is a shared instance, so "ce" is replaced before the test ends and later tests do
  // not run under it. The expectations above do not stop the test on failure, so this line is
  // reached even then.
  UIVersionReplacer::Instance().AddVersion("", true);
}

// The current chapter follows from the keywords: chapter one has none and is current at first,
// chapter two becomes current once k2 is set.
TEST_F(ItemTables, TheChapterFilterIgnoresChaptersTheTableDoesNotKnow) {
  Write("infos/chapters.lua", "Chapters = { { Name = 'one' }, { Name = 'two', Keywords = 'k2' } }");
  Write("infos/items.lua", R"(Items = {
    { Name = "any" }, { Name = "in_one", Chapter = "one" }, { Name = "in_two", Chapter = "TWO" },
    { Name = "unknown", Chapter = "seven, eight" }, { Name = "two_or_unknown", Chapter = "seven, two" },
  })");
  // Without a current chapter (no record store) every item passes.
  EXPECT_TRUE(Item("in_two").PassesChapter());

  // Declared before the store, so the folder is removed only after the store that uses it has been
  // destroyed. The items were already read above, before a store existed, so the filter must ask
  // for the current chapter at each call and not while loading.
  TempDir folder;
  KeywordStore store(folder.Path());
  EXPECT_TRUE(Item("any").PassesChapter());
  EXPECT_TRUE(Item("in_one").PassesChapter());
  // Failing here also shows that "TWO" was matched to chapter two without regard to case, since an
  // unknown chapter would have let the item pass.
  EXPECT_FALSE(Item("in_two").PassesChapter());
  EXPECT_TRUE(Item("unknown").PassesChapter()) << "only chapters missing from the table: made everywhere";
  // "seven" is ignored, which leaves "two" as the one chapter that counts, and chapter one is
  // current.
  EXPECT_FALSE(Item("two_or_unknown").PassesChapter());
  // Setting k2 moves the current chapter from one to two, so the two answers below are the reverse
  // of those above.
  store.Set("k2");
  EXPECT_FALSE(Item("in_one").PassesChapter());
  EXPECT_TRUE(Item("two_or_unknown").PassesChapter());
}

// An item without RoomTags passes even for a null room. An item with tags needs a room that shares
// at least one of them.
TEST_F(ItemTables, TheRoomTagFilterNeedsARoomWithOneOfTheTags) {
  Write("infos/room.lua", "Room = { { Name = 'hall', RoomTags = 'cottage, Indoor' }, { Name = 'yard' } }");
  Write("infos/items.lua", R"(Items = { { Name = "any" }, { Name = "inside", RoomTags = "indoor; attic" } })");
  const hom::RoomData& rooms = *hom::RoomData::Instance();
  EXPECT_TRUE(Item("any").PassesRoomTags(nullptr));
  // "indoor; attic" against "cottage, Indoor": one shared tag is enough, compared without case,
  // and the unmatched "attic" does no harm.
  EXPECT_TRUE(Item("inside").PassesRoomTags(rooms.Find("hall")));
  EXPECT_FALSE(Item("inside").PassesRoomTags(rooms.Find("yard")));
  EXPECT_FALSE(Item("inside").PassesRoomTags(nullptr)) << "a room without a record has no tags";
  // The item has no Version and no Chapter, so in the combined filter the room tags alone decide
  // between hall and yard.
  EXPECT_TRUE(Item("inside").PassesFilters(rooms.Find("hall")));
  EXPECT_FALSE(Item("inside").PassesFilters(rooms.Find("yard")));
}

// ---- item states

const hom::ItemStateInfo& State(const char* name) {
  // Works like Item above, on the state table: an absent row is reported and an empty static
  // record is returned in its place.
  const hom::ItemStateInfo* state = hom::ItemStateData::Instance()->Find(name);
  EXPECT_NE(state, nullptr) << name;
  static const hom::ItemStateInfo none;
  return state ? *state : none;
}

// Plain fields are read as for items. The keys from DragParams on hold parameter sets, which are
// read through HasFlag and the typed getters.
TEST_F(ItemTables, StateFieldsAndParameterSets) {
  Write("infos/itemstates.lua", R"(ItemStates = { {
    Name = "open", Image = "door_open", Rotation = 90, OffsetX = -3, OffsetY = 0, Duration = 1.5, IsCorrect = true,
    MinigameWrong = true, CanHint = true, DisableHint = true, CanDragX = true, CanDragY = true, CanShakeAcc = true,
    LeftClick = "closed", RightClick = "ajar", AnimationEnd = "still", OnLeftClick = "a1", OnChangeTo = "a2",
    OnDragDone = "a3", OnDragRotate = "a4", OnAnimEnd = "a5", PassiveState = true, LinkRotation = true,
    LinkRotatePos = true, CorrectVolume = 4, AllowMinigameClick = true, DisableCombination = true,
    UseMinigameLayout = true, DragParams = "click_drag, cursor['grab']", CanDragPath = "snap",
    CanDragRotate = "min[10], max[350], steps[4]", CanShake = "count[3], mag[0.1]", DragConstrains = "vol[2], noroom",
    OnDragToVolumeDone = "v1['act']", SignalTransitions = "bell['ringing']", SignalActions = "bell['ring']",
    TimerEvents = "loop, time[2.5], ToState['closed']",
  } })");
  const hom::ItemStateInfo& s = State("OPEN");
  EXPECT_EQ(s.image, "door_open");
  EXPECT_EQ(s.rotation, 90);
  EXPECT_EQ(s.offsetX, -3);
  EXPECT_EQ(s.offsetY, 0);
  EXPECT_EQ(s.duration, 1.5f);
  EXPECT_TRUE(s.isCorrect && s.minigameWrong && s.canHint && s.disableHint && s.canDragX && s.canDragY &&
              s.canShakeAcc);
  EXPECT_EQ(s.leftClick + "/" + s.rightClick + "/" + s.animationEnd, "closed/ajar/still");
  EXPECT_EQ(s.onLeftClick + s.onChangeTo + s.onDragDone + s.onDragRotate + s.onAnimEnd, "a1a2a3a4a5");
  EXPECT_TRUE(s.passiveState && s.linkRotation && s.linkRotatePos && s.allowMinigameClick && s.disableCombination &&
              s.useMinigameLayout);
  EXPECT_EQ(s.correctVolume, 4);
  // A bare word such as click_drag becomes a flag, while a word with brackets becomes a key with a
  // value. One set can hold both, as DragConstrains does with vol[2] and noroom.
  EXPECT_TRUE(s.dragParams.HasFlag("click_drag"));
  EXPECT_EQ(s.dragParams.GetString("cursor"), "grab");
  EXPECT_TRUE(s.canDragPath.HasFlag("snap"));
  EXPECT_EQ(s.canDragRotate.GetInt("steps"), 4);
  // 0.1 has no exact binary form. The comparison holds because the value read is the same nearest
  // float as the literal 0.1f.
  EXPECT_EQ(s.canShake.GetFloat("mag"), 0.1f);
  EXPECT_EQ(s.dragConstrains.GetInt("vol"), 2);
  EXPECT_TRUE(s.dragConstrains.HasFlag("noroom"));
  // In this set and the two signal sets the keys are names chosen by the data, here "v1" and
  // "bell", not fixed parameter words.
  EXPECT_EQ(s.onDragToVolumeDone.GetString("v1"), "act");
  EXPECT_EQ(s.signalTransitions.GetString("bell"), "ringing");
  EXPECT_EQ(s.signalActions.GetString("bell"), "ring");
  EXPECT_EQ(s.timerEvents.GetFloat("time"), 2.5f);
  EXPECT_EQ(s.timerEvents.GetString("ToState"), "closed");
}

TEST_F(ItemTables, KeywordStatePairsKeepTheirOrderAndReportBadPieces) {
  Write("infos/itemstates.lua", R"(ItemStates = {
    { Name = "door", Keywords = "door_open:open, lamp_on : lit" },
    { Name = "odd", Keywords = "a:b:c, plain,, k[2]:next, :only" },
  })");
  // The capture must be open before the first call of State, because the bad pieces are reported
  // while the table is read.
  LogCapture log;
  const hom::ItemStateInfo& door = State("door");
  // ASSERT, because the lines below index the list and must not run on a shorter one.
  ASSERT_EQ(door.keywords.size(), 2u);
  EXPECT_EQ(door.keywords[0].keywords, "door_open");
  EXPECT_EQ(door.keywords[0].state, "open");
  EXPECT_EQ(door.keywords[1].keywords, "lamp_on");
  EXPECT_EQ(door.keywords[1].state, "lit");

  const hom::ItemStateInfo& odd = State("odd");
  // Of the five pieces only " k[2]:next" has exactly one colon with text on both sides. "a:b:c"
  // has two colons, "plain" has none and ":only" has no keyword, so each of these three is
  // reported and left out. The empty piece is skipped without a report.
  ASSERT_EQ(odd.keywords.size(), 1u);
  // The bracketed value stays part of the keyword text, and the blank in front of the piece is
  // trimmed.
  EXPECT_EQ(odd.keywords[0].keywords, "k[2]");
  EXPECT_EQ(odd.keywords[0].state, "next");
  EXPECT_TRUE(log.Contains("Invalid keyword-state set 'a:b:c' for ItemStateInfo odd !!", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("Invalid keyword-state set 'plain' for ItemStateInfo odd !!", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("Invalid keyword-state set ':only'", MSG_BADDATA));
  EXPECT_EQ(log.Count("Invalid keyword-state set"), 3u) << "the empty piece between two commas is no piece";
}

// Both rows give the same ChildRotation. Only the one that also lists Children keeps it; for the
// other the parameter set stays empty.
TEST_F(ItemTables, ChildRotationIsReadOnlyForAStateWithChildren) {
  Write("infos/itemstates.lua", R"(ItemStates = {
    { Name = "alone", ChildRotation = "speed[2]" },
    { Name = "parent", Children = "wheel_a, , wheel_b", ChildRotation = "speed[2]" },
  })");
  EXPECT_TRUE(State("alone").children.empty());
  EXPECT_EQ(State("alone").childRotation.Count(), 0);
  // The blank piece between the two commas is dropped, so the list has two names and no empty one.
  EXPECT_EQ(State("parent").children, (std::vector<std::string>{"wheel_a", "wheel_b"}));
  EXPECT_EQ(State("parent").childRotation.GetInt("speed"), 2);
}

}  // namespace
