/*
 * Carries the loading screen through numbered stages: splash pages, a list of units read from
 * scripts and loaded one at a time, two stages left to hooks, and the finish. Tick runs the
 * current stage, and Advance enters the next one when it reports that it is done. Units load on a
 * worker thread or on the main thread, under a registry lock that the frame must also hold before
 * it ticks or draws panels. Each finished unit comes back through the loading callback to Pump,
 * which counts it and may redraw the screen during a main-thread load. Leaving or destroying the
 * state waits for the worker.
 */
#include "gameflow/loading_state.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "anim/biped_data.h"
#include "anim/vanim_data.h"
#include "app/game_application.h"
#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "app/window_handler.h"
#include "base/log.h"
#include "core/scripthelper.h"
#include "core/service_hooks.h"
#include "core/state_cache.h"
#include "core/timer.h"
#include "gameflow/boot_loader.h"
#include "gameflow/game_link.h"
#include "gfx/alpha_mask.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"
#include "gfx/theora_stream.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/ui_skin.h"
#include "ui/widgets/ui_progress.h"
#include "vfx/sfx_softbody_cache.h"

namespace gameflow {

namespace {

// Compares without regard to case, so "Menu.lua" equals "menu.LUA". The casts matter: tolower is
// undefined for a negative char.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The non-empty strings of an array table, in order.
std::vector<std::string> Strings(const script::LuaObject& table) {
  std::vector<std::string> out;
  if (!table.IsTable()) return out;
  // Lua arrays count from 1. Numbers become text, so 12 gives "12"; entries of other types and
  // empty strings are passed over.
  for (int i = 1, n = table.GetLength(); i <= n; ++i) {
    const script::LuaObject entry = table.GetByIndex(i);
    std::string text;
    if (entry.IsString()) {
      text = entry.ToString();
    } else if (entry.IsNumber()) {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%.14g", entry.ToNumber());
      text = buffer;
    }
    if (!text.empty()) out.push_back(text);
  }
  return out;
}

}  // namespace

// Recursive, so that a frame drawn from inside a main-thread load could take the lock its own
// thread already holds.
std::recursive_mutex& LoadingState::RegistryLock() {
  static std::recursive_mutex lock;
  return lock;
}

// Tries for at most about kFrameWaitMs and may return without the lock, so a long load on the
// worker cannot freeze the frame. Callers must test owns_lock before they touch the registries.
std::unique_lock<std::recursive_mutex> LoadingState::LockForFrame() {
  std::unique_lock<std::recursive_mutex> guard(RegistryLock(), std::try_to_lock);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFrameWaitMs);
  while (!guard.owns_lock() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    guard.try_lock();
  }
  return guard;
}

LoadingState::LoadingState(camera::AbstractCamera* camera) : UIState(camera, kPanelFile, "", "") {}

// Destroying a thread object that is still joinable ends the program, so the worker has to be
// joined here.
LoadingState::~LoadingState() { StopLoading(); }

bool LoadingState::UseBonusSprites() {
  GameApp* app = GameApp::Instance();
  return app && app->HasBonusContent();
}

bool LoadingState::Enter() {
  UIState::Enter();
  // Pump compares against this to tell a load on the worker from one on the main thread.
  mainThread_ = std::this_thread::get_id();
  // Entering again after the load has finished starts nothing anew; the new count lets EnterStage6
  // log once more.
  if (stage_ == kStageFinished) ++entries_;
  if (stage_ == 0) {
    BeginLoading();
    stage_ = 1;
    EnterStage1();
  }
  return true;
}

bool LoadingState::Exit() {
  // The worker is joined before the base class hides the panels.
  StopLoading();
  return UIState::Exit();
}

void LoadingState::BeginLoading() {
  hooks::SetLoadingCallback(&LoadingState::PumpCallback, this);
  unitsExpected_ = ExpectedUnits();
  if (!panels_.empty()) {
    loadingPanel_ = panels_.front();
    // Null when the widget is missing or is no progress bar, so each use tests it first.
    progressBar_ = dynamic_cast<ui::UIProgress*>(loadingPanel_->FindChild(kProgressWidget));
    disclaimer_ = loadingPanel_->FindChild("Disclaimer_txt");
    if (disclaimer_) disclaimer_->SetVisible(ShowDisclaimer());
    ShowProgress();
  }
  // The panel stays hidden and the UI deaf while the splash runs; EnterStage2 undoes both.
  if (!SplashOverLoadingPanel()) {
    if (loadingPanel_) loadingPanel_->SetVisible(false);
    ui::UIManager::Instance().SetInputEnabled(false);
  }
  // The pump is switched on only when nobody else has done so, and holdsLoadingFlag_ records it,
  // so that this state later switches off only what it switched on.
  if (SetsLoadingFlag() && !hooks::IsLoadingPumpOn()) {
    hooks::SetLoadingPump(true);
    holdsLoadingFlag_ = true;
  }
}

