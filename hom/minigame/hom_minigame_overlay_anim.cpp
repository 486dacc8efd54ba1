/*
 * Shows or hides a minigame overlay by drawing it as a picture that moves, zooms, fades and turns.
 * Start checks the overlay, measures the minigame's display area, allocates a picture for it and
 * only then applies the parameters, because their handlers work from the centre and end points it
 * has set. Tick runs the countdown and draws the overlay into the picture; Render turns the
 * countdown's progress into a pose and draws the picture there. A negative remaining time means
 * the animation is over. Positions and sizes are fractions of the screen.
 */
#include "hom/minigame/hom_minigame_overlay_anim.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "hom/minigame/hom_cuberot_overlay_anim.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/hom_minigame_overlay_anim_pageflip.h"
#include "hom/minigame/hom_minigame_overlay_anim_seq.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_overlay_draw.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

// Areas thinner than this are no area at all.
constexpr float kMinAreaSide = 0.00001f;

// Pixel values are divided by these to become screen fractions, and picture sizes are multiplied
// by them to become pixels.
float ScreenWidth() { return static_cast<float>(util::ScreenMetrics::Instance().width); }
float ScreenHeight() { return static_cast<float>(util::ScreenMetrics::Instance().height); }

// Two numbers separated by ",", both read; false when either is missing or
// not a number.
bool ReadTwoNumbers(const std::string& value, float& a, float& b) {
  std::vector<std::string> parts;
  util::Tokenize(parts, value, ",", true);
  // Parts after the second are ignored. The outputs are written before the finite check below, so
  // a caller must not use them after a false.
  if (parts.size() < 2 || !util::IsNumber(parts[0], true) || !util::IsNumber(parts[1], true)) return false;
  a = static_cast<float>(util::ReadDouble(parts[0]));
  b = static_cast<float>(util::ReadDouble(parts[1]));
  return std::isfinite(a) && std::isfinite(b);
}

// ---- the framework's parameters

void ParamNoZoom(HOMMinigameOverlayAnim& anim, const std::string&) { anim.zoomOn = false; }

void ParamZoomBase(HOMMinigameOverlayAnim& anim, const std::string& value) {
  if (util::Trim(value).empty()) return;
  float base = static_cast<float>(util::ReadDouble(value));
  // Text that gives no finite number counts as 0, the full zoom. With zoom_base[0.4] an opening
  // picture grows from 0.4 to full size and a closing one shrinks from full size to 0.4.
  base = std::isfinite(base) ? std::clamp(base, 0.0f, 1.0f) : 0.0f;
  anim.zoomRange = anim.opening ? math::Vec2{base, 1.0f} : math::Vec2{1.0f, base};
}

void ParamNoFade(HOMMinigameOverlayAnim& anim, const std::string&) { anim.fadeOn = false; }

void ParamRotate(HOMMinigameOverlayAnim& anim, const std::string& value) {
  // The sign gives the direction and the absolute value the number of whole turns.
  anim.turns = util::Trim(value).empty() ? 1 : util::ReadInt(value);
}

void ParamRotBase(HOMMinigameOverlayAnim& anim, const std::string& value) {
  const int32_t degrees = util::Trim(value).empty() ? 0 : util::ReadInt(value);
  // The second remainder brings negative degrees into 0 to 359: -90 becomes -90 + 360 = 270, and
  // 450 becomes 90. PoseAt uses the angle only when turns is not 0.
  anim.rotBase = static_cast<float>(((degrees % 360) + 360) % 360);
}

void ParamItem(HOMMinigameOverlayAnim& anim, const std::string& value) {
  std::vector<std::string> names;
  util::Tokenize(names, value, ",|", true);
  for (const std::string& name : names) {
    // Names are tried in the order given, so the first one with a visible live item wins, whatever
    // the order of the registry.
    for (HOMItem* item : HOMItemRegistry::Instance().GetLiveItems()) {
      if (!item || !util::EqualsNoCase(item->Name, name) || !item->IsVisible()) continue;
      anim.OwnPoint() = item->GetWorldPosition(true) + item->Size * 0.5f;
      return;
    }
  }
  LOG(MSG_ERROR) << "Could not find item " << value << " !!!";
}

void ParamPos(HOMMinigameOverlayAnim& anim, const std::string& value) {
  float x = 0.0f, y = 0.0f;
  if (!ReadTwoNumbers(value, x, y)) {
    LOG(MSG_BADDATA) << "Property 'pos' requires two numbers!!!";
    return;
  }
  anim.OwnPoint() = {x, y};
}

