/*
 * Totals the amounts named in the choices' AppData and writes them into the room's widgets.
 * BuildEntries gathers the widget items and zeroes the counters; after that, a change of a
 * choice's shown state only raises recountPending, and Tick does the counting. Recount starts from
 * zero and feeds the entries to AddAmounts, so no total is carried over from one count to the
 * next.
 */
#include "game/minigames/pz2_minigame_selection.h"

#include <cstdio>
#include <cstdlib>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/item_list_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_widget.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_widget.h"

namespace {

// The bracketed amount, at least 1: a counter named at all counts once.
int32_t AmountOf(const std::string& text) {
  const std::string trimmed = util::Trim(text);
  if (trimmed.empty()) return 1;
  char* end = nullptr;
  const long value = std::strtol(trimmed.c_str(), &end, 10);
  // The whole text must be a number of at least 1: "2x", "0" and "-3" all give 1.
  if (!end || *end != '\0' || value < 1) return 1;
  // Far beyond any count a board shows; keeps the sums inside 32 bits.
  return value > 1000000 ? 1000000 : static_cast<int32_t>(value);
}

}  // namespace

PZ2MinigameSelection::IndicatorInfo* PZ2MinigameSelection::FindCounter(const std::string& name) const {
  for (const auto& counter : counters)
    if (util::EqualsNoCase(counter->name, name)) return counter.get();
  return nullptr;
}

PZ2MinigameSelection::IndicatorInfo* PZ2MinigameSelection::Counter(const std::string& name) {
  if (IndicatorInfo* found = FindCounter(name)) return found;
  // Each counter is allocated on its own, so pointers handed out earlier stay valid when the
  // vector grows.
  counters.push_back(std::make_unique<IndicatorInfo>());
  counters.back()->name = name;
  return counters.back().get();
}

// With reset the names are only registered and zeroed, and their amounts are not read. Without it
// repeated names add up: "gold[2],silver,gold" adds 3 to gold and 1 to silver.
void PZ2MinigameSelection::AddAmounts(const std::string& appData, bool reset) {
  if (appData.empty()) return;
  size_t start = 0;
  // After a trailing separator start equals the size; substr then gives an empty part, which is
  // skipped.
  while (start <= appData.size()) {
    const size_t stop = appData.find_first_of(",;|", start);
    const std::string part = util::Trim(appData.substr(start, stop == std::string::npos ? std::string::npos : stop - start));
    if (!part.empty()) {
      std::string name;
      std::string value;
      util::SplitBracket(part, name, value, '[', ']');
      name = util::Trim(name);
      if (!name.empty()) {
        IndicatorInfo* counter = Counter(name);
        if (reset) counter->count = 0;
        else counter->count += AmountOf(value);
      }
    }
    if (stop == std::string::npos) break;
    start = stop + 1;
  }
}

void PZ2MinigameSelection::Recount(bool reset) {
  if (widgetItems.empty()) return;
  for (const auto& counter : counters) counter->count = 0;
  for (const hom::SELECTION_ENTRY* entry : entries)
    if (entry && !entry->decoy && entry->info) AddAmounts(entry->info->appData, reset);
  char text[16];
  for (const auto& counter : counters) {
    // The first widget with a child of that name shows the total; later ones are left as they are.
    for (hom::HOMItem* item : widgetItems) {
      auto* widgetItem = dynamic_cast<hom::HOMItemWidget*>(item);
      ui::UIWidget* child = widgetItem && widgetItem->widget ? widgetItem->widget->FindChild(counter->name) : nullptr;
      if (!child) continue;
      std::snprintf(text, sizeof text, "%d", counter->count);
      child->SetText(text);
      break;
    }
  }
}

void PZ2MinigameSelection::BuildEntries() {
  HOMMinigameSelection::BuildEntries();
  widgetItems.clear();
  std::vector<hom::HOMItem*> found;
  if (room) room->CollectItemsByType("widget", &found, false);
  for (hom::HOMItem* item : found)
    if (item && util::EqualsNoCase(item->GetTypeName(), "widget")) widgetItems.push_back(item);
  if (widgetItems.empty()) LOG(MSG_BADDATA) << "No 'widget' items found in room!!";
  Recount(true);
}

bool PZ2MinigameSelection::HandleListedItem(const std::string& name, const hom::ItemListEntry* entry) {
  (void)name;
  if (entry) AddAmounts(entry->appData, true);
  return false;
}

void PZ2MinigameSelection::ShowEntrySelected(hom::SELECTION_ENTRY* entry, bool on) {
  HOMMinigameSelection::ShowEntrySelected(entry, on);
  recountPending = true;
}

void PZ2MinigameSelection::Tick(float dt) {
  // This runs before the flag is tested, so a change raised inside it is counted in the same tick,
  // and several changes share one count.
  HOMMinigameSelection::Tick(dt);
  if (!recountPending) return;
  recountPending = false;
  Recount(false);
}
