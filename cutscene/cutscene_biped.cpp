/*
 * Plays bone animations with a voice-driven mouth, and single pictures, as actors. For the biped,
 * SetData looks up which variants exist, SetAnimation picks one of them by the talking flag, and
 * Bind attaches it and finds the mouth bone. Tick then advances the animation and swaps the mouth
 * picture from the voice level. The decal passes loading, timing and drawing on to its sprite.
 */
#include "cutscene/cutscene_biped.h"

#include <cstdio>

#include "anim/biped_data.h"
#include "core/string_util.h"

namespace cutscene {

namespace {

bool HasBipedAnimation(const std::string& animName) {
  return bones::BipedAnimSet::Instance().Find(animName) != nullptr;
}

}  // namespace

// ---- the biped ----

CutsceneBiped::CutsceneBiped(Cutscene* owner) : CutsceneElement(owner), biped(new bones::BipedInstance) {
  kind = kKindBiped;
}

CutsceneBiped::~CutsceneBiped() {
  lipLevels.reset();
  biped.reset();
}

// The three flags must be set before SetAnimation, which chooses by them. With forced on, an
// existing base animation is bound itself instead of its idle or talk variant, and Bind rewinds it
// and loads its pictures at once.
void CutsceneBiped::SetData(const std::string& dataName) {
  const bool wasForced = forced;
  forced = true;
  hasBase = HasBipedAnimation(dataName);
  hasIdle = HasBipedAnimation(dataName + "_idle");
  hasTalk = HasBipedAnimation(dataName + "_talk");
  SetAnimation(dataName);
  forced = wasForced;
}

void CutsceneBiped::SetAnimation(const std::string& animName) {
  if (!inSetAnimation) {
    baseName = animName;
    std::string variant;
    if (forced && hasBase) {
      variant = animName;
    } else if (talking) {
      if (hasTalk) variant = animName + "_talk";
    } else if (hasIdle) {
      variant = animName + "_idle";
    }
    if (!variant.empty()) {
      // Sends the nested call straight to Bind. Without it baseName would become the variant's
      // name and a second suffix would be added, as in "guard_idle_idle".
      inSetAnimation = true;
      SetAnimation(variant);
      inSetAnimation = false;
      return;
    }
  }
  Bind(animName);
}

void CutsceneBiped::Bind(const std::string& animName) {
  biped->SetAnimation(animName, forced);
  if (forced) {
    biped->Rewind();
    biped->LoadBoneImages();
  }
  animFrameCount = biped->GetAnimation() ? biped->GetFrameCount() : 0;
  // No picture index equals -1, so the next Tick with a mouth bone loads its picture.
  lipFrame = -1;
  lipFrameCount = 0;
  // While "guard_talk" plays, "guard_talk_lipsync" is tried first and then "guard_lipsync", so
  // variants can share the base animation's mouth bone.
  lipBone = biped->GetAnimation() ? biped->FindBone(animName + "_lipsync") : nullptr;
  if (!lipBone && !util::EqualsNoCase(animName, baseName) && biped->GetAnimation())
    lipBone = biped->FindBone(baseName + "_lipsync");
  if (lipBone && !lipBone->bone) lipBone = nullptr;
  if (!lipBone) return;
  if (!lipLevels) lipLevels = std::make_unique<audio::LipSyncLevels>();
  lipImageBase = lipBone->sprite.HasImage() ? lipBone->sprite.name : lipBone->bone->defaultImage;
  // "mouth5" gives a count of 5 and the base "mouth", for the pictures mouth1 to mouth5. A name of
  // one character is refused because nothing would be left once the digit is removed.
  if (lipImageBase.size() > 1) {
    const char last = lipImageBase.back();
    lipFrameCount = (last >= '0' && last <= '9') ? last - '0' : 0;
  }
  if (lipFrameCount > 1) {
    lipImageBase.pop_back();
    if (!lipLevels->Setup(lipFrameCount)) lipLevels.reset();
  } else {
    // A mouth picture without a count of 2 or more gives no lip sync.
    lipLevels.reset();
  }
  if (!lipLevels) {
    lipBone = nullptr;
    lipFrameCount = 0;
  }
}

void CutsceneBiped::Tick(float dt) {
  const int32_t before = biped->frame;
  biped->Update(dt * speed);
  const int32_t now = biped->frame;
  // A frame number that went down, say from 11 to 0, means the animation has wrapped.
  if (now < before) OnAnimationEnd();
  animFrame = now;
  if (!lipBone || !lipLevels || lipLevels->GetCount() == 0) return;
  int32_t index = 0;
  if (talking) {
    index = lipLevels->Update(dt, CurrentVoiceLevel());
    if (index < 0) index = 0;
  } else {
    lipLevels->Reset();
  }
  // Indexes run from 0 and picture numbers from 1: with 5 pictures the index stops at 4, which
  // loads mouth5. A silent mouth rests on index 0, mouth1.
  if (index > lipFrameCount - 1) index = lipFrameCount - 1;
  if (index == lipFrame) return;
  lipFrame = index;
  char picture[512];
  std::snprintf(picture, sizeof(picture), "%s%d", lipImageBase.c_str(), index + 1);
  lipBone->sprite.Load(picture, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), lipBone->sprite.additive);
}

