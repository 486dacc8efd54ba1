// Effect-entry and video items over the process-wide effect cache, with a
// counting effect type and small keyframed scenes: the lazy load, the saved
// "name[frame]" and a crafted saved name, the paused hold, skipping, the
// "SyncTo" partners, the letterbox bars, the loop switches, an OnShow that
// arrives during an update, the scene's key actions and end, and the
// "temp_video" placeholder; then the video switch's cycle through the item
// interaction queue.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/vfx_entry_cache.h"
#include "cutscene/video.h"
#include "cutscene/vidobj_base.h"
#include "hom/data/item_data.h"
#include "hom/play/item/hom_cutscene_bars.h"
#include "hom/play/item/hom_interaction_queue.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/data/effect_data.h"
#include "hom/play/item/hom_item_vfxentry.h"
#include "hom/play/item/hom_video_sync.h"
#include "hom/play/item/hom_item_video_switch.h"
#include "room_fixture.h"

namespace vfx_entry_item_test {
namespace {

using room_test::Journal;
using room_test::NoteAction;
using room_test::TestRoom;
using testing_util::LogCapture;

// Times below are written as multiples of this, so the tests speak in frames and do not depend on
// how long a frame is.
constexpr float kFrame = cutscene::VFXEntry::kFrameTime;

// An effect that plays its time forward and writes down what its owner does
// with it. Its file's table "Fx" gives the frame count, loop and skip flags.
class CountFX : public cutscene::VFXEntry {
 public:
  bool Clear() override { return true; }
  // The line tells a plain update from one with no time (" 0") and from a forced one, so a test
  // can see how the item drove its effect. Past the end, the time wraps to 0 when looping and
  // otherwise stays at the play length.
  void Tick(float dt, bool force) override {
    Journal().push_back(std::string("fx tick") + (dt > 0.0f ? "" : " 0") + (force ? " force" : ""));
    time += dt;
    if (time > GetPlayLength()) time = looping ? 0.0f : GetPlayLength();
    if (onTick) {
      // The callback is taken out and cleared before it runs, because it can make the item tick
      // this effect again. Left in place, it would then run a second time from inside its own
      // consequences.
      auto call = std::move(onTick);
      onTick = nullptr;
      call();
    }
  }
  void Render(const math::Vec2&, float) override { drawnColour = colour; }
  void RenderDebug(const math::Vec2&, float) override {}
  bool WriteData(WriteLua&) override { return true; }
  bool ReadData(script::LuaState* state) override {
    // Missing values fall back to 100 frames, no loop and no skipping. The file's flags are stored
    // twice, so the authored ones stay known when the item changes the ones in force.
    const script::LuaObject fx = script::GetGlobal(state, "Fx");
    frameCount = script::ReadInt(fx, "Frames", 100);
    authoredLooping = looping = script::ReadBool(fx, "Looping", false);
    authoredCanSkip = canSkip = script::ReadBool(fx, "CanSkip", false);
    return true;
  }
  void SetTime(float t) override { time = t; }
  bool IsEditing() const override { return false; }
  void ToggleEditor() override {}
  void Restart() override {
    ++restarts;
    time = 0.0f;
  }
  void Stop() override {}
  void ResetState() override {}
  void ReleaseImages() override { ++imageReleases; }
  void Rewind() override { time = 0.0f; }
  // Every point hits. What a test looks at is anyObject, which shows whether the item asked for a
  // hit on the effect anywhere.
  bool HitTest(const math::Vec2&, bool anyObject) override {
    hitAny = anyObject;
    return true;
  }
  std::string GetEntryType() const override { return "CountFX"; }

  std::function<void()> onTick;
  math::Vec4 drawnColour;
  int restarts = 0;
  int imageReleases = 0;
  bool hitAny = false;
};

// The letterbox bars, with a record for the scene "intro" only.
class FakeBars : public hom::HOMCutsceneBarsCalls {
 public:
  FakeBars() { Install(this); }
  ~FakeBars() override { Uninstall(this); }
  // The pointer leads to a member, so it holds as long as this object does. Null means that the
  // scene has no record, and then no bars are to be asked for.
  const hom::NonInteractiveSceneInfo* FindScene(const std::string& name) override {
    return name == intro.name ? &intro : nullptr;
  }
  void Add(hom::HOMItem* item, const hom::NonInteractiveSceneInfo* scene) override {
    log.push_back("add " + item->Name + " " + (scene ? scene->name : "-"));
  }
  void Remove(hom::HOMItem* item) override { log.push_back("remove " + item->Name); }
  hom::NonInteractiveSceneInfo intro{"intro", "", "smallfont", "", "smallfont"};
  std::vector<std::string> log;
};

// The tests pick their item by the properties they need. left and right name each other as
// partners, lost names one that does not exist, and gate has a loop switch that a video switch
// must ignore.
constexpr const char* kItems = R"(Items = {
  { Name = "plain", IsVisible = true, IsActive = true, OnUse = "NOTE[used]" },
  { Name = "skip", IsVisible = true, IsActive = true, OnUse = "NOTE[used]", Properties = "CanSkip" },
  { Name = "keep", IsVisible = true, IsActive = true, Properties = "Persistent" },
  { Name = "both", IsVisible = true, IsActive = true, Properties = "ForceLoop,ForceNoLoop" },
  { Name = "noloop", IsVisible = true, IsActive = true, Properties = "ForceNoLoop" },
  { Name = "left", IsVisible = true, IsActive = true, Properties = "SyncTo['right']" },
  { Name = "right", IsVisible = true, IsActive = true, Properties = "SyncTo['left']" },
  { Name = "lost", IsVisible = true, IsActive = true, Properties = "SyncTo['nobody']" },
  { Name = "lever", IsVisible = true, IsActive = true, OnUse = "NOTE[lever]" },
  { Name = "gate", IsVisible = true, IsActive = true, OnUse = "NOTE[gate]", Properties = "ReturnOnEnd,ForceLoop" },
})";

