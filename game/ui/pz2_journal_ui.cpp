/*
 * Builds the game's journal screen on the framework's: two factories hand out the journal and its
 * screen, and the screen creates four tabs that each drive a part of the shared panel. The
 * character and map tabs work alike: Show refills a scroll list with the records that the game
 * store's subgames and keywords allow, makes one item current, and the list's select callback then
 * fills in the details. The lists hold plain pointers to records, lines or entries, which must
 * stay alive while they are listed. The screen keeps the news icons in step with the current tab
 * and asks the game interface to refresh its journal button when the journal closes or an update
 * is notified.
 */
#include "game/ui/pz2_journal_ui.h"

#include <algorithm>

#include "core/string_util.h"
#include "game/app/pz2_data.h"
#include "game/ui/pz2_game_ui.h"
#include "game/app/pz2_profile.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/progress/hom_drag_item.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

// Gives the normal, over and click states one picture, so the pointer does not change a list icon
// and only being current does. Null is accepted, so callers can pass the result of FindChild
// straight in.
void SetAllStates(ui::UIWidget* widget, const std::string& image) {
  if (!widget) return;
  for (int32_t state : {ui::UIWidget::kStateNormal, ui::UIWidget::kStateOver, ui::UIWidget::kStateClick})
    widget->SetStateImage(state, image);
  widget->RefreshImages(false);
}

// An empty keyword counts as not held. A character line without a keyword therefore never shows,
// and the map tab, where empty means no condition, has to test for that before calling this.
bool Holds(HOMGameRMS* store, const std::string& keyword) {
  return store && !keyword.empty() && store->TestKeywords(keyword, false, nullptr);
}

// The list's current item is the cell's.
bool IsCurrent(ui::UIScrollList* list, void* data) {
  // Compares the data pointers and not positions, so sorting the list cannot change the answer.
  const ui::UIScrollList::ITEM_DATA* current = list ? list->GetCurrentItem() : nullptr;
  return current && current->data == data;
}

// The lists keep the tab's raw pointer as callback data, so a tab must take its callbacks off
// before it dies, or a list that outlives it would call into freed memory. Once the UI manager is
// gone the list may be gone too, so it is left untouched.
void ClearCallbacks(ui::UIScrollList* list) {
  if (!list || !ui::UIManagerAlive) return;
  for (int32_t kind : {ui::UIScrollList::kNotifyFill, ui::UIScrollList::kNotifySelect,
                       ui::UIScrollList::kNotifyDeselect})
    list->SetCallback(kind, nullptr, nullptr);
  list->SetSortFunction(nullptr, nullptr);
}

// Makes the remembered item current (scrolled into view at once), else the
// first; making one current fills the tab through its pressed notification.
void Reselect(ui::UIScrollList* list, void* remembered) {
  // A remembered item that is no longer listed gives a negative index, just like having none, and
  // falls to the first item.
  const int32_t at = remembered ? list->IndexOfData(remembered) : -1;
  if (at >= 0) {
    list->ScrollItemIntoView(at, true);
    // The select callbacks return at once when they get no item widget, so the row is brought into
    // view and the list ticked, with no time passing, before the item is made current.
    list->Tick(0.0f);
    list->SetCurrentIndex(at);
  } else {
    list->SetCurrentIndex(0);
  }
}

}  // namespace

// Both factories return a new object on each call and keep no pointer to it, so the caller takes
// it over.
hom::HOMJournal* PZ2MakeJournal() { return new PZ2Journal; }
hom::HOMJournalUI* PZ2MakeJournalUI() { return new PZ2JournalUI; }

// ------------------------------------------------------------------ story tab

void PZ2JournalStoryTabUI::Setup() {
  HOMJournalStoryTabFlipUI::Setup();
  if (!journalPanel_) return;
  // BindRelease takes a pointer to a method of the base tab class, hence the cast. It holds only
  // as long as the method is called on a tab that really has it, as this one does.
  BindRelease(journalPanel_->FindChild("left_arrow1"),
              static_cast<void (hom::HOMJournalTabUI::*)()>(&PZ2JournalStoryTabUI::PrevPage));
  BindRelease(journalPanel_->FindChild("right_arrow1"),
              static_cast<void (hom::HOMJournalTabUI::*)()>(&PZ2JournalStoryTabUI::NextPage));
}

