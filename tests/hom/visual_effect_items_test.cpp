// The items that put effects into a room, on a seeded generator: the graph
// item is hit near its lines only while shown and active; the lightning item
// strikes in bursts between pauses, reads its bounds sanely, flashes its
// layer exactly while a bolt is up and rests while hidden; the lens captures
// the region its scale gives, keeps its hidden items for the lens and hides
// the others from it, with and without render targets, finds hidden items
// made later and leaves the other lenses of its room as they were.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/log_capture.h"
#include "core/random.h"
#include "hom/data/room_dressing_data.h"
#include "hom/play/item/hom_item_graph.h"
#include "hom/play/item/hom_item_zoom.h"
#include "hom/play/item/hom_item_registry.h"
#include "room_fixture.h"
#include "ui/ui_sprite.h"

namespace room_test {

namespace {

// Drives effect items by hand in a small room: a fixture builds each item from a layer name such
// as "sky[lightning:storm]", and the checks move it on with Tick and then look at its state. Two
// further fixtures build on this one, for lightning and for lenses, and write the Lua files their
// items read. Those files have to be written before the item that reads them is made. The random
// generator, the image switch and the mouse are shared by the whole process, so they are set for
// each test, and the image switch and mouse are put back afterwards.
class EffectItemsTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    ui::UISprite::SkipImageLoading = true;
    // Pauses and burst lengths are drawn at random; a fixed seed makes each run draw the same
    // ones, which the check that bursts of 2, 3 and 4 all occur relies on.
    num::Random::Global().Seed(4242);
    // Lightning files can name NOTE[strike] as their trigger event, and the lines it leaves are
    // later counted against the strikes seen.
    hom::HOMActionFactory::Instance().Register("NOTE", &NoteAction::Create, true);
    input::Mouse::Instance().ResetState();
  }
  void TearDown() override {
    items_.clear();
    input::Mouse::Instance().ResetState();
    ui::UISprite::SkipImageLoading = false;
    RoomTest::TearDown();
  }
  // An item of the factory's kind from the layer name, initialised at the
  // pixel rectangle and placed in the room.
  template <class Kind>
  Kind* Make(const std::string& layer, int32_t x = 0, int32_t y = 0, int32_t w = 100, int32_t h = 100) {
    // CreateItem fills these three from the layer name. "sky[lightning:storm]" gives the name sky
    // and the param storm, and both are passed on to Init.
    std::string name, kind, param;
    hom::HOMItem* item = hom::HOMItemFactory::Instance().CreateItem(layer, &room_, name, kind, param);
    // The cast gives null both for a layer that makes no item and for one of another kind. The
    // unwanted item is deleted here; otherwise the caller owns the result until Place hands it to
    // the room.
    auto* typed = dynamic_cast<Kind*>(item);
    EXPECT_NE(typed, nullptr) << layer;
    if (!typed) {
      delete item;
      return nullptr;
    }
    typed->Init(name, "", x, y, w, h, 5, param);
    return typed;
  }
  // Owned and drawn by the room.
  template <class Kind>
  Kind* Place(Kind* item) {
    room_.GetItems().Add(item);
    return item;
  }

  // Declared before items_, so it is destroyed after them and an item can still reach its room
  // while it goes.
  TestRoom room_;
  std::vector<std::unique_ptr<hom::HOMItem>> items_;
};

// ---- the graph item