// A scene of one object moving for 10 frames (11 frames long) whose last
// key runs a room action.
constexpr const char* kDoorScene = R"(
VideoSettings = { Looping = false }
VideoObjects = {
  { Type = "sprite", Name = "leaf", Timeline = {
    { Frame = 0, Pos = { 0.2, 0.2 } },
    { Frame = 10, Pos = { 0.4, 0.2 }, TriggerEvent = "NOTE[swung]" } } },
})";

// The tests share one loaded room, hall, and a journal that collects effect ticks, room actions
// and item events in the order they happen. Items are added to the room in code rather than by its
// scene file.
class VfxEntryItemTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    cutscene::VFXEntryFactory::Instance().Register("CountFX", []() -> cutscene::VFXEntry* { return new CountFX; });
    hom::HOMActionFactory::Instance().Register("NOTE", &NoteAction::Create, true);
    // Effects are cached by name, so an intro left from an earlier test could be handed out again
    // with its old counters. The cache is emptied before any item asks for one.
    Cache().Shutdown();
    hom::HOMItemVideo::ResetPlaceholders();
    hom::HOMInteractionQueue::Instance().Clear();
    Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }");
    Write("rooms/hall.lua", "Layers = {}");
    Write("infos/items.lua", kItems);
    Write("cutscenes/intro.lua", "Fx = { Frames = 40 }");
    Write("cutscenes/loop.lua", "Fx = { Frames = 40, Looping = true }");
    Write("cutscenes/door.lua", kDoorScene);
    // Both item events are written to the journal, which lets a test check their order against the
    // effect's own ticks. The fixture's address is the key by which TearDown takes the handlers
    // off again.
    auto& finished = hom::HOMItemRegistry::Instance().GetEvent(hom::HOMItemRegistry::kAnimationFinished);
    finished.Subscribe(this, [](hom::HOMItem* item, void*, intptr_t) { Journal().push_back("ended " + item->Name); });
    auto& shown = hom::HOMItemRegistry::Instance().GetEvent(hom::HOMItemRegistry::kVisibilityChanged);
    shown.Subscribe(this, [](hom::HOMItem* item, void*, intptr_t) { Journal().push_back("shown " + item->Name); });
    // Loading comes last, because the room list, the scene file and the item records it needs are
    // written just above.
    ASSERT_TRUE(hall_.Load("hall"));
  }
  void TearDown() override {
    // The handlers go first, so the hiding and freeing of items below is no longer written down.
    hom::HOMItemRegistry::Instance().GetEvent(hom::HOMItemRegistry::kAnimationFinished).Unsubscribe(this);
    hom::HOMItemRegistry::Instance().GetEvent(hom::HOMItemRegistry::kVisibilityChanged).Unsubscribe(this);
    // The queue can still hold a click on one of the room's items, so it is emptied before those
    // items are freed.
    hom::HOMInteractionQueue::Instance().Clear();
    // The items give their effects back to the cache as the room goes.
    hall_.Unload();
    Cache().Shutdown();
    hom::HOMItemVideo::ResetPlaceholders();
    RoomTest::TearDown();
  }
  static cutscene::VFXEntryCache& Cache() { return cutscene::VFXEntryCache::Instance(); }

  // An item of the room (which owns it), initialised as a scene layer is.
  template <class T>
  T* Add(T* item, const std::string& name, const std::string& param) {
    // Init runs before the item joins the room. param names the effect. An empty one makes a video
    // take the item's own name, so the item door plays cutscenes/door.lua.
    item->Init(name, "", 0, 0, 1366, 768, 0, param);
    hall_.GetItems().Add(item);
    return item;
  }
  hom::HOMItemVFXEntry* Fx(const std::string& name, const std::string& param = "intro") {
    return Add(new hom::HOMItemVFXEntry(&hall_, "CountFX"), name, param);
  }
  // The result is null both when the item has no effect and when its effect is of another type.
  static CountFX* Of(hom::HOMItemVFXEntry* item) { return dynamic_cast<CountFX*>(item->entry); }
  // Hides or shows the item as the room does it: the visibility change
  // runs OnShow.
  static void Show(hom::HOMItem* item, bool visible) {
    item->Visible = visible;
    item->UpdateVisibility(true);
  }
  std::vector<std::string> Notes() { return Lines("note"); }

  TestRoom hall_;
};

