// The game's state transitions (the base time calibration, "fade_state"'s
// own time and its quad's alpha sampled at both ends and between), the
// dialog panel animation "custom" (the rise and fall of its panel sampled
// on the way, a line held back until the panel rests, typed with the
// letter time and in yellow on the easiest difficulty) and the crazy eyes
// (their rate, the item under the pointer kept, the seeded choice far away
// and close by, "_sel" leaving flag 4 out).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/fake_clock.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "core/script_constants.h"
#include "game/fx/pz2_crazy_eyes.h"
#include "game/fx/pz2_dialog_anim.h"
#include "game/app/pz2_game_rms.h"
#include "game/app/pz2_profile.h"
#include "game/fx/pz2_state_transitions.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/transition.h"
#include "hom/core/hom_profile_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/play/item/hom_item_sprite.h"
#include "hom/root/hom_framework.h"
#include "ui/fonts/font_animation.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_text.h"
#include "vfx/vfx_eyes.h"

namespace {

using pz2::PZ2CrazyEyes;
using pz2::PZ2DialogUIAnim;
using pz2::PZ2StateTransitionFade;
using pz2::PZ2StateTransitions;

// Checks three time-driven effects by feeding them seconds by hand, so no result hangs on a real
// clock. Constants are written out as a Lua table and loaded into a process-wide singleton, which
// means an effect has to be built after the table it should see. The base transition time, the UI
// manager and the current profile store are shared in the same way, and the fixtures put them back
// so that one test does not leak into the next. The eyes draw on the C library's rand, which the
// tests seed to know the choice beforehand.
std::string Constants(const std::string& rows) { return "Constants = {\n" + rows + "}\n"; }
// std::to_string writes six decimals, so 1.2f becomes 1.200000 in the table; values read back are
// therefore compared with a small tolerance.
std::string Row(const char* name, float value) {
  return "  { Name = '" + std::string(name) + "', Data = " + std::to_string(value) + " },\n";
}

// Constants of the test's own, read again; the table is emptied afterwards.
class WithConstants : public ::testing::Test {
 protected:
  // Writing the file alone changes nothing: the singleton keeps its loaded rows until Load runs
  // again. Each call replaces the whole table, so rows from an earlier call are gone.
  void Use(const std::string& rows) {
    data_.Write("infos/constants.lua", Constants(rows));
    script::ScriptConstants::Instance().Load();
  }
  // The singleton and the static base time outlive the fixture, so both are reset here. A subclass
  // with its own TearDown has to call this one as well.
  void TearDown() override {
    data_.Write("infos/constants.lua", Constants(""));
    script::ScriptConstants::Instance().Load();
    gameflow::GameTransition::SetBaseTime(1.0f);
  }
  testing_util::DataRoot data_;
};

// ------------------------------------------------------------------ state transitions

using StateTransitions = WithConstants;

TEST_F(StateTransitions, EveryEngineKindLastsTheBaseTransitionTimeHalfASecondWithoutIt) {
  const struct {
    std::string rows;
    // The third case has a table that is not empty but lacks the wanted row, and still falls back
    // to 0.5.
    float expected;
  } cases[] = {{"", 0.5f}, {Row("BASE_TRANSITION_TIME", 1.2f), 1.2f}, {Row("OTHER", 3.0f), 0.5f}};
  for (const auto& c : cases) {
    Use(c.rows);
    // A value that no case expects, so a SetBaseTime that did nothing would show up as 7 instead
    // of passing on a leftover.
    gameflow::GameTransition::SetBaseTime(7.0f);  // whatever was there before
    PZ2StateTransitions::SetBaseTime();
    gameflow::GameTransitionFade fade;
    EXPECT_NEAR(fade.phase.start, c.expected, 1e-5) << c.rows;
    EXPECT_NEAR(fade.phase.remaining, c.expected, 1e-5) << c.rows;
  }
}

TEST_F(StateTransitions, FadeStateLastsTheStateTransitionTimeWhateverTheBase) {
  for (float base : {0.25f, 1.0f, 4.0f}) {
    Use(Row("BASE_TRANSITION_TIME", base));
    PZ2StateTransitions::SetBaseTime();
    PZ2StateTransitionFade fade;
    EXPECT_NEAR(fade.phase.start, 0.6f, 1e-6) << base;
    EXPECT_NEAR(fade.phase.remaining, 0.6f, 1e-6) << base;
  }
  // The duration is settled when the fade is constructed, so the new table must be in place before
  // this object is made.
  Use(Row("STATE_TRANSITION_TIME", 0.9f));
  PZ2StateTransitionFade slow;
  EXPECT_NEAR(slow.phase.start, 0.9f, 1e-6);
}

TEST_F(StateTransitions, TheQuadIsClearAtProgressZeroCoveredAtOneAndFollowsBetween) {
  Use("");
  PZ2StateTransitionFade out;
  out.red = 0x12;
  out.green = 0x34;
  out.blue = 0x56;
  PZ2StateTransitionFade in;
  // The reversed fade runs from covered to clear, so its alpha is one minus progress, times 255.
  in.reversed = true;
  EXPECT_EQ(out.OverlayColour(), 0x00123456u) << "progress 0: transparent";
  EXPECT_EQ(in.OverlayColour() >> 24, 255u) << "the in-transition starts covered";
  // With no constants the fade lasts 0.6 s, so 0.15 s is a quarter: 63.75 truncates to 63, and the
  // reversed one has 191.25, giving 191.
  out.Tick(0.15f);
  in.Tick(0.15f);
  EXPECT_EQ(out.OverlayColour() >> 24, 63u) << "a quarter: 0.25 x 255 truncated";
  EXPECT_EQ(in.OverlayColour() >> 24, 191u);
  out.Tick(0.3f);
  EXPECT_EQ(out.OverlayColour() >> 24, 191u) << "three quarters";
  // Both fades have now had 0.65 s of their 0.6 s. The surplus must stop at the end value and not
  // wrap the alpha round.
  out.Tick(0.2f);
  in.Tick(0.5f);
  EXPECT_EQ(out.OverlayColour(), 0xFF123456u) << "progress 1: fully covered";
  EXPECT_EQ(in.OverlayColour() >> 24, 0u);
}

TEST_F(StateTransitions, FadeStateIsMadeByNameAndASecondRegistrationKeepsTheFirst) {
  Use("");
  gameflow::TransitionManager& kinds = gameflow::GameFlowManager::Instance().GetTransitions();
  PZ2StateTransitions::Register();
  std::unique_ptr<gameflow::GameTransition> out, in;
  ASSERT_TRUE(kinds.CreatePair("fade_state", out, in));
  EXPECT_NE(dynamic_cast<PZ2StateTransitionFade*>(out.get()), nullptr);
  EXPECT_TRUE(in->reversed);
  for (const auto* random : kinds.GetRandomKinds()) EXPECT_NE(random->name, "fade_state") << "never picked at random";
  // The capture starts after the first registration, so the message found can only come from the
  // second one.
  testing_util::LogCapture log;
  PZ2StateTransitions::Register();
  EXPECT_TRUE(log.Contains("already created a transition fade_state"));
}

// ------------------------------------------------------------------ dialog panel

class DialogPanel : public WithConstants {
 protected:
  void SetUp() override {
    ui::UIManager::Instance().Reset();
    panel_ = ui::UIManager::Instance().CreatePanel("talk");
    panel_->Setup("talk", {0.0f, 0.0f}, {1.0f, 0.3f});
    bubble_ = new ui::UIWidget;
    bubble_->Setup("bubble", {0.1f, 0.05f}, {0.8f, 0.2f});
    panel_->AddChild(bubble_);
    // A colour that is not yellow, so the difficulty test can tell the bubble's own colour from
    // the easy one.
    bubble_->SetTextColorPacked(0xFF336699u);
    anim_ = std::make_unique<PZ2DialogUIAnim>(nullptr);
    anim_->Setup(panel_, bubble_, nullptr, nullptr);
  }
  void TearDown() override {
    // The animation was set up with pointers to the panel and the bubble, so it goes before the UI
    // manager is reset.
    anim_.reset();
    ui::UIManager::Instance().Reset();
    hom::HOMProfileData::Instance().DeleteAll();
    GameRMS::SetInstance(nullptr);
    WithConstants::TearDown();
  }
  // Frames of 0.05 s: the panel's movers, then the animation.
  void Run(float seconds) {
    // The slack absorbs rounding in the summed steps: 0.5 s is meant to be ten frames, and a sum
    // just short of 0.5 would otherwise add an eleventh.
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) {
      panel_->Tick(0.05f);
      anim_->Tick(0.05f);
    }
  }
  // Counts frames exactly, for checks where the position depends on the frame number. The panel
  // ticks first, so the animation sees whether the movers ended in this same frame.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      panel_->Tick(0.05f);
      anim_->Tick(0.05f);
    }
  }
  float Y() const { return panel_->GetPosition().y; }
  std::u16string Text() const { return bubble_->GetTextBlock().text; }

  ui::UIWidget* panel_ = nullptr;
  ui::UIWidget* bubble_ = nullptr;
  std::unique_ptr<PZ2DialogUIAnim> anim_;
};

