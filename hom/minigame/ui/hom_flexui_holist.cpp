/*
 * Shows the entries of a hidden object list in one of three kinds of widget: a scrolling list, a
 * list widget with columns, or a block of text. Init notes the panel's font and scale and applies
 * the module's, Fill puts the shown entries into the widget, OnFound reacts to a find, and
 * Deactivate empties the lists and gives the panel its font back. The two list kinds hand the
 * widget pointers to entry copies kept here, and later lookups by name read those copies back from
 * the widget. The text block keeps nothing but the joined string.
 */
#include "hom/minigame/ui/hom_flexui_holist.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/minigame/ui/hom_flexui_homodules.h"
#include "hom/minigame/ho/hom_ho_list_rules.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/play/item/hom_item.h"
#include "ui/fonts/font.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace hom {

namespace {

// The data pointer of an item is the one Fill passed in from CopyEntry, which is what makes this
// cast valid.
const HOListEntry* ItemEntry(ui::UIScrollList* list, int32_t index) {
  return static_cast<const HOListEntry*>(list->GetItemData(index));
}

// Ignores case and answers the first match, or -1 when no item carries the name.
int32_t IndexOfName(ui::UIScrollList* list, const std::string& name) {
  for (int32_t i = 0; i < list->GetItemCount(); ++i)
    if (const HOListEntry* e = ItemEntry(list, i); e && util::EqualsNoCase(e->name, name)) return i;
  return -1;
}

// The item widget of the scroll list's item template.
ui::UIWidget* Template(ui::UIScrollList* list) {
  return list ? list->GetControlWidget(ui::UIScrollList::kSample) : nullptr;
}

}  // namespace

// ---- the base

HOMMinigameBase* HOMMinigameFlexUIHOList::Game() const { return module ? module->Game() : nullptr; }

// Each copy has its own allocation, so the pointers held by the widgets stay valid when copies_
// grows. Asking for index 3 while copies_ is empty creates slots 0 to 3. A later call with the
// same index overwrites the copy in place, which also changes what an item already pointing at it
// reads. A negative index gives null.
HOListEntry* HOMMinigameFlexUIHOList::CopyEntry(int32_t index, const HOListEntry& entry) {
  if (index < 0) return nullptr;
  while (static_cast<int32_t>(copies_.size()) <= index) copies_.push_back(std::make_unique<HOListEntry>());
  *copies_[static_cast<size_t>(index)] = entry;
  return copies_[static_cast<size_t>(index)].get();
}

void HOMMinigameFlexUIHOList::Init(ui::UIWidget* panel) {
  (void)panel;
  // The panel's own values have to be read before the module's are applied, since Deactivate
  // restores from them.
  panelFont = GetFontName();
  panelScale = GetFontScale();
  HOFlexFontInfo info;
  if (!module || !module->GetFontInfo(info)) return;
  appliedScale = info.scale;
  // A scale of zero or less means no override, and a difference within 0.00001 counts as equal.
  if (appliedScale > 0.0f && std::fabs(appliedScale - panelScale) > 0.00001f) SetFontScale(appliedScale);
  appliedFont = info.font;
  if (!appliedFont.empty() && (panelFont.empty() || !util::EqualsNoCase(appliedFont, panelFont))) SetFont(appliedFont);
}

// The font is put back when both the panel's and the applied name are known. The scale is compared
// with what the widget has now, not with what Init applied.
void HOMMinigameFlexUIHOList::Deactivate() {
  if (!panelFont.empty() && !appliedFont.empty()) SetFont(panelFont);
  if (appliedScale > 0.0f && std::fabs(GetFontScale() - panelScale) > 0.00001f) SetFontScale(panelScale);
}

// ---- the scrolling list

