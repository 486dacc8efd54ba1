// The item effects that draw the item another way: the float's rise and
// fall and its hand-over, the throb, the outline's 8 pixels, the bobbing,
// the jiggle's rotation steps; then, on the recording device, the picture
// kinds (postcat names, button faces) and the particles that must stay over
// the item's opaque pixels.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "anim/part2d_cache.h"
#include "anim/part2d_system.h"
#include "app/input_mouse.h"
#include "common/data_root.h"
#include "common/ends_within.h"
#include "common/log_capture.h"
#include "gfx/gfx_fixture.h"
#include "gfx/screen_vertex.h"
#include "hom/data/design_table.h"
#include "hom/play/item/hom_item_animation.h"
#include "hom/play/item/hom_item_selection_fx.h"
#include "hom/play/item/hom_item_sprite.h"
#include "item_fixture.h"
#include "platform/gfx/image/image_file.h"
#include "tools/png_file.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace {

using hom::HOMItemGlow;
using hom::HOMItemGlowFactory;
using item_test::kPx;
using item_test::kPy;
using testing_util::LogCapture;

// An item kind that writes down what each of its draws saw.
class LookItem : public hom::HOMItem {
 public:
  // A snapshot of the item's own fields at the moment of a draw. Effects change those fields only
  // around the draw call and put them back, so looking at the item afterwards would show the
  // restored values, not what was drawn.
  struct Look {
    math::Vec2 pos;
    math::Vec4 colour;
    float alpha;
    float scale;
    bool snap;
  };
  using hom::HOMItem::HOMItem;
  // The passes go to separate lists so that a test can tell which one an effect used. The size and
  // alpha arguments are dropped, since these tests check what the effect wrote into the item.
  void Draw(const math::Vec2& p, const math::Vec2&, float) override { draws.push_back(Now(p)); }
  void DrawHighlight(const math::Vec2& p, const math::Vec2&, float) override { highlights.push_back(Now(p)); }
  // Tests overwrite this name to make the item pass for another kind, such as "text" or "video",
  // because some effects act only on certain kinds.
  std::string GetTypeName() const override { return type; }

  Look Now(const math::Vec2& p) const { return {p, Color, Alpha, Scale, IsPixelSnap()}; }
  std::string type = "sprite";
  std::vector<Look> draws;
  std::vector<Look> highlights;
};

class SelectionFxTest : public item_test::ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    // Set before any item is made, because most tests of this fixture write no record for theirs.
    policy_.DatalessItemsActive = true;
  }
  void TearDown() override {
    // The items were built on the fixture's room, so they go before the base class tears down. The
    // pixel snap switch is shared by the whole program and is reset here in case a test stopped
    // halfway through.
    looks_.clear();
    SetPixelSnap(false);
    ItemTest::TearDown();
  }
  // 80 x 60 pixels at (80, 60).
  LookItem& MakeLook(const std::string& name, int32_t w = 80, int32_t h = 60) {
    // Each item lives on the heap, so the reference handed out stays valid when a later call makes
    // the vector grow.
    looks_.push_back(std::make_unique<LookItem>(room_.Room()));
    looks_.back()->Init(name, name + ".png", 80, 60, w, h, 0, "");
    return *looks_.back();
  }
  // Creates an effect through the factory, which hands over ownership. An effect of another type
  // is deleted and null comes back. Tests keep the result in a local, so the effect is gone before
  // TearDown destroys the item it points to.
  template <class T>
  std::unique_ptr<T> Effect(const std::string& spec, hom::HOMItem* item) {
    HOMItemGlow* glow = HOMItemGlowFactory::Instance().Create(spec, item);
    T* typed = dynamic_cast<T*>(glow);
    EXPECT_NE(typed, nullptr) << spec;
    if (!typed) delete glow;
    return std::unique_ptr<T>(typed);
  }

  std::vector<std::unique_ptr<LookItem>> looks_;
};

