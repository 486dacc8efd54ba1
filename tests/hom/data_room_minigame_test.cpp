// The room and minigame tables, and the keyword-chosen value a room's
// ambience is read through.

#include <gtest/gtest.h>

#include "data_fixture.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/data/str_keyword_set.h"

namespace {

using data_test::KeywordStore;
using testing_util::LogCapture;
using testing_util::TempDir;

using RoomTables = data_test::TableTest;

// ---- rooms

TEST_F(RoomTables, TheDefaultRoomIsTheFirstRoomKept) {
  // Only two of the five elements become rooms. One has no Name, one is a string and no table, and
  // "HALL" repeats "hall" when case is ignored.
  Write("infos/room.lua", R"(Room = {
    { File = "rooms/nameless" },
    "not a room",
    { Name = "hall", File = "rooms/hall" },
    { Name = "HALL", File = "rooms/copy" },
    { Name = "garden" },
  })");
  const hom::RoomData& rooms = *hom::RoomData::Instance();
  ASSERT_EQ(rooms.Count(), 2);
  ASSERT_NE(rooms.GetDefaultRoom(), nullptr);
  // The two elements ahead of "hall" are dropped, so the default is the first room that was kept
  // and not the first element of the list.
  EXPECT_EQ(rooms.GetDefaultRoom()->name, "hall");
  EXPECT_EQ(rooms.GetDefaultRoom(), rooms.Find("Hall"));
  // The duplicate gives another File. The path of the earlier entry proves that the later one was
  // refused and not merged in.
  EXPECT_EQ(rooms.Find("hAlL")->file, "rooms/hall");
  EXPECT_EQ(rooms.GetAt(1)->name, "garden");
}

TEST_F(RoomTables, AFileWithoutRoomsHasNoDefaultRoom) {
  // The only entry has no Name, so the table ends up empty and the default room is null. Callers
  // have to be ready for that.
  Write("infos/room.lua", "Room = { { File = 'x' } }");
  EXPECT_EQ(hom::RoomData::Instance()->GetDefaultRoom(), nullptr);
}

TEST_F(RoomTables, EveryRoomFieldIsRead) {
  Write("infos/room.lua", R"(Room = { {
    Name = "hall", File = "rooms/hall", Layout = "l", OnLoad = "ol", OnEnter = "oe", Music = "m", Ambient = "a",
    Footstep = "f", Subgame = "bonus", Frame = "frame[2]", EnterKeyword = "seen_hall", OnFirstLoad = "ofl",
    OnFirstEnter = "ofe", Environment = "env", UnmanagedAssets = true, DisableGenericSound = true, Localized = true,
    CanScroll = true, CanMouseScroll = true, EnableFailMsg = true, EnableCombiHints = true, ScrollSpeed = 3,
    ScrollThreshold = 0.25, Precache = "study, , garden ", RoomTags = "indoor,cottage",
  } })");
  const hom::RoomInfo& r = *hom::RoomData::Instance()->Find("hall");
  // The values are short and differ from each other, so a field read from the wrong key changes
  // the joined text.
  EXPECT_EQ(r.layout + r.onLoad + r.onEnter + r.music + r.ambient + r.footstep, "loloemaf");
  EXPECT_EQ(r.subgame, "bonus");
  // Frame keeps its bracket part as plain text; nothing is split off while the table is read.
  EXPECT_EQ(r.frame, "frame[2]");
  EXPECT_EQ(r.enterKeyword, "seen_hall");
  EXPECT_EQ(r.onFirstLoad + r.onFirstEnter + r.environment, "oflofeenv");
  EXPECT_TRUE(r.unmanagedAssets && r.disableGenericSound && r.localized && r.canScroll && r.canMouseScroll &&
              r.enableFailMsg && r.enableCombiHints);
  EXPECT_EQ(r.scrollSpeed, 3.0f);
  EXPECT_EQ(r.scrollThreshold, 0.25f);
  // The blank piece between the two commas gives no name, and the blank after "garden" is cut off.
  EXPECT_EQ(r.precache, (std::vector<std::string>{"study", "garden"}));
  EXPECT_EQ(r.roomTags, (std::vector<std::string>{"indoor", "cottage"}));
}

