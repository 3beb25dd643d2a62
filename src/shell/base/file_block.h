#pragma once
// The size of the blocks in which files are read, written and copied: large
// enough that a copy of the biggest data file takes a few steps, small enough
// to hold in memory at once.
#include <cstddef>

constexpr std::size_t FileBlockBytes = std::size_t{64} * 1024;
