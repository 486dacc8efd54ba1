// The record store's list of chunk kinds and its chunk blocks: an outer chunk
// with id 'QKSC' and version 0 around one inner chunk per kind (id, version,
// the kind's data), written once per profile and once for the whole store.

#include <algorithm>
#include <vector>

#include "base/log.h"
#include "res/chunk.h"
#include "res/game_rms.h"

bool GameRMS::RegisterChunk(GameRMSChunk* chunk) {
  if (!chunk) return false;
  if (std::find(chunks_.begin(), chunks_.end(), chunk) != chunks_.end()) return false;
  const uint32_t id = chunk->GetId();
  for (GameRMSChunk* listed : chunks_)
    if (listed->GetId() == id) return false;
  chunks_.push_back(chunk);
  return true;
}

GameRMS::ChunkFactory& GameRMS::ChunkKinds() {
  static ChunkFactory factory;
  return factory;
}

GameRMSChunk* GameRMS::FindChunk(uint32_t id) {
  for (GameRMSChunk* chunk : chunks_)
    if (chunk->GetId() == id) return chunk;
  if (const ChunkFactory::MetaData* kind = ChunkKinds().FindValue(id)) {
    if (GameRMSChunk* made = kind->creator ? kind->creator() : nullptr) {
      made->OnCreated();
      createdChunks_.emplace_back(made);
      return made;
    }
  }
  LOG(MSG_ERROR) << "Unknown data chunk ID detected: " << id;
  return nullptr;
}

bool GameRMS::WriteChunkBlock(util::AbstractFile& file, int profile) {
  ChunkWriter outer(file);
  if (!outer.BeginWithIdVersion(kBlockId, 0)) return false;
  for (GameRMSChunk* chunk : chunks_) {
    if (profile == -1 ? !chunk->HasGlobalData() : !chunk->HasProfileData()) continue;
    ChunkWriter inner(file);
    if (!inner.BeginWithIdVersion(chunk->GetId(), chunk->GetVersion())) return false;
    const bool written = profile == -1 ? chunk->WriteGlobal(file) : chunk->WriteProfile(file, profile);
    if (!written || !inner.End()) return false;
  }
  return outer.End();
}

bool GameRMS::ReadChunkBlock(vfs::FileBuffer& buffer, int profile) {
  ChunkReader outer(buffer);
  uint32_t blockVersion = 0;
  const int found = outer.NextWithIdVersion(kBlockId, blockVersion);
  if (found < 0) return false;
  if (found == 0) return true;
  if (found == 2) {
    // Another chunk, or a block newer than this program: left for whatever
    // reads next.
    outer.Rewind();
    return true;
  }
  std::vector<uint32_t> seen;
  while (outer.Remaining(buffer.GetPosition()) < 0) {
    ChunkReader inner(buffer);
    uint32_t id = 0, version = 0;
    const int head = inner.NextWithIdAndVersion(id, version);
    if (head == 2) {
      inner.Skip();
      continue;
    }
    if (head != 1) return false;
    if (std::find(seen.begin(), seen.end(), id) != seen.end()) {
      LOG(MSG_ERROR) << "Duplicate chunk data found, ID: " << id;
      inner.Skip();
      continue;
    }
    seen.push_back(id);
    GameRMSChunk* chunk = FindChunk(id);
    if (!chunk) {
      inner.Skip();
      continue;
    }
    // Reading goes on where the kind stopped: each kind must consume exactly
    // its own chunk.
    if (profile == -1) chunk->ReadGlobal(buffer, version);
    else chunk->ReadProfile(buffer, profile, version);
  }
  return true;
}
