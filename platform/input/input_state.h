#pragma once
// Live keyboard modifiers and the clipboard, read from the system at the
// moment of the call rather than from the input hubs' records.

#include <string>

namespace platform {

bool IsCtrlDown();
bool IsShiftDown();
bool IsAltDown();

// UTF-8 text on the system clipboard; false when there is none or the
// clipboard cannot be reached (no video subsystem).
bool GetClipboardText(std::string& utf8);
bool SetClipboardText(const std::string& utf8);

}  // namespace platform
