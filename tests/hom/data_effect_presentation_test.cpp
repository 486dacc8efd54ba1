// The effect, eye and video tables and the small presentation tables:
// effect variants and the even pick among them, sorted video frames, the
// activity rule and anchors of video sync, item-animation switches,
// cursor-effect counts, layout item links and hidden-object list fonts.

#include <gtest/gtest.h>

#include <map>

#include "core/random.h"
#include "data_fixture.h"
#include "hom/data/effect_data.h"
#include "hom/data/presentation_data.h"

namespace {

using testing_util::LogCapture;

using EffectTables = data_test::TableTest;

// ---- effects

TEST_F(EffectTables, LaterEntriesOfANameAreVariantsOfItsKind) {
  Write("infos/effects.lua", R"(Effects = {
    { Name = "sparkle", Type = "particle", File = "fx/sparkle.p2d", Items = "a, b;c/d|e", Duration = 2,
      OffsetX = 10, OffsetY = -4, DefaultParams = "scale[2]" },
    { Name = "sparkle", File = "fx/sparkle2.p2d" },
    { Name = "SPARKLE", Type = "PARTICLE", File = "fx/sparkle3.p2d" },
    { Name = "sparkle", Type = "video", File = "ignored" },
    { Name = "untyped", File = "skipped" },
    { Type = "particle", File = "nameless" },
  })");
  const hom::EffectData& effects = *hom::EffectData::Instance();
  // Six rows make one effect. The second and third become its variants, the fourth is dropped
  // because its kind differs, and the last two lack a kind or a name.
  EXPECT_EQ(effects.Count(), 1);
  EXPECT_EQ(effects.Find("untyped"), nullptr) << "a first entry needs a kind";
  const hom::EffectInfo& s = *effects.Find("sparkle");
  EXPECT_EQ(s.type, "particle");
  EXPECT_EQ(s.file, "fx/sparkle.p2d");
  // Comma, semicolon, slash and bar all part the item list, and the blank after a comma is not
  // kept.
  EXPECT_EQ(s.items, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(s.duration, 2.0f);
  EXPECT_EQ(s.offsetX, 10.0f);
  EXPECT_EQ(s.offsetY, -4.0f);
  EXPECT_EQ(s.defaultParams, "scale[2]");
  ASSERT_EQ(s.variants.size(), 2u);
  EXPECT_EQ(s.variants[0]->type, "particle") << "a variant without a kind takes the effect's";
  EXPECT_EQ(s.variants[0]->file, "fx/sparkle2.p2d");
  // The kind is what a variant takes over. Its duration stays at the unset value -1 and its items
  // stay empty, although the effect has both.
  EXPECT_EQ(s.variants[0]->duration, -1.0f);
  EXPECT_TRUE(s.variants[0]->items.empty());
  // Kinds compare without regard to case, but the variant keeps its own spelling.
  EXPECT_EQ(s.variants[1]->type, "PARTICLE");
  EXPECT_EQ(s.variants[1]->file, "fx/sparkle3.p2d");
}

TEST_F(EffectTables, TheEffectAndEachVariantArePickedAboutEquallyOften) {
  Write("infos/effects.lua", R"(Effects = {
    { Name = "thunder", Type = "flash", File = "f0" }, { Name = "thunder", File = "f1" },
    { Name = "thunder", File = "f2" }, { Name = "calm", Type = "flash", File = "c" },
  })");
  const hom::EffectData& effects = *hom::EffectData::Instance();
  // A fixed seed makes the draws repeat from run to run, so the ranges checked below cannot fail
  // by chance now and then.
  num::Random random(1234);
  std::map<std::string, int> picks;
  constexpr int kDraws = 3000;
  for (int i = 0; i < kDraws; ++i) ++picks[effects.PickVariant("thunder", random)->file];
  ASSERT_EQ(picks.size(), 3u);
  // An even pick gives about 1000 of 3000 draws to each file. The margin of 150 is nearly six
  // standard deviations (about 26), wide enough for chance yet narrow enough to show a pick that
  // favours the effect or a variant.
  for (const auto& [file, count] : picks) {
    EXPECT_GT(count, kDraws / 3 - 150) << file;
    EXPECT_LT(count, kDraws / 3 + 150) << file;
  }
  const hom::EffectInfo* calm = effects.Find("calm");
  // An effect without variants is returned itself, so the caller gets the same record each time.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(effects.PickVariant("calm", random), calm);
  EXPECT_EQ(effects.PickVariant("unknown", random), nullptr);
  // This call passes no generator of its own, so the outcome is not fixed and each of the three
  // files has to be accepted.
  const std::string file = effects.PickVariant("THUNDER")->file;
  EXPECT_TRUE(file == "f0" || file == "f1" || file == "f2") << file;
}

