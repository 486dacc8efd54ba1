// The sprite item on the recording device: the picture's choice (file or
// sprite-set entry, localised), the layer's size against the picture's with
// the UVs and the size warnings, the alpha-mask and rectangle hit tests, the
// animation time, the drawing at scale, and the UV sprite's sub-rectangle.

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "gfx/gfx_fixture.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/design_table.h"
#include "hom/data/room_data.h"
#include "hom/play/item/hom_item_sprite.h"
#include "item_fixture.h"
#include "platform/gfx/image/image_file.h"
#include "tools/png_file.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace {

using hom::HOMItemSprite;
using hom::HOMItemUVSprite;
using testing_util::LogCapture;

using item_test::kPx;
using item_test::kPy;

// Each test places items on a fake room through Make, over PNG files that SetUp writes to a
// working folder, and reads the outcome from the item, its sprite, the captured log or the
// recorded draws. Policy flags and items.lua records are set before the Make they are meant for,
// because Init picks the picture and decides whether a mask is wanted. The mask itself is built by
// a later hit test, and drawing is what places the sprite, so the order of HitTest, SetRotation
// and Render matters. The items live on the heap in sprites_ and go first in TearDown.
class SpriteItemTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Open(800, 600);
    // Drops tables loaded earlier, so that records come from the empty items.lua written next.
    // Tests that need records overwrite that file before their first Make.
    hom::DestroyDesignTables();
    data_.Write("infos/items.lua", "Items = {}");
    ui::SpriteSet::Instance().Clear();
    // The flag is static, so a value left by other code would carry over into these tests and keep
    // pictures from loading.
    ui::UISprite::SkipImageLoading = false;
    // The language also names the folder searched for localised pictures, which is why the
    // localised case below expects "english/other.png".
    ui::UIManager::Instance().SetLanguage("english");
    // 32 x 16: the left half clear, the right half opaque.
    std::vector<uint32_t> half(32 * 16, 0x00000000u);
    // A row starts at y * 32, so in row 0 the entries 0 to 15 stay clear and 16 to 31 become
    // opaque. The split lets a hit test show whether the mask or the rectangle answered.
    for (int y = 0; y < 16; ++y)
      for (int x = 16; x < 32; ++x) half[static_cast<size_t>(y) * 32 + x] = 0xFFFFFFFFu;
    WritePng("rooms/hall/pic.png", 32, 16, half);
    // Half as wide as pic.png, so a layer of fixed size needs other UVs once its picture is
    // swapped for this one.
    WritePng("rooms/hall/other.png", 16, 16, std::vector<uint32_t>(16 * 16, 0xFFFFFFFFu));
    WritePng("rooms/hall/strip.png", 32, 8, std::vector<uint32_t>(32 * 8, 0xFFFFFFFFu));
  }
  void TearDown() override {
    // The items are deleted while the sprite set, the design tables and the renderer they were
    // made with still stand.
    sprites_.clear();
    ui::SpriteSet::Instance().Clear();
    hom::DestroyDesignTables();
    RendererTest::TearDown();
  }

  void WritePng(const std::string& name, uint32_t w, uint32_t h, const std::vector<uint32_t>& pixels) {
    // A failed ASSERT leaves this helper and not the calling test, which then runs on with the
    // failure recorded and the picture absent.
    ASSERT_TRUE(tools::WritePng(name, pixels, w, h)) << name;
  }

  template <class Kind = HOMItemSprite>
  Kind& Make(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t w, int32_t h,
             const std::string& param = "") {
    // sprites_ takes ownership before Init runs. The returned reference stays valid when a later
    // Make grows the vector, since the vector moves the pointers and not the items.
    auto* item = new Kind(room_.Room());
    sprites_.emplace_back(item);
    item->Init(name, image, x, y, w, h, 0, param);
    return *item;
  }

  gfx_test::WorkingFolder folder_;
  testing_util::DataRoot data_;
  data_test::Policy policy_;
  item_test::FakeRoom room_;
  // Declared last, so it is destroyed first: items still held here go before room_, whose room
  // they were constructed with.
  std::vector<std::unique_ptr<hom::HOMItem>> sprites_;
};

