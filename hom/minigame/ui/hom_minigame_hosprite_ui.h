#pragma once
// The hidden-object list UIs that show icons instead of names. The icon UI
// (kind "ui_hosprite") shows the things to find as one row of icons in the
// list widget, or as a scrolling list of icon widgets kept in step with the
// entries, so that the icons that stay do not jump when one before them
// goes. The reverse UI (kind "ui_horeverse") serves the minigames in which
// the player puts items back: a click on an icon hands its entry to the
// minigame. The composite UI shows each entry as a row of an icon and a
// count ("x 3"); only the game's registration makes it. All three keep the
// list UI's buttons, options and waiting for found items' flights.

#include <cstdint>
#include <string>

#include "hom/minigame/ui/hom_minigame_houi.h"

namespace hom {

class HOMHOSpriteUI : public HOMHOUI {
 public:
  using HOMHOUI::HOMHOUI;

  bool ShowsItemNames() override { return false; }
  void SetLocked(bool locked) override;
  void FillScrollItem(ui::UIWidget* item, const HOListEntry& entry) override;
  void FillList(HOListEntry* entries, int32_t count, bool flag) override;
  void FillScrollList(HOListEntry* entries, int32_t count, bool flag) override;
  bool AllowsTextMode() override { return false; }

  // The display rule of the icons: false when the entry is skipped, else
  // the packed colour its icon shows in (0: invisible).
  bool ResolveIcon(const HOListEntry& entry, uint32_t& colour);
  static std::string IconNameOf(const HOListEntry& entry);

  static HOMMinigameUIBase* Create(HOMRoom* room, ui::UIWidget* panel);
};

class HOMHOReverseUI : public HOMHOSpriteUI {
 public:
  using HOMHOSpriteUI::HOMHOSpriteUI;
  ~HOMHOReverseUI() override;

  bool IsReverseList() override { return true; }
  void Activate() override;
  void Deactivate() override;
  // Hands the entry's name to the minigame (with no item).
  virtual void OnEntryClicked(const HOListEntry* entry);

  static HOMMinigameUIBase* Create(HOMRoom* room, ui::UIWidget* panel);
};

class HOMHOCompositeUI : public HOMHOUI {
 public:
  using HOMHOUI::HOMHOUI;

  void FillItemList(HOListEntry* entries, int32_t count, bool flag) override;
  bool AllowsTextMode() override { return false; }

  static HOMMinigameUIBase* Create(HOMRoom* room, ui::UIWidget* panel);
};

}  // namespace hom
