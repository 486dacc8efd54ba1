// The study's telescope and the star chart's link puzzles, played as a
// player plays them with window events: the first tangled figure's stars
// dragged until no two lines cross, the game closed and started again and
// the chart found at its second figure; the second and third figures
// untangled, the scattered constellation laid again star by star, and the
// house of stars traced in one stroke, which charts the stars; then the
// star lines switched with clicks until every star has its count, which
// opens the lens plate.

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/random.h"
#include "game/played_minigame.h"
#include "game/minigames/pz2_minigame_linkmaze.h"
#include "game/minigames/pz2_minigame_linksweb.h"
#include "hom/minigame/links/hom_minigame_links_kinds.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace {

using hom::HOMMinigameLinksBase;
using Node = HOMMinigameLinksBase::LINK_NODE;

class StarChartPlay : public played_game::PlayedMinigame {
 protected:
  template <class Kind>
  Kind* OpenFromTelescope(const char* name, const char* done) {
    hom::HOMItem* telescope = Room()->FindItem("study_telescope");
    EXPECT_NE(telescope, nullptr);
    if (!telescope) return nullptr;
    Keep("study_before");
    // The goals button of the interface's lower column stands over the
    // telescope's foot; a player clicks the eyepiece above it.
    const math::Vec2 eyepiece = telescope->Position + math::Vec2(telescope->Size.x * 0.5f, telescope->Size.y * 0.15f);
    Click(eyepiece, played_game::kBriefClick);
    Frames(20);
    Keep("study_after");
    return UntilOpen<Kind>(name, done);
  }
  // Drags the current figure's stars onto their places in its solution
  // layout until the round is won; false when it never is.
  bool Untangle(hom::HOMMinigameUntangle* game, int32_t round) {
    if (!game->LoadSolution()) return false;
    std::vector<std::pair<uint32_t, math::Vec2>> goals;
    for (Node* node : game->nodes)
      if (const hom::WaypointInfo* goal = game->solution->FindWaypoint(node->slot->UID))
        goals.emplace_back(node->slot->UID, goal->GetPosition());
    for (const auto& [uid, at] : goals) {
      if (game->round != round) break;
      for (Node* node : game->nodes)
        if (node->slot->UID == uid) DragTo(node->item, at);
    }
    return game->round == round + 1;
  }
  void WaitForRound(hom::HOMMinigameUntangle* game) {
    for (int i = 0; i < 300 && (game->nextRoundPending || game->IsBusy()); ++i) Frame();
  }
};

