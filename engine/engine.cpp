#include "engine/engine.h"

#include "app/game_application.h"
#include "app/shell_services.h"
#include "app/shell_subsystems.h"
#include "app/window_cursor.h"
#include "app/window_handler_native.h"
#include "engine/anim_subsystem.h"
#include "engine/audio_subsystem.h"
#include "engine/background_subsystem.h"
#include "engine/cutscene_subsystem.h"
#include "engine/engine_hooks.h"
#include "engine/front_end.h"
#include "engine/gameflow_subsystem.h"
#include "engine/ui_subsystem.h"
#include "ui/fonts/font_manager.h"

namespace engine {

struct Engine::Parts {
  explicit Parts(GameApp& app)
      : services(app), window(app), scripts(app), frontEnd(ui), gameFlow(app), camera(app) {}

  ShellServices services;
  EngineWindowHooks window;
  EngineScriptHooks scripts;
  EngineCursorHooks cursors;
  EngineUIServices uiServices;
  UiSubsystem ui;
  FrontEnd frontEnd;

  AudioManagerSubsystem audioManager;
  GameFlowSubsystem gameFlow;
  FontSubsystem fonts;
  ConsoleSubsystem console;
  CameraSubsystem camera;
  CutsceneSubsystem cutscenes;
  BackgroundSubsystem scenes;
  AnimSubsystem particles;
  SpriteSetSubsystem spriteSets;
  AudioSubsystem audio;
};

Engine::Engine(GameApp& app) : app_(app), parts_(std::make_unique<Parts>(app)) {
  Parts& p = *parts_;
  // The shut-down's order: the music stops before the screens close; the
  // fonts, the console and the camera go before the panels; the background
  // scenes go after the states that showed them and before the particle
  // systems they hold; the sprite sets outlive the panels, cutscene effects,
  // scenes and particle systems that draw them; the audio back end is
  // released last at a reload.
  AppSubsystem* const order[] = {&p.audioManager, &p.gameFlow, &p.fonts,     &p.console,    &p.camera, &p.ui,
                                 &p.cutscenes,    &p.scenes,   &p.particles, &p.spriteSets, &p.audio};
  for (AppSubsystem* s : order) app.Subsystems().Add(*s);
  app.SetHooks(&p.frontEnd);
  if (auto* native = dynamic_cast<WindowHandlerNative*>(app.GetHandler())) native->SetHooks(&p.window);
  WindowCursor::Instance().SetHooks(&p.cursors);
  SetScriptServiceHooks(&p.scripts);
  ui::SetUIServices(&p.uiServices);
  // The fonts serve the shell's font manager and the renderer's font factory.
  InstallFontServices();
}

Engine::~Engine() {
  // The application may be gone already, and its hooks and handler with it.
  if (GameApp::Instance() == &app_) {
    app_.Subsystems().Clear();
    app_.SetHooks(nullptr);
    if (auto* native = dynamic_cast<WindowHandlerNative*>(app_.GetHandler())) native->SetHooks(nullptr);
  }
  SetScriptServiceHooks(nullptr);
  ui::SetUIServices(nullptr);
  UninstallFontServices();
  WindowCursor::Instance().SetHooks(nullptr);
}

}  // namespace engine