HOMMinigameFlexUIHOScrollList::HOMMinigameFlexUIHOScrollList(HOMFlexUIHOModule* owner, ui::UIScrollList* list)
    : HOMMinigameFlexUIHOList(owner), scrollList(list) {
  // The list keeps a raw pointer to this object as callback data, so the destructor and Deactivate
  // both have to unhook it.
  if (scrollList) scrollList->SetCallback(ui::UIScrollList::kNotifyFill, &OnItemShown, this);
}

HOMMinigameFlexUIHOScrollList::~HOMMinigameFlexUIHOScrollList() {
  // The widget is left alone once the UI manager is gone, because scrollList does not own it and
  // may then dangle.
  if (scrollList && ui::UIManagerAlive) scrollList->SetCallback(ui::UIScrollList::kNotifyFill, nullptr, nullptr);
}

void HOMMinigameFlexUIHOScrollList::OnItemShown(ui::UIScrollList*, ui::UIWidget* cell, void* data, void* user) {
  if (!user || !cell || !data) return;
  static_cast<HOMMinigameFlexUIHOScrollList*>(user)->FillScrollItem(cell, *static_cast<const HOListEntry*>(data));
}

// The first call rebuilds the list and scrolls to the first entry not yet found. Later calls
// change the items in place. These rely on an entry keeping its index between calls, because items
// point at the copy of that index and are looked up by the name in it.
void HOMMinigameFlexUIHOScrollList::Fill(HOListEntry* entries, int32_t count, bool sorted) {
  if (!scrollList) return;
  if (!entries) count = 0;
  if (sorted && count > 1) {
    // Orders the caller's own array by the length of the localised text, shortest first. The sort
    // is stable, so entries of equal length keep their order from one fill to the next.
    std::stable_sort(entries, entries + count, [](const HOListEntry& a, const HOListEntry& b) {
      return holist::LocalisedText(a.text).size() < holist::LocalisedText(b.text).size();
    });
  }
  if (firstFill) {
    scrollList->Clear();
    void* firstOpen = nullptr;
    for (int32_t i = 0; i < count; ++i) {
      if (!entries[i].shown) continue;
      HOListEntry* copy = CopyEntry(i, entries[i]);
      scrollList->AddItem(copy);
      // Remembers the copy and not the caller's entry, because the list finds an item by the data
      // pointer it was given.
      if (!firstOpen && !entries[i].found) firstOpen = copy;
    }
    scrollList->Tick(0.0f);
    if (firstOpen) scrollList->ScrollDataIntoView(firstOpen);
    firstFill = false;
    return;
  }
  // The items follow the shown entries in place: an entry that stays keeps
  // its item widget, one that goes takes its item out, a new one gets a new
  // item where it shows.
  int32_t at = 0;
  // The variable at is the list position the next shown entry belongs in. With items A, B, C and
  // shown entries A, C, A is refreshed at 0. C is then held at 2 while at is 1, so one removal
  // takes out B, and C is refreshed at 1.
  for (int32_t i = 0; i < count; ++i) {
    if (!entries[i].shown) continue;
    HOListEntry* copy = CopyEntry(i, entries[i]);
    const int32_t held = IndexOfName(scrollList, entries[i].name);
    if (held > at) {
      // Removes at the same position each time, because the items behind move up. An item taken
      // out here whose entry comes later in the array is added afresh when its turn comes.
      for (int32_t k = at; k < held; ++k) scrollList->RemoveItem(at);
      scrollList->RefreshItem(at);
    } else if (held < 0) {
      scrollList->AddItem(copy, at);
    } else if (held < at) {
      // Positions before at are already settled, so this is reached when a second shown entry has
      // the same name as an earlier one. It gets no item, and at does not advance.
      LOG(MSG_FATAL) << "Something's wrong here...";
      continue;
    } else {
      scrollList->RefreshItem(at);
    }
    ++at;
  }
  while (scrollList->GetItemCount() > at) scrollList->RemoveItem(scrollList->GetItemCount() - 1);
}

