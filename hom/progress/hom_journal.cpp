/*
 * Keeps a player's journal as a list of pages whose entries are locked, new or read, and handles
 * unlocking, paging, display and the saved form. Callers get the journal of the active sub-game
 * from Instance, which gives null while the feature is off. AddEntry creates a page from a table
 * record or unlocks more of an existing one, then tells the registered listeners. Paging moves the
 * cursor within the current page first and then goes on to the next page of the chosen group.
 * Pages made by a load have no widgets until Open binds them to the screen.
 */
#include "hom/progress/hom_journal.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/core/hom_chunk_view.h"
#include "hom/core/hom_profile_data.h"
#include "hom/data/chapter_data.h"
#include "res/chunk.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

// Off at the start, so Instance returns null until SetFeatureOn(true) is called.
bool gFeatureOn = false;
// The screen is only referred to here and not owned. It may be null, so each use tests it.
HOMJournalScreen* gScreen = nullptr;

JournalInfo* FindJournalRecord(std::string_view id) {
  if (id.empty()) return nullptr;
  JournalData* table = JournalData::Instance();
  return table ? table->Find(id) : nullptr;
}

// A fixed text field read whole; a field with no zero byte in it is damage
// (a text is at most 249 bytes), and so is a field cut short.
bool ReadField(vfs::FileBuffer& file, std::string& out) {
  if (res::BytesLeft(file) < HOMJournal::kFieldSize) {
    // Moving to the end makes the reads that follow find nothing, instead of taking the remains
    // for a record.
    file.SetPosition(file.GetSize());
    return false;
  }
  char field[HOMJournal::kFieldSize];
  file.Read(field, HOMJournal::kFieldSize);
  const void* end = std::memchr(field, 0, sizeof field);
  if (!end) return false;
  // The text ends at the first zero byte; the rest of the field is read but ignored.
  out.assign(static_cast<const char*>(field), static_cast<const char*>(end));
  return true;
}

// A signed count of records of at least recordSize bytes each that must fit
// in the bytes left: anything else is damage, refused before any memory is
// taken for it.
bool ReadCount(vfs::FileBuffer& file, uint32_t recordSize, int32_t& count) {
  if (!res::ReadI32(file, count)) return false;
  // Three records of 4 bytes need 12 bytes left. The 64-bit product cannot wrap, and the sign is
  // tested first because a negative count would turn into a huge one in the cast.
  return count >= 0 && static_cast<uint64_t>(count) * recordSize <= res::BytesLeft(file);
}

}  // namespace

// ------------------------------------------------------------------ page

HOMJournalPage::HOMJournalPage(HOMJournal* owner, JournalInfo* record) : journal(owner), info(record) {
  if (!info) return;
  // One state for each entry of the record, all locked at first. A page without a record has no
  // states.
  states.assign(info->pages.size(), kLocked);
  // The record may name several groups in one text: "maps;notes" puts the page in both.
  if (!info->group.empty()) util::Tokenize(groups, info->group, ",;|/", true);
}

HOMJournalPage::~HOMJournalPage() = default;

const std::string& HOMJournalPage::GetId() const {
  // Gives the function something lasting to refer to when the page has no record.
  static const std::string kNone;
  return info ? info->id : kNone;
}

// The code relies on kNew and kRead both being greater than kLocked. An index out of range counts
// as locked.
bool HOMJournalPage::IsUnlocked(int32_t i) const { return i >= 0 && i < GetEntryCount() && states[i] > kLocked; }

int32_t HOMJournalPage::CountEntries(bool all) const {
  if (all) return GetEntryCount();
  return static_cast<int32_t>(std::count_if(states.begin(), states.end(), [](int32_t s) { return s > kLocked; }));
}

int32_t HOMJournalPage::CountNew() const {
  return static_cast<int32_t>(std::count(states.begin(), states.end(), kNew));
}

