/*
 * Shows a switch's variation as a turn of its one first picture instead of a change of picture. A
 * click runs with clicking set, so ApplyVariation queues the new angle and Tick turns the item
 * towards it; outside a click, or while scrambling, the angle is set at once. A piece's current
 * changes before its animation ends, so IsBusy and CanReset look at the running rotations. The
 * dragging kind works the other way round: it reads the angle at which the player let go and
 * derives the variation from it.
 */
#include "hom/minigame/combi/hom_minigame_combi_rotate.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/combination.h"
#include "core/math_util.h"
#include "core/string_util.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/minigame/combi/hom_combination_set.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"
#include "ui/fonts/font_manager.h"

namespace hom {

namespace {

constexpr int32_t kRotateBlocked = 3;

// The variations share a full turn evenly: with 8 of them, variation 3 stands at 45 * 3 = 135
// degrees. A piece without variations stays at 0, which also avoids the division by zero.
float StepAngle(const HOMMinigameCombi::COMBI_ITEM& piece, int32_t variation) {
  return piece.variations > 0 ? 360.0f / static_cast<float>(piece.variations) * static_cast<float>(variation) : 0.0f;
}

std::string FirstVariationName(const std::string& name) {
  if (HOMSysOpt* policy = HOMSysOpt::Instance()) return policy->FormatIndexedName(name, -1, 1);
  return HOMSysOpt::FrameworkIndexedName(name, -1, 1);
}

// Raises a flag for a scope; the earlier value comes back at the end, so nested scopes do not drop
// the outer one.
struct FlagScope {
  bool& flag;
  bool was;
  explicit FlagScope(bool& f) : flag(f), was(f) { flag = true; }
  ~FlagScope() { flag = was; }
};

}  // namespace

HOMMinigameCombiRotate::~HOMMinigameCombiRotate() { rotations.clear(); }

void HOMMinigameCombiRotate::ReadOptions() {
  HOMMinigameCombi::ReadOptions();
  darkenIncorrect = GetParamFloat("DarkenIncorrect", -1.0f) > 0.0f;
  // The sign is dropped because it gives no direction here. A speed below kSlowestSpeed becomes
  // the default, not the slowest speed, so a turn cannot stall on a zero. A positive
  // RotateDuration takes precedence over the speed in ApplyVariation.
  rotateSpeed = std::fabs(GetParamFloat("RotateSpeed", kDefaultSpeed));
  if (rotateSpeed < kSlowestSpeed) rotateSpeed = kDefaultSpeed;
  rotateDuration = GetParamFloat("RotateDuration", -1.0f);
}

bool HOMMinigameCombiRotate::CanReset() { return rotations.empty() && IsResetEnabled() && !IsEndEffectRunning(false); }

void HOMMinigameCombiRotate::Stop() {
  HOMMinigameCombi::Stop();
  rotations.clear();
}

bool HOMMinigameCombiRotate::IsBusy() { return !rotations.empty() || HOMMinigameCombi::IsBusy(); }

HOMMinigameCombiRotate::RotateAnim* HOMMinigameCombiRotate::FindRotation(const COMBI_ITEM* piece) {
  for (const auto& rotation : rotations)
    if (rotation->piece == piece) return rotation.get();
  return nullptr;
}

void HOMMinigameCombiRotate::ApplyVariation(HOMItem* item, const std::string& name, int32_t index) {
  COMBI_ITEM* piece = FindPiece(item);
  if (!piece || piece->variations < 2) return;
  const float angle = StepAngle(*piece, index);
  // The switch keeps its first picture; only its turn changes.
  const std::string image = FirstVariationName(name);
  if (!util::EqualsNoCase(item->GetImagePath(nullptr), image))
    if (!itemAnim || !itemAnim->ChangeImage(item, image, 0, nullptr)) item->SetImage(image);
  // ApplyRotation takes the angle from piece->current, not from index, so callers have to set
  // current before they come here.
  if (scrambling || !clicking) {
    ApplyRotation(*piece);
    return;
  }
  RotateAnim* rotation = FindRotation(piece);
  if (!rotation) {
    auto made = std::make_unique<RotateAnim>();
    made->piece = piece;
    // RotateDuration is the time of one step: 8 variations at 0.5 make 45 / 0.5 = 90 degrees per
    // second.
    made->follower.speed =
        rotateDuration > 0.0f ? 360.0f / static_cast<float>(piece->variations) / rotateDuration : rotateSpeed;
    made->follower.Set(item->Rotation);
    made->follower.SetTarget(angle);
    rotation = made.get();
    rotations.push_back(std::move(made));
  }
  // Only a new rotation gets its target above. For a running one the angle waits in the queue, so
  // quick clicks are played one after another and none is skipped.
  rotation->queue.push_back(angle);
}

// Brings the item in line with the piece's current state: angle, tint and the base's UI. For an
// animated turn this comes only when the queue has run empty, so the tint does not change halfway.
void HOMMinigameCombiRotate::ApplyRotation(COMBI_ITEM& piece) {
  if (!piece.item) return;
  piece.item->SetRotation(StepAngle(piece, piece.current), false);
  if (darkenIncorrect) {
    const bool dimmed = !IsPieceCorrect(piece);
    HOMSysOpt* policy = HOMSysOpt::Instance();
    const float v = dimmed ? 0.5f : 1.0f;
    piece.item->Color = policy ? policy->GetPieceTint(piece.item, dimmed) : math::Vec4(v, v, v, 1.0f);
  }
  HOMMinigameCombi::UpdateUI();
}

void HOMMinigameCombiRotate::Tick(float dt) {
  // Walks backwards so that erasing an entry does not shift those still to be visited.
  for (size_t i = rotations.size(); i-- > 0;) {
    RotateAnim& rotation = *rotations[i];
    HOMItem* item = rotation.piece ? rotation.piece->item : nullptr;
    if (!item || rotation.queue.empty()) {
      rotations.erase(rotations.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    rotation.follower.Tick(dt);
    // Closer than one frame's travel counts as arrived: at 90 degrees per second and a dt of 0.02
    // that is under 1.8 degrees. The item then takes the exact queued angle, so no error builds up
    // from step to step.
    const bool arrived = rotation.follower.GetDistance() < dt * rotation.follower.speed;
    item->SetRotation(arrived ? rotation.queue.front() : rotation.follower.current, false);
    if (!arrived) continue;
    rotation.queue.pop_front();
    rotation.follower.Set(item->Rotation);
    if (!rotation.queue.empty()) {
      rotation.follower.SetTarget(rotation.queue.front());
      continue;
    }
    // Has to come before the erase, which destroys the rotation this reference points to.
    ApplyRotation(*rotation.piece);
    rotations.erase(rotations.begin() + static_cast<std::ptrdiff_t>(i));
  }
  HOMMinigameCombi::Tick(dt);
}

int32_t HOMMinigameCombiRotate::OnPieceClick(HOMGameItem* click, bool alternate) {
  COMBI_ITEM* piece = FindPiece(click ? click->GetItem() : nullptr);
  if (piece) {
    const RotateAnim* rotation = FindRotation(piece);
    // Limits how far clicks can run ahead of the picture: with 4 variations a fifth angle may
    // still be queued, and further clicks are ignored until one has been played.
    if (rotation && static_cast<int32_t>(rotation->queue.size()) > piece->variations) return 0;
  }
  FlagScope scope(clicking);
  return HOMMinigameCombi::OnPieceClick(click, alternate);
}

void HOMMinigameCombiRotate::Solve() {
  if (IsEndEffectRunning(false)) return;
  std::vector<HOMItem*> clicks;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const COMBI_ITEM& piece = *pieces[i];
    if (!piece.item || IsPieceCorrect(piece) || DialOf(piece)) continue;
    // The place in the list matters, since odd and even pieces may step in opposite directions. A
    // piece two steps from its target puts its item into the list twice. Pieces with a dial are
    // left to the combination set below.
    const int32_t steps = StepsToTarget(piece, i % 2 == 1);
    for (int32_t n = 0; n < steps; ++n) clicks.push_back(piece.item);
  }
  if (!clicks.empty()) AddAutomator(HOMMinigameAutomateClicks::Create(this, clicks, -1.0f, true));
  if (combinationSet) {
    combinationSet->SetAllSolved();
    combinationSet->UpdateDisplays();
  }
}

int32_t HOMMinigameCombiRotate::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false)) return 0;
  std::vector<std::pair<COMBI_ITEM*, bool>> candidates;
  for (size_t i = 0; i < pieces.size(); ++i) {
    COMBI_ITEM* piece = pieces[i].get();
    // A piece still turning is passed over. The parity is stored with the candidate because its
    // place in pieces is lost in this shorter list.
    if (piece->item && !IsPieceCorrect(*piece) && !FindRotation(piece)) candidates.emplace_back(piece, i % 2 == 1);
  }
  if (candidates.empty()) return 0;
  auto [piece, odd] = candidates[static_cast<size_t>(std::rand() % static_cast<int>(candidates.size()))];
  if (num::Combination* dial = DialOf(*piece)) {
    const int32_t next = dial->GetNextTarget();
    const int32_t position = dial->GetPosition();
    // The difference must run against the sign of GetDirection, going round the dial if needed.
    // With 10 variations, position 2 and next target 7, a positive direction gives 5 - 10 = -5;
    // from 7 to 2 a negative direction gives -5 + 10 = 5.
    int32_t steps = next - position;
    if (dial->GetDirection() > 0 && steps > 0) steps -= piece->variations;
    else if (dial->GetDirection() < 0 && steps < 0) steps += piece->variations;
    {
      FlagScope scope(clicking);
      piece->current = next;
      ApplyVariation(piece->item, piece->name, next);
    }
    if (steps != 0) TurnCombination(*piece, reverseDirection ? -steps : steps, position);
    // The board changed: the hint was given.
    return 2;
  }
  const int32_t steps = StepsToTarget(*piece, odd);
  if (steps <= 0) return 0;
  AddAutomator(HOMMinigameAutomateClicks::Create(this, std::vector<HOMItem*>(static_cast<size_t>(steps), piece->item),
                                                 -1.0f, true));
  if (room) room->HintItems({piece->item});
  return 2;
}

