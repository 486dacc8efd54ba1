// The pz2 program: the developer options, then the game's own entry.

#include <cstdio>
#include <string>
#include <vector>

#include "game/pz2_entry.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  DevOptions dev;
  std::string commandLine;
  std::string error;
  if (!ParseProgramArguments(args, dev, commandLine, error)) {
    std::fprintf(stderr, "pz2: %s\nusage: pz2 [-size W H] [--frames N] [--screenshot FILE.jpg] [--verbose]\n",
                 error.c_str());
    return kExitBadArguments;
  }
  return RunGame(commandLine, dev);
}
