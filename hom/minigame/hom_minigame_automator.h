#pragma once
// hom::HOMMinigameAutomator: a step that plays part of a minigame's solution
// by itself (clicking the right items one after another, gliding pieces to
// their places) when the minigame is skipped, solved or hinted. The minigame
// keeps a queue of them (AddAutomator): it starts the first, ticks and draws
// it, asks it whether an item is busy, and once it reports done deletes it
// and starts the next. The kinds derive from this base; the two the
// framework offers are below: one replays item clicks through the
// minigame's own click handling at a steady pace, one glides pieces to
// their places.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/counter.h"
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

// Clicks the items one after another through the minigame's OnItemClick, one
// click per interval (or, immediate, as many as are handled in one tick). A
// click the minigame does not take is tried again an interval later, up to
// three times, then skipped; a blocked click (answer 3) waits without
// counting. Nothing moves, not even the countdown, while the interaction
// manager holds cursor-lock class 6.
class HOMMinigameAutomateClicks : public HOMMinigameAutomator {
 public:
  static constexpr float kDefaultInterval = 0.25f;
  static constexpr int32_t kRetries = 3;

  // An interval of 0 or less keeps the default.
  static HOMMinigameAutomateClicks* Create(HOMMinigameBase* minigame, const std::vector<HOMItem*>& items,
                                           float interval, bool immediate);

  void Tick(float dt) override;
  // Not while a click is being made.
  bool IsInterruptible() override { return !clicking; }

  std::vector<HOMItem*> items;
  math::Counter interval{kDefaultInterval, kDefaultInterval};
  int32_t failures = 0;
  int32_t retries = kRetries;
  bool clicking = false;
  bool immediate = false;

 private:
  using HOMMinigameAutomator::HOMMinigameAutomator;
};

// Glides pieces from one place to another, each move taking as many seconds
// as the squared distance in screen fractions (at most 3): far pieces fly
// faster. Done once every move has arrived.
class HOMMinigameAutomateJigsaw : public HOMMinigameAutomator {
 public:
  static constexpr float kLongestMove = 3.0f;

  struct Move {
    HOMItem* item = nullptr;
    math::Vec2 from;
    math::Vec2 to;
    math::Counter countdown;
  };

  static HOMMinigameAutomateJigsaw* Create(HOMMinigameBase* minigame, const std::vector<Move>& moves);

  void Tick(float dt) override;
  bool IsInterruptible() override { return true; }
  // While a move of the item is on its way.
  bool IsItemBusy(HOMItem* item) override;

  std::vector<std::unique_ptr<Move>> moves;

 private:
  using HOMMinigameAutomator::HOMMinigameAutomator;
};

}  // namespace hom