void ParamPx(HOMMinigameOverlayAnim& anim, const std::string& value) {
  float x = 0.0f, y = 0.0f;
  if (!ReadTwoNumbers(value, x, y)) {
    LOG(MSG_BADDATA) << "Property 'px' requires two numbers!!!";
    return;
  }
  // Fractions of a pixel are cut off before the division: on a screen 1000 wide, an x of 250.7
  // becomes 0.25.
  anim.OwnPoint() = {std::trunc(x) / ScreenWidth(), std::trunc(y) / ScreenHeight()};
}

void ParamMove(HOMMinigameOverlayAnim& anim, const std::string& value) {
  float dx = 0.0f, dy = 0.0f;
  if (!ReadTwoNumbers(value, dx, dy)) {
    LOG(MSG_BADDATA) << "Property 'move' requires two numbers!!!";
    return;
  }
  // The shift counts from the fixed end, which Start has put at the minigame's centre, and not
  // from a point an earlier parameter chose.
  if (anim.opening) anim.startPoint = anim.endPoint + math::Vec2{dx, dy};
  else anim.endPoint = anim.startPoint + math::Vec2{dx, dy};
}

void ParamMouse(HOMMinigameOverlayAnim& anim, const std::string&) {
  // The position is taken once, while the parameters are read; later movement of the mouse does
  // not shift the animation.
  anim.OwnPoint() = input::Mouse::Instance().GetPosition(0);
}

// Puts both ends at the centre, so the picture zooms and fades in place.
void ParamSelf(HOMMinigameOverlayAnim& anim, const std::string&) { anim.OwnPoint() = anim.centre; }

void ParamWidget(HOMMinigameOverlayAnim& anim, const std::string& value) {
  std::vector<std::string> names;
  util::Tokenize(names, value, ",|", true);
  ui::UIWidget* widget = nullptr;
  // The value needs a panel name and a widget name; if either is missing or not found, the point
  // stays as it was.
  if (names.size() >= 2 && ui::UIManagerAlive)
    if (ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(names[0])) widget = panel->FindChild(names[1]);
  if (!widget) {
    LOG(MSG_ERROR) << "Could not find panel and widget " << value << " !!!";
    return;
  }
  anim.OwnPoint() = widget->GetPosition() + widget->GetSize() * 0.5f;
}

void ParamTime(HOMMinigameOverlayAnim& anim, const std::string& value) {
  if (util::Trim(value).empty() || !util::IsNumber(value, true)) {
    LOG(MSG_BADDATA) << "Property 'time' requires a valid floating point number!!!";
    return;
  }
  float seconds = static_cast<float>(util::ReadDouble(value));
  // Zero, negative and NaN times leave the countdown as it is; the negated test is what catches
  // NaN.
  if (!(seconds > 0.0f)) return;
  if (seconds > HOMMinigameOverlayAnim::kMaxTime) {
    LOG(MSG_BADDATA) << "Property 'time' of " << util::Trim(value) << " s is more than "
                     << static_cast<int32_t>(HOMMinigameOverlayAnim::kMaxTime) << " s, which it becomes!!";
    seconds = HOMMinigameOverlayAnim::kMaxTime;
  }
  anim.countdown.Start(seconds);
}

template <bool Opening>
HOMOverlayAnim* MakeMinigameAnim(HOMOverlay* overlay) {
  return new HOMMinigameOverlayAnim(overlay, Opening);
}

}  // namespace

// ---------------------------------------------------------------- the animation

HOMMinigameOverlayAnim::HOMMinigameOverlayAnim(HOMOverlay* overlay, bool isOpening)
    : HOMOverlayAnim(overlay),
      fadeRange(isOpening ? math::Vec2{0.0f, 1.0f} : math::Vec2{1.0f, 0.0f}),
      zoomRange(isOpening ? math::Vec2{0.0f, 1.0f} : math::Vec2{1.0f, 0.0f}),
      opening(isOpening),
      closing(!isOpening) {
  // Started here so that a time parameter, read later in Start, can replace it.
  countdown.Start(kDefaultTime);
}

HOMMinigameOverlayAnim::~HOMMinigameOverlayAnim() {
  // The picture came from the image cache's pool, so it is handed back and not deleted.
  if (image) ReleaseImageCache(image);
}