// How many entries stand before the cursor. For the states locked, read, locked, new with the
// cursor at 3, the answer is 1 if only unlocked ones count, else 3.
int32_t HOMJournalPage::CountBefore(bool unlockedOnly) const {
  if (!unlockedOnly) return cursor;
  int32_t n = 0;
  for (int32_t i = 0; i < cursor && i < GetEntryCount(); ++i)
    if (states[i] > kLocked) ++n;
  return n;
}

const JournalPage* HOMJournalPage::CurrentEntry() const {
  // The cursor can come unchecked from a save or from AddEntry, so it is tested here, where it is
  // used, against both the states and the record's entries.
  if (!info || cursor < 0 || cursor >= GetEntryCount() || cursor >= static_cast<int32_t>(info->pages.size()))
    return nullptr;
  return &info->pages[static_cast<size_t>(cursor)];
}

// Compares the cursor with the first unlocked entry, not with index 0, since the entries before it
// may be locked. With nothing unlocked the answer is false.
bool HOMJournalPage::IsAtFirst() const {
  for (int32_t i = 0; i < GetEntryCount(); ++i)
    if (states[i] > kLocked) return i == cursor;
  return false;
}

// The same test from the other end: the loop runs from the last index down to 0 and stops at the
// first unlocked entry it meets.
bool HOMJournalPage::IsAtLast() const {
  for (int32_t i = GetEntryCount(); i-- > 0;)
    if (states[i] > kLocked) return i == cursor;
  return false;
}

bool HOMJournalPage::Unlock(int32_t i) {
  // Only a locked entry becomes new, so unlocking again does not mark a read entry as new.
  if (i < 0 || i >= GetEntryCount() || states[i] != kLocked) return false;
  states[i] = kNew;
  return true;
}

// Both ends are included and count from 0. The result is the number of entries that were still
// locked, which tells AddEntry whether anything changed.
int32_t HOMJournalPage::UnlockRange(int32_t first, int32_t last) {
  // Numbers past the record change nothing: the walk keeps to the record.
  first = std::max(first, 0);
  // In a record of 4 entries the range 2 to 9 becomes 2 to 3.
  last = std::min(last, GetEntryCount() - 1);
  int32_t unlocked = 0;
  for (int32_t i = first; i <= last; ++i)
    if (Unlock(i)) ++unlocked;
  return unlocked;
}

void HOMJournalPage::UnlockAll() { UnlockRange(0, GetEntryCount() - 1); }

// Goes to the first unlocked entry and marks it read, since arriving there shows it. With nothing
// unlocked the cursor rests at 0 and no state changes.
void HOMJournalPage::First() {
  cursor = 0;
  for (int32_t i = 0; i < GetEntryCount(); ++i)
    if (states[i] > kLocked) {
      cursor = i;
      states[i] = kRead;
      return;
    }
}

void HOMJournalPage::Last() {
  cursor = 0;
  for (int32_t i = GetEntryCount(); i-- > 0;)
    if (states[i] > kLocked) {
      cursor = i;
      states[i] = kRead;
      return;
    }
}

bool HOMJournalPage::Prev() {
  // Starts just below the cursor; the min lets a cursor past the end begin at the last entry. If
  // no earlier entry is unlocked the cursor stays, and false tells the journal to try another
  // page.
  for (int32_t i = std::min(cursor, GetEntryCount()); i-- > 0;)
    if (states[i] > kLocked) {
      cursor = i;
      states[i] = kRead;
      return true;
    }
  return false;
}

bool HOMJournalPage::Next() {
  // The max lets a negative cursor begin at entry 0. Locked entries are passed over, and the entry
  // reached is marked read.
  for (int32_t i = std::max(cursor + 1, 0); i < GetEntryCount(); ++i)
    if (states[i] > kLocked) {
      cursor = i;
      states[i] = kRead;
      return true;
    }
  return false;
}

void HOMJournalPage::SetAllRead() {
  for (int32_t& s : states)
    if (s == kNew) s = kRead;
}

