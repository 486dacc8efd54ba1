// The tables that dress rooms and join minigames: room transitions and
// minigame transitions under their joined keys (two-way copies and key
// collisions), room frames, scroll layers, zoom scale rules, snow sprites,
// interactive scenes gathered from their entries, overlay animation
// keyframes, proximity indicators and lock displays.

#include <gtest/gtest.h>

#include "data_fake_world.h"
#include "data_fixture.h"
#include "hom/data/interactive_scene_data.h"
#include "hom/data/minigame_transition_data.h"
#include "hom/data/room_dressing_data.h"

namespace {

using data_test::FakeRoom;
using data_test::FakeWorld;
using testing_util::LogCapture;

using RoomDressing = data_test::TableTest;

// ---- room transitions

TEST_F(RoomDressing, ATransitionIsFoundUnderBothRoomNamesJoined) {
  // Two of the three entries are kept. The one with both names empty gives an empty key and is
  // dropped, while the last needs only its RoomTo to be kept, under the key "garden".
  Write("infos/transitions.lua", R"(Transitions = {
    { RoomFrom = "hall", RoomTo = "study", CustomTransitionName = "fade_scale", Sound = "door", Duration = 1.5,
      SpeedUp = 2, IntermediateSprite = "black", Params = "scale[1.2]" },
    { RoomFrom = "", RoomTo = "" },
    { RoomTo = "garden", Sound = "from_anywhere" },
  })");
  const hom::RoomTransitionData& table = *hom::RoomTransitionData::Instance();
  EXPECT_EQ(table.Count(), 2);
  // The key is the from name followed directly by the to name, compared without regard to case, so
  // "HALL" and "Study" meet the stored "hallstudy".
  const hom::RoomTransitionInfo* t = table.FindTransition("HALL", "Study");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t, table.Find("hallstudy"));
  EXPECT_EQ(t->name, "hallstudy");
  // Each field holds a different text, so one comparison of the joined string also catches two
  // fields read into each other's place.
  EXPECT_EQ(t->customTransitionName + t->sound + t->intermediateSprite, "fade_scaledoorblack");
  EXPECT_EQ(t->duration, 1.5f);
  EXPECT_EQ(t->speedUp, 2.0f);
  EXPECT_EQ(t->params.GetFloat("scale"), 1.2f);
  EXPECT_EQ(table.FindTransition("study", "hall"), nullptr) << "one way only";
  // A missing RoomFrom is the empty string, so this entry answers only when the from name passed
  // in is empty too. It is not a fallback for other rooms: hall to garden would look for
  // "hallgarden".
  EXPECT_EQ(table.FindTransition("", "garden")->sound, "from_anywhere");
}

TEST_F(RoomDressing, ATwoWayTransitionAlsoServesTheWayBack) {
  Write("infos/transitions.lua", R"(Transitions = {
    { RoomFrom = "hall", RoomTo = "garden", CustomTransitionName = "xfade", Sound = "wind", Duration = 2,
      SpeedUp = 0.5, IsTwoWay = true, Params = "scale[2]" },
    { RoomFrom = "study", RoomTo = "", IsTwoWay = true },
  })");
  const hom::RoomTransitionData& table = *hom::RoomTransitionData::Instance();
  // The count is hall to garden, its generated way back, and the study entry alone.
  EXPECT_EQ(table.Count(), 3) << "a two-way entry with one room empty has no way back";
  const hom::RoomTransitionInfo* there = table.FindTransition("hall", "garden");
  const hom::RoomTransitionInfo* back = table.FindTransition("garden", "hall");
  ASSERT_NE(there, nullptr);
  ASSERT_NE(back, nullptr);
  // The way back is an entry of its own with the room names swapped, not a second key for the same
  // object. The other fields are copied, as the checks below show one by one.
  EXPECT_NE(there, back);
  EXPECT_EQ(back->roomFrom, "garden");
  EXPECT_EQ(back->roomTo, "hall");
  EXPECT_EQ(back->customTransitionName, "xfade");
  EXPECT_EQ(back->sound, "wind");
  EXPECT_EQ(back->duration, 2.0f);
  EXPECT_EQ(back->speedUp, 0.5f);
  EXPECT_TRUE(back->isTwoWay);
  EXPECT_EQ(back->params.GetInt("scale"), 2);
  // Index 0 holds the entry as written and index 1 its way back, which pushes the study entry to
  // index 2. Code that walks the table by index meets generated entries among the written ones.
  EXPECT_EQ(table.GetAt(1), back) << "the way back follows its entry";
}

