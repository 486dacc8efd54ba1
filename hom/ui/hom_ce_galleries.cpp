/*
 * Fills the wallpaper and concept-art galleries and their viewers from the bonus tables. OnSetup
 * finds the scroll list and registers static callbacks with the popup as their last argument;
 * OnShowEntry then puts record pointers in the list, and the fill callback turns them into cell
 * pictures. A pick opens the viewer on that record or hands a locked one to ShowLockedEntry. The
 * wallpaper viewer inherits the gallery's filling and alters it through IsListed and CellPicture,
 * while the concept-art viewer fills its own list. OnSetup must come first, since a gallery
 * without list_ refuses to show.
 */
#include "hom/ui/hom_ce_galleries.h"

#include <vector>

#include "app/window_handler.h"
#include "core/string_format.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/overlay/hom_popup_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace hom {

namespace {

bool TouchUI() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return policy && policy->IsTouchUI();
}

// The override wins when it is 0 or more; at -1 the window handler decides, and without a handler
// the desktop counts as not wide, which selects the 4x3 pictures.
bool DesktopIsWide() {
  const int32_t forced = HOMCEWallpapersUI::WideOverride();
  if (forced >= 0) return forced > 0;
  WindowHandler* handler = WindowHandler::Current();
  return handler && handler->IsDesktopWide();
}

}  // namespace

// ---------------------------------------------------------------- wallpaper gallery

int32_t& HOMCEWallpapersUI::WideOverride() {
  // One value for the whole process, shared by the gallery and the viewer; a caller assigns it
  // through the returned reference.
  static int32_t forced = -1;
  return forced;
}

std::string HOMCEWallpapersUI::GetResolutionName() { return DesktopIsWide() ? "1366_768" : "1024_768"; }
// Indexes the Icon, IconLocked and Image arrays, so it must stay below kWallpaperAspects. It is
// worked out anew at each use, while resolutionName_ is read once in OnSetup.
int32_t HOMCEWallpapersUI::GetAspectIndex() { return DesktopIsWide() ? 1 : 0; }

void HOMCEWallpapersUI::OnSetup(ui::UIWidget* root) {
  if (!root) return;
  resolutionName_ = GetResolutionName();
  list_ = root->FindScrollList("scroll_list");
  if (list_) {
    list_->SetCallback(ui::UIScrollList::kNotifyFill, &HOMCEWallpapersUI::Thumbnail, this);
    list_->SetCallback(ui::UIScrollList::kNotifySelect, &HOMCEWallpapersUI::Pick, this);
  }
  BonusContentEnumerator::Instance().SetEnabled(BonusContentEnumerator::kWallpapers, true);
}

bool HOMCEWallpapersUI::OnShowEntry(const std::string& text, CEContentInfo* entry) {
  (void)text;
  (void)entry;
  if (!list_) return false;
  list_->Clear();
  listed_.DeleteAll();
  WallpaperData* table = WallpaperData::Instance();
  int listed = 0;
  for (int i = 0; table && i < table->Count(); ++i) {
    WallpaperInfo* info = table->GetAt(i);
    // IsListed is virtual: the same loop gives the gallery its locked wallpapers on sale as well,
    // and the viewer the unlocked ones only.
    if (!IsListed(info)) continue;
    list_->AddItem(info);
    listed_.Insert(info->Name, info);
    ++listed;
  }
  list_->Tick(0.0f);
  if (listed > 0) {
    list_->ScrollItemIntoView(0, true);
    return true;
  }
  // With nothing listed, the result is false if the message was shown; if ShowEmptyMessage returns
  // false, the popup opens empty.
  return !ShowEmptyMessage(BonusContentEnumerator::kWallpapers);
}

