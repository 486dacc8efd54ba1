#pragma once
// Every Lua source text passes through PreprocessSource before the
// interpreter compiles it: the one place where the engine's dialect (the
// `continue` statement and the bitwise operators "&", "|", "^^", "<<" and
// ">>") is turned into plain Lua 5.1. Precompiled chunks do not pass here.
//
// The translation keeps every line where it was, so the interpreter's
// messages name the author's lines, and gives plain Lua 5.1 back unchanged,
// byte for byte. A text that uses the operators is translated into a maker
// of the chunk that takes the operators' helpers (dialect.h); the state's
// loader runs it, so that a loaded chunk is the author's chunk.

#include <string>
#include <string_view>

#include "platform/lua/error.h"

namespace platform::lua {

// Rewrites source in place. chunkName is the name the interpreter will
// report, for messages. A failure keeps the chunk from loading and its
// message becomes the load error.
Result PreprocessSource(std::string& source, std::string_view chunkName);
// The same leaving source as it is: when the text uses the dialect, changed
// is set and plain holds the translation (plain Lua needs no copy);
// bindsOperators, when given, tells whether the translation is a maker.
Result PreprocessSource(std::string_view source, std::string_view chunkName, std::string& plain, bool& changed,
                        bool* bindsOperators = nullptr);

// A quick look at the bytes: false when the text holds none of the
// sequences the dialect is made of ("&", "|", "^^", "<<", ">>" and the word
// "continue"), wherever they stand; such a text is plain Lua as it is.
bool MayUseDialect(std::string_view source);

// The translation itself, without the quick look. On success, changed says
// whether the text used the dialect; only then does out hold the plain Lua.
Result TranslateDialect(std::string_view source, std::string_view chunkName, std::string& out, bool& changed,
                        bool* bindsOperators = nullptr);

}  // namespace platform::lua
