#pragma once
// Screen transitions: a state switch can run through a pair of them, an
// out-transition that covers the old state and an in-transition that
// uncovers the new one. TransitionManager, which lives in the game-flow
// manager, keeps the kinds by name, picks a random kind when none is named,
// ticks the running pair, asks for the target state when the covering half
// ends and draws the running transition over the frame. GameTransition is
// the base of every kind; nine engine kinds are built in (ten names).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/named_set.h"

class ImageCache;
namespace ui {
class UIWidget;
}
namespace vfx {
class VFXSwirlGrid;
}

namespace gameflow {

class TransitionManager;

class GameTransition {
 public:
  // Called with the transition when it ends.
  using EndCallback = std::function<void(GameTransition*)>;

  // The process-wide base transition time (seconds, 1 at start); read only
  // when a transition is made.
  static float GetBaseTime();
  static void SetBaseTime(float seconds);

  GameTransition();
  virtual ~GameTransition();
  GameTransition(const GameTransition&) = delete;
  GameTransition& operator=(const GameTransition&) = delete;

  // --- The virtual operations, in their order ---------------------------------
  // The kind's picture over the frame.
  virtual void RenderOverlay() {}
  virtual void RenderScene() {}
  // The phase, then the hold; the command and the end callback run on the
  // tick on which the hold runs out.
  virtual void Tick(float dt);
  // The phase's progress, turned round for the in-transition.
  virtual float GetProgress() const;
  // The state under the transition gets its real time step.
  virtual bool KeepsStateRunning() const { return true; }
  // The state draws its own scene beneath the transition.
  virtual bool DrawsScene() const { return true; }
  // The kind's number (a room transition's speed-up; -1 for none).
  virtual float GetValue() const { return -1.0f; }
  // A switch of the kind that nothing reads yet (only item blackouts
  // answer false).
  virtual bool EngineSwitch() const { return true; }
  // The transition goes on while a popup is open over the state.
  virtual bool RunsUnderPopups() const { return true; }

  // Both counters have run out.
  bool IsFinished() const { return phase.remaining < 0.0f && hold.remaining < 0.0f; }
  // The phase's own progress, not turned round.
  float GetRawProgress() const { return phase.GetProgress(); }
  // The transition's colour with an alpha.
  uint32_t Colour(uint8_t alpha) const;

  uint8_t red = 255;
  uint8_t green = 255;
  uint8_t blue = 255;
  math::Counter phase;
  math::Counter hold{0.1f, 0.1f};
  EndCallback endCallback;
  std::string command;
  std::string kindName;
  float speed = 1.0f;
  bool reversed = false;
  TransitionManager* runner = nullptr;
};

// The three kinds drawn as a grid of 60 x 40 opaque cells.
class GameTransitionGridBase : public GameTransition {
 public:
  static constexpr int32_t kColumns = 60;
  static constexpr int32_t kRows = 40;
  // A batch is drawn once it holds this many vertices or more.
  static constexpr int32_t kBatchVertices = 19994;

  void RenderOverlay() override;
  virtual bool IsCellCovered(int32_t column, int32_t row) const = 0;
  // The vertices of the last RenderOverlay and the draws they took.
  int32_t lastVertices = 0;
  int32_t lastDraws = 0;
};

// Bands of four rows wipe alternately from the right and from the left.
class GameTransitionXWipe : public GameTransitionGridBase {
 public:
  bool IsCellCovered(int32_t column, int32_t row) const override;
};

// A disc grows from the centre (out), a hole grows from it (in).
class GameTransitionCircle : public GameTransitionGridBase {
 public:
  bool IsCellCovered(int32_t column, int32_t row) const override;
};

// A diagonal wipe from the top left corner.
class GameTransitionGrid : public GameTransitionGridBase {
 public:
  bool IsCellCovered(int32_t column, int32_t row) const override;
};

// One opaque quad grows from the left edge (out) or slides off to the right (in).
class GameTransitionRoll : public GameTransition {
 public:
  void RenderOverlay() override;
};

// A ring of 32 quads closing on the screen centre.
class GameTransitionIris : public GameTransition {
 public:
  static constexpr int32_t kSegments = 32;
  void RenderOverlay() override;
};

// One full-screen quad whose alpha follows the progress.
class GameTransitionFade : public GameTransition {
 public:
  void RenderOverlay() override;
};

// The fade with a phase of 0.3 x the base time.
class GameTransitionFadeWhite : public GameTransitionFade {
 public:
  GameTransitionFadeWhite();
};

// A picture of a state, swirled on a vertex grid while it darkens.
class GameTransitionSwirl : public GameTransition {
 public:
  explicit GameTransitionSwirl(bool drawEverything);
  ~GameTransitionSwirl() override;
  void Tick(float dt) override;
  void RenderOverlay() override;
  bool KeepsStateRunning() const override { return false; }
  // Makes the grid and captures the current state (the first tick above 0).
  void InitTexture();

