// The sample game's minigames with their item animations, played with
// window events: each opened from the console, one piece changed with the
// player's clicks, the animation looked at half-way through and waited out
// until the minigame is idle again.

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/console.h"
#include "core/random.h"
#include "game/played_minigame.h"
#include "gfx/golden_picture.h"
#include "hom/data/item_anim_tables.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/minigame/anim/hom_item_anim_actions.h"
#include "hom/minigame/anim/hom_item_anim_cache.h"
#include "hom/minigame/anim/hom_item_anim_effects.h"
#include "hom/minigame/anim/hom_item_anim_image.h"
#include "hom/minigame/anim/hom_item_anim_indicator.h"
#include "hom/minigame/anim/hom_item_anim_pop.h"
#include "hom/minigame/anim/hom_item_anim_spline.h"
#include "hom/minigame/anim/hom_item_anim_video.h"
#include "hom/minigame/collection/hom_minigame_col_grouppair.h"
#include "hom/minigame/collection/hom_minigame_collection.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/links/hom_minigame_links_kinds.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/slider/hom_minigame_slider_kinds.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_vfxentry.h"
#include "hom/play/item/hom_item_widget.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_widget.h"

namespace {

using played_game::kGoldenFolder;

// How far the animation has come with its first piece (0..1), or a negative
// number when it runs nothing of the kind looked for.
using Progress = std::function<float(hom::HOMMinigameItemAnim*)>;

float ImageChangeProgress(hom::HOMMinigameItemAnim* anim) {
  auto* change = dynamic_cast<hom::HOMMinigameItemAnimChangeImage*>(anim);
  if (!change || change->records.empty()) return -1.0f;
  return change->records.front()->timer.GetProgress();
}

float PopProgress(hom::HOMMinigameItemAnim* anim) {
  auto* pop = dynamic_cast<hom::HOMMinigamePopAnim*>(anim);
  if (!pop || pop->pops.empty()) return -1.0f;
  return pop->pops.front()->timer.GetProgress();
}

// How much of its first queued turn the first piece has made.
float TurnProgress(hom::HOMMinigameItemAnim* anim) {
  auto* turn = dynamic_cast<hom::HOMMinigameRotateAnim*>(anim);
  if (!turn || turn->queues.empty() || turn->queues.front()->steps.empty()) return -1.0f;
  const hom::HOMMinigameRotateAnim::TurnStep& step = *turn->queues.front()->steps.front();
  math::AngleFollower whole(0.0f, step.startAngle);
  whole.SetTarget(step.turner.target);
  const float all = whole.GetDistance();
  return all > 0.0f ? 1.0f - step.turner.GetDistance() / all : 1.0f;
}

float CacheProgress(hom::HOMMinigameItemAnim* anim) {
  auto* cache = dynamic_cast<hom::HOMMinigameImageCacheAnim*>(anim);
  if (!cache || cache->entries.empty()) return -1.0f;
  return cache->entries.front()->countdown.GetProgress();
}

struct Case {
  const char* minigame;
  const char* kind;  // the animation's class, as a test of it
  bool (*isKind)(hom::HOMMinigameItemAnim*);
  Progress progress;
  const char* golden;  // the half-way picture of the piece, or null
};

template <class Kind>
bool Is(hom::HOMMinigameItemAnim* anim) {
  return dynamic_cast<Kind*>(anim) != nullptr;
}

class ItemChangesPlay : public played_game::PlayedMinigame {
 protected:
  // In the hall, its greeting over; the profile may use the console.
  void ToHall() {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    UntilRoomTakesInput();
    ASSERT_NE(Room(), nullptr);
    Frames(30);
  }
  // Every random source from a known seed: the deals use the C library's,
  // the shuffles and effect picks the game's own, the switches' first
  // settings and the particles the engine's generator.
  static void Reseed() {
    num::CRandom::Seed(20261219u);
    num::Random::Global().Seed(20261219u);
    std::srand(20261219u);
  }
  // The minigame opened from the console over the hall, still and ready.
  hom::HOMMinigameBase* Open(const char* name) {
    // The deals and shuffles come from a known seed, so the pictures met
    // half-way are the same every run.
    Reseed();
    console::Console::Instance().Execute(std::string(":game ") + name);
    for (int i = 0; i < 600; ++i) {
      hom::HOMMinigameOverlay* overlay = Shown();
      if (overlay && overlay->opened && !overlay->IsAnimating() && overlay->GetHolder()->GetData() &&
          overlay->GetHolder()->GetData()->name == name && overlay->GetHolder()->GetMinigame())
        return overlay->GetHolder()->GetMinigame();
      Frame();
    }
    ADD_FAILURE() << name << " did not open\n" << Log();
    return nullptr;
  }
  // The pieces are clicked one after the other until one of them starts
  // the animation; that piece, or null.
  hom::HOMItem* ChangeOne(hom::HOMMinigameBase* game, const Progress& progress) {
    std::vector<hom::HOMItem*> pieces;
    for (hom::HOMItem* item : game->GetRoom()->GetItems().items)
      if (item->IsVisible() && item->Active && item->TypeCode != 2 && item->Size.x < 0.6f) pieces.push_back(item);
    // A second click on the same piece, for the minigames that choose a
    // piece with the first.
    for (hom::HOMItem* piece : pieces)
      for (int click = 0; click < 2; ++click) {
        if (!piece->IsVisible()) continue;
        const math::Vec2 at = CentreOf(piece);
        MoveTo(at.x, at.y);
        Frames(2);
        // The change's own randomness (a particle burst) the same every run.
        Reseed();
        Button(SDL_MOUSEBUTTONDOWN);
        Frame();
        Button(SDL_MOUSEBUTTONUP);
        if (game->GetItemAnim() && progress(game->GetItemAnim()) >= 0.0f) return piece;
        Frame();
        if (game->GetItemAnim() && progress(game->GetItemAnim()) >= 0.0f) return piece;
        Frames(20);
      }
    return nullptr;
  }

