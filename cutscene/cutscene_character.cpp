#include "cutscene/cutscene_character.h"

#include <algorithm>
#include <cstdlib>

#include "core/string_util.h"
#include "gfx/dd_man.h"

namespace cutscene {

namespace {

uint32_t WhiteWithAlpha(float alpha) {
  const float a = std::clamp(alpha, 0.0f, 1.0f);
  return (static_cast<uint32_t>(a * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
}

}  // namespace

CutsceneCharacter::CutsceneCharacter(Cutscene* owner) : CutsceneElement(owner) { kind = kKindCharacter; }

CutsceneCharacter::~CutsceneCharacter() { biped.reset(); }

void CutsceneCharacter::SetData(const std::string& charName) {
  biped.reset();
  anim = nullptr;
  hasLipSync = false;
  charData = CharDataSet::Instance().Find(charName);
  if (charData && charData->isBiped) biped = std::make_unique<bones::BipedInstance>();
}

bool CutsceneCharacter::Switch(const std::string& animName) {
  if (!charData) return false;
  CharAnim* next = charData->anims.Find(animName);
  if (!next) return false;
  anim = next;
  hasLipSync = false;
  if (charData->isBiped && biped && !anim->bipedAnims.empty()) {
    biped->Clear();
    const size_t pick = static_cast<size_t>(std::rand()) % anim->bipedAnims.size();
    biped->SetAnimation(anim->bipedAnims[pick], true);
    biped->LoadBoneImages();
    biped->loop = false;
    return true;
  }
  for (auto& layer : anim->layers) {
    layer->frameIndex = 0;
    layer->done = false;
    if (layer->lipLevels) hasLipSync = true;
    if (layer->frameCount > 0) layer->ShowFrame(0);
  }
  return true;
}

void CutsceneCharacter::Tick(float dt) {
  if (!charData) return;
  if (anim) {
    if (charData->isBiped && biped) {
      if (!biped->Update(dt)) {
        animFrame = 0;
        OnAnimationEnd();
      } else {
        animFrame = 1;
      }
    } else {
      size = math::Vec2(0.0f, 0.0f);
      size_t done = 0;
      const size_t layerCount = anim->layers.size();
      for (size_t i = 0; i < layerCount && anim; ++i) {
        CharAnimLayer& layer = *anim->layers[i];
        size.x = std::max(size.x, layer.sprite.size.x + layer.offset.x);
        size.y = std::max(size.y, layer.sprite.size.y + layer.offset.y);
        if (layer.lipLevels) {
          int32_t index = 0;
          if (talking) {
            index = layer.lipLevels->Update(dt, CurrentVoiceLevel());
            if (index < 0) index = 0;
          } else {
            layer.lipLevels->Reset();
          }
          if (index > layer.frameCount - 1) index = layer.frameCount - 1;
          if (index != layer.frameIndex) {
            layer.frameIndex = index;
            layer.ShowFrame(index);
          }
        }
        if (!layer.sprite.Tick(dt * speed)) {
          if (layer.lipLevels) {
            layer.done = true;
          } else {
            int32_t next = layer.frameIndex + 1;
            if (next >= layer.frameCount) {
              layer.done = true;
              next = layer.wrapAnim ? 0 : layer.frameCount - 1;
            }
            layer.frameIndex = next;
            if (next >= 0 && next < layer.frameCount) layer.ShowFrame(next);
          }
        }
        if (layer.done) ++done;
      }
      if (anim) {
        if (done == layerCount) {
          animFrame = 0;
          OnAnimationEnd();
        } else {
          animFrame = 1;
        }
      }
    }
  }
  if (!anim) {
    const CharAnimSet* idle = charData->FindSet("Idle");
    if (idle && !idle->animNames.empty()) Switch(charData->PickRandom("Idle"));
  }
}

void CutsceneCharacter::OnAnimationEnd() {
  CharAnim* ended = anim;
  notifiers[kNotifyAnimationEnd].Fire(ended);
  if (!ended) return;
  if (talking) {
    if (ended->nextAnim.empty())
      Switch(HasTalk() ? charData->PickRandom("Talk") : ended->name);
    else
      Switch(ended->nextAnim);
    return;
  }
  if (looping)
    Switch(ended->name);
  else if (ended->nextAnim.empty())
    anim = nullptr;
  else
    Switch(ended->nextAnim);
}

bool CutsceneCharacter::HasTalk() {
  if (!charData) return false;
  const CharAnimSet* talk = charData->FindSet("Talk");
  return talk && !talk->animNames.empty();
}

void CutsceneCharacter::SetTalking(bool on) {
  if (!charData) return;
  if (HasTalk()) {
    if (on && !talking) Switch(charData->PickRandom("Talk"));
    else if (!on && talking) Switch(charData->PickRandom("Idle"));
    talking = on;
  } else if (hasLipSync) {
    talking = on;
  } else {
    SetLooping(on);
  }
}

void CutsceneCharacter::Render(const math::Vec2& viewPos, float viewScale) {
  if (!charData || !anim) return;
  if (charData->isBiped && biped) {
    biped->position = (anim->basePos + pos - viewPos) * viewScale;
    biped->scale = viewScale;
    biped->colour = WhiteWithAlpha(alpha);
    biped->Render(math::Vec2(0.0f, 0.0f));
    math::Vec2 lo, hi;
    biped->GetFrameBounds(lo, hi);
    size = hi - lo;
    return;
  }
  size = math::Vec2(0.0f, 0.0f);
  for (auto& layerPtr : anim->layers) {
    CharAnimLayer& layer = *layerPtr;
    if (!layer.visible || !layer.sprite.HasImage()) continue;
    ui::UISprite& sprite = layer.sprite;
    math::Vec2 natural;
    sprite.GetImageSize(natural, 1.0f);
    sprite.size = natural * viewScale * scale;
    sprite.colour = WhiteWithAlpha(alpha);
    sprite.pos = (pos + charData->pos + layer.offset - viewPos) * viewScale;
    size.x = std::max(size.x, sprite.size.x + layer.offset.x);
    size.y = std::max(size.y, sprite.size.y + layer.offset.y);
    const float lo = std::min(sprite.uv1.x, sprite.uv2.x);
    const float hi = std::max(sprite.uv1.x, sprite.uv2.x);
    if (flip) {
      sprite.uv1.x = hi;
      sprite.uv2.x = lo;
      sprite.pos.x = viewScale * (charData->pos.x + pos.x + size.x - (sprite.size.x + layer.offset.x + viewPos.x));
    } else {
      sprite.uv1.x = lo;
      sprite.uv2.x = hi;
    }
    sprite.Draw();
  }
}

bool CutsceneCharacter::HitTest(const math::Vec2& point) {
  if (!charData || !anim) return false;
  if (charData->isBiped) return biped && biped->PickBone(point, 0.0f) != nullptr;
  for (auto& layer : anim->layers) {
    ui::UISprite& sprite = layer->sprite;
    if (!sprite.HitTestBounds(point, false, 0.0f)) continue;
    if (!sprite.mask) sprite.BuildMask();
    if (!sprite.HitTest(point, false, 0.0f)) continue;
    dd::DdMan::Instance().AddBox2D(sprite.pos, sprite.pos + sprite.size, 0xFFFF0000u);
    return true;
  }
  return false;
}

bool CutsceneCharacter::HitTestPart(const math::Vec2& point, std::string* part) {
  if (!charData || !anim) return false;
  for (auto& layer : anim->layers) {
    if (layer->elementId.empty()) continue;
    if (part && !part->empty() && !util::EqualsNoCase(layer->elementId, *part)) continue;
    if (!layer->sprite.HasImage()) continue;
    if (!layer->sprite.HitTestBounds(point, false, 0.0f)) continue;
    if (part) *part = layer->elementId;
    return true;
  }
  return false;
}

CharAnimLayer* CutsceneCharacter::FindLayer(const std::string& part) const {
  if (part.empty() || !anim) return nullptr;
  for (auto& layer : anim->layers)
    if (util::EqualsNoCase(layer->elementId, part)) return layer.get();
  return nullptr;
}

void CutsceneCharacter::SetPartVisible(const std::string& part, bool visible) {
  if (CharAnimLayer* layer = FindLayer(part)) layer->visible = visible;
}

bool CutsceneCharacter::IsPartVisible(const std::string& part) {
  const CharAnimLayer* layer = FindLayer(part);
  return layer && layer->visible;
}

void CutsceneCharacter::ReleaseImages() {
  if (biped) biped->ReleaseImages();
  if (anim)
    for (auto& layer : anim->layers) layer->sprite.Release();
}

void CutsceneCharacter::Click() {
  notifiers[kNotifyClicked].Fire(anim);
  if (anim && !anim->onClickAnim.empty()) Switch(anim->onClickAnim);
}

}  // namespace cutscene