TEST_F(RoomDressing, JoinedRoomNamesCanCollideAndTheLaterIsRefusedNamingBoth) {
  Write("infos/transitions.lua", R"(Transitions = {
    { RoomFrom = "A", RoomTo = "BC", Sound = "first" },
    { RoomFrom = "AB", RoomTo = "C", Sound = "second" },
    { RoomFrom = "garden", RoomTo = "hall", Sound = "own_way_back" },
    { RoomFrom = "hall", RoomTo = "garden", Sound = "two_way", IsTwoWay = true },
  })");
  // The capture has to start before Instance(), because the refusals are logged while the table is
  // being filled.
  LogCapture log;
  const hom::RoomTransitionData& table = *hom::RoomTransitionData::Instance();
  // "A"+"BC" and "AB"+"C" both give "ABC", so the second is refused. The two-way entry adds
  // "hallgarden", but its way back "gardenhall" is already taken. That leaves ABC, gardenhall and
  // hallgarden.
  EXPECT_EQ(table.Count(), 3);
  EXPECT_EQ(table.FindTransition("AB", "C")->sound, "first") << "one key for both pairs";
  EXPECT_TRUE(log.Contains("Duplicate named set entry: ABC (RoomFrom 'AB', RoomTo 'C')", MSG_BADDATA));
  // The same message quotes the entry that holds the key. The key alone would not tell which room
  // pair took it, since both pairs spell "ABC".
  EXPECT_TRUE(log.Contains("'ABC (RoomFrom 'A', RoomTo 'BC')'"));
  // The written garden entry comes earlier in the file, so the generated copy is the later one and
  // is refused like any other duplicate.
  EXPECT_EQ(table.FindTransition("garden", "hall")->sound, "own_way_back") << "an existing way back stays";
  EXPECT_TRUE(log.Contains("Duplicate named set entry: gardenhall (RoomFrom 'garden', RoomTo 'hall')"));
  EXPECT_EQ(table.FindTransition("hall", "garden")->sound, "two_way");
}

// ---- frames, scroll, zoom, snow

TEST_F(RoomDressing, RoomFramesReadEveryPiece) {
  Write("infos/room_frame.lua", R"(RoomFrame = { {
    Name = "wood", TopLeft = "tl", TopRight = "tr", BottomLeft = "bl", BottomRight = "br", Left = "l", Right = "r",
    Top = "t", Bottom = "b", MidLeft = "ml", MidRight = "mr", MidTop = "mt", MidBottom = "mb", ExitName = "exit",
    ExitImage = "ei", ExitOverImage = "eo", ExitAlignment = "right", DefaultLayer = "ui", CornerOffsetX = 1,
    CornerOffsetY = 2, ExitOffsetX = 3, ExitOffsetY = 4, BorderX = 5, BorderY = 6 } })");
  const hom::RoomFrameInfo& f = *hom::RoomFrameData::Instance()->Find("WOOD");
  // The values are short and all different, so the joined text proves that no two pieces of the
  // frame are swapped.
  EXPECT_EQ(f.topLeft + f.topRight + f.bottomLeft + f.bottomRight + f.left + f.right + f.top + f.bottom,
            "tltrblbrlrtb");
  EXPECT_EQ(f.midLeft + f.midRight + f.midTop + f.midBottom, "mlmrmtmb");
  EXPECT_EQ(f.exitName + f.exitImage + f.exitOverImage + f.exitAlignment + f.defaultLayer, "exiteieorightui");
  // Each offset is one digit from 1 to 6 and gets its own decimal place. A swapped or missing
  // field changes the sum, for example to 213456 if the two corner offsets trade places.
  EXPECT_EQ(f.cornerOffsetX * 100000 + f.cornerOffsetY * 10000 + f.exitOffsetX * 1000 + f.exitOffsetY * 100 +
                f.borderX * 10 + f.borderY,
            123456);
}

