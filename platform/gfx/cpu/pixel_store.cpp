/*
 * Keeps the layout, bytes and lock state of one pixel level. Define sets the layout and forgets
 * everything else; Lock checks the rectangle with NormaliseRect, calls Allocate and hands out a
 * pointer into bytes_, and Unlock gives back what Lock recorded. That pointer is good only until
 * Define or Free drops the bytes, and neither of them waits for an open lock.
 */
#include "platform/gfx/cpu/pixel_store.h"

#include <algorithm>

namespace platform::gfx::cpu {

void PixelStore::Define(Format format, uint32_t width, uint32_t height) {
  format_ = format;
  width_ = width;
  height_ = height;
  pitch_ = RowPitch(format, width);
  rows_ = RowCount(format, height);
  // Emptying the vector is what makes Allocate size it anew and zero it.
  bytes_.clear();
  locked_ = false;
  fill_valid_ = false;
}

void PixelStore::Allocate() {
  if (bytes_.empty()) bytes_.assign(ByteSize(), 0);
}

void PixelStore::Free() {
  // The swap gives the memory back, where clear() would keep the capacity.
  std::vector<uint8_t>().swap(bytes_);
  fill_valid_ = false;
}

bool PixelStore::NormaliseRect(const Rect* rect, Rect* out) const {
  const Rect whole{0, 0, static_cast<int32_t>(width_), static_cast<int32_t>(height_)};
  if (!rect) {
    *out = whole;
    return true;
  }
  const Rect& r = *rect;
  // Empty and inverted rectangles fail here as well as those outside the level.
  if (r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom || r.right > whole.right ||
      r.bottom > whole.bottom)
    return false;
  if (IsCompressed(format_)) {
    if ((r.left & 3) || (r.top & 3)) return false;
    // In a level 10 pixels wide, a right edge of 8 or 10 passes and 9 does not.
    if ((r.right & 3) && r.right != whole.right) return false;
    if ((r.bottom & 3) && r.bottom != whole.bottom) return false;
  }
  *out = r;
  return true;
}

Result PixelStore::Lock(const Rect* rect, uint32_t flags, LockedRect* locked) {
  if (!locked || locked_) return kErrInvalidCall;
  Rect r;
  if (!NormaliseRect(rect, &r)) return kErrInvalidCall;
  Allocate();
  // Reached when ByteSize() is 0, since there is then nothing to allocate.
  if (bytes_.empty()) return kErrOutOfMemory;
  size_t offset;
  if (IsCompressed(format_))
    offset = static_cast<size_t>(r.top / 4) * pitch_ + static_cast<size_t>(r.left / 4) * BlockBytes(format_);
  else
    offset = static_cast<size_t>(r.top) * pitch_ + static_cast<size_t>(r.left) * BytesPerPixel(format_);
  // The caller may write through the pointer unseen, so the remembered fill ends here, even for a
  // read-only lock.
  fill_valid_ = false;
  locked->bits = bytes_.data() + offset;
  locked->pitch = static_cast<int32_t>(pitch_);
  locked_ = true;
  lock_rect_ = r;
  lock_flags_ = flags;
  return kOk;
}

Result PixelStore::Unlock(Rect* rect, uint32_t* flags) {
  if (!locked_) return kErrInvalidCall;
  locked_ = false;
  if (rect) *rect = lock_rect_;
  if (flags) *flags = lock_flags_;
  return kOk;
}

bool IsEmptyRect(const Rect& r) { return r.left >= r.right || r.top >= r.bottom; }

Rect UnionRect(const Rect& a, const Rect& b) {
  // Without this, an empty rectangle at the origin would stretch the union to 0, 0.
  if (IsEmptyRect(a)) return b;
  if (IsEmptyRect(b)) return a;
  return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

}  // namespace platform::gfx::cpu
