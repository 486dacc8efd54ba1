/*
 * Adds a flask to the picture swap and shows in it the weights of the potions poured. HandleEntry
 * picks the flask, its reset item and its layers out of the item list, and BuildPieces checks what
 * was found. A click on the flask or a drop over it passes the held piece to AddPotion, which
 * keeps the list sorted by weight, and RefreshIndicator then copies the list onto the layers. The
 * flask code does not move pieces, and the base goes on to handle every drop.
 */
#include "game/minigames/pz2_minigame_potionswap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace {

// A whole decimal number, or 0 for anything else, so a bad weight never
// pours.
int32_t ParseWeight(const std::string& text) {
  const std::string trimmed = util::Trim(text);
  if (trimmed.empty()) return 0;
  // The whole text must be digits to the end: "12" gives 12, while "12a" stops at the letter and
  // gives 0. Negative numbers and those above 1000000 also give 0, and a number too large for long
  // is clamped by strtol and so falls above the limit.
  char* end = nullptr;
  const long value = std::strtol(trimmed.c_str(), &end, 10);
  if (!end || *end != '\0' || value < 0 || value > 1000000) return 0;
  return static_cast<int32_t>(value);
}

}  // namespace

// True means the entry belongs to the flask and is used up here; false leaves it to become a
// piece.
bool PZ2MinigamePotionSwap::HandleEntry(const hom::ItemListEntry* entry) {
  if (!entry || entry->appData.empty()) return false;
  std::string name;
  std::string value;
  util::SplitBracket(entry->appData, name, value, '[', ']');
  name = util::Trim(name);
  value = util::Trim(value);
  hom::HOMItem* item = room ? room->FindItem(entry->item) : nullptr;
  if (util::EqualsNoCase(name, "indicator")) {
    if (value.empty()) {
      // The first declaration wins. The assignment inside the condition stores the item and tests
      // it at once, so a missing item leaves the place free for a later entry.
      if (baseIndicator)
        LOG(MSG_BADDATA) << "Already one indicator base declared, ignoring additional " << entry->item << " !!";
      else if (!(baseIndicator = item))
        LOG(MSG_WARNING) << "Could not find item " << entry->item << " to use as indicator base!!";
      return true;
    }
    if (util::EqualsNoCase(value, "reset")) {
      if (resetItem)
        LOG(MSG_BADDATA) << "Already one indicator reset declared, ignoring additional " << entry->item << " !!";
      else if (!(resetItem = item))
        LOG(MSG_WARNING) << "Could not find item " << entry->item << " to use as indicator reset!!";
      return true;
    }
    // Compares the value with "layer1" to "layer3"; "layer2" matches at i = 2 and is stored in
    // layers[1].
    for (int32_t i = 1; i <= kLayers; ++i) {
      char layer[16];
      std::snprintf(layer, sizeof layer, "layer%i", i);
      if (!util::EqualsNoCase(value, layer)) continue;
      if (layers[i - 1]) {
        LOG(MSG_BADDATA) << "Already one indicator (level " << i << ") declared, ignoring additional " << entry->item
                         << " !!";
      } else if ((layers[i - 1] = item)) {
        // A layer stays hidden until RefreshIndicator has a potion for it.
        item->SetVisible(false);
      } else {
        LOG(MSG_WARNING) << "Could not find item " << entry->item << " to use as indicator level!!";
      }
      return true;
    }
    // An unknown indicator value is logged but still claimed, so a mistyped entry does not turn
    // into a piece.
    LOG(MSG_BADDATA) << "Unrecognized custom appdata " << entry->appData << " in potionswap game!!";
    return true;
  }
  // A bad weight is only reported; the entry still makes a piece, one that WeightOf gives 0 and
  // AddPotion refuses.
  if (util::EqualsNoCase(name, "weight") && ParseWeight(value) < 1)
    LOG(MSG_BADDATA) << "Potionswap item " << entry->item << " contains invalid weight argument " << entry->appData
                     << " !!";
  return false;
}

