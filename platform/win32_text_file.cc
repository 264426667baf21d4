// SPDX-License-Identifier: GPL-3.0-or-later
// The file operations of text_file.h through the Win32 API.

#include <utility>

#include "platform/file_error.h"
#include "platform/text_file.h"
#include "platform/win32_file.h"

namespace tavro {
namespace {

// A reader shares everything: the journal is read while this program holds
// it open for writing. A writer lets others read what it writes.
constexpr DWORD kReaderShare =
    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kWriterShare = FILE_SHARE_READ;

// FILETIME counts 100 ns steps from 1601; a stamp counts nanoseconds from
// 1970, as the system clock does.
constexpr std::int64_t k1601To1970 = 116444736000000000;

std::int64_t UnixNanoseconds(LARGE_INTEGER time) {
  return (time.QuadPart - k1601To1970) * 100;
}

// How many fresh names a temporary file tries before the save gives up: only
// someone filling the folder with guesses makes the first one taken.
constexpr int kTemporaryNameTries = 100;

class Handle {
 public:
  Handle(const std::string& path, DWORD access, DWORD share, DWORD disposition)
      : path_(path),
        handle_(win32::OpenFile(path, access, share, disposition)) {}
  Handle(const std::string& path, HANDLE handle)
      : path_(path), handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }

  void WriteAll(std::string_view bytes) {
    win32::WriteAll(handle_, path_, bytes);
  }

  std::string ReadAll(std::uint64_t max_bytes) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle_, &size)) {
      throw FileError(path_, win32::Reason(GetLastError()));
    }
    if (std::uint64_t(size.QuadPart) > max_bytes) {
      throw FileError(path_, FileTooLargeReason(max_bytes));
    }
    return ReadWithinMemory(path_, [&] {
      std::string bytes;
      bytes.reserve(size_t(size.QuadPart));
      char buffer[1 << 16];
      for (;;) {
        DWORD n = 0;
        if (!ReadFile(handle_, buffer, sizeof buffer, &n, nullptr)) {
          throw FileError(path_, win32::Reason(GetLastError()));
        }
        if (n == 0) return bytes;
        // The file may grow while it is read.
        if (bytes.size() + n > max_bytes) {
          throw FileError(path_, FileTooLargeReason(max_bytes));
        }
        bytes.append(buffer, n);
      }
    });
  }

  void Sync() { win32::Sync(handle_, path_); }

  void EndHere() {
    if (!SetEndOfFile(handle_)) {
      throw FileError(path_, win32::Reason(GetLastError()));
    }
  }

  LARGE_INTEGER MoveToEnd() {
    LARGE_INTEGER end;
    if (!SetFilePointerEx(handle_, LARGE_INTEGER{}, &end, FILE_END)) {
      throw FileError(path_, win32::Reason(GetLastError()));
    }
    return end;
  }

  // Best effort: a failure here leaves what the write left.
  void CutAt(LARGE_INTEGER end) {
    if (SetFilePointerEx(handle_, end, nullptr, FILE_BEGIN)) {
      SetEndOfFile(handle_);
    }
  }

  void Close() {
    win32::CloseFile(std::exchange(handle_, INVALID_HANDLE_VALUE), path_);
  }

 private:
  std::string path_;
  HANDLE handle_;
};

}  // namespace

bool FileExists(const std::string& path) {
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
    return false;
  }
  throw FileError(path, win32::Reason(error));
}

std::string ReadFileBytes(const std::string& path, std::uint64_t max_bytes) {
  Handle file(path, GENERIC_READ, kReaderShare, OPEN_EXISTING);
  std::string bytes = file.ReadAll(max_bytes);
  file.Close();
  return bytes;
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
  Handle file(path, GENERIC_WRITE, kWriterShare, CREATE_ALWAYS);
  file.WriteAll(bytes);
  file.Close();
}

namespace {

// Overwrites the file's bytes and cuts it after them. A crash part-way tears
// it, so only a save that cannot rename comes here.
void WriteInPlace(const std::string& path, std::string_view bytes) {
  Handle file(path, GENERIC_WRITE, kReaderShare, OPEN_EXISTING);
  file.WriteAll(bytes);
  file.EndHere();
  file.Sync();
  file.Close();
}

}  // namespace