void HOMMinigameOverlayAnim::Start() {
  // Tick relies on this check later, when it casts the overlay without one.
  auto* owner =
      overlay_ && overlay_->type == HOMOverlay::kTypeMinigame ? dynamic_cast<HOMMinigameOverlay*>(overlay_) : nullptr;
  if (!owner) {
    LOG(MSG_WARNING) << "Overlay is not the correct type!!! Expecting minigame overlay!!!";
    return EndNow();
  }
  minigame = owner->GetHolder() ? owner->GetHolder()->GetMinigame() : nullptr;
  if (!minigame) {
    LOG(MSG_WARNING) << "Could not get minigame from overlay!!!";
    return EndNow();
  }
  math::Vec2 min, max;
  minigame->GetDisplayArea(min, max);
  areaPos = min;
  areaSize = max - min;
  // Negated comparisons refuse a NaN side too.
  if (!(areaSize.x >= kMinAreaSide) || !(areaSize.y >= kMinAreaSide)) {
    LOG(MSG_WARNING) << "Invalid minigame size!!!";
    return EndNow();
  }
  centre = areaPos + areaSize * 0.5f;
  // One end rests on the minigame; the other keeps its default of 0.5, 0.5 until a parameter moves
  // it.
  if (opening) endPoint = centre;
  else startPoint = centre;
  // Rounded up so that no part of the area is cut off: 0.5 of a 1365-pixel screen is 682.5 and
  // gives a picture 683 wide. uvScale then becomes 682.5 / 683, which keeps the unused sliver out
  // of what Render draws.
  imageWidth = static_cast<int32_t>(std::ceil(areaSize.x * ScreenWidth()));
  imageHeight = static_cast<int32_t>(std::ceil(areaSize.y * ScreenHeight()));
  const auto w = static_cast<uint32_t>(std::max(imageWidth, 1));
  const auto h = static_cast<uint32_t>(std::max(imageHeight, 1));
  image = AllocateImageCache(w, h, 32, __FILE__, "HOMMinigameOverlayAnim::Start", __LINE__);
  // A larger cache from the pool is made the size wanted.
  if (image && (image->width != w || image->height != h) && !image->Create(w, h, 32)) {
    // Cleared after the release so that the destructor does not release it a second time.
    ReleaseImageCache(image);
    image = nullptr;
  }
  if (!image) {
    LOG(MSG_FATAL) << "Error creating ImageCache!!!";
    return EndNow();
  }
  uvScale = {ScreenWidth() * areaSize.x / static_cast<float>(w), ScreenHeight() * areaSize.y / static_cast<float>(h)};
  // The call is virtual, so a derived class can read its own syntax here, with centre and areaSize
  // already set.
  if (!parameter.empty()) ParseParams(parameter);
}

void HOMMinigameOverlayAnim::ParseParams(const std::string& text) {
  std::vector<std::string> pieces;
  // The bracket pair keeps a bar inside brackets from splitting a piece: item[desk|lamp]|rotate[2]
  // gives two pieces, not three.
  util::Tokenize(pieces, text, "|", true, "[]");
  const HOMMinigameOverlayAnimParams& params = HOMMinigameOverlayAnimParams::Instance();
  // Pieces apply in the order written, so where two set the same field the later one wins. Apply
  // logs an unknown name and the remaining pieces still run.
  for (const std::string& piece : pieces) {
    std::string name, value;
    util::SplitBracket(piece, name, value, '[', ']');
    name = util::Trim(name);
    if (!name.empty()) params.Apply(*this, name, value);
  }
}

void HOMMinigameOverlayAnim::OnFinish() {
  if (closing && overlay_) overlay_->finished = true;
}

void HOMMinigameOverlayAnim::Tick(float dt) {
  HOMOverlayAnim::Tick(dt);
  // The base has just moved the countdown, so an animation that ended in this step takes no new
  // picture.
  if (countdown.remaining < 0.0f || !image) return;
  // The unchecked cast holds because Start allocates the image only after confirming the overlay's
  // type.
  auto* owner = static_cast<HOMMinigameOverlay*>(overlay_);
  if (captured_ && !owner->IsRoomChanged()) return;
  Graphics* graphics = Graphics::Instance();
  // A failed attempt leaves captured_ as it was. Before the first picture that means the next Tick
  // tries again, and Render draws nothing meanwhile.
  if (!graphics || !graphics->CanRender() || !image->BeginRender()) return;
  capturing = true;
  // Without the clear, an earlier capture could show through after a room change. Passing areaPos
  // as the offset puts the area's corner at the picture's origin.
  image->Clear(0);
  overlay_->Render(areaPos, math::Vec2{1.0f, 1.0f});
  image->EndRender();
  capturing = false;
  captured_ = true;
}

