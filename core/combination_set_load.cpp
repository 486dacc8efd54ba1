// Reading the dials of a combination set from its Lua file.

#include <vector>

#include "base/log.h"
#include "core/combination.h"
#include "core/scripthelper.h"
#include "core/state_cache.h"

namespace num {

// Adds to whatever dials the set already holds. Bad entries are skipped one by one, so a partly
// readable file still succeeds. Each path that acquired the state must release it, including the
// one without a table.
bool CombinationSet::Load(const std::string& file) {
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* state = cache.Acquire(file);
  if (!state) {
    LOG(MSG_ERROR) << "Could not load combination set from file " << file << " !!";
    return false;
  }
  const script::LuaObject table = script::GetGlobal(state, "Combinations");
  if (!table.IsTable()) {
    LOG(MSG_WARNING) << "Could not find table header 'Combinations' from file " << file << " !!";
    cache.Release(state);
    return false;
  }

  int loaded = 0;
  const int count = table.CountEntries();
  // Lua arrays count from 1.
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject entry = table.GetByIndex(i);
    if (!entry.IsTable()) continue;
    // A missing name stays empty here and is generated by the dial's constructor.
    const std::string name = script::ReadString(entry, "Name", "");
    const int32_t positions = script::ReadInt(entry, "Positions", 0);
    const int32_t start = script::ReadInt(entry, "StartIdx", -1);
    std::vector<int32_t> sequence;
    const script::LuaObject digits = script::GetField(entry, "Combination");
    if (digits.IsTable()) {
      const int n = digits.CountEntries();
      for (int d = 1; d <= n; ++d) {
        const script::LuaObject digit = digits.GetByIndex(d);
        // Entries that are not numbers are dropped and later digits move up, so {1, {}, 3} dials
        // as 1, 3.
        if (digit.IsNumber()) sequence.push_back(script::LuaObjectToInt(digit, 0));
      }
    }
    // A missing Positions field reads as 0 and is refused here too; past this check, Add fails
    // only on a name already taken.
    if (positions < 2 || sequence.empty()) {
      LOG(MSG_WARNING) << "Could not read combination index " << i << " !!";
      continue;
    }
    Combination* dial = Add(positions, name);
    if (!dial) {
      LOG(MSG_WARNING) << "Error creating combination index " << i << " !!";
      continue;
    }
    // Init must precede Reset, which without a sequence would put the dial at 0 and ignore
    // StartIdx.
    dial->Init(sequence);
    dial->Reset(start);
    LOG(MSG_COMMENT) << "Read combination index " << i << " with " << positions << " positions and "
                     << static_cast<int32_t>(sequence.size()) << " elements";
    ++loaded;
  }
  cache.Release(state);
  if (loaded == 0) {
    LOG(MSG_WARNING) << "No combinations loaded from file " << file << " !!";
    return false;
  }
  return true;
}

}  // namespace num