TEST_F(EffectItemsTest, AGraphIsHitWithinTenPixelsOfItsLinesOnlyWhileShownAndActive) {
  auto* graph = Make<hom::HOMItemGraphFX>("trail[graph:nothing]");
  ASSERT_NE(graph, nullptr);
  // This graph is not placed in the room, so it is owned here and is ticked by hand alone.
  std::unique_ptr<hom::HOMItemGraphFX> owned(graph);
  EXPECT_EQ(graph->GetTypeName(), "graphfx");
  EXPECT_FALSE(graph->CountsForRoomBounds());
  EXPECT_EQ(graph->grids.GetGridCount(), 0) << "a file that cannot be read gives no grids";
  EXPECT_FALSE(graph->HitTest({0.5f, 0.5f}));
  // A layer without a record of its own starts inactive.
  graph->Active = true;
  // A grid without lines stands first in the list, so the hits below also show that an empty grid
  // does not stop the search.
  vfx::VFXPartGrid* empty = graph->grids.AddGrid();
  (void)empty;
  vfx::VFXPartGrid* grid = graph->grids.AddGrid();
  grid->lines.push_back({{0.2f, 0.5f}, {0.6f, 0.5f}});
  grid->RecomputeLengths();
  // Points are fractions of the room, and this is one pixel of its height. The check beyond the
  // line's end uses the same step along x.
  const float px = 1.0f / kH;
  EXPECT_TRUE(graph->HitTest({0.4f, 0.5f + 9.0f * px})) << "9 pixels below the line";
  EXPECT_FALSE(graph->HitTest({0.4f, 0.5f + 11.0f * px})) << "11 pixels below";
  EXPECT_TRUE(graph->HitTest({0.6f + 9.0f * px, 0.5f})) << "beyond the end, within reach";
  // Level with the line but well to the left of its start at 0.2, so the line counts as a segment
  // and not as running on without end.
  EXPECT_FALSE(graph->HitTest({0.1f, 0.5f}));

  // Neither hit nor ticked while inactive or hidden.
  grid->delay.Start(1.0f);
  graph->Active = false;
  EXPECT_FALSE(graph->HitTest({0.4f, 0.5f}));
  graph->Tick(0.25f);
  EXPECT_FLOAT_EQ(grid->delay.remaining, 1.0f) << "an inactive graph does not tick";
  graph->Active = true;
  graph->Visible = false;
  EXPECT_FALSE(graph->HitTest({0.4f, 0.5f}));
  graph->Tick(0.25f);
  EXPECT_FLOAT_EQ(grid->delay.remaining, 1.0f) << "nor a hidden one";
  graph->Visible = true;
  graph->Tick(0.25f);
  // Three ticks of 0.25 s were asked for but just the last one counts, 1 - 0.25 = 0.75. Time
  // missed while inactive or hidden is not made up.
  EXPECT_FLOAT_EQ(grid->delay.remaining, 0.75f);
  EXPECT_TRUE(graph->HitTest({0.4f, 0.5f}));
  graph->ClearGrids();
  EXPECT_EQ(graph->grids.GetGridCount(), 0);
}

// ---- the lightning item

class LightningTest : public EffectItemsTest {
 protected:
  // The fields go into the Lightning table as Lua text. An item reads the file when it is made or
  // given the name through SetImage, so write it first.
  void Storm(const std::string& name, const std::string& fields) {
    Write("effects/" + name + ".lua", "Lightning = { " + fields + " }");
  }
  hom::HOMItemLightning* Lightning(const std::string& name) {
    return Place(Make<hom::HOMItemLightning>("sky[lightning:" + name + "]"));
  }
  // Needs an item whose file was read: for a missing file the effect is null and this would
  // dereference it.
  static bool BoltUp(hom::HOMItemLightning* item) { return !item->bolt->effect->GetBolts().empty(); }
};

// With a single bolt in the file, the list grows by one at a strike, which lets the tests find
// strikes by comparing sizes.
constexpr const char* kOneBolt = "Bolts = { { From = { 0.1, 0.0 }, To = { 0.3, 0.6 } } }";

