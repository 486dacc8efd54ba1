/*
 * Runs the journal popup and its tabs: the screen is made once on demand, registers the popup,
 * fills it with tabs, and from then on is driven by the popup's tick callback. Button releases go
 * to the tab that bound them. A tab change or a page turn asked for while a turn runs is only
 * recorded, and later ticks carry it out. Page content and position live in the profile's
 * HOMJournal, which the story tabs open, step and read back after each step. Tabs hold plain
 * pointers into the popup's panel, so their destructors must undo what they left there.
 */
#include "hom/ui/hom_journal_ui.h"

#include <algorithm>

#include "app/debug_menu.h"
#include "base/log.h"
#include "core/script_constants.h"
#include "core/string_util.h"
#include "core/timer.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/chapter_data.h"
#include "hom/fx/hom_map_fx.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/ui/hom_journal_goals_tab.h"
#include "hom/ui/hom_journal_layout.h"
#include "hom/ui/hom_touch_scroll.h"
#include "ui/ui_manager.h"

namespace hom {

namespace {

constexpr int32_t kRelease = ui::UIWidget::kEventLmbRelease;

// Owns the one screen. A function static is built on first use, so it doesn't depend on the
// start-up order of other globals.
std::unique_ptr<HOMJournalUI>& JournalSlot() {
  static std::unique_ptr<HOMJournalUI> slot;
  return slot;
}

// The first-made answer is kept, including none.
bool& JournalAsked() {
  static bool asked = false;
  return asked;
}

// An empty name means silence, which is how a screen without a close sound plays nothing.
void PlayNamed(const std::string& name) {
  if (!name.empty()) HOMAudioManager::Instance().PlaySound(name, 1.0f);
}

// The developer's journal group, while cheats and the developer menu are on.
bool DevMenuOn() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return policy && policy->AreCheatsAllowed() && policy->ShowsDevMenu();
}

// Adapts the static action to the debug menu's callback form; both arguments are ignored.
uint8_t AddAllEntriesEntry(void*, int32_t) {
  HOMJournalUI::AddAllEntries();
  return 0;
}

// Without a policy object the answer is no, and touch scrolling is then left alone.
bool UsesTouch() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return policy && policy->IsTouchInput();
}

// The journal freezes the room view's touch scrolling while it shows.
void FreezeTouch(bool frozen) {
  if (!UsesTouch()) return;
  if (HOMTouchScroll* scroll = HOMTouchScroll::Instance()) scroll->SetSuspended(frozen);
}

// The value is the `this` that Init registered, a HOMJournalUI pointer, so it must be cast back to
// exactly that type.
void TickPopup(gameflow::UIPopup*, void* value) {
  if (auto* journal = static_cast<HOMJournalUI*>(value)) journal->Tick(util::Timer::Instance().GetFrameDelta());
}

}  // namespace

// ------------------------------------------------------------------ tab base

HOMJournalTabUI::~HOMJournalTabUI() {
  // The panel outlives the tab: its buttons must not call a tab gone.
  if (ui::UIManagerAlive)
    for (ui::UIWidget* w : bound_) w->SetEventHandler(kRelease, ui::UIWidget::EventHandler());
}

// The call goes through a member pointer, so a virtual op runs the derived tab's version: binding
// Close here reaches the flip tab's own Close. The handler captures a plain `this`, which is why
// every bound button is remembered for the destructor to unbind.
void HOMJournalTabUI::BindRelease(ui::UIWidget* button, void (HOMJournalTabUI::*op)()) {
  if (!button) return;
  button->SetEventHandler(kRelease, [this, op](int32_t, ui::UIWidget*) { (this->*op)(); });
  bound_.push_back(button);
}

// Widgets are looked up by the names the derived tab gives. One that isn't found stays null, and
// the later code tests for that.
void HOMJournalTabUI::Setup() {
  if (!journalPanel_) return;
  panel_ = journalPanel_->FindChild(GetPanelName());
  tabButton_ = journalPanel_->FindChild(GetTabButtonName());
  closeButton_ = journalPanel_->FindChild(GetCloseButtonName());
  BindRelease(tabButton_, &HOMJournalTabUI::Select);
  BindRelease(closeButton_, &HOMJournalTabUI::Close);
}

