#pragma once
// hom::MinigameRegistry: every minigame that exists, as a stack in order of
// construction; the top is the current minigame (one opened from inside
// another lies above it). A minigame enters it in its constructor and
// leaves it in its destructor, so the stack also holds minigames that are
// not yet or no longer active. It answers lookups by data record, name,
// room, family code and group tag, and carries the events through which the
// UIs, the game, the tutorial and the rooms follow what minigames do. Each
// event hands its subscribers the sender minigame and a second object (the
// previous or the leaving minigame, or the item concerned; null when the
// event has none). Subscriptions made while an event fires take effect
// after that firing.

#include <cstdint>
#include <string>
#include <vector>

#include "core/notify_event.h"
#include "hom/core/hom_types.h"

namespace hom {

struct MinigameInfo;

class MinigameRegistry {
 public:
  using MinigameEvent = num::NotifyEventEx<HOMMinigameBase, HOMMinigameBase>;
  using ItemEvent = num::NotifyEventEx<HOMMinigameBase, HOMItem>;

  // Built on first use, gone at exit.
  static MinigameRegistry& Instance();

  MinigameRegistry() = default;
  MinigameRegistry(const MinigameRegistry&) = delete;
  MinigameRegistry& operator=(const MinigameRegistry&) = delete;

  void Push(HOMMinigameBase* minigame);
  // Takes the minigame out and fires Closed; when it was the top, the one
  // below becomes current: it plays its activation sound, shows its UI for
  // the one that left, and Resumed fires.
  void Remove(HOMMinigameBase* minigame);

  // The current minigame, or null.
  HOMMinigameBase* GetTop() const { return stack_.empty() ? nullptr : stack_.back(); }
  // Searched from the bottom.
  HOMMinigameBase* FindByInfo(const MinigameInfo* info) const;
  bool IsOpen(const MinigameInfo* info) const { return FindByInfo(info) != nullptr; }
  // Null when the minigame data has no such name, even while a minigame
  // is open.
  HOMMinigameBase* FindByName(const std::string& name) const;
  // From the top down when direction is negative, else from the bottom up,
  // passing over skip; a negative family code matches any minigame.
  HOMMinigameBase* FindByRoom(const HOMRoom* room, int32_t direction, const HOMMinigameBase* skip) const;
  HOMMinigameBase* FindByFamily(int32_t code, int32_t direction, const HOMMinigameBase* skip) const;
  HOMMinigameBase* FindAbove(const HOMMinigameBase* minigame) const;
  HOMMinigameBase* FindBelow(const HOMMinigameBase* minigame) const;
  // Appends every minigame whose group tag equals the tag (case ignored)
  // and that out does not hold yet; the number appended. Nothing for an
  // empty tag.
  int32_t CollectByTag(const std::string& tag, std::vector<HOMMinigameBase*>& out) const;
  const std::vector<HOMMinigameBase*>& GetStack() const { return stack_; }

  MinigameEvent Opened;
  MinigameEvent Activated;
  MinigameEvent RoundAdvanced;
  MinigameEvent Won;
  MinigameEvent Ended;
  MinigameEvent Deactivated;
  // Sender the next minigame, with the previous one.
  MinigameEvent NextOpened;
  // Sender the new current minigame, with the one that left.
  MinigameEvent Resumed;
  MinigameEvent Closed;
  MinigameEvent Ready;
  MinigameEvent EndEffectStarted;
  MinigameEvent EndEffectFinished;
  MinigameEvent Forced;
  MinigameEvent HintRequested;
  ItemEvent ItemCorrect;
  ItemEvent ItemWrong;
  ItemEvent ItemSelected;

 private:
  std::vector<HOMMinigameBase*> stack_;
};

}  // namespace hom
