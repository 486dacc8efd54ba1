// The eyes, soft-body and rope items on the recording device: the eyes take
// their pictures, ranges, move time, behaviour and eyes from their record
// and look from the item's centre; a paused item keeps its pupils and its
// cloth still but is drawn. A soft body loads the first record of its name;
// a rope hangs from its first item, points at its second and is fitted
// again only once its ends have rested 0.3 s, turned only by more than a
// degree.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "core/math_util.h"
#include "core/screen_metrics.h"
#include "core/state_cache.h"
#include "gfx/gfx_fixture.h"
#include "hom/data/cross_reference.h"
#include "hom/data/design_table.h"
#include "hom/data/effect_data.h"
#include "hom/play/item/hom_item_eyes.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/play/item/hom_item_softbody.h"
#include "item_fixture.h"
#include "room_fixture.h"
#include "tools/png_file.h"
#include "ui/sprite_set.h"

namespace {

using item_test::kPx;
using item_test::kPy;
using testing_util::LogCapture;

class EffectItemTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Open(800, 600);
    hom::DestroyDesignTables();
    if (hom::HOMItemSaveData* save = hom::HOMItemSaveData::Instance()) save->Clear();
    ui::SpriteSet::Instance().Clear();
    ui::UISprite::SkipImageLoading = false;
    data_.Write("infos/items.lua", "Items = {}");
    // The eye's white fills 32 x 16 pixels, the pupil 4 x 4.
    Png("eye.png", 32, 16, 0xFFFFFFFFu);
    Png("pupil.png", 4, 4, 0xFF000000u);
    Png("lid.png", 32, 16, 0x80806040u);
    Png("cloth.png", 64, 64, 0xFFC03030u);
    Png("rope.png", 64, 4, 0xFFB08050u);
    data_.Write("infos/eyes.lua", R"(Eyes = {
      { Name = "wide", Background = "eye.png", Pupil = "pupil.png", Foreground = "lid.png",
        Behavior = "follow_cursor", Duration = 0.5, MaxRangeH = { 2, 0.5 }, MaxRangeV = { -2, -1 },
        Offsets = { { Offset = { -0.05, 0 } }, { Offset = { 0.05, 0 } } } },
      { Name = "single", Background = "eye.png", Pupil = "pupil.png" },
    })");
    data_.Write("cloth.sbd", "Softbody = { Image = 'cloth.png', Type = 'cloth', Width = 4, Height = 4, "
                             "Clamping = 'top', SpringStrength = 20 }");
    data_.Write("rope.sbd", "Softbody = { Image = 'rope.png', Type = 'rope', Width = 8, Height = 1, "
                            "Clamping = 'flag_top', SpringStrength = 20 }");
    data_.Write("infos/softbodies.lua", R"(Softbodies = {
      { Name = "flag", Softbody = "cloth.sbd", Type = "cloth" },
      { Name = "flag", Softbody = "rope.sbd" },
      { Softbody = "rope.sbd" },
      { Name = "line", Softbody = "rope.sbd", Params = "item1['hook_a'], item2['hook_b']" },
      { Name = "broken", Softbody = "missing.sbd" },
    })");
  }
  void TearDown() override {
    items_.clear();
    ui::SpriteSet::Instance().Clear();
    hom::DestroyDesignTables();
    script::StateCache::Instance().ClearAndDisable();
    if (hom::HOMItemSaveData* save = hom::HOMItemSaveData::Instance()) save->Clear();
    RendererTest::TearDown();
  }

  static void Png(const std::string& name, uint32_t w, uint32_t h, uint32_t colour) {
    ASSERT_TRUE(tools::WritePng(name, std::vector<uint32_t>(static_cast<size_t>(w) * h, colour), w, h)) << name;
  }
  // An item of the kind the layer name asks for, made by the factory and
  // set up on a 100 x 100 pixel rectangle at (200, 100).
  template <class Kind>
  Kind* Make(const std::string& layer, hom::HOMRoom* room) {
    std::string name, kind, param;
    hom::HOMItem* made = hom::HOMItemFactory::Instance().CreateItem(layer, room, name, kind, param);
    auto* item = dynamic_cast<Kind*>(made);
    EXPECT_NE(item, nullptr) << layer;
    if (!item) {
      delete made;
      return nullptr;
    }
    items_.emplace_back(item);
    item->Init(name, "", 200, 100, 100, 100, 5, param);
    return item;
  }

  gfx_test::WorkingFolder folder_;
  testing_util::DataRoot data_;
  data_test::Policy policy_;
  std::vector<std::unique_ptr<hom::HOMItem>> items_;
};

