#include "core/tzk_thread.h"

#include <gtest/gtest.h>

#include <atomic>

#include "common/log_capture.h"
#include "common/wait.h"

namespace {

struct Worker {
  std::atomic<int> runs{0};
  std::atomic<bool> release{false};
  std::atomic<bool> finished{false};
};

int32_t CountRun(util::Thread* record) {
  auto* worker = static_cast<Worker*>(record->GetOwner());
  // The state reads "running" from inside the thread as well.
  if (record->GetState() != util::Thread::kRunning) return -1;
  ++worker->runs;
  return 7;
}

// Never released, it gives up after the wait limit without finishing.
int32_t WaitForRelease(util::Thread* record) {
  auto* worker = static_cast<Worker*>(record->GetOwner());
  if (!testing_util::WaitUntil([worker] { return worker->release.load(); })) return -1;
  worker->finished = true;
  return 0;
}

TEST(ThreadTest, StartRunsTheRoutineWithTheRecordAndJoinGivesItsResult) {
  Worker worker;
  util::Thread thread(&worker, &CountRun);
  EXPECT_EQ(thread.GetState(), util::Thread::kCreated);
  ASSERT_TRUE(thread.Start());
  EXPECT_EQ(thread.GetState(), util::Thread::kRunning);
  thread.Join();
  EXPECT_TRUE(thread.HasEnded());
  EXPECT_EQ(thread.GetExitCode(), 7);
  EXPECT_EQ(worker.runs, 1);
  thread.Join();  // a second join does nothing
}

TEST(ThreadTest, StartingAStartedRecordIsRefusedAndLogged) {
  testing_util::LogCapture log;
  Worker worker;
  util::Thread thread(&worker, &CountRun);
  ASSERT_TRUE(thread.Start());
  EXPECT_FALSE(thread.Start());
  EXPECT_TRUE(log.Contains("Thread is in an invalid state for starting!", MSG_ERROR));
  thread.Join();
  EXPECT_EQ(worker.runs, 1);
  EXPECT_EQ(thread.GetState(), util::Thread::kRunning);
}

// Destroying a record whose thread still runs waits for it instead of killing
// it: the routine is released only once the error has been logged, and its
// last statement still runs.
void ReleaseOnStillRunning(uint32_t, const char* text, void* context) {
  if (std::string(text).find("still running") != std::string::npos) {
    static_cast<Worker*>(context)->release = true;
  }
}

TEST(ThreadTest, DestroyOfARunningThreadLogsAndWaitsForItToEnd) {
  Worker worker;
  testing_util::LogCapture log;
  util::Log::Instance().AddListener(&ReleaseOnStillRunning, &worker);
  auto* thread = new util::Thread(&worker, &WaitForRelease);
  ASSERT_TRUE(thread->Start());
  util::Thread::Destroy(thread);
  util::Log::Instance().RemoveListener(&ReleaseOnStillRunning);
  EXPECT_TRUE(worker.finished);
  EXPECT_TRUE(log.Contains("Thread is still running at destruction", MSG_ERROR));
}

TEST(ThreadTest, DestroyOfAnUnstartedOrEndedRecordIsQuiet) {
  testing_util::LogCapture log;
  Worker worker;
  util::Thread::Destroy(new util::Thread(&worker, &CountRun));
  auto* thread = new util::Thread(&worker, &CountRun);
  ASSERT_TRUE(thread->Start());
  thread->Join();
  util::Thread::Destroy(thread);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
