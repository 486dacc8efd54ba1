/*
 * Runs the overlay stack, a vector with the topmost overlay at index 0, beside the engine's own
 * popups. AddOverlay just queues a request; a Tick with dt above zero ticks the stack, removes
 * what is finished and then inserts from the queue. Closing is a request to the overlay: its
 * finished flag is what gets it removed. Input walks the stack from the top through Route, while
 * Render draws from the bottom up. Counts of engine popups, renewed by Tick and raised by
 * OpenPopup, decide whether the overlays are blocked.
 */
#include "hom/overlay/hom_popup_manager.h"

#include <algorithm>

#include "app/game_application.h"
#include "app/window_cursor.h"
#include "base/log.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "gameflow/game_state.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_ui_popup.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

HOMPopupManager* gInstance = nullptr;
bool gAtExitSet = false;

gameflow::UIPopupManager& Engine() { return gameflow::UIPopupManager::Instance(); }

bool ShuttingDown() {
  GameApp* app = GameApp::Instance();
  return app && app->IsShuttingDown();
}

// An overlay that waits in the stack unopened is live too; callers that need an open one test
// opened as well.
bool Live(const hom::HOMOverlay* o) { return o && !o->finished; }

}  // namespace

HOMPopupManager& HOMPopupManager::Instance() {
  if (!gInstance) {
    gInstance = new HOMPopupManager();
    if (!gAtExitSet) {
      // Destroy clears gInstance, so a later Instance call can build a second manager; the flag
      // keeps the exit handler from being registered again.
      gAtExitSet = true;
      std::atexit(&HOMPopupManager::Destroy);
    }
  }
  return *gInstance;
}

void HOMPopupManager::Destroy() {
  delete gInstance;
  gInstance = nullptr;
}

bool HOMPopupManager::Exists() { return gInstance != nullptr; }

// The manager passes itself along, and the static handler gets it back as its owner argument.
HOMPopupManager::HOMPopupManager() { Engine().OnPopupShown.Subscribe(this, &HOMPopupManager::OnEnginePopupShown); }

HOMPopupManager::~HOMPopupManager() {
  // Done first, so that no popup event reaches a manager whose lists are being freed.
  Engine().OnPopupShown.Unsubscribe(this);
  // The queued requests, the kept overlays and the registry records go too:
  // nothing else owns them.
  for (OverlayEntry& e : overlays_) delete e.overlay;
  overlays_.clear();
  for (OverlayRequest& r : queue_) delete r.overlay;
  queue_.clear();
  for (hom::HOMOverlay* o : kept_) delete o;
  kept_.clear();
  for (POPUP_DATA* d : registered_) delete d;
  registered_.clear();
}

// ------------------------------------------------------------------ overlays

void HOMPopupManager::AddOverlay(hom::HOMOverlay* overlay, bool front, const std::string& openAnim,
                                 const std::string& closeAnim, const std::string& background) {
  if (!overlay) return;
  OverlayRequest r;
  r.overlay = overlay;
  r.openAnim = openAnim;
  r.closeAnim = closeAnim;
  r.background = background;
  r.front = front;
  // The event fires below, so Insert must not fire it again for this request.
  r.addedFired = true;
  queue_.push_back(r);
  ++overlayCount_;
  // A front overlay opens as soon as it is inserted, so it counts as active ahead of the next
  // tick, which counts afresh.
  if (front) ++activeCount_;
  OnOverlayAdded.Fire(overlay);
}

void HOMPopupManager::CloseOverlay(hom::HOMOverlay* overlay) {
  if (!overlay) return;
  OnOverlayClosing.Fire(overlay);
  // Closes with an empty animation name; the closing animation stored with the entry is used by
  // Tick and CloseAll instead.
  overlay->Close("");
}

void HOMPopupManager::OpenEntry(OverlayEntry& entry) {
  OnOverlayOpened.Fire(entry.overlay);
  entry.overlay->Open(entry.openAnim, entry.background);
}