TEST_F(SelectionFxTest, FloatRisesInAQuarterSecondAndSinksInAnEighth) {
  LookItem& key = MakeLook("key");
  auto fx = Effect<hom::HOMItemFloat>("float", &key);
  EXPECT_FALSE(fx->DrawsAdditive());
  EXPECT_EQ(fx->GetHighlightColor(), 0xFFFFFFFFu);
  fx->SwitchOn();
  // The rise takes 0.25 s, so 0.0625 s gives 0.0625 / 0.25 = 0.25, and the next 0.125 s adds 0.5.
  fx->Update(0.0625f);
  EXPECT_NEAR(fx->intensity, 0.25f, 1e-5f) << "a quarter of the way up";
  fx->Update(0.125f);
  EXPECT_NEAR(fx->intensity, 0.75f, 1e-5f);
  // Without a limit this step would add 0.4 and reach 1.15.
  fx->Update(0.1f);
  EXPECT_FLOAT_EQ(fx->intensity, 1.0f) << "held at the top";

  // At the top: a black shadow three quarters opaque, 5% larger, and the
  // item lifted 5 pixels up and left.
  const math::Vec2 at = key.Position;
  // True means the effect has drawn the item itself. Here the ordinary pass carries only the
  // shadow, and the highlight pass below carries the lifted item.
  EXPECT_TRUE(fx->DrawItem(at, {}, 1.0f));
  ASSERT_EQ(key.draws.size(), 1u);
  EXPECT_EQ(key.draws[0].colour.x, 0.0f);
  EXPECT_EQ(key.draws[0].colour.w, 1.0f);
  EXPECT_FLOAT_EQ(key.draws[0].alpha, 0.75f);
  EXPECT_FLOAT_EQ(key.draws[0].scale, 1.05f);
  EXPECT_TRUE(fx->DrawHighlight(at, {}, 1.0f));
  ASSERT_EQ(key.highlights.size(), 1u);
  EXPECT_NEAR(key.highlights[0].pos.x, at.x - 5 * kPx, 1e-6f);
  EXPECT_NEAR(key.highlights[0].pos.y, at.y - 5 * kPy, 1e-6f);
  EXPECT_FLOAT_EQ(key.highlights[0].scale, 1.05f);
  EXPECT_FLOAT_EQ(key.Alpha, 1.0f) << "the item's look is put back";
  EXPECT_FLOAT_EQ(key.Scale, 1.0f);
  EXPECT_FLOAT_EQ(key.Color.x, 1.0f);
  math::Vec2 lift;
  EXPECT_TRUE(fx->GetOffset(lift));
  EXPECT_NEAR(lift.y, -5 * kPy, 1e-6f);

  // Off: twice as fast down.
  fx->SwitchOff();
  // The fall takes 0.125 s, so 0.03125 s now removes 0.25, where the same time on the way up would
  // add only 0.125.
  fx->Update(0.03125f);
  EXPECT_NEAR(fx->intensity, 0.75f, 1e-5f);
  fx->Update(0.0625f);
  EXPECT_NEAR(fx->intensity, 0.25f, 1e-5f);
  EXPECT_TRUE(fx->IsActive()) << "still sinking";
  key.draws.clear();
  fx->DrawItem(at, {}, 1.0f);
  EXPECT_FLOAT_EQ(key.draws[0].alpha, 0.75f * 0.25f) << "the shadow fades with the height";
  fx->Update(0.03125f);
  EXPECT_FLOAT_EQ(fx->intensity, 0.0f) << "on the ground after 0.125 s";
  EXPECT_FALSE(fx->IsActive());
  EXPECT_FALSE(fx->GetOffset(lift));

  // A selected item is lifted in plain white.
  key.Color = {0.5f, 0.5f, 0.5f, 1.0f};
  // The float is on the ground by now, so this draw shows only the choice of colour: white for a
  // selected item, with the item's own grey put back afterwards.
  key.SetSelected(true);
  key.highlights.clear();
  fx->DrawHighlight(at, {}, 1.0f);
  EXPECT_FLOAT_EQ(key.highlights[0].colour.x, 1.0f);
  EXPECT_FLOAT_EQ(key.Color.x, 0.5f);
  key.SetSelected(false);
}

TEST_F(SelectionFxTest, ADeselectedFloatSinksBeforeTheHoverGlowTakesOver) {
  // The record names both a hover glow and a selection effect. It has to be written before
  // MakeLook, as the item already holds its SelectedGlow right after that call.
  Write("infos/items.lua", R"(Items = {
    { Name = "key", IsVisible = true, IsActive = true, IsGlowing = true, GlowFX = "highlight",
      SelectedFX = "float" },
  })");
  LookItem& key = MakeLook("key");
  auto* fx = dynamic_cast<hom::HOMItemFloat*>(key.SelectedGlow);
  ASSERT_NE(fx, nullptr);
  room_.hovered = &key;
  key.SetSelected(true);
  key.Tick(0.1f);
  key.Tick(0.1f);
  ASSERT_EQ(key.CurrentGlow, key.SelectedGlow) << "selected while hovered: the float takes over at once";
  // A whole rise time in one tick, so the float is at the top whatever the two ticks before gave
  // it.
  key.Tick(0.25f);
  EXPECT_FLOAT_EQ(fx->intensity, 1.0f);

  key.SetSelected(false);
  bool sawGlowEarly = false;
  // Each 0.02 s tick lowers the float by 0.16, so from 1.0 it goes 0.84, 0.68, 0.52, 0.36, 0.20,
  // 0.04. Twenty ticks are ample, and the bound keeps the loop from running on if the hover glow
  // never takes over.
  for (int i = 0; i < 20 && key.CurrentGlow != key.Glow; ++i) {
    // Read before the tick, so the hover glow may take over only in a tick that begins with the
    // float already below 0.05. A tick that merely ends below it is too early.
    const float before = fx->intensity;
    key.Tick(0.02f);
    if (key.CurrentGlow == key.Glow && before >= 0.05f) sawGlowEarly = true;
  }
  EXPECT_FALSE(sawGlowEarly) << "the hover glow waits for the float to come down";
  EXPECT_EQ(key.CurrentGlow, key.Glow);
  EXPECT_TRUE(key.Glow->IsActive());
  EXPECT_LT(fx->intensity, 0.05f);
  // The room must not keep pointing at an item that TearDown is about to destroy.
  room_.hovered = nullptr;
}