// ---- eyes and video

TEST_F(EffectTables, EyesTakeTheirImagesRangesAndOffsets) {
  Write("infos/eyes.lua", R"(Eyes = {
    { Name = "owl", Background = "bg", Pupil = "pupil", Foreground = "lid", Behavior = "follow",
      MaxRangeH = { -2, 3 }, MaxRangeV = { -0.5, 0.5 }, Duration = 0.25, UseMask = true, IsAdditive = true,
      Offsets = { { Offset = { 1, 2 } }, "skip", {}, { Offset = { -3, 4 } } } },
  })");
  const hom::EyesFXInfo& e = *hom::EyesFXData::Instance()->Find("owl");
  EXPECT_EQ(e.background + e.pupil + e.foreground + e.behavior, "bgpupillidfollow");
  EXPECT_EQ(e.maxRangeH.x, -2.0f);
  EXPECT_EQ(e.maxRangeH.y, 3.0f);
  EXPECT_EQ(e.maxRangeV.y, 0.5f);
  EXPECT_EQ(e.duration, 0.25f);
  EXPECT_TRUE(e.useMask && e.isAdditive);
  // Four elements give three offsets: the text "skip" is no table and is passed over, while the
  // empty table counts. Positions in the result can therefore differ from those in the file.
  ASSERT_EQ(e.offsets.size(), 3u);
  EXPECT_EQ(e.offsets[0].y, 2.0f);
  EXPECT_EQ(e.offsets[1].x, 0.0f) << "a table without Offset gives (0, 0)";
  EXPECT_EQ(e.offsets[2].x, -3.0f);
}

TEST_F(EffectTables, VideoAnimationFramesAreSorted) {
  Write("infos/videoanim.lua", R"(VideoAnim = {
    { Name = "open", Video = "chest_video", Frames = "30, 10 | 20", Start = true, IsBlocking = true },
    { Name = "odd", Frames = "5, x,, -2" },
  })");
  const hom::VideoAnimInfo& open = *hom::VideoAnimData::Instance()->Find("open");
  EXPECT_EQ(open.video, "chest_video");
  EXPECT_EQ(open.frames, (std::vector<int32_t>{10, 20, 30}));
  EXPECT_TRUE(open.start && open.isBlocking);
  // Of "5, x,, -2" the nothing between the two commas is dropped, while "x" stays as 0, which
  // leaves three numbers to sort.
  EXPECT_EQ(hom::VideoAnimData::Instance()->Find("odd")->frames, (std::vector<int32_t>{-2, 0, 5}))
      << "text that is no number counts 0";
}

TEST_F(EffectTables, VideoOverlaysReadEveryField) {
  Write("infos/video_overlay.lua", R"(VideoOverlay = {
    { Name = "vision", Type = "stream", UIPanel = "video_panel", Text = "VISION", EmbedItem = "mirror",
      EmbedLayer = 3, DisableSkip = true, RenderOverUI = true },
  })");
  const hom::VideoOverlayInfo& v = *hom::VideoOverlayData::Instance()->Find("vision");
  EXPECT_EQ(v.type + v.uiPanel + v.text + v.embedItem, "streamvideo_panelVISIONmirror");
  EXPECT_EQ(v.embedLayer, 3);
  EXPECT_TRUE(v.disableSkip && v.renderOverUI);
}