TEST_F(RoomDressing, ScrollActionsKeepTheirOrderAndSkipWhatIsNoTable) {
  // The list mixes three tables with a bare 7. The number is passed over without ending the list,
  // so the two actions after it are still read.
  Write("infos/scroll.lua", R"(ScrollLayers = {
    { Name = "clouds", Image = "sky", Speed = { 0.1, -0.2 }, Duration = 30, EndActions = "stop_wind",
      Actions = { { Time = 5, Actions = "bird" }, 7, { Actions = "gust" }, { Time = 20.5, Actions = "rain" } } },
  })");
  const hom::ScrollInfo& s = *hom::ScrollData::Instance()->Find("clouds");
  EXPECT_EQ(s.image, "sky");
  EXPECT_EQ(s.speed.x, 0.1f);
  EXPECT_EQ(s.speed.y, -0.2f);
  EXPECT_EQ(s.duration, 30.0f);
  EXPECT_EQ(s.endActions, "stop_wind");
  ASSERT_EQ(s.actions.size(), 3u);
  EXPECT_EQ(s.actions[0].actions, "bird");
  EXPECT_EQ(s.actions[0].time, 5.0f);
  // The skipped 7 leaves no hole: "gust" is the third element in the file but has index 1 here.
  EXPECT_EQ(s.actions[1].actions, "gust");
  // An action without Time starts at 0, yet it stays behind the one at 5 seconds. The list is in
  // file order and not sorted by time, so a reader of it must not assume rising times.
  EXPECT_EQ(s.actions[1].time, 0.0f);
  EXPECT_EQ(s.actions[2].time, 20.5f);
}

TEST_F(RoomDressing, ZoomScaleFallsBackToItsSingleValuesAndIsClamped) {
  // Each entry isolates one rule of the scale. The 7s in "pair" would show up if the single values
  // could override a complete pair.
  Write("infos/zoom.lua", R"(Zoom = {
    { Name = "pair", Scale = { 2, 3 }, ScaleX = 7, ScaleY = 7 },
    { Name = "zero_in_pair", Scale = { 0, 2 }, ScaleX = 3, ScaleY = 4 },
    { Name = "zero_alone", Scale = { 2, 0 } },
    { Name = "singles", ScaleX = 2.5 },
    { Name = "zero_single", ScaleX = 0, ScaleY = -1 },
    { Name = "clamped", Scale = { 40, 0.05 } },
    { Name = "short", Scale = { 2 } },
    { Name = "lists", Image = "zi", Mask = "zm", Distortion = 0.3, UseNoRender = true,
      HiddenItems = "a, b|c", HideItems = " d |" },
  })");
  struct Case {
    const char* name;
    float x, y;
  };
  // A zero in either half discards the whole pair: { 0, 2 } gives way to the singles 3 and 4, and
  // { 2, 0 } without singles ends at 1 and 1. A pair with one number is discarded as well. A
  // single that is missing, zero or negative becomes 1, so -1 is not raised to the lower limit.
  // Only then do the limits apply, turning 40 into 16 and 0.05 into 0.1.
  const Case cases[] = {{"pair", 2, 3},        {"zero_in_pair", 3, 4}, {"zero_alone", 1, 1}, {"singles", 2.5f, 1},
                        {"zero_single", 1, 1}, {"clamped", 16, 0.1f},  {"short", 1, 1}};
  for (const Case& c : cases) {
    const hom::ZoomInfo* z = hom::ZoomData::Instance()->Find(c.name);
    // The assertion stops the test before the null pointer is used below, and the name tells which
    // row failed.
    ASSERT_NE(z, nullptr) << c.name;
    EXPECT_EQ(z->scale.x, c.x) << c.name;
    EXPECT_EQ(z->scale.y, c.y) << c.name;
  }
  const hom::ZoomInfo& z = *hom::ZoomData::Instance()->Find("lists");
  EXPECT_EQ(z.image + z.mask, "zizm");
  EXPECT_EQ(z.distortion, 0.3f);
  EXPECT_TRUE(z.useNoRender);
  // Comma and bar both separate names, and blanks around a name are dropped. The empty piece after
  // the bar in " d |" yields no name, so the second list has one element.
  EXPECT_EQ(z.hiddenItems, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(z.hideItems, (std::vector<std::string>{"d"}));
}

