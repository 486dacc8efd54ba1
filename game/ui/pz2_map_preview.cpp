/*
 * Keeps up to three child widgets inside the map panel in step with the map's current area and
 * cross-fades between two areas. Refresh hands each widget a target value, which waits in pending_
 * until Tick passes it to SetNext, runs the fade and lets SwapValues make it current.
 * RenderUnderlay takes over the room's position and zoom, and the drawing in RenderOverlay uses
 * them. Preview and widgets share a Link that either side can outlive: Detach empties it, and a
 * widget's destructor uses it to call Forget.
 */
#include "game/ui/pz2_map_preview.h"

#include <memory>
#include <utility>

#include "core/string_util.h"
#include "core/strman.h"
#include "core/vec.h"
#include "hom/data/map_data.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_map_obj.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"

namespace pz2 {

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// Scales the alpha the colour already has instead of replacing it: a half-transparent colour faded
// by 0.5 ends at a quarter.
uint32_t WithAlpha(uint32_t colour, float alpha) {
  return math::PackColor(math::ColorRed(colour), math::ColorGreen(colour), math::ColorBlue(colour),
                         math::ColorAlpha(colour) * alpha);
}

// An empty string is not "nothing" here: in pending_ it means that no request waits at all.
bool MeansNothing(const std::string& value) { return !value.empty() && value[0] == PZ2MapPreviewHelper::kNothing; }

}  // namespace

// ------------------------------------------------------------------ helper

PZ2MapPreviewHelper::PZ2MapPreviewHelper(ui::UIWidget* parent, std::string name, OwnerCell owner)
    : ui::UIWidget(parent, std::move(name)), owner_(std::move(owner)) {}

PZ2MapPreviewHelper::~PZ2MapPreviewHelper() {
  if (owner_ && owner_->preview) owner_->preview->Forget(this);
}

void PZ2MapPreviewHelper::SetTarget(const std::string& value) {
  if (!value.empty()) {
    pending_ = value;
    // Cancels a running grace, so the next Tick can start the fade at once, or as soon as a fade
    // under way has ended.
    delay_.remaining = -1.0f;
    return;
  }
  // Repeated empty targets must not restart the grace, or regular refreshes without an area would
  // put off the fade-out for ever.
  if (MeansNothing(pending_)) return;
  // This also drops a real value still waiting behind a fade, so an area left that early is not
  // shown.
  pending_ = std::string(1, kNothing);
  delay_.remaining = kEmptyDelay;
}

bool PZ2MapPreviewHelper::Tick(float dt) {
  if (!ui::UIWidget::Tick(dt)) return false;
  // One phase runs per tick: fade, then grace, then taking the pending value. A grace set during a
  // fade therefore starts counting only afterwards: an area left 0.1 s into its 0.25 s fade still
  // gets the other 0.15 s and then the full second.
  if (fade_.remaining >= 0.0f) {
    fade_.Tick(dt);
    if (fade_.IsExpired()) {
      fade_.remaining = -1.0f;
      SwapValues();
    }
  } else if (delay_.remaining >= 0.0f) {
    delay_.Tick(dt);
  } else if (!pending_.empty()) {
    // The marker becomes an empty string here, so SetNext never sees it. Clearing pending_ below
    // keeps the same value from fading in again after this fade.
    SetNext(MeansNothing(pending_) ? std::string() : pending_);
    fade_.Start(kFadeTime);
    pending_.clear();
  }
  TickValues(dt);
  return true;
}

void PZ2MapPreviewHelper::RenderUnderlay() {
  hom::HOMMapObj* owner = GetOwner();
  hom::HOMRoom* room = owner ? owner->GetRoom() : nullptr;
  if (!room) return;
  viewOffset_ = room->position;
  // A view without a usable zoom keeps the last one rather than drawing at
  // nothing.
  if (room->zoom > 0.0f) viewScale_ = room->zoom;
}

// ------------------------------------------------------------------- image

