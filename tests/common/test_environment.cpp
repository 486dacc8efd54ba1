// Linked into every test program: each run gets a save folder of its own, so
// test processes running side by side never share a save file or the
// single-instance lock that lives beside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class PrivateSaveFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "pz2data-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
      folder_ = pattern;
      setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    }
  }
  void TearDown() override {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }

 private:
  std::string folder_;
};

[[maybe_unused]] ::testing::Environment* const g_saveFolder =
    ::testing::AddGlobalTestEnvironment(new PrivateSaveFolder);

}  // namespace