TEST_F(SelectionFxTest, ThrobSwellsAndShrinksAndSnapsOnlyAtRest) {
  LookItem& door = MakeLook("door");
  auto fx = Effect<hom::HOMItemThrob>("throb", &door);
  fx->SwitchOn();
  EXPECT_TRUE(fx->DrawItem(door.Position, {}, 1.0f));
  EXPECT_TRUE(door.draws.back().snap) << "at rest the pixels are snapped";
  EXPECT_FLOAT_EQ(door.draws.back().scale, 1.0f);
  // The intensity moves by 3 a second and the scale is 1 + 0.1 * intensity: 0.1 s gives 0.3 and so
  // 1.03.
  fx->Update(0.1f);
  fx->DrawItem(door.Position, {}, 1.0f);
  EXPECT_NEAR(door.draws.back().scale, 1.03f, 1e-5f);
  EXPECT_FALSE(door.draws.back().snap);
  EXPECT_FALSE(fx->CanHandOverTo(nullptr)) << "not at rest";
  // 0.3 + 0.9 would be 1.2; it is held at 1 and the direction turns. The excess is not carried
  // into the way down.
  fx->Update(0.3f);
  EXPECT_EQ(fx->direction, -1) << "turned at full size";
  fx->DrawItem(door.Position, {}, 1.0f);
  EXPECT_NEAR(door.draws.back().scale, 1.1f, 1e-5f);
  // 1 - 0.2 * 3 = 0.4. The next 0.2 s would end at -0.2, so it stops at 0, where the direction
  // turns again and a hand-over is allowed.
  fx->Update(0.2f);
  EXPECT_NEAR(fx->intensity, 0.4f, 1e-5f);
  fx->Update(0.2f);
  EXPECT_EQ(fx->direction, 1);
  EXPECT_TRUE(fx->CanHandOverTo(nullptr));
  EXPECT_FALSE(IsPixelSnap()) << "the snap switch is put back";
  const size_t highlights = door.highlights.size();
  // It returns true although it draws nothing, which is how the effect claims the pass and keeps
  // it empty.
  EXPECT_TRUE(fx->DrawHighlight(door.Position, {}, 1.0f));
  EXPECT_EQ(door.highlights.size(), highlights) << "the highlight pass is suppressed";
  // Unlike the float, the throb has no way down to finish first.
  fx->SwitchOff();
  EXPECT_FALSE(fx->IsActive()) << "off at once";
}

TEST_F(SelectionFxTest, OutlineIsEightPixelsLargerAndMeasuredOnce) {
  LookItem& box = MakeLook("box", 80, 60);
  auto fx = Effect<hom::HOMItemOutline>("outline", &box);
  fx->SwitchOn();
  // One scale serves both directions, so only the shorter side grows by exactly 8 pixels. The 80
  // pixel side becomes 80 * 68 / 60, about 90.7.
  EXPECT_NEAR(fx->outlineScale, 68.0f / 60.0f, 1e-5f) << "the shorter side decides: 60 + 8 pixels";
  EXPECT_TRUE(fx->DrawItem(box.Position, {}, 1.0f));
  ASSERT_EQ(box.draws.size(), 1u);
  EXPECT_NEAR(box.draws[0].scale, 68.0f / 60.0f, 1e-5f);
  EXPECT_EQ(box.draws[0].colour.x, 0.0f) << "a black silhouette";
  // The highlight pass calls the item's plain Draw, which is why the second entry turns up in
  // draws and not in highlights.
  EXPECT_TRUE(fx->DrawHighlight(box.Position, {}, 1.0f));
  ASSERT_EQ(box.draws.size(), 2u) << "the item itself on top";
  EXPECT_FLOAT_EQ(box.draws[1].scale, 1.0f);
  EXPECT_FLOAT_EQ(box.draws[1].colour.x, 1.0f);
  // Measured again, the doubled item would give 128 / 120, about 1.067, so the check below can
  // tell a kept scale from a new one.
  box.Size = box.Size * 2.0f;
  fx->SwitchOff();
  fx->SwitchOn();
  EXPECT_NEAR(fx->outlineScale, 68.0f / 60.0f, 1e-5f) << "a later size change keeps the first scale";

  LookItem& flat = MakeLook("flat", 0, 60);
  // Set by hand so that the width is zero for certain, whatever Init made of the 0 it was given.
  flat.Size = {0.0f, 60 * kPy};
  auto none = Effect<hom::HOMItemOutline>("outline", &flat);
  none->SwitchOn();
  EXPECT_FLOAT_EQ(none->outlineScale, 1.0f) << "no width: the silhouette hides under the item";
  // The fallback of 1.0 counts as a measurement too: a proper size given later does not start a
  // new one.
  flat.Size = {80 * kPx, 60 * kPy};
  none->SwitchOn();
  EXPECT_FLOAT_EQ(none->outlineScale, 1.0f);
}

