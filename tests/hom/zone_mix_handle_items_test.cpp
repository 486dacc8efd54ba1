// The colour-mix item (the mixer's averages, the single and layered forms
// and their colours on the recording device), the click zone (the anchor
// table in the visible part of a fake viewport and room, FillW, the
// screen-change event, the layout again after the room loaded), the click
// mask's opaque-pixel hit test, and the manipulator handle's callbacks in
// the order a press, a release and a move out give them.

#include <memory>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "app/input_mouse.h"
#include "common/data_root.h"
#include "common/log_capture.h"
#include "common/stub_window_handler.h"
#include "gfx/gfx_fixture.h"
#include "hom/data/design_table.h"
#include "hom/play/item/hom_item_clickzone.h"
#include "hom/play/item/hom_item_colormix.h"
#include "hom/play/item/hom_item_manipulator.h"
#include "item_fixture.h"
#include "tools/png_file.h"
#include "ui/sprite_set.h"

namespace zone_mix_handle_items_test {
namespace {

using testing_util::LogCapture;

// The handle's pictures are files of the test.
class HandlePolicy : public data_test::Policy {
 public:
  void GetManipulatorImages(hom::HOMItem*, std::string& normal, std::string& hover, std::string& pressed) override {
    normal = "ui/handle.png";
    hover = withHover ? "ui/handle_over.png" : "";
    pressed = "ui/handle_down.png";
  }
  bool withHover = true;
};

class ItemKindsTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Open(800, 600);
    hom::DestroyDesignTables();
    data_.Write("infos/items.lua", R"(Items = {
      { Name = "wide", IsVisible = true, IsActive = true, Properties = "FillW" },
      { Name = "tall", IsVisible = true, IsActive = true, Properties = "FillH" },
    })");
    ui::SpriteSet::Instance().Clear();
    ui::UISprite::SkipImageLoading = false;
    const std::vector<uint32_t> white(16 * 16, 0xFFFFFFFFu);
    // 32 x 16: the left half clear, the right half opaque.
    std::vector<uint32_t> half(32 * 16, 0x00000000u);
    for (int y = 0; y < 16; ++y)
      for (int x = 16; x < 32; ++x) half[static_cast<size_t>(y) * 32 + x] = 0xFFFFFFFFu;
    for (const char* name : {"rooms/hall/mix.png", "rooms/hall/mix_bg.png", "rooms/hall/mix_r.png",
                             "rooms/hall/mix_g.png", "rooms/hall/mix_b.png", "ui/handle_over.png",
                             "ui/handle_down.png"})
      ASSERT_TRUE(tools::WritePng(name, white, 16, 16)) << name;
    ASSERT_TRUE(tools::WritePng("ui/handle.png", half, 32, 16));
    ASSERT_TRUE(tools::WritePng("ui/frame_mask.png", half, 32, 16));
    input::Mouse::Instance().ResetState();
  }
  void TearDown() override {
    items_.clear();
    input::Mouse::Instance().ResetState();
    ui::SpriteSet::Instance().Clear();
    hom::DestroyDesignTables();
    RendererTest::TearDown();
  }
  template <class Kind>
  Kind& Make(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t w, int32_t h,
             const std::string& param = "") {
    auto* item = new Kind(room_.Room());
    items_.emplace_back(item);
    item->Init(name, image, x, y, w, h, 0, param);
    return *item;
  }

  gfx_test::WorkingFolder folder_;
  testing_util::DataRoot data_;
  HandlePolicy policy_;
  item_test::FakeRoom room_;
  std::vector<std::unique_ptr<hom::HOMItem>> items_;
};

// ---- colour mix

TEST_F(ItemKindsTest, TheMixerAveragesItsColoursAndClampsThem) {
  hom::HOMColorMixer mixer;
  const math::Vec4& none = mixer.GetMixed();
  EXPECT_EQ(none.x, 1.0f);
  EXPECT_EQ(none.w, 1.0f);
  mixer.Add({1.0f, 0.0f, 0.0f, 1.0f}, 1);
  mixer.Add({0.0f, 0.0f, 1.0f, 1.0f}, 2);
  const math::Vec4 mixed = mixer.GetMixed();
  EXPECT_FLOAT_EQ(mixed.x, 0.5f);
  EXPECT_FLOAT_EQ(mixed.y, 0.0f);
  EXPECT_FLOAT_EQ(mixed.z, 0.5f);
  EXPECT_FLOAT_EQ(mixed.w, 1.0f);
  // A list changed without the flag keeps the mix it had.
  mixer.entries.push_back({{0.0f, 1.0f, 0.0f, 1.0f}, 3});
  EXPECT_FLOAT_EQ(mixer.GetMixed().y, 0.0f);
  mixer.changed = true;
  EXPECT_NEAR(mixer.GetMixed().y, 1.0f / 3.0f, 1e-6f);
  mixer.Clear();
  mixer.Add({3.0f, -1.0f, 0.5f, 2.0f}, 0);
  const math::Vec4 clamped = mixer.GetMixed();
  EXPECT_FLOAT_EQ(clamped.x, 1.0f);
  EXPECT_FLOAT_EQ(clamped.y, 0.0f);
  EXPECT_FLOAT_EQ(clamped.z, 0.5f);
  EXPECT_FLOAT_EQ(clamped.w, 1.0f);
}

