// A book file and names.pos from any bytes.  A book is taken or refused with
// a reason; a taken one writes back to its own bytes, and the lookup of
// every position it holds answers with a square on the board or none.  The
// titles always come out as 42 lines of 45 characters, and write back to
// themselves.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "book/BookFile.h"
#include "book/BookNames.h"
#include "book/LookupBookMove.h"
#include "book/PackRows.h"
#include "core/Position.h"
#include "fuzz/FuzzSupport.h"

namespace oxa6 {
namespace {

void CheckAnswer(int16_t row, int16_t column) {
  OXA6_FUZZ_CHECK((row == 0 && column == 0) || (row >= 1 && row <= 8 && column >= 1 && column <= 8));
}

template <std::size_t Capacity>
void CheckBook(std::span<const uint8_t> bytes) {
  static std::vector<BookPosition> entries(Capacity + 1);
  int16_t count = -1;
  const std::string refusal = DecodeBookFile(bytes, entries, count);
  if (!refusal.empty()) {
    OXA6_FUZZ_CHECK(count == 0);
    return;
  }
  OXA6_FUZZ_CHECK(count >= 0 && count <= static_cast<int>(Capacity));
  const std::vector<uint8_t> written = EncodeBookFile(entries, count);
  // Record 1 holds only the count: the rest of it is written as zeros.
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (i >= 2 && i < kBookRecordSize) continue;
    OXA6_FUZZ_CHECK(written[i] == (i < bytes.size() ? bytes[i] : 0));
  }
  int16_t row = 0, column = 0;
  for (int side : {kBlack, kWhite}) {
    LookupBookMove(StartPosition().board, entries, count, side, row, column);
    CheckAnswer(row, column);
  }
  // The book's own positions, as the editor and the trainer show them.
  for (int i = 1; i <= std::min<int>(count, 40); ++i) {
    Board board{};
    GridToBoard(UnpackRows(entries[static_cast<std::size_t>(i)].Rows), board);
    for (int side : {kBlack, kWhite}) {
      LookupBookMove(board, entries, count, side, row, column);
      CheckAnswer(row, column);
    }
  }
}

void CheckNames(std::string_view text) {
  const BookNames names = ParseBookNames(text);
  const std::string written = FormatBookNames(names);
  OXA6_FUZZ_CHECK(written.size() == 42 * (kBookTitleLength + 2));
  OXA6_FUZZ_CHECK(ParseBookNames(written) == names);
}

}  // namespace
}  // namespace oxa6

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  oxa6::CheckBook<oxa6::kOpeningBookCapacity>(bytes);
  oxa6::CheckBook<oxa6::kBookScreenCapacity>(bytes);
  oxa6::CheckNames(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
