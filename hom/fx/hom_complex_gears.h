#pragma once
// hom::HOMComplexGears ("COMPLEX_GEARS[name]"): room items that turn
// together as a gear train, each linked gear with its parent at its own
// ratio, in steps or continuously; roots are started and stopped by their
// keywords, by START_GEAR and STOP_GEAR (hom::HOMActionStartGear) or on
// their own, and the train finishes once its done keyword holds. The trains
// are the global tables of "infos/complex_gears.lua", named by Var1.

#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "hom/play/action/hom_action.h"

namespace hom {

class HOMComplexGears : public HOMAction {
 public:
  static constexpr const char* kDataFile = "infos/complex_gears.lua";

  struct GearNode {
    HOMItem* item = nullptr;
    GearNode* parent = nullptr;
    std::string startKeyword;
    std::string stopKeyword;
    float ratio = 1.0f;
    float firstRotation = 0.0f;
    float stepFrom = 0.0f;
    float stepTo = 0.0f;
    bool running = false;
    bool startPending = false;
    bool stopPending = false;
    std::vector<std::unique_ptr<GearNode>> children;
  };

  HOMComplexGears(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom);
  ~HOMComplexGears() override;

  void Run() override;
  void OnFinish() override;
  void Update(float dt) override;
  bool IsBlocking() const override { return false; }
  bool IsPersistent() const override { return true; }
  bool IsDone() const override { return done; }

  // Over every live train: the first root gear of that item.
  static void StartByName(const std::string& itemName);
  static void StopByName(const std::string& itemName);
  static const std::vector<HOMComplexGears*>& LiveTrains();

  const std::vector<std::unique_ptr<GearNode>>& GetRoots() const { return roots_; }
  GearNode* FindNode(const HOMItem* item) const;
  bool IsStepMode() const { return stepMode_; }
  bool IsIdle() const { return idle_; }
  // How many step sounds the train has asked for.
  int32_t GetStepSoundsPlayed() const { return stepSounds_; }

  static HOMAction* Create(HOMItem* target, ActionInfo* row, HOMRoom* room);

 private:
  void Load();
  void ClearTrain();
  void StartGear(GearNode& node);
  void TurnGear(GearNode& node, float amount);
  void StopGear(GearNode& node, bool reset);
  void OnKeywordsChanged();
  static void KeywordWatch(void* owner, const char* keyword, int32_t value);
  static void OnItemGone(HOMItem* item, void* owner, intptr_t value);

  float rotateSpeed_ = 360.0f;
  float rotateTime_ = 1.0f;
  int32_t stepCount_ = 0;
  float stepRatio_ = 0.25f;
  std::string stepSound_;
  std::string doneKeyword_;
  bool persistent_ = false;
  math::Counter stepTimer_{1.0f, 1.0f};
  bool doneKeywordMet_ = false;
  bool idle_ = true;
  bool stepMode_ = false;
  std::vector<std::unique_ptr<GearNode>> roots_;
  int32_t stepSounds_ = 0;
};

// START_GEAR[a|b|c] and STOP_GEAR[a|b|c]: the root gears of those items.
class HOMActionStartGear : public HOMAction {
 public:
  HOMActionStartGear(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom, bool start)
      : HOMAction(target, row, actionRoom), start_(start) {}
  void Run() override;

  static HOMAction* CreateStart(HOMItem* target, ActionInfo* row, HOMRoom* room);
  static HOMAction* CreateStop(HOMItem* target, ActionInfo* row, HOMRoom* room);

 private:
  bool start_;
};

}  // namespace hom
