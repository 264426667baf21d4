// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_CALLBOOK_H_
#define TAVRO_LOGCORE_CALLBOOK_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text_file.h"

namespace tavro {

// "YO" in front of a call that begins with a digit; otherwise the call.
std::string NormaliseCall(std::string_view call_text);

// The two outputs a look-up sets: the County received field and the
// callbook information label.
struct CallbookOutputs {
  std::string county_received;
  std::string information;
};

// The optional callbook file: one station per line, call in columns 1-9,
// county in 11-12, information in 14-33.
//
// Each look-up behaves as if it read the file from its first line: the
// first equal line wins and every line before it empties both outputs. The
// lines are parsed once per version of the file and kept until the file's
// stamp changes, so a keystroke costs a stat and a hash look-up. File times
// are coarse, so a version younger than that coarseness is never trusted.
class Callbook {
 public:
  explicit Callbook(std::string path) : path_(std::move(path)) {}

  // Throws FileError when the file exists but cannot be read; the outputs
  // then keep what they held.
  void LookUp(std::string_view normalised_call, std::string_view county_sent,
              bool auto_county, CallbookOutputs& outputs);

  // Reads the file again when it changed, as a look-up does; throws as a
  // look-up does.
  void Update();
  // The calls of the lines in memory (columns 1-9 trimmed, each once), and
  // a number that moves on each time the lines are read anew.
  std::vector<std::string> Calls() const;
  std::uint64_t version() const { return version_; }

 private:
  struct Entry {
    std::size_t line_number;  // 0 for the file's first line
    std::string county;
    std::string information;
  };

  void Refresh(const FileStamp& stamp);

  std::string path_;
  std::optional<FileStamp> stamp_;
  // False while the file was changed so shortly before it was read that a
  // further change could keep the same stamp; such a cache is read again.
  bool stamp_settled_ = false;
  std::size_t line_count_ = 0;
  std::uint64_t version_ = 0;
  std::unordered_map<std::string, Entry> first_line_of_call_;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CALLBOOK_H_