// ---- eyes

class EyesItemTest : public EffectItemTest {
 protected:
  item_test::FakeRoom room_;
};

TEST_F(EyesItemTest, TheRecordGivesPicturesRangesMoveTimeBehaviourAndEyes) {
  LogCapture log;
  auto* wide = Make<hom::HOMItemEyes>("portrait[eyes:wide]", room_.Room());
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->GetTypeName(), "eyes");
  EXPECT_EQ(wide->GetKindId(), &wide->eyes);
  EXPECT_FALSE(wide->CountsForRoomBounds());
  ASSERT_NE(wide->info, nullptr);
  EXPECT_EQ(wide->info->name, "wide");
  EXPECT_TRUE(wide->eyes.eyeImage.HasImage() && wide->eyes.pupilImage.HasImage() && wide->eyes.overlayImage.HasImage());
  // Each range holds 0: (2, 0.5) gives 0..2 and (-2, -1) gives -2..0.
  EXPECT_FLOAT_EQ(wide->eyes.rangeXNeg, 0.0f);
  EXPECT_FLOAT_EQ(wide->eyes.rangeXPos, 2.0f);
  EXPECT_FLOAT_EQ(wide->eyes.rangeYNeg, -2.0f);
  EXPECT_FLOAT_EQ(wide->eyes.rangeYPos, 0.0f);
  EXPECT_FLOAT_EQ(wide->eyes.moveTimer.start, 0.5f);
  EXPECT_NE(wide->eyes.GetBehavior(), nullptr);
  EXPECT_EQ(wide->eyes.eyeOffsets.size(), 2u);

  auto* single = Make<hom::HOMItemEyes>("single[eyes]", room_.Room());
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->info->name, "single") << "without a parameter the item's name names the record";
  EXPECT_FLOAT_EQ(single->eyes.rangeXNeg, -1.0f);
  EXPECT_FLOAT_EQ(single->eyes.rangeYPos, 1.0f);
  EXPECT_EQ(single->eyes.GetBehavior(), nullptr);
  EXPECT_FALSE(single->eyes.overlayImage.HasImage());
  EXPECT_FALSE(log.Contains("", MSG_BADDATA));

  // A record the table lacks: said once, the eyes stay as they were.
  single->SetImage("owl");
  EXPECT_TRUE(log.Contains("Eyes data owl does not exist!!", MSG_BADDATA));
  EXPECT_EQ(single->info->name, "single");
  EXPECT_TRUE(single->eyes.eyeImage.HasImage());
}

TEST_F(EyesItemTest, EyesSitAtTheItemsCentreAndAreHitOnTheirPictures) {
  auto* single = Make<hom::HOMItemEyes>("single[eyes]", room_.Room());
  auto* wide = Make<hom::HOMItemEyes>("portrait[eyes:wide]", room_.Room());
  ASSERT_TRUE(single && wide);
  // Without an item record a layer is not for the player: these are.
  single->Active = wide->Active = true;
  single->Render({0.0f, 0.0f}, 1.0f);
  wide->Render({0.0f, 0.0f}, 1.0f);
  const math::Vec2 centre(250 * kPx, 150 * kPy);
  EXPECT_NEAR(single->eyes.centre.x, centre.x, 1e-6f);
  EXPECT_NEAR(single->eyes.centre.y, centre.y, 1e-6f);
  // Without offsets, the one picture around the centre (32 x 16 pixels).
  EXPECT_TRUE(single->HitTest(centre + math::Vec2(15 * kPx, 7 * kPy)));
  EXPECT_FALSE(single->HitTest(centre + math::Vec2(18 * kPx, 0.0f)));
  EXPECT_FALSE(single->HitTest(centre + math::Vec2(0.0f, 10 * kPy))) << "inside the item, outside the eye";
  // With two offsets, the two eyes and not the centre between them.
  EXPECT_TRUE(wide->HitTest(centre + math::Vec2(-0.05f, 0.0f)));
  EXPECT_TRUE(wide->HitTest(centre + math::Vec2(0.05f, 0.0f)));
  EXPECT_FALSE(wide->HitTest(centre));
  // An item that does not show is not hit.
  single->Visible = false;
  EXPECT_FALSE(single->HitTest(centre));
}

