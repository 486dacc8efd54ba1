// The framework's item animation kinds in the registry: every name of the
// table in its order, found whatever its case, with its bracketed
// parameters kept whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <cctype>
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/minigame_fakes.h"

namespace item_anim_registry_test {

// The framework's 63 kinds, in the order of registration.
const std::vector<std::string> kAllKinds = {
    "scale",          "fade",          "fade_combo",   "recipe",        "recipe_add",       "recipe_reset",
    "move",           "fly_left",      "fly_right",    "fly_top",       "fly_bottom",       "fly_surround",
    "fly_layout",     "fly_central",   "combo",        "picswap",       "picswaplock",      "itemswap",
    "pathswap",       "vidpathswap",   "rotscale",     "swapimage",     "fadeimage",        "flipimage_v",
    "flipimage_h",    "scaleimage",    "rollimage_vu", "rollimage_vd",  "rollimage_hl",     "rollimage_hr",
    "sweepimage_l",   "sweepimage_r",  "fadefx",       "popanim",       "simple_move",      "rotate",
    "rotate_q",       "video",         "spline_move",  "teleport",      "fadeswap",         "fadeswap_f",
    "fadeswap_f2",    "icon_move",     "match_move",   "toggle_sprite", "fade_correct",     "effects_item",
    "effects_game",   "effects_game_static", "effect_linesmove", "effect_pathmove", "effect_lines",
    "recipe_layout",  "indicatoranim", "recipe_sel",   "recipe_sel_add", "recipe_sel_reset", "recipe_group",
    "actionanim",     "widgetanim",    "cache_fade",   "fade_video"};

// The kinds built beside the image, pop, effect, indicator, action, widget,
// cache, video and spline animations; the others join with the rest of the
// table.
const std::vector<std::string> kBuiltHere = {
    "swapimage",    "fadeimage",     "flipimage_v",  "flipimage_h",    "scaleimage",     "rollimage_vu",
    "rollimage_vd", "rollimage_hl",  "rollimage_hr", "sweepimage_l",   "sweepimage_r",   "fadefx",
    "popanim",      "rotate",        "rotate_q",     "video",          "spline_move",    "match_move",
    "effects_item", "effects_game",  "effects_game_static", "effect_linesmove", "effect_pathmove",
    "effect_lines", "indicatoranim", "actionanim",   "widgetanim",     "cache_fade",     "fade_video"};

// The framework names the registry holds, in its order.
std::vector<std::string> Registered() {
  hom::HOMMinigameItemAnim::Registry& registry = hom::HOMMinigameItemAnim::Factory();
  std::vector<std::string> names;
  for (int i = 0; i < registry.Count(); ++i) {
    const auto* entry = registry.GetAt(i);
    if (entry && std::find(kAllKinds.begin(), kAllKinds.end(), entry->name) != kAllKinds.end())
      names.push_back(entry->name);
  }
  return names;
}

TEST(ItemAnimRegistry, TheFrameworksKindsStandInTheTablesOrder) {
  ASSERT_EQ(kAllKinds.size(), 63u);
  const std::vector<std::string> names = Registered();
  // Whatever is registered keeps the table's order.
  std::vector<std::string> expected;
  for (const std::string& name : kAllKinds)
    if (std::find(names.begin(), names.end(), name) != names.end()) expected.push_back(name);
  EXPECT_EQ(names, expected);
  for (const std::string& name : kBuiltHere)
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is registered";
}

// Every kind of the table is built.
TEST(ItemAnimRegistry, All63KindsAreRegistered) { EXPECT_EQ(Registered(), kAllKinds); }

TEST(ItemAnimRegistry, EveryBuiltKindIsMadeWhateverTheCaseOfItsName) {
  minigame_testing::FakeMinigame game;
  for (const std::string& name : kBuiltHere) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::unique_ptr<hom::HOMMinigameItemAnim> anim(hom::HOMMinigameItemAnim::Create(upper, &game));
    EXPECT_NE(anim, nullptr) << upper;
  }
  // Brackets inside the brackets stay part of the parameters.
  std::unique_ptr<hom::HOMMinigameItemAnim> nested(hom::HOMMinigameItemAnim::Create("fadefx[a[b]]", &game));
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->params, "a[b]");
}

}  // namespace item_anim_registry_test
