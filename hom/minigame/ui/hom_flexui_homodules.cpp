/*
 * Finds the panel's list widgets, picks one presentation per activation and turns the minigame's
 * item entries into what the player sees. Init looks the widgets up and claims them, Activate
 * keeps one and drops the others, and from then on FillItemList marks each accepted entry and
 * passes the array to the list object. Fills made while found items are still flying set a
 * deferring flag, which Tick clears once the transitions end, asking the minigame to update its UI
 * again. The icon variants reuse that path with other list objects or hooks, while the count,
 * fragment, clue and pair variants write to widgets of their own choice and bypass the list object
 * in their fills.
 */
#include "hom/minigame/ui/hom_flexui_homodules.h"

#include <algorithm>
#include <cstdio>

#include "audio/vo_helper.h"
#include "base/log.h"
#include "core/lang_manager.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/presentation_data.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/minigame/ho/hom_ho_list_rules.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/overlay/hom_popup_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/widgets/ui_videowidget.h"

namespace hom {

namespace {

// Checks the kind before the static_cast, so a widget of another kind comes back as null instead
// of as a wrongly typed pointer.
template <class W>
W* OfKind(ui::UIWidget* widget, int32_t kind) {
  return widget && widget->GetKind() == kind ? static_cast<W*>(widget) : nullptr;
}

// An empty name gives null without a search, so an unset parameter or record field simply means no
// widget.
ui::UIWidget* Named(ui::UIWidget* panel, const std::string& name) {
  return panel && !name.empty() ? panel->FindChild(name) : nullptr;
}

}  // namespace

// ---- the list module

HOMFlexUIHOModule::HOMFlexUIHOModule(HOMMinigameFlexUI* ownerUI, bool sortedList)
    : HOMFlexUIModule(ownerUI), sorted(sortedList) {}

// The transition manager is a singleton that holds this module's address as a subscriber, so a
// module destroyed without Release has to unsubscribe here. The flag keeps that from happening
// twice.
HOMFlexUIHOModule::~HOMFlexUIHOModule() {
  if (subscribed_) HOMItemTransitionManager::Instance().finishedEvent.Unsubscribe(this);
}

HOMMinigameBase* HOMFlexUIHOModule::Game() const { return owner ? owner->minigame : nullptr; }

float HOMFlexUIHOModule::Option(const char* key, float fallback) const {
  HOMMinigameBase* game = Game();
  return game ? game->GetParamFloat(key, fallback) : fallback;
}

// Needs a valid owner, unlike Game(), because the widgets are claimed through it. The widget
// pointers set here last until Activate drops the ones it does not use, and only another Init
// brings those back.
void HOMFlexUIHOModule::Init(ui::UIWidget* panel) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (policy) {
    // The policy's results are cast without a kind check, so its two finders must return widgets
    // of exactly these kinds, or null.
    listWidget = static_cast<ui::UIListWidget*>(policy->FindHOListWidget(panel, 0));
    scrollList = static_cast<ui::UIScrollList*>(policy->FindHOScrollListWidget(panel, GetScrollListIndex()));
  } else {
    ui::UIWidget* found = Named(panel, "ho_list");
    // Takes the first name that exists, from "ho_list" through "ho_list2" up to "ho_list9". The
    // kind is tested only afterwards: a widget of another kind under an earlier name ends the
    // search and leaves listWidget null.
    for (int32_t i = 2; !found && i <= 9; ++i) found = Named(panel, "ho_list" + std::to_string(i));
    listWidget = OfKind<ui::UIListWidget>(found, ui::UIWidget::kKindList);
    scrollList =
        OfKind<ui::UIScrollList>(Named(panel, GetScrollListIndex() == 2 ? "ho_sprite_scrolllist" : "ho_scrolllist"),
                                 ui::UIWidget::kKindScrollList);
  }
  textWidget = Named(panel, policy ? policy->GetHOTextName() : "ho_text");
  owner->ClaimWidget(listWidget);
  owner->ClaimWidget(scrollList);
  owner->ClaimWidget(textWidget);
  HOMItemTransitionManager::Instance().finishedEvent.Subscribe(this, &HOMFlexUIHOModule::OnFinished);
  subscribed_ = true;
}