TEST_F(SelectionFxTest, BobbingFollowsItsSineAndRestsAtTheHalves) {
  LookItem& buoy = MakeLook("buoy");
  auto fx = Effect<hom::HOMItemBobbing>("bobbing[10,2]", &buoy);
  fx->SwitchOn();
  EXPECT_FLOAT_EQ(fx->amplitude, 10.0f);
  EXPECT_FLOAT_EQ(fx->speed, 2.0f);
  EXPECT_TRUE(fx->CanHandOverTo(nullptr)) << "just switched on";
  // 0.125 s at 2 cycles a second is a phase of 0.25, where the sine is 1 and the offset is the
  // full 10 pixels.
  fx->Update(0.125f);
  EXPECT_FALSE(fx->CanHandOverTo(nullptr)) << "a quarter cycle: at the top";
  EXPECT_TRUE(fx->DrawItem({0.0f, 0.0f}, {}, 1.0f));
  EXPECT_NEAR(buoy.draws.back().pos.y, buoy.Position.y + 10 * kPy, 1e-5f);
  EXPECT_NEAR(buoy.draws.back().pos.x, buoy.Position.x, 1e-6f) << "drawn at its own place, not drawPos";
  fx->Update(0.125f);
  EXPECT_TRUE(fx->CanTakeOverFrom(nullptr)) << "half a cycle: level again";
  // The phase goes from 0.5 to 0.875, where the sine is about -0.707 and the offset about -7.07
  // pixels.
  fx->Update(0.1875f);
  fx->DrawItem({0.0f, 0.0f}, {}, 1.0f);
  EXPECT_NEAR(buoy.draws.back().pos.y, buoy.Position.y + 10 * kPy * std::sin(6.28318f * 0.875f), 1e-5f)
      << "below its place on the way back up";
  // 0.875 + 0.2 passes 1 and leaves about 0.075. A frame seldom lands exactly on the level point,
  // so the wrapped flag lets the hand-over happen although the phase is already a little past it.
  fx->Update(0.1f);
  EXPECT_TRUE(fx->wrapped);
  EXPECT_TRUE(fx->CanHandOverTo(nullptr)) << "a wrapped cycle is at rest";
}

// A bob no frame can show: held at 100 cycles a second (and a height no
// screen holds at 10000 pixels) with one line naming the effect and its
// item; given such a speed all the same, an update takes whole cycles off at
// once and ends with the phase in (0, 1], whatever the number.
TEST_F(SelectionFxTest, AnyBobbingSpeedEndsEachUpdateWithThePhaseInItsCycle) {
  Write("infos/items.lua", R"(Items = { { Name = "buoy", IsVisible = true, IsActive = true } })");
  LookItem& buoy = MakeLook("buoy");
  // Capturing starts before the effect is created, so the line is caught whether creation or
  // SwitchOn writes it.
  LogCapture log;
  auto fx = Effect<hom::HOMItemBobbing>("bobbing[8,1e10]", &buoy);
  fx->SwitchOn();
  EXPECT_FLOAT_EQ(fx->speed, hom::HOMItemBobbing::kMaxSpeed);
  EXPECT_FLOAT_EQ(fx->amplitude, 8.0f);
  EXPECT_TRUE(
      log.Contains("Glow effect 'bobbing[8,1e10]' of item 'buoy' (the item's record in infos/items.lua): "
                   "speed 1e+10 cycles a second is held at 100",
                   MSG_BADDATA));
  fx->SwitchOn();
  EXPECT_EQ(log.Count("Glow effect 'bobbing"), 1u) << "said once";
  // The limit applies to the magnitude: a negative speed keeps its sign.
  auto tall = Effect<hom::HOMItemBobbing>("bobbing[1e30,-1e20]", &buoy);
  tall->SwitchOn();
  EXPECT_FLOAT_EQ(tall->speed, -hom::HOMItemBobbing::kMaxSpeed);
  EXPECT_FLOAT_EQ(tall->amplitude, hom::HOMItemBobbing::kMaxAmplitude);

  // At 1e10 one update of 0.1 s adds 1e9 cycles. Floats of that size lie 64 apart, so taking off 1
  // at a time would change nothing and never end. 3e38 is close to the largest float, infinity and
  // NaN have no remainder to keep, and 60 is an ordinary speed that adds whole cycles, 6 at a
  // time.
  const float speeds[] = {1e10f, 3e38f, INFINITY, NAN, 60.0f};
  for (const float speed : speeds) {
    fx->SwitchOn();
    // Written straight into the field, after SwitchOn, to get past the limit tested above.
    fx->speed = speed;
    // The time limit turns an update that never returns into a failure instead of a test run that
    // hangs.
    ASSERT_TRUE(testing_util::EndsWithin([&] {
      for (int i = 0; i < 10; ++i) fx->Update(0.1f);
    })) << "speed "
        << speed;
    for (int i = 0; i < 10; ++i) fx->Update(0.1f);
    EXPECT_GT(fx->phase, 0.0f - 1e-6f) << speed;
    EXPECT_LE(fx->phase, 1.0f) << speed;
    EXPECT_TRUE(std::isfinite(fx->BobOffset())) << speed;
  }
  // Two and a half cycles in one update: the half is left, and it wrapped.
  fx->SwitchOn();
  // 25 cycles a second for 0.1 s is 2.5 cycles.
  fx->speed = 25.0f;
  fx->Update(0.1f);
  EXPECT_NEAR(fx->phase, 0.5f, 1e-5f);
  EXPECT_TRUE(fx->wrapped);
}

