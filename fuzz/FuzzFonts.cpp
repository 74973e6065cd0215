// The console fonts from any bytes (plain or gzip-packed, as gzread takes
// both): read, or refused with a std::runtime_error that names the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/Fonts.h"

namespace {

std::filesystem::path FontFolder() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("oxa6-fuzz-fonts-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

void Write(const std::filesystem::path& file, const uint8_t* data, std::size_t size) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) return;
  std::fwrite(data, 1, size, out);
  std::fclose(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::filesystem::path folder = FontFolder();
  // The same bytes for both sizes, with the height byte of a plain PSF1
  // header made to fit the small font, so that its reading is reached too.
  std::vector<uint8_t> small(data, data + size);
  if (small.size() > 3 && small[3] == 14) small[3] = 8;
  Write(folder / "cp865-8x14.psf.gz", data, size);
  Write(folder / "cp850-8x14.psf.gz", data, size);
  Write(folder / "cp865-8x8.psf.gz", small.data(), small.size());
  Write(folder / "cp850-8x8.psf.gz", small.data(), small.size());
  try {
    const oxa6::Fonts fonts(folder);
    for (int ch = 0; ch < 256; ++ch) {
      OXA6_FUZZ_CHECK(fonts.Glyph(14, static_cast<uint8_t>(ch)).size() == 14);
      OXA6_FUZZ_CHECK(fonts.Glyph(8, static_cast<uint8_t>(ch)).size() == 8);
    }
  } catch (const std::runtime_error& error) {
    OXA6_FUZZ_CHECK(std::string(error.what()).find("font ") == 0);
  }
  return 0;
}