TEST_F(ItemKindsTest, ColourMixDrawsOnePictureOrFourLayersInTheMixedColour) {
  policy_.DatalessItemsActive = true;
  auto& single = Make<hom::HOMItemColorMix>("potion", "mix.png", 80, 60, 16, 16);
  EXPECT_TRUE(single.single);
  EXPECT_TRUE(single.layers[0].HasImage());
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(single.layers[i].HasImage()) << i;
  EXPECT_EQ(single.GetKindId(), &single.mixer);
  EXPECT_EQ(single.GetTypeName(), "colormix");
  // Without entries the picture shows in the item's own colour.
  single.Color = {1.0f, 0.5f, 1.0f, 1.0f};
  Device().ClearRecord();
  single.Render({0.0f, 0.0f}, 1.0f);
  ASSERT_EQ(Device().Draws().size(), 1u);
  EXPECT_EQ(Device().Draws()[0].Vertex(0).color, math::PackColor(1.0f, 0.5f, 1.0f, 1.0f));

  auto& layered = Make<hom::HOMItemColorMix>("vat", "mix.png", 80, 60, 16, 16, "mix.png[layered]");
  EXPECT_FALSE(layered.single);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(layered.layers[i].HasImage()) << i;
  layered.mixer.Add({1.0f, 0.0f, 0.0f, 1.0f}, 0);
  layered.mixer.Add({0.0f, 0.0f, 1.0f, 1.0f}, 0);
  layered.mixer.Add({0.0f, 1.0f, 1.0f, 1.0f}, 0);
  Device().ClearRecord();
  layered.Render({0.0f, 0.0f}, 1.0f);
  ASSERT_EQ(Device().Draws().size(), 4u);
  const float third = 1.0f / 3.0f, twoThirds = 2.0f / 3.0f;
  const uint32_t expected[4] = {math::PackColor(third, third, twoThirds, 1.0f), math::PackColor(1.0f, 1.0f, 1.0f, twoThirds),
                                math::PackColor(1.0f, 1.0f, 1.0f, third), math::PackColor(1.0f, 1.0f, 1.0f, third)};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Device().Draws()[i].Vertex(0).color, expected[i]) << "layer " << i;
  // The background is blended normally, the channel layers add up.
  EXPECT_NE(Device().Draws()[0].state.destBlend, Device().Draws()[1].state.destBlend);
  EXPECT_EQ(Device().Draws()[1].state.destBlend, Device().Draws()[3].state.destBlend);
}

// ---- click zones

