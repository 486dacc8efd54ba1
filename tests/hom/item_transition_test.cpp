// The item transitions: the manager's walk (starts inside a tick, starts
// during removal, Stop against Finish, the popup freeze), the registry's
// fallback and the bracketed picture in both start forms, FindActive, the
// flying picture's pop and flight (sampled at a quarter and three quarters)
// with its arc, spin, clamp and icon choice, and the framework's kinds on a
// room with its items and the player's inventory.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/fake_clock.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "gfx/dx9_graphics.h"
#include "gfx/dx9_surface.h"
#include "gfx/gfx_fixture.h"
#include "hom/core/hom_data_hooks.h"
#include "hom/data/item_data.h"
#include "hom/fx/hom_fx_answers.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/fx/hom_item_transition_kinds.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_interaction_queue.h"
#include "hom/play/room/hom_layout.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_progress_answers.h"
#include "overlay_fakes.h"
#include "platform/gfx/recording_device.h"
#include "res/resman.h"
#include "room_fixture.h"
#include "tools/png_file.h"

namespace transition_test {

namespace {

using hom::HOMItemTransition;
using hom::HOMItemTransitionManager;
using room_test::Journal;
using room_test::TestItem;
using room_test::TestRoom;

// Two small probe kinds and the framework's own kinds are started through the transition manager,
// which ticks, draws, finishes and deletes them. The probes write their life to the shared
// journal, so the tests can check order as well as outcome, and the flying picture is checked by
// asking for its computed frame at chosen times. Found texts are collected by the room and the
// inventory is read directly. These records give each case its shape, such as the coin limited to
// one and the shell that is added to the inventory as a pearl.
constexpr const char* kItems = R"(Items = {
  { Name = "key", IsInventory = true, IsVisible = true, IsActive = true, ShowFindMessage = true },
  { Name = "coin", IsInventory = true, IsVisible = true, IsActive = true, MaxQuantity = 1, ShowFindMessage = true },
  { Name = "lamp", IsVisible = true, IsActive = true },
  { Name = "shell", IsInventory = true, AddInventory = "pearl", IsVisible = true, IsActive = true },
  { Name = "pearl", IsInventory = true, UseIndexedIcon = true },
  { Name = "gear", IsVisible = true, IsActive = true, Connections = "clock" },
})";

// A room that writes down its found texts and messages.
class FoundRoom : public TestRoom {
 public:
  // The base is not called, so a found text leaves its name in the list and nothing else.
  void ShowFoundText(const std::string& name) override { found.push_back(name); }
  std::vector<std::string> found;
};

// A kind that writes down its life and can start another from its tick or
// from its destruction.
class Probe : public HOMItemTransition {
 public:
  explicit Probe(std::string n) : name(std::move(n)) {}
  // Runs while the manager is removing this transition, so a start made here reaches the manager
  // in the middle of its walk.
  ~Probe() override {
    Journal().push_back("delete " + name);
    if (!startOnDelete.empty()) {
      hom::ItemTransitionRequest r;
      r.spec = startOnDelete;
      r.info = info;
      HOMItemTransitionManager::Instance().Start(r);
    }
  }
  void Tick(float dt) override {
    Journal().push_back("tick " + name);
    if (!startOnTick.empty()) {
      hom::ItemTransitionRequest r;
      r.spec = startOnTick;
      r.info = info;
      // Cleared before Start, so that the probe starts its follower once and not again on its next
      // tick.
      startOnTick.clear();
      HOMItemTransitionManager::Instance().Start(r);
    }
    // The base tick advances the timer that ends the transition. Without it a probe would outlive
    // its second.
    HOMItemTransition::Tick(dt);
  }
  void Render(const math::Vec2&, float) override { Journal().push_back("draw " + name); }
  void OnFinish() override { Journal().push_back("finish " + name); }
  std::string GetName() const override { return name; }
  std::string name;
  std::string startOnTick;
  std::string startOnDelete;
};

// The factory takes a plain function with a fixed signature, so a test passes its wishes to the
// next probe through these globals.
std::string gNextOnTick;
std::string gNextOnDelete;
bool gUnderPopups = false;

// The name is a template argument, so that each instance is a separate function of the type the
// factory expects.
template <const char* Name>
HOMItemTransition* MakeProbe(const hom::ItemInfo* info, hom::HOMRoom* owner) {
  auto* p = new Probe(Name);
  p->info = info;
  p->owner = owner;
  p->startOnTick = gNextOnTick;
  p->startOnDelete = gNextOnDelete;
  // Unlike the two names, this flag is not cleared here. It holds for later probes until TearDown
  // resets it.
  p->runsUnderPopups = gUnderPopups;
  // Used up by this probe. Otherwise a follower called "second" would inherit the wish and start
  // one more from its own tick or destruction.
  gNextOnTick.clear();
  gNextOnDelete.clear();
  return p;
}
// Named arrays with static storage, because a string literal cannot be a template argument.
constexpr char kFirst[] = "first";
constexpr char kSecond[] = "second";