bool HOMJournalPage::MatchesGroup(std::string_view wanted) const {
  // An empty wish matches every page, and a page without groups shows in every group.
  if (wanted.empty() || groups.empty()) return true;
  for (const std::string& name : groups)
    if (util::EqualsNoCase(name, wanted)) return true;
  return false;
}

void HOMJournalPage::BindWidgets(ui::UIWidget* widgetRoot) {
  root = widgetRoot;
  // All pointers are cleared first, so a null root leaves none to the widgets of an earlier
  // screen.
  title = body = image = caption = nullptr;
  if (!root) return;
  title = root->FindChild("title");
  body = root->FindChild("body");
  image = root->FindChild("image");
  caption = root->FindChild("caption");
}

// Puts the current entry on screen, through the layout it names if the screen has one, else
// through the page's own widgets. Without a current entry the display stays as it is.
void HOMJournalPage::Show() {
  const JournalPage* entry = CurrentEntry();
  if (!entry) return;
  HOMJournalScreen* screen = HOMJournal::GetScreen();
  layout = nullptr;
  if (!entry->layout.empty() && screen) layout = screen->FindLayout(entry->layout);
  if (!layout) BindWidgets(root);
  // Called with null too, so that the screen is told when an entry uses no layout.
  if (screen) screen->SetActiveLayout(layout);
  if (layout) {
    layout->SetSlot(HOMJournalLayout::kTitle, entry->title);
    layout->SetSlot(HOMJournalLayout::kBody, entry->body);
    layout->SetSlot(HOMJournalLayout::kImage, entry->image);
    layout->SetSlot(HOMJournalLayout::kCaption, entry->caption);
    // The body text goes to the scroll list slot as well as to the body slot.
    layout->SetSlot(HOMJournalLayout::kScrollList, entry->body);
    // The page's own widgets are emptied, or the text of the entry shown before would remain
    // beside the layout.
    for (ui::UIWidget* text : {title, body, caption})
      if (text) text->SetText(std::string());
    if (image) image->SetImageSlot(0, std::string());
    return;
  }
  if (title) title->SetText(entry->title);
  if (body) body->SetText(entry->body);
  if (image) image->SetImageSlot(0, entry->image);
  if (caption) caption->SetText(entry->caption);
}

// Writes tag, cursor, number of states and the states, which is the order Read expects.
bool HOMJournalPage::Write(util::AbstractFile& file) {
  if (!res::WriteU32(file, GetRecordTag()) || !res::WriteI32(file, cursor) ||
      !res::WriteI32(file, static_cast<int32_t>(states.size())))
    return false;
  for (int32_t s : states)
    if (!res::WriteI32(file, s)) return false;
  return true;
}

bool HOMJournalPage::Read(vfs::FileBuffer& file) {
  uint32_t tag = 0;
  if (!res::ReadU32(file, tag) || tag != GetRecordTag()) return false;
  int32_t stored = 0;
  if (!res::ReadI32(file, cursor) || !ReadCount(file, 4, stored)) return false;
  const int32_t count = GetEntryCount();
  // Everything is locked first, so entries added to the table since the save start out locked.
  std::fill(states.begin(), states.end(), kLocked);
  // The table may have changed since the save: the states of the entries
  // that still exist are kept, the others dropped.
  for (int32_t i = 0; i < stored; ++i) {
    int32_t s = 0;
    // Surplus states are still read: a page saved without a chunk is followed directly by the next
    // page, which must begin at the right place.
    if (!res::ReadI32(file, s)) return false;
    if (i < count) states[i] = s;
  }
  if (stored != count)
    LOG(MSG_WARNING) << "Warning: Number of journal entries for entry " << GetId() << " has changed since last load!";
  return true;
}

// --------------------------------------------------------------- journal

HOMJournal::HOMJournal() = default;

HOMJournal::~HOMJournal() { HOMJournal::Clear(); }

