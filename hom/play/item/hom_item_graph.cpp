/*
 * Runs two effect items: one passes its ticks, drawing and hit tests to a set of particle grids,
 * the other owns a controller that times lightning strikes. The controller loads its settings from
 * a script, waits a random interval, strikes, and may repeat at once for a burst before waiting
 * again. While a bolt is up it shows a flash layer, an item of the room that it points to but does
 * not own. The lightning item ticks the controller only while visible and not paused, and hides
 * the flash before it lets a controller go.
 */
#include "hom/play/item/hom_item_graph.h"

#include "audio/audio_manager.h"
#include "core/random.h"
#include "core/scripthelper.h"
#include "core/state_cache.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// The first name that is not empty: the parameter, the image, the name.
const std::string& SettingsName(const std::string& name, const std::string& image, const std::string& param) {
  // The result refers to one of the arguments and is valid only as long as they are.
  return !param.empty() ? param : (!image.empty() ? image : name);
}

}  // namespace

// ---- the graph item -------------------------------------------------------------------

void HOMItemGraphFX::Init(const std::string& name, const std::string& image, int32_t x, int32_t y,
                          int32_t width, int32_t height, int32_t layer, const std::string& param) {
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  // During a room test the item keeps its basic setup and this function loads no grid file.
  if (ItemRooms().RoomTestRunning()) return;
  SetImage(SettingsName(name, image, param));
}

void HOMItemGraphFX::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  grids.Load(name);
}

void HOMItemGraphFX::Tick(float dt) {
  HOMItem::Tick(dt);
  // The grids stand still while the item is hidden or inactive, and carry on from there
  // afterwards.
  if (IsVisible() && Active) grids.Update(dt);
}

void HOMItemGraphFX::Draw(const math::Vec2& /*drawPos*/, const math::Vec2& offset, float zoom) {
  // The grids are placed by offset and zoom alone; the draw position does not move them.
  DrawGrids(offset, zoom);
}

void HOMItemGraphFX::DrawGrids(const math::Vec2& offset, float zoom) {
  if (Active && IsVisible()) grids.Render(offset, zoom);
}

bool HOMItemGraphFX::HitTest(const math::Vec2& point) {
  // The same condition as in DrawGrids, so grids that are not drawn cannot be hit.
  if (!Active || !IsVisible()) return false;
  for (const auto& grid : grids.grids)
    if (grid && grid->HitTest(point)) return true;
  return false;
}

// ---- the lightning controller -----------------------------------------------------------

HOMLightningControl::~HOMLightningControl() = default;

