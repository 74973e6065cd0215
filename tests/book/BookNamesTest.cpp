// The titles file and the book files in the game folder.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "book/BookFile.h"
#include "book/BookFolder.h"
#include "book/BookNames.h"
#include "core/Board.h"

namespace oxa6 {
namespace {

// Turns the text of the titles file into a table of fixed-width titles and back, first on strings
// in memory, then through real files in a temporary folder, where book files are tried too. The
// table is indexed by colour group and by book number from 1, with White as group 0. Parsing fills
// whatever the text lacks with blanks, and formatting writes the whole table, so a title's place
// in the file follows from its line number alone.
TEST(BookNames, LinesAreCutOrPaddedToFortyFiveCharacters) {
  const std::string fifty(50, 'x');
  // The line end is taken off whether it is CR LF or a bare LF. Leading blanks belong to the
  // title: 20 characters, then blanks up to 45.
  const BookNames names = ParseBookNames("Tiger\r\n" + fifty + "\r\n  two leading blanks   \n");
  EXPECT_EQ(names[0][1], "Tiger" + std::string(40, ' '));
  EXPECT_EQ(names[0][2], std::string(45, 'x'));
  EXPECT_EQ(names[0][3], "  two leading blanks" + std::string(25, ' '));
}

TEST(BookNames, TheFirstTwentyOneLinesAreTheWhiteBooks) {
  std::string text;
  for (int line = 1; line <= 42; ++line) text += "title " + std::to_string(line) + "\r\n";
  const BookNames names = ParseBookNames(text);
  EXPECT_EQ(names[BookGroup(kWhite)][1], FitTitle("title 1"));
  EXPECT_EQ(names[BookGroup(kWhite)][21], FitTitle("title 21"));
  EXPECT_EQ(names[BookGroup(kBlack)][1], FitTitle("title 22"));
  EXPECT_EQ(names[BookGroup(kBlack)][21], FitTitle("title 42"));
}

TEST(BookNames, AShortFileGivesBlankTitles) {
  // The last line counts as a title even without a line end.
  const BookNames names = ParseBookNames("only one\r\nand a last line without its end");
  EXPECT_EQ(names[0][2], FitTitle("and a last line without its end"));
  EXPECT_EQ(names[0][3], std::string(45, ' '));
  EXPECT_EQ(names[1][21], std::string(45, ' '));
}

TEST(BookNames, WrittenFileIsFortyTwoLinesOfFortyFiveCharacters) {
  BookNames names = ParseBookNames("");
  names[0][5] = std::string(60, 'w');
  names[1][21] = "short";
  const std::string text = FormatBookNames(names);
  ASSERT_EQ(text.size(), 42u * 47u);
  for (std::size_t line = 0; line < 42; ++line) {
    EXPECT_EQ(text.substr(line * 47 + 45, 2), "\r\n") << line;
  }
  EXPECT_EQ(text.substr(4 * 47, 45), std::string(45, 'w'));
  EXPECT_EQ(text.substr(41 * 47, 45), FitTitle("short"));
  EXPECT_EQ(ParseBookNames(text)[1][21], FitTitle("short"));
}

class BookFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests running at the same time out of each other's
    // folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("oxa6-book-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Binary mode keeps CR LF as it is on disk, so sizes and offsets can be compared.
  std::string Contents(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::filesystem::path folder_;
};

TEST_F(BookFolderTest, AMissingBookIsCreatedEmpty) {
  Files files(folder_);
  std::array<BookPosition, 752> entries{};
  // Starts at 5 to show that the read sets it. The new file has no bytes, not even a count record,
  // and decoding takes that as an empty book.
  int16_t count = 5;
  EXPECT_EQ(ReadBookFile(files, "blk12.pos", entries, count), "");
  EXPECT_EQ(count, 0);
  ASSERT_TRUE(std::filesystem::exists(folder_ / "blk12.pos"));
  EXPECT_EQ(std::filesystem::file_size(folder_ / "blk12.pos"), 0u);
}

TEST_F(BookFolderTest, WrittenBookReadsBack) {
  Files files(folder_);
  std::array<BookPosition, 4> entries{};
  entries[1].Rows.fill(3280);
  entries[1].Response = 56;
  entries[2].Rows.fill(100);
  entries[2].Response = 88;
  WriteBookFile(files, "wht3.pos", entries, 2);
  // The count record and two entries; the table's entry 3 lies past the count and is not written.
  EXPECT_EQ(std::filesystem::file_size(folder_ / "wht3.pos"), 3u * 18u);
  std::array<BookPosition, 4> back{};
  int16_t count = 0;
  EXPECT_EQ(ReadBookFile(files, "wht3.pos", back, count), "");
  EXPECT_EQ(count, 2);
  EXPECT_EQ(back[2].Rows, entries[2].Rows);
  EXPECT_EQ(back[2].Response, 88);
}

TEST_F(BookFolderTest, MissingNamesFileGivesBlankTitlesAndIsWrittenWhole) {
  Files files(folder_);
  BookNames names = ReadBookNames(files);
  EXPECT_EQ(names[1][7], std::string(45, ' '));
  names[1][7] = FitTitle("Heath");
  WriteBookNames(files, names);
  const std::string text = Contents("names.pos");
  EXPECT_EQ(text.size(), 42u * 47u);
  EXPECT_EQ(text.substr(27 * 47, 47), FitTitle("Heath") + "\r\n");  // line 28: "blk" book 7
  EXPECT_EQ(ReadBookNames(files)[1][7], FitTitle("Heath"));
}

}  // namespace
}  // namespace oxa6
