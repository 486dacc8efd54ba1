/*
 * Puts living scene objects into a room as items: background scenes, bone figures, vertex
 * animations, cutscene characters and water. Init binds the object to the item, Tick moves it on,
 * and the drawing and hit tests translate between the item's rectangle and the object's own
 * coordinates. Loading is skipped during the room test, so the methods cope with a kind that has
 * nothing loaded. Background scenes are borrowed from a cache and handed back, the water belongs
 * to a room effect that may end before the item does, and the other objects are members of their
 * item.
 */
#include "hom/play/item/hom_item_scene.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "anim/bg_scene.h"
#include "anim/bg_scene_cache.h"
#include "app/input_mouse.h"
#include "base/log.h"
#include "core/string_util.h"
#include "gfx/graphics.h"
#include "hom/data/item_data.h"
#include "hom/play/item/hom_item_glow.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_fx.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

// The item colour with a glow's colour multiplied in; white counts as no
// colour of its own.
uint32_t HighlightColour(const HOMItem& item) {
  const uint32_t own = math::PackColor(item.Color);
  if (!item.CurrentGlow) return own;
  const uint32_t glow = item.CurrentGlow->GetHighlightColor();
  return glow == 0xFFFFFFFFu ? own : bones::MultiplyColours(own, glow);
}

// Without a glow the highlight is additive; with one, the glow decides.
bool HighlightAdditive(const HOMItem& item) { return !item.CurrentGlow || item.CurrentGlow->DrawsAdditive(); }

}  // namespace

// ---------------------------------------------------------------- background scene

HOMItemBGScene::~HOMItemBGScene() {
  if (!scene) return;
  // The room drops its pointer before the cache gets the scene back, so it is never left holding
  // one the cache may have freed. The scene was acquired, not created, and so is released rather
  // than deleted.
  if (Room) Room->RemoveBackgroundScene(scene);
  background::BGSceneCache::Instance().Release(scene);
  scene = nullptr;
}

std::string HOMItemBGScene::ScenePath(const std::string& name, const std::string& param) {
  // Name "pond" with no parameter gives "backgrounds/pond.lua"; with the parameter "lake" it gives
  // "backgrounds/lake.lua".
  return "backgrounds/" + (param.empty() ? name : param) + ".lua";
}

void HOMItemBGScene::Init(const std::string& name, const std::string& image, int32_t x, int32_t y,
                          int32_t width, int32_t height, int32_t layer, const std::string& param) {
  // A scene already held is kept when Init runs again, so one Acquire stays matched by the one
  // Release in the destructor.
  if (!ItemRooms().RoomTestRunning() && !scene) {
    scene = background::BGSceneCache::Instance().Acquire(ScenePath(name, param));
    if (scene) {
      // The base Init has not run yet, so the name is set here for the calls that follow.
      Name = name;
      PrecacheResources();
      if (Room) Room->AddBackgroundScene(scene);
      needsPreTick = true;
    }
  }
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  TypeCode = 2;
  // Without the flag, or without Info, HitTest refuses every point.
  canClick = Info && Info->properties.HasFlag("CanClick");
}

void HOMItemBGScene::Tick(float dt) {
  if (scene) {
    if (needsPreTick) {
      needsPreTick = false;
      // A missing PreTick reads as -1 and winds nothing.
      float preTick = Info ? Info->properties.GetFloat("PreTick", -1.0f) : -1.0f;
      if (preTick > kMaxPreTick) {
        ItemData* items = ItemData::Instance();
        std::ostringstream line;
        line << (items ? items->GetFileName() : std::string("Items")) << ", item '" << Name << "': PreTick " << preTick
             << " s is above " << kMaxPreTick << " s; its scene is wound that far";
        LOG(MSG_BADDATA) << line.str();
        preTick = kMaxPreTick;
      }
      if (preTick > 0.0f) {
        // Counted, not summed: steps of a tenth add up to the time without
        // losing one to rounding, and the count is known before the first.
        const auto steps = static_cast<int32_t>(std::ceil(preTick / kPreTickStep - 1e-4f));
        // A PreTick of 0.25 gives 2.5 steps, rounded up to 3, so the scene is wound 0.3 s. The
        // small amount taken off before rounding up keeps 0.3 at 3 steps when the division lands
        // just above 3. It can also bring a tiny PreTick down to 0 steps, hence the minimum of
        // one.
        for (int32_t i = 0; i < std::max(steps, 1); ++i) scene->Update(kPreTickStep);
      }
    }
    // Only the regular step obeys the pause; the winding above is done even on a paused item.
    if (!Paused) scene->Update(dt);
    const bool editing = scene->GetEditor() != nullptr;
    // Opening the scene's editor forces a hidden item into view, and shownByScene remembers that,
    // so closing the editor hides it again. An item that was already visible never gets the mark
    // and stays visible afterwards.
    if (editing && !Visible) {
      Visible = true;
      shownByScene = true;
      UpdateVisibility(true);
      SaveState();
    } else if (!editing && shownByScene) {
      Visible = false;
      shownByScene = false;
      UpdateVisibility(true);
      SaveState();
    }
  }
  HOMItem::Tick(dt);
}

