// The node-path and drawing minigames played as a player plays them with
// window events: the garden pond's stones crossed (a wrong step drawn and
// taken back first), its lily pads joined round their ring and its weed beds
// coloured by the two tonics; the hall's frosted window wiped clear; and the
// study's sketchbook: the hill traced, the game closed and started again and
// the book found at the sun's page, the sun traced, the page coloured from
// its pots and two pages wiped in rows and in columns.

#include <SDL2/SDL.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/played_minigame.h"
#include "hom/minigame/links/hom_minigame_inkblot.h"
#include "hom/minigame/links/hom_minigame_nodepath.h"
#include "hom/minigame/links/hom_minigame_traceline.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace {

using hom::HOMMinigameNodepathBase;
using Node = HOMMinigameNodepathBase::PATH_NODE;

constexpr float kW = 1366.0f;
constexpr float kH = 768.0f;

class PondAndSketchPlay : public played_game::PlayedMinigame {
 protected:
  static Node* At(HOMMinigameNodepathBase* game, uint32_t uid) {
    for (Node* node : game->nodes)
      if (node->waypoint && node->waypoint->UID == uid) return node;
    return nullptr;
  }
  void ClickNode(HOMMinigameNodepathBase* game, uint32_t uid) {
    Node* node = At(game, uid);
    ASSERT_NE(node, nullptr) << uid;
    ASSERT_NE(node->item, nullptr) << uid;
    ClickItem(node->item);
    Frames(8);
  }
  static size_t Segments(HOMMinigameNodepathBase* game) {
    return game->GetCurrentPath() ? game->GetCurrentPath()->segments.size() : 0;
  }
  void Open(const char* item, hom::HOMRoom* in = nullptr) {
    hom::HOMItem* found = (in ? in : Room())->FindItem(item);
    ASSERT_NE(found, nullptr) << item;
    ClickItem(found);
    Frames(20);
  }
  // The button held along the points (virtual-screen pixels), a move each.
  void Draw(const std::vector<math::Vec2>& pixels) {
    ASSERT_FALSE(pixels.empty());
    MoveTo(pixels.front().x / kW, pixels.front().y / kH);
    Frames(2);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(2);
    for (const math::Vec2& p : pixels) MoveTo(p.x / kW, p.y / kH);
    Frames(2);
    Button(SDL_MOUSEBUTTONUP);
    Frames(6);
  }
  // A line from a to b in steps of about step pixels.
  static std::vector<math::Vec2> Line(const math::Vec2& a, const math::Vec2& b, float step) {
    const float length = (b - a).Length();
    const int n = std::max(1, static_cast<int>(length / step));
    std::vector<math::Vec2> out;
    for (int i = 0; i <= n; ++i) out.push_back(a + (b - a) * (static_cast<float>(i) / static_cast<float>(n)));
    return out;
  }
  // Wipes the rectangle in rows (each its own stroke when separate) or in
  // columns.
  void Wipe(float x0, float y0, float x1, float y1, bool columns, bool separate) {
    std::vector<math::Vec2> all;
    if (!columns) {
      bool right = true;
      for (float y = y0; y <= y1; y += 100.0f) {
        std::vector<math::Vec2> row = right ? Line({x0, y}, {x1, y}, 14.0f) : Line({x1, y}, {x0, y}, 14.0f);
        if (separate) ASSERT_NO_FATAL_FAILURE(Draw(Line({x0, y}, {x1, y}, 14.0f)));
        else all.insert(all.end(), row.begin(), row.end());
        right = !right;
      }
    } else {
      for (float x = x0; x <= x1; x += 100.0f) ASSERT_NO_FATAL_FAILURE(Draw(Line({x, y0}, {x, y1}, 14.0f)));
    }
    if (!all.empty()) {
      ASSERT_NO_FATAL_FAILURE(Draw(all));
    }
  }
  // The drawing minigame still on screen with its picture not done: a
  // stroke drawn now lands on it, not on the room behind it.
  template <class Kind>
  static bool StillDrawing(const char* name, Kind* game) {
    return game && Live<Kind>(name) == game && !game->complete && !game->won && !game->over;
  }
  // Strokes drawn one at a time while the minigame still wants them. How
  // much a stroke uncovers depends on the splashes' random sizes, so a page
  // may be done before its last stroke (the rest are left undrawn: they
  // would land on the room behind it) or not yet after them all (it is gone
  // over again with the strokes of the next pass, shifted between the
  // first ones).
  template <class Kind>
  void DrawUntilDone(const char* name, Kind* game,
                     const std::function<std::vector<std::vector<math::Vec2>>(int pass)>& strokesOf,
                     const std::function<void(size_t)>& before = {}) {
    for (int pass = 0; pass < 4 && StillDrawing(name, game); ++pass) {
      const std::vector<std::vector<math::Vec2>> strokes = strokesOf(pass);
      for (size_t i = 0; i < strokes.size() && StillDrawing(name, game); ++i) {
        if (before) {
          ASSERT_NO_FATAL_FAILURE(before(i));
        }
        if (!StillDrawing(name, game)) break;
        ASSERT_NO_FATAL_FAILURE(Draw(strokes[i]));
        // The stroke is judged once the button is up.
        for (int f = 0; f < 30 && Live<Kind>(name) == game && game->IsDrawing(); ++f) Frame();
      }
    }
    for (int f = 0; f < 120 && StillDrawing(name, game); ++f) Frame();
    EXPECT_FALSE(StillDrawing(name, game)) << name << " was not done by four passes\n" << Log();
  }
  // Straight strokes over the rectangle, rows (or columns) 100 pixels
  // apart, shifted by the pass.
  static std::vector<std::vector<math::Vec2>> Lines(float x0, float y0, float x1, float y1, bool columns, int pass) {
    std::vector<std::vector<math::Vec2>> out;
    const float shift = 50.0f * static_cast<float>(pass % 2) + 25.0f * static_cast<float>(pass / 2);
    if (columns) {
      for (float x = x0 + shift; x <= x1; x += 100.0f) out.push_back(Line({x, y0}, {x, y1}, 14.0f));
    } else {
      for (float y = y0 + shift; y <= y1; y += 100.0f) out.push_back(Line({x0, y}, {x1, y}, 14.0f));
    }
    return out;
  }
  // The segment's trace points followed round, begun with a short stroke
  // across the line at the first point so that the end crosses the start.
  void TraceRound(hom::HOMMinigameTraceLine* game) {
    ASSERT_GT(game->tracePoints.size(), 10u);
    std::vector<math::Vec2> pixels;
    const auto& t = game->tracePoints;
    const math::Vec2 p0(t[0].x * kW, t[0].y * kH), p1(t[1].x * kW, t[1].y * kH);
    math::Vec2 along = p1 - p0;
    along.Normalize();
    const math::Vec2 across(-along.y, along.x);
    pixels.push_back(p0 + across * 10.0f);
    pixels.push_back(p0 - across * 10.0f);
    for (size_t i = 1; i < t.size(); ++i) pixels.push_back({t[i].x * kW, t[i].y * kH});
    pixels.push_back(p1);
    pixels.push_back({t[2].x * kW, t[2].y * kH});
    ASSERT_NO_FATAL_FAILURE(Draw(pixels));
  }
};