void OnStarted(HOMItemTransition* t, void*, intptr_t) { Journal().push_back("started " + t->GetName()); }
void OnFinished(HOMItemTransition* t, void*, intptr_t) { Journal().push_back("ended " + t->GetName()); }
// The done callback writes another word than the finished event does, so the journal shows which
// of the two ran.
void OnDone(HOMItemTransition* t, void*) { Journal().push_back("callback " + t->GetName()); }

// The records' names, which the icon names are made of.
class RecordNames : public hom::HOMDataHooks {
 public:
  std::string ItemRecordName(const hom::ItemInfo* record) override { return record ? record->name : ""; }
};

class TransitionTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    gfx_test::ResetRendererState();
    // The clock and the host are in place before the graphics object is created and initialised.
    platform::SetClock(&clock_);
    Graphics::SetHost(&host_);
    res::ResMan::Instance().Clear();
    DX9Surface::ForgetFormatsRegistered();
    DX9Surface::SetPow2Only(true);
    auto system = platform::gfx::CreateRecordingSystem({});
    graphics_ = new Dx9Graphics(std::move(system));
    Graphics::SetInstance(graphics_);
    graphics_->RegisterImageFormats();
    // Sizes on screen are fractions of this base, so the 64 pixel wide picture measures 64 / 1366,
    // about 0.047.
    host_.baseWidth = 1366;
    host_.baseHeight = 768;
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(1366, 768, false));
    graphics_->ResetRenderStates();
    ui::UISprite::SkipImageLoading = false;

    // The base fixture is set up after the display is open, and the services and the item table
    // follow it.
    RoomTest::SetUp();
    store_ = std::make_unique<data_test::KeywordStore>(folder_.Path());
    hom::HOMProgressServices::Install(&progress_);
    hom::HOMProgressHooks::Install(&progressHooks_);
    hom::HOMFxServices::Install(&fx_);
    Write("infos/items.lua", kItems);
    input::Mouse::Instance().ResetState();
    // 64 x 32 pixels, opaque.
    ASSERT_TRUE(tools::WritePng("pic.png", std::vector<uint32_t>(64 * 32, 0xFFFFFFFFu), 64, 32));
    hom::HOMDataHooks::Install(&names_);
    // this is the key under which TearDown removes both listeners again.
    HOMItemTransitionManager::Instance().startedEvent.Subscribe(this, &OnStarted);
    HOMItemTransitionManager::Instance().finishedEvent.Subscribe(this, &OnFinished);
    hom::HOMTransitionFactory::Instance().Add("first", nullptr, &MakeProbe<kFirst>, true);
    hom::HOMTransitionFactory::Instance().Add("second", nullptr, &MakeProbe<kSecond>, true);
  }
  void TearDown() override {
    // First of all, while the listeners and the services that end work may call are still
    // installed.
    HOMItemTransitionManager::Instance().Stop(nullptr, nullptr);
    HOMItemTransitionManager::Instance().startedEvent.Unsubscribe(this);
    HOMItemTransitionManager::Instance().finishedEvent.Unsubscribe(this);
    gUnderPopups = false;
    ::HOMPopupManager::Destroy();
    hom::HOMInteractionQueue::Instance().Clear();
    hom::HOMDragItem::Destroy();
    hom::HOMInventory::ResetDefault();
    // The uninstalled objects are members of this fixture and are destroyed after TearDown, so the
    // global slots must let go of them here.
    hom::HOMFxServices::Uninstall(&fx_);
    hom::HOMDataHooks::Uninstall(&names_);
    hom::HOMProgressHooks::Uninstall(&progressHooks_);
    hom::HOMProgressServices::Uninstall(&progress_);
    input::Mouse::Instance().ResetState();
    hom::HOMInventory::ForgetSlotCount();
    store_.reset();
    RoomTest::TearDown();
  }
  ~TransitionTest() override {
    // Resources are released while the graphics object they were loaded with still exists.
    res::ResMan::Instance().Clear();
    Graphics::Destroy();
    DX9Surface::ForgetFormatsRegistered();
    // host_ and clock_ are destroyed after this body ends, so the globals pointing to them are
    // cleared first.
    Graphics::SetHost(nullptr);
    platform::SetClock(nullptr);
    gfx_test::ResetRendererState();
  }

  TestItem* Item(hom::HOMRoom& room, const std::string& name, math::Vec2 pos, math::Vec2 size = {0.1f, 0.1f}) {
    TestItem* item = AddItem(room, name, 10, pos, size);
    // Looked up by name, so a name missing from kItems would give the item no usable record. The
    // default size of 0.1 puts the centre 0.05 past pos.
    item->Info = hom::ItemData::Instance()->Find(name);
    item->Image = "pic.png";
    return item;
  }
  const hom::ItemInfo* Info(const std::string& name) { return hom::ItemData::Instance()->Find(name); }
  hom::HOMInventory& Inventory() { return *hom::HOMInventory::Instance(); }
  HOMItemTransitionManager& M() { return HOMItemTransitionManager::Instance(); }
  HOMItemTransition* StartInfo(const std::string& spec, const std::string& record, hom::HOMRoom* room = nullptr) {
    hom::ItemTransitionRequest r;
    r.spec = spec;
    r.info = Info(record);
    r.owner = room;
    return M().Start(r);
  }
  // Ticks the manager in steps of dt for the time given.
  void Run(float seconds, float dt = 0.05f) {
    // The margin absorbs rounding in the summed steps: Run(1.05f) makes 21 ticks of 0.05 and not a
    // 22nd.
    for (float t = 0.0f; t < seconds - 0.0001f; t += dt) M().Tick(dt);
  }

  platform::FakeClock clock_;
  gfx_test::TestHost host_;
  Dx9Graphics* graphics_ = nullptr;
  gfx_test::WorkingFolder cwd_;
  testing_util::TempDir folder_;
  std::unique_ptr<data_test::KeywordStore> store_;
  data_test::Policy policy_;
  hom::HOMProgressAnswers progress_;
  hom::HOMProgressHookAnswers progressHooks_;
  hom::HOMFxAnswers fx_;
  RecordNames names_;
};