  // Each case from a first start of its own: a case meeting the tester an
  // earlier case saved would resume that game as it was left rather than
  // open the new game's hall.
  template <size_t N>
  void PlayCases(const Case (&cases)[N]) {
    for (const Case& c : cases) {
      UseFreshUserFolder();
      Play([&] { PlayCase(c); });
    }
  }

  void PlayCase(const Case& c) {
    SCOPED_TRACE(c.minigame);
    draws_ = c.golden != nullptr;
    ASSERT_NO_FATAL_FAILURE(ToHall());
    hom::HOMMinigameBase* game = Open(c.minigame);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->GetItemAnim(), nullptr) << "the data's ItemAnim made an animation\n" << Log();
    EXPECT_TRUE(c.isKind(game->GetItemAnim())) << c.kind;
    Frames(10);
    hom::HOMItem* piece = ChangeOne(game, c.progress);
    ASSERT_NE(piece, nullptr) << "a click started the animation\n" << Log();
    // The pointer off the board for a picture of the piece alone.
    if (c.golden) MoveTo(0.01f, 0.01f);
    EXPECT_TRUE(game->IsBusy() || !game->GetItemAnim()->IsBusy());
    // Half-way.
    for (int i = 0; i < 600 && c.progress(game->GetItemAnim()) >= 0.0f && c.progress(game->GetItemAnim()) < 0.5f; ++i)
      Frame();
    const float half = c.progress(game->GetItemAnim());
    EXPECT_GE(half, 0.5f);
    EXPECT_LT(half, 0.65f);
    const std::string kept = std::string("itemanim_") + c.minigame;
    if (!c.golden) Keep(kept.c_str());
    if (c.golden) {
      // The compared frame itself is the one kept, so that keeping shots
      // plays no extra frame before it.
      const gfx_test::Picture screen = Shot();
      Keep(kept.c_str(), screen);
      math::Vec2 at = piece->GetWorldPosition(true);
      const math::Vec2 size = piece->Size;
      const auto left = static_cast<uint32_t>(std::max(0.0f, at.x - 0.02f) * static_cast<float>(width_));
      const auto top = static_cast<uint32_t>(std::max(0.0f, at.y - 0.02f) * static_cast<float>(height_));
      const auto width = static_cast<uint32_t>((size.x + 0.04f) * static_cast<float>(width_));
      const auto height = static_cast<uint32_t>((size.y + 0.04f) * static_cast<float>(height_));
      EXPECT_TRUE(gfx_test::CropMatchesGolden(screen, static_cast<uint32_t>(width_), left, top, width, height,
                                              kGoldenFolder / c.golden, 24, 40));
    }
    // Three quarters of the way: the change goes on past the middle.
    for (int i = 0; i < 600 && c.progress(game->GetItemAnim()) >= 0.0f && c.progress(game->GetItemAnim()) < 0.75f; ++i)
      Frame();
    const float late = c.progress(game->GetItemAnim());
    EXPECT_GE(late, 0.75f);
    EXPECT_LT(late, 0.95f);
    for (int i = 0; i < 1200 && game->GetItemAnim() && game->GetItemAnim()->IsBusy(); ++i) Frame();
    ASSERT_NE(game->GetItemAnim(), nullptr);
    EXPECT_FALSE(game->GetItemAnim()->IsBusy()) << "idle again";
    EXPECT_TRUE(piece->IsVisible() || piece->Deleted || !piece->Visible) << "the room draws the piece again";
  }
};