// The base class draws the page first, then the arrows follow the journal's position: a page that
// is both first and last shows neither arrow.
void PZ2JournalStoryTabUI::RefreshPage() {
  HOMJournalStoryTabFlipUI::RefreshPage();
  hom::HOMJournal* journal = hom::HOMJournal::Instance();
  if (!journal) return;
  if (prev_) prev_->SetVisible(!journal->IsFirstPage());
  if (next_) next_->SetVisible(!journal->IsLastPage());
}

// Sound and swipe names are read from the game interface at each call, so a change there takes
// effect without touching this tab.
std::string PZ2JournalStoryTabUI::GetFlipSound() const { return pz2::PZ2GameUI::Instance().GetJournalFlipName(); }
std::string PZ2JournalStoryTabUI::GetFlipKind() const { return pz2::PZ2GameUI::Instance().GetJournalSwipeName(); }

// ------------------------------------------------------------------ goals tab

PZ2JournalGoalsTabUI::~PZ2JournalGoalsTabUI() = default;

void PZ2JournalGoalsTabUI::Setup() {
  HOMJournalGoalsTabUI::Setup();
  // Read once, after the base has set up its widgets. Without a history list the count stays at -1
  // and GetHistoryCount falls back to its default.
  if (historyRows_) visibleRows_ = historyRows_->GetVisibleRowCount(0);
}

// ------------------------------------------------------------------ characters

PZ2JournalCharacterTabUI::~PZ2JournalCharacterTabUI() {
  // The lists are widgets found in the panel and not the tab's own, so they are only unhooked here
  // and not deleted.
  ClearCallbacks(characters_);
  ClearCallbacks(descriptions_);
}

void PZ2JournalCharacterTabUI::Setup() {
  HOMJournalTabUI::Setup();
  if (!journalPanel_) return;
  // The cast gives null both for a missing child and for one of another type; the rest of the tab
  // checks for it and works with whichever list exists.
  characters_ = dynamic_cast<ui::UIScrollList*>(journalPanel_->FindChild("char_list"));
  if (characters_) {
    characters_->SetCallback(ui::UIScrollList::kNotifyFill, &FillCharacterItem, this);
    characters_->SetCallback(ui::UIScrollList::kNotifySelect, &OnCharacterPressed, this);
    characters_->SetCallback(ui::UIScrollList::kNotifyDeselect, &OnCharacterLeft, this);
    characters_->SetSortFunction(&CompareCharacters, nullptr);
  }
  descriptions_ = dynamic_cast<ui::UIScrollList*>(journalPanel_->FindChild("desc_list"));
  if (descriptions_) {
    // Description lines get no select callback, since choosing one changes nothing else on the
    // page.
    descriptions_->SetCallback(ui::UIScrollList::kNotifyFill, &FillDescriptionItem, this);
    descriptions_->SetSortFunction(&CompareLines, nullptr);
  }
}

bool PZ2JournalCharacterTabUI::CompareCharacters(void* a, void* b, void*) {
  // Gives ascending ids: for 7 and 3 it is true and 7 goes after 3, for 3 and 7 it is false and
  // they stay. Equal ids give false both ways.
  return static_cast<PZ2JournalCharactersInfo*>(a)->id > static_cast<PZ2JournalCharactersInfo*>(b)->id;
}

bool PZ2JournalCharacterTabUI::CompareLines(void* a, void* b, void*) {
  return static_cast<PZ2JournalCharacterLine*>(a)->index > static_cast<PZ2JournalCharacterLine*>(b)->index;
}