TEST_F(SpriteItemTest, ALayerWithoutSizeTakesThePicturesSize) {
  // Width and height 0 stand for "no size given", so the 32 x 16 picture supplies both and is
  // shown whole, with uv2 at (1, 1).
  HOMItemSprite& it = Make("pic", "pic.png", 80, 60, 0, 0);
  ASSERT_TRUE(it.sprite.HasImage());
  EXPECT_FLOAT_EQ(it.Size.x, 32 * kPx);
  EXPECT_FLOAT_EQ(it.Size.y, 16 * kPy);
  EXPECT_FLOAT_EQ(it.Position.x, 80 * kPx);
  EXPECT_FLOAT_EQ(it.sprite.uv2.x, 1.0f);
  EXPECT_FLOAT_EQ(it.sprite.uv2.y, 1.0f);
  EXPECT_EQ(it.GetTypeName(), "sprite");
  ASSERT_EQ(room_.resources.size(), 1u) << "the picture is registered with the room's resources";
}

TEST_F(SpriteItemTest, TheSizeTableMapsThePictureAtItsPixelScale) {
  struct Case {
    int32_t w, h;
    float u, v;
    bool widthWarning, heightWarning;
  };
  // uv2 is the layer's size over the picture's 32 x 16: 16 x 8 gives (0.5, 0.5) and shows a
  // quarter of the picture, while 64 x 16 gives 64 / 32 = 2 across. A warning belongs to an axis
  // that passes 1, not to one at or below it.
  const Case cases[] = {
      {32, 16, 1.0f, 1.0f, false, false},
      {16, 8, 0.5f, 0.5f, false, false},
      {64, 16, 2.0f, 1.0f, true, false},
      {32, 32, 1.0f, 2.0f, false, true},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the counts apart, so that 1 means one warning from this
    // Make.
    LogCapture log;
    HOMItemSprite& it = Make("pic", "pic.png", 0, 0, c.w, c.h);
    EXPECT_FLOAT_EQ(it.sprite.uv2.x, c.u) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(it.sprite.uv2.y, c.v) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(it.Size.x, static_cast<float>(c.w) * kPx);
    const std::string name = it.sprite.GetImageName();
    EXPECT_EQ(log.Count(name + ": Image width(32) is less than Width(" + std::to_string(c.w) +
                        ") defined in the lua file"),
              c.widthWarning ? 1u : 0u)
        << c.w << "x" << c.h;
    EXPECT_EQ(log.Count(name + ": Image height(16) is less than Height(" + std::to_string(c.h) +
                        ") defined in the lua file"),
              c.heightWarning ? 1u : 0u)
        << c.w << "x" << c.h;
  }
}

TEST_F(SpriteItemTest, TheRoomTestLoadsNoPicture) {
  // Set before Make, because Init is where the picture would be loaded.
  room_.roomTest = true;
  HOMItemSprite& it = Make("pic", "pic.png", 0, 0, 100, 50);
  EXPECT_FALSE(it.sprite.HasImage());
  EXPECT_FLOAT_EQ(it.Size.x, 100 * kPx) << "the layer's own size stays";
  EXPECT_EQ(it.GetImagePath(nullptr), "pic") << "without picture the item's name";
  // With neither a picture nor a size of its own the layer has no area, so even its own corner at
  // (0, 0) is not hit.
  HOMItemSprite& none = Make("gone", "missing.png", 0, 0, 0, 0);
  EXPECT_FALSE(none.sprite.HasImage());
  EXPECT_FALSE(none.HitTestRaw({0.0f, 0.0f}));
}

