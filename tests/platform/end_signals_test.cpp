// The ending signals: a request is noted and taken once, and the watch
// ends a program that does not take it (in a child process, since the
// watch ends the process it runs in). SIGTERM stands for all four: the
// others may come ignored from whoever started the tests.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/system/end_signals.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAnswerMilliseconds = 300;
constexpr int kForcedCode = 42;

int ForcedEnd(const char*) { return kForcedCode; }

// Runs body in a child process; its wait status (after SIGKILL when it has
// not ended within ten seconds) and how long it ran. The child starts with
// the signals as a program finds them, whatever earlier tests of this
// process (SDL among them) made of them.
int InChild(void (*body)(), double& seconds) {
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) signal(sig, SIG_DFL);
    body();
    _exit(0);
  }
  int status = -1;
  while (Clock::now() - start < std::chrono::seconds(10)) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
      return status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  seconds = 10.0;
  return -1;
}

// A program stuck for good after its signals.
[[noreturn]] void Stuck() {
  for (;;) pause();
}

// The requests are counted for the life of the process: every case runs in
// a child of its own.
TEST(EndSignals, ARequestIsTakenOnceAndEndsNothingByItself) {
  double seconds = 0.0;
  const int status = InChild(
      [] {
        platform::CatchEndSignals();
        if (platform::TakeEndRequest()) _exit(1);
        raise(SIGTERM);
        if (!platform::TakeEndRequest()) _exit(2);
        if (platform::TakeEndRequest()) _exit(3);
        raise(SIGTERM);
        raise(SIGTERM);
        if (!platform::TakeEndRequest()) _exit(4);
        if (platform::TakeEndRequest()) _exit(5);
        _exit(0);
      },
      seconds);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the check that failed";
}

TEST(EndSignals, TheWatchEndsAProgramThatDoesNotAnswer) {
  struct Case {
    const char* name;
    void (*body)();
    int code;
    double least, most;
  };
  const Case cases[] = {
      {"unanswered",
       [] {
         platform::StartEndWatch(&ForcedEnd, kAnswerMilliseconds);
         raise(SIGTERM);
         Stuck();
       },
       kForcedCode, 0.25, 5.0},
      {"a second request, at once",
       [] {
         platform::StartEndWatch(&ForcedEnd, 60000);
         raise(SIGTERM);
         raise(SIGTERM);
         Stuck();
       },
       kForcedCode, 0.0, 5.0},
      {"a second request after the first was taken",
       [] {
         platform::StartEndWatch(&ForcedEnd, kAnswerMilliseconds);
         raise(SIGTERM);
         platform::TakeEndRequest();
         std::this_thread::sleep_for(std::chrono::milliseconds(600));
         raise(SIGTERM);
         Stuck();
       },
       kForcedCode, 0.6, 5.0},
      {"answered in time, then ended in order",
       [] {
         platform::StartEndWatch(&ForcedEnd, kAnswerMilliseconds);
         raise(SIGTERM);
         std::this_thread::sleep_for(std::chrono::milliseconds(50));
         if (!platform::TakeEndRequest()) _exit(1);
         std::this_thread::sleep_for(std::chrono::milliseconds(600));
         platform::StopEndWatch();
         _exit(7);
       },
       7, 0.6, 5.0},
      {"a request before the watch started",
       [] {
         platform::CatchEndSignals();
         raise(SIGTERM);
         platform::StartEndWatch(&ForcedEnd, kAnswerMilliseconds);
         Stuck();
       },
       kForcedCode, 0.25, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double seconds = 0.0;
    const int status = InChild(c.body, seconds);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), c.code);
    EXPECT_GE(seconds, c.least);
    EXPECT_LE(seconds, c.most);
  }
}

}  // namespace
