// The journal: entries unlocked by ranges, read by leafing through them
// page by page (within the selected group), the blank page, the listeners
// to additions, and the journal record as written and as read back from a
// changed table or damaged bytes.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "common/log_capture.h"
#include "data_fixture.h"
#include "hom/data/chapter_data.h"
#include "hom/progress/hom_journal.h"
#include "res/vfs.h"
#include "ui/ui_widget.h"

namespace journal_test {

using testing_util::LogCapture;

// Rows that share an ID are the entries of one record, in table order, so "four" and "other" have
// four entries, "loose" one and "three" three. The state vectors expected below depend on these
// counts. Only the first row of "four" and of "other" names a group; "loose" and "three" have
// none.
constexpr const char* kJournal = R"(Journal = {
  { ID = "four", Title = "T1", Body = "B1", Group = "diary" },
  { ID = "four", Title = "T2", Body = "B2" },
  { ID = "four", Title = "T3", Body = "B3" },
  { ID = "four", Title = "T4", Body = "B4" },
  { ID = "other", Title = "O1", Group = "clues" },
  { ID = "other", Title = "O2" },
  { ID = "other", Title = "O3" },
  { ID = "other", Title = "O4" },
  { ID = "loose", Title = "L1", Caption = "C1", Image = "img" },
  { ID = "three", Title = "H1" }, { ID = "three", Title = "H2" }, { ID = "three", Title = "H3" },
})";

// A journal screen: a root with the page widgets, shown or not.
class Screen : public hom::HOMJournalScreen {
 public:
  Screen() {
    for (const char* name : {"title", "body", "image", "caption"}) root.AddChild(new ui::UIWidget(name));
  }
  ui::UIWidget* GetRoot() override { return &root; }
  bool IsShown() override { return shown; }
  // FindChild's result is used without a null check, so only names of widgets added in the
  // constructor may be passed.
  std::string Text(const char* name) { return root.FindChild(name)->GetText(); }
  ui::UIWidget root{"journal"};
  bool shown = false;
};

// A null page gives an empty vector, so a missing page shows up as a failed comparison and not as
// a crash.
std::vector<int32_t> States(const hom::HOMJournalPage* page) { return page ? page->states : std::vector<int32_t>{}; }

// Writes the low byte first: 0x484A5200 becomes 00 52 4A 48. The cast to unsigned keeps the shifts
// well defined for negative values such as a page count of -1.
void Put32(std::vector<uint8_t>& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// Text fields have a fixed width of 250 bytes, padded with zeros: "four" is 4 letters and 246
// zeros. A text of 250 bytes or more would leave no terminating zero.
void PutField(std::vector<uint8_t>& out, const std::string& text) {
  std::vector<uint8_t> field(250, 0);
  std::memcpy(field.data(), text.data(), std::min<size_t>(text.size(), 250));
  out.insert(out.end(), field.begin(), field.end());
}

// A page record in its chunk.
void PutPage(std::vector<uint8_t>& out, int32_t cursor, const std::vector<int32_t>& states) {
  out.insert(out.end(), {'K', 'N', 'H', 'C'});
  // The size covers the whole chunk: 8 bytes of tag and size, 12 for the three numbers that
  // follow, and 4 per state. One state gives 24, four states give 40 - 4 = 36.
  Put32(out, static_cast<int32_t>(8 + 12 + 4 * states.size()));
  Put32(out, 0x484A4500);
  Put32(out, cursor);
  Put32(out, static_cast<int32_t>(states.size()));
  for (int32_t s : states) Put32(out, s);
}

// The fixed start of a journal record, 4 + 4 + 250 + 4 = 262 bytes. The page count is written as
// given, so a test can announce more pages than it appends.
std::vector<uint8_t> Head(int32_t current, const std::string& group, int32_t pages) {
  std::vector<uint8_t> out;
  Put32(out, 0x484A5200);
  Put32(out, current);
  PutField(out, group);
  Put32(out, pages);
  return out;
}

class JournalTest : public data_test::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    Write("infos/journal.lua", kJournal);
  }
  void TearDown() override {
    // The screen is registered statically while the tests keep theirs on the stack, so it is
    // cleared here to keep a later test's journal from reaching a destroyed object.
    hom::HOMJournal::SetScreen(nullptr);
    TableTest::TearDown();
  }
  std::vector<uint8_t> Written(hom::HOMJournal& journal) {
    util::MemoryFile file;
    file.Open();
    EXPECT_TRUE(journal.Write(file));
    std::vector<uint8_t> bytes(file.GetSize());
    // Writing leaves the position at the end, so it goes back to the start before the bytes are
    // read.
    file.SetPos(0);
    if (!bytes.empty()) file.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
  }
  static bool ReadInto(hom::HOMJournal& journal, const std::vector<uint8_t>& bytes) {
    vfs::FileBuffer buffer;
    buffer.AssignCopy(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return journal.Read(buffer);
  }
};

