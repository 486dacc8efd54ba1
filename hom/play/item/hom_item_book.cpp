/*
 * Room items become pages in three stages: the first Tick binds the record and finds the items,
 * Click then decides between the page's task and a turn, and Turn swaps the page between two
 * captures of the same items. ShowPage alone changes the items' pictures and visibility, so the
 * captures and effects are ordered around it. The items vector runs parallel to the record's
 * ItemList, null entries included. currentPage counts from 0, while task lookups, page keywords
 * and picture numbers use page + 1.
 */
#include "hom/play/item/hom_item_book.h"

#include <algorithm>
#include <cstdio>

#include "app/input_mouse.h"
#include "base/log.h"
#include "gfx/graphics.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/book_data.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/room/hom_room.h"

namespace hom {

// ---- the page content

HOMBookObj::HOMBookObj(const std::vector<HOMItem*>& items) : items_(items) {
  // The rectangle grows from an inverted start of (1, 1) and (0, 0). Hidden items count too, so
  // its size does not depend on which items the page shows.
  for (const HOMItem* item : items_) {
    if (!item) continue;
    const math::Vec2 at = item->GetWorldPosition(true);
    const math::Vec2 end = at + item->Size;
    topLeft_ = {std::min(topLeft_.x, at.x), std::min(topLeft_.y, at.y)};
    bottomRight_ = {std::max(bottomRight_.x, end.x), std::max(bottomRight_.y, end.y)};
  }
  // Without items the corner falls from (1, 1) to (0, 0) and the size becomes zero, not negative.
  // std::clamp also needs its upper bound not to be below the lower one.
  topLeft_ = {std::clamp(topLeft_.x, 0.0f, std::max(bottomRight_.x, 0.0f)),
              std::clamp(topLeft_.y, 0.0f, std::max(bottomRight_.y, 0.0f))};
}

// Visibility and pictures are read at the time of the call, through a reference to the book's
// vector. One object therefore renders the old page before ShowPage and the new one after it, and
// must not outlive that vector.
void HOMBookObj::Render(const math::Vec2& offset) const {
  for (HOMItem* item : items_)
    if (item && item->IsVisible()) item->Draw(item->GetWorldPosition(true) - offset, {0.0f, 0.0f}, 1.0f);
}

// ---- the book

HOMItemBook::HOMItemBook(HOMRoom* owner) : HOMItem(owner) {}

HOMItemBook::~HOMItemBook() {
  // The list owns its effects, including those still running; the items were looked up in the room
  // and are not deleted here.
  for (HOMEffect* effect : effects) delete effect;
}

// An empty name or a missing store counts as level 0, so a comparison of two such names is a tie.
int32_t HOMItemBook::KeywordLevel(const std::string& name) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && !name.empty() ? store->GetKeywordLevel(name) : 0;
}

bool HOMItemBook::IsPageVisible(int32_t page) const {
  if (!book || (book->KeywordShow.empty() && book->KeywordHide.empty())) return true;
  // Built by appending: GCC 12 warns falsely about a literal + a temporary.
  std::string number = "_";
  // Page index 2 with KeywordShow "open" asks for "open_3". On a tie the page is visible, so a
  // hide keyword must have the higher level to remove it.
  number += std::to_string(page + 1);
  return KeywordLevel(book->KeywordShow + number) >= KeywordLevel(book->KeywordHide + number);
}

// The search never returns the page it started from. A count of 0 skips both loops, so the modulo
// is not reached with a zero divisor.
int32_t HOMItemBook::NextVisiblePage(int32_t from, bool* wrapped) const {
  if (wrapped) *wrapped = false;
  if (!book) return -1;
  const int32_t count = book->PageCount;
  if (!book->Looping) {
    for (int32_t p = from + 1; p < count; ++p)
      if (IsPageVisible(p)) return p;
    return -1;
  }
  for (int32_t step = 1; step <= count; ++step) {
    // With 5 pages and from = 4, step 1 gives page 0, and 0 < 4 marks the wrap.
    const int32_t p = ((from + step) % count + count) % count;
    if (p == from) break;
    if (IsPageVisible(p)) {
      if (wrapped) *wrapped = p < from;
      return p;
    }
  }
  return -1;
}

