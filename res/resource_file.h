#pragma once
// The base of file-backed engine resources (the renderer's texture surfaces):
// it remembers its name, path and extension, holds the file's bytes once
// loaded and moves through the states new, loading, cached, ready, released
// and failed.

#include <cstdint>
#include <string>

#include "res/vfs.h"

namespace res {

// Empty base of tracked engine objects.
class Tracked {
 public:
  virtual ~Tracked();
  virtual void Track() {}
};

// What a texture surface reports of its memory for the texture-memory dump.
struct TextureMemory {
  uint32_t total = 0;
  uint32_t compressed = 0;
  uint32_t uncompressed = 0;
  uint32_t palettised = 0;
  int width = 0;
  int height = 0;
};

class TZKResourceFile : public Tracked {
 public:
  enum State : int32_t { kNew = 0, kLoading = 1, kCached = 2, kReady = 3, kReleased = 4, kFailed = 5 };
  // Only surfaces (kind 0) take part in ReleaseUnused, the state statistics
  // and the texture-memory dump.
  static constexpr int32_t kKindSurface = 0;
  static constexpr int32_t kKindFile = 2;

  TZKResourceFile();
  ~TZKResourceFile() override;
  TZKResourceFile(const TZKResourceFile&) = delete;
  TZKResourceFile& operator=(const TZKResourceFile&) = delete;

  // Release, then Load.
  virtual void Reload();
  // Builds the resource from file.
  virtual void OnFileLoaded() = 0;
  // Frees what was built; the file's bytes stay.
  virtual void Release() = 0;
  virtual void Load();
  // Surfaces report their memory; other resources report nothing.
  virtual bool GetTextureMemory(TextureMemory& out) const;

  bool Init(const std::string& name);
  void InitFromMemory(const void* bytes, uint32_t size);
  static const char* StateName(int32_t state);

  const std::string& GetName() const { return name_; }
  const std::string& GetPath() const { return path_; }
  const std::string& GetExtension() const { return extension_; }
  uint32_t GetHash() const { return hash_; }
  int32_t GetKind() const { return kind_; }
  int32_t GetState() const { return state_; }
  void SetState(int32_t state) { state_ = state; }
  int32_t GetUseCount() const { return useCount_; }
  void AddUse() { ++useCount_; }
  void RemoveUse() { --useCount_; }
  uint32_t GetLastUsedFrame() const { return lastUsedFrame_; }
  const vfs::FileBuffer& GetFile() const { return file_; }
  vfs::FileBuffer& GetFile() { return file_; }

 protected:
  std::string name_;
  std::string path_;
  std::string extension_;
  uint32_t hash_ = 0;
  int32_t kind_ = kKindFile;
  int32_t state_ = kNew;
  int32_t useCount_ = 0;
  uint32_t lastUsedFrame_ = 0;
  vfs::FileBuffer file_;
};

// While one lives on this thread, a resource whose file cannot be read
// fails without a line of its own (nor of the layers it passes through):
// the caller names the missing file in its own words, once.
class QuietMissingFiles {
 public:
  QuietMissingFiles();
  ~QuietMissingFiles();
  QuietMissingFiles(const QuietMissingFiles&) = delete;
  QuietMissingFiles& operator=(const QuietMissingFiles&) = delete;
  static bool Active();

 private:
  bool previous_;
};

}  // namespace res