  bool DrawsEverything() const { return drawEverything_; }
  const vfx::VFXSwirlGrid* GetGrid() const { return grid_.get(); }
  const ImageCache* GetCapture() const { return capture_; }

 private:
  bool drawEverything_;
  std::unique_ptr<vfx::VFXSwirlGrid> grid_;
  ImageCache* capture_ = nullptr;
};

// A picture of the old state, faded out over the new one.
class GameTransitionXFade : public GameTransition {
 public:
  GameTransitionXFade();
  ~GameTransitionXFade() override;
  void Tick(float dt) override;
  void RenderOverlay() override;
  bool KeepsStateRunning() const override { return false; }
  // Captures the current state; without a render target the transition ends at once.
  void InitTexture();
  const ImageCache* GetCapture() const { return capture_; }

 private:
  ImageCache* capture_ = nullptr;
};

// Draws the current state into a render target of the next powers of two
// of the virtual screen (cleared to opaque black); null when none can be
// had. drawAll draws the UI and the foreground too. The caller releases it.
ImageCache* CaptureCurrentState(bool drawAll, bool tickFirst);
// Draws a captured picture over the whole screen in a colour.
void DrawCapture(ImageCache* capture, uint32_t colour);

class TransitionManager {
 public:
  using Creator = GameTransition* (*)(const std::string& name);
  struct TransitionCreator {
    Creator creator = nullptr;
    std::string name;
  };

  TransitionManager();
  ~TransitionManager();
  TransitionManager(const TransitionManager&) = delete;
  TransitionManager& operator=(const TransitionManager&) = delete;

  // A name taken keeps its kind (logged) unless replace is set.
  bool RegisterTransition(const std::string& name, Creator creator, bool random, bool replace);
  // A new pair of the named kind (a random kind for an empty name); false
  // (nothing made) for an unknown name. The caller owns both.
  bool CreatePair(const std::string& name, std::unique_ptr<GameTransition>& out, std::unique_ptr<GameTransition>& in);
  // Replaces a running pair. When no pair can be made (an unknown kind) the
  // target is asked for at once and the UI takes input again.
  void Start(const std::string& transition, const std::string& target, const std::string& command,
             GameTransition::EndCallback endCallback);
  void Tick(float dt);
  // The running transition over the frame.
  void Render();
  bool IsRunning() const { return out_ || in_; }
  // A release of the widget switches to the target through a random kind,
  // after the click handler (when set). A widget bound already is refused.
  bool BindWidget(ui::UIWidget* widget, const std::string& target, const std::string& spare,
                  std::function<void()> onClick, GameTransition::EndCallback onEnd);
  // Forgets every binding and the running pair (the registry stays).
  void Clear();

  GameTransition* GetOut() const { return out_.get(); }
  GameTransition* GetIn() const { return in_.get(); }
  const std::string& GetTarget() const { return target_; }
  const num::NamedSet<TransitionCreator*>& GetKinds() const { return kinds_; }
  const std::vector<TransitionCreator*>& GetRandomKinds() const { return random_; }
  size_t BindingCount() const { return bindings_.size(); }

  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;

 private:
  struct Binding {
    std::string target;
    std::string spare;
    ui::UIWidget* widget = nullptr;
    std::function<void()> onClick;
    std::string transition;
    GameTransition::EndCallback onEnd;
  };
  void OnBoundRelease(ui::UIWidget* widget);

  num::NamedSet<TransitionCreator*> kinds_{true, true, false};
  std::vector<TransitionCreator*> random_;
  std::unique_ptr<GameTransition> out_;
  std::unique_ptr<GameTransition> in_;
  std::string target_;
  std::vector<std::unique_ptr<Binding>> bindings_;
};

}  // namespace gameflow
