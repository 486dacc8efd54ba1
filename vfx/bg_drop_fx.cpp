/*
 * Wraps the drops effect as a scene element and plugs the visual effects into the scene system.
 * The element passes ticking, drawing, reading and writing on to its drops, after the base class's
 * part where there is one. RegisterBackgroundKinds hands the creator functions to the factory,
 * which can then make the elements.
 */
#include "vfx/bg_drop_fx.h"

#include <memory>
#include <string>

#include "anim/bg_scene.h"
#include "anim/bg_scene_cache.h"
#include "vfx/bg_weather_fx.h"
#include "vfx/sfx_softbody.h"
#include "vfx/vfx_blur.h"
#include "vfx/vfx_fades.h"

namespace background {

BGDropFX::BGDropFX(BGScene* owner) : BGElement(owner) {
  typeName = kTypeName;
  kind = kKindCustom;
}

BGDropFX::~BGDropFX() = default;

void BGDropFX::Render(const math::Vec2& view, float scale) { drops.Render(view, scale); }

void BGDropFX::DebugDraw(const math::Vec2& view, float scale) {
  BGElement::DebugDraw(view, scale);
  drops.DrawDebug(view);
}

void BGDropFX::Tick(float dt) { drops.Update(dt); }

void BGDropFX::Read(const script::LuaObject& table) {
  BGElement::Read(table);
  drops.Read(table, "Scene " + (scene ? scene->GetName() : std::string()) + ", element '" + id + "'");
  // The box as read decides whether the element is in view.
  BGElement::UpdateExtent();
}

void BGDropFX::Write(WriteLua& writer) {
  BGElement::Write(writer);
  drops.Write(writer);
}

void BGDropFX::UpdateExtent() {
  math::Vec2 minimum, maximum;
  drops.GetBounds(minimum, maximum);
  position = minimum;
  // Drops bounded by (10, 20) and (110, 70) give position (10, 20) and size (100, 50). Read calls
  // the base version instead, which keeps the box from the table.
  size = maximum - minimum;
  BGElement::UpdateExtent();
}

void BGDropFX::CopyFrom(const BGElement& other) {
  BGElement::CopyFrom(other);
  // A source of another kind hands over just the base fields.
  if (const auto* source = dynamic_cast<const BGDropFX*>(&other)) drops.CopyFrom(source->drops);
}

BGElement* BGDropFX::Create(BGScene* scene) { return new BGDropFX(scene); }

}  // namespace background

namespace vfx {

namespace {

editor::BrushCreator gDropBrushMaker = nullptr;

// Looks the maker up when a brush is wanted, so SetDropBrushMaker may be called before or after
// registration.
editor::EditorBrush* CreateDropBrush(editor::EditorMain& editor) {
  return gDropBrushMaker ? gDropBrushMaker(editor) : nullptr;
}

std::unique_ptr<background::SoftbodyResource> MakeSoftbody() { return std::make_unique<SFXSoftbody>(true); }

}  // namespace

void SetDropBrushMaker(editor::BrushCreator maker) { gDropBrushMaker = maker; }

void RegisterBackgroundKinds() {
  CustomComponentFactory::Instance().Register(background::BGDropFX::kTypeName, background::BGDropFX::kHotKey,
                                              &background::BGDropFX::Create, &CreateDropBrush);
  RegisterWeatherKinds();
  background::BGSoftbody::SetSoftbodyMaker(&MakeSoftbody);
  RegisterFadesWithToolkit();
  PlugBoxFilterIntoImageCaches();
}

}  // namespace vfx