TEST_F(LightningTest, BurstsStrikeTwoToFourTimesEachAfterThePreviousBoltHasGone) {
  Storm("storm", std::string("MinInterval = 1, MaxInterval = 2, MinTrigger = 2, MaxTrigger = 4, Duration = 0.1, "
                             "RepeatC = 1, TriggerEvent = 'NOTE[strike]', ") +
                     kOneBolt);
  hom::HOMItemLightning* sky = Lightning("storm");
  ASSERT_NE(sky->bolt, nullptr);
  ASSERT_NE(sky->bolt->effect, nullptr);
  EXPECT_EQ(sky->GetTypeName(), "lightning");
  EXPECT_FALSE(sky->HitTest({0.2f, 0.3f}));
  EXPECT_EQ(sky->GetKindId(), sky->bolt.get());
  // The first pause is already drawn when the item is made, so nothing strikes at once.
  EXPECT_GE(sky->bolt->interval.remaining, 1.0f);
  EXPECT_LE(sky->bolt->interval.remaining, 2.0f);

  const float dt = 0.01f;
  std::vector<float> strikes;
  bool upBefore = false;
  // 6000 ticks of 0.01 s are 60 s. With pauses of at most 2 s and short bursts, that leaves room
  // for well over the ten bursts asked for below.
  for (int i = 0; i < 6000; ++i) {
    // A bolt that went and was replaced within one tick would leave the size unchanged and be
    // missed here; the count of notes below would then differ.
    const size_t before = sky->bolt->effect->GetBolts().size();
    sky->Tick(dt);
    if (sky->bolt->effect->GetBolts().size() > before) {
      EXPECT_FALSE(upBefore) << "a strike only once the previous bolt has gone";
      strikes.push_back(static_cast<float>(i) * dt);
    }
    // Taken after the tick, so at the next strike it tells whether a bolt was still up one tick
    // earlier.
    upBefore = BoltUp(sky);
  }
  ASSERT_FALSE(strikes.empty());
  EXPECT_EQ(Lines("note strike").size(), strikes.size()) << "each strike runs the trigger actions";
  // A pause of a second or more ends a burst.
  std::vector<int> bursts{1};
  for (size_t i = 1; i < strikes.size(); ++i) {
    // The limit lies a little under the shortest pause of 1 s to allow for tick rounding. Strikes
    // at 1.50, 1.62 and 3.10 have gaps of 0.12 and 1.48, which gives bursts of 2 and 1.
    if (strikes[i] - strikes[i - 1] > 0.9f)
      bursts.push_back(1);
    else
      ++bursts.back();
  }
  bursts.pop_back();  // the last may be cut short by the end of the run
  ASSERT_GE(bursts.size(), 10u);
  std::set<int> sizes(bursts.begin(), bursts.end());
  // Comparing whole sets checks two things: no burst falls outside 2 to 4, and each of the three
  // lengths really occurs.
  EXPECT_EQ(sizes, (std::set<int>{2, 3, 4}));
}

