#pragma once
// The pump house's valves played as a player plays them: the levers pulled
// in the shortest order that brings every valve to a place of its own, for
// the played tests that meet them.

#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "game/played_game.h"
#include "hom/minigame/swap/hom_minigame_swap_kinds.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace played_game {

template <class Base>
class LeverMoves : public Base {
 protected:
  // Where valves a, b, c and d stand; a pull moves the valve of each of
  // its places on to the next: the first lever exchanges the first two,
  // the second turns the last three round. The two green gauges are a
  // group, either green needle placed in either.
  using Places = std::vector<int32_t>;

  // The levers pulled, 0 for the first, in the shortest order from the
  // valves' places to the solved board; empty when they are solved.
  static std::vector<int> LeverPlan(const Places& start) {
    const std::vector<Places> pulls = {{0, 1}, {1, 2, 3}};
    const auto pull = [](Places at, const Places& cycle) {
      for (int32_t& place : at)
        for (size_t k = 0; k < cycle.size(); ++k)
          if (place == cycle[k]) {
            place = cycle[(k + 1) % cycle.size()];
            break;
          }
      return at;
    };
    const auto solved = [](const Places& at) { return at[0] == 0 && at[1] == 1 && at[2] >= 2 && at[3] >= 2; };
    std::vector<std::pair<Places, std::vector<int>>> queue = {{start, {}}};
    std::set<Places> seen = {start};
    for (size_t q = 0; q < queue.size() && !solved(start); ++q) {
      if (solved(queue[q].first)) return queue[q].second;
      for (int lever = 0; lever < 2; ++lever) {
        Places next = pull(queue[q].first, pulls[static_cast<size_t>(lever)]);
        if (!seen.insert(next).second) continue;
        std::vector<int> way = queue[q].second;
        way.push_back(lever);
        queue.emplace_back(next, way);
      }
    }
    return {};
  }
  // The levers clicked by the plan from where the valves stand; answers
  // how many pulls the plan had.
  size_t PullLevers(const char* name) {
    auto* levers = Base::template Live<hom::HOMMinigameTriggerSwap>(name);
    if (!levers || levers->pieces.size() < 4) {
      ADD_FAILURE() << name << " shows no valves";
      return 0;
    }
    hom::HOMRoom* board = levers->GetRoom();
    Places start;
    for (size_t i = 0; i < 4; ++i) start.push_back(levers->pieces[i]->currentSlot);
    const std::vector<int> plan = LeverPlan(start);
    for (int lever : plan) {
      if (!(levers = Base::template Live<hom::HOMMinigameTriggerSwap>(name))) break;
      this->ClickItem(board->FindItem(lever == 0 ? "lever_1" : "lever_2"));
      // The valves glide to their new places before the next pull.
      for (int i = 0; i < 120 && (levers = Base::template Live<hom::HOMMinigameTriggerSwap>(name)) && levers->IsBusy();
           ++i)
        this->Frame();
    }
    return plan.size();
  }
};

}  // namespace played_game