// A picture a layer cannot show is told on one line naming the scene file
// and the layer, at the start and when a state or an action changes it.
TEST_F(SpriteItemTest, AMissingPictureNamesTheSceneFileAndTheLayer) {
  hom::RoomInfo hall;
  hall.name = "hall";
  hall.file = "rooms/hall.lua";
  // The room holds a raw pointer to this local. It is set back to nullptr further down, before
  // hall goes out of scope and before TearDown deletes the items.
  room_.record = &hall;
  LogCapture log;
  HOMItemSprite& gone = Make("painting", "gone.png", 0, 0, 10, 10);
  EXPECT_FALSE(gone.sprite.HasImage());
  EXPECT_EQ(log.Count("rooms/hall.lua, layer painting: its picture rooms/hall/gone.png cannot be loaded"), 1u);
  HOMItemSprite& door = Make("door", "pic.png", 0, 0, 32, 16);
  ASSERT_TRUE(door.sprite.HasImage());
  door.SetImage("pic_open.png");
  EXPECT_EQ(log.Count("rooms/hall.lua, layer door: its picture rooms/hall/pic_open.png cannot be loaded"), 1u);
  // A failed change does not stick: the next SetImage with a picture that exists loads it.
  door.SetImage("other.png");
  EXPECT_TRUE(door.sprite.HasImage());
  // A room without a design record is named by its name.
  room_.record = nullptr;
  Make("vase", "broken.png", 0, 0, 10, 10);
  EXPECT_EQ(log.Count("the scene of room hall, layer vase: its picture rooms/hall/broken.png cannot be loaded"), 1u);
  // The room test asks nothing of the disk and reports nothing.
  room_.roomTest = true;
  Make("lamp", "absent.png", 0, 0, 10, 10);
  EXPECT_FALSE(log.Contains("layer lamp"));
}

TEST_F(SpriteItemTest, SpriteSetEntriesArePreferredAsThePolicySays) {
  // The entry is named "other", the picture's file name without its extension. That match is what
  // lets it stand in for other.png under the policies below.
  ui::SpriteSet::Instance().AddSprite("other", "rooms/hall/other.png", 1, 10, false, false, 0, 0, false, 0, false,
                                      false, 0, 0);
  {
    LogCapture log;
    HOMItemSprite& it = Make("door", "other.png", 0, 0, 16, 16);
    EXPECT_EQ(it.sprite.instance, nullptr) << "off in the framework: the file";
    EXPECT_TRUE(it.sprite.HasImage());
  }
  policy_.PreferSpriteSetEntries = true;
  {
    LogCapture log;
    HOMItemSprite& it = Make("door", "other.png", 0, 0, 16, 16);
    EXPECT_NE(it.sprite.instance, nullptr);
    EXPECT_EQ(log.Count("   - door : Preferring sprite 'other' over image 'other.png'..."), 1u);
  }
  // Both flags are on now. The second narrows the first, so an entry that is not localised loses
  // to the file again, without a log line.
  policy_.PreferLocalizedSpriteEntriesOnly = true;
  {
    LogCapture log;
    HOMItemSprite& it = Make("door", "other.png", 0, 0, 16, 16);
    EXPECT_EQ(it.sprite.instance, nullptr) << "the entry is not localised";
    EXPECT_EQ(log.Count("Preferring sprite"), 0u);
  }
  {
    WritePng("english/other.png", 16, 16, std::vector<uint32_t>(16 * 16, 0xFFFFFFFFu));
    LogCapture log;
    // Built by hand and not through Make, since Localized has to be set before Init chooses the
    // picture.
    auto* item = new HOMItemSprite(room_.Room());
    sprites_.emplace_back(item);
    item->Localized = true;
    item->Init("door", "other.png", 0, 0, 16, 16, 0, "");
    EXPECT_EQ(log.Count("ERROR!! Item 'door' is localized, but sprite 'other' isn't localized!!"), 1u);
    EXPECT_EQ(item->sprite.instance, nullptr);
    EXPECT_EQ(item->sprite.name, "english/other.png") << "the language's folder";
  }
}

