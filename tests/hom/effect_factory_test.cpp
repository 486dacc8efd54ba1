// The effect manager: names with bracketed parameters, variants picked
// evenly, effects listed by layer and drawn in two passes by the sign of
// their layer, stopped once, and the particle systems they leave behind.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/random.h"
#include "data_fixture.h"
#include "hom/data/effect_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/fx/hom_fx_answers.h"

namespace {

// One journal is shared by the probes and the tests: a probe appends a line at each call the
// manager makes on it, and the tests compare the lines with the order they expect. It outlives a
// single test, so the fixture empties it before each one.
std::vector<std::string>& ProbeJournal() {
  static std::vector<std::string> journal;
  return journal;
}

// A kind that writes down what the manager does to it.
class Probe : public hom::HOMEffect {
 public:
  // Name() reads the record, so a probe has to be deleted while its record still exists.
  ~Probe() override { ProbeJournal().push_back("gone " + Name()); }
  void Start() override {
    ProbeJournal().push_back("start " + Name());
    started = true;
    // Nothing to show: finished as it starts, never activated.
    if (record && record->file == "dud") finished = true;
  }
  void OnStop() override {
    ++stops;
    ProbeJournal().push_back("stop " + Name());
  }
  // The step is counted before the base class runs, so ticked holds the sum of the steps the
  // manager passed to this effect, including the one on which it finishes.
  void Tick(float dt) override {
    ticked += dt;
    ++ticks;
    HOMEffect::Tick(dt);
  }
  void Render(const math::Vec2&, float) override { ProbeJournal().push_back("draw " + Name()); }
  // File and layer together tell probes apart in the journal: the glow record on layer -1 reads
  // "glow@-1". Without a record it is "?".
  std::string Name() const { return record ? record->file + "@" + std::to_string(layer) : "?"; }

  bool started = false;
  int stops = 0;
  int ticks = 0;
  float ticked = 0.0f;
};

// The caller owns the new probe. Its record is still unset here, which is why Name() allows for a
// null one.
hom::HOMEffect* MakeProbeEffect(const hom::EffectInfo*) { return new Probe; }

// The popup query is a plain function without state of its own, so its answers live in these two
// globals, which SetUp puts back to false.
bool probePopupsBlocking = false;
bool probePopupsModal = false;
hom::HOMEffectFactory::PopupState ProbePopups() { return {probePopupsBlocking, probePopupsModal}; }

class EffectFactoryTest : public data_test::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    hom::HOMEffectFactory::GetRegistry().Register("probe", &MakeProbeEffect);
    // The second and third flicker rows give no Type and are still expected to be made as probes.
    // The ghost row names a kind that is not registered, so nothing can be made from it.
    Write("infos/effects.lua", R"(Effects = {
      { Name = "glow", Type = "probe", File = "glow", DefaultParams = "size[2]", Duration = 1 },
      { Name = "[glow]", Type = "probe", File = "bracketed" },
      { Name = "flicker", Type = "probe", File = "a" },
      { Name = "flicker", File = "b" },
      { Name = "flicker", File = "c" },
      { Name = "ghost", Type = "nosuchkind", File = "x" },
      { Name = "dud", Type = "probe", File = "dud" },
    })");
    Manager().SetPopupQuery(&ProbePopups);
    probePopupsBlocking = probePopupsModal = false;
    ProbeJournal().clear();
  }
  void TearDown() override {
    // The manager is a singleton and would carry listed effects into the next test. They are
    // deleted before the base fixture goes down because their destructors still read their
    // records.
    Manager().Clear();
    Manager().SetPopupQuery(nullptr);
    TableTest::TearDown();
  }
  static hom::HOMEffectFactory& Manager() { return hom::HOMEffectFactory::Instance(); }
  // With list true the manager owns the effect and may delete it in a later tick; with list false
  // the caller must delete it. The cast holds because the table's one registered kind is the
  // probe, and a null stays null.
  static Probe* Make(const std::string& spec, int32_t layer, bool list = true) {
    return static_cast<Probe*>(Manager().CreateByName(spec, {0.1f, 0.2f}, {0.3f, 0.4f}, list, layer, nullptr, nullptr));
  }
  // Empties the journal before drawing, so the result holds this pass alone and anything noted
  // earlier is lost.
  static std::vector<std::string> Drawn(bool upper) {
    ProbeJournal().clear();
    if (upper) Manager().RenderUpper({0.0f, 0.0f}, 1.0f);
    else Manager().RenderLower({0.0f, 0.0f}, 1.0f);
    return ProbeJournal();
  }
};

