/*
 * Implements two cutscene effects, one around a particle system with its emitter and one around
 * falling snow, each passing ticks, drawing and input on to what it wraps or to an optional
 * editor. The editors come from function pointers that are set from outside and start out null.
 * The particle effect moves its system and emitter into its editor, so its own pointers are null
 * while that is open; the snow effect keeps its snow and lends the editor a reference to itself.
 * Loading goes through the base class, which calls Clear before ReadData, so each file is read
 * into freshly made objects.
 */
#include "cutscene/vfx_effects.h"

#include <algorithm>

#include "anim/part2d_cache.h"
#include "app/game_application.h"
#include "anim/part2d_system.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "cutscene/vid_keyframe.h"
#include "ui/fonts/font_manager.h"
#include "vfx/vfx_snow.h"

namespace cutscene {

// ---- Timed particle emitter ----

namespace {

constexpr int32_t kKeyE = 69;
// Indexed by the emitter's mode and also searched by TypeOf, so the order here decides both what
// is saved and what is read back.
const char* const kTypeNames[] = {"follow", "burst", "continuous"};

}  // namespace

// While a maker is null, ToggleEditor finds nothing to call and the effect simply plays on.
ParticleEditorMaker gParticleEditorMaker = nullptr;
SnowEditorMaker gSnowEditorMaker = nullptr;

void SetSnowEditorMaker(SnowEditorMaker maker) { gSnowEditorMaker = maker; }

void SetParticleEditorMaker(ParticleEditorMaker maker) { gParticleEditorMaker = maker; }
ParticleEditorMaker GetParticleEditorMaker() { return gParticleEditorMaker; }

const char* VFXP2D::TypeName(int32_t type) { return type >= 0 && type < 3 ? kTypeNames[type] : "unknown"; }

// Letter case is ignored, so "Burst" gives 1. Any other name gives 4, which lies outside the
// table, so TypeName turns it into "unknown" and a save and reload ends at 4 again.
int32_t VFXP2D::TypeOf(const std::string& name) {
  for (int32_t i = 0; i < 3; ++i)
    if (util::EqualsNoCase(name, kTypeNames[i])) return i;
  return kUnknownType;
}

VFXP2D::VFXP2D() { Clear(); }
// Defined here because the header only forward-declares the particle classes, and unique_ptr needs
// the full type to delete them. Members go in reverse order of declaration: the editor, the
// emitter, then the system the emitter points to.
VFXP2D::~VFXP2D() = default;

// Either editor is set, or system and emitter are; Tick and Render rely on this when they use the
// pointers without a null test.
void VFXP2D::ToggleEditor() {
  if (editor) {
    // Both parts must be taken out before the editor is destroyed, or they would go with it. If it
    // hands back null, a new empty part takes the place.
    system = editor->TakeSystem();
    emitter = editor->TakeEmitter();
    editor.reset();
    if (!system) system = std::make_unique<part2d::Part2DSystem>();
    if (!emitter) emitter = std::make_unique<part2d::Part2DEmitter>();
    // The emitter holds a plain pointer to its system, and either of the two may have been
    // replaced, so the link is set again.
    emitter->system = system.get();
    return;
  }
  if (!gParticleEditorMaker) return;
  // Ownership of both parts passes to the maker here, so from this call on the members are null
  // even if no editor comes back.
  editor = gParticleEditorMaker(std::move(system), std::move(emitter));
  if (editor) return;
  // A maker that refused leaves the effect as it would be after a Clear.
  Clear();
}

bool VFXP2D::Clear() {
  // Closes an open editor first. ToggleEditor calls Clear only when no editor is set, so the two
  // cannot call each other in a loop.
  if (editor) ToggleEditor();
  // The emitter goes before the system it points to is replaced.
  emitter.reset();
  system = std::make_unique<part2d::Part2DSystem>();
  emitter = std::make_unique<part2d::Part2DEmitter>();
  emitter->system = system.get();
  emitter->interval = 2.0f;
  return true;
}

void VFXP2D::Tick(float dt, bool /*force*/) {
  if (editor) {
    editor->Tick(dt);
    return;
  }
  // The system is updated before the emitter, so what the emitter adds during this tick gets its
  // first system update on the next one.
  system->Update(dt);
  emitter->Update(dt);
  // The line is the developer's: a room that shows the effect in play shows
  // a player no text, and a game with a cheat profile (or a tool without a
  // game) shows it.
  GameApp* app = GameApp::Instance();
  if (!app || app->IsCheatMode())
    FontManager::Printf({0.7f, 0.05f}, "E: Emitter type %s", TypeName(emitter->mode));
}

void VFXP2D::Render(const math::Vec2& newViewPos, float newViewScale) {
  viewPos = newViewPos;
  viewScale = newViewScale;
  if (editor) {
    editor->Render(viewPos, viewScale);
    return;
  }
  system->Render(viewPos, viewScale);
}

bool VFXP2D::WriteData(WriteLua& writer) {
  // The open editor holds the system, so its tables are written from there.
  if (editor) return editor->GetSystem() && editor->GetSystem()->WriteTables(writer);
  if (!system) return false;
  system->WriteTables(writer);
  if (!emitter) return true;
  writer.BeginTable("VFXP2DEmitter");
  writer.WriteString("Type", TypeName(emitter->mode));
  writer.WriteFloat("GenTimeLim", emitter->interval);
  writer.WriteVec2("GenMin", emitter->minOffset);
  writer.WriteVec2("GenMax", emitter->maxOffset);
  writer.EndTable(false);
  return true;
}

// A file without the emitter table still loads and keeps what Clear set, such as the interval of
// 2.0.
bool VFXP2D::ReadData(script::LuaState* state) {
  if (!system || !emitter) return true;
  system->ReadTables(state);
  const script::LuaObject table = script::GetGlobal(state, "VFXP2DEmitter");
  if (!table.IsTable()) return true;
  // A missing Type means "continuous", while a name that is present but not known gives
  // kUnknownType.
  emitter->mode = TypeOf(script::ReadString(table, "Type", "continuous"));
  emitter->interval = script::ReadFloat(table, "GenTimeLim", 2.0f);
  emitter->minOffset = script::ReadVec2(table, "GenMin", {0.0f, 0.0f});
  emitter->maxOffset = script::ReadVec2(table, "GenMax", {0.0f, 0.0f});
  return true;
}

void VFXP2D::OnKeyRepeat(const int32_t* key) {
  if (editor && key) editor->OnKeyRepeat(*key);
}
// The editor takes the button first and the point second, the reverse of this interface; the same
// holds for the other button handlers.
void VFXP2D::OnMouseDown(const math::Vec2& point, int32_t button) {
  if (editor) editor->OnMouseDown(button, point);
}
void VFXP2D::OnMouseUp(const math::Vec2& point, int32_t button) {
  if (editor) editor->OnMouseUp(button, point);
}
void VFXP2D::OnMouseRepeat(const math::Vec2& point, int32_t button) {
  if (editor) editor->OnMouseRepeat(button, point);
}
void VFXP2D::OnMouseMove(const math::Vec2& from, const math::Vec2& to) {
  if (editor) editor->OnMouseMove(from, to);
}
void VFXP2D::OnMouseWheel(int32_t delta) {
  if (editor) editor->OnMouseWheel(delta);
}

// An open editor takes the key, so E does not cycle the mode then. A mode outside the three is
// left as it is.
void VFXP2D::OnKeyDown(const int32_t* key) {
  if (editor) {
    if (key) editor->OnKeyDown(*key);
    return;
  }
  if (!key || *key != kKeyE || !emitter) return;
  switch (emitter->mode) {
    case part2d::Part2DEmitter::kFollow:
      emitter->mode = part2d::Part2DEmitter::kBurst;
      emitter->interval = 2.0f;
      break;
    case part2d::Part2DEmitter::kBurst:
      emitter->mode = part2d::Part2DEmitter::kContinuous;
      emitter->interval = 0.01f;
      break;
    case part2d::Part2DEmitter::kContinuous:
      // Follow sets no interval of its own, so coming from continuous it stays at 0.01 until burst
      // sets 2.0 again.
      emitter->mode = part2d::Part2DEmitter::kFollow;
      break;
    default:
      break;
  }
}

// ---- Snow layer ----

VFXSnowLayer::VFXSnowLayer() { Clear(); }
VFXSnowLayer::~VFXSnowLayer() = default;

// A new snow object drops all earlier layers; ReadData only adds layers, so without this a second
// load would pile them on top of the first.
bool VFXSnowLayer::Clear() {
  snow = std::make_unique<vfx::VFXSnow>();
  // Also the count ReadData asks for when a layer's Max is below 1.
  snow->defaultFlakeCount = 10;
  snow->SetSpeed(1.0f);
  snow->emitting = true;
  snow->prefill = true;
  return true;
}

void VFXSnowLayer::ToggleEditor() {
  if (editor) {
    editor.reset();
    return;
  }
  // The editor refers to this effect, so it must not outlive it; as the last declared member it is
  // destroyed before the snow.
  if (gSnowEditorMaker) editor = gSnowEditorMaker(*this);
}

void VFXSnowLayer::OnKeyDown(const int32_t* key) {
  if (editor && key) editor->OnKeyDown(*key);
}
void VFXSnowLayer::OnKeyRepeat(const int32_t* key) {
  if (editor && key) editor->OnKeyRepeat(*key);
}
void VFXSnowLayer::OnMouseDown(const math::Vec2& point, int32_t button) {
  if (editor) editor->OnMouseDown(button, point);
}
void VFXSnowLayer::OnMouseUp(const math::Vec2& point, int32_t button) {
  if (editor) editor->OnMouseUp(button, point);
}
void VFXSnowLayer::OnMouseRepeat(const math::Vec2& point, int32_t button) {
  if (editor) editor->OnMouseRepeat(button, point);
}
void VFXSnowLayer::OnMouseMove(const math::Vec2& from, const math::Vec2& to) {
  if (editor) editor->OnMouseMove(from, to);
}
void VFXSnowLayer::OnMouseWheel(int32_t delta) {
  if (editor) editor->OnMouseWheel(delta);
}

void VFXSnowLayer::Tick(float dt, bool /*force*/) {
  // Snow keeps falling while its editor is open, unlike the particle effect, whose editor takes
  // over the tick.
  snow->Update(dt);
  if (editor) editor->Tick(dt);
}

void VFXSnowLayer::Render(const math::Vec2& newViewPos, float newViewScale) {
  viewPos = newViewPos;
  viewScale = newViewScale;
  snow->Render(viewPos, viewScale);
  if (editor) editor->Render(viewPos, viewScale);
}

bool VFXSnowLayer::WriteData(WriteLua& writer) {
  if (!snow) return false;
  const vfx::VFXSnowWind& wind = snow->wind;
  writer.BeginTable("SnowVFX");
  writer.WriteFloat("Speed", snow->GetSpeed());
  writer.WriteInt("PreInit", snow->prefill ? 1 : 0);
  // Direction and gust strength are saved as one vector: direction (1, 0) with strength 0.5 is
  // written as (0.5, 0). ReadData passes that vector to SetWind.
  writer.WriteVec2("WindDir", wind.direction * wind.gustStrength);
  writer.WriteFloat("WindRand", wind.angleRandomness);
  writer.WriteFloat("WindBaseForce", wind.baseStrength);
  writer.BeginTable("Layers");
  for (const auto& layer : snow->GetLayers()) {
    writer.BeginTable("");
    writer.WriteInt("Max", layer->GetCount());
    writer.WriteString("Texture", layer->imageName);
    writer.WriteVec2("Distance", layer->sizeRange);
    writer.EndTable(true);
  }
  writer.EndTable(true);
  writer.EndTable(false);
  return true;
}

bool VFXSnowLayer::ReadData(script::LuaState* state) {
  const script::LuaObject table = script::GetGlobal(state, "SnowVFX");
  if (!table.IsTable()) return true;
  const float speedValue = script::ReadFloat(table, "Speed", 1.0f);
  const bool preInit = script::ReadBool(table, "PreInit", true);
  const math::Vec2 windDir = script::ReadVec2(table, "WindDir", {0.0f, 0.0f});
  const float windRand = script::ReadFloat(table, "WindRand", 0.0f);
  const float windBase = script::ReadFloat(table, "WindBaseForce", 0.1f);
  const script::LuaObject layers = table["Layers"];
  // Speed and wind have been read but not yet applied, so a file with Speed 3 and no Layers table
  // loads with the speed of 1.0 from Clear.
  if (!layers.IsTable()) return true;
  snow->prefill = preInit;
  const int32_t count = layers.GetLength();
  // Lua arrays start at 1. An entry that is no table or names no texture is passed over and the
  // rest still load.
  for (int32_t i = 1; i <= count; ++i) {
    const script::LuaObject layer = layers[i];
    if (!layer.IsTable()) continue;
    const std::string texture = script::ReadString(layer, "Texture", "");
    if (texture.empty()) continue;
    // Every flake moves and draws each frame: the counts are held to what a
    // frame can take.
    const int32_t asked = script::ReadInt(layer, "Max", 100);
    // A missing Max asks for 100 flakes and a Max of 0 for 10. The flakes already in the snow are
    // passed along, so earlier layers count when a later one is bounded; a result below 1 drops
    // the layer.
    const int32_t flakes = vfx::BoundFlakeCount(asked < 1 ? snow->defaultFlakeCount : asked, snow->GetFlakeCount(),
                                                "Snow cutscene " + path + ", layer " + std::to_string(i), "Max");
    if (flakes < 1) continue;
    snow->AddLayer(texture, flakes, script::ReadVec2(layer, "Distance", {0.5f, 1.0f}));
  }
  snow->SetSpeed(speedValue);
  snow->SetWind(windDir);
  // Set after SetWind, so the file's values stand whatever that call stored in the wind.
  snow->wind.baseStrength = windBase;
  snow->wind.angleRandomness = windRand;
  snow->wind.gustTimer.remaining = -1.0f;
  return true;
}

}  // namespace cutscene