// ---------------------------------------------------------------- the manager

TEST_F(TransitionTest, AStartInsideATickIsTickedThatFrameAndOneDuringRemovalWaitsForTheWalkToEnd) {
  // Taken by "first" when it is made and cleared there, so "second" starts nothing itself.
  gNextOnTick = "second";
  StartInfo("first", "key");
  Journal().clear();
  M().Tick(0.1f);
  EXPECT_EQ(Lines("tick"), (std::vector<std::string>{"tick first", "tick second"}))
      << "the list is walked by index: the new one is ticked in the same frame";
  EXPECT_EQ(M().Running().size(), 2u);

  M().Stop(nullptr, nullptr);
  Journal().clear();
  gNextOnDelete = "second";
  HOMItemTransition* first = StartInfo("first", "key");
  // Shorter than the tick of 0.1 below, so the probe runs out, is removed and starts "second" from
  // its destructor, all within one Tick.
  first->timer.Start(0.05f);
  M().Tick(0.1f);
  EXPECT_EQ(Lines("delete"), std::vector<std::string>{"delete first"});
  ASSERT_EQ(M().Running().size(), 1u) << "the start made while removing is appended after the walk";
  EXPECT_EQ(M().Running()[0]->GetName(), "second");
  EXPECT_FALSE(M().IsActiveFor(static_cast<const HOMItemTransition*>(first)));
  EXPECT_TRUE(M().IsActiveFor(static_cast<const HOMItemTransition*>(M().Running()[0])));
}

TEST_F(TransitionTest, StopRunsTheEndWorkWithoutTheCallbackOrTheEventWhileFinishAndTheTimerRunAll) {
  HOMItemTransition* t = StartInfo("first", "key");
  t->doneCallback = &OnDone;
  EXPECT_EQ(Lines("started"), std::vector<std::string>{"started first"});
  Journal().clear();
  M().Stop(nullptr, nullptr);
  // The whole journal is compared, so a "callback" or "ended" line would fail this as well.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"finish first", "delete first"}));
  EXPECT_FALSE(M().IsBusy());

  t = StartInfo("first", "key");
  t->doneCallback = &OnDone;
  Journal().clear();
  // The steps add up to just over the 1 s timer, so this end comes from the timer and not from
  // Stop.
  Run(1.05f);
  EXPECT_EQ(Lines("finish"), std::vector<std::string>{"finish first"}) << "the 1 s timer ran out";
  EXPECT_EQ(Lines("callback"), std::vector<std::string>{"callback first"});
  EXPECT_EQ(Lines("ended"), std::vector<std::string>{"ended first"});

  FoundRoom room;
  FoundRoom other;
  StartInfo("first", "key", &room);
  StartInfo("second", "key", &other);
  Journal().clear();
  // A room given to Stop limits it to the transitions that room owns. The one owned by other keeps
  // running.
  M().Stop(&room, nullptr);
  EXPECT_EQ(Lines("finish"), std::vector<std::string>{"finish first"}) << "only the room's own";
  ASSERT_EQ(M().Running().size(), 1u);
}

TEST_F(TransitionTest, AnOpenPopupFreezesAFlightUnlessItRunsUnderPopups) {
  StartInfo("first", "key");
  // Set between the two starts, so it applies to "second" and not to "first".
  gUnderPopups = true;
  StartInfo("second", "key");
  auto* overlay = new overlay_test::TestOverlay("cover");
  ::HOMPopupManager::Instance().AddOverlay(overlay, false, "", "", "");
  ::HOMPopupManager::Instance().Tick(0.01f);
  Journal().clear();
  M().Tick(0.1f);
  M().Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Lines("tick"), std::vector<std::string>{"tick second"});
  EXPECT_EQ(Lines("draw second"), std::vector<std::string>{"draw second"});
  EXPECT_TRUE(Lines("draw first").empty());
  EXPECT_FLOAT_EQ(M().Running()[0]->timer.remaining, 1.0f) << "the frozen one did not advance";
  ::HOMPopupManager::Destroy();
  Journal().clear();
  M().Tick(0.1f);
  EXPECT_EQ(Lines("tick"), (std::vector<std::string>{"tick first", "tick second"}));
}

