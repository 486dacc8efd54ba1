#pragma once
// The end of a game that does not answer the request to end: a second
// ending signal, or a first one its frame loop has not taken within
// kAnswerMilliseconds, saves the record store from the watch's thread (the
// store's own atomic write: the file on disk is the old one or the new one,
// never a part) and ends the process at once, with the exit code of that
// save. Also the tests' way to hold a frame.

#include <cstdint>

// How long a request to end may wait for the frame loop.
inline constexpr int kAnswerMilliseconds = 3000;

// For the life of the entry. A forced end after the orderly end released
// the store ends with the orderly save's outcome.
class ForcedEndWatch {
 public:
  ForcedEndWatch();
  ~ForcedEndWatch();
  ForcedEndWatch(const ForcedEndWatch&) = delete;
  ForcedEndWatch& operator=(const ForcedEndWatch&) = delete;
};

// When the environment variable PZ2_TEST_HOLD_FRAME names this frame, the
// frame never ends (the tests' stuck game); otherwise nothing.
void HoldFrameWhenAsked(int32_t frame);
