#pragma once
// HOMPopupManager: the single stack of overlay screens every in-game screen
// goes through, and the framework's front to the engine popup manager. It
// owns the overlays added to it, opens them with their open animation and
// background, ticks them from the top down (a modal overlay leaves those
// below it idle), routes keys, clicks, moves and hint requests to them
// top-down, draws them bottom-up, closes them with their close animation
// and deletes them when they are done. Beside the overlays it keeps a
// registry of engine popups by name with open, close and per-frame
// callbacks, counts the engine popups that are up, and offers the stock
// message and Yes/No boxes with texts in UTF-8.
//
// Index 0 of the overlay list is the front: it gets input first and is
// drawn last.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/input_keyboard.h"
#include "core/named_set.h"
#include "core/notify_event.h"
#include "core/vec.h"
#include "gameflow/ui_popup_manager.h"

namespace hom {
class HOMOverlay;
}

class HOMPopupManager {
 public:
  using Callback = void (*)(gameflow::UIPopup* popup, void* value);
  // Hint answers.
  enum HintAnswer : int32_t { kHintNone = 0, kHintShown = 1, kHintElsewhere = 2, kHintBusy = 3 };

  struct POPUP_DATA {
    std::string name;
    gameflow::UIPopup* popup = nullptr;
    Callback tick = nullptr;
    Callback open = nullptr;
    Callback close = nullptr;
    void* value = nullptr;
  };
  struct OverlayEntry {
    hom::HOMOverlay* overlay = nullptr;
    std::string openAnim;
    std::string closeAnim;
    std::string background;
  };
  struct OverlayRequest : OverlayEntry {
    bool front = false;
    bool addedFired = false;
  };

  static HOMPopupManager& Instance();
  // Deletes the one instance (process exit, and tests).
  static void Destroy();
  static bool Exists();
  ~HOMPopupManager();
  HOMPopupManager(const HOMPopupManager&) = delete;
  HOMPopupManager& operator=(const HOMPopupManager&) = delete;

  // --- Overlays -------------------------------------------------------------------
  // The manager takes the overlay; it enters the list on a later tick.
  void AddOverlay(hom::HOMOverlay* overlay, bool front, const std::string& openAnim, const std::string& closeAnim,
                  const std::string& background);
  void CloseOverlay(hom::HOMOverlay* overlay);
  void CloseAll(bool animated);
  hom::HOMOverlay* FindOverlay(const std::string& name, int32_t type = -1, const hom::HOMOverlay* skip = nullptr) const;
  bool IsOverlayOpen(const std::string& name, bool onlyOpen) const;
  // An overlay of the name (empty: any) and type (-1: any) was added and
  // waits to enter the list.
  bool IsOverlayQueued(const std::string& name, int32_t type = -1) const;
  bool HasOverlayOfTypes(const std::vector<int32_t>& types, const hom::HOMOverlay* skip) const;
  bool HasOverlayOfTypeMask(uint32_t mask, const hom::HOMOverlay* skip) const;
  bool IsBlocked(bool countNow) const;
  bool IsAnimating() const;
  // An overlay that is not finished answers IsModal.
  bool HasModalOverlay() const;
  bool NoPopupsShown() const { return visibleEnginePopups_ <= 0; }
  bool IsSceneVisible() const;
  bool AllAllowHUD() const;
  bool AllShowHUD() const;
  bool AllKeepRoomActive() const;
  bool IsHoldingScripts() const;
  void* GetInputTarget() const;
  void Tick(float dt);
  void Render(const math::Vec2& position, const math::Vec2& scale);
  void RenderOverlay(const math::Vec2& position, const math::Vec2& scale);
  void RenderTop(const math::Vec2& position, const math::Vec2& scale);
  void DebugDump() const;

  // --- Input (true: consumed) -----------------------------------------------------
  bool OnKey(const input::KeyState& key);
  bool OnClick(const math::Vec2& position, bool alternate);
  bool OnPointerClick(int32_t index, const math::Vec2& position, bool alternate);
  bool OnUIClick(const math::Vec2& position, bool alternate);
  bool OnMouseMove(float x, float y);
  // A hint answer (HintAnswer).
  int32_t OnHint(int32_t value);
  bool OnSparkle();

