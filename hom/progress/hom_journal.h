#pragma once
// hom::HOMJournal: which entries of the journal table a player has unlocked,
// which are still unread, and where the player stands while leafing through
// them. Each sub-game of a profile owns one journal, made through the
// policy object while the journal feature is on; the profile writes it
// into the sub-game's record and reads it back. Script actions add entries
// by their table ID; the journal screen shows one entry at a time through
// the journal and turns its pages with it.
//
// A journal holds one hom::HOMJournalPage per table record it has shown:
// the record's entries each locked (0), new (1) or read (2), and the entry
// the page stands at. Entries only move forward: unlocking makes them new,
// landing on them or marking all read makes them read.
//
// The journal screen is optional: the journal asks it through
// HOMJournalScreen, installed by whoever builds the screen; without one
// pages are kept and counted but never shown.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"
#include "core/meta_factory.h"
#include "core/named_set.h"
#include "core/vec.h"
#include "res/vfs.h"

namespace ui {
class UIWidget;
}

namespace hom {

struct JournalInfo;
struct JournalPage;
class HOMJournal;

// One journal layout of the journal screen: its slots take the texts and
// the image of an entry (0 title, 1 body, 2 caption, 3 image, 4 the body's
// scroll list).
class HOMJournalLayout {
 public:
  enum Slot : int32_t { kTitle = 0, kBody = 1, kCaption = 2, kImage = 3, kScrollList = 4 };
  virtual ~HOMJournalLayout() = default;
  virtual void SetSlot(int32_t slot, const std::string& value) = 0;
};

// What the journal asks of the journal screen.
class HOMJournalScreen {
 public:
  virtual ~HOMJournalScreen() = default;
  // The screen's root widget, whose subtree holds the page widgets.
  virtual ui::UIWidget* GetRoot() = 0;
  virtual bool IsShown() = 0;
  // The layout of that name, or null.
  virtual HOMJournalLayout* FindLayout(const std::string& name) {
    (void)name;
    return nullptr;
  }
  // Shows the layout's panel and hides the others (null: none shown).
  virtual void SetActiveLayout(HOMJournalLayout* layout) { (void)layout; }
};

class HOMJournalPage {
 public:
  static constexpr uint32_t kRecordTag = 0x484A4500;
  enum State : int32_t { kLocked = 0, kNew = 1, kRead = 2 };

  HOMJournalPage(HOMJournal* journal, JournalInfo* info);

  // ---- the virtual operations, in their order
  virtual ~HOMJournalPage();
  // The page record: tag, cursor, count, states. A count that differs from
  // the record's keeps the states of the entries that still exist.
  virtual bool Read(vfs::FileBuffer& file);
  virtual bool Write(util::AbstractFile& file);
  // The page widgets "title", "body", "image" and "caption" under root.
  virtual void BindWidgets(ui::UIWidget* root);
  // Fills the widgets (or the entry's layout) with the current entry.
  virtual void Show();
  virtual void Tick(float dt) { (void)dt; }
  virtual void PreViewUpdate(const math::Vec2& viewPos, float viewScale) {
    (void)viewPos;
    (void)viewScale;
  }
  virtual void PostViewUpdate(const math::Vec2& viewPos, float viewScale) {
    (void)viewPos;
    (void)viewScale;
  }
  virtual uint32_t GetRecordTag() const { return kRecordTag; }

  int32_t GetEntryCount() const { return static_cast<int32_t>(states.size()); }
  bool IsUnlocked(int32_t i) const;
  int32_t CountEntries(bool all) const;
  int32_t CountNew() const;
  int32_t CountBefore(bool unlockedOnly) const;
  const JournalPage* CurrentEntry() const;
  bool IsAtFirst() const;
  bool IsAtLast() const;
  bool Unlock(int32_t i);
  int32_t UnlockRange(int32_t first, int32_t last);
  void UnlockAll();
  void First();
  void Last();
  bool Prev();
  bool Next();
  void SetAllRead();
  bool MatchesGroup(std::string_view group) const;
  const std::string& GetId() const;

  HOMJournal* journal = nullptr;
  JournalInfo* info = nullptr;
  HOMJournalLayout* layout = nullptr;
  std::vector<std::string> groups;
  ui::UIWidget* root = nullptr;
  ui::UIWidget* title = nullptr;
  ui::UIWidget* body = nullptr;
  ui::UIWidget* image = nullptr;
  ui::UIWidget* caption = nullptr;
  int32_t cursor = 0;
  std::vector<int32_t> states;
};

class HOMJournal {
 public:
  static constexpr uint32_t kRecordTag = 0x484A5200;
  static constexpr uint32_t kFieldSize = 250;

