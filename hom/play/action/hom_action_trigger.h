#pragma once
// hom::ActionTriggerManager: the primed action triggers of each profile.
// A trigger of "infos/action_triggers.lua" does nothing until an ADD_TRIGGER
// primes it for the current profile; whenever the game may have changed (a
// keyword set, a room entered or focused, FORCE_TRIGGER) a pass is asked
// for, and the room's next tick walks the primed triggers, fires those whose
// conditions hold and drops those that fired or can no longer fire. The
// primed lists are kept in the saved game.

#include <cstdint>
#include <string>
#include <vector>

#include "hom/core/hom_types.h"

namespace util {
class AbstractFile;
}
namespace vfs {
class FileBuffer;
}

namespace hom {

struct ActionTriggerInfo;

class ActionTriggerManager {
 public:
  static constexpr int kProfiles = 7;
  static constexpr uint32_t kMagic = 0x48415400;
  static constexpr uint32_t kEndMagic = 0x48414547;

  static ActionTriggerManager& Instance();

  void RequestPass(bool force);
  void Prime(const std::string& name);
  void Unprime(const std::string& name);
  void RunPass(HOMRoom* room, bool postLoadOnly, bool roomReady);
  void DumpPrimed();

  bool WriteAll(util::AbstractFile& file);
  bool ReadAll(vfs::FileBuffer& buffer);
  bool WriteProfile(util::AbstractFile& file, int profile);
  bool ReadProfile(vfs::FileBuffer& buffer, int profile);
  void ClearProfile(int profile);
  void OnProfileDeleted(int profile);
  void ClearAll();
  // The lists and the requested passes go (the framework's end).
  void Reset() {
    ClearAll();
    passCount_ = 0;
  }

  int32_t GetPassCount() const { return passCount_; }
  const std::vector<ActionTriggerInfo*>& GetList(int profile) const { return lists_[profile]; }
  // The current profile's list, or null.
  std::vector<ActionTriggerInfo*>* CurrentList();

 private:
  ActionTriggerManager() = default;
  bool WriteName(util::AbstractFile& file, const std::string& name);
  bool ReadList(vfs::FileBuffer& buffer, std::vector<ActionTriggerInfo*>& list);

  std::vector<ActionTriggerInfo*> lists_[kProfiles];
  int32_t passCount_ = 0;
  std::vector<ActionTriggerInfo*>* evaluating_ = nullptr;
  std::vector<ActionTriggerInfo*> deferredAdds_;
  std::vector<ActionTriggerInfo*> deferredRemoves_;
};

}  // namespace hom
