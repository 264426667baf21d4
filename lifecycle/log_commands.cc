// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that act on the working log as a whole: exports, a new log,
// loading a Cabrillo log back, saving hand edits.

#include "lifecycle/log_commands.h"

#include <cstdio>
#include <stdexcept>

#include "exchange/adif.h"
#include "exchange/cabrillo.h"
#include "exchange/contest_adif.h"
#include "logcore/columns.h"

namespace tavro {
namespace {

// "yyyymmdd hhmmss", as ADIF writes a moment.
std::string AdifTimestamp(const UtcTime& time) {
  char text[32];
  // The zero padding keeps the width fixed at 15 characters: 5 March 2024, 07:08:09 gives
  // "20240305 070809".
  std::snprintf(text, sizeof text, "%04d%02d%02d %02d%02d%02d", time.year,
                time.month, time.day, time.hour, time.minute, time.second);
  return text;
}

// The file's own name, without its folder.
std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The count is the log's size at the moment of the call, so a command that empties or replaces the
// log has to report first.
void LogCommands::ReportSaved(const std::string& path) {
  parts_.form.prompt().Report("Salvat " + BaseName(path) + ": " +
                              std::to_string(parts_.log.size()) + " QSO");
}

void LogCommands::WriteCabrilloFile(const std::string& path,
                                    ColumnGuide guide) const {
  // Without a contest score, or with a definition of any version but "3.0", the plain writer is
  // used with the station's own header. The guide matters only there: the 3.0 writer is not given
  // it.
  const ContestScore* score = parts_.contest.score();
  if (!score || score->rules().cabrillo_version != "3.0") {
    WriteCabrillo(path, parts_.station.Header(), parts_.log.rows(), guide);
    return;
  }
  const StationData& station = parts_.station.data();
  Cabrillo3Header header;
  header.callsign = station.callsign;
  header.contest = score->rules().cabrillo_contest;
  header.category = station.category;
  header.claimed_score = score->TotalScore();
  header.club = station.club;
  header.name = station.name;
  header.operators = station.operators;
  header.soapbox = {station.soapbox1, station.soapbox2};
  header.program_version = TAVRO_VERSION;
  header.fixed_lines = score->rules().cabrillo_header;
  WriteCabrillo3(path, header, parts_.log.rows());
}

void LogCommands::SaveCabrillo(const FileNameQuestion& save_dialog) {
  // The focus is asked for before the dialog opens, so a cancel or a failed write also ends in the
  // Call field.
  parts_.form.prompt().RequestFocus(Focus::kCall);
  if (const auto path = save_dialog()) {
    WriteCabrilloFile(*path, ColumnGuide::k79Characters);
    ReportSaved(*path);
  }
}

void LogCommands::SaveAdif() {
  parts_.form.prompt().RequestFocus(Focus::kCall);
  // ADIF has no field for the correspondent of a reception.
  if (parts_.station.listener()) {
    // Thrown before the path is built or anything is written, so an ADIF file from an earlier save
    // stays as it was.
    throw std::runtime_error(
        "Fisierul ADIF nu s-a scris: logul unui receptor (SWL) nu are loc in "
        "ADIF, care nu poate spune corespondentul statiei auzite. Trimiteti "
        "logul cu \"Salvare Cabrillo\".");
  }
  // No dialog here: the name follows from the callsign. The folder is joined as it stands, so its
  // text must end with its separator.
  const std::string path = parts_.files.program_directory() +
                           AdifFileName(parts_.station.callsign());
  if (const ContestScore* score = parts_.contest.score()) {
    AdifContest contest;
    contest.contest_id = score->rules().cabrillo_contest;
    contest.program_version = TAVRO_VERSION;
    contest.created_timestamp = AdifTimestamp(parts_.clock());
    WriteContestAdif(path, parts_.log.rows(), contest);
  } else {
    WriteAdif(path, parts_.log.rows());
  }
  ReportSaved(path);
}

void LogCommands::ApplyHandEdits() {
  parts_.form.prompt().RequestFocus(Focus::kCall);
  // The hand edits are ended before the rows are read for saving, the order LogBook::SaveLog keeps
  // too.
  parts_.log.HandEditsDone();
  parts_.files.working_log().Save(parts_.log.rows());
  ReportSaved(parts_.files.WorkingLogPath());
}

bool LogCommands::NewLogSaveClick(const FileNameQuestion& save_dialog) {
  const auto path = save_dialog();
  // A cancelled dialog leaves the log untouched and the warning open. A write that throws also
  // leaves before ReplaceAll, so the rows go only once the file is written.
  if (!path) return false;
  WriteCabrilloFile(*path, ColumnGuide::k79Characters);
  ReportSaved(*path);
  parts_.log.ReplaceAll({});
  return true;
}

void LogCommands::NewLogDontSaveClick() { parts_.log.ReplaceAll({}); }

std::vector<std::string> LogCommands::LoadedRows(
    const FileNameQuestion& open_dialog) {
  std::vector<std::string> loaded;
  // A cancel and a file that yields no rows both come back as an empty list; callers cannot tell
  // them apart. If reading throws, the rows read so far are lost with the local list.
  if (const auto path = open_dialog()) ReadCabrillo(*path, loaded);
  return loaded;
}

void LogCommands::LoadInPlace(const FileNameQuestion& open_dialog) {
  // One change, so that the receivers of the contacts are told only of
  // the contacts the file does not hold as the log did.
  std::vector<std::string> loaded;
  try {
    loaded = LoadedRows(open_dialog);
  } catch (...) {
    // The failure still reaches the caller, but with the log already empty. A cancelled open
    // dialog empties it too, through the empty list passed to ReplaceAll below.
    parts_.log.ReplaceAll({});
    throw;
  }
  parts_.log.ReplaceAll(loaded);
}

void LogCommands::LoadLogSaveClick(const FileNameQuestion& save_dialog,
                                   const FileNameQuestion& open_dialog) {
  // The save dialog's answer decides what loading means: once the log is saved, the loaded rows
  // replace it; on cancel they are added after the rows already there.
  if (const auto path = save_dialog()) {
    WriteCabrilloFile(*path, ColumnGuide::k80Characters);
    ReportSaved(*path);
    LoadInPlace(open_dialog);
    return;
  }
  std::vector<std::string> loaded = LoadedRows(open_dialog);
  if (!loaded.empty()) {
    // Replacing 0 rows at the end is an append: with 120 rows in the log and 30 loaded, the new
    // ones start at index 120 and the log holds 150.
    parts_.log.ReplaceRange(parts_.log.size(), 0, std::move(loaded));
  }
}

void LogCommands::LoadLogDontSaveClick(const FileNameQuestion& open_dialog) {
  LoadInPlace(open_dialog);
}

}  // namespace tavro
