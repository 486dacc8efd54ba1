#include "core/tzk_thread.h"

#include <system_error>

#include "base/log.h"

namespace util {

Thread::~Thread() {
  if (!handle_.joinable()) return;
  if (handle_.get_id() == std::this_thread::get_id()) {
    // The thread is destroying its own record: it cannot wait for itself. It
    // no longer touches the record after this, so letting it go is safe.
    LOG(MSG_ERROR) << "Thread destroyed from its own routine; detaching it";
    handle_.detach();
    return;
  }
  if (GetState() == kRunning && !HasEnded()) {
    LOG(MSG_ERROR) << "Thread is still running at destruction; waiting for it to end";
  }
  handle_.join();
}

bool Thread::Start() {
  if (GetState() != kCreated) {
    LOG(MSG_ERROR) << "Thread is in an invalid state for starting!";
    return false;
  }
  // Written before the thread exists, so the routine already reads "running".
  state_.store(kRunning, std::memory_order_release);
  try {
    handle_ = std::thread(&Thread::Run, this);
  } catch (const std::system_error&) {
    LOG(MSG_ERROR) << "Unable to intialize thread!";
    state_.store(kFailed, std::memory_order_release);
    return false;
  }
  return true;
}

void Thread::Join() {
  if (handle_.joinable() && handle_.get_id() != std::this_thread::get_id()) handle_.join();
}

void Thread::Destroy(Thread* record) { delete record; }

int32_t Thread::Run(Thread* record) {
  const int32_t result = record->routine_ ? record->routine_(record) : 0;
  record->exitCode_.store(result, std::memory_order_release);
  record->ended_.store(true, std::memory_order_release);
  return result;
}

}  // namespace util