// The button that leads to this tab is hidden while the tab itself shows, and Hide brings it back.
void HOMJournalTabUI::Show(const std::string& entry, int32_t pageIndex) {
  (void)entry;
  (void)pageIndex;
  if (panel_) panel_->SetVisible(true);
  if (HasTabButton() && tabButton_) tabButton_->SetVisible(false);
}

void HOMJournalTabUI::Hide() {
  // Leaving the tab runs the same clean-up as closing the whole journal, so a tab frees its
  // resources in one place.
  OnJournalHide(true);
  if (panel_) panel_->SetVisible(false);
  if (HasTabButton() && tabButton_) tabButton_->SetVisible(true);
}

void HOMJournalTabUI::Select() {
  // This only queues the tab; the screen's Tick makes the switch. Existing is used so that a click
  // can't create a screen.
  if (HOMJournalUI* journal = HOMJournalUI::Existing()) journal->SelectTab(this);
}

void HOMJournalTabUI::Close() {
  HOMJournalUI* journal = HOMJournalUI::Existing();
  if (!journal) return;
  HOMJournalTabUI* current = journal->GetCurrentTab();
  // The request is dropped, not kept, while the current tab is busy. The flip tab overrides Close
  // to remember it instead.
  if (current && current->IsBusy()) return;
  journal->Hide();
}

// ------------------------------------------------------------------ story tab

void HOMJournalStoryTabUI::Setup() {
  HOMJournalTabUI::Setup();
  if (!journalPanel_) return;
  next_ = journalPanel_->FindChild(GetNextArrowName());
  prev_ = journalPanel_->FindChild(GetPrevArrowName());
  pageNumber_ = journalPanel_->FindChild(GetPageNumberName());
  // The cast to the base's member pointer type is valid because `this` is a story tab. The calls
  // stay virtual, so the flip tab's animated turns run from the same binding.
  BindRelease(next_, static_cast<void (HOMJournalTabUI::*)()>(&HOMJournalStoryTabUI::NextPage));
  BindRelease(prev_, static_cast<void (HOMJournalTabUI::*)()>(&HOMJournalStoryTabUI::PrevPage));
}

void HOMJournalStoryTabUI::Show(const std::string& entry, int32_t pageIndex) {
  HOMJournalTabUI::Show(entry, pageIndex);
  if (HOMJournal* journal = HOMJournal::Instance()) {
    // The journal must be opened before the refresh, which reads the page number and arrow states
    // from it.
    journal->Open(entry, pageIndex);
    RefreshPage();
  }
}

void HOMJournalStoryTabUI::Hide() {
  HOMJournalTabUI::Hide();
  HOMJournal* journal = HOMJournal::Instance();
  if (journal && journalPanel_) journal->OnHide();
}

void HOMJournalStoryTabUI::Tick(float dt) {
  if (HOMJournal* journal = HOMJournal::Instance()) journal->Tick(dt);
}

void HOMJournalStoryTabUI::Render(const math::Vec2& position, float scale) {
  if (HOMJournal* journal = HOMJournal::Instance()) journal->PreViewUpdate(position, scale);
}

void HOMJournalStoryTabUI::RenderTop(const math::Vec2& position, float scale) {
  if (HOMJournal* journal = HOMJournal::Instance()) journal->PostViewUpdate(position, scale);
}

void HOMJournalStoryTabUI::NextPage() {
  HOMJournal* journal = HOMJournal::Instance();
  if (!journal) return;
  journal->NextPage();
  RefreshPage();
}

void HOMJournalStoryTabUI::PrevPage() {
  HOMJournal* journal = HOMJournal::Instance();
  if (!journal) return;
  journal->PrevPage();
  RefreshPage();
}