TEST_F(EffectTables, SyncRulesGatherAndARuleWithoutTargetLeavesItsSet) {
  Write("infos/video_sync.lua", R"(VideoSync = {
    { Name = "boat", VideoObj = "hull", Target = "lantern", AlignSrcX = 0, AlignSrcY = 1, AlignTargetX = 1,
      AlignTargetY = 0.25, FrameFrom = 10, FrameTo = 40, SyncPos = true, SyncRot = true, SyncScale = true,
      SyncAlpha = true, Parameters = "smooth[0.5]" },
    { Name = "BOAT", VideoObj = "mast", Target = "flag" },
    { Name = "boat", VideoObj = "sail" },
    { Name = "empty", Target = "nothing" },
  })");
  const hom::VideoSyncData& table = *hom::VideoSyncData::Instance();
  // "boat" and "BOAT" are one set, and "empty" is the other.
  EXPECT_EQ(table.Count(), 2);
  ASSERT_NE(table.Find("empty"), nullptr);
  // A rule needs both its VideoObj and its Target. This one has no VideoObj, so it is not added,
  // but its set is made all the same and a caller must expect a set without rules.
  EXPECT_TRUE(table.Find("empty")->rules.empty());
  const hom::VideoSyncSet& boat = *table.Find("boat");
  // The "sail" row lacks a Target, so it adds no rule to the two before it.
  ASSERT_EQ(boat.rules.size(), 2u);
  const hom::VideoSyncInfo& r = *boat.rules[0];
  EXPECT_EQ(r.videoObj + r.target, "hulllantern");
  EXPECT_EQ(r.alignSrc.x, 0.0f);
  EXPECT_EQ(r.alignSrc.y, 1.0f);
  EXPECT_EQ(r.alignTarget.x, 1.0f);
  EXPECT_EQ(r.alignTarget.y, 0.25f);
  EXPECT_EQ(r.frameFrom, 10);
  EXPECT_EQ(r.frameTo, 40);
  EXPECT_TRUE(r.syncPos && r.syncRot && r.syncScale && r.syncAlpha);
  EXPECT_EQ(r.parameters.GetFloat("smooth"), 0.5f);
  EXPECT_EQ(boat.rules[1]->target, "flag");
  // An anchor that the file leaves out is 0.5, the middle of the object.
  EXPECT_EQ(boat.rules[1]->alignSrc.x, 0.5f);
}

TEST(VideoSyncRule, ActiveFramesFollowFromAndTo) {
  struct Case {
    int32_t from, to, frame;
    bool active;
  };
  // The start frame counts and the end frame does not: 10 to 20 is active at 10 and 19, not at 20.
  // A bound of -1 is open. An end below the start is ignored, so 10 to 5 still runs at 500, but an
  // end equal to the start leaves no active frame.
  const Case cases[] = {
      {-1, -1, 0, true},  {-1, -1, 100000, true}, {-1, 5, 4, true},   {-1, 5, 5, false},
      {10, 20, 9, false}, {10, 20, 10, true},     {10, 20, 19, true}, {10, 20, 20, false},
      {10, 5, 9, false},  {10, 5, 10, true},      {10, 5, 500, true}, {10, -1, 11, true},
      {0, 0, 0, false},  // stops where it starts
  };
  for (const Case& c : cases) {
    // A fresh rule for each case keeps one case's frames out of the next. No table is read, which
    // is why this test needs no fixture.
    hom::VideoSyncInfo rule;
    rule.frameFrom = c.from;
    rule.frameTo = c.to;
    EXPECT_EQ(rule.IsActive(c.frame), c.active) << c.from << ".." << c.to << " at " << c.frame;
  }
  hom::VideoSyncInfo rule;
  rule.alignSrc = math::Vec2(1.0f, 0.0f);
  rule.alignTarget = math::Vec2(0.5f, 0.5f);
  // The arguments are the source's position and size, then the target's size. The source anchor is
  // added and the target anchor taken off: x is 100 + 1 * 40 - 0.5 * 10 = 135, y is 50 + 0 * 20 -
  // 0.5 * 6 = 47.
  const math::Vec2 p = rule.SyncedPosition({100, 50}, {40, 20}, {10, 6});
  EXPECT_EQ(p.x, 100 + 40 - 5.0f);
  EXPECT_EQ(p.y, 50 + 0 - 3.0f);
}

// ---- presentation

