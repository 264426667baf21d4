// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that act on the working log as a whole: exports, a new log,
// loading a Cabrillo log back, saving hand edits.

#include <cstdio>
#include <stdexcept>

#include "exchange/adif.h"
#include "exchange/cabrillo.h"
#include "exchange/contest_adif.h"
#include "lifecycle/main_window_state.h"
#include "logcore/columns.h"

namespace tavro {
namespace {

// "yyyymmdd hhmmss", as ADIF writes a moment.
std::string AdifTimestamp(const UtcTime& time) {
  char text[32];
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

void MainWindowState::ReportSaved(const std::string& path) {
  form_.Report("Salvat " + BaseName(path) + ": " + std::to_string(log_.size()) +
               " QSO");
}

void MainWindowState::WriteCabrilloFile(const std::string& path,
                                        ColumnGuide guide) const {
  const ContestScore* score = contest_.score();
  if (!score || score->rules().cabrillo_version != "3.0") {
    WriteCabrillo(path, station_.Header(), log_.rows(), guide);
    return;
  }
  const StationData& station = station_.data();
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
  WriteCabrillo3(path, header, log_.rows());
}

void MainWindowState::SaveCabrillo(const FileNameQuestion& save_dialog) {
  form_.RequestFocus(Focus::kCall);
  if (const auto path = save_dialog()) {
    WriteCabrilloFile(*path, ColumnGuide::k79Characters);
    ReportSaved(*path);
  }
}

void MainWindowState::SaveAdif() {
  form_.RequestFocus(Focus::kCall);
  // ADIF has no field for the correspondent of a reception.
  if (station_.listener()) {
    throw std::runtime_error(
        "Fisierul ADIF nu s-a scris: logul unui receptor (SWL) nu are loc in "
        "ADIF, care nu poate spune corespondentul statiei auzite. Trimiteti "
        "logul cu \"Salvare Cabrillo\".");
  }
  const std::string path =
      files_.program_directory() + AdifFileName(station_.callsign());
  if (const ContestScore* score = contest_.score()) {
    AdifContest contest;
    contest.contest_id = score->rules().cabrillo_contest;
    contest.program_version = TAVRO_VERSION;
    contest.created_timestamp = AdifTimestamp(clock_());
    WriteContestAdif(path, log_.rows(), contest);
  } else {
    WriteAdif(path, log_.rows());
  }
  ReportSaved(path);
}

void MainWindowState::ApplyHandEdits() {
  form_.RequestFocus(Focus::kCall);
  AnnounceChangedRows();
  files_.SaveWorkingLog(log_.rows());
  RefreshStatusLine();
  ReportSaved(files_.WorkingLogPath());
}

bool MainWindowState::NewLogSaveClick(const FileNameQuestion& save_dialog) {
  const auto path = save_dialog();
  if (!path) return false;
  WriteCabrilloFile(*path, ColumnGuide::k79Characters);
  ReportSaved(*path);
  log_.ReplaceAll({});
  AnnounceChangedRows();
  return true;
}

void MainWindowState::NewLogDontSaveClick() {
  log_.ReplaceAll({});
  AnnounceChangedRows();
}

void MainWindowState::LoadFromOpenDialog(const FileNameQuestion& open_dialog) {
  if (const auto path = open_dialog()) {
    std::vector<std::string> loaded;
    ReadCabrillo(*path, loaded);
    log_.ReplaceRange(log_.size(), 0, std::move(loaded));
    RefreshStatusLine();
  }
  AnnounceChangedRows();
}

void MainWindowState::LoadLogSaveClick(const FileNameQuestion& save_dialog,
                                       const FileNameQuestion& open_dialog) {
  if (const auto path = save_dialog()) {
    WriteCabrilloFile(*path, ColumnGuide::k80Characters);
    ReportSaved(*path);
    log_.ReplaceAll({});
  }
  LoadFromOpenDialog(open_dialog);
}

void MainWindowState::LoadLogDontSaveClick(
    const FileNameQuestion& open_dialog) {
  log_.ReplaceAll({});
  LoadFromOpenDialog(open_dialog);
}

}  // namespace tavro
