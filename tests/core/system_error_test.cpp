/*
 * Checks that SystemError holds one pending error until Report logs it, passes it to the handler
 * if one is set, and clears it. Post comes first and Report later, so the tests look at the state
 * between the two and after a second Report.
 */
#include "core/system_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "common/log_capture.h"

namespace {

struct Handled {
  int calls = 0;
  int32_t code = 0;
  std::string name;
};
// The handler gets no context pointer, so its calls are recorded at file level and must be reset
// before a test counts them.
Handled handled;

void Handle(int32_t code, const char* name) {
  ++handled.calls;
  handled.code = code;
  handled.name = name;
}

TEST(SystemError, PendingErrorIsReportedOnceAndHandedToTheHandler) {
  util::SystemError reporter;
  testing_util::LogCapture log;
  handled = {};
  reporter.SetHandler(Handle);

  // Nothing pending: no line, no handler.
  EXPECT_FALSE(reporter.HasPending());
  EXPECT_EQ(reporter.GetPending(), util::SystemError::kNone);
  reporter.Report();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(handled.calls, 0);

  reporter.Post(7, "first");
  reporter.Post(42, "device lost");  // the later error replaces the earlier
  EXPECT_TRUE(reporter.HasPending());
  reporter.Report();
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, static_cast<uint32_t>(MSG_FATAL));
  EXPECT_TRUE(log.Contains("Error encountered : (42) device lost"));
  EXPECT_EQ(handled.calls, 1);
  EXPECT_EQ(handled.code, 42);
  EXPECT_EQ(handled.name, "device lost");

  // Reported errors do not come back on the next frame.
  EXPECT_FALSE(reporter.HasPending());
  reporter.Report();
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(handled.calls, 1);
}

TEST(SystemError, UnnamedCodesTakeTheSystemTextAndNoneClears) {
  util::SystemError reporter;
  testing_util::LogCapture log;

  reporter.Post(ENOENT);
  reporter.Report();  // no handler installed: the line alone
  // Without a name the text comes from the system, so just its beginning is compared.
  EXPECT_TRUE(log.Contains("Error encountered : (" + std::to_string(ENOENT) + ") No such file", MSG_FATAL));

  reporter.Post(3, "x");
  // Posting kNone withdraws the pending error without reporting it.
  reporter.Post(util::SystemError::kNone);
  EXPECT_FALSE(reporter.HasPending());
}

}  // namespace
