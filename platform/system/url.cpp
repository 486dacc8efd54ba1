#include "platform/system/url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

extern char** environ;

namespace platform {

namespace {

UrlLauncher g_launcher;

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Starts the program found on the search path with the arguments as they
// are; no shell sees them. The child is waited for on a thread of its own so
// it never lingers as a zombie.
bool SpawnDetached(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace

bool IsOpenableUrl(const std::string& address) {
  constexpr size_t kLongest = 2048;
  if (address.empty() || address.size() > kLongest) return false;
  size_t hostStart = 0;
  if (StartsWithNoCase(address, "http://")) hostStart = 7;
  else if (StartsWithNoCase(address, "https://")) hostStart = 8;
  else return false;
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
  // A host must follow the scheme.
  if (hostStart >= address.size()) return false;
  const char first = address[hostStart];
  return first != '/' && first != '?' && first != '#' && first != ':' && first != '@';
}

UrlResult OpenUrl(const std::string& address) {
  if (!IsOpenableUrl(address)) return UrlResult::kRefused;
  const std::vector<std::string> argv = {"xdg-open", address};
  const bool started = g_launcher ? g_launcher(argv) : SpawnDetached(argv);
  return started ? UrlResult::kOpened : UrlResult::kFailed;
}

void SetUrlLauncherForTest(UrlLauncher launcher) { g_launcher = std::move(launcher); }

}  // namespace platform
