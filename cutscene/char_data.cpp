/*
 * Turns character scripts written in Lua into CharData objects that hold animation sets,
 * animations, layers and frames. The first call of Instance builds the one shared set, and LoadAll
 * then gives each path it finds to LoadFile. LoadFile runs a script in a Lua state of its own,
 * copies the fields it needs and closes the state. Positions and offsets are scaled on the way in,
 * so the stored values no longer depend on the script's units. Loading reads only frame names;
 * images come with ShowFrame and go with ReleaseImages.
 */
#include "cutscene/char_data.h"

#include <cstdlib>

#include "base/log.h"
#include "core/file_list.h"
#include "core/path_util.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "core/string_util.h"
#include "res/vfs.h"

namespace cutscene {

namespace {

// Multiplies each axis by its own factor: with factors 1/800 and 1/600, a script position of (400,
// 300) becomes (0.5, 0.5).
math::Vec2 Scaled(const math::Vec2& v, const math::Vec2& factors) { return {v.x * factors.x, v.y * factors.y}; }

// Accepts a single string as a one-frame layer, or a list of frames. Anything else, or an empty
// list, logs an error and leaves the layer's frame members untouched; the caller still adds that
// layer.
void ReadLayerFrames(const script::LuaObject& frames, CharAnimLayer& layer, const std::string& animName) {
  if (frames.IsString()) {
    layer.frameCount = 1;
    layer.frames = std::make_unique<CharAnimFrame[]>(1);
    layer.frames[0].anim = script::LuaObjectToString(frames, "");
    return;
  }
  const int32_t count = frames.IsTable() ? frames.GetLength() : 0;
  if (count <= 0) {
    LOG(MSG_ERROR) << "No valid animation frames in animation " << animName;
    return;
  }
  layer.frameCount = count;
  layer.frames = std::make_unique<CharAnimFrame[]>(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    // Lua lists count from 1, the array from 0. An entry that is neither string nor table keeps
    // its slot with default values, so later frames keep their script positions.
    const script::LuaObject entry = frames.GetByIndex(i + 1);
    CharAnimFrame& frame = layer.frames[static_cast<size_t>(i)];
    if (entry.IsString()) {
      frame.anim = script::LuaObjectToString(entry, "");
    } else if (entry.IsTable()) {
      frame.anim = script::ReadString(entry, "Anim", "");
      frame.event = script::ReadString(entry, "Event", "");
      frame.sfx = script::ReadString(entry, "SFX", "");
      frame.duration = script::ReadFloat(entry, "Duration", -1.0f);
    }
  }
}

// The animation its global table describes, or null when there is no table.
std::unique_ptr<CharAnim> ReadAnim(script::LuaState* state, const std::string& animName,
                                   const math::Vec2& factors) {
  const script::LuaObject table = script::GetGlobal(state, animName);
  if (!table.IsTable()) return nullptr;
  auto anim = std::make_unique<CharAnim>();
  anim->name = animName;
  anim->nextAnim = script::ReadString(table, "NextAnim", "");
  anim->onClick = script::ReadString(table, "OnClick", "");
  anim->onClickAnim = script::ReadString(table, "OnClickAnim", "");
  anim->triggerEvent = script::ReadString(table, "TriggerEvent", "");
  anim->basePos = Scaled(script::ReadVec2(table, "BasePos", math::Vec2(0.0f, 0.0f)), factors);
  // One name or a list of names. Entries that are not strings are dropped, so positions in
  // bipedAnims can be lower than in the script.
  const script::LuaObject biped = script::GetField(table, "BipedAnim");
  if (biped.IsString()) {
    anim->bipedAnims.push_back(script::LuaObjectToString(biped, ""));
  } else if (biped.IsTable()) {
    for (int32_t i = 1; i <= biped.GetLength(); ++i)
      if (biped.GetByIndex(i).IsString()) anim->bipedAnims.push_back(script::LuaObjectToString(biped.GetByIndex(i), ""));
  }
  const script::LuaObject layers = script::GetField(table, "Layers");
  const int32_t layerCount = layers.IsTable() ? layers.GetLength() : 0;
  for (int32_t i = 1; i <= layerCount; ++i) {
    const script::LuaObject entry = layers.GetByIndex(i);
    if (!entry.IsTable()) continue;
    auto layer = std::make_unique<CharAnimLayer>();
    layer->sort = script::ReadFloat(entry, "Sort", 0.0f);
    layer->offset = Scaled(script::ReadVec2(entry, "Offset", math::Vec2(0.0f, 0.0f)), factors);
    layer->wrapAnim = script::ReadBool(entry, "WrapAnim", true);
    layer->lipSync = script::ReadBool(entry, "LipSync", false);
    layer->elementId = script::ReadString(entry, "ElementID", "");
    layer->visible = true;
    ReadLayerFrames(script::GetField(entry, "Frames"), *layer, animName);
    // Needs frameCount, so it must follow ReadLayerFrames. If Setup fails, the levels are dropped
    // while lipSync stays true; test lipLevels, not the flag, before using them.
    if (layer->lipSync && layer->frameCount > 1) {
      layer->lipLevels = std::make_unique<audio::LipSyncLevels>();
      if (!layer->lipLevels->Setup(layer->frameCount)) layer->lipLevels.reset();
    }
    anim->layers.push_back(std::move(layer));
  }
  return anim;
}

}  // namespace

// An index out of range is ignored and the sprite stays as it was. The sprite's own additive
// setting is passed back in, so changing frames keeps it.
void CharAnimLayer::ShowFrame(int32_t i) {
  if (i < 0 || i >= frameCount) return;
  sprite.Load(frames[static_cast<size_t>(i)].anim, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), sprite.additive);
}

