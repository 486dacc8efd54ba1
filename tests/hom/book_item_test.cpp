// The book item and its tables: the tables' bad rows and their lines, the
// task table read before the book table, one task per page; paging with
// and without Looping (the first and last pages' actions, pages hidden by
// keywords), clicks left and right of the book's middle, a task run once
// and then done, the "img_001" and "img_001_empty" stems, page items'
// image sets and show/hide levels, and the page saved with the profile.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "hom/data/book_data.h"
#include "hom/play/item/hom_item_book.h"
#include "hom/play/item/hom_item_factory.h"
#include "room_fixture.h"

namespace room_test {

namespace {

using testing_util::LogCapture;

// Opens a three-page album in a test room, drives it with clicks, flips and ticks, and reads the
// outcome from the current page, the pictures of the page's items and the journal that NOTE
// actions write to. Book rewrites the book's record and drops the loaded table; Open then builds a
// fresh book over the same room and items, so a second Open stands for entering the room again. A
// changed record therefore has no effect until the next Open. Pages count from 1 in the Lua files
// and in the pictures' names, but from 0 in currentPage and in the calls. The keyword store
// decides which tasks are done and which pages show.
class BookItemTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    store_ = std::make_unique<data_test::KeywordStore>(saves_.Path());
    hom::HOMActionFactory::Instance().Register("NOTE", &NoteAction::Create, true);
    // Tasks sit on pages 1 and 3 and page 2 has none, so a test can meet an open task, a page
    // without one and a done one in the same album.
    Write("infos/bookitems.lua", R"(BookItems = {
      { Name = "photo_task", Book = "album", Page = 1, Action = "NOTE[task]", Keyword = "photo_taken", Cursor = "take" },
      { Name = "late", Book = "album", Page = 3, Action = "NOTE[late]", Keyword = "late_done" },
    })");
    Write("infos/bookpageitems.lua", "BookPageItems = {}");
    Book("");
  }
  // The book holds a pointer to room_ and works on its items, so it goes first, then the items,
  // then the store. pic_ and caption_ must not be used after the room's items are cleared.
  void TearDown() override {
    book_.reset();
    room_.GetItems().Clear();
    store_.reset();
    RoomTest::TearDown();
  }
  // The album: three pages, a picture item with the stem img_ and a caption;
  // extra fields go into its record.
  void Book(const std::string& extra) {
    // The extra fields are spliced in behind a comma, so they are passed without a leading one. An
    // empty string leaves a trailing comma, which Lua accepts.
    Write("infos/book.lua", R"(Book = { { Name = "album", PageCount = 3, DisableFlip = true,
      ActionFirst = "NOTE[first]", ActionLast = "NOTE[last]", ItemList = "pic[img_], caption", )" + extra + " } }");
    // Forces the next access to read the new file; a table already loaded would keep the old
    // fields.
    hom::DestroyTable<hom::BookData>();
  }
  hom::HOMItemBook& Open() {
    // The items are added once and reused by later calls, so they keep whatever picture and
    // visibility the previous book left on them.
    if (!pic_) {
      pic_ = AddItem(room_, "pic", 3, {0.4f, 0.4f}, {0.2f, 0.2f});
      caption_ = AddItem(room_, "caption", 2, {0.4f, 0.6f}, {0.2f, 0.05f});
      caption_->SetImage("caption.png");
      caption_->Visible = pic_->Visible = true;
    }
    // Replaces the previous book, so a reference returned by an earlier Open is invalid from here
    // on.
    book_ = std::make_unique<hom::HOMItemBook>(&room_);
    // The book spans x from 0.4 to 0.6 with its middle at 0.5. That puts the two click helpers, at
    // 0.59 and 0.41, just inside its right and left edges.
    book_->InitFromFractions("album_book", "", {0.4f, 0.4f}, {0.2f, 0.25f}, 1, "album");
    book_->Active = book_->Visible = true;
    // A tick of no length is enough to set the book up; the checks below depend on it.
    book_->Tick(0.0f);
    EXPECT_TRUE(book_->setUp);
    EXPECT_NE(book_->book, nullptr);
    return *book_;
  }
  void ClickRight() { book_->Click({0.59f, 0.5f}); }
  void ClickLeft() { book_->Click({0.41f, 0.5f}); }
  // Ticks three times so that started actions can run, takes the "note " lines and empties the
  // journal. A call thus returns what happened since the last clearing, and calling it twice in a
  // row gives nothing the second time.
  std::vector<std::string> Notes() {
    for (int i = 0; i < 3; ++i) book_->Tick(0.0f);
    std::vector<std::string> out = Lines("note ");
    Journal().clear();
    return out;
  }

  // Must stay declared ahead of store_, which keeps its files in this folder.
  testing_util::TempDir saves_;
  std::unique_ptr<data_test::KeywordStore> store_;
  TestRoom room_;
  TestItem* pic_ = nullptr;
  TestItem* caption_ = nullptr;
  std::unique_ptr<hom::HOMItemBook> book_;
};

