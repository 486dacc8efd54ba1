#pragma once
// Shared pieces of the room tests: a data folder with a room table and
// scene files, items of a test kind that write down what is done to them,
// room effects that do the same, and a room that counts its hooks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "core/screen_metrics.h"
#include "core/state_cache.h"
#include "gfx/graphics.h"
#include "hom/data/design_table.h"
#include "hom/data/room_data.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_fx.h"
#include "hom/progress/hom_inventory.h"

namespace room_test {

// The sample rooms' size, which the test rooms take too.
constexpr float kW = 1366.0f;
constexpr float kH = 768.0f;

// What the test items and effects did, in order.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Makes the one action of an inline text and starts it; the action, still
// alive.
inline std::unique_ptr<hom::HOMAction> RunAction(const std::string& text, hom::HOMRoom* room,
                                                 hom::HOMItem* target = nullptr) {
  std::vector<hom::HOMAction*> made;
  hom::HOMActionFactory::Instance().CreateActions(made, text, room, target);
  EXPECT_EQ(made.size(), 1u) << text;
  if (made.empty()) return nullptr;
  made[0]->Start();
  return std::unique_ptr<hom::HOMAction>(made[0]);
}

class TestItem : public hom::HOMItem {
 public:
  explicit TestItem(hom::HOMRoom* room) : HOMItem(room) {}
  void Tick(float dt) override {
    Journal().push_back("tick " + Name + (dt > 0.0f ? "" : " 0"));
    if (onTick) onTick(this);
  }
  void Draw(const math::Vec2&, const math::Vec2&, float) override {
    Journal().push_back("draw " + Name);
    // A pass of its own writes every channel.
    if (ownPass && Graphics::Instance()) Graphics::Instance()->SetRenderStateKind(Graphics::kColourWrite, 15);
  }
  bool NeedsRenderPass() const override { return ownPass; }
  bool KeepDeletedOnReset() const override { return keepDeleted; }
  void Reset() override {
    HOMItem::Reset();
    Deleted = false;
    Journal().push_back("reset " + Name);
  }
  std::string GetTypeName() const override { return "test"; }

  static hom::HOMItem* Create(hom::HOMRoom* room) { return new TestItem(room); }

  bool ownPass = false;
  bool keepDeleted = false;
  void (*onTick)(TestItem*) = nullptr;
};

// An item whose tick is the base tick (state machine, then action queue).
class QueueItem : public TestItem {
 public:
  using TestItem::TestItem;
  void Tick(float dt) override { HOMItem::Tick(dt); }
};

// NOTE[text]: writes "note text" into the journal and ends.
class NoteAction : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  void Run() override {
    Journal().push_back("note " + Var1());
    done = true;
  }
  static hom::HOMAction* Create(hom::HOMItem* t, hom::ActionInfo* r, hom::HOMRoom* m) {
    return new NoteAction(t, r, m);
  }
};

class TestEffect : public hom::HOMRoomFX {
 public:
  TestEffect(hom::HOMRoom* room, std::string n) : HOMRoomFX(room) { name = std::move(n); }
  ~TestEffect() override { Journal().push_back("delete " + name); }
  void Tick(float) override {
    Journal().push_back("fx tick " + name);
    if (finishOnTick) finished = true;
  }
  void Render(const math::Vec2&, float) override { Journal().push_back("fx draw " + name); }
  bool ShowsEffectsBelow() const override { return lowerRun; }
  bool DrawsRoomUnder() const override { return roomUnder; }
  bool PausesRoom() const override { return pauses; }

  bool lowerRun = true;
  bool roomUnder = true;
  bool pauses = false;
  bool finishOnTick = false;
};

// A room that writes down its hooks.
class TestRoom : public hom::HOMRoom {
 public:
  void OnSubgameChanged() override {
    Journal().push_back("subgame changed with " + std::to_string(GetItems().Size()) + " items");
  }
  void OnFocusRegained(hom::HOMRoom* gone) override {
    Journal().push_back("focus " + GetName());
    HOMRoom::OnFocusRegained(gone);
  }
  void OnRoomLoadedAbove(hom::HOMRoom* room) override { Journal().push_back("loaded above " + room->GetName()); }
};

class RoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    util::ScreenMetrics::Instance().Update(1366, 768);
    hom::DestroyDesignTables();
    // The default inventory's entries point at the item table just destroyed.
    hom::HOMInventory::ResetDefault();
    Journal().clear();
    ClearItemRecords();
    hom::HOMItemFactory::Instance().Register("test", &TestItem::Create);
  }
  // Items record themselves (deleted, moved) in the process-wide item save
  // data: a room of an earlier test must not reach into this one's.
  static void ClearItemRecords() {
    if (hom::HOMItemSaveData* save = hom::HOMItemSaveData::Instance()) save->Clear();
  }
  void TearDown() override {
    hom::HOMRoomCache::Instance().DeleteFreeRooms();
    hom::HOMRoomCache::Instance().ClearLinkSets();
    hom::DestroyDesignTables();
    hom::HOMInventory::ResetDefault();
    script::StateCache::Instance().ClearAndDisable();
    util::ScreenMetrics::Instance().Reset();
    ClearItemRecords();
    Journal().clear();
  }
  void Write(const std::string& name, const std::string& text) { root_.Write(name, text); }
  // The room table and its scene files.
  void Rooms(const std::string& table) {
    Write("infos/room.lua", "Room = {" + table + "}");
    hom::RoomData::Instance()->Load();
  }
  // An item of the test kind in the room's draw list.
  TestItem* AddItem(hom::HOMRoom& room, const std::string& name, int32_t layer, math::Vec2 pos = {0.1f, 0.1f},
                    math::Vec2 size = {0.2f, 0.2f}) {
    auto* item = new TestItem(&room);
    item->Name = name;
    item->Layer = item->BaseLayer = layer;
    item->Position = item->HomePosition = pos;
    item->Size = item->HomeSize = size;
    room.GetItems().Add(item);
    return item;
  }
  std::vector<std::string> Names(hom::HOMRoom::ItemList& list) {
    std::vector<std::string> out;
    for (hom::HOMItem* item : list.items) out.push_back(item->Name);
    return out;
  }
  std::unique_ptr<hom::HOMAction> Run(const std::string& text, hom::HOMRoom* room, hom::HOMItem* target = nullptr) {
    return RunAction(text, room, target);
  }
  // The journal's lines that start with the text.
  std::vector<std::string> Lines(const std::string& start) {
    std::vector<std::string> out;
    for (const std::string& line : Journal())
      if (line.rfind(start, 0) == 0) out.push_back(line);
    return out;
  }

  testing_util::DataRoot root_;
};

}  // namespace room_test
