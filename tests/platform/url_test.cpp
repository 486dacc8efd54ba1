/*
 * Checks which addresses may leave the game and how they reach xdg-open. The UrlTest cases swap
 * the launcher for one that records its argument lists, so nothing is started; UrlSpawn puts the
 * real launcher back and lets it run a small script found through PATH. The launcher is state
 * shared by the whole process, so the fixture resets it after each test.
 */
#include "platform/system/url.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "common/temp_dir.h"

namespace {

class UrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda holds this fixture's address, so TearDown must take it out before the fixture is
    // destroyed.
    platform::SetUrlLauncherForTest([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
  }
  void TearDown() override { platform::SetUrlLauncherForTest(nullptr); }
  std::vector<std::vector<std::string>> launched;
};

TEST_F(UrlTest, RefusesEverythingButPlainWebAddresses) {
  const char* refused[] = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "; rm -rf ~",
      "http://example.com/; rm -rf ~",
      "https://",
      "http:///path",
      "ftp://example.com/",
      "-help",
      "mailto:someone@example.com",
      "https://example.com/a\nb",
      "https://example.com/\"x\"",
      "http://example.com/$(touch x)`",
      "xdg-open https://example.com",
      " https://example.com",
  };
  for (const char* address : refused) {
    EXPECT_FALSE(platform::IsOpenableUrl(address)) << address;
    EXPECT_EQ(platform::OpenUrl(address), platform::UrlResult::kRefused) << address;
  }
  // The form of this address is acceptable, so its length of 3020 characters is what gets it
  // refused.
  EXPECT_FALSE(platform::IsOpenableUrl("https://example.com/" + std::string(3000, 'a')));
  EXPECT_TRUE(launched.empty());
}

TEST_F(UrlTest, HandsAWebAddressToTheLauncherAsOneArgument) {
  const char* accepted[] = {"http://example.com", "HTTPS://Example.com/path?q=1&r=2#top",
                            "https://example.com/a;b"};
  for (const char* address : accepted) {
    launched.clear();
    EXPECT_EQ(platform::OpenUrl(address), platform::UrlResult::kOpened) << address;
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", address}));
  }
}

TEST_F(UrlTest, ALauncherThatCannotStartIsReported) {
  platform::SetUrlLauncherForTest([](const std::vector<std::string>&) { return false; });
  EXPECT_EQ(platform::OpenUrl("https://example.com"), platform::UrlResult::kFailed);
}

// The real launcher finds xdg-open on the search path and gives it the
// address untouched: no shell ever reads it.
TEST(UrlSpawn, RunsXdgOpenWithoutAShell) {
  platform::SetUrlLauncherForTest(nullptr);
  testing_util::TempDir dir;
  const std::string out = dir / "args.txt";
  // The script records its argument count and first argument, so an address split into several
  // words would show up as a count other than 1.
  const std::string script = dir.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + out + "'\n");
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath ? oldPath : "";
  setenv("PATH", (dir.Path() + "/bin:" + saved).c_str(), 1);

  // A shell would end the command at the semicolon and turn ${IFS} into white space, running touch
  // and creating the file that the last check looks for.
  const std::string address = "https://example.com/x;touch${IFS}" + dir.Path() + "/pwned";
  EXPECT_EQ(platform::OpenUrl(address), platform::UrlResult::kOpened);
  setenv("PATH", saved.c_str(), 1);

  std::string got;
  // The script may still be running when OpenUrl returns, so its output is polled up to 500 times,
  // 10 ms apart, or about 5 seconds.
  for (int i = 0; i < 500 && got.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    got = testing_util::TempDir::Read(out);
  }
  EXPECT_EQ(got, "1|" + address);
  EXPECT_NE(access((dir / "pwned").c_str(), F_OK), 0);
}

}  // namespace