TEST_F(SpriteItemTest, TheAlphaMaskDecidesUnlessInteractionIsOff) {
  data_.Write("infos/items.lua", R"(Items = {
    { Name = "masked", IsVisible = true, IsActive = true },
    { Name = "boxed", IsVisible = true, IsActive = true, DisableInteraction = true },
    { Name = "maskonly", IsVisible = true, IsActive = true, IsMask = true, DisableInteraction = true },
  })");
  // Both points lie in the 32 x 16 rectangle, 11 pixels to either side of its centre at x = 16, so
  // half a turn swaps them.
  const math::Vec2 clear(5 * kPx, 8 * kPy), opaque(27 * kPx, 8 * kPy);
  HOMItemSprite& masked = Make("masked", "pic.png", 0, 0, 32, 16);
  EXPECT_TRUE(masked.IsMaskWanted()) << "the mask is asked for";
  EXPECT_EQ(masked.sprite.mask, nullptr) << "and waits for the first hit test";
  EXPECT_FALSE(masked.HitTest(clear)) << "a clear pixel";
  EXPECT_NE(masked.sprite.mask, nullptr) << "built by the first hit test";
  EXPECT_FALSE(masked.IsMaskWanted());
  EXPECT_TRUE(masked.HitTest(opaque));
  // The same point missed on "masked". With DisableInteraction no mask is wanted, so a clear pixel
  // inside the rectangle counts as a hit.
  HOMItemSprite& boxed = Make("boxed", "pic.png", 0, 0, 32, 16);
  EXPECT_FALSE(boxed.IsMaskWanted());
  EXPECT_TRUE(boxed.HitTestRaw(clear)) << "the rectangle decides";
  EXPECT_EQ(boxed.sprite.mask, nullptr) << "no mask without interaction";
  // Even the opaque pixel misses: DisableInteraction keeps the mask from being built, and IsMask
  // rules out falling back on the rectangle.
  HOMItemSprite& maskOnly = Make("maskonly", "pic.png", 0, 0, 32, 16);
  EXPECT_FALSE(maskOnly.HitTestRaw(opaque)) << "a mask item without its mask never hits";

  // "plain" has no row in items.lua, so the policy must be on before it is made.
  policy_.DatalessItemsActive = true;
  HOMItemSprite& plain = Make("plain", "pic.png", 0, 0, 32, 16);
  EXPECT_FALSE(plain.IsMaskWanted()) << "an item without record asks for no mask at Init";
  EXPECT_TRUE(plain.HitTest(clear));
  EXPECT_EQ(plain.sprite.mask, nullptr);
  // Switched off first, so that the next call is a real change from inactive to active, the step
  // that asks for the mask.
  plain.SetActive(false);
  plain.SetActive(true);
  EXPECT_TRUE(plain.IsMaskWanted()) << "activation asks for it";
  EXPECT_FALSE(plain.HitTest(clear));
  EXPECT_NE(plain.sprite.mask, nullptr);
  plain.SetRotation(180.0f, false);
  // Drawn between the turn and the hit tests, because placing the sprite is part of drawing.
  // Turned about (16, 8), the point (5, 8) falls on picture pixel (27, 8), which is opaque.
  plain.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_TRUE(plain.HitTest(clear)) << "half a turn brings the opaque half to the left";
  EXPECT_FALSE(plain.HitTest(opaque));
}

