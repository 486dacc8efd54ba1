// Surfaces and images from files: the table of bad image files (each logs and
// falls back, never crashes), the power-of-two switch, square-only
// devices, the DDS sibling, shared surfaces and alpha masks built from
// pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "gfx/dynamic_image.h"
#include "gfx/image.h"
#include "gfx_fixture.h"
#include "platform/gfx/image/image_file.h"
#include "res/background_loader.h"

namespace {

using gfx_test::RendererTest;
namespace pg = platform::gfx;

std::vector<uint8_t> Png(uint32_t w, uint32_t h, uint32_t argb) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, argb);
  std::vector<uint8_t> out;
  pg::EncodePng(pixels.data(), w, h, w * 4, true, &out);
  return out;
}

std::vector<uint8_t> PngOf(uint32_t w, uint32_t h, const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> out;
  pg::EncodePng(pixels.data(), w, h, w * 4, true, &out);
  return out;
}

// A 4 x 4 DDS of one block: DXT1 or DXT5, every pixel one colour.
std::vector<uint8_t> Dds(bool dxt5) {
  std::vector<uint8_t> b(128 + (dxt5 ? 16 : 8), 0);
  auto put = [&b](size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
  std::memcpy(b.data(), "DDS ", 4);
  put(4, 124);
  put(8, 0x1 | 0x2 | 0x4 | 0x1000 | 0x80000);
  put(12, 4);  // height
  put(16, 4);  // width
  put(20, dxt5 ? 16 : 8);
  put(76, 32);
  put(80, 0x4);
  std::memcpy(b.data() + 84, dxt5 ? "DXT5" : "DXT1", 4);
  put(108, 0x1000);
  size_t at = 128;
  if (dxt5) {
    b[at] = 255;  // alpha endpoints, every index 0: opaque
    b[at + 1] = 0;
    at += 8;
  }
  b[at] = 0x00;  // colour 0: pure red (R5G6B5 0xF800), indices 0
  b[at + 1] = 0xF8;
  return b;
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ImageFilesTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    folder_ = std::make_unique<gfx_test::WorkingFolder>();
    Write("framework/error.png", Png(2, 2, 0xFFFF00FFu));
  }
  void TearDown() override {
    RendererTest::TearDown();
    folder_.reset();
  }
  DX9Surface* SurfaceOf(Image& image) { return static_cast<DX9Surface*>(image.GetSurface()); }
  // A device that takes square textures only.
  void OpenSquareOnly() {
    pg::RecordingAdapter adapter;
    adapter.caps = pg::RecordingCapableCaps();
    adapter.caps.textureSquareOnly = true;
    adapter.modes.push_back({1024, 768, 60, pg::Format::kX8R8G8B8});
    pg::RecordingSystemConfig config;
    config.adapters.push_back(adapter);
    Open(800, 600, config);
  }
  std::unique_ptr<gfx_test::WorkingFolder> folder_;
};

