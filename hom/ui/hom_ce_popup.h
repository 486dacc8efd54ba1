#pragma once
// The bonus screens: every one is a named game popup ("ui/<name>.ui") that
// can say there is nothing to show or that an entry is locked, and can be
// opened with the catalogue entry it is about. The bonus menu ("bonus_ce")
// builds the catalogue when its panel is set up, creates and registers the
// other bonus popups, binds its six buttons and, after a replay, reopens the
// list the player came from. The game supplies the menu's strategy guide and
// its cutscene list.

#include <cstdint>
#include <string>

#include "hom/overlay/hom_ui_popup.h"
#include "hom/ui/hom_ce_content.h"

namespace ui {
class UIScrollList;
}

namespace hom {

// The flags that carry a replay back to the list it came from.
struct CEReplayFlags {
  // Set when the bonus viewer is left; cleared by the menu once open.
  bool returningFromReplay = false;
  bool cutsceneListWaiting = false;
  bool minigameListWaiting = false;
};
CEReplayFlags& GetCEReplayFlags();

class HOMCEPopupBase : public HOMUIPopup {
 public:
  HOMCEPopupBase();
  ~HOMCEPopupBase() override;
  HOMCEPopupBase(const HOMCEPopupBase&) = delete;
  HOMCEPopupBase& operator=(const HOMCEPopupBase&) = delete;

  std::string GetCloseButtonName() override { return "exit_btn"; }
  // An entry was bought: an open screen shows its rows as they are now
  // (the bought one without its lock); nothing in the base.
  virtual void RefreshEntries() {}
  // Every bonus screen that is shown refreshes its rows.
  static void RefreshShownEntries();
  // Every item of the list filled again on its next tick (one now).
  static void RefreshListItems(ui::UIScrollList* list);
  // Takes the entry handed over by ShowWithEntry, if any.
  bool OnShow(const std::string& text, int32_t value) final;
  // What the bonus popups fill in instead of OnShow.
  virtual bool OnShowEntry(const std::string& text, CEContentInfo* entry) = 0;

  // "bonus_<type>_empty", else "bonus_content_empty", else nothing; whether
  // a box was shown.
  virtual bool ShowEmptyMessage(int32_t type);
  virtual bool ShowLockedMessage(int32_t type, CEContentInfo* entry);
  // A locked pick: the purchase popup for an entry on sale (when it is set
  // up), else the locked message.
  void ShowLockedEntry(int32_t type, CEContentInfo* entry);

  // Opens the named popup with a parameter and an entry, through the registry.
  static void ShowWithEntry(const std::string& name, const std::string& text, CEContentInfo* entry);

 private:
  CEContentInfo* offered_ = nullptr;
};

class HOMCEBonusUI : public HOMCEPopupBase {
 public:
  static constexpr const char* kName = "bonus_ce";

  std::string GetName() override { return kName; }
  void OnSetup(ui::UIWidget* panel) override;
  bool OnShowEntry(const std::string& text, CEContentInfo* entry) override;
  void OnOpen() override;

  virtual HOMUIPopup* NewWallpapersUI();
  virtual HOMUIPopup* NewWallpaperPopupUI();
  virtual HOMUIPopup* NewConceptArtUI();
  virtual HOMUIPopup* NewConceptArtPopupUI();
  virtual HOMUIPopup* NewSoundtrackUI();
  virtual HOMUIPopup* NewMinigameListUI();
  virtual HOMUIPopup* NewPurchaseUI();
  virtual void OnGuideButton();
  virtual void OnWallpaperButton();
  virtual void OnConceptArtButton();
  virtual void OnSoundtrackButton();
  virtual void OnCutsceneButton();
  virtual void OnMinigameButton();
  virtual void RegisterPopups();
  virtual bool HasStrategyGuide() = 0;
  virtual bool ReopensListAfterReplay() = 0;
  virtual void OpenStrategyGuide() = 0;
  virtual void RegisterCutsceneList() = 0;

 protected:
  // "cheat" with the editing switch on and a Ctrl key held.
  static std::string ListParameter();
};

}  // namespace hom
