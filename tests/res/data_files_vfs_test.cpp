/*
 * Packs a script and a string table into a temporary archive, mounts it and reads both back
 * through the ordinary script and string loaders. InstallDataFiles connects those loaders to the
 * mounted file system, so it has to run before the first load.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/temp_dir.h"
#include "core/scripthelper.h"
#include "core/strman.h"
#include "core/strman_writer.h"
#include "res/archive_writer.h"
#include "res/data_files_vfs.h"
#include "res/vfs.h"

namespace {

TEST(DataFilesVfs, CoreLoadersReadMountedArchives) {
  testing_util::TempDir dir;
  const std::string arc = dir / "data.arc";
  const std::string script = "fromArchive = 1";
  const std::string table = lang::EncodeStringTable({{u"IDS_YES", u"Yes"}});
  {
    // The inner scope closes the writer before the archive is mounted.
    vfs::ArchiveWriter writer;
    ASSERT_TRUE(writer.Open(arc));
    ASSERT_TRUE(writer.Add("scripts/probe_only_in_arc.lua", script.data(), static_cast<uint32_t>(script.size())));
    ASSERT_TRUE(writer.Add("localization/probe.bin", table.data(), static_cast<uint32_t>(table.size())));
    ASSERT_TRUE(writer.Finish());
  }
  vfs::FileSystem& fs = vfs::FileSystem::Instance();
  ASSERT_TRUE(fs.MountArchive(arc));
  vfs::InstallDataFiles();

  script::LuaState* state = script::CreateLuaState(false);
  EXPECT_TRUE(script::LoadScriptFile(state, "scripts/probe_only_in_arc.lua"));
  EXPECT_EQ(script::ReadInt(state->GetGlobals(), "fromArchive", 0), 1);
  script::CloseLuaState(state);

  lang::StrMan strings;
  EXPECT_TRUE(strings.Load("localization/probe.bin"));
  EXPECT_EQ(strings.GetText("IDS_YES"), u"Yes");

  // The file system is a process-wide instance, so the hook and the mount are both undone to keep
  // later tests unaffected.
  vfs::UninstallDataFiles();
  fs.UnmountAll();
}

}  // namespace