TEST_F(LightningTest, BoundsAreReadSanelyAndASingleTriggerStrikesOncePerPause) {
  struct Case {
    const char* fields;
    float minInterval, maxInterval;
    int minTrigger, maxTrigger;
  };
  // Each row gives the fields as written and the bounds expected from them. A minimum pause of 0
  // becomes 0.01; a maximum of 0.005 under a minimum of 1 becomes 1.01; trigger counts of 0 and -3
  // become 1; a maximum of 2 under a minimum of 3 becomes 3. The last row shows the defaults.
  const Case cases[] = {
      {"MinInterval = 0, MaxInterval = 3", 0.01f, 3.0f, 1, 1},
      {"MinInterval = 1, MaxInterval = 0.005", 1.0f, 1.01f, 1, 1},
      {"MinTrigger = 0, MaxTrigger = -3", 1.0f, 10.0f, 1, 1},
      {"MinTrigger = 3, MaxTrigger = 2", 1.0f, 10.0f, 3, 3},
      {"", 1.0f, 10.0f, 1, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Earlier items stay in the room, so each case gets a file of its own.
    const std::string name = "bounds" + std::to_string(n++);
    Storm(name, c.fields);
    hom::HOMItemLightning* sky = Lightning(name);
    ASSERT_NE(sky->bolt->effect, nullptr) << c.fields;
    const hom::HOMLightningControl& b = *sky->bolt;
    EXPECT_FLOAT_EQ(b.MinInterval, c.minInterval) << c.fields;
    EXPECT_FLOAT_EQ(b.MaxInterval, c.maxInterval) << c.fields;
    EXPECT_EQ(b.MinTrigger, c.minTrigger) << c.fields;
    EXPECT_EQ(b.MaxTrigger, c.maxTrigger) << c.fields;
    // start is the length drawn for the pause. Until the first tick, remaining still equals it.
    EXPECT_GE(b.interval.start, c.minInterval) << c.fields;
    EXPECT_LE(b.interval.start, c.maxInterval) << c.fields;
    EXPECT_EQ(b.interval.start, b.interval.remaining);
  }
  // One strike per pause: MaxTrigger 1 never repeats.
  Storm("single", std::string("MinInterval = 0.5, MaxInterval = 0.5, Duration = 0.05, RepeatC = 1, ") + kOneBolt);
  hom::HOMItemLightning* sky = Lightning("single");
  int strikes = 0;
  // 210 ticks are 2.1 s. A pause of 0.5 s and a bolt of 0.05 s put the strikes near 0.5, 1.05 and
  // 1.6 s; a fourth would come at about 2.15 s, just after the end.
  for (int i = 0; i < 210; ++i) {
    const size_t before = sky->bolt->effect->GetBolts().size();
    sky->Tick(0.01f);
    if (sky->bolt->effect->GetBolts().size() > before) ++strikes;
  }
  EXPECT_EQ(strikes, 3) << "after 0.5 s, then each 0.5 s after the bolt has gone";
}

TEST_F(LightningTest, TheFlashLayerIsShownExactlyWhileABoltIsUpAndGoesOutWithTheItem) {
  TestItem* flash = AddItem(room_, "flash", 1);
  // Set beforehand, so the layer has to follow the bolt even when it begins in this state.
  flash->TempInvisible = true;
  Storm("flashy", std::string("MinInterval = 0.2, MaxInterval = 0.4, MinTrigger = 1, MaxTrigger = 3, "
                              "Duration = 0.05, RepeatC = 2, FlashLayer = 'flash', ") +
                      kOneBolt);
  hom::HOMItemLightning* sky = Lightning("flashy");
  EXPECT_TRUE(sky->bolt->flashPending);
  sky->Tick(0.0f);
  EXPECT_TRUE(sky->bolt->flashPending) << "looked up at the first tick with time";
  sky->Tick(0.01f);
  ASSERT_EQ(sky->bolt->flashItem, flash);
  // Being taken as a flash layer changes the item's own flags as well as its visibility.
  EXPECT_FALSE(flash->SavesState);
  EXPECT_TRUE(flash->RestoresState);
  EXPECT_FALSE(flash->Active);
  // Both counts must pass ten, or the comparison in the loop could hold merely because a bolt was
  // never up, or never down.
  int up = 0, down = 0;
  for (int i = 0; i < 400; ++i) {
    sky->Tick(0.01f);
    EXPECT_EQ(flash->IsVisible(), BoltUp(sky)) << "tick " << i;
    (BoltUp(sky) ? up : down)++;
  }
  EXPECT_GT(up, 10);
  EXPECT_GT(down, 10);

  // Hidden mid-bolt: the flash goes out and no strike comes while hidden.
  while (!BoltUp(sky)) sky->Tick(0.01f);
  EXPECT_TRUE(flash->IsVisible());
  sky->Visible = false;
  // The flash is put out by the next tick of the hidden item, so Tick must still do that much
  // while Visible is false.
  sky->Tick(0.01f);
  EXPECT_FALSE(flash->IsVisible());
  // Counted after hiding, with the bolt possibly still in the list. An equal count later means
  // that it neither ran out nor was joined by another.
  const size_t bolts = sky->bolt->effect->GetBolts().size();
  // Two seconds are five times the longest pause of 0.4 s, so a timer still running would have
  // struck.
  for (int i = 0; i < 200; ++i) sky->Tick(0.01f);
  EXPECT_EQ(sky->bolt->effect->GetBolts().size(), bolts) << "a hidden item's bolts stand still";
  sky->Visible = true;
  sky->Tick(0.01f);
  // The frozen bolt may go on or end in this tick, so the flash is compared with the bolt and not
  // with a fixed value.
  EXPECT_EQ(flash->IsVisible(), BoltUp(sky));

  // Paused: nothing moves.
  sky->Paused = true;
  const float left = sky->bolt->interval.remaining;
  for (int i = 0; i < 50; ++i) sky->Tick(0.01f);
  // Compared without tolerance, because a paused item must not touch the timer at all.
  EXPECT_EQ(sky->bolt->interval.remaining, left);
}

TEST_F(LightningTest, WithoutBoltsOrSettingsNothingStrikes) {
  TestItem* flash = AddItem(room_, "flash", 1);
  Storm("calm", "MinInterval = 0.01, MaxInterval = 0.02, FlashLayer = 'flash', Bolts = { 'x', 3 }");
  Write("effects/wrongtable.lua", "Storm = { MinInterval = 1 }");
  Storm("nobody", std::string("MinInterval = 0.01, MaxInterval = 0.02, FlashLayer = 'nobody', ") + kOneBolt);
  hom::HOMItemLightning* calm = Lightning("calm");
  EXPECT_TRUE(calm->bolt->bolts.empty()) << "entries that are not tables are skipped";
  // One second against pauses of at most 0.02 s gives many chances to strike, so the lack of a
  // bolt is no accident of timing.
  for (int i = 0; i < 100; ++i) calm->Tick(0.01f);
  EXPECT_FALSE(BoltUp(calm));
  EXPECT_TRUE(flash->IsVisible()) << "a file without bolts leaves the flash layer alone";
  // The controller exists in both cases but its effect stays null, and Tick and Draw have to cope
  // with that.
  for (const char* name : {"missing", "wrongtable"}) {
    hom::HOMItemLightning* none = Lightning(name);
    ASSERT_NE(none->bolt, nullptr);
    EXPECT_EQ(none->bolt->effect, nullptr) << name;
    none->Tick(0.5f);
    none->Draw({0.0f, 0.0f}, {0.0f, 0.0f}, 1.0f);
  }
  // A flash layer that names nobody: strikes without a flash.
  hom::HOMItemLightning* lone = Lightning("nobody");
  int strikes = 0;
  for (int i = 0; i < 100; ++i) {
    lone->Tick(0.01f);
    // Adds up ticks with a bolt up, not separate strikes; any number above zero will do.
    strikes += BoltUp(lone) ? 1 : 0;
  }
  EXPECT_EQ(lone->bolt->flashItem, nullptr);
  EXPECT_GT(strikes, 0);
  // A new file: the old controller's flash goes out and is forgotten.
  hom::HOMItemLightning* flashy = Lightning("calm");
  Storm("flashy", std::string("MinInterval = 0.01, MaxInterval = 0.02, FlashLayer = 'flash', ") + kOneBolt);
  // SetImage takes the same bare name as the layer's param and loads that file into an item
  // already in the room.
  flashy->SetImage("flashy");
  while (!BoltUp(flashy)) flashy->Tick(0.01f);
  EXPECT_TRUE(flash->IsVisible());
  // The file is changed while a bolt is up. The flash must go out without waiting for a tick,
  // since the controller that lit it is being replaced and the new one, having no bolts, does not
  // take up the layer.
  flashy->SetImage("calm");
  EXPECT_FALSE(flash->IsVisible());
  EXPECT_EQ(flashy->bolt->flashItem, nullptr);
}

// ---- the lens

class ZoomTest : public EffectItemsTest {
 protected:
  // The table is shared by all lenses and read by Load, so call this before Lens. A lens finds its
  // row by its param, or by its layer name when it has none, as in "pond[zoom]".
  void Lenses(const std::string& rows) {
    Write("infos/zoom.lua", "Zoom = { " + rows + " }");
    hom::ZoomData::Instance()->Load();
  }
  // renderTargets is set after Init and before the room is activated, so each test chooses the way
  // of drawing for itself.
  hom::HOMItemZoom* Lens(const std::string& layer, int32_t x = 400, int32_t y = 300, int32_t w = 200,
                         int32_t h = 100, bool renderTargets = false) {
    auto* lens = Make<hom::HOMItemZoom>(layer, x, y, w, h);
    if (!lens) return nullptr;
    lens->renderTargets = renderTargets;
    return Place(lens);
  }
  // The lists of items and of other lenses are checked after this event, so place whatever a lens
  // should find before firing it.
  void Activate() { hom::HOMRoomCache::Instance().FireActivated(&room_); }
  static void Pointer(const math::Vec2& at) { input::Mouse::Instance().OnMove(at); }
  // Looks at TempInvisible alone. A lens with UseNoRender works through ExternallyDrawn, which
  // this does not see.
  static bool Hidden(const hom::HOMItem* item) { return item->TempInvisible; }
};

TEST_F(ZoomTest, TheScaleGivesTheCapturedRegionCentredOnTheLens) {
  Lenses(R"({ Name = "double", Scale = { 2, 2 }, Image = "frame.png" },
            { Name = "fallback", Scale = { 0, 0 }, ScaleX = 4, ScaleY = 0.5 },
            { Name = "huge", ScaleX = 40, ScaleY = 0.01 })");
  hom::HOMItemZoom* lens = Lens("pond[zoom:double]");
  ASSERT_NE(lens, nullptr);
  ASSERT_NE(lens->zoom, nullptr);
  EXPECT_EQ(lens->GetTypeName(), "zoom");
  EXPECT_TRUE(lens->NeedsRenderPass());
  EXPECT_FALSE(lens->CountsForRoomBounds());
  EXPECT_EQ(lens->GetKindId(), lens->zoom.get());
  const math::Vec2 captured = lens->zoom->GetCaptureSize();
  EXPECT_NEAR(captured.x * kW, 100.0f, 0.01f);
  EXPECT_NEAR(captured.y * kH, 50.0f, 0.01f);
  // The offset centres the region in the lens: 400 + (200 - 100) / 2 = 450 across and 300 + (100 -
  // 50) / 2 = 325 down.
  const math::Vec2 from = lens->GetCaptureOffset();
  EXPECT_NEAR(from.x * kW, 450.0f, 0.01f) << "the 100 x 50 region at the centre of 400..600";
  EXPECT_NEAR(from.y * kH, 325.0f, 0.01f) << "and of 300..400";
  EXPECT_EQ(lens->zoom->GetDestinationSize(), lens->Size);

  struct Case {
    const char* layer;
    float sx, sy;
  };
  // A Scale of zeros gives way to ScaleX and ScaleY, so 4 and 0.5 capture 50 x 200 pixels. Values
  // out of range are held at 16 and 0.1, so 40 and 0.01 capture 12.5 x 1000.
  for (const Case& c : {Case{"a[zoom:fallback]", 4.0f, 0.5f}, Case{"b[zoom:huge]", 16.0f, 0.1f}}) {
    hom::HOMItemZoom* other = Lens(c.layer);
    ASSERT_NE(other->zoom, nullptr) << c.layer;
    EXPECT_NEAR(other->zoom->GetCaptureSize().x * kW, 200.0f / c.sx, 0.01f) << c.layer;
    EXPECT_NEAR(other->zoom->GetCaptureSize().y * kH, 100.0f / c.sy, 0.01f) << c.layer;
  }

  testing_util::LogCapture log;
  hom::HOMItemZoom* missing = Lens("ghostlens[zoom:nowhere]");
  EXPECT_EQ(missing->zoom, nullptr);
  EXPECT_TRUE(log.Contains("nowhere entry doesn't exist in infos/zoom.lua"));
  // A lens without a row has no zoom object, so both calls must manage with a null one.
  missing->Tick(0.1f);
  missing->Draw({}, {}, 1.0f);
  missing->Active = true;
  EXPECT_TRUE(missing->HitTest(missing->GetCenter(true))) << "the base hit test still applies";
}

TEST_F(ZoomTest, WithRenderTargetsHiddenItemsShowOnlyInTheLensAndHideItemsOnlyOutsideIt) {
  // The two lists are opposites: HiddenItems show in the lens view alone, HideItems vanish from
  // it. Each also names an item the room does not have.
  Lenses(R"({ Name = "pond", Scale = { 2, 2 }, HiddenItems = "koi, ghost", HideItems = "reeds, nobody" })");
  TestItem* koi = AddItem(room_, "koi", 2, {0.3f, 0.4f}, {0.05f, 0.05f});
  TestItem* reeds = AddItem(room_, "reeds", 2, {0.35f, 0.45f}, {0.05f, 0.05f});
  testing_util::LogCapture log;
  hom::HOMItemZoom* lens = Lens("pond[zoom]", 400, 300, 200, 100, true);
  Activate();
  EXPECT_TRUE(log.Contains("Hidden item named 'ghost' not found in room now, added to pending list"));
  EXPECT_TRUE(log.Contains("Item named 'nobody' was not found in room! Item will not hide."));
  // A name that was not found leaves no null entry behind. The missing hidden item is kept as
  // pending, while the missing item to hide is given up.
  ASSERT_EQ(lens->hiddenItems, (std::vector<hom::HOMItem*>{koi}));
  ASSERT_EQ(lens->hideItems, (std::vector<hom::HOMItem*>{reeds}));
  EXPECT_TRUE(Hidden(koi));
  EXPECT_FALSE(Hidden(reeds));
  lens->Tick(0.01f);
  EXPECT_TRUE(koi->Borrowed) << "kept ticking while hidden";
  // The pointer changes nothing with render targets.
  Pointer({0.31f, 0.41f});
  lens->Tick(0.01f);
  EXPECT_TRUE(Hidden(koi));
  // The two calls bracket a capture: true swaps both groups for the lens view and false swaps them
  // back, so each true needs its false before the room is drawn.
  lens->ShowLensView(true);
  EXPECT_FALSE(Hidden(koi));
  EXPECT_TRUE(Hidden(reeds));
  lens->ShowLensView(false);
  EXPECT_TRUE(Hidden(koi));
  EXPECT_FALSE(Hidden(reeds));

  // A hidden item a script makes later is hidden as soon as its Init ends.
  auto* ghost = new TestItem(&room_);
  room_.GetItems().Add(ghost);
  // The item joins the room before it has a name, so it can be matched only once Init has run.
  // "Ghost" answers to the pending "ghost", which shows that case does not matter.
  ghost->Init("Ghost", "", 10, 10, 20, 20, 3, "");
  EXPECT_TRUE(Hidden(ghost));
  EXPECT_TRUE(ghost->Borrowed);
  EXPECT_EQ(lens->hiddenItems.back(), ghost);
  auto* other = new TestItem(&room_);
  room_.GetItems().Add(other);
  other->Init("other", "", 10, 10, 20, 20, 3, "");
  EXPECT_FALSE(Hidden(other));
  // Deleted items leave the lists.
  room_.GetItems().Remove(ghost, true);
  EXPECT_EQ(lens->hiddenItems, (std::vector<hom::HOMItem*>{koi}));
}

TEST_F(ZoomTest, WithoutRenderTargetsTheLensShowsAHiddenItemWhileThePointerIsOverIt) {
  Lenses(R"({ Name = "pond", HiddenItems = "koi", HideItems = "reeds" })");
  TestItem* koi = AddItem(room_, "koi", 2, {0.3f, 0.4f}, {0.05f, 0.05f});
  TestItem* reeds = AddItem(room_, "reeds", 2, {0.5f, 0.4f}, {0.05f, 0.05f});
  hom::HOMItemZoom* lens = Lens("pond[zoom]", 400, 300, 200, 100, false);
  Activate();
  lens->Tick(0.01f);
  EXPECT_TRUE(Hidden(koi));
  // Koi covers 0.3 to 0.35 across and 0.4 to 0.45 down, so this point lies on it.
  Pointer({0.32f, 0.42f});
  lens->Tick(0.01f);
  EXPECT_FALSE(Hidden(koi)) << "shown under the pointer";
  Pointer({0.9f, 0.9f});
  lens->Tick(0.01f);
  EXPECT_TRUE(Hidden(koi)) << "and hidden again when it leaves";
  EXPECT_FALSE(Hidden(reeds));
  // In the lens view an item to hide goes only while the pointer is on it.
  lens->ShowLensView(true);
  EXPECT_FALSE(Hidden(reeds));
  Pointer({0.52f, 0.42f});
  lens->ShowLensView(true);
  EXPECT_TRUE(Hidden(reeds));
  // The pointer has not left the reeds, yet they come back: leaving the lens view restores them
  // wherever it is.
  lens->ShowLensView(false);
  EXPECT_FALSE(Hidden(reeds));
}

TEST_F(ZoomTest, UseNoRenderLeavesHiddenItemsUndrawnButHitAndTheLensNeverHit) {
  Lenses(R"({ Name = "pond", UseNoRender = true, HiddenItems = "koi, late", HideItems = "reeds" })");
  TestItem* koi = AddItem(room_, "koi", 2, {0.3f, 0.4f}, {0.05f, 0.05f});
  TestItem* reeds = AddItem(room_, "reeds", 2, {0.5f, 0.4f}, {0.05f, 0.05f});
  hom::HOMItemZoom* lens = Lens("pond[zoom]", 400, 300, 200, 100, true);
  EXPECT_FALSE(lens->firstTick);
  EXPECT_FALSE(lens->HitTest(lens->GetCenter(true)));
  Activate();
  // ExternallyDrawn takes the place of TempInvisible here, which keeps the item undrawn in the
  // room but still open to hits.
  EXPECT_TRUE(koi->ExternallyDrawn);
  EXPECT_FALSE(Hidden(koi));
  EXPECT_TRUE(koi->HitTest({0.32f, 0.42f})) << "hit while not drawn";
  lens->ShowLensView(true);
  EXPECT_FALSE(koi->ExternallyDrawn);
  EXPECT_TRUE(reeds->ExternallyDrawn);
  lens->ShowLensView(false);
  EXPECT_FALSE(reeds->ExternallyDrawn);
  auto* late = new TestItem(&room_);
  room_.GetItems().Add(late);
  late->Init("late", "", 10, 10, 20, 20, 3, "");
  // An item made later gets the same flag as those found at activation, not the TempInvisible of
  // the other mode.
  EXPECT_TRUE(late->ExternallyDrawn);
  EXPECT_FALSE(Hidden(late));
  room_.GetItems().Remove(late, true);
}

TEST_F(ZoomTest, WhileOneLensCapturesTheOthersAreHiddenAndComeBackAsTheyWere) {
  Lenses(R"({ Name = "left" }, { Name = "right" }, { Name = "third" })");
  hom::HOMItemZoom* left = Lens("left[zoom]", 100, 100, 100, 100, true);
  hom::HOMItemZoom* right = Lens("right[zoom]", 400, 100, 100, 100, true);
  hom::HOMItemZoom* third = Lens("third[zoom]", 700, 100, 100, 100, true);
  // Hidden before any capture, so the lens has to remember each state and cannot simply show all
  // the others afterwards.
  third->TempInvisible = true;
  Activate();
  // Each lens lists the others in room order and leaves itself out.
  EXPECT_EQ(left->otherZooms, (std::vector<hom::HOMItem*>{right, third}));
  EXPECT_EQ(right->otherZooms, (std::vector<hom::HOMItem*>{left, third}));
  // No real capture runs here, so the flag that marks the capturing lens is set and cleared by
  // hand around the change of view.
  left->rendering = true;
  left->ShowLensView(true);
  EXPECT_TRUE(Hidden(right));
  EXPECT_TRUE(Hidden(third));
  left->ShowLensView(false);
  left->rendering = false;
  EXPECT_FALSE(Hidden(right)) << "shown again after the capture";
  EXPECT_TRUE(Hidden(third)) << "and a hidden one stays hidden";
  EXPECT_FALSE(Hidden(left));
  // A lens that goes leaves the others' lists.
  room_.GetItems().Remove(third, true);
  EXPECT_EQ(left->otherZooms, (std::vector<hom::HOMItem*>{right}));
}

}  // namespace

}  // namespace room_test
