// The transitions between the sample game's rooms in the real game, walked
// as a player walks them, with clicks on the doors: each of the six ways
// between the hall, the study and the garden plays the kind its row of the
// transitions table names, is still under way half-way through its new
// room's half (a kind that could not take its pictures ends at once), and
// leaves the player in the new room; half-way into the garden the cottage
// wall between the rooms stands the screen's full height. Then each of the
// other kinds, set on the row from the hall to the study, plays on the walk
// through the door.

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <functional>
#include <ios>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/random.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/room_dressing_data.h"
#include "hom/fx/hom_room_transition.h"
#include "hom/fx/hom_room_transition_kinds.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_state.h"
#include "game/played_game.h"
#include "gameflow/transition.h"
#include "gfx/golden_picture.h"
#include "gfx/image_cache.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_calls.h"
#include "hom/play/room/hom_room_loader.h"
#include "hom/state/hom_game_state.h"
#include "res/background_loader.h"
#include "res/game_rms.h"
#include "res/resman.h"
#include "ui/ui_sprite.h"

namespace room_transitions_play_test {

using played_game::kGoldenFolder;
using played_game::PlayedGame;

// The class that plays each half of a kind: the old room's half, then the
// new room's.
std::pair<std::type_index, std::type_index> HalvesOf(const std::string& kind) {
  using namespace hom;
  auto both = [](const std::type_info& t) { return std::make_pair(std::type_index(t), std::type_index(t)); };
  if (kind == "fade") return both(typeid(HOMGameTransitionFade));
  if (kind == "crossfade") return both(typeid(HOMGameTransitionCrossfade));
  if (kind.rfind("pan_", 0) == 0) return both(typeid(HOMGameTransitionPan));
  if (kind.rfind("natural_pan", 0) == 0) return both(typeid(HOMGameTransitionNaturalPan));
  if (kind.rfind("sweep_", 0) == 0) return both(typeid(HOMGameTransitionSweep));
  if (kind.rfind("book_", 0) == 0) return both(typeid(HOMGameTransitionBook));
  if (kind == "swirl") return both(typeid(HOMGameTransitionSwirl));
  if (kind == "vortex") return both(typeid(HOMGameTransitionVortex));
  if (kind == "fadescale") return both(typeid(HOMGameTransitionFadeScale));
  if (kind == "fadescalein") return {typeid(HOMGameTransitionFadeScale), typeid(HOMGameTransitionFade)};
  if (kind == "fadescaleout") return {typeid(HOMGameTransitionFade), typeid(HOMGameTransitionFadeScale)};
  if (kind.rfind("blackout", 0) == 0) return both(typeid(HOMRoomTransitionBlackout));
  return both(typeid(void));
}

class RoomTransitionsPlay : public PlayedGame {
 protected:
  // The game screen with the hall in play and its greeting over, the study
  // door unlocked and swung open and the flower bed dug (so that the
  // garden's door does not ask before leading back).
  HOMGameState* EnterHall() {
    Start(683, 384);
    ClickPlay();
    HOMGameState* state = HOMGameState::Current();
    if (!state || !state->GetRoom() || !HOMGameRMS::Instance()) return nullptr;
    HOMGameRMS::Instance()->SetKeywordList("door_unlocked, flower_bed_dug", false, nullptr, false);
    hom::HOMItem* door = state->GetRoom()->FindItem("study_door");
    auto open = [&] {
      return door && door->State && door->State->GetStateName() == "door_open" && !door->State->changing;
    };
    for (int i = 0; i < 1800 && (state->GetInputBlock() != 0 || !state->GetRoom()->GetRoomEffects().empty() || !open());
         ++i)
      Frame();
    return open() ? state : nullptr;
  }
  static bool Running(HOMGameState* state) { return state->GetOutTransition() || state->GetInTransition(); }
  // Whether the room in play answers a click on its doors: nothing plays
  // over it and nothing holds the pointer (a welcome's sequence, a bar).
  static bool TakesClicks(HOMGameState* state) {
    HOMInteractionManager& locks = HOMInteractionManager::Instance();
    return state->GetRoom() && !state->GetRoom()->IsBusy(false) && !state->IsTransitionBusy() &&
           !state->IsInteractionBlocked() && !state->IsInputBlocked() && !locks.IsLocked(1) && !locks.IsLocked(7) &&
           !played_game::IsPlayingScene(state->GetRoom()) && !hom::HOMRoomCalls::Get().HasBusySequence(state->GetRoom());
  }
  // The player points at the item of the room in play and clicks it.
  void ClickItem(HOMGameState* state, const char* name) {
    hom::HOMItem* item = state->GetRoom() ? state->GetRoom()->FindItem(name) : nullptr;
    ASSERT_NE(item, nullptr) << name;
    const math::Vec2 at = item->GetCenter(true);
    Click(at, {.after = 0});
  }
  // The click on the door starts a transition of the kind; the old room's
  // half runs out, the new room is in under the other half, which is under
  // way at a quarter, half-way and three quarters (at each, see is called
  // with the mark), and the player is left in the new room, which takes
  // clicks again.
  void Walk(HOMGameState* state, const char* door, const std::string& to, const std::string& kind,
            const std::function<void(gameflow::GameTransition* in, float at)>& see = nullptr) {
    // The rooms' sparks draw from the process-wide generator: a known seed
    // makes the pictures repeatable.
    for (int i = 0; i < 1800 && !TakesClicks(state); ++i) Frame();
    ASSERT_TRUE(TakesClicks(state)) << "the room takes clicks";
    num::Random::Global().Seed(20261218);
    ASSERT_NO_FATAL_FAILURE(ClickItem(state, door));
    for (int i = 0; i < 120 && !Running(state); ++i) Frame();
    ASSERT_TRUE(Running(state)) << "a transition starts";
    const auto halves = HalvesOf(kind);
    if (gameflow::GameTransition* out = state->GetOutTransition()) {
      EXPECT_EQ(out->kindName, kind);
      EXPECT_TRUE(std::type_index(typeid(*out)) == halves.first) << "the old room's half is " << kind << "'s";
    }
    for (int i = 0; i < 600 && state->GetOutTransition(); ++i) Frame();
    if (outEnded_) outEnded_();
    gameflow::GameTransition* in = state->GetInTransition();
    ASSERT_NE(in, nullptr) << "the new room's half follows";
    EXPECT_EQ(in->kindName, kind);
    EXPECT_TRUE(std::type_index(typeid(*in)) == halves.second) << "the new room's half is " << kind << "'s";
    auto inNewRoom = [&] { return state->GetRoom() && state->GetRoom()->GetName() == to; };
    for (int i = 0; i < 120 && !inNewRoom() && state->GetInTransition() == in; ++i) Frame();
    EXPECT_TRUE(inNewRoom()) << "the new room is in under its half";
    if (newRoomIn_) newRoomIn_();
    for (const float at : {0.25f, 0.5f, 0.75f}) {
      for (int i = 0; i < 600 && state->GetInTransition() == in && in->GetRawProgress() < at; ++i) Frame();
      EXPECT_EQ(state->GetInTransition(), in) << "still under way at " << at;
      if (see && state->GetInTransition() == in) see(in, at);
    }
    for (int i = 0; i < 900 && Running(state); ++i) Frame();
    ASSERT_FALSE(Running(state)) << "the transition ends";
    EXPECT_EQ(state->GetRoom()->GetName(), to);
  }
  // Called once the old room's half has ended, before the new room loads.
  std::function<void()> outEnded_;
  // Called after the frame that loaded the new room.
  std::function<void()> newRoomIn_;
  // Half-way from the hall into the garden the cottage wall passes between
  // the two rooms: it stands the screen's full height, and the band it
  // covers shows wall from top to bottom, at its top and at its foot alike,
  // with no black beside or below it.
  void SeeTheCottageWall(hom::HOMGameTransitionPan* pan) {
    ASSERT_NE(pan, nullptr);
    const gfx_test::Picture shot = Shot();
    ASSERT_EQ(shot.size(), static_cast<size_t>(width_) * height_);
    const ui::UISprite& wall = pan->GetPicture();
    EXPECT_NEAR(wall.size.y, 1.0f, 1e-3f) << "the wall fills the screen's height";
    EXPECT_NEAR(pan->gap.x, wall.size.x, 1e-4f);
    const hom::HOMGameTransitionPan::Strip strip = pan->Layout(pan->GetProgress());
    // The middle of the band, clear of the edges a frame's step moves.
    const float left = std::max(strip.picture.x + wall.size.x * 0.3f, 0.0f);
    const float right = std::min(strip.picture.x + wall.size.x * 0.7f, 1.0f);
    ASSERT_LT(left + 0.02f, right) << "the wall is on the screen half-way, at " << strip.picture.x;
    // The stone, and the mortar between its blocks.
    constexpr uint32_t kStone = 0xFF8A8A84u;
    constexpr uint32_t kMortar = 0xFF76766Eu;
    const auto wallAt = [](uint32_t c) {
      return gfx_test::ColourNear(c, kStone, 12) || gfx_test::ColourNear(c, kMortar, 12);
    };
    const auto w = static_cast<size_t>(width_);
    const auto h = static_cast<size_t>(height_);
    int stone = 0, black = 0, looked = 0;
    for (auto x = static_cast<size_t>(left * static_cast<float>(w));
         x < static_cast<size_t>(right * static_cast<float>(w)); x += 7)
      for (size_t y = 0; y < h; y += 5) {
        const uint32_t c = shot[y * w + x];
        ++looked;
        if (wallAt(c)) ++stone;
        if (gfx_test::ColourNear(c, 0xFF000000u, 16)) ++black;
      }
    ASSERT_GT(looked, 100);
    EXPECT_EQ(black, 0) << "of " << looked << " points of the band";
    EXPECT_GT(stone, looked * 3 / 4) << "the band is the wall";
    // Two points: a quarter down, and low down above the inventory bar
    // (which stays in front), both wall.
    const auto mid = static_cast<size_t>((left + right) * 0.5f * static_cast<float>(w));
    for (const float down : {0.25f, 0.8f}) {
      const auto y = static_cast<size_t>(down * static_cast<float>(h));
      EXPECT_TRUE(wallAt(shot[y * w + mid])) << "at " << down << " of the height: " << std::hex << shot[y * w + mid];
    }
  }
};

TEST_F(RoomTransitionsPlay, EachWayBetweenTheRoomsPlaysItsKind) {
  draws_ = true;
  Play([&] {
    HOMGameState* state = EnterHall();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->GetRoom()->GetName(), "hall");
    // The garden's way into the hall inks over in the game; the swirl is
    // kept here on its row.
    ASSERT_NE(hom::RoomTransitionData::Instance(), nullptr);
    hom::RoomTransitionInfo* back = hom::RoomTransitionData::Instance()->FindTransition("garden", "hall");
    ASSERT_NE(back, nullptr);
    back->customTransitionName = "swirl";
    struct Way {
      const char* door;
      const char* to;
      const char* kind;
    };
    // A walk that takes each of the six ways once (the hall to the study
    // twice, to reach the study's way to the garden).
    const Way walk[] = {{"study_door", "study", "crossfade"},         {"exit_to_hall", "hall", "book_reverse"},
                        {"exit_to_garden", "garden", "natural_panr"}, {"garden_door", "hall", "swirl"},
                        {"study_door", "study", "crossfade"},         {"exit_to_garden", "garden", "blackout"},
                        {"exit_to_study", "study", "fadescalein"}};
    std::string from = "hall";
    // The study's first visit: its pictures are made while the hall's half
    // runs, at least one a frame (how many more a frame takes depends on
    // the machine), before the study loads.
    std::vector<std::string> pictures;
    hom::RoomScenePictures("study", pictures);
    ASSERT_GT(pictures.size(), 20u);
    const auto made = [&] {
      return std::count_if(pictures.begin(), pictures.end(),
                           [](const std::string& p) { return res::ResMan::Instance().IsReady(p); });
    };
    ASSERT_EQ(made(), 0) << "the hall shows none of the study's pictures";
    // Made, or still in the background loader's hands: decoded on its
    // thread at its own pace, a picture is made once it is decoded.
    const auto madeOrAhead = [&] {
      const vfs::BackgroundLoader& loader = vfs::BackgroundLoader::Instance();
      return std::count_if(pictures.begin(), pictures.end(), [&](const std::string& p) {
        return res::ResMan::Instance().IsReady(p) || loader.IsPending(p) || loader.HasPicture(p);
      });
    };
    outEnded_ = [&] {
      ASSERT_NE(state->GetRoom(), nullptr);
      EXPECT_EQ(state->GetRoom()->GetName(), "hall") << "the study is not loaded yet";
      // The crossfade's out half and its hold last 0.2 s: 12 frames.
      EXPECT_GE(madeOrAhead(), 10) << "of " << pictures.size();
      outEnded_ = nullptr;
    };
    // The hall's pictures, given back when the hall is left for the study.
    std::vector<std::string> hallPictures;
    hom::RoomScenePictures("hall", hallPictures);
    const auto hallMade = [&] {
      return std::count_if(hallPictures.begin(), hallPictures.end(),
                           [](const std::string& p) { return res::ResMan::Instance().IsReady(p); });
    };
    int step = 0;
    for (const Way& way : walk) {
      SCOPED_TRACE(from + " to " + way.to);
      // The page turn back into the hall has no old half to make the hall's
      // pictures under: the frame that loads the hall, which draws only the
      // study's page, makes some of them, so that the first turning frame
      // does not make them all.
      if (step == 1) {
        ASSERT_EQ(way.to, std::string("hall"));
        ASSERT_GE(static_cast<std::ptrdiff_t>(hallPictures.size()) - hallMade(), 10)
            << "the hall gave its pictures back when it was left";
        newRoomIn_ = [&] {
          EXPECT_GE(hallMade(), 1) << "of " << hallPictures.size() << " made before the first turning frame";
          newRoomIn_ = nullptr;
        };
      }
      // The study's second visit: the pictures it gave back when it was
      // left are made again ahead of it as well.
      if (step++ == 4) {
        ASSERT_EQ(way.to, std::string("study"));
        const auto given = static_cast<std::ptrdiff_t>(pictures.size()) - made();
        ASSERT_GE(given, 10) << "the study gave its pictures back when it was left";
        outEnded_ = [&] {
          EXPECT_EQ(state->GetRoom()->GetName(), "hall") << "the study is not loaded yet";
          EXPECT_GE(madeOrAhead(), 10) << "of " << pictures.size();
          outEnded_ = nullptr;
        };
      }
      // The garden swirls into the hall: its picture a quarter and three
      // quarters of the way. The frame that first passes the mark may lie a
      // little further on under load; a few hundred pixels then move along
      // the swirl's edges.
      const bool swirl = std::string(way.kind) == "swirl";
      const bool pan = std::string(way.kind) == "natural_panr";
      const bool book = std::string(way.kind) == "book_reverse";
      const bool crossfade = std::string(way.kind) == "crossfade";
      ASSERT_NO_FATAL_FAILURE(Walk(state, way.door, way.to, way.kind, [&](gameflow::GameTransition* in, float at) {
        if (book && at == 0.25f) {
          // The old room is drawn once, into the page it turns away on; the
          // same page covered the screen until the turn's first step.
          auto* turn = dynamic_cast<hom::HOMGameTransitionBook*>(in);
          ASSERT_NE(turn, nullptr);
          ASSERT_NE(turn->GetEffect().pageB, nullptr);
          EXPECT_EQ(turn->GetImage(), turn->GetEffect().pageB);
        }
        if (crossfade && at == 0.25f) {
          // The old room's picture is opaque all over: it fades evenly,
          // its soft edges no sooner than the rest.
          auto* fade = dynamic_cast<hom::HOMGameTransitionCrossfade*>(in);
          ASSERT_NE(fade, nullptr);
          ImageCache* image = fade->GetImage();
          ASSERT_NE(image, nullptr);
          uint32_t* pixels = image->ReadPixels();
          ASSERT_NE(pixels, nullptr);
          size_t seeThrough = 0;
          for (int32_t y = 0; y < height_; ++y)
            for (int32_t x = 0; x < width_; ++x)
              seeThrough += (pixels[static_cast<size_t>(y) * image->width + static_cast<size_t>(x)] >> 24) != 0xFFu;
          delete[] pixels;
          EXPECT_EQ(seeThrough, 0u) << "pixels of the old room's picture not opaque";
        }
        if (pan && at == 0.5f) {
          ASSERT_NO_FATAL_FAILURE(SeeTheCottageWall(dynamic_cast<hom::HOMGameTransitionPan*>(in)));
        }
        if (!swirl || at == 0.5f) return;
        const gfx_test::Picture shot = Shot();
        ASSERT_EQ(shot.size(), static_cast<size_t>(width_) * height_);
        const std::string name = at < 0.5f ? "swirl_quarter.png" : "swirl_three_quarters.png";
        EXPECT_TRUE(gfx_test::CropMatchesGolden(shot, static_cast<uint32_t>(width_), 0, 0,
                                                static_cast<uint32_t>(width_), static_cast<uint32_t>(height_),
                                                kGoldenFolder / name, 16, 2000));
      }));
      from = way.to;
    }
  });
}

// The row from the hall to the study set to another kind: the click on the
// door plays it, one run of the game for each kind.
class RoomTransitionKindPlay : public RoomTransitionsPlay, public ::testing::WithParamInterface<const char*> {};

TEST_P(RoomTransitionKindPlay, TheDoorToTheStudyPlaysTheKindOfItsRow) {
  Play([&] {
    HOMGameState* state = EnterHall();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->GetRoom()->GetName(), "hall");
    ASSERT_NE(hom::RoomTransitionData::Instance(), nullptr);
    hom::RoomTransitionInfo* row = hom::RoomTransitionData::Instance()->FindTransition("hall", "study");
    ASSERT_NE(row, nullptr);
    row->customTransitionName = GetParam();
    ASSERT_NO_FATAL_FAILURE(Walk(state, "study_door", "study", GetParam()));
  });
}

INSTANTIATE_TEST_SUITE_P(Kinds, RoomTransitionKindPlay,
                         ::testing::Values("fade", "pan_left", "pan_right", "pan_up", "pan_down", "natural_panl",
                                           "sweep_left", "sweep_right", "vortex", "fadescale", "fadescaleout",
                                           "book_forward", "blackout_r"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace room_transitions_play_test
