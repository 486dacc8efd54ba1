/*
 * Turns the text of a file dialog into a path with "/" separators, creates a folder before a save,
 * and finds the spelling the disk uses for a folder. The three jobs are independent and share no
 * state; only the path clean-up calls the extension rule. File system errors land in error codes,
 * and the results are plain strings or a bool. A refused answer comes back as an empty string.
 */
#include "app/file_dialog_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "base/log.h"

namespace app {

namespace {

constexpr size_t kMaxPath = 255;
// Entries looked at per folder part: a huge folder never stalls the dialog.
constexpr size_t kMaxEntriesPerPart = 4096;

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  // The size test must come first: this form of std::equal reads as many characters from b as a
  // holds.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values, which a plain char may hold, hence the
           // casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string DialogExtension(const std::string& defaultExtension) {
  std::string ext = defaultExtension;
  if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
  if (ext == "Title" || ext.find_first_of("*,? ") != std::string::npos) return {};
  return ext;
}

std::string NormaliseDialogPath(const std::string& answer, const std::string& defaultExtension,
                                const std::string& dataRoot) {
  std::string path = answer;
  std::replace(path.begin(), path.end(), '\\', '/');
  while (!path.empty() && (path.back() == ' ' || path.back() == '/')) path.pop_back();
  if (path.empty()) return {};
  const std::string ext = DialogExtension(defaultExtension);
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the last part is searched for a dot: with "png", "a.b/save" becomes "a.b/save.png", while
  // "save.v2" stays as typed.
  if (!ext.empty() && name.find('.') == std::string::npos) path += "." + ext;
  if (path.size() > kMaxPath) {
    LOG(MSG_WARNING) << "File dialog: the path " << path.substr(0, 40) << "... is longer than " << kMaxPath
                     << " characters and is refused";
    return {};
  }
  // A path inside the data folder comes back relative to it.
  std::error_code error;
  const std::filesystem::path root =
      std::filesystem::weakly_canonical(dataRoot.empty() ? std::filesystem::current_path(error) : std::filesystem::path(dataRoot), error);
  // weakly_canonical accepts a file that does not exist yet, and both sides go through it so that
  // links and ".." cannot make them differ.
  const std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
  if (!error && !root.empty()) {
    const std::filesystem::path relative = full.lexically_relative(root);
    // With root /data, /data/maps/a.txt gives "maps/a.txt"; /other/a.txt gives "../other/a.txt",
    // so the typed path is returned instead.
    if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
  }
  return path;
}

bool MakeFolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) return true;
  std::error_code failed;
  if (!std::filesystem::is_directory(folder, failed)) std::filesystem::create_directories(folder, failed);
  // The folder's presence decides, not the result of the creation, so one that appeared meanwhile
  // counts as success.
  if (std::filesystem::is_directory(folder, failed)) return true;
  LOG(MSG_ERROR) << "Cannot make the folder of " << path;
  return false;
}

std::string ResolveFolderCase(const std::string& folder, const std::string& dataRoot) {
  if (folder.empty() || folder == ".") return folder;
  std::string path = folder;
  std::replace(path.begin(), path.end(), '\\', '/');
  std::error_code error;
  const std::filesystem::path root = dataRoot.empty() ? std::filesystem::path(".") : std::filesystem::path(dataRoot);
  const bool absolute = path.front() == '/';
  std::filesystem::path onDisk = absolute ? std::filesystem::path("/") : std::filesystem::path();
  std::string out = absolute ? "/" : "";
  size_t start = absolute ? 1 : 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // One past the end stops the loop after the last part; a trailing "/" gives one more, empty
    // part, which is skipped.
    start = slash == std::string::npos ? path.size() + 1 : slash + 1;
    if (part.empty()) continue;
    std::string found = part;
    // onDisk holds the parts already corrected, so for "Puzzle/Art" the second search looks inside
    // "puzzle".
    const std::filesystem::path here = absolute ? onDisk : root / onDisk;
    if (part != "." && part != ".." && !std::filesystem::exists(here / part, error)) {
      size_t seen = 0;
      for (std::filesystem::directory_iterator it(here, error), end; !error && it != end && seen < kMaxEntriesPerPart;
           it.increment(error), ++seen) {
        const std::string name = it->path().filename().string();
        if (SameIgnoringCase(name, part)) {
          found = name;
          break;
        }
      }
      error.clear();
    }
    onDisk /= found;
    if (!out.empty() && out.back() != '/') out += '/';
    out += found;
  }
  return out;
}

}  // namespace app