TEST_F(PondAndSketchPlay, ThePondsStonesPadsAndWeedsCrossTheStones) {
  Play(
      [&] {
        ASSERT_NO_FATAL_FAILURE(WalkInto("garden"));
        ASSERT_NO_FATAL_FAILURE(Open("pond_stones"));
        auto* stones = UntilOpen<hom::HOMMinigameNodePath>("pond_stones", "stones_crossed");
        ASSERT_NE(stones, nullptr);
        ASSERT_EQ(stones->nodes.size(), 9u);
        Keep("pond_stones_open");
        ASSERT_NO_FATAL_FAILURE(ClickNode(stones, 2));
        EXPECT_EQ(Segments(stones), 1u);
        // Stone 5 bears 1 after 2's 2: the wrong step is drawn...
        ASSERT_NO_FATAL_FAILURE(ClickNode(stones, 5));
        EXPECT_EQ(Segments(stones), 2u);
        int32_t bits = 0;
        stones->GetStatusFlags(bits);
        EXPECT_TRUE(bits & hom::HOMMinigameBase::kStatusWrong);
        Keep("pond_stones_wrong");
        // ...and taken back by clicking its stone again.
        ASSERT_NO_FATAL_FAILURE(ClickNode(stones, 5));
        EXPECT_EQ(Segments(stones), 1u);
        EXPECT_EQ(stones->firstWrong, -1);
        for (uint32_t uid : {3u, 6u, 9u}) ASSERT_NO_FATAL_FAILURE(ClickNode(stones, uid));
        EXPECT_TRUE(stones->IsSolved()) << Log();

        auto* dots = UntilOpen<hom::HOMMinigameConnectTheDots>("pond_dots", "stones_crossed");
        ASSERT_NE(dots, nullptr);
        EXPECT_TRUE(Holds("pond_stones_done"));
        ASSERT_EQ(dots->dots.size(), 8u);
        Keep("pond_dots_open");
        for (uint32_t uid = 1; uid <= 8; ++uid) ASSERT_NO_FATAL_FAILURE(ClickNode(dots, uid));
        EXPECT_TRUE(dots->IsSolved()) << "the ring closed itself at the eighth pad";

        auto* weeds = UntilOpen<hom::HOMMinigameNodeInfect>("pond_weeds", "stones_crossed");
        ASSERT_NE(weeds, nullptr);
        ASSERT_EQ(weeds->infectors.size(), 2u);
        Keep("pond_weeds_open");
        ASSERT_NO_FATAL_FAILURE(Open("weed_tonic_2", weeds->GetRoom()));
        for (int i = 0; i < 120 && weeds->IsBusy(); ++i) Frame();
        ASSERT_NO_FATAL_FAILURE(Open("weed_tonic_1", weeds->GetRoom()));
        for (int i = 0; i < 900 && !Holds("stones_crossed"); ++i) Frame();
        EXPECT_TRUE(Holds("stones_crossed")) << Log();
      });
}

