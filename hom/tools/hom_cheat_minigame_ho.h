#pragma once
// The developer's hidden-object cheat: a running hidden-object list is
// replaced by a copy of itself with every object to find (ItemC 999) and,
// when the list names no interface of its own, a plain list of the objects.
// Stopping the copy (its menu entry or Ctrl+A) reopens the list it came
// from; a copy closed by play (won or left) reopens nothing.

#include <cstdint>
#include <string>

#include "hom/minigame/ui/hom_minigame_houi.h"

namespace ui {
class UIWidget;
}

namespace hom {

class HOMMinigameBase;
class HOMMinigameHO;
struct MinigameInfo;

class HOMCheatMinigameHO {
 public:
  static constexpr const char* kUIKind = "cheat_ho";
  static constexpr const char* kPanelName = "__cheat_ho_panel_";
  static constexpr const char* kRecordPrefix = "CHEAT_";
  static constexpr int32_t kAllItems = 999;

  static HOMCheatMinigameHO& Instance();
  ~HOMCheatMinigameHO();
  HOMCheatMinigameHO(const HOMCheatMinigameHO&) = delete;
  HOMCheatMinigameHO& operator=(const HOMCheatMinigameHO&) = delete;
  // Hands the hidden-object list its cheat operations.
  static void Install();
  // Takes the operations back when they are this controller's.
  static void Uninstall();

  void Start(HOMMinigameHO* minigame);
  void Stop();
  bool IsRunning() const { return running_ != nullptr; }
  // Ctrl+A while a copy runs.
  bool IsStopKey(uint32_t code) const;

  // The copy's record for a source: the table's "CHEAT_" + name when there,
  // else a new one filed in the table. Null without a table.
  static const MinigameInfo* PrepareRecord(const MinigameInfo& source);
  // The panel "__cheat_ho_panel_", built hidden when absent.
  ui::UIWidget* GetPanel();

  HOMMinigameBase* GetRunningCopy() const { return running_; }
  const MinigameInfo* GetCheatRecord() const { return record_; }

 private:
  HOMCheatMinigameHO() = default;
  static void OnMinigameClosed(HOMMinigameBase* minigame, void* owner, intptr_t value);
  static void OnMinigameActivated(HOMMinigameBase* minigame, void* owner, intptr_t value);
  void MinigameClosed(HOMMinigameBase* minigame);
  bool OpenOverlay(const std::string& name, bool copy);
  void Finish();

  ui::UIWidget* panel_ = nullptr;
  HOMMinigameBase* running_ = nullptr;
  const MinigameInfo* record_ = nullptr;
  std::string sourceName_;
  bool reopenSource_ = false;
  bool subscribed_ = false;
  HOMRoom* parentRoom_ = nullptr;
};

// The copy's list: the plain hidden-object list on its own panel, shown in
// front while the copy plays.
class HOMCheatMinigameHOUI : public HOMHOUI {
 public:
  HOMCheatMinigameHOUI(HOMRoom* room, ui::UIWidget* panel) : HOMHOUI(room, panel) {}
  ~HOMCheatMinigameHOUI() override;
  void Activate() override;
  void Deactivate() override;

  static HOMMinigameUIBase* Create(HOMRoom* room, ui::UIWidget* panel);
};

}  // namespace hom
