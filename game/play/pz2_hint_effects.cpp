/*
 * Keeps pairs of effect item and group id, and ends effects by group. The registry's events drive
 * it: an item of type "effect" initialised at a depth above zero is added, and one that goes takes
 * its group along. The tracker doesn't own the items, so a pair must not outlast its item.
 */
#include "game/play/pz2_hint_effects.h"

#include "app/game_application.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_effect.h"
#include "hom/play/item/hom_item_registry.h"

namespace pz2 {

namespace {

void Initialised(hom::HOMItem* item, void* owner, intptr_t value) {
  (void)value;
  static_cast<PZ2HintEffectTracker*>(owner)->OnItemInitialised(item);
}

void Gone(hom::HOMItem* item, void* owner, intptr_t value) {
  (void)value;
  static_cast<PZ2HintEffectTracker*>(owner)->OnItemGone(item);
}

constexpr hom::HOMItemRegistry::Event kGoneEvents[] = {hom::HOMItemRegistry::kDestroyed,
                                                       hom::HOMItemRegistry::kRemoved};

}  // namespace

PZ2HintEffectTracker& PZ2HintEffectTracker::Instance() {
  static PZ2HintEffectTracker tracker;
  return tracker;
}

PZ2HintEffectTracker::PZ2HintEffectTracker() {
  Reset();
  Subscribe(true);
  if (GameApp* app = GameApp::Instance()) app->AddShutdownCallback(&OnShutdown, false);
}

void PZ2HintEffectTracker::OnShutdown() {
  PZ2HintEffectTracker& self = Instance();
  self.Reset();
  self.Subscribe(false);
}

void PZ2HintEffectTracker::Subscribe(bool on) {
  hom::HOMItemRegistry& registry = hom::HOMItemRegistry::Instance();
  registry.GetEvent(hom::HOMItemRegistry::kInitialised).Subscribe(this, on ? &Initialised : nullptr);
  // A null handler takes the subscription off again.
  for (hom::HOMItemRegistry::Event event : kGoneEvents) registry.GetEvent(event).Subscribe(this, on ? &Gone : nullptr);
}

void PZ2HintEffectTracker::EndGroup() {
  // Reset can zero the depth while a PZ2HintGroup is still alive. Its late EndGroup then stops
  // here and can't make the depth negative.
  if (depth_ <= 0) return;
  // From depth 2 the first close gives 1 and keeps the id, the second gives 0 and moves it on.
  if (--depth_ == 0) ++group_;
}

void PZ2HintEffectTracker::Reset() {
  depth_ = 0;
  group_ = 0;
  tracked_.clear();
}

void PZ2HintEffectTracker::EndAt(size_t i) {
  hom::HOMItem* item = tracked_[i].first;
  // The pair goes before the stop. If stopping removes the item at once, OnItemGone finds no pair
  // for it and ends nothing more.
  tracked_.erase(tracked_.begin() + static_cast<std::ptrdiff_t>(i));
  if (auto* effect = dynamic_cast<hom::HOMItemEffect*>(item))
    if (effect->Effect) effect->Effect->Stop(false);
}

void PZ2HintEffectTracker::OnItemInitialised(hom::HOMItem* item) {
  if (depth_ < 1 || !item || item->GetTypeName() != "effect") return;
  // Goes backwards, so erasing a pair doesn't shift those still to be visited.
  for (size_t i = tracked_.size(); i-- > 0;)
    if (tracked_[i].second != group_) EndAt(i);
  tracked_.emplace_back(item, group_);
}

void PZ2HintEffectTracker::OnItemGone(hom::HOMItem* item) {
  // The group ids are collected first, as ending effects changes the list being searched.
  std::vector<int32_t> groups;
  for (size_t i = tracked_.size(); i-- > 0;)
    if (tracked_[i].first == item) {
      groups.push_back(tracked_[i].second);
      tracked_.erase(tracked_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  // Ending an effect may remove it at once, which comes back here with a
  // pair already gone.
  for (int32_t group : groups)
    for (size_t i = tracked_.size(); i-- > 0;)
      if (i < tracked_.size() && tracked_[i].second == group) EndAt(i);
}

}  // namespace pz2
