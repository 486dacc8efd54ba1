/*
 * Runs the desktop services against the real process: environment variables steer the data folder
 * and the language, and temporary folders hold the lock files. The environment belongs to the
 * whole process, so the tests change it through EnvVar objects, which put the old values back when
 * their scope ends. Two lock objects in one process play the rivals for a file.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/temp_dir.h"
#include "platform/system/folders.h"
#include "platform/system/instance_lock.h"
#include "platform/system/os_services.h"

namespace {

// Sets an environment variable for the life of the object.
class EnvVar {
 public:
  // The old value is copied before setenv runs, because the pointer from getenv may not survive
  // the change. A null value removes the variable, which is not the same as setting it to an empty
  // string.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvVar() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Kept as a bare pointer, so the name must outlive the object; the string literals passed here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserDataFolder, FollowsTheBaseDirectoryRules) {
  EnvVar home("HOME", "/home/someone");
  {
    EnvVar xdg("XDG_DATA_HOME", "/data/here/");
    EXPECT_EQ(platform::UserDataFolder(), "/data/here");
  }
  {
    // A relative value is invalid and ignored.
    EnvVar xdg("XDG_DATA_HOME", "relative/share");
    EXPECT_EQ(platform::UserDataFolder(), "/home/someone/.local/share");
  }
  {
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(platform::UserDataFolder(), "/home/someone/.local/share");
    platform::SetUserDataFolderOverride("/tmp/override");
    EXPECT_EQ(platform::UserDataFolder(), "/tmp/override");
    // An empty override takes the override away, so the environment decides again.
    platform::SetUserDataFolderOverride("");
    EXPECT_EQ(platform::UserDataFolder(), "/home/someone/.local/share");
  }
}

TEST(UserLanguage, TakesTheFirstVariableSet) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* code;
  };
  // An empty value counts as unset: in the last row the empty LC_MESSAGES is passed over and pt_BR
  // in LANG gives pt. The C and POSIX locales give an empty code.
  const Case cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "de"},
      {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr"},
      {"sv_SE", "fr_FR.UTF-8", "de_DE.UTF-8", "sv"},
      {nullptr, nullptr, "C", ""},
      {nullptr, nullptr, "POSIX", ""},
      {nullptr, nullptr, "C.UTF-8", ""},
      {nullptr, nullptr, nullptr, ""},
      {nullptr, "", "pt_BR", "pt"},
  };
  for (const Case& c : cases) {
    EnvVar all("LC_ALL", c.all);
    EnvVar messages("LC_MESSAGES", c.messages);
    EnvVar lang("LANG", c.lang);
    EXPECT_EQ(platform::UserLanguageCode(), c.code) << (c.lang ? c.lang : "(none)");
  }
}

TEST(SystemErrorText, KnownAndUnknownCodes) {
  EXPECT_FALSE(platform::SystemErrorText(ENOENT).empty());
  EXPECT_EQ(platform::SystemErrorText(987654), "");
}

TEST(MessageBox, ShowsNothingWithoutAWindow) {
  EXPECT_FALSE(platform::ShowMessageBox("caption", "text", nullptr, false));
}

TEST(InstanceLock, OneHolderPerFile) {
  testing_util::TempDir dir;
  const std::string path = dir / "instance.lock";
  platform::InstanceLock first;
  platform::InstanceLock second;
  EXPECT_EQ(first.Acquire(path), platform::InstanceLock::Result::kAcquired);
  EXPECT_EQ(second.Acquire(path), platform::InstanceLock::Result::kHeldElsewhere);
  // A refused attempt leaves the object reusable, so it can take the lock once the holder lets go.
  EXPECT_FALSE(second.IsHeld());
  first.Release();
  EXPECT_EQ(second.Acquire(path), platform::InstanceLock::Result::kAcquired);

  // Another save folder is another lock.
  testing_util::TempDir other;
  platform::InstanceLock third;
  EXPECT_EQ(third.Acquire(other / "instance.lock"), platform::InstanceLock::Result::kAcquired);

  platform::InstanceLock nowhere;
  EXPECT_EQ(nowhere.Acquire(dir / "missing/folder/instance.lock"), platform::InstanceLock::Result::kFailed);
}

}  // namespace