// ================================================================ dragging

HOMMinigameCombiDragRotate::HOMMinigameCombiDragRotate(HOMRoom* owner) : HOMMinigameCombiRotate(owner) {
  // The registry is shared and keeps this object as the owner handed to the static handlers, so
  // the destructor has to unsubscribe both events.
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.GetEvent(HOMItemRegistry::kDragStart).Subscribe(this, &HOMMinigameCombiDragRotate::DragStarted, 0);
  registry.GetEvent(HOMItemRegistry::kDragEnd).Subscribe(this, &HOMMinigameCombiDragRotate::DragEnded, 0);
}

HOMMinigameCombiDragRotate::~HOMMinigameCombiDragRotate() {
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.GetEvent(HOMItemRegistry::kDragStart).Unsubscribe(this);
  registry.GetEvent(HOMItemRegistry::kDragEnd).Unsubscribe(this);
}

void HOMMinigameCombiDragRotate::DragStarted(HOMItem* item, void* owner, intptr_t value) {
  (void)value;
  auto* self = static_cast<HOMMinigameCombiDragRotate*>(owner);
  // The item is not checked against pieces, so a drag of any item reported here makes the minigame
  // busy.
  self->dragging = true;
  self->dragItem = item;
}

void HOMMinigameCombiDragRotate::Tick(float dt) {
  // A press let go without moving ends no drag: the drag-end event never
  // comes, so dragging ends once the pressed item is no longer held.
  if (dragging) {
    const HOMItemRegistry& registry = HOMItemRegistry::Instance();
    // The pointer is looked up among the live items before State is read, because the item may
    // have been deleted while it was held.
    const bool held = dragItem && HOMItemRegistry::ContainsPointer(registry.GetLiveItems(), dragItem) &&
                      dragItem->State && dragItem->State->IsDragged();
    if (!held) {
      dragging = false;
      dragItem = nullptr;
    }
  }
  HOMMinigameCombiRotate::Tick(dt);
}