TEST_F(RoomDressing, SnowSpritesSplitAtColonCommaAndBar) {
  Write("infos/snow.lua", R"(Snow = {
    { Name = "blizzard", Sprites = "flake1:flake2, flake3|flake4", WindDirectionX = -0.5, WindDirectionY = 1,
      Intensity = 200, StartTime = 3, Speed = 0.4 },
  })");
  const hom::SnowInfo& s = *hom::SnowData::Instance()->Find("blizzard");
  // The three separators can be mixed within one list, and the blank after the comma does not
  // become part of "flake3".
  EXPECT_EQ(s.sprites, (std::vector<std::string>{"flake1", "flake2", "flake3", "flake4"}));
  EXPECT_EQ(s.windDirection.x, -0.5f);
  EXPECT_EQ(s.windDirection.y, 1.0f);
  EXPECT_EQ(s.intensity, 200);
  EXPECT_EQ(s.startTime, 3.0f);
  EXPECT_EQ(s.speed, 0.4f);
}

// ---- interactive scenes

TEST_F(RoomDressing, AScenesFieldsComeFromItsFirstEntryAndEveryEntryAddsAnOption) {
  // The keeper entries are split up by another scene and differ in case, yet they belong to one
  // scene. The last entry has no Name and so no scene to join.
  Write("infos/interactive_scenes.lua", R"(InteractiveScenes = {
    { Name = "keeper", Panel = "talk_panel", Text = "T", Title = "TT", Image = "face", Voice = "vo_keeper[volume[0.5], loop]",
      Target = "keeper_item", TargetAction = "wave", AbortAction = "bye", WhiteList = "a, b|c", BlackList = "d",
      ClickThru = true, BlockNavigation = true, Option = "O1", Condition = "%c:x", Action = "act1",
      OptionItem = "lamp", Next = "second" },
    { Name = "other", Option = "elsewhere" },
    { Name = "KEEPER", Panel = "ignored", Option = "O2", HiddenOption = true },
    { Name = "keeper", Option = "O3" },
    { Option = "nameless" },
  })");
  const hom::InteractiveSceneData& scenes = *hom::InteractiveSceneData::Instance();
  EXPECT_EQ(scenes.Count(), 2);
  const hom::InteractiveSceneInfo& s = *scenes.Find("keeper");
  // The second keeper entry also gives a Panel, but scene fields are taken from the first entry
  // only, so "ignored" has no effect.
  EXPECT_EQ(s.panel, "talk_panel");
  EXPECT_EQ(s.text + s.title + s.image + s.target + s.targetAction + s.abortAction, "TTTfacekeeper_itemwavebye");
  // The voice text is cut at its first bracket: the name goes before it and the parameters inside.
  // The inner bracket of volume[0.5] stays whole, so the value and the loop flag can both be read.
  EXPECT_EQ(s.voice, "vo_keeper");
  EXPECT_EQ(s.voiceParams.GetFloat("volume"), 0.5f);
  EXPECT_TRUE(s.voiceParams.HasFlag("loop"));
  EXPECT_EQ(s.whiteList, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(s.blackList, (std::vector<std::string>{"d"}));
  EXPECT_TRUE(s.clickThru && s.blockNavigation);
  // The options stand in file order. The entry that supplies the scene fields also supplies option
  // 0, so three entries make three options.
  ASSERT_EQ(s.options.size(), 3u);
  const hom::InteractiveSceneOption& o = *s.options[0];
  EXPECT_EQ(o.option + o.condition + o.action + o.optionItem, "O1%c:xact1lamp");
  ASSERT_EQ(o.next.size(), 1u);
  EXPECT_EQ(o.next[0].scene, "second");
  // "second" has no bracket part, which leaves the condition empty. An empty condition places no
  // limit on the next scene.
  EXPECT_TRUE(o.next[0].condition.empty());
  // HiddenOption belongs to the single entry's option and not to the scene, so it is read even
  // from an entry whose Panel is ignored.
  EXPECT_TRUE(s.options[1]->hiddenOption);
  EXPECT_EQ(s.options[2]->option, "O3");
}

