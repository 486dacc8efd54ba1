#pragma once
// What lies between a minigame and its user interface (the panel around the
// puzzle with its close, skip and reset buttons, its progress bar, the list
// of things to find): the interface the minigame talks to its UI through
// (hom::HOMMinigameUIPropertySet, every operation with a harmless default),
// the base of every minigame UI, the record of one line of an item list,
// the registry that remembers which UI is current, and the factory that
// makes a UI by its kind name. The kinds themselves register with the
// factory as they are built; a kind that is not registered gives no UI, and
// the minigame then runs without one.

#include <cstdint>
#include <string>
#include <vector>

#include "core/meta_factory.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"

namespace hom {

// One line of a list UI, filled by the minigame (FillItemList). Clear puts
// every field back to its default.
struct HOListEntry {
  enum Kind : int32_t { kNone = 0, kItem = 1, kGroup = 2 };

  void Clear() { *this = HOListEntry(); }

  // The text to show: a localisation key or the text itself.
  std::u16string text;
  // The item or group name.
  std::string name;
  // ARGB, or -1 for the default colour of the entry's state.
  int32_t color = -1;
  bool found = false;
  // Stays in single-column and scrolling lists even when found.
  bool keepShown = false;
  // For a group: the members still to find, and how many it has.
  int32_t remaining = 1;
  int32_t total = 1;
  // Chosen by the flexible UI's list modules, -1 when none.
  int32_t displayColor = -1;
  bool shown = false;
  // The found item has landed but the list is not refreshed yet.
  bool landed = false;
  int32_t kind = kNone;
  // The name string of the item (kind 1) or group (kind 2) record the entry
  // stands for: what found items and running transitions are matched by.
  const std::string* ref = nullptr;
};

// The minigame's side of its UI. A UI overrides what it cares about.
class HOMMinigameUIPropertySet {
 public:
  virtual ~HOMMinigameUIPropertySet() = default;

  // A hidden-object list UI: the minigame's refresh fills it
  // (FillItemList) instead of calling Refresh.
  virtual bool HasItemList() { return false; }
  // The UI can show minigame messages (ShowMessage).
  virtual bool ShowsMessages() { return false; }
  // The UI reports clicks on its list entries.
  virtual bool IsReverseList() { return false; }
  // False for icon lists; while true the hidden-object minigame colours the
  // entries whose item cannot be found now.
  virtual bool ShowsItemNames() { return true; }
  // The refresh of a minigame without an item list.
  virtual void Refresh() {}
  virtual void OnWon() {}
  // The UI's own skip, close and reset actions, each just before the
  // minigame acts on it.
  virtual void OnSkip() {}
  virtual void OnLeave() {}
  virtual void OnReset() {}
  // The minigame's trigger item refused a click.
  virtual void OnTriggerFailed(HOMItem* item) { (void)item; }
  virtual void FillItemList(HOListEntry* entries, int32_t count, bool flag) {
    (void)entries;
    (void)count;
    (void)flag;
  }
  // Whether an entry for the item name is on show now.
  virtual bool IsItemListed(const std::string& name) {
    (void)name;
    return true;
  }
  // Where an item's entry lies (found items fly there) and its size.
  virtual bool GetItemEntryPos(const std::string& name, math::Vec2& position) {
    (void)name;
    (void)position;
    return false;
  }
  virtual bool GetItemEntrySize(const std::string& name, math::Vec2& size) {
    (void)name;
    (void)size;
    return false;
  }
  virtual void ShowMessage(const std::u16string& text, const std::u16string& second) {
    (void)text;
    (void)second;
  }
  // Locks the UI's buttons while the minigame is busy.
  virtual void SetLocked(bool locked) { (void)locked; }
  virtual void OnItemCorrect(HOMItem* item) { (void)item; }
  virtual void OnItemWrong(HOMItem* item) { (void)item; }
  virtual void OnItemSelected(HOMItem* item) { (void)item; }
  // Brings the item's entry into view (hints).
  virtual void ScrollToItem(const std::string& name) { (void)name; }
  // A hidden item, or a member of the named group, was found.
  virtual void OnItemFound(HOMItem* item, const std::string& group) {
    (void)item;
    (void)group;
  }
  // A busy UI holds back counter refreshes.
  virtual bool IsBusy() { return false; }
  // Asked every tick: while true the finish check waits.
  virtual bool IsBlockingFinish() { return false; }
  // Asked every tick: while true the UI ticks and the minigame only pauses.
  virtual bool IsPausingMinigame() { return false; }
};

// The base of every minigame UI. It joins the current-UI registry when it
// is made and leaves it when it goes. The panel is not its own.
class HOMMinigameUIBase : public HOMMinigameUIPropertySet {
 public:
  HOMMinigameUIBase(HOMRoom* room, ui::UIWidget* panel);
  ~HOMMinigameUIBase() override;
  HOMMinigameUIBase(const HOMMinigameUIBase&) = delete;
  HOMMinigameUIBase& operator=(const HOMMinigameUIBase&) = delete;