// data is the pointer OnShowEntry gave to AddItem and self the popup given to SetCallback, so both
// casts must match the types used there.
void HOMCEWallpapersUI::Thumbnail(ui::UIScrollList*, ui::UIWidget* cell, void* data, void* self) {
  auto* popup = static_cast<HOMCEWallpapersUI*>(self);
  auto* info = static_cast<WallpaperInfo*>(data);
  if (!popup || !info || !cell) return;
  const std::string& image = popup->CellPicture(info);
  for (int32_t state = 0; state < 3; ++state) cell->SetStateImage(state, image);
  // A locked wallpaper on sale shows its price under its lock.
  if (ui::UIWidget* price = cell->FindChild("wallpaper_price")) {
    const bool onSale = !popup->IsUnlocked(info) && !info->Purchase.empty();
    std::string text;
    if (onSale) {
      HOMCECurrencyManager& currencies = HOMCECurrencyManager::Instance();
      // The amounts follow the currency manager's list, not the Cost text: a cost of 50 in the
      // first currency and 3 in the third reads "50 3", and currencies the cost does not name are
      // left out.
      for (int i = 0; i < currencies.GetCurrencyCount(); ++i) {
        HOMCECurrencyManager::CECurrencyInfo* currency = currencies.GetCurrencyAt(i);
        const int32_t amount = currency ? HOMCECurrencyManager::CostIn(info->Cost, currency->name) : 0;
        if (amount <= 0) continue;
        if (!text.empty()) text += ' ';
        text += util::FormatNumber(amount);
      }
    }
    // Set in both cases, so that a cell filled again after the purchase loses its old price.
    price->SetText(text);
    price->SetVisible(onSale);
  }
}

const std::string& HOMCEWallpapersUI::CellPicture(WallpaperInfo* entry) {
  const int32_t aspect = GetAspectIndex();
  return IsUnlocked(entry) ? entry->Icon[aspect] : entry->IconLocked[aspect];
}

const std::string& HOMCEWallpaperPopupUI::CellPicture(WallpaperInfo* entry) {
  return entry->Image[GetAspectIndex()];
}

void HOMCEWallpapersUI::Pick(ui::UIScrollList*, ui::UIWidget*, void* data, void* self) {
  auto* popup = static_cast<HOMCEWallpapersUI*>(self);
  auto* info = static_cast<WallpaperInfo*>(data);
  if (!popup || !info) return;
  if (popup->IsUnlocked(info))
    ShowWithEntry(HOMCEWallpaperPopupUI::kName, "", info);
  else
    popup->ShowLockedEntry(BonusContentEnumerator::kWallpapers, info);
}

// ---------------------------------------------------------------- wallpaper viewer

void HOMCEWallpaperPopupUI::OnSetup(ui::UIWidget* root) {
  HOMCEWallpapersUI::OnSetup(root);
  if (!root) return;
  if (ui::UIWidget* confirm = root->FindChild("wallpaper_confirm"))
    confirm->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this]() { OnConfirm(); });
  // The base setup installed Pick, which would open this viewer again for a picture selected
  // inside it, so the select callback is taken off afterwards.
  if (list_) {
    list_->Tick(0.0f);
    list_->SetCallback(ui::UIScrollList::kNotifySelect, nullptr, nullptr);
  }
}

// The base call fills the list and scrolls to the first picture; only then can the picked record
// be found. A null entry, or one that is not listed, leaves the first picture in view.
bool HOMCEWallpaperPopupUI::OnShowEntry(const std::string& text, CEContentInfo* entry) {
  if (!HOMCEWallpapersUI::OnShowEntry(text, entry)) return false;
  if (list_ && entry) {
    const int32_t index = list_->IndexOfData(entry);
    if (index >= 0) list_->ScrollItemIntoView(index, true);
    list_->Tick(0.0f);
  }
  return true;
}

void HOMCEWallpaperPopupUI::OnClose() {
  HOMCEWallpapersUI::OnClose();
  HOMPopupContainer::Instance().ShowPopup(HOMCEWallpapersUI::kName, "");
}

// The first item reported visible counts as the shown wallpaper. The message appears only when
// SetWallpaper returns true; without a list, a visible item or a handler nothing happens.
void HOMCEWallpaperPopupUI::OnConfirm() {
  if (!list_) return;
  std::vector<int32_t> visible;
  list_->GetVisibleItems(visible, false);
  if (visible.empty()) return;
  auto* info = static_cast<WallpaperInfo*>(list_->GetItemData(visible.front()));
  if (!info) return;
  WindowHandler* handler = WindowHandler::Current();
  std::string copied;
  if (handler && handler->SetWallpaper(info->Image[GetAspectIndex()], copied))
    HOMPopupManager::Instance().ShowMessage("", "txt_wallpaper_confirmed", u"OK_TXT", nullptr, nullptr);
}

// ---------------------------------------------------------------- concept-art gallery

bool HOMCEConceptArtUI::IsUnlocked(CEContentInfo* entry) {
  // A null entry, or a condition with no store to test it, counts as locked; an empty Unlock opens
  // the entry even without a store.
  if (!entry) return false;
  if (entry->Unlock.empty()) return true;
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && store->TestKeywords(entry->Unlock, false, nullptr);
}

