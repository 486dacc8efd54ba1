/*
 * Fills hidden-object lists with item icons: one row of cells, a scrolling list of icon widgets,
 * or rows of an icon and a count. The first two ask ResolveIcon which entries show and in what
 * colour, then hang the UI's own copy of each entry on its cell or item. The reverse UI takes that
 * copy back out of a clicked cell and passes its name to the minigame. While waitTransitions is
 * set, a found entry keeps its place, so the other icons hold still until the flights are over.
 */
#include "hom/minigame/ui/hom_minigame_hosprite_ui.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/minigame/hom_minigame_base.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace hom {

namespace {

// The search ignores case, treats a negative start as 0 and passes over items without data. A
// result of -1 means that no item from the start onwards has the name.
int32_t IndexOfName(ui::UIScrollList* list, const std::string& name, int32_t from) {
  for (int32_t i = std::max(from, 0); i < list->GetItemCount(); ++i) {
    auto* e = static_cast<const HOListEntry*>(list->GetItemData(i));
    if (e && util::EqualsNoCase(e->name, name)) return i;
  }
  return -1;
}

}  // namespace

// ---- the icon UI

HOMMinigameUIBase* HOMHOSpriteUI::Create(HOMRoom* room, ui::UIWidget* panel) { return new HOMHOSpriteUI(room, panel); }

// The name behind ref wins over the entry's own. Without a policy object the name "key" gives
// "icon_key_sm".
std::string HOMHOSpriteUI::IconNameOf(const HOListEntry& entry) {
  const std::string& name = entry.ref ? *entry.ref : entry.name;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return policy ? policy->GetSmallIconName(name) : "icon_" + name + "_sm";
}

void HOMHOSpriteUI::SetLocked(bool locked) {
  HOMHOUI::SetLocked(locked);
  if (!scrollList) return;
  // The control is active exactly while the UI is unlocked; a list without a touch control is left
  // as it is.
  if (ui::UIWidget* control = scrollList->GetControlWidget(ui::UIScrollList::kTouchScroll)) control->SetActive(!locked);
}

// An open entry shows in its open colour. A found one shows in its found colour if showFound is
// set; otherwise it keeps a slot only while waitTransitions is set, first visibly in flight and
// then invisibly once landed. Colour is not written when the entry is not to be shown at all, so
// callers must test the result first.
bool HOMHOSpriteUI::ResolveIcon(const HOListEntry& entry, uint32_t& colour) {
  if (!IsEntryShown(entry)) return false;
  if (!entry.found) {
    colour = EntryColour(entry, false);
    return true;
  }
  colour = EntryColour(entry, true);
  if (!waitTransitions) return showFound;
  if (IsEntryInFlight(entry)) {
    // The name is noted during the flight because IsEntryInFlight no longer answers for it after
    // landing; the noted name then holds the slot until Tick clears the names.
    NoteInFlight(entry.name);
    return true;
  }
  if (IsInFlightName(entry.name)) {
    // Landed, but the list is not filled again yet.
    if (!showFound) colour = 0;
    return true;
  }
  return showFound;
}

