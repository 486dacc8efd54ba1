/*
 * Turns what happens to an overlay into short strings in one shared journal, so that a test can
 * compare a whole sequence of calls as one line of text. TestOverlay adds an entry and then hands
 * opening, closing, ticking and backgrounds on to its base, while its public fields answer the
 * virtual questions. A test calls Take once to drop the entries of its set-up and again to read
 * what one step did.
 */
#pragma once
// A test overlay that writes down what the popup manager and the overlay
// base do to it, with every answer switchable.

#include <string>
#include <vector>

#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"

namespace overlay_test {

// The static local of an inline function is a single object for the whole program, so all
// includers write to the same list.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class TestOverlay : public hom::HOMOverlay {
 public:
  explicit TestOverlay(const std::string& name, int32_t kind = 0) : HOMOverlay(name, nullptr) { type = kind; }
  // The base part still lives while this body runs, so the name can be read. The entry marks the
  // real end of the object, which can come well after "close".
  ~TestOverlay() override { Journal().push_back("delete " + GetName()); }

  bool IsModal() override { return modal; }
  bool KeepsRunning() override { return keepsRunning; }
  bool ClosesAllOthers() override { return closesAll; }
  bool ClosesSameType() override { return closesSame; }
  bool DeleteOnClose() override { return deleteOnClose; }
  bool UpdatesUnderPopup() override { return underPopup; }
  bool StaysOnTop() override { return onTop; }
  bool CoversScreen() override { return covers; }
  void Open(const std::string& anim, const std::string& bg) override {
    Journal().push_back("open " + GetName());
    HOMOverlay::Open(anim, bg);
  }
  void Close(const std::string& anim) override {
    Journal().push_back("close " + GetName());
    HOMOverlay::Close(anim);
  }
  void Tick(float dt) override {
    // A step of 0 is written as "refresh", which lets a test tell a paused overlay from a running
    // one.
    if (!inAnimation) Journal().push_back((dt > 0.0f ? "tick " : "refresh ") + GetName());
    HOMOverlay::Tick(dt);
  }
  void Render(const math::Vec2& p, const math::Vec2& s) override {
    // "draw" appears only when no animation did the drawing in the overlay's place.
    if (RenderAnimation(p, s)) return;
    Journal().push_back("draw " + GetName());
  }
  void RenderBackground(const math::Vec2& p, const math::Vec2& s) override {
    Journal().push_back("background " + GetName());
    HOMOverlay::RenderBackground(p, s);
  }
  bool OnKey(const input::KeyState&) override {
    Journal().push_back("key " + GetName());
    return takesInput;
  }
  bool OnSceneClick(const math::Vec2&, bool) override {
    Journal().push_back("click " + GetName());
    return takesInput;
  }
  bool OnMouseMove(float, float) override {
    Journal().push_back("move " + GetName());
    return takesInput;
  }
  int32_t OnHint(int32_t) override { return hint; }

  bool modal = true;
  bool keepsRunning = false;
  bool closesAll = false;
  bool closesSame = false;
  bool deleteOnClose = true;
  bool underPopup = false;
  bool onTop = false;
  bool covers = false;
  bool takesInput = true;
  // Starts no animation; it only keeps Tick out of the journal.
  bool inAnimation = false;
  int32_t hint = 1;
};

// The names of the overlays in the manager's list, the front first.
inline std::string ListOf(const HOMPopupManager& m) {
  std::string s;
  for (const auto& e : m.GetOverlays()) s += (s.empty() ? "" : " ") + e.overlay->GetName();
  return s;
}

// The journal since the last call, joined.
inline std::string Take() {
  std::string s;
  for (const auto& line : Journal()) s += (s.empty() ? "" : ", ") + line;
  Journal().clear();
  return s;
}

}  // namespace overlay_test