void HOMJournalStoryTabUI::RefreshPage() {
  HOMJournal* journal = HOMJournal::Instance();
  if (!journal) return;
  if (pageNumber_) {
    int32_t number = 0;
    journal->GetPageNumbers(&number, nullptr);
    // With no pages the number is blanked, so a meaningless 0 isn't shown.
    pageNumber_->SetText(journal->GetPageCount() > 0 ? std::to_string(number) : std::string());
  }
  SetArrowEnabled(next_, journal->CanGoForward());
  SetArrowEnabled(prev_, journal->CanGoBack());
}

void HOMJournalStoryTabUI::SetArrowEnabled(ui::UIWidget* arrow, bool enabled) {
  if (arrow) arrow->SetActive(enabled);
}

// ------------------------------------------------------- story tab with turns

HOMJournalUIHelper::HOMJournalUIHelper(HOMJournalStoryTabFlipUI* owner)
    : ui::UIWidget(HOMJournalStoryTabFlipUI::kHelperName), tab(owner) {
  // The widget has no area of its own; it exists for its place in the drawing order.
  SetSize(math::Vec2(0.0f, 0.0f));
}

bool HOMJournalUIHelper::Render(bool force) {
  (void)force;
  // The tab pointer is null once the owning tab is gone, and the helper then draws nothing.
  if (IsVisible() && tab) tab->RenderPageTurn(math::Vec2(0.0f, 0.0f), 1.0f);
  return true;
}

// Only a helper that still points at this tab is detached, so one owned by another tab keeps
// working.
HOMJournalStoryTabFlipUI::~HOMJournalStoryTabFlipUI() {
  // The helper stays in the panel; it must not draw through a tab gone.
  if (journalPanel_ && ui::UIManagerAlive)
    if (auto* helper = dynamic_cast<HOMJournalUIHelper*>(journalPanel_->FindChild(kHelperName)))
      if (helper->tab == this) helper->tab = nullptr;
}

void HOMJournalStoryTabFlipUI::Setup() {
  HOMJournalStoryTabUI::Setup();
  // The name check keeps a second helper out of the same panel.
  if (journalPanel_ && !journalPanel_->FindChild(kHelperName)) {
    auto* helper = new HOMJournalUIHelper(this);
    const std::string anchor = GetPageTurnAnchorName();
    ui::UIWidget* before = anchor.empty() ? nullptr : journalPanel_->FindChild(anchor);
    // Drawn right before the anchor when the panel holds it, else last.
    const bool added = before && before->GetParent() == journalPanel_
                           ? journalPanel_->InsertChild(helper, true, anchor)
                           : journalPanel_->AddChild(helper);
    // Once added, the helper belongs to the panel; if neither way of adding worked, it is still
    // ours to delete.
    if (!added) delete helper;
  }
  flipWidget_ = journalPanel_ ? journalPanel_->FindChild(GetFlipWidgetName()) : nullptr;
  if (flipWidget_) {
    // The effect covers the flip widget's rectangle as it is at setup. Without that widget it
    // falls back to position 0,0 and size 1 by 1.
    flipPos_ = flipWidget_->GetPosition();
    flipSize_ = flipWidget_->GetSize();
  } else {
    flipPos_ = math::Vec2(0.0f, 0.0f);
    flipSize_ = math::Vec2(1.0f, 1.0f);
  }
  if (CreatesFlipOnShow()) return;
  CreateFlip();
}

// Runs once per request: needsCreation_ is cleared even when no effect could be made. An unknown
// kind falls back to "default", and if that fails too flip_ stays null and pages change without an
// effect.
void HOMJournalStoryTabFlipUI::CreateFlip() {
  if (!needsCreation_) return;
  flip_.reset(HOMJournalPageFlip::Kinds().Create(GetFlipKind(), this));
  if (!flip_) flip_.reset(HOMJournalPageFlip::Kinds().Create("default", this));
  if (flip_) {
    flip_->CreateEffect();
    flip_->SetArea(flipPos_, flipSize_);
  }
  turnTime_ = script::GetConstantFloat("PAGE_FLIP_TIME", 1.0f);
  needsCreation_ = false;
}

