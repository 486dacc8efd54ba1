/*
 * Carries a resource from its name to its built form: Init derives the names and calls Load, which
 * reads the bytes and hands over to the derived class's OnFileLoaded. InitFromMemory stops before
 * that last step.
 */
#include "res/resource_file.h"

#include "base/hash.h"
#include "base/log.h"
#include "res/resman.h"

namespace res {

namespace {

// Lowers A to Z, so "Hall/Door.PNG" becomes "hall/door.png"; a name starting with '/' keeps its
// case.
std::string KeyOf(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  std::string key = name;
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

}  // namespace

Tracked::~Tracked() = default;

TZKResourceFile::TZKResourceFile() = default;
TZKResourceFile::~TZKResourceFile() = default;

void TZKResourceFile::Reload() {
  Release();
  Load();
}

bool TZKResourceFile::GetTextureMemory(TextureMemory&) const { return false; }

bool TZKResourceFile::Init(const std::string& name) {
  name_ = KeyOf(name);
  path_ = name;
  const size_t dot = name.rfind('.');
  extension_.clear();
  if (dot != std::string::npos) {
    extension_ = name.substr(dot + 1);
    for (char& c : extension_)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (name.empty()) {
    LOG(MSG_WARNING) << "Unable to find resource " << name;
    return false;
  }
  hash_ = util::HashNoCase(name);
  Load();
  // A build that sets kFailed in OnFileLoaded fails Init too, not just an unreadable file.
  return state_ != kFailed;
}

void TZKResourceFile::Load() {
  state_ = kLoading;
  // An empty file counts as a failure.
  if (vfs::FileSystem::Instance().LoadFile(path_, file_) && file_.GetSize() > 0) {
    // Set before OnFileLoaded, because setting it afterwards would overwrite the state the build
    // leaves.
    state_ = kCached;
    OnFileLoaded();
    lastUsedFrame_ = ResMan::GetFrameCounter();
  } else {
    if (!QuietMissingFiles::Active()) LOG(MSG_ERROR) << "Unable to load surface " << name_;
    state_ = kFailed;
  }
}

// Copies the bytes, so the caller may free its own, and leaves calling OnFileLoaded to the caller.
void TZKResourceFile::InitFromMemory(const void* bytes, uint32_t size) {
  name_ = "FROM_MEMORY";
  path_ = "MEMORY";
  extension_.clear();
  hash_ = 0;
  file_.AssignCopy(bytes, size);
  file_.SetName("FROM_MEMORY");
  state_ = kCached;
}

const char* TZKResourceFile::StateName(int32_t state) {
  switch (state) {
    case kNew: return "new";
    case kLoading: return "loading";
    case kCached: return "cached";
    case kReady: return "ready";
    case kReleased: return "released";
    case kFailed: return "failed";
    default: return "unknown";
  }
}

namespace {
thread_local bool gQuietMissing = false;
}  // namespace

// Keeps the earlier value, so the end of a nested guard leaves the outer one in force.
QuietMissingFiles::QuietMissingFiles() : previous_(gQuietMissing) { gQuietMissing = true; }
QuietMissingFiles::~QuietMissingFiles() { gQuietMissing = previous_; }
bool QuietMissingFiles::Active() { return gQuietMissing; }

}  // namespace res