TEST_F(VfxEntryItemTest, TheEffectIsNamedAtInitAndLoadedByTheFirstUpdate) {
  hom::HOMItemVFXEntry* fx = Fx("plain");
  EXPECT_EQ(fx->GetTypeName(), "CountFX");
  EXPECT_EQ(fx->entry, nullptr) << "SetImage only names the effect";
  EXPECT_EQ(fx->pendingName, "intro");
  EXPECT_FALSE(fx->CountsForRoomBounds());
  EXPECT_TRUE(fx->NeedsRenderPass());
  // The first update loads the effect and advances it as well, so the time is already 0.1
  // afterwards and not 0.
  fx->Tick(0.1f);
  ASSERT_NE(Of(fx), nullptr);
  EXPECT_EQ(fx->GetKindId(), fx->entry);
  EXPECT_EQ(fx->Image, "intro");
  EXPECT_NEAR(fx->entry->time, 0.1f, 1e-6f);
  float length = 0.0f, time = 0.0f;
  ASSERT_TRUE(fx->GetAnimTime(&length, &time));
  // The play length is the frame count times the frame time, with the 40 frames from intro.lua.
  EXPECT_NEAR(length, 40 * kFrame, 1e-5f);
  fx->SetAnimTime(99.0f);
  EXPECT_NEAR(fx->entry->time, length, 1e-6f) << "a time past the end is clamped";
  EXPECT_FALSE(fx->IsAnimated()) << "at its end";

  // The item's colour and fade reach the effect when it draws.
  fx->Color = {0.5f, 0.25f, 1.0f, 0.8f};
  fx->Alpha = 0.5f;
  fx->Draw({}, {}, 1.0f);
  // The item's own opacity and its fade are multiplied, 0.8 * 0.5 = 0.4, while the green part
  // stays at 0.25.
  EXPECT_NEAR(Of(fx)->drawnColour.w, 0.4f, 1e-6f);
  EXPECT_NEAR(Of(fx)->drawnColour.y, 0.25f, 1e-6f);

  // Another name replaces the effect at the next update; a name the cache
  // cannot load leaves the item without effect.
  std::vector<std::string> resources;
  // The resource is listed as the effect's name with its type in brackets, which has the same
  // shape as the saved "name[frame]" but another meaning.
  fx->AddResources(resources);
  EXPECT_EQ(resources, std::vector<std::string>{"intro[CountFX]"});
  fx->SetImage("nothing_here");
  {
    LogCapture log;
    fx->Tick(0.1f);
  }
  EXPECT_EQ(fx->entry, nullptr);
  EXPECT_TRUE(fx->loadFailed);
  EXPECT_FALSE(fx->HitTest({0.5f, 0.5f}));
  EXPECT_FALSE(fx->GetAnimTime(&length, &time));
  int used = 0, free = 0;
  Cache().GetCounts(used, free);
  // The intro effect is free and waits to be used again. The failed name adds nothing to either
  // count.
  EXPECT_EQ(used, 0) << "the old effect went back to the cache";
  EXPECT_EQ(free, 1);
}

TEST_F(VfxEntryItemTest, ASavedIntro12JumpsToFrame12AndSavesItAgainUntilReached) {
  hom::HOMItemVFXEntry* fx = Fx("keep", "loop");
  // The saved name replaces the one from Init, so this item, made with loop, goes on with intro.
  // The number in brackets is held back until the effect can jump.
  fx->ApplySaveParam("intro[12]");
  EXPECT_EQ(fx->pendingName, "intro");
  EXPECT_EQ(fx->savedFrame, 12);
  EXPECT_TRUE(fx->persistent);
  // Loaded but not updated yet: the frame is not reached and is saved as
  // it was restored.
  ASSERT_TRUE(fx->GetAnimTime(nullptr, nullptr));
  // Asking for the animation time loads the effect without updating it. A save made at this moment
  // must give back frame 12 and not the 0 the effect stands at, or the progress would be lost.
  EXPECT_EQ(fx->CurrentFrame(), 0);
  EXPECT_EQ(fx->GetSaveParam(), "intro[12]");
  fx->Tick(0.0f);
  EXPECT_EQ(fx->CurrentFrame(), 12);
  // 12 + 3.5 is 15.5 frames, which counts as frame 16.
  fx->Tick(kFrame * 3.5f);
  EXPECT_EQ(fx->GetSaveParam(), "intro[16]");
  // The record is looked up only after the flush, under the room's name and the item's name.
  fx->FlushActions();
  const hom::ItemSave* record = hom::HOMItemSaveData::Instance()->FindRecord(hom::ItemRooms().RoomName(&hall_), "keep");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->param, "intro[16]");

  // A hidden item jumps when it is shown, and showing stores the parameter.
  hom::HOMItemSaveData::Instance()->Clear();
  hom::HOMItemVFXEntry* later = Fx("keep", "loop");
  // The item is hidden before the saved parameter arrives, so the jump is left to the showing. No
  // Tick follows, which proves that showing alone does both the jump and the store.
  Show(later, false);
  later->ApplySaveParam("intro[12]");
  Show(later, true);
  EXPECT_EQ(later->CurrentFrame(), 12);
  record = hom::HOMItemSaveData::Instance()->FindRecord(hom::ItemRooms().RoomName(&hall_), "keep");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->param, "intro[12]");

  // Without a frame the effect starts at its beginning; an item that is not
  // persistent saves nothing.
  hom::HOMItemSaveData::Instance()->Clear();
  hom::HOMItemVFXEntry* bare = Fx("keep", "loop");
  bare->ApplySaveParam("intro");
  bare->Tick(0.0f);
  EXPECT_EQ(bare->CurrentFrame(), 0);
  EXPECT_EQ(bare->Image, "intro");
  hom::HOMItemVFXEntry* plain = Fx("plain");
  plain->Tick(0.1f);
  EXPECT_EQ(plain->GetSaveParam(), "");
}

TEST_F(VfxEntryItemTest, ASavedNameThatLeavesTheDataFolderIsIgnored) {
  hom::HOMItemVFXEntry* fx = Fx("keep");
  // The three names leave the folder in different ways: by climbing at once, by an absolute path,
  // and by climbing further than the folder a leads down. The capture is made anew for each, so
  // the count of one message belongs to that name alone.
  for (const char* crafted : {"../../etc/passwd[3]", "/etc/passwd[1]", "a/../../b[2]"}) {
    LogCapture log;
    fx->ApplySaveParam(crafted);
    EXPECT_EQ(fx->pendingName, "intro") << crafted;
    // -1 means that no frame is waiting. The name and the frame are refused together, so a frame
    // from a refused name is not applied to intro.
    EXPECT_EQ(fx->savedFrame, -1) << crafted;
    EXPECT_EQ(log.Count("ignores the saved effect name"), 1u) << crafted;
  }
  // After the refusals the item still loads the effect it was made with.
  fx->Tick(0.1f);
  ASSERT_NE(fx->entry, nullptr);
  EXPECT_EQ(fx->entry->path, "cutscenes/intro.lua");
  // A name in a folder below the data folder is a name like any other.
  fx->ApplySaveParam("rooms/intro[4]");
  EXPECT_EQ(fx->pendingName, "rooms/intro");
  EXPECT_EQ(fx->savedFrame, 4);
}

