// The clip catalogue: the loose clip files of the three clip folders, by
// title, and the lookup of a stream's name in it.

#include "gfx/stream_info.h"

#include <memory>

#include "base/file_io.h"
#include "core/file_list.h"
#include "core/path_util.h"
#include "gfx/theora_stream.h"

namespace {

std::unique_ptr<StreamCatalogue>& CatalogueSlot() {
  static std::unique_ptr<StreamCatalogue> catalogue;
  return catalogue;
}

// Lists one folder's clips into the catalogue. A later folder's clip takes
// the place of the one of the same title (its path replaces the record's);
// within the first folder the first file of a title is kept.
void ListFolder(StreamCatalogue& catalogue, const std::string& folder, bool overrides) {
  for (const char* pattern : {"/*.ogv", "/*.oga"}) {
    util::FileList list;
    list.Scan(folder + pattern);
    for (int32_t i = 0; i < list.GetCount(); ++i) {
      if (list.IsFolder(i)) continue;
      const std::string title = list.GetTitle(i);
      if (overrides) {
        if (StreamInfo* known = catalogue.Find(title)) {
          known->path = list.GetPath(i);
          continue;
        }
      }
      auto* info = new StreamInfo{title, list.GetPath(i), true, 0};
      if (!catalogue.AddOrReplace(title, info, false)) delete info;
    }
  }
}

}  // namespace

void TheoraStream::ScanStreams(StreamCatalogue& catalogue) {
  ListFolder(catalogue, "video", false);
  ListFolder(catalogue, "ce_video", true);
  ListFolder(catalogue, "distro", true);
}

StreamCatalogue& TheoraStream::GetStreamCatalogue() {
  std::unique_ptr<StreamCatalogue>& slot = CatalogueSlot();
  if (!slot) {
    slot = std::make_unique<StreamCatalogue>(true, true, false);
    ScanStreams(*slot);
  }
  return *slot;
}

void TheoraStream::ResetStreamCatalogue() { CatalogueSlot().reset(); }

StreamInfo* TheoraStream::FindStream(const std::string& name) {
  if (name.empty()) return nullptr;
  StreamCatalogue& catalogue = GetStreamCatalogue();
  if (StreamInfo* known = catalogue.Find(name)) return known->exists ? known : nullptr;
  // A bare name that is not a known title names no clip.
  if (name.find('/') == std::string::npos && name.find('.') == std::string::npos) return nullptr;
  // A path to a known title gives the catalogue's file, wherever it lies.
  const std::string title = util::GetFileTitle(name);
  if (StreamInfo* known = catalogue.Find(title)) return known->exists ? known : nullptr;
  auto* info = new StreamInfo{title, name, util::FileExists(name), 0};
  if (!catalogue.AddOrReplace(title, info, false)) {
    delete info;
    return nullptr;
  }
  return info->exists ? info : nullptr;
}
