#pragma once
// Save data kept as the text of a Lua table: easy to extend and readable,
// loaded back by running the text in a fresh state. GameRMSLuaChunk is a save
// chunk kind whose content is a 16-byte head ('LUAC', version, length, 0)
// and the text of one named table; LuaSaveBlock is a smaller container (a
// hash of the text, its length and the text) that other data embeds.
//
// Saved text is data, not program: it runs in a state without any standard
// library, and a precompiled chunk is never accepted from a save.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/file_io.h"
#include "platform/lua/object.h"
#include "res/chunk.h"
#include "res/vfs.h"

class WriteLua;

namespace platform::lua {
class State;
}

namespace res {
struct LuaMemoryBudget;
}

class GameRMSLuaChunk : public GameRMSChunk {
 public:
  static constexpr uint32_t kTag = FourCC("LUAC");
  static constexpr uint32_t kVersion = 16;
  static constexpr uint32_t kHeadSize = 16;

  bool ReadProfile(vfs::FileBuffer& buffer, int profile, uint32_t version) override;
  bool WriteProfile(util::AbstractFile& file, int profile) override;
  bool ReadGlobal(vfs::FileBuffer& buffer, uint32_t version) override;
  bool WriteGlobal(util::AbstractFile& file) override;
  // util::HashNoCase of the chunk name.
  uint32_t GetId() override;

  // The name of the saved table (a global of the text) and of the chunk kind.
  virtual std::string GetChunkName() = 0;
  virtual bool ReadProfileTable(const platform::lua::Object& table, int profile) = 0;
  virtual bool WriteProfileTable(WriteLua& writer, int profile) = 0;
  virtual bool ReadGlobalTable(const platform::lua::Object& table) = 0;
  virtual bool WriteGlobalTable(WriteLua& writer) = 0;

 protected:
  // profile -1: the global table.
  bool LuaRead(vfs::FileBuffer& buffer, int profile);
  bool LuaWrite(util::AbstractFile& file, int profile);
};

class LuaSaveBlock {
 public:
  LuaSaveBlock();
  ~LuaSaveBlock();
  LuaSaveBlock(const LuaSaveBlock&) = delete;
  LuaSaveBlock& operator=(const LuaSaveBlock&) = delete;

  // Reads the hash, the length and the text and runs the text. Fails when the
  // block is short or its hash is wrong; text that does not run still reads
  // as success, with no state (GetTable then answers false).
  bool Read(vfs::FileBuffer& buffer);
  // The global of that name, when it is a table.
  bool GetTable(std::string_view name, platform::lua::Object& out) const;
  // Closes the state, if any.
  void Release();
  bool HasState() const { return state_ != nullptr; }

  // Writes the hash of the text's bytes, their number and the bytes.
  static bool Write(util::AbstractFile& file, util::MemoryFile& text);

 private:
  std::unique_ptr<res::LuaMemoryBudget> budget_;
  std::unique_ptr<platform::lua::State> state_;
};
