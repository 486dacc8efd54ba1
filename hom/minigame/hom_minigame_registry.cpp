/*
 * Keeps the minigames in a vector whose last element is the current one, and answers lookups by
 * walking it. The pointers are borrowed: nothing here deletes a minigame. Remove does more than
 * change the vector: it fires Closed and, when the top left, wakes the minigame below. The room
 * and family lookups share one walk and differ in the test they hand it, while FindByName turns
 * the name into its data record and goes on with FindByInfo.
 */
#include "hom/minigame/hom_minigame_registry.h"

#include <algorithm>

#include "core/string_util.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/minigame_data.h"
#include "hom/data/sound_data.h"
#include "hom/minigame/hom_minigame_base.h"

namespace hom {

MinigameRegistry& MinigameRegistry::Instance() {
  static MinigameRegistry registry;
  return registry;
}

void MinigameRegistry::Push(HOMMinigameBase* minigame) {
  if (minigame) stack_.push_back(minigame);
}

void MinigameRegistry::Remove(HOMMinigameBase* minigame) {
  // Looked up before the erase, because FindBelow needs the leaving minigame still in the stack.
  // With A, B, C and C leaving, below is B; with B leaving it stays null and nothing is resumed.
  HOMMinigameBase* below = minigame && GetTop() == minigame ? FindBelow(minigame) : nullptr;
  const auto it = std::find(stack_.begin(), stack_.end(), minigame);
  if (it == stack_.end()) return;
  stack_.erase(it);
  // Closed fires after the erase, so a subscriber that asks for GetTop already sees the stack
  // without the leaving minigame.
  Closed.Fire(minigame, nullptr);
  if (!below) return;
  HOMAudioManager::Instance().PlayMinigameEvent(below, kOnActivate);
  below->ShowUIFor(minigame);
  Resumed.Fire(below, minigame);
}

HOMMinigameBase* MinigameRegistry::FindByInfo(const MinigameInfo* info) const {
  if (!info) return nullptr;
  // Records are compared by address, so an equal copy of a record finds nothing.
  for (HOMMinigameBase* minigame : stack_)
    if (minigame->GetRecord() == info) return minigame;
  return nullptr;
}

HOMMinigameBase* MinigameRegistry::FindByName(const std::string& name) const {
  const MinigameData* table = MinigameData::Instance();
  const MinigameInfo* info = table ? table->Find(name) : nullptr;
  return info ? FindByInfo(info) : nullptr;
}

namespace {

// The first minigame of the stack, walked in the direction, that is not
// skip and passes the test.
template <class Test>
HOMMinigameBase* WalkMinigames(const std::vector<HOMMinigameBase*>& stack, int32_t direction,
                               const HOMMinigameBase* skip, Test test) {
  // A direction of zero walks from the bottom up, like a positive one.
  if (direction < 0) {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
      if (*it != skip && test(*it)) return *it;
  } else {
    for (HOMMinigameBase* minigame : stack)
      if (minigame != skip && test(minigame)) return minigame;
  }
  return nullptr;
}

}  // namespace

HOMMinigameBase* MinigameRegistry::FindByRoom(const HOMRoom* room, int32_t direction,
                                              const HOMMinigameBase* skip) const {
  return WalkMinigames(stack_, direction, skip, [room](HOMMinigameBase* m) { return m->GetRoom() == room; });
}

HOMMinigameBase* MinigameRegistry::FindByFamily(int32_t code, int32_t direction, const HOMMinigameBase* skip) const {
  return WalkMinigames(stack_, direction, skip,
                       [code](HOMMinigameBase* m) { return code < 0 || m->GetFamilyCode() == code; });
}

HOMMinigameBase* MinigameRegistry::FindAbove(const HOMMinigameBase* minigame) const {
  if (stack_.size() < 2) return nullptr;
  const auto it = std::find(stack_.begin(), stack_.end(), minigame);
  // The top has nothing above it, and the test keeps the end iterator from being dereferenced.
  if (it == stack_.end() || it + 1 == stack_.end()) return nullptr;
  return *(it + 1);
}

HOMMinigameBase* MinigameRegistry::FindBelow(const HOMMinigameBase* minigame) const {
  if (stack_.size() < 2) return nullptr;
  const auto it = std::find(stack_.begin(), stack_.end(), minigame);
  if (it == stack_.end() || it == stack_.begin()) return nullptr;
  return *(it - 1);
}

int32_t MinigameRegistry::CollectByTag(const std::string& tag, std::vector<HOMMinigameBase*>& out) const {
  if (tag.empty()) return 0;
  int32_t added = 0;
  for (HOMMinigameBase* minigame : stack_) {
    if (minigame->groupTag.empty() || !util::EqualsNoCase(minigame->groupTag, tag)) continue;
    if (std::find(out.begin(), out.end(), minigame) != out.end()) continue;
    out.push_back(minigame);
    ++added;
  }
  return added;
}

}  // namespace hom
