/*
 * Turns save data into the text of a Lua table and back. Both containers check their head, then
 * hand the text to RunSavedText, which runs it in a fresh state whose memory is counted by a
 * LuaMemoryBudget. GameRMSLuaChunk keeps the state only while its table is being read, whereas
 * LuaSaveBlock holds it until Release or the next Read. In both, the budget must outlive the
 * state, because closing the state frees memory through the allocator.
 */
#include "res/lua_save.h"

#include "base/hash.h"
#include "base/log.h"
#include "core/write_lua.h"
#include "platform/lua/state.h"

namespace res {

// The memory a state running saved text may hold. A save's table text needs a
// small part of it; text that grows without end fails with a memory error
// instead of taking the machine's memory.
struct LuaMemoryBudget {
  static constexpr size_t kLimit = 32u << 20;
  // Bytes the state holds now. It never exceeds kLimit, so the subtraction in BudgetAllocator
  // cannot wrap.
  size_t used = 0;
};

}  // namespace res

namespace {

using platform::lua::Object;
using platform::lua::State;

void* BudgetAllocator(void* userData, void* block, size_t oldSize, size_t newSize) {
  auto* budget = static_cast<res::LuaMemoryBudget*>(userData);
  // For a null block Lua may pass an object kind in oldSize instead of a size, so it must not be
  // counted.
  const size_t had = block ? oldSize : 0;
  // Only growth is tested: with 100 bytes left, going from 64 to 200 needs 136 and is refused,
  // while shrinking and freeing pass.
  if (newSize > had && newSize - had > res::LuaMemoryBudget::kLimit - budget->used) return nullptr;
  void* result = platform::lua::ZeroFillAllocator(nullptr, block, oldSize, newSize);
  // A failed allocation leaves the old block in place and still counted. Freeing returns null too,
  // hence the separate test for newSize 0.
  if (newSize == 0 || result) budget->used = budget->used - had + newSize;
  return result;
}

// A fresh state without libraries, with the text run in it; null when the
// text does not load or run (the message is logged).
std::unique_ptr<State> RunSavedText(std::string_view text, const std::string& chunkName,
                                    res::LuaMemoryBudget& budget) {
  std::unique_ptr<State> state = State::Create(platform::lua::kLibNone, BudgetAllocator, &budget);
  if (!state) {
    LOG(MSG_ERROR) << "Unable to create a Lua state for the saved data " << chunkName;
    return nullptr;
  }
  platform::lua::LoadOptions options;
  options.chunkName = chunkName;
  options.allowBinary = false;
  const platform::lua::Result run = state->DoBuffer(text.data(), text.size(), options);
  if (!run) {
    LOG(MSG_ERROR) << "Failed to run the saved data " << chunkName << ": " << run.Message();
    return nullptr;
  }
  return state;
}

}  // namespace

// -------------------------------------------------------- GameRMSLuaChunk

uint32_t GameRMSLuaChunk::GetId() { return util::HashNoCase(GetChunkName()); }

// The version argument is unused because the text has its own in the head. Profile -1 is reserved
// for the global table.
bool GameRMSLuaChunk::ReadProfile(vfs::FileBuffer& buffer, int profile, uint32_t) { return LuaRead(buffer, profile); }
bool GameRMSLuaChunk::WriteProfile(util::AbstractFile& file, int profile) { return LuaWrite(file, profile); }
bool GameRMSLuaChunk::ReadGlobal(vfs::FileBuffer& buffer, uint32_t) { return LuaRead(buffer, -1); }
bool GameRMSLuaChunk::WriteGlobal(util::AbstractFile& file) { return LuaWrite(file, -1); }

