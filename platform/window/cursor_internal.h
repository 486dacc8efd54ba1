#pragma once
// Between the window and the cursors of this folder only.

namespace platform {

// SDL frees every cursor when its video subsystem stops: the handles given
// out are emptied first, so they stay safe to set and destroy.
void ForgetCursorsBeforeVideoQuit();

}  // namespace platform
