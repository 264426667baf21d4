// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_PLATFORM_WIN32_FILE_H_
#define TAVRO_PLATFORM_WIN32_FILE_H_

// The Win32 calls the platform files share. File names are 8-bit texts in
// the system's ANSI code page, so they go to the A functions as they are.

#include <windows.h>

#include <string>
#include <string_view>

namespace tavro::win32 {

// The system's text for a GetLastError() code, in the user's language.
std::string Reason(DWORD error);

// Opens with CreateFileA; throws FileError naming the file. Anything but a
// file on a disk (a device, a pipe) is closed again and refused.
HANDLE OpenFile(const std::string& path, DWORD access, DWORD share,
                DWORD disposition);

// Closes and refuses what is not a file on a disk.
void RequireDiskFile(HANDLE file, const std::string& path);

// Each throws FileError naming the file at the system's first failure.
void WriteAll(HANDLE file, const std::string& path, std::string_view bytes);
void Sync(HANDLE file, const std::string& path);
void CloseFile(HANDLE file, const std::string& path);

}  // namespace tavro::win32

#endif  // TAVRO_PLATFORM_WIN32_FILE_H_
