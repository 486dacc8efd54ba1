/*
 * Keeps the rows of room items that show how far each combination dial has got. BuildDisplays
 * finds a row's items in the room by number, and UpdateDisplays gives each item the image that
 * DisplayImage works out from the dial's index, position and digits. The dials have to be loaded
 * before BuildDisplays, which makes rows only for those it finds. The rows hold plain pointers, so
 * OnItemGone takes an item out when the registry reports it destroyed or removed.
 */
#include "hom/minigame/combi/hom_combination_set.h"

#include "core/string_util.h"
#include "hom/data/minigame_transition_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

constexpr HOMItemRegistry::Event kGoneEvents[] = {HOMItemRegistry::kDestroyed, HOMItemRegistry::kRemoved};

// A display row stops at the first missing number; a broken table cannot
// make it run on.
constexpr int32_t kMaxDisplayItems = 256;

}  // namespace

HOMCombinationSet::HOMCombinationSet(HOMRoom* owner) : room(owner) {
  for (HOMItemRegistry::Event event : kGoneEvents)
    HOMItemRegistry::Instance().GetEvent(event).Subscribe(this, &HOMCombinationSet::OnItemGone, 0);
}

// The registry was given this object's address as the owner, so the subscriptions must end here; a
// later event would otherwise call OnItemGone with a dead set.
HOMCombinationSet::~HOMCombinationSet() {
  for (HOMItemRegistry::Event event : kGoneEvents) HOMItemRegistry::Instance().GetEvent(event).Unsubscribe(this);
  displays.clear();
}

void HOMCombinationSet::OnItemGone(HOMItem* item, void* owner, intptr_t value) {
  (void)value;
  auto* self = static_cast<HOMCombinationSet*>(owner);
  for (const auto& display : self->displays) {
    auto& items = display->items;
    for (auto it = items.begin(); it != items.end(); ++it)
      if (*it == item) {
        // Erasing invalidates the iterator, so the walk of this row ends here and goes on with the
        // next row.
        items.erase(it);
        break;
      }
  }
}

void HOMCombinationSet::BuildDisplays() {
  displays.clear();
  if (!room) return;
  const CombiLockDisplayData* table = CombiLockDisplayData::Instance();
  for (int32_t i = 0; i < combinations.GetCount(); ++i) {
    const num::Combination* dial = combinations.GetAt(i);
    const CombiLockDisplayInfo* info = dial && table ? table->Find(dial->GetName()) : nullptr;
    if (!info) continue;
    auto display = std::make_unique<CombiSetItems>();
    display->info = info;
    // A record without a base item still gets a row, but an empty one: FindDisplay returns it and
    // UpdateDisplays has nothing to set.
    if (!info->baseItem.empty())
      for (int32_t n = 1; n <= kMaxDisplayItems; ++n) {
        HOMItem* item = room->FindItem(info->DisplayItemName(n));
        if (!item) break;
        display->items.push_back(item);
      }
    displays.push_back(std::move(display));
  }
}

const HOMCombinationSet::CombiSetItems* HOMCombinationSet::FindDisplay(const std::string& dialName) const {
  for (const auto& display : displays)
    if (display->info && util::EqualsNoCase(display->info->name, dialName)) return display.get();
  return nullptr;
}

// With four digits and two entered, positions 0 and 1 show their digits, position 2 the live
// position if showCurrent is set, and position 3 the empty image. Once the dial is solved,
// positions 0 to 3 all show digits.
std::string HOMCombinationSet::DisplayImage(const CombiLockDisplayInfo& info, const num::Combination& dial,
                                            int32_t index) {
  const int32_t entered = dial.GetIndex();
  const auto digitText = [&info](int32_t digit) { return info.baseImage + std::to_string(digit); };
  // A solved dial shows its whole combination, wherever its index stands
  // (a dial marked solved by solving the puzzle keeps its index).
  if (index == entered && info.showCurrent && !dial.IsSolved()) return digitText(dial.GetPosition());
  // The length test also covers a solved dial whose row has more items than the combination has
  // digits, and keeps GetDigit within range.
  if ((index >= entered && !dial.IsSolved()) || index >= dial.GetLength())
    return info.emptyImage.empty() ? std::string("0") : info.emptyImage;
  return digitText(dial.GetDigit(index));
}

void HOMCombinationSet::UpdateDisplays() {
  for (const auto& display : displays) {
    if (!display->info) continue;
    const num::Combination* dial = combinations.Find(display->info->name);
    if (!dial) continue;
    // Copied: setting an image may reach the registry's events.
    const std::vector<HOMItem*> items = display->items;
    for (size_t i = 0; i < items.size(); ++i)
      items[i]->SetImage(DisplayImage(*display->info, *dial, static_cast<int32_t>(i)));
  }
}

}  // namespace hom