TEST_F(EyesItemTest, APausedItemIsDrawnButItsPupilsStayWhereTheyAre) {
  auto* single = Make<hom::HOMItemEyes>("single[eyes]", room_.Room());
  ASSERT_NE(single, nullptr);
  single->Render({0.0f, 0.0f}, 1.0f);
  single->eyes.LookAt(single->eyes.centre + math::Vec2(0.3f, 0.0f), false);
  single->Paused = true;
  for (int i = 0; i < 20; ++i) single->Tick(0.05f);
  EXPECT_FLOAT_EQ(single->eyes.pupilOffset.x, 0.0f);
  Device().ClearRecord();
  single->Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Device().Draws().size(), 2u) << "the white and the pupil";
  // Going again, the pupils glide to the right over the move time.
  single->Paused = false;
  single->Tick(0.5f);
  EXPECT_GT(single->eyes.pupilOffset.x, 0.0f);
  EXPECT_LT(single->eyes.pupilOffset.x, single->eyes.pupilTo.x);
  single->Tick(0.6f);
  EXPECT_FLOAT_EQ(single->eyes.pupilOffset.x, single->eyes.pupilTo.x);
}

// ---- soft bodies and ropes

class SoftbodyItemTest : public EffectItemTest {
 protected:
  void SetUp() override {
    EffectItemTest::SetUp();
    util::ScreenMetrics::Instance().Update(800, 600);
  }
  void TearDown() override {
    items_.clear();
    room_.reset();
    util::ScreenMetrics::Instance().Reset();
    EffectItemTest::TearDown();
  }
  // An item of the room's draw list, found by name.
  hom::HOMItem* Hook(const std::string& name, const math::Vec2& pos) {
    auto* item = new room_test::TestItem(room_.get());
    item->Name = name;
    item->Position = item->HomePosition = pos;
    item->Size = item->HomeSize = {10 * kPx, 10 * kPy};
    room_->GetItems().Add(item);
    return item;
  }
  static math::Vec2 Centre(const hom::HOMItem* item) { return item->Position + item->Size * 0.5f; }
  static float Angle(const math::Vec2& start, const math::Vec2& end) {
    float a = 90.0f - math::DirectionAngleScreen(end, start);
    return a < 0.0f ? a + 360.0f : a;
  }
  // Where the rope's first node is drawn.
  static math::Vec2 FirstNode(const hom::HOMItemRope& rope) {
    const vfx::SFXSoftbody& b = rope.softbody;
    const math::Vec2 rest = b.restPositions.front();
    return rope.Position + math::Vec2(rest.x * b.scale * b.scaleXY.x, rest.y * b.scale * b.scaleXY.y);
  }
  static math::Vec2 LastNode(const hom::HOMItemRope& rope) {
    const vfx::SFXSoftbody& b = rope.softbody;
    const math::Vec2 rest = b.restPositions.back();
    return rope.Position + math::Vec2(rest.x * b.scale * b.scaleXY.x, rest.y * b.scale * b.scaleXY.y);
  }
  static void ExpectNear(const math::Vec2& a, const math::Vec2& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  }

  std::unique_ptr<room_test::TestRoom> room_ = std::make_unique<room_test::TestRoom>();
};

