#pragma once
// One level of pixels in system memory with the bookkeeping of a lock: the
// system copy of managed and dynamic textures, off-screen surfaces and the
// recording device's resources.

#include <cstdint>
#include <vector>

#include "platform/gfx/types.h"

namespace platform::gfx::cpu {

class PixelStore {
 public:
  // Sizes the store for a level (bytes allocated on first use, zeroed).
  void Define(Format format, uint32_t width, uint32_t height);
  void Allocate();  // makes the bytes exist (zeroed when new)
  void Free();      // drops the bytes, keeps the size
  bool HasBytes() const { return !bytes_.empty(); }

  Format GetFormat() const { return format_; }
  uint32_t Width() const { return width_; }
  uint32_t Height() const { return height_; }
  uint32_t Pitch() const { return pitch_; }
  size_t ByteSize() const { return static_cast<size_t>(pitch_) * rows_; }
  // Bytes handed out to be written end the fill the store remembers.
  uint8_t* Bytes() {
    fill_valid_ = false;
    return bytes_.data();
  }
  const uint8_t* Bytes() const { return bytes_.data(); }

  // Whether the rectangle was the last one filled with the value, and nothing
  // has reached the bytes since: a target cleared every frame to one colour
  // need not be filled again.
  bool HoldsFill(const Rect& rect, uint32_t value) const {
    return fill_valid_ && fill_value_ == value && fill_rect_.left == rect.left && fill_rect_.top == rect.top &&
           fill_rect_.right == rect.right && fill_rect_.bottom == rect.bottom;
  }
  void NoteFill(const Rect& rect, uint32_t value) {
    fill_valid_ = true;
    fill_rect_ = rect;
    fill_value_ = value;
  }

  // Checks a rectangle (null: the whole level) and makes it whole; for
  // compressed formats it must lie on 4-pixel block edges (the level's
  // right and bottom edges count as block edges).
  bool NormaliseRect(const Rect* rect, Rect* out) const;
  // Starts a lock: allocates the bytes, records the rectangle and flags.
  // kErrInvalidCall when already locked or the rectangle is bad.
  Result Lock(const Rect* rect, uint32_t flags, LockedRect* locked);
  // Ends the lock; the locked rectangle and flags come back.
  Result Unlock(Rect* rect, uint32_t* flags);
  bool IsLocked() const { return locked_; }

 private:
  Format format_ = Format::kUnknown;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  uint32_t pitch_ = 0;
  uint32_t rows_ = 0;
  std::vector<uint8_t> bytes_;
  bool locked_ = false;
  Rect lock_rect_;
  uint32_t lock_flags_ = 0;
  bool fill_valid_ = false;
  Rect fill_rect_;
  uint32_t fill_value_ = 0;
};

// The smallest rectangle holding both (an empty one counts as nothing).
Rect UnionRect(const Rect& a, const Rect& b);
bool IsEmptyRect(const Rect& r);

}  // namespace platform::gfx::cpu