TEST_F(ItemKindsTest, ClickZonesSitAtTheirAnchorInTheVisiblePartOfTheRoom) {
  policy_.DatalessItemsActive = true;
  testing_util::StubWindowHandler window;
  // The window shows 0.1..0.9 across; the room's view 0.05..0.95 down.
  const float viewport[4] = {0.1f, 0.0f, 0.9f, 1.0f};
  std::copy(viewport, viewport + 4, window.viewport);
  room_.viewMin = {0.0f, 0.05f};
  room_.viewMax = {1.0f, 0.95f};
  struct Case {
    const char* anchor;
    float x, y;
  };
  // The zone is 80 x 60 pixels: 0.1 by 0.1 of the screen, laid at (0.5, 0.5).
  const Case cases[] = {
      {"TopLeft", 0.1f, 0.05f},     {"topright", 0.8f, 0.05f},  {"top", 0.45f, 0.05f},
      {"left", 0.1f, 0.45f},        {"center", 0.45f, 0.45f},   {"right", 0.8f, 0.45f},
      {"bottomleft", 0.1f, 0.85f},  {"bottomright", 0.8f, 0.85f}, {"bottom", 0.45f, 0.85f},
      {"middle", 0.5f, 0.5f},  // not an anchor: the layer's place
  };
  for (const Case& c : cases) {
    auto& zone = Make<hom::HOMItemClickZone>("zone", "", 400, 300, 80, 60, c.anchor);
    EXPECT_EQ(zone.Image, "") << "the anchor is no picture";
    zone.Tick(0.0f);
    EXPECT_NEAR(zone.Position.x, c.x, 1e-5f) << c.anchor;
    EXPECT_NEAR(zone.Position.y, c.y, 1e-5f) << c.anchor;
    EXPECT_NEAR(zone.Size.x, 0.1f, 1e-5f) << c.anchor;
  }
  EXPECT_EQ(hom::HOMItemClickZone::AnchorCode("BOTTOM"), hom::HOMItemClickZone::kBottom);

  // FillW spans the visible width, FillH the visible height; an unknown
  // anchor still fills.
  auto& wide = Make<hom::HOMItemClickZone>("wide", "", 400, 300, 80, 60, "top");
  auto& tall = Make<hom::HOMItemClickZone>("tall", "", 400, 300, 80, 60, "nowhere");
  EXPECT_TRUE(wide.fillWidth);
  EXPECT_FALSE(wide.fillHeight);
  wide.Tick(0.0f);
  tall.Tick(0.0f);
  EXPECT_NEAR(wide.Position.x, 0.1f, 1e-5f);
  EXPECT_NEAR(wide.Position.y, 0.05f, 1e-5f);
  EXPECT_NEAR(wide.Size.x, 0.8f, 1e-5f);
  EXPECT_NEAR(tall.Size.y, 0.9f, 1e-5f);
  EXPECT_NEAR(tall.Position.x, 0.5f, 1e-5f);

  // The window changes shape: the screen-change event lays them out again.
  auto& right = Make<hom::HOMItemClickZone>("zone", "", 400, 300, 80, 60, "right");
  right.Tick(0.0f);
  window.viewport[2] = 0.7f;
  GameApp::ScreenChanged().Fire(nullptr);
  EXPECT_NEAR(right.Position.x, 0.6f, 1e-5f);
  EXPECT_NEAR(wide.Size.x, 0.6f, 1e-5f);

  // A zone laid out while its room loads waits for the first tick after.
  room_.loading = true;
  auto& late = Make<hom::HOMItemClickZone>("zone", "", 400, 300, 80, 60, "bottomleft");
  late.Tick(0.0f);
  EXPECT_NEAR(late.Position.x, 0.5f, 1e-5f);
  EXPECT_TRUE(late.layoutPending);
  room_.loading = false;
  late.Tick(0.0f);
  EXPECT_NEAR(late.Position.x, 0.1f, 1e-5f);
  EXPECT_NEAR(late.Position.y, 0.85f, 1e-5f);
  EXPECT_FALSE(late.layoutPending);
  // The room linked its items: once more.
  late.Position = {0.3f, 0.3f};
  late.ResolveLinks();
  late.Tick(0.0f);
  EXPECT_NEAR(late.Position.x, 0.1f, 1e-5f);
  // Zones are clicked where they lie, and never drawn nor counted for the
  // room's bounds.
  EXPECT_TRUE(late.HitTest({0.15f, 0.9f}));
  EXPECT_FALSE(late.HitTest({0.25f, 0.9f}));
  EXPECT_FALSE(late.CountsForRoomBounds());
  Device().ClearRecord();
  late.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_TRUE(Device().Draws().empty());
}

TEST_F(ItemKindsTest, ClickMasksAreHitOnTheirOpaquePixelsOnly) {
  policy_.DatalessItemsActive = true;
  auto* missing = new hom::HOMItemClickMask(room_.Room());
  items_.emplace_back(missing);
  EXPECT_FALSE(missing->Setup("gone", "ui/none.png", {0.1f, 0.1f}, 5, ""));
  EXPECT_FALSE(missing->HitTest({0.1f, 0.1f}));

  auto* mask = new hom::HOMItemClickMask(room_.Room());
  items_.emplace_back(mask);
  ASSERT_TRUE(mask->Setup("frame_left", "ui/frame_mask.png", {0.25f, 0.5f}, 5, ""));
  EXPECT_EQ(mask->GetTypeName(), "clickmask");
  EXPECT_EQ(mask->Layer, 5);
  EXPECT_NEAR(mask->Size.x, 32.0f / 800.0f, 1e-6f);
  EXPECT_NEAR(mask->Size.y, 16.0f / 600.0f, 1e-6f);
  const float px = 1.0f / 800.0f, py = 1.0f / 600.0f;
  EXPECT_TRUE(mask->HitTest({0.25f + 24 * px, 0.5f + 8 * py})) << "opaque half";
  EXPECT_FALSE(mask->HitTest({0.25f + 6 * px, 0.5f + 8 * py})) << "clear half";
  EXPECT_FALSE(mask->HitTest({0.25f + 40 * px, 0.5f + 8 * py})) << "outside";
}