TEST_F(VfxEntryItemTest, APausedItemHoldsTheStartOfItsCurrentFrame) {
  hom::HOMItemVFXEntry* fx = Fx("plain");
  fx->Tick(0.0f);
  // Halfway between two frames, 5.5 counts as frame 6, so the pause moves the time to 6.0 and
  // holds it there. After that a second paused update must change nothing.
  fx->entry->time = kFrame * 5.5f;
  fx->Paused = true;
  Journal().clear();
  fx->Tick(0.1f);
  EXPECT_NEAR(fx->entry->time, kFrame * 6.0f, 1e-6f);
  fx->Tick(0.1f);
  EXPECT_NEAR(fx->entry->time, kFrame * 6.0f, 1e-6f);
  EXPECT_EQ(Lines("fx tick"), (std::vector<std::string>{"fx tick 0", "fx tick 0"})) << "ticked by 0 only";
  fx->Paused = false;
  // Play goes on from the held frame: 6.0 plus one frame is 7.0, and the time spent paused is not
  // made up.
  fx->Tick(kFrame);
  EXPECT_NEAR(fx->entry->time, kFrame * 7.0f, 1e-6f);
}

TEST_F(VfxEntryItemTest, ASkippableEffectSwallowsTheClickAndIsHitAnywhere) {
  hom::HOMItemVFXEntry* skip = Fx("skip");
  hom::HOMItemVFXEntry* plain = Fx("plain");
  skip->Tick(0.0f);
  plain->Tick(0.0f);
  EXPECT_TRUE(skip->IsSkippable());
  EXPECT_FALSE(plain->IsSkippable());
  EXPECT_TRUE(skip->HitTest({0.5f, 0.5f}));
  // For a skippable effect the item passes anyObject as true, so a click anywhere on the scene can
  // skip it. For the plain effect the ordinary test is asked for.
  EXPECT_TRUE(Of(skip)->hitAny);
  EXPECT_TRUE(plain->HitTest({0.5f, 0.5f}));
  EXPECT_FALSE(Of(plain)->hitAny);
  plain->Alpha = 0.0005f;
  EXPECT_FALSE(plain->HitTest({0.5f, 0.5f})) << "faded out";
  plain->Alpha = 1.0f;

  // Both items have the same OnUse, so the single note afterwards shows that the skip took the
  // place of the click actions. The updates with no time let both clicks take effect without
  // moving the effects.
  skip->Click({0.5f, 0.5f});
  plain->Click({0.5f, 0.5f});
  skip->Tick(0.0f);
  plain->Tick(0.0f);
  EXPECT_TRUE(skip->entry->skipRequested);
  EXPECT_FALSE(plain->entry->skipRequested);
  EXPECT_EQ(Notes(), std::vector<std::string>{"note used"}) << "only the unskippable one runs its click actions";
}

TEST_F(VfxEntryItemTest, ForceLoopWinsOverForceNoLoop) {
  struct Case {
    const char* item;
    const char* file;
    bool loops;
  };
  // The first two rows set the property against the file: both loops although intro does not, and
  // noloop stops loop.lua from looping. The plain rows show that without a property the file
  // decides.
  const Case cases[] = {{"both", "intro", true}, {"noloop", "loop", false}, {"plain", "loop", true},
                        {"plain", "intro", false}};
  for (const Case& c : cases) {
    hom::HOMItemVFXEntry* fx = Fx(c.item, c.file);
    fx->Tick(0.0f);
    ASSERT_NE(fx->entry, nullptr);
    EXPECT_EQ(fx->entry->looping, c.loops) << c.item << " " << c.file;
    // The middle of the effect is used because an effect at its end does not count as animated.
    // Asked with true, one that will stop by itself does not count either, so the answer follows
    // the loop flag.
    fx->entry->time = fx->entry->GetPlayLength() * 0.5f;
    EXPECT_EQ(fx->IsAnimatedAsk(true), c.loops) << c.item << " " << c.file;
  }
}

TEST_F(VfxEntryItemTest, TwoItemsSyncedToEachOtherTakeTheOthersFrameWhenShown) {
  Write("cutscenes/left.lua", kDoorScene);
  Write("cutscenes/right.lua", kDoorScene);
  auto* left = Add(new hom::HOMItemVideo(&hall_), "left", "");
  auto* right = Add(new hom::HOMItemVideo(&hall_), "right", "");
  left->Tick(0.0f);
  right->Tick(0.0f);
  ASSERT_NE(left->entry, nullptr);
  ASSERT_NE(right->entry, nullptr);
  // Left reaches about frame 4 here and right later gains 3 more, to about 7. Both stay short of
  // the last key at frame 10, so neither scene ends and blurs the comparison.
  for (int i = 0; i < 4; ++i) left->Tick(kFrame);
  const int32_t leftFrame = left->CurrentFrame();
  EXPECT_GE(leftFrame, 4);
  Show(right, false);
  // Hiding and showing again is what triggers the sync. Right has stood at its start until now, so
  // a time equal to left's frame can only come from its partner.
  Show(right, true);
  EXPECT_NEAR(right->entry->time, kFrame * static_cast<float>(leftFrame), 1e-5f) << "right follows left";
  for (int i = 0; i < 3; ++i) right->Tick(kFrame);
  const int32_t rightFrame = right->CurrentFrame();
  Show(left, false);
  EXPECT_EQ(left->CurrentFrame(), 0) << "hiding rewinds";
  // Hiding has set left back to 0, so it now has to take its frame from right. Two items that
  // point at each other must not lose the frame by both asking at once.
  Show(left, true);
  EXPECT_NEAR(left->entry->time, kFrame * static_cast<float>(rightFrame), 1e-5f) << "left follows right";

  // A partner that is not there is reported and the item plays on its own.
  Write("cutscenes/lost.lua", kDoorScene);
  LogCapture log;
  auto* lost = Add(new hom::HOMItemVideo(&hall_), "lost", "");
  // One update loads the scene, looks for the partner, reports it missing once and still advances
  // the item.
  lost->Tick(kFrame);
  EXPECT_EQ(log.Count("Unabled to sync vfx item 'lost' with item 'nobody' !!"), 1u);
  EXPECT_GT(lost->CurrentFrame(), 0);
}

