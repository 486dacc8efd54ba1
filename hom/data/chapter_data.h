#pragma once
// The story's tables: the chapters ("infos/chapters.lua", table "Chapters")
// with the lookups that decide which chapter is current, the journal entries
// ("infos/journal.lua", "Journal"), the story summaries
// ("infos/story_summary.lua", "StorySummary") and the help pages
// ("infos/help.lua", "Help"). Journal entries, summaries and help sets gather
// every entry of their key instead of refusing repeats.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/list_parse.h"
#include "hom/data/design_table.h"

namespace hom {

// ---- chapters

struct ChapterInfo {
  std::string name;
  std::string desc;
  std::string image;
  std::string video;
  std::string sound;
  std::string cutscene;
  std::string room;
  std::string globalHint;
  std::string goal;
  std::string actions;
  std::string onEndActions;
  std::string cutsceneActions;
  std::string cheatActions;
  std::string group;
  std::vector<util::KeyCount> gainItems;
  std::vector<std::string> usedItems;
  // Keywords that must all reach their number for the chapter to count as reached.
  std::vector<util::KeyCount> keywords;
  bool isCE = false;
  // The case-insensitive hash of the group, 0 without a group.
  uint32_t groupHash = 0;
  // The position in the file order of the chapters kept, from 0.
  int32_t index = 0;
};

class ChapterData : public DesignTable<ChapterInfo> {
 public:
  // The record store's string data that names the chapter started last.
  static constexpr std::string_view kStringSet = "chapter_info";
  static constexpr std::string_view kStringEntry = "current";

  static ChapterData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

  int32_t GetChapterCount() const { return static_cast<int32_t>(chapters_.size()); }
  ChapterInfo* GetChapterAt(int32_t index) const;
  // The first chapter, or with bonus the first bonus-content chapter; null
  // when none qualifies.
  ChapterInfo* GetStartChapter(bool bonus) const;
  // The current profile's chapter: the one the string data names, else the
  // last chapter of the file whose keywords (and those of every chapter
  // before it) are reached. Null without a record store or chapters.
  ChapterInfo* GetCurrentChapter() const;
  // Whether the named chapter is current, or with sameGroup shares its
  // non-empty group with the current one.
  bool IsCurrentChapter(std::string_view name, bool sameGroup) const;
  // Whether both chapters exist and have the same group (none counts as one).
  bool IsSameChapterGroup(std::string_view a, std::string_view b) const;

 private:
  template <class T>
  friend T* InstanceOf();
  ChapterData();

  std::vector<ChapterInfo*> chapters_;
};

// ---- journal

struct JournalPage {
  std::string title;
  std::string body;
  std::string image;
  std::string caption;
  std::string layout;
  std::string customData;
};

struct JournalInfo {
  std::string id;
  std::string type;
  std::string group;
  std::vector<JournalPage> pages;
};

class JournalData : public DesignTable<JournalInfo> {
 public:
  static JournalData* Instance();
  void Load() override;

  // The distinct page layouts in order of first use.
  const std::vector<std::string>& GetLayouts() const { return layouts_; }

 private:
  template <class T>
  friend T* InstanceOf();
  JournalData();

  std::vector<std::string> layouts_;
};

// ---- story summaries

struct StorySummaryInfo {
  std::string name;
  std::string image;
  std::string title;
  std::vector<std::string> texts;
};

class StorySummaryData : public DesignTable<StorySummaryInfo> {
 public:
  static StorySummaryData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  StorySummaryData();
};

// ---- help

struct HelpPage {
  std::string title;
  std::string text;
  std::string image;
  // The entry's position in the file, from 0, counting every entry.
  int32_t index = 0;
};

struct HelpInfoSet {
  HelpPage first;
  std::string layout;
  // The later pages of the same title, in file order.
  std::vector<HelpPage> pages;
};

class HelpData : public DesignTable<HelpInfoSet> {
 public:
  static HelpData* Instance();
  void Load() override;

  int32_t GetSetCount() const { return static_cast<int32_t>(sets_.size()); }
  HelpInfoSet* GetSetAt(int32_t index) const;
  const std::vector<std::string>& GetLayouts() const { return layouts_; }

 private:
  template <class T>
  friend T* InstanceOf();
  HelpData();

  std::vector<HelpInfoSet*> sets_;
  std::vector<std::string> layouts_;
};

}  // namespace hom
