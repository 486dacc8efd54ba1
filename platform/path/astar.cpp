#include "platform/path/astar.h"

#include <algorithm>

namespace platform::path {

namespace {

// The heap keeps the smallest estimate on top; the earlier entry wins a tie.
struct Later {
  template <typename Open>
  bool operator()(const Open& a, const Open& b) const {
    return a.estimate != b.estimate ? a.estimate > b.estimate : a.order > b.order;
  }
};

}  // namespace

std::unique_ptr<PathSolver> CreateAStarSolver(Graph& graph, size_t expectedStates) {
  return std::make_unique<AStarSolver>(graph, expectedStates);
}

AStarSolver::AStarSolver(Graph& graph, size_t expectedStates) : graph_(graph) {
  nodes_.reserve(expectedStates);
  index_.reserve(expectedStates);
}

int32_t AStarSolver::NodeOf(State state) {
  const auto [at, added] = index_.try_emplace(state, static_cast<int32_t>(nodes_.size()));
  if (added) nodes_.push_back({state, 0.0f, 0.0f, -1, false});
  return at->second;
}

void AStarSolver::Push(int32_t node) {
  open_.push_back({nodes_[node].estimate, order_++, node});
  std::push_heap(open_.begin(), open_.end(), Later());
}

void AStarSolver::MakePath(int32_t node, std::vector<State>& path) const {
  for (int32_t n = node; n >= 0; n = nodes_[n].parent) path.push_back(nodes_[n].state);
  std::reverse(path.begin(), path.end());
}

SolveResult AStarSolver::Solve(State start, State end, std::vector<State>& path, float& totalCost) {
  path.clear();
  totalCost = 0.0f;
  expanded_ = 0;
  if (start == end) return SolveResult::kStartEndSame;
  nodes_.clear();
  index_.clear();
  open_.clear();
  order_ = 0;

  const int32_t first = NodeOf(start);
  nodes_[first].estimate = graph_.EstimateCost(start, end);
  Push(first);
  while (!open_.empty()) {
    std::pop_heap(open_.begin(), open_.end(), Later());
    const Open top = open_.back();
    open_.pop_back();
    // An entry left behind when a cheaper way to its state was found.
    if (nodes_[top.node].closed || top.estimate != nodes_[top.node].estimate) continue;
    nodes_[top.node].closed = true;
    ++expanded_;
    const State here = nodes_[top.node].state;
    if (here == end) {
      totalCost = nodes_[top.node].cost;
      MakePath(top.node, path);
      return SolveResult::kSolved;
    }
    adjacent_.clear();
    graph_.ListAdjacent(here, adjacent_);
    const float hereCost = nodes_[top.node].cost;
    for (const StateCost& step : adjacent_) {
      if (step.state == here || !(step.cost >= 0.0f)) continue;
      const float cost = hereCost + step.cost;
      const bool met = index_.count(step.state) != 0;
      const int32_t next = NodeOf(step.state);
      Node& node = nodes_[next];
      if (met && cost >= node.cost) continue;
      node.cost = cost;
      node.estimate = cost + graph_.EstimateCost(step.state, end);
      node.parent = top.node;
      node.closed = false;
      Push(next);
    }
  }
  return SolveResult::kNoSolution;
}

}  // namespace platform::path