// Finds the text child inside the item template. The font methods below read and write this sample
// and not the single items.
ui::UIWidget* HOMMinigameFlexUIHOScrollList::SampleText() {
  ui::UIWidget* item = Template(scrollList);
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return item ? item->FindChild(policy ? policy->GetHOSampleTextName() : "ho_sample_text") : nullptr;
}

void HOMMinigameFlexUIHOScrollList::FillScrollItem(ui::UIWidget* item, const HOListEntry& entry) {
  if (!item) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  ui::UIWidget* text = item->FindChild(policy ? policy->GetHOSampleTextName() : "ho_sample_text");
  if (!text) return;
  text->SetTextW(holist::LocalisedText(entry.text));
  // The text is fitted first, then the item is widened to reach the text's right edge. With the
  // item at x 0.1 and the text at x 0.12 and 0.2 wide, the item becomes 0.22 wide.
  if (scrollList && scrollList->HasFlag(ui::UIScrollList::ResizableHorz)) {
    text->FitTextToBox(false, 0.0f, false);
    item->SetSize({text->GetPosition().x + text->GetSize().x - item->GetPosition().x, item->GetSize().y});
  }
  // Runs after the horizontal step and keeps the width set there, so a list with both flags fits
  // in both directions.
  if (scrollList && scrollList->HasFlag(ui::UIScrollList::ResizableVert)) {
    text->FitTextToBox(true, 0.0f, false);
    item->SetSize({item->GetSize().x, text->GetPosition().y + text->GetSize().y - item->GetPosition().y});
  }
  text->SetTextColorPacked(static_cast<uint32_t>(entry.displayColor));
}

// Shows an entry by its icon, tinted with the display colour, in place of the text.
void HOMMinigameFlexUIHOSpriteScrollList::FillScrollItem(ui::UIWidget* item, const HOListEntry& entry) {
  if (!item) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  ui::UIWidget* icon = item->FindChild(policy ? policy->GetHOSpriteSampleIconName() : "ho_sprite_sample_icon");
  if (!icon) return;
  icon->SetStateImage(0, module ? module->GetIconName(entry) : std::string());
  icon->GetSprite(0).colour = static_cast<uint32_t>(entry.displayColor);
}

// Asks for the items shown at the moment, unlike IndexOfName, which goes through the whole list.
bool HOMMinigameFlexUIHOScrollList::HasEntry(const std::string& name) {
  if (!scrollList) return false;
  std::vector<void*> shown;
  scrollList->GetShownItems(&shown);
  for (void* data : shown)
    if (data && util::EqualsNoCase(static_cast<const HOListEntry*>(data)->name, name)) return true;
  return false;
}

// Answers for games of the HO family. On failure position is left as it was.
bool HOMMinigameFlexUIHOScrollList::GetEntryPos(const std::string& name, math::Vec2& position) {
  HOMMinigameBase* game = Game();
  if (!scrollList || !game || game->GetFamilyCode() != HOMMinigameBase::kFamilyHO) return false;
  const int32_t index = IndexOfName(scrollList, name);
  if (index < 0) return false;
  math::Vec2 at;
  if (!scrollList->GetItemScreenPos(scrollList->GetItemData(index), true, nullptr, at)) return false;
  position = at;
  return true;
}

bool HOMMinigameFlexUIHOScrollList::GetEntrySize(const std::string& name, math::Vec2& size) {
  HOMMinigameBase* game = Game();
  if (!scrollList || !game || game->GetFamilyCode() != HOMMinigameBase::kFamilyHO) return false;
  const int32_t index = IndexOfName(scrollList, name);
  if (index < 0) return false;
  math::Vec2 at;
  math::Vec2 extent;
  if (!scrollList->GetItemScreenPos(scrollList->GetItemData(index), true, &extent, at)) return false;
  size = extent;
  return true;
}

