// The loading screen's stages and units, with and without the worker
// thread, over small configuration files the tests write; and the boot
// loader's pages, fades, skips and sounds, played by a splash kind of the
// test's own so that no renderer is needed.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/data_root.h"
#include "common/fake_clock.h"
#include "common/log_capture.h"
#include "core/service_hooks.h"
#include "core/timer.h"
#include "gameflow/boot_loader.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_link.h"
#include "gameflow/loading_state.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace {

using Unit = gameflow::LoadingState::Unit;

// Answers the questions the loading state puts to its application: whether to use a worker, how
// many units to expect, whether bonus sprites count and which units to take. It also makes
// GetStage public for the checks.
class TestLoading : public gameflow::LoadingState {
 public:
  explicit TestLoading(bool threads) : LoadingState(nullptr), threads_(threads) {}
  bool UseThreads() override { return threads_; }
  int32_t ExpectedUnits() override { return expected; }
  bool UseBonusSprites() override { return bonus; }
  // Refuses a single sprite file and nothing else, so a missing "refused.lua" in the unit list can
  // only come from this hook.
  bool AcceptUnit(const std::string& name, int32_t kind) override {
    return !(kind == kUnitSprites && name == "refused.lua");
  }
  using LoadingState::GetStage;

  // Matches the staged run below: three units plus one pump for the start-up warnings make 4.
  int32_t expected = 4;
  bool bonus = false;

 private:
  bool threads_;
};