TEST_F(SelectionFxTest, JiggleStepsThroughItsAnglesAndDoublesWithItsFactor) {
  struct Case {
    const char* spec;
    float factor;
  } cases[] = {{"jiggle_click", 1.0f}, {"jiggle_click[2]", 2.0f}};
  const float angles[] = {-8.2897043f, 8.8590317f, -11.346675f, 6.1163378f};
  for (const Case& c : cases) {
    LookItem& bell = MakeLook("bell");
    // A rotation other than zero shows that the effect puts back the saved angle and does not
    // merely reset to 0. It also shows that the steps are absolute: the first is -8.29 and not 5 -
    // 8.29.
    bell.Rotation = 5.0f;
    auto fx = Effect<hom::HOMItemJiggle>(c.spec, &bell);
    fx->OnClick();
    ASSERT_TRUE(fx->running) << c.spec;
    std::vector<std::pair<float, float>> changes;  // time, angle
    float t = 0.0f, last = bell.Rotation;
    // At most one second of frames, so an effect that never finishes still ends the loop.
    for (int i = 0; i < 100 && fx->IsActive(); ++i) {
      fx->Update(0.01f);
      t += 0.01f;
      // This is 0.21 s in, between the first and the second angle. A click now must leave the
      // running countdown as it is.
      if (i == 20) {
        const float left = fx->counter.remaining;
        fx->OnClick();
        EXPECT_FLOAT_EQ(fx->counter.remaining, left) << c.spec << ": a second click does not restart it";
      }
      // Only changes are kept, with the time of the frame that made them, so the list holds one
      // entry for each step.
      if (bell.Rotation != last) changes.emplace_back(t, bell.Rotation);
      last = bell.Rotation;
    }
    ASSERT_EQ(changes.size(), 5u) << c.spec << ": four angles, then the rotation back";
    // Each step waits 0.15 s from the one before (a frame's time late at
    // most).
    for (size_t k = 0; k < 4; ++k) {
      // The first gap is counted from the click at time 0.
      const float gap = changes[k].first - (k ? changes[k - 1].first : 0.0f);
      EXPECT_GE(gap, 0.149f) << c.spec << " step " << k;
      // 0.15 s plus one frame of 0.01 s, with a little room for rounding.
      EXPECT_LE(gap, 0.161f) << c.spec << " step " << k;
      EXPECT_NEAR(changes[k].second, angles[k] * c.factor, 1e-4f) << c.spec << " step " << k;
    }
    // The fourth angle comes at about 0.6 s and holds only until the effect ends at 0.7 s, so this
    // last gap is shorter than the others.
    EXPECT_NEAR(changes[4].first, 0.7f, 0.011f);
    EXPECT_FLOAT_EQ(changes[4].second, 5.0f) << "the rotation is put back";
    EXPECT_FALSE(fx->running);
  }

  // Not a sprite: the effect only switches its flag and leaves the rotation.
  LookItem& text = MakeLook("text");
  text.type = "text";
  auto fx = Effect<hom::HOMItemJiggle>("jiggle_click", &text);
  fx->OnClick();
  EXPECT_TRUE(fx->IsActive());
  EXPECT_FALSE(fx->running);
  EXPECT_FALSE(fx->DrawItem(text.Position, {}, 1.0f)) << "the item draws itself";
  // 0.8 s, longer than the 0.7 s the effect runs, so the flag must have dropped by itself.
  for (int i = 0; i < 80; ++i) fx->Update(0.01f);
  EXPECT_FALSE(fx->IsActive());
  EXPECT_FLOAT_EQ(text.Rotation, 0.0f);
}

TEST_F(SelectionFxTest, PostcatNamesItsVariantAndComplainsWithoutASuffix) {
  LookItem& key = MakeLook("key");
  key.Image = "items/key.png";
  auto file = Effect<hom::HOMItemSelectionSpritePostcat>("postcat[_sel]", &key);
  // Starts as true so that the false below proves that VariantName wrote it.
  bool bare = true;
  // The suffix goes in front of the extension. A name without an extension gets it at the end and
  // is reported as bare.
  EXPECT_EQ(file->VariantName(&bare), "items/key_sel.png");
  EXPECT_FALSE(bare);
  key.Image = "key";
  EXPECT_EQ(file->VariantName(&bare), "key_sel");
  EXPECT_TRUE(bare);

  LogCapture log;
  auto empty = Effect<hom::HOMItemSelectionSpritePostcat>("postcat", &key);
  EXPECT_TRUE(log.Contains("Error! Glowfx 'postcat' has empty param for item key !!", MSG_BADDATA));
  // The caller may pass null when it does not need to know whether the name is bare.
  EXPECT_EQ(empty->VariantName(nullptr), "key") << "the item's own picture";
}

// A video item as the clip effect sees it: its clip is its image, and it
// tells when the clip has ended.
class ClipItem : public LookItem, public hom::HOMClipItem {
 public:
  using LookItem::LookItem;
  // Records each clip in order, so a test sees both the change to the effect's clip and the return
  // to the item's own.
  void SetImage(const std::string& path) override {
    Image = path;
    Param = path;
    clips.push_back(path);
  }
  num::NotifyEvent<hom::HOMItem>& OnFinishedEvent() override { return finished; }
  num::NotifyEvent<hom::HOMItem> finished;
  std::vector<std::string> clips;
};

