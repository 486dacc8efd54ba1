#pragma once
// The book item: ordinary room items made into the pages of a book the
// player leafs through. The layer's param names a record of the book table
// ("infos/book.lua"); the record lists the room items of the book. Each
// page shows them with page-specific images and visibility
// ("infos/bookpageitems.lua"); a page may carry one task
// ("infos/bookitems.lua") whose action runs once on a click and sets a
// keyword. A click right of the book's centre turns to the next visible
// page, left of it to the previous one, with a page turn (vfx::VFXBook),
// item effects and sounds. The current page may be saved with the profile
// (string set "item_book", entry = the book's name).
//
// The book's items are drawn by the room as ordinary items; the book item
// draws only the running page turn and its effects, over them.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/play/item/hom_item.h"
#include "vfx/vfx_book.h"

namespace hom {

struct BookInfo;
class HOMEffect;

// The page content handed to the page turn: the book's items, and their
// bounding rectangle as it was when the object was made.
class HOMBookObj : public vfx::VFXBookObj {
 public:
  explicit HOMBookObj(const std::vector<HOMItem*>& items);
  // Every visible item at its absolute position - offset, factor 1.
  void Render(const math::Vec2& offset) const override;
  math::Vec2 GetPos() const override { return topLeft_; }
  math::Vec2 GetSize() const override { return bottomRight_ - topLeft_; }

 private:
  const std::vector<HOMItem*>& items_;
  math::Vec2 topLeft_{1.0f, 1.0f};
  math::Vec2 bottomRight_{0.0f, 0.0f};
};

class HOMItemBook : public HOMItem {
 public:
  static constexpr const char* kSaveSet = "item_book";

  explicit HOMItemBook(HOMRoom* owner);
  ~HOMItemBook() override;

  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  void Click(const math::Vec2& point) override;
  void OnKeywordsApplied() override;
  // The pointer's cursor over the book.
  std::string GetCursorName() const override { return GetBookCursor(); }
  std::string GetTypeName() const override { return "book"; }
  void* GetKindId() override { return pageTurn.get(); }
  bool NeedsRenderPass() const override { return true; }

  virtual std::string GetBookCursor() const;
  virtual void FlipNext();
  virtual void FlipPrev();
  virtual void ShowPage(int32_t page);
  virtual void PlayEffectOnItems(const std::string& spec, bool stopFirst);
  virtual void PlayEffect(const std::string& spec, HOMItem* target, bool stopFirst);

  // The next or previous visible page index from a page, or -1; wrapped
  // tells whether the search went round the end.
  int32_t NextVisiblePage(int32_t from, bool* wrapped) const;
  int32_t PrevVisiblePage(int32_t from, bool* wrapped) const;
  bool IsPageVisible(int32_t page) const;
  // The task of a page index and whether its keyword is set.
  bool TaskOpen(int32_t page) const;
  bool IsTurning() const { return pageTurn && pageTurn->running; }

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemBook(owner); }

  std::unique_ptr<vfx::VFXBook> pageTurn;
  const BookInfo* book = nullptr;
  std::vector<HOMItem*> items;
  bool setUp = false;
  int32_t currentPage = 0;
  std::vector<HOMEffect*> effects;
  // The picture each stem-less item showed when the book was set up.
  std::map<std::string, std::string> setUpImages;

 protected:
  // The first tick: the record, the page turn, the items and the page.
  void SetUp();
  // A sound of the book's record.
  virtual void PlayFlipSound(const std::string& sound);

 private:
  void Turn(bool forward);
  bool TaskDone(int32_t page) const;
  static int32_t KeywordLevel(const std::string& name);
  // The pointer's x in the room against the book's centre.
  bool PointerRightOfCentre() const;
};

}  // namespace hom
