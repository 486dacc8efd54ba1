/*
 * Holds the process-wide hooks through which lower layers reach the application, the loading
 * screen and the font layer. The loading callback is a pair of values and so sits behind a mutex,
 * while the single-value hooks are atomics.
 */
#include "core/service_hooks.h"

#include <atomic>
#include <mutex>

namespace hooks {

namespace {

struct LoadingHook {
  std::mutex lock;
  LoadingCallback callback = nullptr;
  void* user = nullptr;
};

// Built on first use, so a static initialiser elsewhere can install a callback at any time.
LoadingHook& Loading() {
  static LoadingHook hook;
  return hook;
}

std::atomic<bool> g_pump{false};
std::atomic<Application*> g_application{nullptr};
std::atomic<GlyphBufferReserve> g_glyphReserve{nullptr};

}  // namespace

void SetLoadingCallback(LoadingCallback callback, void* user) {
  LoadingHook& hook = Loading();
  std::lock_guard<std::mutex> guard(hook.lock);
  hook.callback = callback;
  hook.user = user;
}

bool HasLoadingCallback() {
  LoadingHook& hook = Loading();
  std::lock_guard<std::mutex> guard(hook.lock);
  return hook.callback != nullptr;
}

void RunLoadingCallback() {
  // Copying both values under one lock keeps function and user value matched; a callback replaced
  // meanwhile may still run once with its old user value.
  LoadingCallback callback = nullptr;
  void* user = nullptr;
  {
    LoadingHook& hook = Loading();
    std::lock_guard<std::mutex> guard(hook.lock);
    callback = hook.callback;
    user = hook.user;
  }
  // Called outside the lock: the callback may install another one.
  if (callback) callback(user);
}

void SetLoadingPump(bool on) { g_pump.store(on); }
bool IsLoadingPumpOn() { return g_pump.load(); }

void SetApplication(Application* application) { g_application.store(application); }
Application* GetApplication() { return g_application.load(); }

void SetGlyphBufferReserve(GlyphBufferReserve reserve) { g_glyphReserve.store(reserve); }

void ReserveGlyphBuffer(uint32_t characters) {
  // Loaded once, so the pointer tested is the pointer called.
  if (GlyphBufferReserve reserve = g_glyphReserve.load()) reserve(characters);
}

}  // namespace hooks