TEST_F(SelectionFxTest, VideoAndAnimateSwitchTheClipOnlyOnTheirOwnKinds) {
  auto* tv = new ClipItem(room_.Room());
  // looks_ owns the item. The plain pointer keeps its full type, which gives access to the clip
  // list and the event.
  looks_.emplace_back(tv);
  tv->Init("tv", "idle", 80, 60, 80, 60, 0, "");
  tv->type = "video";
  tv->Param = "idle";
  {
    // The inner block destroys the effect while the item still lives, so the listener count after
    // it shows that the effect took its handler off.
    auto fx = Effect<hom::HOMItemSelectionVideo>("video[wave]", tv);
    fx->SwitchOn();
    EXPECT_EQ(tv->clips, (std::vector<std::string>{"wave"}));
    EXPECT_EQ(fx->savedClip, "idle");
    EXPECT_EQ(tv->finished.Count(), 1) << "it listens for the clip's end";
    tv->finished.Fire(tv);
    EXPECT_TRUE(fx->IsActive()) << "the end while listening changes nothing";
    fx->SwitchOff();
    EXPECT_FALSE(fx->IsActive());
    EXPECT_EQ(tv->clips, (std::vector<std::string>{"wave", "idle"})) << "the item's own clip comes back";
  }
  EXPECT_EQ(tv->finished.Count(), 0) << "gone with the effect";

  // On other kinds both only switch their flag.
  LookItem& plain = MakeLook("plain");
  plain.Image = "still";
  // This item has no clip interface and calls itself "sprite", so neither effect finds anything to
  // switch.
  auto video = Effect<hom::HOMItemSelectionVideo>("video[wave]", &plain);
  auto animate = Effect<hom::HOMItemSelectionAnim>("animate[wave]", &plain);
  video->SwitchOn();
  animate->SwitchOn();
  EXPECT_TRUE(video->IsActive());
  EXPECT_TRUE(animate->IsActive());
  EXPECT_EQ(plain.Image, "still");
  video->SwitchOff();
  animate->SwitchOff();
  EXPECT_FALSE(animate->IsActive());
  EXPECT_EQ(plain.Image, "still");
}

// ---------------------------------------------------------------- pictures

class SelectionPictureTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Open(800, 600);
    // The item tables, the sprite set and the mouse outlast a single test. They are cleared here
    // and again in TearDown, so no state passes from one test to the next.
    hom::DestroyDesignTables();
    data_.Write("infos/items.lua", "Items = {}");
    policy_.DatalessItemsActive = true;
    ui::SpriteSet::Instance().Clear();
    // These tests compare texture coordinates and opaque pixels, so the pictures must really be
    // loaded.
    ui::UISprite::SkipImageLoading = false;
    // 32 x 16: the left half clear, the right half opaque.
    std::vector<uint32_t> half(32 * 16, 0x00000000u);
    for (int y = 0; y < 16; ++y)
      for (int x = 16; x < 32; ++x) half[static_cast<size_t>(y) * 32 + x] = 0xFFFFFFFFu;
    WritePng("rooms/hall/half.png", 32, 16, half);
    // The variant is taller than the plain picture, so its vertical texture coordinate tells the
    // two apart.
    WritePng("rooms/hall/key.png", 64, 32, std::vector<uint32_t>(64 * 32, 0xFFFFFFFFu));
    WritePng("rooms/hall/key_sel.png", 64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFFu));
    WritePng("ui/up.png", 16, 16, std::vector<uint32_t>(16 * 16, 0xFFFFFFFFu));
    WritePng("ui/down.png", 16, 16, std::vector<uint32_t>(16 * 16, 0xFFFFFFFFu));
    WritePng("effects/dot.png", 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
    input::Mouse::Instance().ResetState();
  }
  void TearDown() override {
    // Effects point to their items, so they are destroyed first; the particle cache is flushed
    // once no effect uses it.
    effects_.clear();
    items_.clear();
    part2d::Part2DCache::Instance().Flush();
    ui::SpriteSet::Instance().Clear();
    input::Mouse::Instance().ResetState();
    hom::DestroyDesignTables();
    RendererTest::TearDown();
  }

  // A failed ASSERT leaves only this helper. The caller goes on, with the failure recorded.
  void WritePng(const std::string& name, uint32_t w, uint32_t h, const std::vector<uint32_t>& pixels) {
    ASSERT_TRUE(tools::WritePng(name, pixels, w, h)) << name;
  }
  hom::HOMItemSprite& Sprite(const std::string& name, const std::string& image, int32_t w, int32_t h) {
    auto* item = new hom::HOMItemSprite(room_.Room());
    items_.emplace_back(item);
    item->Init(name, image, 160, 120, w, h, 0, "");
    return *item;
  }
  // The fixture owns the effect even when the type does not match, and the reference stays valid
  // until TearDown.
  template <class T>
  T& Effect(const std::string& spec, hom::HOMItem* item) {
    HOMItemGlow* glow = HOMItemGlowFactory::Instance().Create(spec, item);
    effects_.emplace_back(glow);
    T* typed = dynamic_cast<T*>(glow);
    EXPECT_NE(typed, nullptr) << spec;
    return *typed;
  }
  // The colour of the first vertex of every draw since the last clear.
  std::vector<uint32_t> DrawnColours() {
    // Draws without vertices are left out, so the length of the result counts the draws that put
    // something on the screen.
    std::vector<uint32_t> out;
    for (const platform::gfx::RecordedDraw& d : Device().Draws())
      if (d.vertexCount > 0) out.push_back(d.Vertex(0).color);
    return out;
  }

  // Members are destroyed from the bottom up: effects before items, items before the room, and the
  // working folder last of all.
  gfx_test::WorkingFolder folder_;
  testing_util::DataRoot data_;
  data_test::Policy policy_;
  item_test::FakeRoom room_;
  std::vector<std::unique_ptr<hom::HOMItem>> items_;
  std::vector<std::unique_ptr<HOMItemGlow>> effects_;
};