void HOMLightningControl::Load(const std::string& path) {
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* state = cache.Acquire(path);
  // Without a state there is nothing to release. Past this point each path must reach the Release
  // at the end, also when the table is missing, so do not return early from the block.
  if (!state) return;
  const script::LuaObject table = script::GetGlobal(state, "Lightning");
  if (table.IsTable()) {
    const std::string image = script::ReadString(table, "Image", "");
    // Made only once the table is found; Tick takes a null effect to mean that nothing was loaded.
    effect = std::make_unique<vfx::Lightning>();
    if (!image.empty()) effect->sprite.Load(image, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    MinInterval = script::ReadFloat(table, "MinInterval", 1.0f);
    MaxInterval = script::ReadFloat(table, "MaxInterval", 10.0f);
    MinTrigger = script::ReadInt(table, "MinTrigger", 1);
    MaxTrigger = script::ReadInt(table, "MaxTrigger", 1);
    vfx::Lightning& e = *effect;
    e.jitter = script::ReadFloat(table, "Jitter", 0.14f);
    e.jitterReduction = script::ReadFloat(table, "JitterReduction", 0.3f);
    e.recursions = script::ReadInt(table, "Recursions", 5);
    e.branchProbability = script::ReadInt(table, "BranchProb", 30);
    e.branchDeviation = script::ReadFloat(table, "BranchDeviation", 0.2f);
    e.branchAlpha = script::ReadFloat(table, "BranchAlpha", 0.3f);
    e.branchLength = script::ReadFloat(table, "BranchLength", 0.55f);
    e.duration = script::ReadFloat(table, "Duration", 0.1f);
    e.repeats = script::ReadInt(table, "RepeatC", 3);
    e.rayWidth = script::ReadFloat(table, "RayWidth", 1.0f);
    e.colour = script::ReadVec4(table, "Color", {1.0f, 1.0f, 1.0f, 1.0f});
    FlashLayer = script::ReadString(table, "FlashLayer", "");
    TriggerEvent = script::ReadString(table, "TriggerEvent", "");
    TriggerSound = script::ReadString(table, "TriggerSound", "");
    bolts.clear();
    const script::LuaObject list = script::GetField(table, "Bolts");
    if (list.IsTable()) {
      // Lua lists count from 1. Entries that are not tables are skipped, and a missing end point
      // reads as (0, 0).
      for (int i = 1; i <= list.GetLength(); ++i) {
        const script::LuaObject entry = list[i];
        if (!entry.IsTable()) continue;
        bolts.emplace_back(script::ReadVec2(entry, "From", {0.0f, 0.0f}), script::ReadVec2(entry, "To", {0.0f, 0.0f}));
      }
    }
    // The layer is looked up later, in Tick: Load can run from the item's Init while the room is
    // still making its layers, so the flash item may not exist yet.
    flashPending = !FlashLayer.empty();
    // Keeps the range usable for the random draw: a minimum of 5 with a maximum of 2 becomes 5 to
    // 5.01, and a trigger maximum below the minimum is raised to it.
    if (MinInterval < 0.01f) MinInterval = 0.01f;
    if (MaxInterval < MinInterval) MaxInterval = MinInterval + 0.01f;
    interval.Start(num::Random::Global().RangeFloat(MinInterval, MaxInterval));
    if (MinTrigger < 1) MinTrigger = 1;
    if (MaxTrigger < MinTrigger) MaxTrigger = MinTrigger;
    // No burst is pending, so the first strike waits for the interval.
    repeatsLeft = 0;
  }
  cache.Release(state);
}

void HOMLightningControl::ShowFlash(bool shown) {
  // Without a flash layer, or before it has been looked up, showing and hiding do nothing, so
  // callers need not check.
  if (!flashItem) return;
  flashItem->TempInvisible = !shown;
  flashItem->UpdateVisibility(true);
}

void HOMLightningControl::HideFlash() { ShowFlash(false); }

void HOMLightningControl::OnBoltShape(const math::Vec2&, const math::Vec2&, int32_t, void* user) {
  // The user pointer is the controller that Strike handed over, which also owns the effect making
  // the call.
  static_cast<HOMLightningControl*>(user)->HideFlash();
}

void HOMLightningControl::Strike() {
  // Needs at least one bolt and a loaded effect; Tick checks both before it calls. The upper bound
  // is inclusive, hence the size less one.
  const auto& chosen = bolts[static_cast<size_t>(num::Random::Global().RangeInt(0, static_cast<int32_t>(bolts.size()) - 1))];
  effect->Strike(chosen.first, chosen.second, &OnBoltShape, this);
  if (room && !TriggerEvent.empty()) room->RunActions(TriggerEvent, std::string(), false);
  if (!TriggerSound.empty()) audio::AudioManager::Instance().PlaySound(TriggerSound, false);
  // repeatsLeft counts the strikes still to come after this one. With triggers 2 to 4 and a draw
  // of 3 it becomes 2, the next two strikes lower it to 1 and 0, and the burst has had three.
  if (repeatsLeft < 1)
    repeatsLeft = MaxTrigger < 2 ? 0 : num::Random::Global().RangeInt(MinTrigger, MaxTrigger) - 1;
  else
    --repeatsLeft;
  // A new wait is drawn only at the end of a burst; Tick counts it down only while no bolt is up.
  if (repeatsLeft < 1) interval.Start(num::Random::Global().RangeFloat(MinInterval, MaxInterval));
}

void HOMLightningControl::Tick(float dt) {
  if (!effect) return;
  // The search happens once, on the first tick that moves time; if the layer is not found,
  // flashItem stays null and the strikes go on without a flash.
  if (flashPending && dt > 0.0f) {
    flashItem = room ? room->FindItem(FlashLayer) : nullptr;
    if (flashItem) {
      flashItem->SavesState = false;
      flashItem->RestoresState = true;
      flashItem->SetActive(false);
      // The layer stays set to visible for good, and ShowFlash turns it on and off through
      // TempInvisible alone.
      flashItem->SetVisible(true);
    }
    flashPending = false;
  }
  if (!effect->GetBolts().empty()) {
    ShowFlash(true);
  } else if (!bolts.empty()) {
    HideFlash();
    // Inside a burst the wait is skipped by forcing the counter below zero, so the next strike
    // follows as soon as the previous bolt has gone.
    if (repeatsLeft < 1)
      interval.Tick(dt);
    else
      interval.remaining = -1.0f;
    if (interval.remaining < 0.0f) Strike();
  }
  effect->Update(dt);
  // The flash follows the bolt within the frame: a strike shows it at once
  // and the last shape's end hides it, not one frame late.
  if (!bolts.empty()) ShowFlash(!effect->GetBolts().empty());
}

// ---- the lightning item -----------------------------------------------------------------

HOMItemLightning::~HOMItemLightning() = default;

void HOMItemLightning::Init(const std::string& name, const std::string& image, int32_t x, int32_t y,
                            int32_t width, int32_t height, int32_t layer, const std::string& param) {
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  // In a room test no controller is made here, which is why the other methods check bolt for null.
  if (!ItemRooms().RoomTestRunning()) SetImage(SettingsName(name, image, param));
  wasVisible = IsVisible();
}

void HOMItemLightning::DropControl() {
  if (!bolt) return;
  // The flash item lives on in the room after the controller is gone, so it has to be hidden first
  // or it could stay lit.
  bolt->HideFlash();
  bolt->flashItem = nullptr;
  bolt.reset();
}

void HOMItemLightning::SetImage(const std::string& name) {
  DropControl();
  bolt = std::make_unique<HOMLightningControl>(Room);
  // The name "storm" loads effects/storm.lua. If that yields no table, the controller exists but
  // has no effect, and both Tick and Draw allow for that.
  bolt->Load("effects/" + name + ".lua");
}

void HOMItemLightning::Tick(float dt) {
  HOMItem::Tick(dt);
  if (!bolt) return;
  // A hidden item's controller rests (no strikes while nobody sees them)
  // and its flash goes out; shown again, it goes on where it stopped.
  if (IsVisible()) {
    wasVisible = true;
    if (!Paused) bolt->Tick(dt);
  } else if (wasVisible) {
    // Runs once, on the change from visible to hidden; wasVisible keeps later hidden ticks from
    // touching the flash layer again.
    bolt->HideFlash();
    wasVisible = false;
  }
}

void HOMItemLightning::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  // The bolts' end points come from the settings file and not from the item's position, so only
  // the gap between world position and drawPos is added to the offset. When the two agree, the
  // offset passes unchanged.
  if (bolt && bolt->effect) bolt->effect->Render(offset + GetWorldPosition(true) - drawPos, zoom);
}

}  // namespace hom
