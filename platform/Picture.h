// Picture files: saved memory images holding one graphics block.  A file is
// the byte 0xFD, a uint16 segment, a uint16 offset and a uint16 length
// (little-endian), then `length` bytes.  The game ignores the segment and the
// offset and takes the bytes as a block in the screen's capture layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "platform/Screen.h"

namespace oxa6 {

inline constexpr uint8_t kSavedImageMark = 0xFD;
inline constexpr std::size_t kSavedImageHeaderSize = 7;

// The bytes of a saved image, or nothing when the file does not begin with
// 0xFD, is shorter than its header or its length says, or holds more than
// `bufferSize` bytes (the buffer the game loads it into).  Bytes after the
// image (an end-of-file mark, say) are ignored.
std::optional<Block> ParseSavedImage(std::span<const uint8_t> file, std::size_t bufferSize);

// Loads picture file `name` from the game folder.  Throws FileFault(name,
// "File not found") when it cannot be read and FileFault(name, "Bad file
// format") when ParseSavedImage refuses it or the block is shorter than its
// width and height need (one plane a row for a ".cga" file, four otherwise).
Block LoadPicture(const Files& files, std::string_view name, std::size_t bufferSize);

// A block as a saved image at segment 0xA000, offset 0, as the artwork
// generators write the picture files.  Throws std::length_error for a block
// of more than 65535 bytes, which the 16-bit length cannot hold.
std::vector<uint8_t> SavedImage(const Block& block);

}  // namespace oxa6