// Returns false when other overlays must close first. The request then stays in the queue and is
// tried again on each later tick that reaches the queue, until no live overlay stands in its way.
bool HOMPopupManager::Insert(const OverlayRequest& request) {
  hom::HOMOverlay* added = request.overlay;
  const bool all = added->ClosesAllOthers();
  if ((all || added->ClosesSameType()) && !overlays_.empty()) {
    bool met = false;
    for (size_t i = 0; i < overlays_.size(); ++i) {
      hom::HOMOverlay* o = overlays_[i].overlay;
      if (!Live(o) || !(all || o->type == added->type)) continue;
      met = true;
      // An open overlay gets to close itself; one that was never opened has nothing to play and is
      // marked finished directly.
      if (o->opened)
        CloseOverlay(o);
      else
        o->finished = true;
    }
    if (met) return false;
  }
  OverlayEntry entry = request;
  if (!request.addedFired) OnOverlayAdded.Fire(added);
  if (request.front) {
    overlays_.insert(overlays_.begin(), entry);
    OpenEntry(overlays_.front());
  } else {
    overlays_.push_back(entry);
    // At the back an overlay opens now if it is alone or keeps running. Otherwise Tick opens it
    // once nothing modal above holds it back.
    if (added->KeepsRunning() || overlays_.size() == 1) OpenEntry(overlays_.back());
  }
  return true;
}

void HOMPopupManager::CountEngine() {
  int32_t modeless = 0;
  visibleEnginePopups_ = Engine().CountVisible(true, &modeless);
  // Three visible popups of which one is modeless leave two that block.
  blockingEnginePopups_ = visibleEnginePopups_ - modeless;
}

void HOMPopupManager::CountRegistered(bool callTicks) {
  shownRegistered_ = 0;
  shownModal_ = 0;
  gameflow::UIPopup* top = callTicks ? Engine().TopVisiblePopup() : nullptr;
  for (POPUP_DATA* d : registered_) {
    if (!d->popup || !d->popup->IsShown()) continue;
    ++shownRegistered_;
    if (d->popup->countsAsOpen) ++shownModal_;
    // The tick callback runs for the topmost visible popup, and not while its panel has movers.
    // Recounts pass callTicks false so that the callback does not run twice in a frame.
    if (callTicks && d->tick && !d->popup->panel->HasMovers() && d->popup == top) d->tick(d->popup, d->value);
  }
}