TEST_F(RoomTables, ARoomWithoutSubgameBelongsToThePolicysDefault) {
  Write("infos/room.lua", "Room = { { Name = 'hall' }, { Name = 'attic', Subgame = 'ce' } }");
  // The policy is in place before Instance() is called, because subgame is a plain field that gets
  // its default while the room is read.
  data_test::Policy policy;
  policy.subgame = "story";
  const hom::RoomData& rooms = *hom::RoomData::Instance();
  EXPECT_EQ(rooms.Find("hall")->subgame, "story");
  EXPECT_EQ(rooms.Find("attic")->subgame, "ce");
  EXPECT_EQ(rooms.Find("hall")->scrollSpeed, hom::RoomInfo::kDefaultScrollSpeed);
  EXPECT_EQ(rooms.Find("hall")->scrollThreshold, hom::RoomInfo::kDefaultScrollThreshold);
}

TEST_F(RoomTables, BadEnterKeywordsAreRepairedWithALogLineEach) {
  // The first three rooms each break one rule, "all_three" breaks several at once, and "fine"
  // shows that a correct keyword is left alone.
  Write("infos/room.lua", R"(Room = {
    { Name = "levelled", EnterKeyword = "seen[3]" },
    { Name = "two", EnterKeyword = "seen_a, seen_b" },
    { Name = "negated", EnterKeyword = "!seen" },
    { Name = "all_three", EnterKeyword = "a;!b[2]" },
    { Name = "fine", EnterKeyword = "seen" },
  })");
  LogCapture log;
  const hom::RoomData& rooms = *hom::RoomData::Instance();
  // Only the bracket is removed; the keyword itself stays usable.
  EXPECT_EQ(rooms.Find("levelled")->enterKeyword, "seen");
  EXPECT_TRUE(log.Contains("Room enter keyword 'seen[3]' should not contain value tags!!", MSG_BADDATA));
  EXPECT_EQ(rooms.Find("two")->enterKeyword, "seen_a");
  EXPECT_TRUE(log.Contains("Room enter keyword 'seen_a, seen_b' should be singular!!", MSG_BADDATA));
  // A negated keyword is not turned into its plain form. It is emptied, so this room has no enter
  // keyword at all.
  EXPECT_EQ(rooms.Find("negated")->enterKeyword, "");
  EXPECT_TRUE(log.Contains("Room enter keyword '!seen' should not contain '!' qualifier!!", MSG_BADDATA));
  // Each repair quotes the keyword as the step before left it.
  EXPECT_EQ(rooms.Find("all_three")->enterKeyword, "a");
  // The steps run in a fixed order. Removing the tags turns "a;!b[2]" into "a;!b", and keeping the
  // first keyword leaves "a". The "!" went with the second keyword, so the third rule finds
  // nothing to report.
  EXPECT_TRUE(log.Contains("Room enter keyword 'a;!b[2]' should not contain value tags!!"));
  EXPECT_TRUE(log.Contains("Room enter keyword 'a;!b' should be singular!!"));
  EXPECT_EQ(rooms.Find("fine")->enterKeyword, "seen");
  // One line each for levelled, two and negated, two for all_three and none for fine.
  EXPECT_EQ(log.Count("Room enter keyword"), 5u);
  EXPECT_EQ(rooms.Count(), 5) << "a repaired room is kept";
}

TEST_F(RoomTables, TheAmbienceFollowsTheKeywordsAndFallsBackToAmbient) {
  Write("infos/room.lua", R"(Room = {
    { Name = "garden", Ambient = "wind", AmbientSet = "day, dusk[evening], night[late]" },
    { Name = "cellar", Ambient = "drips", AmbientSet = "rats[rats_awake]" },
  })");
  const hom::RoomData& rooms = *hom::RoomData::Instance();
  // With no keyword store yet, the set gives its default "day". Ambient's "wind" is not used,
  // because the set itself has an answer.
  EXPECT_EQ(rooms.Find("garden")->ResolveAmbient(), "day");
  // This set has no default and its one pair does not hold, so it gives an empty string, and only
  // then does Ambient step in.
  EXPECT_EQ(rooms.Find("cellar")->ResolveAmbient(), "drips");
  TempDir folder;
  // The folder is declared before the store, so the store is destroyed first, while its folder
  // still exists.
  KeywordStore store(folder.Path());
  store.Set("evening");
  EXPECT_EQ(rooms.Find("garden")->ResolveAmbient(), "dusk");
  store.Set("late");
  // evening is still set, so both pairs hold and the later one wins. Sets are therefore written
  // with the strongest case last.
  EXPECT_EQ(rooms.Find("garden")->ResolveAmbient(), "night");
  store.Set("rats_awake");
  EXPECT_EQ(rooms.Find("cellar")->ResolveAmbient(), "rats");
}

