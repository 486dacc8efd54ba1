#pragma once
// The book tables: which room items make the pages of a book and how each
// page shows them. "infos/book.lua" (table "Book") describes each book: its
// room items, page count, page-turn style and sounds, cursors, effects and
// whether its page is saved; "infos/bookpageitems.lua" ("BookPageItems")
// gives one item of one page its image set and show/hide keywords;
// "infos/bookitems.lua" ("BookItems") gives a page of a book its one task,
// an action run on a click and a keyword that marks it done.
//
// The item table is read before the book table, which files each book's
// tasks by page while it reads.
//
// Lists (ItemList, ImageSet) are entries split at "," and at "|" outside
// square brackets, each a name with an optional bracketed param.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/list_parse.h"
#include "hom/data/design_table.h"

namespace hom {

// One task: a page of a book whose Action runs once on a click and sets Keyword.
struct BookItem {
  std::string Name;
  std::string Book;
  int32_t Page = 0;  // from 1
  std::string Action;
  std::string Keyword;
  std::string Cursor;
};

// One room item on one page of a book.
struct BookPageItemInfo {
  std::string Book;
  std::string Item;
  int32_t Page = 0;  // from 1
  // Image names, each with a keyword condition as its param.
  std::vector<util::KeyValue> ImageSet;
  std::string KeywordShow;
  std::string KeywordHide;
};

struct BookInfo {
  std::string Name;
  std::string ActionFirst;
  std::string ActionLast;
  std::string Effect;
  std::string PostEffect;
  std::string KeywordShow;
  std::string KeywordHide;
  std::string NextCursor;
  std::string PrevCursor;
  std::string DisabledCursor;
  std::string FlipFX = "book";
  std::string FlipLeftSound;
  std::string FlipRightSound;
  float Duration = 1.0f;
  int32_t PageCount = 1;
  int32_t StartPage = 1;  // clamped to 1..PageCount
  bool SaveStatus = false;
  bool DisableFlip = false;
  bool SingleEffectOnly = false;
  bool Looping = false;
  // Room item names, each with an optional image stem as its param.
  std::vector<util::KeyValue> ItemList;
  // The book's tasks by page (from 1); the task table owns them.
  std::map<int32_t, const BookItem*> Pages;

  // The task of a page (from 1), or null.
  const BookItem* TaskOf(int32_t page) const;
};

class BookItemData : public DesignTable<BookItem> {
 public:
  static BookItemData* Instance();
  void Load() override { LoadByEntries(); }
  void ReadEntry(const script::LuaObject& entry) override;
  // The accepted tasks in file order.
  const std::vector<const BookItem*>& InFileOrder() const { return order_; }

 private:
  template <class T>
  friend T* InstanceOf();
  BookItemData();
  std::vector<const BookItem*> order_;
};

class BookPageItemData : public DesignTable<BookPageItemInfo> {
 public:
  static BookPageItemData* Instance();
  void Load() override { LoadByEntries(); }
  void ReadEntry(const script::LuaObject& entry) override;
  // The key of a book's item on a page index (from 0): book, item and the
  // index in decimal, joined.
  static std::string KeyOf(const std::string& book, const std::string& item, int32_t pageIndex);
  const BookPageItemInfo* FindPageItem(const std::string& book, const std::string& item, int32_t pageIndex) const;

 private:
  template <class T>
  friend T* InstanceOf();
  BookPageItemData();
};

class BookData : public DesignTable<BookInfo> {
 public:
  static BookData* Instance();
  void Load() override { LoadByEntries(); }
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  BookData();
};

}  // namespace hom
