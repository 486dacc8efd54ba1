/*
 * Runs the bonus menu and holds what the bonus screens share: the hand-over of a catalogue entry,
 * the empty and locked messages, and the refresh after a purchase. Popups are opened by name
 * through HOMPopupContainer; ShowWithEntry leaves the entry in the popup first, and OnShow takes
 * it out for OnShowEntry. Menu setup loads the catalogue, registers the other popups and then
 * binds the buttons, so that a button finds its screen known by name.
 */
#include "hom/ui/hom_ce_popup.h"

#include <algorithm>
#include <vector>

#include "app/input_keyboard.h"
#include "core/strman.h"
#include "core/string_util.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/ui/hom_ce_galleries.h"
#include "hom/ui/hom_ce_lists.h"
#include "hom/ui/hom_ce_purchase.h"
#include "hom/ui/hom_ce_soundtrack.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace hom {

// One object for the whole program, handed out by reference: the lists change their own flag in it
// through Waiting(), and the menu reads the same flags in OnOpen.
CEReplayFlags& GetCEReplayFlags() {
  static CEReplayFlags flags;
  return flags;
}

// ---------------------------------------------------------------- popup base

namespace {

std::vector<HOMCEPopupBase*>& LivePopups() {
  static std::vector<HOMCEPopupBase*> live;
  return live;
}

}  // namespace

HOMCEPopupBase::HOMCEPopupBase() { LivePopups().push_back(this); }