TEST_F(StarChartPlay, TheTelescopesFiguresUntangledLaidAndTracedChartTheStars) {
  Play(
      [&] {
        ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
        auto* untangle = OpenFromTelescope<hom::HOMMinigameUntangle>("star_untangle", "stars_charted");
        ASSERT_NE(untangle, nullptr);
        ASSERT_EQ(untangle->round, 0);
        ASSERT_EQ(untangle->nodes.size(), 5u);
        ASSERT_EQ(untangle->links.size(), 5u);
        EXPECT_FALSE(untangle->IsRoundSolved()) << "the figure starts tangled";
        Keep("stars_tangled");
        ASSERT_TRUE(Untangle(untangle, 0)) << Log();
        Keep("stars_untangled");
        WaitForRound(untangle);
        EXPECT_EQ(untangle->layout->GetPath(), "layouts/mg_star_untangle_2.lua");

        // Closed and started again: the chart opens at its second figure.
        ASSERT_NO_FATAL_FAILURE(CloseWindow());
        ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
        untangle = OpenFromTelescope<hom::HOMMinigameUntangle>("star_untangle", "stars_charted");
        ASSERT_NE(untangle, nullptr);
        EXPECT_EQ(untangle->round, 1) << "the figure reached is kept";
        ASSERT_NE(untangle->layout, nullptr);
        EXPECT_EQ(untangle->layout->GetPath(), "layouts/mg_star_untangle_2.lua");
        ASSERT_EQ(untangle->nodes.size(), 6u);
        WaitForRound(untangle);
        Keep("stars_second");
        ASSERT_TRUE(Untangle(untangle, 1)) << Log();
        WaitForRound(untangle);
        ASSERT_EQ(untangle->nodes.size(), 5u);
        ASSERT_TRUE(Untangle(untangle, 2)) << Log();
        Frames(60);
        Keep("stars_third_won");

        // The constellation: each star dragged onto its place, a star in
        // the way first put aside.
        auto* match = UntilOpen<hom::HOMMinigameLinkMatch>("star_match", "stars_charted");
        ASSERT_NE(match, nullptr);
        Keep("stars_scattered");
        // On a loaded machine a drag can end short of its place: another pass
        // lays what is still out, as a player would. The moon rises a step
        // for each star laid, and the stars wait while it moves.
        const auto still = [&] {
          for (int i = 0; i < 600 && Live<hom::HOMMinigameLinkMatch>("star_match") && match->IsBusy(); ++i) Frame();
        };
        for (int pass = 0; pass < 3 && Live<hom::HOMMinigameLinkMatch>("star_match"); ++pass)
          for (size_t k = 0; k < match->nodes.size() && Live<hom::HOMMinigameLinkMatch>("star_match"); ++k) {
            Node* node = match->nodes[k];
            const math::Vec2 home = node->home->GetPosition();
            if (pass > 0 && node->item->HitTest(home)) continue;
            for (Node* other : match->nodes)
              if (other != node && other->item->HitTest(home)) {
                still();
                DragTo(other->item, {0.3f + 0.06f * static_cast<float>(k), 0.86f});
              }
            still();
            if (Live<hom::HOMMinigameLinkMatch>("star_match")) DragTo(node->item, home);
          }
        Keep("stars_laid");

        // The house drawn in one stroke, from one eave round to the other.
        auto* trace = UntilOpen<hom::HOMMinigameLinkTrace>("star_trace", "stars_charted");
        ASSERT_NE(trace, nullptr);
        for (uint32_t uid : {3u, 2u, 1u, 4u, 5u, 3u, 4u}) {
          if (!Live<hom::HOMMinigameLinkTrace>("star_trace")) break;
          for (Node* node : trace->nodes)
            if (node->slot->UID == uid) ClickItem(node->item);
          if (uid == 5u) Keep("stars_tracing");
        }
        for (int i = 0; i < 900 && !Holds("stars_charted"); ++i) Frame();
        EXPECT_TRUE(Holds("stars_charted")) << Log();

        // The star lines: a line across the figure switched on and, the
        // pointer gone and back, off again; then the figure's five sides.
        auto* web = UntilOpen<PZ2MinigameLinksWeb>("star_lines", "star_lines_done");
        ASSERT_NE(web, nullptr) << Log();
        ASSERT_EQ(web->nodes.size(), 5u);
        ASSERT_EQ(web->links.size(), 7u);
        Keep("star_lines_start");
        const auto middle = [&](const hom::HOMLayout::Link* link) {
          return (link->from->GetPosition() + link->to->GetPosition()) * 0.5f;
        };
        const hom::HOMLayout::Link* across =
            web->layout->FindLink(web->layout->FindWaypoint(1), web->layout->FindWaypoint(3));
        ASSERT_NE(across, nullptr);
        ASSERT_FALSE(across->tagged);
        Click(middle(across), {.after = 4});
        ASSERT_EQ(web->selectedLinks.size(), 1u) << "the line across switched on\n" << Log();
        Click(middle(across), {.after = 4});
        EXPECT_EQ(web->selectedLinks.size(), 1u) << "a second click in place switches nothing";
        MoveTo(0.5f, 0.05f);
        Frames(5);
        Click(middle(across), {.after = 4});
        EXPECT_TRUE(web->selectedLinks.empty()) << "switched off once the pointer came back";
        for (const hom::HOMLayout::Link* link : web->layout->GetLinkRecords()) {
          if (!link->tagged) continue;
          if (!Live<PZ2MinigameLinksWeb>("star_lines")) break;
          Click(middle(link), {.after = 4});
          if (web->selectedLinks.size() == 3u) Keep("star_lines_three");
        }
        for (int i = 0; i < 900 && !Holds("star_lines_done"); ++i) Frame();
        EXPECT_TRUE(Holds("star_lines_done")) << Log();
        // The lens plate follows; its lenses are played on their own.
        EXPECT_NE(UntilOpen<PZ2MinigameLinkMaze>("star_lenses", "stars_read"), nullptr) << Log();
        EXPECT_FALSE(Holds("stars_read")) << "the stars are read on the lens plate";
      });
}

}  // namespace
