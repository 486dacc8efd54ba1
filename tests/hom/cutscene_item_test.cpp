// The cutscene item and the cutscene's room-item actor: where a frame's
// custom action runs (the item itself, the room, the room's item of the
// name, or both), a hidden or paused item standing still, the layer name
// and START-less set-up; the "roomitem" actor binding the last of two items
// of a name, passing its animation and hit test on, forgetting a released
// room and an item that left, and going with its cutscene.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cutscene/cutscene_actor.h"
#include "hom/data/action_data.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/item/hom_item_cutscene.h"
#include "room_fixture.h"

namespace cutscene_item_test {
namespace {

using room_test::Journal;
using room_test::TestItem;
using room_test::TestRoom;
using testing_util::LogCapture;

// NOTE[text]: writes "text @ target" (the room when the action has no item).
class NoteAction : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  // The journal line is written and done is set in the same call, so a note takes no time of its
  // own, and the order of the lines is the order in which the actions ran.
  void Run() override {
    Journal().push_back("note " + Var1() + " @ " + (item ? item->Name : std::string("room")));
    done = true;
  }
  // Matches the signature the action factory expects. The new action belongs to whoever asked for
  // it.
  static hom::HOMAction* Create(hom::HOMItem* t, hom::ActionInfo* r, hom::HOMRoom* m) { return new NoteAction(t, r, m); }
};

// An actor that draws nothing and is done with each frame at once.
class StillActor : public cutscene::CutsceneElement {
 public:
  using CutsceneElement::CutsceneElement;
  void Tick(float) override {}
  void Render(const math::Vec2&, float) override {}
  void SetData(const std::string&) override {}
  void SetAnimation(const std::string&) override {}
};

// Adds two aids to the room fixture: an actor type that never holds a frame up, and an action that
// leaves a trace. Together they make it visible when a frame fired and on what.
class CutsceneItemTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    room_test::RoomTest::SetUp();
    // The type must be known before a cutscene that says Type = "still" is loaded, so it is
    // registered ahead of the files.
    cutscene::CutsceneElementFactory::Instance().Register(
        "still", [](cutscene::Cutscene* owner) -> cutscene::CutsceneElement* { return new StillActor(owner); });
    hom::HOMActionFactory::Instance().Register("NOTE", &NoteAction::Create, true);
    Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }");
    // The hall has no layers, so the items in it are only those that a test adds.
    Write("rooms/hall.lua", "Layers = {}");
  }
  void TearDown() override {
    // A case may write its own actions file; without this the next case would still see those
    // actions.
    hom::DestroyTable<hom::ActionData>();
    room_test::RoomTest::TearDown();
  }
  // A cutscene item of the room made as a scene layer would make it.
  std::unique_ptr<hom::HOMItemCutscene> Scene(hom::HOMRoom& room, const std::string& layer) {
    std::string name, kind, param;
    // Fills name, kind and param from the layer's text. The parameter goes on to Init, which works
    // out the cutscene's file from it.
    hom::HOMItem* made = hom::HOMItemFactory::Instance().CreateItem(layer, &room, name, kind, param);
    auto* scene = dynamic_cast<hom::HOMItemCutscene*>(made);
    EXPECT_NE(scene, nullptr) << layer;
    // EXPECT_NE carries on after a failure, so an item of the wrong kind is deleted here before
    // returning null.
    if (!scene) {
      delete made;
      return nullptr;
    }
    scene->Init(name, "", 0, 0, 1366, 768, -2, param);
    return std::unique_ptr<hom::HOMItemCutscene>(scene);
  }
  std::vector<std::string> Notes() { return Lines("note"); }
};