// Static entry point for the event: self is the module that Init subscribed, and the call goes on
// to the virtual handler so that a variant can replace the reaction.
void HOMFlexUIHOModule::OnFinished(HOMItemTransition* transition, void* self, intptr_t) {
  static_cast<HOMFlexUIHOModule*>(self)->OnTransitionFinished(transition);
}

// Updates after every finished flight, not just the last, so an entry can change from in flight to
// landed while others are still on their way.
void HOMFlexUIHOModule::OnTransitionFinished(HOMItemTransition* transition) {
  (void)transition;
  if (WaitsForTransitions() && Game()) Game()->UpdateUI();
}

void HOMFlexUIHOModule::Release() {
  list.reset();
  if (subscribed_) HOMItemTransitionManager::Instance().finishedEvent.Unsubscribe(this);
  subscribed_ = false;
}

// Without the widget, list stays null and Activate reports it. The other two creators follow the
// same rule.
void HOMFlexUIHOModule::CreateScrollList() {
  if (scrollList) list = std::make_unique<HOMMinigameFlexUIHOScrollList>(this, scrollList);
}

void HOMFlexUIHOModule::CreateListWidget() {
  if (listWidget) list = std::make_unique<HOMMinigameFlexUIHOListWidget>(this, listWidget);
}

void HOMFlexUIHOModule::CreateTextWidget() {
  if (textWidget) list = std::make_unique<HOMMinigameFlexUIHOTextWidget>(this, textWidget);
}

// Tries the scrolling list first, then the text block, then the list widget; the first that
// qualifies wins. Then it initializes the list object, empties the widgets not chosen and reads
// the options that later fills depend on.
void HOMFlexUIHOModule::Activate() {
  if (!Game()) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  // The list object of an earlier activation goes first: its widget hooks
  // must not outlive it.
  list.reset();
  const float useList = Option("UseList", -1.0f);
  const float useScroll = Option("UseScrollList", -1.0f);
  bool chosen = false;
  ui::UIWidget* keep = nullptr;
  if (HasScrollList()) {
    bool scroll = false;
    // An unset option reads as -1 and so counts like 0. With the default preference the scrolling
    // list wins unless UseList is positive, and a positive UseScrollList overrides even that. With
    // UseList at 1, nothing else set and all three widgets present, both this test and the text
    // test fail and the list widget is used.
    if (DefaultsToScrollList() || (!listWidget && !textWidget)) scroll = useList <= 0.0f || useScroll > 0.0f;
    else scroll = useScroll > 0.0f;
    if (scroll) {
      CreateScrollList();
      keep = scrollList;
      chosen = true;
    }
  }
  // The text block wins by the policy's default, by a positive UseText, or because the panel has a
  // text widget and no list widget.
  if (!chosen && ((HasTextWidget() && policy && policy->TextListByDefault() && useList <= 0.0f) ||
                  Option("UseText", -1.0f) > 0.0f || (textWidget && !listWidget))) {
    CreateTextWidget();
    keep = textWidget;
    chosen = true;
  }
  if (!chosen && HasListWidget()) {
    CreateListWidget();
    keep = listWidget;
  }
  // A module without a list object keeps running: the methods below test list before they use it.
  if (list) list->Init(owner->panel);
  else if (!ShowsItemsItself()) LOG(MSG_ERROR) << "Cannot initialize ho list";
  // The panel may hold several presentations at once, so the unused ones are emptied to leave no
  // stale names on screen. Nulling the pointers also tells variants which widget is in use, and
  // they hook or fill only what remains.
  if (listWidget && keep != listWidget) {
    listWidget->Clear();
    listWidget = nullptr;
  }
  if (scrollList && keep != scrollList) {
    scrollList->Clear();
    scrollList = nullptr;
  }
  if (textWidget && keep != textWidget) {
    textWidget->SetTextW(u"");
    textWidget = nullptr;
  }
  // Under a policy that fits item text to its box the ShowFound option is not read and showFound
  // keeps its present value.
  if (!(policy && policy->FitsItemTextToBox())) showFound = static_cast<int32_t>(Option("ShowFound", -1.0f)) > 0;
  maxEntries = static_cast<int32_t>(Option("MaxItemListC", 0.0f));
}

