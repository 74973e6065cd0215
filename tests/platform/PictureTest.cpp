// Picture files: the saved-image header, its checks, and loading from the
// game folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "platform/Screen.h"

namespace oxa6 {
namespace {

// A saved image of `length` declared bytes followed by `actual` bytes.
std::vector<uint8_t> Image(uint8_t mark, unsigned length, std::size_t actual) {
  std::vector<uint8_t> file = {mark, 0x00, 0xA0, 0x00, 0x00, static_cast<uint8_t>(length & 0xFF),
                               static_cast<uint8_t>(length >> 8)};
  for (std::size_t i = 0; i < actual; ++i) file.push_back(static_cast<uint8_t>(i * 37 + 1));
  return file;
}

TEST(SavedImage, ParsesTheBytesAfterTheHeader) {
  const std::vector<uint8_t> file = Image(0xFD, 300, 300);
  const std::optional<Block> block = ParseSavedImage(file, 2000);
  ASSERT_TRUE(block.has_value());
  EXPECT_EQ(*block, Block(file.begin() + 7, file.end()));
}

TEST(SavedImage, RefusesWhatDoesNotFit) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    std::size_t buffer;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"wrong first byte", Image(0xFE, 10, 10), 100, false},
      {"BSAVE text mark", Image(0x00, 10, 10), 100, false},
      {"length past the end of the file", Image(0xFD, 11, 10), 100, false},
      {"header cut short", std::vector<uint8_t>{0xFD, 0x00, 0xA0, 0x00, 0x00, 0x05}, 100, false},
      {"empty file", {}, 100, false},
      {"longer than the buffer", Image(0xFD, 101, 101), 100, false},
      {"exactly the buffer", Image(0xFD, 100, 100), 100, true},
      {"a trailing end-of-file byte", Image(0xFD, 10, 11), 100, true},
      {"no bytes at all", Image(0xFD, 0, 0), 100, true},
      {"the longest length", Image(0xFD, 0xFFFF, 0xFFFF), 0xFFFF, true},
  };
  for (const Case& c : cases) {
    const std::optional<Block> block = ParseSavedImage(c.file, c.buffer);
    EXPECT_EQ(block.has_value(), c.accepted) << c.name;
    if (block) {
      EXPECT_EQ(block->size(), static_cast<std::size_t>(c.file[5] | (c.file[6] << 8))) << c.name;
    }
  }
}

TEST(SavedImage, WriterGivesTheVideoSegmentAndTheLength) {
  const Block block = {2, 0, 1, 0, 0xAA, 0xBB, 0xCC, 0xDD};
  const std::vector<uint8_t> expected = {0xFD, 0x00, 0xA0, 0x00, 0x00, 0x08, 0x00, 2, 0, 1, 0, 0xAA, 0xBB, 0xCC, 0xDD};
  EXPECT_EQ(SavedImage(block), expected);
  EXPECT_EQ(ParseSavedImage(SavedImage(block), 8), block);
  EXPECT_THROW(SavedImage(Block(0x10000, 0)), std::length_error);
}

class PictureFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("oxa6-picture-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
};

TEST_F(PictureFile, CapturedSquareLoadsAndPutsBackTheSame) {
  const Fonts fonts;
  Screen screen(fonts);
  ASSERT_TRUE(screen.SetMode(ScreenMode::Ega));
  for (int y = 0; y < 35; ++y) {
    for (int x = 0; x < 46; ++x) screen.PSet(x, y, (x ^ y) & 15);
  }
  const Block square = screen.Capture(0, 0, 45, 34);
  Files files(folder);
  ASSERT_EQ(files.WriteAtomic("oxamil5.ega", SavedImage(square)), "");
  const Block loaded = LoadPicture(files, "oxamil5.ega", 2000);
  EXPECT_EQ(loaded, square);
  screen.Put(100, 100, loaded, PutMode::Plain);
  for (int y = 0; y < 35; ++y) {
    for (int x = 0; x < 46; ++x) ASSERT_EQ(screen.Point(100 + x, 100 + y), (x ^ y) & 15);
  }
}

TEST_F(PictureFile, FaultsNameTheFile) {
  Files files(folder);
  ASSERT_EQ(files.WriteAtomic("bad.ega", Image(0x41, 4, 4)), "");
  ASSERT_EQ(files.WriteAtomic("big.ega", Image(0xFD, 3000, 3000)), "");
  struct Case {
    const char* name;
    std::string_view fault;
  };
  for (const Case& c : {Case{"missing.ega", kFileNotFound}, Case{"bad.ega", kBadFileFormat},
                        Case{"big.ega", kBadFileFormat}}) {
    try {
      LoadPicture(files, c.name, 2000);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const FileFault& fault) {
      EXPECT_EQ(fault.File(), c.name);
      EXPECT_EQ(fault.Fault(), c.fault);
    }
  }
}

}  // namespace
}  // namespace oxa6