// Compares names exactly, case included, while the other lookups in this class ignore case.
void HOMMinigameFlexUIHOScrollList::ScrollTo(const std::string& name) {
  if (!scrollList || name.empty()) return;
  for (int32_t i = 0; i < scrollList->GetItemCount(); ++i)
    if (const HOListEntry* e = ItemEntry(scrollList, i); e && e->name == name) {
      scrollList->ScrollItemIntoView(i, false);
      return;
    }
}

// Brings the found entry into view if it is not there already, then starts the wait after which
// UpdateAutoScroll moves on.
void HOMMinigameFlexUIHOScrollList::OnFound(HOMItem* item, const std::string& group) {
  if (!scrollList || !item || item->Name.empty()) return;
  std::vector<void*> shown;
  scrollList->GetShownItems(&shown);
  for (int32_t i = 0; i < scrollList->GetItemCount(); ++i) {
    const HOListEntry* e = ItemEntry(scrollList, i);
    if (!e) continue;
    // An item entry is compared through its ref without regard to case and a group entry through
    // its ref exactly. The entry's own name serves as a further way to match either kind.
    const bool matches = (e->kind == HOListEntry::kItem && e->ref && util::EqualsNoCase(*e->ref, item->Name)) ||
                         (e->kind == HOListEntry::kGroup && e->ref && *e->ref == group) ||
                         util::EqualsNoCase(e->name, item->Name);
    if (!matches) continue;
    if (std::find(shown.begin(), shown.end(), scrollList->GetItemData(i)) == shown.end())
      scrollList->ScrollItemIntoView(i, false);
    break;
  }
  // Set even when no entry matched, and a new find starts the wait over. Without a module it is 2.
  scrollDelay = module ? module->GetScrollDelay() : 2.0f;
}

// A delay of zero or less means nothing is pending. From 2.0 with steps of 0.5 the fourth call
// reaches zero and scrolls once, then the method rests until the next find.
void HOMMinigameFlexUIHOScrollList::UpdateAutoScroll(float dt) {
  if (!scrollList || scrollDelay <= 0.0f) return;
  scrollDelay -= dt;
  if (scrollDelay > 0.0f) return;
  scrollDelay = 0.0f;
  holist::ScrollOnToOpenEntry(scrollList);
}

void HOMMinigameFlexUIHOScrollList::Deactivate() {
  if (scrollList) {
    // Unhooked before clearing, so the list cannot call back into this object from here on.
    scrollList->SetCallback(ui::UIScrollList::kNotifyFill, nullptr, nullptr);
    scrollList->Clear();
  }
  HOMMinigameFlexUIHOList::Deactivate();
}

void HOMMinigameFlexUIHOScrollList::SetFont(const std::string& name) {
  ui::UIWidget* sample = SampleText();
  if (sample && !name.empty()) sample->SetFont(name);
}

std::string HOMMinigameFlexUIHOScrollList::GetFontName() {
  // GetFontScale does not tick the list itself, and Init asks for the font name first.
  if (scrollList) scrollList->Tick(0.0f);
  ui::UIWidget* sample = SampleText();
  return sample ? sample->GetFontName() : std::string();
}

void HOMMinigameFlexUIHOScrollList::SetFontScale(float scale) {
  ui::UIWidget* sample = SampleText();
  if (sample && scale > 0.0f) sample->SetFontScale(scale);
}

float HOMMinigameFlexUIHOScrollList::GetFontScale() {
  ui::UIWidget* sample = SampleText();
  // Zero stands for no sample text. SetFontScale ignores it, so a scale that could not be read is
  // not written back.
  return sample ? sample->GetTextScale() : 0.0f;
}

// ---- the list widget