void HOMFlexUIHOModule::Deactivate() {
  if (list) list->Deactivate();
}

void HOMFlexUIHOModule::Tick(float dt) {
  // Ends the holding back once no transition is running. The flag and the names are reset before
  // UpdateUI, because a fill made from inside that call must already see the normal state; the
  // fragment module ignores fills while the flag is set.
  if (deferring && !HOMItemTransitionManager::Instance().IsBusy()) {
    deferring = false;
    inFlight.clear();
    if (Game()) Game()->UpdateUI();
  }
  if (list) list->Tick(dt);
}

// A colour of -1 means the entry brings none of its own and gets the policy's found or normal
// colour, or grey and white without a policy. Other values are unpacked as a packed 32-bit colour.
math::Vec4 HOMFlexUIHOModule::GetEntryColor(const HOListEntry& entry) {
  if (entry.color == -1) {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    if (entry.found) return policy ? policy->GetHOListFoundColor() : math::Vec4(0.5f, 0.5f, 0.5f, 1.0f);
    return policy ? policy->GetHOListTextColor() : math::Vec4(1.0f, 1.0f, 1.0f, 1.0f);
  }
  return holist::Unpack(static_cast<uint32_t>(entry.color));
}

// Writes shown, landed and displayColor into the caller's entries, then passes the whole array on,
// hidden entries included; the list object goes by the marks. Null entries count as an empty list,
// which still reaches Fill.
void HOMFlexUIHOModule::FillItemList(HOListEntry* entries, int32_t count, bool flag) {
  (void)flag;
  if (!entries) count = 0;
  if (WaitsForTransitions() && HOMItemTransitionManager::Instance().IsBusy()) deferring = true;
  int32_t accepted = 0;
  for (int32_t i = 0; i < count; ++i) {
    HOListEntry& entry = entries[i];
    bool found = entry.found;
    entry.landed = false;
    if (!AcceptsEntry(entry)) continue;
    // Keeps a found entry in its place until all flights end. Say a lamp and a key are flying:
    // both are noted in inFlight and treated as not yet found. When the lamp lands first, the next
    // fill no longer sees it in flight but finds its name held, so it stays listed and is marked
    // landed. A found entry that was never held is hidden as usual.
    if (found && deferring) {
      auto held = [&](const std::string& n) { return util::EqualsNoCase(n, entry.name); };
      if (holist::IsEntryInFlight(entry)) {
        found = false;
        if (std::none_of(inFlight.begin(), inFlight.end(), held)) inFlight.push_back(entry.name);
      } else if (std::any_of(inFlight.begin(), inFlight.end(), held)) {
        found = false;
        entry.landed = true;
      }
    }
    // The limit counts accepted entries, including those hidden as found. With a limit of 3 and
    // the first of four entries found, the second and third show and the fourth stays hidden. A
    // limit of 0 means none.
    if (maxEntries > 0 && accepted >= maxEntries) entry.shown = false;
    else if (found && !entry.keepShown && !showFound) entry.shown = false;
    else {
      entry.shown = true;
      // The landed mark must be set before this call, since the icon variant's GetEntryColor reads
      // it.
      entry.displayColor = static_cast<int32_t>(holist::Pack(GetEntryColor(entry)));
    }
    ++accepted;
  }
  if (list) list->Fill(entries, count, sorted);
}

// With no list object every name counts as listed.
bool HOMFlexUIHOModule::IsItemListed(const std::string& name) { return list ? list->HasEntry(name) : true; }

bool HOMFlexUIHOModule::GetItemEntryPos(const std::string& name, math::Vec2& position) {
  return list && list->GetEntryPos(name, position);
}

bool HOMFlexUIHOModule::GetItemEntrySize(const std::string& name, math::Vec2& size) {
  return list && list->GetEntrySize(name, size);
}

void HOMFlexUIHOModule::ScrollToItem(const std::string& name) {
  if (list) list->ScrollTo(name);
}