void PZ2MapPreviewImage::SwapValues() {
  // Swapping the sprites' images keeps the shown picture's entry counted
  // once: the old current one is released with the next load.
  const std::string shown = next_.GetImageName();
  current_.Release();
  if (shown.empty()) current_.LoadImage("");
  else current_.Load(shown, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  // Let go only after current_ has loaded the same name.
  next_.Release();
  next_.LoadImage("");
}

void PZ2MapPreviewImage::SetNext(const std::string& value) {
  next_.Release();
  if (value.empty()) next_.LoadImage("");
  else next_.Load(value, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
}

void PZ2MapPreviewImage::TickValues(float dt) {
  current_.Tick(dt);
  next_.Tick(dt);
}

void PZ2MapPreviewImage::DrawSprite(ui::UISprite& sprite, float alpha) {
  ui::UIWidget* frame = GetParent() ? GetParent() : this;
  if (!sprite.HasImage() || alpha <= 0.0f) return;
  // Place and size come from the parent on each draw, not from this widget. A parent at (300, 200)
  // sized 80x60, with view offset (100, 50) and zoom 2, is drawn at (400, 300) sized 160x120.
  sprite.SetRect(ToScreen(frame->GetPosition()), frame->GetSize() * GetViewScale(), 0.0f,
                 WithAlpha(kOpaqueWhite, alpha));
  sprite.Draw();
}

void PZ2MapPreviewImage::RenderOverlay() {
  if (!IsFading()) {
    DrawSprite(current_, 1.0f);
    return;
  }
  const float t = GetFade().GetProgress();
  // The old picture stays opaque while the new one fades in over it. Fading both would let the
  // background through: at t = 0.5 two half-transparent layers cover only three quarters. With no
  // next picture the old one fades out itself.
  DrawSprite(current_, next_.HasImage() ? 1.0f : 1.0f - t);
  DrawSprite(next_, t);
}

// ------------------------------------------------------------------- frame

float PZ2MapPreviewFrame::GetAlpha() const {
  // SwapValues exchanges the two strings, so after a fade next_ still holds the old value and only
  // current_ may count.
  if (!IsFading()) return current_.empty() ? 0.0f : 1.0f;
  const float t = GetFade().GetProgress();
  // Only a change from or to nothing fades the frame: at t = 0.25 it has alpha 0.25 when appearing
  // and 0.75 when vanishing. From one area to another it stays at 1.
  if (current_.empty() && !next_.empty()) return t;
  if (!current_.empty() && next_.empty()) return 1.0f - t;
  return current_.empty() ? 0.0f : 1.0f;
}

void PZ2MapPreviewFrame::RenderUnderlay() {
  PZ2MapPreviewHelper::RenderUnderlay();
  if (ui::UIWidget* frame = GetParent()) frame->SetColorPacked(WithAlpha(kOpaqueWhite, GetAlpha()));
}

// -------------------------------------------------------------------- text

PZ2MapPreviewText::PZ2MapPreviewText(ui::UIWidget* parent, std::string name, OwnerCell owner)
    : PZ2MapPreviewHelper(parent, std::move(name), std::move(owner)) {}

void PZ2MapPreviewText::DrawLine(const std::string& key, float alpha) {
  if (key.empty() || alpha <= 0.0f) return;
  ui::UIWidget* box = GetParent() ? GetParent() : this;
  const float scale = GetViewScale();
  const math::Vec2 size = box->GetSize() * scale;
  // With zoom 2 and no offset, a box at (100, 100) sized 200x40 starts at (200, 200), measures
  // 400x80 and has its centre at (400, 240).
  const math::Vec2 centre = ToScreen(box->GetPosition()) + size * 0.5f;
  // Measured and placed without the box's own alignment, which would move
  // the centred line off the middle a second time.
  font_->DrawTextCenteredW(lang::Localize(key), centre, size, Font::kNoAlign, WithAlpha(GetColor(), alpha));
}

void PZ2MapPreviewText::RenderOverlay() {
  // Looked up once: a panel without the font draws no title rather than
  // asking the manager every frame.
  if (!fontLooked_) {
    fontLooked_ = true;
    font_ = FontManager::Instance().Find(GetFontName());
  }
  if (!font_) return;
  font_->SetScale(GetTextScale() * GetViewScale());
  // Equal titles, such as those of two locked areas, are drawn once at full strength; fading one
  // copy against the other would make the text dim midway.
  if (IsFading() && !util::EqualsNoCase(current_, next_)) {
    const float t = GetFade().GetProgress();
    DrawLine(current_, 1.0f - t);
    DrawLine(next_, t);
    return;
  }
  DrawLine(current_, 1.0f);
}

// ----------------------------------------------------------------- preview

PZ2MapPreview::PZ2MapPreview(hom::HOMMapObj* map)
    : HOMMapPreview(map), map_(map), owner_(std::make_shared<PZ2MapPreviewHelper::Link>()) {
  owner_->owner = map;
  owner_->preview = this;
}

PZ2MapPreview::~PZ2MapPreview() { Detach(); }

PZ2MapPreviewHelper* PZ2MapPreview::MakeWidget(ui::UIWidget* under, const std::string& kind,
                                               const PZ2MapPreviewHelper::OwnerCell& owner) {
  if (!under) return nullptr;
  const std::string name = kHelperPrefix + kind;
  // Only a direct child counts: the panel's search would also find a
  // helper of the same name deeper down.
  for (int32_t i = 0; i < under->GetChildCount(); ++i) {
    ui::UIWidget* child = under->GetChild(i);
    // A child that has the name but is no preview helper gives null; no second child is added
    // beside it.
    if (child && util::EqualsNoCase(child->GetName(), name)) return dynamic_cast<PZ2MapPreviewHelper*>(child);
  }
  std::unique_ptr<PZ2MapPreviewHelper> made;
  if (util::EqualsNoCase(kind, "image")) made = std::make_unique<PZ2MapPreviewImage>(under, name, owner);
  else if (util::EqualsNoCase(kind, "frame")) made = std::make_unique<PZ2MapPreviewFrame>(under, name, owner);
  else if (util::EqualsNoCase(kind, "text")) made = std::make_unique<PZ2MapPreviewText>(under, name, owner);
  if (!made) return nullptr;
  made->SetSize(under->GetSize());
  made->SetFont(under->GetFontName());
  made->SetFontScale(under->GetTextScale());
  made->SetColorPacked(under->GetColor());
  // The parent widget owns the helper from here on. The preview keeps bare pointers, which Forget
  // clears when a helper is deleted.
  auto* added = static_cast<PZ2MapPreviewHelper*>(under->AddChild(std::move(made)));
  if (added) added->SetPos({0.0f, 0.0f});
  return added;
}

void PZ2MapPreview::Attach(ui::UIWidget* panel) {
  if (!panel) return;
  if (ui::UIWidget* w = panel->FindChild(kImageWidget))
    image_ = dynamic_cast<PZ2MapPreviewImage*>(MakeWidget(w, "Image", owner_));
  if (ui::UIWidget* w = panel->FindChild(kFrameWidget))
    frame_ = dynamic_cast<PZ2MapPreviewFrame*>(MakeWidget(w, "Frame", owner_));
  if (ui::UIWidget* w = panel->FindChild(kTitleWidget)) {
    title_ = dynamic_cast<PZ2MapPreviewText*>(MakeWidget(w, "Text", owner_));
    // The helper draws the title; the widget's own text would stand under it.
    w->SetText("");
  }
  // A helper found from an earlier Attach still holds the link that Detach emptied, so it needs
  // the present one.
  for (PZ2MapPreviewHelper* w : {static_cast<PZ2MapPreviewHelper*>(image_), static_cast<PZ2MapPreviewHelper*>(frame_),
                                 static_cast<PZ2MapPreviewHelper*>(title_)})
    if (w) w->SetOwner(owner_);
}

void PZ2MapPreview::Detach() {
  // Every widget this preview attached reads its owner from the link, so
  // emptying it reaches them all at once; a later Attach hands out a fresh
  // link.
  owner_->owner = nullptr;
  owner_->preview = nullptr;
  // The old widgets keep the emptied link alive through their shared pointers; one deleted later
  // finds no preview in it and calls nothing.
  owner_ = std::make_shared<PZ2MapPreviewHelper::Link>();
  owner_->owner = map_;
  owner_->preview = this;
  image_ = nullptr;
  frame_ = nullptr;
  title_ = nullptr;
}

// Called from the helper's base destructor, when the derived part is already gone, so the pointer
// is only compared, never used.
void PZ2MapPreview::Forget(const PZ2MapPreviewHelper* widget) {
  if (widget == image_) image_ = nullptr;
  if (widget == frame_) frame_ = nullptr;
  if (widget == title_) title_ = nullptr;
}

void PZ2MapPreview::Refresh() {
  hom::MapAreaInfo* area = GetArea();
  const bool locked = area && map_ && map_->IsAreaLocked(area);
  if (image_) image_->SetTarget(area ? (locked ? area->previewLocked : area->preview).Resolve() : std::string());
  // The frame never shows this name; it only tells an area from none.
  if (frame_) frame_->SetTarget(area ? area->name : std::string());
  if (title_) title_->SetTarget(area ? (locked ? std::string(kLockedTitle) : area->name) : std::string());
}

}  // namespace pz2
