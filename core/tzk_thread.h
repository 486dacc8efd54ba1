#pragma once
// The small record through which the engine starts its worker threads (the
// background loader and the loading screen's worker). The owner keeps the
// record, stops its thread and joins it before destroying the record.

#include <atomic>
#include <cstdint>
#include <thread>

namespace util {

class Thread {
 public:
  // The thread's body; it reads what it works for back from the record.
  using Routine = int32_t (*)(Thread* record);

  enum State : uint32_t {
    kCreated = 0,
    kRunning = 1,  // started
    kFailed = 4,   // could not be started
  };

  enum class Priority { kNormal, kBelowNormal, kLowest };

  Thread(void* owner, Routine routine) : owner_(owner), routine_(routine) {}
  // Joins a thread that was started and not joined yet (see Destroy).
  ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Starts the thread at once; true when it runs. A record starts at most once.
  bool Start();

  // Waits without limit until the thread has ended. Nothing for a record that
  // never started or was already joined.
  void Join();

  // Ends the record's life and frees it. A thread that still runs is not killed
  // (that cannot be done safely here): the owner was meant to stop it first, so
  // this logs an error and waits for it to end.
  static void Destroy(Thread* record);

  // The thread entry: runs the routine with the record and keeps its result as
  // the exit code.
  static int32_t Run(Thread* record);

  // The owner's priority wish for the thread. Kept only: per-thread nice
  // values on Linux cannot be raised back without privileges, and a loader
  // dropped to lowest would stay there, so the scheduler's default is used.
  void SetPriority(Priority priority) { priority_ = priority; }
  Priority GetPriority() const { return priority_; }

  void* GetOwner() const { return owner_; }
  uint32_t GetState() const { return state_.load(std::memory_order_acquire); }
  // True once the routine has returned.
  bool HasEnded() const { return ended_.load(std::memory_order_acquire); }
  // The routine's result; 0 until it has returned.
  int32_t GetExitCode() const { return exitCode_.load(std::memory_order_acquire); }

 private:
  void* owner_;
  Routine routine_;
  std::atomic<uint32_t> state_{kCreated};
  Priority priority_ = Priority::kNormal;
  std::atomic<bool> ended_{false};
  std::atomic<int32_t> exitCode_{0};
  std::thread handle_;
};

}  // namespace util