void HOMFlexUIHOModule::OnItemFound(HOMItem* item, const std::string& group) {
  if (list) list->OnFound(item, group);
}

bool HOMFlexUIHOModule::GetFontInfo(HOFlexFontInfo& out) {
  HOMMinigameBase* game = Game();
  if (!game) return false;
  const std::string font = game->GetParamString("Font", std::string());
  if (!font.empty()) {
    out.font = font;
    return true;
  }
  if (!game->GetRecord() || !HOMGameRMS::Instance()) return false;
  const HOLocFontInfo* record =
      HOLocFontData::Instance()->FindFont(lang::LangManager::GetCurrentLanguage(), game->GetName());
  if (!record) return false;
  out.font = record->font;
  out.scale = record->scale;
  return true;
}

// ---- icons

void HOMFlexUIHOSpriteModule::SetLocked(bool locked) {
  if (!scrollList) return;
  // Locking stops touch scrolling by deactivating the list's touch control, which a list may lack.
  if (ui::UIWidget* touch = scrollList->GetControlWidget(ui::UIScrollList::kTouchScroll)) touch->SetActive(!locked);
}

// Has no null test of its own: Activate gets here only after HasScrollList, which by default means
// that scrollList is set.
void HOMFlexUIHOSpriteModule::CreateScrollList() {
  list = std::make_unique<HOMMinigameFlexUIHOSpriteScrollList>(this, scrollList);
}

void HOMFlexUIHOSpriteModule::CreateListWidget() {
  if (listWidget) list = std::make_unique<HOMMinigameFlexUIHOSpriteListWidget>(this, listWidget);
}

// Without a policy an entry named "lamp" gives "icon_lamp_sm".
std::string HOMFlexUIHOSpriteModule::GetIconName(const HOListEntry& entry) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return policy ? policy->GetSmallIconName(entry.name) : "icon_" + entry.name + "_sm";
}

math::Vec4 HOMFlexUIHOSpriteModule::GetEntryColor(const HOListEntry& entry) {
  // The entry is still shown, only with zero alpha, so its cell stays taken and the other icons do
  // not move up while flights are running.
  if (entry.landed && !showFound) return math::Vec4(0.0f, 0.0f, 0.0f, 0.0f);
  return HOMFlexUIHOModule::GetEntryColor(entry);
}

// ---- icons handed back

namespace {

// The widget passes back the module as user, as Activate registered it. Deselection also arrives
// here and is ignored, so one click hands back one entry at most.
void OnCellSelected(ui::ListCell* cell, bool selected, ui::UIListWidget*, void* user) {
  if (!user) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  if (!selected || !cell) return;
  static_cast<HOMFlexUIHOReverseModule*>(user)->OnEntryClicked(holist::EntryOf(cell));
}

void OnItemPressed(ui::UIScrollList*, ui::UIWidget*, void* data, void* user) {
  if (!user) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  static_cast<HOMFlexUIHOReverseModule*>(user)->OnEntryClicked(static_cast<const HOListEntry*>(data));
}

}  // namespace

// Touches the widgets only while the UI manager is alive, since at shutdown the pointers may
// outlast what they point to.
HOMFlexUIHOReverseModule::~HOMFlexUIHOReverseModule() {
  if (ui::UIManagerAlive) Unhook();
}

void HOMFlexUIHOReverseModule::Unhook() {
  // Clears the handler only if it is still this module's, so one installed since by someone else
  // survives. The scroll list's callback is cleared without such a test.
  if (listWidget && listWidget->onSelect.user == this) listWidget->onSelect = {};
  if (scrollList) scrollList->SetCallback(ui::UIScrollList::kNotifySelect, nullptr, nullptr);
}

// The base class goes first because it nulls the widget it did not choose; the hooks then land
// only on the one in use.
void HOMFlexUIHOReverseModule::Activate() {
  HOMFlexUIHOSpriteModule::Activate();
  if (listWidget) listWidget->onSelect = {&OnCellSelected, this};
  if (scrollList) scrollList->SetCallback(ui::UIScrollList::kNotifySelect, &OnItemPressed, this);
}