TEST_F(ImageFilesTest, BadImageFilesLogAndFallBack) {
  pg::RecordingAdapter adapter;
  adapter.caps = pg::RecordingCapableCaps();
  adapter.caps.maxTextureWidth = 512;
  adapter.caps.maxTextureHeight = 512;
  adapter.modes.push_back({1024, 768, 60, pg::Format::kX8R8G8B8});
  pg::RecordingSystemConfig config;
  config.adapters.push_back(adapter);
  Dx9Graphics& g = Open(800, 600, config);

  std::vector<uint8_t> good = Png(4, 4, 0xFF00FF00u);
  std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  // A file that cannot be decoded or held keeps its surface without texture
  // (drawn untextured); a picture of odd sides shows the 2 x 2 error image.
  constexpr auto kCached = res::TZKResourceFile::kCached;
  constexpr auto kReady = res::TZKResourceFile::kReady;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* line;  // the log line the case writes
    int32_t state;     // the surface's state afterwards
    uint32_t width;    // the surface's width afterwards
    bool texture;
  } cases[] = {
      {"good.png", good, nullptr, kReady, 4, true},
      {"truncated.png", truncated, "truncated.png : pTexture not initialized", kCached, 256, false},
      {"garbage.png", {'h', 'e', 'l', 'l', 'o'}, "garbage.png : pTexture not initialized", kCached, 256, false},
      {"wrongtype.tga", good, nullptr, kReady, 4, true},  // the bytes decide, not the name
      {"odd.png", Png(3, 5, 0xFF0000FFu), "is 3x5. Only pow2 textures will run correctly on some hardware.", kReady,
       2, true},
      {"huge.png", Png(1024, 4, 0xFF0000FFu), "huge.png : Unsupported texture size 1024 x 4", kCached, 1024, false},
  };
  for (const Case& c : cases) {
    Write(std::string("images/") + c.name, c.bytes);
    testing_util::LogCapture log;
    Image image;
    ASSERT_TRUE(image.Load(std::string("images/") + c.name)) << c.name;
    DX9Surface* s = SurfaceOf(image);
    EXPECT_EQ(s->GetState(), c.state) << c.name;
    EXPECT_EQ(s->width, c.width) << c.name;
    EXPECT_EQ(s->GetTexture() != nullptr, c.texture) << c.name;
    if (c.line) {
      EXPECT_TRUE(log.Contains(c.line)) << c.name;
    }
    EXPECT_EQ(s->GetFile().GetSize(), 0u) << c.name;  // the bytes are freed
    // Binding never fails; a surface without texture binds none.
    g.Device()->SetTexture(0, nullptr);
    EXPECT_TRUE(image.Bind(0)) << c.name;
    EXPECT_EQ(g.Device()->GetTexture(0) != nullptr, c.texture) << c.name;
  }
  // An empty file cannot be loaded at all.
  Write("images/empty.png", {});
  Image empty;
  testing_util::LogCapture log;
  EXPECT_FALSE(empty.Load("images/empty.png"));
  EXPECT_EQ(empty.GetSurface(), nullptr);
  EXPECT_EQ(empty.GetWidth(), 256);
}

TEST_F(ImageFilesTest, WithoutTheErrorImageAnOddPictureFails) {
  Open();
  std::filesystem::remove("framework/error.png");
  Write("images/bad.png", Png(3, 5, 0xFF0000FFu));
  testing_util::LogCapture log;
  Image image;
  EXPECT_FALSE(image.Load("images/bad.png"));
  EXPECT_TRUE(log.Contains("Failed to loaded texture images/bad.png"));
  EXPECT_EQ(image.GetSurface(), nullptr);
  // Binding it binds no texture and goes on.
  EXPECT_TRUE(image.Bind(0));
  EXPECT_EQ(graphics_->Device()->GetTexture(0), nullptr);
}

TEST_F(ImageFilesTest, ThePow2SwitchCanBeTurnedOff) {
  Open();
  DX9Surface::SetPow2Only(false);
  Write("images/odd.png", Png(3, 5, 0xFF0000FFu));
  Image image;
  ASSERT_TRUE(image.Load("images/odd.png"));
  EXPECT_EQ(image.GetWidth(), 3);
  EXPECT_EQ(image.GetHeight(), 5);
}

TEST_F(ImageFilesTest, SquareOnlyDevicesGetSquareTextures) {
  OpenSquareOnly();
  struct Case {
    uint32_t w, h, side;
  } cases[] = {{1000, 300, 512}, {40, 20, 32}, {300, 200, 256}};
  for (const Case& c : cases) {
    const std::string name = "images/sq" + std::to_string(c.w) + ".png";
    Write(name, Png(c.w, c.h, 0xFFFFFFFFu));
    testing_util::LogCapture log;
    Image image;
    ASSERT_TRUE(image.Load(name));
    EXPECT_EQ(image.GetWidth(), static_cast<int32_t>(c.side));
    EXPECT_EQ(image.GetHeight(), static_cast<int32_t>(c.side));
    EXPECT_TRUE(log.Contains("Clamping texture size to square"));
  }
}

