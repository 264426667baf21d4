// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that act on the working log as a whole: exports, a new log,
// loading a Cabrillo log back, saving hand edits.

#include "exchange/adif.h"
#include "exchange/cabrillo.h"
#include "lifecycle/main_window_state.h"

namespace tavro {
namespace {

CabrilloHeader HeaderFrom(const StationData& dialog) {
  return CabrilloHeader{dialog.callsign, dialog.contest, dialog.name,
                        dialog.category, dialog.club,    dialog.soapbox1,
                        dialog.soapbox2};
}

}  // namespace

void MainWindowState::SaveCabrillo(const FileNameQuestion& save_dialog) {
  if (const auto path = save_dialog()) {
    WriteCabrillo(*path, HeaderFrom(station_dialog_), rows_,
                  ColumnGuide::k79Characters);
  }
}

void MainWindowState::SaveAdif() {
  WriteAdif(program_directory_ + AdifFileName(station_callsign_), rows_);
}

void MainWindowState::ApplyHandEdits() {
  SaveWorkingLog();
  RefreshStatusLine();
}

bool MainWindowState::NewLogSaveClick(const FileNameQuestion& save_dialog) {
  const auto path = save_dialog();
  if (!path) return false;
  WriteCabrillo(*path, HeaderFrom(station_dialog_), rows_,
                ColumnGuide::k79Characters);
  ReplaceRows({});
  return true;
}

void MainWindowState::NewLogDontSaveClick() { ReplaceRows({}); }

void MainWindowState::NewLogWarningClosed() {
  duplicate_index_.Clear();
  call_colour_ = CallColour::kBlack;
}

void MainWindowState::LoadFromOpenDialog(const FileNameQuestion& open_dialog) {
  const auto path = open_dialog();
  if (!path) return;
  ReadCabrillo(*path, rows_);
  ++rows_revision_;
  IndexRows();
  RefreshRateLine();
  RefreshStatusLine();
}

void MainWindowState::LoadLogSaveClick(const FileNameQuestion& save_dialog,
                                       const FileNameQuestion& open_dialog) {
  if (const auto path = save_dialog()) {
    WriteCabrillo(*path, HeaderFrom(station_dialog_), rows_,
                  ColumnGuide::k80Characters);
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
