// The widget base: construction, the tree of children, geometry and
// snapping, visibility, text, images, tags and copies.

#include "ui/ui_widget.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <strings.h>

#include "app/game_application.h"
#include "app/input_mouse.h"
#include "app/window_handler.h"
#include "base/log.h"
#include "core/math_util.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "ui/ui_localization.h"
#include "ui/ui_manager.h"
#include "ui/ui_mover.h"
#include "ui/ui_skin.h"

namespace ui {

namespace {

// Shared by the clones of the whole program and counted up with each name made, so that their
// names differ.
int32_t g_cloneCounter = 0;

// Indexed by the kind number, so the order of the names has to follow the numbering of the kinds.
constexpr const char* kKindNames[] = {
    "widget",   "panel", "progress", "slider",      "verslider", "dropdown", "multiline",  "checkbox",
    "flash",    "video", "movie",    "partsys",     "part2d",    "banner",   "calendar",   "graph",
    "polyline", "flexeffect", "list", "biped",      "drag",      "roller",   "scrolllist", "touchscroll",
    "dial",     "coverflow", "autoarrange", "stream"};

std::string FormatV(const char* format, va_list args) {
  // The widget's formatted texts and names are cut at 1024 characters.
  char buffer[1025];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  return buffer;
}

}  // namespace

const char* WidgetKindName(int32_t kind) {
  // A negative kind or one past the table reads as a plain widget instead of running off the
  // array.
  if (kind < 0 || kind > static_cast<int32_t>(std::size(kKindNames)) - 1) return "widget";
  return kKindNames[kind];
}

// ------------------------------------------------------------ life cycle

UIWidget::UIWidget(std::string name) : UIWidget(nullptr, std::move(name)) {}

// Stores the parent but does not enter the widget in the parent's list; AddChild or InsertChild
// does that.
UIWidget::UIWidget(UIWidget* parent, std::string name) : parent_(parent), name_(std::move(name)) {
  textBlock_.owner = this;
  manager_ = &UIManager::Instance();
}

UIWidget::~UIWidget() {
  // The localization and the manager may hold pointers to this widget, so they are told before
  // anything is taken apart. Both are asked for first, as they may be gone when the program ends.
  if (UILocalization::Exists()) UILocalization::Instance().UnregisterWidget(this);
  if (UIManagerAlive) UIManager::Instance().ForgetWidget(this);
  // A widget deleted by others than its parent leaves the parent's list.
  if (parent_ && parent_->children_.Find(name_) == this) parent_->children_.Remove(name_, false);
  DeleteChildren();
  DeleteMovers();
  skin_.reset();
  if (userData_ && freeUserData_) freeUserData_(userData_);
  userData_ = nullptr;
  DropCacheImage();
}

// The pointers are copied and the list is emptied before the first delete. With parent_ null, a
// child's destructor does not reach back into this widget's list while the loop runs.
void UIWidget::DeleteChildren() {
  std::vector<UIWidget*> children;
  for (UIWidget* c : children_) children.push_back(c);
  children_.Clear();
  for (UIWidget* c : children) {
    c->parent_ = nullptr;
    delete c;
  }
}

bool UIWidget::Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) {
  SetPos(position);
  SetSize(size);
  uv1_ = {0.0f, 0.0f};
  uv2_ = {1.0f, 1.0f};
  SetColor(1.0f, 1.0f, 1.0f, 1.0f);
  rotation_ = 0.0f;
  if (name != name_) {
    // The parent's list is keyed by name, so a widget that is in it has to be renamed through
    // Rename. One that is not yet in a list just takes the name.
    if (parent_ && parent_->children_.Find(name_) == this) Rename(name);
    else name_ = name;
  }
  textBlock_.SetFont(manager_->defaultFont);
  SetTextW(u"");
  active_ = true;
  for (int32_t s = 0; s < 3; ++s) {
    sprites_[s].uv1 = uv1_;
    sprites_[s].uv2 = uv2_;
  }
  sourceFile_ = "unknown";
  return true;
}

// ------------------------------------------------------------ the tree

UIWidget* UIWidget::GetRoot() {
  UIWidget* w = this;
  while (w->parent_) w = w->parent_;
  return w;
}

bool UIWidget::AddChild(UIWidget* child) { return InsertChild(child, false, {}); }