bool HOMJournal::IsFeatureOn() { return gFeatureOn; }
void HOMJournal::SetFeatureOn(bool on) { gFeatureOn = on; }
HOMJournalScreen* HOMJournal::GetScreen() { return gScreen; }
void HOMJournal::SetScreen(HOMJournalScreen* screen) { gScreen = screen; }

HOMJournal::PageFactory& HOMJournal::GetPageFactory() {
  // Made on first use, so page types can be registered as early as static initialisation.
  static PageFactory factory;
  return factory;
}

// Null when the feature is off, no profile is current or the profile has no active sub-game, so
// callers have to test the result.
HOMJournal* HOMJournal::Instance() {
  if (!gFeatureOn) return nullptr;
  ProfileInfo* profile = HOMProfileData::Instance().GetCurrent();
  SubGameInfo* subgame = profile ? profile->GetActive() : nullptr;
  return subgame ? subgame->journal : nullptr;
}

void HOMJournal::Clear() {
  // The journal owns its pages, so pointers from FindPage or AddEntry end here. The current index
  // is left as it is; GetPage returns null for it while no page has that index.
  pages.clear();
  changed = false;
}

HOMJournalPage* HOMJournal::GetPage(int32_t index) const {
  return index >= 0 && index < GetPageCount() ? pages[static_cast<size_t>(index)].get() : nullptr;
}

HOMJournalPage* HOMJournal::CurrentPage() const { return GetPage(current); }

// Pages are matched by their record, not by comparing id texts. indexOut is written only when a
// page is found.
HOMJournalPage* HOMJournal::FindPage(const std::string& id, int32_t* indexOut) const {
  JournalInfo* record = FindJournalRecord(id);
  if (!record) return nullptr;
  for (int32_t i = 0; i < GetPageCount(); ++i)
    if (pages[static_cast<size_t>(i)]->info == record) {
      if (indexOut) *indexOut = i;
      return pages[static_cast<size_t>(i)].get();
    }
  return nullptr;
}

// A registered type makes its own kind of page; an empty or unknown type gets the plain one. The
// caller owns the result.
HOMJournalPage* HOMJournal::MakePage(JournalInfo* info) {
  HOMJournalPage* page = nullptr;
  if (!info->type.empty()) page = GetPageFactory().Create(info->type, this, info);
  if (!page) page = new HOMJournalPage(this, info);
  return page;
}

// Adds a page or unlocks more of one. The ranges count from 1 and the states from 0, so low 3 and
// high 5 unlock indices 2 to 4. Null means the id is not in the table or no page could be made.
HOMJournalPage* HOMJournal::AddEntry(const std::string& id, const std::string& ranges, bool select) {
  changed = false;
  JournalInfo* record = FindJournalRecord(id);
  if (!record) {
    LOG(MSG_BADDATA) << "Could not find journal entry " << id << " to add!!!";
    return nullptr;
  }
  std::vector<util::Range> pairs;
  util::ParseRanges(pairs, ranges);
  int32_t first = INT_MAX;
  for (const util::Range& r : pairs) first = std::min(first, r.low - 1);
  // Replaces the INT_MAX start value when there was no range to lower it; -1 later puts the cursor
  // at 0.
  if (pairs.empty()) first = -1;

  int32_t index = -1;
  HOMJournalPage* page = FindPage(id, &index);
  if (page) {
    int32_t unlocked = 0;
    for (const util::Range& r : pairs) unlocked += page->UnlockRange(r.low - 1, r.high - 1);
    // Nothing new was unlocked, so the page is returned without selecting it, showing it or
    // telling the listeners, and changed stays false.
    if (pairs.empty() || unlocked == 0) return page;
    changed = true;
  } else {
    page = MakePage(record);
    if (!page) {
      LOG(MSG_WARNING) << "Warning: Invalid journal entry type " << record->type << " !!!";
      return nullptr;
    }
    pages.emplace_back(page);
    index = GetPageCount() - 1;
    if (!ranges.empty()) {
      for (const util::Range& r : pairs) page->UnlockRange(r.low - 1, r.high - 1);
    } else {
      // A new page added without a ranges text is open as a whole.
      page->UnlockAll();
      first = -1;
    }
    // Without a screen the page stays unbound until Open binds all pages.
    if (gScreen) page->BindWidgets(gScreen->GetRoot());
    changed = true;
  }
  if (select) {
    current = index;
    // With select, the cursor goes to the lowest entry named in the ranges.
    page->cursor = first < 0 ? 0 : first;
  }
  if (gScreen && gScreen->IsShown()) ShowPage(page);
  // Listeners are told last, when the page is already stored and selected, so one that asks the
  // journal finds it there.
  HOMJournalNotify::Instance().NotifyAll(record);
  return page;
}

