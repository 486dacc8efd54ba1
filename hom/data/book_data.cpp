/*
 * Loads the books, their per-page tasks and the look of their items from three tables. Tasks must
 * be loaded before books, because reading a book scans the task list and files the matching tasks
 * under their page numbers. Page items stay in their own table and are looked up by a key joined
 * from book, item and page index. Rows count pages from 1, while that key counts from 0.
 */
#include "hom/data/book_data.h"

#include <algorithm>

#include "base/log.h"

namespace hom {

const BookItem* BookInfo::TaskOf(int32_t page) const {
  // A page without a task is normal and answers null.
  const auto found = Pages.find(page);
  return found == Pages.end() ? nullptr : found->second;
}

// ---- tasks

BookItemData::BookItemData() : DesignTable("infos/bookitems.lua", "BookItems") {
  Load();
  CloseState();
}

BookItemData* BookItemData::Instance() { return InstanceOf<BookItemData>(); }

void BookItemData::ReadEntry(const script::LuaObject& e) {
  // A reload starts the file order afresh with the records.
  if (GetRecords().Count() == 0) order_.clear();
  auto* task = new BookItem;
  task->Name = ReadText(e, "Name");
  task->Book = ReadText(e, "Book");
  task->Page = script::ReadInt(e, "Page", 0);
  task->Action = ReadText(e, "Action");
  task->Keyword = ReadText(e, "Keyword");
  task->Cursor = ReadText(e, "Cursor");
  // Page falls back to 0 when the row has none, so the last test also catches a missing page.
  // Cursor is the one field that may stay empty.
  if (task->Name.empty() || task->Book.empty() || task->Action.empty() || task->Keyword.empty() || task->Page < 1) {
    LOG(MSG_BADDATA) << "Book item data " << task->Name << " contains invalid information!!" << AtRow();
    delete task;
    return;
  }
  const std::string name = task->Name;
  // The order list decides which task a book takes when two claim one page, so it must follow the
  // file and leave out refused tasks.
  if (Accept(name, task)) order_.push_back(task);
}

// ---- page items

BookPageItemData::BookPageItemData() : DesignTable("infos/bookpageitems.lua", "BookPageItems") {
  Load();
  CloseState();
}

BookPageItemData* BookPageItemData::Instance() { return InstanceOf<BookPageItemData>(); }

std::string BookPageItemData::KeyOf(const std::string& book, const std::string& item, int32_t pageIndex) {
  // Item "photo" on page index 2 of book "diary" gives "diaryphoto2".
  return book + item + std::to_string(pageIndex);
}

const BookPageItemInfo* BookPageItemData::FindPageItem(const std::string& book, const std::string& item,
                                                       int32_t pageIndex) const {
  // The index must count from 0. Passing a page number from 1 would look up the entry of the
  // following page.
  return Find(KeyOf(book, item, pageIndex));
}

void BookPageItemData::ReadEntry(const script::LuaObject& e) {
  auto* page = new BookPageItemInfo;
  page->Book = ReadText(e, "Book");
  page->Item = ReadText(e, "Item");
  page->Page = script::ReadInt(e, "Page", 0);
  util::ParseKeyValueList(page->ImageSet, ReadText(e, "ImageSet"));
  page->KeywordShow = ReadText(e, "KeywordShow");
  page->KeywordHide = ReadText(e, "KeywordHide");
  if (page->Book.empty() || page->Item.empty() || page->Page < 1) {
    LOG(MSG_BADDATA) << "Book page data " << page->Book << " contains invalid information!!" << AtRow();
    delete page;
    return;
  }
  // The row's page becomes an index here: Page 3 is filed under index 2, the form FindPageItem
  // asks for. The record itself keeps 3.
  Accept(KeyOf(page->Book, page->Item, page->Page - 1), page);
}

// ---- books

BookData::BookData() : DesignTable("infos/book.lua", "Book") {
  // The tasks are filed by page as each book is read.
  BookItemData::Instance();
  // Calls ReadEntry for the rows, which is why the task table had to be brought up first.
  Load();
  CloseState();
}

BookData* BookData::Instance() { return InstanceOf<BookData>(); }

void BookData::ReadEntry(const script::LuaObject& e) {
  auto* book = new BookInfo;
  book->Name = ReadText(e, "Name");
  book->ActionFirst = ReadText(e, "ActionFirst");
  book->ActionLast = ReadText(e, "ActionLast");
  book->Effect = ReadText(e, "Effect");
  book->PostEffect = ReadText(e, "PostEffect");
  book->KeywordShow = ReadText(e, "KeywordShow");
  book->KeywordHide = ReadText(e, "KeywordHide");
  book->NextCursor = ReadText(e, "NextCursor");
  book->PrevCursor = ReadText(e, "PrevCursor");
  book->DisabledCursor = ReadText(e, "DisabledCursor");
  book->FlipFX = script::ReadString(e, "FlipFX", "book");
  // The test is whether the field exists, not whether it has text. A FlipSound that is present
  // sets both directions and the separate left and right fields are ignored, even if it is blank.
  if (!script::GetField(e, "FlipSound").IsNil()) {
    book->FlipLeftSound = book->FlipRightSound = ReadText(e, "FlipSound");
  } else {
    book->FlipLeftSound = ReadText(e, "FlipLeftSound");
    book->FlipRightSound = ReadText(e, "FlipRightSound");
  }
  book->Duration = script::ReadFloat(e, "Duration", 1.0f);
  book->PageCount = script::ReadInt(e, "PageCount", 1);
  // The inner max keeps the upper bound at 1 or more, because std::clamp needs its bounds in
  // order. With PageCount 5, a StartPage of 9 becomes 5 and one of 0 becomes 1; with PageCount 0
  // the result is 1.
  book->StartPage = std::clamp(script::ReadInt(e, "StartPage", 1), 1, std::max(book->PageCount, 1));
  book->SaveStatus = ReadFlag(e, "SaveStatus");
  book->DisableFlip = ReadFlag(e, "DisableFlip");
  book->SingleEffectOnly = ReadFlag(e, "SingleEffectOnly");
  book->Looping = ReadFlag(e, "Looping");
  util::ParseKeyValueList(book->ItemList, ReadText(e, "ItemList"));
  if (BookItemData* tasks = BookItemData::Instance()) {
    for (const BookItem* task : tasks->InFileOrder()) {
      // Book names match without regard to case, so a task for "Diary" reaches the book "diary".
      if (!EqualsNoCase(task->Book, book->Name)) continue;
      // The map takes one task per page and emplace does not replace, so the first task in file
      // order keeps the page and a later one is only logged.
      if (!book->Pages.emplace(task->Page, task).second)
        LOG(MSG_BADDATA) << "Book " << book->Name << " already has an item in page " << task->Page << " !!"
                         << AtRow();
    }
  }
  const std::string name = book->Name;
  Accept(name, book);
}

}  // namespace hom