namespace {

// The operator who set the read-only attribute meant the file to stay: a
// rename would replace it, and a file system that grants the writing
// anyway (an administrator's) would change it.
void RefuseReadOnly(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_READONLY) &&
      !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw FileError(path, win32::Reason(ERROR_ACCESS_DENIED));
  }
}

}  // namespace

void ReplaceFileDurably(const std::string& path, std::string_view bytes) {
  ReplaceFileDurably(path, bytes, nullptr, {});
}

void ReplaceFileDurably(const std::string& path, std::string_view bytes,
                        std::mutex* lock,
                        const std::function<std::string()>& tail) {
  RefuseReadOnly(path);
  std::string temporary;
  HANDLE created;
  for (int tries = 1;; ++tries) {
    temporary = TemporaryPathFor(path);
    // Made new, never opened through a link someone put there.
    created = CreateFileA(temporary.c_str(), GENERIC_WRITE, kWriterShare,
                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created != INVALID_HANDLE_VALUE) break;
    const DWORD error = GetLastError();
    if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) ||
        tries == kTemporaryNameTries) {
      throw FileError(path, win32::Reason(error));
    }
  }
  // The temporary file's failures are told under the name the operator
  // knows.
  std::unique_lock<std::mutex> held;
  std::string more;
  try {
    Handle file(temporary, created);
    file.WriteAll(bytes);
    file.Sync();
    if (tail) {
      held = std::unique_lock(*lock);
      more = tail();
      if (!more.empty()) {
        file.WriteAll(more);
        file.Sync();
      }
    }
    file.Close();
  } catch (const FileError& error) {
    DeleteFileA(temporary.c_str());
    throw FileError(path, error.reason());
  }
  // Write-through: the rename is on the disk when the call returns.
  if (!MoveFileExA(temporary.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    DeleteFileA(temporary.c_str());
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) {
      throw FileError(path, win32::Reason(error));
    }
    // A viewer or sync tool that holds the file open without sharing
    // deletion refuses the rename, but may share writing: then the file is
    // written in place, and only a failure of that is reported.
    if (more.empty()) {
      WriteInPlace(path, bytes);
    } else {
      WriteInPlace(path, std::string(bytes) + more);
    }
  }
}

void AppendToFileDurably(const std::string& path, std::string_view bytes) {
  RefuseReadOnly(path);
  Handle file(path, GENERIC_WRITE, kReaderShare, OPEN_EXISTING);
  const LARGE_INTEGER end = file.MoveToEnd();
  try {
    file.WriteAll(bytes);
    file.Sync();
  } catch (const FileError&) {
    // A full disk can take part of the bytes: all of them go, so the file
    // ends where it did.
    file.CutAt(end);
    throw;
  }
  file.Close();
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  const HANDLE listing = FindFirstFileA((folder + "*").c_str(), &found);
  if (listing == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      names.emplace_back(found.cFileName);
    }
  } while (FindNextFileA(listing, &found));
  FindClose(listing);
  return names;
}

void RemoveLeftoverTemporaries(const std::string& folder,
                               const std::vector<std::string>& own_names) {
  // Deleting a link removes the link, not what it points to.
  for (const std::string& name : FileNamesIn(folder)) {
    if (IsLeftoverTemporaryName(name, own_names)) {
      DeleteFileA((folder + name).c_str());
    }
  }
}

bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  // Without MOVEFILE_REPLACE_EXISTING an existing name is refused.
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
    return false;
  }
  throw FileError(from, win32::Reason(error));
}

std::optional<FileStamp> StampFile(const std::string& path) {
  // Asking no access reads the stamp even of a file another program holds;
  // backup semantics open a folder too, as stat does.
  const HANDLE file =
      CreateFileA(path.c_str(), 0, kReaderShare, nullptr, OPEN_EXISTING,
                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  FILE_BASIC_INFO times;
  const bool read =
      GetFileInformationByHandle(file, &info) &&
      GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times);
  CloseHandle(file);
  if (!read) return std::nullopt;
  FileStamp stamp;
  stamp.size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  stamp.modified_ns = UnixNanoseconds(times.LastWriteTime);
  stamp.changed_ns = UnixNanoseconds(times.ChangeTime);
  stamp.file_id =
      ((std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow) ^
      (std::uint64_t(info.dwVolumeSerialNumber) << 32);
  return stamp;
}

}  // namespace tavro