int32_t HOMItemBook::PrevVisiblePage(int32_t from, bool* wrapped) const {
  if (wrapped) *wrapped = false;
  if (!book) return -1;
  const int32_t count = book->PageCount;
  if (!book->Looping) {
    // The start is capped at the last page, so a from beyond the end still searches real pages.
    for (int32_t p = std::min(from - 1, count - 1); p >= 0; --p)
      if (IsPageVisible(p)) return p;
    return -1;
  }
  for (int32_t step = 1; step <= count; ++step) {
    // C++ keeps the sign in a remainder: from 0 in 5 pages, -1 % 5 is -1, and adding 5 before the
    // second modulo gives page 4, which is marked as wrapped.
    const int32_t p = ((from - step) % count + count) % count;
    if (p == from) break;
    if (IsPageVisible(p)) {
      if (wrapped) *wrapped = p > from;
      return p;
    }
  }
  return -1;
}

// A page without a task is not done either, so callers must check for the task as well.
bool HOMItemBook::TaskDone(int32_t page) const {
  const BookItem* task = book ? book->TaskOf(page + 1) : nullptr;
  HOMGameRMS* store = HOMGameRMS::Instance();
  return task && store && store->TestKeywords(task->Keyword, false, Room);
}

bool HOMItemBook::TaskOpen(int32_t page) const {
  return book && book->TaskOf(page + 1) && !TaskDone(page);
}

void HOMItemBook::SetUp() {
  // Set before the lookups, so that a book with no record logs its error once and not on each
  // tick.
  setUp = true;
  if (!Room || Param.empty()) return;
  BookData* books = BookData::Instance();
  book = books ? books->Find(Param) : nullptr;
  if (!book) {
    LOG(MSG_BADDATA) << "Cannot find \"" << Param << "\" entry in infos\\book.lua";
    return;
  }
  // With DisableFlip pageTurn stays null, IsTurning stays false and pages change at once. A style
  // the factory does not supply falls back to the plain page turn.
  if (!book->DisableFlip) {
    pageTurn.reset(vfx::VFXBookStyleFactory::Instance().Create(book->FlipFX));
    if (!pageTurn) pageTurn = std::make_unique<vfx::VFXBook>();
  }
  items.clear();
  for (const util::KeyValue& entry : book->ItemList) {
    HOMItem* item = entry.name.empty() ? nullptr : Room->FindItem(entry.name);
    if (!item) LOG(MSG_BADDATA) << "Cannot find item " << entry.name << " in the room.";
    // A missing item is stored as null to keep the indexes in step with ItemList, from which
    // ShowPage takes the stem at the same index.
    items.push_back(item);
    if (item && entry.value.empty()) setUpImages[item->Name] = item->GetImagePath(nullptr);
  }
  // StartPage counts from 1, but the saved text is already an index from 0, as ShowPage writes it.
  // A saved "7" in a book of 5 pages is clamped to 4, and text that is no number gives 0.
  currentPage = book->StartPage - 1;
  if (book->SaveStatus) {
    std::string saved;
    HOMGameRMS* store = HOMGameRMS::Instance();
    if (store && store->GetStringData().GetString(kSaveSet, book->Name, saved, nullptr, nullptr, -1) &&
        !saved.empty())
      currentPage = std::clamp(static_cast<int32_t>(std::atoi(saved.c_str())), 0, std::max(book->PageCount - 1, 0));
  }
  // The items must show the page before the captures; both pictures then start out as the current
  // page.
  ShowPage(currentPage);
  if (pageTurn) {
    const HOMBookObj page(items);
    pageTurn->SetupFrom(page);
    pageTurn->CapturePageA(page);
    pageTurn->CapturePageB(page);
  }
}

