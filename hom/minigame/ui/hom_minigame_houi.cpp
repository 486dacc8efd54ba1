/*
 * Shows a minigame's things to find in one of three panel widgets: a list, a scrolling list or a
 * single run of text. Init looks the widgets up, and Activate leaves only the chosen one set in
 * listWidget, scrollList or textWidget, so the fills and queries go by which pointer is not null.
 * Fills give cells and items pointers to the UI's own entry copies. While found items fly,
 * waitTransitions keeps their entries on show, and Tick asks the minigame for a new fill when the
 * flights end. Deactivate puts back the font, columns and text size that the panel came with.
 */
#include "hom/minigame/ui/hom_minigame_houi.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/string_util.h"
#include "core/strman.h"
#include "core/utf.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/minigame/ho/hom_ho_list_rules.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/play/item/hom_item.h"
#include "ui/fonts/font.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace hom {

using holist::EntryOf;
using holist::SameEntry;

// The subscription lasts as long as the object, not just while it is active, so RefreshFromGame
// can run at any time in between.
HOMHOUI::HOMHOUI(HOMRoom* owner, ui::UIWidget* ownPanel) : HOMGenUI(owner, ownPanel) {
  HOMItemTransitionManager::Instance().finishedEvent.Subscribe(this, &HOMHOUI::OnTransitionFinished);
}

HOMHOUI::~HOMHOUI() {
  // This stands outside the UI manager check because the transition manager would otherwise go on
  // calling a destroyed UI.
  HOMItemTransitionManager::Instance().finishedEvent.Unsubscribe(this);
  if (ui::UIManagerAlive) {
    // The found pointers are used here because Activate may have set listWidget and scrollList to
    // null.
    if (foundList_ && foundList_->cellPostDraw.user == this) foundList_->cellPostDraw = {};
    if (foundScroll_) foundScroll_->SetCallback(ui::UIScrollList::kNotifyFill, nullptr, nullptr);
    BindLeaveButton(false);
  }
}

HOMMinigameUIBase* HOMHOUI::Create(HOMRoom* room, ui::UIWidget* panel) { return new HOMHOUI(room, panel); }

void HOMHOUI::OnTransitionFinished(HOMItemTransition*, void* owner, intptr_t) {
  static_cast<HOMHOUI*>(owner)->RefreshFromGame();
}

void HOMHOUI::RefreshFromGame() {
  // A finished flight leads to a refill only for a UI that waits for flights; the fill comes back
  // through the minigame.
  if (WaitsForTransitions() && minigame) minigame->UpdateUI();
}

uint32_t HOMHOUI::EntryColour(const HOListEntry& entry, bool shownFound) {
  return holist::EntryColour(entry, shownFound);
}

std::u16string HOMHOUI::LocalisedText(const std::u16string& text) { return holist::LocalisedText(text); }

void HOMHOUI::Init() {
  HOMGenUI::Init();
  if (!panel) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  // An empty name from the policy means that the panel has no such widget, so no search is made
  // for it.
  auto named = [&](const std::string& name) { return name.empty() ? nullptr : panel->FindChild(name); };
  ui::UIWidget* list = named(policy ? policy->GetHOListName() : "ho_list");
  // The kind is checked before the cast; a widget with the right name but another kind counts as
  // missing.
  foundList_ = list && list->GetKind() == ui::UIWidget::kKindList ? static_cast<ui::UIListWidget*>(list) : nullptr;
  ui::UIWidget* scroll = named(policy ? policy->GetHOScrollListName() : "ho_scrolllist");
  foundScroll_ =
      scroll && scroll->GetKind() == ui::UIWidget::kKindScrollList ? static_cast<ui::UIScrollList*>(scroll) : nullptr;
  foundText_ = named(policy ? policy->GetHOTextName() : "ho_text");
  leaveButton = named(policy ? policy->GetHOLeaveName() : "ho_leave");
  listWidget = foundList_;
  scrollList = foundScroll_;
  textWidget = foundText_;
  // This is kept to compare with the minigame's Font option and to restore the list when the UI is
  // deactivated.
  if (foundList_) listTextStyle = foundList_->GetTextFontName();
  if (leaveButton) leaveButton->SetVisible(false);
  // The entries arrive localised by the UI itself.
  if (foundText_) foundText_->GetTextBlock().localize = false;
}