void HOMFlexUIHOReverseModule::Deactivate() {
  Unhook();
  HOMFlexUIHOSpriteModule::Deactivate();
}

void HOMFlexUIHOReverseModule::OnEntryClicked(const HOListEntry* entry) {
  if (entry && Game()) Game()->OnExternalEntry(entry->name, nullptr);
}

// ---- icons with counts

void HOMFlexUIHOCompositeModule::FillItemList(HOListEntry* entries, int32_t count, bool flag) {
  (void)flag;
  // listWidget is null when activation settled on another presentation, and then this fill does
  // nothing.
  if (!listWidget || !Game()) return;
  if (!entries) count = 0;
  const int32_t had = static_cast<int32_t>(listWidget->GetColumns().size());
  listWidget->Clear();
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const float fallback = policy ? static_cast<float>(policy->GetDefaultColumnCount()) : -1.0f;
  HOMMinigameBase* game = Game();
  const int32_t columns =
      static_cast<int32_t>(game ? game->GetParamFloat("ColumnC", fallback, 1.0f, HOMMinigameBase::kMaxListColumns) : fallback);
  // Remembers the panel's column count once, before the first change, for Deactivate to restore.
  // Since -1 marks it as not yet taken, later fills cannot overwrite it with the changed count.
  if (policy && policy->KeepsFirstListIndex() && panelColumns == -1) panelColumns = had;
  if (columns > 0 && columns != had) holist::SetColumnCount(listWidget, columns);
  if (listWidget->GetColumns().empty()) {
    LOG(MSG_ERROR) << "Error!! List widget for minigame UI does not have any valid columns!!";
    return;
  }
  int32_t rows = 0;
  for (int32_t i = 0; i < count && rows < had; ++i) {
    if (entries[i].found && !showFound) continue;
    while (static_cast<int32_t>(copies_.size()) <= i) copies_.push_back(std::make_unique<HOListEntry>());
    // The cells keep a pointer to the copy, so each copy is allocated on its own: growing the
    // vector moves the owning pointers but not the entries. The list was cleared above, so no cell
    // refers to a copy while it is overwritten.
    HOListEntry* copy = copies_[static_cast<size_t>(i)].get();
    *copy = entries[i];
    const std::u16string text = u"x " + util::ToWide(std::to_string(entries[i].remaining));
    const std::string icon = policy ? policy->GetSmallIconName(entries[i].name) : "icon_" + entries[i].name + "_sm";
    const int32_t row = listWidget->AddRowCells(text, icon, {0.0f, 0.0f}, rows);
    if (row < 0) break;
    listWidget->SetCellData(copy, row, 0);
    if (ui::UISprite* sprite = listWidget->GetCellSprite(row, 0))
      sprite->colour = holist::EntryColour(entries[i], entries[i].found);
    ++rows;
  }
}

void HOMFlexUIHOCompositeModule::Deactivate() {
  if (listWidget && panelColumns >= 0) holist::SetColumnCount(listWidget, panelColumns);
  HOMFlexUIHOModule::Deactivate();
}

// ---- picture pieces

HOMFlexUIHOFragmentModule::~HOMFlexUIHOFragmentModule() { fragments.clear(); }

ui::UIWidget* HOMFlexUIHOFragmentModule::FindFragmentRoot(ui::UIWidget* panel) {
  HOMMinigameBase* game = Game();
  const MinigameInfo* record = game ? game->GetRecord() : nullptr;
  return record ? Named(panel, record->customData) : nullptr;
}

void HOMFlexUIHOFragmentModule::Init(ui::UIWidget* panel) {
  HOMFlexUIHOModule::Init(panel);
  fragmentRoot = owner->ClaimWidget(FindFragmentRoot(panel));
}

void HOMFlexUIHOFragmentModule::Release() {
  fragments.clear();
  HOMFlexUIHOModule::Release();
}