TEST_F(DialogPanel, ThePanelRisesWithAnOvershootAndHoldsTheLineUntilItRests) {
  // The fixture placed the panel at 0, so the 1 comes from the animation's own Setup.
  EXPECT_FLOAT_EQ(Y(), 1.0f) << "it waits just below the screen";
  anim_->OnSceneStarted();
  anim_->SetText("HELLO", nullptr);
  EXPECT_EQ(panel_->GetMoverCount(), 0u) << "the rise starts on the next tick";
  // A tick of no length lets the animation queue its movers without moving the panel.
  anim_->Tick(0.0f);
  ASSERT_EQ(panel_->GetMoverCount(), 2u);
  EXPECT_EQ(Text(), u"") << "no line while the panel moves";
  // The movers draw a frame behind their clocks: after k frames of 0.05 s
  // the rise stands at (k - 2) / 6 of its way.
  Frames(3);
  // The first mover heads for -0.01, a way of 1.01. After three frames it stands at 1/6 of that,
  // about 0.832; after six at 4/6, about 0.327.
  EXPECT_NEAR(Y(), 1.0f - 1.01f / 6.0f, 1e-4);
  Frames(3);
  EXPECT_NEAR(Y(), 1.0f - 1.01f * 4.0f / 6.0f, 1e-4);
  EXPECT_EQ(Text(), u"");
  float lowest = Y();
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    lowest = std::min(lowest, Y());
    if (panel_->HasMovers()) {
      EXPECT_EQ(Text(), u"") << "frame " << i;
    }
  }
  // Only half of the 0.01 overshoot is demanded, since frames of 0.05 s may step over the turning
  // point.
  EXPECT_LT(lowest, -0.005f) << "past the rest by the overshoot";
  EXPECT_GE(lowest, -0.0101f);
  EXPECT_NEAR(Y(), 0.0f, 1e-5);
  EXPECT_EQ(Text(), u"HELLO") << "shown once the movers ended";
}

