// The minigame end effects: the plain delay and its click, the kinds that
// play a grid effect, a video or a room object, and the events they fire.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "minigame_fakes.h"
#include "hom/room_fixture.h"

namespace enddelay_test {

using hom::HOMMinigameEndDelay;

// A grid set or video that finishes when told.
class FakePlayback : public hom::HOMEndEffectPlayback {
 public:
  explicit FakePlayback(std::vector<std::string>& log) : log_(log) {}
  ~FakePlayback() override { log_.push_back("gone"); }
  void Tick(float) override { log_.push_back("tick"); }
  bool IsFinished() const override { return finished; }
  bool Loops() const override { return loops; }
  void Reset() override { log_.push_back("reset"); }
  void Render(const math::Vec2&, float) override { log_.push_back("render"); }
  bool finished = false;
  bool loops = false;

 private:
  std::vector<std::string>& log_;
};

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}
// Handed out by reference so that Load can set it. It owns nothing: the effect that asked for the
// playback has it freed, so read it only while that effect is alive.
FakePlayback*& Last() {
  static FakePlayback* last = nullptr;
  return last;
}
// Stands in for both the grid set loader and the video provider, so the logged path shows which
// folder the effect chose.
hom::HOMEndEffectPlayback* Load(const std::string& file) {
  Log().push_back("load " + file);
  return Last() = new FakePlayback(Log());
}
// Logs before deleting, so a playback handed back properly leaves "release" and then "gone" from
// its destructor.
void Release(hom::HOMEndEffectPlayback* entry) {
  Log().push_back("release");
  delete entry;
}
// The volume is logged in whole tenths: 1.0 becomes 10.
void Sound(const std::string& name, float volume) {
  Log().push_back("sound " + name + " " + std::to_string(static_cast<int>(volume * 10)));
}

class AnimItem : public hom::HOMItem, public hom::HOMAnimObject {
 public:
  using hom::HOMItem::HOMItem;
  void Draw(const math::Vec2&, const math::Vec2&, float) override {}
  // The reported type is a plain field, so a test can change what the item claims to be while the
  // C++ class stays an animation object.
  std::string GetTypeName() const override { return type; }
  void AnimateObject(bool reset, float, bool& finished) override {
    Log().push_back(reset ? "anim reset" : "anim");
    // The short circuit keeps a reset call from counting as a step. After a reset the first call
    // makes steps 1 and goes on, the second makes it 2 and finishes.
    finished = !reset && ++steps >= 2;
  }
  std::string type = "video";
  int steps = 0;
};

class EndDelayTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    Log().clear();
    // GetPlayers hands out one shared table by reference, so the copy has to be taken before the
    // fakes go in; TearDown puts it back for the tests that follow.
    saved = HOMEndDelayPlayers();
    hom::HOMMinigameEndDelay::Players& players = HOMMinigameEndDelay::GetPlayers();
    players.loadGridSet = &Load;
    players.acquireVideo = &Load;
    players.releaseVideo = &Release;
    players.playSound = &Sound;
    info.name = "game";
    game.info = &info;
    game.room = &room;
    // One handler serves both events. It captures nothing: the fixture comes back through owner,
    // and the value given at Subscribe (0 or 1) picks the word to record.
    auto events = [](hom::HOMMinigameBase*, void* owner, intptr_t value) {
      static_cast<EndDelayTest*>(owner)->events.push_back(value ? "finished" : "started");
    };
    hom::MinigameRegistry::Instance().EndEffectStarted.Subscribe(this, events, 0);
    hom::MinigameRegistry::Instance().EndEffectFinished.Subscribe(this, events, 1);
  }
  void TearDown() override {
    hom::MinigameRegistry::Instance().EndEffectStarted.Subscribe(this, nullptr);
    hom::MinigameRegistry::Instance().EndEffectFinished.Subscribe(this, nullptr);
    HOMMinigameEndDelay::GetPlayers() = saved;
    RoomTest::TearDown();
  }
  static HOMMinigameEndDelay::Players HOMEndDelayPlayers() { return HOMMinigameEndDelay::GetPlayers(); }
  // The caller owns what Create returns. The effect is given the address of the fixture's game,
  // and through it info, so a test fills in info before calling this.
  std::unique_ptr<HOMMinigameEndDelay> Made(const std::string& text) {
    return std::unique_ptr<HOMMinigameEndDelay>(HOMMinigameEndDelay::Create(text, &game));
  }
  // Ticks until done (at most n ticks of dt); the number of ticks taken.
  int TicksToEnd(HOMMinigameEndDelay& effect, float dt, int n = 1000) {
    // The tick comes before the check, so an effect that ends on its first tick counts as 1, and
    // -1 means it was still running after n ticks.
    for (int i = 1; i <= n; ++i) {
      effect.Tick(dt);
      if (effect.IsDone()) return i;
    }
    return -1;
  }

  HOMMinigameEndDelay::Players saved;
  hom::MinigameInfo info;
  room_test::TestRoom room;
  minigame_testing::FakeMinigame game;
  std::vector<std::string> events;
};

