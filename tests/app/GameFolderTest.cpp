#include <gtest/gtest.h>

#include "app/GameFolder.h"
#include "tests/support/TempFolder.h"

namespace oxa6 {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(GameFolder, ChosenByOptionThenEnvironmentThenHome) {
  struct Case {
    std::optional<std::string> dir;
    FolderEnvironment environment;
    const char* expected;
  };
  const Case cases[] = {
      {"games", {"/o", "/x", "/home/u"}, "games"},
      {std::nullopt, {"/o", "/x", "/home/u"}, "/o"},
      {std::nullopt, {std::nullopt, "/x", "/home/u"}, "/x/oxa6"},
      {std::nullopt, {std::nullopt, "relative", "/home/u"}, "/home/u/.local/share/oxa6"},
      {std::nullopt, {std::nullopt, std::nullopt, "/home/u"}, "/home/u/.local/share/oxa6"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto folder = ChooseGameFolder(c.dir, c.environment, error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(*folder, fs::path(c.expected));
  }
  std::string error;
  EXPECT_FALSE(ChooseGameFolder(std::nullopt, {}, error));
  EXPECT_NE(error.find("--dir"), std::string::npos);
}

using Seeding = TempFolder;

TEST_F(Seeding, CopiesWhatIsMissingAndNeverOverwrites) {
  const fs::path shipped = folder_ / "shipped";
  const fs::path game = folder_ / "deep" / "game";
  fs::create_directories(shipped / "sub");
  Put("shipped/oxa6.dat", "shipped data");
  Put("shipped/oxa6.par", "shipped parameters");
  Put("shipped/wht1.pos", "shipped book");
  Put("shipped/sub/ignored", "folders are not copied");

  auto copied = SeedGameFolder(game, shipped);
  EXPECT_EQ(copied, (std::vector<std::string>{"oxa6.dat", "oxa6.par", "wht1.pos"}));
  EXPECT_EQ(ReadText(game / "oxa6.dat"), "shipped data");
  EXPECT_FALSE(fs::exists(game / "sub"));

  // The user's own parameters and book survive a later run; a file removed
  // by the user comes back.
  std::ofstream(game / "oxa6.par", std::ios::binary) << "my parameters";
  std::ofstream(game / "wht1.pos", std::ios::binary) << "my book";
  fs::remove(game / "oxa6.dat");
  copied = SeedGameFolder(game, shipped);
  EXPECT_EQ(copied, std::vector<std::string>{"oxa6.dat"});
  EXPECT_EQ(ReadText(game / "oxa6.par"), "my parameters");
  EXPECT_EQ(ReadText(game / "wht1.pos"), "my book");
  EXPECT_EQ(ReadText(game / "oxa6.dat"), "shipped data");

  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(game)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"oxa6.dat", "oxa6.par", "wht1.pos"})) << "temporary left behind";
}

TEST_F(Seeding, WithoutShippedDataTheFolderIsStillMade) {
  EXPECT_TRUE(SeedGameFolder(folder_ / "new", std::nullopt).empty());
  EXPECT_TRUE(fs::is_directory(folder_ / "new"));
}

TEST_F(Seeding, AFileInTheWayOfTheFolderIsAnError) {
  Put("blocked", "x");
  EXPECT_THROW(SeedGameFolder(folder_ / "blocked", std::nullopt), fs::filesystem_error);
}

}  // namespace
}  // namespace oxa6
