#pragma once
// A call that might never end, tried first in a child process with a time
// limit: a test of a bound then fails at the limit instead of holding the
// whole run, and runs the call in its own process only once it is known to
// end.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace testing_util {

inline ::testing::AssertionResult EndsWithin(const std::function<void()>& call,
                                             std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return ::testing::AssertionFailure() << "no child process to try the call in";
  if (pid == 0) {
    call();
    _exit(0);
  }
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() >= end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return ::testing::AssertionFailure() << "the call did not end within " << limit.count() << " ms";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return ::testing::AssertionFailure() << "the call ended abnormally (status " << status << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace testing_util
