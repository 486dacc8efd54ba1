// Alpha masks and their cache: bit layout, recycling by exact size, the
// trimming order under the budget, ready-made masks from mask archives.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "gfx_fixture.h"
#include "gfx/alpha_mask.h"
#include "res/archive_writer.h"

namespace {

class AlphaMaskTest : public ::testing::Test {
 protected:
  void SetUp() override { gfx_test::ResetRendererState(); }
  void TearDown() override { gfx_test::ResetRendererState(); }
  AlphaMaskCache& cache_ = AlphaMaskCache::Instance();
};

TEST_F(AlphaMaskTest, BitLayoutAndSizes) {
  AlphaMask* one = cache_.AcquireMask(1, 1);
  EXPECT_EQ(one->byteCount, 1);
  AlphaMask* m = cache_.AcquireMask(3, 3);
  EXPECT_EQ(m->byteCount, 2);  // bits 9 to 15 unused
  m->SetBit(2, 2);             // bit 8: byte 1, bit 0
  EXPECT_EQ(m->bits[1], 1);
  m->SetBit(1, 0);
  EXPECT_EQ(m->bits[0], 2);
  EXPECT_TRUE(m->IsSet(2, 2));
  EXPECT_FALSE(m->IsSet(0, 0));
  EXPECT_FALSE(m->IsSet(3, 0));   // outside
  EXPECT_FALSE(m->IsSet(-1, 0));
  m->SetBit(5, 5);                 // ignored outside
  EXPECT_EQ(cache_.AcquireMask(0, 4), nullptr);
  EXPECT_EQ(cache_.AcquireMask(4, -1), nullptr);
  AlphaMaskCache::ReleaseMaskPtr(&one);
  EXPECT_EQ(one, nullptr);
  AlphaMaskCache::ReleaseMaskPtr(&m);
}

TEST_F(AlphaMaskTest, MasksAreRecycledByExactSizeAndComeBackZeroed) {
  AlphaMask* a = cache_.AcquireMask(16, 8);
  a->SetBit(3, 3);
  a->stale = true;
  cache_.ReleaseMask(a);
  EXPECT_NE(cache_.AcquireMask(8, 16), a) << "as many bits, turned round";
  AlphaMask* b = cache_.AcquireMask(16, 8);
  EXPECT_EQ(b, a);
  EXPECT_FALSE(b->IsSet(3, 3));
  EXPECT_FALSE(b->stale);
  const AlphaMaskCache::Usage u = cache_.GetUsage();
  EXPECT_EQ(u.usedCount, 2);
  EXPECT_EQ(u.usedBytes, 16 + 16);
  EXPECT_EQ(u.freeCount, 0);
}

TEST_F(AlphaMaskTest, TrimmingTakesTheLargestAndTheSmallestInTurn) {
  cache_.budget = 0;  // off while the scene is set up
  // Free masks of 10, 20, 30 and 40 bytes (80, 160, 240 and 320 pixels wide
  // and one high), plus 100 bytes in use over the budget.
  std::vector<AlphaMask*> masks;
  for (int bytes : {30, 10, 40, 20}) masks.push_back(cache_.AcquireMask(bytes * 8, 1));
  for (AlphaMask* m : masks) cache_.ReleaseMask(m);
  cache_.AcquireMask(800, 1);  // 100 bytes in use
  // 201 bytes over a budget of 130: 40 goes, then 10, then 30.
  cache_.budget = 130;
  cache_.AcquireMask(8, 1);  // 1 more byte in use: trims
  std::vector<int32_t> left;
  for (const AlphaMask* m : cache_.FreeMasks()) left.push_back(m->byteCount);
  EXPECT_EQ(left, std::vector<int32_t>({20}));
}

TEST_F(AlphaMaskTest, NoTrimmingWithFewerThanThreeFreeMasks) {
  cache_.budget = 10;
  AlphaMask* a = cache_.AcquireMask(800, 1);
  AlphaMask* b = cache_.AcquireMask(800, 1);
  cache_.ReleaseMask(a);
  cache_.ReleaseMask(b);
  cache_.AcquireMask(8, 1);
  EXPECT_EQ(cache_.FreeMasks().size(), 2u);
}

TEST_F(AlphaMaskTest, SetMaskCopiesTheWholeLastByte) {
  AlphaMask* m = cache_.AcquireMask(3, 3);  // 9 bits in 2 bytes
  const uint8_t bytes[2] = {0xFF, 0x01};
  m->SetMask(2, bytes);
  EXPECT_TRUE(m->IsSet(2, 2));  // bit 8 lives in the last byte
  testing_util::LogCapture log;
  const uint8_t longer[4] = {0, 0, 0, 0};
  m->SetMask(4, longer);
  EXPECT_TRUE(log.Contains("SetMask: Passed buffer size is not what is expected"));
  EXPECT_FALSE(m->IsSet(2, 2));
}

TEST_F(AlphaMaskTest, StaleFlagsAndClearing) {
  AlphaMask* used = cache_.AcquireMask(8, 8);
  AlphaMask* freed = cache_.AcquireMask(16, 8);
  cache_.ReleaseMask(freed);
  cache_.SetAllStale();
  EXPECT_TRUE(used->stale);
  EXPECT_FALSE(freed->stale);
  cache_.Clear(false);
  EXPECT_TRUE(cache_.FreeMasks().empty());
  EXPECT_EQ(cache_.UsedMasks().size(), 1u);
  // A mask its holder deletes leaves the cache's list.
  delete used;
  EXPECT_TRUE(cache_.UsedMasks().empty());
}

TEST_F(AlphaMaskTest, MaskArchives) {
  gfx_test::WorkingFolder folder;
  std::filesystem::create_directories("precache");
  const uint8_t right[2] = {0xAA, 0x01};
  const uint8_t wrong[3] = {0xFF, 0xFF, 0xFF};
  {
    vfs::ArchiveWriter writer;
    ASSERT_TRUE(writer.Open("precache/mask_rooms.bin"));
    ASSERT_TRUE(writer.AddUnderKey("lamp", right, 2));
    ASSERT_TRUE(writer.AddUnderKey("chair", wrong, 3));
    ASSERT_TRUE(writer.Finish());
  }
  testing_util::LogCapture log;
  cache_.ScanMaskArchives();
  EXPECT_TRUE(log.Contains("Loaded precached mask file precache/mask_rooms.bin"));
  cache_.AddMaskArchive("", "rooms");
  EXPECT_TRUE(log.Contains("Duplicate alphamaskcache bin file for folder id rooms"));
  cache_.AddMaskArchive("", "precache/mask_rooms.bin");  // a path needs a key
  EXPECT_EQ(cache_.ArchiveCount(), 1);

  DX9Surface lamp;
  lamp.Init("rooms/lamp.png");  // no such file: only the name matters here
  AlphaMask* m = cache_.AcquireMask(3, 3);
  EXPECT_TRUE(cache_.LoadPrecachedMask(m, &lamp));
  EXPECT_TRUE(m->IsSet(2, 2));
  EXPECT_TRUE(m->IsSet(1, 0));
  DX9Surface chair;
  chair.Init("rooms/chair.png");
  AlphaMask* n = cache_.AcquireMask(3, 3);
  EXPECT_FALSE(cache_.LoadPrecachedMask(n, &chair));  // size differs
  DX9Surface elsewhere;
  elsewhere.Init("hall/lamp.png");
  EXPECT_FALSE(cache_.LoadPrecachedMask(n, &elsewhere));
}

}  // namespace
