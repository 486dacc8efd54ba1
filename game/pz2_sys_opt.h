#pragma once
// The game's policy object over the framework's. Its registrations of the
// game's kinds come with the game's content; for now it turns the renderer's
// multithreaded device creation on and runs the framework's stages.

#include "hom/core/hom_sys_opt.h"

class PZ2SysOpt : public hom::HOMSysOpt {
 public:
  PZ2SysOpt();

  void Init() override;
  void RegisterContent() override;
  void Shutdown() override;
};