TEST_F(CutsceneItemTest, FrameTriggersRunOnTheItemTheRoomAndTheRoomsItemOfTheTargetsName) {
  // Four frames without delays, one for each place a trigger can go: no target, the room's name,
  // an item's name, and a name that nothing has.
  Write("cutscenes/talk.lua", R"(
Cutscene = { Actors = { "a" } }
a = { Type = "still", Frames = {
  { CustomAction = "NOTE[self]" },
  { CustomAction = "NOTE[both]", CustomTarget = "HALL" },
  { CustomAction = "NOTE[door]", CustomTarget = "door" },
  { CustomAction = "NOTE[lost]", CustomTarget = "nobody" },
} }
)");
  TestRoom hall;
  ASSERT_TRUE(hall.Load("hall"));
  AddItem(hall, "door", 10);
  // This item shares its name with the room, so the target "HALL" fits both, and in spite of its
  // case.
  AddItem(hall, "hall", 20);
  std::unique_ptr<hom::HOMItemCutscene> scene = Scene(hall, "greeting[cutscene:talk]");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->KindName, "cutscene");
  EXPECT_EQ(scene->GetTypeName(), "cutscene");
  EXPECT_EQ(scene->Name, "greeting");
  EXPECT_EQ(scene->cutscene.path, "cutscenes/talk.lua") << "the parameter names the file";
  EXPECT_EQ(scene->GetKindId(), &scene->cutscene);
  EXPECT_FALSE(scene->CountsForRoomBounds());
  // More ticks than there are frames, so that the cutscene has surely ended. The surplus ticks
  // must not repeat a trigger, as the exact list below shows.
  for (int i = 0; i < 6; ++i) scene->Tick(0.1f);
  // The four frames give 1 + 2 + 1 + 0 notes. For the shared name the room comes before the item,
  // and the target "nobody" is passed over without a note.
  EXPECT_EQ(Notes(), (std::vector<std::string>{"note self @ greeting", "note both @ room", "note both @ hall",
                                               "note door @ door"}));
  EXPECT_TRUE(scene->cutscene.finished);
}

TEST_F(CutsceneItemTest, TheFileIsTheParameterElseTheImageElseTheNameAndIsReadOnce) {
  TestRoom hall;
  struct Case {
    const char* name;
    const char* image;
    const char* param;
    const char* file;
  };
  // Each row takes away the source that won in the row before, so the order of preference can be
  // read from top to bottom.
  const Case cases[] = {{"n", "i", "p", "cutscenes/p.lua"}, {"n", "i", "", "cutscenes/i.lua"},
                        {"n", "", "", "cutscenes/n.lua"}};
  // Only p.lua exists. The other two cases must fail to load, and the log message then shows which
  // file was tried.
  Write("cutscenes/p.lua", "Cutscene = { Actors = { 'a' } } a = { Type = 'still', Frames = { {} } }");
  for (const Case& c : cases) {
    // A fresh capture for each case, set up before Init does the loading, keeps the count of
    // messages to that case alone.
    LogCapture log;
    hom::HOMItemCutscene scene(&hall);
    scene.Init(c.name, c.image, 0, 0, 10, 10, 0, c.param);
    EXPECT_EQ(scene.cutscene.path, c.file) << c.name << c.image << c.param;
    if (std::string(c.param).empty()) {
      EXPECT_EQ(log.Count("Unable to load cutscene data " + std::string(c.file)), 1u);
    }
    if (!std::string(c.param).empty()) {
      // The image "p" leads to cutscenes/p.lua, the path that the parameter has already loaded.
      scene.SetImage("p");
      EXPECT_EQ(scene.cutscene.actors.size(), 1u) << "the same file is not read twice";
    }
    scene.Tick(0.1f);  // an empty cutscene ticks and draws nothing
  }
}

