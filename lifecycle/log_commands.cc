// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that act on the working log as a whole: exports, a new log,
// loading a Cabrillo log back, saving hand edits.

#include "exchange/adif.h"
#include "exchange/cabrillo.h"
#include "lifecycle/main_window_state.h"
#include "logcore/columns.h"

namespace tavro {
namespace {

CabrilloHeader HeaderFrom(const StationData& station) {
  return CabrilloHeader{station.callsign, station.contest, station.name,
                        station.category, station.club,    station.soapbox1,
                        station.soapbox2};
}

// The file's own name, without its folder.
std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string MainWindowState::ProposedCabrilloName() const {
  std::string name(Trimmed(station_.callsign));
  if (name.empty()) return name;
  // A portable call's "/" would name a folder.
  for (char& c : name) {
    if (c == '/' || c == '\\') c = '-';
  }
  return name + ".log";
}

void MainWindowState::ReportSaved(const std::string& path) {
  Report("Salvat " + BaseName(path) + ": " + std::to_string(rows_.size()) +
         " QSO");
}

void MainWindowState::SaveCabrillo(const FileNameQuestion& save_dialog) {
  focus_request_ = Focus::kCall;
  if (const auto path = save_dialog()) {
    WriteCabrillo(*path, HeaderFrom(station_), rows_,
                  ColumnGuide::k79Characters);
    ReportSaved(*path);
  }
}

void MainWindowState::SaveAdif() {
  focus_request_ = Focus::kCall;
  const std::string path = program_directory_ + AdifFileName(station_callsign_);
  WriteAdif(path, rows_);
  ReportSaved(path);
}

void MainWindowState::ApplyHandEdits() {
  focus_request_ = Focus::kCall;
  AnnounceChangedRows();
  SaveWorkingLog();
  RefreshStatusLine();
  ReportSaved(WorkingLogPath());
}

bool MainWindowState::NewLogSaveClick(const FileNameQuestion& save_dialog) {
  const auto path = save_dialog();
  if (!path) return false;
  WriteCabrillo(*path, HeaderFrom(station_), rows_, ColumnGuide::k79Characters);
  ReportSaved(*path);
  ReplaceRows({});
  AnnounceChangedRows();
  return true;
}

void MainWindowState::NewLogDontSaveClick() {
  ReplaceRows({});
  AnnounceChangedRows();
}

void MainWindowState::NewLogWarningClosed() {
  duplicate_index_.Clear();
  call_colour_ = CallColour::kBlack;
}

void MainWindowState::LoadFromOpenDialog(const FileNameQuestion& open_dialog) {
  const auto path = open_dialog();
  if (!path) {
    AnnounceChangedRows();
    return;
  }
  ReadCabrillo(*path, rows_);
  ++rows_revision_;
  rows_changed_since_announced_ = true;
  AnnounceChangedRows();
  IndexRows();
  RefreshRateLine();
  RefreshStatusLine();
}

void MainWindowState::LoadLogSaveClick(const FileNameQuestion& save_dialog,
                                       const FileNameQuestion& open_dialog) {
  if (const auto path = save_dialog()) {
    WriteCabrillo(*path, HeaderFrom(station_), rows_,
                  ColumnGuide::k80Characters);
    ReportSaved(*path);
    ReplaceRows({});
  }
  LoadFromOpenDialog(open_dialog);
}

void MainWindowState::LoadLogDontSaveClick(
    const FileNameQuestion& open_dialog) {
  ReplaceRows({});
  LoadFromOpenDialog(open_dialog);
}

}  // namespace tavro
