#pragma once
// The program entry of the game: the log outputs, the window handler, the
// save folder and the log file in it, the command line, the policy object,
// the application, the window, the start, the frame loop and the ordered
// shut-down.

#include <cstdint>
#include <string>
#include <vector>

// Developer options of the program; the rest of the command line is the
// game's own ("-size w h").
struct DevOptions {
  // Stop after this many frames; 0 runs until the window closes.
  int32_t frames = 0;
  // Write the last frame drawn to this file as a JPEG before stopping.
  std::string screenshot;
  // Keep the start-up and shut-down lines (MSG_INIT, MSG_LOAD, MSG_COMMENT)
  // that the game otherwise leaves out of its log.
  bool verbose = false;
};

// Exit codes.
enum ExitCode : int {
  kExitOk = 0,
  kExitNoWindow = 1,
  kExitStartFailed = 2,
  kExitBadArguments = 64,
};

// Takes the developer options out of the arguments (argument 0 is the
// program) and joins the rest into the game's command-line text. False, with
// the reason in error, for a developer option without a usable value.
bool ParseProgramArguments(const std::vector<std::string>& args, DevOptions& dev, std::string& commandLine,
                           std::string& error);

// Runs the game; the process's exit code.
int RunGame(const std::string& commandLine, const DevOptions& dev);