void HOMItemBGScene::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  (void)drawPos;
  if (!scene) return;
  if (scene->GetEditor()) {
    if (!backdrop_) {
      backdrop_ = std::make_unique<ui::UISprite>();
      backdrop_->Load("ui_img/black_bg.png", {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    }
    backdrop_->SetRect({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, kEditorBackdrop);
    backdrop_->Draw();
  }
  scene->ClampView(offset);
  scene->RenderBackground(zoom);
  scene->RenderForeground(zoom);
}

bool HOMItemBGScene::HitTest(const math::Vec2& point) {
  // The item is hit only where the scene has an element, not across its whole area.
  return scene && canClick && scene->FindElementAt(point) != nullptr;
}

void HOMItemBGScene::Click(const math::Vec2& point) {
  if (scene) scene->ClickAt(point);
  HOMItem::Click(point);
}

void HOMItemBGScene::AddResources(std::vector<std::string>& list) {
  if (scene) list.push_back(scene->GetName() + "[bgscene]");
}

// ---------------------------------------------------------------- biped

HOMItemBiped::~HOMItemBiped() { biped.SetLoopCallback(nullptr, nullptr); }

void HOMItemBiped::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                        int32_t height, int32_t layer, const std::string& param) {
  if (!param.empty() && !ItemRooms().RoomTestRunning()) {
    Name = name;
    SetImage(param);
  }
  HOMItem::Init(name, image, x, y, width, height, layer, param);
}

void HOMItemBiped::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  biped.SetAnimation(name, true);
  biped.LoadBoneImages();
  if (biped.GetAnimation()) {
    // The callback carries this item's address, which is why the destructor clears it.
    biped.SetLoopCallback(&HOMItemBiped::OnAnimationEnd, this);
    PrecacheResources();
  }
}

void HOMItemBiped::OnAnimationEnd(bones::BipedInstance* instance, const bones::BipedAnimation* animation,
                                  void* user) {
  (void)instance;
  (void)animation;
  // The pointer went in as a HOMItemBiped and has to be cast back to that same type.
  HOMItemRegistry::Instance().Fire(HOMItemRegistry::kAnimationFinished, static_cast<HOMItemBiped*>(user));
}

void HOMItemBiped::Tick(float dt) {
  // A hidden figure stands still and goes on from the same frame when shown.
  if (!Paused && Visible) biped.Update(dt);
  HOMItem::Tick(dt);
}

void HOMItemBiped::DrawFigure(const math::Vec2& offset, float zoom, uint32_t colour, bool additive) {
  const float scale = biped.scale;
  // The figure is placed in screen coordinates: feet at (400, 500), offset (100, 0) and zoom 2
  // give (600, 1000). Position, colour and blending are set anew on every draw; only the scale is
  // put back, so that the zoom does not outlast it.
  biped.position = (Feet() - offset) * zoom;
  biped.scale = zoom;
  biped.colour = colour;
  biped.additive = additive;
  biped.Render({0.0f, 0.0f});
  biped.scale = scale;
}

void HOMItemBiped::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  (void)drawPos;
  DrawFigure(offset, zoom, math::PackColor(Color), false);
}

void HOMItemBiped::DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  (void)drawPos;
  DrawFigure(offset, zoom, HighlightColour(*this), HighlightAdditive(*this));
}

bool HOMItemBiped::HitTest(const math::Vec2& point) {
  if (!HOMItem::HitTest(point)) return false;
  // A hotspot settles the hit by itself; without one the point must also land on a bone, so the
  // gaps around the figure do not count.
  if (HasHotspot()) return true;
  return biped.PickBone(point, 0.0f) != nullptr;
}

