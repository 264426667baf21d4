// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_CALLBOOK_H_
#define TAVRO_LOGCORE_CALLBOOK_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "logcore/call_substring_index.h"
#include "logcore/callbook_read.h"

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
// are coarse, so a version younger than that coarseness is never trusted:
// it is read again, and parsed again only if its bytes differ.
//
// Reading and parsing a large file takes longer than a frame, so after
// LoadInBackground every read happens on a worker thread: while no lines
// are kept, look-ups answer nothing until TakeFinishedRead takes a read,
// and a read that failed is reported by the look-up after it. Without
// LoadInBackground, the first look-up reads the file on the calling
// thread. Once lines are kept, a look-up that finds the file
// changed starts reading it on a worker thread and answers from the kept
// lines; the new lines replace them when TakeFinishedRead finds the read
// done, and from then on every look-up answers as one reading the file
// itself would.
//
// Used from one thread besides its own worker; destroying it stops a read
// under way and waits for it.
class Callbook {
 public:
  explicit Callbook(std::string path);
  Callbook(Callbook&&) = default;
  Callbook& operator=(Callbook&&) = default;

  // Reads and parses the file on a worker thread, now and whenever no
  // lines are kept; look-ups leave their outputs alone until
  // TakeFinishedRead takes a read, and answer as without it from then on.
  // A failure here is left for the next look-up to report.
  void LoadInBackground();

  // Sets the information, and with `fill_county` the county received, of
  // the call's line. Throws FileError when the file exists but cannot be
  // read; the outputs then keep what they held.
  void LookUp(std::string_view normalised_call, bool fill_county,
              CallbookOutputs& outputs);

  // The county of the call's first line among the lines in memory; nothing
  // for a call not there. Reads no file.
  std::optional<std::string> CountyOf(std::string_view call) const;

  // Brings the lines in memory up to the file, as a look-up does; throws as
  // a look-up does.
  void Update();
  // Whether a read runs on the worker or waits there to be taken.
  bool reading() const { return read_.running(); }
  // Whether a read on the worker has finished and waits to be taken.
  bool read_finished() const { return read_.finished(); }
  // Takes a finished read, if any; true when it changed the lines in
  // memory, so that a look-up may now answer otherwise, and always after a
  // read made while no lines were kept. A failed read drops the lines: the
  // next look-up reports why, and reads the file again.
  // When the file changed again meanwhile, it is read again.
  bool TakeFinishedRead();
  // Takes reads as they finish until none runs; true when they changed the
  // lines in memory.
  bool WaitForReads();

  // The calls of the lines in memory, trimmed, for the partial-call check.
  const CallSubstringIndex& calls() const;
  // Moves on each time the lines in memory change.
  std::uint64_t version() const { return version_; }

 private:
  // Reads the file of `stamp` (or of the stamp it finds) on the worker.
  void StartRead(std::optional<FileStamp> stamp);
  // The result of the finished read, taken.
  bool Take();
  // Starts a read when the file's stamp moved from the kept version's.
  void ReadAgainIfChanged();
  // The kept version, brought up to the file on disk or being brought.
  const CallbookVersion* Current();

  std::string path_;
  std::optional<CallbookVersion> current_;
  CallbookRead read_;
  // Every read happens on the worker.
  bool reads_in_background_ = false;
  // Why the last read taken failed, until a look-up reports it.
  std::optional<std::string> failure_;
  std::uint64_t version_ = 0;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CALLBOOK_H_