TEST_F(EffectFactoryTest, ASpecNamesTheEffectAndCarriesItsParametersToTheLastBracket) {
  struct Case {
    const char* spec;
    const char* file;  // null: nothing is made
    const char* parameters;
  } cases[] = {
      {"glow[amp[3]|time[1]]", "glow", "amp[3]|time[1]"},
      {"glow", "glow", "size[2]"},
      {"glow[]", "glow", "size[2]"},
      {"GLOW[x]", "glow", "x"},
      {"[glow]", "bracketed", "size[2]"},  // looked up whole
      {"[glint]", nullptr, ""},            // looked up whole: no such name
      {"unknown[x]", nullptr, ""},
      {"ghost", nullptr, ""},
  };
  for (const Case& c : cases) {
    hom::HOMEffect* effect = Make(c.spec, 1);
    if (!c.file) {
      EXPECT_EQ(effect, nullptr) << c.spec;
      continue;
    }
    ASSERT_NE(effect, nullptr) << c.spec;
    EXPECT_EQ(effect->record->file, c.file) << c.spec;
    if (std::string(c.file) == "glow") {
      EXPECT_EQ(effect->parameters, c.parameters) << c.spec;
    }
    EXPECT_EQ(effect->position.x, 0.1f);
    EXPECT_EQ(effect->target.y, 0.4f);
    EXPECT_TRUE(Manager().Contains(effect));
  }
}

TEST_F(EffectFactoryTest, ANameWithTwoVariantsPicksEachOfTheThreeAboutAsOften) {
  // A fixed seed makes the counts repeatable. Three variants in 3000 picks should come up about
  // 1000 times each, and the bounds allow 150 either way.
  num::Random::Global().Seed(1234);
  std::map<std::string, int> picked;
  for (int i = 0; i < 3000; ++i) {
    hom::HOMEffect* effect = Make("flicker", 1, false);
    ASSERT_NE(effect, nullptr);
    ++picked[effect->record->file];
    delete effect;
  }
  // The loop below visits just the files that were picked, so a variant that never came up has to
  // be caught here.
  ASSERT_EQ(picked.size(), 3u);
  for (const auto& [file, count] : picked) {
    EXPECT_GT(count, 850) << file;
    EXPECT_LT(count, 1150) << file;
  }
}

TEST_F(EffectFactoryTest, AnEffectThatRunsOutIsStoppedOnceAndGoneInTheSameTick) {
  Probe* glow = Make("glow", 1);
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(glow->started);
  // The glow lasts one second: 0.6 leaves it running, and the second step brings it to 1.2 and
  // past its end.
  Manager().Tick(0.6f, 0.6f);
  EXPECT_EQ(glow->stops, 0);
  Manager().Tick(0.6f, 0.6f);
  // The glow is already deleted here, so its fate is read from the journal and not through the
  // pointer.
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"start glow@1", "stop glow@1", "gone glow@1"}));
  EXPECT_TRUE(Manager().GetEffects().empty());
  EXPECT_TRUE(Drawn(true).empty()) << "never drawn again";

  // Taken off while running: stopped once, then deleted.
  Probe* other = Make("glow", 2);
  ProbeJournal().clear();
  EXPECT_TRUE(Manager().Remove(other, true));
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"stop glow@2", "gone glow@2"}));
  EXPECT_FALSE(Manager().Remove(other, true)) << "no longer listed";

  // One that finished as it started is neither ticked, drawn nor stopped,
  // only deleted at the next tick.
  Probe* dud = Make("dud", 1);
  ASSERT_NE(dud, nullptr);
  ProbeJournal().clear();
  EXPECT_TRUE(Drawn(true).empty());
  Manager().Tick(0.1f, 0.1f);
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"gone dud@1"}));
  EXPECT_TRUE(Manager().GetEffects().empty());
}

TEST_F(EffectFactoryTest, AnUnlistedEffectIsNeitherStartedNorTicked) {
  Probe* held = Make("glow", 1, false);
  ASSERT_NE(held, nullptr);
  // Five seconds is far past the glow's one second, so a listed effect would have run out by now.
  Manager().Tick(5.0f, 5.0f);
  EXPECT_FALSE(held->started);
  EXPECT_EQ(held->ticks, 0);
  EXPECT_FALSE(held->finished);
  EXPECT_FALSE(Manager().Contains(held));
  delete held;
}

