// The mover kinds, and the widget operations that make and queue them.

#include "ui/widgets/ui_movers.h"

#include "core/random.h"
#include "core/screen_metrics.h"
#include "ui/ui_widget.h"

namespace {

// Unpacks a packed colour into floats, red to alpha in x to w, so that colours can be blended
// channel by channel.
math::Vec4 ColourOf(uint32_t c) {
  return {math::ColorRed(c), math::ColorGreen(c), math::ColorBlue(c), math::ColorAlpha(c)};
}

void SetWidgetColour(ui::UIWidget* w, const math::Vec4& c) {
  if (w) w->SetColor(c.x, c.y, c.z, c.w);
}

}  // namespace

// ------------------------------------------------------------ image, fade, hide, move

UISetImage::UISetImage(ui::UIWidget* t, float delaySeconds, std::string image)
    : UIMover(t, delaySeconds, -1.0f, true), imageName(std::move(image)) {}

// The image is switched here because Apply does nothing for this kind. A null target skips the
// switch, but the base still ends the mover.
void UISetImage::OnEnd() {
  if (target) target->SetStateImage(ui::UIWidget::kStateNormal, imageName);
  UIMover::OnEnd();
}

UIXFade::UIXFade(ui::UIWidget* t, float delaySeconds, float durationSeconds, const math::Vec4& a,
                 const math::Vec4& b)
    : UIMover(t, delaySeconds, durationSeconds, true), startColour(a), endColour(b) {}

void UIXFade::Apply(float /*dt*/) {
  const float p = duration.GetProgress();
  SetWidgetColour(target, startColour + (endColour - startColour) * p);
}

// Sets the exact end colour, since the last Apply may have run before progress reached 1.
void UIXFade::OnEnd() {
  SetWidgetColour(target, endColour);
  UIMover::OnEnd();
}

UIHide::UIHide(ui::UIWidget* t) : UIMover(t, 0.0f, 0.0f, true) {}

void UIHide::OnEnd() {
  // Both flags are set before the widget is touched, so a second or nested call returns here and
  // hides nothing twice.
  if (done) return;
  done = true;
  cancelled = true;
  if (target) target->SetVisible(false);
  UIMover::OnEnd();
}

UIMove::UIMove(ui::UIWidget* t, float delaySeconds, float durationSeconds, const math::Vec2& a, const math::Vec2& b)
    : UIMover(t, delaySeconds, durationSeconds, true), from(a), to(b) {}

void UIMove::Apply(float /*dt*/) {
  if (target) target->SetPos(from + (to - from) * duration.GetProgress());
}

// Lands exactly on the end position, however far the last Apply got.
void UIMove::OnEnd() {
  if (target) target->SetPos(to);
  UIMover::OnEnd();
}

// ------------------------------------------------------------ sparkles along the outline

UIPart::UIPart(ui::UIWidget* t, const std::string& file, float delaySeconds, float durationSeconds)
    : UIMover(t, delaySeconds, durationSeconds, false) {
  // An empty file name leaves particles_ null, which each later use checks for.
  if (!file.empty()) particles_ = ui::GetUIServices().AcquireParticles(file);
  visual_ = t;
  // A widget without a visual borrows that of the first collected child that has one. If none has,
  // visual_ stays the widget itself.
  if (t && !t->HasVisual()) {
    std::vector<ui::UIWidget*> children;
    t->CollectChildren(children, false);
    for (ui::UIWidget* c : children)
      if (c->HasVisual()) {
        visual_ = c;
        break;
      }
  }
  if (visual_) visual_->EnableMask();
}

// Only group 0 is counted, so particles of other groups do not hold the mover back. Without an
// effect the answer is false.
bool UIPart::FirstGroupAlive() const {
  return particles_ && particles_->GetGroupCount() > 0 && particles_->GetLiveCount(0) > 0;
}