UIWidget* UIWidget::AddChild(std::unique_ptr<UIWidget> child) {
  UIWidget* raw = child.get();
  if (!InsertChild(raw, false, {})) return nullptr;
  // Ownership passes on after the insertion worked. When it is refused, the unique_ptr still holds
  // the widget and deletes it on return.
  child.release();
  return raw;
}

// An empty anchor means the front or the back of the list; otherwise the child goes before or
// after the sibling of that name. The child's former parent is not told, so a child that already
// sits in a list has to be removed there first.
bool UIWidget::InsertChild(UIWidget* child, bool front, std::string_view anchor) {
  if (!child || child->name_.empty()) return false;
  bool added;
  if (anchor.empty()) added = front ? children_.PushFront(child->name_, child) : children_.PushBack(child->name_, child);
  else if (front) added = children_.InsertBefore(anchor, child->name_, child);
  else added = children_.InsertAfter(anchor, child->name_, child);
  if (!added) return false;
  // Set after the list has accepted the child, so a refused one keeps its old parent pointer.
  child->parent_ = this;
  OnChildAdded(child);
  return true;
}

bool UIWidget::RemoveChild(UIWidget* child, bool deleteChild) {
  if (!child || child->name_.empty()) return false;
  // The pointer is compared as well as the name, so a namesake that belongs to another parent is
  // not removed by mistake.
  if (children_.Find(child->name_) != child) return false;
  children_.Remove(child->name_, false);
  // Cleared before the delete, so the child's destructor does not search this list. OnChildRemoved
  // gets no pointer, as the child may no longer exist by then.
  child->parent_ = nullptr;
  if (deleteChild) delete child;
  OnChildRemoved();
  return true;
}

// The list knows the widget by its name, so it is taken out under the old name and put in under
// the new one. It thereby moves to the end of its siblings.
void UIWidget::Rename(const std::string& newName) {
  if (!parent_ || parent_->children_.Find(name_) != this) {
    name_ = newName;
    return;
  }
  UIWidget* parent = parent_;
  const std::string oldName = name_;
  parent->children_.Remove(oldName, false);
  name_ = newName;
  // A name a sibling already has would leave the widget out of the tree:
  // it keeps its old name then.
  if (!parent->children_.PushBack(name_, this)) {
    name_ = oldName;
    parent->children_.PushBack(name_, this);
  }
}

UIWidget* UIWidget::FindChild(std::string_view name) {
  // The widget itself is tested first, then its children depth first, so the first match in that
  // order wins. Case is ignored: "OK" finds "ok". The lengths are compared before because a
  // string_view need not end in a zero.
  if (name.size() == name_.size() && strncasecmp(name.data(), name_.data(), name.size()) == 0) return this;
  for (int32_t i = 0; i < children_.Count(); ++i)
    if (UIWidget* found = children_.GetAt(i)->FindChild(name)) return found;
  return nullptr;
}

UIWidget* UIWidget::FindChildF(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string name = FormatV(format, args);
  va_end(args);
  return FindChild(name);
}

UIWidget* UIWidget::FindChildOfKind(std::string_view name, int32_t kind) {
  UIWidget* w = FindChild(name);
  // Just the first widget of that name is looked at: when its kind differs the answer is null,
  // even if a namesake of the right kind follows.
  return w && w->kind_ == kind ? w : nullptr;
}

void UIWidget::CollectChildren(std::vector<UIWidget*>& out, bool recursive) const {
  // Emptied for the flat listing alone. The recursive one appends, since the nested calls share
  // the vector, so its caller starts with an empty one.
  if (!recursive) out.clear();
  for (int32_t i = 0; i < children_.Count(); ++i) {
    UIWidget* c = children_.GetAt(i);
    out.push_back(c);
    if (recursive) c->CollectChildren(out, true);
  }
}

// Collects the descendants that carry the tag and changes none of them. An empty value accepts
// whatever the tag holds, and values are compared without case. Matches are appended to what out
// already contains.
void UIWidget::ApplyToChildren(std::vector<UIWidget*>& out, std::string_view tag, std::string_view value,
                               bool recursive) const {
  for (int32_t i = 0; i < children_.Count(); ++i) {
    UIWidget* c = children_.GetAt(i);
    std::string v;
    if (c->GetTagValue(tag, &v) && (value.empty() || util::ToLower(v) == util::ToLower(value))) out.push_back(c);
    if (recursive) c->ApplyToChildren(out, tag, value, true);
  }
}

