#include "platform/system/end_signals.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

namespace {

// Seconds a forced end may take before SIGALRM ends the process.
constexpr unsigned kForcedEndSeconds = 5;

static_assert(std::atomic<int>::is_always_lock_free, "the handler touches atomics");

// Requests received, and the number the frame loop had received when it
// last took one.
std::atomic<int> gRequests{0};
std::atomic<int> gTaken{0};
volatile std::sig_atomic_t gPending = 0;
// The handler wakes the watch through this pipe; -1 until the watch starts.
std::atomic<int> gWakeWrite{-1};
int gWakeRead = -1;

std::mutex gWatchLock;  // starting and stopping the watch
// Never destroyed: a watch left running at exit must not end the process
// through a joinable thread's destructor.
std::thread* gWatch = nullptr;
std::atomic<bool> gStopping{false};
ForcedEnd gForcedEnd = nullptr;
int gAnswerMilliseconds = 3000;

extern "C" void OnEndSignal(int) {
  const int saved = errno;
  // Counted before it can be taken, so a taken request is always counted.
  gRequests.fetch_add(1);
  gPending = 1;
  const int fd = gWakeWrite.load();
  if (fd >= 0) {
    const char byte = 1;
    // A full pipe already holds a wake-up: the byte may go.
    [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
  }
  errno = saved;
}

void Drain() {
  char bytes[64];
  while (read(gWakeRead, bytes, sizeof(bytes)) > 0) {
  }
}

// Ends the process, unless the program is already returning from main
// (it then ends by itself, and StopEndWatch waits for this thread).
void Force(const char* why) {
  if (gStopping.load()) return;
  struct sigaction alarmAction {};
  sigaction(SIGALRM, nullptr, &alarmAction);
  if (alarmAction.sa_handler == SIG_DFL) alarm(kForcedEndSeconds);
  const int code = gForcedEnd ? gForcedEnd(why) : 0;
  _exit(code);
}

void Watch() {
  using Clock = std::chrono::steady_clock;
  bool waiting = false;  // for the first request to be taken
  Clock::time_point deadline;
  const std::string unanswered =
      "the request to end was not answered within " + std::to_string(gAnswerMilliseconds) + " ms";
  for (;;) {
    int timeout = -1;
    if (waiting) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      timeout = left > 0 ? static_cast<int>(left) : 0;
    }
    pollfd wake{gWakeRead, POLLIN, 0};
    poll(&wake, 1, timeout);
    Drain();
    if (gStopping.load()) return;
    const int requests = gRequests.load();
    if (requests >= 2) {
      Force("a second request to end came");
      return;
    }
    if (requests == 1 && gTaken.load() == 0) {
      if (!waiting) {
        waiting = true;
        deadline = Clock::now() + std::chrono::milliseconds(gAnswerMilliseconds);
      } else if (Clock::now() >= deadline) {
        Force(unanswered.c_str());
        return;
      }
    } else {
      waiting = false;
    }
  }
}

}  // namespace

void CatchEndSignals() {
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    struct sigaction old {};
    // A signal someone chose to ignore (nohup) or to handle stays theirs;
    // one caught already stays caught.
    if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
  }
}

bool TakeEndRequest() {
  if (!gPending) return false;
  gPending = 0;
  gTaken.store(gRequests.load());
  return true;
}

bool StartEndWatch(ForcedEnd forcedEnd, int answerMilliseconds) {
  CatchEndSignals();
  std::lock_guard<std::mutex> lock(gWatchLock);
  if (gWatch) return true;
  gForcedEnd = forcedEnd;
  gAnswerMilliseconds = answerMilliseconds > 0 ? answerMilliseconds : 0;
  if (gWakeRead < 0) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    gWakeRead = fds[0];
    // The pipe stays open to the end: a handler may still write to it.
    gWakeWrite.store(fds[1]);
  }
  gStopping.store(false);
  try {
    gWatch = new std::thread(Watch);
  } catch (...) {
    return false;
  }
  // A request that came before the watch: look at it now.
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(gWakeWrite.load(), &byte, 1);
  return true;
}

void StopEndWatch() {
  std::lock_guard<std::mutex> lock(gWatchLock);
  if (!gWatch) return;
  gStopping.store(true);
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(gWakeWrite.load(), &byte, 1);
  // A forced end already running ends the process before this returns.
  gWatch->join();
  delete gWatch;
  gWatch = nullptr;
}

}  // namespace platform
