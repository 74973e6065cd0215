// The row packing, the book file bytes and the file names.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "book/BookFile.h"
#include "book/PackRows.h"
#include "core/Position.h"

namespace oxa6 {
namespace {

// Takes a board through its steps to the bytes of a book file and back. The board becomes a grid,
// each grid row packs into one base-3 number, and eight such numbers with a response form an
// 18-byte record. A leading record of the same size holds the count. Entry 0 of a table is unused,
// so n positions need n + 1 entries. Decoding returns a reason, empty when the book is accepted,
// and a refusal leaves the count at 0.
TEST(PackRows, RowValuesPutColumnOneFirst) {
  struct Case {
    std::array<int16_t, 8> cells;
    int16_t packed;
  };
  // Each cell plus 1 is a base-3 digit, column 1 the highest (3^7 = 2187) and column 8 the lowest.
  // Row 4 of the start position has White in column 4 and Black in column 5: 3280 + 81 - 27 =
  // 3334.
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0}, 3280},
      {{-1, -1, -1, -1, -1, -1, -1, -1}, 0},
      {{1, 1, 1, 1, 1, 1, 1, 1}, 6560},
      {{1, 0, 0, 0, 0, 0, 0, 0}, 5467},  // White in column 1: 3280 + 3^7
      {{0, 0, 0, 0, 0, 0, 0, 1}, 3281},  // White in column 8: 3280 + 1
      {{-1, 0, 0, 0, 0, 0, 0, 0}, 1093},  // Black in column 1: 3280 - 3^7
      {{0, 0, 0, 1, -1, 0, 0, 0}, 3334},  // row 4 of the start position
      {{0, 0, 0, -1, 1, 0, 0, 0}, 3226},  // row 5 of the start position
  };
  for (const Case& c : cases) {
    // The rows left at zero pack to 3280, eight digits of 1, and not to 0, which would be eight
    // black discs.
    BookGrid grid{};
    grid[2] = c.cells;
    const PackedRows rows = PackRows(grid);
    EXPECT_EQ(rows[2], c.packed);
    EXPECT_EQ(UnpackRows(rows)[2], c.cells);
    EXPECT_EQ(rows[0], 3280) << "an empty row";
  }
}

TEST(PackRows, UnpackIsTheInverseOnEveryPosition) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> cell(-1, 1);
  for (int trial = 0; trial < 200; ++trial) {
    BookGrid grid{};
    for (auto& row : grid) {
      for (auto& c : row) c = static_cast<int16_t>(cell(random));
    }
    EXPECT_EQ(UnpackRows(PackRows(grid)), grid);
  }
}

// A proper packed row lies in 0 to 6560, but its 16 bits in a file can hold more. These are the
// nearest and the furthest values outside that range on either side.
TEST(PackRows, DamagedValuesStillUnpackToDiscsOrEmpty) {
  for (int16_t value : {int16_t{-1}, int16_t{-32768}, int16_t{6561}, int16_t{32767}}) {
    PackedRows rows{};
    rows.fill(value);
    for (const auto& row : UnpackRows(rows)) {
      for (int16_t c : row) EXPECT_TRUE(c >= -1 && c <= 1) << value;
    }
  }
}

TEST(PackRows, GridFollowsRowsAndColumnsOfTheBoard) {
  // The grid is zero-based with the row first, while a square name puts the column first: e4 is
  // column 5, row 4, so grid[3][4].
  const BookGrid grid = GridFromBoard(StartPosition().board);
  EXPECT_EQ(grid[3][3], kWhite);  // d4
  EXPECT_EQ(grid[3][4], kBlack);  // e4
  EXPECT_EQ(grid[4][3], kBlack);  // d5
  EXPECT_EQ(grid[4][4], kWhite);  // e5
  Board board{};
  GridToBoard(grid, board);
  EXPECT_EQ(board, StartPosition().board);
}

TEST(BookFileName, ColourPrefixAndPlainNumber) {
  struct Case {
    int colour, number;
    const char* name;
  };
  const Case cases[] = {
      {kWhite, 7, "wht7.pos"}, {kBlack, 12, "blk12.pos"}, {kBlack, 9, "blk9.pos"},
      {kBlack, 10, "blk10.pos"}, {kWhite, 1, "wht1.pos"}, {kWhite, 21, "wht21.pos"},
  };
  for (const Case& c : cases) EXPECT_EQ(BookFileName(c.colour, c.number), c.name);
  EXPECT_EQ(SeedBookName(kBlack), "borig.pos");
  EXPECT_EQ(SeedBookName(kWhite), "worig.pos");
}