bool UIWidget::IsAncestorOf(const UIWidget* other) const {
  if (!other) return false;
  // The walk starts at the parent, so a widget does not count as its own ancestor.
  for (const UIWidget* w = other->parent_; w; w = w->parent_)
    if (w == this) return true;
  return false;
}

// ------------------------------------------------------------ geometry

math::Vec2 UIWidget::GetRelativePos() const { return parent_ ? position_ - parent_->position_ : position_; }

math::Vec2 UIWidget::GetPos(bool fromParent, bool upTree) const {
  if (!fromParent || !parent_) return layoutPos_;
  if (!upTree) return parent_->position_ + layoutPos_;
  // The layout positions are summed up the tree until a loaded panel, which adds its own and ends
  // the climb. With 0.1 for such a panel, 0.2 for the parent and 0.05 here the result is 0.35.
  return parent_->GetPos(!parent_->loadedPanel_, true) + layoutPos_;
}

bool UIWidget::IsDrawingIntoCache() const {
  for (const UIWidget* w = this; w; w = w->parent_)
    if (w->drawingIntoCache_) return true;
  return false;
}

void UIWidget::SetPos(const math::Vec2& relative) {
  const math::Vec2 old = position_;
  // position_ holds absolute screen coordinates, although the argument is relative to the parent.
  position_ = parent_ ? relative + parent_->position_ : relative;
  const bool caching = IsDrawingIntoCache();
  if (!caching) {
    // A widget moved under the resting pointer is over it now.
    const math::Vec2 pointer = input::Mouse::Instance().GetPosition(0);
    // A state above kStateOver is kept while the pointer is inside; outside, the widget goes back
    // to normal from whichever state it had.
    SetState(ContainsPoint(pointer) ? (state_ > kStateOver ? state_ : kStateOver) : kStateNormal);
  }
  textBlock_.SetBox(position_, size_);
  for (int32_t i = 0; i < children_.Count(); ++i) {
    UIWidget* c = children_.GetAt(i);
    // A floating child stays where it is when its parent moves, except while drawing into a cache,
    // where the whole subtree has to shift.
    if (c->floating_ && !caching) continue;
    // The child's offset from the old position is handed down, and its own SetPos adds the new
    // one. A parent going from 0.2 to 0.5 takes a child from 0.3 to 0.6.
    c->SetPos(c->position_ - old);
  }
}

void UIWidget::SetAbsPos(const math::Vec2& absolute) {
  SetPos(parent_ ? absolute - parent_->position_ : absolute);
}

void UIWidget::SetSize(const math::Vec2& size) {
  // The cached picture was made for the old size, so a real change discards it.
  if (cacheImage_ && !(size.x == size_.x && size.y == size_.y)) DropCacheImage();
  // A negative component mirrors that axis; a positive one leaves the
  // mirroring as it was (the reader stores it before the positive size).
  if (size.x < 0.0f) mirroredX_ = true;
  if (size.y < 0.0f) mirroredY_ = true;
  // The sign lives on in the mirror flags alone: -0.2 is stored as 0.2 with the flag set, so the
  // geometry code can rely on sizes that are not negative.
  size_ = {std::fabs(size.x), std::fabs(size.y)};
  textBlock_.SetBox(position_, size_);
}

// Widens the box that is passed in, so the caller has to seed it. Rotation is not considered, and
// hidden children count too.
void UIWidget::ExtendBounds(math::Vec2& minimum, math::Vec2& maximum) const {
  minimum.x = std::min(minimum.x, position_.x);
  minimum.y = std::min(minimum.y, position_.y);
  maximum.x = std::max(maximum.x, position_.x + size_.x);
  maximum.y = std::max(maximum.y, position_.y + size_.y);
  for (int32_t i = 0; i < children_.Count(); ++i) children_.GetAt(i)->ExtendBounds(minimum, maximum);
}

void UIWidget::SetRotation(float degrees) {
  math::NormalizeAngle(degrees);
  rotation_ = degrees;
  textBlock_.angle = degrees;
}

void UIWidget::SetUV(const math::Vec2& a, const math::Vec2& b) {
  uv1_ = a;
  uv2_ = b;
}

void UIWidget::SetColor(float r, float g, float b, float a) { SetColorPacked(math::PackColor(r, g, b, a)); }

