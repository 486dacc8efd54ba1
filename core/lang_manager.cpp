/*
 * Builds the table of languages from the files a pattern finds on disk and answers questions about
 * their fonts settings. The constructor makes two passes: the first creates a record for each file
 * and fills it through ReadFontSettings, the second copies settings into records that had no entry
 * of their own. Queries by name look the record up, while GetCharSet and GetLineSpace go through
 * the process-wide current language, so they give their defaults until SetCurrentLanguage has
 * stored a listed name.
 */
#include "core/lang_manager.h"

#include <mutex>

#include "core/file_list.h"
#include "core/scripthelper.h"
#include "core/service_hooks.h"
#include "core/state_cache.h"
#include "core/string_util.h"

namespace lang {

namespace {

constexpr const char* kDefaultFontsFile = "fonts/fonts.lua";

// The name is touched only while the lock is held, and GetCurrentLanguage returns a copy so that
// nobody keeps a reference past the unlock.
struct CurrentLanguage {
  std::mutex lock;
  std::string name;
};

CurrentLanguage& Current() {
  static CurrentLanguage current;
  return current;
}

std::string FontsFile() {
  if (hooks::Application* app = hooks::GetApplication()) return app->FontsFile();
  return kDefaultFontsFile;
}

struct EastAsianDefault {
  const char* name;
  int32_t charSet;
  int32_t lineSpace;
};

constexpr EastAsianDefault kEastAsianDefaults[] = {
    {"korean", 129, 2},
    {"chinese", 136, 2},
    {"taiwanese", 134, 2},
    {"japanese", 128, 2},
};

// Releases an acquired state however the reader leaves.
class AcquiredState {
 public:
  explicit AcquiredState(const std::string& file) : state_(script::StateCache::Instance().Acquire(file)) {}
  ~AcquiredState() { script::StateCache::Instance().Release(state_); }
  // A copy would release the same state a second time.
  AcquiredState(const AcquiredState&) = delete;
  AcquiredState& operator=(const AcquiredState&) = delete;
  script::LuaState* Get() const { return state_; }

 private:
  script::LuaState* state_;
};

}  // namespace

LangManager& LangManager::Instance() {
  static LangManager instance;
  return instance;
}

LangManager::LangManager(const std::string& pattern) {
  util::FileList files;
  files.Scan(pattern);
  std::vector<LangInfo*> inheriting;
  std::vector<const LangInfo*> found;
  for (int32_t i = 0; i < files.GetCount(); ++i) {
    if (files.IsFolder(i)) continue;
    auto* info = new LangInfo();
    info->name = files.GetTitle(i);
    info->baseLanguage = info->name;
    info->path = files.GetPath(i);
    info->charSet = -1;
    // A refused insert leaves the record with this function, so it is deleted here. The first file
    // listed keeps the name.
    if (!languages_.Insert(info->name, info)) {
      delete info;
      continue;
    }
    // The list only borrows the record; the set owns it.
    list_.push_back(info);
    const FontEntry entry = ReadFontSettings(*info);
    // A kNoTable result joins neither list, so that language keeps character set 1 and itself as
    // base.
    if (entry == FontEntry::kMissing) inheriting.push_back(info);
    if (entry == FontEntry::kFound) found.push_back(info);
  }
  // This waits until the whole listing is read, because a donor may be listed after its heir.
  // Heirs never become donors, so settings are not passed on in chains.
  for (LangInfo* q : inheriting) {
    // The donors in list order: those that found an entry of their own.
    for (const LangInfo* r : found) {
      // The donor's name must be strictly shorter, and the first match in list order wins, not the
      // longest.
      if (r == q || r->name.size() >= q->name.size()) continue;
      if (q->name.find(r->name) == std::string::npos) continue;
      q->baseLanguage = r->baseLanguage;
      q->charSet = r->charSet;
      q->lineSpace = r->lineSpace;
      q->eastAsian = r->eastAsian;
      break;
    }
  }
}

LangManager::FontEntry LangManager::ReadFontSettings(LangInfo& info) {
  // The defaults are set before any early return. Lower case is needed for the table key and for
  // the case-sensitive name search in the constructor.
  info.name = util::ToLower(info.name);
  info.baseLanguage = info.name;
  info.charSet = 1;

  // Declared before the table and entry objects, so they are destroyed before the state is
  // released.
  AcquiredState fonts(FontsFile());
  if (!fonts.Get()) return FontEntry::kNoTable;
  const script::LuaObject table = script::GetGlobal(fonts.Get(), "FONTS");
  if (!table.IsTable()) return FontEntry::kNoTable;
  const script::LuaObject entry = script::GetField(table, info.name);
  if (!entry.IsTable()) return FontEntry::kMissing;

  const std::string mapTo = script::ReadString(entry, "MapTo", "");
  const std::string baseLanguage = script::ReadString(entry, "BaseLanguage", "");
  const int32_t charSet = script::ReadInt(entry, "CharSet", -1);
  const int32_t lineSpace = script::ReadInt(entry, "LineSpace", 0);

  if (!mapTo.empty()) info.eastAsian = util::ToLower(mapTo).find("eastasia") != std::string::npos;
  if (!baseLanguage.empty()) info.baseLanguage = baseLanguage;
  // LineSpace counts only together with CharSet: an entry with LineSpace 3 alone ends with the
  // East Asian default or 0.
  if (charSet != -1) {
    info.charSet = charSet;
    info.lineSpace = lineSpace;
  } else if (info.eastAsian) {
    for (const EastAsianDefault& d : kEastAsianDefaults) {
      // Only an exact name matches; an East Asian "japanese_x" without CharSet stays at character
      // set 1 and spacing 0.
      if (info.name == d.name) {
        info.charSet = d.charSet;
        info.lineSpace = d.lineSpace;
        break;
      }
    }
  }
  return FontEntry::kFound;
}

std::string LangManager::GetBaseLanguage(std::string_view name) const {
  const LangInfo* info = Find(name);
  return info ? info->baseLanguage : std::string(name);
}

int32_t LangManager::GetCharSet() const {
  const LangInfo* info = Find(GetCurrentLanguage());
  return (info && info->charSet >= 0) ? info->charSet : 1;
}

int32_t LangManager::GetLineSpace() const {
  const LangInfo* info = Find(GetCurrentLanguage());
  return info ? info->lineSpace : 0;
}

bool LangManager::IsEastAsian(std::string_view name) const {
  const LangInfo* info = Find(name);
  return info && info->eastAsian;
}

// The name is stored unchecked; an unlisted one makes GetCharSet answer 1 and GetLineSpace 0.
void LangManager::SetCurrentLanguage(const std::string& name) {
  CurrentLanguage& current = Current();
  std::lock_guard<std::mutex> guard(current.lock);
  current.name = name;
}

std::string LangManager::GetCurrentLanguage() {
  CurrentLanguage& current = Current();
  std::lock_guard<std::mutex> guard(current.lock);
  return current.name;
}

}  // namespace lang
