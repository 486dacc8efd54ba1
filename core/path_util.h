#pragma once
// Pure string functions on paths; both "/" and "\" separate folders.

#include <string>
#include <string_view>

namespace util {

// Completes a resource name: a name without "/" gets the folder in front
// (with a "/" between when the folder holds none), a name without "." gets
// the extension (with a "." in front when it holds none). An empty name
// stays empty; an empty folder or extension adds nothing.
std::string MakePath(std::string_view name, std::string_view folder, std::string_view extension);

// Up to 3 characters after the last "." of the file name, lower-cased; ""
// when the file name has no ".".
std::string GetExtensionLower(std::string_view path);
// The path before the last "." of its file name, lower-cased; "" when the
// file name has no ".".
std::string StripExtensionLower(std::string_view path);
// The path without the extension of its file name, case kept; the whole path
// when the file name has no ".". For paths on disk, where case matters.
std::string StripExtension(std::string_view path);
// The file name without its extension.
std::string GetFileTitle(std::string_view path);
// Everything before the last separator; "./" when there is none.
std::string GetDirectory(std::string_view path);
// Everything after the last separator; the whole path when there is none.
std::string GetFileName(std::string_view path);
// The last folder, "/" and the file name: ⟨a/b/c.ogg⟩ gives ⟨b/c.ogg⟩.
std::string GetLastDirAndFileName(std::string_view path);

}  // namespace util
