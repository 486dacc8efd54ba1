/*
 * Loads chapters, journal entries, story summaries and help pages, and works out which chapter the
 * player is in. Chapters and help sets are kept both as named records and as lists in file order,
 * so they can be reached by name or by position. Journal, summary and help rows that share an ID,
 * name or title build up one record with several pages or texts. The current chapter is not stored
 * here: it is worked out from the record store on each call.
 */
#include "hom/data/chapter_data.h"

#include <algorithm>

#include "core/hash.h"
#include "hom/core/hom_game_rms.h"

namespace hom {

namespace {

void AddLayout(std::vector<std::string>& layouts, const std::string& layout) {
  if (layout.empty()) return;
  // Each layout is listed once, in the order of first use. The comparison is exact, so names that
  // differ in case are kept apart.
  if (std::find(layouts.begin(), layouts.end(), layout) == layouts.end()) layouts.push_back(layout);
}

}  // namespace

// ---- chapters

ChapterData::ChapterData() : DesignTable("infos/chapters.lua", "Chapters") {
  Load();
  CloseState();
}

ChapterData* ChapterData::Instance() { return InstanceOf<ChapterData>(); }

void ChapterData::Load() {
  // The list points at records of the previous load and also supplies the next index, so it must
  // be empty before the rows are read.
  chapters_.clear();
  LoadByEntries();
}

void ChapterData::ReadEntry(const script::LuaObject& entry) {
  auto* chapter = new ChapterInfo;
  chapter->name = ReadText(entry, "Name");
  chapter->desc = ReadText(entry, "Desc");
  chapter->image = ReadText(entry, "Image");
  chapter->video = ReadText(entry, "Video");
  chapter->sound = ReadText(entry, "Sound");
  chapter->cutscene = ReadText(entry, "Cutscene");
  chapter->room = ReadText(entry, "Room");
  chapter->globalHint = ReadText(entry, "GlobalHint");
  chapter->goal = ReadText(entry, "Goal");
  chapter->actions = ReadText(entry, "Actions");
  chapter->onEndActions = ReadText(entry, "OnEndActions");
  chapter->cutsceneActions = ReadText(entry, "CutsceneActions");
  chapter->cheatActions = ReadText(entry, "CheatActions");
  chapter->group = ReadText(entry, "Group");
  util::ParseKeyCountList(chapter->gainItems, ReadText(entry, "GainItems"));
  chapter->usedItems = SplitList(ReadText(entry, "UsedItems"), ",|");
  util::ParseKeyCountList(chapter->keywords, ReadText(entry, "Keywords"));
  chapter->isCE = ReadFlag(entry, "IsCE");
  // Hash 0 stands for no group, which lets IsCurrentChapter tell ungrouped chapters from grouped
  // ones.
  chapter->groupHash = chapter->group.empty() ? 0 : util::HashNoCase(chapter->group);
  // The count is taken before the chapter is listed, so the index equals its place in the list. A
  // refused chapter is not listed and its index goes to the next one.
  chapter->index = GetChapterCount();
  if (!Accept(chapter->name, chapter)) return;
  chapters_.push_back(chapter);
}

ChapterInfo* ChapterData::GetChapterAt(int32_t index) const {
  return (index >= 0 && index < GetChapterCount()) ? chapters_[static_cast<size_t>(index)] : nullptr;
}

ChapterInfo* ChapterData::GetStartChapter(bool bonus) const {
  // Without bonus this is simply the first chapter of the file. With it, the first one flagged
  // IsCE is returned, or null when there is none.
  for (ChapterInfo* chapter : chapters_)
    if (!bonus || chapter->isCE) return chapter;
  return nullptr;
}

ChapterInfo* ChapterData::GetCurrentChapter() const {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store || chapters_.empty()) return nullptr;

  std::string named;
  // A chapter name held in the store's string data takes precedence over keyword progress. If it
  // names no known chapter, the search below decides.
  if (store->GetStringData().GetString(kStringSet, kStringEntry, named, nullptr, nullptr, -1)) {
    if (ChapterInfo* chapter = Find(named)) return chapter;
  }

  ChapterInfo* passed = nullptr;
  // Chapters are passed in file order and the walk ends at the first one not reached. If A has no
  // keywords, B needs "key" at 2 and C has none, a "key" level of 1 gives A, although C by itself
  // asks for nothing.
  for (ChapterInfo* chapter : chapters_) {
    bool reached = true;
    for (const util::KeyCount& keyword : chapter->keywords) {
      // A count below 1 is raised to 1, so a listed keyword has to be set at least once.
      if (store->GetKeywordLevel(keyword.name) < std::max(keyword.count, 1)) {
        reached = false;
        break;
      }
    }
    if (!reached) break;
    passed = chapter;
  }
  // Before the first chapter's own keywords are met, that chapter still counts as the current one.
  return passed ? passed : chapters_.front();
}

