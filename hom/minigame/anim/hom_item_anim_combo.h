#pragma once
// "combo": several item-animation kinds at once, each on its own pieces.
// The parts come from a named set of "infos/combo_itemanims.lua" (the
// kind's parameters, else the minigame's name), each with the row's piece
// filter, or else from the parameters as kind names joined by "+",
// without filter. Every operation goes to the parts, the last first; one
// about pieces only to the parts whose filter admits them. A kind joins a
// set by its registered name alone.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/data/combination_data.h"
#include "hom/minigame/hom_minigame_item_anim.h"

namespace hom {

class HOMItem;

class HOMMinigameComboItemAnim : public HOMMinigameItemAnim {
 public:
  struct Part {
    std::unique_ptr<HOMMinigameItemAnim> anim;
    // Null: the part takes every piece.
    const ComboItemAnimEntry* filter = nullptr;
  };

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  ~HOMMinigameComboItemAnim() override;
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);

  void Init() override;
  void Stop() override;
  bool IsBusy() override;
  bool IsItemBusy(HOMItem* item, int32_t flag) override;
  void Flush() override;
  void Tick(float dt) override;
  void RenderBack(const math::Vec2& offset, float scale) override;
  void Render(const math::Vec2& offset, float scale) override;
  void RenderOverlay(const math::Vec2& offset, float scale) override;
  bool AddItem(HOMItem* item, int32_t flag, void* extra) override;
  bool FinishItem(HOMItem* item, int32_t solved, void* extra) override;
  bool ShowItem(HOMItem* item, int32_t flag) override;
  bool HideItem(HOMItem* item, int32_t flag) override;
  bool MoveItem(HOMItem* item, float x, float y, HOMItem* slotItem, const WaypointInfo* waypoint) override;
  bool OnItemCorrect(HOMItem* item, int32_t flag) override;
  bool OnItemWrong(HOMItem* item, int32_t flag) override;
  bool SwapAtSlots(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB, const WaypointInfo* waypointA,
                   const WaypointInfo* waypointB, const math::Vec2& offsetA, const math::Vec2& offsetB, int32_t c,
                   int32_t d) override;
  bool SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB, const math::Vec2& destA,
                 const math::Vec2& destB, int32_t c, int32_t d) override;
  bool ChangeImage(HOMItem* item, const std::string& image, int32_t flag, void* extra) override;
  bool ToggleItem(HOMItem* item, const std::string& image, bool on, int32_t flag, void* extra) override;
  bool RotateItem(HOMItem* item, float fromAngle, float toAngle, math::Vec2 point, int32_t flag,
                  void* extra) override;
  bool LinkItems(HOMItem* itemA, HOMItem* itemB) override;
  bool UnlinkItems(HOMItem* itemA, HOMItem* itemB) override;
  bool NotifyPair(const std::string& kind, const std::string& nameA, const std::string& nameB, int32_t flagA,
                  int32_t flagB, int32_t c, int32_t d) override;
  bool Notify(const std::string& kind, const std::string& name, int32_t flag, void* extra) override;
  bool PairCommand(int32_t code, HOMItem* itemA, HOMItem* itemB, int32_t a, int32_t b, int32_t c, int32_t d) override;
  bool RecipeCommand(const std::string& command, int32_t flag, const RecipePiece& piece) override;
  void ForgetItem(HOMItem* item, int32_t flag) override;
  void ItemPlaced(HOMItem* item, int32_t flag) override;
  bool WantsAllItems() override;
  void SetItems(const std::vector<HOMItem*>& items) override;
  bool KeepsItemPositions() override;
  void SetMatchEffect(bool on) override;
  void SetStarted(bool on) override;
  void SetClampToArea(bool on) override;
  num::NotifyEventBase* GetEvent(const char* key) override;

  // Whether the part's filter admits the piece.
  bool Admits(const Part& part, const HOMItem* item) const;

  std::vector<Part> parts;

 private:
  void Renumber();
  // The first part, last to first, admitted by the test that answers true.
  template <class Test, class Call>
  bool AskLastFirst(Test admitted, Call call);
};

}  // namespace hom