// A file that carries a mipmap chain is reported once, when it is read: the
// square re-make of a square-only device reads the same file again and must
// neither log it twice nor count it as a second file.
TEST_F(ImageFilesTest, AMipmappedFileIsReportedOnce) {
  OpenSquareOnly();
  // A 4 x 4 DXT1 picture with its 2 x 2 and 1 x 1 levels.
  std::vector<uint8_t> dds = Dds(false);
  uint32_t flags = 0;
  std::memcpy(&flags, dds.data() + 8, 4);
  flags |= 0x20000;  // the mip count is given
  std::memcpy(dds.data() + 8, &flags, 4);
  const uint32_t levels = 3;
  std::memcpy(dds.data() + 28, &levels, 4);
  const std::vector<uint8_t> block(dds.begin() + 128, dds.end());
  for (int i = 1; i < 3; ++i) dds.insert(dds.end(), block.begin(), block.end());
  // The running total of such files grows by one per file.
  int totals[2] = {0, 0};
  int n = 0;
  for (const char* name : {"images/mipsa.dds", "images/mipsb.dds"}) {
    Write(name, dds);
    testing_util::LogCapture log;
    Image image;
    ASSERT_TRUE(image.Load(name));
    EXPECT_EQ(image.GetWidth(), 32);  // clamped to the square
    EXPECT_EQ(log.Count("MIPMAP!: "), 1u) << name;
    for (const auto& line : log.Lines()) {
      const size_t at = line.text.find(std::string("MIPMAP!: ") + name + " has 3 mipmaps. Total of (");
      if (at == std::string::npos) continue;
      EXPECT_EQ(line.level, static_cast<uint32_t>(MSG_WARNING));
      totals[n] = std::atoi(line.text.c_str() + line.text.find('(', at) + 1);
    }
    ++n;
  }
  EXPECT_GT(totals[0], 0);
  EXPECT_EQ(totals[1], totals[0] + 1);
}

TEST_F(ImageFilesTest, ImagesShareTheirSurfaceAndCountIt) {
  Dx9Graphics& g = Open();
  Write("images/a.png", Png(4, 4, 0xFF123456u));
  std::unique_ptr<Image> one(g.LoadImage("images/a.png"));
  std::unique_ptr<Image> two(g.LoadImage("images/a.png"));
  ASSERT_TRUE(one && two);
  EXPECT_EQ(one->GetSurface(), two->GetSurface());
  EXPECT_NE(one->GetTexture(), nullptr);
  EXPECT_EQ(one->GetTexture(), two->GetTexture());  // one texture: one batch
  Surface* s = one->GetSurface();
  EXPECT_EQ(s->GetUseCount(), 2);
  two.reset();
  EXPECT_EQ(s->GetUseCount(), 1);
  Write("images/b.png", Png(8, 8, 0xFF123456u));
  ASSERT_TRUE(one->Load("images/b.png"));
  EXPECT_EQ(s->GetUseCount(), 0);
  EXPECT_NE(one->GetTexture(), static_cast<DX9Surface*>(s)->TextureIdentity());
  EXPECT_EQ(one->GetWidth(), 8);
  EXPECT_EQ(one->GetSurfaceDepth(), 1u);
}

TEST_F(ImageFilesTest, ACompressedSiblingIsPreferred) {
  Dx9Graphics& g = Open();
  Write("images/pic.png", Png(8, 8, 0xFF123456u));
  Write("images/pic.dds", Dds(true));
  std::unique_ptr<Image> image(g.LoadImage("images/pic.png"));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->GetName(), "images/pic.dds");
  EXPECT_EQ(image->GetWidth(), 4);
}

TEST_F(ImageFilesTest, AReleasedSurfaceIsBuiltAgainOnItsNextBind) {
  Dx9Graphics& g = Open();
  Write("images/a.png", Png(4, 4, 0xFF123456u));
  std::unique_ptr<Image> image(g.LoadImage("images/a.png"));
  Surface* s = image->GetSurface();
  g.ReleaseDeviceObjects();  // releases every unlocked surface
  EXPECT_EQ(s->GetState(), res::TZKResourceFile::kReleased);
  EXPECT_EQ(static_cast<DX9Surface*>(s)->GetTexture(), nullptr);
  ASSERT_TRUE(g.ResetDevice(800, 600, false));
  image->Bind(0);
  EXPECT_EQ(s->GetState(), res::TZKResourceFile::kReady);
  EXPECT_NE(g.Device()->GetTexture(0), nullptr);
  EXPECT_EQ(s->GetLastUsedFrame(), Graphics::FrameCounter());
}

