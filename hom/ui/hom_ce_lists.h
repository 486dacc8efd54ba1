#pragma once
// The two replay lists of the bonus menu: "cutscene_list" (stories played
// again in the bonus viewer) and "minigame_list" (minigames played again).
// Both list their entries by order number, show an icon and a title, have a
// developer "cheat" mode in which all is open, and keep their scroll while
// the player is away replaying, so that the menu can reopen them as they
// were.

#include <cstdint>
#include <string>

#include "core/vec.h"
#include "hom/ui/hom_ce_popup.h"

namespace ui {
class UIScrollList;
}

namespace hom {

// What plays a picked entry again: the bonus viewer state and the minigame
// replay state, which rank above the popups, register themselves here.
class CEReplayTarget {
 public:
  virtual ~CEReplayTarget() = default;
  // Hands the entry over and switches to the replay.
  virtual void StartReplay(const std::string& entry) = 0;
};
// The first of each kind constructed; null while none exists.
CEReplayTarget*& CECutsceneReplayTarget();
CEReplayTarget*& CEMinigameReplayTarget();

class HOMCEReplayListBase : public HOMCEPopupBase {
 public:
  std::string GetCloseButtonName() override { return "cancel_btn"; }
  // Back from a replay the list is there at once, and waits kept.
  bool ShowsInstantly() override { return Waiting(); }
  bool HidesInstantly() override { return Waiting(); }
  void OnSetup(ui::UIWidget* panel) override;
  bool OnShowEntry(const std::string& text, CEContentInfo* entry) override;
  void OnOpen() override { Waiting() = false; }
  void RefreshEntries() override { RefreshListItems(list_); }

  virtual bool IsUnlocked(CEContentInfo* entry) = 0;
  virtual void PlayEntry(CEContentInfo* entry) = 0;

  ui::UIScrollList* GetList() const { return list_; }
  bool IsCheat() const { return cheat_; }
  const math::Vec2& GetSavedScroll() const { return savedScroll_; }

 protected:
  virtual int32_t ContentType() const = 0;
  virtual bool& Waiting() = 0;
  virtual int Count() const = 0;
  virtual CEContentInfo* EntryAt(int index) const = 0;
  virtual const std::string& ImageLockedOf(CEContentInfo* entry) const = 0;
  // The pick of an unlocked entry.
  virtual void OnPlay(CEContentInfo* entry) = 0;
  void SaveScroll();

  ui::UIScrollList* list_ = nullptr;
  bool cheat_ = false;
  math::Vec2 savedScroll_{0.0f, 0.0f};

 private:
  static void Fill(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* self);
  static void Pick(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* self);
  static bool Later(void* a, void* b, void* self);
};

class HOMCECutsceneListUI : public HOMCEReplayListBase {
 public:
  static constexpr const char* kName = "cutscene_list";
  std::string GetName() override { return kName; }
  bool IsUnlocked(CEContentInfo* entry) override;
  void PlayEntry(CEContentInfo* entry) override;

 protected:
  int32_t ContentType() const override { return BonusContentEnumerator::kCutscenes; }
  bool& Waiting() override { return GetCEReplayFlags().cutsceneListWaiting; }
  int Count() const override;
  CEContentInfo* EntryAt(int index) const override;
  const std::string& ImageLockedOf(CEContentInfo* entry) const override;
  void OnPlay(CEContentInfo* entry) override;
};

class HOMCEMinigameListUI : public HOMCEReplayListBase {
 public:
  static constexpr const char* kName = "minigame_list";
  std::string GetName() override { return kName; }
  bool IsUnlocked(CEContentInfo* entry) override;
  void PlayEntry(CEContentInfo* entry) override;

 protected:
  int32_t ContentType() const override { return BonusContentEnumerator::kMinigames; }
  bool& Waiting() override { return GetCEReplayFlags().minigameListWaiting; }
  int Count() const override;
  CEContentInfo* EntryAt(int index) const override;
  const std::string& ImageLockedOf(CEContentInfo* entry) const override;
  void OnPlay(CEContentInfo* entry) override;
};

}  // namespace hom