  // --- Engine popups and message boxes -------------------------------------------
  gameflow::UIPopup* RegisterPopup(const std::string& path, Callback tick, Callback open, Callback close,
                                   void* value);
  gameflow::UIPopup* OpenPopup(const std::string& name, bool instant, bool front);
  bool ClosePopup(const std::string& name, bool instant);
  gameflow::UIPopup* FindPopup(const std::string& name) const;
  gameflow::UIPopup* ShowMessage(const std::string& title, const std::string& text, const std::u16string& okText,
                                 void* value, Callback result, bool instant = false, bool front = true);
  gameflow::UIPopup* ShowMessageW(const std::u16string& title, const std::u16string& text,
                                  const std::u16string& okText, void* value, Callback result, bool instant = false,
                                  bool front = true);
  gameflow::UIPopup* ShowYesNo(const std::string& question, void* owner, Callback yes, Callback no,
                               const std::u16string& yesText = u"YES_TXT", const std::u16string& noText = u"NO_TXT");
  gameflow::UIPopup* ShowYesNoW(const std::u16string& question, void* owner, Callback yes, Callback no,
                                const std::u16string& yesText = u"YES_TXT",
                                const std::u16string& noText = u"NO_TXT");

  // --- What the tests and the debug views read ----------------------------------------
  const std::vector<OverlayEntry>& GetOverlays() const { return overlays_; }
  size_t QueuedCount() const { return queue_.size(); }
  size_t KeptCount() const { return kept_.size(); }
  int32_t GetOverlayCount() const { return overlayCount_; }
  int32_t GetActiveCount() const { return activeCount_; }
  bool IsAnimatingFlag() const { return animating_; }
  int32_t GetVisibleEnginePopups() const { return visibleEnginePopups_; }
  int32_t GetShownRegistered() const { return shownRegistered_; }
  int32_t GetShownModal() const { return shownModal_; }
  int32_t GetBlockingEnginePopups() const { return blockingEnginePopups_; }
  const std::vector<POPUP_DATA*>& GetRegistered() const { return registered_; }
  // The top overlay that is open and not finished, or null.
  hom::HOMOverlay* TopOpenOverlay() const;

  num::NotifyEvent<hom::HOMOverlay> OnOverlayAdded;
  num::NotifyEvent<hom::HOMOverlay> OnOverlayOpened;
  num::NotifyEvent<hom::HOMOverlay> OnOverlayClosing;
  num::NotifyEvent<hom::HOMOverlay> OnOverlayClosed;

 private:
  HOMPopupManager();
  static void OnEnginePopupShown(gameflow::UIPopup* popup, void* owner, intptr_t value);
  bool Insert(const OverlayRequest& request);
  void OpenEntry(OverlayEntry& entry);
  void DeleteClosedInTick();
  void CountEngine();
  void CountRegistered(bool callTicks);
  template <class Ask>
  int32_t Route(bool click, bool hint, Ask ask);

  int32_t visibleEnginePopups_ = 0;
  int32_t shownRegistered_ = 0;
  int32_t shownModal_ = 0;
  int32_t blockingEnginePopups_ = 0;
  int32_t overlayCount_ = 0;
  int32_t activeCount_ = 0;
  bool animating_ = false;
  bool popupsChanged_ = false;
  num::NamedSet<POPUP_DATA*> registry_{false, true, false};
  std::vector<POPUP_DATA*> registered_;
  std::vector<OverlayEntry> overlays_;
  std::deque<OverlayRequest> queue_;
  std::vector<hom::HOMOverlay*> kept_;
  // While the overlays tick, one of them may close them all (a won
  // minigame's actions starting a chapter in another room): they are
  // finished at once but deleted once the tick has left them.
  bool ticking_ = false;
  std::vector<hom::HOMOverlay*> closedInTick_;
};