TEST_F(SelectionPictureTest, PostcatShowsTheSuffixedPictureOfAFileOrAnEntry) {
  hom::HOMItemSprite& key = Sprite("key", "key.png", 48, 24);
  ASSERT_TRUE(key.sprite.HasImage()) << key.sprite.name;
  auto& fx = Effect<hom::HOMItemSelectionSpritePostcat>("postcat[_sel]", &key);
  ASSERT_TRUE(fx.sprite.HasImage()) << fx.VariantName(nullptr);
  std::string shown;
  ASSERT_TRUE(fx.GetImageName(shown));
  EXPECT_EQ(shown, "rooms/hall/key_sel.png");
  // The item shows 48 x 24 pixels of a 64 x 64 picture: 48 / 64 = 0.75 and 24 / 64 = 0.375.
  EXPECT_FLOAT_EQ(fx.sprite.uv2.x, 0.75f) << "the variant's top-left part at the item's size";
  EXPECT_FLOAT_EQ(fx.sprite.uv2.y, 0.375f);
  fx.SwitchOn();
  // The glow is set by hand here, without the room's hovering, and taken back below so that the
  // item does not keep pointing at this effect.
  key.ForcedGlow = true;
  key.CurrentGlow = &fx;
  EXPECT_EQ(key.GetDisplayImage(true), "rooms/hall/key_sel.png");
  key.CurrentGlow = key.Glow;
  key.ForcedGlow = false;
  // Empties the record so that the check sees only what this one call draws.
  Device().ClearRecord();
  EXPECT_TRUE(fx.DrawItem(key.Position, {}, 1.0f));
  EXPECT_TRUE(Device().Draws().empty()) << "the body is not drawn";

  ASSERT_NE(ui::SpriteSet::Instance().AddSprite("knob", "rooms/hall/key.png", 1, 0, false, false, 0, 0, false, 0,
                                                false, false, 0, 0),
            nullptr);
  ASSERT_NE(ui::SpriteSet::Instance().AddSprite("knob_sel", "rooms/hall/key_sel.png", 1, 0, false, false, 0, 0,
                                                false, 0, false, false, 0, 0),
            nullptr);
  // An item whose picture is a bare image name shows the suffixed entry.
  auto* knob = new LookItem(room_.Room());
  // A LookItem leaves its image name bare, so the effect looks for "knob_sel" among the entries
  // added above and not for a file.
  items_.emplace_back(knob);
  knob->Init("knob", "knob", 160, 120, 48, 24, 0, "");
  auto& entry = Effect<hom::HOMItemSelectionSpritePostcat>("postcat[_sel]", knob);
  ASSERT_TRUE(entry.sprite.HasImage());
  EXPECT_EQ(entry.sprite.name, "knob_sel");
  EXPECT_FLOAT_EQ(entry.sprite.size.x, knob->Size.x) << "a bare name takes the item's size";
}

