// The scene elements that wrap another module's resource: particle systems
// (pre-warm, emission over the rectangle, the cache), vertex animations
// (size and placement from the bounding box, mirroring), biped animations
// and soft bodies (which fail to load until the visual effects exist).

#include <gtest/gtest.h>

#include "anim/biped_instance.h"
#include "anim/part2d_cache.h"
#include "common/log_capture.h"
#include "core/write_lua.h"
#include "scene_fixture.h"
#include "vfx/sfx_softbody.h"

namespace {

using anim_test::ExpectVec;
using anim_test::ReadFile;
using background::BGBiped;
using background::BGPartSys;
using background::BGSoftbody;
using background::BGVAnim;
using scene_test::BGElement;
using scene_test::BGScene;
using scene_test::SceneTest;
using scene_test::Vec2;
using scene_test::WriteFile;

class AnimElementTest : public SceneTest {};

// Counts its ticks, the pre-warm's own steps included.
class CountingPartSys : public BGPartSys {
 public:
  using BGPartSys::BGPartSys;
  void Tick(float dt) override {
    ++ticks;
    BGPartSys::Tick(dt);
  }
  int ticks = 0;
};

TEST_F(AnimElementTest, APositiveStartTimeRunsTheSystemAheadOnTheFirstTickAndAgainAfterAReset) {
  struct Case {
    const char* startTime;
    int ticks;
  } cases[] = {{"2", 1 + 201}, {"0.5", 1 + 51}, {"0", 1}, {"-1", 1}, {"nil", 1}};
  for (const Case& c : cases) {
    BGScene scene;
    CountingPartSys fx(&scene);
    WriteFile("entry.lua", std::string("Entry = { Type = 'partsys', Pos = { 0.4, 0.4 }, Size = { 0.2, 0.1 },"
                                       " PartSys = 'fx.p2d', StartTime = ") + c.startTime + " }");
    script::LuaState* state = script::CreateLuaState(false);
    ASSERT_TRUE(script::LoadScriptFile(state, "entry.lua"));
    fx.Read(script::GetGlobal(state, "Entry"));
    script::CloseLuaState(state);
    ASSERT_TRUE(fx.system);
    fx.Tick(0.0f);
    EXPECT_EQ(fx.ticks, 1) << "a tick without time does not pre-warm";
    fx.Tick(0.016f);
    EXPECT_EQ(fx.ticks, 1 + c.ticks) << "StartTime " << c.startTime;
    fx.Tick(0.016f);
    EXPECT_EQ(fx.ticks, 2 + c.ticks) << "only once";
    fx.ticks = 0;
    fx.RestoreInitial();
    EXPECT_FALSE(fx.system->HasLiveParticles()) << "a reset clears the particles";
    fx.Tick(0.016f);
    EXPECT_EQ(fx.ticks, c.ticks) << "armed again by the reset";
  }
}

// A sparkle file of thousands of particles with a start time ran its
// warm-up over every one of them: the menu took minutes to come. A
// pre-warm does at most kMaxPrewarmWork particle updates (steps times the
// groups' slots), as many as the bound allows, and the cut is named once
// with the scene, the element and the field; a small system keeps its
// whole start time.
TEST_F(AnimElementTest, APreWarmOverThousandsOfParticlesIsCutAndNamedOnce) {
  testing_util::LogCapture log;
  WriteFile("crowd.p2d", "Part2D = { { Image = 'p.png', MaxC = 4096 }, { Image = 'p.png', MaxC = 4000 } }");
  WriteFile("menu.lua", "BGScene = { Info = { OrigWidth = 800, OrigHeight = 600 }, Background = { } }");
  BGScene scene;
  ASSERT_TRUE(scene.Load("menu.lua"));
  struct Case {
    const char* file;
    const char* startTime;
    int steps;
  } cases[] = {{"crowd.p2d", "60", static_cast<int>(BGPartSys::kMaxPrewarmWork / 8096)},
               {"crowd.p2d", "0.1", 10},
               {"fx.p2d", "60", 6000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.startTime);
    log.Clear();
    CountingPartSys fx(&scene);
    WriteFile("entry.lua", std::string("Entry = { Type = 'partsys', Pos = { 0.4, 0.4 }, Size = { 0.2, 0.1 },"
                                       " ID = 'sparks', PartSys = '") +
                               c.file + "', StartTime = " + c.startTime + " }");
    script::LuaState* state = script::CreateLuaState(false);
    ASSERT_TRUE(script::LoadScriptFile(state, "entry.lua"));
    fx.Read(script::GetGlobal(state, "Entry"));
    script::CloseLuaState(state);
    ASSERT_TRUE(fx.system);
    fx.Tick(0.016f);
    EXPECT_NEAR(fx.ticks, 1 + c.steps, 1);
    const bool cut = c.steps == static_cast<int>(BGPartSys::kMaxPrewarmWork / 8096);
    EXPECT_EQ(log.Contains("Scene menu.lua, element 'sparks': \"StartTime\" 60 s of crowd.p2d over 8096 particles "
                           "is more than the 2000000 particle updates a pre-warm may take; it runs ahead 2.47 s",
                           MSG_BADDATA),
              cut);
    // A reset arms it again; the cut is named once.
    fx.RestoreInitial();
    fx.Tick(0.016f);
    EXPECT_LE(log.Count("a pre-warm may take"), 1u);
  }
}

TEST_F(AnimElementTest, TheParticleElementEmitsOverItsRectangleAndGivesItsSystemBack) {
  BGScene scene;
  {
    BGPartSys fx(&scene);
    fx.position = {0.4f, 0.4f};
    fx.size = {0.2f, 0.1f};
    fx.SetPartSys("fx.p2d");
    ASSERT_TRUE(fx.system);
    fx.SetStartTime(3.0f);
    EXPECT_FALSE(fx.prewarmPending) << "setting the start time arms nothing";
    for (int i = 0; i < 20; ++i) fx.Tick(0.1f);
    const part2d::Part2DGroup& group = *fx.system->GetGroup(0);
    ASSERT_GT(group.GetLiveCount(), 0);
    for (int32_t i = 0; i < group.GetCapacity(); ++i) {
      const part2d::Particle& p = group.GetParticles()[i];
      if (!p.alive) continue;
      EXPECT_GE(p.position.x, 0.4f);
      EXPECT_LE(p.position.x, 0.6f);
    }
    ExpectVec(fx.halfExtents, 0.2f, 0.1f);  // the full size as margin
    ExpectVec(fx.system->position, 0.5f, 0.45f);
    EXPECT_EQ(fx.GetResourceName(), "fx.p2d");
  }
  const part2d::Part2DCache::PART_CACHE* entry = part2d::Part2DCache::Instance().FindEntry("fx.p2d");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->pool.size(), 1u) << "the element's system went back to the cache";
  // A name the cache cannot resolve leaves the element without system.
  testing_util::LogCapture log;
  BGPartSys none(&scene);
  none.SetPartSys("missing.p2d");
  EXPECT_EQ(none.system, nullptr);
  none.Tick(0.1f);
  none.Render({0.0f, 0.0f}, 1.0f);
}

TEST_F(AnimElementTest, AVertexAnimationElementTakesItsSizeFromTheAnimationsBox) {
  auto scene = Read("BGScene = { Background = {"
                    " { Type = 'vanim', Pos = { 0.25, 0.5 }, Size = { 0.5, 0.5 }, AnimName = 'scene_square', ID = 'plain' },"
                    " { Type = 'vanim', Pos = { 0.25, 0.5 }, AnimName = 'scene_square', Flipped = true, ID = 'flipped' },"
                    " { Type = 'vanim', Pos = { 0.25, 0.5 }, Size = { 0.3, 0.2 }, AnimName = '', ID = 'empty' } } }");
  auto* plain = FindAs<BGVAnim>(*scene, "plain");
  ExpectVec(plain->size, 10.0f / 800, 10.0f / 600);  // whatever Size the file gave
  ExpectVec(plain->halfExtents, 5.0f / 800, 5.0f / 600);
  EXPECT_FALSE(plain->instance.unmirrored) << "without Flipped the mesh is drawn mirrored";
  EXPECT_TRUE(FindAs<BGVAnim>(*scene, "flipped")->instance.unmirrored);
  ExpectVec(FindAs<BGVAnim>(*scene, "empty")->size, 0.3f, 0.2f);

  // Drawn with the box's top-left corner on the element's position.
  auto* flipped = FindAs<BGVAnim>(*scene, "flipped");
  flipped->rotation = 0.0f;
  Device().ClearRecord();
  flipped->Render({0.0f, 0.0f}, 1.0f);
  ExpectVec(flipped->instance.position, 0.25f + 5.0f / 800, 0.5f + 20.0f / 600);
  ASSERT_EQ(Device().Draws().size(), 1u);
  float left = 1e9f, top = 1e9f;
  for (uint32_t i = 0; i < Device().Draws()[0].vertexCount; ++i) {
    left = std::min(left, Device().Draws()[0].Vertex(i).x);
    top = std::min(top, Device().Draws()[0].Vertex(i).y);
  }
  EXPECT_NEAR(left, 0.25f * 800, 1.0f);
  EXPECT_NEAR(top, 0.5f * 600, 1.0f);
  flipped->alpha = 0.5f;
  flipped->Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Device().Draws().back().Vertex(0).color >> 24, 127u);

  // Written back with the flag as held.
  ASSERT_TRUE(scene->Save("out.lua"));
  const std::string text = ReadFile("out.lua");
  EXPECT_NE(text.find("AnimName = \"scene_square\",\n         Flipped = 1,"), std::string::npos) << text;
  EXPECT_NE(text.find("Flipped = 0,"), std::string::npos);
}

TEST_F(AnimElementTest, ABipedElementIsSizedByItsAnimationAndCentredOnTheElement) {
  auto scene = Read("BGScene = { Background = {"
                    " { Type = 'biped', Pos = { 0.5, 0.5 }, Biped = 'scene_walk', Flipped = true, ID = 'walk' },"
                    " { Type = 'biped', Pos = { 0.5, 0.5 }, Size = { 0.2, 0.2 }, Biped = 'nobody', ID = 'nobody' },"
                    " { Type = 'biped', Pos = { 0.5, 0.5 }, Size = { 0.2, 0.2 }, ID = 'empty' } } }");
  auto* walk = FindAs<BGBiped>(*scene, "walk");
  ASSERT_TRUE(walk->instance);
  EXPECT_TRUE(walk->instance->IsMirrored());
  ExpectVec(walk->size, 100.0f / 800, 110.0f / 600);
  auto* nobody = FindAs<BGBiped>(*scene, "nobody");
  ASSERT_TRUE(nobody->instance) << "an instance bound to nothing";
  ExpectVec(nobody->size, 0.0f, 0.0f);
  auto* empty = FindAs<BGBiped>(*scene, "empty");
  EXPECT_FALSE(empty->instance);
  ExpectVec(empty->size, 0.2f, 0.2f);

  walk->Tick(0.1f);
  EXPECT_FLOAT_EQ(walk->instance->time, 3.0f);
  walk->Render({0.25f, 0.0f}, 2.0f);
  EXPECT_FLOAT_EQ(walk->instance->scale, 2.0f);
  ExpectVec(walk->instance->position, (0.25f + 50.0f / 800) * 2.0f, (0.5f + 55.0f / 600) * 2.0f);
  scene->Reset();
  EXPECT_FLOAT_EQ(walk->instance->time, 0.0f);
}

TEST_F(AnimElementTest, ASoftBodyThatDoesNotLoadDrawsNothingButIsWrittenBack) {
  testing_util::LogCapture log;
  // A name of its own each run: the failure is reported once per name.
  static int run = 0;
  const std::string name = "effects/cloth" + std::to_string(++run) + ".sbd";
  auto scene = Read("BGScene = { Background = { { Type = 'softbody', Pos = { 0.1, 0.2 }, Size = { 0.3, 0.4 },"
                    "  Softbody = '" + name + "', Alpha = 0.5, Additive = true, ID = 'cloth' } } }");
  auto* cloth = FindAs<BGSoftbody>(*scene, "cloth");
  ASSERT_TRUE(cloth->softbody) << "the unloaded soft body stays attached";
  EXPECT_FALSE(dynamic_cast<vfx::SFXSoftbody&>(*cloth->softbody).IsLoaded());
  EXPECT_TRUE(dynamic_cast<vfx::SFXSoftbody&>(*cloth->softbody).IsFixed());
  EXPECT_TRUE(log.Contains("Cannot load softbody: " + name, MSG_WARNING));
  ExpectVec(cloth->size, 0.3f, 0.4f);  // the size as read
  scene->Update(0.1f);
  Device().ClearRecord();
  scene->RenderForeground(1.0f);
  EXPECT_TRUE(Device().Draws().empty());
  scene->ClickAt({0.2f, 0.3f});
  cloth->alpha = 0.1f;
  cloth->additive = false;
  ASSERT_TRUE(scene->Save("out.lua"));
  const std::string text = ReadFile("out.lua");
  EXPECT_NE(text.find("Softbody = \"" + name + "\",\n         Alpha = 0.100000,\n         Additive = 0,"),
            std::string::npos)
      << text;
  // A reset puts alpha and additive back and makes the soft body again.
  scene->Reset();
  EXPECT_FLOAT_EQ(cloth->alpha, 0.5f);
  EXPECT_TRUE(cloth->additive);
  EXPECT_TRUE(cloth->softbody);
  // Without the visual effects' maker there is no soft body at all.
  BGSoftbody::SetSoftbodyMaker(nullptr);
  BGSoftbody bare(scene.get());
  EXPECT_FALSE(bare.SetSoftbody("effects/cloth.sbd"));
  EXPECT_FALSE(bare.softbody);
  bare.Tick(0.1f);
  bare.Render({0.0f, 0.0f}, 1.0f);
  vfx::RegisterBackgroundKinds();
}

TEST_F(AnimElementTest, CopiesTakeOnlyTheResourceName) {
  BGScene scene;
  BGVAnim anim(&scene);
  anim.SetAnimation("scene_square");
  anim.position = {0.3f, 0.3f};
  std::unique_ptr<BGElement> copy(anim.Clone());
  auto* vcopy = dynamic_cast<BGVAnim*>(copy.get());
  ASSERT_TRUE(vcopy);
  EXPECT_EQ(vcopy->animationName, "scene_square");
  EXPECT_EQ(vcopy->instance.GetAnimation(), nullptr) << "bound when its name is set";
  ExpectVec(vcopy->position, 0.3f, 0.3f);
  BGPartSys fx(&scene);
  fx.SetPartSys("fx.p2d");
  std::unique_ptr<BGElement> fxCopy(fx.Clone());
  EXPECT_EQ(dynamic_cast<BGPartSys&>(*fxCopy).systemName, "fx.p2d");
  EXPECT_EQ(dynamic_cast<BGPartSys&>(*fxCopy).system, nullptr);
}

}  // namespace
