#pragma once
// The state the application enters first: the splash pages through a boot
// loader, then the loading units of "infos/spritelist.lua" one by one (on a
// worker thread each, while the main thread keeps drawing "ui/loading.ui"
// with its progress bar), as a fixed sequence of stages whose entry and tick
// steps a derived loading state overrides to add its work and to leave.
//
// The worker shares nothing unguarded with the main thread: the counters and
// the progress value are atomic, and a unit fills the registries (sprite
// sets, script cache, animation sets, masks) only while it holds the
// registry lock, which the main thread also holds while it ticks and draws
// the state; a frame waits a little for a unit to end, and a unit that takes
// longer leaves that frame undrawn while the window keeps being served.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/counter.h"
#include "gameflow/game_state.h"

namespace ui {
class UIProgress;
class UIWidget;
}  // namespace ui

namespace gameflow {

class BootLoader;

class LoadingState : public UIState {
 public:
  static constexpr int32_t kStageFinished = 6;
  static constexpr const char* kPanelFile = "ui/loading.ui";
  // The panel's progress bar.
  static constexpr const char* kProgressWidget = "LoadingProgress";
  static constexpr const char* kConfigFile = "infos/spritelist.lua";
  static constexpr const char* kPagesFile = "distro/distro.lua";
  static constexpr const char* kSplashSprites = "distro/sprites.lua";

  enum UnitKind : int32_t {
    kUnitSprites = 0,
    kUnitSkin = 1,
    kUnitBipeds = 2,
    kUnitSpriteBin = 3,
    kUnitScripts = 4,
    kUnitParticles = 5,
    kUnitMasks = 6,
    kUnitSoftbody = 7,
  };
  struct Unit {
    std::string name;
    int32_t kind = 0;
    bool operator==(const Unit& other) const = default;
  };

  explicit LoadingState(camera::AbstractCamera* camera);
  ~LoadingState() override;

  bool Enter() override;
  bool Exit() override;
  bool Tick(float frameDelta) override;
  bool Render() override;
  bool RenderScene() override;
  bool RenderOverlay() override;
  bool AllowsDisplayChange() override { return false; }
  std::string GetTypeName() const override { return "loading_state"; }

  // --- Added virtual operations, in their order ---------------------------------
  virtual bool SplashSkippable() { return true; }
  virtual bool SplashNeedsRenderer() { return true; }
  virtual bool LazySpriteImages() { return true; }
  virtual int32_t ExpectedUnits() { return 1000; }
  virtual float FadeInTime() { return -1.0f; }
  virtual bool UseBonusSprites();
  virtual bool ShowDisclaimer() { return true; }
  virtual bool PumpRenders() { return stage_ >= 3 && stage_ <= 5; }
  virtual bool SetsLoadingFlag() { return true; }
  virtual bool SplashOverLoadingPanel() { return false; }
  virtual bool UseThreads() { return true; }
  virtual void StopLoading();
  virtual void BeginLoading();
  virtual void OnStageFive();
  virtual bool TickSplash(float dt);
  virtual bool TickUnits(float dt);
  virtual bool TickStage3(float /*dt*/) { return true; }
  virtual bool TickStage4(float /*dt*/) { return true; }
  virtual void RenderSplash();
  virtual void RenderUIOnly();
  virtual void RenderStage2BelowUI() {}
  virtual void RenderStage4BelowUI() {}
  virtual void EnterStage1();
  virtual void EnterStage2();
  virtual void EnterStage3() {}
  virtual void EnterStage4() {}
  virtual void EnterStage6();
  virtual bool LoadsWhenUnfocused() { return true; }
  virtual bool AcceptUnit(const std::string& /*name*/, int32_t /*kind*/) { return true; }

  // Reads a loading configuration into the unit list (appending).
  void ReadConfiguration(const std::string& fileName, bool bonus);
  // Does what the unit's kind says, then pumps once.
  void LoadUnit(const Unit& unit);
  // The loading pump: counts a unit, moves the progress, and in the stages
  // where the main thread itself loads, draws a frame at most every 0.1 s.
  void Pump();
  static void PumpCallback(void* state);
  // Splits a "Scripts" entry into a folder and an extension; false when
  // either is missing.
  static bool SplitScriptEntry(const std::string& entry, std::string& folder, std::string& extension);

  // Held by a unit while it fills the registries, and by the main thread
  // while it ticks and draws this state.
  static std::recursive_mutex& RegistryLock();
  // How long a frame waits for the worker's unit before it is left undrawn.
  static constexpr int kFrameWaitMs = 100;

  int32_t GetStage() const { return stage_; }
  const std::vector<Unit>& GetUnits() const { return units_; }
  int32_t GetUnitIndex() const { return unitIndex_; }
  int32_t GetUnitsDone() const { return unitsDone_.load(); }
  int32_t GetUnitsExpected() const { return unitsExpected_; }
  float GetProgress() const { return progress_.load(); }
  bool IsWorkerBusy() const { return workerBusy_.load(); }
  bool HasWorker() const { return worker_.joinable(); }
  BootLoader* GetBootLoader() const { return bootLoader_.get(); }
  ui::UIWidget* GetLoadingPanel() const { return loadingPanel_; }
  ui::UIProgress* GetProgressBar() const { return progressBar_; }

 protected:
  void Advance();

  int32_t stage_ = 0;
  std::vector<Unit> units_;
  int32_t unitIndex_ = -1;
  ui::UIWidget* loadingPanel_ = nullptr;
  ui::UIProgress* progressBar_ = nullptr;
  ui::UIWidget* disclaimer_ = nullptr;
  math::Counter fade_{0.0f, -1.0f};
  std::atomic<int32_t> unitsDone_{0};
  int32_t unitsExpected_ = 1000;
  std::atomic<float> progress_{0.0f};
  std::unique_ptr<BootLoader> bootLoader_;
  std::thread worker_;
  std::atomic<bool> workerBusy_{false};
  bool holdsLoadingFlag_ = false;
  bool threadGuards_ = false;
  float lastPumpRender_ = -1.0f;
  int32_t completeLogged_ = -1;
  // Entries into the last stage (a new one also when the state is entered again there).
  int32_t entries_ = 0;
  std::thread::id mainThread_ = std::this_thread::get_id();

 private:
  void SetThreadGuards(bool on);
  // Takes the registry lock, waiting at most kFrameWaitMs for a unit.
  static std::unique_lock<std::recursive_mutex> LockForFrame();
  void ShowProgress();
};

}  // namespace gameflow
