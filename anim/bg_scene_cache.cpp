/*
 * Keeps loaded scenes for reuse and makes elements of registered kinds. A scene goes round a loop:
 * Acquire takes it from its file's pool or reads the file, the caller holds it, and Release resets
 * it and pools it again under the name the scene itself carries. A scene handed out is in no pool,
 * so ReloadImages and ReleaseAll do not reach it. The factory keeps creator functions at
 * registration and calls them on request.
 */
#include "anim/bg_scene_cache.h"

#include "anim/bg_element.h"
#include "anim/bg_scene.h"

namespace background {

BGSceneCache::SCENE_CACHE::~SCENE_CACHE() {
  for (BGScene* scene : pool) delete scene;
}

BGSceneCache& BGSceneCache::Instance() {
  static BGSceneCache cache;
  return cache;
}

BGSceneCache::~BGSceneCache() = default;

BGScene* BGSceneCache::Acquire(const std::string& name) {
  if (name.empty()) return nullptr;
  SCENE_CACHE* record = records_.Find(name);
  if (!record) {
    // A new record has loadedOk true and an empty pool, so a first request passes both tests below
    // and reaches the file.
    record = new SCENE_CACHE();
    record->name = name;
    records_.Insert(name, record);
  }
  // A file that failed is never read again.
  if (!record->loadedOk) return nullptr;
  if (!record->pool.empty()) {
    BGScene* scene = record->pool.front();
    record->pool.erase(record->pool.begin());
    return scene;
  }
  auto* scene = new BGScene();
  // By the name the record was made with: names differing in case share the
  // record, but only one of them need name a file on a disk that tells case.
  record->loadedOk = scene->Load(record->name);
  if (record->loadedOk) return scene;
  delete scene;
  return nullptr;
}

void BGSceneCache::Release(BGScene* scene) {
  if (!scene) return;
  // A scene still out when ReleaseAll ran finds no record here, unless its file was asked for
  // again since, and is deleted.
  SCENE_CACHE* record = records_.Find(scene->GetName());
  if (!record || !record->loadedOk) {
    delete scene;
    return;
  }
  scene->Reset();
  record->pool.push_back(scene);
}

void BGSceneCache::ReloadImages(const std::string& name) {
  if (!name.empty()) {
    if (SCENE_CACHE* record = records_.Find(name))
      for (BGScene* scene : record->pool) scene->ReloadImages();
    return;
  }
  for (SCENE_CACHE* record : records_)
    for (BGScene* scene : record->pool) scene->ReloadImages();
}

void BGSceneCache::ReleaseAll() {
  for (SCENE_CACHE* record : records_) {
    for (BGScene* scene : record->pool) delete scene;
    // Emptied because the record's destructor deletes whatever the pool still holds, which would
    // delete these scenes twice.
    record->pool.clear();
  }
  records_.DeleteAll();
}

}  // namespace background

CustomComponentFactory& CustomComponentFactory::Instance() {
  static CustomComponentFactory factory;
  return factory;
}

void CustomComponentFactory::Register(const std::string& name, int32_t hotKey, ElementCreator creator,
                                      editor::BrushCreator brushCreator) {
  if (name.empty() || entries_.Find(name)) return;
  auto* entry = new CreateComponentData{name, hotKey, creator, brushCreator};
  if (!entries_.Insert(name, entry)) delete entry;
}

background::BGElement* CustomComponentFactory::Create(const std::string& name, background::BGScene* scene) const {
  const CreateComponentData* entry = entries_.Find(name);
  if (!entry || !entry->creator) return nullptr;
  background::BGElement* element = entry->creator(scene);
  // Set after the creator ran, so these values replace whatever the creator put there.
  if (element) {
    element->kind = background::kKindCustom;
    element->typeName = name;
  }
  return element;
}

void CustomComponentFactory::RegisterBrushes(background::SceneEditor& editor) const {
  for (const CreateComponentData* entry : entries_)
    if (entry->brushCreator) editor.RegisterBrush(entry->name, entry->hotKey, entry->brushCreator);
}
