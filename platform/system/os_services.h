#pragma once
// Small services of the operating system: the user's language, error texts,
// message boxes and keeping the display awake.

#include <cstdint>
#include <string>

namespace platform {

class Window;

// The user's interface language as its two-letter code ("de", "en", ...),
// taken from LC_ALL, then LC_MESSAGES, then LANG (the first one set);
// empty when none names a language ("C" and "POSIX" name none).
std::string UserLanguageCode();

// The system's text for an error number; empty when it has none.
std::string SystemErrorText(int code);

// Shows a box with an OK button when the window exists and can be seen by a
// person, owned by it or standing alone; waits for the button. False when
// nothing was shown (no window, or a display that shows nothing): the
// caller logs the text instead.
bool ShowMessageBox(const std::string& captionUtf8, const std::string& textUtf8, const Window* window,
                    bool ownedByWindow);

// The processors this process may run on (its affinity, as "taskset"
// sets it); at least 1.
unsigned UsableProcessorCount();

// Bit 0: keep the display on. Bit 1 (a zero-distance pointer move on other
// systems) has no meaning here.
void KeepAwake(uint32_t flags);

}  // namespace platform
