// The software renderer kept off its rasterizer threads unless the user
// gave a count, and the note that says which way it draws and who chose.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/gfx/software_rasterizer.h"

namespace platform::gfx {
namespace {

class RasterizerThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* value = std::getenv(kRasterizerThreadsVariable)) saved_ = value;
  }
  void TearDown() override { Given(saved_ ? saved_->c_str() : nullptr); }
  // The environment as the user left it: null for no count at all.
  static void Given(const char* value) {
    if (value) setenv(kRasterizerThreadsVariable, value, 1);
    else unsetenv(kRasterizerThreadsVariable);
  }
  static std::string Value() {
    const char* value = std::getenv(kRasterizerThreadsVariable);
    return value ? value : "(unset)";
  }
  static bool Says(const std::string& note, const std::string& text) { return note.find(text) != std::string::npos; }

  std::optional<std::string> saved_;
};

TEST_F(RasterizerThreads, AreTurnedOffOnlyWhereTheUserGaveNoCount) {
  struct Case {
    const char* given;
    const char* after;
  };
  for (const Case& c : {Case{nullptr, "0"}, Case{"3", "3"}, Case{"0", "0"}, Case{"", ""}}) {
    Given(c.given);
    KeepSoftwareRasterizerOnDrawingThread();
    EXPECT_EQ(Value(), c.after) << "given " << (c.given ? c.given : "no count");
  }
}

TEST_F(RasterizerThreads, TheNoteNamesTheSettingAndWhoChoseItOnlyForLlvmpipe) {
  const std::string llvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
  Given(nullptr);
  EXPECT_TRUE(Says(SoftwareRasterizerNote(llvmpipe), "with its rasterizer threads (LP_NUM_THREADS unset)"))
      << SoftwareRasterizerNote(llvmpipe);
  KeepSoftwareRasterizerOnDrawingThread();
  const std::string chosen = SoftwareRasterizerNote(llvmpipe);
  EXPECT_TRUE(Says(chosen, "without its rasterizer threads (LP_NUM_THREADS=0)")) << chosen;
  EXPECT_TRUE(Says(chosen, "fence")) << "the note says why: " << chosen;
  // A count the user sets later in the process is the user's, even after
  // the game chose once.
  for (const char* given : {"4", "1"}) {
    Given(given);
    KeepSoftwareRasterizerOnDrawingThread();
    const std::string note = SoftwareRasterizerNote(llvmpipe);
    EXPECT_TRUE(Says(note, "LP_NUM_THREADS=" + std::string(given) + " given in the environment")) << note;
  }
  for (const char* other : {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", "softpipe", ""})
    EXPECT_EQ(SoftwareRasterizerNote(other), "") << other;
}

}  // namespace
}  // namespace platform::gfx