void HOMJournal::Open(const std::string& id, int32_t entryIndex) {
  if (!gScreen) return;
  ui::UIWidget* root = gScreen->GetRoot();
  // All pages are bound each time, because pages from a load or added before the screen existed
  // have no widgets yet.
  for (const auto& page : pages) page->BindWidgets(root);
  int32_t index = -1;
  // An empty or unknown id keeps the page that was current.
  if (HOMJournalPage* page = id.empty() ? nullptr : FindPage(id, &index)) {
    current = index;
    // A locked or missing entry does not move the cursor.
    if (entryIndex >= 0 && page->IsUnlocked(entryIndex)) page->cursor = entryIndex;
  }
  if (HOMJournalPage* page = CurrentPage()) {
    ShowPage(page);
    return;
  }
  // With no valid current page a blank one is shown, so an empty journal still has something to
  // draw.
  HOMJournalPage* blank = GetBlankPage();
  blank->BindWidgets(root);
  blank->Show();
}

void HOMJournal::ShowPage(HOMJournalPage* page) {
  if (page) page->Show();
}

HOMJournalPage* HOMJournal::GetBlankPage() {
  // One record and page serve all journals. Both are static because the page keeps a pointer to
  // the record.
  static JournalInfo blankRecord;
  static std::unique_ptr<HOMJournalPage> blank;
  if (blank) return blank.get();
  blankRecord.id = "_blank";
  blankRecord.pages.clear();
  JournalData* table = JournalData::Instance();
  if (table && table->GetRecords().Count() > 0) {
    const JournalInfo* first = *table->GetRecords().begin();
    if (first && !first->pages.empty()) {
      JournalPage entry;
      // Borrows the layout of the table's first entry, so that the empty journal has the look of a
      // filled one. The choice is made on the first call and stays.
      entry.layout = first->pages.front().layout;
      blankRecord.pages.push_back(entry);
    }
  }
  // At least one entry is needed, since Show does nothing without a current entry.
  if (blankRecord.pages.empty()) blankRecord.pages.emplace_back();
  blank = std::make_unique<HOMJournalPage>(nullptr, &blankRecord);
  blank->Unlock(0);
  return blank.get();
}

void HOMJournal::OnHide() {
  if (ReadsAllOnHide()) SetAllRead();
}

void HOMJournal::SetAllRead() {
  for (const auto& page : pages) page->SetAllRead();
  changed = false;
}

void HOMJournal::PrevPage() {
  if (pages.empty()) return;
  HOMJournalPage* page = CurrentPage();
  if (page && page->Prev()) {
    ShowPage(page);
    return;
  }
  // Reached when the page has no earlier unlocked entry. The nearest earlier page of the group is
  // entered at its last unlocked entry, so paging back runs on without a jump. With no such page
  // nothing changes.
  for (int32_t i = std::min(current, GetPageCount()); i-- > 0;) {
    HOMJournalPage* before = GetPage(i);
    if (!before->MatchesGroup(group)) continue;
    current = i;
    before->Last();
    ShowPage(before);
    return;
  }
}

