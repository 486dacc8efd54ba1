#pragma once
// The framework's console commands: one handler in the engine console that
// sees every line before Lua does. Minimal stand-in: the handler is
// registered and removed, and consumes no line; the framework's developer
// commands fill it in.

#include <string>

namespace hom {

class HOMConsole {
 public:
  HOMConsole() = default;
  virtual ~HOMConsole();
  HOMConsole(const HOMConsole&) = delete;
  HOMConsole& operator=(const HOMConsole&) = delete;

  // Registers the handler with the engine console.
  virtual void Init();
  // Removes it.
  virtual void Shutdown();
  // A line the console runs; true when it was one of the framework's
  // commands (Lua then never sees it).
  virtual bool OnCommand(const std::string& line);

  bool IsRegistered() const { return registered_; }

 private:
  static bool Handle(const std::string& line, void* self);
  bool registered_ = false;
};

}  // namespace hom
