#include "app/file_dialog_path.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/log.h"

namespace app {

namespace {

constexpr size_t kMaxPath = 255;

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
  const std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
  if (!error && !root.empty()) {
    const std::filesystem::path relative = full.lexically_relative(root);
    if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
  }
  return path;
}

bool MakeFolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) return true;
  std::error_code failed;
  if (!std::filesystem::is_directory(folder, failed)) std::filesystem::create_directories(folder, failed);
  if (std::filesystem::is_directory(folder, failed)) return true;
  LOG(MSG_ERROR) << "Cannot make the folder of " << path;
  return false;
}

}  // namespace app
