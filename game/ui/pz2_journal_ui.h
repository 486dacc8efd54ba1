/*
 * Declares classes that mostly steer the framework by overriding small getters, while the real
 * work sits in Setup, which finds the widgets, and Show, which refills the lists. The list
 * callbacks are static and reach their tab through the last pointer they are given. Widget
 * pointers are borrowed from the journal's panel and may be null; the map entries are the tab's
 * own. Each list tab remembers its selection between openings.
 */
#pragma once
// The game's journal: the framework's journal whose pages stay new when it
// closes (the story tab marks them read while it shows), and the game's
// journal screen with four tabs: the story pages turned with a swipe, the
// goal sets with done goals half transparent, the characters met with the
// lines learnt of them, and the map panels with the parts visited. Three
// icons tell of news on a tab other than the current one.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/progress/hom_journal.h"
#include "hom/ui/hom_journal_goals_tab.h"
#include "hom/ui/hom_journal_ui.h"

namespace ui {
class UIScrollList;
class UIWidget;
}  // namespace ui

// Used here only through pointers, so the full definitions are needed just in the source file.
struct PZ2JournalCharactersInfo;
struct PZ2JournalCharacterLine;
struct PZ2JournalMapInfo;

class PZ2Journal : public hom::HOMJournal {
 public:
  bool ReadsAllOnHide() override { return false; }
};

class PZ2JournalStoryTabUI : public hom::HOMJournalStoryTabFlipUI {
 public:
  using HOMJournalStoryTabFlipUI::HOMJournalStoryTabFlipUI;
  void Setup() override;
  void RefreshPage() override;
  std::string GetFlipSound() const override;
  std::string GetFlipKind() const override;
  bool CreatesFlipOnShow() const override { return true; }
};

class PZ2JournalGoalsTabUI : public hom::HOMJournalGoalsTabUI {
 public:
  using HOMJournalGoalsTabUI::HOMJournalGoalsTabUI;
  void Setup() override;
  math::Vec4 GetDoneColour() const override { return math::Vec4(1.0f, 1.0f, 1.0f, 0.5f); }
  bool ColoursHistory() const override { return true; }
  // The list's own row count is used only above 1: 8 rows give 8, while 1, 0 or the initial -1
  // give 5.
  int32_t GetHistoryCount() const override { return visibleRows_ > 1 ? visibleRows_ : 5; }
  ~PZ2JournalGoalsTabUI() override;

  int32_t GetVisibleRows() const { return visibleRows_; }

 private:
  // Stays -1 until Setup has read it from the history list.
  int32_t visibleRows_ = -1;
};

class PZ2JournalCharacterTabUI : public hom::HOMJournalTabUI {
 public:
  using HOMJournalTabUI::HOMJournalTabUI;
  ~PZ2JournalCharacterTabUI() override;
  void Show(const std::string& entry, int32_t pageIndex) override;
  void Setup() override;
  // RefreshNewIcons compares this name, ignoring case, to decide whose news has been seen, so the
  // two must agree.
  std::string GetTabName() const override { return "character"; }
  std::string GetTabButtonName() const override { return "characters_thumbnail"; }
  std::string GetCloseButtonName() const override { return "close_btn"; }
  std::string GetPanelName() const override { return "character_panel"; }
  bool HasTabButton() const override { return false; }

  // Static so that the list can hold them as plain function pointers. Setup passes the tab itself
  // as the last argument, and each returns without effect when the item, the record or the tab is
  // null.
  static void FillCharacterItem(ui::UIScrollList* list, ui::UIWidget* item, void* record, void* tab);
  static void OnCharacterPressed(ui::UIScrollList* list, ui::UIWidget* item, void* record, void* tab);
  static void OnCharacterLeft(ui::UIScrollList* list, ui::UIWidget* item, void* record, void* tab);
  static void FillDescriptionItem(ui::UIScrollList* list, ui::UIWidget* item, void* record, void* tab);
  // True when a's key is above b's: the list puts a after b.
  static bool CompareCharacters(void* a, void* b, void* data);
  static bool CompareLines(void* a, void* b, void* data);

