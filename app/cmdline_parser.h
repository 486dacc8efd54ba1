#pragma once
// Reads the program's command-line text against registered options, each
// taking a fixed number of values of one kind, and keeps the errors with
// their positions for a report in the log.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/named_set.h"

class WindowHandler;

class CmdLineParser {
 public:
  enum Kind : int32_t { kStrings = 0, kIntegers = 1, kFlag = 2 };
  enum ErrorKind : int32_t {
    kNoArguments = 0,
    kUnrecognized = 1,
    kNotEnoughArguments = 2,
    kInvalidArgument = 3,
  };

  struct CmdLineInfo {
    std::string name;
    int32_t kind = kStrings;
    int32_t count = 0;
    std::vector<std::string> strings;
    std::vector<int32_t> integers;
    bool present = false;
  };

  CmdLineParser();

  // False for an unknown kind or a name already registered.
  bool AddOption(const std::string& name, int32_t kind, int32_t count);
  // True when the text parsed without errors.
  bool Parse(const std::string& text);
  int32_t GetInt(const std::string& name, int32_t defaultValue, int32_t index) const;
  // The strings of a string option, or null.
  const std::vector<std::string>* GetStrings(const std::string& name) const;
  bool IsFlagSet(const std::string& name) const;

  bool PopError(int32_t& kind, std::string& text, int32_t& position);
  bool FormatNextError(std::string& message);
  bool ReportErrors();
  size_t ErrorCount() const { return errors_.size(); }

  static std::string StripOption(const std::string& token);
  static std::string StripValue(const std::string& token);

 private:
  struct Error {
    int32_t kind;
    std::string text;
    int32_t position;
  };
  void AddError(int32_t kind, const std::string& text, int32_t position) { errors_.push_back({kind, text, position}); }

  num::NamedSet<CmdLineInfo*> options_{true, true, true};
  std::deque<Error> errors_;
};

// The game's use of the command line: the option "size" with a width and a
// height becomes the handler's window size when both are above 0.
void ApplyCommandLine(const std::string& text, WindowHandler* handler);
