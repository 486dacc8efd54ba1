#pragma once
// The jigsaws whose picture lies on several pages (tabs) of the board.
// Tab items (CustomData "tab:<name>") are the pages; trigger items
// ("trig:<name>" or "trigger:<name>") open and close them; every other
// piece names its page the same way ("<anything>:<page>") and counts as
// correct only while that page is open. A piece placed right is attached
// to its page's item, so it moves, shows and hides with the page.
//
// HOMMinigameTabbedJigsaw is the abstract base: it slides a page between
// an open and a closed place over a second. The kinds show one page at a
// time instead:
//   "tabbed_jigsaw"  a trigger shows the page it names;
//   "scroll_jigsaw"  triggers "prev", "next", "first" and "last" step
//                    through the pages ("DisableLoop" stops at the ends,
//                    "HideTriggers" hides triggers that would do nothing);
//   "cube_jigsaw"    pages named after a cube's faces are faces, and the
//                    triggers "left", "right", "up" and "down" turn to them.

#include <cstdint>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/named_set.h"
#include "core/vec.h"
#include "hom/minigame/jigsaw/hom_minigame_jigsaw.h"

namespace hom {

class HOMMinigameTabbedJigsaw : public HOMMinigameJigsaw {
 public:
  // Its pieces reach the item animation as they are dealt or shown.
  bool AddsPiecesOnStart() override { return false; }
  struct JIGSAW_TABSET {
    std::string name;
    HOMItem* item = nullptr;
    math::Vec2 openPos;
    math::Vec2 closedPos;
    math::Counter timer{1.0f, -1.0f};
    bool open = false;
  };
  struct JIGSAW_TRIGGER {
    HOMItem* item = nullptr;
    std::string tabName;
  };

  explicit HOMMinigameTabbedJigsaw(HOMRoom* owner);
  ~HOMMinigameTabbedJigsaw() override;

  void SetInfo(const MinigameInfo* record) override;
  void ReadOptions() override;
  bool IsResetEnabled() override { return false; }
  bool IsItemSkipped(HOMItem* item, const ItemListEntry* entry) override;
  void IsDecoy(JIGSAW_PIECE* piece, const std::string& tag, const std::string& value) override;
  void OnPieceAdded(JIGSAW_PIECE* piece) override;
  void ReadCustomData() override;
  void Shuffle() override;
  bool IsPieceHintable(JIGSAW_PIECE* piece) override;
  bool IsPieceCorrect(JIGSAW_PIECE* piece) override;
  void SignalCorrect(HOMItem* item, bool sound) override;
  void RefreshPieces(bool withEffects) override;
  int32_t OnItemClick(HOMGameItem* click) override;
  int32_t GiveHint(int32_t kind) override;
  void Solve() override;
  void Tick(float dt) override;
  bool CanForceWin() override;
  void Stop() override;

  // ---- the family's own operations
  virtual void RejectPiece(HOMItem* item);
  virtual void SetTabOpen(const std::string& name, bool open, bool immediate);
  virtual bool ForcesDragReturn() { return true; }
  virtual void AddTab(HOMItem* item, const std::string& name, bool open);
  virtual void AddTrigger(HOMItem* item, const std::string& name);
  virtual void ToggleTab(JIGSAW_TRIGGER* trigger);
  virtual void LayoutTabs() = 0;
  virtual void OnTabAdded(JIGSAW_TABSET* tab) { (void)tab; }
  virtual void UpdateTab(JIGSAW_TABSET* tab, float dt);
  virtual void AnimateTab(JIGSAW_TABSET* tab, bool immediate);
  virtual bool IsTabAnimating(JIGSAW_TABSET* tab);

  JIGSAW_TABSET* FindTab(const std::string& name) const { return name.empty() ? nullptr : tabs.Find(name); }
  JIGSAW_TABSET* FindTabByItem(const HOMItem* item) const;
  JIGSAW_TRIGGER* FindTrigger(const HOMItem* item) const;
  // The first trigger of the tab's name, compared without regard to case.
  JIGSAW_TRIGGER* FindTriggerFor(const std::string& tabName) const;

  num::NamedSet<JIGSAW_TABSET*> tabs{true, true, false};
  std::vector<JIGSAW_TRIGGER*> triggers;
  bool slaveTriggers = false;
  bool exclusiveTriggers = false;
  bool loading = false;

 protected:
  void ClearTabs();
};

class HOMMinigameGenTabbedJigsaw : public HOMMinigameTabbedJigsaw {
 public:
  explicit HOMMinigameGenTabbedJigsaw(HOMRoom* owner);
  ~HOMMinigameGenTabbedJigsaw() override;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameGenTabbedJigsaw(room); }

  bool ForcesDragReturn() override { return false; }
  bool IsResetEnabled() override { return enableReset; }
  void ReadOptions() override;
  void OnTabAdded(JIGSAW_TABSET* tab) override;
  void LayoutTabs() override;
  void ToggleTab(JIGSAW_TRIGGER* trigger) override;
  void AnimateTab(JIGSAW_TABSET* tab, bool immediate) override;
  void ReadCustomData() override;
  void Reset(bool flag) override;
  void Stop() override;
  void Tick(float dt) override;

  virtual void PrepareLayout() {}
  virtual int32_t GetInitialTab() { return 0; }
  virtual int32_t IndexOfTab(const std::string& name);
  virtual void UpdateTabPieces(JIGSAW_TABSET* tab, bool immediate);

  JIGSAW_TABSET* CurrentTab() const;
  // An item the item animation has taken away (flown off and hidden by it)
  // loses its visible flag once the animation lets it go, so the saved
  // state says hidden as it would without the animation.
  void SettleTakenHide(HOMItem* item, bool shown);

  std::vector<JIGSAW_TABSET*> orderedTabs;
  int32_t currentTab = -1;
  bool hidePieces = false;
};

class HOMMinigameTabbedJigsawScroll : public HOMMinigameGenTabbedJigsaw {
 public:
  explicit HOMMinigameTabbedJigsawScroll(HOMRoom* owner) : HOMMinigameGenTabbedJigsaw(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameTabbedJigsawScroll(room); }

  void ReadOptions() override;
  int32_t IndexOfTab(const std::string& name) override;
  void ToggleTab(JIGSAW_TRIGGER* trigger) override;
  void LayoutTabs() override;
  void Reset(bool flag) override;
  void Tick(float dt) override;

  virtual void UpdateTriggers(bool immediate);
  // Whether the trigger is shown: always without HideTriggers, else only
  // while it would step to another page.
  bool IsTriggerUseful(JIGSAW_TRIGGER* trigger);

  bool disableLoop = false;
  bool hideTriggers = false;
};

class HOMMinigameTabbedJigsawCube : public HOMMinigameTabbedJigsawScroll {
 public:
  static constexpr int32_t kFaceCount = 6;
  struct FACE {
    JIGSAW_TABSET* tab = nullptr;
    int32_t index = -1;
  };

  explicit HOMMinigameTabbedJigsawCube(HOMRoom* owner) : HOMMinigameTabbedJigsawScroll(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameTabbedJigsawCube(room); }

  int32_t GetInitialTab() override;
  void LayoutTabs() override;
  int32_t IndexOfTab(const std::string& name) override;

  // "front", "right", "back", "left", "bottom", "top"; "invalid" for any
  // other index.
  static std::string FaceName(int32_t face);
  // The face of the name, or kFaceCount for none.
  static int32_t FaceIndex(const std::string& name);

  FACE faces[kFaceCount];
};

}  // namespace hom
