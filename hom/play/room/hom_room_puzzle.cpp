/*
 * Shows the top room of the room cache to the puzzle engine as a set of wrapped items, with one
 * adapter kept at a time. TopRoomForPuzzles builds the adapter on demand and subscribes to the
 * cache's release signal, whose handler drops the adapter when its room goes. The adapter passes
 * finding, making and removing of items on to the room. Wrapper and adapter hold plain pointers
 * and own neither item nor room.
 */
#include "hom/play/room/hom_room_puzzle.h"

#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"

namespace hom {

namespace {

class PuzzleItem : public puzzle::RoomItem {
 public:
  explicit PuzzleItem(HOMItem* item) : item_(item) {}
  std::string GetName() const override { return item_->Name; }
  void SetImage(const std::string& name) override { item_->SetImage(name); }
  math::Vec2 GetSize() const override { return item_->Size; }
  int32_t GetLayer() const override { return item_->Layer; }
  void SetLayer(int32_t layer) override { item_->SetLayer(layer, false); }
  void SetPosition(const math::Vec2& topLeft) override { item_->SetPosition(topLeft, true); }
  void SetRotation(float degrees) override { item_->SetRotation(degrees, false); }
  bool HitTest(const math::Vec2& point) override { return item_->HitTest(point); }
  void SortRoomByLayer() override {
    if (item_->Room) item_->Room->SortItemsByLayer(false);
  }

 private:
  HOMItem* item_;
};

// The adapter of the room last asked for, rebuilt when the top room changes.
std::unique_ptr<HOMRoomPuzzleAdapter> gAdapter;

void OnRoomReleased(HOMRoom* room, void* owner, intptr_t value) {
  (void)owner;
  (void)value;
  if (gAdapter && gAdapter->GetRoom() == room) gAdapter.reset();
}

}  // namespace

HOMRoomPuzzleAdapter::~HOMRoomPuzzleAdapter() = default;

// The map keeps one wrapper for an item, so repeated calls give the same pointer and RemoveItem
// can find the item by it. Null passes through, which makes FindItem answer null for a name the
// room lacks.
puzzle::RoomItem* HOMRoomPuzzleAdapter::Wrap(HOMItem* item) {
  if (!item) return nullptr;
  auto& wrapper = wrappers_[item];
  if (!wrapper) wrapper = std::make_unique<PuzzleItem>(item);
  return wrapper.get();
}

void HOMRoomPuzzleAdapter::Forget() { wrappers_.clear(); }

puzzle::RoomItem* HOMRoomPuzzleAdapter::FindItem(const std::string& name) { return Wrap(room_->FindItem(name)); }

puzzle::RoomItem* HOMRoomPuzzleAdapter::CreateItem(const std::string& name, int32_t left, int32_t top) {
  std::string itemName;
  std::string kind;
  std::string param;
  HOMItem* item = HOMItemFactory::Instance().CreateItem(name, room_, itemName, kind, param);
  if (!item) return nullptr;
  item->Init(itemName, "", left, top, 0, 0, 0, param);
  room_->GetItems().Add(item);
  room_->SortItemsByLayer(false);
  return Wrap(item);
}

void HOMRoomPuzzleAdapter::RemoveItem(puzzle::RoomItem* item) {
  for (auto it = wrappers_.begin(); it != wrappers_.end(); ++it) {
    if (it->second.get() != item) continue;
    // Erasing the entry ends both the iterator and the wrapper, so the item's pointer is copied
    // out first.
    HOMItem* owned = it->first;
    wrappers_.erase(it);
    room_->GetItems().Remove(owned, true);
    return;
  }
}

puzzle::PuzzleRoom* TopRoomForPuzzles() {
  HOMRoomCache& cache = HOMRoomCache::Instance();
  HOMRoom* top = cache.GetTopRoom(nullptr);
  if (!top) return nullptr;
  // Replacing the adapter destroys its wrappers, so pointers taken from the former top room end
  // here.
  if (!gAdapter || gAdapter->GetRoom() != top) {
    if (!gAdapter) cache.released.Subscribe(&gAdapter, &OnRoomReleased, 0);
    gAdapter = std::make_unique<HOMRoomPuzzleAdapter>(top);
  }
  return gAdapter.get();
}

void ForgetPuzzleRooms() {
  HOMRoomCache::Instance().released.Unsubscribe(&gAdapter);
  gAdapter.reset();
}

}  // namespace hom