void UIWidget::ApplySnap(const math::Vec2& areaMin, const math::Vec2& areaMax) {
  math::Vec2 lo = areaMin, hi = areaMax;
  // A floating widget snaps to the viewport instead of the area its parent hands down.
  if (floating_) {
    GameApp* app = GameApp::Instance();
    if (app && app->GetHandler()) {
      float l = 0.0f, t = 0.0f, r = 0.0f, b = 0.0f;
      app->GetHandler()->GetViewportRect(l, t, r, b);
      lo = {l, t};
      hi = {r, b};
    }
  }
  math::Vec2 p = position_;
  switch (snapHorz_) {
    case kSnapLeft: p.x = lo.x; break;
    // For an area from 0 to 1 and a width of 0.4 this gives 0.3, which leaves 0.3 on either side.
    case kSnapHCenter: p.x = (lo.x + hi.x - size_.x) * 0.5f; break;
    case kSnapRight: p.x = hi.x - size_.x; break;
    default: break;
  }
  switch (snapVert_) {
    case kSnapTop: p.y = lo.y; break;
    case kSnapVCenter: p.y = (lo.y + hi.y - size_.y) * 0.5f; break;
    case kSnapBottom: p.y = hi.y - size_.y; break;
    default: break;
  }
  if (snapHorz_ != kSnapNone || snapVert_ != kSnapNone) {
    // Moving the widget takes its children along, so it happens before their area is worked out
    // from position_. The layout event follows even when the position came out the same.
    SetAbsPos(p);
    FireEvent(kEventLayout);
  }
  if (children_.Count() == 0) return;
  math::Vec2 childMin, childMax;
  if (childrenUnclipped_) {
    childMin = position_;
    childMax = position_ + size_;
  } else {
    // Children snap within the part of this widget that also lies inside the area it was given.
    childMin = {std::max(lo.x, position_.x), std::max(lo.y, position_.y)};
    childMax = {std::min(hi.x, position_.x + size_.x), std::min(hi.y, position_.y + size_.y)};
  }
  for (int32_t i = 0; i < children_.Count(); ++i) {
    UIWidget* c = children_.GetAt(i);
    // The flag passes down the tree in this walk and stays set on the descendants afterwards.
    if (childrenUnclipped_) c->childrenUnclipped_ = true;
    c->ApplySnap(childMin, childMax);
  }
}

// ------------------------------------------------------------ visibility

void UIWidget::SetVisible(bool visible) {
  const bool changed = visible != visible_;
  const bool wasVisible = visible_;
  // Stored before the notifications, because OnVisibilityChanged reads it from the widget that
  // changed.
  visible_ = visible;
  if (wasVisible && !visible) ReleaseCache(true);
  else if (!wasVisible && visible) RefreshHoverState(false);
  if (!changed) return;
  OnVisibilityChanged(this);
  if (parent_) parent_->OnChildVisibilityChanged(this);
}

// Runs for the whole subtree while widget remains the one that was switched. A descendant thus
// gives up its capture when an ancestor is hidden, although its own visible_ has not changed.
void UIWidget::OnVisibilityChanged(UIWidget* widget) {
  if (widget && !widget->visible_ && UIManagerAlive) manager_->ReleaseCapture(this);
  for (int32_t i = 0; i < children_.Count(); ++i) children_.GetAt(i)->OnVisibilityChanged(widget);
}

void UIWidget::Show() {
  if (!visible_) SetVisible(true);
}

void UIWidget::Hide() {
  if (visible_) SetVisible(false);
}

void UIWidget::SetActive(bool active) {
  active_ = active;
  // Just the hover state is dropped at once; a widget in another state keeps it.
  if (!active && state_ == kStateOver) SetState(kStateNormal);
}

bool UIWidget::IsVisibleInTree() const {
  for (const UIWidget* w = this; w; w = w->parent_)
    if (!w->visible_) return false;
  return true;
}

bool UIWidget::IsShownInTree() const {
  for (const UIWidget* w = this; w; w = w->parent_)
    if (!w->visible_ || !w->active_) return false;
  return true;
}

void UIWidget::SetHighlighted(bool on) {
  if (on == highlighted_) return;
  highlighted_ = on;
  RefreshHoverState(false);
}

// ------------------------------------------------------------ text