// The pointer must leave the list here, because RefreshShownEntries reads the shown flag through
// each one still listed.
HOMCEPopupBase::~HOMCEPopupBase() {
  std::vector<HOMCEPopupBase*>& live = LivePopups();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void HOMCEPopupBase::RefreshListItems(ui::UIScrollList* list) {
  if (!list) return;
  for (int32_t i = 0; i < list->GetItemCount(); ++i) list->RefreshItem(i);
  list->Tick(0.0f);
}

void HOMCEPopupBase::RefreshShownEntries() {
  // A copy: a refresh may open or close popups.
  const std::vector<HOMCEPopupBase*> live = LivePopups();
  // The shown flag is read at each popup's turn, so one closed by an earlier refresh is passed
  // over. A refresh must not delete another popup: the copy would still hold its address.
  for (HOMCEPopupBase* popup : live)
    if (popup->shown) popup->RefreshEntries();
}

bool HOMCEPopupBase::OnShow(const std::string& text, int32_t value) {
  (void)value;
  // Cleared before the popup sees it, so that an entry serves one show only: a later ShowPopup by
  // name alone arrives with null, not with the last entry picked.
  CEContentInfo* entry = offered_;
  offered_ = nullptr;
  return OnShowEntry(text, entry);
}

void HOMCEPopupBase::ShowWithEntry(const std::string& name, const std::string& text, CEContentInfo* entry) {
  HOMPopupContainer& container = HOMPopupContainer::Instance();
  HOMPopupContainer::HOMPopupSet* set = container.Find(name);
  // An unknown name or a popup of another class gives null here: the entry is dropped, and
  // ShowPopup is still called with the name and text.
  if (auto* popup = set ? dynamic_cast<HOMCEPopupBase*>(set->popup) : nullptr) {
    // A shown popup keeps what it shows.
    if (!popup->shown) popup->offered_ = entry;
  }
  container.ShowPopup(name, text, 0);
}

// For a type named "x" the text key is "bonus_x_empty" and the title key "bonus_x_empty_title";
// only the text key is looked up beforehand. On false the player has seen no message, and the
// soundtrack screen then goes on to open with an empty list.
bool HOMCEPopupBase::ShowEmptyMessage(int32_t type) {
  const std::string name = BonusContentEnumerator::Instance().GetContentName(type);
  if (util::EqualsNoCase(name, "unknown")) return false;
  const lang::StrMan& strings = lang::StrMan::Instance();
  std::string key = "bonus_" + name + "_empty";
  if (!strings.HasText(key)) key = "bonus_content_empty";
  if (!strings.HasText(key)) return false;
  return HOMPopupManager::Instance().ShowMessage(key + "_title", key, u"OK_TXT", nullptr, nullptr) != nullptr;
}

bool HOMCEPopupBase::ShowLockedMessage(int32_t type, CEContentInfo* entry) {
  (void)type;
  (void)entry;
  return HOMPopupManager::Instance().ShowMessage("title_content_locked", "txt_content_locked", u"OK_TXT", nullptr,
                                                 nullptr) != nullptr;
}

// The purchase type is switched on by the purchase popup's own OnSetup, so until that has run even
// an entry on sale gets the locked message. A null entry gets it too.
void HOMCEPopupBase::ShowLockedEntry(int32_t type, CEContentInfo* entry) {
  if (entry && !entry->Purchase.empty() && BonusContentEnumerator::Instance().IsEnabled(BonusContentEnumerator::kPurchase))
    ShowWithEntry(HOMCEPurchaseUI::kName, "", entry);
  else
    ShowLockedMessage(type, entry);
}

// ---------------------------------------------------------------- bonus menu

void HOMCEBonusUI::OnSetup(ui::UIWidget* root) {
  (void)root;
  if (!enginePopup) return;
  enginePopup->showDuringSwitch = true;
  HOMCECurrencyManager::Instance();
  LoadBonusContentTables();
  RegisterPopups();
  struct Binding {
    const char* widget;
    void (HOMCEBonusUI::*handler)();
  };
  // The handlers are virtual, and a call through a member pointer still reaches the override. The
  // callbacks hold this, so the menu must live as long as they can fire.
  static const Binding kButtons[] = {
      {"guide_btn", &HOMCEBonusUI::OnGuideButton},         {"wallpaper_btn", &HOMCEBonusUI::OnWallpaperButton},
      {"conceptart_btn", &HOMCEBonusUI::OnConceptArtButton}, {"soundtrack_btn", &HOMCEBonusUI::OnSoundtrackButton},
      {"cutscene_btn", &HOMCEBonusUI::OnCutsceneButton},   {"minigame_btn", &HOMCEBonusUI::OnMinigameButton},
  };
  for (const Binding& b : kButtons) {
    auto handler = b.handler;
    enginePopup->SetWidgetCallback(
        b.widget, [this, handler](int32_t, ui::UIWidget*) { (this->*handler)(); }, ui::UIWidget::kEventLmbRelease);
  }
}

void HOMCEBonusUI::RegisterPopups() {
  // The guide has no popup in the table below to switch its type on, as the soundtrack and
  // purchase popups do in OnSetup, so it is set here.
  BonusContentEnumerator::Instance().SetEnabled(BonusContentEnumerator::kStrategyGuide, HasStrategyGuide());
  HOMPopupContainer& container = HOMPopupContainer::Instance();
  HOMUIPopup* (HOMCEBonusUI::*const factories[])() = {
      &HOMCEBonusUI::NewWallpapersUI, &HOMCEBonusUI::NewWallpaperPopupUI, &HOMCEBonusUI::NewConceptArtUI,
      &HOMCEBonusUI::NewConceptArtPopupUI, &HOMCEBonusUI::NewSoundtrackUI, &HOMCEBonusUI::NewMinigameListUI,
      &HOMCEBonusUI::NewPurchaseUI,
  };
  // A factory may return null to leave a screen out. A popup registered earlier under the same
  // name wins, so a second run adds no duplicates.
  for (auto factory : factories) {
    HOMUIPopup* popup = (this->*factory)();
    if (!popup) continue;
    // A name taken already leaves the new popup with us.
    const bool taken = container.Find(popup->GetName()) != nullptr;
    if (taken) {
      delete popup;
      continue;
    }
    container.AddPopup(popup);
  }
  RegisterCutsceneList();
}

bool HOMCEBonusUI::OnShowEntry(const std::string& text, CEContentInfo* entry) {
  (void)text;
  (void)entry;
  // What was earned since the menu was last open shows in its popups.
  HOMCECurrencyManager::Instance().ResetBalances();
  return true;
}

// At most one list is reopened, the cutscene list before the minigame list. The waiting flag stays
// set here, because the list reads it to appear instantly and clears it in its own OnOpen.
// returningFromReplay is cleared even when no list was opened, so the next plain opening shows the
// menu alone.
void HOMCEBonusUI::OnOpen() {
  CEReplayFlags& flags = GetCEReplayFlags();
  const BonusContentEnumerator& types = BonusContentEnumerator::Instance();
  if (flags.returningFromReplay && ReopensListAfterReplay()) {
    if (types.IsEnabled(BonusContentEnumerator::kCutscenes) && flags.cutsceneListWaiting)
      HOMPopupContainer::Instance().ShowPopup(HOMCECutsceneListUI::kName, "");
    else if (types.IsEnabled(BonusContentEnumerator::kMinigames) && flags.minigameListWaiting)
      HOMPopupContainer::Instance().ShowPopup(HOMCEMinigameListUI::kName, "");
  }
  flags.returningFromReplay = false;
}

std::string HOMCEBonusUI::ListParameter() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  // The whole && chain is the condition: a null policy, editing not allowed or no Ctrl held each
  // give "". Ctrl is read at the moment of the click.
  return policy && policy->IsEditingAllowed() && input::IsCtrlDown() ? "cheat" : "";
}

