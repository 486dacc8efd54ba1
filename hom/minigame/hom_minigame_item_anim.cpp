/*
 * Creates item animations by kind name from a shared registry and supplies the default answers for
 * operations that a kind leaves alone. Create asks Factory, which fills the registry on its first
 * call, and then stores the bracketed text in the new object. Defaults that return false leave the
 * change to the minigame. Swaps and picture changes can also be carried out here without motion,
 * when the policy object allowed it at construction. Slot swaps are first turned into positions
 * through one placement function shared by all animations.
 */
#include "hom/minigame/hom_minigame_item_anim.h"

#include "core/string_util.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/minigame/anim/hom_item_anim_actions.h"
#include "hom/minigame/anim/hom_item_anim_cache.h"
#include "hom/minigame/anim/hom_item_anim_combo.h"
#include "hom/minigame/anim/hom_item_anim_effects.h"
#include "hom/minigame/anim/hom_item_anim_fly.h"
#include "hom/minigame/anim/hom_item_anim_icon_move.h"
#include "hom/minigame/anim/hom_item_anim_image.h"
#include "hom/minigame/anim/hom_item_anim_indicator.h"
#include "hom/minigame/anim/hom_item_anim_layout_recipe.h"
#include "hom/minigame/anim/hom_item_anim_move.h"
#include "hom/minigame/anim/hom_item_anim_pop.h"
#include "hom/minigame/anim/hom_item_anim_recipe.h"
#include "hom/minigame/anim/hom_item_anim_simple.h"
#include "hom/minigame/anim/hom_item_anim_spline.h"
#include "hom/minigame/anim/hom_item_anim_swap.h"
#include "hom/minigame/anim/hom_item_anim_video.h"
#include "hom/play/item/hom_item.h"

namespace hom {

namespace {

// One pointer for the whole process, not one per animation or minigame. It stays null until
// SetPlacement is called, and until then the default SwapAtSlots declines.
HOMMinigameItemAnim::PlacementFn gPlacement = nullptr;

}  // namespace

// The policy is asked once, here, so a later change of its answer does not reach animations that
// already exist. Without a policy object instantChanges is 0 and the swap and picture defaults
// decline.
HOMMinigameItemAnim::HOMMinigameItemAnim(HOMMinigameBase* owner) : minigame(owner) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  instantChanges = policy && policy->InstantItemAnimChanges() ? 1 : 0;
}

HOMMinigameItemAnim::Registry& HOMMinigameItemAnim::Factory() {
  static Registry registry;
  static bool filled = false;
  if (!filled) {
    // Set before the call because RegisterKinds itself calls Factory to get the registry. Were the
    // flag set afterwards, that inner call would find it still false and the two functions would
    // call each other without end.
    filled = true;
    RegisterKinds();
  }
  return registry;
}