void UIWidget::SetTextF(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatV(format, args);
  va_end(args);
  SetText(text);
}

void UIWidget::SetText(const std::string& utf8) { SetTextW(util::ToWide(utf8)); }

void UIWidget::UpdateTextBox() {
  textBlock_.owner = this;
  textBlock_.SetBox(position_, size_);
}

void UIWidget::SetTextW(std::u16string_view text) {
  // The box is brought up to date first, so the text is laid out for the present size.
  UpdateTextBox();
  textBlock_.SetText(text);
  // FitTextScale sets the text on the block directly and not through this method, so the two do
  // not call each other in a loop.
  if (fitText_) FitTextScale(0.25f);
}

void UIWidget::AppendText(const std::string& utf8) { AppendTextW(util::ToWide(utf8)); }

void UIWidget::AppendTextW(std::u16string_view text) {
  textBlock_.AppendText(text);
}

std::string UIWidget::GetTextString() const { return util::ToUtf8(textBlock_.displayText); }

// The text block holds the text as set, typed text included: there is no
// second copy to fall behind it.
std::string UIWidget::GetText() const { return util::ToUtf8(textBlock_.filteredText); }

std::string UIWidget::GetTextFontName() const { return GetText(); }

void UIWidget::RefreshText() {
  textBlock_.Refresh();
  for (int32_t i = 0; i < children_.Count(); ++i) children_.GetAt(i)->RefreshText();
}

void UIWidget::RefreshFont() {
  textBlock_.SetFont(textBlock_.GetFontName());
  textBlock_.Refresh();
  for (int32_t i = 0; i < children_.Count(); ++i) children_.GetAt(i)->RefreshFont();
}

void UIWidget::SetFontScale(float scale) {
  fontScale_ = scale;
  textBlock_.SetScale(scale);
}

void UIWidget::SetTextColor(float r, float g, float b, float a) { textBlock_.colour = math::PackColor(r, g, b, a); }

void UIWidget::StartTextEdit() {
  if (!textBlock_.editable) return;
  // The caret goes behind the last character, and with both ends equal nothing is selected.
  textBlock_.caretIndex = textBlock_.selectionEnd = static_cast<int32_t>(textBlock_.text.size());
  textBlock_.UpdateCaret();
}

float UIWidget::FitTextScale(float minimumScale) {
  if (textBlock_.displayText.empty()) return 1.0f;
  // The text is measured unscaled, so an earlier fit does not influence the new one.
  textBlock_.SetScale(1.0f);
  UpdateTextBox();
  // A copy is passed because SetText would otherwise read from a string of the very block it is
  // changing.
  textBlock_.SetText(std::u16string(textBlock_.filteredText));
  const math::Vec2 needed = textBlock_.textSize + textBlock_.border * 2.0f;
  float scale = 1.0f;
  bool tooSmall = false;
  if (size_.x < needed.x && needed.x > 0.0f) {
    scale = size_.x / needed.x;
    tooSmall = true;
  }
  if (size_.y < needed.y && needed.y > 0.0f) {
    // The tighter axis decides: a box of 0.3 by 0.1 for a text of 0.4 by 0.2 gives 0.75 and 0.5,
    // so the scale is 0.5.
    scale = std::min(scale, size_.y / needed.y);
    tooSmall = true;
  }
  if (!tooSmall) return 1.0f;
  // With a minimum the text may still stick out of the box, as readability then wins over fitting.
  if (minimumScale > 0.0f) scale = std::max(scale, minimumScale);
  scale = std::clamp(scale, 0.01f, 1.0f);
  textBlock_.SetScale(scale);
  textBlock_.SetText(std::u16string(textBlock_.filteredText));
  return scale;
}

void UIWidget::FitTextToBox(bool vertical, float extra, bool extraIsAbsolute) {
  if (textBlock_.displayText.empty()) return;
  math::Vec2 s = size_;
  // The fitted axis is opened to 1.0, the full screen, so the old size does not limit the
  // measurement. The other axis keeps its size and still governs the layout.
  if (vertical) s.y = 1.0f;
  else s.x = 1.0f;
  textBlock_.SetBox(position_, s);
  textBlock_.SetText(std::u16string(textBlock_.filteredText));
  float fitted = (vertical ? textBlock_.textSize.y : textBlock_.textSize.x) +
                 2.0f * (vertical ? textBlock_.border.y : textBlock_.border.x);
  // A measured 0.2 with borders of 0.01 gives 0.22. An extra of 0.1 then makes 0.32 when absolute
  // and 0.22 * 1.1 = 0.242 when relative.
  if (extra > 0.0f) fitted = extraIsAbsolute ? fitted + extra : fitted * (1.0f + extra);
  if (vertical) s.y = fitted;
  else s.x = fitted;
  size_ = s;
  textBlock_.SetBox(position_, size_);
}

