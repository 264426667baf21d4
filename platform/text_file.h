// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_PLATFORM_TEXT_FILE_H_
#define TAVRO_PLATFORM_TEXT_FILE_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro {

// Every file is named by its 8-bit path and handled as raw bytes. Each
// function throws FileError on the first failure of the system.

// Whether anything has this name, a link wherever it leads included. False
// only when the system says nothing is there; any other failure to look
// throws, so that a file that cannot be reached is never taken for a
// missing one.
bool FileExists(const std::string& path);

// No file the program reads whole is legitimately larger: a gibibyte holds
// twelve million log rows.
inline constexpr std::uint64_t kMaxFileBytes = std::uint64_t{1} << 30;

// The whole file. Only a plain file is read: a directory, a FIFO or a device
// throws at once, as does a file larger than `max_bytes` or than memory.
std::string ReadFileBytes(const std::string& path,
                          std::uint64_t max_bytes = kMaxFileBytes);

// Rows of a text read whole: CR LF, CR alone and LF alone each end a row;
// a line end after the last row adds no empty row.
std::vector<std::string> SplitRows(std::string_view bytes);

// `take_row` called with each row of SplitRows, in order, with no copy made.
template <typename TakeRow>
void ForEachRow(std::string_view bytes, TakeRow take_row) {
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      take_row(bytes.substr(start, i - start));
      i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < bytes.size()) take_row(bytes.substr(start));
}

// Lines of a text read line by line: a line ends at LF, and every CR is
// dropped (the one before LF and any other).
std::vector<std::string> SplitLines(std::string_view bytes);

// Creates or empties the file and writes the bytes. A failure part-way
// leaves what was written.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

// Writes the bytes to a temporary file beside `path`, syncs it and renames it
// over `path`, so that a crash at any moment leaves either the old file whole
// or the new one whole. The temporary file is made new under a name no one
// can foresee, never through a link. A read-only file, a folder or anything
// but a plain file at `path` is refused with the reason writing into it
// would give; a plain file keeps its permissions.
void ReplaceFileDurably(const std::string& path, std::string_view bytes);
// The same for bytes that grow while they are written: once `bytes` are
// synced, `tail` is called with `lock` held, and what it returns is written
// and synced; the lock is held until the file has its name, so that what is
// appended to the old file under the lock meanwhile is never left out.
void ReplaceFileDurably(const std::string& path, std::string_view bytes,
                        std::mutex* lock,
                        const std::function<std::string()>& tail);

// Writes the bytes at the end of the plain file at `path` and syncs them.
// A failure part-way can leave part of them; the caller knows the file's
// end is then no longer what it wrote.
void AppendToFileDurably(const std::string& path, std::string_view bytes);

// A new name for a temporary file in the folder of `path`: ".tavro-", six
// random letters and digits, and ".tmp". Its length does not grow with the
// file's own name, so every name the folder takes can be saved.
std::string TemporaryPathFor(const std::string& path);

// Removes, from `folder` (ending in its separator), what an interrupted save
// of the program's can leave: files named as TemporaryPathFor names them,
// and for each of `own_names` the names earlier versions used, the name with
// ".tmp" and the name with a dot, six letters or digits and ".tmp". Nothing
// else is touched, folders never; a file that cannot be removed stays.
void RemoveLeftoverTemporaries(const std::string& folder,
                               const std::vector<std::string>& own_names);
// The names of the files (not folders) in a folder, in no given order; none
// when the folder is missing or cannot be read.
std::vector<std::string> FileNamesIn(const std::string& folder);
// Whether RemoveLeftoverTemporaries takes a file of this name.
bool IsLeftoverTemporaryName(std::string_view name,
                             const std::vector<std::string>& own_names);

// Renames a file or folder; both names are in the same folder. Never
// replaces: false, with nothing renamed, when `to` exists.
bool RenameWithoutReplacing(const std::string& from, const std::string& to);

// What tells one version of a file from the next without reading it.
struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;
  std::int64_t changed_ns = 0;
  std::uint64_t file_id = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path`, or nothing when no file exists there.
std::optional<FileStamp> StampFile(const std::string& path);

}  // namespace tavro

#endif  // TAVRO_PLATFORM_TEXT_FILE_H_