void HOMHOSpriteUI::FillList(HOListEntry* entries, int32_t count, bool flag) {
  (void)flag;
  if (!listWidget) return;
  const int32_t columns = static_cast<int32_t>(listWidget->GetColumns().size());
  // Leaving before Clear means that a list without columns keeps whatever it holds.
  if (columns < 1) return;
  const float spacing = listWidget->GetRowSpacing();
  // The row height is worked out only for the first fill after activation; later fills reuse it.
  if (relayout) {
    listWidget->SetFlags(0x29u);
    listWidget->SetRowHeight(std::max(listWidget->GetSize().y - spacing, 0.0f));
    relayout = false;
  }
  listWidget->Clear();
  const int32_t row = listWidget->AddRow(u"", 0);
  if (row < 0) return;
  const float height = 0.99f * (listWidget->GetSize().y - spacing);
  // The box's width is its height scaled by the screen ratio: a height of 0.1 with a ratio of
  // 0.5625 gives 0.05625 by 0.1.
  const math::Vec2 largest(height * util::ScreenMetrics::Instance().heightOverWidth, height);
  int32_t column = 0;
  // There is a single row, so the column count caps the icons. A skipped entry does not advance
  // column, which packs the icons to the left without gaps.
  for (int32_t i = 0; i < count && column < columns; ++i) {
    uint32_t colour = 0;
    if (!ResolveIcon(entries[i], colour)) continue;
    HOListEntry* copy = CopyEntry(i, entries[i]);
    const std::string icon = IconNameOf(entries[i]);
    listWidget->SetCellImage(icon, largest, row, column);
    // The cell gets the UI's copy rather than the caller's entry, so its pointer does not depend
    // on how long the caller's array lives.
    listWidget->SetCellData(copy, row, column);
    if (ui::UISprite* sprite = listWidget->GetCellSprite(row, column)) {
      if (!sprite->HasImage()) {
        LOG(MSG_ERROR) << "Cannot find icon sprite for " << icon;
      } else {
        const math::Vec2 own = sprite->GetPixelSize();
        // An image keeps its own size only if it is smaller than the box both ways; if either side
        // reaches the limit, the sprite takes the whole box.
        sprite->size = (own.x < largest.x && own.y < largest.y) ? own : largest;
      }
      sprite->colour = colour;
    }
    ++column;
  }
}

void HOMHOSpriteUI::FillScrollList(HOListEntry* entries, int32_t count, bool flag) {
  (void)flag;
  if (!scrollList) return;
  // The items follow the shown entries in place: an entry that stays keeps
  // its item (and its cell), one that goes takes its item out, a new one
  // gets a new item where it shows.
  int32_t at = 0;
  for (int32_t i = 0; i < count; ++i) {
    uint32_t colour = 0;
    if (!ResolveIcon(entries[i], colour)) continue;
    // The copy is renewed before the item is refreshed, because an item that stays reads its entry
    // through the pointer it was given earlier.
    HOListEntry* copy = CopyEntry(i, entries[i]);
    const int32_t held = IndexOfName(scrollList, entries[i].name, 0);
    if (held > at) {
      // Items between at and held belong to entries that no longer show. Each removal moves the
      // rest down, so the index stays at: with items A, B, C, D and only A and D shown, D is held
      // at 3 while at is 1, and removing index 1 twice brings D to 1.
      for (int32_t k = at; k < held; ++k) scrollList->RemoveItem(at);
      scrollList->RefreshItem(at);
    } else if (held < 0) {
      scrollList->AddItem(copy, at);
    } else if (held < at) {
      // Items below at were all placed in this pass, so a match there means that two shown entries
      // share a name; the second gets no item and at stays put.
      LOG(MSG_FATAL) << "Something's wrong here...";
      continue;
    } else {
      scrollList->RefreshItem(at);
    }
    ++at;
  }
  while (scrollList->GetItemCount() > at) scrollList->RemoveItem(scrollList->GetItemCount() - 1);
  relayout = false;
}

// Runs through the base's OnScrollFill when the list wants an item filled. It finds the icon child
// by name and does nothing if the item has none.
void HOMHOSpriteUI::FillScrollItem(ui::UIWidget* item, const HOListEntry& entry) {
  if (!item) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  ui::UIWidget* icon = item->FindChild(policy ? policy->GetHOSpriteSampleIconName() : "ho_sprite_sample_icon");
  if (!icon) return;
  icon->SetStateImage(0, IconNameOf(entry));
  uint32_t colour = EntryColour(entry, entry.found);
  // Colour 0 hides the icon but leaves its item in the list, so the neighbours do not move yet.
  if (IsInFlightName(entry.name) && !showFound) colour = 0;
  else if (entry.found && waitTransitions && IsEntryInFlight(entry)) colour = EntryColour(entry, true);
  icon->GetSprite(0).colour = colour;
}

// ---- the reverse UI

namespace {

// Turns the list widget's plain callback into a call on the UI given as user. The cast of the cell
// data relies on FillList having stored entry copies there.
void OnReverseCell(ui::ListCell* cell, bool selected, ui::UIListWidget* list, void* user) {
  (void)selected;
  (void)list;
  if (!user) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  if (cell && cell->data) static_cast<HOMHOReverseUI*>(user)->OnEntryClicked(static_cast<HOListEntry*>(cell->data));
}

void OnReverseItem(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* user) {
  (void)list;
  (void)cell;
  if (!user) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  if (data) static_cast<HOMHOReverseUI*>(user)->OnEntryClicked(static_cast<HOListEntry*>(data));
}

}  // namespace