void HOMJournal::NextPage() {
  if (pages.empty()) return;
  HOMJournalPage* page = CurrentPage();
  if (page && page->Next()) {
    ShowPage(page);
    return;
  }
  // The mirror of PrevPage: the next page of the group is entered at its first unlocked entry.
  for (int32_t i = std::max(current + 1, 0); i < GetPageCount(); ++i) {
    HOMJournalPage* after = GetPage(i);
    if (!after->MatchesGroup(group)) continue;
    current = i;
    after->First();
    ShowPage(after);
    return;
  }
}

void HOMJournal::Tick(float dt) {
  if (HOMJournalPage* page = CurrentPage()) page->Tick(dt);
}

void HOMJournal::PreViewUpdate(const math::Vec2& viewPos, float viewScale) {
  if (HOMJournalPage* page = CurrentPage()) page->PreViewUpdate(viewPos, viewScale);
}

void HOMJournal::PostViewUpdate(const math::Vec2& viewPos, float viewScale) {
  if (HOMJournalPage* page = CurrentPage()) page->PostViewUpdate(viewPos, viewScale);
}

// With groupOnly, new entries on pages outside the chosen group are not reported.
bool HOMJournal::HasNew(bool groupOnly) const {
  for (const auto& page : pages) {
    if (groupOnly && !page->MatchesGroup(group)) continue;
    if (page->CountNew() > 0) return true;
  }
  return false;
}

// Numbers the unlocked entries of the group across its pages. With 3 and 4 unlocked on two pages,
// and the cursor on the second unlocked entry of the second page, the number is 3 + 1 + 1 = 5 and
// the total 7. Either output may be null.
void HOMJournal::GetPageNumbers(int32_t* numberOut, int32_t* totalOut) const {
  if (numberOut) *numberOut = 0;
  if (totalOut) *totalOut = 0;
  int32_t number = 0, total = 0;
  for (int32_t i = 0; i < GetPageCount(); ++i) {
    const HOMJournalPage* page = GetPage(i);
    if (!page->MatchesGroup(group)) continue;
    total += page->CountEntries(false);
    if (i < current) number += page->CountEntries(false);
    else if (i == current) number += page->CountBefore(true) + 1;
  }
  if (numberOut) *numberOut = number;
  if (totalOut) *totalOut = total;
}

int32_t HOMJournal::FirstMatching() const {
  for (int32_t i = 0; i < GetPageCount(); ++i)
    if (GetPage(i)->MatchesGroup(group)) return i;
  return -1;
}

int32_t HOMJournal::LastMatching() const {
  for (int32_t i = GetPageCount(); i-- > 0;)
    if (GetPage(i)->MatchesGroup(group)) return i;
  return -1;
}

// True for an empty journal. Otherwise the current page must be the first of its group and its
// cursor on the first unlocked entry; a current page outside the group gives false.
bool HOMJournal::IsFirstPage() const {
  if (pages.empty()) return true;
  const int32_t k = FirstMatching();
  return k >= 0 && k == current && GetPage(k)->IsAtFirst();
}

bool HOMJournal::IsLastPage() const {
  if (pages.empty()) return true;
  const int32_t k = LastMatching();
  return k >= 0 && k == current && GetPage(k)->IsAtLast();
}

bool HOMJournal::CanGoBack() const {
  const int32_t k = FirstMatching();
  if (k < 0) return false;
  // An earlier page of the group is enough to go back. If the current page is the first one, its
  // cursor decides.
  if (k < current) return true;
  return !GetPage(k)->IsAtFirst();
}

bool HOMJournal::CanGoForward() const {
  const int32_t k = LastMatching();
  if (k < 0) return false;
  // The same rule forwards: a later page of the group is enough, else the cursor of the last one
  // decides.
  if (k > current) return true;
  return !GetPage(k)->IsAtLast();
}

