#pragma once
// The fly animations: a minigame's pieces fly onto the screen when shown and
// off it when taken away, in straight staggered lines from one side, from
// all sides, from the places of a layout ("fly_left" ... "fly_layout"), or
// outward from and back to the centre of all pieces ("fly_central"). The fly
// table "infos/flyanim.lua" ("FlyAnim") names their timings.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/data/design_table.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/room/hom_layout.h"

namespace hom {

class HOMItem;

struct FlyAnimInfo {
  std::string name;
  float duration = 0.5f;
  float delay = 0.1f;
  bool playOnStart = false;
  bool playOnEnd = false;
  int32_t rotationCount = 1;
  std::string layout;
  float minArcMultiplier = 1.0f;
  float maxArcMultiplier = 1.0f;
  float arcScale = 0.1f;
  // Filled by "fly_layout" from its layout (not owned).
  std::vector<WaypointInfo*> layoutWaypoints;
  std::vector<HOMLayout::Volume*> layoutVolumes;
};

class FlyAnimData : public DesignTable<FlyAnimInfo> {
 public:
  static FlyAnimData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  FlyAnimData();
};

class HOMMinigameFlyAnim : public HOMMinigameItemAnim {
 public:
  enum Direction : int32_t { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3, kSurround = 4, kLayout = 5 };
  struct FlightRecord {
    HOMItem* item = nullptr;
    math::Vec2 from;
    math::Vec2 to;
    math::Counter delayTimer;
    math::Counter flightTimer;
    float baseRotation = 0.0f;
    int32_t spin = 1;
    uint8_t hiddenAfter = 0;
    float arcMultiplier = 1.0f;
    float arcPhase = 0.0f;
  };

  HOMMinigameFlyAnim(HOMMinigameBase* minigame, int32_t direction);
  ~HOMMinigameFlyAnim() override;
  static HOMMinigameItemAnim* CreateTop(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* CreateBottom(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* CreateLeft(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* CreateRight(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* CreateSurround(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* CreateLayout(HOMMinigameBase* minigame);

  void Init() override;
  void Stop() override;
  bool IsBusy() override { return !flights.empty(); }
  bool IsItemBusy(HOMItem* item, int32_t flag) override;
  void Flush() override;
  void Tick(float dt) override;
  bool AddItem(HOMItem* item, int32_t flag, void* extra) override;
  bool FinishItem(HOMItem* item, int32_t solved, void* extra) override;
  bool ShowItem(HOMItem* item, int32_t flag) override;
  bool HideItem(HOMItem* item, int32_t flag) override;
  void ForgetItem(HOMItem* item, int32_t flag) override;

  // Where an item of that place and size waits off the screen, flying in
  // (or out) along the given direction.
  math::Vec2 OffScreen(int32_t used, const math::Vec2& pos, const math::Vec2& size) const;
  // The sideways sway of a flight at progress t.
  math::Vec2 Sway(const FlightRecord& flight, float t) const;

  int32_t direction;
  FlyAnimInfo* info = nullptr;
  std::vector<std::unique_ptr<FlightRecord>> flights;
  std::unique_ptr<HOMLayout> layout;

 private:
  bool Begin(HOMItem* item, bool in);
  void Land(size_t index);
  // Ends a flight where it belongs: at its target, or hidden at its place.
  void PutDown(const FlightRecord& flight);
};

class HOMMinigameFlyCentralAnim : public HOMMinigameItemAnim {
 public:
  struct CentralRecord {
    HOMItem* item = nullptr;
    math::Vec2 from;
    math::Vec2 to;
    math::Counter timer;
  };
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);
  void Init() override;
  void Stop() override;
  bool IsBusy() override { return !records.empty(); }
  void Flush() override;
  void Tick(float dt) override;
  bool AddItem(HOMItem* item, int32_t flag, void* extra) override;
  bool FinishItem(HOMItem* item, int32_t solved, void* extra) override;
  bool HideItem(HOMItem* item, int32_t flag) override;
  void ForgetItem(HOMItem* item, int32_t flag) override;

  FlyAnimInfo* info = nullptr;
  std::vector<std::unique_ptr<CentralRecord>> records;
  math::Vec2 centre;
  bool inRequested = false;
  bool outRequested = false;
  bool prepared = false;

 private:
  void Request(HOMItem* item, bool out);
  void Prepare();
};

}  // namespace hom