TEST_F(RoomDressing, NextScenesKeepSeparatorsInsideBracketsAndNeedAName) {
  // The raw string needs the delimiter "lua" here, because the text contains a closing parenthesis
  // followed by a quote, which would end a plain R"( string early.
  Write("infos/interactive_scenes.lua", R"lua(InteractiveScenes = {
    { Name = "s", Next = "end[%c:a, b | c]; middle[{x;y}] | [only_condition], plain,, (p, q)" },
  })lua");
  const auto& next = hom::InteractiveSceneData::Instance()->Find("s")->options[0]->next;
  // Semicolon, bar and comma all split the list, but only outside brackets. Of the six pieces that
  // remain, "[only_condition]" has no scene name and the one between the two commas is empty. Both
  // are dropped, which leaves end, middle, plain and (p, q).
  ASSERT_EQ(next.size(), 4u);
  EXPECT_EQ(next[0].scene, "end");
  // The condition is the text between the brackets, with its own comma, blanks and bar untouched.
  EXPECT_EQ(next[0].condition, "%c:a, b | c");
  EXPECT_EQ(next[1].scene, "middle");
  EXPECT_EQ(next[1].condition, "{x;y}");
  EXPECT_EQ(next[2].scene, "plain");
  EXPECT_EQ(next[3].scene, "(p, q)") << "parentheses protect their commas too";
}

TEST_F(RoomDressing, ThePopupOffersVisibleOptionsAndFollowsTheFirstPassingNextScene) {
  Write("infos/interactive_scenes.lua", R"(InteractiveScenes = {
    { Name = "s", Option = "always", Next = "locked[door_shut], open" },
    { Name = "s", Option = "hidden", HiddenOption = true },
    { Name = "s", Option = "guarded", Condition = "knows_code", Next = "[x]" },
  })");
  FakeWorld world;
  FakeRoom hall("hall");
  const hom::HOMRoom* room = FakeWorld::Room(hall);
  const hom::InteractiveSceneInfo& s = *hom::InteractiveSceneData::Instance()->Find("s");
  // The options are collected anew on each call, so the same lambda shows the effect of a change
  // to the passing conditions.
  auto names = [&] {
    std::string text;
    for (const hom::InteractiveSceneOption* o : s.CollectShownOptions(room)) text += o->option + " ";
    return text;
  };
  // No condition passes yet. "always" has none to fail, "guarded" waits for knows_code, and
  // "hidden" is left out although it has no condition either.
  EXPECT_EQ(names(), "always ");
  world.passing = {"knows_code", "hidden"};
  EXPECT_EQ(names(), "always guarded ") << "a hidden option is never offered";

  // The list is tried in order. locked[door_shut] fails because door_shut is not passing, and
  // "open" has no condition, so it is taken.
  EXPECT_EQ(s.FindNext(*s.options[0], room)->scene, "open");
  world.passing.insert("door_shut");
  // Both next scenes would pass now and the earlier one wins. A next scene without a condition
  // therefore belongs at the end of the list, as it hides whatever follows it.
  EXPECT_EQ(s.FindNext(*s.options[0], room)->scene, "locked");
  // "[x]" is a condition without a scene name, so this option's list of next scenes is empty and
  // the result is null. Callers have to test for it.
  EXPECT_EQ(s.FindNext(*s.options[2], room), nullptr) << "no next scene ends the interaction";
}