// Builds one Fragment for each child of the root, and a piece for each plain widget below it. The
// video has another kind and so never becomes a piece. Records of an earlier activation are
// dropped first.
void HOMFlexUIHOFragmentModule::Activate() {
  HOMFlexUIHOModule::Activate();
  fragments.clear();
  firstFill = true;
  if (!fragmentRoot) return;
  for (int32_t i = 0; i < fragmentRoot->GetChildCount(); ++i) {
    ui::UIWidget* widget = fragmentRoot->GetChild(i);
    if (!widget) continue;
    auto fragment = std::make_unique<Fragment>();
    fragment->widget = widget;
    fragment->video = OfKind<ui::UIVideoWidget>(widget->FindChild("video"), ui::UIWidget::kKindVideo);
    if (fragment->video) {
      fragment->video->SetVisible(false);
      fragment->video->SetActive(false);
      fragment->video->SetLooping(false);
    }
    for (int32_t k = 0; k < widget->GetChildCount(); ++k) {
      ui::UIWidget* piece = widget->GetChild(k);
      if (!piece || piece->GetKind() != ui::UIWidget::kKindWidget) continue;
      // Widgets with the same name within a fragment share one record, which keeps the first
      // widget. The order vector points at the very records in pieces, so the two must be cleared
      // together.
      HOFragment* record = fragment->pieces.Find(piece->GetName());
      if (!record) {
        record = new HOFragment{piece, false};
        fragment->pieces.Insert(piece->GetName(), record);
        fragment->order.push_back(record);
      }
      // Uses a temporary record so that each widget, even one whose name already had a record,
      // starts with the not-found image.
      HOFragment lost{piece, false};
      OnPieceLost(&lost);
    }
    fragments.push_back(std::move(fragment));
  }
}

// Returns the first match across the fragments, so piece names have to be unique in the whole
// root: a repeat in a later fragment is never marked found.
HOMFlexUIHOFragmentModule::HOFragment* HOMFlexUIHOFragmentModule::FindPiece(const std::string& name) const {
  for (const auto& fragment : fragments)
    if (HOFragment* piece = fragment->pieces.Find(name)) return piece;
  return nullptr;
}

// Drops the fill entirely while items are flying, rather than holding single entries back; Tick
// later asks for a UI update. Images change only where an entry's state differs from the stored
// one, which is why piece->found is written after both comparisons.
void HOMFlexUIHOFragmentModule::FillItemList(HOListEntry* entries, int32_t count, bool flag) {
  (void)flag;
  if (deferring) return;
  if (WaitsForTransitions() && HOMItemTransitionManager::Instance().IsBusy()) {
    deferring = true;
    return;
  }
  if (!entries) count = 0;
  for (int32_t i = 0; i < count; ++i) {
    HOFragment* piece = FindPiece(entries[i].name);
    if (!piece || !piece->widget) continue;
    if (entries[i].found && !piece->found) OnPieceFound(piece);
    else if (!entries[i].found && piece->found) OnPieceLost(piece);
    piece->found = entries[i].found;
  }
  for (const auto& fragment : fragments) {
    // A fragment without pieces counts as complete, and a complete one is shown again at every
    // fill.
    const bool complete =
        std::all_of(fragment->order.begin(), fragment->order.end(), [](const HOFragment* p) { return p->found; });
    if (complete) ShowFragment(fragment.get());
  }
  firstFill = false;
}

void HOMFlexUIHOFragmentModule::OnPieceFound(HOFragment* piece) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const std::string& name = piece->widget->GetName();
  // For a piece named "lamp" without a policy this gives "icon_lamp_sm_found".
  piece->widget->SetStateImage(0, (policy ? policy->GetSmallIconName(name) : "icon_" + name + "_sm") + "_found");
}

void HOMFlexUIHOFragmentModule::OnPieceLost(HOFragment* piece) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const std::string& name = piece->widget->GetName();
  piece->widget->SetStateImage(0, policy ? policy->GetSmallIconName(name) : "icon_" + name + "_sm");
}

// A fragment without a video keeps its pieces visible. If it was already complete at the first
// fill after activation, the video jumps to its end instead of playing again.
void HOMFlexUIHOFragmentModule::ShowFragment(Fragment* fragment) {
  if (!fragment || !fragment->video) return;
  fragment->video->SetActive(true);
  fragment->video->SetVisible(true);
  if (firstFill) fragment->video->SkipToEnd();
  for (HOFragment* piece : fragment->order) piece->widget->SetVisible(false);
}

