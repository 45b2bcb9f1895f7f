#pragma once
// Recycles coroutine frames by size class: a game starts thousands of short
// sequences, and the general allocator is the slowest part of that.

#include <cstddef>

namespace hokm::detail {

void* AllocateFrame(std::size_t size);
void FreeFrame(void* p, std::size_t size) noexcept;

}  // namespace hokm::detail
