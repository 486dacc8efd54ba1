#pragma once
// Game popups: the framework's and the game's own popups (pause, difficulty,
// collectibles, story summary, prompts, bonus panels ...). Each is a
// subclass of hom::HOMUIPopup that loads its panel from "ui/<name>.ui", sets
// its widgets up once, decides in its own code whether and how to show, and
// is opened by name from anywhere through the registry
// hom::HOMPopupContainer. A game popup sits on an engine popup and is opened
// and closed through the popup manager, which calls its open, close and
// tick hooks. The registry also queues show requests for a popup that is
// already up, when the popup asks for it.

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "core/named_set.h"

namespace gameflow {
class UIPopup;
}
namespace ui {
class UIWidget;
}

namespace hom {

class HOMUIPopup {
 public:
  HOMUIPopup() = default;
  virtual ~HOMUIPopup();
  HOMUIPopup(const HOMUIPopup&) = delete;
  HOMUIPopup& operator=(const HOMUIPopup&) = delete;

  virtual std::string GetName() = 0;
  virtual std::string GetCloseButtonName() { return "close_btn"; }
  virtual bool ShowsInstantly() { return false; }
  virtual bool HidesInstantly() { return false; }
  virtual bool ShowsInFront() { return false; }
  // A show request that arrives while the popup is shown waits until it closed.
  virtual bool QueuesWhileShown() { return false; }
  virtual bool NameIsPath() { return false; }
  virtual bool CountsAsOpen() { return false; }
  // Escape and the dimmer may close it.
  virtual bool IsClosable() { return true; }
  virtual void Show(const std::string& text, int32_t value);
  virtual void Hide();
  virtual void ClearShown() { shown = false; }
  virtual gameflow::UIPopup* LoadPanel();
  virtual void OnSetup(ui::UIWidget* panel) = 0;
  // Fills the panel; whether the popup is to be opened.
  virtual bool OnShow(const std::string& text, int32_t value) = 0;
  virtual void OnOpen() {}
  virtual void OnClose();
  // Each frame while it is the top visible engine popup and its panel does not move.
  virtual void Tick(float dt) { (void)dt; }
  virtual void OnHidden() {}

  // The registry's set-up of a newly added popup.
  void Setup();

  gameflow::UIPopup* enginePopup = nullptr;
  ui::UIWidget* panel = nullptr;
  ui::UIWidget* closeWidget = nullptr;
  bool shown = false;

 private:
  static void OnEngineHidden(gameflow::UIPopup* popup, void* owner, intptr_t value);
  bool subscribed_ = false;
};

class HOMPopupContainer {
 public:
  struct HOMPopupSet {
    explicit HOMPopupSet(HOMUIPopup* p) : popup(p) {}
    ~HOMPopupSet() { delete popup; }
    HOMPopupSet(const HOMPopupSet&) = delete;
    HOMPopupSet& operator=(const HOMPopupSet&) = delete;
    HOMUIPopup* popup;
    std::deque<std::pair<std::string, int32_t>> waiting;
  };

  static HOMPopupContainer& Instance();
  static bool Exists();
  // Deletes the registry and its popups (process exit, and tests).
  static void Destroy();
  ~HOMPopupContainer() = default;
  HOMPopupContainer(const HOMPopupContainer&) = delete;
  HOMPopupContainer& operator=(const HOMPopupContainer&) = delete;

  // Registers and sets up the popup; a name already taken leaves the caller owning it.
  void AddPopup(HOMUIPopup* popup);
  void ShowPopup(const std::string& name, const std::string& text = "", int32_t value = 0);
  void ClearShownFlags();
  HOMPopupSet* Find(const std::string& name) const { return set_.Find(name); }
  int Count() const { return set_.Count(); }

 private:
  HOMPopupContainer() = default;
  static void ClearShownAtShutdown();
  num::NamedSet<HOMPopupSet*> set_{true, true, false};
};

}  // namespace hom