TEST_F(SelectionPictureTest, ButtonShowsItsPressedFaceOnlyWhileTheButtonIsDown) {
  hom::HOMItemSprite& lever = Sprite("lever", "key.png", 48, 24);
  // The blanks around the semicolon are not part of the names, as the exact comparisons below
  // show.
  auto& fx = Effect<hom::HOMItemButton>("button[ui/up.png ; ui/down.png]", &lever);
  std::string face;
  ASSERT_TRUE(fx.GetImageName(face));
  EXPECT_EQ(face, "ui/up.png");
  // The face follows the mouse state at the time of the call, with no update in between.
  input::Mouse::Instance().OnButtonDown(0);
  ASSERT_TRUE(fx.GetImageName(face));
  EXPECT_EQ(face, "ui/down.png") << "pressed while the button is down";
  input::Mouse::Instance().OnButtonUp(0, 0);
  ASSERT_TRUE(fx.GetImageName(face));
  EXPECT_EQ(face, "ui/up.png");

  // The face in the item's colour and alpha; a selected item's face as
  // painted.
  lever.Color = {1.0f, 0.0f, 0.0f, 1.0f};
  // Alpha 0.5 * 255 = 127.5 is cut to 127, or 0x7F, and pure red gives FF0000, hence 0x7FFF0000
  // with alpha in the top byte.
  lever.Alpha = 0.5f;
  Device().ClearRecord();
  EXPECT_TRUE(fx.DrawHighlight(lever.Position, {}, 1.0f));
  std::vector<uint32_t> colours = DrawnColours();
  ASSERT_EQ(colours.size(), 1u);
  EXPECT_EQ(colours[0], 0x7FFF0000u);
  // The item's red and its half alpha are still set, so full white shows that both are ignored
  // while it is selected.
  lever.SetSelected(true);
  Device().ClearRecord();
  fx.DrawHighlight(lever.Position, {}, 1.0f);
  colours = DrawnColours();
  ASSERT_EQ(colours.size(), 1u);
  EXPECT_EQ(colours[0], 0xFFFFFFFFu);
  lever.SetSelected(false);

  // One face only: it serves pressed too.
  auto& single = Effect<hom::HOMItemButton>("button[ui/up.png]", &lever);
  input::Mouse::Instance().OnButtonDown(0);
  ASSERT_TRUE(single.GetImageName(face));
  EXPECT_EQ(face, "ui/up.png");
  input::Mouse::Instance().OnButtonUp(0, 0);
}

TEST_F(SelectionPictureTest, PartfxInLetsNoParticleLiveOverAHole) {
  // A record makes the pane hit only where it is opaque.
  data_.Write("infos/items.lua", "Items = { { Name = 'pane', IsVisible = true, IsActive = true } }");
  // With no speed and a life of 5 s, the particles stay where they are born and none dies of age
  // during the 0.06 s tested. One missing over the clear half was therefore removed because of the
  // hole.
  data_.Write("effects/motes.p2d", R"(Part2D = {
    { Image = "effects/dot.png", MaxC = 200, LockRect = 1, SizeFromMin = { 0.01, 0.01 }, SizeFromMax = { 0.01, 0.01 },
      SizeToMin = { 0.01, 0.01 }, SizeToMax = { 0.01, 0.01 }, Lifespan = { 5, 5 }, MinSpeed = { 0, 0 },
      MaxSpeed = { 0, 0 }, GenRate = 0.01, IsSecondary = 0, TriggerIndex = -1,
      Color = { { 1, 1, 1, 1 }, { 1, 1, 1, 1 } } },
  }
  System = { SrcWidth = 800, SrcHeight = 600 })");
  // 32 x 16 pixels at (160, 120): opaque from x = 176 on.
  hom::HOMItemSprite& pane = Sprite("pane", "half.png", 32, 16);
  struct Case {
    const char* spec;
    bool inside;
  } cases[] = {{"partfx_in[motes]", true}, {"partfx[motes]", false}};
  for (const Case& c : cases) {
    auto& fx = Effect<hom::HOMItemGlowPart2D>(c.spec, &pane);
    ASSERT_NE(fx.system, nullptr) << c.spec;
    fx.SwitchOn();
    for (int i = 0; i < 3; ++i) fx.Update(0.02f);
    part2d::Part2DGroup* group = fx.system->GetGroup(0);
    int live = 0, overHole = 0;
    // The array has a slot for every possible particle, so dead slots have to be passed over.
    for (int32_t i = 0; i < group->GetCapacity(); ++i) {
      const part2d::Particle& p = group->GetParticles()[i];
      if (!p.alive) continue;
      ++live;
      EXPECT_GE(p.position.x, 160 * kPx - 1e-5f) << c.spec;
      EXPECT_LE(p.position.x, 192 * kPx + 1e-5f) << c.spec;
      // The mask's edge texel may hit a hair to its left.
      if (p.position.x < 174 * kPx) ++overHole;
    }
    // A minimum number of live particles is needed, or the check for the hole would also pass with
    // an empty group.
    EXPECT_GT(live, 50) << c.spec << ": the group is kept full";
    if (c.inside) {
      EXPECT_EQ(overHole, 0) << "no particle survives over the clear half";
    } else {
      // The clear columns counted are 14 of 32, about 44 percent of the width, so of 50 evenly
      // spread particles some 22 would lie there. Asking for more than 10 leaves room for chance.
      EXPECT_GT(overHole, 10) << "without _in the particles cover the whole rectangle";
    }
    fx.SwitchOff();
    EXPECT_FALSE(fx.system->HasLiveParticles()) << "switching off removes every particle";
    // The particles are gone at once, but the active flag is checked only after one more update.
    fx.Update(0.02f);
    EXPECT_FALSE(fx.IsActive());
  }
  // A missing file: the effect only switches its flag.
  auto& missing = Effect<hom::HOMItemGlowPart2D>("partfx[nothing]", &pane);
  EXPECT_EQ(missing.system, nullptr);
  missing.SwitchOn();
  missing.Update(0.02f);
  EXPECT_TRUE(missing.IsActive());
  // Without a system there is nothing to draw, yet the effect still claims the highlight pass.
  EXPECT_TRUE(missing.DrawHighlight(pane.Position, {}, 1.0f));
  missing.SwitchOff();
  missing.Update(0.02f);
  EXPECT_FALSE(missing.IsActive());
}

}  // namespace
