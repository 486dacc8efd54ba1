#pragma once
// The achievement system: achievement flags ("keywords"), counters and
// timers that the game and its scripts drive, and the triggers that turn
// combinations of them into unlocked achievements, each with a level. An
// unlock is announced by a toast popup, listed in the achievements popup and
// reported through OnUnlocked. The state lives in six keyword stores that
// the record store saves per profile as one tagged block.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/game_application_hooks.h"
#include "core/notify_event.h"
#include "gameflow/achievement_data.h"

class Keywords;
namespace ui {
class UIWidget;
}
namespace util {
class AbstractFile;
}
namespace vfs {
class FileBuffer;
}
namespace gameflow {
class UIPopup;
}

// One row of the achievements list: its widgets (any may be null) and the
// achievement shown.
struct AchievementRow {
  ui::UIWidget* header = nullptr;
  ui::UIWidget* body = nullptr;
  ui::UIWidget* progress = nullptr;
  ui::UIWidget* icon = nullptr;
  ui::UIWidget* reward = nullptr;
  ui::UIWidget* rewardIcon = nullptr;
  ui::UIWidget* rewardAmount = nullptr;
  ui::UIWidget* rewardClaim = nullptr;
  ui::UIWidget* shareFirst = nullptr;
  ui::UIWidget* shareSecond = nullptr;
  AchievementInfo* info = nullptr;
};

class Achievements : public AppAchievements {
 public:
  // The block's tag ("ach" and the version in the low byte) and end tag.
  static constexpr uint32_t kBlockTag = 0x61636801;
  static constexpr uint32_t kBlockEnd = 0x0156773C;

  // The stores in the order the dump lists them.
  enum Store : int { kKeywords, kCounters, kTimers, kPausedTimers, kUnlocked, kUnlisted, kStoreCount };

  Achievements();
  ~Achievements() override;
  Achievements(const Achievements&) = delete;
  Achievements& operator=(const Achievements&) = delete;

  virtual bool IsToastSuppressed() { return false; }
  virtual bool CanShowToast() { return true; }
  // Each frame: makes the toast popup, advances the timers by whole
  // seconds and shows the next toast when it may.
  virtual void Tick(float dt);
  virtual AchievementInfo* ShowNextToast();
  virtual void Unlock(AchievementInfo* info, int32_t level);
  virtual void UnlockUnlisted(const std::string& name);
  // The achievement block: every set of the six stores (Load, Save), or one
  // profile slot's sets (LoadProfile, SaveProfile). False on a damaged block.
  virtual bool Load(vfs::FileBuffer& reader);
  virtual bool Save(util::AbstractFile& writer);
  virtual bool LoadProfile(vfs::FileBuffer& reader, int slot);
  virtual bool SaveProfile(util::AbstractFile& writer, int slot);
  virtual void ClearProfile(int slot);
  virtual void RemoveProfile(int slot);
  virtual void ResetAll();
  virtual void DumpToLog();
  virtual void SetProfileStorage(bool on);
  virtual void SetProfileUnlocks(bool on) { profileUnlocks_ = on; }
  virtual void SetProfileUnlisted(bool on) { profileUnlisted_ = on; }
  virtual void OnReserved() {}

  // ---- the toast and the list
  virtual void CreateToastPopup();
  virtual std::string RowHeaderName() { return "achievement_header%.2d"; }
  virtual std::string RowBodyName() { return "achievement_body%.2d"; }
  virtual std::string RowProgressName() { return "achievement_progress%.2d"; }
  virtual std::string RowIconName() { return "achievement_icon%.2d"; }
  virtual std::string ItemHeaderName() { return "achievement_header"; }
  virtual std::string ItemBodyName() { return "achievement_body"; }
  virtual std::string ItemProgressName() { return "achievement_progress"; }
  virtual std::string ItemIconName() { return "achievement_icon"; }
  virtual std::string ItemRewardName() { return "achievement_reward"; }
  virtual std::string ItemRewardIconName() { return "achievement_reward_icon"; }
  virtual std::string ItemRewardAmountName() { return "achievement_reward_amount"; }
  virtual std::string ItemRewardClaimName() { return "achievement_reward_claim"; }
  virtual std::string ItemShareFirstName() { return "achievement_share1"; }
  virtual std::string ItemShareSecondName() { return "achievement_share2"; }
  virtual int32_t ScrollStep() { return 1; }
  virtual bool RowsKeyedByIcon() { return false; }
  virtual bool SummaryProgress() { return false; }
  virtual std::string ScrollListName() { return "scrolllist"; }
  virtual void RefreshRows();
  virtual bool LockedIcons() { return false; }
  virtual bool LockedBodies() { return false; }
  virtual bool ClampProgress() { return true; }
  // The progress text of the achievement's counters and the fraction done
  // (-1 without counter conditions).
  virtual std::string ProgressText(const AchievementInfo* info, float* fraction);
  virtual std::string ProgressTextOnly(const AchievementInfo* info) { return ProgressText(info, nullptr); }
  virtual std::string FormatProgress(int32_t value, int32_t target);
  virtual int32_t GetLevel(const AchievementInfo* info, std::string* suffix);
  virtual std::string LevelSuffix(int32_t level);
  virtual void FillToast(const AchievementInfo* info);
  virtual void ShowToastPopup();
  virtual bool IsListed(const AchievementInfo* info);
  virtual void OnShareFirst(AchievementInfo* /*info*/) {}
  virtual void OnShareSecond(AchievementInfo* /*info*/) {}
  virtual std::string GetExtraText() { return {}; }
  virtual void FillRow(AchievementRow& row, AchievementInfo* info);
  virtual void OnRowPressed(AchievementInfo* /*info*/) {}