void PZ2JournalCharacterTabUI::Show(const std::string& entry, int32_t pageIndex) {
  HOMJournalTabUI::Show(entry, pageIndex);
  HOMGameRMS* store = HOMGameRMS::Instance();
  if ((!characters_ && !descriptions_) || !store) return;
  if (characters_) characters_->Clear();
  // Cleared here as well as on selection, so that lines of an earlier character do not linger when
  // no character is listed now.
  if (descriptions_) descriptions_->Clear();
  PZ2JournalCharactersData* table = PZ2JournalCharactersData::Instance();
  std::vector<PZ2JournalCharactersInfo*> records;
  if (table)
    for (PZ2JournalCharactersInfo* info : table->GetRecords())
      if (info) records.push_back(info);
  // Sorts a copy of the pointers, leaving the table's order alone; records with equal ids keep
  // their table order.
  std::stable_sort(records.begin(), records.end(),
                   [](const PZ2JournalCharactersInfo* a, const PZ2JournalCharactersInfo* b) { return a->id < b->id; });
  const PZ2JournalCharactersInfo* remembered = nullptr;
  for (PZ2JournalCharactersInfo* info : records) {
    if (!store->IsSubgameActive(info->subgame, false)) continue;
    for (const PZ2JournalCharacterLine& line : info->lines) {
      if (!Holds(store, line.keyword)) continue;
      // A character is listed once its first line holds, and the index check stops further lines
      // from adding it again: with two of three lines held, the first adds it and the second finds
      // it there. One with no held line is left out.
      if (characters_ && characters_->IndexOfData(info) < 0) characters_->AddItem(info);
      if (info == selected_) remembered = info;
    }
  }
  if (!characters_) return;
  characters_->Tick(0.0f);
  // The old choice was already looked up in the loop above, so it can be dropped; the select
  // callback sets it again for whichever item becomes current.
  selected_ = nullptr;
  Reselect(characters_, const_cast<PZ2JournalCharactersInfo*>(remembered));
}

// Rows can be filled after one has become current, so the highlight is worked out here too and not
// only on selection. An image named "face" shows as "faceb" when current.
void PZ2JournalCharacterTabUI::FillCharacterItem(ui::UIScrollList* list, ui::UIWidget* item, void* record, void* tab) {
  if (!item || !record || !tab) return;
  const auto* info = static_cast<PZ2JournalCharactersInfo*>(record);
  SetAllStates(item->FindChild("char_image"), IsCurrent(list, record) ? info->image + "b" : info->image);
}

void PZ2JournalCharacterTabUI::OnCharacterPressed(ui::UIScrollList*, ui::UIWidget* item, void* record, void* tab) {
  if (!item || !record || !tab) return;
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return;
  auto* self = static_cast<PZ2JournalCharacterTabUI*>(tab);
  auto* info = static_cast<PZ2JournalCharactersInfo*>(record);
  self->selected_ = info;
  SetAllStates(item->FindChild("char_image"), info->image + "b");
  if (self->descriptions_) {
    self->descriptions_->Clear();
    // The list stores the address of each line, so the loop must go by reference: a copy would
    // leave it pointing at a dead local. The record's lines must not be reallocated while they are
    // listed.
    for (PZ2JournalCharacterLine& line : info->lines)
      if (Holds(store, line.keyword)) self->descriptions_->AddItem(&line);
  }
  if (!self->journalPanel_) return;
  if (ui::UIWidget* name = self->journalPanel_->FindChild("char_name")) name->SetText(info->charName);
  if (ui::UIWidget* portrait = self->journalPanel_->FindChild("char_portrait")) {
    portrait->SetStateImage(ui::UIWidget::kStateNormal, info->image + "_portrait");
    portrait->RefreshImages(false);
  }
}

// Only the picture goes back to plain. The selection is kept, because the next press replaces it
// and Show needs it to reopen on the same character.
void PZ2JournalCharacterTabUI::OnCharacterLeft(ui::UIScrollList*, ui::UIWidget* item, void* record, void* tab) {
  if (!item || !record || !tab) return;
  SetAllStates(item->FindChild("char_image"), static_cast<PZ2JournalCharactersInfo*>(record)->image);
}

void PZ2JournalCharacterTabUI::FillDescriptionItem(ui::UIScrollList*, ui::UIWidget* item, void* record, void* tab) {
  if (!item || !record || !tab) return;
  if (ui::UIWidget* text = item->FindChild("char_desc"))
    text->SetText(static_cast<PZ2JournalCharacterLine*>(record)->description);
}

// ------------------------------------------------------------------ map

PZ2JournalMapTabUI::~PZ2JournalMapTabUI() {
  ClearCallbacks(maps_);
  // The entries are allocated in LoadCollection and owned here; their panels are children of the
  // journal's panel and are not deleted with them.
  for (Entry* entry : collection_) delete entry;
}

void PZ2JournalMapTabUI::Setup() {
  HOMJournalTabUI::Setup();
  if (!journalPanel_) return;
  maps_ = dynamic_cast<ui::UIScrollList*>(journalPanel_->FindChild("map_list"));
  if (maps_) {
    maps_->SetCallback(ui::UIScrollList::kNotifyFill, &FillMapItem, this);
    maps_->SetCallback(ui::UIScrollList::kNotifySelect, &OnMapPressed, this);
    maps_->SetCallback(ui::UIScrollList::kNotifyDeselect, &OnMapLeft, this);
    maps_->SetSortFunction(&CompareMapPanels, nullptr);
  }
  LoadCollection();
}

