// The A* solver over graphs the test defines: grids with walls, weighted
// graphs, the room graph's unit costs, and estimates that mislead.

#include "platform/path/astar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using platform::path::Graph;
using platform::path::PathSolver;
using platform::path::SolveResult;
using platform::path::State;
using platform::path::StateCost;

// A grid of cells ('#' is a wall), four neighbours, unit steps, Manhattan
// estimate. A state is the address of its cell in the text.
class Grid : public Graph {
 public:
  explicit Grid(std::vector<std::string> rows) : rows_(std::move(rows)) {}

  State At(int x, int y) { return &rows_[y][x]; }
  void XY(State s, int& x, int& y) const {
    for (y = 0; y < static_cast<int>(rows_.size()); ++y) {
      const char* row = rows_[y].data();
      const char* c = static_cast<const char*>(s);
      if (c >= row && c < row + rows_[y].size()) {
        x = static_cast<int>(c - row);
        return;
      }
    }
    x = y = -1;
  }

  float EstimateCost(State from, State to) override {
    int ax, ay, bx, by;
    XY(from, ax, ay);
    XY(to, bx, by);
    return static_cast<float>(std::abs(ax - bx) + std::abs(ay - by));
  }
  void ListAdjacent(State state, std::vector<StateCost>& adjacent) override {
    int x, y;
    XY(state, x, y);
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : steps) {
      const int nx = x + d[0], ny = y + d[1];
      if (ny < 0 || ny >= static_cast<int>(rows_.size()) || nx < 0 || nx >= static_cast<int>(rows_[ny].size()))
        continue;
      if (rows_[ny][nx] != '#') adjacent.push_back({At(nx, ny), 1.0f});
    }
  }

 private:
  std::vector<std::string> rows_;
};

// Numbered nodes with directed, weighted edges and a chosen estimate.
class Weighted : public Graph {
 public:
  explicit Weighted(int count) : nodes_(static_cast<size_t>(count)), edges_(static_cast<size_t>(count)) {}
  State N(int i) { return &nodes_[static_cast<size_t>(i)]; }
  int Index(State s) const { return static_cast<int>(static_cast<const int*>(s) - nodes_.data()); }
  void Edge(int from, int to, float cost) { edges_[static_cast<size_t>(from)].push_back({N(to), cost}); }

  float EstimateCost(State from, State to) override { return estimate ? estimate(Index(from), Index(to)) : 0.0f; }
  void ListAdjacent(State state, std::vector<StateCost>& adjacent) override {
    ++listed;
    for (const StateCost& e : edges_[static_cast<size_t>(Index(state))]) adjacent.push_back(e);
  }

  float (*estimate)(int from, int to) = nullptr;
  int listed = 0;

 private:
  std::vector<int> nodes_;
  std::vector<std::vector<StateCost>> edges_;
};

std::vector<int> Indices(const Weighted& g, const std::vector<State>& path) {
  std::vector<int> out;
  for (State s : path) out.push_back(g.Index(s));
  return out;
}

TEST(PathSearch, AGridPathGoesAroundTheWallsInTheFewestSteps) {
  Grid grid({"S..#....",  //
             ".#.#.##.",  //
             ".#...#E.",  //
             ".####...",  //
             "........"});
  auto solver = platform::path::CreateAStarSolver(grid, 40);
  std::vector<State> path;
  float cost = -1.0f;
  ASSERT_EQ(solver->Solve(grid.At(0, 0), grid.At(6, 2), path, cost), SolveResult::kSolved);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), grid.At(0, 0));
  EXPECT_EQ(path.back(), grid.At(6, 2));
  // Down the left edge, along the bottom row and up through the gap under
  // the end: 12 steps (over the top it takes 14).
  EXPECT_FLOAT_EQ(cost, 12.0f);
  EXPECT_EQ(path.size(), 13u);
  for (size_t i = 1; i < path.size(); ++i) {
    int ax, ay, bx, by;
    grid.XY(path[i - 1], ax, ay);
    grid.XY(path[i], bx, by);
    EXPECT_EQ(std::abs(ax - bx) + std::abs(ay - by), 1) << "step " << i;
    EXPECT_NE(*static_cast<char*>(path[i]), '#') << "step " << i;
  }
}

TEST(PathSearch, NoWayStartIsEndAndAReusedSolver) {
  Grid grid({"S.#.",  //
             "..#E"});
  auto solver = platform::path::CreateAStarSolver(grid);
  std::vector<State> path = {grid.At(0, 0)};
  float cost = 5.0f;
  EXPECT_EQ(solver->Solve(grid.At(0, 0), grid.At(3, 1), path, cost), SolveResult::kNoSolution);
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(cost, 0.0f);
  EXPECT_EQ(solver->Solve(grid.At(1, 1), grid.At(1, 1), path, cost), SolveResult::kStartEndSame);
  EXPECT_TRUE(path.empty());
  // The same solver answers a later search afresh.
  ASSERT_EQ(solver->Solve(grid.At(0, 0), grid.At(1, 1), path, cost), SolveResult::kSolved);
  EXPECT_EQ(path.size(), 3u);
  EXPECT_FLOAT_EQ(cost, 2.0f);
  EXPECT_EQ(static_cast<int>(SolveResult::kSolved), 0);
  EXPECT_EQ(static_cast<int>(SolveResult::kNoSolution), 1);
  EXPECT_EQ(static_cast<int>(SolveResult::kStartEndSame), 2);
}

