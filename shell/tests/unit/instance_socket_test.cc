#include "core/instance_socket.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quantrel {
namespace {

constexpr std::uint32_t kUser = 1000;

struct FolderCase {
  const char* name;
  const char* folder;
  std::optional<FolderFacts> facts;
  std::optional<std::string> problem;
};

class SocketFolderProblem : public ::testing::TestWithParam<FolderCase> {};

TEST_P(SocketFolderProblem, OnlyARealFolderOfOursThatNoOneElseMayEnter) {
  EXPECT_EQ(socket_folder_problem(GetParam().folder, GetParam().facts, kUser), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SocketFolderProblem,
    ::testing::Values(
        FolderCase{"Ours", "/run/user/1000", FolderFacts{true, kUser, 0700}, std::nullopt},
        FolderCase{"OursReadOnly", "/run/user/1000", FolderFacts{true, kUser, 0500}, std::nullopt},
        FolderCase{"Unset", "", std::nullopt, "is not set"},
        FolderCase{"Relative", "run/user/1000", FolderFacts{true, kUser, 0700}, "is not an absolute path"},
        FolderCase{"Missing", "/run/user/1000", std::nullopt, "does not exist"},
        FolderCase{"AFileOrALink", "/run/user/1000", FolderFacts{false, kUser, 0700}, "is not a folder"},
        FolderCase{"Foreign", "/run/user/1000", FolderFacts{true, 1001, 0700}, "belongs to another user"},
        FolderCase{"RootsOwn", "/run/user/1000", FolderFacts{true, 0, 0700}, "belongs to another user"},
        FolderCase{"SharedTmp", "/tmp", FolderFacts{true, kUser, 01777}, "is open to other users"},
        FolderCase{"GroupWritable", "/run/user/1000", FolderFacts{true, kUser, 0720}, "is open to other users"},
        FolderCase{"OthersMayEnter", "/run/user/1000", FolderFacts{true, kUser, 0701}, "is open to other users"}),
    [](const auto& info) { return std::string{info.param.name}; });

TEST(InstanceSocketPath, StableForAProfileDistinctForAnotherAndFitsASocketAddress) {
  const auto path = instance_socket_path("/run/user/1000", "com.lumisk.desktop", "/home/a/.local/share/c");
  ASSERT_TRUE(path);
  EXPECT_TRUE(path->starts_with("/run/user/1000/com.lumisk.desktop.")) << *path;
  EXPECT_TRUE(path->ends_with(".sock")) << *path;
  EXPECT_EQ(path, instance_socket_path("/run/user/1000/", "com.lumisk.desktop", "/home/a/.local/share/c"));
  EXPECT_NE(path, instance_socket_path("/run/user/1000", "com.lumisk.desktop", "/home/b/.local/share/c"));

  // "/<app id>.<16 hex digits>.sock" takes 41 bytes after the folder.
  const std::string deep = "/" + std::string(kMaxSocketPathBytes - 41 - 1, 'd');
  EXPECT_EQ(instance_socket_path(deep, "com.lumisk.desktop", "/p")->size(), kMaxSocketPathBytes);
  EXPECT_EQ(instance_socket_path(deep + "d", "com.lumisk.desktop", "/p"), std::nullopt);
}

}  // namespace
}  // namespace quantrel
