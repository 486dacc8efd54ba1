/*
 * A drawing minigame in which the player picks a colour item from the room and may then draw only
 * inside layout volumes of the type tied to that colour. IsColorEntry fills the owned list of
 * colours, OnItemClick moves the selection through it, and CanDrawAt checks a position against the
 * selected colour before the ink blot base has its say. GiveHint goes the other way: it chooses a
 * volume by the samples inside it and points out the colour that fits.
 */
#include <algorithm>
#include <string>

#include "core/random.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/links/hom_minigame_inkblot.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

constexpr int32_t kClickLockColour = 6;

}  // namespace

HOMMinigameColorBlot::~HOMMinigameColorBlot() {
  for (COLOR_ENTRY* color : colors) delete color;
  colors.clear();
}

void HOMMinigameColorBlot::ReadOptions() {
  HOMMinigameInkBlot::ReadOptions();
  hideSelected = GetParamFloat("HideSelected", -1.0f) > 0.0f;
}

// A match is also registered here, so calling this twice for one entry would put its item in the
// palette twice. Entries with custom data, or whose item is not in the room, are turned down
// without side effects.
bool HOMMinigameColorBlot::IsColorEntry(const ItemListEntry* entry) {
  if (!entry || !room || !entry->customData.empty()) return false;
  HOMItem* item = room->GetItems().FindByName(entry->item);
  if (!item) return false;
  // A picked colour is hidden from the palette for the time being only.
  item->SavesState = false;
  item->RestoresState = false;
  // The volume type is the "vol" parameter less one: vol 3 gives type 2, and a missing vol gives
  // -1.
  colors.push_back(new COLOR_ENTRY{item, entry, entry->params.GetInt("vol", 0) - 1});
  return true;
}

void HOMMinigameColorBlot::SelectColor(COLOR_ENTRY* color) {
  // The old colour must be back in the room's item list before it is undeleted, because the room
  // may have moved it to the removed list in the meantime.
  if (hideSelected && selected && selected->item) {
    BringBack(selected->item);
    selected->item->SetDeleted(false);
    selected->item->UpdateVisibility(true);
  }
  selected = color;
  if (hideSelected && selected && selected->item) {
    selected->item->SetDeleted(true);
    selected->item->UpdateVisibility(true);
  }
}

int32_t HOMMinigameColorBlot::OnItemClick(HOMGameItem* click) {
  if (won || setupFailed || HOMInteractionManager::Instance().IsLocked(kClickLockColour)) return 0;
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return 3;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (IsItemBusy(item, 0)) return 3;
  if (rules) {
    if (!rules->AllowItemClick(item)) return 3;
    if (rules->HandleItemClick(item)) return 1;
  }
  // A click on the colour already in use skips the search and the brush reload but still returns
  // 1. An item outside the palette, or no item, ends in 0.
  if (!selected || selected->item != item) {
    COLOR_ENTRY* found = nullptr;
    for (COLOR_ENTRY* color : colors)
      if (item && color->item == item) {
        found = color;
        break;
      }
    if (!found) return 0;
    SelectColor(found);
    const std::string icon = HOMSysOpt::Instance() ? HOMSysOpt::Instance()->GetItemIconLargeForItem(item) : "";
    brushSprite.Load(icon, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    brushSprite.pos = {0.0f, 0.0f};
  }
  return 1;
}

bool HOMMinigameColorBlot::CanDrawAt(const math::Vec2& position) {
  // Nothing can be drawn until a colour has been picked.
  if (!selected || !layout) return false;
  if (!layout->IsInVolume(position, selected->volumeType)) return false;
  return HOMMinigameInkBlot::CanDrawAt(position);
}

void HOMMinigameColorBlot::RenderMain(const math::Vec2& origin, float value) {
  HOMMinigameInkBlot::RenderMain(origin, value);
  if (!brushSprite.HasImage()) return;
  // The size has to be known first, since half of it is subtracted to centre the brush on the
  // pointer.
  brushSprite.GetImageSize(brushSprite.size, 1.0f);
  brushSprite.pos = GetPointerPos() - brushSprite.size * 0.5f;
  brushSprite.Draw();
}

void HOMMinigameColorBlot::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameInkBlot::RenderAnimOverlay(origin, value);
  HOMStateServices& state = HOMStateServices::Get();
  if (layout && state.IsItemDebugOn(state.CurrentState())) layout->RenderDebug(origin, value);
}

// Returns an index with a chance proportional to its weight, or 0 when the weights add up to
// nothing. With weights 3, 0, 2 the total is 5: a draw of 3 reaches 0 at index 0, while a draw of
// 4 goes 1, 1, -1 and gives index 2.
int32_t HOMMinigameColorBlot::PickWeighted(const std::vector<int32_t>& weights, int32_t n) {
  int32_t total = 0;
  for (int32_t i = 0; i < n && i < static_cast<int32_t>(weights.size()); ++i) total += weights[static_cast<size_t>(i)];
  if (total <= 0) return 0;
  int32_t r = num::Random::Global().RangeInt(1, total);
  for (int32_t i = 0; i < n && i < static_cast<int32_t>(weights.size()); ++i) {
    r -= weights[static_cast<size_t>(i)];
    // r runs from 1 to total: stopping where it is used up (not only once
    // it goes below 0) never lands on an empty weight.
    if (r < 1) return i;
  }
  return 0;
}

int32_t HOMMinigameColorBlot::GiveHint(int32_t kind) {
  (void)kind;
  if (!layout) return 0;
  std::vector<HOMLayout::Volume*> volumes;
  layout->GetVolumes(volumes, -1);
  std::vector<int32_t> counts;
  int32_t any = 0;
  for (HOMLayout::Volume* volume : volumes) {
    int32_t count = 0;
    // A sample lying in overlapping volumes counts once for each of them.
    for (const math::Vec2& s : samples)
      if (volume->Contains(s)) ++count;
    counts.push_back(count);
    any += count;
  }
  // Leaving here also covers a layout without volumes, where the index 0 from PickWeighted would
  // have no element to refer to.
  if (any == 0) return 0;
  const int32_t pick = PickWeighted(counts, static_cast<int32_t>(counts.size()));
  HOMLayout::Volume* volume = volumes[static_cast<size_t>(pick)];
  for (COLOR_ENTRY* color : colors) {
    if (color->volumeType != volume->Type) continue;
    if (room) {
      room->HintItem(color->item, 0);
      room->HintAt(volume->From, volume->To - volume->From, 0);
    }
    return 2;
  }
  return 0;
}

}  // namespace hom
