#pragma once
// A minigame UI put together from small modules instead of one fixed class:
// each module (close, reset, skip and leave buttons, a progress bar, a
// counter, a message line, a zoom layer, an inventory strip, one kind of
// hidden-object list) drives one feature of the minigame's panel. The UI is
// a minigame UI like any other; it hands each call of the minigame's side
// to its modules by fixed rules. Modules are made by name through the
// module factory, so data and the game choose them; the game registers
// kinds of its own into the same factory.

#include <cstdint>
#include <string>
#include <vector>

#include "core/meta_factory.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_ui.h"

namespace ui {
class UIWidget;
}

namespace hom {

class HOMMinigameFlexUI;

// One feature of a flexible UI. It answers the minigame's side of the UI
// (every operation harmless until overridden) and has a life of its own
// inside the UI: Init when added, Activate and Deactivate paired by the
// active flag, Release just before it goes.
class HOMFlexUIModule : public HOMMinigameUIPropertySet {
 public:
  explicit HOMFlexUIModule(HOMMinigameFlexUI* ownerUI) : owner(ownerUI) {}
  ~HOMFlexUIModule() override = default;
  HOMFlexUIModule(const HOMFlexUIModule&) = delete;
  HOMFlexUIModule& operator=(const HOMFlexUIModule&) = delete;

  // A UI holds at most one module of each group other than 0: 1 for the
  // hidden-object lists, 2 for the inventory strips, 3 for the message line.
  virtual int32_t GetGroup() { return 0; }
  // Finds and claims the module's widgets in the panel.
  virtual void Init(ui::UIWidget* panel) { (void)panel; }
  virtual void Release() {}
  virtual void Activate() {}
  virtual void Deactivate() {}
  // Narrows the UI's active area (screen fractions, both corners in/out).
  virtual void ClipArea(math::Vec2& min, math::Vec2& max) {
    (void)min;
    (void)max;
  }
  virtual void Tick(float dt) { (void)dt; }
  virtual void Render(const math::Vec2& offset, float alpha) {
    (void)offset;
    (void)alpha;
  }
  virtual void RenderTop(const math::Vec2& offset, float alpha) {
    (void)offset;
    (void)alpha;
  }

  HOMMinigameFlexUI* owner;
  // The text between the brackets of the name the module was made from.
  std::string parameter;
  bool active = false;
};

// The module kinds by name, ignoring case.
class HOMFlexUIModuleFactory {
 public:
  using Registry = num::MetaFactory1<HOMFlexUIModule, HOMMinigameFlexUI*>;
  using Creator = Registry::Creator;

  // Built on first use with the framework's module kinds.
  static HOMFlexUIModuleFactory& Instance();

  // An empty name is ignored; a present name takes the creator only with
  // replace. False when nothing changed.
  bool Add(const std::string& name, Creator creator, bool replace);
  // "kind[parameter]": a new module of the kind (the caller owns it) with
  // its parameter set; null for an empty or unknown kind (nothing logged).
  HOMFlexUIModule* Create(const std::string& name, HOMMinigameFlexUI* owner) const;
  const Registry& GetKinds() const { return kinds_; }

 private:
  HOMFlexUIModuleFactory();
  Registry kinds_;
};

class HOMMinigameFlexUI : public HOMMinigameUIBase {
 public:
  HOMMinigameFlexUI(HOMRoom* room, ui::UIWidget* panel);
  ~HOMMinigameFlexUI() override;

  // Takes the module on success only: false for null, a module already
  // held, or a second module of a used group (logged).
  bool AddModule(HOMFlexUIModule* module);
  // Makes the module through the factory and adds it; a refused module is
  // deleted.
  bool AddModuleByName(const std::string& name);
  // Deactivates, releases and deletes a held module; others are left alone.
  void RemoveModule(HOMFlexUIModule* module);
  void RemoveAllModules();
  const std::vector<HOMFlexUIModule*>& GetModules() const { return modules_; }

  // Modules pass every widget they take through here, so that the others
  // leave it alone. Gives the widget back.
  ui::UIWidget* ClaimWidget(ui::UIWidget* widget);
  // With relatives also true for an ancestor or a descendant of a claimed
  // widget.
  bool IsWidgetClaimed(const ui::UIWidget* widget, bool includeRelatives) const;

  // What a subclass supplies: the modules (from Init), and what happens
  // first on Activate and last on Deactivate.
  virtual void InitFromData() = 0;
  virtual void OnActivate() = 0;
  virtual void OnDeactivate() = 0;

  // ---- the minigame's side, handed on to the modules
  bool HasItemList() override { return hasItemList; }
  bool ShowsMessages() override { return showsMessages; }
  bool IsReverseList() override { return isReverseList; }
  bool ShowsItemNames() override { return showsItemNames; }
  void Refresh() override;
  void OnWon() override;
  void OnSkip() override;
  void OnLeave() override;
  void OnReset() override;
  void OnTriggerFailed(HOMItem* item) override;
  void FillItemList(HOListEntry* entries, int32_t count, bool flag) override;
  bool IsItemListed(const std::string& name) override;
  bool GetItemEntryPos(const std::string& name, math::Vec2& position) override;
  bool GetItemEntrySize(const std::string& name, math::Vec2& size) override;
  void ShowMessage(const std::u16string& text, const std::u16string& second) override;
  void SetLocked(bool locked) override;
  void OnItemCorrect(HOMItem* item) override;
  void OnItemWrong(HOMItem* item) override;
  void OnItemSelected(HOMItem* item) override;
  void ScrollToItem(const std::string& name) override;
  void OnItemFound(HOMItem* item, const std::string& group) override;
  bool IsBusy() override;
  bool IsBlockingFinish() override;
  bool IsPausingMinigame() override;

  // ---- the UI's life
  void Init() override { InitFromData(); }
  void Activate() override;
  // The modules' Deactivate, then OnDeactivate; the widgets stay where
  // they are.
  void Deactivate() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  void RenderTop(const math::Vec2& offset, float scale) override;

  // Asked once, as each module is added.
  bool hasItemList = false;
  bool showsMessages = false;
  bool isReverseList = false;
  bool showsItemNames = true;

 private:
  std::vector<HOMFlexUIModule*> modules_;
  std::vector<ui::UIWidget*> claimed_;
};

}  // namespace hom
