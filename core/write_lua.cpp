#include "core/write_lua.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "base/file_io.h"
#include "base/log.h"
#include "core/utf.h"

namespace {

constexpr int kMaxLevels = 255;
constexpr int kBlanksPerLevel = 3;
constexpr size_t kFormatBuffer = 4096;

// The indentation of level n is the tail of these texts, so indenting a line
// costs a pointer, not a copy.
struct IndentTexts {
  char blanks[kMaxLevels * kBlanksPerLevel + 1];
  char tabs[kMaxLevels + 1];
  IndentTexts() {
    std::memset(blanks, ' ', sizeof(blanks) - 1);
    blanks[sizeof(blanks) - 1] = '\0';
    std::memset(tabs, '\t', sizeof(tabs) - 1);
    tabs[sizeof(tabs) - 1] = '\0';
  }
};

const IndentTexts& Indents() {
  static const IndentTexts texts;
  return texts;
}

// A float as "%f" writes it (six decimals). The values "%f" would write as
// inf or nan are not Lua: "-inf" and "-nan" even stop the whole chunk with
// an error when loaded. They are written as the divisions that make them.
struct FloatText {
  char text[64];
  explicit FloatText(float value) {
    const double d = value;
    if (std::isnan(d)) {
      std::snprintf(text, sizeof(text), "0/0");
    } else if (std::isinf(d)) {
      std::snprintf(text, sizeof(text), d > 0 ? "1/0" : "-1/0");
    } else {
      // Wide enough for the largest float with six decimals. A value that
      // rounds to a signed zero is written unsigned: Lua reads "-0.000000"
      // back as 0, and a file saved again must read the same.
      std::snprintf(text, sizeof(text), "%f", d);
      if (std::strcmp(text, "-0.000000") == 0) std::snprintf(text, sizeof(text), "0.000000");
    }
  }
};

// What a byte of a string value becomes inside the quotes; null for a byte
// written as it is.
const char* EscapeOf(char c) {
  switch (c) {
    case '"': return "\\\"";
    case '\\': return "/";
    // A raw line break inside a quoted Lua string is a syntax error.
    case '\n': return "\\n";
    case '\r': return "\\r";
    // Three digits, so that a digit after it cannot join the escape.
    case '\0': return "\\000";
    default: return nullptr;
  }
}

// Names are handed over as string views; "%.*s" prints them without a copy.
int Len(std::string_view s) {
  return s.size() > static_cast<size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                          : static_cast<int>(s.size());
}

}  // namespace

WriteLua::WriteLua() = default;
WriteLua::~WriteLua() = default;

bool WriteLua::Open(const std::string& path) {
  if (file_) {
    LOG(MSG_WARNING) << "WriteLua file already open: unable to open at " << path;
    return false;
  }
  // The file object stays even when opening fails: writes are then dropped
  // and a second Open is refused until Close.
  file_ = std::make_unique<util::FileIO>();
  if (!file_->Open(path, util::AbstractFile::kWrite | util::AbstractFile::kText)) {
    LOG(MSG_WARNING) << "Unable to open WriteLua file at " << path;
    return false;
  }
  return true;
}

bool WriteLua::OpenMemory() {
  if (file_) return false;
  file_ = std::make_unique<util::MemoryFile>();
  return file_->Open("memory", util::AbstractFile::kWrite | util::AbstractFile::kText);
}

void WriteLua::CloseFile() {
  if (file_ && file_->IsOpen()) file_->Close();
}

void WriteLua::Close() { file_.reset(); }

std::string_view WriteLua::GetMemoryText() const {
  auto* memory = dynamic_cast<util::MemoryFile*>(file_.get());
  if (!memory || !memory->GetBuffer()) return {};
  return std::string_view(reinterpret_cast<const char*>(memory->GetBuffer()), memory->GetSize());
}

bool WriteLua::IsWritable() const { return file_ && file_->IsOpen(); }

