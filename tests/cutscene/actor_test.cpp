// The actor cutscene: its file, the frames' waits, moves, events and
// removals, the draw order, and the biped and decal kinds playing a file to
// its end.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actor_fixture.h"
#include "cutscene/cutscene_biped.h"

namespace cutscene_test {
namespace {

using cutscene::Cutscene;

// The usual step in seconds; delays and tick counts below are worked out from it.
constexpr float kStep = 0.1f;

Cutscene::Actor& ActorOf(Cutscene& scene, const std::string& name) {
  Cutscene::Actor* actor = scene.FindActor(name);
  EXPECT_NE(actor, nullptr) << name;
  return *actor;
}

// The cast is unchecked, so the name must belong to an actor whose Type is "probe".
ProbeElement& Probe(Cutscene& scene, const std::string& name) {
  return *static_cast<ProbeElement*>(ActorOf(scene, name).element);
}

class CutsceneActorTest : public ActorTest {
 protected:
  // Replaces the scene of an earlier call and overwrites its file, so references taken from that
  // scene end here.
  Cutscene& LoadText(const std::string& text) {
    WriteFile("cutscenes/test_actors.lua", text);
    scene_ = std::make_unique<Cutscene>();
    EXPECT_TRUE(scene_->Load("cutscenes/test_actors.lua"));
    return *scene_;
  }
  // Owns the scene; tests hold plain references into it.
  std::unique_ptr<Cutscene> scene_;
};

TEST_F(CutsceneActorTest, WaitsForTheEventFirstThenCountsTheDelayInTheOwnersSteps) {
  Cutscene& scene = LoadText(R"(
Cutscene = { Music = "m", Waypoints = "w", NextCutscene = "n", Actors = { "a", "b" } }
a = { Type = "probe", FromData = "A", Frames = { { DelayTime = 0.25, TriggerEvent = "Go" } } }
b = { Type = "probe", FromData = "B", Frames = { { DelayEvent = "go", DelayTime = 0.3, SetAnimation = "wave" },
                                                { SetAnimation = "bow" } } }
)");
  // Joined so that one comparison covers three fields, each with its own letter.
  EXPECT_EQ(scene.music + scene.waypoints + scene.nextCutscene, "mwn");
  ProbeElement& b = Probe(scene, "b");
  // A zero step (the owner paused) counts nothing.
  for (int i = 0; i < 5; ++i) scene.Tick(0.0f);
  EXPECT_FALSE(scene.HasEvent("Go"));
  scene.Tick(kStep);
  scene.Tick(kStep);
  EXPECT_FALSE(scene.HasEvent("Go"));
  scene.Tick(kStep);  // 0.3 > 0.25: the frame starts and, without a move, finishes
  // Event names ignore case: the file triggers "Go" and b waits for "go".
  EXPECT_TRUE(scene.HasEvent("GO"));
  EXPECT_EQ(scene.events.Find("go")->actor, scene.FindActor("a"));
  // b's delay only starts once the event is there.
  EXPECT_EQ(ActorOf(scene, "b").delayElapsed, 0.0f);
  scene.Tick(kStep);
  scene.Tick(kStep);
  EXPECT_TRUE(b.animations.empty());
  // b's delay has now counted 0.1, 0.2 and 0.3, three ticks after the event appeared.
  scene.Tick(kStep);
  ASSERT_EQ(b.animations, std::vector<std::string>{"wave"});
  EXPECT_FALSE(scene.finished);
  // The next frame starts one tick later at the earliest, then the scene ends.
  scene.Tick(kStep);
  EXPECT_EQ(b.animations, (std::vector<std::string>{"wave", "bow"}));
  EXPECT_FALSE(scene.finished);
  // The scene is marked finished one tick after its last frame ended, not in the same tick.
  scene.Tick(kStep);
  EXPECT_TRUE(scene.finished);
  // b's frames start and end within the last three of the 13 ticks, so a count above 5 means the
  // element is ticked while its actor still waits.
  EXPECT_GT(b.ticks, 5);
}

// The file gives positions in pixels and the scene holds them as fractions of the screen: { 400,
// 300 } becomes (0.5, 0.5). A move without a usable Duration takes its distance in those fractions
// divided by its speed.
TEST_F(CutsceneActorTest, MovesRunInTheirTimeOrAtTheirSpeed) {
  // The virtual screen is 800 by 600.
  Cutscene& scene = LoadText(R"(
Cutscene = { Actors = { "timed", "paced", "slowest", "unset" } }
timed = { Type = "probe", Frames = { { From = { 0, 300 }, To = { 400, 300 }, Duration = 1.0 } } }
paced = { Type = "probe", Frames = { { From = { 0, 600 }, To = { 800, 600 }, MoveSpeed = 1 } } }
slowest = { Type = "probe", Frames = { { From = { 0, 60 }, To = { 80, 60 }, Duration = 0, MoveSpeed = 0 } } }
unset = { Type = "probe", Frames = { { From = { 0, 0 }, To = 3 } } }
)");
  ProbeElement& timed = Probe(scene, "timed");
  ProbeElement& unset = Probe(scene, "unset");
  // Set before the first tick, because a move without a start position begins wherever the element
  // is at that moment.
  unset.pos = math::Vec2(0.25f, 0.25f);
  scene.Tick(0.25f);
  // A quarter of the one second has passed, so x is a quarter of 0.5.
  vfx_test::ExpectVec(timed.pos, 0.125f, 0.5f);
  // {0, 0} is no position; a waypoint number is (0, 0), reached in
  // sqrt(2) / 4 seconds.
  const float shortOf = 0.25f * (1.0f - 0.25f / (std::sqrt(2.0f) * 0.25f));
  vfx_test::ExpectVec(unset.pos, shortOf, shortOf);
  scene.Tick(0.5f);
  vfx_test::ExpectVec(timed.pos, 0.375f, 0.5f);
  // Its time ran out between ticks: it stays short of the target.
  vfx_test::ExpectVec(unset.pos, shortOf, shortOf);
  // The distance is 1, from the left edge to the right, at a speed of 1.
  EXPECT_EQ(ActorOf(scene, "paced").moveTimer.start, 1.0f);
  // The distance is 80 / 800 = 0.1 and takes a whole second, so a MoveSpeed of 0 acts as 0.1 and
  // the move still ends.
  EXPECT_EQ(ActorOf(scene, "slowest").moveTimer.start, 1.0f);
  // No speed is given and the time equals the distance, so the default speed is 1.
  EXPECT_NEAR(ActorOf(scene, "unset").moveTimer.start, std::sqrt(2.0f) * 0.25f, 1e-5f);
  // A tick at exactly the end applies the target; past it, the frame ends
  // where the previous tick left it.
  scene.Tick(0.25f);
  vfx_test::ExpectVec(timed.pos, 0.5f, 0.5f);
  // Taken at exactly one second; the next tick goes past the end and must leave this position
  // alone.
  const math::Vec2 held = Probe(scene, "paced").pos;
  scene.Tick(0.3f);
  vfx_test::ExpectVec(Probe(scene, "paced").pos, held.x, held.y);
  // One past the only frame, which means that the actor has no frames left.
  EXPECT_EQ(ActorOf(scene, "timed").frameIndex, 1);
}

TEST_F(CutsceneActorTest, SortAndFlipApplyDuringMovesAndDrawOrderIsStable) {
  Cutscene& scene = LoadText(R"(
Cutscene = { Actors = { "back", "front", "mover", "late" } }
back = { Type = "probe", FromData = "back", Frames = { { SetSort = 50, Flip = true } } }
front = { Type = "probe", FromData = "front", Frames = { { } } }
mover = { Type = "probe", FromData = "mover", Frames = { { To = { 100, 100 }, Duration = 1, SetSort = -5, Flip = 1 } } }
late = { Type = "probe", FromData = "late", Frames = { { DelayTime = 5 } } }
)");
  ProbeElement& back = Probe(scene, "back");
  ProbeElement& mover = Probe(scene, "mover");
  scene.Tick(kStep);
  // No move: SetSort is never applied; Flip is, at the start.
  EXPECT_EQ(back.sortCalls, 0);
  EXPECT_TRUE(back.flip);
  // This frame has a move, and SetSort is applied while the move runs. Flip takes the number 1 as
  // well as true.
  EXPECT_EQ(mover.sort, -5.0f);
  EXPECT_TRUE(mover.flip);
  scene.Render(math::Vec2(0.0f, 0.0f), 1.0f);
  // Created later draws above; the mover went below all; "late" has not
  // started and is not drawn.
  EXPECT_EQ(ProbeElement::rendered, (std::vector<std::string>{"mover", "back", "front"}));
  // The list is shared by all probes and grows with each render, so it is emptied before the
  // second one.
  ProbeElement::rendered.clear();
  // Now both have the same sort value, and the order of creation must decide. A sort that is not
  // stable could swap them.
  Probe(scene, "front").sort = back.sort;
  scene.Render(math::Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(ProbeElement::rendered, (std::vector<std::string>{"mover", "back", "front"}));
}

// The scene hands back its userData as the last argument, here the vector of calls. An action
// without a target shows as two @ signs in a row.
void RecordAction(const std::string& action, const std::string& target, Cutscene::Actor* actor, void* user) {
  static_cast<std::vector<std::string>*>(user)->push_back(action + "@" + target + "@" + actor->name);
}

TEST_F(CutsceneActorTest, FinishedFramesTriggerOnceCallTheOwnerAndRemoveActors) {
  Cutscene& scene = LoadText(R"(
Cutscene = { Actors = { "one", "two" } }
one = { Type = "probe", Frames = { { TriggerEvent = "Done", CustomAction = "open", CustomTarget = "door",
                                     TriggerAudio = "creak", ToDelete = true }, { SetAnimation = "never" } } }
two = { Type = "probe", Frames = { { TriggerEvent = "DONE", CustomAction = "shut" }, { DelayTime = 0.15 } } }
)");
  std::vector<std::string> calls;
  scene.customActionCallback = &RecordAction;
  scene.userData = &calls;
  scene.Tick(kStep);
  // The scene walks its actors from the last.
  EXPECT_EQ(calls, (std::vector<std::string>{"shut@@two", "open@door@one"}));
  // "DONE" and "Done" are the same event. Actor two is walked first and triggers it, so the event
  // keeps two as its actor and the later trigger from one changes nothing.
  EXPECT_EQ(scene.events.Count(), 1);
  EXPECT_EQ(scene.events.Find("done")->actor, scene.FindActor("two"));
  EXPECT_EQ(sound_.played, std::vector<std::string>{"creak"});
  EXPECT_TRUE(ActorOf(scene, "one").deleted);
  // Kept to show that the removed actor's element is no longer ticked.
  const int ticks = Probe(scene, "one").ticks;
  scene.Tick(kStep);
  scene.Render(math::Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(Probe(scene, "one").ticks, ticks);
  EXPECT_TRUE(Probe(scene, "one").animations.empty());
  // Just one entry, from two; it has no FromData, so its name is empty.
  EXPECT_EQ(ProbeElement::rendered, std::vector<std::string>{""});
  EXPECT_FALSE(scene.finished);
  // The 0.15 delay of two had counted 0.1 in the tick before. It reaches 0.2 here, the frame ends,
  // and the scene finishes with the next tick.
  scene.Tick(kStep);
  EXPECT_FALSE(scene.finished);
  scene.Tick(kStep);
  EXPECT_TRUE(scene.finished) << "a removed actor no longer holds the scene";
}

TEST_F(CutsceneActorTest, BrokenFilesAndActorsAreLoggedAndLeftOut) {
  testing_util::LogCapture log;
  WriteFile("cutscenes/none.lua", "Other = {}");
  WriteFile("cutscenes/bad_actors.lua", "Cutscene = { Music = 'tune', Actors = 3 }");
  WriteFile("cutscenes/parts.lua", R"(
Cutscene = { Actors = { "good", "noframes", "badtype", 7, "missing", "empty" } }
good = { Type = "PROBE", Frames = { 5, { } } }
noframes = { Type = "probe" }
badtype = { Type = "ghost", Frames = { } }
empty = { Type = "probe", Frames = { } }
)");
  Cutscene missing;
  EXPECT_FALSE(missing.Load("cutscenes/absent.lua"));
  EXPECT_TRUE(log.Contains("Unable to load cutscene data cutscenes/absent.lua!", MSG_ERROR));
  Cutscene none;
  EXPECT_FALSE(none.Load("cutscenes/none.lua"));
  EXPECT_TRUE(log.Contains("Unable to parse cutscene data cutscenes/none.lua!", MSG_ERROR));
  Cutscene bad;
  EXPECT_FALSE(bad.Load("cutscenes/bad_actors.lua"));
  EXPECT_TRUE(log.Contains("Unable to parse actor data cutscenes/bad_actors.lua!", MSG_ERROR));
  // Music is read before the actors, so it is kept although the load fails.
  EXPECT_EQ(bad.music, "tune");
  // With no actors there is nothing to wait for, and a single tick finishes the scene.
  bad.Tick(kStep);
  EXPECT_TRUE(bad.finished);

  Cutscene parts;
  // Faults in single actors do not fail the load; they are logged and the rest is kept.
  EXPECT_TRUE(parts.Load("cutscenes/parts.lua"));
  EXPECT_TRUE(log.Contains("Actor contains no frames! Unable to load noframes", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("Invalid Type/FromData: Unable to load actor badtype", MSG_BADDATA));
  // Left are good and empty. An empty Frames table is accepted, while a missing one, as in
  // noframes, drops the actor. The type "PROBE" matches although it was registered in lower case.
  ASSERT_EQ(parts.actors.size(), 2u);
  // The 5 in the list is not a table and is skipped, which leaves the one empty frame.
  EXPECT_EQ(parts.actors[0]->frames.size(), 1u);
  // An actor without frames exists, is never drawn and counts as finished.
  Cutscene::Actor& empty = ActorOf(parts, "empty");
  ASSERT_NE(empty.element, nullptr);
  parts.Tick(kStep);
  EXPECT_FALSE(empty.started);
  parts.Tick(kStep);
  EXPECT_TRUE(parts.finished);
}

// Each fault of a cutscene file is one line that names the file and says
// what is wrong: why the file did not load, and where a value of the wrong
// kind stands (the actor and the frame) and what it keeps instead.
TEST_F(CutsceneActorTest, EveryFaultOfAFileNamesTheFileAndWhereInIt) {
  testing_util::LogCapture log;
  WriteFile("cutscenes/broken.lua", "Cutscene = {\n  Actors = { \"a\" \n");
  WriteFile("cutscenes/kinds.lua", R"(Cutscene = { Music = 5, Actors = { "keeper", 3, "nobody" } }
keeper = { Type = "probe", FromData = {}, Frames = {
  { DelayTime = 1 },
  { DelayTime = "soon", To = "left", Flip = "yes" },
  "walk",
} }
)");
  Cutscene absent;
  EXPECT_FALSE(absent.Load("cutscenes/absent.lua"));
  EXPECT_TRUE(log.Contains("Unable to load cutscene data cutscenes/absent.lua! (there is no such file)", MSG_ERROR));
  Cutscene broken;
  EXPECT_FALSE(broken.Load("cutscenes/broken.lua"));
  EXPECT_TRUE(log.Contains("Unable to load cutscene data cutscenes/broken.lua! (cutscenes/broken.lua:3:", MSG_ERROR))
      << "the interpreter's words name the line";

  Cutscene kinds;
  // Wrong values do not fail the load, and the checks below need the actors, so the test stops
  // here if it does.
  ASSERT_TRUE(kinds.Load("cutscenes/kinds.lua"));
  for (const char* line : {
           "cutscenes/kinds.lua, Cutscene: Music is a number (5), not a string; it keeps its default ''",
           "cutscenes/kinds.lua: Actors entry 2 is a number (3), not the name of an actor's table; it is left out",
           "cutscenes/kinds.lua: the actor nobody has no table of that name; it is left out",
           "cutscenes/kinds.lua, actor keeper: FromData is a table, not a string; it keeps its default ''",
           "cutscenes/kinds.lua, actor keeper, frame 2: DelayTime is a string ('soon'), not a number; it keeps its "
           "default -1",
           "cutscenes/kinds.lua, actor keeper, frame 2: Flip is a string ('yes'), not a boolean; it keeps its default "
           "false",
           "cutscenes/kinds.lua, actor keeper, frame 2: To is a string ('left'), not a waypoint number or a table of 2 "
           "numbers; it keeps no position",
           "cutscenes/kinds.lua, actor keeper: frame 3 is a string ('walk'), not a table; it is left out",
       })
    EXPECT_TRUE(log.Contains(line, MSG_BADDATA)) << line;
  // The number 3 and nobody, which has no table, are gone; keeper stays despite its faulty fields.
  ASSERT_EQ(kinds.actors.size(), 1u);
  ASSERT_EQ(kinds.actors[0]->frames.size(), 2u);
  EXPECT_EQ(kinds.actors[0]->frames[0]->delayTime, 1.0f);
  // The log counts frames from 1 and the vector from 0, so this is the frame the log calls 2.
  EXPECT_EQ(kinds.actors[0]->frames[1]->delayTime, -1.0f) << "the wrong kind keeps its default";
}

TEST_F(CutsceneActorTest, AWaitForTheLastAnimationFrameNeverHoldsAnElementWithoutFrames) {
  Cutscene& scene = LoadText(R"(
Cutscene = { Actors = { "still", "walker" } }
still = { Type = "decal", FromData = "img/box.png", Frames = { { DelayAnimation = true, TriggerEvent = "still" } } }
walker = { Type = "biped", FromData = "cs_walker", Frames = { { DelayAnimation = true, TriggerEvent = "walked" } } }
)");
  // 0.025 s is less than one animation frame of 1/30 s, so the walker is still on its first frame.
  // The decal has no animation to wait for and passes at once.
  scene.Tick(kStep / 4);
  EXPECT_TRUE(scene.HasEvent("still"));
  EXPECT_FALSE(scene.HasEvent("walked"));
  // The walker's five frames at 30 a second: on its last frame after 4/30 s.
  float t = kStep / 4;
  // The bound of one second ends the loop with a failed check instead of a hang if the event never
  // comes.
  while (!scene.HasEvent("walked") && t < 1.0f) {
    scene.Tick(1.0f / 60.0f);
    t += 1.0f / 60.0f;
  }
  EXPECT_NEAR(t, 4.0f / 30.0f, 1.0f / 30.0f);
  // Frames are counted from 0, so 4 is the last of the walker's five.
  EXPECT_EQ(ActorOf(scene, "walker").element->animFrame, 4);
}

// The two actors depend on each other: the hero walks for half a second and its second frame
// triggers "arrived", which the glow waits for before it is removed. The scene can finish only
// after both.
TEST_F(CutsceneActorTest, ADecalAndABipedPlayTheFileToItsEnd) {
  Cutscene& scene = LoadText(R"(
Cutscene = { Actors = { "glow", "hero" } }
glow = { Type = "decal", FromData = "img/box.png", Frames = { { From = { 80, 60 }, DelayTime = 0.2 },
                                                                { DelayEvent = "arrived", ToDelete = true } } }
hero = { Type = "biped", FromData = "cs_walker",
         Frames = { { From = { 0, 300 }, To = { 400, 300 }, Duration = 0.5 }, { TriggerEvent = "arrived" } } }
)");
  auto& hero = static_cast<cutscene::CutsceneBiped&>(*ActorOf(scene, "hero").element);
  EXPECT_EQ(hero.animFrameCount, 5);
  int ticks = 0;
  bool drewBoth = false;
  // The limit of 100 ticks keeps a scene that never finishes from hanging the test.
  while (!scene.finished && ticks < 100) {
    scene.Tick(kStep);
    // Cleared before each render, so the draws counted below belong to this tick alone.
    Device().ClearRecord();
    scene.Render(math::Vec2(0.0f, 0.0f), 1.0f);
    // Overwritten in each tick where the glow is visible, so the last such tick decides the
    // result.
    if (ActorOf(scene, "glow").started && !ActorOf(scene, "glow").deleted) drewBoth = Draws().size() >= 2;
    ++ticks;
  }
  EXPECT_TRUE(scene.finished);
  EXPECT_TRUE(drewBoth);
  EXPECT_LE(ticks, 9);
  // The hero covers 0.1 of the screen per tick, and a move whose time runs out between ticks stops
  // where it last was. The tolerance therefore accepts an end at 0.4 as well as at 0.5.
  vfx_test::ExpectVec(hero.pos, 0.4f, 0.5f, 0.11f);
  EXPECT_TRUE(ActorOf(scene, "glow").deleted);
}

}  // namespace
}  // namespace cutscene_test
