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
  // Write the last frame drawn to this file before stopping: a PNG for a
  // ".png" name, a JPEG for ".jpg" or ".jpeg"; other names are refused.
  std::string screenshot;
  // Keep the start-up and shut-down lines (MSG_INIT, MSG_LOAD, MSG_COMMENT)
  // that the game otherwise leaves out of its log.
  bool verbose = false;
  // Print the usage or the version and end, without starting the game.
  bool help = false;
  bool version = false;
  // Leave out the splash pages (tests that look at the loading frame).
  bool noSplash = false;
  // Stop once the named state has drawn its first frame, printing the time
  // since the start ("--until-state NAME"; the start-up bench). A name that
  // is none of the game's states once they are all registered ends the run
  // with kExitBadArguments.
  std::string untilState;
  // Hold this interaction lock class (0 to 7) from the main menu's first
  // frame on and say at the end whether the UI took input before and while
  // it was held ("--hold-lock CLASS"; a developer check of the locks). -1:
  // none.
  int32_t holdLock = -1;
  // The window size "-size W H" asks for (the last one given); 0 without.
  int32_t sizeWidth = 0;
  int32_t sizeHeight = 0;
};

// Exit codes; the README lists them.
enum ExitCode : int {
  kExitOk = 0,
  kExitNoWindow = 1,
  kExitStartFailed = 2,
  kExitNoGameData = 3,
  kExitAlreadyRunning = 4,
  kExitScreenshotFailed = 5,
  kExitSaveFailed = 6,
  kExitBadArguments = 64,
};

// The program's version as --version prints it.
inline constexpr const char* kProgramVersion = "1.0";

// The usage lines, ending with a line break.
const char* ProgramUsage();

// Takes the developer options out of the arguments (argument 0 is the
// program) and turns the game's own option ("-size W H", also written
// --size or /size in any case) into the game's command-line text. False,
// with the reason in error, for an option that is unknown or lacks a usable
// value. --help, -h and --version end the reading at once.
bool ParseProgramArguments(const std::vector<std::string>& args, DevOptions& dev, std::string& commandLine,
                           std::string& error);

// Finds the game's data beside the program, wherever it was started from:
// the current folder becomes the program's folder (a relative screenshot
// path is made absolute first). False, with the reason in error, when that
// folder holds no game data: neither a readable "data.arc" nor loose data
// files.
bool EnterDataFolder(DevOptions& dev, std::string& error);

// Runs the game from the data folder; the process's exit code. A failure
// the log alone would hide also gets one line on stderr.
int RunGame(const std::string& commandLine, const DevOptions& dev);
