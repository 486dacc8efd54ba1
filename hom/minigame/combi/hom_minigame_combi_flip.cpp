/*
 * Makes a click on one switch spread to the switches beside it. SetupPieces builds a table from
 * item to neighbours once the base has made the pieces, and StepPiece, after the base step, clicks
 * the neighbours listed there. The propagate flag is lowered around those clicks, and around a
 * hint, so that each steps its own switch alone. The table holds raw pointers into pieces, so it
 * has to be rebuilt whenever pieces changes.
 */
#include "hom/minigame/combi/hom_minigame_combi_flip.h"

#include "base/log.h"
#include "gfx/dd_man.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"

namespace hom {

namespace {

constexpr uint32_t kNeighbourLineColour = 0xFF00FFFFu;

// Puts back the flag's earlier value, not plain true, so a scope opened inside another leaves the
// flag lowered.
struct FlagClear {
  bool& flag;
  bool was;
  explicit FlagClear(bool& f) : flag(f), was(f) { flag = false; }
  ~FlagClear() { flag = was; }
};

}  // namespace

std::vector<HOMMinigameCombi::COMBI_ITEM*> HOMMinigameCombiFlip::FindNeighbours(const COMBI_ITEM& piece) {
  std::vector<COMBI_ITEM*> found;
  const math::Vec2 centre = piece.item->GetCenter(true);
  const math::Vec2 size = piece.item->Size;
  const math::Vec2 directions[] = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
  for (const math::Vec2& d : directions) {
    // For a switch 100 wide the probes to the right lie 60, 106.7, 153.3 and 200 from its centre,
    // the first just past its own edge at 50. The nearest probe that hits ends the direction.
    const math::Vec2 first(centre.x + d.x * size.x * kFirstProbe, centre.y + d.y * size.y * kFirstProbe);
    const math::Vec2 step(d.x * size.x * kProbeStep, d.y * size.y * kProbeStep);
    COMBI_ITEM* hit = nullptr;
    for (int32_t probe = 0; probe < kProbes && !hit; ++probe) {
      const math::Vec2 at(first.x + step.x * static_cast<float>(probe), first.y + step.y * static_cast<float>(probe));
      for (const auto& other : pieces) {
        if (other.get() == &piece || !other->item) continue;
        if (other->item->HitTestRaw(at)) {
          hit = other.get();
          break;
        }
      }
    }
    if (hit) found.push_back(hit);
  }
  return found;
}

void HOMMinigameCombiFlip::SetupPieces() {
  adjacency.clear();
  HOMMinigameCombi::SetupPieces();
  for (const auto& piece : pieces)
    if (piece->item) adjacency[piece->item] = FindNeighbours(*piece);
}

const std::vector<HOMMinigameCombi::COMBI_ITEM*>& HOMMinigameCombiFlip::NeighboursOf(const COMBI_ITEM& piece) const {
  static const std::vector<COMBI_ITEM*> kNone;
  const auto found = adjacency.find(piece.item);
  return found == adjacency.end() ? kNone : found->second;
}

void HOMMinigameCombiFlip::StepPiece(COMBI_ITEM& piece, bool oddIndex, bool alternate) {
  HOMMinigameCombi::StepPiece(piece, oddIndex, alternate);
  if (!propagate) return;
  const auto found = adjacency.find(piece.item);
  if (!piece.item || found == adjacency.end()) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  // Copied: a click may not change the table, but it is cheap to be sure.
  const std::vector<COMBI_ITEM*> neighbours = found->second;
  // Without this, two adjacent switches would go on clicking each other without end.
  FlagClear scope(propagate);
  for (COMBI_ITEM* neighbour : neighbours) {
    if (!neighbour->item) continue;
    HOMGameItem wrapper(nullptr, neighbour->item);
    OnItemClick(&wrapper);
  }
}

int32_t HOMMinigameCombiFlip::GiveHint(int32_t kind) {
  FlagClear scope(propagate);
  return HOMMinigameCombi::GiveHint(kind);
}

void HOMMinigameCombiFlip::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameCombi::RenderAnimOverlay(origin, value);
  HOMStateServices& state = HOMStateServices::Get();
  if (!state.IsItemDebugOn(state.CurrentState())) return;
  dd::DdMan& draw = dd::DdMan::Instance();
  for (const auto& piece : pieces) {
    if (!piece->item) continue;
    const math::Vec2 from = piece->item->GetCenter(true);
    for (const COMBI_ITEM* neighbour : NeighboursOf(*piece)) {
      const math::Vec2 to = neighbour->item->GetCenter(true);
      // Stopping at 70% of the way shows who found whom: a mutual pair's two lines overlap into a
      // full one, a one-way link leaves a gap.
      draw.AddLine2D(from, from + (to - from) * 0.7f, kNeighbourLineColour);
    }
  }
}

}  // namespace hom
