#pragma once
// A record store for tests, shaped like the framework's: it keeps keywords and
// string data sets in its global and per-profile data, and records the error
// codes and corrupt-save messages it was given.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/hash.h"
#include "common/le_bytes.h"
#include "core/write_lua.h"
#include "platform/lua/object.h"
#include "res/chunk.h"
#include "res/game_rms.h"
#include "res/gen_string_data.h"
#include "res/keywords.h"
#include "res/lua_save.h"

namespace testing_util {

// Makes a store the process's one store while it lives.
class TestStore : public GameRMS {
 public:
  explicit TestStore(const std::string& folder, bool chunked = true)
      : GameRMS(folder.empty() || folder.back() == '/' ? folder : folder + "/", "pz2.rms"), chunked_(chunked) {
    SetInstance(this);
  }
  ~TestStore() override {
    if (Instance() == this) SetInstance(nullptr);
  }

  bool UseChunkedFormat() override { return chunked_; }
  void SetChunked(bool on) { chunked_ = on; }
  void SetError(int code) override { errors.push_back(code); }
  void ShowCorruptMessage(bool recovered) override {
    messages.push_back(recovered);
    GameRMS::ShowCorruptMessage(recovered);
  }
  void OnResetAll() override {
    keywords.ClearAll(true);
    strings.ClearAll();
  }
  void OnProfileDeleted(int index) override {
    keywords.RemoveSlot(index);
    strings.RemoveSlot(index);
  }
  void ClearProfile(int index) override {
    keywords.ClearLocal(index, true);
    strings.ClearSlot(index);
  }
  bool LoadRecord(vfs::FileBuffer& buffer) override {
    if (!frameworkData) return true;
    if (!keywords.Load(buffer)) return false;
    if (IsLegacyFile() && res::BytesLeft(buffer) > 0 && !strings.Load(buffer)) return false;
    return true;
  }
  bool SaveRecord(util::AbstractFile& file) override {
    if (!frameworkData) return true;
    return keywords.Save(file) && (UseChunkedFormat() || strings.Save(file));
  }
  bool LoadProfileChunks(vfs::FileBuffer& buffer, int index) override {
    if (!frameworkData) return true;
    return keywords.LoadLocal(buffer, index) && strings.LoadLocal(buffer, index);
  }
  bool SaveProfileChunks(util::AbstractFile& file, int index) override {
    if (!frameworkData) return true;
    return keywords.SaveLocal(file, index) && strings.SaveLocal(file, index);
  }

  bool HasError(int code) const {
    for (int e : errors)
      if (e == code) return true;
    return false;
  }

  // Off: the store keeps no keywords or string data in its file.
  bool frameworkData = true;
  Keywords keywords{false};
  GenStringData strings;
  std::vector<int> errors;
  std::vector<bool> messages;

 private:
  bool chunked_;
};

// A chunk kind holding one number per profile and one for the whole store.
class CounterChunk : public GameRMSChunk {
 public:
  explicit CounterChunk(uint32_t id, uint32_t version = 0) : id_(id), version_(version) {}

  bool ReadProfile(vfs::FileBuffer& buffer, int profile, uint32_t) override {
    return profile >= 0 && profile < 7 && res::ReadU32(buffer, perProfile[profile]);
  }
  bool WriteProfile(util::AbstractFile& file, int profile) override { return res::WriteU32(file, perProfile[profile]); }
  bool ReadGlobal(vfs::FileBuffer& buffer, uint32_t) override {
    ++globalReads;
    return res::ReadU32(buffer, global);
  }
  bool WriteGlobal(util::AbstractFile& file) override { return res::WriteU32(file, global); }
  uint32_t GetId() override { return id_; }
  uint32_t GetVersion() override { return version_; }
  void OnReset() override {
    global = 0;
    for (uint32_t& v : perProfile) v = 0;
  }

  uint32_t global = 0;
  uint32_t perProfile[7] = {};
  int globalReads = 0;

 private:
  uint32_t id_;
  uint32_t version_;
};

// A chunk kind saved as Lua table text: a room name, a visit count and a
// light level per profile, and a note for the whole store.
class PlacesChunk : public GameRMSLuaChunk {
 public:
  std::string GetChunkName() override { return "Places"; }
  uint32_t GetVersion() override { return 0; }
  bool WriteProfileTable(WriteLua& w, int p) override {
    if (failWrite) return false;
    w.WriteString("Room", room[p]);
    w.WriteInt("Visits", visits[p]);
    w.WriteFloat("Light", light[p]);
    return true;
  }
  bool ReadProfileTable(const platform::lua::Object& t, int p) override {
    room[p] = t["Room"].ToString();
    visits[p] = t["Visits"].ToInteger();
    light[p] = static_cast<float>(t["Light"].ToNumber());
    return true;
  }
  bool WriteGlobalTable(WriteLua& w) override {
    w.WriteString("Note", globalNote);
    return true;
  }
  bool ReadGlobalTable(const platform::lua::Object& t) override {
    globalNote = t["Note"].ToString();
    return true;
  }
  void OnReset() override {
    for (int p = 0; p < 7; ++p) {
      room[p].clear();
      visits[p] = 0;
      light[p] = 0;
    }
    globalNote.clear();
  }

  std::string room[7];
  int32_t visits[7] = {};
  float light[7] = {};
  std::string globalNote;
  bool failWrite = false;
};

inline uint32_t GetU32(const std::string& bytes, size_t offset) {
  uint32_t v = 0;
  std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

// The bytes a memory file holds.
inline std::string Bytes(util::MemoryFile& file) {
  return std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
}

// Fills a file buffer with a copy of the bytes.
inline void Load(vfs::FileBuffer& buffer, const std::string& bytes) {
  ASSERT_TRUE(buffer.AssignCopy(bytes.data(), static_cast<uint32_t>(bytes.size())));
}

inline std::string U32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// Stores the checksum of a whole save file at the field offset (20 in the
// chunked form, 12 in the flat form).
inline void FixChecksum(std::string& bytes, size_t offset) {
  PutU32(bytes, offset, 0);
  PutU32(bytes, offset, util::HashBytes(bytes.data(), static_cast<uint32_t>(bytes.size())));
}

}  // namespace testing_util