// Runs the loading state on a fake clock over a temporary data folder, and puts the shared
// singletons back afterwards.
class LoadingTest : public ::testing::Test {
 protected:
  // Members are built before SetUp runs, so the timer restarts on the fake clock. With smoothing
  // at zero a tick yields exactly the time the test advanced.
  void SetUp() override {
    util::Timer::RestartClock();
    util::Timer::Instance().SetSmoothing(0.0f);
    ui::SpriteSet::Instance().Clear();
  }
  // The timer, the sprite registry and the flow manager are process-wide. The flow manager is
  // reset first, so that a state it holds is gone before the loading callback is cleared.
  void TearDown() override {
    gameflow::GameFlowManager::Instance().Reset();
    hooks::SetLoadingCallback(nullptr, nullptr);
    ui::SpriteSet::Instance().Clear();
    ui::UIManager::Instance().SetInputEnabled(true);
    util::Timer::Instance().SetSmoothing(util::Timer::kDefaultSmoothing);
  }
  // A sprite file of one entry.
  void WriteSprites(const std::string& name) {
    // The entry name comes from the file name, "one.lua" giving "Entry_one", so several files do
    // not clash in the registry.
    data_.Write(name, "Sprites = { { Name = '" + EntryOf(name) + "', ImageFile = 'x.png' } }\n");
  }
  static std::string EntryOf(const std::string& file) { return "Entry_" + file.substr(0, file.find('.')); }
  // The registry keeps the names of the sprite files it read.
  static bool Loaded(const std::string& file) {
    for (const std::string& f : ui::SpriteSet::Instance().GetFiles())
      if (f == file) return true;
    return false;
  }
  // The clock moves first, the timer then measures the step, and the state runs last, so it sees
  // the new time.
  void Tick(gameflow::LoadingState& state, float dt = 0.02f) {
    clock_.Advance(dt);
    util::Timer::Instance().Tick();
    state.Tick(dt);
  }
  // Ticks until the stage is reached or the ticks run out; the ticks used.
  // A worker gets real time to run between the ticks.
  int RunTo(gameflow::LoadingState& state, int32_t stage, int limit = 2000) {
    int n = 0;
    while (state.GetStage() < stage && n < limit) {
      Tick(state);
      if (state.HasWorker()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ++n;
    }
    return n;
  }

  testing_util::FakeClockScope clock_{10.0};
  testing_util::DataRoot data_;
};

TEST_F(LoadingTest, TheConfigurationBecomesUnitsOfEachKindInOrder) {
  data_.Write("infos/spritelist.lua", R"(
Config = { FindSprites = false }
Sprites = { "a/sprites.lua", "", "A/SPRITES.LUA", "refused.lua", "b.lua" }
SpritesCE = { "b.lua", "ce.lua" }
Skins = { "skin.lua" }
Bipeds = { LoadMegaPak = false }
SpriteBin = { 12, "bin.dat" }
Scripts = { "infos[lua]", "/scripts/.lua" }
Particles = { "sparks" }
Masks = { LoadAll = true, "ignored" }
SoftbodyCache = { LoadAll = false, "sbd_a.lua" }
)");
  TestLoading state(false);
  // Lets the SpritesCE list in, which is where ce.lua in the expected units comes from.
  state.bonus = true;
  state.ReadConfiguration("infos/spritelist.lua", true);
  using L = gameflow::LoadingState;
  EXPECT_EQ(state.GetUnits(), (std::vector<Unit>{{"a/sprites.lua", L::kUnitSprites},
                                                 {"b.lua", L::kUnitSprites},
                                                 {"ce.lua", L::kUnitSprites},
                                                 {"skin.lua", L::kUnitSkin},
                                                 {"12", L::kUnitSpriteBin},
                                                 {"bin.dat", L::kUnitSpriteBin},
                                                 {"infos[lua]", L::kUnitScripts},
                                                 {"/scripts/.lua", L::kUnitScripts},
                                                 {"sparks", L::kUnitParticles},
                                                 {"_all", L::kUnitMasks},
                                                 {"sbd_a.lua", L::kUnitSoftbody}}));
  // Without the bonus archive the bonus sprites stay out; the defaults add
  // the animation packs, the masks and the soft-body cache.
  data_.Write("infos/other.lua", "Sprites = { 'x.lua' }\n");
  TestLoading plain(false);
  plain.ReadConfiguration("infos/other.lua", false);
  // Sections that are absent fall back to defaults, so a file with one sprite still gives four
  // units. The animation unit has an empty name, which is dropped for sprites but kept here.
  EXPECT_EQ(plain.GetUnits(), (std::vector<Unit>{{"x.lua", L::kUnitSprites},
                                                 {"", L::kUnitBipeds},
                                                 {"_all", L::kUnitMasks},
                                                 {"_default", L::kUnitSoftbody}}));
  testing_util::LogCapture log;
  TestLoading broken(false);
  broken.ReadConfiguration("infos/missing.lua", false);
  // The defaults are for a file that was read but leaves sections out. When the script cannot be
  // loaded, not even those are added.
  EXPECT_TRUE(broken.GetUnits().empty());
  EXPECT_TRUE(log.Contains("Error loading script infos/missing.lua"));
}

TEST_F(LoadingTest, ScriptEntriesNameAFolderAndAnExtension) {
  struct Case {
    const char* entry;
    bool ok;
    const char* folder;
    const char* extension;
  };
  // Two spellings are covered: folder[extension] and a path ending in .extension. Slashes of
  // either kind around the folder and a "*" before the dot are stripped. What stands in brackets
  // is taken as it is, so "data[.]" gives ".". An entry fails when the folder or the extension is
  // missing.
  const Case cases[] = {
      {"infos[lua]", true, "infos", "lua"},   {"/scripts/.lua", true, "scripts", "lua"},
      {"\\ui\\*.ui", true, "ui", "ui"},        {"data[.]", true, "data", "."},
      {"nofolder", false, "", ""},            {"[lua]", false, "", "lua"},
  };
  for (const Case& c : cases) {
    std::string folder, extension;
    EXPECT_EQ(gameflow::LoadingState::SplitScriptEntry(c.entry, folder, extension), c.ok) << c.entry;
    // The outputs are compared only for accepted entries; the strings in the failing rows are not
    // checked.
    if (c.ok) {
      EXPECT_EQ(folder, c.folder) << c.entry;
      EXPECT_EQ(extension, c.extension) << c.entry;
    }
  }
}

// The stages in order with and without the worker: every unit loads once,
// the pump counts each, and the last stage logs its line once.
class LoadingStages : public LoadingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LoadingStages, RunThroughEveryUnitToTheLastStage) {
  const bool threads = GetParam();
  WriteSprites("one.lua");
  WriteSprites("two.lua");
  // Two sprite files and one particle entry make three units. The other sections are switched off
  // so that no default units join them.
  data_.Write("infos/spritelist.lua", R"(
Sprites = { "one.lua", "two.lua" }
Bipeds = { LoadMegaPak = false }
Particles = { "p1" }
Masks = { LoadAll = false }
SoftbodyCache = { LoadAll = false }
)");
  // Allocated with new and handed to the flow manager, so the test does not delete it. The pointer
  // stays in use for the checks.
  auto* state = new TestLoading(threads);
  gameflow::GameFlowManager::Instance().RegisterState("loading", state);
  testing_util::LogCapture log;
  gameflow::GameFlowManager::Instance().JumpToState("loading");
  // The jump enters the state at once, so stage 1 is there before any tick.
  EXPECT_EQ(state->GetStage(), 1);
  EXPECT_TRUE(hooks::IsLoadingPumpOn()) << "the state holds the loading flag";
  // No page file: the splash ends on the first tick.
  Tick(*state);
  EXPECT_EQ(state->GetStage(), 2);
  // The configuration is read on the way into stage 2, so the list is complete before the first
  // unit loads.
  ASSERT_EQ(state->GetUnits().size(), 3u);
  // Checked only without the worker, because how far a thread has got after one tick is not fixed.
  // The index names the unit loaded last, so it is 0 after the first.
  if (!threads) {
    // One unit a tick on the main thread.
    Tick(*state);
    EXPECT_EQ(state->GetUnitIndex(), 0);
    EXPECT_TRUE(Loaded("one.lua"));
    EXPECT_FALSE(Loaded("two.lua"));
    Tick(*state);
    EXPECT_EQ(state->GetUnitIndex(), 1);
    EXPECT_TRUE(Loaded("two.lua"));
  }
  RunTo(*state, 6);
  ASSERT_EQ(state->GetStage(), 6);
  EXPECT_FALSE(state->HasWorker());
  EXPECT_TRUE(Loaded("one.lua"));
  EXPECT_TRUE(Loaded("two.lua"));
  // The loading flag taken on entry has to be given back by the last stage, without waiting for
  // Exit.
  EXPECT_FALSE(hooks::IsLoadingPumpOn());
  EXPECT_FLOAT_EQ(state->GetProgress(), 1.0f);
  // A thread is started for each unit, not one for the whole list, hence three pairs of lines with
  // the worker and none without.
  EXPECT_EQ(log.Count("new thread for "), threads ? 3u : 0u);
  EXPECT_EQ(log.Count("done thread for "), threads ? 3u : 0u);
  // Three units and the start-up warnings' pump; staying in the last stage
  // does not repeat the line.
  EXPECT_TRUE(log.Contains("Loading complete, loading units: "));
  for (int i = 0; i < 5; ++i) Tick(*state);
  EXPECT_EQ(log.Count("Loading complete, loading units: "), 1u);
  // Both are 4 here: three units and the one extra pump.
  EXPECT_EQ(state->GetUnitsDone(), state->GetUnitsExpected());
  // Entering the state again is a new entry into the last stage.
  gameflow::GameFlowManager::Instance().GetCurrentState()->Exit();
  state->Enter();
  // A single tick brings the second line, so the units are not run through again.
  Tick(*state);
  EXPECT_EQ(log.Count("Loading complete, loading units: "), 2u);
}

