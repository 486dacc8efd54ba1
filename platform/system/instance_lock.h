#pragma once
// One running copy of the game per save folder: a lock file held for the
// life of the process. The system drops the lock when the process ends,
// however it ends.

#include <string>

namespace platform {

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  enum class Result {
    kAcquired,
    kHeldElsewhere,  // another process (or another lock object) holds it
    kFailed,         // the file could not be opened
  };

  // Opens (creating when missing) and locks the file without waiting.
  Result Acquire(const std::string& path);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform
