#pragma once
// Background scene tests: the renderer on the recording device in a fresh
// working folder (anim_fixture.h), the scene cache emptied before and after,
// the visual effects' kinds registered and no scene editor maker installed
// unless a test installs one. A few coloured images and one vertex and one
// biped animation are there for every test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "anim/bg_anim_elements.h"
#include "anim/bg_decal.h"
#include "anim/bg_scene.h"
#include "anim/bg_scene_cache.h"
#include "anim/biped_data.h"
#include "anim/vanim_data.h"
#include "anim_fixture.h"
#include "vfx/bg_drop_fx.h"

namespace scene_test {

using anim_test::PngBytes;
using anim_test::WriteFile;
using background::BGElement;
using background::BGScene;
using math::Vec2;

// A 10 x 10 pixel square (two triangles) whose box starts at (-5, -20)
// pixels, over two frames.
inline bones::VAnimData* SquareAnimation(const std::string& name) {
  auto* a = new bones::VAnimData();
  a->name.Assign(name);
  a->frameCount = 2;
  a->objectCount = 1;
  a->objects.resize(1);
  bones::VAnimObject& o = a->objects[0];
  o.name.Assign("square");
  o.vertexCount = 4;
  o.indexCount = 6;
  o.indices = {0, 1, 2, 0, 2, 3};
  o.frameCount = 2;
  o.frames.resize(2);
  for (bones::VAnimFrame& f : o.frames) {
    f.texture = "red.png";
    f.vertices = {{-50, -200, 0, 0}, {50, -200, 4096, 0}, {50, -100, 4096, 4096}, {-50, -100, 0, 4096}};
  }
  o.ComputeBounds();
  return a;
}

// One bone over ten frames, with a stored box of 100 x 110 pixels.
inline bones::BipedAnimation* WalkAnimation(const std::string& name) {
  auto* a = new bones::BipedAnimation();
  a->name = name;
  a->sourcePath = name;
  a->frameCount = 10;
  a->length = 10 * 0.033333335f;
  a->bounds[0] = -50.0f;
  a->bounds[1] = -100.0f;
  a->bounds[2] = 50.0f;
  a->bounds[3] = 10.0f;
  bones::BipedBone b;
  b.name = "body";
  b.nameHash = util::HashNoCase("body");
  b.defaultImage = "red.png";
  b.height = 32.0f;
  b.keyCount = 10;
  for (int k = 0; k < 10; ++k) {
    bones::BipedKey key;
    key.flags = bones::BipedKey::kVisible;
    b.keys.push_back(key);
  }
  a->bones.push_back(std::move(b));
  a->boneCount = 1;
  return a;
}

class SceneTest : public anim_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    background::BGSceneCache::Instance().ReleaseAll();
    BGScene::SetEditorMaker(nullptr);
    BGScene::SetTouchScrolling(false);
    vfx::RegisterBackgroundKinds();
    WriteFile("red.png", PngBytes(16, 8, 0xFFFF0000u));
    WriteFile("green.png", PngBytes(8, 8, 0xFF00FF00u));
    WriteFile("blue.png", PngBytes(4, 4, 0xFF0000FFu));
    WriteFile("fx.p2d", "Part2D = { { Image = 'p.png', MaxC = 200, GenRate = 0.05, Lifespan = { 5, 5 },"
              " MinSpeed = { 0, 0 }, MaxSpeed = { 0, 0 } } }");
    bones::VAnimSet& vanims = bones::VAnimSet::Instance();
    if (!vanims.Find("scene_square")) vanims.Add(SquareAnimation("scene_square"));
    bones::BipedAnimSet& bipeds = bones::BipedAnimSet::Instance();
    if (!bipeds.Find("scene_walk")) bipeds.Add("scene_walk", WalkAnimation("scene_walk"));
  }
  void TearDown() override {
    background::BGSceneCache::Instance().ReleaseAll();
    BGScene::SetEditorMaker(nullptr);
    AnimTest::TearDown();
  }

  // A scene read from the text, written to a file of that name first.
  std::unique_ptr<BGScene> Read(const std::string& text, const std::string& path = "scene.lua") {
    WriteFile(path, text);
    auto scene = std::make_unique<BGScene>();
    EXPECT_TRUE(scene->Load(path));
    return scene;
  }

  // The element of the scene with the ID, from either list.
  static BGElement* Find(const BGScene& scene, const std::string& id) {
    for (const auto* list : {&scene.GetBackList(), &scene.GetFrontList()})
      for (const auto& e : *list)
        if (e->id == id) return e.get();
    return nullptr;
  }
  template <class T>
  static T* FindAs(const BGScene& scene, const std::string& id) {
    return dynamic_cast<T*>(Find(scene, id));
  }
};

}  // namespace scene_test
