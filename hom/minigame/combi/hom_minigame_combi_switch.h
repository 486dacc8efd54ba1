#pragma once
// hom::HOMMinigameCombiSwitch ("combi_switch") and
// hom::HOMMinigameCombiSwitchRot ("combi_switchrot"): combination minigames
// whose switches are not clicked themselves. Trigger items are, and each
// trigger steps a list of linked switches by given amounts. An entry whose
// CustomData has a bracketed part is a trigger: "lever[ring_a:2,ring_b]"
// steps the switches labelled ring_a by two and ring_b by one per press.
// Any other entry is a switch labelled by its CustomData; its "init"
// parameter may give its starting variation. The starting arrangement is
// made by pressing the triggers virtually, so triggers can always undo it.
// The rotating kind shows a switch's variation as a turn of its item,
// turned smoothly at "RotateSpeed" degrees a second.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hom/minigame/combi/hom_minigame_combi.h"

namespace hom {

class HOMMinigameCombiSwitch : public HOMMinigameCombi {
 public:
  struct COMBI_TRIGGER : COMBI_ITEM {
    int32_t pendingPresses = 0;
    std::vector<std::pair<std::string, int32_t>> links;
  };

  explicit HOMMinigameCombiSwitch(HOMRoom* owner) : HOMMinigameCombi(owner) { hintByClicks = false; }
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameCombiSwitch(room); }

  void ReadOptions() override;
  void CollectPieceEntries(std::vector<const ItemListEntry*>& out) override;
  void ScramblePieces() override;
  bool UsesSpriteLists() override { return false; }
  void Tick(float dt) override;
  int32_t OnPieceClick(HOMGameItem* click, bool alternate) override;
  void Reset(bool flag) override;
  void Solve() override;
  int32_t GiveHint(int32_t kind) override;

  // ---- the kind's own operations
  virtual void ScrambleByTriggers();
  virtual void StepLinked(const std::string& label, int32_t steps);

  void ClickTrigger(COMBI_TRIGGER& trigger, bool oddIndex, bool alternate);
  // The item animation is busy with a switch the trigger steps.
  bool IsTriggerBlocked(const COMBI_TRIGGER& trigger);
  COMBI_TRIGGER* FindTrigger(const HOMItem* item, int32_t* index = nullptr);

  std::vector<COMBI_TRIGGER> triggers;
  float hintInterval = -1.0f;
  bool rotateTriggers = false;
  bool staticTriggers = false;
  bool hintSkipItems = false;
  bool itemAnimBlocksTrigger = false;
  bool useSelectedFX = false;
  bool switchesHaveInit = false;
  COMBI_TRIGGER* pressedTrigger = nullptr;

  // A trigger's look for its current variation (also after a saved state
  // is put back).
  void ShowTrigger(COMBI_TRIGGER& trigger);
};

class HOMMinigameCombiSwitchRot : public HOMMinigameCombiSwitch {
 public:
  static constexpr float kDefaultRotateSpeed = 180.0f;
  static constexpr float kSlowestRotateSpeed = 15.0f;

  // One switch turning towards its target angle, further targets queued.
  struct Turn {
    COMBI_ITEM* piece = nullptr;
    float angle = 0.0f;
    float speed = kDefaultRotateSpeed;
    float target = 0.0f;
    std::deque<float> queued;
  };

  explicit HOMMinigameCombiSwitchRot(HOMRoom* owner) : HOMMinigameCombiSwitch(owner) { hintInterval = 0.001f; }
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameCombiSwitchRot(room); }

  void SetInfo(const MinigameInfo* record) override;
  void Stop() override;
  void Tick(float dt) override;
  bool CheckFinished() override;
  int32_t OnPieceClick(HOMGameItem* click, bool alternate) override;
  void ApplyVariation(HOMItem* item, const std::string& name, int32_t index) override;
  virtual bool CanResetNow();

  Turn* FindTurn(const HOMItem* item);

  std::vector<std::unique_ptr<Turn>> turns;
  float rotateSpeed = kDefaultRotateSpeed;
};

}  // namespace hom