// Only stores the value and leaves the widget alone, because it may run on the worker; the main
// thread hands it to the bar. With 120 units expected, 30 done gives 0.25 and 130 done is held at
// 1. An expected count of zero or less is taken as 1.
void LoadingState::ShowProgress() {
  const int32_t expected = unitsExpected_ > 0 ? unitsExpected_ : 1;
  float value = static_cast<float>(unitsDone_.load()) / static_cast<float>(expected);
  if (value > 1.0f) value = 1.0f;
  progress_.store(value);
}

void LoadingState::Advance() {
  // In the finished stage the number stands still, but the switch below still runs for it.
  if (stage_ < kStageFinished) {
    ++stage_;
    if (stage_ == kStageFinished) ++entries_;
  }
  switch (stage_) {
    case 1: EnterStage1(); break;
    case 2: EnterStage2(); break;
    case 3: EnterStage3(); break;
    case 4: EnterStage4(); break;
    case 6: EnterStage6(); break;
    default: break;
  }
  // Stage 5 has no tick of its own: a call that leaves stage 4 runs the hook and goes straight on
  // to stage 6.
  if (stage_ == 5) {
    OnStageFive();
    Advance();
  }
}

bool LoadingState::Tick(float frameDelta) {
  // A window without focus pauses the stages and the panels; a unit already on the worker loads
  // on.
  if (!LoadsWhenUnfocused()) {
    GameApp* app = GameApp::Instance();
    WindowHandler* handler = app ? app->GetHandler() : nullptr;
    if (handler && !handler->IsActive()) return true;
  }
  switch (stage_) {
    case 1:
      if (TickSplash(frameDelta)) Advance();
      break;
    case 2:
      if (TickUnits(frameDelta)) Advance();
      break;
    case 3:
      if (TickStage3(frameDelta)) Advance();
      break;
    case 4:
      if (TickStage4(frameDelta)) Advance();
      break;
    case 6: Advance(); break;
    default: break;
  }
  // The worker may be filling the registries the panels draw from.
  std::unique_lock<std::recursive_mutex> guard = LockForFrame();
  // The stage work above is done before the lock is tried, so loading moves on even when the
  // panels miss a frame.
  if (!guard.owns_lock()) return true;
  if (progressBar_) progressBar_->SetProgress(progress_.load());
  return UIState::Tick(frameDelta);
}

void LoadingState::EnterStage1() {
  // A loader left from before goes first; the splash sprites are then loaded ahead of the pages.
  bootLoader_.reset();
  ui::SpriteSet::Instance().lazyLoading = LazySpriteImages();
  ui::SpriteSet::Instance().Load(kSplashSprites, true);
  bootLoader_ = std::make_unique<BootLoader>(SplashSkippable());
  bootLoader_->LoadPages(kPagesFile);
  if (SplashOverLoadingPanel())
    bootLoader_->SetPreRenderCallback([](void* self) { static_cast<LoadingState*>(self)->RenderUIOnly(); }, this);
}

bool LoadingState::TickSplash(float /*dt*/) {
  if (!bootLoader_) return true;
  Graphics* g = Graphics::Instance();
  // A splash that needs the renderer is dropped at once when nothing can be drawn, rather than
  // waited for.
  if (!SplashNeedsRenderer() || (g && g->CanRender())) {
    bootLoader_->Update();
    if (!bootLoader_->finished) return false;
  }
  bootLoader_.reset();
  return true;
}

