/*
 * Plays a minigame by itself, either by clicking a list of items in order or by gliding pieces to
 * their places. Create fills the automator, and Tick advances it by the frame's time and sets done
 * once the items are used up or every move has run out. Clicks go through the minigame's own
 * OnItemClick, while pieces are positioned directly.
 */
#include "hom/minigame/hom_minigame_automator.h"

#include <algorithm>

#include "hom/core/hom_interaction_manager.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/play/item/hom_item.h"

namespace hom {

namespace {

// The interaction manager's lock class that stops minigame clicks.
constexpr int32_t kClickLock = 6;
// The minigame's answer for a click it cannot take now.
constexpr int32_t kClickBlocked = 3;

}  // namespace

// ---- clicks

HOMMinigameAutomateClicks* HOMMinigameAutomateClicks::Create(HOMMinigameBase* minigame,
                                                             const std::vector<HOMItem*>& items, float interval,
                                                             bool immediate) {
  auto* automator = new HOMMinigameAutomateClicks(minigame);
  if (interval > 0.0f) automator->interval.Start(interval);
  automator->items = items;
  automator->immediate = immediate;
  return automator;
}

void HOMMinigameAutomateClicks::Tick(float dt) {
  if (items.empty()) {
    done = true;
    return;
  }
  // Returning before the interval ticks freezes the waiting time during a lock.
  if (HOMInteractionManager::Instance().IsLocked(kClickLock)) return;
  interval.Tick(dt);
  // Each pass clicks one item and either takes it off the list or ends the
  // tick, so the passes are bounded by the list.
  bool waits = false;
  while (!done && (immediate || interval.IsExpired())) {
    HOMGameItem wrapper(nullptr, items.front());
    clicking = true;
    const int32_t answer = minigame ? minigame->OnItemClick(&wrapper) : 0;
    clicking = false;
    if (answer == kClickBlocked) {
      waits = true;
      break;
    }
    // With retries at 2, the first two failures wait and try the same item again, and the third
    // drops it. A blocked click is not counted.
    if (answer <= 0) {
      const bool retry = failures < retries;
      ++failures;
      if (retry) {
        waits = true;
        break;
      }
    }
    failures = 0;
    items.erase(items.begin());
    if (items.empty()) done = true;
    else interval.Restart();
  }
  if (waits) interval.Restart();
}

// ---- pieces

HOMMinigameAutomateJigsaw* HOMMinigameAutomateJigsaw::Create(HOMMinigameBase* minigame,
                                                             const std::vector<Move>& moves) {
  auto* automator = new HOMMinigameAutomateJigsaw(minigame);
  for (const Move& move : moves) {
    auto copy = std::make_unique<Move>(move);
    const math::Vec2 d = move.to - move.from;
    // The duration is the squared distance, so twice the way takes four times as long: (0.3, 0.4)
    // gives 0.25, and kLongestMove caps it.
    copy->countdown.Start(std::min(d.x * d.x + d.y * d.y, kLongestMove));
    automator->moves.push_back(std::move(copy));
  }
  return automator;
}

void HOMMinigameAutomateJigsaw::Tick(float dt) {
  if (!running) return;
  bool arrived = true;
  for (const auto& move : moves) {
    move->countdown.Tick(dt);
    const bool over = move->countdown.IsExpired();
    if (!over) arrived = false;
    // A move without a piece still counts down and holds back done.
    if (!move->item) continue;
    // An expired move takes its end point itself, so the piece lands exactly. At progress 0.25, x
    // going from 100 to 300 is 150.
    const math::Vec2 at = over ? move->to : move->from + (move->to - move->from) * move->countdown.GetProgress();
    move->item->SetPosition(at, true);
  }
  if (arrived) done = true;
}

bool HOMMinigameAutomateJigsaw::IsItemBusy(HOMItem* item) {
  for (const auto& move : moves)
    if (move->item == item && !move->countdown.IsExpired()) return true;
  return false;
}

}  // namespace hom