// Runs the same test once with each value and names the two runs in words instead of by number.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutTheWorker, LoadingStages, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Threads") : std::string("MainThread");
                         });

TEST_F(LoadingTest, ProgressCountsPumpsAndStaysFullPastTheExpectedUnits) {
  TestLoading state(false);
  state.expected = 4;
  // Installs the counting callback, so pumps can be fired by hand with no stage running.
  state.BeginLoading();
  for (int i = 0; i < 2; ++i) hooks::RunLoadingCallback();
  // Two pumps of four expected give 2 / 4 = 0.5.
  EXPECT_FLOAT_EQ(state.GetProgress(), 0.5f);
  for (int i = 0; i < 5; ++i) hooks::RunLoadingCallback();
  // The count itself is not capped: 2 + 5 = 7 pumps against 4 expected. Only the progress is held
  // at 1.
  EXPECT_EQ(state.GetUnitsDone(), 7);
  EXPECT_FLOAT_EQ(state.GetProgress(), 1.0f);
  state.StopLoading();
  EXPECT_FALSE(hooks::IsLoadingPumpOn());
}

TEST_F(LoadingTest, AnEmptyListLogsAndEndsTheUnitStageAtOnce) {
  data_.Write("infos/spritelist.lua", "Bipeds = { LoadMegaPak = false }\nMasks = { LoadAll = false }\n"
                                      "SoftbodyCache = { LoadAll = false }\n");
  // Worker mode is on, yet with no units there is nothing to start a thread for.
  TestLoading state(true);
  testing_util::LogCapture log;
  state.Enter();
  // Ends the splash and reads the list, so the message is already logged when the unit stage
  // begins.
  Tick(state);
  EXPECT_TRUE(log.Contains("No sprite files to load from infos/spritelist.lua!!"));
  // The units' tick ends at once; the free stages 3 and 4 end on their first ticks.
  EXPECT_EQ(RunTo(state, 6), 3);
  state.Exit();
}