// currentPage is left alone, so callers set it themselves. An item's picture comes from the
// record's ImageSet, else from its stem, else from the picture remembered at set-up.
void HOMItemBook::ShowPage(int32_t page) {
  if (!book) return;
  if (book->SaveStatus) {
    if (HOMGameRMS* store = HOMGameRMS::Instance())
      store->GetStringData().SetString(kSaveSet, book->Name, std::to_string(page));
  }
  const BookPageItemData* pages = BookPageItemData::Instance();
  HOMGameRMS* store = HOMGameRMS::Instance();
  for (size_t i = 0; i < items.size() && i < book->ItemList.size(); ++i) {
    HOMItem* item = items[i];
    if (!item) continue;
    const BookPageItemInfo* record = pages ? pages->FindPageItem(book->Name, item->Name, page) : nullptr;
    bool shown = true;
    if (record && (!record->KeywordShow.empty() || !record->KeywordHide.empty()))
      shown = KeywordLevel(record->KeywordShow) >= KeywordLevel(record->KeywordHide);
    item->TempInvisible = !shown;
    item->UpdateVisibility(true);

    std::string image;
    if (record) {
      // The first entry that applies wins. One with an empty condition always applies, so it
      // serves as the default and belongs last.
      for (const util::KeyValue& entry : record->ImageSet) {
        if (entry.value.empty() || (store && store->TestKeywords(entry.value, false, Room))) {
          image = entry.name;
          break;
        }
      }
    }
    const std::string& stem = book->ItemList[i].value;
    if (image.empty() && !stem.empty()) {
      char number[16];
      // Page index 4 with stem "page" gives "page005", or "page005_empty" once the page's task is
      // done.
      std::snprintf(number, sizeof number, "%.3d", static_cast<int>(page + 1));
      image = stem + number;
      if (TaskDone(page)) image += "_empty";
    } else if (image.empty()) {
      const auto remembered = setUpImages.find(item->Name);
      if (remembered != setUpImages.end()) image = remembered->second;
    }
    // With no picture found, the item keeps the one it has.
    if (!image.empty()) item->SetImage(image);
  }
}

void HOMItemBook::Click(const math::Vec2& point) {
  if (!book) return;
  const BookItem* task = book->TaskOf(currentPage + 1);
  // With no open task the click turns the page; a point exactly on the centre line turns back.
  if (!task || TaskDone(currentPage)) {
    const math::Vec2 at = Room ? ItemRooms().ToRoomPoint(Room, point) : point;
    if (at.x > GetCenter(true).x)
      FlipNext();
    else
      FlipPrev();
    return;
  }
  RunActions(task->Action);
  // The keyword is set before ShowPage, because TaskDone tests it there to choose the "_empty"
  // picture.
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->SetKeywordList(task->Keyword, false, Room, true);
  PlayEffectOnItems(book->Effect, book->SingleEffectOnly);
  ShowPage(currentPage);
  // The post effect may stop running effects only if there was no first effect; otherwise it would
  // stop the one just started.
  PlayEffectOnItems(book->PostEffect, book->SingleEffectOnly && book->Effect.empty());
  if (pageTurn && !pageTurn->running) {
    const HOMBookObj page(items);
    pageTurn->SetupFrom(page);
    pageTurn->CapturePageA(page);
    pageTurn->CapturePageB(page);
  }
}

void HOMItemBook::FlipNext() { Turn(true); }

void HOMItemBook::FlipPrev() { Turn(false); }

void HOMItemBook::Turn(bool forward) {
  // A request during a running turn is dropped, not queued.
  if (!book || items.empty() || IsTurning()) return;
  bool wrapped = false;
  const int32_t next = forward ? NextVisiblePage(currentPage, &wrapped) : PrevVisiblePage(currentPage, &wrapped);
  // At the end of a book that does not loop the page stays, and only the record's end actions run.
  if (next < 0) {
    const std::string& actions = forward ? book->ActionLast : book->ActionFirst;
    if (!actions.empty()) RunActions(actions);
    return;
  }
  currentPage = next;
  // Forwards the old page is the first picture, backwards the second; a
  // turn round the end goes the other way.
  const bool oldFirst = forward != wrapped;
  const HOMBookObj page(items);
  if (pageTurn) {
    // The old page has to be captured before ShowPage changes the items.
    pageTurn->SetupFrom(page);
    if (oldFirst)
      pageTurn->CapturePageA(page);
    else
      pageTurn->CapturePageB(page);
  }
  PlayEffectOnItems(book->Effect, book->SingleEffectOnly);
  ShowPage(next);
  PlayEffectOnItems(book->PostEffect, book->SingleEffectOnly && book->Effect.empty());
  if (pageTurn) {
    if (oldFirst)
      pageTurn->CapturePageB(page);
    else
      pageTurn->CapturePageA(page);
    // Going forward from the last page to the first, forward and wrapped are both true, so
    // oldFirst is false: the old page is picture B, the new one A, and the reverse argument is
    // true.
    pageTurn->Start(book->Duration, !oldFirst);
  }
  PlayFlipSound(forward ? book->FlipRightSound : book->FlipLeftSound);
}

