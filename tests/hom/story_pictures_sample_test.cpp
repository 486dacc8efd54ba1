// The sample's story pages show what their words tell: the opening pages,
// which tell of the lamp gone dark, show the lighthouse with no light, and
// the closing pages, the lamp burning through the night, show it lit.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/gfx/image/codecs.h"
#include "platform/gfx/image/image_file.h"

#ifndef PZ_SOURCE_DATA
#error "the sample game's source folder is needed"
#endif

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The brightness (the largest channel) of a pixel of the picture, or -1
// when it cannot be read.
int Brightness(const std::string& file, uint32_t x, uint32_t y) {
  const std::string bytes = ReadFile(fs::path(PZ_SOURCE_DATA) / file);
  platform::gfx::ImageRecord picture;
  std::string why;
  if (!platform::gfx::image::ReadPng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false, &picture,
                                     &why) ||
      picture.levels.empty() || x >= picture.width || y >= picture.height)
    return -1;
  const platform::gfx::ImageRecord::Level& level = picture.levels[0];
  const uint8_t* p = level.bytes.data() + static_cast<size_t>(y) * level.pitch + static_cast<size_t>(x) * 4;
  int most = 0;
  for (int c = 0; c < 3; ++c) most = p[c] > most ? p[c] : most;
  return most;
}

TEST(StoryPicturesSample, TheDarkLampsPagesShowItDarkAndTheEndingsShowItLit) {
  // Each page of the table: its text key and its picture.
  const std::string table = ReadFile(fs::path(PZ_SOURCE_DATA) / "infos/cutscene.lua");
  ASSERT_FALSE(table.empty());
  std::map<std::string, std::string> pictures;
  const std::regex row(R"re(BGScene\s*=\s*"([^"]+)"\s*,\s*Text\s*=\s*"([^"]+)")re");
  for (auto it = std::sregex_iterator(table.begin(), table.end(), row); it != std::sregex_iterator(); ++it)
    pictures[(*it)[2]] = (*it)[1];
  // The lamp stands at 70 % across and 30 % down the screen the picture is
  // laid out for (1366 x 768, in the texture's corner); its water light
  // beneath the rock, at 80 % down.
  const uint32_t lampX = 956, lampY = 230, waterY = 614;
  for (const char* dark : {"STORY_ARRIVAL", "STORY_LAMP", "STORY_NIGHT"}) {
    ASSERT_EQ(pictures.count(dark), 1u) << dark;
    EXPECT_LT(Brightness(pictures[dark], lampX, lampY), 0x60) << dark << " over " << pictures[dark];
    EXPECT_LT(Brightness(pictures[dark], lampX, waterY), 0x40) << dark << ": no light on the water";
    EXPECT_GE(Brightness(pictures[dark], lampX, lampY), 0) << pictures[dark] << " is read";
  }
  for (const char* lit : {"STORY_ENDING", "STORY_ENDING_DAWN"}) {
    ASSERT_EQ(pictures.count(lit), 1u) << lit;
    EXPECT_GT(Brightness(pictures[lit], lampX, lampY), 0xC0) << lit << " over " << pictures[lit];
  }
}

}  // namespace