// ---- the manipulator

struct Heard {
  std::vector<int32_t> events;
  static void Note(hom::HOMItemManipulator* handle, int32_t event, intptr_t value) {
    (void)handle;
    reinterpret_cast<Heard*>(value)->events.push_back(event);
  }
};

TEST_F(ItemKindsTest, TheHandleReportsEnteringClickingAndLeavingInOrder) {
  policy_.DatalessItemsActive = true;
  hom::HOMItem& piece = Make<item_test::CountingItem>("piece", "piece.png", 400, 300, 32, 16);
  piece.Layer = 20;
  auto& handle = Make<hom::HOMItemManipulator>("handle", "", 0, 0, 10, 10);
  Heard heard;
  handle.SetTarget(&piece, &Heard::Note, reinterpret_cast<intptr_t>(&heard));
  EXPECT_EQ(handle.Layer, 19) << "just in front of the piece";
  EXPECT_EQ(room_.sorts, 1) << "and the room sorts its items again";
  input::Mouse& mouse = input::Mouse::Instance();
  const float px = 1.0f / 800.0f, py = 1.0f / 600.0f;
  const math::Vec2 opaque{0.5f + 24 * px, 0.5f + 8 * py};
  const math::Vec2 clear{0.5f + 4 * px, 0.5f + 8 * py};
  auto order = [](const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines())
      for (const char* word : {"mouseinside", "mousedown", "mouseclick", "mouseout"})
        if (line.text.find(word) != std::string::npos) out.push_back(word);
    return out;
  };
  {
    LogCapture log;
    mouse.OnMove(clear);  // over the handle's clear half: not inside
    handle.Tick(0.0f);
    EXPECT_NEAR(handle.Position.x, 0.5f, 1e-6f) << "it follows its target";
    EXPECT_FALSE(handle.inside);
    mouse.OnMove(opaque);
    handle.Tick(0.0f);
    mouse.OnButtonDown(0);
    handle.Tick(0.0f);
    EXPECT_EQ(handle.currentSprite, &handle.pressedSprite);
    mouse.OnButtonUp(0, 0);
    handle.Tick(0.0f);
    EXPECT_EQ(handle.currentSprite, &handle.hoverSprite);
    EXPECT_EQ(order(log), (std::vector<std::string>{"mouseinside", "mousedown", "mouseclick"}));
    EXPECT_EQ(heard.events, (std::vector<int32_t>{1, 0}));
  }
  {
    // Pressed inside, released outside: it leaves, and there is no click.
    heard.events.clear();
    LogCapture log;
    mouse.OnButtonDown(0);
    handle.Tick(0.0f);
    mouse.OnMove(clear);
    handle.Tick(0.0f);
    mouse.OnButtonUp(0, 0);
    handle.Tick(0.0f);
    EXPECT_EQ(order(log), (std::vector<std::string>{"mousedown", "mouseout"}));
    EXPECT_EQ(heard.events, (std::vector<int32_t>{2}));
    EXPECT_EQ(handle.currentSprite, &handle.normalSprite);
  }
  {
    // Without a hover picture the pressed one stays after the click until
    // the pointer leaves.
    policy_.withHover = false;
    handle.SetTarget(&piece, &Heard::Note, reinterpret_cast<intptr_t>(&heard));
    mouse.OnMove(opaque);
    mouse.OnButtonDown(0);
    handle.Tick(0.0f);
    mouse.OnButtonUp(0, 0);
    handle.Tick(0.0f);
    EXPECT_EQ(handle.currentSprite, &handle.pressedSprite);
    mouse.OnMove(clear);
    handle.Tick(0.0f);
    EXPECT_EQ(handle.currentSprite, &handle.normalSprite);
  }
  // Hidden, it forgets its target and must be bound again.
  handle.SetVisible(false);
  handle.Tick(0.0f);
  EXPECT_EQ(handle.target, nullptr);
  EXPECT_FALSE(handle.HitTest(opaque));
}

}  // namespace
}  // namespace zone_mix_handle_items_test