TEST_F(TransitionTest, AnUnknownKindIsTheDefaultAndTheBracketedPictureIsTheParametersInBothForms) {
  FoundRoom room;
  TestItem* lamp = Item(room, "lamp", {0.4f, 0.4f});
  // The text before the bracket selects the kind and the text inside becomes params, which here
  // also serves as the picture's name.
  HOMItemTransition* t = M().StartForItem("found_item[pic.png]", lamp, &room, nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_NE(dynamic_cast<hom::HOMItemTransitionFound*>(t), nullptr);
  EXPECT_EQ(t->params, "pic.png");
  EXPECT_EQ(t->GetName(), "pic.png") << "the picture's name";
  t = M().StartForItem("found_item", Item(room, "gear", {0.1f, 0.1f}), &room, nullptr);
  EXPECT_EQ(t->params, "");

  // An unknown kind loses only its name: the bracketed picture still reaches the default kind.
  t = StartInfo("no_such_kind[pic.png]", "key");
  ASSERT_NE(t, nullptr);
  EXPECT_NE(dynamic_cast<hom::HOMItemTransitionGoInv*>(t), nullptr) << "the default kind";
  EXPECT_EQ(t->params, "pic.png");
  hom::ItemTransitionRequest r;
  r.spec = "go_inv[pic.png]";
  r.info = Info("key");
  r.count = 3;
  t = M().Start(r);
  EXPECT_EQ(t->params, "pic.png");
  EXPECT_EQ(t->count, 3);

  testing_util::LogCapture log;
  // The form for items needs an item. Without one it logs the assert, returns null and starts
  // nothing.
  EXPECT_EQ(M().StartForItem("go_inv", nullptr, &room, nullptr), nullptr);
  EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---"));
}

TEST_F(TransitionTest, FindActiveMatchesTheItemItsRecordTheInventoryNameAndAConnectedItem) {
  FoundRoom room;
  TestItem* gear = Item(room, "gear", {0.1f, 0.1f});
  TestItem* lamp = Item(room, "lamp", {0.4f, 0.4f});
  TestItem* clock = Item(room, "lamp", {0.7f, 0.4f});
  // The item keeps the lamp's record and takes another name. It can therefore match gear's
  // Connections by name alone, while the real lamp with the same record does not.
  clock->Name = "clock";
  EXPECT_FALSE(M().FindActive(nullptr, nullptr, nullptr, nullptr)) << "nothing asked";
  M().StartForItem("found_item[pic.png]", gear, &room, nullptr);
  // The shell's record names pearl as what goes into the inventory, so a search for the pearl's
  // record finds this transition.
  StartInfo("first", "shell");
  EXPECT_TRUE(M().IsActiveFor(gear));
  EXPECT_FALSE(M().IsActiveFor(lamp));
  EXPECT_TRUE(M().FindActive(nullptr, Info("gear"), nullptr, nullptr)) << "the item's record";
  EXPECT_TRUE(M().FindActive(nullptr, Info("pearl"), nullptr, nullptr)) << "the record's inventory name";
  EXPECT_FALSE(M().FindActive(nullptr, Info("key"), nullptr, nullptr));
  EXPECT_TRUE(M().FindActive(nullptr, nullptr, clock, nullptr)) << "gear lists clock among its connections";
  EXPECT_FALSE(M().FindActive(nullptr, nullptr, lamp, nullptr));
  std::vector<HOMItemTransition*> all;
  // A transition matching one of the criteria is enough: gear matches the first and pearl the
  // second, and both are collected.
  EXPECT_TRUE(M().FindActive(gear, Info("pearl"), nullptr, &all));
  EXPECT_EQ(all.size(), 2u);

  EXPECT_TRUE(M().IsActiveForEntry("SHELL", 0, nullptr, nullptr, true)) << "by name, any case";
  EXPECT_FALSE(M().IsActiveForEntry("shell", 0, nullptr, nullptr, false));
  // The name "x" matches nothing, so this hit must come from the record and the next one from the
  // item. The second argument selects which of them is compared.
  EXPECT_TRUE(M().IsActiveForEntry("x", 1, Info("gear"), nullptr, false));
  EXPECT_TRUE(M().IsActiveForEntry("x", 2, nullptr, clock, false));
  EXPECT_FALSE(M().IsActiveForEntry("x", 2, nullptr, lamp, false));
}

// ---------------------------------------------------------------- the flying picture

// A picture kind with its tuning answers open to the test.
class Tuned : public hom::HOMItemTransitionGenSprite {
 public:
  float GetArcHeight() const override { return arc; }
  int32_t GetSpinCount() const override { return spins; }
  // With both answers at 0 the picture flies a straight line without turning.
  float arc = 0.0f;
  int32_t spins = 0;
};

TEST_F(TransitionTest, ThePicturePopsInPlaceThenFliesTheLineSampledAtAQuarterAndThreeQuarters) {
  Tuned t;
  // The last two arguments are the pop's and the flight's lengths in seconds, 0.7 each.
  t.SetUp("pic.png", {0.2f, 0.3f}, {0.6f, 0.7f}, 0.7f, 0.7f);
  ASSERT_TRUE(t.sprite.HasImage());
  const math::Vec2 image = t.imageSize;
  EXPECT_NEAR(image.x, 64.0f / 1366.0f, 1e-5f);
  struct Sample {
    float elapsed;
    math::Vec2 centre;
    float grow;  // times the picture's size
  };
  const float s25 = std::sin(0.25f * 3.14159f);
  // The growth is 1 + 0.6 * sin(pi * p), with p the progress of the current phase: about 1.42 at a
  // quarter and at three quarters, and 1.6 in the middle. The flight runs the same curve again
  // while the centre moves, at a quarter from 0.2 to 0.2 + 0.25 * 0.4 = 0.3.
  const Sample samples[] = {
      {0.0f, {0.2f, 0.3f}, 1.0f},
      {0.175f, {0.2f, 0.3f}, 1.0f + 0.6f * s25},
      {0.35f, {0.2f, 0.3f}, 1.6f},
      {0.525f, {0.2f, 0.3f}, 1.0f + 0.6f * s25},
      {0.7f + 0.175f, {0.3f, 0.4f}, 1.0f + 0.6f * s25},
      {0.7f + 0.525f, {0.5f, 0.6f}, 1.0f + 0.6f * s25},
  };
  float at = 0.0f;
  for (const Sample& s : samples) {
    // The pop's last step ends the pop alone; the flight starts the frame after.
    if (at < 0.7f && s.elapsed > 0.7f) {
      // From 0.525 this steps 0.1751 s, just past the end of the pop. The excess is not carried
      // into the flight, so the next step of 0.175 s is a quarter of 0.7.
      t.Tick(0.7f - at + 0.0001f);
      at = 0.7f;
    }
    t.Tick(s.elapsed - at);
    at = s.elapsed;
    const hom::TransitionSpriteFrame f = t.ComputeFrame({0.0f, 0.0f}, 1.0f);
    ASSERT_TRUE(f.visible) << s.elapsed;
    EXPECT_NEAR(f.centre.x, s.centre.x, 2e-3f) << s.elapsed;
    EXPECT_NEAR(f.centre.y, s.centre.y, 2e-3f) << s.elapsed;
    EXPECT_NEAR(f.size.x, image.x * s.grow, 2e-4f) << s.elapsed;
    EXPECT_FLOAT_EQ(f.angle, 0.0f);
  }
  // The flight stood at 0.525 s, and 0.3 s more takes it past its 0.7 s.
  t.Tick(0.3f);
  EXPECT_TRUE(t.finished);
  EXPECT_FALSE(t.ComputeFrame({0.0f, 0.0f}, 1.0f).visible) << "nothing once the flight is over";
}

TEST_F(TransitionTest, AnArcBendsTheFlightSidewaysAndASpinTurnsItWithTheFlightsProgress) {
  Tuned t;
  t.arc = 0.5f;
  t.spins = 2;
  // A pop length of 0 leaves the delay out, and with a flight of 1 s the ticks below are the
  // progress itself.
  t.SetUp("pic.png", {0.2f, 0.5f}, {0.6f, 0.5f}, 0.0f, 1.0f);
  EXPECT_FALSE(t.hasDelay);
  t.Tick(0.25f);
  hom::TransitionSpriteFrame f = t.ComputeFrame({0.0f, 0.0f}, 1.0f);
  // d = (0.4, 0): the normal is (0, -1); arc = n x (0.5 x 0.4 x sin(pi/4)).
  const float lift = 0.5f * 0.4f * std::sin(0.25f * 3.14159f);
  EXPECT_NEAR(f.centre.x, 0.3f, 1e-4f);
  EXPECT_NEAR(f.centre.y, 0.5f + lift, 1e-4f) << "position - arc: the arc runs against the normal";
  // The angle is spins * progress * 360 and is not wrapped: 180 degrees here and 540 at three
  // quarters.
  EXPECT_NEAR(f.angle, 2 * 0.25f * 360.0f, 0.01f);
  t.Tick(0.5f);
  f = t.ComputeFrame({0.1f, 0.0f}, 2.0f);
  EXPECT_NEAR(f.centre.x, (0.5f - 0.1f) * 2.0f, 1e-4f) << "the view offset and scale";
  // The lift is the same at three quarters as at a quarter, because the sine is symmetric about
  // the middle of the flight. It comes to about 0.141.
  EXPECT_NEAR(f.centre.y, (0.5f + lift) * 2.0f, 1e-4f);
  EXPECT_NEAR(f.angle, 2 * 0.75f * 360.0f, 0.01f);
}

TEST_F(TransitionTest, AFlightEndingAtTheScreensEdgeIsClampedOnScreenAtZoomOneOnly) {
  FoundRoom room;
  TestItem* lamp = Item(room, "lamp", {0.4f, 0.4f});
  Tuned near;
  near.SetUp("pic.png", {0.5f, 0.5f}, {0.999f, 0.999f}, 0.7f, 0.7f);
  // The clamp keeps the whole picture visible, so its centre stays half a picture from the edge.
  // In x that is 32 / 1366, about 0.023, and 0.999 becomes about 0.977.
  const math::Vec2 half = near.imageSize * 0.5f;
  EXPECT_NEAR(near.endPos.x, 1.0f - half.x, 1e-6f);
  EXPECT_NEAR(near.endPos.y, 1.0f - half.y, 1e-6f);
  Tuned low;
  low.SetUp("pic.png", {0.5f, 0.5f}, {0.0f, 0.0f}, 0.7f, 0.7f);
  EXPECT_NEAR(low.endPos.x, half.x, 1e-6f) << "the lower bound";

  room.zoom = 2.0f;
  Tuned zoomed;
  // The zoom is read through the item's room, so the item has to be set before SetUp.
  zoomed.item = lamp;
  zoomed.SetUp("pic.png", {0.5f, 0.5f}, {0.999f, 0.999f}, 0.7f, 0.7f);
  EXPECT_FLOAT_EQ(zoomed.zoom, 2.0f);
  EXPECT_FLOAT_EQ(zoomed.endPos.x, 0.999f) << "another zoom is not clamped";

  testing_util::LogCapture log;
  Tuned missing;
  missing.SetUp("nothing.png", {0.5f, 0.5f}, {0.6f, 0.6f}, 0.7f, 0.7f);
  EXPECT_TRUE(log.Contains("Failed to create sprite 'nothing.png' for transition fx!!"));
}

TEST_F(TransitionTest, FlyingPicturesAreLargeInventoryIconsOfTheBaseRecord) {
  Tuned t;
  t.info = Info("key");
  bool icon = false;
  EXPECT_EQ(t.GetSpriteName(&icon), "icon_key_lg");
  EXPECT_TRUE(icon);
  // The shell adds a pearl, so the icon is the pearl's. That record has UseIndexedIcon, which puts
  // the count 1 at the end of the name.
  t.info = Info("shell");
  EXPECT_EQ(t.GetSpriteName(&icon), "icon_pearl_lg_1") << "the base record's counted icon";
}

// ---------------------------------------------------------------- the kinds

TEST_F(TransitionTest, GoInvAddsAtOnceAndAnnouncesTheArrivalAfterAPopAndAFlightToTheDefaultPoint) {
  FoundRoom room;
  TestItem* key = Item(room, "key", {0.4f, 0.4f});
  HOMItemTransition* t = M().StartForItem("go_inv", key, &room, nullptr);
  auto* g = dynamic_cast<hom::HOMItemTransitionGoInv*>(t);
  ASSERT_NE(g, nullptr);
  ASSERT_NE(Inventory().FindEntry("key"), nullptr) << "in the inventory from the start";
  EXPECT_EQ(Inventory().FindEntry("key")->arriving, 1) << "but not shown while it flies";
  // Hiding the item is queued on the item and not done by Start, so its action queue has to be
  // ticked for it to vanish.
  for (int i = 0; i < 20; ++i) key->TickQueuedActions(0.1f);
  EXPECT_FALSE(key->Visible) << "the hide action ran";
  EXPECT_TRUE(M().IsGoingToInventory());
  EXPECT_FALSE(M().IsBlockingInput());
  // The flight starts at the item's centre: 0.4 plus half of its 0.1 width.
  EXPECT_FLOAT_EQ(g->startPos.x, 0.45f);
  EXPECT_FLOAT_EQ(g->endPos.x, 0.5f) << "no slot shows it: the default inventory point";
  // Stops halfway through the flight, 0.7 s of pop and 0.35 of 0.7 s, where the find must not be
  // announced yet. The next 0.45 s passes the end at 1.4 s.
  Run(0.7f + 0.35f);
  EXPECT_TRUE(room.found.empty());
  EXPECT_EQ(M().Running().size(), 1u);
  Run(0.45f);
  EXPECT_FALSE(M().IsBusy());
  EXPECT_EQ(room.found, std::vector<std::string>{"key"});
  EXPECT_EQ(Inventory().FindEntry("key")->arriving, 0) << "shown on arrival";
}

TEST_F(TransitionTest, GoInvForAFullInventoryStillFliesButAnnouncesNothing) {
  FoundRoom room;
  // MaxQuantity is 1 for the coin, so this one already fills the entry and the coin from the scene
  // will be refused.
  Inventory().AddItem("coin", true, 1);
  TestItem* coin = Item(room, "coin", {0.4f, 0.4f});
  HOMItemTransition* t = M().StartForItem("go_inv", coin, &room, nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->endPos.x, 0.5f);
  // The default point's y of 0.96 is subject to the same clamp as other ends, so a tall picture
  // would stop higher.
  EXPECT_NEAR(t->endPos.y, std::min(0.96f, 1.0f - static_cast<hom::HOMItemTransitionGenSprite*>(t)->imageSize.y * 0.5f),
              1e-6f);
  Run(0.7f + 0.6f);
  EXPECT_TRUE(M().IsBusy()) << "0.7 s of pop and 0.7 s of flight";
  Run(0.2f);
  EXPECT_FALSE(M().IsBusy());
  EXPECT_TRUE(room.found.empty()) << "the refused item is not announced";
  EXPECT_EQ(Inventory().FindEntry("coin")->count, 1);
}

TEST_F(TransitionTest, GoInv2LeavesTheItemInTheSceneWhileItsPictureFlies) {
  FoundRoom room;
  TestItem* key = Item(room, "key", {0.4f, 0.4f});
  // The inventory gets the key at once, as with go_inv, while the item in the scene stays visible.
  M().StartForItem("go_inv2", key, &room, nullptr);
  EXPECT_TRUE(key->Visible);
  EXPECT_NE(Inventory().FindEntry("key"), nullptr);
}

TEST_F(TransitionTest, FoundItemUIWithoutAMinigamePopsInPlaceAndEnds) {
  FoundRoom room;
  TestItem* lamp = Item(room, "lamp", {0.4f, 0.4f});
  auto* t = static_cast<hom::HOMItemTransitionGenSprite*>(M().StartForItem("found_item_ui", lamp, &room, nullptr));
  ASSERT_NE(dynamic_cast<hom::HOMItemTransitionFoundToUI*>(t), nullptr);
  // Without a minigame there is no target to fly to, so the transition is its 0.7 s pop: still
  // busy at 0.65 s and over by 0.75 s.
  EXPECT_FALSE(t->hasFlight);
  EXPECT_FALSE(lamp->Visible);
  EXPECT_FALSE(M().IsBlockingInput());
  Run(0.65f);
  EXPECT_TRUE(M().IsBusy());
  Run(0.1f);
  EXPECT_FALSE(M().IsBusy()) << "0.7 s of pop, no flight";
}

TEST_F(TransitionTest, FoundDropJumpRisesFirstAndEndsBelowTheScreen) {
  FoundRoom room;
  TestItem* lamp = Item(room, "lamp", {0.4f, 0.4f});
  auto* t = dynamic_cast<hom::HOMItemTransitionFoundDrop*>(M().StartForItem("found_drop_jump", lamp, &room, nullptr));
  ASSERT_NE(t, nullptr);
  // y grows downwards, so a negative fall speed means rising.
  EXPECT_FLOAT_EQ(t->fallSpeed, -0.25f);
  const float y0 = t->dropPos.y;
  M().Tick(0.1f);
  EXPECT_LT(t->dropPos.y, y0) << "a hop up first";
  // The speed is advanced before the position. Gravity of 1 over 0.1 s turns -0.25 into -0.15, and
  // the step is 0.1 * -0.15 = -0.015.
  EXPECT_NEAR(t->dropPos.y, y0 + 0.1f * (-0.25f + 0.1f), 1e-5f);
  float elapsed = 0.1f;
  // The limit of 5 s keeps the test from hanging if the drop does not end.
  while (M().IsBusy() && elapsed < 5.0f) {
    M().Tick(0.05f);
    elapsed += 0.05f;
  }
  // y0 - 0.25 t + t^2 / 2 passes 1 + the picture's side.
  EXPECT_GT(elapsed, 1.0f);
  EXPECT_LT(elapsed, 2.0f);

  TestItem* gear = Item(room, "gear", {0.1f, 0.1f});
  auto* plain = dynamic_cast<hom::HOMItemTransitionFoundDrop*>(M().StartForItem("found_drop", gear, &room, nullptr));
  EXPECT_FLOAT_EQ(plain->fallSpeed, 0.0f);
}

TEST_F(TransitionTest, FoundEffectWithoutParametersRunsOneSecondAndFadesTheItemOverIt) {
  FoundRoom room;
  TestItem* lamp = Item(room, "lamp", {0.4f, 0.4f});
  HOMItemTransition* t = M().StartForItem("found_effect", lamp, &room, nullptr);
  ASSERT_NE(t, nullptr);
  // Without parameters the length is the timer's 1 s, so the transition is busy after 0.95 s and
  // gone after 1.05 s.
  EXPECT_FLOAT_EQ(t->timer.start, 1.0f);
  EXPECT_FALSE(M().IsBlockingInput());
  Run(0.95f);
  EXPECT_TRUE(M().IsBusy());
  Run(0.1f);
  EXPECT_FALSE(M().IsBusy());
}

TEST_F(TransitionTest, AVideoForARecordThatIsNoInventoryItemAddsAndAnnouncesNothing) {
  FoundRoom room;
  testing_util::LogCapture log;
  TestItem* lamp = Item(room, "lamp", {0.4f, 0.4f});
  // A bare name is completed to cutscenes/<name>.lua, while the second spec further down, a path
  // with its extension, is taken as it stands.
  auto* t = dynamic_cast<hom::HOMItemTransitionVideo*>(M().StartForItem("video[lamp_rise]", lamp, &room, nullptr));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->sceneName, "cutscenes/lamp_rise.lua") << "built once, not twice";
  EXPECT_TRUE(log.Contains("Cannot find video 'cutscenes/lamp_rise.lua' for video transition!!"));
  EXPECT_TRUE(M().IsBlockingInput());
  M().Tick(0.01f);
  EXPECT_FALSE(M().IsBusy()) << "without a scene it ends at once";
  EXPECT_EQ(Inventory().GetEntryCount(), 0);
  EXPECT_TRUE(room.found.empty());

  auto* keyVideo = dynamic_cast<hom::HOMItemTransitionVideo*>(StartInfo("video[scenes/key.lua]", "key", &room));
  ASSERT_NE(keyVideo, nullptr);
  EXPECT_EQ(keyVideo->sceneName, "scenes/key.lua");
  // The key is an inventory item, so it is added at the start even though its scene cannot be
  // shown. The announcement comes when the transition ends on the next tick.
  EXPECT_NE(Inventory().FindEntry("key"), nullptr);
  M().Tick(0.01f);
  EXPECT_EQ(room.found, std::vector<std::string>{"key"});
}

