/*
 * Checks the system services against the real file system and a captured log. The fixture points
 * the data home into a temporary folder before a test body runs and puts the old value back
 * afterwards, so the save folders are created there. The last test uses no fixture and needs that
 * no window handler exists, since the message box then ends as a log line.
 */
#include "app/system_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/window_handler.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "platform/system/folders.h"
#include "platform/window/scripted_window.h"

namespace {

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Points XDG_DATA_HOME at a fresh folder for the life of the test.
class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied before setenv, which may invalidate the pointer getenv gave. An unset variable leaves
    // saved empty, and teardown then unsets it again.
    if (const char* old = std::getenv("XDG_DATA_HOME")) saved = old;
    setenv("XDG_DATA_HOME", (home.Path() + "/share").c_str(), 1);
  }
  void TearDown() override {
    if (saved) setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
  }
  testing_util::TempDir home;
  std::optional<std::string> saved;
  testing_util::LogCapture log;
};

TEST_F(SaveFolderTest, CreatesEachPartUnderTheDataHome) {
  EXPECT_EQ(GetSaveFolderPath(""), home.Path() + "/share/Quarrow/");
  EXPECT_TRUE(IsFolder(home.Path() + "/share/Quarrow"));

  const std::string path = GetSaveFolderPath("One\\Two/Three");
  EXPECT_EQ(path, home.Path() + "/share/Quarrow/One/Two/Three/");
  EXPECT_TRUE(IsFolder(path));
  // Asking again finds them in place.
  EXPECT_EQ(GetSaveFolderPath("One\\Two/Three"), path);
  // Leading, doubled and trailing separators add no empty parts, and a backslash counts as a
  // separator.
  EXPECT_EQ(GetSaveFolderPath("/One//Two\\"), home.Path() + "/share/Quarrow/One/Two/");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveFolderTest, AFileInTheWayGivesAnEmptyPath) {
  home.Write("share/Quarrow/Game", "a file, not a folder");
  EXPECT_EQ(GetSaveFolderPath("Game/SE"), "");
  // The part that fails is Game, so the message stops there and does not reach SE.
  EXPECT_TRUE(log.Contains("Unable to create path for savegame: " + home.Path() + "/share/Quarrow/Game/", MSG_ERROR));
  EXPECT_FALSE(log.Contains("Unable to create path", MSG_FATAL)) << "the game goes on without the folder";
}

TEST(SystemServices, SmallServices) {
  testing_util::LogCapture log;
  EXPECT_FALSE(FormatSystemError(ENOENT).empty());
  EXPECT_EQ(FormatSystemError(987654), "");

  ASSERT_EQ(WindowHandler::Current(), nullptr);
  ShowMessageBox(u"Caption", u"Text \u00e9");
  // The caption and text are UTF-16 and the log is UTF-8: U+00E9 becomes the bytes C3 A9.
  EXPECT_TRUE(log.Contains("Message box: Caption: Text \xC3\xA9", MSG_WARNING));

  platform::ScriptedWindow window;
  EXPECT_FALSE(IsWindowMinimised(nullptr));
  EXPECT_FALSE(IsWindowMinimised(&window));
  window.minimised = true;
  EXPECT_TRUE(IsWindowMinimised(&window));

  KeepAwake(255);  // nothing to see without a display; it must not fail

  std::string used;
  EXPECT_FALSE(SetDesktopWallpaper("/abs/wall.png", used));
  EXPECT_EQ(used, "/abs/wall.png");
}

}  // namespace
