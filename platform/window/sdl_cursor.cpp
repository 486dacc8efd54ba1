// Cursors over SDL. SDL shows or hides the pointer outright, so the display
// count the engine relies on is kept here.

#include <SDL.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/window/cursor.h"

namespace platform {

struct CursorObject {
  SDL_Cursor* cursor = nullptr;
  bool shared = false;
  // An animated cursor has one system cursor per frame (null where the
  // system refused the picture) and steps through them while it is current.
  std::vector<SDL_Cursor*> frames;
  CursorAnimation animation;
};

namespace {

int32_t g_displayCount = 0;
CursorHandle g_current = nullptr;

SDL_SystemCursor ToSdl(SystemCursor kind) {
  switch (kind) {
    case SystemCursor::kIBeam:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case SystemCursor::kCross:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case SystemCursor::kHand:
      return SDL_SYSTEM_CURSOR_HAND;
    case SystemCursor::kWait:
      return SDL_SYSTEM_CURSOR_WAIT;
    case SystemCursor::kNo:
      return SDL_SYSTEM_CURSOR_NO;
    // SDL has no help or up-arrow pointer; the arrow stands in for both.
    case SystemCursor::kHelp:
    case SystemCursor::kUpArrow:
      return SDL_SYSTEM_CURSOR_ARROW;
    case SystemCursor::kSizeNS:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case SystemCursor::kSizeWE:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case SystemCursor::kSizeNWSE:
      return SDL_SYSTEM_CURSOR_SIZENWSE;
    case SystemCursor::kSizeNESW:
      return SDL_SYSTEM_CURSOR_SIZENESW;
    case SystemCursor::kSizeAll:
      return SDL_SYSTEM_CURSOR_SIZEALL;
    case SystemCursor::kArrow:
    default:
      return SDL_SYSTEM_CURSOR_ARROW;
  }
}

constexpr size_t kSystemKinds = static_cast<size_t>(SystemCursor::kSizeAll) + 1;
std::array<CursorObject, kSystemKinds> g_system{};

bool VideoRunning() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// Cursors made for callers: only these are ever set or freed.
std::vector<CursorObject*> g_live;


// The system cursor of one picture, or null.
SDL_Cursor* MakeSdlCursor(const CursorImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  for (int32_t y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int32_t x = 0; x < image.width; ++x) row[x] = image.pixels[static_cast<size_t>(y) * image.width + x];
  }
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotX, image.hotY);
  SDL_FreeSurface(surface);
  return cursor;
}

}  // namespace

CursorHandle CreateColourCursor(const CursorImage& image) {
  if (!VideoRunning()) return nullptr;
  SDL_Cursor* cursor = MakeSdlCursor(image);
  if (!cursor) return nullptr;
  auto* handle = new CursorObject;
  handle->cursor = cursor;
  g_live.push_back(handle);
  return handle;
}

CursorHandle CreateAnimatedCursor(const AnimatedCursorImage& image) {
  if (!VideoRunning() || image.frames.empty() || image.sequence.empty()) return nullptr;
  for (uint32_t f : image.sequence)
    if (f >= image.frames.size()) return nullptr;
  auto* handle = new CursorObject;
  for (const CursorImage& frame : image.frames) handle->frames.push_back(MakeSdlCursor(frame));
  handle->animation = CursorAnimation(image.sequence, image.jiffies);
  g_live.push_back(handle);
  return handle;
}

CursorHandle GetSystemCursor(SystemCursor kind) {
  const size_t i = static_cast<size_t>(kind);
  if (i >= kSystemKinds || !VideoRunning()) return nullptr;
  CursorObject& slot = g_system[i];
  if (!slot.cursor) {
    slot.cursor = SDL_CreateSystemCursor(ToSdl(kind));
    slot.shared = true;
  }
  return slot.cursor ? &slot : nullptr;
}

namespace {

// Only handles this file gave out are ever touched.
bool IsKnown(CursorHandle cursor) {
  if (!cursor) return false;
  for (const CursorObject& c : g_system)
    if (&c == cursor) return true;
  return std::find(g_live.begin(), g_live.end(), cursor) != g_live.end();
}

// Shows what the cursor shows now: its picture, or its animation's frame;
// the arrow for none or a picture the system refused.
void ShowOnScreen(CursorHandle cursor) {
  if (!VideoRunning()) return;
  SDL_Cursor* shown = nullptr;
  if (cursor) {
    shown = cursor->frames.empty() ? cursor->cursor : cursor->frames[cursor->animation.Frame()];
  }
  if (!shown) {
    CursorHandle arrow = GetSystemCursor(SystemCursor::kArrow);
    shown = arrow ? arrow->cursor : nullptr;
  }
  if (shown) SDL_SetCursor(shown);
}

}  // namespace

void SetCursor(CursorHandle cursor) {
  // The game sets its cursor every frame: the same cursor goes on where its
  // animation is, another one starts from its first step.
  const bool again = cursor == g_current;
  g_current = cursor;
  if (!IsKnown(cursor)) cursor = nullptr;
  if (cursor && !again) cursor->animation.Restart();
  ShowOnScreen(cursor);
}

CursorHandle GetCurrentCursor() { return g_current; }

void AnimateCursor(float seconds) {
  CursorHandle cursor = g_current;
  if (!IsKnown(cursor) || cursor->frames.empty()) return;
  if (cursor->animation.Advance(seconds)) ShowOnScreen(cursor);
}

int32_t GetCursorFrame() {
  CursorHandle cursor = g_current;
  if (!IsKnown(cursor) || cursor->frames.empty()) return 0;
  return static_cast<int32_t>(cursor->animation.Frame());
}

void DestroyCursor(CursorHandle cursor) {
  if (!IsKnown(cursor) || cursor->shared) return;
  if (g_current == cursor) SetCursor(nullptr);
  if (VideoRunning()) {
    if (cursor->cursor) SDL_FreeCursor(cursor->cursor);
    for (SDL_Cursor* frame : cursor->frames)
      if (frame) SDL_FreeCursor(frame);
  }
  g_live.erase(std::remove(g_live.begin(), g_live.end(), cursor), g_live.end());
  delete cursor;
}

int32_t ShowCursor(bool show) {
  g_displayCount += show ? 1 : -1;
  if (VideoRunning()) SDL_ShowCursor(g_displayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return g_displayCount;
}

int32_t GetCursorDisplayCount() { return g_displayCount; }

int32_t GetMouseTrails() { return 0; }

}  // namespace platform