// A turn finished at once still counts until the next tick, when it ends:
// presses meanwhile queue behind it.
bool HOMJournalStoryTabFlipUI::TurnRunning() const { return flip_ && (flip_->IsRunning() || finishing_); }

// Stopping alone would make the tab look idle at once. finishing_ keeps TurnRunning true until the
// end of the next tick.
void HOMJournalStoryTabFlipUI::FinishTurn() {
  if (!flip_) return;
  flip_->Stop();
  finishing_ = true;
}

void HOMJournalStoryTabFlipUI::CapturePage(bool front) {
  if (!flip_ || !journalPanel_) return;
  if (front) flip_->DrawFirstPage(this, journalPanel_->GetName());
  else flip_->DrawSecondPage(this, journalPanel_->GetName());
}

void HOMJournalStoryTabFlipUI::PlayFlipSound() { PlayNamed(GetFlipSound()); }

void HOMJournalStoryTabFlipUI::Show(const std::string& entry, int32_t pageIndex) {
  // In this mode OnJournalHide drops the effect, so needsCreation_ has to be raised again before
  // CreateFlip will do anything.
  if (CreatesFlipOnShow() && !flip_) {
    needsCreation_ = true;
    CreateFlip();
  }
  HOMJournalStoryTabUI::Show(entry, pageIndex);
  if (flip_ && journalPanel_) {
    // Both sides start with the page just opened, so neither holds an image from an earlier
    // showing.
    CapturePage(true);
    CapturePage(false);
  }
  closeRequested_ = false;
}

void HOMJournalStoryTabFlipUI::OnJournalHide(bool current) {
  (void)current;
  if (CreatesFlipOnShow()) {
    flip_.reset();
    finishing_ = false;
  }
}

// Turns still queued keep the tab busy too: a tab switch or a close waits
// until the last of them has run.
bool HOMJournalStoryTabFlipUI::IsBusy() { return TurnRunning() || (flip_ && !pending_.empty()); }

// A press during a turn cuts that turn short and queues a step of 1, which Tick plays later.
void HOMJournalStoryTabFlipUI::NextPage() {
  HOMJournal* journal = HOMJournal::Instance();
  if (!journal || journal->IsLastPage()) return;
  if (TurnRunning()) {
    FinishTurn();
    pending_.push_back(1);
    return;
  }
  // The order matters: the old page is captured as the front, the journal steps, then the new page
  // is captured as the back. Capturing after the step would put the new page on both sides.
  CapturePage(true);
  HOMJournalStoryTabUI::NextPage();
  CapturePage(false);
  if (flip_) flip_->Start(true, turnTime_);
  PlayFlipSound();
}

void HOMJournalStoryTabFlipUI::PrevPage() {
  HOMJournal* journal = HOMJournal::Instance();
  if (!journal || journal->IsFirstPage()) return;
  if (TurnRunning()) {
    FinishTurn();
    pending_.push_back(-1);
    return;
  }
  // Mirrors NextPage: the current page becomes the back and the earlier one the front, and the
  // effect is started with false for backwards.
  CapturePage(false);
  HOMJournalStoryTabUI::PrevPage();
  CapturePage(true);
  if (flip_) flip_->Start(false, turnTime_);
  PlayFlipSound();
}

void HOMJournalStoryTabFlipUI::Tick(float dt) {
  HOMJournalStoryTabUI::Tick(dt);
  if (flip_) {
    // Starts at most one queued turn per tick. Say Next is pressed three times quickly: the first
    // turn is cut short and two steps are queued. The next tick only clears finishing_, the one
    // after plays the first step and cuts it short, and the third lets the last step run in full.
    if (!TurnRunning() && !pending_.empty()) {
      const int32_t turn = pending_.front();
      pending_.pop_front();
      if (turn < 1) PrevPage();
      else NextPage();
      // More steps are waiting, so this turn ends at once; only the last queued turn is seen at
      // full length.
      if (!pending_.empty()) FinishTurn();
    }
    if (flip_) flip_->Tick(dt);
  } else {
    pending_.clear();
  }
  finishing_ = false;
  // Checked after finishing_ is cleared, so a turn cut short by a second close request lets the
  // journal close in this same tick. Steps still queued are dropped. Hide comes last because it
  // may destroy flip_.
  if (closeRequested_ && !TurnRunning()) {
    closeRequested_ = false;
    pending_.clear();
    if (HOMJournalUI* journal = HOMJournalUI::Existing()) journal->Hide();
  }
}

