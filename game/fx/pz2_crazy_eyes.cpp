/*
 * Picks, each time a countdown runs out, one point for a pair of eyes to look at. Attach reads the
 * settings and starts the countdown; Update waits it out, asks the minigame for its items and
 * passes them with the pointer to Choose. Choose aims the eyes and starts the next countdown, so
 * the length of one glance decides when the next choice is made. The two registered names differ
 * only in the flag given to the constructor.
 */
#include "game/fx/pz2_crazy_eyes.h"

#include <cstdlib>
#include <limits>
#include <vector>

#include "app/input_mouse.h"
#include "core/param_set.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/play/item/hom_item_eyes.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/item/hom_item.h"
#include "vfx/vfx_eyes.h"

namespace pz2 {

namespace {

vfx::VFXEyeBehavior* MakeCrazy() { return new PZ2CrazyEyes(false); }
vfx::VFXEyeBehavior* MakeCrazySelectable() { return new PZ2CrazyEyes(true); }

}  // namespace

PZ2CrazyEyes::PZ2CrazyEyes(bool selectable) : selectableOnly(selectable) {
  timer = math::Counter(kDefaultRate, kDefaultRate);
}

void PZ2CrazyEyes::Register() {
  vfx::VFXEyeBehaviorFactory& eyes = vfx::VFXEyeBehaviorFactory::Instance();
  eyes.Register("crazy_eyes", &MakeCrazy);
  eyes.Register("crazy_eyes_sel", &MakeCrazySelectable);
}

void PZ2CrazyEyes::Attach(vfx::VFXEyes* steered) {
  eyes = steered;
  num::ParamSet set;
  set.Parse(params);
  rate = set.GetFloat("rate", kDefaultRate);
  threshold = set.GetFloat("threshold", kDefaultThreshold);
  // A rate of 0 would look again every frame.
  if (rate < 0.00001f) rate = kDefaultRate;
  timer = math::Counter(rate, rate);
}

void PZ2CrazyEyes::Update(float dt) {
  timer.Tick(dt);
  if (!timer.IsExpired()) return;
  // Eyes made with their room, after its minigame began, never heard it
  // begin: they look for it themselves.
  if (!minigame) FindOwnMinigame();
  // Restarting here spaces the searches through the minigame stack one countdown apart; an expired
  // timer left alone would repeat them every frame.
  if (!minigame) {
    timer.Restart();
    return;
  }
  std::vector<hom::HOMItem*> items;
  minigame->CollectItems(items, hom::HOMMinigameBase::kItemClickable,
                         static_cast<int32_t>(hom::HOMMinigameBase::kCollectVisible), ExcludedFlags());
  Choose(input::Mouse::Instance().GetPosition(0), items);
}

void PZ2CrazyEyes::FindOwnMinigame() {
  if (!eyes) return;
  for (hom::HOMMinigameBase* m : hom::MinigameRegistry::Instance().GetStack()) {
    if (!m || !m->room) continue;
    for (hom::HOMItem* item : m->room->GetItems().items) {
      auto* owner = dynamic_cast<hom::HOMItemEyes*>(item);
      // Ownership is decided by address: the item's own eyes must be the very object that Attach
      // was given.
      if (owner && &owner->eyes == eyes) {
        SetMinigame(m);
        return;
      }
    }
  }
}

int32_t PZ2CrazyEyes::ExcludedFlags() const {
  return selectableOnly ? static_cast<int32_t>(hom::HOMMinigameBase::kItemExcluded) : 0;
}

void PZ2CrazyEyes::Choose(const math::Vec2& pointer, const std::vector<hom::HOMItem*>& items) {
  auto look = [this](const math::Vec2& at, float seconds) {
    if (eyes) eyes->LookAt(at, false);
    // A new counter replaces the old one, since glances differ in length.
    timer = math::Counter(seconds, seconds);
  };
  if (items.empty()) {
    look(pointer, rate);
    return;
  }
  hom::HOMItem* kept = nullptr;
  float nearest = std::numeric_limits<float>::max();
  bool hit = false;
  for (hom::HOMItem* item : items) {
    if (!item) continue;
    const float d = (item->GetCenter(true) - pointer).Length();
    if (d < nearest) {
      nearest = d;
      kept = item;
    }
    // A hit beats a nearer centre and ends the search, so `nearest` is only used further down when
    // nothing was hit.
    if (item->HitTest(pointer)) {
      kept = item;
      hit = true;
      break;
    }
  }
  if (!kept) {
    look(pointer, rate);
    return;
  }
  // Half the item's average side: an item of 0.2 by 0.1 gives 0.075, so with the default threshold
  // the pointer is far beyond 0.175.
  const float reach = (kept->Size.x + kept->Size.y) * 0.25f;
  if (hit) {
    look(kept->GetCenter(true), rate);
  } else if (nearest > threshold + reach) {
    const auto count = static_cast<int32_t>(items.size());
    // One value more than there are items: with three, 0 to 2 pick an item and 3 the pointer. At
    // distance 0.5 and rate 2 the glance lasts 1 second.
    const int32_t pick = std::rand() % (count + 1);
    const hom::HOMItem* picked = pick < count ? items[static_cast<size_t>(pick)] : nullptr;
    look(picked ? picked->GetCenter(true) : pointer, rate * nearest);
  } else {
    look((std::rand() & 1) ? kept->GetCenter(true) : pointer, rate * nearest);
  }
}

}  // namespace pz2