TEST_F(JournalTest, RangesUnlockEntriesAndTheSelectedPageStandsAtTheFirstOfThem) {
  hom::HOMJournal journal;
  std::vector<std::string> told;
  hom::HOMJournalNotify::Instance().Register(
      "test",
      [](hom::JournalInfo* info, void* user) { static_cast<std::vector<std::string>*>(user)->push_back(info->id); },
      &told, false);
  // Ranges count entries from 1, while states and cursor count from 0: "2-3" unlocks indexes 1 and
  // 2, and the cursor lands on 1.
  hom::HOMJournalPage* four = journal.AddEntry("four", "2-3", true);
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(States(four), (std::vector<int32_t>{0, 1, 1, 0}));
  EXPECT_EQ(four->cursor, 1);
  EXPECT_TRUE(journal.changed);

  hom::HOMJournalPage* other = journal.AddEntry("other", "3-1, 9", false);
  EXPECT_EQ(States(other), (std::vector<int32_t>{1, 1, 1, 0})) << "the pair is ordered; 9 is beyond the record";
  EXPECT_EQ(journal.current, 0) << "not selected";
  hom::HOMJournalPage* loose = journal.AddEntry("loose", "", true);
  EXPECT_EQ(States(loose), std::vector<int32_t>{1}) << "no ranges on a new page: every entry";
  EXPECT_EQ(loose->cursor, 0);
  // "loose" was the third page added, so selecting it makes the current index 2.
  EXPECT_EQ(journal.current, 2);
  EXPECT_EQ(told, (std::vector<std::string>{"four", "other", "loose"}));

  // Nothing more to unlock: the page back, nothing said, nothing selected.
  told.clear();
  EXPECT_EQ(journal.AddEntry("loose", "1", true), loose);
  EXPECT_EQ(journal.AddEntry("four", "", true), four) << "no ranges on a page that exists";
  // The flag was true after the first addition, so it tells about the latest AddEntry call and not
  // about the journal's whole life.
  EXPECT_FALSE(journal.changed);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(journal.current, 2);
  EXPECT_EQ(journal.AddEntry("four", "4", false), four);
  EXPECT_TRUE(journal.changed);
  EXPECT_EQ(told, std::vector<std::string>{"four"});

  LogCapture log;
  EXPECT_EQ(journal.AddEntry("nowhere", "1", true), nullptr);
  EXPECT_TRUE(log.Contains("Could not find journal entry nowhere to add!!!", MSG_BADDATA));
  EXPECT_EQ(journal.GetPageCount(), 3);
  EXPECT_EQ(journal.AddEntry("four", "1-2000000000", false), four) << "a huge range ends at the record";
  // The notifier is a singleton that holds the address of the local vector, so the listener has to
  // go before the test returns.
  hom::HOMJournalNotify::Instance().Unregister("test");
}