TEST_F(SpriteItemTest, AMaskBuiltAtTheFirstHitTestAnswersAsOneBuiltAtOnce) {
  // Both records carry the same ClickTolerance, so a difference in the answers can come from the
  // time the mask was built and from nothing in the data.
  data_.Write("infos/items.lua", R"(Items = {
    { Name = "late", IsVisible = true, IsActive = true, ClickTolerance = 0.1 },
    { Name = "early", IsVisible = true, IsActive = true, ClickTolerance = 0.1 },
  })");
  // A ring: clear outside and in its hole.
  std::vector<uint32_t> ring(16 * 16, 0u);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Doubled coordinates keep the centre, which lies between texels 7 and 8, in whole numbers.
      // In row 7, x = 1 gives 169 + 1 = 170 and is opaque, x = 0 gives 226 and is outside, and x =
      // 7 gives 2 and is in the hole.
      const int dx = 2 * x - 15, dy = 2 * y - 15, d = dx * dx + dy * dy;
      if (d <= 15 * 15 && d >= 7 * 7) ring[static_cast<size_t>(y) * 16 + x] = 0xFF804020u;
    }
  WritePng("rooms/hall/ring.png", 16, 16, ring);
  HOMItemSprite& late = Make("late", "ring.png", 40, 20, 16, 16);
  HOMItemSprite& early = Make("early", "ring.png", 40, 20, 16, 16);
  // Built directly, before any hit test, as the reference that "late" is compared with.
  early.sprite.BuildMask();
  ASSERT_NE(early.sprite.mask, nullptr);
  // A point outside the item's rectangle builds nothing.
  EXPECT_FALSE(late.HitTest({5 * kPx, 5 * kPy}));
  EXPECT_TRUE(late.IsMaskWanted());
  EXPECT_EQ(late.sprite.mask, nullptr);
  // Every texel's centre and a few points between, straight and half turned.
  for (float rotation : {0.0f, 45.0f}) {
    late.SetRotation(rotation, false);
    early.SetRotation(rotation, false);
    late.Render({0.0f, 0.0f}, 1.0f);
    early.Render({0.0f, 0.0f}, 1.0f);
    for (int y = -2; y < 36; ++y)
      for (int x = -2; x < 36; ++x) {
        // Steps of half a pixel: x = 0 samples 40.25 and x = 1 samples 40.75. The range from -2 to
        // 35 runs from 39.25 to 57.75, so points beyond both sides of the unturned 16 pixel item
        // are compared too.
        const math::Vec2 p((40.0f + (static_cast<float>(x) + 0.5f) * 0.5f) * kPx,
                           (20.0f + (static_cast<float>(y) + 0.5f) * 0.5f) * kPy);
        EXPECT_EQ(late.HitTest(p), early.HitTest(p)) << "at " << x << ", " << y << " turned " << rotation;
      }
  }
  EXPECT_NE(late.sprite.mask, nullptr);
}

TEST_F(SpriteItemTest, AnimationTimeStaysWithinTheAnimation) {
  // Four frames at 10 a second last 0.4 s. The strip is 32 pixels wide, so a frame is 8 x 8, the
  // size of the layer below.
  ui::SpriteSet::Instance().AddSprite("walk", "rooms/hall/strip.png", 4, 10, false, false, 0, 0, false, 0, false,
                                      false, 0, 0);
  // A layer parameter names the entry.
  HOMItemSprite& it = Make("walker", "walker.png", 0, 0, 8, 8, "walk");
  ASSERT_TRUE(it.IsAnimated());
  float length = 0.0f, time = -1.0f;
  ASSERT_TRUE(it.GetAnimTime(&length, &time));
  EXPECT_FLOAT_EQ(length, 0.4f);
  // Played once (a looping strip starts again at its end).
  it.sprite.loop = false;
  it.SetAnimTime(1.0f);
  it.GetAnimTime(&length, &time);
  EXPECT_FLOAT_EQ(time, 0.4f);
  it.SetAnimTime(-1.0f);
  it.GetAnimTime(&length, &time);
  EXPECT_FLOAT_EQ(time, 0.0f);
  it.sprite.loop = true;
  it.Paused = true;
  it.Tick(0.15f);
  EXPECT_FLOAT_EQ(it.sprite.GetTime(), 0.0f) << "a paused item does not animate";
  it.Paused = false;
  it.Tick(0.15f);
  EXPECT_FLOAT_EQ(it.sprite.GetTime(), 0.15f);

  HOMItemSprite& still = Make("pic", "pic.png", 0, 0, 0, 0);
  EXPECT_FALSE(still.IsAnimated());
  still.GetAnimTime(&length, &time);
  EXPECT_FLOAT_EQ(length, 1.0f) << "a picture without entry lasts a second";
}