void HOMFlexUIHOFragmentModule::Deactivate() {
  for (const auto& fragment : fragments)
    if (fragment->video) {
      fragment->video->SetActive(false);
      fragment->video->SetVisible(false);
    }
  HOMFlexUIHOModule::Deactivate();
}

// Gives the widget's own position with no offset to its centre, unlike the clue module.
bool HOMFlexUIHOFragmentModule::GetItemEntryPos(const std::string& name, math::Vec2& position) {
  HOFragment* piece = FindPiece(name);
  if (!piece || !piece->widget) return false;
  position = piece->widget->GetPosition();
  return true;
}

// ---- clues

HOMFlexUIHOClueModule::HOMFlexUIHOClueModule(HOMMinigameFlexUI* ownerUI, bool voiceOver)
    : HOMFlexUIHOModule(ownerUI, false), withVoice(voiceOver) {}

// Defined here because the header only forward-declares VOHelper, and destroying the unique_ptr
// needs the complete type.
HOMFlexUIHOClueModule::~HOMFlexUIHOClueModule() = default;

void HOMFlexUIHOClueModule::Init(ui::UIWidget* panel) {
  HOMFlexUIHOModule::Init(panel);
  clues.clear();
  int32_t most = 0;
  // The module's parameter limits the number of clues; empty or 0 means no limit.
  if (!parameter.empty()) most = util::ReadInt(parameter);
  char name[32];
  char textName[40];
  // Bounded by the limit, or by a thousand clue widgets at most.
  for (int32_t i = 1; i <= 1000 && (most <= 0 || i <= most); ++i) {
    std::snprintf(name, sizeof(name), "clue%i", i);
    ui::UIWidget* widget = Named(panel, name);
    // The numbering must have no gaps: with clue1, clue2 and clue4 the module uses two clues.
    if (!widget) break;
    std::snprintf(textName, sizeof(textName), "clue%i_text", i);
    clues.push_back({owner->ClaimWidget(widget), widget->FindChild(textName), std::string()});
  }
  if (withVoice) voice = std::make_unique<audio::VOHelper>();
}

void HOMFlexUIHOClueModule::Release() {
  voice.reset();
  HOMFlexUIHOModule::Release();
}

void HOMFlexUIHOClueModule::Activate() {
  HOMFlexUIHOModule::Activate();
  for (Clue& clue : clues) (clue.text ? clue.text : clue.widget)->SetTextW(u"");
  if (voice) PlayVoice(std::string());
}

void HOMFlexUIHOClueModule::Deactivate() {
  PlayVoice(std::string());
  HOMFlexUIHOModule::Deactivate();
}

// Index 0 of "lamp" gives "lamp_clue_1". The buffer cuts the key at 255 characters, and an empty
// item name gives an empty key.
std::string HOMFlexUIHOClueModule::GetClueKey(const std::string& itemName, int32_t index) {
  if (itemName.empty()) return std::string();
  char buffer[256];
  std::snprintf(buffer, sizeof(buffer), "%s_clue_%i", itemName.c_str(), index + 1);
  return buffer;
}

bool HOMFlexUIHOClueModule::CanShowClues() { return !HOMItemTransitionManager::Instance().IsBusy(); }

// Only the first entry not yet found matters. If it is already the current item nothing is
// requested, so repeated fills do not restart the voice-over. The texts change later, in Tick.
void HOMFlexUIHOClueModule::FillItemList(HOListEntry* entries, int32_t count, bool flag) {
  (void)flag;
  if (!entries) return;
  for (int32_t i = 0; i < count; ++i) {
    if (entries[i].found) continue;
    const std::string& name = entries[i].name;
    if (name.empty() || util::EqualsNoCase(currentItem, name)) return;
    currentItem = name;
    for (size_t j = 0; j < clues.size(); ++j) clues[j].key = GetClueKey(name, static_cast<int32_t>(j));
    RequestClueRefresh();
    return;
  }
}

