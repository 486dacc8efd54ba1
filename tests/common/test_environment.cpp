// Linked into every test program: each run gets a save folder and a cache
// folder of its own, so test processes running side by side never share a
// save file, the single-instance lock that lives beside it, or the packs the
// game keeps in its cache.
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
      // Mesa keeps its compiled shaders in the user's cache: they stay
      // where they were, so that no test compiles them all again.
      if (!std::getenv("MESA_SHADER_CACHE_DIR")) {
        const char* cache = std::getenv("XDG_CACHE_HOME");
        const char* home = std::getenv("HOME");
        const std::string root = cache && cache[0] == '/' ? std::string(cache)
                                 : home                   ? std::string(home) + "/.cache"
                                                          : std::string();
        if (!root.empty()) setenv("MESA_SHADER_CACHE_DIR", (root + "/mesa_shader_cache").c_str(), 1);
      }
      setenv("XDG_CACHE_HOME", (folder_ + "/cache").c_str(), 1);
    }
    // Mesa's software renderer can free a frame's fence while one of its
    // rasterizer threads still signals it, which crashes a drawing test at
    // random on a busy machine: without the threads no fence is shared. A
    // value given to the run is kept. (The game's own starts make the same
    // choice; this program may link no layer that knows it.)
    setenv("LP_NUM_THREADS", "0", 0);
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
