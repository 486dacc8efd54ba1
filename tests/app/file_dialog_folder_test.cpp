// The file dialog's folder as the disk spells it: the editors name their
// folders as a case-blind file system takes them ("Puzzle" for the data's
// "puzzle"), so each part is matched without regard to case when it does
// not exist as written; a part found in no case stays as written.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/file_dialog_path.h"
#include "common/temp_dir.h"

namespace {

TEST(DialogFolderCase, EachPartIsMatchedWithoutRegardToCaseWhenAbsentAsWritten) {
  testing_util::TempDir root;
  std::filesystem::create_directories(root.Path() + "/puzzle/Boards");
  std::filesystem::create_directories(root.Path() + "/layouts");
  struct Case {
    const char* asked;
    const char* found;
  };
  const Case cases[] = {
      {"Puzzle", "puzzle"},
      {"PUZZLE/boards", "puzzle/Boards"},
      {"puzzle/Boards", "puzzle/Boards"},
      {"layouts", "layouts"},
      {"Puzzle/missing", "puzzle/missing"},
      {"Nowhere", "Nowhere"},
      {".", "."},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(app::ResolveFolderCase(c.asked, root.Path()), c.found) << c.asked;
  // An absolute folder is resolved from the root of the disk.
  EXPECT_EQ(app::ResolveFolderCase(root.Path() + "/PUZZLE"), root.Path() + "/puzzle");
}

}  // namespace
