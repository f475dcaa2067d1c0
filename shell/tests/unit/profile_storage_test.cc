#include "core/profile_storage.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <utility>

namespace quantrel {
namespace {

namespace fs = std::filesystem;

TEST(ProfileStorage, WarnsOnlyWhenTheSignInCannotBeKept) {
  const fs::path dir{"/home/trader/.local/share/com.lumisk.desktop"};
  constexpr std::array<std::pair<StorageState, const char*>, 3> kCases{{
      {StorageState::usable, nullptr},
      {StorageState::cannot_create,
       "Quantrel cannot create its data folder /home/trader/.local/share/com.lumisk.desktop."},
      {StorageState::read_only,
       "Quantrel cannot write to its data folder /home/trader/.local/share/com.lumisk.desktop."},
  }};
  for (const auto& [state, opening] : kCases) {
    const auto warning = storage_warning(dir, state);
    if (opening == nullptr) {
      EXPECT_EQ(warning, std::nullopt);
      continue;
    }
    ASSERT_TRUE(warning.has_value());
    EXPECT_TRUE(warning->starts_with(opening)) << *warning;
    EXPECT_NE(warning->find("your sign-in will not be remembered"), std::string::npos) << *warning;
  }
}

class PrivateDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  const fs::path root_ = fs::path{::testing::TempDir()} / "quantrel-profile-storage";
};

// Windows keeps access in ACLs, not mode bits: there the profile folder's own rights apply.
void expect_owner_only(const fs::path& dir) {
#ifndef _WIN32
  EXPECT_EQ(fs::status(dir).permissions(), fs::perms::owner_all);
#else
  EXPECT_TRUE(fs::is_directory(dir));
#endif
}

TEST_F(PrivateDirectory, IsCreatedForItsOwnerAloneAndLeavesNoTrace) {
  const auto dir = root_ / "data" / "com.lumisk.desktop";
  EXPECT_EQ(prepare_private_directory(dir), StorageState::usable);
  expect_owner_only(dir);
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(PrivateDirectory, AnOpenDirectoryFromAnEarlierStartIsTightened) {
  const auto dir = root_ / "com.lumisk.desktop";
  fs::create_directories(dir);
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                           fs::perms::others_exec);
  std::ofstream{dir / "kept"} << "earlier data";
  EXPECT_EQ(prepare_private_directory(dir), StorageState::usable);
  expect_owner_only(dir);
  EXPECT_TRUE(fs::exists(dir / "kept"));
}

// Beneath a regular file nothing can be created, not even by root.
TEST_F(PrivateDirectory, CannotBeCreatedBeneathAFile) {
  std::ofstream{root_ / "home"} << "a file where a folder should be";
  EXPECT_EQ(prepare_private_directory(root_ / "home" / "data" / "com.lumisk.desktop"), StorageState::cannot_create);
  EXPECT_EQ(prepare_private_directory(root_ / "home"), StorageState::cannot_create);
}

}  // namespace
}  // namespace quantrel