  using PageFactory = num::MetaFactory2<HOMJournalPage, HOMJournal*, JournalInfo*>;
  using NotifyCallback = void (*)(JournalInfo* info, void* user);

  HOMJournal();
  HOMJournal(const HOMJournal&) = delete;
  HOMJournal& operator=(const HOMJournal&) = delete;

  // ---- the virtual operations, in their order
  virtual ~HOMJournal();
  // Deletes every page; current and group stay.
  virtual void Clear();
  // The journal record; a failure leaves the journal usable.
  virtual bool Read(vfs::FileBuffer& file);
  virtual bool Write(util::AbstractFile& file);
  // For the journal screen: binds every page to it and shows the page of the
  // ID (at the entry when it is unlocked), else the current one, else the
  // blank page.
  virtual void Open(const std::string& id, int32_t entryIndex);
  // Unlocks the entries of the record named id in ranges ("2-3,5"; empty:
  // all of a new page); with select the page becomes current at the first
  // entry of the ranges. The page, or null when the ID is unknown.
  virtual HOMJournalPage* AddEntry(const std::string& id, const std::string& ranges, bool select);
  virtual void OnHide();
  virtual void PrevPage();
  virtual void NextPage();
  virtual void Tick(float dt);
  virtual void PreViewUpdate(const math::Vec2& viewPos, float viewScale);
  virtual void PostViewUpdate(const math::Vec2& viewPos, float viewScale);
  virtual void ShowPage(HOMJournalPage* page);
  virtual HOMJournalPage* GetBlankPage();
  virtual uint32_t GetRecordTag() const { return kRecordTag; }
  virtual bool ReadsAllOnHide() { return true; }

  // The active sub-game's journal; null while the feature is off, without a
  // current profile or active sub-game.
  static HOMJournal* Instance();
  // The process-wide journal feature, off until the game's policy turns it
  // on at start.
  static bool IsFeatureOn();
  static void SetFeatureOn(bool on);
  // The journal screen, or null (the caller keeps it alive).
  static HOMJournalScreen* GetScreen();
  static void SetScreen(HOMJournalScreen* screen);
  // Page kinds by the record's Type; nothing registers in the framework.
  static PageFactory& GetPageFactory();

  HOMJournalPage* CurrentPage() const;
  HOMJournalPage* FindPage(const std::string& id, int32_t* indexOut) const;
  void SetAllRead();
  bool HasNew(bool groupOnly) const;
  void GetPageNumbers(int32_t* numberOut, int32_t* totalOut) const;
  bool IsFirstPage() const;
  bool IsLastPage() const;
  bool CanGoBack() const;
  bool CanGoForward() const;

  int32_t GetPageCount() const { return static_cast<int32_t>(pages.size()); }
  HOMJournalPage* GetPage(int32_t index) const;

  std::vector<std::unique_ptr<HOMJournalPage>> pages;
  int32_t current = 0;
  std::string group;
  bool changed = false;

 protected:
  // The record after its Clear: the head and the pages.
  bool ReadPages(vfs::FileBuffer& file);
  // A page of the record's kind (registry by Type, else plain).
  HOMJournalPage* MakePage(JournalInfo* info);
  // The first and the last page matching the selected group, or -1.
  int32_t FirstMatching() const;
  int32_t LastMatching() const;
};

// The listeners to journal additions: each called with the record added to
// and its user value.
class HOMJournalNotify {
 public:
  struct JOURNAL_NOTIFY {
    std::string name;
    HOMJournal::NotifyCallback callback = nullptr;
    void* user = nullptr;
  };
  static HOMJournalNotify& Instance();
  // An empty name is ignored; a present name keeps its callback unless
  // replace is set.
  void Register(const std::string& name, HOMJournal::NotifyCallback callback, void* user, bool replace);
  void Unregister(const std::string& name);
  void NotifyAll(JournalInfo* info);
  int32_t Count() const { return records_.Count(); }

 private:
  HOMJournalNotify() = default;
  num::NamedSet<JOURNAL_NOTIFY*> records_{true, true, false};
};

}  // namespace hom
