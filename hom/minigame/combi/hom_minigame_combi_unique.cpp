/*
 * Judges a combination of tiles by whether pictures repeat within the rows and columns of a grid.
 * Each tile's picture is hashed to a key and written into the grid, along with the keys of fixed
 * items that cannot be changed. The keys must be refreshed after pictures change and before the
 * grid is asked, which the checks here do themselves. The game counts as solved when the base
 * class finds all tiles right or the whole grid is unique.
 */
#include "hom/minigame/combi/hom_minigame_combi_unique.h"

#include "base/hash.h"
#include "base/log.h"
#include "core/path_util.h"
#include "gfx/dd_man.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_list_data.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "ui/fonts/font_manager.h"

namespace hom {

namespace {

constexpr uint32_t kUniqueColour = 0xFFFFFF00u;
constexpr uint32_t kRepeatColour = 0x80FF0000u;

// Keys with the top bit set turn negative, but different keys stay different.
int32_t AsCellValue(uint32_t key) { return static_cast<int32_t>(key); }

}  // namespace

void HOMCombiGridset::DrawDebugAt(const math::Vec2& origin, float scale) {
  dd::DdMan& draw = dd::DdMan::Instance();
  for (int32_t r = 0; r < height; ++r)
    for (int32_t c = 0; c < width; ++c) {
      // Cell (2, 1) starts two steps right and one step down from the grid's offset.
      const math::Vec2 from = offset + math::Vec2(step.x * static_cast<float>(c), step.y * static_cast<float>(r));
      const math::Vec2 to = from + step;
      const math::Vec2 a = (from - origin) * scale;
      const math::Vec2 b = (to - origin) * scale;
      const bool unique = IsColumnUnique(c) && IsRowUnique(r);
      draw.AddBox2D(a, b, unique ? kUniqueColour : kRepeatColour);
      FontManager::PrintfColor(a, 0xFFFFFFFFu, "(%d,%d)", c, r);
    }
}

HOMMinigameCombiUnique::~HOMMinigameCombiUnique() {
  grid.reset();
  fixedItems.clear();
}

void HOMMinigameCombiUnique::ReadOptions() {
  HOMMinigameCombi::ReadOptions();
  gridW = static_cast<int32_t>(GetParamFloat("GridW", -1.0f));
  gridH = static_cast<int32_t>(GetParamFloat("GridH", -1.0f));
  globalRefresh = GetParamFloat("GlobalRefresh", -1.0f) > 0.0f;
  // The grid, not a lock, decides; and a right tile may have to change
  // again when its neighbours do.
  isCombinationLock = false;
  lockCorrect = false;
}

// Two items showing pictures of the same title get the same key, whatever the letter case. A
// missing item or an empty title gives 0.
uint32_t HOMMinigameCombiUnique::ImageKey(HOMItem* item) {
  if (!item) return 0;
  const std::string title = util::GetFileTitle(item->GetImagePath(nullptr));
  return title.empty() ? 0u : util::HashNoCase(title);
}

// Besides answering, this collects the fixed items: an entry with fewer than two variations is no
// tile but still fills a cell. Asking twice about one entry within a setup would list its item
// twice.
bool HOMMinigameCombiUnique::IsEntryExcluded(const ItemListEntry* entry) {
  if (!entry) return true;
  if (entry->variationC >= 2) return false;
  HOMItem* item = room ? room->FindItem(entry->item) : nullptr;
  // The item may stand in the room under its plain name or under the indexed name of variation 1.
  if (!item && room) {
    const std::string numbered = HOMSysOpt::Instance() ? HOMSysOpt::Instance()->FormatIndexedName(entry->item, -1, 1)
                                                       : HOMSysOpt::FrameworkIndexedName(entry->item, -1, 1);
    item = room->FindItem(numbered);
  }
  if (item) {
    // CustomData, when given, replaces the picture as the key, so a fixed item can match tiles
    // whose picture title equals that text.
    const uint32_t key = entry->customData.empty() ? ImageKey(item) : util::HashNoCase(entry->customData);
    fixedItems.emplace_back(item, key);
  } else {
    LOG(MSG_BADDATA) << "Could not find minigame item '" << entry->item << "' in room!!";
  }
  return true;
}

void HOMMinigameCombiUnique::SetupPieces() {
  // Must come before the base setup, since clearing afterwards would throw away what
  // IsEntryExcluded gathers during it.
  fixedItems.clear();
  grid.reset();
  HOMMinigameCombi::SetupPieces();
  if (pieces.empty()) return;
  std::vector<HOMItem*> items;
  for (const auto& piece : pieces)
    if (piece->item) items.push_back(piece->item);
  for (const auto& [item, key] : fixedItems) items.push_back(item);
  auto made = std::make_unique<HOMCombiGridset>();
  if (made->BuildFromItemsAuto(items, gridW, gridH, false)) {
    // The size the grid settled on replaces the configured one.
    gridW = made->width;
    gridH = made->height;
    grid = std::move(made);
  } else {
    LOG(MSG_ERROR) << "Failed to initialize grid for minigame '" << GetName() << "' !!";
  }
}

void HOMMinigameCombiUnique::ScramblePieces() {
  HOMMinigameCombi::ScramblePieces();
  if (!grid) return;
  // Scrambling has changed the pictures, so the keys are written only now. Fixed items keep theirs
  // and are left out of later refreshes.
  RefreshKeys();
  for (const auto& [item, key] : fixedItems) grid->SetItemValue(AsCellValue(key), item, true);
}

bool HOMMinigameCombiUnique::IsPieceCorrect(const COMBI_ITEM& piece) {
  if (!grid) return false;
  // Only this tile's key is brought up to date; its neighbours count with the keys last written
  // for them.
  if (piece.item) grid->SetItemValue(AsCellValue(ImageKey(piece.item)), piece.item, false);
  // A tile on its target is right even while its row or column holds a repeat. Without a grid no
  // tile gets this far.
  if (piece.current == piece.target) return true;
  return piece.item && grid->FindCellOfItem(piece.item) && grid->IsItemLineUnique(piece.item);
}

void HOMMinigameCombiUnique::RefreshKeys() {
  if (!grid) return;
  for (const auto& piece : pieces)
    if (piece->item) grid->SetItemValue(AsCellValue(ImageKey(piece->item)), piece->item, false);
}

bool HOMMinigameCombiUnique::AreAllCorrect() {
  // Every key first: the base test stops at the first wrong tile.
  RefreshKeys();
  if (HOMMinigameCombi::AreAllCorrect()) return true;
  return grid && grid->IsAllUnique();
}

// Looser than in other kinds: a start with some tiles right is accepted, and only a solved one is
// turned down.
bool HOMMinigameCombiUnique::IsNoneCorrect() { return !AreAllCorrect(); }

void HOMMinigameCombiUnique::SignalCorrect(HOMItem* item, bool sound) {
  // Changing one tile can make others in its row and column right or wrong, so this option signals
  // them all again.
  if (globalRefresh) RefreshAll(item, sound);
  else HOMMinigameCombi::SignalCorrect(item, sound);
}

void HOMMinigameCombiUnique::OnItemWrong(HOMItem* item) {
  if (globalRefresh) RefreshAll(item, true);
  else HOMMinigameCombi::OnItemWrong(item);
}

void HOMMinigameCombiUnique::RefreshAll(HOMItem* item, bool sound) {
  if (!grid || pieces.empty()) return;
  RefreshKeys();
  for (const auto& piece : pieces) {
    if (!piece->item || !grid->FindCellOfItem(piece->item)) continue;
    // The base versions are named outright because the overrides would call RefreshAll again
    // without end. Only the tile that changed may sound.
    if (grid->IsItemLineUnique(piece->item)) HOMMinigameCombi::SignalCorrect(piece->item, sound && piece->item == item);
    else HOMMinigameCombi::OnItemWrong(piece->item);
  }
}

void HOMMinigameCombiUnique::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameCombi::RenderAnimOverlay(origin, value);
  // The grid's boxes and numbers are for developers looking at items.
  HOMStateServices& state = HOMStateServices::Get();
  if (!state.IsItemDebugOn(state.CurrentState())) return;
  if (grid) grid->DrawDebugAt(origin, value);
}

}  // namespace hom