TEST_F(SpriteItemTest, DrawingAtHalfScaleStaysCentred) {
  policy_.DatalessItemsActive = true;
  HOMItemSprite& it = Make("pic", "pic.png", 80, 60, 32, 16);
  it.Scale = 0.5f;
  // Forgets earlier draws, so that the one draw expected below is the item's.
  Device().ClearRecord();
  it.Render({0.0f, 0.0f}, 1.0f);
  ASSERT_EQ(Device().Draws().size(), 1u);
  const platform::gfx::RecordedDraw& d = Device().Draws()[0];
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (uint32_t i = 0; i < d.vertexCount; ++i) {
    minX = std::min(minX, d.Vertex(i).x);
    maxX = std::max(maxX, d.Vertex(i).x);
    minY = std::min(minY, d.Vertex(i).y);
    maxY = std::max(maxY, d.Vertex(i).y);
  }
  // The layer spans 80 to 112 and 60 to 76, so its centre is (96, 68). At scale 0.5 the picture is
  // 16 wide and spans 88 to 104; scaled from its corner it would be centred on 88 instead.
  EXPECT_NEAR(maxX - minX, 16.0f, 0.6f) << "half the width";
  EXPECT_NEAR((minX + maxX) * 0.5f, 96.0f, 0.6f) << "centred on the layer";
  EXPECT_NEAR((minY + maxY) * 0.5f, 68.0f, 0.6f);
  EXPECT_FLOAT_EQ(it.sprite.size.x, 32 * kPx * 0.5f) << "PreDraw placed the scaled sprite";
}

TEST_F(SpriteItemTest, TheUVSpriteKeepsItsSubRectangleWhenAskedTo) {
  data_.Write("infos/items.lua", R"(Items = {
    { Name = "keep", IsVisible = true, IsActive = true, Properties = "PersistentUV" },
    { Name = "reset", IsVisible = true, IsActive = true },
  })");
  HOMItemUVSprite& keep = Make<HOMItemUVSprite>("keep", "pic.png", 0, 0, 16, 8);
  EXPECT_TRUE(keep.persistentUV);
  EXPECT_EQ(keep.frameCount, 1);
  EXPECT_FLOAT_EQ(keep.uv2.x, 0.5f) << "the sprite's own rectangle";
  EXPECT_EQ(keep.FindSubImage("UV1"), &keep.uv1);
  EXPECT_EQ(keep.FindSubImage("frame"), &keep.frameCount);
  EXPECT_EQ(keep.FindSubImage("nothing"), nullptr);
  EXPECT_TRUE(keep.MatchesSpriteSet("UVSprite"));
  keep.uv1 = {0.25f, 0.25f};
  keep.uv2 = {0.75f, 0.75f};
  // The new picture is 16 x 16, so a fresh setup of this 16 x 8 layer would give uv2.x = 16 / 16 =
  // 1. PersistentUV keeps the 0.75 set by hand and hands it to the sprite.
  keep.SetImage("other.png");
  EXPECT_FLOAT_EQ(keep.uv1.x, 0.25f);
  EXPECT_FLOAT_EQ(keep.sprite.uv2.x, 0.75f) << "applied to the sprite";

  HOMItemUVSprite& reset = Make<HOMItemUVSprite>("reset", "pic.png", 0, 0, 16, 8);
  EXPECT_FALSE(reset.persistentUV);
  reset.uv1 = {0.25f, 0.25f};
  reset.SetImage("other.png");
  EXPECT_FLOAT_EQ(reset.uv1.x, reset.sprite.uv1.x) << "set up again from the new picture";
  // Needed beside the line above, which would also hold if the old 0.25 had been kept and copied
  // to the sprite.
  EXPECT_NE(reset.uv1.x, 0.25f);
  math::Vec2 a, b;
  ASSERT_TRUE(reset.GetFrameRect(&a, &b));
  EXPECT_EQ(a, reset.uv1);
}

}  // namespace