TEST_F(JournalTest, LeafingGoesEntryByEntryAndOnToTheMatchingPagesReadingWhatItLandsOn) {
  hom::HOMJournal journal;
  // This unlocks indexes 0, 2 and 3 of the first page. With one entry each on the other two pages,
  // the total of unlocked entries is 3 + 1 + 1 = 5, the number checked below.
  journal.AddEntry("four", "1,3,4", false);
  journal.AddEntry("other", "2", false);
  journal.AddEntry("loose", "", false);
  // The position is set directly, so that the leafing starts at the first entry without reading
  // it.
  journal.current = 0;
  journal.GetPage(0)->cursor = 0;
  EXPECT_TRUE(journal.HasNew(false));
  EXPECT_TRUE(journal.IsFirstPage());
  EXPECT_FALSE(journal.CanGoBack());
  EXPECT_TRUE(journal.CanGoForward());
  int32_t number = -1, total = -1;
  journal.GetPageNumbers(&number, &total);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(total, 5);

  journal.NextPage();
  EXPECT_EQ(journal.GetPage(0)->cursor, 2) << "the locked second entry is passed over";
  EXPECT_EQ(journal.GetPage(0)->states[2], hom::HOMJournalPage::kRead);
  journal.NextPage();
  // The first of these two steps goes from index 2 to 3, the second leaves the page. On the next
  // one only index 1 is unlocked, so the cursor lands there.
  journal.NextPage();
  EXPECT_EQ(journal.current, 1) << "past the last entry: the next page";
  EXPECT_EQ(journal.GetPage(1)->cursor, 1);
  EXPECT_EQ(journal.GetPage(1)->states[1], hom::HOMJournalPage::kRead);
  journal.GetPageNumbers(&number, nullptr);
  // Three unlocked entries on the page before, plus the first unlocked one on this page. Either
  // output pointer's number is wanted on its own here, so the total is passed as null.
  EXPECT_EQ(number, 4);
  journal.PrevPage();
  EXPECT_EQ(journal.current, 0) << "before its first unlocked entry: the previous page";
  EXPECT_EQ(journal.GetPage(0)->cursor, 3) << "at its last unlocked entry";

  // Selecting a group skips the pages of others (a page without groups
  // matches every group).
  journal.group = "CLUES";
  // The group is written "CLUES" here and "clues" in the table, so this step also shows that
  // letter case does not matter.
  journal.NextPage();
  EXPECT_EQ(journal.current, 1);
  journal.NextPage();
  EXPECT_EQ(journal.current, 2) << "the loose page has no group";
  EXPECT_TRUE(journal.IsLastPage());
  EXPECT_FALSE(journal.CanGoForward());
  journal.PrevPage();
  // The first step back reaches the clue page; the second finds no earlier page of the group and
  // leaves the position alone.
  journal.PrevPage();
  EXPECT_EQ(journal.current, 1) << "the diary page is not of the group";
  EXPECT_TRUE(journal.IsFirstPage());
  journal.group = "diary";
  journal.current = 0;
  // Puts the cursor on the last unlocked entry, so that the next step has to leave the page.
  journal.GetPage(0)->Last();
  journal.NextPage();
  EXPECT_EQ(journal.current, 2) << "the clue page is passed over";
  journal.group.clear();

  journal.SetAllRead();
  EXPECT_FALSE(journal.HasNew(false));
  EXPECT_FALSE(journal.changed);
}