void HOMMinigameItemAnim::RegisterKinds() {
  // The framework's kinds in the registry's order, one row each; a name
  // not registered gives no animation, so its minigame works without one.
  struct Kind {
    const char* name;
    // A null creator is allowed in a row; the loop below passes over it, and the name then counts
    // as unregistered.
    Registry::Creator creator;
  };
  static const Kind kKinds[] = {
      {"scale", &HOMMinigameItemAnimGrow::Create},
      {"fade", &HOMMinigameItemAnimFade::Create},
      {"fade_combo", &HOMMinigameItemAnimFade::CreateCombo},
      {"recipe", &HOMMinigameRecipeAnim::Create},
      {"recipe_add", &HOMMinigameRecipeAnim::CreateAdd},
      {"recipe_reset", &HOMMinigameRecipeAnim::CreateReset},
      {"move", &HOMMinigameItemAnimMove::Create},
      {"fly_left", &HOMMinigameFlyAnim::CreateLeft},
      {"fly_right", &HOMMinigameFlyAnim::CreateRight},
      {"fly_top", &HOMMinigameFlyAnim::CreateTop},
      {"fly_bottom", &HOMMinigameFlyAnim::CreateBottom},
      {"fly_surround", &HOMMinigameFlyAnim::CreateSurround},
      {"fly_layout", &HOMMinigameFlyAnim::CreateLayout},
      {"fly_central", &HOMMinigameFlyCentralAnim::Create},
      {"combo", &HOMMinigameComboItemAnim::Create},
      {"picswap", &HOMMinigamePicswapAnim::Create},
      {"picswaplock", &HOMMinigamePicswapLockAnim::Create},
      {"itemswap", &HOMMinigameItemswapAnim::Create},
      {"pathswap", &HOMMinigamePathswapAnim::Create},
      {"vidpathswap", &HOMMinigameVideoPathswapAnim::Create},
      {"rotscale", &HOMMinigameItemAnimRotScale::Create},
      {"swapimage", &item_anim_image::CreateSwap},
      {"fadeimage", &item_anim_image::CreateFade},
      {"flipimage_v", &item_anim_image::CreateFlipV},
      {"flipimage_h", &item_anim_image::CreateFlipH},
      {"scaleimage", &item_anim_image::CreateScale},
      {"rollimage_vu", &item_anim_image::CreateRollVU},
      {"rollimage_vd", &item_anim_image::CreateRollVD},
      {"rollimage_hl", &item_anim_image::CreateRollHL},
      {"rollimage_hr", &item_anim_image::CreateRollHR},
      {"sweepimage_l", &item_anim_image::CreateSweepL},
      {"sweepimage_r", &item_anim_image::CreateSweepR},
      {"fadefx", &item_anim_image::CreateFadeFX},
      {"popanim", &item_anim_pop::CreatePop},
      {"simple_move", &HOMMinigameItemAnimSimpleMove::Create},
      {"rotate", &item_anim_pop::CreateRotate},
      {"rotate_q", &item_anim_pop::CreateRotateQ},
      {"video", &item_anim_video::CreateVideo},
      {"spline_move", &item_anim_spline::CreateSpline},
      {"teleport", &HOMMinigameItemAnimTeleport::Create},
      {"fadeswap", &HOMMinigameItemAnimFadeSwap::Create},
      {"fadeswap_f", &HOMMinigameItemAnimFadeSwap::CreateFast},
      {"fadeswap_f2", &HOMMinigameItemAnimFadeSwap::CreateFaster},
      {"icon_move", &HOMMinigameItemAnimIconMove::Create},
      {"match_move", &item_anim_spline::CreateMatch},
      {"toggle_sprite", &HOMMinigameItemAnimToggleSprite::Create},
      {"fade_correct", &HOMMinigameItemAnimFadeCorrect::Create},
      {"effects_item", &item_anim_effects::CreateItem},
      {"effects_game", &item_anim_effects::CreateGame},
      {"effects_game_static", &item_anim_effects::CreateGameStatic},
      {"effect_linesmove", &item_anim_effects::CreateLinesMove},
      {"effect_pathmove", &item_anim_effects::CreatePathMove},
      {"effect_lines", &item_anim_effects::CreateLines},
      {"recipe_layout", &HOMMinigameLayoutRecipeAnim::Create},
      {"indicatoranim", &item_anim_indicator::Create},
      {"recipe_sel", &HOMMinigameRecipeSelectAnim::Create},
      {"recipe_sel_add", &HOMMinigameRecipeSelectAnim::CreateAdd},
      {"recipe_sel_reset", &HOMMinigameRecipeSelectAnim::CreateReset},
      {"recipe_group", &HOMMinigameRecipeGroupAnim::Create},
      {"actionanim", &item_anim_actions::CreateAction},
      {"widgetanim", &item_anim_actions::CreateWidget},
      {"cache_fade", &item_anim_cache::CreateFade},
      {"fade_video", &item_anim_video::CreateChangeVideo},
  };
  // If RegisterKinds is the first to be called, this line fills the registry through a nested
  // call, and the loop below then offers the same names a second time. That changes nothing, since
  // a name already present keeps its creator.
  Registry& registry = Factory();
  for (const Kind& kind : kKinds)
    if (kind.creator) registry.Register(kind.name, kind.creator);
}

// For "fly_left[a[b]c]" the name is "fly_left" and the parameters are "a[b]c", as the split runs
// to the last bracket. A caller has to be ready for null and then go on without an animation.
HOMMinigameItemAnim* HOMMinigameItemAnim::Create(const std::string& spec, HOMMinigameBase* minigame) {
  std::string name;
  std::string inner;
  util::SplitBracket(spec, name, inner, '[', ']');
  HOMMinigameItemAnim* anim = Factory().Create(name, minigame);
  // The creator receives only the minigame, so params is still empty while a kind's constructor
  // runs. A kind has to read its parameters later, for example in Init.
  if (anim) anim->params = inner;
  return anim;
}

// Replaces whatever was installed before, for existing animations as well; passing null makes the
// default SwapAtSlots decline again.
void HOMMinigameItemAnim::SetPlacement(PlacementFn placement) { gPlacement = placement; }