TEST_F(CutsceneItemTest, AHiddenItemStandsStillAndAPausedOneKeepsItsQueue) {
  // The event "go" is fired only after 0.25 s of the cutscene's own time, so it serves as a clock
  // for how long the cutscene has really run.
  Write("cutscenes/wait.lua", R"(
Cutscene = { Actors = { "a" } }
a = { Type = "still", Frames = { { DelayTime = 0.25, TriggerEvent = "go" } } }
)");
  Write("infos/actions.lua", R"(Actions = { { Name = "later", Action = "NOTE", Var1 = "later", Delay = 0.2 } })");
  TestRoom hall;
  ASSERT_TRUE(hall.Load("hall"));
  // The layer has neither parameter nor image, so the item's name picks cutscenes/wait.lua.
  std::unique_ptr<hom::HOMItemCutscene> scene = Scene(hall, "wait[cutscene]");
  ASSERT_NE(scene, nullptr);
  // The action has a delay of 0.2 s, so it waits in the item's queue and is a second clock, apart
  // from the cutscene's.
  scene->RunActions("later");
  ASSERT_EQ(scene->ActionQueue.size(), 1u);
  // Hidden either way: the cutscene does not advance and the queue waits.
  scene->Visible = false;
  // 0.5 s is longer than both the 0.25 s of the frame and the 0.2 s of the action. If either clock
  // ran while the item is hidden, the checks below would see it.
  for (int i = 0; i < 5; ++i) scene->Tick(0.1f);
  scene->Visible = true;
  // Visible is true again, so this round shows that TempInvisible alone is enough to stop the
  // item.
  scene->TempInvisible = true;
  for (int i = 0; i < 5; ++i) scene->Tick(0.1f);
  EXPECT_FALSE(scene->cutscene.HasEvent("go"));
  EXPECT_TRUE(Notes().empty());
  // Paused: the cutscene waits, the item's own queue goes on.
  scene->TempInvisible = false;
  scene->Paused = true;
  for (int i = 0; i < 5; ++i) scene->Tick(0.1f);
  EXPECT_FALSE(scene->cutscene.HasEvent("go"));
  scene->Paused = false;
  // 0.3 s is just over the frame's 0.25 s, enough for the event even though none of the hidden or
  // paused time counts.
  for (int i = 0; i < 3; ++i) scene->Tick(0.1f);
  EXPECT_TRUE(scene->cutscene.HasEvent("go"));
  EXPECT_EQ(Notes(), std::vector<std::string>{"note later @ wait"});
}

// ---- the room-item actor

class RoomItemActorTest : public CutsceneItemTest {
 protected:
  void SetUp() override {
    CutsceneItemTest::SetUp();
    // The room comes from the room cache and not from a local TestRoom, because the actor looks
    // for its room there and listens for its release.
    room_ = hom::HOMRoomCache::Instance().AcquireRoom(nullptr, false);
    ASSERT_NE(room_, nullptr);
    ASSERT_TRUE(room_->Load("hall"));
    first_ = AddItem(*room_, "lamp", 10, {0.1f, 0.1f}, {0.1f, 0.1f});
    // The same name in another case, added second and placed elsewhere. Image and position can
    // thus tell which of the two lamps the actor took.
    last_ = AddItem(*room_, "LAMP", 20, {0.5f, 0.5f}, {0.1f, 0.1f});
    // Both lamps are active, so a miss on the first one comes from the binding and not from the
    // lamp's state.
    for (TestItem* lamp : {first_, last_}) lamp->Active = true;
    Write("cutscenes/lamp.lua", R"(
Cutscene = { Actors = { "lamp" } }
lamp = { Type = "roomitem", FromData = "lamp", Frames = { { SetAnimation = "lamp_lit" } } }
)");
  }
  void TearDown() override {
    // A test that has already released the room sets room_ to null, which keeps it from being
    // released twice.
    if (room_) hom::HOMRoomCache::Instance().ReleaseRoom(room_);
    CutsceneItemTest::TearDown();
  }
  // The element of the first actor, or null if there are no actors or it is of another type. It
  // belongs to the scene and must not be used once the scene is gone.
  static hom::HOMCutsceneItem* Actor(cutscene::Cutscene& scene) {
    return scene.actors.empty() ? nullptr : dynamic_cast<hom::HOMCutsceneItem*>(scene.actors[0]->element);
  }
  // Only the address is compared, so this may be asked about an actor that no longer exists.
  static bool Listening(const void* actor) { return hom::HOMRoomCache::Instance().released.IsSubscribed(actor); }

  // The room belongs to the cache and the lamps to the room. The test has to delete a lamp only
  // after taking it out of the room.
  hom::HOMRoom* room_ = nullptr;
  TestItem* first_ = nullptr;
  TestItem* last_ = nullptr;
};

