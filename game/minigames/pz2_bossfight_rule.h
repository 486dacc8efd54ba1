#pragma once
// The boss fight's aiming rule, "bossfight[record]": clicking becomes
// shooting. An aiming panel ("ui/bossfight.ui") rides on the cursor with a
// timer slider whose knob runs to and fro; a click counts only while the
// knob is inside the panel's green zone, any other is a miss with its effect
// and a reload, during which nothing is accepted. A cursor kept still
// narrows the knob's travel toward the green zone and slows it over the
// record's Duration; moving it starts that over. A lantern scene follows
// the cursor at the bottom of the screen, sliding in at the start and out
// after the win. The record is a row of "infos/bossfight.lua".

#include <cstdint>
#include <string>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_rule.h"

struct PZ2BossfightInfo;
namespace cutscene {
class Video;
}
namespace ui {
class UIWidget;
class UISlider;
}  // namespace ui

class PZ2MinigameRuleBossfight : public hom::HOMMinigameRule {
 public:
  static constexpr const char* kName = "bossfight";
  static constexpr const char* kPanel = "ui/bossfight.ui";
  // A pointer moving further than this in a frame (squared, in screen
  // fractions) starts the narrowing over.
  static constexpr float kRestDistanceSq = 0.00001f;
  static constexpr float kSlideSeconds = 1.0f;

  PZ2MinigameRuleBossfight(const std::string& ruleName, const std::string& ruleParams, hom::HOMMinigameBase* owner);
  ~PZ2MinigameRuleBossfight() override;
  static hom::HOMMinigameRule* Create(const std::string& ruleName, const std::string& ruleParams,
                                      hom::HOMMinigameBase* owner) {
    return new PZ2MinigameRuleBossfight(ruleName, ruleParams, owner);
  }

  void Start() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  bool AllowItemClick(hom::HOMItem* item) override;
  bool HandleItemClick(hom::HOMItem* item) override;
  void OnItemCorrect(hom::HOMItem* item) override;
  void OnItemWrong(hom::HOMItem* item) override;
  void OnEmptyClick() override;
  void OnWon() override { OnEnd(); }
  void OnForced() override { OnEnd(); }

  // Neither won nor leaving, the weapon in place and not reloading.
  bool CanShoot() const;
  // The slider's value lies in the green zone (always, without a slider).
  bool IsAimInGreen() const;
  // The weapon's offset from the pass origin as it is drawn now.
  math::Vec2 WeaponOffset() const;

  const PZ2BossfightInfo* record = nullptr;
  ui::UIWidget* panel = nullptr;
  ui::UIWidget* target = nullptr;
  ui::UISlider* slider = nullptr;
  math::Counter aim{0.0f, 0.0f};
  math::Counter slide{kSlideSeconds, -1.0f};
  math::Vec2 cursor{0.0f, 0.0f};
  math::Vec2 previousCursor{0.0f, 0.0f};
  float aimLow = 0.0f;
  float aimHigh = 1.0f;
  float greenLow = 0.45f;
  float greenHigh = 0.55f;
  float speed = 1.0f;
  float direction = 1.0f;
  bool leaving = false;
  bool wonFlag = false;
  cutscene::Video* idleVideo = nullptr;
  cutscene::Video* reloadVideo = nullptr;
  // 0 the idle scene, 1 the reload.
  int32_t currentVideo = 0;

 private:
  void OnEnd();
  void LoadPanel();
  void DeletePanel();
  void UpdateAim(float dt, bool reset);
  void ResetAim();
  void UpdateSlider(float dt);
  void TickVideos(float dt);
  void StartReload();
  cutscene::Video* CurrentVideo() const { return currentVideo == 1 ? reloadVideo : idleVideo; }
  // The hit effect over the item, or the miss effect near the cursor.
  void SpawnShot(hom::HOMItem* item, bool hit);
  void Shot(hom::HOMItem* item, bool hit);
};

namespace pz2 {
// The rule kind and the boss-fight minigame kind, by name.
void RegisterBossfight();
}  // namespace pz2