HOMMinigameOverlayAnim::Pose HOMMinigameOverlayAnim::PoseAt(float t, float scale) const {
  Pose pose;
  pose.centre = startPoint + (endPoint - startPoint) * t;
  // With zoom off the factor is 1, but the caller's scale still applies.
  float zoom = zoomOn ? zoomRange.x + (zoomRange.y - zoomRange.x) * t : 1.0f;
  zoom *= scale;
  pose.size = areaSize * zoom;
  pose.alpha = fadeOn ? fadeRange.x + (fadeRange.y - fadeRange.x) * t : 1.0f;
  if (turns != 0) {
    // Opening runs from rotBase to whole turns and so ends upright; closing runs from 0 and ends
    // rotBase short of them. With two turns and rotBase 90, opening at t 0.5 gives 0.5 * 630 + 90
    // = 405, drawn as 45; closing at t 1 gives 630, drawn as 270.
    float a = t * (static_cast<float>(std::abs(turns)) * 360.0f - rotBase) + (opening ? rotBase : 0.0f);
    a = std::fmod(a, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // Negative turns mirror the angle, 45 becoming 315. An angle of 0 would become 360, which the
    // next line wraps back to 0.
    pose.angle = turns < 0 ? 360.0f - a : a;
    if (pose.angle >= 360.0f) pose.angle -= 360.0f;
  }
  return pose;
}

void HOMMinigameOverlayAnim::Render(const math::Vec2& offset, const math::Vec2& scale) {
  Graphics* graphics = Graphics::Instance();
  if (!image || !captured_ || !graphics) return;
  // The horizontal scale alone sizes the picture, on both axes.
  const Pose pose = PoseAt(countdown.GetProgress(), scale.x);
  const math::Vec2 at = pose.centre - offset;
  math::Vec2 uv0, uv1;
  image->MapUV(uv0, uvOrigin);
  image->MapUV(uv1, uvOrigin + uvScale);
  ScreenVertex* v = Graphics::GetScratchVertices();
  const uint32_t colour = WhiteWithAlpha(pose.alpha);
  // The rotated quad is placed by its centre and the plain one by its corner, hence the half size
  // taken off.
  if (turns != 0 && pose.angle != 0.0f) BuildRotatedScreenQuad(at, pose.size, pose.angle, uv0, uv1, colour, v);
  else BuildScreenQuad(at - pose.size * 0.5f, pose.size, uv0, uv1, colour, v);
  image->Bind(0);
  graphics->DrawArray(v, 6, Graphics::kTriangleList);
  // Unbound so that the picture is not still set as a texture when Tick next draws into it.
  graphics->SetTexture(0, nullptr);
}

// ---------------------------------------------------------------- the parameters

HOMMinigameOverlayAnimParams& HOMMinigameOverlayAnimParams::Instance() {
  static HOMMinigameOverlayAnimParams registry;
  return registry;
}

void HOMMinigameOverlayAnimParams::Add(const std::string& name, Handler handler, int32_t value) {
  // The first registration wins: a game that adds a name before RegisterDefaults keeps its own
  // handler, and registering the defaults twice changes nothing.
  if (name.empty() || params_.Contains(name)) return;
  params_.Insert(name, new ParamSet{name, handler, value});
}

void HOMMinigameOverlayAnimParams::RegisterDefaults() {
  Add("nozoom", &ParamNoZoom, 0);
  Add("zoom_base", &ParamZoomBase, 0);
  Add("nofade", &ParamNoFade, 0);
  Add("rotate", &ParamRotate, 0);
  Add("rot_base", &ParamRotBase, 0);
  Add("item", &ParamItem, 0);
  Add("pos", &ParamPos, 0);
  Add("px", &ParamPx, 0);
  Add("move", &ParamMove, 0);
  Add("mouse", &ParamMouse, 0);
  Add("self", &ParamSelf, 0);
  Add("widget", &ParamWidget, 0);
  Add("time", &ParamTime, 0);
}

void HOMMinigameOverlayAnimParams::Apply(HOMMinigameOverlayAnim& anim, const std::string& name,
                                         const std::string& value) const {
  const ParamSet* entry = params_.Find(name);
  // An entry added with a null handler is reported like an unknown name.
  if (!entry || !entry->handler) {
    LOG(MSG_BADDATA) << "Unrecognized parameter " << name << " !!!";
    return;
  }
  entry->handler(anim, value);
}

void RegisterMinigameOverlayAnims() {
  HOMOverlayAnimFactory& factory = HOMOverlayAnimFactory::Instance();
  factory.Add("gamestart", &MakeMinigameAnim<true>);
  factory.Add("gameend", &MakeMinigameAnim<false>);
  RegisterCubeRotOverlayAnims();
  RegisterPageflipOverlayAnims();
  RegisterMinigameOverlayAnimSequences();
  HOMMinigameOverlayAnimParams::Instance().RegisterDefaults();
}

}  // namespace hom