void LoadingState::EnterStage2() {
  // TickUnits steps the index before using it, so -1 makes unit 0 the first.
  unitIndex_ = -1;
  units_.clear();
  if (FadeInTime() > 0.0f) fade_.Start(FadeInTime());
  ui::UIManager& ui = ui::UIManager::Instance();
  if (loadingPanel_) {
    loadingPanel_->SetVisible(true);
    ui.BringToFront(loadingPanel_);
  }
  ui.SetInputEnabled(true);
  // Images then load on first use, on the main thread, which owns the
  // renderer; the worker only reads the sprite files.
  ui::SpriteSet::Instance().lazyLoading = LazySpriteImages();
  // The guards go up before any worker starts, since it writes to the log beside the main thread;
  // TickUnits lowers them after the last join.
  SetThreadGuards(true);
  ReadConfiguration(kConfigFile, UseBonusSprites());
  // The sprite lists the application gathered at start-up (an optional
  // archive's own, for one) load after the game's; a unit an earlier file
  // already holds is not loaded twice.
  for (const std::string& list : GameLinkHelper::Instance().spriteLists) {
    const size_t known = units_.size();
    ReadConfiguration(list, UseBonusSprites());
    // Walks backwards so that an erase does not shift entries still to be checked. With 3 known
    // units and new ones at 3 and 4, entry 4 is tested first. Only the units from earlier files
    // are compared, so a repeat inside one list stays.
    for (size_t i = units_.size(); i-- > known;)
      if (std::find(units_.begin(), units_.begin() + static_cast<std::ptrdiff_t>(known), units_[i]) !=
          units_.begin() + static_cast<std::ptrdiff_t>(known))
        units_.erase(units_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // An empty list is no failure: the first TickUnits finds nothing to do and ends the stage.
  if (units_.empty()) LOG(MSG_WARNING) << "No sprite files to load from infos/spritelist.lua!!";
}

void LoadingState::SetThreadGuards(bool on) {
  // Repeated calls do nothing, so StopLoading can lower the guards whether or not TickUnits
  // already has.
  if (threadGuards_ == on) return;
  threadGuards_ = on;
  util::Log::Instance().SetThreadSafe(on);
  input::Keyboard::Instance().SetLocking(on);
  input::Mouse::Instance().SetLocking(on);
}

// The order in which units are added is the order in which they load, sprites first. A script that
// cannot be read adds nothing and leaves only a warning.
void LoadingState::ReadConfiguration(const std::string& fileName, bool bonus) {
  script::LuaState* state = script::CreateLuaState(false);
  if (!state || !script::LoadScriptFile(state, fileName)) {
    if (state) script::CloseLuaState(state);
    LOG(MSG_WARNING) << "Error loading script " << fileName;
    return;
  }
  // Every unit passes AcceptUnit, which can keep a name or a whole kind out of the list.
  auto add = [this](const std::string& name, int32_t kind) {
    if (AcceptUnit(name, kind)) units_.push_back({name, kind});
  };
  std::vector<std::string> sprites;
  // Sprite files are kept once, whatever their case, and the first spelling wins. The other kinds
  // get no such check.
  auto addSprite = [&sprites](const std::string& name) {
    for (const std::string& known : sprites)
      if (SameName(known, name)) return;
    sprites.push_back(name);
  };
  // When asked for, takes sprites.lua from each direct subfolder of the working folder, ahead of
  // the listed sprites. A working folder that cannot be opened gives no entries instead of an
  // exception.
  if (script::ReadBool(script::GetGlobal(state, "Config"), "FindSprites", false)) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
      if (!entry.is_directory(error)) continue;
      const std::string path = entry.path().filename().string() + "/sprites.lua";
      if (std::filesystem::exists(path, error)) addSprite(path);
    }
  }
  for (const std::string& name : Strings(script::GetGlobal(state, "Sprites"))) addSprite(name);
  if (bonus)
    for (const std::string& name : Strings(script::GetGlobal(state, "SpritesCE"))) addSprite(name);
  for (const std::string& name : sprites) add(name, kUnitSprites);
  for (const std::string& name : Strings(script::GetGlobal(state, "Skins"))) add(name, kUnitSkin);
  // The name is empty because LoadUnit does not read it for this kind.
  if (script::ReadBool(script::GetGlobal(state, "Bipeds"), "LoadMegaPak", true)) add("", kUnitBipeds);
  for (const std::string& name : Strings(script::GetGlobal(state, "SpriteBin"))) add(name, kUnitSpriteBin);
  for (const std::string& name : Strings(script::GetGlobal(state, "Scripts"))) add(name, kUnitScripts);
  for (const std::string& name : Strings(script::GetGlobal(state, "Particles"))) add(name, kUnitParticles);
  const script::LuaObject masks = script::GetGlobal(state, "Masks");
  // LoadAll counts as true when it is absent, so the listed names are used only when the script
  // sets it to false. The softbody cache below follows the same rule.
  if (script::ReadBool(masks, "LoadAll", true)) add("_all", kUnitMasks);
  else
    for (const std::string& name : Strings(masks)) add(name, kUnitMasks);
  const script::LuaObject softbody = script::GetGlobal(state, "SoftbodyCache");
  if (script::ReadBool(softbody, "LoadAll", true)) add("_default", kUnitSoftbody);
  else
    for (const std::string& name : Strings(softbody)) add(name, kUnitSoftbody);
  script::CloseLuaState(state);
}