// A book of the start position answered by Black at row 3, column 4, byte
// for byte.
const std::vector<uint8_t> kStartBook = {
    0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // count 1
    0xD0, 0x0C, 0xD0, 0x0C, 0xD0, 0x0C,                          // rows 1..3: 3280
    0x06, 0x0D, 0x9A, 0x0C,                                      // rows 4, 5: 3334, 3226
    0xD0, 0x0C, 0xD0, 0x0C, 0xD0, 0x0C,                          // rows 6..8
    0xDE, 0xFF,                                                  // response -34
};

TEST(BookFileBytes, EncodeWritesTheCountThenEachEntry) {
  std::array<BookPosition, 3> entries{};
  entries[1].Rows = PackRows(GridFromBoard(StartPosition().board));
  entries[1].Response = -34;
  EXPECT_EQ(EncodeBookFile(entries, 1), kStartBook);
  EXPECT_EQ(EncodeBookFile(entries, 0).size(), 18u);
}

TEST(BookFileBytes, DecodeReadsTheEntriesAndClearsTheRest) {
  std::array<BookPosition, 5> entries{};
  entries[3].Response = 77;  // left over from an earlier book
  int16_t count = -1;
  EXPECT_EQ(DecodeBookFile(kStartBook, entries, count), "");
  EXPECT_EQ(count, 1);
  EXPECT_EQ(entries[1].Rows, PackRows(GridFromBoard(StartPosition().board)));
  EXPECT_EQ(entries[1].Response, -34);
  EXPECT_EQ(entries[3].Response, 0);
}

// The records include the leading count record, so a whole book of n positions needs n + 1. The
// filler makes every stored response 0x1111 and not 0, so entries copied before a refusal would
// show in the test below.
std::vector<uint8_t> BookBytes(int16_t count, std::size_t records, std::size_t extraBytes = 0) {
  std::vector<uint8_t> bytes(records * kBookRecordSize + extraBytes, 0x11);
  if (bytes.size() >= 2) {
    bytes[0] = static_cast<uint8_t>(static_cast<uint16_t>(count) & 0xFF);
    bytes[1] = static_cast<uint8_t>(static_cast<uint16_t>(count) >> 8);
  }
  return bytes;
}

TEST(BookFileBytes, CountsThatDoNotFitAreRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int capacity;
    int count;           // read, or 0 when refused
    const char* reason;  // a piece of the refusal, "" when accepted
  };
  // A count must lie between 0 and the capacity, and (count + 1) * 18 bytes must be there; records
  // beyond that are ignored. Count 2 needs 54 bytes, and the entry cut short leaves 36 + 17 = 53.
  // A file of no bytes is an empty book, yet a single byte 05 is already read as count 5.
  const Case cases[] = {
      {"empty file", {}, 751, 0, ""},
      {"count 0", BookBytes(0, 1), 751, 0, ""},
      {"exactly filled", BookBytes(2, 3), 751, 2, ""},
      {"records after the count", BookBytes(1, 4), 751, 1, ""},
      {"the whole play table", BookBytes(751, 752), 751, 751, ""},
      {"one above the play table", BookBytes(752, 753), 751, 0, "752 positions, more than the 751"},
      {"the whole editor table", BookBytes(901, 902), 901, 901, ""},
      {"one above the editor table", BookBytes(902, 903), 901, 0, "more than the 901"},
      {"largest count", BookBytes(32767, 2), 751, 0, "32767 positions"},
      {"negative count", BookBytes(-1, 2), 751, 0, "(-1)"},
      {"last entry cut short", BookBytes(2, 2, 17), 751, 0, "too short for its 2 positions"},
      {"no entries at all", BookBytes(3, 1), 751, 0, "too short for its 3 positions"},
      {"count byte only", {0x05}, 751, 0, "too short for its 5 positions"},
  };
  for (const Case& c : cases) {
    std::vector<BookPosition> entries(static_cast<std::size_t>(c.capacity) + 1);
    // No case expects 99, so a decode that returned without setting the count would fail.
    int16_t count = 99;
    const std::string reason = DecodeBookFile(c.bytes, entries, count);
    EXPECT_EQ(count, c.count) << c.what;
    if (*c.reason == '\0') {
      EXPECT_EQ(reason, "") << c.what;
    } else {
      EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
      for (const BookPosition& entry : entries) EXPECT_EQ(entry.Response, 0) << c.what;
    }
  }
}

}  // namespace
}  // namespace oxa6
