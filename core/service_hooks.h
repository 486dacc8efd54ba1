#pragma once
// What the core's script and text services call of subsystems built above
// them (the application, the UI manager, the loading screen and the font
// layer). Each of those installs its side here when it starts; until then
// the calls do nothing and the questions give the stand-alone answers.

#include <cstdint>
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
class Application {
 public:
  virtual ~Application() = default;
  // GameApp::AddShutdownCallback (function, early flag).
  virtual void AddShutdownCallback(void (* /*callback*/)(), bool /*early*/) {}
  // GameApp::FontsFile: the fonts file the application names.
  virtual std::string FontsFile() { return "fonts/fonts.lua"; }
};
// The application's side is installed while it exists and null passed when
// it goes; the object stays alive while installed. Null while there is none.
void SetApplication(Application* application);
Application* GetApplication();

// The font layer's shared glyph buffer: grows to hold at least the given
// number of characters (GlyphBuffer::Reserve). Nothing until installed.
using GlyphBufferReserve = void (*)(uint32_t characters);
void SetGlyphBufferReserve(GlyphBufferReserve reserve);
void ReserveGlyphBuffer(uint32_t characters);

}  // namespace hooks
