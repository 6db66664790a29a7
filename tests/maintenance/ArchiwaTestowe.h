/*
 * Writes a cabinet at the given path through libgcab, with each name/content pair as one member of
 * a single MSZIP-compressed folder, kept in the given order. Names go to libgcab unchanged, so any
 * name can be stored.
 */
#pragma once
// Cabinets with any member names (also ones the program never writes), for the tests.

#include <libgcab.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace drogowid::test {

inline void ZapiszCab(const std::filesystem::path& sciezka,
                      const std::vector<std::pair<std::string, std::string>>& czlonki) {
  GCabCabinet* cab = gcab_cabinet_new();
  GCabFolder* folder = gcab_folder_new(GCAB_COMPRESSION_MSZIP);
  for (const auto& [nazwa, tresc] : czlonki) {
    // Each member's bytes are the string's bytes exactly, embedded zeros included, because the
    // size is passed explicitly.
    GBytes* bajty = g_bytes_new(tresc.data(), tresc.size());
    GCabFile* plik = gcab_file_new_with_bytes(nazwa.c_str(), bajty);
    gcab_folder_add_file(folder, plik, FALSE, nullptr, nullptr);
    g_object_unref(plik);
    g_bytes_unref(bajty);
  }
  gcab_cabinet_add_folder(cab, folder, nullptr);
  GFile* f = g_file_new_for_path(sciezka.c_str());
  // Replaces any file already at the path, without keeping a backup copy of it.
  GFileOutputStream* out = g_file_replace(f, nullptr, FALSE, G_FILE_CREATE_NONE, nullptr, nullptr);
  gcab_cabinet_write_simple(cab, G_OUTPUT_STREAM(out), nullptr, nullptr, nullptr, nullptr);
  g_output_stream_close(G_OUTPUT_STREAM(out), nullptr, nullptr);
  g_object_unref(out);
  g_object_unref(f);
  g_object_unref(folder);
  g_object_unref(cab);
}

}  // namespace drogowid::test
