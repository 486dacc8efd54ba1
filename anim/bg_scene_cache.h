#pragma once
// Two process-wide registries of background scenes.
//
// The scene cache hands out loaded scenes by file name and takes them back,
// keeping the returned ones of each file in a pool, reset, so a scene file is
// read once for every copy in use at the same time. A file that failed to
// load is not read again.
//
// The custom element registry adds element kinds by name beside the ten
// built-in ones, each with an editor brush. Modules above the scenes (the
// visual effects' drops) register their kinds at start-up; the first
// registration of a name wins.

#include <cstdint>
#include <string>
#include <vector>

#include "anim/bg_scene_editor.h"
#include "core/named_set.h"

namespace background {

class BGElement;
class BGScene;

class BGSceneCache {
 public:
  struct SCENE_CACHE {
    SCENE_CACHE() = default;
    ~SCENE_CACHE();
    SCENE_CACHE(const SCENE_CACHE&) = delete;
    SCENE_CACHE& operator=(const SCENE_CACHE&) = delete;

    std::string name;
    std::vector<BGScene*> pool;  // owned; handed out from the front
    bool loadedOk = true;
  };

  static BGSceneCache& Instance();

  BGSceneCache(const BGSceneCache&) = delete;
  BGSceneCache& operator=(const BGSceneCache&) = delete;

  // A scene of the file: a pooled one, or a new one read from the file.
  // Null for an empty name or a file that does not load (then and later).
  BGScene* Acquire(const std::string& name);
  // Takes a scene back: reset and pooled when its file is known and loaded,
  // else deleted. Null does nothing.
  void Release(BGScene* scene);
  // Reloads the images of the pooled scenes of the file, or of every file
  // for an empty name; scenes handed out are left alone.
  void ReloadImages(const std::string& name);
  // Deletes every pooled scene and every record.
  void ReleaseAll();

  const SCENE_CACHE* FindRecord(const std::string& name) const { return records_.Find(name); }
  int GetRecordCount() const { return records_.Count(); }

 private:
  BGSceneCache() = default;
  ~BGSceneCache();

  num::NamedSet<SCENE_CACHE*> records_{true, true, false};
};

}  // namespace background

class CustomComponentFactory {
 public:
  using ElementCreator = background::BGElement* (*)(background::BGScene* scene);

  struct CreateComponentData {
    std::string name;
    int32_t hotKey = 0;
    ElementCreator creator = nullptr;
    editor::BrushCreator brushCreator = nullptr;
  };

  static CustomComponentFactory& Instance();

  CustomComponentFactory(const CustomComponentFactory&) = delete;
  CustomComponentFactory& operator=(const CustomComponentFactory&) = delete;

  // Adds a kind unless its name is registered already (silently kept).
  void Register(const std::string& name, int32_t hotKey, ElementCreator creator, editor::BrushCreator brushCreator);
  // A new element of the registered kind for the scene, its kind code 11
  // and its type name the registered name; null for a name not registered
  // or a kind without creator.
  background::BGElement* Create(const std::string& name, background::BGScene* scene) const;
  // Registers the brush of every kind that has one with the editor, in
  // registration order.
  void RegisterBrushes(background::SceneEditor& editor) const;

  const CreateComponentData* Find(const std::string& name) const { return entries_.Find(name); }
  int GetCount() const { return entries_.Count(); }

 private:
  CustomComponentFactory() = default;
  ~CustomComponentFactory() = default;

  num::NamedSet<CreateComponentData*> entries_{true, true, false};
};