TEST_F(DialogPanel, HideRightAfterShowSlidesOutAndCancelsTheRise) {
  // Setup left the panel below the screen; it is put at rest by hand so that there is something to
  // slide out.
  panel_->SetPos({0.0f, 0.0f});
  anim_->OnSceneStarted();
  // No tick has passed since the scene started, so the rise is still only a request. The click has
  // to drop it, and queues the fall without waiting for a tick.
  anim_->OnOptionClicked(nullptr, nullptr);
  ASSERT_EQ(panel_->GetMoverCount(), 2u) << "the fall is queued at once";
  float lowest = Y();
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    lowest = std::min(lowest, Y());
  }
  EXPECT_LT(lowest, -0.005f) << "the little rise before the fall";
  Frames(4);
  EXPECT_GT(Y(), 0.3f) << "on its way down";
  Run(0.5f);
  EXPECT_NEAR(Y(), 1.0f, 1e-5);
  // Another half second at the bottom, so that a rise merely postponed would have time to show.
  Run(0.5f);
  EXPECT_NEAR(Y(), 1.0f, 1e-5) << "no rise follows";
  EXPECT_EQ(panel_->GetMoverCount(), 0u);
}

TEST_F(DialogPanel, LinesAreTypedWithTheDefaultLetterTimeAndYellowOnEasy) {
  testing_util::TempDir saves;
  // The difficulty is kept in the current profile, so a store with a profile in it must be
  // installed before a value is set. The folder is declared first and so outlives the store.
  PZ2GameRMS store{saves.Path() + "/", "pz2.rms"};
  store.Load();
  GameRMS::SetInstance(&store);
  ASSERT_TRUE(store.AddProfile("Ann", "english", ""));
  const struct {
    int32_t difficulty;
    // Easy comes again at the end, after the harder levels, to show that the colour follows the
    // profile in both directions.
    uint32_t colour;
  } cases[] = {{0, 0xFFFFFF00u}, {1, 0xFF336699u}, {2, 0xFF336699u}, {0, 0xFFFFFF00u}};
  for (const auto& c : cases) {
    PZ2SetProfileValue(kValueDifficulty, c.difficulty);
    // A new dialog each time, over the same panel.
    anim_ = std::make_unique<PZ2DialogUIAnim>(nullptr);
    anim_->Setup(panel_, bubble_, nullptr, nullptr);
    // Has to follow Setup, which moves the panel below the screen. With no scene started there are
    // no movers, so the line appears on the first tick.
    panel_->SetPos({0.0f, 0.0f});
    anim_->SetText("LINE", nullptr);
    anim_->Tick(0.0f);
    EXPECT_EQ(Text(), u"LINE");
    const FontAnimation* typing = bubble_->GetTextBlock().FindAnimation("flip_h");
    ASSERT_NE(typing, nullptr);
    EXPECT_EQ(typing->GetParams(), "time[0.0200],startdelay[0.5000]");
    EXPECT_FALSE(bubble_->GetTextBlock().animationsPaused);
    EXPECT_EQ(bubble_->GetTextBlock().colour, c.colour) << "difficulty " << c.difficulty;
  }
  // The store is a local, so the global pointer is cleared before it dies. TearDown does the same
  // when an assertion leaves the test early.
  GameRMS::SetInstance(nullptr);
}