TEST_F(ItemChangesPlay, ImageChangesShowTheirTransitionsInTheSampleMinigames) {
  const Case cases[] = {
      {"sundial_stones", "swapimage", &Is<hom::HOMMinigameItemAnimSwapImage>, &ImageChangeProgress, nullptr},
      {"garden_paving", "rollimage_vd", &Is<hom::HOMMinigameItemAnimRollImage>, &ImageChangeProgress, nullptr},
      {"lighthouse_lamps", "flipimage_v", &Is<hom::HOMMinigameItemAnimFlipImage>, &ImageChangeProgress, nullptr},
      {"shell_memory", "flipimage_h", &Is<hom::HOMMinigameItemAnimFlipImage>, &ImageChangeProgress, nullptr},
  };
  PlayCases(cases);
}

// The pictures half-way through the changes, drawn by the real renderer:
// the memory's card flipped sideways, the paving's stone rolled down and
// the chart's ship faded with its glint.
TEST_F(ItemChangesPlay, HalfWayPicturesOfTheImageChanges) {
  const Case cases[] = {
      {"shell_memory", "flipimage_h", &Is<hom::HOMMinigameItemAnimFlipImage>, &ImageChangeProgress,
       "itemanim_flipimage_h_half.png"},
      {"garden_paving", "rollimage_vd", &Is<hom::HOMMinigameItemAnimRollImage>, &ImageChangeProgress,
       "itemanim_rollimage_vd_half.png"},
      {"chart_ships", "fadefx", &Is<hom::HOMMinigameItemAnimFadeFXImage>, &ImageChangeProgress,
       "itemanim_fadefx_half.png"},
  };
  PlayCases(cases);
}

TEST_F(ItemChangesPlay, PiecesPopAndTurnInTheSampleMinigames) {
  const Case cases[] = {
      {"desk_sequence", "popanim", &Is<hom::HOMMinigamePopAnim>, &PopProgress, nullptr},
      {"sundial_rings", "rotate_q", &Is<hom::HOMMinigameRotateAnim>, &TurnProgress, nullptr},
      {"pump_pipes", "rotate", &Is<hom::HOMMinigameRotateAnim>, &TurnProgress, nullptr},
      {"shell_hunt", "cache_fade", &Is<hom::HOMMinigameFadeCacheAnim>, &CacheProgress, nullptr},
  };
  PlayCases(cases);
}

// The part of a screen picture (width pixels a row) from left, top.
gfx_test::Picture Crop(const gfx_test::Picture& screen, uint32_t screenWidth, uint32_t left, uint32_t top,
                       uint32_t width, uint32_t height) {
  gfx_test::Picture part(static_cast<size_t>(width) * height);
  if (left + width > screenWidth || static_cast<size_t>(top + height) * screenWidth > screen.size()) return part;
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x)
      part[static_cast<size_t>(y) * width + x] = screen[static_cast<size_t>(top + y) * screenWidth + left + x];
  return part;
}

// How far a picture has come from one picture towards another: 0 at from,
// 1 at to, measured channel by channel over the pixels where the two differ.
float ShareOfTheWay(const gfx_test::Picture& now, const gfx_test::Picture& from, const gfx_test::Picture& to) {
  double along = 0.0, whole = 0.0;
  for (size_t i = 0; i < now.size() && i < from.size() && i < to.size(); ++i)
    for (int shift = 0; shift < 24; shift += 8) {
      const double a = (from[i] >> shift) & 0xFF, b = (to[i] >> shift) & 0xFF, c = (now[i] >> shift) & 0xFF;
      along += (c - a) * (b - a);
      whole += (b - a) * (b - a);
    }
  return whole > 0.0 ? static_cast<float>(along / whole) : -1.0f;
}