TEST_F(VfxEntryItemTest, TheBarsShowWhileTheNamedSceneRunsAndGoWhenItStopsEndsOrHides) {
  // The bars are declared before the first update, since an item asks for them when its scene
  // begins to run.
  FakeBars bars;
  hom::HOMItemVFXEntry* fx = Fx("plain");
  hom::HOMItemVFXEntry* other = Fx("keep", "loop");
  fx->Tick(0.1f);
  fx->Tick(0.1f);
  other->Tick(0.1f);
  EXPECT_EQ(bars.log, std::vector<std::string>{"add plain intro"}) << "once, and only for a scene with a record";
  // An update with no time counts as a stopped scene and takes the bars away. The pause and the
  // hiding below do the same, and after each one the next running update adds them again, which
  // gives three pairs of remove and add after the first add.
  fx->Tick(0.0f);
  fx->Tick(0.1f);
  fx->Paused = true;
  fx->Tick(0.1f);
  fx->Paused = false;
  fx->Tick(0.1f);
  fx->Visible = false;
  fx->Tick(0.1f);
  fx->Visible = true;
  fx->Tick(0.1f);
  EXPECT_EQ(bars.log, (std::vector<std::string>{"add plain intro", "remove plain", "add plain intro", "remove plain",
                                                "add plain intro", "remove plain", "add plain intro"}));
  // Another room becoming current, the item leaving play and the end of
  // the scene drop them.
  bars.log.clear();
  TestRoom study;
  hom::HOMRoomCache::Instance().FireActivated(&study);
  // Coming back to the hall adds nothing by itself. The bars return with the item's next update.
  hom::HOMRoomCache::Instance().FireActivated(&hall_);
  fx->Tick(0.1f);
  // Only the event is fired and the item stays in the room, so the update after it can ask for the
  // bars again.
  hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kRemoved, fx);
  fx->Tick(0.1f);
  // At the end of the scene the bars go once, and the second update below must not remove them
  // again.
  fx->entry->time = fx->entry->GetPlayLength();
  fx->Tick(0.1f);
  fx->Tick(0.1f);
  EXPECT_EQ(bars.log, (std::vector<std::string>{"remove plain", "add plain intro", "remove plain", "add plain intro",
                                                "remove plain"}));
}

TEST_F(VfxEntryItemTest, AnOnShowDuringAnUpdateRunsOnceAtItsEnd) {
  hom::HOMItemVFXEntry* fx = Fx("plain");
  fx->Tick(0.0f);
  CountFX* effect = Of(fx);
  // The callback runs inside the item's update. It hides the item, which already asks for OnShow,
  // and then calls OnShow once more, so two requests arrive while the effect is still being
  // ticked.
  effect->onTick = [fx] {
    Journal().push_back("hide");
    Show(fx, false);
    fx->OnShow();
  };
  Journal().clear();
  fx->Tick(0.1f);
  // The visibility event comes through at once, but the work of hiding waits for the update to
  // finish. The two requests end in a single forced tick, one restart and one release of the
  // images.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"fx tick", "hide", "shown plain", "fx tick 0 force"}));
  EXPECT_EQ(effect->restarts, 1) << "the hidden effect restarts";
  EXPECT_EQ(effect->imageReleases, 1);
  EXPECT_FALSE(fx->showDeferred);
}

TEST_F(VfxEntryItemTest, AVideosKeysRunRoomActionsAndItsEndIsReported) {
  auto* door = Add(new hom::HOMItemVideo(&hall_), "door", "");
  EXPECT_EQ(door->GetTypeName(), "video");
  EXPECT_TRUE(door->IsPlaying());
  int ends = 0;
  // The address of ends is both the key of the subscription and the pointer the handler receives,
  // so the handler can count without capturing anything.
  door->onFinished.Subscribe(&ends, [](cutscene::Video*, void* n, intptr_t) { ++*static_cast<int*>(n); });
  // The scene is 11 frames long, so 30 is only a limit that keeps a scene which does not end from
  // hanging the test.
  for (int i = 0; i < 30 && Lines("ended").empty(); ++i) door->Tick(kFrame);
  EXPECT_EQ(Notes(), std::vector<std::string>{"note swung"});
  EXPECT_EQ(Lines("ended"), std::vector<std::string>{"ended door"});
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(door->entry->IsAtEnd());
  // The counter lives on the stack and the door belongs to the room, which outlives it, so the
  // handler is taken off before the counter goes.
  door->onFinished.Unsubscribe(&ends);
}

TEST_F(VfxEntryItemTest, AMissingVideoFallsBackToTempVideoElseEndsOnceShown) {
  Write("cutscenes/temp_video.lua", kDoorScene);
  LogCapture log;
  auto* first = Add(new hom::HOMItemVideo(&hall_), "first", "gone");
  first->Tick(0.0f);
  ASSERT_NE(first->entry, nullptr) << "the placeholder plays";
  // The item plays the placeholder but is not marked as missing, so for the game it behaves like a
  // video that was found.
  EXPECT_EQ(first->entry->path, "cutscenes/temp_video.lua");
  EXPECT_FALSE(first->missing);

  // Without a placeholder file the placeholders are off for good and the
  // missing video reports its end once, when it is shown and time runs.
  std::filesystem::remove(root_ / "cutscenes/temp_video.lua");
  // Whether placeholders are allowed is shared and not kept for each item. It is reset so that the
  // second item meets the folder as it is now, without the file.
  hom::HOMItemVideo::ResetPlaceholders();
  auto* second = Add(new hom::HOMItemVideo(&hall_), "second", "gone");
  second->Visible = false;
  // Update is called directly here and with no time below, to separate the two conditions for the
  // end: the item must be visible and time must pass.
  second->Update(0.1f, false);
  EXPECT_TRUE(second->missing);
  EXPECT_EQ(second->entry, nullptr);
  EXPECT_FALSE(hom::HOMItemVideo::PlaceholdersAllowed());
  EXPECT_TRUE(Lines("ended").empty()) << "not shown";
  second->Visible = true;
  second->Update(0.0f, false);
  EXPECT_TRUE(Lines("ended").empty()) << "no time has passed";
  // Two updates with time give a single "ended", so the end of a missing video is not repeated on
  // each frame.
  second->Tick(0.1f);
  second->Tick(0.1f);
  EXPECT_EQ(Lines("ended"), std::vector<std::string>{"ended second"});
  EXPECT_FALSE(second->HitTest({0.5f, 0.5f}));
}

