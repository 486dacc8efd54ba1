#pragma once
// What the widgets that show timed effects or fades ask of the subsystems
// above the toolkit. The cutscene subsystem plugs in a source of effects by
// type ("video" clips of the video widget, "uianim" intros and exits of the
// panel widget); the visual effects plug in their named fades. Until they
// do, no effect is found (a video shows no clip, a panel is shown or hidden
// at once) and the fade registry is empty (the banner cuts to a slide drawn
// plainly, fading in by its alpha).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/vec.h"

namespace ui {

// One timed effect, taken from the source and given back to it.
class UIEffect {
 public:
  virtual ~UIEffect() = default;
  // The file it was loaded from.
  virtual const std::string& GetName() const = 0;
  virtual void SetLooping(bool looping) = 0;
  virtual int32_t GetFrameCount() const = 0;
  virtual float GetTime() const = 0;
  virtual float GetFrameTime() const = 0;
  virtual void Tick(float dt, bool advance) = 0;
  virtual void Render(const math::Vec2& offset, float scale) = 0;
  virtual void SetTime(float seconds) = 0;
  // Plays again from time 0.
  virtual void Play() = 0;
  virtual void ReleaseImages() = 0;
  // Once after it is acquired.
  virtual void Prepare() {}
};

class UIEffectSource {
 public:
  virtual ~UIEffectSource() = default;
  // An effect of the type loaded from the file of that name, or null.
  virtual UIEffect* Acquire(std::string_view type, const std::string& name) = 0;
  virtual void Release(UIEffect* effect) = 0;
  // The switch by which a "uianim" effect hides the panel it attaches to.
  virtual bool GetHidePanel() const { return true; }
  virtual void SetHidePanel(bool /*on*/) {}
};

// Null takes the source back (no effect is found).
void SetEffectSource(UIEffectSource* source);
UIEffectSource* GetEffectSource();
UIEffect* AcquireEffect(std::string_view type, const std::string& name);
void ReleaseEffect(UIEffect* effect);

// A fade draws the bound texture over a rectangle, progress 0 showing
// nothing and 1 all of it; its owner deletes it.
class UIFade {
 public:
  virtual ~UIFade() = default;
  virtual void Draw(float progress, const math::Vec2& position, const math::Vec2& size, const math::Vec2& uv1,
                    const math::Vec2& uv2) = 0;
};
// Takes the grid (columns, rows); null when it cannot make one.
using FadeCreator = UIFade* (*)(int32_t columns, int32_t rows);

// The named fades; a null creator removes the name.
void RegisterFade(std::string_view name, FadeCreator creator);
int32_t GetFadeCount();
// Null past the end or for an unknown name (names compare without case).
FadeCreator GetFadeAt(int32_t index);
FadeCreator FindFade(std::string_view name);

// True once ceil(time / frame time) reaches the frame count.
bool IsEffectAtEnd(const UIEffect* effect);

}  // namespace ui
