#pragma once
// The game set up for a bench as the game sets itself up: the framework's
// composition root, the game's policy through its registration, and a store
// in a folder of its own with a player's profile, the tutorial's questions
// left out; let go in the reverse order, the folder last. The benches that
// time the game's own states (rooms, minigames, memory) start from it.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "bench/renderer_bench.h"
#include "bench/sample_rooms.h"
#include "core/data_files.h"
#include "game/app/pz2_game_rms.h"
#include "game/app/pz2_sys_opt.h"
#include "game/states/pz2_game_state.h"
#include "game/ui/pz2_game_ui.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/root/hom_framework.h"
#include "res/resman.h"
#include "ui/ui_manager.h"

namespace bench {

// The renderer the game's benches draw through, over the sample game's
// data, its log written as it goes; null, with the reason on stderr, when
// it cannot open.
inline Dx9Graphics* OpenGameRenderer() {
  if (!StartVideo() || !EnterSampleData()) return nullptr;
  util::Log::Instance().SetHoldUntilOpen(false);
  std::string why;
  Dx9Graphics* g = OpenRenderer(why);
  if (!g) std::fprintf(stderr, "renderer: %s\n", why.c_str());
  return g;
}

// Lets go of what OpenGameRenderer opened, once the game has gone.
inline void CloseGameRenderer() {
  res::ResMan::Instance().Clear();
  Graphics::Destroy();
  Graphics::SetHost(nullptr);
  util::SetDataFiles(nullptr);
  SDL_Quit();
}

class BenchGame {
 public:
  // name tells the bench's folder from another's; beforeStore runs once the
  // content is registered and before the store is read (the read-ahead's
  // settings).
  explicit BenchGame(const std::string& name, const std::function<void()>& beforeStore = {})
      : folder_(std::filesystem::temp_directory_path() / ("pz2_bench_" + name + "_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder_);
    framework_ = std::make_unique<hom::HOMFramework>();
    policy_ = std::make_unique<PZ2SysOpt>();
    policy_->Init();
    policy_->RegisterContent();
    if (beforeStore) beforeStore();
    store_ = std::make_unique<PZ2GameRMS>(folder_.string() + "/", "bench");
    store_->Load();
    store_->AddProfile("Bench", "english", "");
    pz2::PZ2GameState::SetOffersTutorial(false);
  }
  ~BenchGame() {
    Stop();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  // Lets go of the game, once its states have gone: the interface outlives
  // them, so it lets go of its widgets, and a next start loads them anew.
  void Stop() {
    if (!policy_) return;
    pz2::PZ2GameUI::Forget();
    ui::UIManager::Instance().DeleteAllPanels();
    HOMPopupManager::Destroy();
    hom::HOMRoomCache::Instance().DeleteFreeRooms();
    policy_->Shutdown();
    policy_.reset();
    store_.reset();
    framework_.reset();
  }

  PZ2GameRMS& Store() { return *store_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<hom::HOMFramework> framework_;
  std::unique_ptr<PZ2SysOpt> policy_;
  std::unique_ptr<PZ2GameRMS> store_;
};

}  // namespace bench
