#pragma once
// Every Lua source text passes through PreprocessSource before the
// interpreter compiles it: the one place where the engine's dialect (the
// `continue` statement and the bitwise operators) is turned into plain
// Lua 5.1. Precompiled chunks do not pass here.

#include <string>
#include <string_view>

#include "platform/lua/error.h"

namespace platform::lua {

// Rewrites source in place. chunkName is the name the interpreter will
// report, for messages. A failure keeps the chunk from loading and its
// message becomes the load error.
Result PreprocessSource(std::string& source, std::string_view chunkName);

}  // namespace platform::lua
