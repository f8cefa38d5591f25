#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Zandrel {

// Replaces the file's contents crash-safely: a sibling "<file>.tmp-<pid>-<n>", named for this
// write alone, is written, synced and renamed over it, so a reader, a crash or another process
// writing the same file only ever sees whole contents. Creates the directory when missing. On
// failure the error holds the reason, the file is untouched and the temporary file is gone.
bool ReplaceFile(const std::filesystem::path& file, std::string_view text, std::string& error);

// Whether ReplaceFile could write the file now: its folder exists or can be made, and takes a
// new file. Leaves no file behind. On false the error says which step failed and why.
bool CanReplaceFile(const std::filesystem::path& file, std::string& error);

// Usually far more than any asset or saved game needs.
inline constexpr size_t MaxReadBytes = 64 * 1024 * 1024;

// The whole contents of a regular file of at most maxBytes. Anything else (a folder, a FIFO, a
// device) fails at once, with the reason in error, and out is then unspecified.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out, std::string& error,
                   size_t maxBytes = MaxReadBytes);

// "YYYYMMDD-HHMMSS" in UTC, for names of files kept aside.
std::string UtcTimestamp();

// file + suffix, or with "-1", "-2", ... added when that name is taken.
std::filesystem::path FreeSiblingName(const std::filesystem::path& file, std::string_view suffix);

}  // namespace Zandrel
