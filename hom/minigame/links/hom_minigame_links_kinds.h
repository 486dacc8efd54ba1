#pragma once
// The link puzzles that run their own rounds, each round a board of its own
// layout ("Layout", then "Layout_2", "Layout_3" ...): the links fade in as a
// round begins and out once it is won, and the round reached is what the
// "untangle" save record keeps.
//
// - "untangle": drag the nodes until no two links cross; the solution
//   layout beside the round's layout ("<layout>_solution.lua") drives the
//   hint (the nodes go there and come back) and the solve.
// - "linkmatch": the nodes start scattered over the waypoints' box; lay
//   them back so that every layout link joins two linked nodes.
// - "linktrace": click the nodes one after another along untraced links
//   until every link has been traced; clicking the path's end steps back.

#include <cstdint>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/minigame/links/hom_minigame_links.h"
#include "hom/play/room/hom_layout.h"

namespace hom {

class HOMMinigameLinksMultiRound : public HOMMinigameLinksBase, public HOMRoundSaveTarget {
 public:
  static constexpr float kFadeSeconds = 1.0f;

  explicit HOMMinigameLinksMultiRound(HOMRoom* owner);

  // ---- own operations
  virtual bool IsRoundSolved() = 0;
  virtual void AdvanceRound();
  virtual void LoadNextRound();

  // ---- replaced operations
  void ReadOptions() override;
  void SetInfo(const MinigameInfo* record) override;
  void Tick(float dt) override;
  bool IsBusy() override;
  bool StartRound(int32_t) override { return false; }
  bool IsRoundInRange(int32_t first, int32_t last) override;
  bool IsLastRound() override { return round == rounds; }
  int32_t GetRound() override { return round + 1; }
  void Setup(bool restored) override;
  void ClampNode(LINK_NODE* node) override;
  bool IsBoardSolved() override { return round >= rounds; }

  // ---- the save record's
  int32_t GetRoundIndex() const override { return round; }
  void SetRoundIndex(int32_t index) override { round = index; }
  int32_t GetRoundCount() const override { return rounds; }
  void SetStartFresh(bool on) override { fresh = on; }
  void LoadRound() override { LoadNextRound(); }

  bool FadeRunning() const { return fade.remaining >= 0.0f; }

  int32_t round = 0;
  int32_t rounds = 1;
  bool nextRoundPending = false;
  math::Counter fade{kFadeSeconds, kFadeSeconds};
  bool fadingOut = false;
  bool fadeNodes = false;
};

class HOMMinigameUntangle : public HOMMinigameLinksMultiRound {
 public:
  static constexpr float kSolveSeconds = 1.0f;
  static constexpr float kHintSeconds = 4.0f;

  explicit HOMMinigameUntangle(HOMRoom* owner) : HOMMinigameLinksMultiRound(owner) {}
  ~HOMMinigameUntangle() override;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameUntangle(room); }

  void ReadOptions() override;
  void Tick(float dt) override;
  void Reset(bool flag) override;
  void Solve() override;
  int32_t GiveHint(int32_t kind) override;
  bool CanForceWin() override;
  bool CanReset() override;
  bool IsResetEnabled() override { return true; }
  void OnRoundWon(bool last, bool sound) override;
  bool IsBoardSolved() override;
  bool IsRoundSolved() override;

  bool MotionRunning() const { return motion.remaining >= 0.0f; }
  // Loads the solution layout when there is none yet; false (logged) when
  // it cannot be loaded.
  bool LoadSolution();
  void TakeStartPositions();
  void DeleteSolution();

  bool disableHint = false;
  bool useLayoutHint = false;
  math::Counter motion{0.0f, -1.0f};
  HOMLayout* solution = nullptr;
  std::vector<math::Vec2> startPositions;
};

class HOMMinigameLinkMatch : public HOMMinigameLinksMultiRound {
 public:
  explicit HOMMinigameLinkMatch(HOMRoom* owner) : HOMMinigameLinksMultiRound(owner) {}
  ~HOMMinigameLinkMatch() override;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameLinkMatch(room); }

  void Setup(bool restored) override;
  void Solve() override;
  bool IsRoundSolved() override;
  // A star dropped onto a place of the figure is reported correct, so that
  // the item animation can follow the stars laid; the goal test alone
  // judges whether the links agree.
  void ClampNode(LINK_NODE* node) override;
  bool LinkMatches(LINK_ITEMSET* target, HOMLayout::Link* link);
  // Whether the node's item covers the place of one of the targets.
  bool CoversTarget(const LINK_NODE* node) const;

  std::vector<LINK_ITEMSET*> targets;

 private:
  void DeleteTargets();
};

class HOMMinigameLinkTrace : public HOMMinigameLinksMultiRound {
 public:
  explicit HOMMinigameLinkTrace(HOMRoom* owner) : HOMMinigameLinksMultiRound(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameLinkTrace(room); }

  // ---- own operations
  virtual bool IsStuck();
  virtual void OnNoMovesClosed() {}

  void ReadOptions() override;
  void Start() override;
  void Tick(float dt) override;
  void Reset(bool flag) override;
  int32_t GiveHint(int32_t kind) override;
  int32_t OnItemClick(HOMGameItem* click) override;
  bool IsBoardSolved() override;
  bool IsRoundSolved() override;
  bool IsNodeMovable(LINK_NODE* node) override;
  void UpdateLinks(LINK_NODE* node) override;
  bool AcceptsNodeInput() override { return false; }
  bool WarnsWithoutLinks() override { return false; }
  bool IsResetEnabled() override { return true; }

  void StepTo(LINK_NODE* node);
  void StepBack(LINK_NODE* node);
  bool IsTraced(const LINK_PAIR* link) const;
  // The hint effect's parameters: the position of each "HintFX" waypoint
  // the layout has, numbered from 0.
  std::string HintParameters() const;

  std::vector<int32_t> hintWaypoints;
  std::vector<LINK_NODE*> path;
  std::vector<LINK_PAIR*> traced;
  bool alertNoMoves = false;
  bool noMovesPending = false;
};

}  // namespace hom