// The hunted shells fade in as one picture each where they lie as the hunt
// opens. The part of the screen around the shell that stands out most from
// the table is looked at a quarter, half and three quarters of the way,
// against the shell fully shown and the bare table where it lay once it is
// found; half-way also against a golden picture.
TEST_F(ItemChangesPlay, TheHuntedShellsFadeInAsOnePictureEach) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToHall());
    MoveTo(0.01f, 0.01f);
    Frames(2);
    Reseed();
    console::Console::Instance().Execute(":game shell_hunt");
    hom::HOMMinigameFadeCacheAnim* cache = nullptr;
    for (int i = 0; i < 600 && !cache; ++i) {
      Frame();
      hom::HOMMinigameOverlay* overlay = Shown();
      hom::HOMMinigameBase* game = overlay && overlay->GetHolder() ? overlay->GetHolder()->GetMinigame() : nullptr;
      auto* anim = game ? dynamic_cast<hom::HOMMinigameFadeCacheAnim*>(game->GetItemAnim()) : nullptr;
      if (anim && !anim->entries.empty()) cache = anim;
    }
    ASSERT_NE(cache, nullptr) << "the hunt's shells fade in\n" << Log();
    std::vector<hom::HOMItem*> shells;
    for (const auto& entry : cache->entries) {
      EXPECT_EQ(entry->direction, 1) << "in";
      EXPECT_TRUE(entry->captured);
      shells.push_back(entry->item);
    }
    const auto progress = [&] {
      for (const auto& e : cache->entries)
        if (e->item == shells.front()) return e->countdown.GetProgress();
      return 2.0f;
    };
    for (int i = 0; i < 120 && progress() < 0.25f; ++i) Frame();
    const gfx_test::Picture quarter = Shot();
    const float quarterAt = progress();
    for (hom::HOMItem* shell : shells) EXPECT_FALSE(shell->IsVisible()) << "a picture stands in for " << shell->Name;
    for (int i = 0; i < 120 && progress() < 0.5f; ++i) Frame();
    // The compared frame itself is the one kept.
    const gfx_test::Picture half = Shot();
    const float halfAt = progress();
    Keep("itemanim_shell_hunt", half);
    EXPECT_GE(halfAt, 0.5f);
    EXPECT_LT(halfAt, 0.65f);
    for (int i = 0; i < 120 && progress() < 0.75f; ++i) Frame();
    const gfx_test::Picture late = Shot();
    const float lateAt = progress();
    ASSERT_LT(lateAt, 1.0f) << "the fade still runs";
    for (int i = 0; i < 120 && !cache->entries.empty(); ++i) Frame();
    EXPECT_TRUE(cache->entries.empty()) << "the fade is over";
    hom::HOMMinigameBase* game = Live<hom::HOMMinigameBase>("shell_hunt");
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->IsBusy()) << "nobody waits for the fade";
    Frames(2);
    const gfx_test::Picture shown = Shot();
    // The shell that stands out most: the most changed between half-way
    // and fully shown.
    struct Part {
      uint32_t left, top, width, height;
    };
    const auto partOf = [&](hom::HOMItem* shell) {
      const math::Vec2 at = shell->GetWorldPosition(true);
      const float w = static_cast<float>(width_), h = static_cast<float>(height_);
      return Part{static_cast<uint32_t>(std::max(0.0f, at.x - 0.01f) * w),
                  static_cast<uint32_t>(std::max(0.0f, at.y - 0.01f) * h),
                  static_cast<uint32_t>((shell->Size.x + 0.02f) * w), static_cast<uint32_t>((shell->Size.y + 0.02f) * h)};
    };
    const auto crop = [&](const gfx_test::Picture& screen, const Part& p) {
      return Crop(screen, static_cast<uint32_t>(width_), p.left, p.top, p.width, p.height);
    };
    hom::HOMItem* shell = nullptr;
    int most = -1;
    for (hom::HOMItem* candidate : shells) {
      EXPECT_TRUE(candidate->IsVisible()) << candidate->Name << " itself again";
      const gfx_test::Picture a = crop(half, partOf(candidate)), b = crop(shown, partOf(candidate));
      int differing = 0;
      for (size_t i = 0; i < a.size(); ++i) differing += gfx_test::ColourNear(a[i], b[i], 24) ? 0 : 1;
      if (differing > most) {
        most = differing;
        shell = candidate;
      }
    }
    ASSERT_NE(shell, nullptr);
    ASSERT_GT(most, 50) << "half-way the shell is still faint";
    const Part part = partOf(shell);
    EXPECT_TRUE(gfx_test::CropMatchesGolden(half, static_cast<uint32_t>(width_), part.left, part.top, part.width,
                                            part.height, kGoldenFolder / "itemanim_cache_fade_half.png", 24, 40))
        << shell->Name;
    // Found, the shell flies to the list and fades out: the table is bare
    // where it lay once both are over.
    ASSERT_NO_FATAL_FAILURE(ClickItem(shell));
    MoveTo(0.01f, 0.01f);
    for (int i = 0; i < 600 && (!cache->entries.empty() || shell->IsVisible() ||
                                hom::HOMItemTransitionManager::Instance().IsActiveFor(shell));
         ++i)
      Frame();
    Frames(2);
    const gfx_test::Picture bare = crop(Shot(), part);
    const gfx_test::Picture full = crop(shown, part);
    EXPECT_NEAR(ShareOfTheWay(crop(quarter, part), bare, full), quarterAt, 0.1f) << "a quarter of the way at " << quarterAt;
    EXPECT_NEAR(ShareOfTheWay(crop(half, part), bare, full), halfAt, 0.1f) << "half-way at " << halfAt;
    EXPECT_NEAR(ShareOfTheWay(crop(late, part), bare, full), lateAt, 0.1f) << "three quarters of the way at " << lateAt;
  });
}