  // Once, after the holder set the minigame and itself: finds the UI's
  // widgets in its panel.
  virtual void Init() = 0;
  // Each time the UI becomes, or is made again, the current one.
  virtual void Activate() = 0;
  // The minigame stopped: the widgets the UI drew itself go back to the UI
  // manager as panels, hidden and inactive.
  virtual void Deactivate();
  virtual void Tick(float dt);
  virtual void Render(const math::Vec2& offset, float scale);
  virtual void RenderTop(const math::Vec2& offset, float scale) {
    (void)offset;
    (void)scale;
  }
  // The active area in screen fractions, (0, 0) to (1, 1) until a UI
  // finds one.
  virtual void GetArea(math::Vec2& min, math::Vec2& max);

  HOMRoom* room;
  HOMMinigameBase* minigame = nullptr;
  HOMMinigameHolder* holder = nullptr;
  ui::UIWidget* panel;
  // Widgets the UI ticks and draws itself instead of the UI manager.
  std::vector<ui::UIWidget*> ownedWidgets;
  math::Vec2 areaMin{0.0f, 0.0f};
  math::Vec2 areaMax{1.0f, 1.0f};
  // The kind the factory made it as, and the text between the brackets.
  std::string kindName;
  std::string kindParams;
};

// Every live minigame UI, and the current one.
class MinigameUIRegistry {
 public:
  static MinigameUIRegistry& Instance();

  // The UI becomes current; with activate its Activate runs.
  void SetCurrent(HOMMinigameUIBase* ui, bool activate);
  bool IsCurrent(const HOMMinigameUIBase* ui) const { return ui && ui == current_; }
  HOMMinigameUIBase* GetCurrent() const { return current_; }
  const std::vector<HOMMinigameUIBase*>& GetAll() const { return all_; }

  // The UIs add and remove themselves; removing the current one leaves
  // none current.
  void Add(HOMMinigameUIBase* ui);
  void Remove(HOMMinigameUIBase* ui);

 private:
  std::vector<HOMMinigameUIBase*> all_;
  HOMMinigameUIBase* current_ = nullptr;
};

// The UI kinds by name, ignoring case.
class HOMMinigameUIFactory {
 public:
  using Registry = num::MetaFactory2<HOMMinigameUIBase, HOMRoom*, ui::UIWidget*>;
  using MINIGAMEUI_FUNC = Registry::MetaData;
  using Creator = Registry::Creator;

  // Built on first use with the framework's kinds built so far.
  static HOMMinigameUIFactory& Instance();

  // An empty name is ignored; a present name takes the creator only with
  // replace. False when nothing changed.
  bool Add(const std::string& name, Creator creator, bool replace);
  // "kind[params]": the kind's UI for the room and panel with its kind
  // name and parameters set, initialised at once with initNow; null for an
  // empty or unknown kind (nothing logged).
  HOMMinigameUIBase* Create(const std::string& kind, HOMRoom* room, ui::UIWidget* panel, bool initNow);
  const Registry& GetKinds() const { return kinds_; }

 private:
  HOMMinigameUIFactory();
  Registry kinds_;
};

}  // namespace hom