TEST_F(EffectTables, ItemAnimationsProcessOnStartAndMoveUnlessTold) {
  Write("infos/itemanim.lua", R"(ItemAnim = {
    { Name = "float", RandomMoveSpeed = 0.2, MoveToFoundSlotSpeed = 1.5, RotationSpeed = 90, HoverTime = 0.75,
      HoverMouse = true, DisableFacing = true, ProcessOnStart = false, ProcessOnMove = 0 },
    { Name = "plain" },
  })");
  const hom::ItemAnimInfo& f = *hom::ItemAnimData::Instance()->Find("float");
  EXPECT_EQ(f.randomMoveSpeed, 0.2f);
  EXPECT_EQ(f.moveToFoundSlotSpeed, 1.5f);
  EXPECT_EQ(f.rotationSpeed, 90.0f);
  EXPECT_EQ(f.hoverTime, 0.75f);
  EXPECT_TRUE(f.hoverMouse && f.disableFacing);
  EXPECT_FALSE(f.processOnStart);
  // The file gives the number 0 here. Lua itself treats 0 as true, so reading it as false is a
  // rule of the table's reader that the data relies on.
  EXPECT_FALSE(f.processOnMove);
  const hom::ItemAnimInfo& p = *hom::ItemAnimData::Instance()->Find("plain");
  // Both switches are on when the file leaves them out, so an entry has to turn them off
  // expressly.
  EXPECT_TRUE(p.processOnStart && p.processOnMove);
}

TEST_F(EffectTables, CursorEffectEventsMayCarryACount) {
  Write("infos/cursorfx.lua", R"(CursorFX = {
    { Name = "magic", IdlePart = "glow[3]", MovePart = "trail", DragPart = "drag", MouseDownPart = "sparks[12]",
      MouseUpPart = "sparks[]", BeginPart = "puff", EndPart = "burst[-2]" },
    { Name = "odd", MouseDownPart = "[5]", MouseUpPart = "dust[ 7 more]", BeginPart = "x[y]" },
  })");
  const hom::CursorFXInfo& m = *hom::CursorFXData::Instance()->Find("magic");
  EXPECT_EQ(m.idlePart, "glow[3]") << "only the four event parts carry counts";
  EXPECT_EQ(m.movePart + m.dragPart, "traildrag");
  EXPECT_EQ(m.mouseDownPart, "sparks");
  EXPECT_EQ(m.mouseDownCount, 12);
  // Brackets with nothing between them are no count: the name keeps them and the count stays 0.
  // This differs from "x[y]" below, where the brackets are cut off and the text in them counts 0.
  EXPECT_EQ(m.mouseUpPart, "sparks[]");
  EXPECT_EQ(m.mouseUpCount, 0);
  EXPECT_EQ(m.beginPart, "puff");
  EXPECT_EQ(m.beginCount, 0);
  EXPECT_EQ(m.endPart, "burst");
  // A negative count is passed on as it is, so code that uses the count has to allow for one.
  EXPECT_EQ(m.endCount, -2);
  const hom::CursorFXInfo& o = *hom::CursorFXData::Instance()->Find("odd");
  EXPECT_EQ(o.mouseDownPart, "[5]") << "a part that is only brackets names no effect";
  EXPECT_EQ(o.mouseDownCount, 0);
  EXPECT_EQ(o.mouseUpPart, "dust");
  // The number is read from the start of the bracket text, past the blank, and what follows it is
  // ignored.
  EXPECT_EQ(o.mouseUpCount, 7);
  EXPECT_EQ(o.beginPart, "x");
  EXPECT_EQ(o.beginCount, 0);
}

