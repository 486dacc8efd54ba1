#pragma once
// Error checks after GL calls: with checking on, every pending GL error is
// logged with what was being done; with it off they cost nothing.

namespace platform::gfx::gl {

void SetErrorChecks(bool on);
bool ErrorChecksOn();
// Logs and clears pending errors; true when there were none (always true
// with checking off).
bool CheckErrors(const char* what);
// Clears pending errors whatever the switch says; true when there were none.
bool DrainErrors();
const char* ErrorName(unsigned error);

}  // namespace platform::gfx::gl
