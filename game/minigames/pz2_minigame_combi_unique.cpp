/*
 * Keeps a list of room items that are shown or hidden according to whether their row or column
 * passes the grid's uniqueness test. The list is emptied before the base sets up its pieces, and
 * it grows as a side effect of testing item-list entries for exclusion. After that a scramble, a
 * correct item or a wrong item runs the base's work first and then a pass over the whole list, so
 * the test sees the grid as the base left it.
 */
#include "game/minigames/pz2_minigame_combi_unique.h"

#include <cctype>
#include <string>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/item_list_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

void PZ2MinigameCombiUnique::ReadOptions() {
  HOMMinigameCombiUnique::ReadOptions();
  // The indicators tell the player which lines are right; every switch
  // signalled afresh on each click would say it twice.
  globalRefresh = false;
}

void PZ2MinigameCombiUnique::SetupPieces() {
  indicators.clear();
  HOMMinigameCombiUnique::SetupPieces();
}

bool PZ2MinigameCombiUnique::IsEntryExcluded(const hom::ItemListEntry* entry) {
  if (!entry || entry->variationC >= 2 || entry->customData.empty())
    return HOMMinigameCombiUnique::IsEntryExcluded(entry);
  std::string name;
  std::string inner;
  util::SplitBracket(entry->customData, name, inner, '[', ']');
  inner = util::Trim(inner);
  if (inner.size() < 2 || !util::EqualsNoCase(util::Trim(name), "indicator"))
    return HOMMinigameCombiUnique::IsEntryExcluded(entry);
  hom::HOMItem* item = room ? room->FindItem(entry->item) : nullptr;
  if (!item) {
    LOG(MSG_BADDATA) << "Could not find indicator item '" << entry->item << "' in room!!";
    // The entry stays excluded although its item is missing, so that a broken declaration does not
    // fall through to the base's test.
    return true;
  }
  INDICATOR indicator;
  indicator.item = item;
  indicator.isRow = std::tolower(static_cast<unsigned char>(inner[0])) == 'r';
  // The number starts after the letter, so "R12" is row 12; the size check above guarantees at
  // least one character here.
  indicator.index = util::ReadInt(std::string_view(inner).substr(1));
  indicators.push_back(indicator);
  return true;
}

void PZ2MinigameCombiUnique::ScramblePieces() {
  HOMMinigameCombiUnique::ScramblePieces();
  UpdateIndicators(true);
}

void PZ2MinigameCombiUnique::SignalCorrect(hom::HOMItem* item, bool sound) {
  HOMMinigameCombiUnique::SignalCorrect(item, sound);
  UpdateIndicators(false);
}

void PZ2MinigameCombiUnique::OnItemWrong(hom::HOMItem* item) {
  HOMMinigameCombiUnique::OnItemWrong(item);
  UpdateIndicators(false);
}

void PZ2MinigameCombiUnique::UpdateIndicators(bool immediate) {
  for (const INDICATOR& indicator : indicators) {
    hom::HOMItem* item = indicator.item;
    if (!item) continue;
    // Finished first so that IsVisible below reads the end of an earlier show or hide, not a point
    // on its way.
    if (!item->ActionQueue.empty()) item->FinishQueuedActions();
    // Without a grid no line passes, and the indicators go hidden.
    const bool passing =
        grid && (indicator.isRow ? grid->IsRowUnique(indicator.index) : grid->IsColumnUnique(indicator.index));
    const bool visible = item->IsVisible();
    if (visible && !passing) {
      if (!immediate) item->RunActions("hide_item");
      else if (item->Visible) item->SetVisible(false);
    } else if (!visible && passing) {
      if (!immediate) item->RunActions("show_item");
      else if (!item->Visible) item->SetVisible(true);
    }
  }
}
