// The study's telescope after the star chart, played as a player plays it
// with window events: the star lines' figure switched on side by side with
// clicks, which opens the lens plate; there the blue lens is walked along
// the rails into the first star's focus (socket 7, then on to socket 3,
// which holds the focus too), and the amber lens into the second star's
// (socket 12), which reads the stars.

#include <SDL2/SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "game/played_links.h"
#include "game/played_minigame.h"
#include "game/minigames/pz2_minigame_linkmaze.h"
#include "game/minigames/pz2_minigame_linksweb.h"
#include "hom/core/hom_game_rms.h"
#include "hom/minigame/links/hom_minigame_link_slider.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace {

class StarLensesPlay : public played_game::LinkMoves<played_game::PlayedMinigame> {
 protected:
  // The star chart's three figures done: the telescope goes on from them.
  void ChartTheStars() {
    HOMGameRMS::Instance()->SetKeywordList("star_untangle_done, star_match_done, stars_charted", false, nullptr, false);
  }
  void OpenTelescope() {
    hom::HOMItem* telescope = Room()->FindItem("study_telescope");
    ASSERT_NE(telescope, nullptr);
    // The goals button of the interface's lower column stands over the
    // telescope's foot; a player clicks the eyepiece above it.
    const math::Vec2 eyepiece = telescope->Position + math::Vec2(telescope->Size.x * 0.5f, telescope->Size.y * 0.15f);
    Click(eyepiece, {.before = 2, .after = 20});
  }
  // Frames until the ring shows as its lit flag says, its fade done.
  void Settle(const PZ2MinigameLinkMaze::INDICATOR& ring) {
    for (int i = 0; i < 90 && (ring.item->IsVisible() != ring.lit || !ring.item->ActionQueue.empty()); ++i) Frame();
  }
};

TEST_F(StarLensesPlay, TheStarLinesOpenTheLensPlateWhoseTwoLensesFocusedReadTheStars) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    // Nothing of either minigame is drawn by chance; seeded all the same, so
    // that a later pick among entries plays the same way every time.
    num::CRandom::Seed(29);
    ChartTheStars();
    ASSERT_NO_FATAL_FAILURE(OpenTelescope());
    auto* web = UntilOpen<PZ2MinigameLinksWeb>("star_lines", "stars_read");
    ASSERT_NE(web, nullptr) << "the chart done, the telescope shows the star lines\n" << Log();
    ASSERT_EQ(web->links.size(), 7u);
    ASSERT_NO_FATAL_FAILURE(SwitchStarLines(web));
    Keep("lenses_lines_done");

    auto* plate = UntilOpen<PZ2MinigameLinkMaze>("star_lenses", "stars_read");
    ASSERT_NE(plate, nullptr) << "the star lines go on to the lens plate\n" << Log();
    EXPECT_TRUE(Holds("star_lines_done"));
    EXPECT_FALSE(Holds("stars_read")) << "the stars are read only once both are in focus";
    ASSERT_EQ(plate->nodes.size(), 12u) << "a socket each";
    ASSERT_EQ(plate->links.size(), 12u) << "the rails";
    ASSERT_EQ(plate->indicators.size(), 2u) << "the two focus rings\n" << Log();
    const PZ2MinigameLinkMaze::INDICATOR& first = plate->indicators[0];
    const PZ2MinigameLinkMaze::INDICATOR& second = plate->indicators[1];
    ASSERT_EQ(first.item->Name, "lens_focus_1");
    ASSERT_EQ(first.waypoints.size(), 2u) << "sockets 3 and 7";
    ASSERT_EQ(second.waypoints.size(), 1u) << "socket 12";
    EXPECT_FALSE(first.lit);
    EXPECT_FALSE(second.lit);
    EXPECT_FALSE(first.item->IsVisible()) << "a ring shows only while lit";
    EXPECT_FALSE(plate->IsBoardSolved()) << "both lenses start out of focus";
    ASSERT_NE(Holding(plate, "star_lens_blue"), nullptr);
    EXPECT_EQ(Holding(plate, "star_lens_blue")->slot->UID, 1u);
    EXPECT_EQ(Holding(plate, "star_lens_amber")->slot->UID, 9u);
    Keep("lenses_start");

    // The blue lens into the first star's focus on socket 7: its ring lights
    // and fades in, the second ring stays dark and the plate unsolved.
    ASSERT_NO_FATAL_FAILURE(WalkToken(plate, "star_lens_blue", 7));
    EXPECT_EQ(Holding(plate, "star_lens_blue")->slot->UID, 7u);
    EXPECT_TRUE(first.lit);
    EXPECT_FALSE(second.lit);
    Settle(first);
    EXPECT_TRUE(first.item->IsVisible()) << "the first ring shows";
    EXPECT_FALSE(second.item->IsVisible());
    EXPECT_FALSE(plate->IsBoardSolved()) << "one star still out of focus";
    Keep("lenses_first_focus");
    // On to socket 3 along the rail: the same star stays in focus.
    ASSERT_NO_FATAL_FAILURE(WalkToken(plate, "star_lens_blue", 3));
    EXPECT_EQ(Holding(plate, "star_lens_blue")->slot->UID, 3u);
    EXPECT_TRUE(first.lit) << "socket 3 holds the first focus too";
    Frames(30);
    EXPECT_TRUE(first.item->IsVisible());
    EXPECT_FALSE(Holds("stars_read"));

    // The amber lens along the bottom rail to socket 12 reads the stars.
    ASSERT_NO_FATAL_FAILURE(WalkToken(plate, "star_lens_amber", 12));
    Keep("lenses_both_focus");
    for (int i = 0; i < 900 && !Holds("stars_read"); ++i) Frame();
    EXPECT_TRUE(Holds("stars_read")) << Log();
    for (int i = 0; i < 900 && Live<PZ2MinigameLinkMaze>("star_lenses"); ++i) Frame();
    EXPECT_EQ(Live<PZ2MinigameLinkMaze>("star_lenses"), nullptr) << "the plate closes once read";

    // Read, the telescope opens nothing more.
    Frames(30);
    ASSERT_NO_FATAL_FAILURE(OpenTelescope());
    Frames(60);
    EXPECT_EQ(Shown(), nullptr) << "every figure of the chart is read\n" << Log();
    // The plate's rows hold together: no ring, socket or rail was missing.
    const std::string log = Log();
    for (const char* complaint : {"Item does not exist in room", "Some waypoints do not exist", "Could not find items to link",
                                  "star_lens", "lens_focus", "lens_rail", "mg_star_lenses"})
      EXPECT_EQ(log.find(complaint), std::string::npos) << complaint << "\n" << log;
  });
}

}  // namespace