TEST_F(SoftbodyItemTest, TheFirstRecordOfANameIsTheOneLoaded) {
  LogCapture log;
  hom::SoftbodyData* table = hom::SoftbodyData::Instance();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Count(), 3) << "the second flag and the nameless row are dropped";
  EXPECT_FALSE(log.Contains("", MSG_BADDATA)) << "without a word";
  auto* flag = Make<hom::HOMItemSoftbody>("banner[softbody:flag]", room_.get());
  ASSERT_NE(flag, nullptr);
  ASSERT_NE(flag->info, nullptr);
  EXPECT_EQ(flag->info->softbody, "cloth.sbd");
  EXPECT_EQ(flag->info->type, "cloth");
  EXPECT_TRUE(flag->softbody.IsLoaded());
  EXPECT_EQ(flag->softbody.columns, 4);
  EXPECT_EQ(flag->GetTypeName(), "softbody");
  EXPECT_EQ(flag->GetKindId(), &flag->softbody);

  auto* broken = Make<hom::HOMItemSoftbody>("x[softbody:broken]", room_.get());
  EXPECT_TRUE(log.Contains("Cannot load softbody: missing.sbd", MSG_BADDATA));
  auto* none = Make<hom::HOMItemRope>("nothing[rope]", room_.get());
  EXPECT_TRUE(log.Contains("Rope data nothing does not exist!!", MSG_BADDATA));
  ASSERT_TRUE(broken && none);
  EXPECT_FALSE(broken->softbody.IsLoaded());
  EXPECT_FALSE(none->HitTest(Centre(none))) << "an empty body is never hit";
  none->Tick(0.1f);
  EXPECT_EQ(none->endItem, nullptr) << "a rope without a record is never fitted";
}

TEST_F(SoftbodyItemTest, TheCrossReferenceCheckWantsARopesEndsInTheItemTable) {
  const auto Missing = [] {
    std::vector<std::string> lines;
    for (const hom::MissingReference& m : hom::FindMissingReferences())
      if (m.table == "Softbodies") lines.push_back(m.ToString());
    return lines;
  };
  EXPECT_EQ(Missing(), (std::vector<std::string>{
                           "Softbodies 'line' Params item1: 'hook_a' is not defined in Items",
                           "Softbodies 'line' Params item2: 'hook_b' is not defined in Items",
                       }));
  hom::DestroyDesignTables();
  data_.Write("infos/items.lua", "Items = { { Name = 'hook_a' }, { Name = 'hook_b' } }");
  EXPECT_TRUE(Missing().empty());
}

TEST_F(SoftbodyItemTest, APausedSoftBodyIsDrawnButDoesNotMove) {
  auto* flag = Make<hom::HOMItemSoftbody>("banner[softbody:flag]", room_.get());
  ASSERT_NE(flag, nullptr);
  flag->Tick(0.1f);
  const math::Vec2 corner = flag->softbody.nodes.back().position;
  flag->Paused = true;
  for (int i = 0; i < 10; ++i) flag->Tick(0.05f);
  EXPECT_EQ(flag->softbody.nodes.back().position.y, corner.y);
  flag->Render({0.0f, 0.0f}, 1.0f);
  EXPECT_GT(flag->softbody.GetDrawnTriangles(), 0);
  // Drawn where the item is: its first node at the item's corner.
  EXPECT_NEAR(flag->softbody.pos.x, 200 * kPx, 1e-6f);
  flag->Paused = false;
  flag->Tick(0.05f);
  EXPECT_NE(flag->softbody.nodes.back().position.y, corner.y) << "going again, it falls and swings";
  // Hit on its cloth, not beside it, once it is for the player.
  EXPECT_FALSE(flag->HitTest(math::Vec2(200 * kPx, 100 * kPy) + flag->softbody.nodes[5].position));
  flag->Active = true;
  EXPECT_TRUE(flag->HitTest(math::Vec2(200 * kPx, 100 * kPy) + flag->softbody.nodes[5].position));
  EXPECT_FALSE(flag->HitTest({0.01f, 0.01f}));
}