// An unknown or empty set gives "none", which also keeps the modulo below from dividing by zero.
// With 3 names, a random value of 7 picks index 1.
std::string CharData::PickRandom(const std::string& setName) const {
  const CharAnimSet* set = animSets.Find(setName);
  if (!set || set->animNames.empty()) return "none";
  const size_t pick = static_cast<size_t>(std::rand()) % set->animNames.size();
  return set->animNames[pick];
}

namespace {
// Null until the first Instance call and again after Shutdown.
std::unique_ptr<CharDataSet> gCharacters;
}  // namespace

CharDataSet& CharDataSet::Instance() {
  if (!gCharacters) {
    gCharacters = std::make_unique<CharDataSet>();
    gCharacters->LoadAll();
  }
  return *gCharacters;
}

// Ends the life of the set, so references from Instance must not be used afterwards. A later
// Instance call loads all scripts anew.
void CharDataSet::Shutdown() { gCharacters.reset(); }

void CharDataSet::LoadAll() {
  std::vector<std::string> paths;
  vfs::FileSystem& fs = vfs::FileSystem::Instance();
  fs.FindFiles(paths, "character", "lua");
  fs.FindFiles(paths, "character", "luac");
  // The directory scan is only a fallback for when the virtual file system lists no scripts.
  if (paths.empty()) {
    util::FileList list;
    list.Scan("character/*.luac");
    list.Scan("character/*.lua");
    for (int32_t i = 0; i < list.GetCount(); ++i) paths.push_back(list.GetPath(i));
  }
  // Order matters: LoadFile refuses a name already present, so of two paths with the same title
  // the first that loads wins.
  for (const std::string& p : paths) LoadFile(p);
}

