#pragma once
// Where per-user data lives.

#include <string>

namespace platform {

// The root of per-user data: $XDG_DATA_HOME when it is an absolute path,
// else $HOME/.local/share, else the user database's home + "/.local/share".
// Without a trailing separator; empty when none can be found.
std::string UserDataFolder();
// Tests point the root elsewhere; an empty path removes the override.
void SetUserDataFolderOverride(const std::string& path);

// The root of per-user caches: $XDG_CACHE_HOME when it is an absolute path,
// else the home folder + "/.cache". Without a trailing separator; empty
// when none can be found.
std::string UserCacheFolder();

// The folder of the running program's file, links resolved, without a
// trailing separator; empty when the system does not say.
std::string ExecutableFolder();

}  // namespace platform