// Appends to the collection without clearing it, so it is to run once per tab, from Setup. A
// record whose panel fails to load gets no entry and so never reaches the list.
void PZ2JournalMapTabUI::LoadCollection() {
  if (!journalPanel_ || !ui::UIManagerAlive) return;
  ui::UIWidget* parent = journalPanel_->FindChild("map_collection");
  if (!parent) parent = journalPanel_;
  PZ2JournalMapData* table = PZ2JournalMapData::Instance();
  if (!table) return;
  ui::UIManager& manager = ui::UIManager::Instance();
  for (const PZ2JournalMapInfo* info : table->GetPanels()) {
    if (!info) continue;
    ui::UIWidget* panel = manager.LoadPanel("ui/" + info->panel + ".ui");
    if (!panel) continue;
    // Takes the panel out of the manager's own set but keeps it alive, so that it can become a
    // child of the journal's panel.
    manager.RemovePanel(panel, false);
    if (!parent->AddChild(panel)) {
      // The manager has let go of the panel and the parent refused it, so nobody else would free
      // it.
      delete panel;
      continue;
    }
    panel->SetVisible(false);
    collection_.push_back(new Entry{info, panel});
  }
}

bool PZ2JournalMapTabUI::CompareMapPanels(void* a, void* b, void*) {
  return static_cast<Entry*>(a)->info->index > static_cast<Entry*>(b)->info->index;
}

void PZ2JournalMapTabUI::Show(const std::string& entry, int32_t pageIndex) {
  HOMJournalTabUI::Show(entry, pageIndex);
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!maps_ || collection_.empty() || !store) return;
  maps_->Clear();
  Entry* remembered = nullptr;
  for (Entry* each : collection_) {
    if (!store->IsSubgameActive(each->info->subgame, false)) continue;
    // An empty keyword leaves the map unconditional; Holds alone would reject it.
    if (!each->info->panelKeyword.empty() && !Holds(store, each->info->panelKeyword)) continue;
    maps_->AddItem(each);
    // The selection is a record while the list holds entries, so the match goes through the
    // entry's record.
    if (each->info == selected_) remembered = each;
  }
  maps_->Tick(0.0f);
  selected_ = nullptr;
  Reselect(maps_, remembered);
}

void PZ2JournalMapTabUI::FillMapItem(ui::UIScrollList* list, ui::UIWidget* item, void* entry, void* tab) {
  if (!item || !entry || !tab) return;
  const std::string& icon = static_cast<Entry*>(entry)->info->icon;
  SetAllStates(item->FindChild("map_icon"), IsCurrent(list, entry) ? icon + "b" : icon);
}

void PZ2JournalMapTabUI::OnMapPressed(ui::UIScrollList*, ui::UIWidget* item, void* entry, void* tab) {
  if (!item || !entry || !tab) return;
  const PZ2JournalMapInfo* info = static_cast<Entry*>(entry)->info;
  SetAllStates(item->FindChild("map_icon"), info->icon + "b");
  static_cast<PZ2JournalMapTabUI*>(tab)->SelectPanel(info);
}

void PZ2JournalMapTabUI::OnMapLeft(ui::UIScrollList*, ui::UIWidget* item, void* entry, void* tab) {
  if (!item || !entry || !tab) return;
  SetAllStates(item->FindChild("map_icon"), static_cast<Entry*>(entry)->info->icon);
}

// Shows the panel of one record and hides the others; a null record matches no entry and hides
// them all.
void PZ2JournalMapTabUI::SelectPanel(const PZ2JournalMapInfo* info) {
  selected_ = info;
  HOMGameRMS* store = HOMGameRMS::Instance();
  for (Entry* each : collection_) {
    if (!each->panel) continue;
    if (each->info != info) {
      each->panel->SetVisible(false);
      continue;
    }
    each->panel->SetVisible(true);
    // Checked anew at each selection, and Show selects again, so parts visited since the last
    // opening appear then. A part without a keyword always shows.
    for (const PZ2JournalMapWidget& part : info->widgets)
      if (ui::UIWidget* w = each->panel->FindChild(part.widget))
        w->SetVisible(part.widgetKeyword.empty() || Holds(store, part.widgetKeyword));
  }
}