// ---- the video switch

class VideoSwitchTest : public VfxEntryItemTest {
 protected:
  hom::HOMItemVideoSwitch* Switch(const std::string& name, const std::string& scene = "door") {
    return Add(new hom::HOMItemVideoSwitch(&hall_), name, scene);
  }
  // One frame: the item, then the queue.
  void Frame(hom::HOMItem* item, float dt = kFrame) {
    // The item moves first, so when the video ends in this frame the queue sees it at its poll in
    // the same frame and runs the click's actions without another frame of waiting.
    item->Tick(dt);
    hom::HOMInteractionQueue::Instance().Tick();
  }
  hom::HOMInteractionQueue& Queue() { return hom::HOMInteractionQueue::Instance(); }
};

TEST_F(VideoSwitchTest, AClickPlaysTheVideoOnceAndItsActionsRunAtTheEnd) {
  hom::HOMItemVideoSwitch* lever = Switch("lever");
  EXPECT_EQ(lever->GetTypeName(), "videoswitch");
  for (int i = 0; i < 5; ++i) Frame(lever);
  ASSERT_NE(lever->entry, nullptr);
  EXPECT_EQ(lever->CurrentFrame(), 0) << "the video stands still between clicks";
  // The item answers that it is skippable although its scene does not allow skipping, so the two
  // flags must be kept apart.
  EXPECT_TRUE(lever->IsSkippable());
  EXPECT_FALSE(lever->entry->canSkip);

  ASSERT_TRUE(Queue().OnItemClicked(lever, {0.3f, 0.2f}, 0, false));
  EXPECT_TRUE(lever->playing);
  EXPECT_FALSE(lever->CanQueueInteraction()) << "a second click is refused while it plays";
  // The refused click must leave no trace in the queue, otherwise the lever's action would run
  // twice after one play.
  EXPECT_FALSE(Queue().OnItemClicked(lever, {0.3f, 0.2f}, 0, false));
  // Eight frames stay short of the last key at frame 10, and the next eight carry the video past
  // its end. The key's own action therefore comes first and the click's action after it.
  for (int i = 0; i < 8; ++i) Frame(lever);
  EXPECT_TRUE(Lines("note lever").empty()) << "the click waits for the end";
  EXPECT_GT(lever->CurrentFrame(), 5);
  for (int i = 0; i < 8; ++i) Frame(lever);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"note swung", "note lever"}));
  EXPECT_FALSE(lever->playing);
  // The queue has taken the result, so the flag is down again and the switch is ready for another
  // click.
  EXPECT_FALSE(lever->finished);
  EXPECT_TRUE(lever->entry->IsAtEnd()) << "without ReturnOnEnd the last frame stays";
  EXPECT_EQ(Queue().GetQueuedCount(), 0u);

  // The next click plays it again from the start.
  ASSERT_TRUE(Queue().OnItemClicked(lever, {0.3f, 0.2f}, 0, false));
  // The rewind happens in the click itself, before any update has run.
  EXPECT_EQ(lever->CurrentFrame(), 0);
}

TEST_F(VideoSwitchTest, ReturnOnEndShowsFrameZeroAgainAndTheLoopSwitchesDoNotApply) {
  hom::HOMItemVideoSwitch* gate = Switch("gate");
  Frame(gate);
  ASSERT_NE(gate->entry, nullptr);
  EXPECT_TRUE(gate->returnOnEnd);
  // The item's properties ask for a forced loop. A looping video would have no end, and the click
  // waiting for that end would not be completed.
  EXPECT_FALSE(gate->entry->looping) << "ForceLoop does not apply to a switch";
  ASSERT_TRUE(Queue().OnItemClicked(gate, {0.3f, 0.2f}, 0, false));
  for (int i = 0; i < 16; ++i) Frame(gate);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"note swung", "note gate"}));
  // With ReturnOnEnd the video goes back to its first frame after the actions have run, where
  // lever stays at its last.
  EXPECT_EQ(gate->CurrentFrame(), 0);
}

TEST_F(VideoSwitchTest, HidingTheSwitchWhileItPlaysDropsTheClick) {
  hom::HOMItemVideoSwitch* lever = Switch("lever");
  Frame(lever);
  ASSERT_TRUE(Queue().OnItemClicked(lever, {0.3f, 0.2f}, 0, false));
  Frame(lever);
  // Hiding takes the waiting click out of the queue as well as stopping the video, so no action is
  // left waiting for an end that will not come.
  Show(lever, false);
  EXPECT_FALSE(lever->playing);
  EXPECT_EQ(Queue().GetQueuedCount(), 0u);
  Show(lever, true);
  // Sixteen frames are more than the whole video needs, so a click that had survived the hiding
  // would have shown itself by now.
  for (int i = 0; i < 16; ++i) Frame(lever);
  EXPECT_TRUE(Lines("note lever").empty());
  EXPECT_EQ(lever->CurrentFrame(), 0) << "shown again, it stands at its start";
}

