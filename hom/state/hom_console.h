#pragma once
// hom::HOMConsole: the framework's developer commands in the engine console.
// A line that begins with ":" names one of them ("room", "item", "debug",
// ...) and hands it the rest of the line; the engine console sees such a
// line before Lua does. Most commands change the game as a cheat would and
// run only while cheats are allowed; "debug" and "notify" always run. The
// game's policy object carries one and installs it with the console.

#include <cstdint>
#include <string>

#include "core/named_set.h"

class HOMGameState;

namespace hom {

class HOMRoom;

class HOMConsole {
 public:
  using Callback = void (*)(const std::string& argument, void* user);
  struct ConsoleCmdInfo {
    Callback callback = nullptr;
    void* user = nullptr;
    bool needsCheats = true;
  };

  // Registers the fifteen commands.
  HOMConsole();
  virtual ~HOMConsole();
  HOMConsole(const HOMConsole&) = delete;
  HOMConsole& operator=(const HOMConsole&) = delete;

  // Adds or updates the command; without a callback it is removed.
  void Register(const std::string& name, Callback callback, void* user, bool needsCheats);
  const ConsoleCmdInfo* FindCommand(const std::string& name) const { return commands_.Find(name); }
  int32_t GetCommandCount() const { return commands_.Count(); }
  const char* GetCommandNameAt(int32_t index) const { return commands_.GetNameAt(index); }

  // Installs HandleLine with the engine console, and removes it.
  virtual void Init();
  virtual void Shutdown();
  // True when the line was one of these commands (also when cheats kept it
  // from running).
  virtual bool HandleLine(const std::string& line);

  bool IsRegistered() const { return registered_; }

  // ":item name[count]": the name and the count (at least 1).
  static void SplitItemArgument(const std::string& argument, std::string& name, int32_t& count);
  // ":music name,sting": the music and its sting (empty when none).
  static void SplitMusicArgument(const std::string& argument, std::string& music, std::string& sting);

 protected:
  // The in-game state that is the game flow's current state, and its room.
  static HOMGameState* CurrentGameState();
  static HOMRoom* CurrentRoom();
  // Gives the player count of the item; false when there is no inventory
  // to take it.
  virtual bool GiveItem(const std::string& name, int32_t count);

 private:
  static bool Handle(const std::string& line, void* self);

  num::NamedSet<ConsoleCmdInfo*> commands_{true, true, false};
  bool registered_ = false;
};

}  // namespace hom