TEST_F(RoomDressing, TheScenesListsDecideWhichObjectsAClickReachesAndWhichOptionItemsAreRefused) {
  // The three "listed" entries form one scene with options a, b and c, all judged by the lists of
  // the first entry.
  Write("infos/interactive_scenes.lua", R"(InteractiveScenes = {
    { Name = "open", ClickThru = true, Option = "x", OptionItem = "anything" },
    { Name = "listed", ClickThru = true, WhiteList = "door, lamp", BlackList = "lamp", Option = "a", OptionItem = "door" },
    { Name = "listed", Option = "b", OptionItem = "chest" },
    { Name = "listed", Option = "c", OptionItem = "LAMP" },
    { Name = "closed", WhiteList = "door", Option = "d" },
  })");
  const hom::InteractiveSceneData& scenes = *hom::InteractiveSceneData::Instance();
  // With no white list, ClickThru alone lets a click reach an object. Once a white list exists, an
  // object has to be on it, which is why the same chest is refused by "listed".
  EXPECT_TRUE(scenes.Find("open")->LetsClickThrough("chest"));
  EXPECT_TRUE(scenes.Find("listed")->LetsClickThrough("Door"));
  EXPECT_FALSE(scenes.Find("listed")->LetsClickThrough("lamp")) << "the black list wins";
  EXPECT_FALSE(scenes.Find("listed")->LetsClickThrough("chest"));
  EXPECT_FALSE(scenes.Find("closed")->LetsClickThrough("door")) << "without ClickThru no click goes through";

  LogCapture log;
  EXPECT_EQ(scenes.Find("open")->CheckOptionItems(), 0);
  // The result is the number of refused items. door passes, chest is missing from the white list,
  // and LAMP matches the black list without regard to case, which makes 2.
  EXPECT_EQ(scenes.Find("listed")->CheckOptionItems(), 2);
  EXPECT_TRUE(log.Contains("OptionItem was not whitelisted: chest", MSG_BADDATA));
  // lamp is on both lists, and it is the black list that is reported. The message shows the item
  // as its entry spells it, not as the list does.
  EXPECT_TRUE(log.Contains("OptionItem is blacklisted: LAMP", MSG_BADDATA));
  EXPECT_FALSE(log.Contains("door"));
}

// ---- minigame transitions and overlay animations

