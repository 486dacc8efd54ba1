// The policy object's stages as the application shell sees them: the script
// cache, the developer script reload, the background loader thread and the
// framework's console handler.

#include <gtest/gtest.h>

#include "app/auto_reload.h"
#include "app/console.h"
#include "app/debug_menu.h"
#include "core/state_cache.h"
#include "game/pz2_sys_opt.h"
#include "res/background_loader.h"

namespace {

// A policy of the framework's with the developer switches on.
class DeveloperPolicy : public hom::HOMSysOpt {
 public:
  bool UseScriptCache() override { return true; }
  bool ShowsDevMenu() override { return true; }
  int32_t GetReloadScriptsKey() override { return 0x4B; }  // K
};

bool HasHandlerOf(const void* owner) {
  for (const auto& h : console::Console::Instance().GetCommandHandlers())
    if (h.owner == owner) return true;
  return false;
}

TEST(PolicyStages, TheGamesPolicyRunsTheLoaderAndTheConsoleCommandsFromRegistrationToShutDown) {
  vfs::BackgroundLoader& loader = vfs::BackgroundLoader::Instance();
  ASSERT_FALSE(loader.IsStarted());
  auto* policy = new PZ2SysOpt;
  EXPECT_EQ(hom::HOMSysOpt::Instance(), policy);
  policy->Init();
  EXPECT_EQ(policy->GetStage(), hom::HOMSysOpt::kInitialised);
  EXPECT_FALSE(loader.IsStarted());

  policy->RegisterContent();
  EXPECT_EQ(policy->GetStage(), hom::HOMSysOpt::kContentRegistered);
  EXPECT_TRUE(loader.IsStarted());
  EXPECT_TRUE(HasHandlerOf(static_cast<hom::HOMConsole*>(policy)));
  // The framework's handler sees lines and leaves them to Lua.
  console::Console::Instance().Execute("x = 1");

  // The developer reload is on a Ctrl+Alt key; the menu entry waits for a
  // policy that shows the developer menu.
  const AutoReload::ReloadData* binding = AutoReload::Instance().FindBinding(0x52);
  ASSERT_NE(binding, nullptr);
  EXPECT_NE(binding->callback, nullptr);
  EXPECT_EQ(dd::DebugMenu::Instance().FindEntry("Reload scripts", "System"), nullptr);

  // No pre-shut-down ran (no application): the shut-down stops the loader.
  policy->Shutdown();
  EXPECT_EQ(policy->GetStage(), hom::HOMSysOpt::kShutdown);
  EXPECT_FALSE(loader.IsStarted());
  EXPECT_FALSE(HasHandlerOf(static_cast<hom::HOMConsole*>(policy)));
  delete policy;
  EXPECT_EQ(hom::HOMSysOpt::Instance(), nullptr);
}

TEST(PolicyStages, DeveloperSwitchesTurnOnTheScriptCacheAndTheReloadEntry) {
  script::StateCache& cache = script::StateCache::Instance();
  const bool wasEnabled = cache.IsEnabled();
  DeveloperPolicy policy;
  policy.Init();
  EXPECT_TRUE(cache.IsEnabled());
  policy.RegisterContent();
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  const dd::DebugMenu::Entry* entry = menu.FindEntry("Reload scripts", "System");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->order, hom::HOMSysOpt::kReloadScriptsOrder);
  EXPECT_FALSE(entry->closeAfterAction);
  ASSERT_NE(entry->action, nullptr);
  entry->action(entry->userData, entry->argument);
  EXPECT_NE(AutoReload::Instance().FindBinding(0x4B), nullptr);
  EXPECT_FALSE(vfs::BackgroundLoader::Instance().IsStarted()) << "the framework reads no rooms ahead by default";
  menu.RemoveEntry("Reload scripts", "System");
  policy.Shutdown();
  if (!wasEnabled) cache.ClearAndDisable();
}

}  // namespace
