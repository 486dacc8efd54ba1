/*
 * Shows drifting puffs that cross-fade through numbered pictures, and spawns and retires them.
 * SmokeGenerator::Update makes a puff through NewSmoke, hands it its settings and then advances
 * the puffs it holds. A puff's own timer calls NextImage, which moves the shown picture into
 * previous and picks a new current, and Render blends the two by that timer's progress. A puff
 * counts as finished one interval after its fade-out began, and the generator then erases it.
 */
#include "vfx/vfx_smoke.h"

#include <cstdio>

#include "anim/unified_environment.h"
#include "core/random.h"
#include "ui/sprite_set.h"

namespace vfx {

namespace {

std::string Format(const char* format, const std::string& base, int32_t variant) {
  char text[512];
  std::snprintf(text, sizeof(text), format, base.c_str(), variant);
  return text;
}

}  // namespace

// ------------------------------------------------------------------ a puff

Smoke::Smoke() { RandomiseDrift(); }

Smoke::~Smoke() = default;

// The constructor runs this version even for a derived class, because virtual calls do not reach
// an override during construction.
void Smoke::RandomiseDrift() { velocity = {num::Random::Global().RangeFloat(-0.05f, 0.05f), 0.0f}; }

void Smoke::SetImageBase(const std::string& name) {
  imageBase = name;
  NextImage();
}

void Smoke::SetSpin(float range) {
  if (range > 0.0f) {
    num::Random& random = num::Random::Global();
    spinRange = range;
    spinning = true;
    currentSpin = random.RangeFloat(-range, range);
    previousSpin = random.RangeFloat(-range, range);
  } else {
    spinning = false;
  }
}

void Smoke::NextImage() {
  // With changesLeft 3, the first two calls bring pictures, the third only fades the last one out
  // and the fourth marks the puff finished. A negative count is not reduced, so such a puff never
  // finishes by itself.
  if (changesLeft == 0) {
    finished = true;
    return;
  }
  bool more = true;
  if (changesLeft >= 1) {
    more = changesLeft != 1;
    --changesLeft;
  }
  previous.Load(current.HasImage() ? current.GetImageName() : std::string(), {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  // The outgoing picture keeps its angle and spin, so it does not jump as it starts to fade.
  previousRotation = currentRotation;
  previousSpin = currentSpin;
  num::Random& random = num::Random::Global();
  if (more) {
    currentRotation = randomStartAngle ? random.RangeFloat(0.0f, 360.0f) : 0.0f;
    currentSpin = random.RangeFloat(-spinRange, spinRange);
    // No variants would divide by zero: one picture is the least a puff has.
    const int32_t n = variants > 0 ? variants : 1;
    int32_t v = num::CRandom::Next() % n + 1;
    // A repeat of the last picture moves two further on, wrapping round: with five variants, 2
    // becomes 4 and 5 becomes 2.
    if (v == lastVariant) v = (lastVariant + 1) % n + 1;
    std::string name = Format(kNameFormat, imageBase, v);
    if (!ui::SpriteSet::IsAlive() || !ui::SpriteSet::Instance().Find(name)) name = Format(kFileFormat, imageBase, v);
    current.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    current.GetImageSize(imageSize, 1.0f);
    lastVariant = v;
  } else {
    current.LoadImage(std::string());
  }
  changeTimer.Start(random.RangeFloat(minInterval, maxInterval));
}

void Smoke::Update(float dt) {
  if (spinning) {
    previousRotation += dt * previousSpin;
    currentRotation += dt * currentSpin;
  }
  position += velocity * dt;
  math::Vec2 wind, gravity;
  part2d::UnifiedEnvironment* environment = part2d::UnifiedEnvironment::Installed();
  if (windFactor != 0.0f && environment && environment->GetActiveForce(wind, gravity))
    position += wind * (windFactor * dt);
  current.Tick(dt);
  previous.Tick(dt);
  changeTimer.Tick(dt);
  if (changeTimer.remaining < 0.0f) {
    changeTimer.Restart();
    NextImage();
  }
}

void Smoke::Render(const math::Vec2& view, float s) {
  const float a = changeTimer.GetProgress();
  const math::Vec2 size(imageSize.x * s * scale, imageSize.y * s * scale);
  math::Vec2 anchor = position;
  if (!centred) anchor.y -= 0.4f * size.y;
  const math::Vec2 centre((anchor.x - view.x) * s, (anchor.y - view.y) * s);
  auto draw = [&](ui::UISprite& sprite, float rotation, float fade) {
    if (!sprite.HasImage()) return;
    sprite.colour = math::PackColor(colour.x, colour.y, colour.z, alpha * colour.w * fade);
    sprite.angle = rotation;
    sprite.size = size;
    sprite.pos = centre;
    sprite.DrawRotated();
  };
  // At progress 0.25 the current picture has a quarter of the alpha and the previous one three
  // quarters.
  draw(current, currentRotation, a);
  draw(previous, previousRotation, 1.0f - a);
}

// ------------------------------------------------------------------ the generator

SmokeGenerator::~SmokeGenerator() = default;

void SmokeGenerator::Configure(float interval, int32_t changes, const std::string& baseName, int32_t variantCount) {
  imageBase = baseName;
  changesPerPuff = changes;
  variantsPerPuff = variantCount;
  spawnTimer.Start(interval);
}

void SmokeGenerator::Update(float dt) {
  if (spawning) {
    spawnTimer.Tick(dt);
    if (spawnTimer.remaining < 0.0f) {
      spawnTimer.Restart();
      std::unique_ptr<Smoke> puff(NewSmoke());
      if (puff) {
        // Both counts must be in place before SetImageBase, which picks the first picture through
        // NextImage at once and already uses up one change.
        puff->changesLeft = changesPerPuff;
        puff->variants = variantsPerPuff;
        puff->SetImageBase(imageBase);
        puff->position = spawnPosition;
        if (randomArea) {
          num::Random& random = num::Random::Global();
          const float x = random.RangeFloat(0.0f, spawnArea.x);
          const float y = random.RangeFloat(0.0f, spawnArea.y);
          puff->position += math::Vec2(x, y);
        }
        puff->alpha = puffAlpha;
        puffs.push_back(std::move(puff));
      }
    }
  }
  // Walks backwards so that erasing an entry does not shift the ones still to be visited.
  for (size_t i = puffs.size(); i-- > 0;) {
    puffs[i]->Update(dt);
    if (puffs[i]->IsFinished()) puffs.erase(puffs.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void SmokeGenerator::Render(const math::Vec2& view, float scale) {
  for (size_t i = puffs.size(); i-- > 0;) {
    // Overwrites the puff's alpha at each draw, so changing puffAlpha affects living puffs as well
    // as new ones.
    puffs[i]->alpha = puffAlpha;
    puffs[i]->Render(view, scale);
  }
}

}  // namespace vfx