bool LoadingState::SplitScriptEntry(const std::string& entry, std::string& folder, std::string& extension) {
  folder.clear();
  extension.clear();
  const size_t open = entry.find('[');
  if (open != std::string::npos) {
    // Without a closing bracket, the rest of the entry is the extension.
    const size_t close = entry.find(']', open);
    folder = entry.substr(0, open);
    extension = entry.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  } else {
    const size_t slash = entry.find_last_of("/\\");
    if (slash == std::string::npos || slash == 0) return false;
    folder = entry.substr(0, slash);
    extension = entry.substr(slash + 1);
  }
  // One leading slash is removed from the folder. The loop after it strips dots and stars but
  // keeps the last character, so "*" alone stays "*".
  if (!folder.empty() && (folder.front() == '/' || folder.front() == '\\')) folder.erase(0, 1);
  while (extension.size() > 1 && (extension.front() == '.' || extension.front() == '*')) extension.erase(0, 1);
  return !folder.empty() && !extension.empty();
}

void LoadingState::LoadUnit(const Unit& unit) {
  {
    // Held for one unit only and released before the callback, so the main thread can draw between
    // two units.
    std::lock_guard<std::recursive_mutex> guard(RegistryLock());
    switch (unit.kind) {
      case kUnitSprites: ui::SpriteSet::Instance().Load(unit.name, true); break;
      case kUnitSkin: ui::UISkin::Load(ui::UISkin::Instance(), unit.name); break;
      case kUnitBipeds:
        // Called for their effect alone: the sets are made on first use, here under the lock.
        bones::BipedAnimSet::Instance();
        bones::VAnimSet::Instance();
        break;
      case kUnitSpriteBin: ui::SpriteSet::Instance().LoadBinary(unit.name); break;
      case kUnitScripts: {
        std::string folder, extension;
        if (SplitScriptEntry(unit.name, folder, extension)) {
          script::StateCache& cache = script::StateCache::Instance();
          cache.Enable();
          cache.PreloadFolder(folder, extension);
        } else {
          LOG(MSG_WARNING) << "Failed to load spritelist Scripts entry '" << unit.name << "' !!";
        }
        break;
      }
      case kUnitMasks:
        if (SameName(unit.name, "_all")) AlphaMaskCache::Instance().ScanMaskArchives();
        else AlphaMaskCache::Instance().AddMaskArchive(unit.name, unit.name);
        break;
      case kUnitSoftbody: vfx::SFXSoftbodyCache::LoadFile(unit.name); break;
      default: break;  // particles only count
    }
  }
  // Runs for every unit, even one whose entry was refused, so that the count still reaches its
  // end.
  hooks::RunLoadingCallback();
}

// Starts at most one unit per call and returns true only once the list is used up and the worker
// joined.
bool LoadingState::TickUnits(float dt) {
  if (FadeInTime() > 0.0f) fade_.Tick(dt);
  if (worker_.joinable()) {
    // Returning here keeps the frame going; the join below then waits only for a thread that has
    // finished its load.
    if (workerBusy_.load()) return false;
    worker_.join();
  }
  ++unitIndex_;
  if (unitIndex_ >= static_cast<int32_t>(units_.size())) {
    SetThreadGuards(false);
    return true;
  }
  // Copied, so the worker has its own unit and never reads the list.
  const Unit unit = units_[static_cast<size_t>(unitIndex_)];
  if (UseThreads()) {
    // Raised before the thread starts. Raised inside it, the next tick might still see false and
    // block in join for the whole load.
    workerBusy_.store(true);
    worker_ = std::thread([this, unit]() {
      LOG(MSG_COMMENT) << "new thread for " << unit.name;
      LoadUnit(unit);
      LOG(MSG_COMMENT) << "done thread for " << unit.name;
      workerBusy_.store(false);
    });
  } else {
    LoadUnit(unit);
  }
  return false;
}