// The base class keeps no record of items in motion, so it reports none as busy. A kind that moves
// items over time has to override this along with the operations it takes over.
bool HOMMinigameItemAnim::IsItemBusy(HOMItem*, int32_t) { return false; }
void HOMMinigameItemAnim::RenderBack(const math::Vec2&, float) {}
void HOMMinigameItemAnim::Render(const math::Vec2&, float) {}
void HOMMinigameItemAnim::RenderOverlay(const math::Vec2&, float) {}
bool HOMMinigameItemAnim::AddItem(HOMItem*, int32_t, void*) { return false; }
bool HOMMinigameItemAnim::FinishItem(HOMItem*, int32_t, void*) { return false; }
bool HOMMinigameItemAnim::ShowItem(HOMItem*, int32_t) { return false; }
bool HOMMinigameItemAnim::HideItem(HOMItem*, int32_t) { return false; }
// Declines even when instantChanges is set, unlike SwapItems: a single move is left to the
// minigame in both cases.
bool HOMMinigameItemAnim::MoveItem(HOMItem*, float, float, HOMItem*, const WaypointInfo*) { return false; }
bool HOMMinigameItemAnim::OnItemCorrect(HOMItem*, int32_t) { return false; }
bool HOMMinigameItemAnim::OnItemWrong(HOMItem*, int32_t) { return false; }

// Each waypoint is the destination of the item with the same letter, not the place it comes from.
// If waypointA places itemA at (100, 50) and offsetA is (5, 0), SwapItems receives (105, 50) as
// destA.
bool HOMMinigameItemAnim::SwapAtSlots(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB,
                                      const WaypointInfo* waypointA, const WaypointInfo* waypointB,
                                      const math::Vec2& offsetA, const math::Vec2& offsetB, int32_t c, int32_t d) {
  if (!itemA || !itemB || !waypointA || !waypointB || !gPlacement) return false;
  math::Vec2 destA;
  math::Vec2 destB;
  // Both places are worked out before anything moves, so when either fails both items are still
  // where they were and the minigame can do the swap itself.
  if (!gPlacement(waypointA, itemA->Size, destA) || !gPlacement(waypointB, itemB->Size, destB)) return false;
  // Goes through the virtual SwapItems, so a kind that overrides only that one also animates swaps
  // between slots.
  return SwapItems(itemA, itemB, flagA, flagB, destA + offsetA, destB + offsetB, c, d);
}

bool HOMMinigameItemAnim::SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t, int32_t, const math::Vec2& destA,
                                    const math::Vec2& destB, int32_t, int32_t) {
  // True may be returned only when both items have been moved, because the minigame then does not
  // place them itself. A missing item therefore declines the swap before the other is touched.
  if (!instantChanges || !itemA || !itemB) return false;
  itemA->SetPosition(destA, true);
  itemB->SetPosition(destB, true);
  return true;
}

bool HOMMinigameItemAnim::ChangeImage(HOMItem* item, const std::string& image, int32_t, void*) {
  // An empty picture name is declined, so the item keeps its current picture and the decision goes
  // back to the minigame.
  if (!instantChanges || !item || image.empty()) return false;
  item->SetImage(image);
  return true;
}

// The on/off state is dropped here, so the caller must already have chosen the picture that fits
// the new state. A kind that overrides ChangeImage gets toggles through it too; one that needs the
// state has to override ToggleItem.
bool HOMMinigameItemAnim::ToggleItem(HOMItem* item, const std::string& image, bool, int32_t flag, void* extra) {
  return ChangeImage(item, image, flag, extra);
}

// From here on the defaults have no instant form: turning, linking, notices and commands are
// declined whatever instantChanges says.
bool HOMMinigameItemAnim::RotateItem(HOMItem*, float, float, math::Vec2, int32_t, void*) { return false; }
bool HOMMinigameItemAnim::LinkItems(HOMItem*, HOMItem*) { return false; }
bool HOMMinigameItemAnim::UnlinkItems(HOMItem*, HOMItem*) { return false; }
bool HOMMinigameItemAnim::NotifyPair(const std::string&, const std::string&, const std::string&, int32_t, int32_t,
                                     int32_t, int32_t) {
  return false;
}
bool HOMMinigameItemAnim::Notify(const std::string&, const std::string&, int32_t, void*) { return false; }
bool HOMMinigameItemAnim::PairCommand(int32_t, HOMItem*, HOMItem*, int32_t, int32_t, int32_t, int32_t) {
  return false;
}
bool HOMMinigameItemAnim::RecipeCommand(const std::string&, int32_t, const RecipePiece&) { return false; }
void HOMMinigameItemAnim::ForgetItem(HOMItem*, int32_t) {}
void HOMMinigameItemAnim::ItemPlaced(HOMItem*, int32_t) {}
// Null means the kind offers no event under this key, so a caller has to test the answer before
// attaching a handler.
num::NotifyEventBase* HOMMinigameItemAnim::GetEvent(const char*) { return nullptr; }

}  // namespace hom