// ------------------------------------------------------------ images

void UIWidget::SetStateImage(int32_t state, const std::string& imageName) {
  // The former value is restored at the end instead of false, so the call can be nested in another
  // assignment.
  const bool saved = assigningImages_;
  assigningImages_ = true;
  SetImageSlot(GetStateIndex(state), imageName);
  assigningImages_ = saved;
}

void UIWidget::SetImageSlot(int32_t slot, const std::string& imageName) {
  UISprite& s = sprites_[ClampSlot(slot)];
  s.LoadImage(imageName);
  if (useMask_) s.BuildMask();
  // Takes the corners of an entry's first frame at once, so the slot can be drawn before the next
  // regular tick.
  s.Tick(0.0f);
  stateFade_.remaining = -1.0f;
}

void UIWidget::EnableMask() {
  // A repeated call does no work. Images set later get their mask in SetImageSlot, which looks at
  // useMask_.
  if (useMask_) return;
  useMask_ = true;
  const bool saved = assigningImages_;
  assigningImages_ = true;
  for (int32_t state = 0; state < 3; ++state) {
    UISprite& s = sprites_[GetStateIndex(state)];
    if (s.HasImage()) s.BuildMask();
  }
  assigningImages_ = saved;
  OnMaskEnabled();
}

void UIWidget::SetSkinElement(const std::string& name) {
  // The old element goes first, so an empty name leaves the widget without a skin.
  skin_.reset();
  if (!name.empty()) skin_.reset(UISkinElement::Create(name, UISkin::Instance()));
}

std::string UIWidget::GetSkinElementName() const { return skin_ ? skin_->name : std::string(); }

void UIWidget::SetAdditive(bool on) {
  for (UISprite& s : sprites_) s.additive = on;
}

// Answers the additive flag of the first sprite that has an image, not a slot number, and false
// when none has one.
bool UIWidget::FirstImageSlot() const {
  for (const UISprite& s : sprites_)
    if (s.HasImage()) return s.additive;
  return false;
}

void UIWidget::SetFontAnimName(int32_t slot, const std::string& name) {
  fontAnims_[ClampSlot(slot)] = name;
  // Worked out again over the slots, so that clearing the last name also turns the flag off.
  hasFontAnims_ = false;
  for (const std::string& a : fontAnims_)
    if (!a.empty()) hasFontAnims_ = true;
}

// Stricter than the sprite's HasImage: an entry whose image is not loaded counts as no image here.
bool UIWidget::HasStateImage(int32_t slot) const { return sprites_[ClampSlot(slot)].GetShownImage() != nullptr; }

bool UIWidget::HasVisual() const {
  if (skin_) return true;
  // The normal slot is accepted as well, so a state without a picture of its own still counts as
  // visual when that slot shows.
  return SlotShows(GetStateIndex(state_)) || SlotShows(kSlotNormal);
}

void UIWidget::RefreshImages(bool recursive) {
  for (UISprite& s : sprites_)
    if (s.HasImage()) s.Tick(0.0f);
  if (recursive)
    for (int32_t i = 0; i < children_.Count(); ++i) children_.GetAt(i)->RefreshImages(true);
}

void UIWidget::UnloadImages() {
  ReleaseCache(false);
  for (UISprite& s : sprites_) s.UnloadImage();
  for (int32_t i = 0; i < children_.Count(); ++i) children_.GetAt(i)->UnloadImages();
}

void UIWidget::ReloadImages() {
  // Touches just the sprites marked as localized; the others return from Reload at once.
  for (UISprite& s : sprites_) s.Reload();
  for (int32_t i = 0; i < children_.Count(); ++i) children_.GetAt(i)->ReloadImages();
}