// The application's further sprite lists (the optional links archive's)
// load after the game's own; what the game's list already loads is not
// loaded again.
TEST_F(LoadingTest, TheApplicationsFurtherSpriteListsJoinTheUnits) {
  for (const char* f : {"a.lua", "m.lua"}) WriteSprites(f);
  const std::string rest = "Bipeds = { LoadMegaPak = false }\nMasks = { LoadAll = false }\n"
                           "SoftbodyCache = { LoadAll = false }\nParticles = { 'sparks' }\n";
  data_.Write("infos/spritelist.lua", "Sprites = { 'a.lua' }\n" + rest);
  // Repeats a.lua and the whole common part, including the particle entry. Only m.lua is new, so
  // it is the one unit added, behind all of the game's own.
  data_.Write("moregames/spritelist.lua", "Sprites = { 'm.lua', 'a.lua' }\n" + rest);
  gameflow::GameLinkHelper& helper = gameflow::GameLinkHelper::Instance();
  // The helper is shared by the whole process. It is reset before and after, so that the extra
  // list does not leak into other tests.
  helper.Reset();
  helper.spriteLists.push_back("moregames/spritelist.lua");
  TestLoading state(false);
  state.expected = 3;
  state.Enter();
  RunTo(state, 2);
  using L = gameflow::LoadingState;
  EXPECT_EQ(state.GetUnits(), (std::vector<Unit>{{"a.lua", L::kUnitSprites},
                                                 {"sparks", L::kUnitParticles},
                                                 {"m.lua", L::kUnitSprites}}));
  // A result of 2000 would mean that the ticks ran out before the last stage.
  EXPECT_LT(RunTo(state, 6), 2000);
  EXPECT_TRUE(Loaded("m.lua"));
  EXPECT_TRUE(Loaded("a.lua"));
  state.Exit();
  helper.Reset();
}

TEST_F(LoadingTest, LeavingDuringTheUnitsWaitsForTheRunningUnit) {
  // Six files make sure that plenty of units are still waiting when the state is left.
  for (int i = 0; i < 6; ++i) WriteSprites("s" + std::to_string(i) + ".lua");
  data_.Write("infos/spritelist.lua",
              "Sprites = { 's0.lua', 's1.lua', 's2.lua', 's3.lua', 's4.lua', 's5.lua' }\n"
              "Bipeds = { LoadMegaPak = false }\n");
  TestLoading state(true);
  state.Enter();
  Tick(state);
  // The first tick ended the splash; this one starts the worker on s0.lua.
  Tick(state);
  EXPECT_TRUE(state.HasWorker());
  // Exit has to wait for the thread. The state is a local object here, and a worker that outlived
  // it would use freed memory.
  state.Exit();
  EXPECT_FALSE(state.HasWorker());
  EXPECT_FALSE(state.IsWorkerBusy());
  EXPECT_TRUE(Loaded("s0.lua")) << "the running unit finished";
}

// --- Boot loader -----------------------------------------------------------------------

// A page kind that is always valid and draws nothing.
class PlainPage : public gameflow::BootLoaderState {
 public:
  using BootLoaderState::BootLoaderState;
  void Render() override {}
};