void HOMItemBiped::GetPosition(math::Vec2* outPosition, math::Vec2* outSize) const {
  math::Vec2 low, high;
  if (biped.GetAnimation() && biped.GetBounds(low, high)) {
    // The bounds are relative to the feet. With the feet at (125, 280) and bounds from (-20, -70)
    // to (20, 0), the position is (105, 210) and the size 40 by 70.
    if (outPosition) *outPosition = low + Feet();
    if (outSize) *outSize = high - low;
    return;
  }
  HOMItem::GetPosition(outPosition, outSize);
}

void HOMItemBiped::AddResources(std::vector<std::string>& list) {
  std::vector<std::string> images;
  biped.CollectImageNames(images);
  for (const std::string& image : images) list.push_back(image + "[sprite]");
}

bool HOMItemBiped::GetAnimTime(float* outLength, float* outTime) {
  const bones::BipedAnimation* animation = biped.GetAnimation();
  if (!animation) return false;
  // The figure's time counts frames, and speed is frames per second, taken as 30 when not
  // positive. At 30, an animation of 45 frames lasts 1.5 s and frame 15 is at 0.5 s.
  const float fps = biped.speed > 0.0f ? biped.speed : 30.0f;
  if (outLength) *outLength = static_cast<float>(animation->frameCount) / fps;
  if (outTime) *outTime = biped.time / fps;
  return true;
}

void HOMItemBiped::SetAnimTime(float time) {
  if (!biped.GetAnimation() || time < 0.0f) return;
  // Uses the same fallback rate as GetAnimTime, so a time read there can be set here unchanged.
  biped.time = time * (biped.speed > 0.0f ? biped.speed : 30.0f);
  // A step of zero brings the figure up to date with the new time without moving it on.
  biped.Update(0.0f);
}

// ---------------------------------------------------------------- vertex animation

int32_t HOMItemVAnim::AnchorFromText(const std::string& text) {
  if (util::EqualsNoCase(text, "top")) return kTop;
  if (util::EqualsNoCase(text, "left")) return kLeft;
  if (util::EqualsNoCase(text, "right")) return kRight;
  if (util::EqualsNoCase(text, "center")) return kCenter;
  return kBottom;
}

void HOMItemVAnim::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                        int32_t height, int32_t layer, const std::string& param) {
  if (!param.empty() && !ItemRooms().RoomTestRunning()) {
    Name = name;
    SetImage(param);
  }
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  anchor = AnchorFromText(Info ? Info->properties.GetString("anchor") : std::string());
}

void HOMItemVAnim::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  anim.SetAnimation(name);
}

math::Vec2 HOMItemVAnim::AnchorPoint() const {
  // For a rectangle at (100, 50) of 40 by 20: top is (120, 50), left (100, 60), right (140, 60),
  // center (120, 60) and the default (120, 70).
  switch (anchor) {
    case kTop: return Position + math::Vec2(Size.x * 0.5f, 0.0f);
    case kLeft: return Position + math::Vec2(0.0f, Size.y * 0.5f);
    case kRight: return Position + math::Vec2(Size.x, Size.y * 0.5f);
    case kCenter: return Position + Size * 0.5f;
    default: return Position + math::Vec2(Size.x * 0.5f, Size.y);
  }
}

void HOMItemVAnim::Tick(float dt) {
  if (!Paused && Visible) anim.Update(dt);
  HOMItem::Tick(dt);
}

void HOMItemVAnim::DrawAnimation(const math::Vec2& offset, float zoom, uint32_t colour, bool additive) {
  anim.SetColour(colour);
  anim.additive = additive;
  // Taken afresh on each draw, so the animation follows an item that moves or changes size. It
  // stays in room coordinates, because Render gets the offset and zoom itself.
  anim.position = AnchorPoint();
  anim.Render(offset, zoom);
}

void HOMItemVAnim::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  (void)drawPos;
  DrawAnimation(offset, zoom, math::PackColor(Color), false);
}

void HOMItemVAnim::DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  (void)drawPos;
  DrawAnimation(offset, zoom, HighlightColour(*this), HighlightAdditive(*this));
}

bool HOMItemVAnim::HitTest(const math::Vec2& point) {
  if (HasHotspot()) return true;
  return anim.HitTest(point) != nullptr;
}

// ---------------------------------------------------------------- cutscene character

HOMItemCharacter::HOMItemCharacter(HOMRoom* owner) : HOMItem(owner), character(nullptr) {
  character.GetNotifier(cutscene::CutsceneCharacter::kNotifyClicked).Subscribe(this, &OnCharacterEvent);
}