TEST_F(EndDelayTest, ThePlainDelayWaitsItsTimeAndFiresStartedAndFinished) {
  struct Case {
    float winDelay;
    int ticks;  // of a quarter second
  } cases[] = {{-1.0f, 9}, {0.0f, 1}, {0.5f, 3}};
  // The ending tick is the one after the delay is used up: 0.5 takes two quarter-second ticks and
  // ends on the third, and 0 ends on the first. A negative winDelay stands for the default two
  // seconds, eight ticks and then the ninth.
  for (const Case& c : cases) {
    events.clear();
    info.winDelay = c.winDelay;
    auto effect = Made("default");
    EXPECT_FALSE(effect->HasVisual());
    effect->Tick(0.1f);  // not started: nothing
    EXPECT_FALSE(effect->IsDone());
    effect->Start();
    EXPECT_EQ(events, std::vector<std::string>{"started"});
    EXPECT_EQ(TicksToEnd(*effect, 0.25f), c.ticks) << c.winDelay;
    EXPECT_EQ(events, (std::vector<std::string>{"started", "finished"}));
    // Kept and replayed through Reset.
    effect->Reset();
    EXPECT_FALSE(effect->IsDone());
    EXPECT_FALSE(effect->IsStarted());
  }
}

TEST_F(EndDelayTest, WithClickContinueOnlyAClickEndsTheDelayWithoutItOnlyAForcedSkip) {
  auto plain = Made("default");
  plain->Start();
  EXPECT_FALSE(plain->TrySkip(false));
  EXPECT_TRUE(plain->TrySkip(true));

  info.clickContinue = true;
  auto waiting = Made("default");
  waiting->Start();
  // Fifty ticks of a whole second, far beyond the delays timed above.
  EXPECT_EQ(TicksToEnd(*waiting, 1.0f, 50), -1);  // never runs out by itself
  EXPECT_TRUE(waiting->TrySkip(false));
  // The accepted click is followed by a tick of no length, so the end seen next cannot come from
  // time running out.
  waiting->Tick(0.0f);
  EXPECT_TRUE(waiting->IsDone());
}

TEST_F(EndDelayTest, AnUnknownNameGivesThePlainTwoSecondsEvenWithAParameter) {
  auto effect = Made("sparkles[big]");
  EXPECT_EQ(dynamic_cast<HOMMinigameEndDefault*>(effect.get()) != nullptr, true);
  // The fallback drops the bracketed text as well, so nothing of the unknown effect is carried
  // into the plain one.
  EXPECT_EQ(effect->parameter, "");
  effect->Start();
  EXPECT_EQ(TicksToEnd(*effect, 0.25f), 9);
  // Effect names are matched without regard to case.
  EXPECT_EQ(dynamic_cast<HOMMinigameEndVideoFX*>(Made("VIDEO[x]").get()) != nullptr, true);
}

