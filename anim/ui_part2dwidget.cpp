/*
 * Runs a particle system inside a widget and registers the two animation widget kinds with the UI
 * manager. SetParticleFile creates the system, Tick emits over the widget's current rectangle and
 * moves the particles, and DrawSystem draws them from one of two passes. Render draws them beneath
 * the children, or RenderHighlight does so later when forceOnTop_ is set. The widget works without
 * a system too; the particle steps are then skipped.
 */
#include "anim/ui_part2dwidget.h"

#include <ctime>

#include "anim/part2d_system.h"
#include "anim/ui_bipedwidget.h"
#include "base/log.h"
#include "core/random.h"
#include "core/scripthelper.h"
#include "core/write_lua.h"
#include "ui/ui_manager.h"

namespace ui {

namespace {
// Gives the factory one plain function per widget type, with a common signature that can be stored
// as a pointer.
template <class T>
UIWidget* Make(UIWidget* parent) {
  return new T(parent, std::string());
}
}  // namespace

void RegisterAnimWidgetKinds() {
  UIManager::RegisterWidgetKind("part2d", &Make<UIPart2DWidget>);
  UIManager::RegisterWidgetKind("biped", &Make<UIBipedWidget>);
}

// The widget base's typed finder of this kind.
UIPart2DWidget* UIWidget::FindPart2D(std::string_view name) { return FindAs<UIPart2DWidget>(name, kKindPart2D); }

UIPart2DWidget::UIPart2DWidget(std::string name) : UIPart2DWidget(nullptr, std::move(name)) {}

UIPart2DWidget::UIPart2DWidget(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) {
  kind_ = kKindPart2D;
}

UIPart2DWidget::~UIPart2DWidget() = default;

bool UIPart2DWidget::Load(const script::LuaObject& t) {
  if (!UIWidget::Load(t)) return false;
  forceOnTop_ = script::ReadBool(t, "ForceOnTop", false);
  SetParticleFile(script::ReadString(t, "Partsys", ""));
  return true;
}

bool UIPart2DWidget::WriteOwn(WriteLua& w) {
  UIWidget::WriteOwn(w);
  if (!system_) return true;
  w.WriteString("Partsys", system_->GetName());
  w.WriteInt("ForceOnTop", forceOnTop_ ? 1 : 0);
  return true;
}

void UIPart2DWidget::SetParticleFile(const std::string& name) {
  // Naming the file already in use keeps the running system and its particles; ResetParticles is
  // the call for starting over.
  if (system_ && system_->GetName() == name) {
    LOG(MSG_WARNING) << "Trying to re-set the file. Reset instead?";
    return;
  }
  system_.reset();
  if (name.empty()) return;
  system_ = std::make_unique<part2d::Part2DSystem>();
  system_->Load(name);
  // The name stays the file's even when the file fails to load.
  system_->SetName(name);
}

void UIPart2DWidget::Prewarm(int32_t count) {
  if (!system_) return;
  const int32_t capacity = system_->GetCapacity(true);
  // A count outside 1 to capacity - 1 means a full system: with a capacity of 200, 50 spawns 50,
  // while 0 and 500 both spawn 200.
  const int32_t n = count > 0 && count < capacity ? count : capacity;
  num::Random random(static_cast<uint32_t>(std::time(nullptr)));
  const math::Vec2 pos = GetPosition(), size = GetSize();
  for (int32_t i = 0; i < n; ++i)
    system_->SpawnOne({random.RangeFloat(pos.x, pos.x + size.x), random.RangeFloat(pos.y, pos.y + size.y)});
}

void UIPart2DWidget::ResetParticles() {
  if (system_) system_->Reset();
}

bool UIPart2DWidget::Tick(float dt) {
  UIWidget::Tick(dt);
  if (system_) {
    // Emission comes before the update, so particles born in this tick take part in it. Stopping
    // emission lets the existing ones live on. The base tick's answer is not used, so it does not
    // hold the particles back.
    if (!emissionStopped) system_->Emit(dt, GetPosition(), GetSize(), false);
    system_->Update(dt);
  }
  return true;
}

void UIPart2DWidget::DrawSystem() {
  // UIManagerAlive is tested before manager_ is followed, and that order must stay.
  if (system_ && UIManagerAlive && manager_->camera) system_->Render(GetRenderOffset(), GetRenderScale());
}

// Replaces the base drawing instead of calling it, so counting the widget and drawing its children
// happen here. The children come after the particles and cover them.
bool UIPart2DWidget::Render(bool force) {
  if (!IsVisible() || !IsActive()) return false;
  if (!forceOnTop_) DrawSystem();
  if (UIManagerAlive) ++manager_->widgetsDrawn;
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (UIWidget* c = GetChild(i)) c->RenderAt(GetRenderOffset(), GetRenderScale(), force);
  return true;
}

void UIPart2DWidget::RenderHighlight() {
  // This is a separate pass, so it has to repeat the visibility tests made in Render. The
  // particles go first and the base's highlight lies over them.
  if (forceOnTop_ && IsVisible() && IsActive()) DrawSystem();
  UIWidget::RenderHighlight();
}

UIWidget* UIPart2DWidget::CreateInstance() {
  auto* copy = new UIPart2DWidget(parent_, MakeCloneName());
  CopyBase(this, copy);
  return copy;
}

}  // namespace ui