TEST_F(TransitionTest, FoundShatterForARecordUsesTheRoomsVisibleItemAndNothingWithoutOne) {
  FoundRoom room;
  TestItem* lamp = Item(room, "lamp", {0.4f, 0.4f});
  // Started from a record, the kind has to look up the item in the room. It hides that item at
  // once, which is why the same request starts nothing the second time.
  HOMItemTransition* t = StartInfo("found_shatter", "lamp", &room);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->item, lamp);
  EXPECT_FALSE(lamp->Visible);
  EXPECT_EQ(StartInfo("found_shatter", "lamp", &room), nullptr) << "now hidden: nothing starts";
  EXPECT_EQ(StartInfo("found_shatter", "gear", &room), nullptr) << "no such item in the room";
}

TEST_F(TransitionTest, GoWaypointWalksTheItemAlongTheLineToTheWaypoint) {
  FoundRoom room;
  TestItem* lamp = Item(room, "lamp", {0.1f, 0.2f});
  hom::HOMLayout layout(&room, false);
  hom::WaypointInfo* w = layout.CreateWaypoint({0.5f, 0.6f}, 0, 90.0f, 14, -1);
  // The waypoint marks an aligned point and not the item's corner, so the end position depends on
  // its Alignment and on the lamp's size.
  const math::Vec2 end = hom::AlignToWaypoint(w->Alignment, w->GetPosition(), lamp->Size);
  HOMItemTransition* t = M().StartForItem("go_waypoint", lamp, &room, w);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(M().IsBlockingInput());
  // A quarter of the 0.7 s walk. The rotation has covered 90 * 0.25 = 22.5 degrees, and the layer
  // has gone from 10 towards 14 by 4 * 0.25 = 1, to 11.
  M().Tick(0.175f);
  EXPECT_NEAR(lamp->Position.x, 0.1f + (end.x - 0.1f) * 0.25f, 1e-4f);
  EXPECT_NEAR(lamp->Position.y, 0.2f + (end.y - 0.2f) * 0.25f, 1e-4f);
  EXPECT_NEAR(lamp->Rotation, 22.5f, 1e-3f);
  EXPECT_EQ(lamp->Layer, 11);
  M().Tick(0.35f);
  EXPECT_NEAR(lamp->Position.x, 0.1f + (end.x - 0.1f) * 0.75f, 1e-4f);
  EXPECT_NEAR(lamp->Rotation, 67.5f, 1e-3f);
  // 0.725 s in total is past the end, so the item is set on the exact end position and layer
  // without overshooting.
  M().Tick(0.2f);
  EXPECT_FALSE(M().IsBusy());
  EXPECT_NEAR(lamp->Position.x, end.x, 1e-6f);
  EXPECT_EQ(lamp->Layer, 14);

  testing_util::LogCapture log;
  // Without a waypoint the transition reports the error and ends on the next tick, even one of no
  // length.
  M().StartForItem("go_waypoint", lamp, &room, nullptr);
  EXPECT_TRUE(log.Contains("HOMItemTransitionWaypoint needs a valid waypoint!!!"));
  M().Tick(0.0f);
  EXPECT_FALSE(M().IsBusy());
}

TEST_F(TransitionTest, APickUpInTheRoomStartsTheItemsFlightToTheInventory) {
  FoundRoom room;
  TestItem* key = Item(room, "key", {0.4f, 0.4f});
  // The click falls on the key's centre, since it covers 0.4 to 0.5 on both axes.
  room.Click(0, {0.45f, 0.45f}, false);
  ASSERT_EQ(M().Running().size(), 1u);
  EXPECT_EQ(M().Running()[0]->item, key);
  EXPECT_NE(dynamic_cast<hom::HOMItemTransitionGoInv*>(M().Running()[0]), nullptr) << "the policy's default";
  for (int i = 0; i < 20; ++i) key->TickQueuedActions(0.1f);
  EXPECT_FALSE(key->Visible);
  // With nullptr the question is whether some flight to the inventory is running, and with a
  // record whether that item's is.
  EXPECT_TRUE(progress_.InventoryTransitionRuns(nullptr));
  EXPECT_TRUE(progress_.InventoryTransitionRuns(Info("key")));
}

}  // namespace

}  // namespace transition_test
