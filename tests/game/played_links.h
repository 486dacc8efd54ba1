#pragma once
// The link boards of the sample played as a player plays them, for the
// played tests that meet them: a token of a maze (the hedge maze's
// lanterns, the lens plate's lenses) led with the button held from cell to
// cell along its path, and the star lines switched with clicks until the
// figure's sides, and only they, are on.

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/vec.h"
#include "game/minigames/pz2_minigame_linkmaze.h"
#include "game/minigames/pz2_minigame_linksweb.h"
#include "game/played_game.h"
#include "hom/minigame/links/hom_minigame_link_slider.h"
#include "hom/minigame/links/hom_minigame_links.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"

namespace played_game {

template <class Base>
class LinkMoves : public Base {
 protected:
  using LinkNode = hom::HOMMinigameLinksBase::LINK_NODE;

  static LinkNode* Holding(hom::HOMMinigameLinksBase* game, const std::string& item) {
    for (LinkNode* node : game->nodes)
      if (node->item && node->item->Name == item) return node;
    return nullptr;
  }
  // Waits until the item's middle is near the point, for a token that
  // follows the pointer at its own pace; true also once the board is won
  // and gone, which the last step may do before the token rests.
  bool Reaches(const std::string& board, const hom::HOMItem* item, const math::Vec2& at) {
    for (int i = 0; i < 240; ++i) {
      if (!Base::template Live<hom::HOMMinigameLinkMaze>(board.c_str())) return true;
      if ((this->CentreOf(item) - at).Length() < 0.006f) return true;
      this->Frame();
    }
    return false;
  }
  // Pressed on the token and led with the button held from cell to cell
  // along its path to the cell (its own goal for -1), in small steps; let
  // go there. A token already there is left, unless it must move.
  void WalkToken(hom::HOMMinigameLinkMaze* maze, const std::string& token, int32_t cell = -1, bool mustMove = true) {
    const std::string board = maze->GetName();
    LinkNode* node = Holding(maze, token);
    ASSERT_NE(node, nullptr) << token;
    std::vector<LinkNode*> path;
    ASSERT_TRUE(maze->FindPath(node, cell, path)) << token << " to " << cell;
    if (!mustMove && path.size() < 2) return;
    ASSERT_GE(path.size(), 2u) << token;
    hom::HOMItem* item = node->item;
    std::vector<std::pair<uint32_t, math::Vec2>> cells;
    for (size_t k = 1; k < path.size(); ++k) cells.emplace_back(path[k]->slot->UID, path[k]->slot->GetPosition());
    math::Vec2 at = this->CentreOf(item);
    this->MoveTo(at.x, at.y);
    this->Frames(3);
    this->Button(SDL_MOUSEBUTTONDOWN);
    this->Frames(3);
    for (const auto& [uid, next] : cells) {
      for (int step = 1; step <= 10; ++step) {
        const float t = static_cast<float>(step) / 10.0f;
        this->MoveTo(at.x + (next.x - at.x) * t, at.y + (next.y - at.y) * t);
      }
      ASSERT_TRUE(Reaches(board, item, next)) << token << " stopped before cell " << uid << " at "
                                              << this->CentreOf(item).x << ", " << this->CentreOf(item).y;
      at = next;
    }
    this->Button(SDL_MOUSEBUTTONUP);
    this->Frames(4);
  }

  // Each line of the star lines switched, by a click on its middle, to on
  // for the figure's sides (the layout's tagged links) and off for the
  // others. A line just switched takes no second click until the pointer
  // has left it, so the pointer leaves the board before each one.
  void SwitchStarLines(PZ2MinigameLinksWeb* web) {
    for (const hom::HOMLayout::Link* link : web->layout->GetLinkRecords()) {
      if (!Base::template Live<PZ2MinigameLinksWeb>("star_lines")) return;
      const math::Vec2 middle = (link->from->GetPosition() + link->to->GetPosition()) * 0.5f;
      hom::HOMMinigameLinksBase::LINK_PAIR* pair = web->LinkAt(middle);
      if (pair && web->IsSelected(pair) == link->tagged) continue;
      this->MoveTo(0.5f, 0.05f);
      this->Frames(5);
      this->Click(middle, {.after = 4});
    }
  }
};

}  // namespace played_game