TEST_F(JournalTest, AJournalWithoutPagesOpensOnTheBlankPageAndShowsEntriesThroughTheScreen) {
  hom::HOMJournal journal;
  EXPECT_TRUE(journal.IsFirstPage());
  EXPECT_TRUE(journal.IsLastPage());
  EXPECT_FALSE(journal.CanGoBack());
  journal.Open(std::string(), -1);  // no screen: nothing happens
  Screen screen;
  hom::HOMJournal::SetScreen(&screen);
  // Old text in the widget makes the check meaningful: it can only become empty if opening the
  // blank page really writes the title.
  screen.root.FindChild("title")->SetText("stale");
  journal.Open(std::string(), -1);
  EXPECT_EQ(screen.Text("title"), "") << "the blank page";
  EXPECT_EQ(journal.GetBlankPage()->GetId(), "_blank");
  EXPECT_EQ(journal.GetBlankPage()->states, std::vector<int32_t>{1});

  journal.AddEntry("four", "1-2", true);
  journal.AddEntry("loose", "", false);
  journal.Open("loose", 0);
  EXPECT_EQ(journal.current, 1);
  EXPECT_EQ(screen.Text("title"), "L1");
  EXPECT_EQ(screen.Text("caption"), "C1");
  // Open takes the entry index from 0, so 3 means the fourth entry, while only "1-2" was unlocked.
  // The page is still selected and shows the entry its cursor stands on.
  journal.Open("four", 3);
  EXPECT_EQ(journal.GetPage(0)->cursor, 0) << "a locked entry is not opened";
  EXPECT_EQ(screen.Text("title"), "T1");
  EXPECT_EQ(journal.GetPage(0)->states[0], hom::HOMJournalPage::kNew) << "showing does not read it";
  // With the screen shown, an addition shows its page at once.
  screen.shown = true;
  journal.AddEntry("four", "4", true);
  EXPECT_EQ(screen.Text("title"), "T4");
  journal.OnHide();
  EXPECT_FALSE(journal.HasNew(false)) << "hiding the screen reads every page";
}

TEST_F(JournalTest, TheRecordIsATagCurrentGroupAndOnePageChunkPerPage) {
  hom::HOMJournal journal;
  journal.AddEntry("four", "2-3", true);
  journal.AddEntry("loose", "", false);
  journal.group = "diary";
  std::vector<uint8_t> expected = Head(0, "diary", 2);
  // The tag bytes are spelled out by hand, so the byte order is pinned without relying on Put32
  // alone.
  EXPECT_EQ(std::vector<uint8_t>(expected.begin(), expected.begin() + 4),
            (std::vector<uint8_t>{0x00, 0x52, 0x4A, 0x48}));
  PutField(expected, "four");
  PutPage(expected, 1, {0, 1, 1, 0});
  PutField(expected, "loose");
  PutPage(expected, 0, {1});
  const std::vector<uint8_t> bytes = Written(journal);
  EXPECT_EQ(bytes, expected);

  hom::HOMJournal read;
  ASSERT_TRUE(ReadInto(read, bytes));
  ASSERT_EQ(read.GetPageCount(), 2);
  EXPECT_EQ(read.group, "diary");
  EXPECT_EQ(read.GetPage(0)->GetId(), "four");
  EXPECT_EQ(States(read.GetPage(0)), (std::vector<int32_t>{0, 1, 1, 0}));
  EXPECT_EQ(read.GetPage(0)->cursor, 1);
  EXPECT_EQ(Written(read), bytes) << "written back unchanged";
}

TEST_F(JournalTest, ARecordReadAgainstAChangedTableKeepsWhatStillExists) {
  LogCapture log;
  // Five states saved for a record that now has three, two for it, and a
  // page whose record is gone; current past the last page.
  std::vector<uint8_t> bytes = Head(7, "", 4);
  PutField(bytes, "three");
  // The saved cursor 4 also lies beyond the three entries the record now has.
  PutPage(bytes, 4, {2, 1, 0, 1, 1});
  PutField(bytes, "gone");
  PutPage(bytes, 0, {1});
  PutField(bytes, "three");
  PutPage(bytes, 0, {2, 2});
  PutField(bytes, "loose");
  PutPage(bytes, 0, {1});
  hom::HOMJournal journal;
  ASSERT_TRUE(ReadInto(journal, bytes));
  // Four pages were saved and the one for "gone" is dropped. The two for "three" stay separate
  // pages; they are not merged.
  ASSERT_EQ(journal.GetPageCount(), 3);
  EXPECT_EQ(States(journal.GetPage(0)), (std::vector<int32_t>{2, 1, 0})) << "the first three of five";
  EXPECT_EQ(States(journal.GetPage(1)), (std::vector<int32_t>{2, 2, 0})) << "two of three, the third locked";
  // One warning for the page with too many states and one for the page with too few.
  EXPECT_EQ(log.Count("Warning: Number of journal entries for entry three has changed since last load!"), 2u);
  EXPECT_TRUE(log.Contains("Skipping chunk for journal entry type 'gone', data no longer exists", MSG_COMMENT));
  EXPECT_EQ(journal.current, 2) << "clamped to the last page";
  EXPECT_TRUE(log.Contains("Warning: Current and total page mismatch after loading Journal data!!!", MSG_WARNING));
}