TEST_F(VideoSwitchTest, ASwitchWithoutAVideoStillRunsItsActionsOnePollAfterTheClick) {
  LogCapture log;
  hom::HOMItemVideoSwitch* lever = Switch("lever", "no_such_video");
  Frame(lever);
  EXPECT_EQ(lever->entry, nullptr);
  ASSERT_TRUE(Queue().OnItemClicked(lever, {0.3f, 0.2f}, 0, false));
  // With no video to wait for, the click counts as finished at once. The actions still wait for
  // the queue's next poll, which keeps the same path as for a switch with a video.
  EXPECT_TRUE(lever->finished);
  EXPECT_TRUE(Notes().empty());
  Frame(lever);
  EXPECT_EQ(Notes(), std::vector<std::string>{"note lever"});
}

}  // namespace
}  // namespace vfx_entry_item_test

namespace vfx_entry_item_test {
namespace {

// ---------------------------------------------------------------- video sync

constexpr const char* kBoatSync = R"(
VideoSync = {
  { Name = "boatscene", VideoObj = "leaf", Target = "lamp", SyncPos = true, SyncAlpha = true, FrameFrom = 5 },
  { Name = "boatscene", VideoObj = "leaf", Target = "buoy", SyncPos = true,
    AlignSrcX = 0, AlignSrcY = 0, AlignTargetX = 0, AlignTargetY = 0 },
  { Name = "boatscene", VideoObj = "nothing", Target = "lamp", SyncPos = true },
  { Name = "lost", VideoObj = "nothing", Target = "nobody", SyncPos = true },
})";

// The last frame is excluded, so 5 to 5 covers nothing and -1 to 10 is active at 9 but not at 10.
// A last frame below the first, such as -1 or 3 after 5, leaves the range open at the end.
TEST(VideoSyncRange, ARecordAppliesFromItsFirstFrameUpToBeforeItsLast) {
  struct Case {
    int32_t from, to, frame;
    bool active;
  } cases[] = {
      {5, 5, 4, false}, {5, 5, 5, false},  {5, 5, 9, false},  {5, -1, 4, false}, {5, -1, 5, true},
      {5, 3, 5, true},  {5, 3, 400, true}, {-1, 10, 9, true}, {-1, 10, 10, false}, {-1, -1, 0, true},
      {-1, -1, 999, true},
  };
  for (const Case& c : cases) {
    hom::VideoSyncInfo rule;
    rule.frameFrom = c.from;
    rule.frameTo = c.to;
    EXPECT_EQ(rule.IsActive(c.frame), c.active) << c.from << " " << c.to << " at " << c.frame;
  }
}

TEST_F(VfxEntryItemTest, RoomItemsFollowTheScenesObjectInTheirFrameRangeAndLetGoWhenTheyGo) {
  Write("cutscenes/boatscene.lua", kDoorScene);
  Write("infos/video_sync.lua", kBoatSync);
  // The lamp follows by its centre and from frame 5 on, while the buoy's record sets all
  // alignments to 0 and has no first frame. One run thus covers both kinds of alignment and both
  // kinds of range.
  room_test::TestItem* lamp = AddItem(hall_, "lamp", 10, {0.9f, 0.9f}, {0.04f, 0.02f});
  room_test::TestItem* buoy = AddItem(hall_, "buoy", 10, {0.9f, 0.9f}, {0.06f, 0.06f});
  auto* boat = Add(new hom::HOMItemVideo(&hall_), "boatscene", "");
  boat->Tick(0.0f);
  ASSERT_NE(boat->GetVideo(), nullptr);
  ASSERT_NE(boat->videoSync, nullptr) << "the set of the item's image " << boat->Image;
  // Three records belong to boatscene, and the one for the object nothing is dropped, which leaves
  // the lamp and the buoy.
  EXPECT_EQ(boat->videoSync->GetLinks().size(), 2u) << "the record without its object makes no link";
  cutscene::VidObjBase* leaf = boat->GetVideo()->FindObject("leaf");
  ASSERT_NE(leaf, nullptr);
  // With all alignments at 0 the item's corner lies on the object's corner, so the positions can
  // be compared without the sizes.
  const auto expectFollows = [&](const char* when) {
    const math::Vec2 at = leaf->GetScreenPos();
    EXPECT_NEAR(buoy->Position.x, at.x, 1e-5f) << when << ": the buoy's corner on the object's";
    EXPECT_NEAR(buoy->Position.y, at.y, 1e-5f) << when;
  };
  for (int i = 0; i < 3; ++i) boat->Tick(kFrame);
  ASSERT_LT(boat->CurrentFrame(), 5);
  expectFollows("frame 3");
  EXPECT_FLOAT_EQ(lamp->Position.x, 0.9f) << "the lamp waits for frame 5";
  for (int i = 0; i < 4; ++i) boat->Tick(kFrame);
  ASSERT_GE(boat->CurrentFrame(), 5);
  expectFollows("frame 7");
  const math::Vec2 at = leaf->GetScreenPos();
  // The lamp is 0.04 by 0.02, so its centre lies 0.02 and 0.01 from its corner. The leaf's centre
  // is half its own size from its corner.
  EXPECT_NEAR(lamp->Position.x + 0.02f, at.x + 0.5f * leaf->size.x, 1e-5f) << "centre on centre";
  EXPECT_NEAR(lamp->Position.y + 0.01f, at.y + 0.5f * leaf->size.y, 1e-5f);
  // Hidden, the lamp keeps where it was; gone, its link goes.
  lamp->Visible = false;
  const math::Vec2 kept = lamp->Position;
  boat->Tick(kFrame);
  boat->Tick(kFrame);
  EXPECT_FLOAT_EQ(lamp->Position.x, kept.x);
  expectFollows("the lamp hidden");
  // Only the event is fired. The sync must drop its link on hearing it, because in the game the
  // item may be freed next and the link would point to nothing.
  hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kRemoved, lamp);
  EXPECT_EQ(boat->videoSync->GetLinks().size(), 1u);
  // The video item going clears the sync, and the item lets it go.
  hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kRemoved, boat);
  // The sync is already cleared by the event. The item notices this at its next update and lets
  // its pointer go.
  boat->Tick(kFrame);
  EXPECT_EQ(boat->videoSync, nullptr);

  // A set none of whose records resolves still sets up, and changes nothing.
  Write("cutscenes/lost.lua", kDoorScene);
  auto* lost = Add(new hom::HOMItemVideo(&hall_), "lost", "");
  lost->Tick(kFrame);
  ASSERT_NE(lost->videoSync, nullptr);
  EXPECT_TRUE(lost->videoSync->GetLinks().empty());
}

