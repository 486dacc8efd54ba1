#pragma once
// Hardware pointer images: read from ".cur" files by our own reader, made
// into system cursors, chosen and shown. The show state keeps a display
// count, as the engine's cursor code expects of the system.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// One decoded cursor picture: rows top to bottom, each pixel 0xAARRGGBB.
struct CursorImage {
  int32_t width = 0;
  int32_t height = 0;
  int32_t hotX = 0;
  int32_t hotY = 0;
  std::vector<uint32_t> pixels;
};

// Reads a ".cur" file (the icon-directory form with hotspots). Of several
// pictures the one nearest 32 x 32 is taken. Pictures stored as 1, 4, 8, 24
// or 32 bits per pixel with their AND mask are read; a picture stored as PNG
// is not. False with a reason on anything else, never a crash.
bool DecodeCursorFile(const uint8_t* data, size_t size, CursorImage& out, std::string& error);

// An opaque system cursor; null means none.
struct CursorObject;
using CursorHandle = CursorObject*;

// The system cursors the engine names, in the order of its cursor types.
enum class SystemCursor : int32_t {
  kArrow,
  kIBeam,
  kCross,
  kHand,
  kWait,
  kNo,
  kHelp,
  kUpArrow,
  kSizeNS,
  kSizeWE,
  kSizeNWSE,
  kSizeNESW,
  kSizeAll,
};

// Null when the video subsystem is not running or refuses the picture.
CursorHandle CreateColourCursor(const CursorImage& image);
// One shared handle per kind, made on first use; never destroy it.
CursorHandle GetSystemCursor(SystemCursor kind);
// Makes the cursor current; null selects the arrow.
void SetCursor(CursorHandle cursor);
CursorHandle GetCurrentCursor();
void DestroyCursor(CursorHandle cursor);

// The display count: showing adds one, hiding takes one away, and the
// pointer is visible while the count is 0 or more. Answers the new count.
int32_t ShowCursor(bool show);
int32_t GetCursorDisplayCount();

// The system's mouse-trail length; no Linux desktop has trails.
int32_t GetMouseTrails();

}  // namespace platform
