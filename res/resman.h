#pragma once
// Resources created by file extension and shared by name: asking for a name
// gives the loaded resource or creates, initialises and loads a new one
// through the creator registered for its extension.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "res/resource_file.h"

namespace res {

class ResMan {
 public:
  using CreateFn = TZKResourceFile* (*)();
  // The renderer's frame counter, counted at the end of every scene.
  using FrameCounterFn = uint32_t (*)();

  struct ResourceCreator {
    std::string extension;
    CreateFn create = nullptr;
  };

  // Totals of the texture-memory dump; the three categories in kB.
  struct TextureTotals {
    uint32_t bytes = 0;
    uint32_t surfaces = 0;
    uint32_t compressedKb = 0;
    uint32_t uncompressedKb = 0;
    uint32_t palettisedKb = 0;
  };

  static ResMan& Instance();
  // True from the manager's construction to the start of its destruction.
  static bool IsAlive();

  static void SetFrameCounter(FrameCounterFn counter);
  static uint32_t GetFrameCounter();

  ResMan(const ResMan&) = delete;
  ResMan& operator=(const ResMan&) = delete;

  void RegisterExtension(const std::string& extension, CreateFn create);
  TZKResourceFile* Get(const std::string& name);
  // Whether the named resource is loaded and built (its texture made).
  bool IsReady(const std::string& name) const;
  TZKResourceFile* Load(const std::string& name);
  void ReleaseResource(const std::string& name);
  void ReleaseAll();
  void ReloadAll();
  void ReleaseUnused(bool force);
  void ReleaseIdle(uint32_t frames);
  void LogStates();
  TextureTotals DumpTextureMemory(bool log);

  // The game's teardown before a reload: releases every resource (those not
  // in use first, then the rest regardless of use) and drops every entry, so
  // the next start loads its files afresh; the creators stay. A resource
  // something still holds is kept alive, released, until the manager goes.
  void DropAll();

  size_t GetCount() const { return static_cast<size_t>(resources_.Count()); }
  // Destroys every resource and forgets every creator (tests start afresh).
  void Clear();

 private:
  ResMan();
  ~ResMan();

  template <typename F>
  void ForEach(F&& visit) {
    for (TZKResourceFile* resource : resources_) visit(*resource);
  }

  // Both owned and compared without case: creators by extension, resources by name.
  num::NamedSet<ResourceCreator*> creators_;
  num::NamedSet<TZKResourceFile*> resources_;
  // Dropped resources that were still in use.
  std::vector<std::unique_ptr<TZKResourceFile>> dropped_;
};

}  // namespace res