TEST_F(ImageFilesTest, APictureReadAheadIsTakenDecodedAndMakesTheSameTexture) {
  Dx9Graphics& g = Open();
  const std::vector<uint32_t> pixels = {0x00FFFFFFu, 0x01FFFFFFu, 0x02000000u, 0xFF000000u,
                                        0x80102030u, 0xFFFFFFFFu, 0x40C0C0C0u, 0xFF00FF00u};
  Write("rooms/ahead.png", PngOf(4, 2, pixels));
  Write("rooms/own.png", PngOf(4, 2, pixels));
  vfs::BackgroundLoader& loader = vfs::BackgroundLoader::Instance();
  loader.SetPauses(0, 1);
  loader.Start();
  const size_t taken = loader.GetPicturesTaken();
  ASSERT_EQ(loader.QueueFiles({"rooms/ahead.png"}, "rooms"), 1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!loader.HasPicture("rooms/ahead.png") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(loader.HasPicture("rooms/ahead.png"));

  std::unique_ptr<Image> ahead(g.LoadImage("rooms/ahead.png"));
  std::unique_ptr<Image> own(g.LoadImage("rooms/own.png"));
  ASSERT_TRUE(ahead && own);
  EXPECT_FALSE(loader.HasPicture("rooms/ahead.png")) << "the surface took the decoded picture";
  EXPECT_EQ(loader.GetPicturesTaken(), taken + 1);
  // The texture, its pixels and its mask are those of the file decoded here.
  EXPECT_EQ(ahead->GetWidth(), 4);
  EXPECT_EQ(ahead->GetHeight(), 2);
  EXPECT_EQ(SurfaceOf(*ahead)->format, SurfaceOf(*own)->format);
  std::unique_ptr<uint32_t[]> a(ahead->GetSurface()->ReadPixels()), b(own->GetSurface()->ReadPixels());
  ASSERT_TRUE(a && b);
  for (size_t i = 0; i < pixels.size(); ++i) {
    EXPECT_EQ(a[i], pixels[i]) << i;
    EXPECT_EQ(a[i], b[i]) << i;
  }
  AlphaMask* mask = ahead->GetSurface()->GetAlphaMask(4, 2);
  ASSERT_NE(mask, nullptr);
  for (int32_t i = 0; i < 8; ++i)
    EXPECT_EQ(mask->IsSet(i % 4, i / 4), pixels[static_cast<size_t>(i)] > 0x01FFFFFFu) << i;
  AlphaMaskCache::ReleaseMaskPtr(&mask);
  // Made again after a release, the texture is decoded from the bytes kept.
  g.ReleaseDeviceObjects();
  ASSERT_TRUE(g.ResetDevice(800, 600, false));
  ahead->Bind(0);
  std::unique_ptr<uint32_t[]> c(ahead->GetSurface()->ReadPixels());
  ASSERT_TRUE(c);
  EXPECT_EQ(c[7], pixels[7]);
  loader.Stop();
  loader.SetPauses(250, 100);
}

TEST_F(ImageFilesTest, AlphaMasksTakeAlphaTwoAndAboveAsOpaque) {
  Dx9Graphics& g = Open();
  Write("images/mask.png", PngOf(4, 1, {0x00FFFFFFu, 0x01FFFFFFu, 0x02000000u, 0xFF000000u}));
  std::unique_ptr<Image> image(g.LoadImage("images/mask.png"));
  AlphaMask* mask = image->GetSurface()->GetAlphaMask(4, 1);
  ASSERT_NE(mask, nullptr);
  EXPECT_FALSE(mask->IsSet(0, 0));
  EXPECT_FALSE(mask->IsSet(1, 0));  // alpha 1 is not opaque
  EXPECT_TRUE(mask->IsSet(2, 0));   // alpha 2 is
  EXPECT_TRUE(mask->IsSet(3, 0));
  AlphaMaskCache::ReleaseMaskPtr(&mask);
  // Pixels read back as they are.
  std::unique_ptr<uint32_t[]> pixels(image->GetSurface()->ReadPixels());
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels[3], 0xFF000000u);
  std::unique_ptr<float[]> floats(image->GetSurface()->ReadPixelsFloat());
  EXPECT_FLOAT_EQ(floats[1 * 4 + 3], 1.0f);    // alpha of pixel 1
  EXPECT_FLOAT_EQ(floats[0 * 4 + 0], 255.0f);  // blue of pixel 0
}