void HOMMinigameCombiDragRotate::DragEnded(HOMItem* item, void* owner, intptr_t value) {
  (void)value;
  static_cast<HOMMinigameCombiDragRotate*>(owner)->OnDragEnd(item);
}

void HOMMinigameCombiDragRotate::OnDragEnd(HOMItem* item) {
  dragging = false;
  dragItem = nullptr;
  COMBI_ITEM* piece = FindPiece(item);
  if (!piece || piece->variations < 2) return;
  const float step = 360.0f / static_cast<float>(piece->variations);
  float angle = item->Rotation;
  math::SnapToSteps(angle, piece->variations, 0.0f, 360.0f);
  const int32_t previous = piece->current;
  // With 8 variations a snapped angle of 90 gives 90 / 45 = 2. The remainder turns a full 360,
  // which would be 8, back into 0.
  const int32_t now = static_cast<int32_t>(angle / step) % piece->variations;
  piece->current = now;
  ApplyVariation(item, piece->name, now);
  // The plain difference is wrong when the drag passes 0, so the turning direction corrects it.
  // With 8 variations, going from 7 up to 1 gives -6 + 8 = 2 steps, and from 1 down to 7 gives 6 -
  // 8 = -2.
  int32_t steps = now - previous;
  const int32_t turning = item->State ? item->State->GetTurnDirection() : 0;
  if (turning > 0 && steps < 0) steps += piece->variations;
  else if (turning < 0 && steps > 0) steps -= piece->variations;
  if (steps != 0) TurnCombination(*piece, reverseDirection ? -steps : steps, previous);
  // Asked only after the dial has turned, since with a combination lock the dial decides whether
  // the piece is right.
  if (IsPieceCorrect(*piece)) SignalCorrect(item, true);
  else OnItemWrong(item);
}