void UIWidget::CollectAssets(AssetCatalog& catalog, bool hidden) {
  // Hidden passes down the tree: a visible child of a hidden widget counts as a hidden use.
  const bool countsHidden = hidden || !visible_;
  for (UISprite& s : sprites_) {
    if (!s.HasImage()) continue;
    // The resource behind the image: an entry's image file, or the file.
    const std::string name = s.GetImageName();
    if (name.empty()) continue;
    UIWidgetAssetCatalog* record = catalog.Find(name);
    // A resource gets one record however often it is met. Two slots with the same image add two
    // uses to it.
    if (!record) {
      record = new UIWidgetAssetCatalog{name, 0, 0};
      catalog.Insert(name, record);
    }
    if (countsHidden) ++record->hiddenUses;
    else ++record->shownUses;
  }
  for (int32_t i = 0; i < children_.Count(); ++i) children_.GetAt(i)->CollectAssets(catalog, countsHidden);
}

void UIWidget::OnDeviceReset() {
  for (int32_t i = 0; i < children_.Count(); ++i) children_.GetAt(i)->OnDeviceReset();
}

bool UIWidget::OnNotify(int32_t value) {
  // An inactive widget also keeps the value from its children. Their answers are not looked at,
  // and the result is false either way.
  if (!active_) return false;
  for (int32_t i = 0; i < children_.Count(); ++i) children_.GetAt(i)->OnNotify(value);
  return false;
}

// ------------------------------------------------------------ tags

bool UIWidget::GetTagValue(std::string_view name, std::string* value) const {
  const WIDGET_TAG* tag = tags_.Find(name);
  if (!tag) return false;
  // The pointer may be null for a caller that just wants to know whether the tag is there.
  if (value) *value = tag->value;
  return true;
}

// "a[1],b" gives the tag a with the value 1 and the tag b with an empty one. Tags already present
// stay, and a repeated name is logged and skipped, so the first value wins.
void UIWidget::SetTags(std::string_view text) {
  std::vector<std::string> pieces;
  util::Tokenize(pieces, text, ",", true);
  for (const std::string& piece : pieces) {
    std::string name, value;
    util::SplitBracket(piece, name, value, '[', ']');
    if (tags_.Contains(name)) {
      LOG(MSG_BADDATA) << "More than one instance of tag '" << name << "' in Widget: " << name_;
      continue;
    }
    tags_.Insert(name, new WIDGET_TAG{name, value});
  }
}

// Writes the form that SetTags reads, leaving out the brackets when a value is empty.
std::string UIWidget::GetTagsText() const {
  std::string out;
  for (const WIDGET_TAG* t : tags_) {
    if (!out.empty()) out += ",";
    out += t->name;
    if (!t->value.empty()) out += "[" + t->value + "]";
  }
  return out;
}

// ------------------------------------------------------------ copies

std::string UIWidget::MakeCloneName() {
  char buffer[32];
  // The first name is "Clone_0". The 32 characters hold the prefix and the longest 32-bit number.
  std::snprintf(buffer, sizeof buffer, "Clone_%i", g_cloneCounter++);
  return buffer;
}

int32_t UIWidget::GetCloneCounter() { return g_cloneCounter; }

UIWidget* UIWidget::CreateInstance() {
  // The copy knows the parent but is not in its list, so the caller has to add it where it
  // belongs.
  auto* w = new UIWidget(parent_, MakeCloneName());
  CopyBase(this, w);
  return w;
}

void UIWidget::CopyBase(const UIWidget* from, UIWidget* to) {
  if (!from || !to) return;
  to->manager_ = from->manager_;
  to->parent_ = from->parent_;
  to->kind_ = from->kind_;
  CopyFields(from, to);
}

