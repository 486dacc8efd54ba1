#pragma once
// The game's own minigame item animations. "multiswap" swings the items of a
// swap along circular arcs at once, so two pieces trade places in a half
// circle that takes longer the farther apart they are; "runestart" puts an
// item on another and lets it glide back to its own place after a short
// staggered wait. Both join the framework's item-animation registry.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/counter.h"
#include "core/notify_event.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_item_anim.h"

namespace hom {
class HOMItem;
class HOMMinigameBase;
}  // namespace hom

namespace pz2 {

class PZ2MultiSwapAnim : public hom::HOMMinigameItemAnim {
 public:
  static constexpr const char* kName = "multiswap";
  // Seconds per screen fraction of the way: 0.2 of the screen in a second.
  static constexpr float kTimePerDistance = 5.0f;
  static constexpr const char* kMoveDoneEvent = "2";

  struct Move {
    hom::HOMItem* item = nullptr;
    math::Vec2 from{0.0f, 0.0f};
    math::Vec2 to{0.0f, 0.0f};
    float angle = 0.0f;
    math::Vec2 centre{0.0f, 0.0f};
  };
  struct Group {
    math::Counter timer{0.0f, 0.0f};
    std::vector<std::unique_ptr<Move>> moves;
  };

  explicit PZ2MultiSwapAnim(hom::HOMMinigameBase* minigame) : hom::HOMMinigameItemAnim(minigame) {}
  static hom::HOMMinigameItemAnim* Create(hom::HOMMinigameBase* minigame) { return new PZ2MultiSwapAnim(minigame); }

  void Init() override {}
  void Stop() override { groups.clear(); }
  bool IsBusy() override { return !groups.empty(); }
  bool IsItemBusy(hom::HOMItem* item, int32_t flag) override;
  void Tick(float dt) override;
  // The framework's swap hands both items at once: each becomes a move of
  // the same group, as two calls would make it.
  bool SwapItems(hom::HOMItem* itemA, hom::HOMItem* itemB, int32_t flagA, int32_t flagB, const math::Vec2& destA,
                 const math::Vec2& destB, int32_t c, int32_t d) override;
  // A pair swapped by a drop swings as well: the partner its half circle
  // back to where the drag began, the dragged piece from where it was let go.
  bool SwingsDroppedPairs() const override { return true; }
  num::NotifyEventBase* GetEvent(const char* key) override;
  // The centre of every arc as a red square, while items are debugged.
  void Render(const math::Vec2& offset, float scale) override;
  static constexpr float kDebugSquare = 0.02f;
  static constexpr uint32_t kDebugColour = 0xFFFF0000u;

  // One item's move of a swap with its partner; refused while the minigame
  // has not started.
  bool AddMove(hom::HOMItem* item, hom::HOMItem* partner, const math::Vec2& from, const math::Vec2& to);
  static void ComputeArc(Move& move);

  std::vector<std::unique_ptr<Group>> groups;
  num::NotifyEvent<hom::HOMItem> moveDone;
};

class PZ2RuneStartAnim : public hom::HOMMinigameItemAnim {
 public:
  static constexpr const char* kName = "runestart";
  static constexpr float kStagger = 0.1f;
  static constexpr float kFlightTime = 0.5f;

  struct Entry {
    hom::HOMItem* item = nullptr;
    math::Counter delay{0.0f, 0.0f};
    math::Counter flight{kFlightTime, kFlightTime};
    math::Vec2 start{0.0f, 0.0f};
    math::Vec2 end{0.0f, 0.0f};
  };

  explicit PZ2RuneStartAnim(hom::HOMMinigameBase* minigame) : hom::HOMMinigameItemAnim(minigame) {}
  static hom::HOMMinigameItemAnim* Create(hom::HOMMinigameBase* minigame) { return new PZ2RuneStartAnim(minigame); }

  void Init() override {}
  void Stop() override { entries.clear(); }
  bool IsBusy() override { return !entries.empty(); }
  bool IsItemBusy(hom::HOMItem* item, int32_t flag) override;
  void Tick(float dt) override;
  // The extra word is the source item the rune flies out of.
  bool AddItem(hom::HOMItem* item, int32_t flag, void* extra) override;
  bool HideItem(hom::HOMItem* item, int32_t flag) override;
  bool FinishItem(hom::HOMItem* item, int32_t solved, void* extra) override;
  void ForgetItem(hom::HOMItem* item, int32_t flag) override;

  bool ItemOn(hom::HOMItem* item, int32_t flag, hom::HOMItem* source);
  bool ItemOff(hom::HOMItem* item);
  // Puts a flying item at its end and forgets it; false when it was not flying.
  bool Land(hom::HOMItem* item);

  std::vector<Entry> entries;
};

// Adds both kinds to the framework's registry (names present stay).
void RegisterItemAnims();

}  // namespace pz2