bool HOMFlexUIHOClueModule::IsItemListed(const std::string& name) {
  return !currentItem.empty() && util::EqualsNoCase(currentItem, name);
}

// With clues present the name is ignored, and the centre of the first clue's text, or of its
// widget, serves for any item.
bool HOMFlexUIHOClueModule::GetItemEntryPos(const std::string& name, math::Vec2& position) {
  if (clues.empty()) return HOMFlexUIHOModule::GetItemEntryPos(name, position);
  ui::UIWidget* widget = clues.front().text ? clues.front().text : clues.front().widget;
  position = widget->GetPosition() + widget->GetSize() * 0.5f;
  return true;
}

// The voice-over pauses while a popup is open. A requested refresh waits until CanShowClues allows
// it, by default when no transition runs, so the next clue does not appear while the found item is
// still flying.
void HOMFlexUIHOClueModule::Tick(float dt) {
  if (voice) {
    voice->Pause(HOMPopupManager::Instance().GetActiveCount() > 0);
    voice->Update();
  }
  if (refreshPending && CanShowClues()) {
    for (size_t j = 0; j < clues.size(); ++j) {
      (clues[j].text ? clues[j].text : clues[j].widget)->SetText(clues[j].key);
      PlayClueVoice(clues[j].key, static_cast<int32_t>(j));
    }
    refreshPending = false;
  }
  HOMFlexUIHOModule::Tick(dt);
}

void HOMFlexUIHOClueModule::PlayClueVoice(const std::string& key, int32_t index) {
  // Only the first clue speaks; each PlayVoice call stops the one before, so later clues would cut
  // it off.
  if (index != 0 || !voice || key.empty()) return;
  PlayVoice(GetClueVoice(key));
}

// An empty name just stops the current voice-over, which is how activation, deactivation and
// winning silence it.
void HOMFlexUIHOClueModule::PlayVoice(const std::string& name) {
  if (!voice) return;
  voice->Stop();
  if (!name.empty()) voice->Play(name);
}

// ---- pairs

ui::UIWidget* HOMFlexUIHOPairModule::FindStatusWidget(ui::UIWidget* panel) { return Named(panel, "status_hopair"); }

void HOMFlexUIHOPairModule::Init(ui::UIWidget* panel) { statusWidget = owner->ClaimWidget(FindStatusWidget(panel)); }

std::u16string HOMFlexUIHOPairModule::FormatStatus(int32_t done, int32_t total) {
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%d / %d", done, total);
  return util::ToWide(buffer);
}

void HOMFlexUIHOPairModule::ShowStatus(int32_t done, int32_t total) {
  if (statusWidget) statusWidget->SetTextW(FormatStatus(done, total));
}

// Groups entries by their list entry's custom data, ignoring case; entries without any are
// skipped. If both entries of key "a" and one of two with key "b" are found, the counts are 2 and
// 1 and the status reads "1 / 2".
void HOMFlexUIHOPairModule::FillItemList(HOListEntry* entries, int32_t count, bool flag) {
  (void)flag;
  HOMMinigameBase* game = owner ? owner->minigame : nullptr;
  if (!game) return;
  if (!entries) count = 0;
  // Keys stay in pairs from fill to fill, so the counts must restart here or found entries would
  // be added again.
  for (Pair& pair : pairs) pair.found = 0;
  int32_t done = 0;
  for (int32_t i = 0; i < count; ++i) {
    const ItemListEntry* listed = nullptr;
    if (!game->FindListEntry(entries[i].name, &listed, true) || !listed || listed->customData.empty()) continue;
    const std::string& key = listed->customData;
    auto it = std::find_if(pairs.begin(), pairs.end(), [&](const Pair& p) { return util::EqualsNoCase(p.key, key); });
    if (it == pairs.end()) {
      pairs.push_back({key, entries[i].found ? 1 : 0});
      continue;
    }
    if (!entries[i].found) continue;
    // Compares with exactly 2, so a third found entry under the same key does not count the pair
    // twice.
    if (++it->found == 2) ++done;
  }
  ShowStatus(done, static_cast<int32_t>(pairs.size()));
}

}  // namespace hom
