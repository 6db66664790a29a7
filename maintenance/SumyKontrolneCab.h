#pragma once
// The checksums of a cabinet's data blocks, checked by ourselves: the format lets a writer
// leave a block's checksum 0 ("none"), which older writers did, while the archive library
// refuses such a block. Every other checksum must be right.

#include <filesystem>

namespace drogowid {

// Checks every data block of every folder of the cabinet: its place and sizes within
// the file, and its checksum unless that is 0. Throws Wyjatek naming the archive and
// the block.
void SprawdzSumyKontrolneCab(const std::filesystem::path& archiwum);

// The library's own check is turned off before it first reads a block, once a process:
// SprawdzSumyKontrolneCab takes its place before every extraction.
void WylaczSumyBiblioteki();

}  // namespace drogowid