  ui::UIScrollList* GetCharacterList() const { return characters_; }
  ui::UIScrollList* GetDescriptionList() const { return descriptions_; }
  const PZ2JournalCharactersInfo* GetSelected() const { return selected_; }

 private:
  // Both lists are owned by the panel and stay null when it lacks them.
  ui::UIScrollList* characters_ = nullptr;
  ui::UIScrollList* descriptions_ = nullptr;
  // Outlives a closing of the tab, so that Show can return to the same character if it is still
  // listed.
  const PZ2JournalCharactersInfo* selected_ = nullptr;
};

class PZ2JournalMapTabUI : public hom::HOMJournalTabUI {
 public:
  // Ties a map record to the panel loaded for it. The list stores the entry's address, so entries
  // are allocated one by one and do not move when the vector grows.
  struct Entry {
    const PZ2JournalMapInfo* info = nullptr;
    ui::UIWidget* panel = nullptr;
  };

  using HOMJournalTabUI::HOMJournalTabUI;
  ~PZ2JournalMapTabUI() override;
  void Show(const std::string& entry, int32_t pageIndex) override;
  void Setup() override;
  // Has no news icon, so RefreshNewIcons gives this name no special treatment.
  std::string GetTabName() const override { return "map"; }
  std::string GetTabButtonName() const override { return "map_thumbnail"; }
  std::string GetCloseButtonName() const override { return "close_btn"; }
  std::string GetPanelName() const override { return "map_panel"; }
  bool HasTabButton() const override { return false; }

  void LoadCollection();
  void SelectPanel(const PZ2JournalMapInfo* info);

  static void FillMapItem(ui::UIScrollList* list, ui::UIWidget* item, void* entry, void* tab);
  static void OnMapPressed(ui::UIScrollList* list, ui::UIWidget* item, void* entry, void* tab);
  static void OnMapLeft(ui::UIScrollList* list, ui::UIWidget* item, void* entry, void* tab);
  static bool CompareMapPanels(void* a, void* b, void* data);

  ui::UIScrollList* GetMapList() const { return maps_; }
  const std::vector<Entry*>& GetCollection() const { return collection_; }
  const PZ2JournalMapInfo* GetSelected() const { return selected_; }

 private:
  ui::UIScrollList* maps_ = nullptr;
  // Points at the table's record and not at an entry; null until a map has been selected.
  const PZ2JournalMapInfo* selected_ = nullptr;
  // Owned: filled from Setup and deleted in the destructor. It holds the loaded maps, including
  // those the player may not see yet, which Show leaves out of the list.
  std::vector<Entry*> collection_;
};

class PZ2JournalUI : public hom::HOMJournalUI {
 public:
  // The key for both registering and unregistering the journal's notification.
  static constexpr const char* kNotifyName = "NotifyUpdateJournal";

  ~PZ2JournalUI() override;
  static hom::HOMJournalUI* GetJournalUI() { return hom::HOMJournalUI::Instance(); }
  static bool IsOpenOnTop();

  void Show(const std::string& entry, int32_t pageIndex) override;
  void Hide() override;
  void Init() override;
  void CreateTabs() override;
  void OnTabChanged(hom::HOMJournalTabUI* tab) override;
  // The current tab is kept between openings, so the journal reopens where it was left.
  bool ResetsTabOnShow() const override { return false; }
  // Seen marks are cleared tab by tab in RefreshNewIcons instead, so opening on the goals tab
  // leaves new story pages new.
  bool MarksSeenOnShow() const override { return false; }

  void RefreshNewIcons();
  static void OnNotifyUpdateJournal(hom::JournalInfo* info, void* user);

  ui::UIWidget* GetStoryIcon() const { return iconJournal_; }
  ui::UIWidget* GetCharactersIcon() const { return iconCharacters_; }
  ui::UIWidget* GetGoalsIcon() const { return iconGoals_; }

 private:
  // Each icon is null when the panel lacks it, and is hidden while its own tab is the current one.
  ui::UIWidget* iconJournal_ = nullptr;
  ui::UIWidget* iconCharacters_ = nullptr;
  ui::UIWidget* iconGoals_ = nullptr;
};

hom::HOMJournal* PZ2MakeJournal();
hom::HOMJournalUI* PZ2MakeJournalUI();
