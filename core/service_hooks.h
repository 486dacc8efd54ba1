#pragma once
// What the core's script and text services call of subsystems built above
// them (the application, the UI manager, the loading screen and the font
// layer). Each of those installs its side here when it starts; until then
// the calls do nothing and the questions give the stand-alone answers.

#include <cstdint>
#include <functional>
#include <string>

namespace hooks {

// The UI manager's loading callback: a (function, user value) pair, none at
// first. The application installs its reload callback, the loading screen
// its own, and the game's first state clears it (null function).
using LoadingCallback = void (*)(void* user);
void SetLoadingCallback(LoadingCallback callback, void* user);
bool HasLoadingCallback();
// Calls the function with its user value when one is set.
void RunLoadingCallback();

// The loading screen's pump flag: off at first; on while its loading steps
// run, so that the data loaders advance its progress.
void SetLoadingPump(bool on);
bool IsLoadingPumpOn();

// The application, while it exists.
struct Application {
  // GameApp::AddShutdownCallback (function, early flag).
  std::function<void(void (*)(), bool)> addShutdownCallback;
  // GameApp::FontsFile: the fonts file the application names.
  std::function<std::string()> fontsFile;
};
// The application installs itself when made and passes null when it goes;
// the object stays alive while installed.
void SetApplication(const Application* application);
const Application* GetApplication();

// The font layer's shared glyph buffer: grows to hold at least the given
// number of characters (GlyphBuffer::Reserve). Nothing until installed.
using GlyphBufferReserve = void (*)(uint32_t characters);
void SetGlyphBufferReserve(GlyphBufferReserve reserve);
void ReserveGlyphBuffer(uint32_t characters);

}  // namespace hooks
