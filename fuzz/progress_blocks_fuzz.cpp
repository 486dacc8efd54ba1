// Feeds arbitrary bytes to the saved blocks of the action sequences, the
// action triggers (both forms) and the checkpoints (both forms), as a
// damaged or hostile save would hand them over. The first byte picks the
// reader. Nothing may crash, hang, leak or read out of bounds, and a reader
// never reads past its data.

#include <cstddef>
#include <cstdint>

#include "base/log.h"
#include "dialog/checkpoint.h"
#include "hom/play/action/hom_action_sequence.h"
#include "hom/play/action/hom_action_trigger.h"
#include "res/vfs.h"

namespace {

class Checkpoints : public checkpoint::CheckpointManager {
 public:
  int CurrentProfileIndex() const override { return 0; }
  void OnReached(checkpoint::CheckpointInfo*) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    util::Log& log = util::Log::Instance();
    log.SetHoldUntilOpen(false);
    for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  vfs::FileBuffer buffer;
  buffer.SetBorrowed(data + 1, static_cast<uint32_t>(size - 1));
  static Checkpoints checkpoints;
  switch (data[0] % 5) {
    case 0: hom::ActionSequenceManager::Instance().Read(buffer); break;
    case 1: hom::ActionTriggerManager::Instance().ReadAll(buffer); break;
    case 2: hom::ActionTriggerManager::Instance().ReadProfile(buffer, data[0] % 7); break;
    case 3: checkpoints.LoadAllProfiles(buffer); break;
    default: checkpoints.LoadProfile(buffer, data[0] % 7); break;
  }
  if (buffer.GetPosition() > buffer.GetSize()) __builtin_trap();
  return 0;
}
