#include "hom/core/hom_console.h"

#include "app/console.h"

namespace hom {

HOMConsole::~HOMConsole() {
  // A console line must never reach a handler that is gone.
  if (registered_) Shutdown();
}

void HOMConsole::Init() {
  console::Console::Instance().AddCommandHandler(this, &HOMConsole::Handle, this);
  registered_ = true;
}

void HOMConsole::Shutdown() {
  console::Console::Instance().RemoveCommandHandler(this);
  registered_ = false;
}

bool HOMConsole::OnCommand(const std::string& /*line*/) { return false; }

bool HOMConsole::Handle(const std::string& line, void* self) {
  return self && static_cast<HOMConsole*>(self)->OnCommand(line);
}

}  // namespace hom
