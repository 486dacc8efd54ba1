#pragma once
// Every design table of the framework, for the places that want them all:
// the loading screen, which reads them before play so that no room waits
// for a file, and the cross-reference check.

namespace hom {

// The framework's tables, one file each.
constexpr int kDesignTableCount = 55;

// Builds every table not built yet (each reads its file once, advancing the
// loading screen once when the file runs).
void LoadDesignTables();

}  // namespace hom
