#pragma once
// Plugs the virtual file system in as the road by which the core's loaders
// (scripts, localised text tables, constants, the name filter) read data.
// The program calls InstallDataFiles at start-up, before anything loads.

namespace vfs {

void InstallDataFiles();
// Back to the core's disk reader of the working directory.
void UninstallDataFiles();

}  // namespace vfs