// The first request lets a running turn play out; a second one cuts it short. The closing itself
// is left to Tick, even when nothing is turning.
void HOMJournalStoryTabFlipUI::Close() {
  if (TurnRunning() && closeRequested_) FinishTurn();
  closeRequested_ = true;
}

void HOMJournalStoryTabFlipUI::RenderPageTurn(const math::Vec2& position, float scale) {
  if (panel_ && panel_->IsVisible() && flip_ && flip_->IsRunning()) flip_->Render(position, scale);
}

// ------------------------------------------------------------------ the screen

HOMJournalUI::HOMJournalUI() = default;

// The journal's screen pointer is cleared only if it still names this object. The tabs go while
// the panel pointer is still set, and their destructors unbind their buttons.
HOMJournalUI::~HOMJournalUI() {
  if (HOMJournal::GetScreen() == this) HOMJournal::SetScreen(nullptr);
  if (panel_ && ui::UIManagerAlive) panel_->SetEventHandler(kRelease, ui::UIWidget::EventHandler());
  tabs_.clear();
}

HOMJournalUI* HOMJournalUI::Instance() {
  // This test isn't remembered, so switching the feature on later still allows the screen to be
  // made.
  if (!HOMJournal::IsFeatureOn()) return nullptr;
  if (!JournalAsked()) {
    // Set before the making, so a nested call returns what the slot holds instead of making a
    // second screen.
    JournalAsked() = true;
    HOMSysOpt* policy = HOMSysOpt::Instance();
    JournalSlot().reset(policy ? policy->NewJournalUI() : nullptr);
    if (JournalSlot()) JournalSlot()->Init();
  }
  return JournalSlot().get();
}

HOMJournalUI* HOMJournalUI::Existing() { return JournalSlot().get(); }

void HOMJournalUI::Destroy() {
  JournalSlot().reset();
  JournalAsked() = false;
}

void HOMJournalUI::AddAllEntries() {
  HOMJournal* journal = HOMJournal::Instance();
  JournalData* table = JournalData::Instance();
  if (!journal || !table) return;
  for (JournalInfo* info : table->GetRecords())
    if (info) journal->AddEntry(info->id, std::string(), true);
  // An empty entry with page -1 asks for no particular page.
  if (HOMJournalUI* screen = Instance()) screen->Show(std::string(), -1);
}

// Called after construction, not from the constructor, so a derived screen's names and CreateTabs
// take effect. If the popup can't be registered, the screen stays without panel and tabs, and Show
// opens nothing.
void HOMJournalUI::Init() {
  popup_ = HOMPopupManager::Instance().RegisterPopup("ui/" + GetPanelName() + ".ui", &TickPopup, nullptr, nullptr,
                                                     this);
  if (!popup_) return;
  panel_ = popup_->panel;
  // The journal's pages are shown on this screen from now on.
  HOMJournal::SetScreen(this);
  if (panel_) {
    JournalLayoutSet::Instance().ApplyLayouts(panel_);
    CreateTabs();
    if (ClosesOnPanelClick()) panel_->SetEventHandler(kRelease, [this](int32_t, ui::UIWidget*) { OnPanelClick(); });
  }
  for (const auto& tab : tabs_)
    if (tab) tab->Setup();
}

// The first tab added is the one Show falls back to, so the order matters. AddTab takes ownership.
void HOMJournalUI::CreateTabs() {
  AddTab(new HOMJournalStoryTabUI(panel_));
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (policy && policy->HasJournalGoalsTab()) AddTab(new HOMJournalGoalsTabUI(panel_));
}

void HOMJournalUI::OnPanelClick() {
  // Clicks are ignored while the panel has movers. Otherwise the current tab decides, so it can
  // delay the close until its page turn is over.
  if (panel_ && panel_->HasMovers()) return;
  if (current_) current_->Close();
  else Hide();
}

