#include "platform/lua/preprocess.h"

namespace platform::lua {

Result PreprocessSource(std::string& source, std::string_view chunkName) {
  // The data is written in plain Lua 5.1 for now; the dialect's rewriter
  // slots in here.
  (void)source;
  (void)chunkName;
  return Result::Ok();
}

}  // namespace platform::lua
