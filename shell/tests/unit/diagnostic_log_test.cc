#include "core/diagnostic_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quantrel {
namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& file) {
  std::ifstream in{file};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ScrubCase {
  const char* line;
  const char* expected;
};

class ScrubSecrets : public ::testing::TestWithParam<ScrubCase> {};

TEST_P(ScrubSecrets, HidesCredentialsAndKeepsTheRest) {
  EXPECT_EQ(scrub_secrets(GetParam().line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScrubSecrets,
    ::testing::Values(ScrubCase{"Execute failed: RequestError: Request failed with status code 500",
                                "Execute failed: RequestError: Request failed with status code 500"},
                      ScrubCase{"Authorization: Bearer abc.def-123", "Authorization: Bearer [hidden]"},
                      ScrubCase{"header {\"Authorization\":\"Bearer 9f8e7d\"}",
                                "header {\"Authorization\":\"Bearer [hidden]\"}"},
                      ScrubCase{"body {\"email\":\"a@b.c\",\"password\":\"hunter2\"}",
                                "body {\"email\":\"a@b.c\",\"password\":[hidden]}"},
                      ScrubCase{"{\"binance_api_key\": \"K1\", \"binance_api_secret\": \"S1\"}",
                                "{\"binance_api_key\": [hidden], \"binance_api_secret\": [hidden]}"},
                      ScrubCase{"stored access_token=tok123; user_id=42", "stored access_token=[hidden]; user_id=42"},
                      ScrubCase{"jwt eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOjQyfQ.c2lnbmF0dXJl seen", "jwt [hidden] seen"},
                      ScrubCase{"id=xeyJhbGci.eyJzdWIi. end", "id=x[hidden] end"},
                      ScrubCase{"token: Bearer abc rest", "token: [hidden] [hidden] rest"},
                      ScrubCase{"bearer\tabc", "bearer\t[hidden]"},
                      ScrubCase{"{'Password' = 'a b', 'x': 1}", "{'Password' = [hidden], 'x': 1}"},
                      ScrubCase{"password=\"unclosed rest", "password=[hidden] rest"},
                      ScrubCase{"PASSWD:abc&next=1", "PASSWD:[hidden]&next=1"},
                      ScrubCase{"password_hint=blue tokens=3", "password_hint=blue tokens=3"},
                      ScrubCase{"password= spaced", "password= [hidden]"}, ScrubCase{"password=", "password="},
                      ScrubCase{"Bearer", "Bearer"}, ScrubCase{"", ""}));

// A page can log a line of any length; each of these took the regular expressions the
// scrubber once used quadratic time or more stack than a thread has.
TEST(ScrubSecretsOfLongLines, FinishesAndHidesWhatItShould) {
  const std::string megabyte(1 << 20, 'a');
  EXPECT_EQ(scrub_secrets("Bearer " + megabyte), "Bearer [hidden]");
  EXPECT_EQ(scrub_secrets("password=" + megabyte + " end"), "password=[hidden] end");
  EXPECT_EQ(scrub_secrets(megabyte), megabyte);

  EXPECT_EQ(scrub_secrets("password=\"" + megabyte), "password=[hidden]");
  EXPECT_EQ(scrub_secrets("jwt eyJ" + megabyte + ".b.c"), "jwt [hidden]");

  std::string many_fields;
  for (int i = 0; i < 50'000; ++i) many_fields += "a_token=\"1\",";
  EXPECT_EQ(scrub_secrets(many_fields).find('1'), std::string::npos);
}

class DiagnosticLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path{::testing::TempDir()} / ("quantrel-log-" + std::to_string(getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(DiagnosticLogTest, WritesStampedScrubbedLinesIntoAFolderItMakes) {
  const DiagnosticLog log{dir_ / "state" / "quantrel.log"};
  log.write("Settings save failed: password=hunter2");
  const auto text = read_text(log.file());
  EXPECT_NE(text.find("Z Settings save failed: password=[hidden]\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("hunter2"), std::string::npos);
  EXPECT_EQ(text.substr(4, 1), "-") << "an ISO date first";
}

TEST_F(DiagnosticLogTest, KeepsOneOlderFileWhenFull) {
  const DiagnosticLog log{dir_ / "quantrel.log", 200};
  for (int i = 0; i < 20; ++i) log.write("line " + std::to_string(i) + std::string(20, '.'));
  EXPECT_LE(fs::file_size(log.file()), 200u);
  EXPECT_LE(fs::file_size(dir_ / "quantrel.log.1"), 200u);
  EXPECT_NE(read_text(log.file()).find("line 19"), std::string::npos) << "the newest line is in the current file";
  EXPECT_FALSE(fs::exists(dir_ / "quantrel.log.2"));
}

// Whoever reads only the newest file, or only the older one, still learns what ran.
TEST_F(DiagnosticLogTest, EveryFileOpensWithTheStartLinesKeptOnce) {
  const DiagnosticLog log{dir_ / "quantrel.log", 400};
  const std::string service = "CONSOLE INFO Signal service: http://127.0.0.1:8765/api";
  log.write_start("Quantrel 1.0.0 starting on WebKitGTK 2.50.6");
  log.write_start(service);
  for (int i = 0; i < 30; ++i) log.write("line " + std::to_string(i) + std::string(20, '.'));
  log.write_start(service);  // the page loaded again
  for (int i = 0; i < 30; ++i) log.write("more " + std::to_string(i) + std::string(20, '.'));

  for (const auto& file : {log.file(), dir_ / "quantrel.log.1"}) {
    const auto text = read_text(file);
    std::istringstream lines{text};
    std::string first, second, third;
    std::getline(lines, first);
    std::getline(lines, second);
    std::getline(lines, third);
    EXPECT_TRUE(first.ends_with("Z Quantrel 1.0.0 starting on WebKitGTK 2.50.6")) << text;
    EXPECT_TRUE(second.ends_with("Z " + service)) << text;
    EXPECT_TRUE(third.find("Z more ") != std::string::npos) << text;
  }
  EXPECT_NE(read_text(log.file()).find("more 29"), std::string::npos);
}

TEST_F(DiagnosticLogTest, AnUnwritablePlaceIsNoFailure) {
  fs::create_directories(dir_);
  std::ofstream{dir_ / "file"} << "x";
  const DiagnosticLog log{dir_ / "file" / "quantrel.log"};  // its folder is a file
  EXPECT_NO_THROW(log.write("lost"));
}

}  // namespace
}  // namespace quantrel