void UIPart::Spawn() {
  // Set before the early returns, so a missing widget or effect counts as spawned and OnEnd does
  // not put off the end for it again.
  spawned_ = true;
  if (!visual_) return;
  if (!edgeBuilt_) {
    const math::Vec2 size = visual_->GetSize();
    // A side more than one and a half times the other makes the outline a line: 0.3 by 0.1 is
    // elongated, 0.12 by 0.1 is radial.
    const bool elongated = size.x > 1.5f * size.y || size.y > 1.5f * size.x;
    edge_.BuildFromWidget(visual_, 2.0f, 0.0f, true, elongated ? math::ObjectEdge::kLine : math::ObjectEdge::kRadial);
    edgeBuilt_ = true;
  }
  if (!particles_) return;
  num::Random& random = num::Random::Global();
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  for (int32_t g = 0; g < particles_->GetGroupCount(); ++g) {
    const int32_t count = particles_->GetGroupCapacity(g);
    for (int32_t i = 0; i < count; ++i) {
      // Up to five pixels either way, turned into screen fractions: on a screen 1000 pixels wide
      // that is at most 0.005 across.
      const math::Vec2 jitter(random.RangeFloat(-5.0f, 5.0f) * m.inverseWidth,
                              random.RangeFloat(-5.0f, 5.0f) * m.inverseHeight);
      particles_->SpawnParticle(g, visual_->GetPosition() + edge_.GetRandomPoint() + jitter);
    }
  }
}

void UIPart::Apply(float dt) {
  if (cancelled) return;
  if (!spawned_) Spawn();
  if (particles_) particles_->Update(dt);
}

void UIPart::RenderAfter() {
  if (particles_) particles_->Render({0.0f, 0.0f}, 1.0f);
}

// Clearing done and returning without the base call puts the end off. A mover that never reached
// Apply first spawns its particles here, and later calls wait for the first group to die. A
// cancelled mover skips both waits.
void UIPart::OnEnd() {
  if (!cancelled) {
    if (!spawned_) {
      Spawn();
      done = false;
      return;
    }
    if (FirstGroupAlive()) {
      done = false;
      return;
    }
  }
  UIMover::OnEnd();
}

// ------------------------------------------------------------ zoom

UIPartZoom::UIPartZoom(ui::UIWidget* t, float delaySeconds, float durationSeconds, bool zoomIn,
                       const std::string& file)
    : UIMover(t, delaySeconds, durationSeconds, false), zoomIn_(zoomIn) {
  if (!file.empty()) particles_ = ui::GetUIServices().AcquireParticles(file);
  // SpawnAlongRect makes four calls per step, one for each side, so a capacity of 50 gives 12
  // steps and 48 calls.
  if (particles_ && particles_->GetGroupCount() > 0) edgeSpawnCount_ = particles_->GetGroupCapacity(0) / 4;
  if (!t) return;
  copy_.CopyFrom(t->GetSprite(ui::UIWidget::kSlotNormal));
  targetPos_ = copy_.pos = t->GetPosition();
  targetSize_ = copy_.size = t->GetSize();
  baseColour_ = ColourOf(t->GetColor());
  // Zoom in starts fully transparent, because the copy has its full size until the first Apply and
  // would otherwise flash up. Zoom out starts with the widget's own alpha.
  copy_.colour = math::PackColor(baseColour_.x, baseColour_.y, baseColour_.z, zoomIn ? 0.0f : baseColour_.w);
  drawImages = false;
  drawTextAndChildren = false;
  t->SetActive(false);
}

// Also settles the widget when the mover goes before its normal end: the constructor disabled it,
// so zoom in must enable it again. A target that is not null must still be alive here.
UIPartZoom::~UIPartZoom() {
  if (!target) return;
  if (zoomIn_) target->SetActive(true);
  else target->SetVisible(false);
}

bool UIPartZoom::FirstGroupAlive() const {
  return particles_ && particles_->GetGroupCount() > 0 && particles_->GetLiveCount(0) > 0;
}

void UIPartZoom::SpawnAlongRect() {
  spawned_ = true;
  if (!particles_ || !target) return;
  const math::Vec2 a = target->GetPosition(), s = target->GetSize();
  // The corners run round the rectangle from the top left, so that each call in the loop covers
  // one side.
  const math::Vec2 tl = a, tr(a.x + s.x, a.y), br = a + s, bl(a.x, a.y + s.y);
  for (int32_t i = 0; i < edgeSpawnCount_; ++i) {
    particles_->SpawnAlongLine(tl, tr);
    particles_->SpawnAlongLine(tr, br);
    particles_->SpawnAlongLine(br, bl);
    particles_->SpawnAlongLine(bl, tl);
  }
}