HOMItemCharacter::~HOMItemCharacter() {
  // Members are destroyed after this body, so the notifier still exists here. The pointer must be
  // the one given to Subscribe.
  character.GetNotifier(cutscene::CutsceneCharacter::kNotifyClicked).Unsubscribe(this);
}

void HOMItemCharacter::OnCharacterEvent(cutscene::CharAnim* anim, void* owner, intptr_t value) {
  (void)value;
  if (anim && !anim->onClick.empty()) static_cast<HOMItemCharacter*>(owner)->RunActions(anim->onClick);
}

void HOMItemCharacter::Init(const std::string& name, const std::string& image, int32_t x, int32_t y,
                            int32_t width, int32_t height, int32_t layer, const std::string& param) {
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  if (!ItemRooms().RoomTestRunning()) character.SetData(param.empty() ? name : param);
}

void HOMItemCharacter::Tick(float dt) {
  if (!Paused) character.Tick(dt);
  // Copied even while paused, and before the base tick, which then works with the current size.
  Size = character.size;
  HOMItem::Tick(dt);
}

void HOMItemCharacter::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  character.SetPosition(drawPos);
  character.Render(offset, zoom);
}

void HOMItemCharacter::Click(const math::Vec2& point) {
  (void)point;
  character.Click();
}

void HOMItemCharacter::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  character.Switch(name);
}

// ---------------------------------------------------------------- water

void HOMItemWaterFX::Init(const std::string& name, const std::string& image, int32_t x, int32_t y,
                          int32_t width, int32_t height, int32_t layer, const std::string& param) {
  // The base Init comes first here, since the layer and rectangle it sets are passed to the water
  // below.
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  if (Room && !ItemRooms().RoomTestRunning()) {
    roomEffect = Room->StartRoomFX("water[" + param + "]");
    water = roomEffect ? roomEffect->GetWater() : nullptr;
    if (water) {
      water->layer = Layer;
      // The surface spans the screen, but the waves start only where the
      // row puts the water.
      if (Size.x > 0.0f && Size.y > 0.0f) {
        water->areaPosition = Position;
        water->areaSize = Size;
      }
      justCreated = true;
    }
  }
  // The water has its area by now, so the item's rectangle can be replaced. The home values change
  // too, or a return to them would bring the old rectangle back.
  Position = HomePosition = {0.0f, 0.0f};
  Size = HomeSize = {1.0f, 1.0f};
}

void HOMItemWaterFX::Tick(float dt) {
  // Init sets the water only when there is a Room, so past this check Room can be used without a
  // test.
  if (!water) return;
  // The room owns the effect and may have ended it.
  const std::vector<HOMRoomFX*>& effects = Room->GetRoomEffects();
  // The effect's pointer is only compared, never followed, until it is found in the room's list.
  // The water came from the effect, so both are dropped together.
  if (std::find(effects.begin(), effects.end(), roomEffect) == effects.end()) {
    roomEffect = nullptr;
    water = nullptr;
    return;
  }
  justCreated = false;
  if (!IsVisible()) {
    roomEffect->enabled = false;
    return;
  }
  input::Mouse& mouse = input::Mouse::Instance();
  const input::PointerState& pointer = mouse.GetPointer(0);
  const input::ButtonState& left = pointer.buttons[0];
  // A fresh press expires the timer, so the water answers in this same tick. With an interval of
  // 0.25 s, a press 0.1 s after the last disturbance does not wait out the other 0.15 s. Holding
  // the button then repeats at the normal interval.
  if (left.changed && left.down) disturbTimer.remaining = -1.0f;
  if (disturbTimer.IsExpired()) {
    water->Disturb(left.down, mouse.GetPosition(0), 1.0f);
    // The interval is asked for at each restart, so a changed one takes effect from the next
    // disturbance.
    disturbTimer.Start(water->GetInterval());
  } else {
    disturbTimer.Tick(dt);
  }
  // Undoes the switching off above once the item is visible again.
  roomEffect->enabled = true;
}

void HOMItemWaterFX::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  (void)drawPos;
  if (!water) return;
  water->Draw(offset, zoom);
  drawOffset = offset;
  // Comes after the water's drawing, so that render states set there do not carry over to whatever
  // is drawn next.
  if (Graphics* g = Graphics::Instance()) g->ResetRenderStates();
}

}  // namespace hom