  // ---- what the game and its scripts drive
  void SetKeyword(const std::string& name);
  void ClearKeyword(const std::string& name);
  // "!name" asks whether the keyword is not set.
  bool IsKeywordSet(const std::string& name) const;
  void SetCounter(const std::string& name, int32_t value);
  void IncCounter(const std::string& name);
  void DecCounter(const std::string& name);
  int32_t GetCounter(const std::string& name) const;
  void StartTimer(const std::string& name, bool restart);
  void PauseTimer(const std::string& name, bool drop);
  float GetTimer(const std::string& name) const;
  bool IsTimerAbove(const std::string& name, int32_t seconds) const;
  bool IsTimerBelow(const std::string& name, int32_t seconds) const;
  bool IsUnlocked(const std::string& name, int32_t level) const;
  // Developer: satisfies every trigger's conditions in table order.
  void ForceTriggers();

  // The achievements list popup and its scroll buttons.
  void OpenListPopup();
  // What the main menu's button calls.
  virtual void Open() { OpenListPopup(); }
  void ScrollUp();
  void ScrollDown();

  Keywords& GetStore(Store store) { return *stores_[store]; }
  const std::vector<AchievementInfo*>& GetToastQueue() const { return toastQueue_; }
  gameflow::UIPopup* GetToastPopup() const { return toastPopup_; }
  gameflow::UIPopup* GetListPopup() const { return listPopup_; }
  const std::vector<std::unique_ptr<AchievementRow>>& GetRows() const { return rows_; }
  int32_t GetScrollOffset() const { return scrollOffset_; }
  bool IsDisabled() const { return disabled; }
  // How often a trigger's own effects would have run it again (the guard).
  int32_t GetGuardedCount() const { return guarded_; }

  num::NotifyEvent<AchievementInfo> OnUnlocked;
  num::NotifyEvent<AchievementInfo> OnToastShown;
  // While set no toast shows (the game's ending holds them back).
  bool toastHold = false;
  bool disabled = false;
  bool toastsEnabled = true;

 protected:
  // Where a store keeps a name: the current profile's set or the global one.
  bool InProfile(Store store) const;
  int32_t Read(Store store, const std::string& name) const;
  void Write(Store store, const std::string& name, int32_t value);
  void Erase(Store store, const std::string& name);

  enum class Change { kKeyword, kCounter, kTimer, kUnlock };
  void EvaluateCandidates(Change change, const std::string& name, int32_t value);
  bool EvaluateTrigger(int32_t index);
  bool IsDone(const AchievementTriggerInfo& trigger) const;
  void AdvanceTimers();
  // Whether the toast popup's panel is on screen now.
  bool IsToastOnScreen() const;
  ui::UIWidget* ListPanel() const;
  // Every listed achievement, in table order.
  std::vector<AchievementInfo*> ListedAchievements();
  void FillScrollItem(ui::UIWidget* item, AchievementInfo* info);

  std::vector<std::unique_ptr<AchievementRow>> rows_;
  gameflow::UIPopup* toastPopup_ = nullptr;
  std::vector<AchievementInfo*> toastQueue_;
  std::unique_ptr<Keywords> stores_[kStoreCount];
  bool profileStorage_ = true;
  bool profileUnlocks_ = true;
  bool profileUnlisted_ = false;
  float seconds_ = 0.0f;
  gameflow::UIPopup* listPopup_ = nullptr;
  ui::UIWidget* scrollUp_ = nullptr;
  ui::UIWidget* scrollDown_ = nullptr;
  int32_t scrollOffset_ = 0;
  ui::UIWidget* scrollList_ = nullptr;
  // Triggers being evaluated now, by table position: a trigger whose own
  // effects satisfy it again is not run a second time inside itself.
  std::vector<char> evaluating_;
  int32_t guarded_ = 0;
};
