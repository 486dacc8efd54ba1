#pragma once
// hom::HOMMinigameItemAnim: how a minigame shows what happens to its pieces
// (grow in, fade out, glide, trade places, change picture, turn, light up).
// The minigame's data names one kind in "ItemAnim": a kind name, optionally
// followed by parameters in square brackets. The minigame first offers each
// change to its animation; an animation that takes it over answers true and
// carries it out over time, one that does not answers false and the minigame
// applies the change itself at once. So a minigame without an animation, or
// with a kind that ignores an operation, still works, only without motion.
// Every operation here is that harmless default.

#include <cstdint>
#include <string>
#include <vector>

#include "core/meta_factory.h"
#include "core/notify_event.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"
#include "hom/minigame/hom_minigame_base.h"

namespace hom {

struct WaypointInfo;

class HOMMinigameItemAnim {
 public:
  using Registry = num::MetaFactory1<HOMMinigameItemAnim, HOMMinigameBase*>;
  using MetaData = Registry::MetaData;
  // A piece record for the layout recipe kind.
  struct RecipePiece {
    float x = 0.0f;
    float y = 0.0f;
    int32_t type = 0;
  };
  // Where an item of its size sits on a waypoint; installed by the layouts
  // (false while none is).
  using PlacementFn = bool (*)(const WaypointInfo* waypoint, const math::Vec2& size, math::Vec2& out);
  // The kind of event GetEvent answers for the keys "0" and "1" when a kind
  // offers them: fired with an item when the animation is done with it.
  using ItemEvent = num::NotifyEventEx<HOMMinigameItemAnim, HOMItem>;
  static constexpr const char* kItemDoneEvent = "0";

  explicit HOMMinigameItemAnim(HOMMinigameBase* minigame);
  virtual ~HOMMinigameItemAnim() = default;
  HOMMinigameItemAnim(const HOMMinigameItemAnim&) = delete;
  HOMMinigameItemAnim& operator=(const HOMMinigameItemAnim&) = delete;

  // ---- the registry

  // Built on first use with the framework's kinds; destroyed at exit.
  static Registry& Factory();
  // Adds the framework's kinds, in the table's order; a name
  // already present keeps its creator.
  static void RegisterKinds();
  // "name[params]": the kind of that name with the text between the first
  // "[" and the last "]" as its parameters; null for an unknown name or a
  // creator that gives nothing. Nothing is logged.
  static HOMMinigameItemAnim* Create(const std::string& spec, HOMMinigameBase* minigame);
  static void SetPlacement(PlacementFn placement);

  // ---- the operations, in slot order

  virtual void Init() = 0;
  virtual void Stop() = 0;
  virtual bool IsBusy() = 0;
  virtual bool IsItemBusy(HOMItem* item, int32_t flag);
  virtual void Flush() {}
  virtual void Tick(float dt) { (void)dt; }
  virtual void RenderBack(const math::Vec2& offset, float scale);
  virtual void Render(const math::Vec2& offset, float scale);
  virtual void RenderOverlay(const math::Vec2& offset, float scale);
  virtual bool AddItem(HOMItem* item, int32_t flag, void* extra);
  virtual bool FinishItem(HOMItem* item, int32_t solved, void* extra);
  virtual bool ShowItem(HOMItem* item, int32_t flag);
  virtual bool HideItem(HOMItem* item, int32_t flag);
  virtual bool MoveItem(HOMItem* item, float x, float y, HOMItem* slotItem, const WaypointInfo* waypoint);
  virtual bool OnItemCorrect(HOMItem* item, int32_t flag);
  virtual bool OnItemWrong(HOMItem* item, int32_t flag);
  virtual bool SwapAtSlots(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB, const WaypointInfo* waypointA,
                           const WaypointInfo* waypointB, const math::Vec2& offsetA, const math::Vec2& offsetB,
                           int32_t c, int32_t d);
  virtual bool SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB, const math::Vec2& destA,
                         const math::Vec2& destB, int32_t c, int32_t d);
  // True when a pair swapped by a drop goes to SwapItems as well (the
  // dragged piece from where it was let go), rather than each piece to
  // MoveItem.
  virtual bool SwingsDroppedPairs() const { return false; }
  virtual bool ChangeImage(HOMItem* item, const std::string& image, int32_t flag, void* extra);
  virtual bool ToggleItem(HOMItem* item, const std::string& image, bool on, int32_t flag, void* extra);
  virtual bool RotateItem(HOMItem* item, float fromAngle, float toAngle, math::Vec2 point, int32_t flag, void* extra);
  virtual bool LinkItems(HOMItem* itemA, HOMItem* itemB);
  virtual bool UnlinkItems(HOMItem* itemA, HOMItem* itemB);
  virtual bool NotifyPair(const std::string& kind, const std::string& nameA, const std::string& nameB, int32_t flagA,
                          int32_t flagB, int32_t c, int32_t d);
  virtual bool Notify(const std::string& kind, const std::string& name, int32_t flag, void* extra);
  virtual bool PairCommand(int32_t code, HOMItem* itemA, HOMItem* itemB, int32_t a, int32_t b, int32_t c, int32_t d);
  virtual bool RecipeCommand(const std::string& command, int32_t flag, const RecipePiece& piece);
  virtual void ForgetItem(HOMItem* item, int32_t flag);
  virtual void ItemPlaced(HOMItem* item, int32_t flag);
  virtual bool WantsAllItems() { return false; }
  virtual void SetItems(const std::vector<HOMItem*>& items) { (void)items; }
  virtual bool KeepsItemPositions() { return true; }
  virtual void SetMatchEffect(bool on) { matchEffect = on ? 1 : 0; }
  virtual void SetStarted(bool on) { started = on ? 1 : 0; }
  virtual void SetClampToArea(bool on) { clampToArea = on ? 1 : 0; }
  virtual num::NotifyEventBase* GetEvent(const char* key);

  HOMMinigameBase* minigame;
  std::string params;
  uint8_t finished = 0;
  uint8_t matchEffect = 0;
  uint8_t started = 0;
  uint8_t clampToArea = 1;
  int32_t comboIndex = -1;
  uint8_t instantChanges = 0;
};

}  // namespace hom
