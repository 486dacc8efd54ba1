/*
 * Shows a switch's variation by sending its item to a waypoint of the layout. SetupPieces reads a
 * tag list for each switch, and ApplyVariation looks up the tag for the new variation whenever the
 * inherited code steps one. A hint here plays its presses at once instead of through an automator.
 */
#include "hom/minigame/combi/hom_minigame_combi_switchmove.h"

#include <cstdlib>

#include "core/string_util.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace hom {

HOMMinigameCombiSwitchMove::~HOMMinigameCombiSwitchMove() { waypointTags.clear(); }

void HOMMinigameCombiSwitchMove::SetInfo(const MinigameInfo* record) {
  // ApplyVariation moves nothing without a layout, so it is loaded before the base class takes the
  // record.
  if (record && !record->layout.empty()) LoadLayout(record->layout);
  HOMMinigameCombiSwitch::SetInfo(record);
}

void HOMMinigameCombiSwitchMove::ReadOptions() {
  HOMMinigameCombiSwitch::ReadOptions();
  useLayoutRotate = GetParamFloat("UseLayoutRotate", -1.0f) > 0.0f;
}

void HOMMinigameCombiSwitchMove::SetupPieces() {
  waypointTags.clear();
  HOMMinigameCombiSwitch::SetupPieces();
  // A piece without an entry still gets an empty list, because ApplyVariation finds the tags by
  // the piece's index.
  for (const auto& piece : pieces) {
    std::vector<std::string> tags;
    if (piece->entry) util::Tokenize(tags, piece->entry->params.GetString("wp"), ":,;");
    for (std::string& tag : tags) tag = util::Trim(tag);
    waypointTags.push_back(std::move(tags));
  }
}

void HOMMinigameCombiSwitchMove::ApplyVariation(HOMItem* item, const std::string& name, int32_t index) {
  // Triggers have no waypoints and change their picture as in the plain combination game.
  if (FindTrigger(item)) {
    HOMMinigameCombi::ApplyVariation(item, name, index);
    return;
  }
  int32_t at = -1;
  COMBI_ITEM* piece = FindPiece(item, &at);
  if (!piece || piece->variations < 2 || !layout || index < 0) return;
  if (at < 0 || at >= static_cast<int32_t>(waypointTags.size())) return;
  const std::vector<std::string>& tags = waypointTags[static_cast<size_t>(at)];
  if (index >= static_cast<int32_t>(tags.size())) return;
  const WaypointInfo* waypoint = layout->FindWaypointByTag(tags[static_cast<size_t>(index)], true);
  if (!waypoint) return;
  const math::Vec2 place = waypoint->GetPlacement(item->Size * item->Scale);
  // The switch jumps when there is no item animation or it does not take the move; the turn below
  // falls back in the same way.
  if (!itemAnim || !itemAnim->MoveItem(item, place.x, place.y, nullptr, waypoint)) item->SetPosition(place, true);
  if (!useLayoutRotate) return;
  if (!itemAnim || !itemAnim->RotateItem(item, item->Rotation, waypoint->Rot, item->GetCenter(true), 0, nullptr))
    item->SetRotation(waypoint->Rot, false);
}

int32_t HOMMinigameCombiSwitchMove::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false)) return 0;
  std::vector<std::pair<size_t, bool>> candidates;
  for (size_t i = 0; i < triggers.size(); ++i)
    if (triggers[i].item && !IsPieceCorrect(triggers[i])) candidates.emplace_back(i, i % 2 == 1);
  if (candidates.empty()) return 0;
  const auto [index, odd] = candidates[static_cast<size_t>(std::rand() % static_cast<int>(candidates.size()))];
  COMBI_TRIGGER& trigger = triggers[index];
  // Whole rounds are dropped, so 5 steps on four variations become 1. A result of 0 is raised to
  // 1, so a hint presses at least once.
  int32_t clicks = trigger.variations > 0 ? StepsToTarget(trigger, odd) % trigger.variations : 0;
  if (clicks < 1) clicks = 1;
  for (int32_t n = 0; n < clicks; ++n) {
    ClickTrigger(trigger, odd, false);
    // The links are stepped directly below; left standing, the press would make Tick step them a
    // second time.
    trigger.pendingPresses = 0;
    for (const auto& [label, multiplier] : trigger.links) StepLinked(label, multiplier);
  }
  UpdateUI();
  if (room) room->HintItems({trigger.item});
  return 2;
}

}  // namespace hom
