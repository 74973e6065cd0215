#include "book/BookFolder.h"

#include <vector>

#include "book/BookFile.h"

namespace oxa6 {

std::string ReadBookFile(Files& files, std::string_view name, std::span<BookPosition> entries,
                         int16_t& count) {
  std::optional<std::vector<uint8_t>> bytes = files.Read(name);
  if (!bytes) {
    if (files.Exists(name)) FailFile(name, kPermissionDenied);
    files.WriteAtomicOrFail(name, std::span<const uint8_t>());
    bytes.emplace();
  }
  return DecodeBookFile(*bytes, entries, count);
}

void WriteBookFile(Files& files, std::string_view name, std::span<const BookPosition> entries,
                   int count) {
  files.WriteAtomicOrFail(name, EncodeBookFile(entries, count));
}

BookNames ReadBookNames(const Files& files) {
  std::optional<std::vector<uint8_t>> bytes = files.Read(kBookNamesFile);
  if (!bytes) {
    if (files.Exists(kBookNamesFile)) FailFile(kBookNamesFile, kPermissionDenied);
    bytes.emplace();
  }
  return ParseBookNames(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

void WriteBookNames(Files& files, const BookNames& names) {
  files.WriteAtomicOrFail(kBookNamesFile, FormatBookNames(names));
}

}  // namespace oxa6
