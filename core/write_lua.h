#pragma once
// The one writer of Lua text: what the program saves as text it saves as a
// chunk of global tables, which the loaders run and read back field by
// field. Every field kind has one call with a fixed format, so everything
// written has the same shape:
//
//   Name =
//   {
//      Field = "text",
//      Count = 3,
//      {
//         Pos = { 0.500000, 0.250000 },
//      },
//   }
//
// A level of indentation is three blanks, or one tab when tabs are on.
// Writes into a writer without an open file are dropped silently.

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace util {
class AbstractFile;
}

class WriteLua {
 public:
  WriteLua();
  ~WriteLua();
  WriteLua(const WriteLua&) = delete;
  WriteLua& operator=(const WriteLua&) = delete;

  // Creates and empties the file at path for text writing.
  bool Open(const std::string& path);
  // Writes into a memory file named "memory" instead; for a writer that has
  // no file yet.
  bool OpenMemory();
  // Closes the file; the object stays until Close.
  void CloseFile();
  // Deletes the file object (closing it).
  void Close();

  // The file written into (a util::FileIO or util::MemoryFile), or null.
  util::AbstractFile* GetFile() const { return file_.get(); }
  // The bytes written so far when writing into memory; empty otherwise.
  std::string_view GetMemoryText() const;

  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The indentation, the formatted text and a line break.
  void PrintLine(const char* format, ...) __attribute__((format(printf, 2, 3)));

  void Indent();
  void Unindent();
  int GetIndentLevel() const { return level_; }
  void SetUseTabs(bool useTabs) { useTabs_ = useTabs; }
  bool GetUseTabs() const { return useTabs_; }
  // The indentation text of the current level (at most 255 levels).
  const char* GetIndent() const;

  // An empty name opens an unnamed table, as array entries are written.
  void BeginTable(std::string_view name);
  // comma: a nested table ("},"); a top-level named table ends without.
  void EndTable(bool comma);

  // Makes a value safe inside a double-quoted Lua string: '"' becomes \",
  // '\' becomes '/' (paths come out with forward slashes), and line breaks
  // and zero bytes become escapes so that the text still loads.
  static std::string EscapeString(std::string_view value);

  void WriteString(std::string_view name, std::string_view value);
  // A wide text as the field "Text", in UTF-8.
  void WriteText(std::u16string_view value);
  void WriteInt(std::string_view name, int32_t value);
  void WriteUInt(std::string_view name, uint32_t value);
  void WriteFloat(std::string_view name, float value);
  void WriteVec2(std::string_view name, float x, float y);
  void WriteVec4(std::string_view name, float x, float y, float z, float w);
  // Any two- or four-float vector with the members x, y (z, w): math::Vec2,
  // math::Vec4 (r, g, b, a of a colour in x, y, z, w).
  template <typename V>
  void WriteVec2(std::string_view name, const V& v) {
    WriteVec2(name, v.x, v.y);
  }
  template <typename V>
  void WriteVec4(std::string_view name, const V& v) {
    WriteVec4(name, v.x, v.y, v.z, v.w);
  }

 private:
  void Emit(const char* format, va_list args);
  bool IsWritable() const;

  std::unique_ptr<util::AbstractFile> file_;
  int32_t level_ = 0;
  bool useTabs_ = false;
};
