/*
 * Turns an item's picture like the page of a book, either directly through ItemPageFlip or as a
 * room effect that reads the item and the picture from its parameter. The item is captured with
 * its old picture, switched to the new one, captured again, and the book then animates between the
 * two. The item therefore has its new picture, already saved, before the turn is seen.
 */
#include "hom/fx/hom_item_page_flip.h"

#include <vector>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_sprite.h"

namespace hom {

// ---- the page

void HOMPageFlipObj::Render(const math::Vec2& origin) const {
  if (!item || !item->Room) return;
  bool over = false;
  for (HOMItem* each : item->Room->GetItems().items) {
    if (each == item) over = true;
    if (!over || !each || !each->IsVisible()) continue;
    each->Render(origin, 1.0f);
  }
}

math::Vec2 HOMPageFlipObj::GetPos() const { return item ? item->GetWorldPosition(true) : math::Vec2(0.0f, 0.0f); }

math::Vec2 HOMPageFlipObj::GetSize() const { return item ? item->Size : math::Vec2(0.0f, 0.0f); }

// ---- the flip

ItemPageFlip::~ItemPageFlip() = default;

bool ItemPageFlip::PictureExists(const HOMItem* item, const std::string& image) {
  if (!item || image.empty()) return false;
  ui::UISprite probe;
  probe.Load(item->ResolveImagePath(image), {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  return probe.HasImage();
}

bool ItemPageFlip::Start(HOMItem* item, const std::string& image, float duration, bool reverse) {
  // Checked before anything changes, so a failed start leaves the item as it was.
  if (!item || !PictureExists(item, image)) return false;
  book_ = std::make_unique<vfx::VFXBook>();
  const HOMPageFlipObj page(item);
  book_->SetupFrom(page);
  // The turn goes from the first page to the second (backwards from the
  // second to the first).
  if (reverse) book_->CapturePageA(page);
  else book_->CapturePageB(page);
  item->SetImage(image);
  item->PrecacheResources();
  // The turned page stays turned after a restart.
  item->KeptImage = util::EqualsNoCase(image, item->InitialImage) ? std::string() : image;
  item->SaveState();
  if (reverse) book_->CapturePageB(page);
  else book_->CapturePageA(page);
  book_->Start(duration, reverse);
  return true;
}

void ItemPageFlip::Tick(float dt) {
  if (book_) book_->Tick(dt);
}

// Also true when no turn was ever started.
bool ItemPageFlip::IsDone() const { return !book_ || !book_->running; }

void ItemPageFlip::Render(const math::Vec2& offset, float scale) {
  if (book_) book_->Render(offset, scale);
}

// ---- the room effect

HOMRoomPageFlip::HOMRoomPageFlip(HOMRoom* room) : HOMRoomFX(room) {}
HOMRoomPageFlip::~HOMRoomPageFlip() = default;

void HOMRoomPageFlip::OnStart() {
  std::vector<std::string> parts;
  // A parameter of "diary,page2" turns the item diary to the picture page2.
  util::Tokenize(parts, param, ",;:|");
  HOMItem* item = parts.size() >= 2 && GetRoom() ? GetRoom()->FindItem(parts[0]) : nullptr;
  if (!item || parts[1].empty()) {
    finished = true;
    return;
  }
  flip_ = std::make_unique<ItemPageFlip>();
  if (!flip_->Start(item, parts[1], 1.0f, false)) {
    LOG(MSG_BADDATA) << "pageflip[" << param << "]: there is no picture " << item->ResolveImagePath(parts[1])
                     << "; " << item->Name << " keeps its picture";
    // With no flip left, Tick and Render do nothing while the finished effect waits to be removed.
    flip_.reset();
    finished = true;
  }
}

void HOMRoomPageFlip::Tick(float dt) {
  if (!flip_) return;
  flip_->Tick(dt);
  if (flip_->IsDone()) finished = true;
}

void HOMRoomPageFlip::Render(const math::Vec2& offset, float scale) {
  if (flip_) flip_->Render(offset, scale);
}

}  // namespace hom
