#pragma once
// Two small item animations: "popanim", where shown pieces grow from
// nothing while spinning and bounce once and taken pieces shrink away
// spinning; and "rotate" / "rotate_q", where a turned piece turns smoothly
// about its pivot, turns asked for meanwhile queueing up behind and making
// the piece turn faster ("rotate_q": much faster).

#include <cstdint>
#include <memory>
#include <vector>

#include "core/angle_follower.h"
#include "core/counter.h"
#include "core/notify_event.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_item_anim.h"

namespace hom {

class HOMMinigamePopAnim : public HOMMinigameItemAnim {
 public:
  struct PopRecord {
    HOMItem* item = nullptr;
    float baseRotation = 0.0f;
    math::Counter timer;
    uint8_t inPopPhase = 0;
    uint8_t appearing = 0;
  };

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  // "time[s], pop[s], spin[turns], nostart".
  void Init() override;
  void Stop() override { pops.clear(); }
  bool IsBusy() override { return !pops.empty(); }
  bool IsItemBusy(HOMItem* item, int32_t flag) override;
  void Flush() override;
  void Tick(float dt) override;
  bool AddItem(HOMItem* item, int32_t flag, void* extra) override;
  bool ShowItem(HOMItem* item, int32_t flag) override;
  bool FinishItem(HOMItem* item, int32_t solved, void* extra) override;
  bool HideItem(HOMItem* item, int32_t flag) override;
  void ForgetItem(HOMItem* item, int32_t flag) override;

  float time = 0.5f;
  float popTime = 0.2f;
  int32_t spin = 0;
  bool startEnabled = true;
  // Set until the first piece is taken away: "nostart" holds back only the
  // pieces' appearance as the minigame starts.
  bool starting = true;
  std::vector<std::unique_ptr<PopRecord>> pops;

 private:
  bool Appear(HOMItem* item);
  void StartPop(HOMItem* item, bool appearing);
};

class HOMMinigameRotateAnim : public HOMMinigameItemAnim {
 public:
  using TurnEvent = num::NotifyEventEx<HOMMinigameItemAnim, HOMItem>;
  struct TurnStep {
    float startAngle = 0.0f;
    math::AngleFollower turner{180.0f, 0.0f};
    math::Vec2 pivotOffset;
    int32_t flag = 0;
    uint8_t begun = 0;
  };
  struct ItemQueue {
    HOMItem* item = nullptr;
    std::vector<std::unique_ptr<TurnStep>> steps;
  };

  HOMMinigameRotateAnim(HOMMinigameBase* minigame, bool quadraticSpeed)
      : HOMMinigameItemAnim(minigame), quadratic(quadraticSpeed) {}
  // "TurnSpeed[degrees per second], DelayConstrain".
  void Init() override;
  void Stop() override { queues.clear(); }
  bool IsBusy() override { return !queues.empty(); }
  bool IsItemBusy(HOMItem* item, int32_t kind) override;
  void Flush() override;
  void Tick(float dt) override;
  bool RotateItem(HOMItem* item, float fromAngle, float toAngle, math::Vec2 point, int32_t flag,
                  void* extra) override;
  bool SwapItems(HOMItem*, HOMItem*, int32_t, int32_t, const math::Vec2&, const math::Vec2&, int32_t,
                 int32_t) override {
    return false;
  }
  num::NotifyEventBase* GetEvent(const char* key) override;

  float turnSpeed = -1.0f;
  bool quadratic;
  bool delayConstrain = false;
  TurnEvent rotateEvent;
  std::vector<std::unique_ptr<ItemQueue>> queues;

 private:
  ItemQueue* QueueOf(HOMItem* item);
  void Clamp(HOMItem* item);
};

namespace item_anim_pop {
HOMMinigameItemAnim* CreatePop(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateRotate(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateRotateQ(HOMMinigameBase* minigame);
}  // namespace item_anim_pop

}  // namespace hom