// An override may supply another class, but its popup must keep the same name, since the buttons
// open the screens by kName.
HOMUIPopup* HOMCEBonusUI::NewWallpapersUI() { return new HOMCEWallpapersUI; }
HOMUIPopup* HOMCEBonusUI::NewWallpaperPopupUI() { return new HOMCEWallpaperPopupUI; }
HOMUIPopup* HOMCEBonusUI::NewConceptArtUI() { return new HOMCEConceptArtUI; }
HOMUIPopup* HOMCEBonusUI::NewConceptArtPopupUI() { return new HOMCEConceptArtPopupUI; }
HOMUIPopup* HOMCEBonusUI::NewSoundtrackUI() { return new HOMCESoundtrackUI; }
HOMUIPopup* HOMCEBonusUI::NewMinigameListUI() { return new HOMCEMinigameListUI; }
HOMUIPopup* HOMCEBonusUI::NewPurchaseUI() { return new HOMCEPurchaseUI; }

namespace {
bool TypeEnabled(int32_t type) { return BonusContentEnumerator::Instance().IsEnabled(type); }
}  // namespace

void HOMCEBonusUI::OnGuideButton() {
  if (TypeEnabled(BonusContentEnumerator::kStrategyGuide)) OpenStrategyGuide();
}
void HOMCEBonusUI::OnWallpaperButton() {
  if (TypeEnabled(BonusContentEnumerator::kWallpapers)) HOMPopupContainer::Instance().ShowPopup(HOMCEWallpapersUI::kName, "");
}
void HOMCEBonusUI::OnConceptArtButton() {
  if (TypeEnabled(BonusContentEnumerator::kConceptArt)) HOMPopupContainer::Instance().ShowPopup(HOMCEConceptArtUI::kName, "");
}
void HOMCEBonusUI::OnSoundtrackButton() {
  if (TypeEnabled(BonusContentEnumerator::kSoundtrack)) HOMPopupContainer::Instance().ShowPopup(HOMCESoundtrackUI::kName, "");
}
void HOMCEBonusUI::OnCutsceneButton() {
  if (TypeEnabled(BonusContentEnumerator::kCutscenes))
    HOMPopupContainer::Instance().ShowPopup(HOMCECutsceneListUI::kName, ListParameter());
}
void HOMCEBonusUI::OnMinigameButton() {
  if (TypeEnabled(BonusContentEnumerator::kMinigames))
    HOMPopupContainer::Instance().ShowPopup(HOMCEMinigameListUI::kName, ListParameter());
}

}  // namespace hom