// ---- string-keyword sets

TEST(StrKeywordSet, TheLastHoldingPairDecidesElseTheDefault) {
  hom::StrKeywordSet set("a,b[k1],c[k2]");
  EXPECT_EQ(set.GetDefault(), "a");
  ASSERT_EQ(set.GetPairs().size(), 2u);
  EXPECT_EQ(set.Resolve(), "a") << "without a record store: the default";
  TempDir folder;
  KeywordStore store(folder.Path());
  // A store that exists but holds none of the keywords gives the same result as no store.
  EXPECT_EQ(set.Resolve(), "a");
  store.Set("k1");
  EXPECT_EQ(set.Resolve(), "b");
  store.Set("k2");
  EXPECT_EQ(set.Resolve(), "c");
  // With no default and no pair that holds, the result is an empty string, which a caller can take
  // as "nothing chosen".
  EXPECT_EQ(hom::StrKeywordSet("b[k9]").Resolve(), "");
  EXPECT_EQ(hom::StrKeywordSet("x[k1;k2]").Resolve(), "x") << "keyword lists inside brackets use ';'";
  // k1 is already set, so each text depends on k3 alone. All three separators ask for both
  // keywords: one that holds is not enough.
  for (const char* text : {"x[k1/k3]", "x[k1&k3]", "x[k1;k3]"}) {
    EXPECT_EQ(hom::StrKeywordSet(text).Resolve(), "") << text << ": k3 is not set";
    store.Set("k3");
    EXPECT_EQ(hom::StrKeywordSet(text).Resolve(), "x") << text;
    // Level 0 makes k3 count as not set again. Without this, the first check for the next text
    // would fail.
    store.Set("k3[0]");
  }
  // A comma inside brackets splits too: "y[k1" and "k2]" are two defaults.
  LogCapture log;
  // "y[k1" has no closing bracket and "k2]" no opening one, so neither is a pair. The first
  // becomes the default, and the second is turned away with the warning.
  hom::StrKeywordSet split("y[k1,k2]");
  EXPECT_TRUE(split.GetPairs().empty());
  EXPECT_EQ(split.GetDefault(), "y[k1");
  EXPECT_TRUE(log.Contains("String-keyword set 'y[k1,k2]' has more than one default values!!", MSG_WARNING));
}

TEST(StrKeywordSet, PiecesDefaultsAndLookups) {
  LogCapture log;
  hom::StrKeywordSet twoDefaults("a,b");
  // The first default stays in force, and the later one only causes the warning.
  EXPECT_EQ(twoDefaults.GetDefault(), "a");
  EXPECT_TRUE(log.Contains("String-keyword set 'a,b' has more than one default values!!", MSG_WARNING));

  hom::StrKeywordSet bracketFirst("[k1]");
  // A bracket with no value before it does not make a pair, so the whole text, brackets included,
  // is taken as the default.
  EXPECT_EQ(bracketFirst.GetDefault(), "[k1]");
  EXPECT_TRUE(bracketFirst.GetPairs().empty());

  hom::StrKeywordSet blanks("  a , b [k1]\t");
  EXPECT_EQ(blanks.GetDefault(), "a");
  ASSERT_EQ(blanks.GetPairs().size(), 1u);
  // Blanks are trimmed at the ends of each piece, before the cut at the bracket. "b [k1]"
  // therefore leaves "b " with its inner blank.
  EXPECT_EQ(blanks.GetPairs()[0].value, "b ");
  EXPECT_EQ(blanks.GetPairs()[0].keywords, "k1");

  std::string keywords = "unchanged";
  // The lookup ignores case but not that blank, so the value has to be given as "B ".
  EXPECT_TRUE(blanks.FindValue("B ", &keywords));
  EXPECT_EQ(keywords, "k1");
  // The default is found as well. It has no keywords, so the output is overwritten with an empty
  // string and does not keep the earlier "k1".
  EXPECT_TRUE(blanks.FindValue("A", &keywords));
  EXPECT_EQ(keywords, "");
  EXPECT_FALSE(blanks.FindValue("c", &keywords));

  // With false the new text is added to what the set holds, one pair before and two after. With
  // true the old content is cleared first, so an empty text empties the set.
  blanks.Parse("z[k]", false);
  EXPECT_EQ(blanks.GetPairs().size(), 2u);
  blanks.Parse("", true);
  EXPECT_TRUE(blanks.IsEmpty());
}

// ---- minigames