TEST_F(VfxEntryItemTest, ASyncWithoutItsSceneItsRulesOrItsVideoDoesNotSetUp) {
  Write("cutscenes/boatscene.lua", kDoorScene);
  Write("infos/video_sync.lua", kBoatSync);
  auto* boat = Add(new hom::HOMItemVideo(&hall_), "boatscene", "");
  boat->Tick(0.0f);
  ASSERT_NE(boat->GetVideo(), nullptr);
  const hom::VideoSyncSet* set = hom::VideoSyncData::Instance()->Find("boatscene");
  ASSERT_NE(set, nullptr);
  hom::HOMVideoSync sync;
  // This first setup succeeds, so the failures below start from a sync that has links and must
  // show that they are gone.
  EXPECT_TRUE(sync.Setup(boat, set));
  const hom::VideoSyncSet none;
  EXPECT_FALSE(sync.Setup(boat, &none)) << "a set without rules";
  EXPECT_TRUE(sync.IsCleared());
  EXPECT_FALSE(sync.Setup(nullptr, set));
  // This item was neither initialised nor updated, so it has no scene in which objects could be
  // looked up.
  hom::HOMItemVideo unplayed(&hall_);
  EXPECT_FALSE(sync.Setup(&unplayed, set)) << "no scene";
  // An update on a sync that did not set up must do nothing and make no links.
  sync.Update();
  EXPECT_TRUE(sync.GetLinks().empty());
}

// A room that lets the test act while its scene is being loaded.
class LoadingRoom : public TestRoom {
 public:
  // The base class handles the scene first, and then the test's callback runs while Load is still
  // under way. Without a callback the room behaves like its base.
  void OnSceneParsed(script::LuaState* state) override {
    TestRoom::OnSceneParsed(state);
    if (whileLoading) whileLoading();
  }
  std::function<void()> whileLoading;
};

TEST_F(VfxEntryItemTest, ASyncSetUpWhileItsRoomLoadsLinksOnTheFirstUpdateAfterAndAppliesThatFrame) {
  Write("cutscenes/boatscene.lua", kDoorScene);
  Write("infos/video_sync.lua", kBoatSync);
  // The room list is written again with a second room, because hall_ is already loaded and the
  // test needs a room it can catch in the middle of loading.
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }, { Name = 'cellar', File = 'rooms/cellar.lua' }");
  Write("rooms/cellar.lua", "Layers = {}");
  LoadingRoom cellar;
  hom::HOMItemVideo* boat = nullptr;
  room_test::TestItem* buoy = nullptr;
  bool sawLoading = false;
  // The callback runs inside cellar.Load below and fills the locals it holds by reference, so they
  // are checked only after Load has returned.
  cellar.whileLoading = [&] {
    sawLoading = cellar.IsLoading();
    buoy = AddItem(cellar, "buoy", 10, {0.9f, 0.9f}, {0.06f, 0.06f});
    boat = new hom::HOMItemVideo(&cellar);
    // The fixture's Add would put the item into the hall, so the boat is initialised and added to
    // the cellar by hand.
    boat->Init("boatscene", "", 0, 0, 1366, 768, 0, "");
    cellar.GetItems().Add(boat);
    // This update comes before the room has finished loading. It creates the sync, but the items
    // it should link might not all be there yet, so the sync only waits.
    boat->Tick(0.0f);
  };
  ASSERT_TRUE(cellar.Load("cellar"));
  ASSERT_TRUE(sawLoading);
  ASSERT_NE(boat, nullptr);
  ASSERT_NE(boat->GetVideo(), nullptr);
  ASSERT_NE(boat->videoSync, nullptr) << "set up while the room loads";
  EXPECT_TRUE(boat->videoSync->IsWaiting());
  EXPECT_TRUE(boat->videoSync->GetLinks().empty()) << "no links before the room has loaded";
  EXPECT_FLOAT_EQ(buoy->Position.x, 0.9f);
  boat->Tick(kFrame);
  cutscene::VidObjBase* leaf = boat->GetVideo()->FindObject("leaf");
  ASSERT_NE(leaf, nullptr);
  EXPECT_FALSE(boat->videoSync->IsWaiting());
  // Three records name this scene. One has no such object and one wants the lamp, which this room
  // does not have, so a single link remains.
  ASSERT_EQ(boat->videoSync->GetLinks().size(), 1u) << "the cellar has the buoy, not the lamp";
  EXPECT_NEAR(buoy->Position.x, leaf->GetScreenPos().x, 1e-5f) << "the frame applied in the update that linked";
  EXPECT_NEAR(buoy->Position.y, leaf->GetScreenPos().y, 1e-5f);
  for (int i = 0; i < 3; ++i) boat->Tick(kFrame);
  EXPECT_NEAR(buoy->Position.x, leaf->GetScreenPos().x, 1e-5f) << "and it follows from then on";
  // The leaf starts at 0.2, so a larger value shows that the buoy has followed its movement and
  // was not merely placed once.
  EXPECT_GT(buoy->Position.x, 0.2f) << "the leaf has moved";
  // The fixture unloads only the hall. The cellar is unloaded here, so that its video is given
  // back before TearDown shuts the cache down.
  cellar.Unload();
}

}  // namespace
}  // namespace vfx_entry_item_test