HOMMinigameFlexUIHOListWidget::HOMMinigameFlexUIHOListWidget(HOMFlexUIHOModule* owner, ui::UIListWidget* list)
    : HOMMinigameFlexUIHOList(owner), listWidget(list) {
  HOMMinigameBase* game = Game();
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (listWidget && game) {
    // The fallback of -1 without a policy fails the check for at least one column below, which
    // leaves the panel's columns alone.
    const float fallback = policy ? static_cast<float>(policy->GetDefaultColumnCount()) : -1.0f;
    const int32_t columns = static_cast<int32_t>(game->GetParamFloat("ColumnC", fallback, 1.0f, HOMMinigameBase::kMaxListColumns));
    const int32_t had = static_cast<int32_t>(listWidget->GetColumns().size());
    // Remembered under this policy alone. Deactivate resets the column count when panelColumns is
    // not negative.
    if (policy && policy->KeepsFirstListIndex()) panelColumns = had;
    if (columns >= 1 && columns != had) holist::SetColumnCount(listWidget, columns);
    if (listWidget->GetColumns().empty())
      LOG(MSG_ERROR) << "Error!! List widget for minigame UI does not have any valid columns!!";
  }
  foundFXTimer.remaining = -1.0f;
  const std::string fx =
      game ? game->GetParamString("FoundUIFX", policy ? policy->GetFoundUIFXName() : std::string()) : std::string();
  if (!fx.empty()) foundFX.Load(fx, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  foundFX.pos = {0.0f, 0.0f};
  if (foundFX.HasImage() && listWidget) {
    const float length = foundFX.GetDuration() > 0.0f ? foundFX.GetDuration() : 1.0f;
    foundFXTimer.Start(length);
    // Start gives the timer its length, and the negative remaining time puts it back to idle until
    // OnFound restarts it.
    foundFXTimer.remaining = -1.0f;
    foundFX.SetTime(0.0f);
    foundFX.Tick(0.0f);
    listWidget->cellPostDraw = {&HOMMinigameFlexUIHOListWidget::DrawFoundFX, this};
  }
  lastFound.Clear();
}

HOMMinigameFlexUIHOListWidget::~HOMMinigameFlexUIHOListWidget() {
  // Takes the hook away if it is still this object's own, so one set later by another owner
  // survives.
  if (listWidget && ui::UIManagerAlive && listWidget->cellPostDraw.user == this) listWidget->cellPostDraw = {};
}

void HOMMinigameFlexUIHOListWidget::Fill(HOListEntry* entries, int32_t count, bool sorted) {
  if (!listWidget) return;
  if (!entries) count = 0;
  const int32_t columns = static_cast<int32_t>(listWidget->GetColumns().size());
  if (columns < 1) return;
  // Row height is worked out on the first fill and kept, so rows do not change size as entries
  // disappear.
  if (relayout) {
    HOMMinigameBase* game = Game();
    int32_t rows = game ? static_cast<int32_t>(game->GetParamFloat("RowC", -1.0f)) : -1;
    if (rows == -1) rows = count / columns;
    // A remainder needs one more row: 10 entries in 3 columns give 3, then 4. The count includes
    // entries that are not shown.
    if (count % columns != 0) ++rows;
    if (rows >= 1) {
      const float spacing = listWidget->GetRowSpacing();
      // Spacing is taken off above, below and between the rows. A list 0.5 high with 4 rows and
      // spacing 0.02 leaves (0.5 - 0.1) / 4 = 0.1 for each.
      const float height =
          (listWidget->GetSize().y - static_cast<float>(rows + 1) * spacing) / static_cast<float>(rows);
      listWidget->SetRowHeight(std::max(height, 0.0f));
      listWidget->SetFlags(module && module->UsesWideRows() ? 0x829u : 0x29u);
    }
    layoutRows = rows;
    relayout = false;
  }
  listWidget->Clear();
  int32_t row = -1;
  // Starting past the last column makes the first shown entry open a row. With 2 columns, three
  // shown entries land in (0,0), (0,1) and (1,0).
  int32_t column = columns;
  for (int32_t i = 0; i < count; ++i) {
    if (!entries[i].shown) continue;
    HOListEntry* copy = CopyEntry(i, entries[i]);
    const std::u16string text = holist::LocalisedText(entries[i].text);
    const auto colour = static_cast<uint32_t>(entries[i].displayColor);
    if (columns == 1) {
      const int32_t at = listWidget->AddRow(text, static_cast<int32_t>(listWidget->GetRows().size()));
      if (at < 0) break;
      listWidget->SetCellData(copy, at, 0);
      listWidget->SetCellColor(colour, at, 0);
      continue;
    }
    if (column >= columns) {
      row = listWidget->AddRow(u"", static_cast<int32_t>(listWidget->GetRows().size()));
      column = 0;
    }
    if (row < 0) break;
    listWidget->SetCellTextW(text, row, column);
    listWidget->SetCellData(copy, row, column);
    listWidget->SetCellColor(colour, row, column);
    ++column;
  }
  // With one column a row is one entry and can be sorted by itself. With several, sorting would
  // move whole groups of entries.
  if (sorted && columns == 1) listWidget->SortRows(true);
}

// Lays the icons out in a single row. Shown entries beyond the last column are left out, and the
// order stays as given.
void HOMMinigameFlexUIHOSpriteListWidget::Fill(HOListEntry* entries, int32_t count, bool sorted) {
  (void)sorted;
  if (!listWidget) return;
  if (!entries) count = 0;
  const int32_t columns = static_cast<int32_t>(listWidget->GetColumns().size());
  if (columns < 1) return;
  const float spacing = listWidget->GetRowSpacing();
  if (relayout) {
    listWidget->SetFlags(0x29u);
    listWidget->SetRowHeight(std::max(listWidget->GetSize().y - spacing, 0.0f));
    relayout = false;
  }
  listWidget->Clear();
  const int32_t row = listWidget->AddRow(u"", 0);
  if (row < 0) return;
  const float height = 0.99f * listWidget->GetSize().y - spacing;
  // The width is the height times heightOverWidth, which makes the cell square on screen when both
  // axes run from 0 to 1. A height of 0.09 and a ratio of 0.5625 give a width of 0.050625.
  const math::Vec2 cell(height * util::ScreenMetrics::Instance().heightOverWidth, height);
  int32_t column = 0;
  for (int32_t i = 0; i < count && column < columns; ++i) {
    if (!entries[i].shown) continue;
    HOListEntry* copy = CopyEntry(i, entries[i]);
    const std::string icon = module ? module->GetIconName(entries[i]) : std::string();
    listWidget->SetCellImage(icon, cell, row, column);
    listWidget->SetCellData(copy, row, column);
    if (ui::UISprite* sprite = listWidget->GetCellSprite(row, column)) {
      // An entry without an icon is logged but still keeps its cell and data, so HasEntry can find
      // it.
      if (!sprite->HasImage()) {
        LOG(MSG_ERROR) << "Cannot find icon sprite for " << entries[i].name;
      } else {
        const math::Vec2 own = sprite->GetPixelSize();
        // An icon smaller than the cell in both directions keeps its own size instead of filling
        // the cell.
        if (own.x < cell.x && own.y < cell.y) sprite->size = own;
      }
      sprite->colour = static_cast<uint32_t>(entries[i].displayColor);
    }
    ++column;
  }
}

bool HOMMinigameFlexUIHOListWidget::HasEntry(const std::string& name) {
  if (!listWidget) return false;
  for (const auto& row : listWidget->GetRows()) {
    // An entry can hang on the row itself or on one of its cells, so both are looked at.
    if (const HOListEntry* e = holist::EntryOf(row.get()); e && util::EqualsNoCase(e->name, name)) return true;
    for (const auto& cell : row->cells)
      if (const HOListEntry* e = holist::EntryOf(cell.get()); e && util::EqualsNoCase(e->name, name)) return true;
  }
  return false;
}

bool HOMMinigameFlexUIHOListWidget::GetEntryPos(const std::string& name, math::Vec2& position) {
  return holist::FindCellCentre(listWidget, name, position);
}

// Answers the size of the first row's first column whatever the name, even for a name that is not
// listed.
bool HOMMinigameFlexUIHOListWidget::GetEntrySize(const std::string& name, math::Vec2& size) {
  (void)name;
  if (!listWidget) return false;
  size = {listWidget->GetColumnWidth(0), listWidget->GetRowHeight(0)};
  return true;
}

// A group takes precedence over the item, because the list then has an entry for the group. With
// neither, lastFound stays empty.
void HOMMinigameFlexUIHOListWidget::OnFound(HOMItem* item, const std::string& group) {
  lastFound.Clear();
  if (!group.empty()) {
    lastFound.kind = HOListEntry::kGroup;
    lastFound.name = group;
  } else if (item && item->Info) {
    lastFound.kind = HOListEntry::kItem;
    // Points into the item's data without copying, so that data must outlive lastFound or the next
    // Clear.
    lastFound.ref = &item->Info->name;
    lastFound.name = item->Info->name;
  }
  if (foundFX.HasImage()) {
    foundFXTimer.Restart();
    foundFX.SetTime(0.0f);
  }
}

void HOMMinigameFlexUIHOListWidget::Tick(float dt) {
  // A negative remaining time is the idle state set up in the constructor.
  if (foundFXTimer.remaining < 0.0f) return;
  foundFXTimer.Tick(dt);
  foundFX.Tick(dt);
}

// Decides whether the effect belongs on this cell and moves the shared foundFX there, so the
// caller has to draw it before the next cell is handled.
bool HOMMinigameFlexUIHOListWidget::PlaceFoundFX(const ui::ListCell* cell, const math::Vec2& position,
                                                 const math::Vec2& size) {
  if (foundFXTimer.IsExpired()) return false;
  const HOListEntry* e = holist::EntryOf(cell);
  if (!e || !holist::SameEntry(lastFound, *e)) return false;
  math::Vec2 fxSize = foundFX.size;
  foundFX.GetImageSize(fxSize, 1.0f);
  foundFX.size = fxSize;
  // Centres the effect on the cell. A cell at x 0.2 and 0.1 wide with an effect 0.04 wide puts it
  // at 0.2 + 0.05 - 0.02 = 0.23.
  foundFX.pos = position + size * 0.5f - fxSize * 0.5f;
  return true;
}

void HOMMinigameFlexUIHOListWidget::DrawFoundFX(ui::ListCell* cell, const math::Vec2& position, const math::Vec2& size,
                                                ui::UIListWidget* list, void* user) {
  (void)list;
  auto* self = static_cast<HOMMinigameFlexUIHOListWidget*>(user);
  if (self && self->PlaceFoundFX(cell, position, size)) self->foundFX.Draw();
}

void HOMMinigameFlexUIHOListWidget::Deactivate() {
  if (listWidget) {
    // The hook goes before the cells are cleared and the columns are reset, so no drawing of the
    // effect can follow.
    if (listWidget->cellPostDraw.user == this) listWidget->cellPostDraw = {};
    listWidget->Clear();
    if (panelColumns >= 0) holist::SetColumnCount(listWidget, panelColumns);
  }
  lastFound.Clear();
  HOMMinigameFlexUIHOList::Deactivate();
}

void HOMMinigameFlexUIHOListWidget::SetFont(const std::string& name) {
  if (listWidget && !name.empty()) listWidget->SetTextStyle(name);
}

std::string HOMMinigameFlexUIHOListWidget::GetFontName() {
  return listWidget ? listWidget->GetTextFontName() : std::string();
}

void HOMMinigameFlexUIHOListWidget::SetFontScale(float scale) {
  if (listWidget) listWidget->SetFontScale(scale);
}

float HOMMinigameFlexUIHOListWidget::GetFontScale() { return listWidget ? listWidget->GetTextScale() : 0.0f; }

// ---- the text block

HOMMinigameFlexUIHOTextWidget::HOMMinigameFlexUIHOTextWidget(HOMFlexUIHOModule* owner, ui::UIWidget* widget)
    : HOMMinigameFlexUIHOList(owner), textWidget(widget) {
  HOMMinigameBase* game = Game();
  if (!textWidget || !game) return;
  textWidget->SetTextW(u"");
  // The entries arrive localised by the list itself.
  textWidget->GetTextBlock().localize = false;
  // Taken before the first fill, because fitting changes the widget's size and Fill needs the
  // panel's box to return to.
  textBoxSize = textWidget->GetSize();
  separator = util::ToWide(game->GetParamString("TextSeparator", std::string()));
  HOMSysOpt* policy = HOMSysOpt::Instance();
  // The game's parameter wins, then the policy's separator, then a comma and a space.
  if (separator.empty()) separator = util::ToWide(policy ? policy->GetItemTextSeparator() : std::string(", "));
}

// Joins the shown entries into one string. TextPart is told through first whether an entry opens
// the text, which decides about the separator.
void HOMMinigameFlexUIHOTextWidget::Fill(HOListEntry* entries, int32_t count, bool sorted) {
  (void)sorted;
  if (!textWidget) return;
  if (!entries) count = 0;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const bool fit = policy && policy->FitsItemTextToBox();
  std::u16string whole;
  bool first = true;
  for (int32_t i = 0; i < count; ++i) {
    if (!entries[i].shown) continue;
    const std::u16string part = holist::TextPart(textWidget, holist::LocalisedText(entries[i].text),
                                                 static_cast<uint32_t>(entries[i].displayColor), separator, first);
    if (fit) {
      // Stops before an entry that would make the text taller than the box.
      textWidget->SetSize(textBoxSize);
      textWidget->SetTextW(whole + part);
      textWidget->FitTextToBox(true, 0.0f, false);
      // The entry that does not fit and those after it are dropped, even if a later one is
      // shorter.
      if (textWidget->GetSize().y > textBoxSize.y) break;
    }
    whole += part;
    first = false;
  }
  if (fit) textWidget->SetSize(textBoxSize);
  // After an early stop the widget still holds the rejected trial text, so the accepted text is
  // set once more.
  textWidget->SetTextW(whole);
}

// Looks for the localised name anywhere in the joined text, with case counting. A name that is
// part of a longer entry is found too.
bool HOMMinigameFlexUIHOTextWidget::HasEntry(const std::string& name) {
  if (!textWidget) return false;
  const std::u16string wanted = holist::LocalisedText(util::ToWide(name));
  return textWidget->GetTextBlock().text.find(wanted) != std::u16string::npos;
}

bool HOMMinigameFlexUIHOTextWidget::GetEntryPos(const std::string& name, math::Vec2& position) {
  (void)name;
  if (!textWidget) return false;
  // The block has no separate entries to locate, so any name gets the centre of the whole widget.
  position = textWidget->GetPosition() + textWidget->GetSize() * 0.5f;
  return true;
}

// Restores the font and scale but leaves the text standing, unlike the two list kinds.
void HOMMinigameFlexUIHOTextWidget::Deactivate() {
  if (textWidget) HOMMinigameFlexUIHOList::Deactivate();
}

void HOMMinigameFlexUIHOTextWidget::SetFont(const std::string& name) {
  if (textWidget) textWidget->SetFont(name);
}

std::string HOMMinigameFlexUIHOTextWidget::GetFontName() {
  return textWidget ? textWidget->GetFontName() : std::string();
}

void HOMMinigameFlexUIHOTextWidget::SetFontScale(float scale) {
  if (textWidget) textWidget->SetFontScale(scale);
}

float HOMMinigameFlexUIHOTextWidget::GetFontScale() { return textWidget ? textWidget->GetTextScale() : 0.0f; }

}  // namespace hom