// The pond's weed beds count their weedy and cleared beds into the tally
// beside them, once the minigame is idle after a change.
TEST_F(ItemChangesPlay, ThePondWeedsTallyCountsTheBedsAfterAChange) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToHall());
    hom::HOMMinigameBase* game = Open("pond_weeds");
    ASSERT_NE(game, nullptr);
    auto* anim = dynamic_cast<hom::HOMMinigameWidgetAnim*>(game->GetItemAnim());
    ASSERT_NE(anim, nullptr) << Log();
    auto* tally = dynamic_cast<hom::HOMItemWidget*>(game->GetRoom()->FindItem("weed_tally"));
    ASSERT_NE(tally, nullptr);
    ASSERT_NE(tally->widget, nullptr) << "its panel loaded";
    ui::UIWidget* infected = tally->widget->FindChild("infected");
    ui::UIWidget* clear = tally->widget->FindChild("clear");
    ASSERT_NE(infected, nullptr);
    ASSERT_NE(clear, nullptr);
    Frames(10);
    // The beds laid out at the start were changes too: the tally shows them.
    EXPECT_EQ(infected->GetTextString(), std::to_string(static_cast<int>(anim->SumOf("infected"))));
    Keep("itemanim_pond_weeds_start");
    // The first tonic on the first bed.
    std::vector<hom::HOMItem*> beds;
    std::string names;
    for (hom::HOMItem* item : game->GetRoom()->GetItems().items) {
      names += item->Name + " ";
      if (item->Name.rfind("pond_weed", 0) == 0 && item->IsVisible()) beds.push_back(item);
    }
    ASSERT_EQ(beds.size(), 6u) << names;
    ASSERT_NO_FATAL_FAILURE(ClickItem(game->GetRoom()->FindItem("weed_tonic_1")));
    ASSERT_NO_FATAL_FAILURE(ClickItem(beds[0]));
    for (int i = 0; i < 600 && (anim->dirty || game->IsBusy()); ++i) Frame();
    EXPECT_FALSE(anim->dirty) << "refreshed once idle";
    const int weedy = static_cast<int>(anim->SumOf("infected"));
    const int cleared = static_cast<int>(anim->SumOf("clear"));
    EXPECT_EQ(weedy + cleared, 6) << "every bed is weedy or clear: " << beds[0]->Name;
    EXPECT_GT(weedy, 0);
    EXPECT_EQ(infected->GetTextString(), std::to_string(weedy));
    EXPECT_EQ(clear->GetTextString(), std::to_string(cleared));
    Keep("itemanim_pond_weeds_tally");
  });
}