// Adds a page kind to the loading fixture, so the boot loader can be driven by the same fake
// clock.
class BootTest : public LoadingTest {
 protected:
  void SetUp() override {
    LoadingTest::SetUp();
    // Registers under the name that the page tables use as Type. The loader builds a page through
    // this factory when its turn comes.
    gameflow::GetBootStateFactory().Register(
        "plain", [](gameflow::BootLoader* o) -> gameflow::BootLoaderState* { return new PlainPage(o); });
  }
  // Update takes no time step, so the loader depends on the timer, which has to be ticked after
  // the clock moves and before the loader runs.
  void Update(gameflow::BootLoader& loader, float dt) {
    clock_.Advance(dt);
    util::Timer::Instance().Tick();
    loader.Update();
  }
};

TEST_F(BootTest, AnUnknownKindIsDroppedAndTheOtherPagesPlayInOrder) {
  data_.Write("distro/distro.lua", R"(
Pages = {
  { Type = "plain", Image = "first", StayTime = 0.1, FadeIn = 0.1, FadeOut = 0.1 },
  { Type = "hologram", Image = "second" },
  "not a page",
  { Type = "plain", Image = "third", StayTime = 0.1, FadeIn = 0.1, FadeOut = 0.1 },
}
)");
  gameflow::BootLoader loader(true);
  testing_util::LogCapture log;
  ASSERT_TRUE(loader.LoadPages("distro/distro.lua"));
  // The plain string is thrown out on loading, which leaves three of four. The unknown kind is
  // still counted, because kinds are looked up only when a page is about to start.
  ASSERT_EQ(loader.pages.size(), 3u);
  std::vector<std::string> shown;
  // Each page lasts 0.1 + 0.1 + 0.1 = 0.3 seconds, about six updates of 0.05, so 100 is a generous
  // bound that only stops a loader that never finishes. A name is noted when it differs from the
  // last one.
  for (int i = 0; i < 100 && !loader.finished; ++i) {
    Update(loader, 0.05f);
    if (loader.current && (shown.empty() || shown.back() != loader.current->shownName))
      shown.push_back(loader.current->shownName);
  }
  EXPECT_TRUE(loader.finished);
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "third"}));
  EXPECT_TRUE(log.Contains("unable to create Visual object object hologram"));
  EXPECT_TRUE(log.Contains("Invalid bootloader state : hologram found. Dropping"));
  EXPECT_EQ(loader.pages.size(), 2u);

  gameflow::BootLoader missing(true);
  EXPECT_FALSE(missing.LoadPages("distro/none.lua"));
  EXPECT_TRUE(log.Contains("Unable to load bootloader files from file distro/none.lua!"));
  // With no pages to play, the loader finishes on its first update, so a missing file does not
  // hold up the start.
  Update(missing, 0.05f);
  EXPECT_TRUE(missing.finished);
}

TEST_F(BootTest, ASkipDuringTheFadeInFadesOutFromTheBrightnessReached) {
  data_.Write("distro/distro.lua", "Pages = { { Type = 'plain', FadeIn = 2, StayTime = 5, FadeOut = 1 },"
                                   " { Type = 'plain' } }\n");
  gameflow::BootLoader loader(true);
  ASSERT_TRUE(loader.LoadPages("distro/distro.lua"));
  Update(loader, 0.0f);  // the first page starts
  // Ten steps of 0.05 make 0.5 seconds of a 2-second fade-in, a brightness of 0.25.
  for (int i = 0; i < 10; ++i) Update(loader, 0.05f);
  ASSERT_EQ(loader.pageIndex, 0);
  EXPECT_NEAR(loader.current->Brightness(), 0.25f, 1e-3f);
  loader.RequestSkip();
  EXPECT_TRUE(loader.skipRequested);
  // The fade-out is entered part of the way through. It lasts 1 second, so 0.25 seconds of it
  // remain and the brightness stays at 0.25 with no jump to full.
  EXPECT_NEAR(loader.current->fadeOut.remaining, 0.25f, 1e-3f) << "a quarter of the fade-out";
  EXPECT_NEAR(loader.current->Brightness(), 0.25f, 1e-3f);
  // Five steps of 0.05 use up the remaining 0.25 seconds. The two updates after them carry the
  // loader over to the next page.
  for (int i = 0; i < 5; ++i) Update(loader, 0.05f);
  EXPECT_LT(loader.current->Brightness(), 0.05f);
  Update(loader, 0.05f);
  Update(loader, 0.05f);
  EXPECT_EQ(loader.pageIndex, 1);
  EXPECT_FALSE(loader.skipRequested) << "a new page may be skipped again";
}