TEST_F(PondAndSketchPlay, TheFrostedWindowIsWipedClear) {
  Play(
      [&] {
        ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
        ASSERT_NO_FATAL_FAILURE(Open("window_frost"));
        auto* window = UntilOpen<hom::HOMMinigameInkBlot>("window_frost", "window_wiped");
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->blotItem, nullptr);
        ASSERT_GT(window->sampleTotal, 0);
        Keep("window_frosted");
        ASSERT_NO_FATAL_FAILURE(Wipe(430.0f, 196.0f, 936.0f, 572.0f, false, false));
        Keep("window_wiped");
        for (int i = 0; i < 600 && !Holds("window_wiped"); ++i) Frame();
        EXPECT_TRUE(Holds("window_wiped")) << window->samples.size() << " of " << window->sampleTotal << "\n" << Log();
      });
}

TEST_F(PondAndSketchPlay, TheSketchbooksFiguresPageAndWipesAreDone) {
  Play(
      [&] {
        ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
        ASSERT_NO_FATAL_FAILURE(Open("study_sketchbook"));
        auto* trace = UntilOpen<hom::HOMMinigameTraceLine>("sketch_trace", "sketch_done");
        ASSERT_NE(trace, nullptr);
        ASSERT_EQ(trace->drawItems.size(), 2u);
        EXPECT_EQ(trace->segment, 0);
        Keep("sketch_hill");
        ASSERT_NO_FATAL_FAILURE(TraceRound(trace));
        for (int i = 0; i < 200 && trace->segment == 0; ++i) Frame();
        ASSERT_EQ(trace->segment, 1) << Log();
        // The sun's page takes the hill's place on the open book: it is
        // among the room's items again (so drawn), the hill's gone.
        for (int i = 0; i < 120; ++i) Frame();
        {
          hom::HOMItem* hill = trace->drawItems[0]->item;
          hom::HOMItem* sun = trace->drawItems[1]->item;
          EXPECT_TRUE(trace->GetRoom()->GetItems().Contains(sun) && !sun->Deleted && sun->IsVisible());
          EXPECT_FALSE(trace->GetRoom()->GetItems().Contains(hill) && !hill->Deleted);
        }
        Keep("sketch_sun_next");

        // Closed and started again: the book opens at the sun's page.
        ASSERT_NO_FATAL_FAILURE(CloseWindow());
        ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
        ASSERT_NO_FATAL_FAILURE(Open("study_sketchbook"));
        trace = UntilOpen<hom::HOMMinigameTraceLine>("sketch_trace", "sketch_done");
        ASSERT_NE(trace, nullptr);
        EXPECT_EQ(trace->segment, 1) << "the page reached is kept";
        Keep("sketch_sun");
        ASSERT_NO_FATAL_FAILURE(TraceRound(trace));

        auto* colour = UntilOpen<hom::HOMMinigameColorBlot>("sketch_colour", "sketch_done");
        ASSERT_NE(colour, nullptr);
        ASSERT_EQ(colour->colors.size(), 3u);
        Keep("sketch_colour");
        const float top = 160.0f + 64.0f, bottom = 160.0f + 316.0f;
        const struct {
          const char* pot;
          float x0, x1;
        } regions[] = {{"paint_pot_red", 427 + 62.0f, 427 + 198.0f},
                       {"paint_pot_blue", 427 + 202.0f, 427 + 338.0f},
                       {"paint_pot_green", 427 + 342.0f, 427 + 450.0f}};
        // A region's rows drawn as one stroke with its own pot's colour.
        auto regionStrokes = [&](int pass) {
          std::vector<std::vector<math::Vec2>> out;
          for (const auto& r : regions) {
            std::vector<math::Vec2> stroke;
            for (const auto& row : Lines(r.x0, top, r.x1, bottom, false, pass)) stroke.insert(stroke.end(), row.begin(), row.end());
            out.push_back(stroke);
          }
          return out;
        };
        ASSERT_NO_FATAL_FAILURE(DrawUntilDone("sketch_colour", colour, regionStrokes, [&](size_t i) {
          // The pot already in hand is hidden from the palette: it is only
          // picked when another one is.
          if (colour->selected && colour->selected->item && colour->selected->item->Name == regions[i].pot) return;
          ASSERT_NO_FATAL_FAILURE(Open(regions[i].pot, colour->GetRoom()));
        }));

        Keep("sketch_coloured");
        auto* rows = UntilOpen<hom::HOMMinigameInkBlotDir>("sketch_rows", "sketch_done");
        ASSERT_NE(rows, nullptr);
        ASSERT_NO_FATAL_FAILURE(DrawUntilDone("sketch_rows", rows, [&](int pass) {
          return Lines(430.0f, 196.0f, 936.0f, 572.0f, false, pass);
        }));
        auto* columns = UntilOpen<hom::HOMMinigameInkBlotDir>("sketch_columns", "sketch_done");
        ASSERT_NE(columns, nullptr);
        EXPECT_EQ(columns->vertical, 1);
        ASSERT_NO_FATAL_FAILURE(DrawUntilDone("sketch_columns", columns, [&](int pass) {
          return Lines(430.0f, 196.0f, 936.0f, 572.0f, true, pass);
        }));
        for (int i = 0; i < 600 && !Holds("sketch_done"); ++i) Frame();
        EXPECT_TRUE(Holds("sketch_done")) << Log();
      });
}

}  // namespace
