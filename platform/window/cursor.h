#pragma once
// Hardware pointer images: read from ".cur" and ".ani" files by our own
// readers, made into system cursors, chosen, animated and shown. The show
// state keeps a display count, as the engine's cursor code expects of the
// system.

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

// An animated cursor: its pictures and the steps that show them, each step
// a frame index and a time in jiffies (1/60 s).
struct AnimatedCursorImage {
  std::vector<CursorImage> frames;
  std::vector<uint32_t> sequence;
  std::vector<uint32_t> jiffies;
};

// Reads an ".ani" file: a RIFF "ACON" form with its "anih" header, optional
// "rate" and "seq " chunks and a "fram" list of ".cur" or ".ico" pictures.
// False with a reason on anything damaged, never a crash.
bool DecodeAnimatedCursorFile(const uint8_t* data, size_t size, AnimatedCursorImage& out, std::string& error);

// Which step of an animation shows after some time.
class CursorAnimation {
 public:
  CursorAnimation() = default;
  // Steps of the given frames and times (jiffies of at least one).
  CursorAnimation(std::vector<uint32_t> sequence, std::vector<uint32_t> jiffies);
  // Moves on by the time passed; true when another step shows now.
  bool Advance(double seconds);
  void Restart() {
    step_ = 0;
    into_ = 0.0;
  }
  size_t Step() const { return step_; }
  uint32_t Frame() const { return sequence_.empty() ? 0 : sequence_[step_]; }
  size_t StepCount() const { return sequence_.size(); }

 private:
  std::vector<uint32_t> sequence_;
  std::vector<uint32_t> jiffies_;
  double cycle_ = 0.0;  // seconds of one round
  size_t step_ = 0;
  double into_ = 0.0;  // seconds into the step
};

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
// A cursor that steps through its frames while it is current. Null when the
// video subsystem is not running; a frame the system refuses shows the arrow.
CursorHandle CreateAnimatedCursor(const AnimatedCursorImage& image);
// Advances the current cursor's animation by the time passed; nothing for a
// still cursor. Called once a frame.
void AnimateCursor(float seconds);
// The frame the current cursor shows: 0 for a still cursor or none.
int32_t GetCursorFrame();
// One shared handle per kind, made on first use; never destroy it.
CursorHandle GetSystemCursor(SystemCursor kind);
// Makes the cursor current; null selects the arrow. An animated cursor
// starts from its first step, unless it already was the current one.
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