// ------------------------------------------------------------------ the screen

PZ2JournalUI::~PZ2JournalUI() { hom::HOMJournalNotify::Instance().Unregister(kNotifyName); }

// Takes a missing screen as not open. Being visible is not enough: with another panel on top of
// the journal this is false.
bool PZ2JournalUI::IsOpenOnTop() {
  hom::HOMJournalUI* journal = hom::HOMJournalUI::Existing();
  ui::UIWidget* panel = journal ? journal->GetPanel() : nullptr;
  if (!panel || !panel->IsVisible() || !ui::UIManagerAlive) return false;
  return ui::UIManager::Instance().GetTopPanel(true) == panel;
}

void PZ2JournalUI::Init() {
  HOMJournalUI::Init();
  if (panel_) {
    iconJournal_ = panel_->FindChild("icon_journal");
    iconCharacters_ = panel_->FindChild("icon_characters");
    iconGoals_ = panel_->FindChild("icon_goals");
  }
  // The destructor unregisters by the same name, so no notification arrives with a pointer to a
  // dead screen.
  hom::HOMJournalNotify::Instance().Register(kNotifyName, &OnNotifyUpdateJournal, this, false);
}

void PZ2JournalUI::CreateTabs() {
  // The tabs are built on panel_, so it must be set by now. No pointer is kept here; the
  // framework's screen holds the tabs from AddTab on.
  AddTab(new PZ2JournalStoryTabUI(panel_));
  AddTab(new PZ2JournalGoalsTabUI(panel_));
  AddTab(new PZ2JournalCharacterTabUI(panel_));
  AddTab(new PZ2JournalMapTabUI(panel_));
}

void PZ2JournalUI::Show(const std::string& entry, int32_t pageIndex) {
  hom::HOMAudioManager::Instance().PlaySound("journal_open", 1.0f);
  hom::HOMDragItem* held = hom::HOMDragItem::Instance();
  // An item still in the player's hand is let go before the journal covers the room.
  if (held && held->GetHeld()) held->Release(true, true);
  HOMJournalUI::Show(entry, pageIndex);
  // Comes after the base's Show, since the icons depend on which tab is current by then.
  RefreshNewIcons();
}

void PZ2JournalUI::Hide() {
  // False keeps the button's refresh from playing its opening, which is left to real journal
  // updates.
  pz2::PZ2GameUI::Instance().RequestJournalRefresh(false);
  hom::HOMAudioManager::Instance().PlaySound("journal_close", 1.0f);
  HOMJournalUI::Hide();
}

void PZ2JournalUI::OnTabChanged(hom::HOMJournalTabUI* tab) {
  (void)tab;
  RefreshNewIcons();
}

// Showing a tab counts as seeing its news: its icon hides and its unread state is cleared, while
// the other tabs' icons show whether they have any. Runs after each opening and tab change.
void PZ2JournalUI::RefreshNewIcons() {
  if (!current_) return;
  const std::string shown = current_->GetTabName();
  hom::HOMJournal* journal = hom::HOMJournal::Instance();
  if (iconJournal_) {
    if (util::EqualsNoCase(shown, "story")) {
      iconJournal_->SetVisible(false);
      if (journal) journal->SetAllRead();
    } else {
      iconJournal_->SetVisible(journal && journal->HasNew(false));
    }
  }
  // News of characters and goals is a count in the profile: with 3 unseen goals the icon shows on
  // the story tab, and turning to the goals tab hides it and writes 0. Without the icon the count
  // is left alone.
  auto flag = [&](ui::UIWidget* icon, const char* tab, int32_t value) {
    if (!icon) return;
    if (util::EqualsNoCase(shown, tab)) {
      icon->SetVisible(false);
      PZ2SetProfileValue(value, 0);
    } else {
      icon->SetVisible(PZ2GetProfileValue(value) > 0);
    }
  };
  flag(iconCharacters_, "character", kValueUnseenCharacter);
  flag(iconGoals_, "goals", kValueUnseenGoal);
}

void PZ2JournalUI::OnNotifyUpdateJournal(hom::JournalInfo* info, void* user) {
  (void)info;
  (void)user;
  // The interface is reached through its own instance, so neither argument is needed; true allows
  // the button's opening to play.
  pz2::PZ2GameUI::Instance().RequestJournalRefresh(true);
}