// With lip levels but no talk variant, the flag just drives the mouth in Tick. With neither, the
// call falls back to the base class, which sets looping, and talking stays as it was.
void CutsceneBiped::SetTalking(bool on) {
  if (!hasTalk && !lipLevels) {
    CutsceneElement::SetTalking(on);
    return;
  }
  if (on == talking) return;
  talking = on;
  if (on && hasTalk) SetAnimation(baseName);
}

void CutsceneBiped::Render(const math::Vec2& viewPos, float viewScale) {
  // With pos.x 0.5, viewPos.x 0.2 and a view scale of 2, the biped is placed at x 0.6.
  biped->position = (pos - viewPos) * viewScale;
  biped->SetMirrored(flip);
  biped->scale = scale * viewScale;
  biped->Render(math::Vec2(0.0f, 0.0f));
}

bool CutsceneBiped::HitTest(const math::Vec2& point) {
  biped->SetPixelHitTest(true, false);
  return biped->PickBone(point, 0.0f) != nullptr;
}

bool CutsceneBiped::HitTestPart(const math::Vec2& point, std::string* part) {
  bones::BipedBoneInstance* bone = biped->PickBone(point, 0.0f);
  if (!bone) return false;
  if (!part || part->empty()) return true;
  return util::EqualsNoCase(bone->name, *part);
}

void CutsceneBiped::SetPartVisible(const std::string& part, bool visible) {
  if (bones::BipedBoneInstance* bone = biped->FindBone(part)) bone->enabled = visible;
}

bool CutsceneBiped::IsPartVisible(const std::string& part) {
  // An unknown part counts as hidden here, while the base class answers true for any name.
  const bones::BipedBoneInstance* bone = biped->FindBone(part);
  return bone && bone->enabled;
}

void CutsceneBiped::ReleaseImages() { biped->ReleaseImages(); }

// ---- the decal ----

CutsceneDecal::CutsceneDecal(Cutscene* owner) : CutsceneElement(owner), sprite(new ui::UISprite) {
  kind = kKindDecal;
}

CutsceneDecal::~CutsceneDecal() { sprite.reset(); }

bool CutsceneDecal::Load(const std::string& imageName) {
  if (imageName.empty()) {
    sprite->LoadImage("");
    return false;
  }
  return sprite->Load(imageName, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
}

void CutsceneDecal::Tick(float dt) {
  if (!sprite->Tick(dt * speed)) OnAnimationEnd();
  // animFrameCount is left at 0, so a frame with DelayAnimation does not wait for a decal.
  animFrame = sprite->GetFrameIndex();
}

void CutsceneDecal::Render(const math::Vec2& viewPos, float viewScale) {
  if (!sprite->HasImage()) return;
  // size keeps the picture's own size; the view scale and the actor's scale go into the sprite's
  // size alone, so they do not pile up from draw to draw.
  sprite->GetImageSize(size, 1.0f);
  sprite->size = size * viewScale * scale;
  sprite->pos = (pos - viewPos) * viewScale;
  sprite->Draw();
}

void CutsceneDecal::ReleaseImages() { sprite->Release(); }

}  // namespace cutscene