TEST_F(EndDelayTest, GraphFXLoadsTheFileAndPlaysTheSoundItNames) {
  // The bracketed parameter splits at the bar: the first part becomes effects/sparkle.lua, the
  // second is the sound, played at full volume.
  auto effect = Made("graphfx[sparkle|chime]");
  effect->Start();
  EXPECT_EQ(Log(), (std::vector<std::string>{"load effects/sparkle.lua", "sound chime 10"}));
  EXPECT_TRUE(events.empty());  // the grid effect fires no started event
  EXPECT_TRUE(effect->IsStarted());
  EXPECT_FALSE(effect->TrySkip(false));  // a click does not end a set that finishes by itself
  effect->Tick(0.1f);
  EXPECT_FALSE(effect->IsDone());
  // The effect learns of the end by asking the playback during its tick, so it takes one more tick
  // before IsDone turns true.
  Last()->finished = true;
  effect->Tick(0.1f);
  EXPECT_TRUE(effect->IsDone());
  EXPECT_EQ(events, std::vector<std::string>{"finished"});

  testing_util::LogCapture log;
  auto empty = Made("graphfx");
  empty->Start();
  // An effect that cannot start is done at once without ever counting as started, so the code
  // waiting on it is not held up.
  EXPECT_TRUE(empty->IsDone());
  EXPECT_FALSE(empty->IsStarted());
  EXPECT_TRUE(log.Contains("No graphfx file specified for minigame game !!!"));
}

TEST_F(EndDelayTest, AVideoIsNotEndedByAClickBeforeItsEndButAlwaysByAForcedSkip) {
  {
    // The inner scope destroys the effect at its closing brace, which is what puts the release
    // into the log checked below.
    auto effect = Made("video[win]");
    effect->Start();
    EXPECT_EQ(Log(), std::vector<std::string>{"load cutscenes/win.lua"});
    EXPECT_EQ(events, std::vector<std::string>{"started"});
    EXPECT_FALSE(effect->TrySkip(false));
    Last()->finished = true;
    EXPECT_TRUE(effect->TrySkip(false));
    // Set back to unfinished so that the forced skip has to succeed on its own, not because the
    // video has ended.
    Last()->finished = false;
    EXPECT_TRUE(effect->TrySkip(true));
    effect->Tick(0.1f);
    EXPECT_TRUE(effect->IsDone());
  }
  EXPECT_EQ(Log().back(), "gone");  // handed back to the provider
  EXPECT_EQ(Log()[Log().size() - 2], "release");

  // Without a video provider the effect fails to start and the game goes on.
  HOMMinigameEndDelay::GetPlayers().acquireVideo = nullptr;
  testing_util::LogCapture log;
  auto none = Made("video[win]");
  none->Start();
  EXPECT_TRUE(none->IsDone());
  EXPECT_TRUE(log.Contains("cutscenes/win.lua"));
}

TEST_F(EndDelayTest, TheAnimatedObjectPlaysItsItemAndRejectsOtherKinds) {
  auto* item = new AnimItem(&room);
  item->Name = "statue";
  // Hidden beforehand, so that Start has to be what shows it.
  item->Visible = false;
  room.GetItems().Add(item);
  auto effect = Made("animobj[statue]");
  effect->Start();
  EXPECT_TRUE(item->Visible);
  EXPECT_TRUE(effect->IsStarted());
  EXPECT_EQ(TicksToEnd(*effect, 0.1f, 10), 2);
  // The reset comes from Start, before any tick; the two plain steps are the two ticks counted
  // above.
  EXPECT_EQ(Log(), (std::vector<std::string>{"anim reset", "anim", "anim"}));

  testing_util::LogCapture log;
  // Still the same object with a working AnimateObject: the type name alone gets it rejected.
  item->type = "sprite";
  auto wrong = Made("animobj[statue]");
  wrong->Start();
  EXPECT_TRUE(wrong->IsDone());
  EXPECT_TRUE(log.Contains("Item statue is not a valid animation object!!"));
  auto missing = Made("animobj[ghost]");
  missing->Start();
  EXPECT_TRUE(missing->IsDone());
  EXPECT_TRUE(log.Contains("Could not find item ghost in minigame room"));
}

}  // namespace enddelay_test
