#pragma once
// Opening a web address in the user's browser. Only http:// and https://
// addresses are opened, handed as one argument to xdg-open without a shell,
// so an address from data can never run or open anything else.

#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class UrlResult {
  kOpened,   // the browser launcher was started
  kRefused,  // not a plain web address
  kFailed,   // the launcher could not be started
};

// True for an http:// or https:// address (scheme in any case) with a host,
// at most 2048 bytes, without blanks, control characters, quotes or
// backslashes.
bool IsOpenableUrl(const std::string& address);

UrlResult OpenUrl(const std::string& address);

// Tests replace the launcher; it gets the program name and its arguments
// and answers whether it started. Null restores the real one.
using UrlLauncher = std::function<bool(const std::vector<std::string>& argv)>;
void SetUrlLauncherForTest(UrlLauncher launcher);

}  // namespace platform
