// The visuals: the factory's kinds, which picture each state shows as the
// names arrive, sizes and hit masks from the pictures, and the item visual's
// borrowing or making of a room item.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/log_capture.h"
#include "puzzle/room_items.h"
#include "puzzle_fixture.h"

namespace {

using puzzle::PuzObjBase;
using puzzle::PuzzleVisBase;
using puzzle::PuzzleVisSprite;
using puzzle_test::ExpectVec;

class PuzzleVisualTest : public puzzle_test::PuzzleTest {
 protected:
  // A pickup on the board with a visual of the kind (none for an unknown one).
  PuzObjBase* Object(const char* kind) {
    PuzObjBase* object = puzzle::PuzzleObjFactory::Instance().Create("pickup", &board_);
    board_.objects.Add(object);
    object->SetVisual(kind);
    return object;
  }
  static const std::string& Shown(PuzObjBase* object) {
    return static_cast<PuzzleVisSprite*>(object->GetVisual())->sprite.name;
  }

};

TEST_F(PuzzleVisualTest, TheFactoryMakesTheThreeKindsAndRefusesOthers) {
  testing_util::LogCapture log;
  for (const char* kind : {"sprite", "biped", "item", "Sprite"}) {
    PuzObjBase* object = Object(kind);
    ASSERT_NE(object->GetVisual(), nullptr) << kind;
    EXPECT_EQ(object->GetVisual()->GetKindName(), kind);
  }
  PuzObjBase* plain = Object("glow");
  EXPECT_EQ(plain->GetVisual(), nullptr);
  EXPECT_TRUE(log.Contains("unable to create visual object glow", MSG_ERROR));
  // Without a visual the object is never hit and keeps its size.
  EXPECT_FALSE(plain->HitTest(plain->Pos));
  ExpectVec(plain->Size, 0.1f, 0.1f);
}

TEST_F(PuzzleVisualTest, EachStateShowsItsOwnPictureOrPictureZero) {
  PuzObjBase* object = Object("sprite");
  PuzzleVisBase* vis = object->GetVisual();
  EXPECT_EQ(vis->GetState(), 2);  // told the object's state when made
  vis->SetImageName(0, "a.png");  // state 2 has no picture: picture 0 shows
  EXPECT_EQ(vis->GetState(), 0);
  vis->SetImageName(2, "b.png");
  EXPECT_EQ(Shown(object), "a.png");
  vis->SetImageName(3, "hole.png");  // not the state shown: nothing changes
  EXPECT_EQ(Shown(object), "a.png");
  vis->SetState(1);  // no picture of its own
  EXPECT_EQ(Shown(object), "a.png");
  vis->SetState(2);
  EXPECT_EQ(Shown(object), "b.png");
  vis->SetState(3);
  vis->SetImageName(3, "a.png");  // the state shown: at once
  EXPECT_EQ(Shown(object), "a.png");
  EXPECT_EQ(vis->GetImageName(3), "a.png");
  EXPECT_EQ(vis->GetImageName(1), "a.png");
  EXPECT_EQ(vis->GetImageName(9), "a.png");
  for (int index : {7, -1, 6}) {
    vis->SetImageName(index, "b.png");
    vis->SetState(index);
  }
  EXPECT_EQ(vis->GetState(), 3);
  EXPECT_EQ(Shown(object), "a.png");
  EXPECT_STREQ(PuzzleVisBase::GetStateName(0), "idle");
  EXPECT_STREQ(PuzzleVisBase::GetStateName(1), "idle");
  EXPECT_STREQ(PuzzleVisBase::GetStateName(4), "correct");
  EXPECT_STREQ(PuzzleVisBase::GetStateName(8), "idle");
}

TEST_F(PuzzleVisualTest, APictureGivesItsSizeAndItsHitMask) {
  PuzObjBase* object = Object("sprite");
  object->SetPosition({0.5f, 0.5f});
  object->SetVisualImage(0, "hole.png");
  ExpectVec(object->Size, puzzle_test::kAW, puzzle_test::kAH);
  EXPECT_TRUE(object->HitTest({0.5f - puzzle_test::kAW * 0.45f, 0.5f}));  // on the rim
  EXPECT_FALSE(object->HitTest({0.5f, 0.5f}));                            // the clear middle
  EXPECT_FALSE(object->HitTest({0.5f + puzzle_test::kAW * 0.55f, 0.5f}));
  // A picture that does not load leaves the size as it was.
  object->SetVisualImage(0, "missing.png");
  ExpectVec(object->Size, puzzle_test::kAW, puzzle_test::kAH);
  PuzObjBase* biped = Object("biped");
  biped->SetVisualImage(0, "no_such_animation");
  ExpectVec(biped->Size, 0.1f, 0.1f);
  EXPECT_FALSE(biped->HitTest(biped->Pos));
}

// A room of items kept by the test.
class FakeItem : public puzzle::RoomItem {
 public:
  explicit FakeItem(std::string n) : name(std::move(n)) {}
  std::string GetName() const override { return name; }
  void SetImage(const std::string& image) override { shown = image; }
  math::Vec2 GetSize() const override { return {0.2f, 0.1f}; }
  int32_t GetLayer() const override { return layer; }
  void SetLayer(int32_t l) override { layer = l; }
  void SetPosition(const math::Vec2& topLeft) override { position = topLeft; }
  void SetRotation(float degrees) override { angle = degrees; }
  bool HitTest(const math::Vec2&) override { return true; }
  void SortRoomByLayer() override { ++sorts; }