bool GameRMSLuaChunk::LuaRead(vfs::FileBuffer& buffer, int profile) {
  if (res::BytesLeft(buffer) < kHeadSize) {
    buffer.SetPosition(buffer.GetSize());
    return false;
  }
  uint32_t tag = 0, version = 0, length = 0, reserved = 0;
  res::ReadU32(buffer, tag);
  res::ReadU32(buffer, version);
  res::ReadU32(buffer, length);
  res::ReadU32(buffer, reserved);
  if (tag != kTag || version > kVersion) return false;
  // An empty text succeeds without calling a table reader, so the chunk's data stays as it was.
  if (length == 0) return true;
  if (res::BytesLeft(buffer) < length) return false;
  const std::string_view text(reinterpret_cast<const char*>(buffer.GetData() + buffer.GetPosition()), length);
  // Moves past the text before running it, so the position is the same whether or not the text
  // runs. The view still points into the buffer's memory.
  buffer.Skip(length);

  const std::string name = GetChunkName();
  // Declared before the state so that it is destroyed after it.
  res::LuaMemoryBudget budget;
  std::unique_ptr<State> state = RunSavedText(text, name, budget);
  if (!state) return false;
  // The table lives in a state that closes on return, so the table readers must copy out what they
  // keep.
  const Object table = state->GetGlobal(name);
  if (!table.IsTable()) return false;
  return profile == -1 ? ReadGlobalTable(table) : ReadProfileTable(table, profile);
}

bool GameRMSLuaChunk::LuaWrite(util::AbstractFile& file, int profile) {
  WriteLua writer;
  if (!writer.OpenMemory()) return false;
  writer.BeginTable(GetChunkName());
  const bool written = profile == -1 ? WriteGlobalTable(writer) : WriteProfileTable(writer, profile);
  // The table is closed even when its writer failed. Nothing reaches the file until the whole text
  // is ready.
  writer.EndTable(false);
  if (!written) return false;
  const std::string_view text = writer.GetMemoryText();
  return res::WriteU32(file, kTag) && res::WriteU32(file, kVersion) &&
         res::WriteU32(file, static_cast<uint32_t>(text.size())) && res::WriteU32(file, 0) &&
         file.Write(text.data(), static_cast<uint32_t>(text.size()));
}

// ----------------------------------------------------------- LuaSaveBlock

LuaSaveBlock::LuaSaveBlock() : budget_(std::make_unique<res::LuaMemoryBudget>()) {}

LuaSaveBlock::~LuaSaveBlock() { Release(); }

// Closing the state gives its bytes back to budget_, so the next Read can use the same budget.
void LuaSaveBlock::Release() { state_.reset(); }

bool LuaSaveBlock::Read(vfs::FileBuffer& buffer) {
  Release();
  if (res::BytesLeft(buffer) < 8) {
    buffer.SetPosition(buffer.GetSize());
    return false;
  }
  uint32_t hash = 0, length = 0;
  res::ReadU32(buffer, hash);
  res::ReadU32(buffer, length);
  // Texts of 3 bytes or fewer are refused, with the position left just after the head.
  if (length <= 3 || res::BytesLeft(buffer) < length) return false;
  const uint8_t* text = buffer.GetData() + buffer.GetPosition();
  buffer.Skip(length);
  if (util::HashBytes(text, length) != hash) return false;
  state_ = RunSavedText(std::string_view(reinterpret_cast<const char*>(text), length), "LuaSaveBlock", *budget_);
  return true;
}

bool LuaSaveBlock::GetTable(std::string_view name, platform::lua::Object& out) const {
  if (!state_ || name.empty()) return false;
  // The object is assigned even when the answer is false, and is usable only while this state is
  // open.
  out = state_->GetGlobal(name);
  return out.IsTable();
}

bool LuaSaveBlock::Write(util::AbstractFile& file, util::MemoryFile& text) {
  const uint32_t size = text.GetSize();
  const uint8_t* bytes = text.GetBuffer();
  return res::WriteU32(file, size ? util::HashBytes(bytes, size) : util::kHashSeed) && res::WriteU32(file, size) &&
         (size == 0 || file.Write(bytes, size));
}