HOMJournalTabUI* HOMJournalUI::FindTab(const std::string& name) const {
  for (const auto& tab : tabs_)
    if (tab && util::EqualsNoCase(tab->GetTabName(), name)) return tab.get();
  return nullptr;
}

// Only the latest choice is kept. Choosing the current tab changes nothing, not even a switch
// already waiting.
void HOMJournalUI::SelectTab(HOMJournalTabUI* tab) {
  if (!tab || tab == current_) return;
  pending_ = tab;
}

void HOMJournalUI::Show(const std::string& entry, int32_t pageIndex) {
  HOMJournal* journal = HOMJournal::Instance();
  if (MarksSeenOnShow() && journal) journal->SetAllRead();
  if (panel_) {
    gameflow::UIPopup* opened = HOMPopupManager::Instance().OpenPopup(GetPanelName(), showOption_ != 0, false);
    if (opened) {
      // A tab selected beforehand wins over the first tab. When ResetsTabOnShow is false and
      // nothing is pending, the last current tab is shown again.
      if (!tabs_.empty() && (!current_ || pending_ || ResetsTabOnShow())) {
        current_ = pending_ ? pending_ : tabs_.front().get();
        pending_ = nullptr;
      }
      if (current_) {
        current_->Show(entry, pageIndex);
        for (const auto& tab : tabs_)
          if (tab && tab.get() != current_) tab->Hide();
      }
    }
  }
  FreezeTouch(true);
  // The lookup first keeps repeated showings from adding the entry twice; Hide removes the whole
  // group.
  if (DevMenuOn() && !dd::DebugMenu::Instance().FindEntry("Add all entries", "Journal"))
    dd::DebugMenu::Instance().AddEntry("Add all entries", "Journal", 0, true, &AddAllEntriesEntry);
}

void HOMJournalUI::Hide() {
  for (const auto& tab : tabs_) {
    if (!tab) {
      LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
      continue;
    }
    // Tabs are told of the closing but their own Hide isn't called, so current_ stays set for the
    // next Show.
    tab->OnJournalHide(tab.get() == current_);
  }
  if (panel_) HOMPopupManager::Instance().ClosePopup(GetPanelName(), false);
  FreezeTouch(false);
  PlayNamed(GetCloseSound());
  if (DevMenuOn()) dd::DebugMenu::Instance().RemoveGroup("Journal");
}

void HOMJournalUI::Tick(float dt) {
  if (!panel_ || !panel_->IsVisible() || !current_) return;
  // The switch waits until the old tab is idle, then hides it before showing the new one. The new
  // tab also gets this frame's tick below.
  if (pending_ && !current_->IsBusy()) {
    current_->Hide();
    current_ = pending_;
    pending_ = nullptr;
    current_->Show(std::string(), -1);
    OnTabChanged(current_);
  }
  current_->Tick(dt);
}

void HOMJournalUI::Render(const math::Vec2& position, float scale) {
  if (panel_ && panel_->IsVisible() && current_) current_->Render(position, scale);
}

void HOMJournalUI::RenderTop(const math::Vec2& position, float scale) {
  if (panel_ && panel_->IsVisible() && current_) current_->RenderTop(position, scale);
}

bool HOMJournalUI::IsShown() { return panel_ && panel_->IsVisible(); }

HOMJournalLayout* HOMJournalUI::FindLayout(const std::string& name) {
  return JournalLayoutSet::Instance().FindLayout(name);
}

void HOMJournalUI::SetActiveLayout(HOMJournalLayout* layout) {
  // A null layout, or one that isn't a JournalLayout, casts to null, which hides every layout.
  JournalLayoutSet::Instance().ShowLayout(dynamic_cast<JournalLayout*>(layout));
}

// The caller owns the result; Instance puts the policy's screen into the slot's unique_ptr.
HOMJournalUI* MakeFrameworkJournalUI() { return new HOMJournalUI; }

}  // namespace hom