TEST_F(SoftbodyItemTest, ARopeHangsFromItsFirstItemAndIsFittedOnceItsEndHasRested) {
  hom::HOMItem* a = Hook("hook_a", {0.1f, 0.1f});
  hom::HOMItem* b = Hook("hook_b", {0.5f, 0.3f});
  auto* rope = Make<hom::HOMItemRope>("line[rope]", room_.get());
  ASSERT_NE(rope, nullptr);
  ASSERT_TRUE(rope->softbody.IsLoaded());
  // The first tick fits it: a child of its first item, turned toward the
  // second, its first node on the first item's centre and its last on the
  // second's.
  rope->Tick(0.04f);
  EXPECT_EQ(rope->startItem, a);
  EXPECT_EQ(rope->endItem, b);
  EXPECT_EQ(rope->Parent, a);
  EXPECT_NEAR(rope->softbody.tilt, Angle(Centre(a), Centre(b)), 1e-3f);
  ExpectNear(FirstNode(*rope), Centre(a), "first node");
  ExpectNear(LastNode(*rope), Centre(b), "last node");

  // The end moves for a while: the rope keeps its shape meanwhile, and
  // until 0.3 s after the end has stopped.
  const float tilt = rope->softbody.tilt;
  const math::Vec2 stretch = rope->softbody.scaleXY;
  for (int i = 0; i < 10; ++i) {
    b->SetPosition(b->Position + math::Vec2(0.0f, 0.01f), true);
    rope->Tick(0.04f);
    EXPECT_EQ(rope->softbody.tilt, tilt);
  }
  for (int i = 0; i < 6; ++i) rope->Tick(0.04f);
  EXPECT_EQ(rope->softbody.tilt, tilt) << "0.24 s after the end stopped";
  EXPECT_EQ(rope->softbody.scaleXY.x, stretch.x);
  rope->Tick(0.04f);
  rope->Tick(0.04f);
  EXPECT_NEAR(rope->softbody.tilt, Angle(Centre(a), Centre(b)), 1e-3f) << "0.32 s after";
  ExpectNear(LastNode(*rope), Centre(b), "last node after the move");

  // The first item carries the rope along.
  a->SetPosition(a->Position + math::Vec2(0.02f, 0.0f), true);
  for (int i = 0; i < 10; ++i) rope->Tick(0.04f);
  ExpectNear(FirstNode(*rope), Centre(a), "first node after its item moved");
}

TEST_F(SoftbodyItemTest, ATurnOfLessThanADegreeKeepsTheBodyAndOnlyStretchesIt) {
  hom::HOMItem* a = Hook("hook_a", {0.1f, 0.1f});
  hom::HOMItem* b = Hook("hook_b", {0.5f, 0.1f});
  auto* rope = Make<hom::HOMItemRope>("line[rope]", room_.get());
  ASSERT_NE(rope, nullptr);
  rope->Tick(0.04f);
  const float tilt = rope->softbody.tilt;
  // Swinging, so that a rebuild would show: every node back at rest.
  for (int i = 0; i < 5; ++i) rope->Tick(0.04f);
  const float sag = rope->softbody.nodes[4].position.y;
  ASSERT_GT(std::fabs(sag - rope->softbody.restPositions[4].y), 1e-6f) << "the rope sags";

  // Half a degree lower: the same body, stretched to the new distance.
  const float d = Centre(b).x - Centre(a).x;
  b->SetPosition(b->Position + math::Vec2(0.0f, std::tan(0.5f * 0.0174533f) * d * 800.0f / 600.0f), true);
  for (int i = 0; i < 9; ++i) rope->Tick(0.04f);
  EXPECT_EQ(rope->softbody.tilt, tilt);
  EXPECT_NE(rope->softbody.nodes[4].position.y, rope->softbody.restPositions[4].y) << "not rebuilt";
  // Three degrees: turned and rebuilt.
  b->SetPosition(b->Position + math::Vec2(0.0f, std::tan(3.0f * 0.0174533f) * d * 800.0f / 600.0f), true);
  for (int i = 0; i < 9; ++i) rope->Tick(0.04f);
  EXPECT_GT(std::fabs(rope->softbody.tilt - tilt), 1.0f);
  ExpectNear(LastNode(*rope), Centre(b), "last node");
}

}  // namespace
