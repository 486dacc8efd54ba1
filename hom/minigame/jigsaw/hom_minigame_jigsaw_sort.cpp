/*
 * Judges a piece by the layout volume it lies in instead of by a single home spot. The volume
 * number is picked out of the CustomData in IsDecoy, kept as text in tagValue and parsed by
 * VolumeNumber when it is needed. RefreshPieces with effects turns the number into a homePos at
 * the middle of a volume, so code that works with homes has a target, and then lets IsPieceCorrect
 * set the placed flag.
 */
#include "hom/minigame/jigsaw/hom_minigame_jigsaw_sort.h"

#include <cstdlib>
#include <vector>

#include "base/log.h"
#include "core/random.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"

namespace hom {

void HOMMinigameJigsawSort::ReadOptions() {
  // The base reads its options first, so the values forced below win over what the data asked for.
  HOMMinigameJigsaw::ReadOptions();
  looseVolume = GetParamFloat("LooseVolume", -1.0f) > 0.0f;
  // Pieces go anywhere in their area: nothing returns, nothing turns, and
  // a scene laid out sorted is scattered all the same.
  enableDragReturn = false;
  constrainDragReturn = false;
  rotateAngles = -1;
  alwaysReshuffle = true;
}

void HOMMinigameJigsawSort::IsDecoy(JIGSAW_PIECE* piece, const std::string& tag, const std::string& value) {
  HOMMinigameJigsaw::IsDecoy(piece, tag, value);
  if (piece->decoy) return;
  // Tag "pic" with value "3" gives "3"; a bare tag "3" serves too, except under
  // customCorrectSprite, where it leaves the piece without a number.
  const std::string text = value.empty() && !customCorrectSprite ? tag : value;
  if (!text.empty()) {
    piece->tagValue = text;
    return;
  }
  piece->decoy = true;
  LOG(MSG_BADDATA) << "Minigame item '" << (piece->entry ? piece->entry->item : std::string())
                   << "' does not have any volume data for Jigsaw Sort!! We're making it a decoy...";
}

int32_t HOMMinigameJigsawSort::VolumeNumber(const JIGSAW_PIECE* piece) {
  return piece ? std::atoi(piece->tagValue.c_str()) : 0;
}

bool HOMMinigameJigsawSort::IsPieceCorrect(JIGSAW_PIECE* piece) {
  if (HOMMinigameJigsaw::IsPieceCorrect(piece)) return true;
  if (!piece || piece->decoy || !piece->item || !layout) return false;
  const math::Vec2 p = piece->item->GetWorldPosition(true);
  const math::Vec2 q = p + piece->item->Size;
  const int32_t type = VolumeNumber(piece) - 1;
  if (layout->IsRectInVolume(p, q, type)) return true;
  // A piece at (100,50) of size (40,20) is tested here by its centre, (120,60).
  return looseVolume && layout->IsInVolume((p + q) * 0.5f, type);
}

void HOMMinigameJigsawSort::RefreshPieces(bool withEffects) {
  HOMMinigameJigsaw::RefreshPieces(withEffects);
  if (!withEffects) return;
  std::vector<HOMLayout::Volume*> all;
  if (layout) layout->GetVolumes(all, -1);
  if (all.empty()) {
    if (info) LOG(MSG_BADDATA) << "No volumes found in minigame '" << GetName() << "' !!";
    return;
  }
  for (const auto& owned : pieces) {
    JIGSAW_PIECE* piece = owned.get();
    if (!piece->item || !piece->entry || piece->decoy) continue;
    const int32_t n = VolumeNumber(piece);
    const HOMLayout::Volume* volume = nullptr;
    if (n <= 0) {
      volume = all[static_cast<size_t>(num::Random::Global().RangeInt(0, static_cast<int32_t>(all.size()) - 1))];
    } else {
      std::vector<HOMLayout::Volume*> ofType;
      layout->GetVolumes(ofType, n - 1);
      if (ofType.empty()) {
        piece->decoy = true;
        LOG(MSG_BADDATA) << "Could not find volume " << n << " for item '" << piece->entry->item
                         << "'; making it a decoy...";
        continue;
      }
      volume = ofType.front();
    }
    // Centres the piece: a volume from (100,100) to (300,200) and a piece of 40 by 20 give
    // (200,150) - (20,10) = (180,140).
    piece->homePos = (volume->From + volume->To) * 0.5f - piece->item->Size * 0.5f;
    // Judged by where the piece lies now, so one already resting in a fitting volume counts as
    // placed.
    piece->placed = IsPieceCorrect(piece);
  }
}

void HOMMinigameJigsawSort::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameJigsaw::RenderAnimOverlay(origin, value);
  if (!layout) return;
  HOMStateServices& state = HOMStateServices::Get();
  if (state.IsItemDebugOn(state.CurrentState())) layout->DrawVolumes(origin, value);
}

}  // namespace hom
