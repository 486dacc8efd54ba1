#pragma once
// Path search over a graph that the caller defines, in place of the A* kit
// the room graph, the node-path minigames and the game's board minigame were
// written against. The caller's graph answers an estimate of the cost
// between two states and the states one step from a state with the cost of
// each step; a solver finds the cheapest path between two states. States are
// the caller's pointers: the search only compares them and hands them back.

#include <cstddef>
#include <memory>
#include <vector>

namespace platform::path {

using State = void*;

struct StateCost {
  State state;
  float cost;
};

class Graph {
 public:
  virtual ~Graph() = default;
  // An estimate of the cheapest cost from one state to another. A search is
  // cheapest when it never exceeds the true cost.
  virtual float EstimateCost(State from, State to) = 0;
  // Appends the states one step from the state with the cost of each step
  // (a cost below 0 makes no step).
  virtual void ListAdjacent(State state, std::vector<StateCost>& adjacent) = 0;
  // A description of the state for a developer's log; nothing by default.
  virtual void PrintState(State /*state*/) {}
};

// The answers of a search, with the numbers the callers compare.
enum class SolveResult : int { kSolved = 0, kNoSolution = 1, kStartEndSame = 2 };

class PathSolver {
 public:
  virtual ~PathSolver() = default;
  // The cheapest path from start to end, both included, and its total cost.
  // Without a path, or when start is end, the path is empty and the cost 0.
  virtual SolveResult Solve(State start, State end, std::vector<State>& path, float& totalCost) = 0;
};

// Our A* over the graph, which must outlive the solver; expectedStates sizes
// the solver's tables ahead (the number of states the graph may reach).
std::unique_ptr<PathSolver> CreateAStarSolver(Graph& graph, size_t expectedStates = 0);

}  // namespace platform::path
