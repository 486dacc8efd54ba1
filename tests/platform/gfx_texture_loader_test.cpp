// Textures from image files and back, on the recording device: the file's
// pixels land in the texture, requests adapt to the device, surface copies
// filter, and saved files read back.

#include <gtest/gtest.h>

#include <cstring>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "platform/gfx/recording_device.h"
#include "platform/gfx/texture_loader.h"

namespace platform::gfx {
namespace {

// Builds image files in memory, loads them on a recording device and compares the texels with the
// source pixels. Files are encoded from tightly packed 32-bit rows, and texels are read back
// through read-only locks of level 0. Other tests change the adapter's caps before creating a
// device, to see how size and format adapt. The last ones filter between surfaces and send a
// texture out to files and back through the decoder. Failed loads must leave the output pointer
// null and failed file work must leave a log line.
std::vector<uint8_t> Png(uint32_t w, uint32_t h, const std::vector<uint32_t>& pixels, bool alpha) {
  std::vector<uint8_t> file;
  EncodePng(pixels.data(), w, h, w * 4, alpha, &file);
  return file;
}

// Works for formats of four bytes per texel, as the column is scaled by 4; compressed or 16-bit
// textures cannot be read this way. The texture must not be locked on entry, because a second lock
// is refused.
uint32_t TexelOf(Texture& t, uint32_t x, uint32_t y) {
  LockedRect locked;
  EXPECT_EQ(kOk, t.LockRect(0, &locked, nullptr, kLockReadOnly));
  uint32_t v;
  std::memcpy(&v, static_cast<uint8_t*>(locked.bits) + y * locked.pitch + x * 4, 4);
  t.UnlockRect(0);
  return v;
}

TEST(TextureLoaderTest, FileBecomesTextureOfItsFormat) {
  auto device = CreateRecordingDevice();
  // Rows follow one another, so texel (2, 1) is element 1 * 3 + 2 = 5. Alpha of 0x80 and 0x00 is
  // included to show that it passes through the file.
  std::vector<uint32_t> pixels = {0x80FF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x00FFFFFFu, 0xFF123456u, 0xFF654321u};
  const auto png = Png(3, 2, pixels, true);
  ImageInfo info;
  TexturePtr texture;
  // The default values take width and height from the file, and the unknown format takes the
  // file's own.
  ASSERT_EQ(kOk, CreateTextureFromFileInMemoryEx(*device, png.data(), png.size(), kDefaultValue, kDefaultValue, 1,
                                                 0, Format::kUnknown, Pool::kManaged, kFilterCopyNone,
                                                 kFilterCopyNone, 0, &info, &texture));
  EXPECT_EQ(3u, info.width);
  EXPECT_EQ(2u, info.height);
  EXPECT_EQ(Format::kA8R8G8B8, info.format);
  EXPECT_EQ(ImageFileFormat::kPng, info.fileFormat);
  SurfaceDesc desc;
  texture->GetLevelDesc(0, &desc);
  EXPECT_EQ(3u, desc.width);  // no rounding to powers of two
  EXPECT_EQ(Format::kA8R8G8B8, desc.format);
  EXPECT_EQ(Pool::kManaged, desc.pool);
  EXPECT_EQ(0x80FF0000u, TexelOf(*texture, 0, 0));
  EXPECT_EQ(0xFF654321u, TexelOf(*texture, 2, 1));

  // An explicit square size resamples with the point filter.
  ASSERT_EQ(kOk, CreateTextureFromFileInMemoryEx(*device, png.data(), png.size(), 6, 6, 1, 0, Format::kUnknown,
                                                 Pool::kManaged, kFilterCopyPoint, kFilterCopyNone, 0, &info,
                                                 &texture));
  texture->GetLevelDesc(0, &desc);
  EXPECT_EQ(6u, desc.width);
  EXPECT_EQ(3u, info.width);  // the info tells the file's size
  // Texel centres map back to the 3x2 file. Column 1 gives 1.5 * 3 / 6 = 0.75 and row 2 gives 2.5
  // * 2 / 6 = 0.83, so pixel (0, 0). Texel (5, 5) gives 2.75 and 1.83, so pixel (2, 1).
  EXPECT_EQ(0x80FF0000u, TexelOf(*texture, 1, 2));
  EXPECT_EQ(0xFF654321u, TexelOf(*texture, 5, 5));

  // Damaged bytes: invalid data and a log line, no texture.
  testing_util::LogCapture log;
  // A PNG's signature and header chunk take 33 bytes, so 30 bytes end before the header is
  // complete.
  std::vector<uint8_t> cut(png.begin(), png.begin() + 30);
  EXPECT_EQ(kErrInvalidData,
            CreateTextureFromFileInMemoryEx(*device, cut.data(), cut.size(), kDefaultValue, kDefaultValue, 1, 0,
                                            Format::kUnknown, Pool::kManaged, 1, 1, 0, &info, &texture));
  // The pointer held the 6x6 texture before this call, so a failing load clears its output instead
  // of leaving the old texture there.
  EXPECT_EQ(nullptr, texture);
  EXPECT_TRUE(log.Contains("Unable to read image"));
}

TEST(TextureLoaderTest, ADecodedImageMakesTheTextureItsFileMakesAndNoLevelIsReadBackFirst) {
  auto device = CreateRecordingDevice();
  std::vector<uint32_t> pixels(8 * 4);
  // Alpha rises by 8 per pixel, from 0 to 248 at pixel 31, so no two pixels are equal and the
  // multiplication stays within 32 bits. A swapped row or column would show.
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = 0x01000000u * static_cast<uint32_t>(i * 8) + 0x00102030u * (i % 3);
  const auto png = Png(8, 4, pixels, true);
  ImageInfo fromFile, fromImage;
  TexturePtr a, b;
  device->ClearRecord();
  ASSERT_EQ(kOk, CreateTextureFromFileInMemoryEx(*device, png.data(), png.size(), kDefaultValue, kDefaultValue, 1, 0,
                                                 Format::kUnknown, Pool::kManaged, kFilterCopyNone, kFilterCopyNone, 0,
                                                 &fromFile, &a));
  ImageRecord record;
  // The same bytes are decoded here and the same arguments passed on, so a difference between the
  // two textures could come only from the route taken.
  ASSERT_TRUE(DecodeImage(png.data(), png.size(), &record));
  ASSERT_EQ(kOk, CreateTextureFromImageEx(*device, record, kDefaultValue, kDefaultValue, 1, 0, Format::kUnknown,
                                          Pool::kManaged, kFilterCopyNone, kFilterCopyNone, 0, &fromImage, &b));
  EXPECT_EQ(fromFile.width, fromImage.width);
  EXPECT_EQ(fromFile.format, fromImage.format);
  EXPECT_EQ(fromFile.fileFormat, fromImage.fileFormat);
  for (uint32_t y = 0; y < 4; ++y)
    for (uint32_t x = 0; x < 8; ++x) EXPECT_EQ(TexelOf(*a, x, y), TexelOf(*b, x, y)) << x << "," << y;
  // The loader writes whole levels: it locks them without keeping what they
  // held, so a device need not read a new texture back before filling it.
  int fills = 0;
  // Picks the locks that could write to either texture. The many locks made by TexelOf above are
  // in the record as well, and the read-only flag keeps them out.
  for (const RecordedCall& c : device->Calls())
    if (c.kind == CallKind::kLock && (c.object == device->IdOf(a.get()) || c.object == device->IdOf(b.get())) &&
        !(c.b & kLockReadOnly)) {
      ++fills;
      EXPECT_TRUE(c.b & kLockDiscard);
    }
  // One fill for each texture, as both were created with a single level.
  EXPECT_EQ(fills, 2);
  // A record without pixels makes no texture.
  EXPECT_EQ(kErrInvalidData,
            CreateTextureFromImageEx(*device, ImageRecord{}, kDefaultValue, kDefaultValue, 1, 0, Format::kUnknown,
                                     Pool::kManaged, kFilterCopyNone, kFilterCopyNone, 0, &fromImage, &b));
  // As with a damaged file, the texture held from the earlier success is dropped.
  EXPECT_EQ(nullptr, b);
}

TEST(TextureLoaderTest, CompressedFilesStayCompressedOnlyWhereTheDeviceDrawsThem) {
  // A 4x4 DXT1 DDS, one block.
  std::vector<uint8_t> dds = {'D', 'D', 'S', ' '};
  // Appends a 32-bit value lowest byte first, as the file format stores it: 124 becomes 7C 00 00
  // 00.
  auto put = [&dds](uint32_t v) {
    for (int i = 0; i < 4; ++i) dds.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  put(124);
  put(0x1007);
  put(4);
  put(4);
  for (int i = 0; i < 14; ++i) put(0);
  put(32);
  put(0x4);
  put(0x31545844);
  for (int i = 0; i < 5; ++i) put(0);
  put(0x1000);
  for (int i = 0; i < 4; ++i) put(0);
  for (uint8_t b : {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00}) dds.push_back(b);
  // Guards the hand-written layout: 4 signature bytes, 31 values of 4 bytes, which is 124, and one
  // 8-byte block. A loop count changed above would shift every later field.
  ASSERT_EQ(136u, dds.size());

  auto capable = CreateRecordingDevice();
  TexturePtr texture;
  ImageInfo info;
  ASSERT_EQ(kOk, CreateTextureFromFileInMemoryEx(*capable, dds.data(), dds.size(), kDefaultValue, kDefaultValue, 1,
                                                 0, Format::kUnknown, Pool::kManaged, 1, 1, 0, &info, &texture));
  SurfaceDesc desc;
  texture->GetLevelDesc(0, &desc);
  EXPECT_EQ(Format::kDxt1, desc.format);
  EXPECT_EQ(Format::kDxt1, info.format);

  RecordingSystemConfig config;
  RecordingAdapter adapter;
  adapter.caps = RecordingCapableCaps();
  // The adapter keeps its other abilities and loses just this one, so the change of format below
  // comes from it.
  adapter.caps.compressedDxt = false;
  config.adapters = {adapter};
  auto plain = CreateRecordingDevice(PresentParameters{64, 64}, config);
  ASSERT_EQ(kOk, CreateTextureFromFileInMemoryEx(*plain, dds.data(), dds.size(), kDefaultValue, kDefaultValue, 1, 0,
                                                 Format::kUnknown, Pool::kManaged, 1, 1, 0, &info, &texture));
  texture->GetLevelDesc(0, &desc);
  EXPECT_EQ(Format::kA8R8G8B8, desc.format);
  EXPECT_EQ(Format::kDxt1, info.format);  // still what the file held
  // TexelOf can be used on this texture because the block was unpacked to 32 bits; the one on the
  // capable device is still compressed.
  EXPECT_EQ(0xFFFF0000u, TexelOf(*texture, 3, 3));
}

TEST(TextureLoaderTest, RequirementsFollowTheDevice) {
  // The first three fields are device limits, the next four the request, and the rest the adapted
  // request.
  struct Case {
    bool pow2, square;
    uint32_t max;
    uint32_t usage;
    Format format;
    uint32_t w, h;
    uint32_t want_w, want_h;
    Format want_format;
  };
  // Powers of two round up: 300 to 512 and 200 to 256. Square-only takes the larger side for both.
  // The limit cuts 2048 to 1024 and leaves the height of 100 alone. As render targets, 24-bit and
  // alpha-only formats are replaced by 32-bit ones, while 16-bit 5-6-5 is kept.
  const Case cases[] = {
      {false, false, 8192, 0, Format::kA8R8G8B8, 300, 200, 300, 200, Format::kA8R8G8B8},
      {true, false, 8192, 0, Format::kA8R8G8B8, 300, 200, 512, 256, Format::kA8R8G8B8},
      {false, true, 8192, 0, Format::kX8R8G8B8, 300, 200, 300, 300, Format::kX8R8G8B8},
      {false, false, 1024, 0, Format::kA8R8G8B8, 2048, 100, 1024, 100, Format::kA8R8G8B8},
      {false, false, 8192, kUsageRenderTarget, Format::kR8G8B8, 64, 64, 64, 64, Format::kX8R8G8B8},
      {false, false, 8192, kUsageRenderTarget, Format::kA8, 64, 64, 64, 64, Format::kA8R8G8B8},
      {false, false, 8192, kUsageRenderTarget, Format::kR5G6B5, 64, 64, 64, 64, Format::kR5G6B5},
  };
  for (const Case& c : cases) {
    // The caps enter through the configuration a device is created with, so each row needs a
    // device of its own.
    RecordingSystemConfig config;
    RecordingAdapter adapter;
    adapter.caps = RecordingCapableCaps();
    adapter.caps.texturePow2 = c.pow2;
    adapter.caps.textureSquareOnly = c.square;
    adapter.caps.maxTextureWidth = adapter.caps.maxTextureHeight = c.max;
    config.adapters = {adapter};
    auto device = CreateRecordingDevice(PresentParameters{64, 64}, config);
    // The check rewrites its arguments in place, so it gets copies and the row keeps the request
    // for the failure messages.
    uint32_t w = c.w, h = c.h, levels = 1;
    Format f = c.format;
    ASSERT_EQ(kOk, CheckTextureRequirements(*device, &w, &h, &levels, c.usage, &f, Pool::kDefault));
    EXPECT_EQ(c.want_w, w) << c.w << "x" << c.h;
    EXPECT_EQ(c.want_h, h) << c.w << "x" << c.h;
    EXPECT_EQ(c.want_format, f);
  }
}

TEST(TextureLoaderTest, SurfaceCopyHalvesWithBoxFilterAndDecodesBlocks) {
  auto device = CreateRecordingDevice();
  SurfacePtr source, half;
  ASSERT_EQ(kOk, device->CreateOffscreenPlainSurface(4, 2, Format::kX8R8G8B8, Pool::kDefault, &source));
  ASSERT_EQ(kOk, device->CreateOffscreenPlainSurface(2, 1, Format::kA8R8G8B8, Pool::kDefault, &half));
  LockedRect locked;
  source->LockRect(&locked, nullptr, 0);
  // Each 2x2 group becomes one pixel, and the groups span both rows: the left one is elements 0,
  // 1, 4 and 5, the right one 2, 3, 6 and 7.
  const uint32_t px[8] = {0x000000, 0x0000FF, 0xFF0000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF0000, 0x000000};
  for (int y = 0; y < 2; ++y) std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch, px + 4 * y, 16);
  source->UnlockRect();
  ASSERT_EQ(kOk, LoadSurfaceFromSurface(*half, nullptr, *source, nullptr, kFilterCopyBox, 0));
  std::vector<uint32_t> out;
  ASSERT_EQ(kOk, ReadSurfaceArgb(*half, &out, nullptr, nullptr));
  // Green is 255 / 4 = 63.75, rounded to 0x40, and blue is 510 / 4 = 127.5, rounded up to 0x80.
  EXPECT_EQ(0xFF004080u, out[0]);  // X8 reads alpha 0xFF; (0+0+0+0, 0+0+FF+0, 0+FF+0+FF) / 4
  EXPECT_EQ(0xFFBF0000u, out[1]);  // (3 x FF + 0) / 4, rounded
}

TEST(TextureLoaderTest, SavedFilesReadBack) {
  auto device = CreateRecordingDevice();
  TexturePtr texture;
  ASSERT_EQ(kOk, device->CreateTexture(2, 2, 1, 0, Format::kA8R8G8B8, Pool::kManaged, &texture));
  LockedRect locked;
  texture->LockRect(0, &locked, nullptr, 0);
  const uint32_t px[4] = {0x10203040u, 0xFFFF0000u, 0x8000FF00u, 0xFF0000FFu};
  for (int y = 0; y < 2; ++y) std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch, px + 2 * y, 8);
  texture->UnlockRect(0);
  testing_util::TempDir dir;
  for (ImageFileFormat f : {ImageFileFormat::kPng, ImageFileFormat::kTga, ImageFileFormat::kBmp,
                            ImageFileFormat::kDds}) {
    // The name has no extension, so the format must come from the argument when saving and from
    // the bytes when decoding.
    const std::string path = dir.Path() + "/shot" + std::to_string(static_cast<int>(f));
    ASSERT_EQ(kOk, SaveTextureToFile(path, f, *texture));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, file);
    // Ample for a 2x2 picture in these formats; the buffer is then cut to the bytes really read,
    // so the decoder sees the true file length.
    std::vector<uint8_t> bytes(4096);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    ImageRecord r;
    ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), &r));
    uint32_t v;
    // One pitch in is the first texel of the second row, px[2]. This checks row order as well as
    // colour and alpha: a picture that came back upside down would give px[0] here.
    std::memcpy(&v, r.levels[0].bytes.data() + r.levels[0].pitch, 4);
    EXPECT_EQ(0x8000FF00u, v);
  }
  testing_util::LogCapture log;
  // The folders in this path were not created, so the file cannot be opened and the save must
  // report that through its result and the log.
  EXPECT_NE(kOk, SaveTextureToFile(dir.Path() + "/missing/folder/x.png", ImageFileFormat::kPng, *texture));
  EXPECT_TRUE(log.Contains("Unable to open image file"));
}

}  // namespace
}  // namespace platform::gfx