void LoadingState::PumpCallback(void* state) {
  if (state) static_cast<LoadingState*>(state)->Pump();
}

void LoadingState::Pump() {
  // May run on either thread, which is why the count and the progress are atomic.
  unitsDone_.fetch_add(1);
  ShowProgress();
  // Only the main thread draws, and only where it is the one loading.
  if (std::this_thread::get_id() != mainThread_ || !loadingPanel_ || !PumpRenders()) return;
  const float now = util::Timer::GetTimeF();
  // Draws at most once every 0.1 seconds: after a draw at 5.00, a call at 5.06 returns and one at
  // 5.12 draws with 0.12 elapsed. A negative time means that nothing was drawn yet, and elapsed is
  // then 0.
  if (lastPumpRender_ >= 0.0f && now - lastPumpRender_ < 0.1f) return;
  const float elapsed = lastPumpRender_ < 0.0f ? 0.0f : now - lastPumpRender_;
  lastPumpRender_ = now;
  TheoraStream::TickVideoManager(elapsed);
  if (progressBar_) progressBar_->SetProgress(progress_.load());
  // Only the panel is ticked; the state's own Tick would run the stages again from inside a load.
  loadingPanel_->Tick(elapsed);
  Render();
}

void LoadingState::OnStageFive() {
  if (GameApp* app = GameApp::Instance()) app->ProcessAppWarnings();
  // This stage counts as one more loading unit.
  hooks::RunLoadingCallback();
}

void LoadingState::EnterStage6() {
  if (holdsLoadingFlag_) {
    hooks::SetLoadingPump(false);
    holdsLoadingFlag_ = false;
  }
  // The bar is filled whatever the count reached, so a wrong estimate does not leave it short.
  if (progressBar_) progressBar_->SetProgress(1.0f);
  progress_.store(1.0f);
  // Once per entry into the last stage, not on every tick spent there.
  if (completeLogged_ != entries_) {
    completeLogged_ = entries_;
    LOG(MSG_COMMENT) << "Loading complete, loading units: " << unitsDone_.load() << " / " << unitsExpected_;
  }
  // Set after the log line, which therefore shows the real count, such as 118 / 120.
  unitsDone_.store(unitsExpected_);
}

void LoadingState::StopLoading() {
  if (holdsLoadingFlag_) {
    hooks::SetLoadingPump(false);
    holdsLoadingFlag_ = false;
  }
  bootLoader_.reset();
  // There is no way to break off a unit, so this waits until the current one is loaded. The guards
  // come down only afterwards, because the worker logs until its end.
  if (worker_.joinable()) worker_.join();
  workerBusy_.store(false);
  SetThreadGuards(false);
}

bool LoadingState::Render() {
  // The boot loader exists only during the splash, before any worker starts, so this path needs no
  // lock.
  if (bootLoader_) {
    RenderSplash();
    return true;
  }
  std::unique_lock<std::recursive_mutex> guard = LockForFrame();
  // True, although nothing was drawn: false would report an unusable device.
  if (!guard.owns_lock()) return true;
  return UIState::Render();
}

void LoadingState::RenderSplash() {
  if (bootLoader_) bootLoader_->Render();
}

void LoadingState::RenderUIOnly() { ui::UIManager::Instance().Render({0.0f, 0.0f}, 1.0f); }

bool LoadingState::RenderScene() {
  if (stage_ == 2) RenderStage2BelowUI();
  else if (stage_ == 4) RenderStage4BelowUI();
  return true;
}

bool LoadingState::RenderOverlay() {
  if (stage_ == 2 && FadeInTime() > 0.0f && !fade_.IsExpired()) {
    Graphics* g = Graphics::Instance();
    if (!g) return true;
    // Covers the screen with black that thins out as the timer runs: at progress 0.25 the alpha is
    // 0.75, which gives 191 and the colour 0xBF000000.
    const float alpha = 1.0f - fade_.GetProgress();
    ScreenVertex* v = Graphics::GetScratchVertices();
    g->SetTexture(0, nullptr);
    BuildScreenQuad({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f},
                    static_cast<uint32_t>(alpha * 255.0f) << 24, v);
    g->DrawArray(v, 6, Graphics::kTriangleList);
  }
  return true;
}

}  // namespace gameflow
