#pragma once
// The hidden-object list UI (kind "ui_ho"): the panel's list of things to
// find, on top of the plain minigame UI's buttons. One class serves three
// presentations, chosen at each activation from the panel's widgets and the
// minigame's options: a list widget of rows and columns ("ho_list"), a
// scrolling list of item widgets ("ho_scrolllist"), or one text block with
// the names joined by a separator ("ho_text"). Found entries grey out or
// leave the list; while a found item is still flying towards its entry the
// entry is held back as not found, and the list is filled again once every
// item transition has ended. A short effect plays over the cell of the
// entry found last, a scrolling list scrolls on to the next entry still to
// find, and full-screen minigames get a leave button ("ho_leave").
//
// The entries handed to FillItemList are copied: the widgets' cells point
// at the UI's own copies, which stay put until the next fill.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/minigame/ui/hom_minigame_genui.h"
#include "ui/ui_sprite.h"

namespace ui {
class UIListWidget;
class UIScrollList;
struct ListCell;
}  // namespace ui

namespace hom {

class HOMItemTransition;

class HOMHOUI : public HOMGenUI {
 public:
  // How the list shows at the moment (chosen at each activation).
  enum Presentation : int32_t { kNoList = 0, kList = 1, kScroll = 2, kText = 3 };

  HOMHOUI(HOMRoom* room, ui::UIWidget* panel);
  ~HOMHOUI() override;

  bool HasItemList() override { return true; }
  void FillItemList(HOListEntry* entries, int32_t count, bool flag) override;
  bool IsItemListed(const std::string& name) override;
  bool GetItemEntryPos(const std::string& name, math::Vec2& position) override;
  void ScrollToItem(const std::string& name) override;
  void OnItemFound(HOMItem* item, const std::string& group) override;
  void Init() override;
  void Activate() override;
  void Deactivate() override;
  void Tick(float dt) override;

  // The game's UI waits for the found items' flights before it lists them
  // as found.
  virtual bool WaitsForTransitions() { return false; }
  virtual bool UsesWideRows() { return false; }
  virtual void OnLeaveClicked();
  virtual float GetScrollDelay() { return 2.0f; }
  // The transition manager's finished event: asks the minigame for a new
  // fill when this UI waits for transitions.
  virtual void RefreshFromGame();
  virtual bool IsEntryShown(const HOListEntry& entry) {
    (void)entry;
    return true;
  }
  virtual void TickScroll(float dt);
  virtual void FillScrollItem(ui::UIWidget* item, const HOListEntry& entry);
  virtual void FillList(HOListEntry* entries, int32_t count, bool flag);
  virtual void FillScrollList(HOListEntry* entries, int32_t count, bool flag);
  virtual void FillText(HOListEntry* entries, int32_t count, bool flag);
  virtual bool AllowsTextMode() { return true; }
  virtual bool ForcesScrollList() { return false; }

  // Whether the found effect draws over the cell, and where: centred in
  // it at the list's scale.
  bool PlaceFoundFX(const ui::ListCell* cell, const math::Vec2& position, const math::Vec2& size);
  // The minigame a leave click asks: a full-screen hidden-object minigame
  // opened right after this one, else this one while it may still leave;
  // null when none.
  HOMMinigameBase* GetLeaveTarget();
  Presentation GetPresentation() const { return presentation_; }
  // Packed ARGB of the entry as shown, found or not.
  static uint32_t EntryColour(const HOListEntry& entry, bool shownFound);

  static HOMMinigameUIBase* Create(HOMRoom* room, ui::UIWidget* panel);

  ui::UIListWidget* listWidget = nullptr;
  ui::UIScrollList* scrollList = nullptr;
  ui::UIWidget* textWidget = nullptr;
  ui::UIWidget* leaveButton = nullptr;
  // Only kind and ref are used: the item or group found last.
  HOListEntry lastFound;
  ui::UISprite foundFX;
  math::Counter foundFXTimer{1.0f, -1.0f};
  std::string listTextStyle;
  std::string fontOption;
  bool relayout = true;
  bool showFound = false;
  int32_t maxEntries = 0;
  int32_t panelColumns = -1;
  bool waitTransitions = false;
  std::vector<std::string> inFlight;
  float scrollDelay = 0.0f;
  std::u16string separator;
  math::Vec2 textBoxSize{0.0f, 0.0f};
  // The rows the last list layout counted.
  int32_t layoutRows = 0;

 protected:
  // The display rule shared by the presentations: false when the entry is
  // skipped; shownFound tells whether it shows as found.
  bool ResolveEntry(const HOListEntry& entry, bool keepsShown, bool& shownFound);
  // An item transition runs for the entry (by its name, its item or group
  // record, or the item).
  static bool IsEntryInFlight(const HOListEntry& entry);
  bool IsInFlightName(const std::string& name) const;
  void NoteInFlight(const std::string& name);
  // The UI's copy of the entry at index (made on first use; kept at the same
  // address for later fills).
  HOListEntry* CopyEntry(int32_t index, const HOListEntry& entry);
  // The text an entry shows: its translation, else the text itself.
  static std::u16string LocalisedText(const std::u16string& text);
  void SetColumnCount(int32_t columns);
  void BindLeaveButton(bool bind);
  // A game's panel names its list widgets otherwise: the ones given (null
  // leaves that presentation out) take the place of what Init found.
  void UseListWidgets(ui::UIListWidget* list, ui::UIScrollList* scroll, ui::UIWidget* text);
  // The UI's copies of the entries.
  std::vector<std::unique_ptr<HOListEntry>> copies_;
  Presentation presentation_ = kNoList;

 private:
  static void OnTransitionFinished(HOMItemTransition* transition, void* owner, intptr_t value);
  static void DrawFoundFX(ui::ListCell* cell, const math::Vec2& position, const math::Vec2& size,
                          ui::UIListWidget* list, void* user);
  static void OnScrollFill(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* user);
  // The widgets Init found; an activation picks its presentation among them.
  ui::UIListWidget* foundList_ = nullptr;
  ui::UIScrollList* foundScroll_ = nullptr;
  ui::UIWidget* foundText_ = nullptr;
  bool fontApplied_ = false;
  int32_t shownCount_ = 0;
};

}  // namespace hom
