#include "game/app/pz2_forced_end.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "base/log.h"
#include "core/string_util.h"
#include "game/app/pz2_entry.h"
#include "game/app/pz2_game_rms.h"
#include "platform/system/end_signals.h"
#include "res/game_rms.h"

namespace {

// How long the forced end waits for a save the game itself is writing.
constexpr std::chrono::milliseconds kSaveWait{2000};

int ForcedEnd(const char* why) {
  LOG(MSG_WARNING) << "Ending the game at once: " << why;
  // The game may be stuck anywhere but in a save: the store is written as
  // it stands.
  bool failed = false;
  switch (GameRMS::SaveInstanceWithin(kSaveWait)) {
    case GameRMS::ForcedSave::kSaved:
      break;
    case GameRMS::ForcedSave::kNotSaved:
      failed = true;
      LOG(MSG_ERROR) << "The record store could not be saved before the end";
      break;
    case GameRMS::ForcedSave::kNoStore:
      // Released by the orderly end (which saved it), or never loaded.
      failed = PZ2GameRMS::LastSaveFailed();
      break;
  }
  // The save's own record names the file and the reason, when the save ran.
  const std::string& failure = PZ2GameRMS::LastSaveFailure();
  const std::string saved = !failed ? std::string()
                            : failure.empty() ? std::string("; it could not be saved")
                                              : "; it could not be saved (" + failure + ")";
  std::fprintf(stderr, "pz2: the game was ended at once (%s)%s\n", why, saved.c_str());
  std::fflush(stderr);
  return failed ? kExitSaveFailed : kExitOk;
}

}  // namespace

ForcedEndWatch::ForcedEndWatch() {
  if (!platform::StartEndWatch(&ForcedEnd, kAnswerMilliseconds))
    LOG(MSG_WARNING) << "The ending signals are caught, but a game that does not answer them cannot be ended";
}

ForcedEndWatch::~ForcedEndWatch() { platform::StopEndWatch(); }

void HoldFrameWhenAsked(int32_t frame) {
  static const int32_t held = [] {
    const char* value = std::getenv("PZ2_TEST_HOLD_FRAME");
    return value && util::IsNumber(value) ? util::ReadInt(value) : -1;
  }();
  if (frame != held) return;
  LOG(MSG_WARNING) << "Frame " << frame << " is held (PZ2_TEST_HOLD_FRAME)";
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}