void WriteLua::Emit(const char* format, va_list args) {
  // One buffer per thread: no allocation for an ordinary line, and two
  // threads' writers never share it.
  thread_local char buffer[kFormatBuffer];
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(buffer, sizeof(buffer), format, args);
  if (n >= 0 && static_cast<size_t>(n) < sizeof(buffer)) {
    file_->Write(buffer, static_cast<uint32_t>(n));
  } else if (n > 0) {
    // A longer piece (a long text value) is written whole: cutting it would
    // leave an unterminated string and the whole chunk would fail to load.
    std::string large(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(large.data(), large.size(), format, again);
    file_->Write(large.data(), static_cast<uint32_t>(n));
  }
  va_end(again);
}

void WriteLua::Printf(const char* format, ...) {
  if (!IsWritable()) return;
  va_list args;
  va_start(args, format);
  Emit(format, args);
  va_end(args);
}

void WriteLua::PrintLine(const char* format, ...) {
  if (!IsWritable()) return;
  const char* indent = GetIndent();
  file_->Write(indent, static_cast<uint32_t>(std::strlen(indent)));
  va_list args;
  va_start(args, format);
  Emit(format, args);
  va_end(args);
  file_->Write("\n", 1);
}

void WriteLua::Indent() {
  if (level_ < std::numeric_limits<int32_t>::max()) ++level_;
}

void WriteLua::Unindent() {
  if (level_ > 0) --level_;
}

const char* WriteLua::GetIndent() const {
  const int n = level_ < 0 ? 0 : (level_ > kMaxLevels ? kMaxLevels : level_);
  const IndentTexts& texts = Indents();
  if (useTabs_) return texts.tabs + (kMaxLevels - n);
  return texts.blanks + (kMaxLevels - n) * kBlanksPerLevel;
}

void WriteLua::BeginTable(std::string_view name) {
  if (!name.empty()) Printf("%s%.*s =\n", GetIndent(), Len(name), name.data());
  Printf("%s{\n", GetIndent());
  Indent();
}

void WriteLua::EndTable(bool comma) {
  Unindent();
  Printf(comma ? "%s},\n" : "%s}\n", GetIndent());
}

std::string WriteLua::EscapeString(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    const char* escape = EscapeOf(c);
    if (escape) {
      out += escape;
    } else {
      out += c;
    }
  }
  return out;
}

void WriteLua::WriteString(std::string_view name, std::string_view value) {
  if (!IsWritable()) return;
  Printf("%s%.*s = \"", GetIndent(), Len(name), name.data());
  // Straight into the file, plain runs whole: no copy of the value.
  size_t run = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    const char* escape = EscapeOf(value[i]);
    if (!escape) continue;
    if (i > run) file_->Write(value.data() + run, static_cast<uint32_t>(i - run));
    file_->Write(escape, static_cast<uint32_t>(std::strlen(escape)));
    run = i + 1;
  }
  if (value.size() > run) file_->Write(value.data() + run, static_cast<uint32_t>(value.size() - run));
  file_->Write("\",\n", 3);
}

void WriteLua::WriteText(std::u16string_view value) {
  if (!IsWritable()) return;
  WriteString("Text", util::ToUtf8(value));
}

void WriteLua::WriteInt(std::string_view name, int32_t value) {
  Printf("%s%.*s = %i,\n", GetIndent(), Len(name), name.data(), value);
}

void WriteLua::WriteUInt(std::string_view name, uint32_t value) {
  Printf("%s%.*s = %u,\n", GetIndent(), Len(name), name.data(), value);
}

void WriteLua::WriteFloat(std::string_view name, float value) {
  if (!IsWritable()) return;
  Printf("%s%.*s = %s,\n", GetIndent(), Len(name), name.data(), FloatText(value).text);
}

void WriteLua::WriteVec2(std::string_view name, float x, float y) {
  if (!IsWritable()) return;
  Printf("%s%.*s = { %s, %s },\n", GetIndent(), Len(name), name.data(), FloatText(x).text, FloatText(y).text);
}

void WriteLua::WriteVec4(std::string_view name, float x, float y, float z, float w) {
  if (!IsWritable()) return;
  Printf("%s%.*s = { %s, %s, %s, %s },\n", GetIndent(), Len(name), name.data(), FloatText(x).text,
         FloatText(y).text, FloatText(z).text, FloatText(w).text);
}
