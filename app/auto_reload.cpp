/*
 * Ties key codes to reload callbacks: the constructor files the two engine bindings, and OnKeyDown
 * looks up the pressed key and runs its callback.
 */
#include "app/auto_reload.h"

#include "app/console_fonts.h"
#include "res/resman.h"

namespace {

void ReloadFonts(void* /*userData*/) { shell::GetFontService().ReloadAllFonts(); }

// Locked or not, in use or not: images come again from disk on their next use.
void ReleaseResources(void* /*userData*/) { res::ResMan::Instance().ReleaseUnused(true); }

}  // namespace

AutoReload& AutoReload::Instance() {
  static AutoReload instance;
  return instance;
}

AutoReload::AutoReload() {
  AddBinding(kFontKey, &ReloadFonts, nullptr);
  AddBinding(kResourceKey, &ReleaseResources, nullptr);
}

bool AutoReload::AddBinding(uint32_t key, Callback callback, void* userData) {
  if (bindings_.ContainsKey(key)) return false;
  auto* data = new ReloadData{key, callback, userData};
  // The set owns the binding only once it is inserted, so a refused one is deleted here.
  if (!bindings_.InsertByKey(key, data)) {
    delete data;
    return false;
  }
  return true;
}

// A binding with a null callback still occupies its key but does nothing.
void AutoReload::OnKeyDown(const input::KeyState& key) {
  if (!input::IsAltDown() || !input::IsCtrlDown()) return;
  const ReloadData* binding = bindings_.FindValue(key.code);
  if (binding && binding->callback) binding->callback(binding->userData);
}