TEST(PathSearch, TheCheapestWayWinsOverTheShortestOne) {
  // 0 -> 3 directly costs 10; 0 -> 1 -> 2 -> 3 costs 3; 0 -> 4 -> 3 costs 4.
  // A step of negative cost is no step at all.
  Weighted g(5);
  g.Edge(0, 3, 10.0f);
  g.Edge(0, 1, 1.0f);
  g.Edge(1, 2, 1.0f);
  g.Edge(2, 3, 1.0f);
  g.Edge(0, 4, 2.0f);
  g.Edge(4, 3, 2.0f);
  g.Edge(0, 3, -5.0f);
  g.Edge(3, 0, 1.0f);
  auto solver = platform::path::CreateAStarSolver(g);
  std::vector<State> path;
  float cost = 0.0f;
  ASSERT_EQ(solver->Solve(g.N(0), g.N(3), path, cost), SolveResult::kSolved);
  EXPECT_EQ(Indices(g, path), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FLOAT_EQ(cost, 3.0f);
  // Edges are directed: nothing leads back from 2 but through 3.
  ASSERT_EQ(solver->Solve(g.N(2), g.N(1), path, cost), SolveResult::kSolved);
  EXPECT_EQ(Indices(g, path), (std::vector<int>{2, 3, 0, 1}));
}

TEST(PathSearch, UnitCostsAndAFlatEstimateGiveTheFewestChanges) {
  // The room graph's way: every exit costs 1 and the estimate is always 1.
  // A -> B -> C -> D, and A -> D directly: one change wins over three.
  Weighted rooms(4);
  rooms.estimate = [](int, int) { return 1.0f; };
  rooms.Edge(0, 1, 1.0f);
  rooms.Edge(1, 2, 1.0f);
  rooms.Edge(2, 3, 1.0f);
  rooms.Edge(0, 3, 1.0f);
  auto solver = platform::path::CreateAStarSolver(rooms, 4);
  std::vector<State> path;
  float cost = 0.0f;
  ASSERT_EQ(solver->Solve(rooms.N(0), rooms.N(3), path, cost), SolveResult::kSolved);
  EXPECT_EQ(Indices(rooms, path), (std::vector<int>{0, 3}));
  EXPECT_FLOAT_EQ(cost, 1.0f);
}

TEST(PathSearch, AnEstimateThatIsNotConsistentStillEndsOnTheCheapestPath) {
  // Start 0, goal 3. The estimate never exceeds the true cost but jumps: from
  // 1 it says 5 where one step to 2 and 2's own 0 say 1. So 2 is first
  // reached the dear way (cost 3) and closed before 1 shows the cheap way
  // (cost 2); 2 must be opened again or the goal costs 13 instead of 12.
  Weighted g(4);
  g.estimate = [](int from, int) {
    const float h[] = {0.0f, 5.0f, 0.0f, 0.0f};
    return h[from];
  };
  g.Edge(0, 1, 1.0f);
  g.Edge(1, 2, 1.0f);
  g.Edge(0, 2, 3.0f);
  g.Edge(2, 3, 10.0f);
  platform::path::AStarSolver solver(g, 0);
  std::vector<State> path;
  float cost = 0.0f;
  ASSERT_EQ(solver.Solve(g.N(0), g.N(3), path, cost), SolveResult::kSolved);
  EXPECT_EQ(Indices(g, path), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FLOAT_EQ(cost, 12.0f);
}

TEST(PathSearch, AGoodEstimateExpandsLessThanNone) {
  // A long corridor with side rooms: with the Manhattan estimate the search
  // walks straight to the end; without one it opens every side room too.
  std::vector<std::string> rows = {"................................",
                                   "................................",
                                   "................................"};
  Grid guided(rows);
  platform::path::AStarSolver informed(guided, 0);
  std::vector<State> path;
  float cost = 0.0f;
  ASSERT_EQ(informed.Solve(guided.At(0, 1), guided.At(31, 1), path, cost), SolveResult::kSolved);
  EXPECT_FLOAT_EQ(cost, 31.0f);

  struct Blind : Grid {
    using Grid::Grid;
    float EstimateCost(State, State) override { return 0.0f; }
  } blind(rows);
  platform::path::AStarSolver uninformed(blind, 0);
  ASSERT_EQ(uninformed.Solve(blind.At(0, 1), blind.At(31, 1), path, cost), SolveResult::kSolved);
  EXPECT_FLOAT_EQ(cost, 31.0f);
  EXPECT_LT(informed.GetExpandedCount() * 2, uninformed.GetExpandedCount());
}

}  // namespace