// The pond's stepping stones: a stone linked to the path lights one effect
// along the link, drawn through the centres of the linked stones.
TEST_F(ItemChangesPlay, ALinkOfThePondsStonesRunsItsEffectAlongTheLink) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToHall());
    hom::HOMMinigameBase* game = Open("pond_stones");
    ASSERT_NE(game, nullptr);
    auto* path = dynamic_cast<hom::HOMMinigameItemAnimEffectPath*>(game->GetItemAnim());
    ASSERT_NE(path, nullptr) << Log();
    ASSERT_NE(path->effectInfo, nullptr) << "the effect named like the minigame";
    Frames(10);
    const Progress linked = [](hom::HOMMinigameItemAnim* anim) {
      auto* effects = dynamic_cast<hom::HOMMinigameItemAnimEffectPath*>(anim);
      return effects && !effects->records.empty() ? 0.5f : -1.0f;
    };
    hom::HOMItem* stone = ChangeOne(game, linked);
    ASSERT_NE(stone, nullptr) << "a click linked a stone\n" << Log();
    ASSERT_FALSE(path->records.empty());
    EXPECT_GE(path->records.front()->items.size(), 2u);
    EXPECT_NE(path->records.front()->effect, nullptr) << "its effect runs";
    Frames(15);
    Keep("itemanim_pond_stones_link");
    EXPECT_FALSE(game->GetItemAnim()->IsBusy()) << "the minigame never waits for the effect";
  });
}

// The shell table's sorting game: its shells creep along the table's
// links, facing their way, and a pair of the current group travels on its
// curves to meet, looked at twice on the way; the minigame is idle again
// once both have arrived.
TEST_F(ItemChangesPlay, TheSortedShellsWanderOnCurvesAndMeetTheirPartners) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToHall());
    auto* game = dynamic_cast<hom::HOMMinigameColGroupPair*>(Open("shell_sort"));
    ASSERT_NE(game, nullptr) << Log();
    auto* spline = dynamic_cast<hom::HOMMinigameSplineAnim*>(game->GetItemAnim());
    ASSERT_NE(spline, nullptr) << Log();
    ASSERT_NE(spline->info, nullptr) << "the curve's row";
    EXPECT_TRUE(spline->info->useLinks);
    EXPECT_TRUE(spline->info->rotate);
    ASSERT_EQ(spline->records.size(), game->pieces.size()) << "every shown piece wanders";
    hom::HOMItem* watched = spline->records.front()->item;
    const math::Vec2 start = watched->GetWorldPosition(true);
    Frames(60);
    const math::Vec2 later = watched->GetWorldPosition(true);
    EXPECT_GT(std::abs(later.x - start.x) + std::abs(later.y - start.y), 0.01f) << "it wanders";
    EXPECT_FALSE(game->IsBusy()) << "wandering keeps nobody waiting";
    EXPECT_EQ(Log().find("No path from"), std::string::npos) << "the table's places are linked";
    Keep("itemanim_shell_sort_wander");
    // A pair of the current group, clicked where the shells are now.
    ASSERT_GE(game->currentGroup, 0);
    const int32_t key = game->plans[static_cast<size_t>(game->currentGroup)].keys.front();
    std::vector<hom::HOMItem*> pair;
    for (hom::CollectionPiece* piece : game->pieces)
      if (piece->key == key && piece->item) pair.push_back(piece->item);
    ASSERT_EQ(pair.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(ClickItem(pair[0]));
    const math::Vec2 at = CentreOf(pair[1]);
    MoveTo(at.x, at.y);
    Frames(2);
    Button(SDL_MOUSEBUTTONDOWN);
    Frame();
    Button(SDL_MOUSEBUTTONUP);
    Frame();
    hom::HOMMinigameSplineAnim::SplineMoveRecord* move = spline->RecordOf(pair[0]);
    ASSERT_NE(move, nullptr);
    ASSERT_TRUE(move->moving) << "the pair set off\n" << Log();
    EXPECT_TRUE(game->IsBusy());
    const auto progress = [&] {
      hom::HOMMinigameSplineAnim::SplineMoveRecord* r = spline->RecordOf(pair[0]);
      return r && r->moving && r->active && r->distance.start > 0.0f ? r->Travelled() / r->distance.start : -1.0f;
    };
    for (int i = 0; i < 600 && progress() >= 0.0f && progress() < 0.25f; ++i) Frame();
    const float quarter = progress();
    EXPECT_GE(quarter, 0.25f);
    EXPECT_LT(quarter, 0.45f);
    const math::Vec2 first = pair[0]->GetWorldPosition(true);
    for (int i = 0; i < 600 && progress() >= 0.0f && progress() < 0.5f; ++i) Frame();
    const float half = progress();
    EXPECT_GE(half, 0.5f);
    EXPECT_LT(half, 0.65f);
    const math::Vec2 second = pair[0]->GetWorldPosition(true);
    EXPECT_GT(std::abs(second.x - first.x) + std::abs(second.y - first.y), 0.005f) << "on its way";
    EXPECT_TRUE(game->IsBusy()) << "the minigame waits for the pair";
    Keep("itemanim_shell_sort");
    for (int i = 0; i < 1200 && spline->IsBusy(); ++i) Frame();
    EXPECT_FALSE(spline->IsBusy()) << "idle once the pair has arrived";
    EXPECT_EQ(game->foundCount, 1);
  });
}