TEST_F(RoomTables, MinigameDefaultsAndFields) {
  // A minigame needs both a Name and a Type. "typeless" lacks the second and the last entry the
  // first, so two remain.
  Write("infos/minigames.lua", R"(Minigames = {
    { Name = "plain", Type = "Swap" },
    { Name = "full", Type = "HOList", Room = "study", Layout = "l", UIType = "ui", UIPanel = "p", ItemList = "il",
      ItemC = 6, Rounds = 3, StartAnim = "sa", CloseAnim = "ca", ItemAnim = "ia", ItemAnimLayer = "ial",
      ShadowFX = "sh", RewardItem = "coin[2], key", NextGame = "next", OnStart = "os", OnHint = "oh",
      OnWinGame = "ow", OnSkipGame = "osk", OnWinNoHint = "own", OnResetGame = "or", OnComplete = "oc",
      OnClose = "ocl", ClearTooltip = 5, CompletionKeyword = "ck", CompletedMessage = "cm",
      CompletedKeyword = "cdk", HintID = "hid", HintVideo = "clip[stream]", BlackList = "bl", CustomData = "cd",
      AppData = "ad", Rules = "r", EndDelayFX = "sparkle", WinRoundFX = "wr", WinDelay = 2.5,
      ClickContinue = true, FastSkip = true, ClearMouseItem = true, TriggerItem = "ti", OnTriggerFailed = "otf",
      ExitItem = "ei", ExitCursor = "ec", ForceCursor = "fc", LockMouseItem = "lm", ResetItem = "ri",
      BGItems = "bg", StatusItem = "gauge[max[3]]", MultiSkip = "other", DisableGenericSound = true,
      DisableTouchScroll = true, DisableSaveData = true },
    { Name = "typeless" },
    { Type = "nameless" },
  })");
  const hom::MinigameData& games = *hom::MinigameData::Instance();
  EXPECT_EQ(games.Count(), 2);
  const hom::MinigameInfo& plain = *games.Find("PLAIN");
  // Fields left out do not all become zero or empty: there is one round, an effect named "default"
  // and a delay of -1, which differs from a delay given as 0.
  EXPECT_EQ(plain.rounds, 1);
  EXPECT_EQ(plain.endDelayFX, "default");
  EXPECT_EQ(plain.winDelay, -1.0f);
  EXPECT_EQ(plain.clearTooltip, hom::MinigameInfo::kNoTooltipPriority);
  EXPECT_EQ(plain.itemC, 0);

  const hom::MinigameInfo& f = *games.Find("full");
  EXPECT_EQ(f.type + f.room + f.layout + f.uiType + f.uiPanel + f.itemList, "HOListstudyluipil");
  EXPECT_EQ(f.itemC, 6);
  EXPECT_EQ(f.rounds, 3);
  EXPECT_EQ(f.startAnim + f.closeAnim + f.itemAnim + f.itemAnimLayer + f.shadowFX, "sacaiaialsh");
  // The reward list stays one string, with its count and its comma. Whoever uses it has to split
  // it.
  EXPECT_EQ(f.rewardItem, "coin[2], key");
  EXPECT_EQ(f.nextGame, "next");
  EXPECT_EQ(f.onStart + f.onHint + f.onWinGame + f.onSkipGame + f.onWinNoHint + f.onResetGame + f.onComplete +
                f.onClose,
            "osohowoskownorococl");
  EXPECT_EQ(f.clearTooltip, 5);
  EXPECT_EQ(f.completionKeyword + f.completedMessage + f.completedKeyword + f.hintID, "ckcmcdkhid");
  EXPECT_EQ(f.hintVideo, "clip[stream]");
  EXPECT_EQ(f.blackList + f.customData + f.appData + f.rules, "blcdadr");
  EXPECT_EQ(f.endDelayFX + f.winRoundFX, "sparklewr");
  EXPECT_EQ(f.winDelay, 2.5f);
  EXPECT_TRUE(f.clickContinue && f.fastSkip && f.clearMouseItem && f.disableGenericSound && f.disableTouchScroll &&
              f.disableSaveData);
  EXPECT_EQ(f.triggerItem + f.onTriggerFailed + f.exitItem + f.exitCursor + f.forceCursor, "tiotfeiecfc");
  EXPECT_EQ(f.lockMouseItem + f.resetItem + f.bgItems + f.multiSkip, "lmribgother");
  // Nested brackets survive the read unchanged, as the text is not taken apart here.
  EXPECT_EQ(f.statusItem, "gauge[max[3]]");
}