TEST_F(EffectFactoryTest, NegativeLayersRunOnTheLowerStepTheOthersOnTheUpperOne) {
  Probe* under = Make("flicker", -1);
  Probe* over = Make("flicker", 1);
  // A modal popup holds the upper step, a blocking one the lower.
  Manager().Tick(0.25f, 0.0f);
  EXPECT_FLOAT_EQ(under->ticked, 0.25f);
  EXPECT_FLOAT_EQ(over->ticked, 0.0f);
  Manager().Tick(0.0f, 0.5f);
  EXPECT_FLOAT_EQ(under->ticked, 0.25f);
  EXPECT_FLOAT_EQ(over->ticked, 0.5f);
  // A negative upper step stands for the lower one.
  Manager().Tick(0.125f, -1.0f);
  // The earlier 0.5 plus the lower step of 0.125.
  EXPECT_FLOAT_EQ(over->ticked, 0.625f);
}

TEST_F(EffectFactoryTest, MixedLayersAreDrawnInTwoPassesBySign) {
  num::Random::Global().Seed(7);
  for (int32_t layer : {1, -1, 2, -3, 0}) ASSERT_NE(Make("glow", layer), nullptr);
  // The split counts the effects on layer zero and above: 2, 1 and 0 here. They are listed from
  // the highest layer down, so it is also where the negative ones begin.
  EXPECT_EQ(Manager().GetSplit(), 3);
  EXPECT_EQ(Drawn(true), (std::vector<std::string>{"draw glow@2", "draw glow@1", "draw glow@0"}));
  EXPECT_EQ(Drawn(false), (std::vector<std::string>{"draw glow@-1", "draw glow@-3"}));
  probePopupsModal = true;
  EXPECT_TRUE(Drawn(true).empty()) << "nothing over a modal popup";
  EXPECT_EQ(Drawn(false).size(), 2u);

  // One effect alone, each sign.
  Manager().Clear();
  Make("glow", -2);
  EXPECT_EQ(Manager().GetSplit(), 0);
  Manager().Clear();
  // Layer zero belongs to the upper pass, so alone it gives a split of one.
  Make("glow", 0);
  EXPECT_EQ(Manager().GetSplit(), 1);
}

TEST_F(EffectFactoryTest, ClearDeletesEveryListedEffectAndAdoptingIsOnce) {
  Make("glow", 1);
  Make("glow", -1);
  Manager().AdoptParticles(nullptr, 2, false, true);
  EXPECT_TRUE(Manager().GetParticles().empty());
  ProbeJournal().clear();
  Manager().Clear();
  // One line for each effect, the one its destructor writes: Clear deletes without calling OnStop.
  EXPECT_EQ(ProbeJournal().size(), 2u);
  EXPECT_TRUE(Manager().GetEffects().empty());
  EXPECT_EQ(Manager().GetSplit(), 0);
}

}  // namespace

namespace {

// What rooms, items and actions get of the manager through the services.
TEST_F(EffectFactoryTest, AHeldEffectStaysUntilReleasedAndAnItemEffectIsTheCallersToDrive) {
  hom::HOMFxAnswers answers;
  hom::HOMEffect* held = answers.CreateEffectByName("glow", {0.1f, 0.1f}, {0.2f, 0.2f});
  ASSERT_NE(held, nullptr);
  // Two seconds finish the one-second glow. An effect made by name would go in this tick, but a
  // held one is stopped and kept, because its holder still has the pointer.
  Manager().Tick(2.0f, 2.0f);
  EXPECT_TRUE(Manager().Contains(held)) << "its holder still asks about it";
  EXPECT_FALSE(held->IsRunning());
  EXPECT_EQ(static_cast<Probe*>(held)->stops, 1);
  EXPECT_TRUE(Drawn(true).empty()) << "a finished effect is not drawn";
  Manager().Tick(2.0f, 2.0f);
  // The second tick passed over the finished effect, so the count stays at one.
  EXPECT_EQ(static_cast<Probe*>(held)->ticks, 1);
  ProbeJournal().clear();
  answers.ReleaseEffect(held);
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"gone glow@1"})) << "stopped once only";
  EXPECT_TRUE(Manager().GetEffects().empty());

  // The brackets are split off here as well, so "x" replaces the record's default. The caller has
  // to start, tick and delete this effect.
  hom::HOMEffect* own = answers.CreateItemEffect("glow[x]", {0.3f, 0.3f}, {0.1f, 0.1f}, 4, nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(static_cast<Probe*>(own)->started);
  EXPECT_FALSE(Manager().Contains(own));
  EXPECT_EQ(own->layer, 4);
  EXPECT_EQ(own->parameters, "x");
  delete own;
}

TEST_F(EffectFactoryTest, TheShutDownStageReleasesEveryEffect) {
  Make("glow", 1);
  Make("glow", -1);
  hom::HOMFxHookAnswers hooks;
  hooks.ReleaseEffects();
  EXPECT_TRUE(Manager().GetEffects().empty());
  EXPECT_EQ(ProbeJournal().size(), 4u) << "two starts, two deletions";
}

}  // namespace
