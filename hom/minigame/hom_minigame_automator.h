#pragma once
// hom::HOMMinigameAutomator: a step that plays part of a minigame's solution
// by itself (clicking the right items one after another, gliding pieces to
// their places) when the minigame is skipped, solved or hinted. The minigame
// keeps a queue of them (AddAutomator): it starts the first, ticks and draws
// it, asks it whether an item is busy, and once it reports done deletes it
// and starts the next. The kinds derive from this base.

#include "core/vec.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMMinigameAutomator {
 public:
  explicit HOMMinigameAutomator(HOMMinigameBase* owner) : minigame(owner) {}
  virtual ~HOMMinigameAutomator() = default;
  HOMMinigameAutomator(const HOMMinigameAutomator&) = delete;
  HOMMinigameAutomator& operator=(const HOMMinigameAutomator&) = delete;

  virtual void Start() { running = true; }
  virtual void Stop() {}
  virtual void Tick(float dt) { (void)dt; }
  // The minigame's back pass draws Render, its main pass RenderTop.
  virtual void Render(const math::Vec2& offset, float scale) {
    (void)offset;
    (void)scale;
  }
  virtual void RenderTop(const math::Vec2& offset, float scale) {
    (void)offset;
    (void)scale;
  }
  virtual bool IsInterruptible() = 0;
  virtual bool IsItemBusy(HOMItem* item) {
    (void)item;
    return false;
  }

  HOMMinigameBase* minigame;
  bool running = false;
  bool done = false;
};

}  // namespace hom
