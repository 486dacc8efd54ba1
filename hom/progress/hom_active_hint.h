#pragma once
// hom::HOMActiveHint: a hint that leads the player to another room and, once
// there, points at one of a list of items. It plans the way through the
// room graph, follows the player's room changes, plans again when the
// player leaves the planned way, and when the player stands in the
// destination room the room hints one of the target items that can be
// hinted (picked at random); then it is done. The in-game state owns at most
// one, made through the policy object's hint factory.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hom/core/hom_types.h"

namespace hom {

class HOMRoomCrawler;
struct RoomInfo;
struct ItemInfo;

class HOMActiveHint {
 public:
  // A step of the way: its room, and the item that leads into it from the
  // step before (none for the first).
  using Step = std::pair<RoomInfo*, ItemInfo*>;

  explicit HOMActiveHint(HOMGameState* owner);
  virtual ~HOMActiveHint();
  HOMActiveHint(const HOMActiveHint&) = delete;
  HOMActiveHint& operator=(const HOMActiveHint&) = delete;

  // True when a way from the owner's room to the destination was found.
  virtual bool Start(const std::string& roomName, const std::string& items);
  virtual void Tick(float dt);
  virtual void Reset(bool dropGraph);
  virtual void OnHook(int32_t a, int32_t b) {
    (void)a;
    (void)b;
  }
  virtual void DebugDraw();
  virtual bool FindPath(RoomInfo* from, RoomInfo* to);
  virtual void Update();
  virtual bool AcceptsLink(const ItemInfo* item, const RoomInfo* room, const HOMActiveHint* hint) {
    (void)item;
    (void)room;
    (void)hint;
    return true;
  }
  virtual bool UpdatesWhenPaused() { return false; }

  bool IsDone() const { return done_; }
  int32_t GetStep() const { return step_; }
  bool IsOnPath() const { return onPath_; }
  const std::vector<Step>& GetPath() const { return path_; }
  const std::vector<ItemInfo*>& GetTargets() const { return targets_; }

 protected:
  // The room graph the ways are planned in, made on the first search.
  virtual HOMRoomCrawler* MakeGraph();

 private:
  static void OnRoomEvent(HOMRoom* room, void* self, intptr_t value);

  HOMGameState* owner_;
  std::unique_ptr<HOMRoomCrawler> graph_;
  RoomInfo* destination_ = nullptr;
  bool needsUpdate_ = false;
  std::vector<ItemInfo*> targets_;
  std::vector<Step> path_;
  int32_t step_ = -1;
  bool onPath_ = false;
  bool done_ = false;
  bool subscribed_ = false;
};

}  // namespace hom