bool ChapterData::IsCurrentChapter(std::string_view name, bool sameGroup) const {
  const ChapterInfo* chapter = Find(name);
  if (!chapter) return false;
  const ChapterInfo* current = GetCurrentChapter();
  if (current == chapter) return true;
  // The test against 0 keeps two chapters without a group from matching each other.
  return sameGroup && current && chapter->groupHash != 0 && current->groupHash == chapter->groupHash;
}

bool ChapterData::IsSameChapterGroup(std::string_view a, std::string_view b) const {
  const ChapterInfo* first = Find(a);
  const ChapterInfo* second = Find(b);
  return first && second && first->groupHash == second->groupHash;
}

// ---- journal

JournalData::JournalData() : DesignTable("infos/journal.lua", "Journal") {
  Load();
  CloseState();
}

JournalData* JournalData::Instance() { return InstanceOf<JournalData>(); }

void JournalData::Load() {
  // Pages are appended to journals that already exist, so old records have to go first or a reload
  // would double their pages.
  GetRecords().DeleteAll();
  layouts_.clear();
  ForEachEntry([&](const script::LuaObject& entry, int) {
    const std::string id = ReadText(entry, "ID");
    if (id.empty()) return;
    JournalPage page;
    page.title = ReadText(entry, "Title");
    page.body = ReadText(entry, "Body");
    page.image = ReadText(entry, "Image");
    page.caption = ReadText(entry, "Caption");
    page.layout = ReadText(entry, "Layout");
    page.customData = ReadText(entry, "CustomData");
    AddLayout(layouts_, page.layout);
    // Later rows of an ID add only a page. Type and Group come from the row that created the
    // journal, and those fields in later rows are not read.
    if (JournalInfo* journal = Find(id)) {
      journal->pages.push_back(std::move(page));
      return;
    }
    auto* journal = new JournalInfo;
    journal->id = id;
    journal->type = ReadText(entry, "Type");
    journal->group = ReadText(entry, "Group");
    journal->pages.push_back(std::move(page));
    Accept(id, journal);
  });
}

// ---- story summaries

StorySummaryData::StorySummaryData() : DesignTable("infos/story_summary.lua", "StorySummary") {
  Load();
  CloseState();
}

StorySummaryData* StorySummaryData::Instance() { return InstanceOf<StorySummaryData>(); }

void StorySummaryData::Load() { LoadByEntries(); }

void StorySummaryData::ReadEntry(const script::LuaObject& entry) {
  const std::string name = ReadText(entry, "Name");
  if (name.empty()) return;
  // Image and Title are taken from the first row of a name. Each further row adds its Text, so a
  // summary's paragraphs follow file order.
  StorySummaryInfo* summary = Find(name);
  if (!summary) {
    summary = new StorySummaryInfo;
    summary->name = name;
    summary->image = ReadText(entry, "Image");
    summary->title = ReadText(entry, "Title");
    if (!Accept(name, summary)) return;
  }
  summary->texts.push_back(ReadText(entry, "Text"));
}

// ---- help

HelpData::HelpData() : DesignTable("infos/help.lua", "Help") {
  Load();
  CloseState();
}

HelpData* HelpData::Instance() { return InstanceOf<HelpData>(); }

void HelpData::Load() {
  // The list is cleared along with the records it points to, so no pointer to a deleted set stays
  // in it.
  sets_.clear();
  GetRecords().DeleteAll();
  layouts_.clear();
  ForEachEntry([&](const script::LuaObject& entry, int position) {
    HelpPage page;
    page.title = ReadText(entry, "Title");
    if (page.title.empty()) return;
    page.text = ReadText(entry, "Text");
    page.image = ReadText(entry, "Image");
    // This is the position ForEachEntry reports for the row, not the page's place within its set.
    page.index = position;
    // The first row of a title goes into "first" and later ones into "pages", so three rows of one
    // title leave one page in "first" and two in "pages". Only the first row's Layout is read.
    if (HelpInfoSet* set = Find(page.title)) {
      set->pages.push_back(std::move(page));
      return;
    }
    auto* set = new HelpInfoSet;
    set->layout = ReadText(entry, "Layout");
    const std::string title = page.title;
    set->first = std::move(page);
    // Title and layout are copied out beforehand: the page is moved into the set, and the set is
    // not read again once handed to Accept.
    const std::string layout = set->layout;
    if (!Accept(title, set)) return;
    sets_.push_back(set);
    AddLayout(layouts_, layout);
  });
}

HelpInfoSet* HelpData::GetSetAt(int32_t index) const {
  // An index outside the list answers null, so callers can step past either end and test the
  // result.
  return (index >= 0 && index < GetSetCount()) ? sets_[static_cast<size_t>(index)] : nullptr;
}

}  // namespace hom