// The handler captures this, so it must be taken off before the UI goes; both Deactivate and the
// destructor do so. An empty handler unbinds.
void HOMHOUI::BindLeaveButton(bool bind) {
  if (!leaveButton) return;
  if (bind)
    leaveButton->SetEventHandler(ui::UIWidget::kEventLmbRelease, std::function<void()>([this] { OnLeaveClicked(); }));
  else leaveButton->SetEventHandler(ui::UIWidget::kEventLmbRelease, ui::UIWidget::EventHandler());
}

// Sets the found pointers as well as the active ones, since Activate starts again from the found
// ones and would otherwise return to the panel's widgets.
void HOMHOUI::UseListWidgets(ui::UIListWidget* list, ui::UIScrollList* scroll, ui::UIWidget* text) {
  foundList_ = listWidget = list;
  foundScroll_ = scrollList = scroll;
  foundText_ = textWidget = text;
  if (foundList_) listTextStyle = foundList_->GetTextFontName();
  if (foundText_) foundText_->GetTextBlock().localize = false;
}

// Works on listWidget, which is null in scroll and text mode; Deactivate has to swap the pointer
// in before calling it.
void HOMHOUI::SetColumnCount(int32_t columns) { holist::SetColumnCount(listWidget, columns); }

void HOMHOUI::Activate() {
  HOMGenUI::Activate();
  lastFound.Clear();
  // The last activation set the unused pointers to null, so the choice starts afresh from what
  // Init or UseListWidgets stored.
  listWidget = foundList_;
  scrollList = foundScroll_;
  textWidget = foundText_;
  presentation_ = kNoList;
  fontApplied_ = false;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  auto option = [this](const char* key, float fallback) {
    return minigame ? minigame->GetParamFloat(key, fallback) : fallback;
  };
  auto text = [this](const char* key, const std::string& fallback) {
    return minigame ? minigame->GetParamString(key, fallback) : fallback;
  };

  if (leaveButton) {
    // The button shows only for a full-screen minigame, and its handler is bound only while it
    // shows.
    const bool show = minigame && minigame->IsFullScreen();
    BindLeaveButton(show);
    leaveButton->SetVisible(show);
  }

  // The scrolling list is tried first, then text, then the plain list. UseScrollList therefore
  // wins over UseText when the panel has both widgets.
  if (scrollList && (ForcesScrollList() || option("UseScrollList", 0.0f) > 0.0f)) {
    presentation_ = kScroll;
    scrollList->SetCallback(ui::UIScrollList::kNotifyFill, &HOMHOUI::OnScrollFill, this);
    relayout = true;
  } else if (textWidget && AllowsTextMode() &&
             (option("UseText", 0.0f) > 0.0f ||
              (policy && policy->TextListByDefault() && !(option("UseList", 0.0f) > 0.0f)))) {
    // An icon list never turns into text, whatever the minigame asks.
    presentation_ = kText;
    textWidget->SetTextW(u"");
    // FillText measures against this size, and Deactivate gives it back to the widget.
    textBoxSize = textWidget->GetSize();
    relayout = true;
    separator = util::ToWide(text("TextSeparator", std::string()));
    // An empty minigame value counts as not set: the policy's separator comes next, and ", " is
    // used only without a policy.
    if (separator.empty()) separator = util::ToWide(policy ? policy->GetItemTextSeparator() : std::string(", "));
    fontOption = text("Font", std::string());
    if (!fontOption.empty() && !util::EqualsNoCase(fontOption, listTextStyle)) textWidget->SetFont(fontOption);
  }

  if (presentation_ != kNoList || !listWidget) {
    // A list that is not used is emptied before its pointer is dropped, so no old rows stay on the
    // panel.
    if (listWidget) listWidget->Clear();
    listWidget = nullptr;
    if (presentation_ != kScroll) scrollList = nullptr;
  } else {
    presentation_ = kList;
    const float fallback = policy ? static_cast<float>(policy->GetDefaultColumnCount()) : -1.0f;
    const int32_t columns =
        static_cast<int32_t>(minigame ? minigame->GetParamFloat("ColumnC", fallback, 1.0f, HOMMinigameBase::kMaxListColumns) : fallback);
    const int32_t had = static_cast<int32_t>(listWidget->GetColumns().size());
    if (columns >= 1 && columns != had) {
      // The panel's own count has to be read before SetColumnCount changes it; Deactivate restores
      // it if it is not negative.
      if (policy && policy->KeepsFirstListIndex()) panelColumns = had;
      SetColumnCount(columns);
    }
    if (listWidget->GetColumns().empty())
      LOG(MSG_ERROR) << "Error!! List widget for minigame UI does not have any valid columns!!";
    fontOption = text("Font", std::string());
    if (!fontOption.empty() && !util::EqualsNoCase(fontOption, listTextStyle)) {
      listWidget->SetTextStyle(fontOption);
      // Tells Deactivate that the list's text style needs restoring.
      fontApplied_ = true;
    }
    relayout = true;
    scrollList = nullptr;
  }
  if (presentation_ != kText && textWidget) {
    // The unused text widget is blanked first, because no fill will reach it once the pointer is
    // null.
    textWidget->SetTextW(u"");
    textWidget = nullptr;
  }

  // When the policy fits text to the box, the ShowFound option is not read and showFound keeps the
  // value it had.
  if (!(policy && policy->FitsItemTextToBox())) showFound = option("ShowFound", 0.0f) >= 1.0f;
  // Zero, the default, means no limit; the fills check the limit only when it is above zero.
  maxEntries = static_cast<int32_t>(option("MaxItemListC", 0.0f));

  if (listWidget) {
    const std::string fx = text("FoundUIFX", policy ? policy->GetFoundUIFXName() : std::string());
    foundFX.Release();
    if (!fx.empty()) foundFX.Load(fx, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    foundFX.pos = {0.0f, 0.0f};
    if (foundFX.HasImage()) {
      // An effect without a duration of its own runs for 1.
      const float length = foundFX.GetDuration() > 0.0f ? foundFX.GetDuration() : 1.0f;
      foundFXTimer.Start(length);
      // Start gives the timer its length and Stop holds it there, as the effect has to wait until
      // OnItemFound restarts it.
      foundFXTimer.Stop();
      foundFX.SetTime(0.0f);
      foundFX.Tick(0.0f);
    }
    listWidget->cellPostDraw = {&HOMHOUI::DrawFoundFX, this};
  }
}

void HOMHOUI::Deactivate() {
  HOMGenUI::Deactivate();
  lastFound.Clear();
  BindLeaveButton(false);
  if (leaveButton) leaveButton->SetVisible(false);
  if (foundScroll_) {
    foundScroll_->SetCallback(ui::UIScrollList::kNotifyFill, nullptr, nullptr);
    foundScroll_->Clear();
  }
  if (foundList_) {
    if (foundList_->cellPostDraw.user == this) foundList_->cellPostDraw = {};
    foundList_->Clear();
    if (fontApplied_) foundList_->SetTextStyle(listTextStyle);
    if (panelColumns >= 0) {
      // SetColumnCount acts on listWidget, so the panel's list is put there for the call and the
      // former pointer is put back after it.
      ui::UIListWidget* active = listWidget;
      listWidget = foundList_;
      SetColumnCount(panelColumns);
      listWidget = active;
    }
  }
  fontApplied_ = false;
  if (foundText_) {
    foundText_->SetTextW(u"");
    // textBoxSize is taken only in text mode; in another mode it could be unset or left from an
    // earlier activation.
    if (presentation_ == kText) foundText_->SetSize(textBoxSize);
  }
}

// ---- the display rule

bool HOMHOUI::IsEntryInFlight(const HOListEntry& entry) { return holist::IsEntryInFlight(entry); }

// Tells whether the name was seen flying since the names were last cleared, which stays true after
// the landing.
bool HOMHOUI::IsInFlightName(const std::string& name) const {
  return std::any_of(inFlight.begin(), inFlight.end(),
                     [&](const std::string& n) { return util::EqualsNoCase(n, name); });
}

// Each name is kept once, compared without case, however many fills see the same flight.
void HOMHOUI::NoteInFlight(const std::string& name) {
  if (!IsInFlightName(name)) inFlight.push_back(name);
}

// Returns whether the entry shows, and sets shownFound if it should look found. While
// waitTransitions is set, an entry that is flying or has landed still shows as open. After that it
// shows only with showFound, or with its own keepShown where the caller allows it. shownFound can
// be true even when the result is false.
bool HOMHOUI::ResolveEntry(const HOListEntry& entry, bool keepsShown, bool& shownFound) {
  shownFound = false;
  if (!IsEntryShown(entry)) return false;
  if (!entry.found) return true;
  if (waitTransitions) {
    if (IsEntryInFlight(entry)) {
      NoteInFlight(entry.name);
      return true;
    }
    if (IsInFlightName(entry.name)) return true;
  }
  shownFound = true;
  return showFound || (keepsShown && entry.keepShown);
}

// Gives each entry index one lasting copy. The copies are held by pointer, so their addresses stay
// the same when the vector grows, and a later fill writes new state into the object that cells and
// items already point to. Index 4 on an empty vector first makes five copies; a negative index
// gives null.
HOListEntry* HOMHOUI::CopyEntry(int32_t index, const HOListEntry& entry) {
  if (index < 0) return nullptr;
  while (static_cast<int32_t>(copies_.size()) <= index) copies_.push_back(std::make_unique<HOListEntry>());
  *copies_[static_cast<size_t>(index)] = entry;
  return copies_[static_cast<size_t>(index)].get();
}

// ---- filling

void HOMHOUI::FillItemList(HOListEntry* entries, int32_t count, bool flag) {
  if (!entries || count < 0) count = 0;
  // This has to be set before the fill, because ResolveEntry reads it to decide whether found
  // entries stay. It is only ever raised here; Tick lowers it.
  if (WaitsForTransitions() && HOMItemTransitionManager::Instance().IsBusy()) waitTransitions = true;
  if (listWidget) FillList(entries, count, flag);
  else if (scrollList) FillScrollList(entries, count, flag);
  else if (textWidget) FillText(entries, count, flag);
}

void HOMHOUI::FillList(HOListEntry* entries, int32_t count, bool flag) {
  if (!listWidget) return;
  const int32_t columns = static_cast<int32_t>(listWidget->GetColumns().size());
  if (columns < 1) return;
  if (relayout) {
    int32_t rows = static_cast<int32_t>(minigame ? minigame->GetParamFloat("RowC", static_cast<float>(count / columns))
                                                 : count / columns);
    // A part-filled last row needs a row of its own: with no RowC value, 7 entries in 3 columns
    // give 7 / 3 = 2, and the remainder makes it 3.
    if (count % columns != 0) ++rows;
    if (rows >= 1) {
      listWidget->SetFlags(UsesWideRows() ? 0x829u : 0x29u);
      const float spacing = listWidget->GetRowSpacing();
      // Takes one spacing above, below and between the rows off the height: 0.5 high with 3 rows
      // and a spacing of 0.02 leaves (0.5 - 0.08) / 3 = 0.14 for each row.
      const float height =
          (listWidget->GetSize().y - static_cast<float>(rows + 1) * spacing) / static_cast<float>(rows);
      listWidget->SetRowHeight(std::max(height, 0.0f));
    }
    layoutRows = rows;
    // Later fills keep this row height, so the names do not grow as found ones leave the list.
    relayout = false;
  }
  listWidget->Clear();
  const bool grid = listWidget->GetListType() == ui::UIListWidget::kGrid;
  int32_t row = -1;
  // Starting at the column count makes the first shown entry open a row, and no empty row is added
  // when nothing shows.
  int32_t column = columns;
  int32_t shown = 0;
  for (int32_t i = 0; i < count; ++i) {
    bool shownFound = false;
    const bool multi = columns > 1;
    // An entry's keepShown counts only in a single-column list.
    if (!ResolveEntry(entries[i], !multi, shownFound)) continue;
    // Checked after ResolveEntry, so entries that do not show use up none of the limit.
    if (maxEntries > 0 && shown >= maxEntries) break;
    // A multi-column list shows the flying entry in its found colour.
    if (multi && entries[i].found && waitTransitions && IsEntryInFlight(entries[i])) shownFound = true;
    HOListEntry* copy = CopyEntry(i, entries[i]);
    const std::u16string text = LocalisedText(entries[i].text);
    const uint32_t colour = EntryColour(entries[i], shownFound);
    ++shown;
    if (grid) {
      const int32_t at = listWidget->AddRow(text, static_cast<int32_t>(listWidget->GetRows().size()));
      // In a grid an entry takes a whole row, and its data is set with column -1; this is why
      // IsItemListed looks at rows as well as cells.
      listWidget->SetCellData(copy, at, -1);
      listWidget->SetCellColor(colour, at, -1);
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
  shownCount_ = shown;
  // Sorting moves whole rows, which suits the one-column list, where a row is one entry.
  if (flag && columns == 1) listWidget->SortRows(true);
}

void HOMHOUI::OnScrollFill(ui::UIScrollList*, ui::UIWidget* cell, void* data, void* user) {
  // The data is an entry copy that a fill gave to AddItem; an item without data is left unfilled.
  if (!user || !cell || !data) return;
  static_cast<HOMHOUI*>(user)->FillScrollItem(cell, *static_cast<const HOListEntry*>(data));
}

void HOMHOUI::FillScrollItem(ui::UIWidget* item, const HOListEntry& entry) {
  if (!item) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  ui::UIWidget* text = item->FindChild(policy ? policy->GetHOSampleTextName() : "ho_sample_text");
  if (!text) return;
  text->SetTextW(LocalisedText(entry.text));
  // A list that lets its items grow takes each one as wide, or as tall, as
  // its name needs.
  if (scrollList && scrollList->HasFlag(ui::UIScrollList::ResizableHorz)) {
    text->FitTextToBox(false, 0.0f, false);
    // The new width runs from the item's left edge to the fitted text's right edge: an item at 0.1
    // with text at 0.12 and 0.2 wide becomes 0.22 wide. The text has to be fitted first.
    item->SetSize({text->GetPosition().x + text->GetSize().x - item->GetPosition().x, item->GetSize().y});
  } else if (scrollList && scrollList->HasFlag(ui::UIScrollList::ResizableVert)) {
    text->FitTextToBox(true, 0.0f, false);
    item->SetSize({item->GetSize().x, text->GetPosition().y + text->GetSize().y - item->GetPosition().y});
  }
  // The found colour waits until the flight is over and its name has been cleared, which matches
  // what ResolveEntry reports.
  bool shownFound = entry.found && !IsInFlightName(entry.name);
  if (entry.found && waitTransitions && IsEntryInFlight(entry)) shownFound = false;
  text->SetTextColorPacked(EntryColour(entry, shownFound));
}

void HOMHOUI::FillScrollList(HOListEntry* entries, int32_t count, bool flag) {
  (void)flag;
  if (!scrollList) return;
  if (!relayout) {
    // The same entries filled again: the list's items point at the UI's
    // copies, which take the new state in place.
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(copies_.size()); ++i) CopyEntry(i, entries[i]);
    // The items stay where they are and none is added or removed, so ResolveEntry is not asked
    // again until the next relayout.
    for (int32_t i = 0; i < scrollList->GetItemCount(); ++i) scrollList->RefreshItem(i);
    return;
  }
  scrollList->Clear();
  void* firstOpen = nullptr;
  int32_t shown = 0;
  for (int32_t i = 0; i < count; ++i) {
    bool shownFound = false;
    if (!ResolveEntry(entries[i], true, shownFound)) continue;
    if (maxEntries > 0 && shown >= maxEntries) break;
    HOListEntry* copy = CopyEntry(i, entries[i]);
    scrollList->AddItem(copy);
    // Remembers the first entry that does not look found, by the same pointer the list holds as
    // item data, so that it can be scrolled to at the end.
    if (!firstOpen && !shownFound) firstOpen = copy;
    ++shown;
  }
  shownCount_ = shown;
  // The list ends in one blank cell the way it scrolls, so the last name can
  // come clear of the list's edge.
  if (scrollList->HasFlag(ui::UIScrollList::CanScrollVert)) scrollList->AddSpacer(true, 1);
  if (scrollList->HasFlag(ui::UIScrollList::CanScrollHorz)) scrollList->AddSpacer(false, 1);
  scrollList->Tick(0.0f);
  if (firstOpen) scrollList->ScrollDataIntoView(firstOpen);
  relayout = false;
}

void HOMHOUI::FillText(HOListEntry* entries, int32_t count, bool flag) {
  (void)flag;
  if (!textWidget) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const bool fit = policy && policy->FitsItemTextToBox();
  std::u16string whole;
  int32_t shown = 0;
  for (int32_t i = 0; i < count; ++i) {
    bool shownFound = false;
    if (!ResolveEntry(entries[i], false, shownFound)) continue;
    if (maxEntries > 0 && shown >= maxEntries) break;
    const uint32_t colour = EntryColour(entries[i], shownFound);
    const std::u16string part =
        holist::TextPart(textWidget, LocalisedText(entries[i].text), colour, separator, shown == 0);
    if (fit) {
      // Stops before an entry that would make the text taller than the box.
      ui::UIText probe;
      probe.localize = false;
      // The probe takes the widget's font and the saved box size, so its measured height stands
      // for the height the real text would have.
      probe.SetFont(textWidget->GetTextBlock().GetFontName());
      probe.SetBox({0.0f, 0.0f}, textBoxSize);
      probe.SetText(whole + part);
      // The first entry goes in even if it is too tall by itself, so the text is not left empty.
      // The loop ends here, so later entries are dropped even if they are shorter.
      if (probe.textSize.y > textBoxSize.y && shown > 0) break;
    }
    whole += part;
    ++shown;
  }
  shownCount_ = shown;
  textWidget->SetTextW(whole);
}

// ---- queries

bool HOMHOUI::IsItemListed(const std::string& name) {
  if (listWidget) {
    for (const auto& row : listWidget->GetRows()) {
      if (const HOListEntry* e = EntryOf(row.get()); e && util::EqualsNoCase(e->name, name)) return true;
      for (const auto& cell : row->cells)
        if (const HOListEntry* e = EntryOf(cell.get()); e && util::EqualsNoCase(e->name, name)) return true;
    }
    return false;
  }
  if (scrollList) {
    std::vector<void*> shown;
    // Only items in view count as listed; one that is scrolled out of sight gives false.
    scrollList->GetShownItems(&shown);
    for (void* data : shown)
      if (data && util::EqualsNoCase(static_cast<const HOListEntry*>(data)->name, name)) return true;
    return false;
  }
  if (textWidget) {
    // The text the fill shows for the name: its translation, else the
    // name itself.
    const std::u16string wanted = LocalisedText(util::ToWide(name));
    const std::u16string& shown = textWidget->GetTextBlock().text;
    // The empty check is needed because a search for an empty string always succeeds.
    return !wanted.empty() && shown.find(wanted) != std::u16string::npos;
  }
  // With no active widget there is nothing to check against, and the name counts as listed.
  return true;
}

bool HOMHOUI::GetItemEntryPos(const std::string& name, math::Vec2& position) {
  if (listWidget) return holist::FindCellCentre(listWidget, name, position);
  if (scrollList) {
    for (int32_t i = 0; i < scrollList->GetItemCount(); ++i) {
      auto* e = static_cast<const HOListEntry*>(scrollList->GetItemData(i));
      if (!e || !util::EqualsNoCase(e->name, name)) continue;
      math::Vec2 at;
      // The result goes into a local first, so position is unchanged if the list can't place the
      // item.
      if (!scrollList->GetItemScreenPos(scrollList->GetItemData(i), true, nullptr, at)) return false;
      position = at;
      return true;
    }
    return false;
  }
  if (textWidget) {
    // Names in a run of text have no place of their own, so the middle of the widget stands for
    // them all, even for a name that is not shown.
    position = textWidget->GetPosition() + textWidget->GetSize() * 0.5f;
    return true;
  }
  return false;
}

void HOMHOUI::ScrollToItem(const std::string& name) {
  if (!scrollList || name.empty()) return;
  for (int32_t i = 0; i < scrollList->GetItemCount(); ++i) {
    auto* e = static_cast<const HOListEntry*>(scrollList->GetItemData(i));
    if (e && e->name == name) {
      scrollList->ScrollItemIntoView(i, false);
      return;
    }
  }
}

void HOMHOUI::OnItemFound(HOMItem* item, const std::string& group) {
  lastFound.Clear();
  // A group name wins over the item, as the list then has one entry for the whole group. With
  // neither, lastFound stays empty and nothing is scrolled.
  if (!group.empty()) {
    lastFound.kind = HOListEntry::kGroup;
    lastFound.name = group;
  } else if (item && item->Info) {
    lastFound.kind = HOListEntry::kItem;
    // Points into the item's own data rather than at a copy; name holds the copy.
    lastFound.ref = &item->Info->name;
    lastFound.name = item->Info->name;
  }
  if (foundFX.HasImage()) {
    // Restarting both the timer and the effect lets a second find during the effect play from the
    // beginning.
    foundFXTimer.Restart();
    foundFX.SetTime(0.0f);
  }
  if (!scrollList || lastFound.kind == HOListEntry::kNone) return;
  std::vector<void*> shown;
  scrollList->GetShownItems(&shown);
  for (int32_t i = 0; i < scrollList->GetItemCount(); ++i) {
    auto* e = static_cast<const HOListEntry*>(scrollList->GetItemData(i));
    if (!e || !(SameEntry(lastFound, *e) || util::EqualsNoCase(e->name, lastFound.name))) continue;
    // An entry already in view is not scrolled to, so the list does not jump without need.
    if (std::find(shown.begin(), shown.end(), scrollList->GetItemData(i)) == shown.end())
      scrollList->ScrollItemIntoView(i, false);
    break;
  }
  // Starts the countdown after which TickScroll moves the list on to an open entry.
  scrollDelay = GetScrollDelay();
}

// ---- the found effect

bool HOMHOUI::PlaceFoundFX(const ui::ListCell* cell, const math::Vec2& position, const math::Vec2& size) {
  // Decides for each drawn cell whether the effect belongs there: the timer must be running and
  // the cell must hold the entry found last.
  if (foundFXTimer.IsExpired()) return false;
  const HOListEntry* e = EntryOf(cell);
  if (!e || !SameEntry(lastFound, *e)) return false;
  math::Vec2 fxSize = foundFX.size;
  foundFX.GetImageSize(fxSize, 1.0f);
  foundFX.size = fxSize;
  // Centres the effect on the cell: a cell at 0.2 and 0.3 wide with an effect 0.1 wide gives 0.2 +
  // 0.15 - 0.05 = 0.3.
  foundFX.pos = position + size * 0.5f - fxSize * 0.5f;
  return true;
}

void HOMHOUI::DrawFoundFX(ui::ListCell* cell, const math::Vec2& position, const math::Vec2& size,
                          ui::UIListWidget* list, void* user) {
  (void)list;
  auto* self = static_cast<HOMHOUI*>(user);
  if (self && self->PlaceFoundFX(cell, position, size)) self->foundFX.Draw();
}

// ---- ticking

void HOMHOUI::Tick(float dt) {
  HOMGenUI::Tick(dt);
  if (!foundFXTimer.IsExpired()) {
    foundFXTimer.Tick(dt);
    foundFX.Tick(dt);
  }
  if (waitTransitions && !HOMItemTransitionManager::Instance().IsBusy()) {
    // The flag and the names are cleared before UpdateUI, because the fill it leads to would
    // otherwise still hold the landed entries in place.
    waitTransitions = false;
    inFlight.clear();
    if (minigame) minigame->UpdateUI();
  }
  if (leaveButton && leaveButton->IsVisible()) {
    HOMInteractionManager& manager = HOMInteractionManager::Instance();
    if (leaveButton->ContainsPoint(input::Mouse::Instance().GetPosition(0)) && !manager.IsLocked(3)) {
      HOMMinigameBase* target = GetLeaveTarget();
      // The pointer changes only where a click would find a target. CanLeave gets false here
      // because this asks every tick, while the click itself passes true.
      if (target && target->CanLeave(false)) manager.RequestCursor(4, false, false);
    }
  }
  TickScroll(dt);
}

void HOMHOUI::TickScroll(float dt) {
  if (!scrollList || scrollDelay <= 0.0f) return;
  // Fires once per find: a delay of 0.5 with ticks of 0.2 goes to 0.3, 0.1 and -0.1, so the list
  // moves on the third tick. The reset to zero then stops the countdown.
  scrollDelay -= dt;
  if (scrollDelay > 0.0f) return;
  scrollDelay = 0.0f;
  holist::ScrollOnToOpenEntry(scrollList);
}

// ---- leaving

HOMMinigameBase* HOMHOUI::GetLeaveTarget() {
  // Finds the minigame that the leave button would close. Another minigame above this one takes
  // precedence, and if it is not of the right sort nothing can be left, not even this one.
  if (!minigame) return nullptr;
  HOMMinigameBase* above = MinigameRegistry::Instance().FindAbove(minigame);
  if (above) {
    // Only a full-screen hidden-object minigame opened over this one.
    if (above->IsFullScreen() && above->GetFamilyCode() == HOMMinigameBase::kFamilyHO) return above;
    return nullptr;
  }
  // A minigame that is solved or playing its end effect is already on its way out.
  if (minigame->IsSolved() || minigame->IsEndEffectRunning(false)) return nullptr;
  return minigame;
}

void HOMHOUI::OnLeaveClicked() {
  HOMMinigameBase* target = GetLeaveTarget();
  // Only raises a flag on the target; nothing is torn down inside the button's own handler.
  if (target && target->CanLeave(true)) target->closing = true;
}

}  // namespace hom