// The globe stand's lamps: a row slid one cell right puts a rune in the
// row's gap and its lamp fades in, looked at twice on the way, while the
// row's runes (and only they) wait.
TEST_F(ItemChangesPlay, AGlobeRowsLampLightsWhileARuneStandsInItsGap) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToHall());
    auto* game = dynamic_cast<hom::HOMMinigameVertMatchSlide*>(Open("globe_rows"));
    ASSERT_NE(game, nullptr) << Log();
    auto* lamps = dynamic_cast<hom::HOMMinigameIndicatorAnim*>(game->GetItemAnim());
    ASSERT_NE(lamps, nullptr) << Log();
    ASSERT_EQ(lamps->indicators.size(), 3u) << "a lamp for each row\n" << Log();
    for (const auto& lamp : lamps->indicators) {
      EXPECT_EQ(lamp->waypoints.size(), 1u) << "its gap found";
      EXPECT_EQ(lamp->watchedItems.size(), 4u);
    }
    Frames(70);
    hom::HOMItem* lamp = lamps->indicators.front()->item;
    ASSERT_EQ(lamp->Name, "globe_lamp_1");
    EXPECT_FALSE(lamp->IsVisible()) << "the gaps are empty after the deal";
    // Row 1's rune at the left end, dragged a cell right in half-cell steps.
    hom::HOMMinigameSliderBase::SLIDE_TILE* left = nullptr;
    for (auto* tile : game->tiles)
      if (tile->item && tile->row == 0 && tile->column == 0) left = tile;
    ASSERT_NE(left, nullptr);
    const math::Vec2 from = CentreOf(left->item);
    MoveTo(from.x, from.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(3);
    MoveTo(from.x + game->cellSize.x * 0.5f, from.y);
    MoveTo(from.x + game->cellSize.x, from.y);
    Frames(4);
    Button(SDL_MOUSEBUTTONUP);
    Frame();
    for (int i = 0; i < 60 && lamp->Alpha <= 0.0f; ++i) Frame();
    ASSERT_TRUE(lamp->IsVisible()) << "a rune in the gap lights the lamp\n" << Log();
    hom::HOMItem* otherRow = nullptr;
    for (auto* tile : game->tiles)
      if (tile->item && tile->row == 1) otherRow = tile->item;
    ASSERT_NE(otherRow, nullptr);
    for (int i = 0; i < 120 && lamp->Alpha < 0.25f; ++i) Frame();
    EXPECT_GE(lamp->Alpha, 0.25f);
    EXPECT_LT(lamp->Alpha, 0.5f);
    EXPECT_TRUE(game->IsItemBusy(left->item, 0)) << "the row waits for its lamp";
    EXPECT_FALSE(game->IsItemBusy(otherRow, 0)) << "the other rows do not";
    for (int i = 0; i < 120 && lamp->Alpha < 0.5f; ++i) Frame();
    EXPECT_GE(lamp->Alpha, 0.5f);
    EXPECT_LT(lamp->Alpha, 0.75f);
    EXPECT_TRUE(game->IsItemBusy(left->item, 0));
    Keep("itemanim_globe_rows");
    for (int i = 0; i < 300 && game->IsItemBusy(left->item, 0); ++i) Frame();
    EXPECT_FALSE(game->IsItemBusy(left->item, 0)) << "the lamp is lit";
    EXPECT_FLOAT_EQ(lamp->Alpha, 1.0f);
    EXPECT_FALSE(lamps->indicators[1]->item->IsVisible()) << "the other lamps stay dark";
  });
}