TEST_F(DialogPanel, TheConstantsSetTheLetterTimeAndStartDelay) {
  Use(Row("DIALOG_TEXT_TIME", 0.05f) + Row("DIALOG_TEXT_STARTDELAY", 1.25f));
  // The fixture's animation was made before these constants were loaded, so a new one takes its
  // place.
  anim_ = std::make_unique<PZ2DialogUIAnim>(nullptr);
  anim_->Setup(panel_, bubble_, nullptr, nullptr);
  panel_->SetPos({0.0f, 0.0f});
  anim_->SetText("LINE", bubble_);
  anim_->Tick(0.0f);
  const FontAnimation* typing = bubble_->GetTextBlock().FindAnimation("flip_h");
  ASSERT_NE(typing, nullptr);
  EXPECT_EQ(typing->GetParams(), "time[0.0500],startdelay[1.2500]");
}

// ------------------------------------------------------------------ crazy eyes

// An item hit inside its rectangle.
class BoxItem : public hom::HOMItemSprite {
 public:
  BoxItem(float x, float y, float w, float h) : hom::HOMItemSprite(nullptr) {
    Position = {x, y};
    Size = {w, h};
  }
  // The edges count as hits, so a point exactly on the border is on the item.
  bool HitTest(const math::Vec2& p) override {
    return p.x >= Position.x && p.x <= Position.x + Size.x && p.y >= Position.y && p.y <= Position.y + Size.y;
  }
};

class CrazyEyes : public ::testing::Test {
 protected:
  void SetUp() override { PZ2CrazyEyes::Register(); }
  // The behaviour keeps a pointer to the fixture's eyes, so it must not outlive the test. Text the
  // factory cannot use gives null, which callers check through their cast.
  std::unique_ptr<vfx::VFXEyeBehavior> Make(const char* text) {
    std::unique_ptr<vfx::VFXEyeBehavior> b(vfx::VFXEyeBehaviorFactory::Instance().Create(text));
    if (b) b->Attach(&eyes_);
    return b;
  }
  hom::HOMFramework framework_;
  vfx::VFXEyes eyes_;
  BoxItem a_{0.1f, 0.1f, 0.1f, 0.1f};  // centre (0.15, 0.15), reach 0.05
  BoxItem b_{0.6f, 0.1f, 0.2f, 0.2f};  // centre (0.7, 0.2), reach 0.1
};

TEST_F(CrazyEyes, TheRateComesFromTheParametersAndZeroGivesTwoSeconds) {
  const struct {
    const char* text;
    float rate;
    float threshold;
    bool selectable;
  } cases[] = {{"crazy_eyes", 2.0f, 0.1f, false},
               {"crazy_eyes[rate[0]]", 2.0f, 0.1f, false},
               {"crazy_eyes[rate[1.5]]", 1.5f, 0.1f, false},
               {"crazy_eyes_sel[rate[0.5],threshold[0.3]]", 0.5f, 0.3f, true}};
  for (const auto& c : cases) {
    auto b = Make(c.text);
    auto* eyes = dynamic_cast<PZ2CrazyEyes*>(b.get());
    ASSERT_NE(eyes, nullptr) << c.text;
    EXPECT_FLOAT_EQ(eyes->rate, c.rate) << c.text;
    EXPECT_FLOAT_EQ(eyes->threshold, c.threshold) << c.text;
    EXPECT_FLOAT_EQ(eyes->timer.start, c.rate) << c.text;
    EXPECT_FLOAT_EQ(eyes->timer.remaining, c.rate) << c.text;
    EXPECT_EQ(eyes->selectableOnly, c.selectable) << c.text;
    EXPECT_EQ(eyes->ExcludedFlags(), c.selectable ? 4 : 0) << "only _sel leaves flag 4 out";
  }
}