void HOMCEConceptArtUI::OnSetup(ui::UIWidget* root) {
  if (!root) return;
  list_ = root->FindScrollList("scroll_list");
  if (list_) {
    list_->SetCallback(ui::UIScrollList::kNotifyFill, &HOMCEConceptArtUI::Thumbnail, this);
    list_->SetCallback(ui::UIScrollList::kNotifySelect, &HOMCEConceptArtUI::Pick, this);
  }
  BonusContentEnumerator::Instance().SetEnabled(BonusContentEnumerator::kConceptArt, true);
}

bool HOMCEConceptArtUI::OnShowEntry(const std::string& text, CEContentInfo* entry) {
  (void)text;
  (void)entry;
  if (!list_) return false;
  list_->Clear();
  ConceptArtData* table = ConceptArtData::Instance();
  int listed = 0;
  for (int i = 0; table && i < table->Count(); ++i) {
    ConceptArtInfo* info = table->GetAt(i);
    // A locked picture is listed only if it has an IconLocked, because Thumbnail has nothing else
    // to show for it.
    if (!info || (!IsUnlocked(info) && info->IconLocked.empty())) continue;
    list_->AddItem(info);
    ++listed;
  }
  list_->Tick(0.0f);
  if (listed > 0) {
    list_->ScrollItemIntoView(0, true);
    return true;
  }
  return !ShowEmptyMessage(BonusContentEnumerator::kConceptArt);
}

void HOMCEConceptArtUI::Thumbnail(ui::UIScrollList*, ui::UIWidget* cell, void* data, void* self) {
  auto* popup = static_cast<HOMCEConceptArtUI*>(self);
  auto* info = static_cast<ConceptArtInfo*>(data);
  if (!popup || !info || !cell) return;
  if (popup->IsUnlocked(info)) {
    cell->SetStateImage(0, info->IconOff);
    cell->SetStateImage(1, TouchUI() ? info->IconOff : info->IconOn);
  } else {
    cell->SetStateImage(0, info->IconLocked);
    // Cleared so that a locked cell does not keep a picture from an earlier fill in this state.
    cell->SetStateImage(1, "");
  }
}

void HOMCEConceptArtUI::Pick(ui::UIScrollList*, ui::UIWidget*, void* data, void* self) {
  auto* popup = static_cast<HOMCEConceptArtUI*>(self);
  auto* info = static_cast<ConceptArtInfo*>(data);
  if (!popup || !info) return;
  if (popup->IsUnlocked(info))
    ShowWithEntry(HOMCEConceptArtPopupUI::kName, "", info);
  else
    popup->ShowLockedEntry(BonusContentEnumerator::kConceptArt, info);
}

// ---------------------------------------------------------------- concept-art viewer

void HOMCEConceptArtPopupUI::OnSetup(ui::UIWidget* root) {
  if (!root) return;
  list_ = root->FindScrollList("scroll_list");
  if (list_) list_->SetCallback(ui::UIScrollList::kNotifyFill, &HOMCEConceptArtPopupUI::Picture, this);
}

bool HOMCEConceptArtPopupUI::OnShowEntry(const std::string& text, CEContentInfo* entry) {
  (void)text;
  if (!list_) return true;
  ConceptArtData* table = ConceptArtData::Instance();
  // The list is not cleared first: pictures from an earlier showing stay, and those unlocked since
  // then are added to them.
  for (int i = 0; table && i < table->Count(); ++i) {
    ConceptArtInfo* info = table->GetAt(i);
    // The list refuses a picture it holds already.
    if (IsUnlocked(info) && list_->IndexOfData(info) < 0) list_->AddItem(info);
  }
  list_->Tick(0.0f);
  if (entry) {
    const int32_t index = list_->IndexOfData(entry);
    if (index >= 0) list_->ScrollItemIntoView(index, true);
  }
  return true;
}

void HOMCEConceptArtPopupUI::Picture(ui::UIScrollList*, ui::UIWidget* cell, void* data, void* self) {
  auto* popup = static_cast<HOMCEConceptArtPopupUI*>(self);
  auto* info = static_cast<ConceptArtInfo*>(data);
  if (!popup || !info || !cell) return;
  cell->SetStateImage(0, info->ImageOff);
  cell->SetStateImage(TouchUI() ? 2 : 1, info->ImageOn);
}

}  // namespace hom
