#pragma once
// Where the animation packs ("anim/mega.pak", "vanim/mega.pak") live and
// whether one is still current. The game keeps them in the user's cache
// folder (its program folder may be read-only); tools and tests, which set
// no folder, keep them under the working folder. A pack is written with a
// stamp of its sources beside it ("<pack>.sources": their names, sizes and
// a hash of their bytes): a pack whose sources changed since is built again.

#include <string>
#include <vector>

namespace bones {

// The folder packs are kept under (with or without a trailing separator);
// empty: the working folder.
void SetPackFolder(const std::string& folder);
// The place of a pack given by its path under the pack folder.
std::string PackPath(const std::string& relative);

// The stamp of the source files, read through the file system in the order
// given.
std::string SourceStamp(const std::vector<std::string>& paths);
// The pack's stamp file holds the stamp; a pack without a stamp file (made
// before stamps were kept) is taken as current.
bool PackIsCurrent(const std::string& packPath, const std::string& stamp);
// Writes the stamp beside the pack; false when it cannot.
bool WritePackStamp(const std::string& packPath, const std::string& stamp);

}  // namespace bones