// Clicks played by a solve or a hint still get through, because automators is not empty while they
// run.
int32_t HOMMinigameCombiDragRotate::OnPieceClick(HOMGameItem* click, bool alternate) {
  HOMItem* item = click ? click->GetItem() : nullptr;
  // Switches with a state machine turn by dragging, not by clicks.
  if (automators.empty() && item && item->State && FindPiece(item)) return kRotateBlocked;
  return HOMMinigameCombiRotate::OnPieceClick(click, alternate);
}

bool HOMMinigameCombiDragRotate::IsBusy() { return dragging || HOMMinigameCombiRotate::IsBusy(); }

// OnDragEnd overwrites current with the variation at the release, so clicks counted in the middle
// of a drag would start from a stale value. Hints are held back for the same reason.
void HOMMinigameCombiDragRotate::Solve() {
  if (dragging) return;
  HOMMinigameCombiRotate::Solve();
}

int32_t HOMMinigameCombiDragRotate::GiveHint(int32_t kind) {
  if (dragging) return 3;
  return HOMMinigameCombiRotate::GiveHint(kind);
}

void HOMMinigameCombiDragRotate::Win() {
  HOMMinigameCombiRotate::Win();
  for (const auto& piece : pieces)
    if (piece->item) piece->item->SetActive(false);
}

void HOMMinigameCombiDragRotate::ScramblePieces() {
  // A state change still pending would otherwise land after the scramble.
  for (const auto& piece : pieces)
    if (piece->item && piece->item->State && !piece->item->State->pendingState.empty()) piece->item->State->Tick(0.0f);
  HOMMinigameCombiRotate::ScramblePieces();
}

// With item debugging on, each switch shows its current and target variation, such as "3 : 0".
void HOMMinigameCombiDragRotate::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameCombiRotate::RenderAnimOverlay(origin, value);
  HOMStateServices& state = HOMStateServices::Get();
  if (!state.IsItemDebugOn(state.CurrentState())) return;
  for (const auto& piece : pieces)
    if (piece->item)
      FontManager::PrintfColor(piece->item->GetCenter(true), 0xFFFFFFFFu, "%i : %i", piece->current, piece->target);
}

}  // namespace hom