TEST_F(BookItemTest, TheTablesDropBadRowsAndReadTheTasksFirst) {
  // Tables loaded earlier are dropped so that the files written below are read, and the log
  // capture is in place before the first access to catch their messages.
  hom::DestroyDesignTables();
  // Rows a and c are good and b repeats a's page. nopage and noaction each lack a required field.
  Write("infos/bookitems.lua", R"(BookItems = {
    { Name = "a", Book = "diary", Page = 2, Action = "x", Keyword = "k" },
    { Name = "b", Book = "diary", Page = 2, Action = "y", Keyword = "k2" },
    { Name = "c", Book = "DIARY", Page = 3, Action = "z", Keyword = "k3" },
    { Name = "nopage", Book = "diary", Action = "x", Keyword = "k" },
    { Name = "noaction", Book = "diary", Page = 1, Keyword = "k" },
  })");
  Write("infos/bookpageitems.lua", R"(BookPageItems = {
    { Book = "diary", Item = "photo", Page = 3, ImageSet = "a[k1], b|c[x|y]" },
    { Book = "diary", Page = 1 },
    { Book = "broken", Item = "photo", Page = 0 },
  })");
  // diary asks for a start page beyond its 4 pages and plain for page 0; they are pulled to 4 and
  // 1.
  Write("infos/book.lua", R"(Book = {
    { Name = "diary", FlipSound = "rustle", FlipLeftSound = "left", PageCount = 4, StartPage = 9 },
    { Name = "plain", FlipLeftSound = "left", StartPage = 0 },
    { PageCount = 2 },
  })");
  LogCapture log;
  hom::BookData* books = hom::BookData::Instance();
  ASSERT_NE(books, nullptr);
  // Gives the position of a file's load message in the log, or -1. The check for 0 or more has to
  // come before the comparison, because -1 would pass as "earlier".
  const auto loaded = [&](const std::string& file) {
    const auto& lines = log.Lines();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].text.find("LUA Script loaded from infos/" + file) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  ASSERT_GE(loaded("bookitems.lua"), 0);
  EXPECT_LT(loaded("bookitems.lua"), loaded("book.lua")) << "the tasks are read before the books";
  EXPECT_TRUE(log.Contains("Book item data nopage contains invalid information!!", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("Book item data noaction contains invalid information!!", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("Book diary already has an item in page 2 !!", MSG_BADDATA));
  // a, b and c are kept: the clash over page 2 is settled when tasks are handed to the book, so b
  // stays in this table although no page uses it.
  EXPECT_EQ(hom::BookItemData::Instance()->InFileOrder().size(), 3u);

  const hom::BookInfo* diary = books->Find("diary");
  ASSERT_NE(diary, nullptr);
  EXPECT_EQ(books->Count(), 2) << "a book without a name is dropped";
  // A general FlipSound replaces both directions, even the FlipLeftSound given beside it. plain
  // has no FlipSound and keeps its own.
  EXPECT_EQ(diary->FlipLeftSound, "rustle");
  EXPECT_EQ(diary->FlipRightSound, "rustle");
  EXPECT_EQ(diary->StartPage, 4);
  EXPECT_EQ(diary->FlipFX, "book");
  EXPECT_FLOAT_EQ(diary->Duration, 1.0f);
  ASSERT_NE(diary->TaskOf(2), nullptr);
  EXPECT_EQ(diary->TaskOf(2)->Name, "a") << "the first task of a page stays";
  ASSERT_NE(diary->TaskOf(3), nullptr) << "the book's name is matched without case";
  EXPECT_EQ(diary->TaskOf(1), nullptr);
  const hom::BookInfo* plain = books->Find("plain");
  EXPECT_EQ(plain->FlipLeftSound, "left");
  EXPECT_EQ(plain->StartPage, 1);

  hom::BookPageItemData* pages = hom::BookPageItemData::Instance();
  EXPECT_TRUE(log.Contains("Book page data diary contains invalid information!!", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("Book page data broken contains invalid information!!", MSG_BADDATA));
  // The key joins book, item and the page counted from 0, so the record for page 3 ends in 2.
  const hom::BookPageItemInfo* photo = pages->Find("diaryphoto2");
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(pages->FindPageItem("diary", "photo", 2), photo);
  // A bar separates entries just as a comma does, but not inside brackets: "a[k1], b|c[x|y]" gives
  // a with k1, b alone, and c with "x|y".
  ASSERT_EQ(photo->ImageSet.size(), 3u);
  EXPECT_EQ(photo->ImageSet[0].value, "k1");
  EXPECT_EQ(photo->ImageSet[1].name, "b");
  EXPECT_EQ(photo->ImageSet[2].value, "x|y");
}

TEST_F(BookItemTest, PagesTurnToTheEndAndNoFurtherWithoutLooping) {
  hom::HOMItemBook& book = Open();
  EXPECT_EQ(book.GetTypeName(), "book");
  EXPECT_TRUE(book.NeedsRenderPass());
  EXPECT_EQ(book.currentPage, 0);
  // The stem is followed by the page number counted from 1 in three digits.
  EXPECT_EQ(pic_->Image, "img_001");
  EXPECT_EQ(caption_->Image, "caption.png") << "an item without a stem keeps its picture";
  // Page 1 has an open task: the click runs it, the page stays.
  ClickRight();
  EXPECT_EQ(Notes(), (std::vector<std::string>{"note task"}));
  EXPECT_EQ(book.currentPage, 0);
  EXPECT_TRUE(store_->TestKeywords("photo_taken", false, nullptr));
  // "_empty" is added once the page's task is done. Page 2 has no task and so keeps the plain
  // "img_002".
  EXPECT_EQ(pic_->Image, "img_001_empty");
  ClickRight();
  EXPECT_TRUE(Notes().empty()) << "a done task runs once";
  EXPECT_EQ(book.currentPage, 1);
  EXPECT_EQ(pic_->Image, "img_002");
  ClickLeft();
  EXPECT_EQ(book.currentPage, 0);
  EXPECT_EQ(pic_->Image, "img_001_empty");
  // Already on the first page, so the click runs ActionFirst and the page stays.
  ClickLeft();
  EXPECT_EQ(Notes(), (std::vector<std::string>{"note first"}));
  EXPECT_EQ(book.currentPage, 0);
  // Flipping by call goes straight from page to page; two calls lead from index 0 to index 2.
  book.FlipNext();
  book.FlipNext();
  EXPECT_EQ(book.currentPage, 2);
  // Page 3's task is open: a click runs it; then the end stops the book.
  ClickRight();
  EXPECT_EQ(Notes(), (std::vector<std::string>{"note late"}));
  // The task on page 3 used up the previous click. This one tries to turn, finds no further page
  // and runs ActionLast instead.
  ClickRight();
  EXPECT_EQ(Notes(), (std::vector<std::string>{"note last"}));
  EXPECT_EQ(book.currentPage, 2);
  EXPECT_EQ(pic_->Image, "img_003_empty");
}

TEST_F(BookItemTest, LoopingGoesRoundAndFindsNoPageWhenOnlyOneShows) {
  Book("Looping = true, KeywordShow = 'show', KeywordHide = 'hide'");
  hom::HOMItemBook& book = Open();
  bool wrapped = false;
  // wrapped reports whether the search passed an end of the book. It is written on both outcomes,
  // so the true left by the second call is cleared by the third.
  EXPECT_EQ(book.PrevVisiblePage(0, &wrapped), 2);
  EXPECT_TRUE(wrapped);
  EXPECT_EQ(book.NextVisiblePage(2, &wrapped), 0);
  EXPECT_TRUE(wrapped);
  EXPECT_EQ(book.NextVisiblePage(0, &wrapped), 1);
  EXPECT_FALSE(wrapped);
  book.FlipPrev();
  EXPECT_EQ(book.currentPage, 2);
  book.FlipNext();
  EXPECT_EQ(book.currentPage, 0);
  // Pages 2 and 3 hidden: nothing to turn to either way.
  store_->Set("hide_2, hide_3");
  // The search gives -1 rather than come back to the page it started from, and accepts null for
  // the flag.
  EXPECT_EQ(book.NextVisiblePage(0, nullptr), -1);
  EXPECT_EQ(book.PrevVisiblePage(0, nullptr), -1);
  Journal().clear();
  // With nowhere to go even a looping book runs its end actions: ActionLast forwards, ActionFirst
  // backwards.
  book.FlipNext();
  book.FlipPrev();
  EXPECT_EQ(Notes(), (std::vector<std::string>{"note last", "note first"}));
  EXPECT_EQ(book.currentPage, 0);
  // A show keyword at the hide's level brings page 3 back.
  store_->Set("show_3");
  EXPECT_EQ(book.NextVisiblePage(0, nullptr), 2);

  // Without Looping a hidden page is stepped over and the end stays the end.
  Book("KeywordShow = 'show', KeywordHide = 'hide'");
  // The keywords are still set from above, so the flat book steps over page 2 as well.
  hom::HOMItemBook& flat = Open();
  EXPECT_EQ(flat.NextVisiblePage(0, nullptr), 2);
  EXPECT_EQ(flat.NextVisiblePage(2, nullptr), -1);
  EXPECT_EQ(flat.PrevVisiblePage(0, nullptr), -1);
}

TEST_F(BookItemTest, PageItemsChooseTheirPictureAndVisibility) {
  // An image set is tried in order and an entry with a keyword needs that keyword. "night" waits
  // for dark and "day" is the fallback. The record takes the place of the picture built from the
  // stem.
  Write("infos/bookpageitems.lua", R"(BookPageItems = {
    { Book = "album", Item = "pic", Page = 2, ImageSet = "night[dark], day" },
    { Book = "album", Item = "caption", Page = 2, KeywordShow = "cap_on", KeywordHide = "cap_off" },
    { Book = "album", Item = "caption", Page = 3, KeywordHide = "cap_off" },
  })");
  hom::HOMItemBook& book = Open();
  book.ShowPage(1);
  EXPECT_EQ(pic_->Image, "day");
  EXPECT_FALSE(caption_->TempInvisible) << "show and hide both at level 0";
  // cap_off rises to 1 against 0 for cap_on, which tips the tie to hidden; cap_on[2] below tips it
  // back.
  store_->Set("dark, cap_off");
  book.ShowPage(1);
  EXPECT_EQ(pic_->Image, "night");
  EXPECT_TRUE(caption_->TempInvisible);
  store_->Set("cap_on[2]");
  // Refreshes the page being shown, so new keywords take effect without turning to it again.
  book.OnKeywordsApplied();
  EXPECT_FALSE(caption_->TempInvisible) << "a show level above the hide level";
  // This record has no show keyword, so its level counts as 0 against 1 for cap_off.
  book.ShowPage(2);
  EXPECT_TRUE(caption_->TempInvisible);
  book.ShowPage(0);
  EXPECT_FALSE(caption_->TempInvisible) << "no record: shown";
  EXPECT_EQ(caption_->Image, "caption.png");
}

TEST_F(BookItemTest, TheSavedPageComesBackClampedToTheBook) {
  Book("SaveStatus = true, StartPage = 2");
  hom::HOMItemBook& book = Open();
  // StartPage = 2 is index 1. The flip that follows moves to index 2, and that index is what gets
  // saved.
  EXPECT_EQ(book.currentPage, 1) << "the start page";
  book.FlipNext();
  std::string saved;
  ASSERT_TRUE(store_->GetStringData().GetString(hom::HOMItemBook::kSaveSet, "album", saved, nullptr, nullptr, -1));
  EXPECT_EQ(saved, "2");
  EXPECT_EQ(Open().currentPage, 2) << "the room entered again";
  store_->GetStringData().SetString(hom::HOMItemBook::kSaveSet, "album", "7");
  // 7 is cut to index 2, the last of three pages, so its picture is img_003.
  EXPECT_EQ(Open().currentPage, 2) << "beyond the last page: the last";
  EXPECT_EQ(pic_->Image, "img_003");

  // Without SaveStatus nothing is kept.
  Book("StartPage = 2");
  store_->GetStringData().SetString(hom::HOMItemBook::kSaveSet, "album", "");
  Open().FlipNext();
  EXPECT_FALSE(store_->GetStringData().GetString(hom::HOMItemBook::kSaveSet, "album", saved, nullptr, nullptr, -1));
}

TEST_F(BookItemTest, CursorsAndMissingDataLeaveAnInertBook) {
  Book("NextCursor = 'next', PrevCursor = 'prev', DisabledCursor = 'none'");
  hom::HOMItemBook& book = Open();
  EXPECT_EQ(book.GetCursorName(), "take") << "the open task's cursor";
  // Marks the task done without running it; from here the cursor depends on which half of the book
  // the mouse is over.
  store_->Set("photo_taken");
  input::Mouse::Instance().OnMove({0.59f, 0.5f});
  EXPECT_EQ(book.GetCursorName(), "next");
  input::Mouse::Instance().OnMove({0.41f, 0.5f});
  EXPECT_EQ(book.GetCursorName(), "none") << "no page before the first";
  // The mouse is shared, so its position is cleared to keep it from reaching later tests.
  input::Mouse::Instance().ResetState();

  LogCapture log;
  Book("ItemList = 'pic, ghost'");
  Write("infos/book.lua", R"(Book = { { Name = "album", PageCount = 2, DisableFlip = true, ItemList = "pic, ghost" } })");
  hom::DestroyTable<hom::BookData>();
  // The unknown item leaves a null slot, keeping the list in step with ItemList. Code that walks
  // items has to expect null.
  EXPECT_EQ(Open().items.size(), 2u);
  EXPECT_EQ(book_->items[1], nullptr);
  EXPECT_TRUE(log.Contains("Cannot find item ghost in the room.", MSG_BADDATA));
  book_->FlipNext();
  EXPECT_EQ(book_->currentPage, 1) << "a missing item keeps its place and is skipped";

  book_ = std::make_unique<hom::HOMItemBook>(&room_);
  book_->InitFromFractions("other", "", {0.4f, 0.4f}, {0.2f, 0.25f}, 1, "nobook");
  book_->Tick(0.0f);
  EXPECT_TRUE(log.Contains("Cannot find \"nobook\" entry in infos\\book.lua", MSG_BADDATA));
  // The book counts as set up even without a record. Clicks and flips then do nothing and the page
  // stays 0.
  EXPECT_TRUE(book_->setUp);
  book_->Click({0.59f, 0.5f});
  book_->FlipNext();
  EXPECT_EQ(book_->currentPage, 0);
  EXPECT_EQ(book_->GetKindId(), nullptr);
}

}  // namespace

}  // namespace room_test