void UIPartZoom::Apply(float dt) {
  // The position is read again on each call, even when cancelled, so the copy follows a widget
  // that moves. The size stays as it was at construction.
  if (target) targetPos_ = target->GetPosition();
  if (cancelled) return;
  const float p = duration.GetProgress();
  const float s = zoomIn_ ? p : 1.0f - p;
  copy_.size = targetSize_ * s;
  // Keeps the centre fixed while the size changes. Zooming in at progress 0.25, a width of 0.4 at
  // x 0.2 gives a copy 0.1 wide at x 0.35, with its centre still at 0.4.
  copy_.pos = targetPos_ + targetSize_ * 0.5f - copy_.size * 0.5f;
  copy_.colour = math::PackColor(baseColour_.x, baseColour_.y, baseColour_.z, baseColour_.w * s);
  // Zoom out sparkles as the shrinking begins; zoom in waits until OnEnd, when the widget is in
  // place.
  if (!zoomIn_ && !spawned_) SpawnAlongRect();
  if (particles_) particles_->Update(dt);
}

void UIPartZoom::RenderAfter() {
  // The copy goes once the time is used up, while the particles are drawn for as long as the mover
  // lasts.
  if (duration.remaining >= 0.0f) copy_.Draw();
  if (particles_) particles_->Render({0.0f, 0.0f}, 1.0f);
}

// Hands over from the copy to the real widget first, then holds the mover open until the first
// group has died. For zoom in, the first call also spawns the sparkles. This can run several
// times, so the steps before the waits must bear repeating.
void UIPartZoom::OnEnd() {
  if (!cancelled) {
    if (zoomIn_) {
      if (target) target->SetActive(true);
      drawImages = drawTextAndChildren = true;
    } else if (target) {
      target->SetActive(false);
    }
    if (zoomIn_ && !spawned_) {
      SpawnAlongRect();
      done = false;
      return;
    }
    if (FirstGroupAlive()) {
      done = false;
      return;
    }
  }
  UIMover::OnEnd();
}

// ------------------------------------------------------------ the widget's operations

namespace ui {

UIMover* UIWidget::AddSetImage(float delaySeconds, const std::string& imageName, const std::string& endScript) {
  auto* m = new UISetImage(this, delaySeconds, imageName);
  m->endScript = endScript;
  AddMover(m);
  return m;
}

UIMover* UIWidget::AddXFade(float delaySeconds, float durationSeconds, const math::Vec2& alphas,
                            const std::string& endScript) {
  // The colour is read when the fade is queued. Red, green and blue set after that are overwritten
  // once the fade runs.
  math::Vec4 from = ColourOf(GetColor()), to = from;
  from.w = alphas.x;
  to.w = alphas.y;
  auto* m = new UIXFade(this, delaySeconds, durationSeconds, from, to);
  m->endScript = endScript;
  AddMover(m);
  return m;
}

UIMover* UIWidget::AddHide() {
  auto* m = new UIHide(this);
  AddMover(m);
  return m;
}

UIMover* UIWidget::AddMove(float delaySeconds, float durationSeconds, const math::Vec2& from, const math::Vec2& to,
                           const std::string& endScript) {
  auto* m = new UIMove(this, delaySeconds, durationSeconds, from, to);
  m->endScript = endScript;
  AddMover(m);
  return m;
}

UIMover* UIWidget::AddPart(const std::string& particleFile, float delaySeconds, float durationSeconds,
                           const std::string& endScript) {
  auto* m = new UIPart(this, particleFile, delaySeconds, durationSeconds);
  m->endScript = endScript;
  AddMover(m);
  return m;
}

UIMover* UIWidget::AddPartZoom(float delaySeconds, float durationSeconds, bool zoomIn,
                               const std::string& particleFile, const std::string& endScript) {
  // The constructor copies the widget's look and disables it at once, even when the delay is still
  // to run.
  auto* m = new UIPartZoom(this, delaySeconds, durationSeconds, zoomIn, particleFile);
  m->endScript = endScript;
  AddMover(m);
  return m;
}

}  // namespace ui