void HOMItemBook::PlayFlipSound(const std::string& sound) {
  if (!sound.empty()) HOMAudioManager::Instance().PlaySound(sound, 1.0f);
}

bool HOMItemBook::PointerRightOfCentre() const {
  const math::Vec2 pointer = input::Mouse::Instance().GetPosition(0);
  const math::Vec2 at = Room ? ItemRooms().ToRoomPoint(Room, pointer) : pointer;
  return at.x > GetCenter(true).x;
}

// An open task's cursor takes precedence and is returned even when empty. Otherwise the same
// centre test as in Click picks the side, and a side with no page to turn to gets DisabledCursor.
std::string HOMItemBook::GetBookCursor() const {
  if (!book) return HOMItem::GetCursorName();
  const BookItem* task = book->TaskOf(currentPage + 1);
  if (task && !TaskDone(currentPage)) return task->Cursor;
  if (book->NextCursor.empty() && book->PrevCursor.empty() && book->DisabledCursor.empty())
    return HOMItem::GetCursorName();
  const bool right = PointerRightOfCentre();
  const int32_t page = right ? NextVisiblePage(currentPage, nullptr) : PrevVisiblePage(currentPage, nullptr);
  const std::string cursor = page < 0 ? book->DisabledCursor : right ? book->NextCursor : book->PrevCursor;
  return cursor.empty() ? HOMItem::GetCursorName() : cursor;
}

void HOMItemBook::PlayEffectOnItems(const std::string& spec, bool stopFirst) {
  bool first = true;
  for (HOMItem* item : items) {
    // Only the first item may stop older effects, or each item would stop the effect of the one
    // before it. A null item gets its effect on the book itself.
    PlayEffect(spec, item, stopFirst && first);
    first = false;
  }
}

void HOMItemBook::PlayEffect(const std::string& spec, HOMItem* target, bool stopFirst) {
  if (spec.empty()) return;
  HOMEffect* effect =
      HOMFxServices::Get().CreateItemEffect(spec, GetWorldPosition(true), Size, Layer, target ? target : this);
  if (!effect) return;
  effect->Start();
  // The new effect joins the list after this loop, so it does not stop itself. Stopped effects
  // stay listed until Tick finds them finished.
  if (stopFirst)
    for (HOMEffect* running : effects) running->Stop(true);
  effects.push_back(effect);
}

void HOMItemBook::Tick(float dt) {
  if (!setUp) SetUp();
  HOMItem::Tick(dt);
  if (pageTurn) pageTurn->Tick(dt);
  // Running backwards keeps the indexes still to be visited valid when an entry is erased.
  for (size_t i = effects.size(); i-- > 0;) {
    HOMEffect* effect = effects[i];
    effect->Tick(dt);
    if (!effect->finished) continue;
    effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
    delete effect;
  }
}

void HOMItemBook::Draw(const math::Vec2& /*drawPos*/, const math::Vec2& offset, float zoom) {
  if (IsTurning()) {
    Graphics* g = Graphics::Instance();
    // The previous filtering state is remembered and put back, so the change is confined to the
    // page turn.
    const bool filtering = g ? g->linearFiltering : false;
    if (g) g->SetFiltering(false);
    pageTurn->Render(offset, zoom);
    if (g) g->SetFiltering(filtering);
  }
  for (HOMEffect* effect : effects) effect->Render(offset, zoom);
}

void HOMItemBook::OnKeywordsApplied() {
  // During a turn the items are left as they were captured.
  if (!IsTurning()) ShowPage(currentPage);
}

}  // namespace hom
