#pragma once
// Two actor kinds of the actor cutscene. The biped ("biped") shows a bone
// animation: it knows a base animation name and plays its "_idle" or
// "_talk" variant when the animation set has them, and when the animation
// has a bone named after it with "_lipsync" appended, that bone's picture is
// swapped among numbered mouth pictures (a trailing digit 2..9 gives the
// count) following the loudness of the voice-over. Dialogs use the biped
// outside a scene too. The decal ("decal") shows one picture or sprite
// animation.

#include <memory>
#include <string>

#include "anim/biped_instance.h"
#include "audio/vo_helper.h"
#include "cutscene/cutscene_actor.h"
#include "ui/ui_sprite.h"

namespace cutscene {

class CutsceneBiped : public CutsceneElement {
 public:
  explicit CutsceneBiped(Cutscene* owner);
  ~CutsceneBiped() override;

  void Tick(float dt) override;
  void Render(const math::Vec2& viewPos, float viewScale) override;
  void SetData(const std::string& dataName) override;
  bool HitTest(const math::Vec2& point) override;
  void SetAnimation(const std::string& animName) override;
  void SetTalking(bool on) override;
  bool HasTalk() override { return hasTalk || lipLevels != nullptr; }
  void SetPartVisible(const std::string& part, bool visible) override;
  bool IsPartVisible(const std::string& part) override;
  bool HitTestPart(const math::Vec2& point, std::string* part) override;
  void ReleaseImages() override;

  std::unique_ptr<bones::BipedInstance> biped;
  bones::BipedBoneInstance* lipBone = nullptr;
  std::unique_ptr<audio::LipSyncLevels> lipLevels;
  std::string baseName;
  std::string lipImageBase;
  int32_t lipFrameCount = 0;
  int32_t lipFrame = -1;
  bool talking = false;
  bool hasBase = false;
  bool hasIdle = false;
  bool hasTalk = false;
  bool forced = false;
  bool inSetAnimation = false;

 private:
  void Bind(const std::string& animName);
};

class CutsceneDecal : public CutsceneElement {
 public:
  explicit CutsceneDecal(Cutscene* owner);
  ~CutsceneDecal() override;

  void Tick(float dt) override;
  void Render(const math::Vec2& viewPos, float viewScale) override;
  void SetData(const std::string& dataName) override { SetAnimation(dataName); }
  void SetAnimation(const std::string& animName) override { Load(animName); }
  // Loads the picture or sprite animation; an empty name clears it.
  bool Load(const std::string& imageName);
  void ReleaseImages() override;

  std::unique_ptr<ui::UISprite> sprite;
};

}  // namespace cutscene
