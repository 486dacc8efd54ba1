#pragma once
// The bonus galleries: the wallpapers ("wallpaper_ce", in the aspect of the
// player's desktop, with the viewer "wallpaper_popup" whose confirm button
// hands the shown picture to the desktop) and the concept art
// ("concept_art_ce", with the viewer "concept_art_popup_ce", a list of the
// full pictures scrolled to the one picked).

#include <cstdint>
#include <string>

#include "core/named_set.h"
#include "hom/ui/hom_ce_popup.h"

namespace ui {
class UIScrollList;
}

namespace hom {

class HOMCEWallpapersUI : public HOMCEPopupBase {
 public:
  static constexpr const char* kName = "wallpaper_ce";

  std::string GetName() override { return kName; }
  void OnSetup(ui::UIWidget* panel) override;
  bool OnShowEntry(const std::string& text, CEContentInfo* entry) override;
  void RefreshEntries() override { RefreshListItems(list_); }

  // "1366_768" on a wide desktop, else "1024_768".
  virtual std::string GetResolutionName();
  // 1 ("16x9") on a wide desktop, else 0 ("4x3").
  virtual int32_t GetAspectIndex();
  virtual bool IsUnlocked(CEContentInfo* entry) { return IsCEContentUnlocked(entry); }
  // Unlocked, or on sale: a locked wallpaper with a price is listed with
  // its lock and price, and its pick offers it.
  virtual bool IsListed(CEContentInfo* entry) {
    return entry && (IsUnlocked(entry) || entry->Unlock.empty() || !entry->Purchase.empty());
  }
  // What a cell shows of the wallpaper: its thumbnail, or locked its
  // locked thumbnail.
  virtual const std::string& CellPicture(WallpaperInfo* entry);

  ui::UIScrollList* GetList() const { return list_; }
  const num::NamedSet<WallpaperInfo*>& GetListed() const { return listed_; }

  // The desktop's shape for tests: 1 wide, 0 not, -1 the window handler's.
  static int32_t& WideOverride();

 protected:
  static void Thumbnail(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* self);
  static void Pick(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* self);

  num::NamedSet<WallpaperInfo*> listed_{false, true, false};
  std::string resolutionName_;
  ui::UIScrollList* list_ = nullptr;
};

class HOMCEWallpaperPopupUI : public HOMCEWallpapersUI {
 public:
  static constexpr const char* kName = "wallpaper_popup";

  std::string GetName() override { return kName; }
  void OnSetup(ui::UIWidget* panel) override;
  bool OnShowEntry(const std::string& text, CEContentInfo* entry) override;
  void OnClose() override;
  bool IsListed(CEContentInfo* entry) override { return IsUnlocked(entry); }
  // The viewer shows the wallpaper itself.
  const std::string& CellPicture(WallpaperInfo* entry) override;

  // The confirm button's release: the shown wallpaper goes to the desktop.
  void OnConfirm();
};

class HOMCEConceptArtUI : public HOMCEPopupBase {
 public:
  static constexpr const char* kName = "concept_art_ce";

  std::string GetName() override { return kName; }
  void OnSetup(ui::UIWidget* panel) override;
  bool OnShowEntry(const std::string& text, CEContentInfo* entry) override;
  // Its own rule: the Unlock condition alone, the Purchase plays no part.
  virtual bool IsUnlocked(CEContentInfo* entry);
  void RefreshEntries() override { RefreshListItems(list_); }

  ui::UIScrollList* GetList() const { return list_; }

 private:
  static void Thumbnail(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* self);
  static void Pick(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* self);
  ui::UIScrollList* list_ = nullptr;
};

class HOMCEConceptArtPopupUI : public HOMCEPopupBase {
 public:
  static constexpr const char* kName = "concept_art_popup_ce";

  std::string GetName() override { return kName; }
  void OnSetup(ui::UIWidget* panel) override;
  bool OnShowEntry(const std::string& text, CEContentInfo* entry) override;
  virtual std::string GetKindName() { return "concept_art"; }
  virtual bool IsUnlocked(CEContentInfo* entry) { return IsCEContentUnlocked(entry); }

  ui::UIScrollList* GetList() const { return list_; }

 private:
  static void Picture(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* self);
  ui::UIScrollList* list_ = nullptr;
};

}  // namespace hom