TEST_F(ImageFilesTest, FormatsWithoutAlphaGiveNoMask) {
  Dx9Graphics& g = Open();
  std::vector<uint32_t> pixels(16, 0xFF808080u);
  std::vector<uint8_t> jpeg;
  pg::EncodeJpeg(pixels.data(), 4, 4, 16, 90, &jpeg);
  Write("images/photo.jpg", jpeg);
  Write("images/dxt1.dds", Dds(false));
  Write("images/dxt5.dds", Dds(true));
  struct Case {
    const char* name;
    bool mask;
  } cases[] = {{"images/photo.jpg", false}, {"images/dxt1.dds", false}, {"images/dxt5.dds", true}};
  for (const Case& c : cases) {
    std::unique_ptr<Image> image(g.LoadImage(c.name));
    ASSERT_TRUE(image) << c.name;
    AlphaMask* mask = image->GetSurface()->BuildAlphaMask();
    EXPECT_EQ(mask != nullptr, c.mask) << c.name;
    if (mask) {
      EXPECT_TRUE(mask->IsSet(3, 3));
    }
    AlphaMaskCache::ReleaseMaskPtr(&mask);
  }
  EXPECT_TRUE(AlphaMaskCache::Instance().UsedMasks().empty());
}

TEST_F(ImageFilesTest, TheRendererRegistersItsImageKindsOnce) {
  testing_util::LogCapture log;
  Dx9Graphics& g = Open();
  EXPECT_EQ(log.Count("File formats registered for surface"), 1u);
  g.RegisterImageFormats();
  EXPECT_EQ(log.Count("File formats registered for surface"), 1u);
  EXPECT_FALSE(log.Contains("Double register extension"));
  // Every registered kind makes a surface, whatever the letter case; other
  // kinds have no creator.
  const std::vector<uint8_t> png = Png(2, 2, 0xFFFFFFFFu);
  for (const char* name : {"k/a.JPG", "k/b.tga", "k/c.Bmp", "k/d.dds", "k/e.PNG"}) {
    std::string file = name;  // the file system lower-cases the names it reads
    for (char& ch : file) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    Write(file, png);  // the bytes decide how the picture is read
    res::TZKResourceFile* r = res::ResMan::Instance().Get(name);
    ASSERT_NE(r, nullptr) << name;
    EXPECT_NE(dynamic_cast<DX9Surface*>(r), nullptr) << name;
  }
  Write("k/f.gif", png);
  EXPECT_EQ(res::ResMan::Instance().Get("k/f.gif"), nullptr);
  EXPECT_TRUE(log.Contains("Unable to find loader function for resource k/f.gif"));
}

TEST_F(ImageFilesTest, CubeMapsKeepTheirStoredSizeAndCountNoMemory) {
  Open();
  // Six faces of one DXT1 block each, flagged as a cube map at byte 112.
  std::vector<uint8_t> cube = Dds(false);
  const uint32_t caps2 = 0x200 | 0xFC00;
  std::memcpy(cube.data() + 112, &caps2, 4);
  const std::vector<uint8_t> face(cube.begin() + 128, cube.end());
  for (int i = 1; i < 6; ++i) cube.insert(cube.end(), face.begin(), face.end());
  ASSERT_TRUE(pg::IsDdsCubeMap(cube.data(), cube.size()));
  Write("images/sky.dds", cube);
  Image image;
  ASSERT_TRUE(image.Load("images/sky.dds"));
  DX9Surface* s = SurfaceOf(image);
  EXPECT_TRUE(s->cube);
  ASSERT_NE(s->GetTexture(), nullptr);
  EXPECT_EQ(s->GetTexture()->GetType(), pg::ResourceType::kCubeTexture);
  EXPECT_EQ(s->GetState(), res::TZKResourceFile::kReady);
  EXPECT_EQ(s->width, 256u);  // not taken from the file
  EXPECT_EQ(s->fileSize, 0u);
  uint32_t total = 1, uncompressed = 1, compressed = 1, palettised = 1;
  s->GetMemoryUsage(total, uncompressed, compressed, palettised);
  EXPECT_EQ(total + uncompressed + compressed + palettised, 0u);
  EXPECT_EQ(s->BuildAlphaMask(), nullptr);
}

