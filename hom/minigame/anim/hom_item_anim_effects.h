#pragma once
// Effect item animations: visual effects attached to what a minigame does
// with its pieces, without moving the pieces. "effects_item",
// "effects_game" and "effects_game_static" start an effect named for each
// item event (from the event table, or by the piece's or the minigame's
// name and the event's key); "effect_linesmove", "effect_pathmove" and
// "effect_lines" draw one effect through the centres of linked pieces.
// Every operation answers false: the minigame still makes the change.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_item_anim.h"

namespace hom {

struct EffectAnimInfo;
struct EffectInfo;
class HOMEffect;

class HOMMinigameItemAnimEffects : public HOMMinigameItemAnim {
 public:
  enum Event { kStart, kEnd, kReveal, kRemove, kMove, kCorrect, kWrong, kSwap, kChange, kToggle, kRotate };

  HOMMinigameItemAnimEffects(HOMMinigameBase* minigame, bool perItemNames, bool staticEffects)
      : HOMMinigameItemAnim(minigame), perItem(perItemNames), staticEffect(staticEffects) {}
  void Init() override;
  void Stop() override {}
  bool IsBusy() override { return false; }
  bool AddItem(HOMItem* item, int32_t flag, void* extra) override;
  bool FinishItem(HOMItem* item, int32_t solved, void* extra) override;
  bool ShowItem(HOMItem* item, int32_t flag) override;
  bool HideItem(HOMItem* item, int32_t flag) override;
  bool MoveItem(HOMItem* item, float x, float y, HOMItem* slotItem, const WaypointInfo* waypoint) override;
  bool OnItemCorrect(HOMItem* item, int32_t flag) override;
  bool OnItemWrong(HOMItem* item, int32_t flag) override;
  bool SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB, const math::Vec2& destA,
                 const math::Vec2& destB, int32_t c, int32_t d) override;
  bool ChangeImage(HOMItem* item, const std::string& image, int32_t flag, void* extra) override;
  bool ToggleItem(HOMItem* item, const std::string& image, bool on, int32_t flag, void* extra) override;
  bool RotateItem(HOMItem* item, float fromAngle, float toAngle, math::Vec2 point, int32_t flag,
                  void* extra) override;

  // Starts the event's effect on the item; whether an effect was made.
  bool Raise(HOMItem* item, int event);
  // The effect name the event asks for (empty for none).
  std::string EffectNameFor(const HOMItem* item, int event) const;

  const EffectAnimInfo* info = nullptr;
  bool perItem;
  bool staticEffect;
};

class HOMMinigameItemAnimEffectPath : public HOMMinigameItemAnim {
 public:
  struct EffectLinkRecord {
    std::vector<HOMItem*> items;
    HOMEffect* effect = nullptr;
  };

  HOMMinigameItemAnimEffectPath(HOMMinigameBase* minigame, bool chained)
      : HOMMinigameItemAnim(minigame), chain(chained) {}
  ~HOMMinigameItemAnimEffectPath() override;
  void Init() override;
  void Stop() override;
  bool IsBusy() override { return false; }
  bool LinkItems(HOMItem* itemA, HOMItem* itemB) override;
  bool UnlinkItems(HOMItem* itemA, HOMItem* itemB) override;

  // The parameter text the record's effect is made with.
  std::string ParametersFor(const EffectLinkRecord& record) const;

  const EffectInfo* effectInfo = nullptr;
  bool chain;
  std::vector<std::unique_ptr<EffectLinkRecord>> records;

 private:
  void Remake(EffectLinkRecord& record);
  static void StopEffect(EffectLinkRecord& record);
};

namespace item_anim_effects {
HOMMinigameItemAnim* CreateItem(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateGame(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateGameStatic(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateLinesMove(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreatePathMove(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateLines(HOMMinigameBase* minigame);
}  // namespace item_anim_effects

}  // namespace hom