TEST_F(RoomItemActorTest, BindsTheLastItemOfTheNameAndPassesAnimationAndHitTestsOn) {
  cutscene::Cutscene scene;
  ASSERT_TRUE(scene.Load("cutscenes/lamp.lua"));
  hom::HOMCutsceneItem* actor = Actor(scene);
  ASSERT_NE(actor, nullptr);
  EXPECT_TRUE(actor->IsExternal());
  EXPECT_EQ(actor->room, room_);
  EXPECT_EQ(actor->item, last_);
  // The first tick plays the frame, and its SetAnimation ends up as the Image of the bound lamp.
  scene.Tick(0.1f);
  EXPECT_EQ(last_->Image, "lamp_lit");
  EXPECT_EQ(first_->Image, "");
  EXPECT_TRUE(actor->HitTest({0.55f, 0.55f}));
  EXPECT_FALSE(actor->HitTest({0.15f, 0.15f})) << "the other lamp is not the actor's";
  // Its own values stay its own: the item does not move with them.
  actor->SetPosition({0.9f, 0.9f});
  EXPECT_FLOAT_EQ(last_->Position.x, 0.5f);
  scene.Tick(0.1f);
  EXPECT_TRUE(scene.finished);
}

TEST_F(RoomItemActorTest, AnItemThatLeftTheRoomOrAReleasedRoomIsForgotten) {
  {
    cutscene::Cutscene scene;
    ASSERT_TRUE(scene.Load("cutscenes/lamp.lua"));
    hom::HOMCutsceneItem* actor = Actor(scene);
    ASSERT_NE(actor, nullptr);
    // With false the item is taken out but not deleted. It has to stay alive because its Image is
    // read below, and deleting it is then up to the test.
    room_->GetItems().Remove(last_, false);
    EXPECT_FALSE(actor->HitTest({0.55f, 0.55f}));
    EXPECT_EQ(actor->item, nullptr);
    // With no item bound the call has to do nothing; above all it must not reach the lamp through
    // an old pointer.
    actor->SetAnimation("lamp_lit");
    EXPECT_EQ(last_->Image, "");
    delete last_;
    last_ = nullptr;
  }
  // A new scene is loaded because binding takes place anew for each one. With the second lamp
  // gone, the first is now the last of its name.
  cutscene::Cutscene scene;
  ASSERT_TRUE(scene.Load("cutscenes/lamp.lua"));
  hom::HOMCutsceneItem* actor = Actor(scene);
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(actor->item, first_) << "the one lamp left";
  // The cache announces the release and the actor drops both pointers during this call, before
  // anything else is asked of it. first_ is not touched from here on.
  hom::HOMRoomCache::Instance().ReleaseRoom(room_);
  room_ = nullptr;
  EXPECT_EQ(actor->room, nullptr);
  EXPECT_EQ(actor->item, nullptr);
  EXPECT_FALSE(actor->HitTest({0.15f, 0.15f}));
  actor->SetAnimation("lamp_lit");
  // The frame still asks for its animation, and the cutscene must get through it with neither room
  // nor item.
  scene.Tick(0.1f);
}

TEST_F(RoomItemActorTest, TheActorGoesWithItsCutsceneAndStopsListeningToTheRoomCache) {
  const void* actor = nullptr;
  {
    hom::HOMItemCutscene scene(room_);
    // With no image and no parameter, the name "lamp" picks cutscenes/lamp.lua.
    scene.Init("lamp", "", 0, 0, 10, 10, 0, "");
    actor = Actor(scene.cutscene);
    ASSERT_NE(actor, nullptr);
    EXPECT_TRUE(Listening(actor));
  }
  // The scene item and its actor have been destroyed. A subscription left behind would make the
  // next room release call into freed memory.
  EXPECT_FALSE(Listening(actor));
  // The lamp belongs to the room and not to the cutscene, so it can still be read after the scene
  // has gone.
  EXPECT_EQ(first_->Image, "");
}

}  // namespace
}  // namespace cutscene_item_test
