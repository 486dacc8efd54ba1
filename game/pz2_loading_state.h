#pragma once
// The game's first state, registered as "loading". Until the loading screen's
// panel and units exist it shows the engine's stand-in frame with the sample
// game's picture at its centre, and over it the main menu's background scene
// ("backgrounds/main_menu.lua"): drifting clouds, a ground with a stream, a
// glow, a bobbing lantern and a turning star, sparks rising above the
// picture, a flag waving on its pole and a figure walking in place. The
// scene's back pass lies over the frame, its front pass over the panels.

#include <memory>

#include "app/input_keyboard.h"
#include "gameflow/loading_state.h"

namespace background {
class BGScene;
}

class PZ2LoadingState : public gameflow::LoadingState {
 public:
  // The picture drawn at the centre of the loading frame.
  static constexpr const char* kCentreImage = "images/sample.png";
  // The main menu's background, shown here until the main menu exists.
  static constexpr const char* kBackgroundScene = "backgrounds/main_menu.lua";

  explicit PZ2LoadingState(camera::AbstractCamera* camera);
  ~PZ2LoadingState() override;
  std::string GetTypeName() const override { return "pz2_loading_state"; }

  bool Enter() override;
  bool Tick(float frameDelta) override;
  bool RenderScene() override;
  bool RenderOverlay() override;

  const background::BGScene* GetScene() const { return scene_; }

 private:
  // Hands the keys to the scene (its editor key) while the state runs.
  class SceneKeys : public input::KeyboardListener {
   public:
    explicit SceneKeys(PZ2LoadingState& state) : state_(state) {}
    void OnKeyDown(const input::KeyState& key) override;

   private:
    PZ2LoadingState& state_;
  };

  background::BGScene* scene_ = nullptr;  // from the scene cache
  std::unique_ptr<SceneKeys> keys_;
};
