// The pz2 program: the developer options, then the game's own entry.

#include <cstdio>
#include <string>
#include <vector>

#include "game/app/pz2_entry.h"
#include "game/app/pz2_handler.h"

// Help and version return before the data folder is entered, so neither needs the game's data.
// Usage goes to stdout on request and to stderr after bad arguments; otherwise the result of
// RunGame becomes the exit code.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  DevOptions dev;
  std::string commandLine;
  std::string error;
  if (!ParseProgramArguments(args, dev, commandLine, error)) {
    std::fprintf(stderr, "pz2: %s\n%s", error.c_str(), ProgramUsage());
    return kExitBadArguments;
  }
  if (dev.help) {
    std::fputs(ProgramUsage(), stdout);
    return kExitOk;
  }
  if (dev.version) {
    std::printf("pz2 %s (%s)\n", kProgramVersion, kProductText);
    return kExitOk;
  }
  if (!EnterDataFolder(dev, error)) {
    std::fprintf(stderr, "pz2: %s\n", error.c_str());
    return kExitNoGameData;
  }
  return RunGame(commandLine, dev);
}