TEST_F(CrazyEyes, ThePointerOverAnItemKeepsTheEyesOnItEveryRateSeconds) {
  auto b = Make("crazy_eyes[rate[1.5]]");
  auto* eyes = static_cast<PZ2CrazyEyes*>(b.get());
  for (int i = 0; i < 5; ++i) {
    // A different seed each round shows that chance has no part in the choice while an item is
    // hit.
    std::srand(static_cast<unsigned>(i));
    eyes->Choose({0.62f, 0.12f}, {&a_, &b_});
    EXPECT_NEAR(eyes_.target.x, 0.7f, 1e-6) << "the hit item wins over the nearer centre";
    EXPECT_NEAR(eyes_.target.y, 0.2f, 1e-6);
    // The timer gets the plain rate here; it is not scaled by the distance as it is when the
    // pointer is on no item.
    EXPECT_FLOAT_EQ(eyes->timer.start, 1.5f);
  }
  eyes->Choose({0.5f, 0.5f}, {});
  EXPECT_FLOAT_EQ(eyes_.target.x, 0.5f) << "no items: the pointer";
  EXPECT_FLOAT_EQ(eyes->timer.start, 1.5f);
}

TEST_F(CrazyEyes, FarAwayTheEyesPickAmongItemsAndPointerForRateTimesTheDistance) {
  auto b = Make("crazy_eyes[rate[1.5]]");
  auto* eyes = static_cast<PZ2CrazyEyes*>(b.get());
  const math::Vec2 pointer(0.15f, 0.9f);  // 0.75 below a's centre, beyond 0.1 + 0.05
  const float nearest = 0.75f;
  int seen[3] = {0, 0, 0};
  for (unsigned seed = 1; seed <= 30; ++seed) {
    std::srand(seed);
    // Seeding twice with the same number replays the sequence, so this is the very number Choose
    // will draw: 0 and 1 are the items in list order, 2 is the pointer.
    const int expected = std::rand() % 3;
    std::srand(seed);
    eyes->Choose(pointer, {&a_, &b_});
    const math::Vec2 want = expected == 0 ? a_.GetCenter(true) : expected == 1 ? b_.GetCenter(true) : pointer;
    EXPECT_NEAR(eyes_.target.x, want.x, 1e-6) << seed;
    EXPECT_NEAR(eyes_.target.y, want.y, 1e-6) << seed;
    // The distance is the one to the nearest item whichever target was picked: 1.5 x 0.75 gives
    // 1.125 s, even when the eyes go to b or the pointer.
    EXPECT_NEAR(eyes->timer.start, 1.5f * nearest, 1e-5) << "rate x distance";
    ++seen[expected];
  }
  // Guards the loop itself: if the seeds never gave one of the three numbers, that branch would
  // have passed untested.
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0) << "the pointer is one of the choices";
}

TEST_F(CrazyEyes, CloseByTheEyesGoToTheNearestItemOrThePointerAsRandSays) {
  auto b = Make("crazy_eyes");
  auto* eyes = static_cast<PZ2CrazyEyes*>(b.get());
  const math::Vec2 pointer(0.15f, 0.27f);  // 0.12 below a's centre: within 0.1 + 0.05, not on it
  for (unsigned seed = 1; seed <= 10; ++seed) {
    std::srand(seed);
    const bool odd = (std::rand() & 1) != 0;
    std::srand(seed);
    // The nearest item stands second in the list, so taking the first one would fail. An odd
    // number means that item, an even one the pointer.
    eyes->Choose(pointer, {&b_, &a_});
    const math::Vec2 want = odd ? a_.GetCenter(true) : pointer;
    EXPECT_NEAR(eyes_.target.x, want.x, 1e-6) << seed;
    EXPECT_NEAR(eyes_.target.y, want.y, 1e-6) << seed;
    EXPECT_NEAR(eyes->timer.start, 2.0f * 0.12f, 1e-5);
  }
}

TEST_F(CrazyEyes, WithoutAMinigameTheEyesStayPutAndTheirTimerStartsOver) {
  auto b = Make("crazy_eyes[rate[1]]");
  eyes_.target = {0.3f, 0.3f};
  // Five seconds run far past the rate of 1. The timer restarts at its full length, and the four
  // surplus seconds are not carried over.
  b->Update(5.0f);
  EXPECT_FLOAT_EQ(eyes_.target.x, 0.3f);
  EXPECT_FLOAT_EQ(b->timer.remaining, 1.0f);
}

}  // namespace