TEST_F(ImageFilesTest, SaveToFileFallsBackToPng) {
  Dx9Graphics& g = Open();
  Write("images/a.png", Png(4, 4, 0xFF123456u));
  std::unique_ptr<Image> image(g.LoadImage("images/a.png"));
  for (const char* format : {"PNG", "xyz"}) {
    std::filesystem::remove("saved.out");
    ASSERT_TRUE(image->GetSurface()->SaveToFile("saved.out", format));
    std::ifstream in("saved.out", std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG") << format;
  }
  // The four other names pick their own kind, in any letter case.
  struct Kind {
    const char* format;
    std::string magic;
  } kinds[] = {{"JPG", "\xFF\xD8"}, {"dds", "DDS "}, {"Bmp", "BM"}};
  for (const Kind& k : kinds) {
    std::filesystem::remove("saved.out");
    ASSERT_TRUE(image->GetSurface()->SaveToFile("saved.out", k.format)) << k.format;
    std::ifstream in("saved.out", std::ios::binary);
    std::string head(k.magic.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_EQ(head, k.magic) << k.format;
  }
  std::filesystem::remove("saved.out");
  ASSERT_TRUE(image->GetSurface()->SaveToFile("saved.out", "tga"));
  std::vector<uint8_t> tga;
  {
    std::ifstream in("saved.out", std::ios::binary);
    tga.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GE(tga.size(), 18u);
  EXPECT_TRUE(tga[2] == 2 || tga[2] == 10);  // a true-colour TGA
  EXPECT_EQ(tga[12] | (tga[13] << 8), 4);    // 4 pixels wide

  // A save the system refuses, and a surface without texture, say why.
  testing_util::LogCapture log;
  EXPECT_FALSE(image->GetSurface()->SaveToFile("/nonexistent-folder/a.png", "png"));
  EXPECT_TRUE(log.Contains("Failed to save surface images/a.png to file /nonexistent-folder/a.png because ",
                           MSG_ERROR));
  DX9Surface empty;
  EXPECT_FALSE(empty.SaveToFile("empty.png", "png"));
  EXPECT_TRUE(log.Contains("Invalid surface, cannot save file", MSG_ERROR));
  EXPECT_FALSE(std::filesystem::exists("empty.png"));
}

// A surface that was never loaded is not built (it says so and keeps its
// state); the base surface has no way to save itself.
TEST_F(ImageFilesTest, AnUnloadedSurfaceIsNotBuiltAndTheBaseCannotSave) {
  Open();
  testing_util::LogCapture log;
  DX9Surface fresh;
  const int32_t state = fresh.GetState();
  fresh.OnFileLoaded();
  EXPECT_TRUE(log.Contains(" not yet loaded!", MSG_WARNING));
  EXPECT_EQ(fresh.GetState(), state);
  EXPECT_EQ(fresh.GetTexture(), nullptr);
  Surface base;
  EXPECT_FALSE(base.SaveToFile("base.png", "png"));
  EXPECT_TRUE(log.Contains("Save texture functionality not yet implemented on this platform", MSG_ERROR));
  EXPECT_FALSE(std::filesystem::exists("base.png"));
}

TEST_F(ImageFilesTest, ImagesFromMemoryAndDynamicImages) {
  Dx9Graphics& g = Open();
  const std::vector<uint8_t> png = Png(8, 4, 0xFF00FF00u);
  std::unique_ptr<Image> image(g.ImageFromMemory(png.data(), static_cast<uint32_t>(png.size())));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->GetWidth(), 8);
  EXPECT_EQ(image->GetSurface()->GetName(), "FROM_MEMORY");
  EXPECT_EQ(image->GetSurface()->GetState(), res::TZKResourceFile::kReady);

  testing_util::LogCapture log;
  std::unique_ptr<DynamicImage> dynamic(g.NewDynamicImage(4, 2, 32));
  EXPECT_TRUE(log.Contains("Unable to find loader function for resource dynamic"));
  EXPECT_EQ(dynamic->GetKindTag(), 0x64796E78u);
  EXPECT_EQ(dynamic->GetSurface(), nullptr);
  std::vector<uint32_t> pixels(8, 0xFFABCDEFu);
  EXPECT_TRUE(dynamic->UpdatePixels(pixels.data()));
  std::unique_ptr<DynamicImage> rgb(g.NewDynamicImage(4, 2, 24));
  EXPECT_EQ(DynamicImage::All().size(), 2u);
  rgb.reset();
  EXPECT_EQ(DynamicImage::All().size(), 1u);
}

TEST_F(ImageFilesTest, DynamicImageFormatsUpdatesAndRestore) {
  Dx9Graphics& g = Open();
  auto textureOf = [](DynamicImage& image) {
    return static_cast<pg::Texture*>(const_cast<void*>(image.GetTexture()));
  };
  struct Case {
    int32_t bits;
    pg::Format format;
  } cases[] = {{24, pg::Format::kR8G8B8},
               {16, pg::Format::kR5G6B5},
               {8, pg::Format::kA8R8G8B8},
               {15, pg::Format::kA8R8G8B8},
               {32, pg::Format::kA8R8G8B8}};
  for (const Case& c : cases) {
    testing_util::LogCapture log;
    std::unique_ptr<DynamicImage> image(g.NewDynamicImage(4, 2, c.bits));
    ASSERT_NE(textureOf(*image), nullptr) << c.bits;
    pg::SurfaceDesc desc;
    textureOf(*image)->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.format, c.format) << c.bits;
    EXPECT_EQ(desc.pool, pg::Pool::kDefault) << c.bits;
  }

  // The pixels land in the texture; a texture whose rows are narrower than
  // the pixels' rows (16 bits) gets nothing, and the update still succeeds.
  std::vector<uint32_t> pixels(8);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i);
  auto read = [&](DynamicImage& image) {
    std::vector<uint8_t> bytes;
    pg::LockedRect locked;
    if (pg::Failed(textureOf(image)->LockRect(0, &locked, nullptr, pg::kLockReadOnly))) return bytes;
    bytes.assign(static_cast<uint8_t*>(locked.bits), static_cast<uint8_t*>(locked.bits) + locked.pitch * 2);
    textureOf(image)->UnlockRect(0);
    return bytes;
  };
  std::unique_ptr<DynamicImage> argb(g.NewDynamicImage(4, 2, 32));
  ASSERT_TRUE(argb->UpdatePixels(pixels.data()));
  std::vector<uint8_t> got = read(*argb);
  ASSERT_EQ(got.size(), 32u);
  EXPECT_EQ(std::memcmp(got.data(), pixels.data(), 32), 0);
  std::unique_ptr<DynamicImage> narrow(g.NewDynamicImage(4, 2, 16));
  EXPECT_TRUE(narrow->UpdatePixels(pixels.data()));
  got = read(*narrow);
  EXPECT_EQ(std::count(got.begin(), got.end(), 0), static_cast<std::ptrdiff_t>(got.size()));

  // Losing the device takes every dynamic texture; Restore makes a cleared
  // one, and without texture an update reports failure.
  DynamicImage::ReleaseAllTextures();
  EXPECT_FALSE(argb->HasTexture());
  EXPECT_FALSE(narrow->HasTexture());
  EXPECT_FALSE(argb->UpdatePixels(pixels.data()));
  argb->Restore();
  ASSERT_TRUE(argb->HasTexture());
  got = read(*argb);
  EXPECT_EQ(std::count(got.begin(), got.end(), 0), 32);

  // A texture the device refuses is logged; the image stays without one,
  // an update fails and binding it leaves the stage as it was.
  g.Device()->Faults().FailNext(pg::FaultPoint::kCreateTexture, 1);
  testing_util::LogCapture log;
  std::unique_ptr<DynamicImage> refused(g.NewDynamicImage(6, 3, 32));
  EXPECT_FALSE(refused->HasTexture());
  EXPECT_TRUE(log.Contains("Unable to create a 6 x 3 texture surface for the AVI file", MSG_ERROR));
  EXPECT_FALSE(refused->UpdatePixels(pixels.data()));
  argb->Bind(0);
  const pg::BaseTexturePtr bound = g.Device()->GetTexture(0);
  ASSERT_NE(bound, nullptr);
  EXPECT_TRUE(refused->Bind(0));
  EXPECT_EQ(g.Device()->GetTexture(0), bound);
}

}  // namespace
