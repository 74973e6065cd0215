#include "engine/Refutations.h"

namespace oxa6 {

Refutations::Refutations(int bits) : slots_(new std::atomic<uint64_t>[std::size_t{1} << bits]()), shift_(64 - bits) {}

}  // namespace oxa6