TEST_F(BootTest, SkipKeysAndTheAllowSkipSwitchDecideWhatSkips) {
  data_.Write("distro/distro.lua", "Pages = { { Type = 'plain', StayTime = 9 }, { Type = 'plain', StayTime = 9,"
                                   " AllowSkip = false } }\n");
  gameflow::BootLoader loader(true);
  ASSERT_TRUE(loader.LoadPages("distro/distro.lua"));
  // Once the list holds something, only the codes in it skip a page; left empty, it lets any key
  // through.
  loader.skipKeys = {27, 13, 32};
  Update(loader, 0.05f);
  input::KeyState key;
  key.code = 'A';
  loader.OnKeyUp(key);
  EXPECT_FALSE(loader.skipRequested) << "a key outside the list";
  key.code = 32;
  loader.OnKeyUp(key);
  EXPECT_TRUE(loader.skipRequested);
  // A skip also cuts the stay short by pushing its remaining time below zero.
  EXPECT_LT(loader.current->stay.remaining, 0.0f);
  // Forty updates cover 2 seconds, far less than the 9-second stay, so reaching page 1 proves that
  // the skip worked.
  for (int i = 0; i < 40 && loader.pageIndex == 0; ++i) Update(loader, 0.05f);
  ASSERT_EQ(loader.pageIndex, 1);
  // A page that may not be skipped ignores keys and buttons.
  loader.OnMouseUp({}, {});
  key.code = 27;
  loader.OnKeyUp(key);
  EXPECT_FALSE(loader.skipRequested);
  EXPECT_GT(loader.current->stay.remaining, 0.0f);
  // With no key list every key skips; without input skipping nothing does.
  gameflow::BootLoader open(true), closed(false);
  for (auto* l : {&open, &closed}) {
    ASSERT_TRUE(l->LoadPages("distro/distro.lua"));
    Update(*l, 0.05f);
    key.code = 'Q';
    l->OnKeyUp(key);
  }
  EXPECT_TRUE(open.skipRequested);
  EXPECT_FALSE(closed.skipRequested);
}

TEST_F(BootTest, PageTimesTheSoundDelayAndTheDefaults) {
  data_.Write("distro/distro.lua", "Pages = { { Type = 'plain', FadeIn = 0.5, Sound = 'chime' },"
                                   " { Type = 'plain', Sound = 'bell', SoundTime = 0.2, FadeOut = 0.3,"
                                   " PlayDuringFadeIn = true, Fullscreen = true } }\n");
  gameflow::BootLoader loader(true);
  ASSERT_TRUE(loader.LoadPages("distro/distro.lua"));
  // A tiny step starts the first page; until a page has started there is no current page to look
  // at.
  Update(loader, 0.01f);
  gameflow::BootLoaderState* page = loader.current.get();
  ASSERT_NE(page, nullptr);
  EXPECT_FLOAT_EQ(page->fadeIn.start, 0.5f);
  EXPECT_FLOAT_EQ(page->stay.start, 1.0f) << "the kind's default";
  EXPECT_FLOAT_EQ(page->fadeOut.start, 1.0f);
  EXPECT_EQ(page->soundName, "chime");
  EXPECT_FLOAT_EQ(page->soundDelay.start, 0.5f) << "no sound time: the end of the fade-in";
  // The first page takes 0.5 + 1 + 1 = 2.5 seconds, which is 50 updates, so 60 are enough to get
  // past it.
  for (int i = 0; i < 60 && loader.pageIndex == 0; ++i) Update(loader, 0.05f);
  ASSERT_EQ(loader.pageIndex, 1);
  // Fetched again because the loader has replaced the page, and the old pointer no longer refers
  // to the current one.
  page = loader.current.get();
  // A SoundTime that is given is used as it stands, and the length of the fade-in plays no part.
  EXPECT_FLOAT_EQ(page->soundDelay.start, 0.2f);
  EXPECT_FLOAT_EQ(page->fadeOut.start, 0.3f);
  EXPECT_TRUE(page->playDuringFadeIn);
  EXPECT_TRUE(page->fullscreen);
  EXPECT_TRUE(page->allowSkip);
}

}  // namespace
