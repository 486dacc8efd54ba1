#pragma once
// Shared pieces of the design-table tests: a data folder the tables read
// from, every table destroyed before and after each test so that each test
// reads its own files, and a framework record store with one profile whose
// keywords a test sets.

#include <gtest/gtest.h>

#include <string>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/design_table.h"

namespace data_test {

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override { hom::DestroyDesignTables(); }
  void TearDown() override { hom::DestroyDesignTables(); }

  // Writes a data file under its data name ("infos/items.lua").
  void Write(const std::string& name, const std::string& text) { root_.Write(name, text); }

  testing_util::DataRoot root_;
};

// The framework's store over a fresh folder, the process's store while it
// lives, with one profile chosen.
class KeywordStore : public HOMGameRMS {
 public:
  explicit KeywordStore(const std::string& folder) : HOMGameRMS(folder + "/", "pz2.rms") {
    SetInstance(this);
    Load();
    AddProfile("player", "english", "");
    SelectProfile(0);
  }
  ~KeywordStore() override {
    if (Instance() == this) SetInstance(nullptr);
  }
  // Sets each keyword of the list to its bracketed value (1 without one).
  void Set(const std::string& keywords) { SetKeywordList(keywords, false, nullptr, false); }
};

// A policy object whose default sub-game a test chooses.
class Policy : public hom::HOMSysOpt {
 public:
  std::string subgame = "main";
  std::string GetDefaultSubgame() override { return subgame; }
};

}  // namespace data_test
