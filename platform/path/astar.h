#pragma once
// The A* solver of platform/path: a binary heap of open states ordered by
// estimated total cost (ties go to the state reached first, so equal paths
// come out the same way every time), a table of the states met, and states
// opened again when a cheaper way to them turns up after they were closed,
// so an estimate that is not consistent still gives the cheapest path.

#include <cstdint>
#include <vector>

#include "platform/path/path_search.h"

namespace platform::path {

class AStarSolver : public PathSolver {
 public:
  AStarSolver(Graph& graph, size_t expectedStates);

  SolveResult Solve(State start, State end, std::vector<State>& path, float& totalCost) override;

  // States taken off the open list by the last search (tests, profiling).
  size_t GetExpandedCount() const { return expanded_; }

 private:
  struct Node {
    State state;
    float cost;       // from the start, along the best way found
    float estimate;   // cost plus the graph's estimate to the end
    int32_t parent;   // index of the node it was reached from, -1 for the start
    bool closed;
  };
  struct Open {
    float estimate;
    uint32_t order;
    int32_t node;
  };

  // The node of the state, made when the state is new (added tells which).
  int32_t NodeOf(State state, bool& added);
  void GrowTable();
  void Push(int32_t node);
  void MakePath(int32_t node, std::vector<State>& path) const;

  Graph& graph_;
  std::vector<Node> nodes_;
  // States to nodes: open addressing with linear probing over a power-of-
  // two table kept at most half full (slots of -1 are free); searches over
  // the room graph and the board minigames run often, and a node-based map
  // costs more than the search itself.
  std::vector<int32_t> table_;
  size_t mask_ = 0;
  std::vector<Open> open_;
  std::vector<StateCost> adjacent_;
  uint32_t order_ = 0;
  size_t expanded_ = 0;
};

}  // namespace platform::path