bool HOMJournal::Write(util::AbstractFile& file) {
  if (!res::WriteU32(file, GetRecordTag()) || !res::WriteI32(file, current) ||
      !HOMProfileData::WriteField(file, group) || !res::WriteI32(file, GetPageCount()))
    return false;
  for (const auto& page : pages) {
    if (!HOMProfileData::WriteField(file, page->GetId())) return false;
    // Each page goes into its own chunk, so that a later load can step over a page whose record is
    // gone from the table.
    ChunkWriter chunk(file);
    if (!chunk.Begin() || !page->Write(file) || !chunk.End()) return false;
  }
  return true;
}

bool HOMJournal::Read(vfs::FileBuffer& file) {
  Clear();
  const bool read = ReadPages(file);
  // Also after a failure the pages read so far stay, and current stays
  // among them.
  if (current > 0 && current >= GetPageCount()) {
    // With 3 pages and a saved current of 5 this gives 2. With no pages it gives -1, for which
    // CurrentPage returns null.
    current = GetPageCount() - 1;
    LOG(MSG_WARNING) << "Warning: Current and total page mismatch after loading Journal data!!!";
  }
  return read;
}

bool HOMJournal::ReadPages(vfs::FileBuffer& file) {
  uint32_t tag = 0;
  if (!res::ReadU32(file, tag) || tag != GetRecordTag()) return false;
  int32_t count = 0;
  // Each page takes at least its id field, so that size bounds the count. The current index is
  // stored as read, and Read brings it back into range.
  if (!res::ReadI32(file, current) || !ReadField(file, group) || !ReadCount(file, kFieldSize, count)) return false;
  for (int32_t i = 0; i < count; ++i) {
    std::string id;
    if (!ReadField(file, id)) return false;
    ChunkSpan span;
    const int chunk = NextChunk(file, span);
    if (chunk < 0) return false;
    JournalInfo* record = FindJournalRecord(id);
    if (!record) {
      // Without a chunk the length of the unknown page cannot be told, so the start of the next
      // one is lost and reading has to stop.
      if (chunk == 0) {
        LOG(MSG_ERROR) << "Loaded journal entry " << id << " does not exist in data!!!";
        return false;
      }
      LOG(MSG_COMMENT) << "Skipping chunk for journal entry type '" << id << "', data no longer exists";
      file.SetPosition(span.end);
      continue;
    }
    // The pointer frees the page on the early returns below, before it has joined the list.
    std::unique_ptr<HOMJournalPage> page(MakePage(record));
    if (chunk == 1) {
      // The page reads its chunk and nothing past it.
      vfs::FileBuffer body;
      ViewChunk(file, span, body);
      const bool read = page->Read(body);
      // Moves past the whole chunk however much of it the page used, so the next page is read from
      // its proper start.
      file.SetPosition(span.end);
      if (!read) return false;
    } else if (!page->Read(file)) {
      return false;
    }
    pages.push_back(std::move(page));
  }
  return true;
}

// ---------------------------------------------------------- notification

HOMJournalNotify& HOMJournalNotify::Instance() {
  static HOMJournalNotify registry;
  return registry;
}

void HOMJournalNotify::Register(const std::string& name, HOMJournal::NotifyCallback callback, void* user,
                                bool replace) {
  if (name.empty()) return;
  if (JOURNAL_NOTIFY* record = records_.Find(name)) {
    // A name that is taken keeps its old callback unless replace is set; then the record is
    // changed in place.
    if (!replace) return;
    record->callback = callback;
    record->user = user;
    return;
  }
  records_.Insert(name, new JOURNAL_NOTIFY{name, callback, user});
}

void HOMJournalNotify::Unregister(const std::string& name) { records_.Remove(name, true); }

void HOMJournalNotify::NotifyAll(JournalInfo* info) {
  // A listener may register or leave while the others are told.
  std::vector<JOURNAL_NOTIFY> listeners;
  // The records are copied by value, so a listener that leaves during the round is still called
  // from its copy. What its user pointer refers to must last until the round ends.
  for (JOURNAL_NOTIFY* record : records_) listeners.push_back(*record);
  for (const JOURNAL_NOTIFY& listener : listeners)
    if (listener.callback) listener.callback(info, listener.user);
}

}  // namespace hom
