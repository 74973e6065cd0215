// Compiles the opening texts (data/openings) into the shipped book files:
// wht1.pos .. wht21.pos, blk1.pos .. blk21.pos, the seed books borig.pos and
// worig.pos, and the titles in names.pos.
//
//   oxa6_bookcompiler OPENINGS_FOLDER OUTPUT_FOLDER
//
// Every text is compiled and checked before anything is written, so a
// mistake in one text leaves the previous outputs as they were.  Errors name
// the file and line and end the build (exit status 1).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "book/BookFile.h"
#include "book/BookNames.h"
#include "book/OpeningLines.h"

namespace {

using namespace oxa6;
namespace fs = std::filesystem;

struct Output {
  std::string name;
  std::vector<uint8_t> bytes;
};

struct CompileError {
  std::string message;
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CompileError{path.string() + ": cannot be read"};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compiles one text into `book`; returns its title.
std::string CompileText(const fs::path& path, int colour, OpeningBook& book) {
  const std::string fileName = path.string();
  if (!fs::exists(path)) throw CompileError{fileName + ": missing"};
  OpeningText opening;
  std::string error;
  if (!ParseOpeningText(ReadText(path), fileName, opening, error)) throw CompileError{error};
  if (opening.lines.empty()) throw CompileError{fileName + ": no move sequences"};
  if (!CompileOpeningBook(opening, colour, fileName, book, error)) throw CompileError{error};
  if (book.Count == 0) {
    throw CompileError{fileName + ": no line reaches a position with " +
                       (colour > 0 ? std::string("White") : std::string("Black")) + " to move"};
  }
  return opening.title;
}

std::vector<Output> CompileAll(const fs::path& folder) {
  std::vector<Output> outputs;
  std::set<std::string> known;
  auto book = std::make_unique<OpeningBook>();
  BookNames names;
  for (int colour : {kWhite, kBlack}) {
    for (int number = 1; number <= kBooksPerColour; ++number) {
      std::string stem = BookFileName(colour, number);
      stem.resize(stem.size() - 4);  // without ".pos"
      const fs::path path = folder / (stem + ".txt");
      known.insert(path.filename().string());
      const std::string title = CompileText(path, colour, *book);
      if (title.empty()) throw CompileError{path.string() + ": no title"};
      names[BookGroup(colour)][number] = FitTitle(title);
      outputs.push_back({BookFileName(colour, number), EncodeBookFile(book->Entries, book->Count)});
    }
  }
  for (int colour : {kWhite, kBlack}) {
    std::string stem = SeedBookName(colour);
    stem.resize(stem.size() - 4);
    const fs::path path = folder / (stem + ".txt");
    known.insert(path.filename().string());
    CompileText(path, colour, *book);
    // The editor's NEW takes the seed's count and its first entry only.
    if (book->Count != 1) {
      throw CompileError{path.string() + ": a seed book holds exactly one position, this one " +
                         std::to_string(book->Count)};
    }
    outputs.push_back({SeedBookName(colour), EncodeBookFile(book->Entries, book->Count)});
  }
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".txt" && !known.count(name)) {
      throw CompileError{entry.path().string() +
                         ": not a book (the books are wht1.txt .. wht21.txt, blk1.txt .. "
                         "blk21.txt, borig.txt and worig.txt)"};
    }
  }
  const std::string titles = FormatBookNames(names);
  outputs.push_back({std::string(kBookNamesFile), std::vector<uint8_t>(titles.begin(), titles.end())});
  return outputs;
}

void WriteOutput(const fs::path& folder, const Output& output) {
  const fs::path target = folder / output.name;
  const fs::path temporary = folder / (output.name + ".new");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(output.bytes.data()),
              static_cast<std::streamsize>(output.bytes.size()));
    if (!out) throw CompileError{temporary.string() + ": cannot be written"};
  }
  fs::rename(temporary, target);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: oxa6_bookcompiler OPENINGS_FOLDER OUTPUT_FOLDER\n";
    return 2;
  }
  try {
    const std::vector<Output> outputs = CompileAll(argv[1]);
    fs::create_directories(argv[2]);
    for (const Output& output : outputs) WriteOutput(argv[2], output);
  } catch (const CompileError& e) {
    std::cerr << "error: " << e.message << "\n";
    return 1;
  } catch (const fs::filesystem_error& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
