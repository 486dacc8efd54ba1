#pragma once
// How a dialog turns what the player typed or chose into the path it hands
// back: the default extension added to a name without one, a name over 255
// characters refused, a folder taken relative to the data folder (the
// working directory), and a path inside the data folder handed back
// relative to it with "/" separators.

#include <string>

namespace app {

// The extension a request's default extension stands for: a leading "."
// dropped; a filter list ("*.ogg, *.wav, *.mp3"), "Title" or nothing mean
// none (empty).
std::string DialogExtension(const std::string& defaultExtension);

// The path for the answer typed in the folder, or empty when refused or
// empty. dataRoot is the data folder ("" for the working directory).
std::string NormaliseDialogPath(const std::string& answer, const std::string& defaultExtension,
                                const std::string& dataRoot = {});

// Makes the folder of a path a save dialog gave when it is not there yet,
// so that a file saved into a new folder is not lost without a word. False
// (with a log line naming the path) when the folder cannot be made.
bool MakeFolderOf(const std::string& path);

// The folder as the disk spells it: the callers name their folders as a
// case-blind file system takes them ("Puzzle" for "puzzle"), so each part
// that does not exist as written is matched without regard to case among
// the entries of the part before it (relative to dataRoot, "" for the
// working directory). A part found in no case stays as written.
std::string ResolveFolderCase(const std::string& folder, const std::string& dataRoot = {});

}  // namespace app
