// The game folder: every file the game reads or writes lives in it.  Files are
// read in one go and written in one go; a write that replaces a file writes a
// new file beside it and renames it over the old one, so a failed write never
// destroys the old data.
//
// Faults that end the program are thrown as FileFault ("oxa6.dat: File not
// found"); the program's top level shows the message on screen and on standard
// error and exits with status 1.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace oxa6 {

// The texts of the faults the game reports.
inline constexpr std::string_view kFileNotFound = "File not found";
inline constexpr std::string_view kInputPastEnd = "Input past end of file";
inline constexpr std::string_view kTypeMismatch = "Type mismatch";
inline constexpr std::string_view kBadFileFormat = "Bad file format";
inline constexpr std::string_view kBadFileName = "Bad file name";
inline constexpr std::string_view kOverflow = "Overflow";
inline constexpr std::string_view kBadRecordNumber = "Bad record number";
inline constexpr std::string_view kDiskFull = "Disk full";
inline constexpr std::string_view kPermissionDenied = "Permission denied";
inline constexpr std::string_view kDeviceIoError = "Device I/O error";

class FileFault : public std::runtime_error {
 public:
  FileFault(std::string file, std::string fault);
  const std::string& File() const { return file_; }
  const std::string& Fault() const { return fault_; }

 private:
  std::string file_;
  std::string fault_;
};

[[noreturn]] void FailFile(std::string_view file, std::string_view fault);

// The low-level operations, behind an interface so that tests can make a
// write or a rename fail at any step.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Whole-file read; nothing when the file is missing or unreadable.
  virtual std::optional<std::vector<uint8_t>> ReadAll(const std::filesystem::path& path) = 0;
  // Writes a whole file; returns an empty string or the fault.
  virtual std::string WriteAll(const std::filesystem::path& path, std::span<const uint8_t> bytes) = 0;
  virtual std::string Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual bool Remove(const std::filesystem::path& path) = 0;
  virtual bool Exists(const std::filesystem::path& path) = 0;
};

// The real disk.
FileSystem& DiskFileSystem();

class Files {
 public:
  explicit Files(std::filesystem::path folder, FileSystem& fs = DiskFileSystem());

  const std::filesystem::path& Folder() const { return folder_; }
  // A plain file name (no folders, not "." or ".."); anything else is refused.
  static bool IsValidName(std::string_view name);

  bool Exists(std::string_view name) const;
  std::optional<std::vector<uint8_t>> Read(std::string_view name) const;
  // Throws FileFault(name, "File not found") when the file cannot be read
  // ("Bad file name" for a name that is refused).
  std::vector<uint8_t> ReadOrFail(std::string_view name) const;
  // Atomic replace.  Returns an empty string on success, else the fault
  // (the old file, if any, is then unchanged).
  std::string WriteAtomic(std::string_view name, std::span<const uint8_t> bytes);
  std::string WriteAtomic(std::string_view name, std::string_view text);
  // The same, but a failure throws FileFault.
  void WriteAtomicOrFail(std::string_view name, std::span<const uint8_t> bytes);
  void WriteAtomicOrFail(std::string_view name, std::string_view text);
  bool Remove(std::string_view name);

 private:
  std::filesystem::path folder_;
  FileSystem* fs_;
};

// Text read item by item, as the data and parameter files are read: numbers
// and strings separated by commas, blanks or line ends; or line by line.
class TextItemReader {
 public:
  TextItemReader(std::string fileName, std::vector<uint8_t> bytes);
  // Reads the whole file; FileFault "File not found" when it cannot.
  static TextItemReader Open(const Files& files, std::string_view name);

  // Next number item.  FileFault "Input past end of file" when there is none,
  // "Type mismatch" when the item is not a decimal number, "Overflow" when it
  // does not fit (16 bits; a fraction goes to the nearest, halves to even).
  // Items are separated by any run of blanks, tabs, commas and line ends.
  int16_t ReadInt16();
  float ReadSingle();
  // Next string item: up to the next separator, or a "quoted" text.
  std::string ReadString();
  // Next line with its blanks kept (CR LF or LF removed); FileFault "Input
  // past end of file" when the text is used up.
  std::string ReadLine();
  bool AtEnd() const;    // no byte left
  bool HasItem() const;  // another item follows (not only separators)
  const std::string& FileName() const { return fileName_; }

 private:
  std::string NextItem(bool& quoted);

  std::string fileName_;
  std::vector<uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// Numbers as BASIC prints and writes them: a sign position (blank or "-"),
// the digits, one trailing blank.  BasicNumber(0) is " 0 ", BasicNumber(-5)
// is "-5 ".  The float form writes whole numbers without a fraction and
// otherwise up to 7 significant digits: 90000 is " 90000 ".
std::string BasicNumber(long value);
std::string BasicNumber(float value);
// The same without the trailing blank, and without the sign position for
// non-negative numbers ("5", "-5"): how a number reads inside a text.
std::string BasicDigits(long value);

// A file of fixed-size records, accessed by record number from 1.  The whole
// file is held in memory; reading a record past the end gives zero bytes.
// Save() writes it back atomically.
class RecordFile {
 public:
  RecordFile(std::string name, int recordSize, std::vector<uint8_t> bytes = {});
  // Reads `name`; a missing file opens empty (and is not created until Save).
  static RecordFile Open(const Files& files, std::string_view name, int recordSize);

  int RecordSize() const { return recordSize_; }
  int RecordCount() const;  // whole records present in the file
  std::size_t ByteSize() const { return bytes_.size(); }
  std::vector<uint8_t> Read(int record) const;
  // Replaces the whole record: `bytes` (at most RecordSize) then zeros.
  void Write(int record, std::span<const uint8_t> bytes);
  int16_t ReadInt16(int record, int offset) const;
  void WriteInt16(int record, int offset, int16_t value);
  void Truncate(int records);
  // Empty string on success, else the fault.
  std::string Save(Files& files) const;
  const std::string& Name() const { return name_; }

 private:
  std::size_t Start(int record) const;  // "Bad record number" below 1

  std::string name_;
  int recordSize_;
  std::vector<uint8_t> bytes_;
};

}  // namespace oxa6