// The star chart's constellation: the moon waits low over the sky until a
// star is laid on a place of the figure, then rises to its next stop, the
// stars waiting while it moves; three stars raise it three steps, looked
// at half-way through each, and the last two leave it where it is.
TEST_F(ItemChangesPlay, TheConstellationsMoonRisesAStepForEachStarLaid) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToHall());
    auto* game = dynamic_cast<hom::HOMMinigameLinkMatch*>(Open("star_match"));
    ASSERT_NE(game, nullptr) << Log();
    auto* sky = dynamic_cast<hom::HOMMinigameVideoAnim*>(game->GetItemAnim());
    ASSERT_NE(sky, nullptr) << Log();
    hom::HOMItemVFXEntry* moon = sky->videoItem;
    ASSERT_NE(moon, nullptr) << "the room's moon scene\n" << Log();
    ASSERT_EQ(game->nodes.size(), 5u);
    Frames(30);
    EXPECT_TRUE(moon->Paused) << "it waits for a star";
    EXPECT_EQ(moon->CurrentFrame(), 0);
    EXPECT_FALSE(game->IsBusy());
    Keep("itemanim_star_match_start");
    const auto idle = [&] {
      for (int i = 0; i < 600 && Live<hom::HOMMinigameLinkMatch>("star_match") && game->IsBusy(); ++i) Frame();
      ASSERT_EQ(Live<hom::HOMMinigameLinkMatch>("star_match"), game) << "the game still open\n" << Log();
      ASSERT_FALSE(game->IsBusy()) << "moon at " << moon->CurrentFrame() << "\n" << Log();
    };
    const int32_t stops[] = {20, 40, 60};
    for (size_t k = 0; k < game->nodes.size(); ++k) {
      SCOPED_TRACE(k);
      hom::HOMMinigameLinksBase::LINK_NODE* node = game->nodes[k];
      const math::Vec2 home = node->home->GetPosition();
      // A star lying on the place is put aside first, away from the
      // figure: no place is laid by that.
      for (hom::HOMMinigameLinksBase::LINK_NODE* other : game->nodes)
        if (other != node && other->item->HitTest(home)) {
          ASSERT_NO_FATAL_FAILURE(idle());
          DragTo(other->item, {0.3f + 0.06f * static_cast<float>(k), 0.86f});
        }
      ASSERT_NO_FATAL_FAILURE(idle());
      const int32_t before = sky->stepIndex;
      const int32_t from = moon->CurrentFrame();
      DragTo(node->item, home);
      ASSERT_TRUE(node->item->HitTest(home)) << "laid on its place";
      EXPECT_EQ(sky->stepIndex, before + 1) << "one step for the star";
      if (k >= 3) {
        Frames(20);
        EXPECT_TRUE(moon->Paused) << "past its last stop the moon stays";
        EXPECT_EQ(moon->CurrentFrame(), from);
        continue;
      }
      const int32_t stop = stops[k];
      const int32_t middle = from + (stop - from) / 2;
      for (int i = 0; i < 300 && moon->CurrentFrame() < middle; ++i) Frame();
      EXPECT_GE(moon->CurrentFrame(), middle);
      EXPECT_LT(moon->CurrentFrame(), stop) << "still rising";
      EXPECT_FALSE(moon->Paused);
      EXPECT_TRUE(game->IsBusy()) << "the stars wait while the moon moves";
      EXPECT_TRUE(sky->IsItemBusy(game->nodes[(k + 1) % game->nodes.size()]->item, 0));
      if (k == 0) {
        // A drag now is refused: the star stays where it lies.
        hom::HOMItem* waiting = game->nodes[1]->item;
        const math::Vec2 lies = waiting->GetWorldPosition(true);
        DragTo(waiting, {0.7f, 0.72f});
        const math::Vec2 after = waiting->GetWorldPosition(true);
        EXPECT_LT(std::abs(after.x - lies.x) + std::abs(after.y - lies.y), 0.001f) << "the stars wait";
        Keep("itemanim_star_match");
      }
      ASSERT_NO_FATAL_FAILURE(idle());
      EXPECT_TRUE(moon->Paused);
      EXPECT_GE(moon->CurrentFrame(), stop);
      EXPECT_LT(moon->CurrentFrame(), stop + 4) << "it stops at its step";
    }
    Keep("itemanim_star_match_laid");
    for (int i = 0; i < 900 && Live<hom::HOMMinigameLinkMatch>("star_match"); ++i) Frame();
    EXPECT_EQ(Live<hom::HOMMinigameLinkMatch>("star_match"), nullptr) << "the laid figure closes the game\n" << Log();
  });
}

}  // namespace