  std::string name;
  std::string shown;
  int32_t layer = 5;
  math::Vec2 position;
  float angle = 0.0f;
  int sorts = 0;
};

class FakeRoom : public puzzle::PuzzleRoom {
 public:
  puzzle::RoomItem* FindItem(const std::string& name) override {
    for (auto& item : items)
      if (item->name == name) return item.get();
    return nullptr;
  }
  puzzle::RoomItem* CreateItem(const std::string& name, int32_t left, int32_t top) override {
    if (name == "unmakeable") return nullptr;
    made = {left, top};
    items.push_back(std::make_unique<FakeItem>(name));
    items.back()->layer = 0;
    return items.back().get();
  }
  void RemoveItem(puzzle::RoomItem* item) override {
    ++removed;
    std::erase_if(items, [item](const auto& p) { return p.get() == item; });
  }

  std::vector<std::unique_ptr<FakeItem>> items;
  std::pair<int32_t, int32_t> made{-1, -1};
  int removed = 0;
  static inline FakeRoom* current = nullptr;
};

class PuzzleItemVisualTest : public PuzzleVisualTest {
 protected:
  void SetUp() override {
    PuzzleVisualTest::SetUp();
    FakeRoom::current = &room_;
    puzzle::SetTopRoomSource([]() -> puzzle::PuzzleRoom* { return FakeRoom::current; });
    room_.items.push_back(std::make_unique<FakeItem>("lamp"));
  }
  void TearDown() override {
    board_.Clear();
    puzzle::SetTopRoomSource(nullptr);
    PuzzleVisualTest::TearDown();
  }

  FakeRoom room_;
};

TEST_F(PuzzleItemVisualTest, ARoomItemIsBorrowedAndStaysWhenTheVisualGoes) {
  PuzObjBase* object = Object("item");
  object->SetPosition({0.5f, 0.5f});
  object->SetVisualImage(0, "lamp");
  auto* vis = static_cast<puzzle::PuzzleVisItem*>(object->GetVisual());
  FakeItem* lamp = room_.items[0].get();
  ASSERT_EQ(vis->GetItem(), lamp);
  EXPECT_FALSE(vis->MadeHere());
  EXPECT_EQ(lamp->shown, "lamp");
  ExpectVec(object->Size, 0.2f, 0.1f);
  // A borrowed item stays where the room put it until the object moves.
  ExpectVec(lamp->position, 0.0f, 0.0f);
  object->SetPosition({0.5f, 0.5f});
  ExpectVec(lamp->position, 0.4f, 0.45f);
  // Raised, the item comes to the front; let go, it returns to its layer.
  object->Select();
  EXPECT_EQ(lamp->layer, 0);
  object->Deselect();
  EXPECT_EQ(lamp->layer, 5);
  EXPECT_GT(lamp->sorts, 0);
  object->rotation.Set(30.0f);
  object->Tick(0.0f);
  EXPECT_FLOAT_EQ(lamp->angle, 30.0f);
  EXPECT_TRUE(object->HitTest({0.5f, 0.5f}));
  object->SetVisual("sprite");
  EXPECT_EQ(room_.removed, 0);
  EXPECT_EQ(room_.items.size(), 1u);
}

TEST_F(PuzzleItemVisualTest, AnItemMadeHereLeavesTheRoomWithTheVisual) {
  PuzObjBase* object = Object("item");
  object->SetPosition({0.5f, 0.25f});
  object->SetVisualImage(0, "crate");
  auto* vis = static_cast<puzzle::PuzzleVisItem*>(object->GetVisual());
  ASSERT_NE(vis->GetItem(), nullptr);
  EXPECT_TRUE(vis->MadeHere());
  EXPECT_EQ(room_.made, (std::pair<int32_t, int32_t>{400, 150}));
  EXPECT_EQ(room_.items.back()->layer, 1);
  // Another name: the made item goes, the room's own is borrowed.
  object->SetVisualImage(0, "lamp");
  EXPECT_EQ(room_.removed, 1);
  EXPECT_EQ(vis->GetItem(), room_.items[0].get());
  object->SetVisualImage(0, "crate");
  object->SetVisual("");
  EXPECT_EQ(room_.removed, 2);
  EXPECT_EQ(room_.items.size(), 1u);
}

TEST_F(PuzzleItemVisualTest, WithoutARoomOrAMakeableItemNothingShows) {
  PuzObjBase* object = Object("item");
  object->SetVisualImage(0, "unmakeable");
  EXPECT_EQ(static_cast<puzzle::PuzzleVisItem*>(object->GetVisual())->GetItem(), nullptr);
  EXPECT_FALSE(object->HitTest(object->Pos));
  FakeRoom::current = nullptr;
  PuzObjBase* roomless = Object("item");
  roomless->SetVisualImage(0, "lamp");
  EXPECT_EQ(static_cast<puzzle::PuzzleVisItem*>(roomless->GetVisual())->GetItem(), nullptr);
}

}  // namespace