TEST_F(RoomDressing, MinigameTransitionsNeedBothNamesAndATwoWayOneIsFoundBothWays) {
  // The entries lacking From or To are dropped, unlike room transitions, where one name is enough.
  // "ho"+"lock" and "hol"+"ock" both join to "holock".
  Write("infos/minigame_transition.lua", R"(MinigameTransitions = {
    { From = "lock", To = "bench", StartAnim = "slide_in", CloseAnim = "slide_out", ForceClose = true, IsTwoWay = true },
    { From = "lock", CloseAnim = "no_to" },
    { To = "lock", StartAnim = "no_from" },
    { From = "ho", To = "lock" },
    { From = "hol", To = "ock", StartAnim = "collides" },
  })");
  LogCapture log;
  const hom::MinigameTransitionData& table = *hom::MinigameTransitionData::Instance();
  // What remains is lockbench, its generated way back benchlock, and the first holock.
  EXPECT_EQ(table.Count(), 3);
  const hom::MinigameTransitionInfo* there = table.FindTransition("LOCK", "bench");
  const hom::MinigameTransitionInfo* back = table.FindTransition("bench", "lock");
  ASSERT_NE(there, nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(there->from + ">" + there->to, "lock>bench");
  EXPECT_EQ(back->from + ">" + back->to, "bench>lock");
  EXPECT_EQ(back->startAnim + back->closeAnim, "slide_inslide_out");
  EXPECT_TRUE(back->forceClose && back->isTwoWay);
  // The refused entry has a StartAnim and the kept one has none, so the empty text proves that the
  // earlier entry was left unchanged.
  EXPECT_TRUE(table.FindTransition("ho", "lock")->startAnim.empty());
  EXPECT_TRUE(log.Contains("Duplicate named set entry: holock (From 'hol', To 'ock')", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("'holock (From 'ho', To 'lock')'"));
}

TEST_F(RoomDressing, OverlayAnimationNodesGatherUnderTheirNameWithTheirPositions) {
  Write("infos/minigame_transition_anim.lua", R"(MinigameTransitionAnim = {
    { Name = "slide_in", Alpha = 0, ScaleX = 0.5, ScaleY = 2, PosX = 0.5, PosY = 1.5, OffsetX = 0.1, OffsetY = -0.1,
      RotateC = 2, Duration = 0 },
    { Name = "pop", Item = "lid" },
    { Name = "SLIDE_IN", PosX = 9999, PosY = 100, Duration = 1 },
    { Name = "slide_in", PosX = 9999.000001, PosY = 0.5 },
  })");
  const hom::MinigameOverlayAnimData& table = *hom::MinigameOverlayAnimData::Instance();
  // Three entries share a name when case is ignored and become one set of three nodes. "pop" makes
  // the second set.
  EXPECT_EQ(table.Count(), 2);
  const hom::MinigameOverlayAnimNodeSet& slide = *table.Find("slide_in");
  ASSERT_EQ(slide.nodes.size(), 3u);
  const hom::MinigameOverlayAnimNode& n = slide.nodes[0];
  EXPECT_EQ(n.alpha, 0.0f);
  EXPECT_EQ(n.scaleX, 0.5f);
  EXPECT_EQ(n.scaleY, 2.0f);
  EXPECT_TRUE(n.hasPosition);
  EXPECT_EQ(n.posY, 1.5f);
  EXPECT_EQ(n.offsetX, 0.1f);
  EXPECT_EQ(n.rotateC, 2);
  // PosX = 9999 stands for "not given" and cancels the whole position, although PosY holds a
  // usable 100.
  EXPECT_FALSE(slide.nodes[1].hasPosition) << "one coordinate 9999: no position";
  EXPECT_FALSE(slide.nodes[2].hasPosition) << "9999 within its tolerance";
  EXPECT_EQ(table.Find("pop")->nodes[0].item, "lid");
  // Leaving out both coordinates has the same result as giving 9999.
  EXPECT_FALSE(table.Find("pop")->nodes[0].hasPosition);
  // The second node takes 1 second and the third, which has no Duration, takes the default of 0.5,
  // together 1.5.
  EXPECT_EQ(slide.TotalTime(), 1.5f) << "every node's time but the first's";
}