void PZ2MinigamePotionSwap::BuildPieces() {
  // Emptied before the base build, because HandleEntry fills only empty places and would take
  // every entry of a second build for a duplicate.
  baseIndicator = nullptr;
  resetItem = nullptr;
  for (hom::HOMItem*& layer : layers) layer = nullptr;
  potions.clear();
  HOMMinigamePictureSwap::BuildPieces();
  // Done after the build, since the flask and its layers may be declared in any order.
  if (baseIndicator) {
    for (int32_t i = 0; i < kLayers; ++i) {
      if (layers[i]) baseIndicator->SetParent(layers[i]);
      else LOG(MSG_WARNING) << "No indicator potion layer " << (i + 1) << " was setup!!";
    }
  } else {
    LOG(MSG_WARNING) << "No base indicator item was setup!!";
  }
  if (!resetItem) LOG(MSG_WARNING) << "No indicator reset item was setup!!";
}

int32_t PZ2MinigamePotionSwap::WeightOf(const SWAP_PIECE* piece) const {
  if (!piece || !piece->item) return 0;
  // The entry travels with the place, so the piece's own one is held by
  // whichever piece now stands in its home.
  const int32_t home = IndexOfPiece(piece);
  // If piece 2 stands in slot 0 and piece 5 in slot 2, the weight of piece 2 is read from the
  // entry piece 5 now holds. The piece's current entry is used only when no piece stands in its
  // home.
  const hom::ItemListEntry* entry = piece->entry;
  for (const auto& other : pieces)
    if (other->currentSlot == home) entry = other->entry;
  if (!entry || entry->appData.empty()) return 0;
  std::string name;
  std::string value;
  util::SplitBracket(entry->appData, name, value, '[', ']');
  // Accepts a bare number as well: "7" has no bracket part, so the name itself is read as the
  // weight. "weight" without a value gives 0.
  if (util::Trim(value).empty() && !util::EqualsNoCase(util::Trim(name), "weight")) return ParseWeight(name);
  return ParseWeight(value);
}

void PZ2MinigamePotionSwap::AddPotion(SWAP_PIECE* piece) {
  if (!piece || !piece->item || potions.size() >= kMaxPotions) return;
  // Each item can be poured only once until the flask is emptied.
  for (const POTION& potion : potions)
    if (potion.item == piece->item) return;
  const int32_t weight = WeightOf(piece);
  if (weight < 1) return;
  potions.push_back({piece->item, weight});
  // Heaviest first, with equal weights left in the order they were poured.
  std::stable_sort(potions.begin(), potions.end(),
                   [](const POTION& a, const POTION& b) { return a.weight > b.weight; });
}

void PZ2MinigamePotionSwap::RefreshIndicator() {
  for (size_t k = 0; k < static_cast<size_t>(kLayers); ++k) {
    // Counts the layers from the last down, so potions[0], the heaviest, goes to layers[2]. With
    // weights 5 and 2, layer 3 shows 5, layer 2 shows 2 and layer 1 is hidden. A layer that was
    // not set up is skipped along with its potion.
    hom::HOMItem* layer = layers[kLayers - 1 - static_cast<int32_t>(k)];
    if (!layer) continue;
    if (k < potions.size()) {
      layer->SetImage(layer->Name + "_" + std::to_string(potions[k].weight));
      layer->SetVisible(true);
    } else {
      layer->SetVisible(false);
    }
  }
}

bool PZ2MinigamePotionSwap::HandleIndicatorClick(hom::HOMItem* item) {
  if (!item) return false;
  if (item == resetItem) {
    potions.clear();
    RefreshIndicator();
    return true;
  }
  bool flask = item == baseIndicator;
  // A visible layer counts as the flask too, so clicking the potion inside it also pours.
  for (hom::HOMItem* layer : layers) flask = flask || (layer && item == layer);
  if (!flask) return false;
  if (selected && selected->item) {
    AddPotion(selected);
    RefreshIndicator();
  }
  // The click is used up even when no piece is held, so it does not reach the picture swap.
  return true;
}

int32_t PZ2MinigamePotionSwap::OnItemClick(hom::HOMGameItem* click) {
  if (HandleIndicatorClick(click ? click->GetItem() : nullptr)) return kHandled;
  return HOMMinigamePictureSwap::OnItemClick(click);
}

void PZ2MinigamePotionSwap::OnDropPiece(SWAP_PIECE* piece) {
  // Tested before the base handles the drop, while the piece is known to be the selected one. It
  // is the pointer that must be over the flask, not the piece.
  if (piece && piece == selected && dragItems && baseIndicator &&
      baseIndicator->HitTest(input::Mouse::Instance().GetPosition(0))) {
    AddPotion(piece);
    RefreshIndicator();
  }
  HOMMinigamePictureSwap::OnDropPiece(piece);
}