HOMMinigameUIBase* HOMHOReverseUI::Create(HOMRoom* room, ui::UIWidget* panel) {
  return new HOMHOReverseUI(room, panel);
}

HOMHOReverseUI::~HOMHOReverseUI() {
  // Once the UI manager is gone, the widget pointers must not be touched.
  if (!ui::UIManagerAlive) return;
  // The user check leaves a handler alone if another UI has since taken the widget over.
  if (listWidget && listWidget->onSelect.user == this) listWidget->onSelect = {};
  if (scrollList) scrollList->SetCallback(ui::UIScrollList::kNotifySelect, nullptr, nullptr);
}

void HOMHOReverseUI::Activate() {
  HOMHOSpriteUI::Activate();
  // The handlers are bound after the base call because that call decides which of the two widget
  // pointers stays set.
  if (listWidget) listWidget->onSelect = {&OnReverseCell, this};
  if (scrollList) scrollList->SetCallback(ui::UIScrollList::kNotifySelect, &OnReverseItem, this);
}

void HOMHOReverseUI::Deactivate() {
  // The handlers come off before the base call empties the lists.
  if (listWidget && listWidget->onSelect.user == this) listWidget->onSelect = {};
  if (scrollList) scrollList->SetCallback(ui::UIScrollList::kNotifySelect, nullptr, nullptr);
  HOMHOSpriteUI::Deactivate();
}

void HOMHOReverseUI::OnEntryClicked(const HOListEntry* entry) {
  // Only the name is passed on; a null entry or a UI without a minigame ignores the click.
  if (entry && minigame) minigame->OnExternalEntry(entry->name, nullptr);
}

// ---- the composite UI

HOMMinigameUIBase* HOMHOCompositeUI::Create(HOMRoom* room, ui::UIWidget* panel) {
  return new HOMHOCompositeUI(room, panel);
}

void HOMHOCompositeUI::FillItemList(HOListEntry* entries, int32_t count, bool flag) {
  (void)flag;
  // Its own filling replaces the list's, but not the wait for flights.
  if (WaitsForTransitions() && HOMItemTransitionManager::Instance().IsBusy()) waitTransitions = true;
  if (!listWidget) return;
  if (!entries) count = 0;
  const int32_t had = static_cast<int32_t>(listWidget->GetColumns().size());
  listWidget->Clear();
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const float fallback = policy ? static_cast<float>(policy->GetDefaultColumnCount()) : -1.0f;
  // With neither a minigame nor a policy this is -1, and the panel's own columns stay.
  const int32_t columns =
      static_cast<int32_t>(minigame ? minigame->GetParamFloat("ColumnC", fallback, 1.0f, HOMMinigameBase::kMaxListColumns) : fallback);
  if (columns > 0 && columns != had) {
    // The count is saved only once. A later fill would see the columns set here, and Deactivate
    // would then restore those instead of the panel's.
    if (policy && policy->KeepsFirstListIndex() && panelColumns == -1) panelColumns = had;
    SetColumnCount(columns);
  }
  if (listWidget->GetColumns().empty())
    LOG(MSG_ERROR) << "Error!! List widget for minigame UI does not have any valid columns!!";
  int32_t rows = 0;
  for (int32_t i = 0; i < count && rows < had; ++i) {
    // Unlike the icon fills, this one drops a found entry at once unless showFound is set, even
    // during its flight.
    if (entries[i].found && !showFound) continue;
    HOListEntry* copy = CopyEntry(i, entries[i]);
    const std::u16string text = u"x " + util::ToWide(std::to_string(entries[i].remaining));
    const int32_t row = listWidget->AddRowCells(text, HOMHOSpriteUI::IconNameOf(entries[i]), {0.0f, 0.0f}, rows);
    if (row < 0) break;
    listWidget->SetCellData(copy, row, 0);
    if (ui::UISprite* sprite = listWidget->GetCellSprite(row, 0))
      sprite->colour = EntryColour(entries[i], entries[i].found);
    ++rows;
  }
}

}  // namespace hom
