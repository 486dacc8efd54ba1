/*
 * Searches outward from the start, taking the open entry with the lowest estimate until the end
 * state itself is taken. Nodes live in one vector and refer to each other by index; the hash table
 * maps a state to its index, and the heap holds copies of estimates. A cheaper way to a state
 * pushes a second entry instead of changing the first, and the outdated one is dropped when it
 * surfaces. Parent indexes then give the path backwards.
 */
#include "platform/path/astar.h"

#include <algorithm>

namespace platform::path {

namespace {

// The heap keeps the smallest estimate on top; the earlier entry wins a tie.
struct Later {
  template <typename Open>
  bool operator()(const Open& a, const Open& b) const {
    // The standard heap functions put the greatest element on top, so "greater" here means later:
    // estimates 5 and 3 bring 3 up first.
    return a.estimate != b.estimate ? a.estimate > b.estimate : a.order > b.order;
  }
};

}  // namespace

std::unique_ptr<PathSolver> CreateAStarSolver(Graph& graph, size_t expectedStates) {
  return std::make_unique<AStarSolver>(graph, expectedStates);
}

namespace {

size_t HashState(State state) {
  auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(state));
  bits ^= bits >> 33;
  bits *= 0xff51afd7ed558ccdULL;
  bits ^= bits >> 33;
  return static_cast<size_t>(bits);
}

}  // namespace

AStarSolver::AStarSolver(Graph& graph, size_t expectedStates) : graph_(graph) {
  nodes_.reserve(expectedStates);
  // The size stays a power of two so that mask_ can replace a modulo; 100 expected states give 256
  // slots.
  size_t size = 64;
  while (size < expectedStates * 2) size *= 2;
  table_.assign(size, -1);
  mask_ = size - 1;
}

void AStarSolver::GrowTable() {
  const size_t size = table_.size() * 2;
  table_.assign(size, -1);
  mask_ = size - 1;
  // Slots depend on the mask, so each node is placed again; nodes_ itself keeps its order and the
  // indexes stay good.
  for (size_t n = 0; n < nodes_.size(); ++n) {
    size_t slot = HashState(nodes_[n].state) & mask_;
    while (table_[slot] >= 0) slot = (slot + 1) & mask_;
    table_[slot] = static_cast<int32_t>(n);
  }
}

int32_t AStarSolver::NodeOf(State state, bool& added) {
  size_t slot = HashState(state) & mask_;
  for (;;) {
    const int32_t node = table_[slot];
    if (node < 0) break;
    if (nodes_[static_cast<size_t>(node)].state == state) {
      added = false;
      return node;
    }
    slot = (slot + 1) & mask_;
  }
  added = true;
  const auto node = static_cast<int32_t>(nodes_.size());
  nodes_.push_back({state, 0.0f, 0.0f, -1, false});
  table_[slot] = node;
  // The new node is already in nodes_, so the rebuild places it too. With 64 slots the 33rd node
  // triggers it, and free slots always remain to end a probe.
  if (nodes_.size() * 2 > table_.size()) GrowTable();
  return node;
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
  std::fill(table_.begin(), table_.end(), -1);
  open_.clear();
  order_ = 0;

  bool added = false;
  const int32_t first = NodeOf(start, added);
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
      // Written as a negated comparison so that a NaN cost is skipped along with negative ones.
      if (step.state == here || !(step.cost >= 0.0f)) continue;
      const float cost = hereCost + step.cost;
      const int32_t next = NodeOf(step.state, added);
      // Taken only after NodeOf, which may move the vector; top.node is an index for the same
      // reason.
      Node& node = nodes_[next];
      // An equal cost keeps the parent found first.
      if (!added && cost >= node.cost) continue;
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