TEST_F(RoomDressing, AnOverlayAnimationPlaysAtMostTwentyNodesOfAtMostTenSeconds) {
  // Two nodes of 50 seconds and then 25 of 1 second exceed both limits. With the first node left
  // out of the sum, the second is needed to show the time limit.
  std::string text = "MinigameTransitionAnim = {\n  { Name = 'long', Duration = 50 },\n  { Name = 'long', Duration = 50 },\n";
  for (int i = 0; i < 25; ++i) text += "  { Name = 'long', Duration = 1 },\n";
  Write("infos/minigame_transition_anim.lua", text + "}\n");
  const hom::MinigameOverlayAnimNodeSet& set = *hom::MinigameOverlayAnimData::Instance()->Find("long");
  // The limit of twenty is not applied when the nodes are gathered: all 27 stay in the set, so its
  // size is not the number of nodes played.
  EXPECT_EQ(set.nodes.size(), 27u);
  // Nodes 0 to 19 count. Node 0 adds nothing, node 1 is cut from 50 to 10 seconds, and nodes 2 to
  // 19 add 1 second each, which is 18.
  EXPECT_EQ(set.TotalTime(), 10.0f + 18.0f);
}

// ---- indicators and lock displays

TEST_F(RoomDressing, IndicatorsClampTheirDistanceAndSplitTheirLists) {
  Write("infos/minigame_indicators.lua", R"(MinigameIndicators = {
    { Name = "far", MaxDistance = 5, Target = "key", SpriteSet = "cold, warm|hot", ItemSet = "a,b", FadeIn = true,
      ActiveOnly = true, VisibleOnly = true, UsePointDistance = true, ScaleIn = "min[0.5], max[2]",
      NearPulseRate = 4, FarPulseRate = 0.5, PulseSound = true },
    { Name = "zero", MaxDistance = 0 },
    { Name = "half", MaxDistance = 0.5 },
    { Name = "tiny", MaxDistance = 0.001 },
  })");
  const hom::MinigameIndicatorData& table = *hom::MinigameIndicatorData::Instance();
  const hom::MinigameIndicatorInfo& far = *table.Find("far");
  // The distance is held between 0.01 and 1: 5 comes down to 1, both 0 and 0.001 go up to 0.01,
  // and 0.5 lies inside and stays.
  EXPECT_EQ(far.maxDistance, 1.0f);
  EXPECT_EQ(table.Find("zero")->maxDistance, 0.01f);
  EXPECT_EQ(table.Find("half")->maxDistance, 0.5f);
  EXPECT_EQ(table.Find("tiny")->maxDistance, 0.01f);
  EXPECT_EQ(far.target, "key");
  EXPECT_EQ(far.spriteSet, (std::vector<std::string>{"cold", "warm", "hot"}));
  EXPECT_EQ(far.itemSet, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(far.fadeIn && far.activeOnly && far.visibleOnly && far.usePointDistance && far.pulseSound);
  // The second arguments, 0.0f and 1, differ from the values in the file, so 0.5 and 2 can only
  // come from the ScaleIn text.
  EXPECT_EQ(far.scaleIn.GetFloat("min", 0.0f), 0.5f);
  EXPECT_EQ(far.scaleIn.GetInt("max", 1), 2);
  EXPECT_EQ(far.nearPulseRate, 4.0f);
  EXPECT_EQ(far.farPulseRate, 0.5f);
  EXPECT_TRUE(table.Find("zero")->itemSet.empty());
}

TEST_F(RoomDressing, LockDisplaysNameTheirNumberedItems) {
  Write("infos/combilockdisplay.lua", R"(CombiLockDisplay = {
    { Name = "chest_lock", BaseItem = "chest_digit", BaseImage = "digit", EmptyImage = "blank", ShowCurrent = true },
  })");
  const hom::CombiLockDisplayInfo& d = *hom::CombiLockDisplayData::Instance()->Find("chest_lock");
  EXPECT_EQ(d.baseImage + d.emptyImage, "digitblank");
  EXPECT_TRUE(d.showCurrent);
  // The number is appended to BaseItem with no separator and no padding, so the items in a room
  // have to be named chest_digit1 and not chest_digit01.
  EXPECT_EQ(d.DisplayItemName(1), "chest_digit1");
  EXPECT_EQ(d.DisplayItemName(12), "chest_digit12");
}

}  // namespace