// Returns true only when a new character was inserted. A script without a Character table is
// refused without a log entry.
bool CharDataSet::LoadFile(const std::string& path) {
  if (util::EqualsNoCase(util::GetFileName(path), "sprites.lua")) return false;
  const std::string charName = util::GetFileTitle(path);
  if (Contains(charName)) return false;
  script::LuaState* state = script::CreateLuaState(false);
  if (!state || !script::LoadScriptFile(state, path)) {
    LOG(MSG_ERROR) << "Unable to load character data " << path << "!";
    script::CloseLuaState(state);
    return false;
  }
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  math::Vec2 factors(m.inverseWidth, m.inverseHeight);
  const script::LuaObject system = script::GetGlobal(state, "System");
  if (system.IsTable()) {
    int32_t w = script::ReadInt(system, "Width", 0);
    int32_t h = script::ReadInt(system, "Height", 0);
    // A missing or zero size means the virtual screen's. On a 1024 by 768 screen, a script with
    // only Width = 1600 gets the factors 1/1600 and 1/768, so Pos (800, 384) becomes (0.5, 0.5).
    if (w == 0) w = static_cast<int32_t>(m.width);
    if (h == 0) h = static_cast<int32_t>(m.height);
    if (w != static_cast<int32_t>(m.width) || h != static_cast<int32_t>(m.height)) {
      // A size of 0 or below would divide by nothing: such an axis keeps
      // the virtual screen's factor.
      if (w > 0) factors.x = 1.0f / static_cast<float>(w);
      if (h > 0) factors.y = 1.0f / static_cast<float>(h);
    }
  }
  const script::LuaObject character = script::GetGlobal(state, "Character");
  if (!character.IsTable()) {
    script::CloseLuaState(state);
    return false;
  }
  auto data = std::make_unique<CharData>();
  data->name = charName;
  data->isBiped = script::ReadBool(character, "IsBiped", false);
  data->shouldShow = script::ReadString(character, "ShouldShow", "");
  data->shouldHide = script::ReadString(character, "ShouldHide", "");
  data->timeout = script::ReadString(character, "Timeout", "");
  // A missing fade time reads as -1, which keeps it distinct from an explicit 0.
  data->fadeIn = script::ReadFloat(character, "FadeIn", -1.0f);
  data->fadeOut = script::ReadFloat(character, "FadeOut", -1.0f);
  data->xFade = script::ReadFloat(character, "XFade", -1.0f);
  data->pos = Scaled(script::ReadVec2(character, "Pos", math::Vec2(0.0f, 0.0f)), factors);
  // Remembers the new sets in script order for the second pass, which fills them once all names
  // are registered.
  std::vector<CharAnimSet*> made;
  const script::LuaObject setNames = script::GetField(character, "AnimSets");
  const int32_t setCount = setNames.IsTable() ? setNames.GetLength() : 0;
  for (int32_t i = 1; i <= setCount; ++i) {
    const script::LuaObject entry = setNames.GetByIndex(i);
    if (!entry.IsString()) continue;
    const std::string setName = script::LuaObjectToString(entry, "");
    if (data->animSets.Contains(setName)) {
      LOG(MSG_BADDATA) << "Duplicate animset name '" << setName << "' !!";
      continue;
    }
    auto* set = new CharAnimSet{setName, {}};
    data->animSets.Insert(setName, set);
    made.push_back(set);
  }
  // Every loaded character has an "Idle" set, though it may hold no names.
  if (!data->animSets.Contains("Idle")) {
    auto* idle = new CharAnimSet{"Idle", {}};
    data->animSets.Insert("Idle", idle);
    made.push_back(idle);
  }
  for (CharAnimSet* set : made) {
    // A set's content is the Character field of the same name: "Talk" in AnimSets makes this read
    // Character.Talk. The names are not checked against the loaded animations.
    const script::LuaObject names = script::GetField(character, set->name);
    if (!names.IsTable()) continue;
    for (int32_t i = 1; i <= names.GetLength(); ++i)
      if (names.GetByIndex(i).IsString()) set->animNames.push_back(script::LuaObjectToString(names.GetByIndex(i), ""));
  }
  const script::LuaObject animNames = script::GetField(character, "Animations");
  const int32_t animCount = animNames.IsTable() ? animNames.GetLength() : 0;
  for (int32_t i = 1; i <= animCount; ++i) {
    const script::LuaObject entry = animNames.GetByIndex(i);
    if (!entry.IsString()) continue;
    // Each name refers to a global table of the same script, so the state must still be open here.
    std::unique_ptr<CharAnim> anim = ReadAnim(state, script::LuaObjectToString(entry, ""), factors);
    // Names without a table and repeated names are skipped silently; the first animation of a name
    // stays.
    if (!anim || data->anims.Contains(anim->name)) continue;
    // Copied first, because the order in which arguments are evaluated is not fixed and anim is
    // null after release().
    const std::string animName = anim->name;
    data->anims.Insert(animName, anim.release());
  }
  // Inserted only once fully read, so the early returns above never leave a partial character in
  // the set.
  Insert(charName, data.release());
  script::CloseLuaState(state);
  return true;
}

// An empty name releases the sprites of all characters; otherwise the name is compared without
// regard to case. The character data stays, so ShowFrame can load a frame again.
void CharDataSet::ReleaseImages(const std::string& charName) {
  for (int i = 0; i < Count(); ++i) {
    CharData* data = GetAt(i);
    if (!data || (!charName.empty() && !util::EqualsNoCase(data->name, charName))) continue;
    for (int a = 0; a < data->anims.Count(); ++a)
      if (CharAnim* anim = data->anims.GetAt(a))
        for (auto& layer : anim->layers) layer->sprite.Release();
  }
}

}  // namespace cutscene