TEST_F(EffectTables, LayoutLinksGatherNodesPerLayoutAndRoom) {
  Write("infos/layout_itemlinks.lua", R"(LayoutItemLinks = {
    { Name = "hall", Room = "hall", Item = "door", Type = 1, UIDFrom = 5 },
    { Name = "hall", Room = "hall", Item = "lamp", Type = 3, UIDFrom = 2, UIDTo = 7 },
    { Name = "HALL", Room = "Hall", Item = "DOOR", UIDFrom = 9 },
    { Name = "hall", Room = "study", Item = "desk" },
    { Name = "hall", Room = "cellar" },
    { Name = "hall", Item = "roomless" },
  })");
  const hom::LayoutItemLinkData& table = *hom::LayoutItemLinkData::Instance();
  // A record belongs to a layout and a room together: hall with hall, study and cellar. The row
  // without a room makes none.
  EXPECT_EQ(table.Count(), 3) << "an entry without an item still makes its record";
  ASSERT_NE(table.FindLinks("hall", "cellar"), nullptr);
  EXPECT_TRUE(table.FindLinks("hall", "cellar")->nodes.empty());
  const hom::LayoutItemLinkInfo& hall = *table.FindLinks("Hall", "HALL");
  // The record keeps the spelling of the row that made it; the later "HALL" and "Hall" only find
  // it.
  EXPECT_EQ(hall.name + "/" + hall.room, "hall/hall");
  ASSERT_EQ(hall.nodes.size(), 3u);
  const hom::LayoutItemLinkNode& door = *hall.nodes[0];
  EXPECT_EQ(door.type, 0) << "the file counts kinds from 1";
  EXPECT_EQ(door.uidFrom, 5);
  EXPECT_EQ(door.uidTo, 5) << "a link without an end spans one waypoint";
  EXPECT_EQ(hall.nodes[1]->type, 2);
  EXPECT_EQ(hall.nodes[1]->uidTo, 7);
  // One is taken off the kind in the file, so 1 becomes 0, 3 becomes 2, and a missing Type ends up
  // as -1.
  EXPECT_EQ(hall.nodes[2]->type, -1);
  // Three nodes but two items, because "DOOR" is the same key as "door". A search by item gives
  // the first node; code that needs every link of an item has to go through the list.
  EXPECT_EQ(hall.byItem.Count(), 2);
  EXPECT_EQ(hall.byItem.Find("door"), &door) << "the second node of an item stays in the list only";
  // With neither end given, the missing end has no start to copy and stays -1.
  EXPECT_EQ(table.FindLinks("hall", "study")->nodes[0]->uidTo, -1);
}

TEST_F(EffectTables, LayoutLinksOfJoinedNamesThatCollideShareTheirRecordWithALogLine) {
  Write("infos/layout_itemlinks.lua", R"(LayoutItemLinks = {
    { Name = "a", Room = "bc", Item = "x" }, { Name = "ab", Room = "c", Item = "y" },
  })");
  LogCapture log;
  const hom::LayoutItemLinkData& table = *hom::LayoutItemLinkData::Instance();
  EXPECT_EQ(table.Count(), 1);
  // "a" with "bc" and "ab" with "c" both join to "abc". Unlike a repeated combination, the second
  // row is not refused: its node goes into the first row's record, and the log line is the sign
  // that two rooms were mixed.
  EXPECT_EQ(table.FindLinks("ab", "c")->nodes.size(), 2u);
  EXPECT_TRUE(log.Contains("abc (Name 'ab', Room 'c') has the key of abc (Name 'a', Room 'bc')", MSG_BADDATA));
}

TEST_F(EffectTables, ListFontsFallBackToTheLanguagesDefault) {
  Write("infos/ho_loc_font.lua", R"(HOLocFont = {
    { Language = "english", Font = "serif", Scale = 1.25 },
    { Language = "english", Minigame = "study_ho", Font = "script", Scale = 0.8 },
    { Minigame = "study_ho", Font = "no_language" },
    { Language = "englishstudy", Minigame = "_ho", Font = "collides" },
    { Language = "ENGLISH", Font = "again" },
  })");
  LogCapture log;
  const hom::HOLocFontData& fonts = *hom::HOLocFontData::Instance();
  // Language and minigame joined make the key. The third row has no language, the fourth joins to
  // "englishstudy_ho" like the second, and the fifth repeats the first in capitals, so two of five
  // rows stay.
  EXPECT_EQ(fonts.Count(), 2);
  EXPECT_EQ(fonts.FindFont("english", "study_ho")->font, "script");
  // No font is listed for this minigame, so the language's row without a minigame answers.
  EXPECT_EQ(fonts.FindFont("English", "lamp_workbench")->font, "serif");
  EXPECT_EQ(fonts.FindFont("english", "")->scale, 1.25f);
  // The fallback stays within the language: the minigame has a font, but for English, and German
  // has no row of its own.
  EXPECT_EQ(fonts.FindFont("german", "study_ho"), nullptr);
  // The row number counts from 1 and includes the row skipped for want of a language, so it can be
  // looked up directly in the file.
  EXPECT_TRUE(
      log.Contains("Duplicate named set entry: englishstudy_ho (Language 'englishstudy', Minigame '_ho') "
                   "(infos/ho_loc_font.lua, row 4: "
                   "refused, 'englishstudy_ho (Language 'english', Minigame 'study_ho')'",
                   MSG_BADDATA));
  EXPECT_TRUE(log.Contains("Duplicate named set entry: ENGLISH (Language 'ENGLISH', Minigame '')"));
}

}  // namespace