void HOMPopupManager::Tick(float dt) {
  // With dt 0 nothing is opened, ticked or taken from the queue: the overlays are refreshed, the
  // order is updated and the engine popups are counted.
  const bool running = dt > 0.0f;
  // Set by OnEnginePopupShown when a popup appears during this tick, which calls for the recount
  // after the loop.
  popupsChanged_ = false;
  if (running) CountRegistered(true);
  CountEngine();
  const bool engineBlocked = blockingEnginePopups_ > 0;
  if (engineBlocked) {
    if (WindowCursorManager* cursors = WindowCursorManager::Instance()) cursors->RequestDefaultCursor(false, false);
  }

  activeCount_ = 0;
  animating_ = false;
  bool modalAbove = false, exclusiveTicked = false;
  std::vector<hom::HOMOverlay*> toFront;
  // While this is set, CloseAll marks overlays finished but does not erase them, and AddOverlay
  // touches just the queue, so the entry reference in the loop stays valid.
  ticking_ = true;
  for (size_t i = 0; i < overlays_.size(); ++i) {
    OverlayEntry& e = overlays_[i];
    hom::HOMOverlay* o = e.overlay;
    if (o->finished || !o->drawn) continue;
    // With a modal dialog at index 0, an idle minigame at index 1 is merely refreshed, but one
    // that is animating, closing or keeps running is ticked. A blocking engine popup stops both
    // unless they update under popups.
    if (running && (!engineBlocked || o->UpdatesUnderPopup()) && (!modalAbove || o->IsBusy())) {
      if (!o->opened) OpenEntry(e);
      o->Tick(dt);
      ++activeCount_;
      if (o->ClosesAllOthers()) exclusiveTicked = true;
      // Read after the overlay's own tick, so a request made in that tick is acted on in the same
      // frame. It waits while the overlay animates or refuses to close.
      if (o->closeRequested) {
        if (o->CanClose() && !o->finished && !o->IsAnimating()) {
          OnOverlayClosing.Fire(o);
          o->Close(e.closeAnim);
        }
      } else if (o->StaysOnTop()) {
        toFront.push_back(o);
      }
      // Set after the overlay itself was handled, so it affects the ones below it.
      if (o->IsModal()) modalAbove = true;
      if (o->IsAnimating()) animating_ = true;
    } else {
      o->Refresh();
      if (o->StaysOnTop()) toFront.push_back(o);
    }
  }
  ticking_ = false;
  // Moved after the loop, since erasing and inserting there would shift the entries being walked.
  for (hom::HOMOverlay* o : toFront) {
    auto it = std::find_if(overlays_.begin(), overlays_.end(), [o](const OverlayEntry& e) { return e.overlay == o; });
    if (it == overlays_.end() || it == overlays_.begin()) continue;
    OverlayEntry moved = *it;
    overlays_.erase(it);
    overlays_.insert(overlays_.begin(), moved);
  }
  // Must follow the loop: the overlay that called CloseAll was still running its Tick until then.
  DeleteClosedInTick();
  if (popupsChanged_) {
    popupsChanged_ = false;
    CountEngine();
    CountRegistered(false);
  }
  if (!running) return;

  // Going backwards keeps the remaining indices valid after an erase.
  for (size_t i = overlays_.size(); i-- > 0;) {
    hom::HOMOverlay* o = overlays_[i].overlay;
    if (!o->finished) continue;
    OnOverlayClosed.Fire(o);
    if (o->DeleteOnClose())
      delete o;
    else
      kept_.push_back(o);
    overlays_.erase(overlays_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // While an overlay that closes all others was ticked, queued requests wait, as inserting one
  // would put it beside that overlay.
  if (!exclusiveTicked) {
    for (auto it = queue_.begin(); it != queue_.end();) {
      const bool exclusive = it->overlay->ClosesAllOthers();
      if (Insert(*it)) {
        it = queue_.erase(it);
        // The rest of the queue waits behind the exclusive overlay just inserted.
        if (exclusive) break;
      } else {
        ++it;
      }
    }
  }
  overlayCount_ = static_cast<int32_t>(overlays_.size());
  // Overlays that asked not to be deleted are asked again on each running tick and go once they
  // agree.
  for (size_t i = kept_.size(); i-- > 0;) {
    if (!kept_[i]->DeleteOnClose()) continue;
    delete kept_[i];
    kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Animated, the open overlays start closing and later ticks remove them. Otherwise the whole stack
// is gone on return, or at the end of the tick when called from inside one.
void HOMPopupManager::CloseAll(bool animated) {
  if (animated)
    for (POPUP_DATA* d : registered_)
      if (d->popup && d->popup->IsShown() && d->close) d->close(d->popup, d->value);
  Engine().HideAll(animated);
  if (!animated && hom::HOMPopupContainer::Exists()) hom::HOMPopupContainer::Instance().ClearShownFlags();
  const bool quitting = ShuttingDown();
  for (OverlayEntry& e : overlays_) {
    if (!e.overlay->opened || e.overlay->IsAnimating()) continue;
    if (animated) OnOverlayClosing.Fire(e.overlay);
    // During shutdown the animation name is left empty.
    e.overlay->Close(quitting ? std::string() : e.closeAnim);
  }
  if (animated) return;
  if (ticking_) {
    // The overlay that asked is still in its own tick: finished now, its
    // deletion waits until the tick is over.
    for (OverlayEntry& e : overlays_) {
      e.overlay->finished = true;
      // CloseAll may be called more than once in a tick, so an overlay already listed is not added
      // again.
      if (std::find(closedInTick_.begin(), closedInTick_.end(), e.overlay) == closedInTick_.end())
        closedInTick_.push_back(e.overlay);
    }
    return;
  }
  for (OverlayEntry& e : overlays_) {
    OnOverlayClosed.Fire(e.overlay);
    delete e.overlay;
    // Handlers called for the next entries may search the stack; the lookups that go through Live
    // pass over a null entry.
    e.overlay = nullptr;
  }
  overlays_.clear();
  // Queued requests survive and are inserted by a later tick.
  overlayCount_ = static_cast<int32_t>(queue_.size());
}

void HOMPopupManager::DeleteClosedInTick() {
  std::vector<hom::HOMOverlay*> closed;
  // Taken out of the member first, so that handlers called below do not change the list being
  // walked.
  closed.swap(closedInTick_);
  for (hom::HOMOverlay* o : closed) {
    auto it = std::find_if(overlays_.begin(), overlays_.end(), [o](const OverlayEntry& e) { return e.overlay == o; });
    // The pointer is compared by address before it is used, so an overlay that has already left
    // the stack is skipped. DeleteOnClose is not asked on this path.
    if (it == overlays_.end()) continue;
    overlays_.erase(it);
    OnOverlayClosed.Fire(o);
    delete o;
  }
}

// Type -1 matches every type and an empty name every name. The topmost live match is returned,
// opened or not.
hom::HOMOverlay* HOMPopupManager::FindOverlay(const std::string& name, int32_t type,
                                              const hom::HOMOverlay* skip) const {
  for (const OverlayEntry& e : overlays_) {
    const hom::HOMOverlay* o = e.overlay;
    if (!Live(o) || o == skip) continue;
    if (type != -1 && o->type != type) continue;
    if (!name.empty() && !util::EqualsNoCase(o->GetName(), name)) continue;
    return e.overlay;
  }
  return nullptr;
}

bool HOMPopupManager::IsOverlayOpen(const std::string& name, bool onlyOpen) const {
  for (const OverlayEntry& e : overlays_)
    if (Live(e.overlay) && (!onlyOpen || e.overlay->opened) && util::EqualsNoCase(e.overlay->GetName(), name))
      return true;
  return false;
}

bool HOMPopupManager::IsOverlayQueued(const std::string& name, int32_t type) const {
  for (const OverlayRequest& r : queue_) {
    if (!r.overlay || (type != -1 && r.overlay->type != type)) continue;
    if (name.empty() || util::EqualsNoCase(r.overlay->GetName(), name)) return true;
  }
  return false;
}

bool HOMPopupManager::HasOverlayOfTypes(const std::vector<int32_t>& types, const hom::HOMOverlay* skip) const {
  for (const OverlayEntry& e : overlays_)
    if (Live(e.overlay) && e.overlay != skip && std::find(types.begin(), types.end(), e.overlay->type) != types.end())
      return true;
  return false;
}

// Each type is one bit: a mask of 0x42 selects types 1 and 6. The & 31 keeps the shift within the
// 32 bits.
bool HOMPopupManager::HasOverlayOfTypeMask(uint32_t mask, const hom::HOMOverlay* skip) const {
  for (const OverlayEntry& e : overlays_)
    if (Live(e.overlay) && e.overlay != skip && (mask & (1u << (static_cast<uint32_t>(e.overlay->type) & 31u))))
      return true;
  return false;
}

bool HOMPopupManager::IsBlocked(bool countNow) const {
  // Counting now asks the engine alone and ignores the overlays. The other path uses the stored
  // count and every overlay in the stack, finished ones not yet removed included.
  if (countNow) {
    int32_t modeless = 0;
    return Engine().CountVisible(true, &modeless) > modeless;
  }
  if (blockingEnginePopups_ > 0) return true;
  for (const OverlayEntry& e : overlays_)
    if (e.overlay->IsModal()) return true;
  return false;
}

bool HOMPopupManager::HasModalOverlay() const {
  for (const OverlayEntry& e : overlays_)
    if (Live(e.overlay) && e.overlay->IsModal()) return true;
  return false;
}

bool HOMPopupManager::IsAnimating() const {
  int32_t modeless = 0;
  // An animating modeless popup does not count, while an animating overlay does, modal or not.
  if (Engine().CountAnimating(true, &modeless) > modeless) return true;
  for (const OverlayEntry& e : overlays_)
    if (e.overlay->IsAnimating()) return true;
  return false;
}

// True for an empty stack; an overlay that is still waiting to open hides nothing.
bool HOMPopupManager::IsSceneVisible() const {
  for (const OverlayEntry& e : overlays_)
    if (!e.overlay->finished && e.overlay->opened && !e.overlay->IsSeeThrough()) return false;
  return true;
}

bool HOMPopupManager::AllAllowHUD() const {
  for (const OverlayEntry& e : overlays_)
    if (Live(e.overlay) && !e.overlay->AllowsHUD()) return false;
  return true;
}

bool HOMPopupManager::AllShowHUD() const {
  for (const OverlayEntry& e : overlays_)
    if (Live(e.overlay) && !e.overlay->ShowsHUD()) return false;
  return true;
}

bool HOMPopupManager::AllKeepRoomActive() const {
  for (const OverlayEntry& e : overlays_)
    if (Live(e.overlay) && !e.overlay->KeepsRoomActive()) return false;
  return true;
}

bool HOMPopupManager::IsHoldingScripts() const {
  // A running animation holds the scripts whatever HoldsScripts answers.
  for (const OverlayEntry& e : overlays_)
    if (Live(e.overlay) && (e.overlay->IsAnimating() || e.overlay->HoldsScripts())) return true;
  return false;
}

void* HOMPopupManager::GetInputTarget() const {
  for (const OverlayEntry& e : overlays_) {
    hom::HOMOverlay* o = e.overlay;
    // An animating overlay is passed over, so the topmost settled one that has a target receives
    // the input.
    if (!o->opened || o->finished || o->IsAnimating()) continue;
    if (void* target = o->GetInputTarget()) return target;
  }
  return nullptr;
}

hom::HOMOverlay* HOMPopupManager::TopOpenOverlay() const {
  for (const OverlayEntry& e : overlays_)
    if (e.overlay->opened && !e.overlay->finished) return e.overlay;
  return nullptr;
}

void HOMPopupManager::Render(const math::Vec2& position, const math::Vec2& scale) {
  if (overlays_.empty()) return;
  // If index 2 of four is the topmost overlay that is not see-through, drawing starts there and
  // goes 2, 1, 0; index 3 is hidden and skipped. Without such an overlay it starts at the bottom.
  size_t start = overlays_.size() - 1;
  for (size_t i = 0; i < overlays_.size(); ++i) {
    hom::HOMOverlay* o = overlays_[i].overlay;
    if (o->opened && o->drawn && !o->finished && !o->IsSeeThrough()) {
      start = i;
      break;
    }
  }
  // The index is unsigned, so it is tested before it is lowered; the last pass draws index 0, the
  // topmost.
  for (size_t i = start + 1; i-- > 0;) {
    hom::HOMOverlay* o = overlays_[i].overlay;
    if (!o->opened || !o->drawn || o->finished) continue;
    o->RenderBackground(position, scale);
    o->Render(position, scale);
  }
}

void HOMPopupManager::RenderOverlay(const math::Vec2& position, const math::Vec2& scale) {
  if (hom::HOMOverlay* o = TopOpenOverlay()) o->RenderOverlay(position, scale);
}

void HOMPopupManager::RenderTop(const math::Vec2& position, const math::Vec2& scale) {
  if (hom::HOMOverlay* o = TopOpenOverlay()) o->RenderTop(position, scale);
}

void HOMPopupManager::DebugDump() const {
  LOG(MSG_COMMENT) << std::string(80, '-');
  std::string title = " START OVERLAY DEBUG INFO";
  // Padded with blanks to the width of the dashed line.
  title.resize(80, ' ');
  LOG(MSG_COMMENT) << title;
  LOG(MSG_COMMENT) << " ";
  LOG(MSG_COMMENT) << "ACTIVE OVERLAYS : " << overlays_.size();
  for (const OverlayEntry& e : overlays_) {
    e.overlay->DebugPrint();
    LOG(MSG_COMMENT) << " ";
  }
  LOG(MSG_COMMENT) << " ";
}

// ------------------------------------------------------------------ input

template <class Ask>
int32_t HOMPopupManager::Route(bool click, bool hint, Ask ask) {
  // While requests wait in the queue, input is swallowed so that it does not reach the overlays
  // below the coming one; a hint is answered with none.
  if (!queue_.empty()) return hint ? kHintNone : 1;
  const bool engineBlocked = blockingEnginePopups_ > 0;
  for (size_t i = 0; i < overlays_.size(); ++i) {
    hom::HOMOverlay* o = overlays_[i].overlay;
    if (!o->opened || !o->drawn) continue;
    if (engineBlocked && !o->UpdatesUnderPopup()) continue;
    // An animating overlay ends the walk and consumes the input; a click also skips its animation.
    if (o->IsAnimating()) {
      if (click) o->SkipAnim();
      return hint ? kHintBusy : 1;
    }
    // The first answer other than 0 wins and is returned as it is, so a hint's 2 or 3 reaches the
    // caller.
    if (const int32_t answer = ask(o)) return answer;
  }
  if (hint) return engineBlocked ? kHintBusy : kHintNone;
  // Even when no overlay took the input, a blocking engine popup keeps it from the room.
  return engineBlocked ? 1 : 0;
}

bool HOMPopupManager::OnKey(const input::KeyState& key) {
  // Escape is offered to the engine's top popup first and reaches the overlays if that closes
  // nothing.
  if (key.code == gameflow::UIState::kEscapeKey && Engine().CloseTopPopup(false, nullptr, true)) return true;
  return Route(false, false, [&](hom::HOMOverlay* o) { return o->OnKey(key) ? 1 : 0; }) != 0;
}

bool HOMPopupManager::OnClick(const math::Vec2& position, bool alternate) {
  return Route(true, false, [&](hom::HOMOverlay* o) { return o->OnSceneClick(position, alternate) ? 1 : 0; }) != 0;
}

bool HOMPopupManager::OnPointerClick(int32_t index, const math::Vec2& position, bool alternate) {
  return Route(true, false,
               [&](hom::HOMOverlay* o) { return o->OnPointerClick(index, position, alternate) ? 1 : 0; }) != 0;
}

bool HOMPopupManager::OnUIClick(const math::Vec2& position, bool alternate) {
  return Route(true, false, [&](hom::HOMOverlay* o) { return o->OnUIClick(position, alternate) ? 1 : 0; }) != 0;
}

bool HOMPopupManager::OnMouseMove(float x, float y) {
  return Route(false, false, [&](hom::HOMOverlay* o) { return o->OnMouseMove(x, y) ? 1 : 0; }) != 0;
}

int32_t HOMPopupManager::OnHint(int32_t value) {
  return Route(false, true, [&](hom::HOMOverlay* o) { return o->OnHint(value); });
}

bool HOMPopupManager::OnSparkle() {
  return Route(false, false, [&](hom::HOMOverlay* o) { return o->OnSparkle() ? 1 : 0; }) != 0;
}

// ------------------------------------------------------------------ engine popups

gameflow::UIPopup* HOMPopupManager::RegisterPopup(const std::string& path, Callback tick, Callback open,
                                                  Callback close, void* value) {
  // The name is what lies between the first slash and the last dot: "popups/menu.xml" gives
  // "menu", "ui/popups/menu.xml" gives "popups/menu". A path without both, or with a leading
  // slash, is used whole.
  std::string name = path;
  const size_t slash = path.find('/');
  const size_t dot = path.rfind('.');
  if (slash != std::string::npos && slash > 0 && dot != std::string::npos && slash < dot)
    name = path.substr(slash + 1, dot - slash - 1);
  // Registering again replaces the callbacks and value of the existing record, which may be one
  // that OnEnginePopupShown made without callbacks.
  if (POPUP_DATA* d = registry_.Find(name)) {
    d->tick = tick;
    d->open = open;
    d->close = close;
    d->value = value;
    return d->popup;
  }
  gameflow::UIPopup* popup = Engine().RegisterPopup(path, "");
  if (!popup) return nullptr;
  auto* d = new POPUP_DATA{name, popup, tick, open, close, value};
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  // The policy can take closability away but not grant it; without a policy object the popup is
  // not closable.
  popup->closable = popup->closable && policy && policy->PopupClosesOnEscape(name);
  // registered_ is the list the destructor frees; registry_ finds the same record by name.
  registered_.push_back(d);
  registry_.Insert(name, d);
  return popup;
}

gameflow::UIPopup* HOMPopupManager::OpenPopup(const std::string& name, bool instant, bool front) {
  gameflow::UIPopup* popup = Engine().ShowPopup(name, instant, front);
  if (!popup) return nullptr;
  if (POPUP_DATA* d = registry_.Find(name); d && d->open) d->open(popup, d->value);
  // Raised here at once, so that input is blocked from now on and not just after the next tick,
  // which counts afresh.
  ++shownRegistered_;
  ++visibleEnginePopups_;
  if (popup->countsAsOpen) ++shownModal_;
  if (!popup->noDimmer) ++blockingEnginePopups_;
  return popup;
}

bool HOMPopupManager::ClosePopup(const std::string& name, bool instant) {
  // The callback runs before the popup is hidden.
  if (POPUP_DATA* d = registry_.Find(name); d && d->close) d->close(d->popup, d->value);
  Engine().HidePopup(name, instant);
  return true;
}

gameflow::UIPopup* HOMPopupManager::FindPopup(const std::string& name) const {
  if (POPUP_DATA* d = registry_.Find(name)) return d->popup;
  return Engine().FindPopup(name);
}

gameflow::UIPopup* HOMPopupManager::ShowMessage(const std::string& title, const std::string& text,
                                                const std::u16string& okText, void* value, Callback result,
                                                bool instant, bool front) {
  return ShowMessageW(util::ToWide(title), util::ToWide(text), okText, value, result, instant, front);
}

gameflow::UIPopup* HOMPopupManager::ShowMessageW(const std::u16string& title, const std::u16string& text,
                                                 const std::u16string& okText, void* value, Callback result,
                                                 bool instant, bool front) {
  return Engine().ShowPrompt(
      title, text, okText,
      [value, result](int32_t, ui::UIWidget*) {
        // The prompt is looked up when the answer comes, not when it is shown. A null result
        // callback is allowed.
        if (result) result(Engine().FindPopup(gameflow::UIPopupManager::kPromptName), value);
      },
      instant, front, true);
}

gameflow::UIPopup* HOMPopupManager::ShowYesNo(const std::string& question, void* owner, Callback yes, Callback no,
                                              const std::u16string& yesText, const std::u16string& noText) {
  return ShowYesNoW(util::ToWide(question), owner, yes, no, yesText, noText);
}

gameflow::UIPopup* HOMPopupManager::ShowYesNoW(const std::u16string& question, void* owner, Callback yes, Callback no,
                                               const std::u16string& yesText, const std::u16string& noText) {
  // Looked up before the question is shown, and handed as the popup argument to whichever callback
  // runs.
  gameflow::UIPopup* box = Engine().FindPopup(gameflow::UIPopupManager::kYesNoLookup);
  return Engine().ShowYesNo(
      question,
      [owner, yes, box](int32_t, ui::UIWidget*) {
        if (yes) yes(box, owner);
      },
      [owner, no, box](int32_t, ui::UIWidget*) {
        if (no) no(box, owner);
      },
      false, yesText, noText);
}

void HOMPopupManager::OnEnginePopupShown(gameflow::UIPopup* popup, void* owner, intptr_t value) {
  (void)value;
  auto* self = static_cast<HOMPopupManager*>(owner);
  // Set before the early return, since a popup that is already registered changes the counts as
  // well.
  self->popupsChanged_ = true;
  if (!popup || self->registry_.Contains(popup->name)) return;
  // A popup shown without having been registered gets a record with no callbacks, so that
  // CountRegistered includes it.
  auto* d = new POPUP_DATA{popup->name, popup, nullptr, nullptr, nullptr, nullptr};
  self->registered_.push_back(d);
  self->registry_.Insert(popup->name, d);
}
