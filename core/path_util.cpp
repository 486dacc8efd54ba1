#include "core/path_util.h"

#include "core/string_util.h"

namespace util {

namespace {

constexpr std::string_view kSeparators = "/\\";
constexpr size_t npos = std::string_view::npos;

// Position of the "." that starts the extension: the last one after the
// last separator, so a dotted folder such as ".local" is never taken for one.
size_t ExtensionDot(std::string_view path) {
  const size_t dot = path.rfind('.');
  if (dot == npos) return npos;
  const size_t sep = path.find_last_of(kSeparators);
  return (sep != npos && sep > dot) ? npos : dot;
}

}  // namespace

std::string MakePath(std::string_view name, std::string_view folder, std::string_view extension) {
  if (name.empty()) return {};
  std::string result;
  if (name.find('/') == npos && !folder.empty()) {
    // Folders are given with their final "/", as "ui/"; a bare one gets it.
    result = folder;
    if (folder.find('/') == npos) result += '/';
  }
  result += name;
  if (name.find('.') == npos && !extension.empty()) {
    if (extension.find('.') == npos) result += '.';
    result += extension;
  }
  return result;
}

std::string GetExtensionLower(std::string_view path) {
  const size_t dot = ExtensionDot(path);
  if (dot == npos) return {};
  return ToLower(path.substr(dot + 1, 3));
}

std::string StripExtensionLower(std::string_view path) {
  const size_t dot = ExtensionDot(path);
  if (dot == npos) return {};
  return ToLower(path.substr(0, dot));
}

std::string StripExtension(std::string_view path) {
  const size_t dot = ExtensionDot(path);
  return std::string(dot == npos ? path : path.substr(0, dot));
}

std::string GetFileTitle(std::string_view path) {
  const size_t sep = path.find_last_of(kSeparators);
  const size_t begin = (sep == npos) ? 0 : sep + 1;
  const size_t dot = ExtensionDot(path);
  return std::string(path.substr(begin, (dot == npos ? path.size() : dot) - begin));
}

std::string GetDirectory(std::string_view path) {
  const size_t sep = path.find_last_of(kSeparators);
  if (sep == npos) return "./";
  return std::string(path.substr(0, sep));
}

std::string GetFileName(std::string_view path) {
  const size_t sep = path.find_last_of(kSeparators);
  return std::string(sep == npos ? path : path.substr(sep + 1));
}

std::string GetLastDirAndFileName(std::string_view path) {
  // A bare file name has no folder to keep; "./" would make it "/name".
  if (path.find_first_of(kSeparators) == npos) return std::string(path);
  std::string dir = GetDirectory(path);
  const size_t sep = dir.find_last_of(kSeparators);
  if (sep != npos && sep > 0) dir.erase(0, sep + 1);
  return dir + "/" + GetFileName(path);
}

}  // namespace util