// Copies the looks, the geometry, the scripts and the handlers. Children, tags and user data stay
// with the source.
void UIWidget::CopyFields(const UIWidget* from, UIWidget* to) {
  if (!from || !to || from == to) return;
  to->state_ = from->state_;
  to->previousSlot_ = from->previousSlot_;
  to->textBlock_.CopyFrom(from->textBlock_);
  // Pointed at the copy again after the block was taken over, so the text does not refer to the
  // source widget.
  to->textBlock_.owner = to;
  to->tip_ = from->tip_;
  to->sourceFile_ = from->sourceFile_;
  to->pointerInside_ = from->pointerInside_;
  to->active_ = from->active_;
  to->canDrag_ = from->canDrag_;
  to->position_ = from->position_;
  to->size_ = from->size_;
  to->layoutPos_ = from->layoutPos_;
  to->layoutSize_ = from->layoutSize_;
  to->fontScale_ = from->fontScale_;
  to->uv1_ = from->uv1_;
  to->uv2_ = from->uv2_;
  to->rotation_ = from->rotation_;
  to->colour_ = from->colour_;
  to->entered_ = from->entered_;
  to->left_ = from->left_;
  to->blockAll_ = from->blockAll_;
  to->snapHorz_ = from->snapHorz_;
  to->snapVert_ = from->snapVert_;
  to->nextLink_ = from->nextLink_;
  to->isPassword_ = from->isPassword_;
  to->textBlock_.password = from->isPassword_;
  to->useMask_ = from->useMask_;
  for (int32_t i = 0; i < kImageSlots; ++i) {
    to->fontAnims_[i] = from->fontAnims_[i];
    UISprite& s = to->sprites_[i];
    s.CopyFrom(from->sprites_[i]);
    // A fresh copy has no masks yet, and the sprite's CopyFrom renews just an existing one, so
    // they are built here.
    if (to->useMask_ && s.HasImage()) s.BuildMask();
  }
  // The additive flag of the first sprite with an image goes to all ten.
  to->SetAdditive(from->FirstImageSlot());
  for (int32_t i = 0; i < kEventCount; ++i) {
    to->scripts_[i] = from->scripts_[i];
    to->handlers_[i] = from->handlers_[i];
  }
  // The element is created anew from its name, since each widget destroys its own.
  to->SetSkinElement(from->GetSkinElementName());
  to->hasFontAnims_ = false;
  for (const std::string& a : to->fontAnims_)
    if (!a.empty()) to->hasFontAnims_ = true;
}

UIWidget* UIWidget::Clone() {
  UIWidget* copy = CreateInstance();
  for (int32_t i = 0; i < children_.Count(); ++i) {
    UIWidget* child = children_.GetAt(i);
    UIWidget* childCopy = child->Clone();
    if (!childCopy) continue;
    // CreateInstance gave the copy the original's parent. Clearing it keeps the destructor away
    // from that parent's list if the copy is deleted below.
    childCopy->parent_ = nullptr;
    // A child gets its original name back in place of the generated one, so lookups by name work
    // in the copied tree. The topmost copy keeps its "Clone_" name.
    childCopy->name_ = child->name_;
    if (!copy->AddChild(childCopy)) delete childCopy;
  }
  return copy;
}

// Takes over images, font and geometry, but not the text, colour, state or scripts. With
// recursive, a child takes them from its namesake in the other tree; children without one stay as
// they are, and none are added.
void UIWidget::CopyFrom(UIWidget* other, bool recursive) {
  if (!other || other == this) return;
  for (int32_t i = 0; i < kImageSlots; ++i) {
    fontAnims_[i] = other->fontAnims_[i];
    sprites_[i].CopyFrom(other->sprites_[i]);
  }
  position_ = other->position_;
  size_ = other->size_;
  uv1_ = other->uv1_;
  uv2_ = other->uv2_;
  rotation_ = other->rotation_;
  textBlock_.SetFont(other->textBlock_.GetFontName());
  textBlock_.SetBox(position_, size_);
  hasFontAnims_ = false;
  for (const std::string& a : fontAnims_)
    if (!a.empty()) hasFontAnims_ = true;
  if (!recursive) return;
  for (int32_t i = 0; i < children_.Count(); ++i) {
    UIWidget* c = children_.GetAt(i);
    if (UIWidget* match = other->FindChild(c->name_)) c->CopyFrom(match, true);
  }
}

// ------------------------------------------------------------ other

void UIWidget::SetUserData(void* data, void (*freeData)(void*)) {
  // Setting the same pointer again does not free it, so the freeing function can be exchanged
  // while the data stays.
  if (userData_ && freeUserData_ && userData_ != data) freeUserData_(userData_);
  userData_ = data;
  freeUserData_ = freeData;
}

// Does not look at visible_, so the pictures of hidden children are made ready along with the
// rest.
void UIWidget::PrepareShow() {
  // The renderer binds textures when it draws; ticking takes each entry's
  // first frame (and loads its image).
  for (UISprite& s : sprites_) s.Tick(0.0f);
  for (int32_t i = 0; i < children_.Count(); ++i) children_.GetAt(i)->PrepareShow();
}

}  // namespace ui
