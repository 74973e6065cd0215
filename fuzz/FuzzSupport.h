// What the fuzz targets share: a game folder held in memory, so that a
// target can hand the readers its input as a file without touching the disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"

namespace oxa6::fuzz {

class MemoryFileSystem final : public FileSystem {
 public:
  std::optional<std::vector<uint8_t>> ReadAll(const std::filesystem::path& path) override {
    auto found = files_.find(path.filename().string());
    if (found == files_.end()) return std::nullopt;
    return found->second;
  }
  std::string WriteAll(const std::filesystem::path& path, std::span<const uint8_t> bytes) override {
    files_[path.filename().string()].assign(bytes.begin(), bytes.end());
    return {};
  }
  std::string Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    auto found = files_.find(from.filename().string());
    if (found == files_.end()) return std::string(kDeviceIoError);
    files_[to.filename().string()] = std::move(found->second);
    files_.erase(from.filename().string());
    return {};
  }
  bool Remove(const std::filesystem::path& path) override { return files_.erase(path.filename().string()) != 0; }
  bool Exists(const std::filesystem::path& path) override { return files_.count(path.filename().string()) != 0; }

  void Put(const std::string& name, const uint8_t* data, std::size_t size) {
    files_[name].assign(data, data + size);
  }
  void Clear() { files_.clear(); }

 private:
  std::map<std::string, std::vector<uint8_t>> files_;
};

// A broken promise of the code under test: libFuzzer reports the abort with
// the input that caused it.
#define OXA6_FUZZ_CHECK(condition)                                                     \
  do {                                                                                  \
    if (!(condition)) {                                                                 \
      __builtin_printf("check failed at %s:%d: %s\n", __FILE__, __LINE__, #condition); \
      __builtin_trap();                                                                 \
    }                                                                                   \
  } while (false)

}  // namespace oxa6::fuzz