TEST_F(RoomTables, NumberedOptionsStopAtTheFirstGapAndNeverOverrideParameters) {
  // The first entry leaves out Param2 to make a gap. The second repeats names, both against
  // Parameters and among its own pairs.
  Write("infos/minigames.lua", R"(Minigames = {
    { Name = "gap", Type = "T", Param1 = "speed", Value1 = 2.5, Param3 = "lost", Value3 = 9 },
    { Name = "both", Type = "T", Parameters = "speed[7], loop", Param1 = "speed", Value1 = 1,
      Param2 = "size", Value2 = 4, Param3 = "size", Value3 = 8, Param4 = "free" },
  })");
  const hom::MinigameData& games = *hom::MinigameData::Instance();
  const num::ParamSet& gap = games.Find("gap")->options;
  // The numbering is followed from 1 and ends at the missing Param2, so Param3 is not read
  // although it is complete.
  EXPECT_EQ(gap.Count(), 1);
  EXPECT_EQ(gap.GetFloat("speed"), 2.5f);
  EXPECT_FALSE(gap.Has("lost"));

  const num::ParamSet& both = games.Find("both")->options;
  EXPECT_EQ(both.GetInt("speed"), 7) << "Parameters keeps its value";
  EXPECT_TRUE(both.HasFlag("loop"));
  // Param3 repeats "size" with 8 and is ignored, but it does not end the list: Param4 after it is
  // still read.
  EXPECT_EQ(both.GetFloat("size"), 4.0f) << "an earlier pair keeps its value";
  // The fallback passed in is -1, so a result of 0 shows that the option exists and was stored as
  // 0.
  EXPECT_EQ(both.GetFloat("free", -1.0f), 0.0f) << "a pair without its value is 0";
}

TEST_F(RoomTables, TheMinigamesOfARoomInFileOrder) {
  Write("infos/minigames.lua", R"(Minigames = {
    { Name = "lock", Type = "CombiLock", Room = "study" },
    { Name = "desk", Type = "HOList", Room = "desk_room" },
    { Name = "bench", Type = "Recipe", Room = "STUDY" },
    { Name = "LOCK", Type = "Swap", Room = "hall" },
    { Name = "roomless", Type = "Swap" },
  })");
  LogCapture log;
  hom::MinigameData& games = *hom::MinigameData::Instance();
  const hom::MinigameRoomInfo* study = games.FindRoom("Study");
  ASSERT_NE(study, nullptr);
  // "study" and "STUDY" are one room, which keeps the spelling of the first minigame that names
  // it.
  EXPECT_EQ(study->name, "study");
  // The room lists the very objects that Find returns, not copies, so a change made through one is
  // seen through the other.
  EXPECT_EQ(study->minigames, (std::vector<hom::MinigameInfo*>{games.Find("lock"), games.Find("bench")}));
  EXPECT_EQ(games.FindRoom("hall"), nullptr) << "a refused duplicate is in no room";
  EXPECT_EQ(games.Find("lock")->type, "CombiLock");
  EXPECT_TRUE(log.Contains("Duplicate named set entry: LOCK", MSG_BADDATA));
  // The minigame without a Room is not gathered under an empty name; it can only be found by its
  // own name.
  EXPECT_EQ(games.FindRoom(""), nullptr);

  // Copies made at run time are found by name but belong to no room.
  auto copy = std::make_unique<hom::MinigameInfo>(*games.Find("lock"));
  // The copy has to be renamed before it is added, since "lock" is taken and would be refused.
  copy->name = "CHEAT_lock";
  EXPECT_TRUE(games.Add(std::move(copy)));
  EXPECT_NE(games.Find("cheat_lock"), nullptr);
  // The copy still carries "study" in its room field, but the room lists are not extended by Add,
  // so the count stays at 2.
  EXPECT_EQ(games.FindRoom("study")->minigames.size(), 2u);
  auto again = std::make_unique<hom::MinigameInfo>(*games.Find("lock"));
  again->name = "cheat_LOCK";
  // The name differs from "CHEAT_lock" only in case, so it counts as a duplicate. Add reports
  // this, as it does a null pointer, by returning false.
  EXPECT_FALSE(games.Add(std::move(again)));
  EXPECT_FALSE(games.Add(nullptr));
  // Four entries were kept from the file, lock, desk, bench and roomless, and one copy was added.
  EXPECT_EQ(games.Count(), 5);
}

}  // namespace