TEST_F(JournalTest, DamagedRecordsFailWithoutReadingPastTheirBytes) {
  LogCapture log;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  {
    std::vector<uint8_t> b = Head(0, "", 1);
    PutField(b, "gone");
    PutField(b, "padding");  // no chunk follows the unknown ID
    cases.push_back({"an unknown page without its chunk", b});
  }
  cases.push_back({"a negative page count", Head(0, "", -1)});
  // The bytes end right after the count, so reading has to fail on the first page however many are
  // announced.
  cases.push_back({"a huge page count", Head(0, "", 0x7FFFFFFF)});
  {
    std::vector<uint8_t> b = Head(0, "", 1);
    PutField(b, "three");
    std::vector<uint8_t> page;
    PutPage(page, 0, {1});
    // Offset 16 follows the chunk tag, size, record number and cursor, 4 bytes each. Changing the
    // low byte turns a count of 1 into 255.
    page[16] = 0xFF;  // the state count: 255 states in a 24-byte chunk
    b.insert(b.end(), page.begin(), page.end());
    // 255 states need 1020 bytes, and this padding supplies them. The end of the buffer therefore
    // cannot stop the read; only the chunk's own size can.
    b.resize(b.size() + 2000, 0);
    cases.push_back({"a state count past its chunk", b});
  }
  {
    std::vector<uint8_t> b = Head(0, "", 1);
    b.insert(b.end(), 250, 'x');
    // Zeros follow the field at once, so a search for the terminator that ran past its 250 bytes
    // would find one and accept the ID.
    b.resize(b.size() + 300, 0);
    cases.push_back({"an ID without its end", b});
  }
  {
    std::vector<uint8_t> b;
    Put32(b, 0x484A5200);
    Put32(b, 0);
    b.insert(b.end(), 250, 'g');
    Put32(b, 0);
    cases.push_back({"a group without its end", b});
  }
  cases.push_back({"another tag", std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0}});
  for (const Case& c : cases) {
    hom::HOMJournal journal;
    EXPECT_FALSE(ReadInto(journal, c.bytes)) << c.what;
    // A failed read must leave no pages behind, even when the failure comes after the head was
    // read.
    EXPECT_EQ(journal.GetPageCount(), 0) << c.what;
  }
  // Logged for the first case. An unknown ID is skipped when its chunk follows, as in the test
  // above, but fails the read when there is none to skip.
  EXPECT_TRUE(log.Contains("Loaded journal entry gone does not exist in data!!!", MSG_ERROR));
}

TEST_F(JournalTest, ListenersAreKeptByNameAndReplacedOnlyWhenAsked) {
  hom::HOMJournalNotify& notify = hom::HOMJournalNotify::Instance();
  int a = 0, b = 0;
  auto count = [](hom::JournalInfo*, void* user) { ++*static_cast<int*>(user); };
  notify.Register("", count, &a, false);
  EXPECT_EQ(notify.Count(), 0) << "no name, no listener";
  notify.Register("screen", count, &a, false);
  // The name matches "screen" despite its case, and without the replace flag the earlier listener
  // stays.
  notify.Register("SCREEN", count, &b, false);
  hom::HOMJournal journal;
  journal.AddEntry("loose", "", false);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0) << "the name was taken";
  // Replacing swaps the user pointer along with the callback: the next addition raises b, while a
  // stays at 1.
  notify.Register("screen", count, &b, true);
  journal.AddEntry("four", "1", false);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  // The counters are locals whose addresses the singleton holds, and the count of 0 expected at
  // the start of this test needs every test to remove its listeners.
  notify.Unregister("screen");
  EXPECT_EQ(notify.Count(), 0);
}

}  // namespace journal_test
