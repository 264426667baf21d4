// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/callbook.h"

#include <atomic>
#include <utility>

#include "platform/file_error.h"

namespace tavro {

std::string NormaliseCall(std::string_view call_text) {
  if (!call_text.empty() && call_text.front() >= '0' &&
      call_text.front() <= '9') {
    return "YO" + std::string(call_text);
  }
  return std::string(call_text);
}

Callbook::Callbook(std::string path) : path_(std::move(path)) {}

void Callbook::LoadInBackground() {
  reads_in_background_ = true;
  StartRead(std::nullopt);
}

void Callbook::StartRead(std::optional<FileStamp> stamp) {
  read_.Start(path_, stamp, current_ ? current_->bytes : nullptr);
}

bool Callbook::Take() {
  CallbookRead::Result result = read_.Take();
  std::optional<CallbookVersion>& read = result.version;
  if (!read) {
    failure_ = std::move(result.failure);
    // Look-ups answered nothing while the read ran; the next one reports
    // why it found no lines.
    if (!current_) return true;
    current_.reset();
    ++version_;
    return true;
  }
  if (read->same_bytes) {
    if (current_) {
      current_->stamp = read->stamp;
      current_->settled = read->settled;
      if (current_->settled) current_->bytes.reset();
    }
    return false;
  }
  current_ = std::move(read);
  ++version_;
  return true;
}

void Callbook::ReadAgainIfChanged() {
  if (!current_ || read_.running()) return;
  // A failure to look is left for the next look-up to report.
  try {
    const auto stamp = StampFile(path_);
    if (stamp && !(current_->stamp == *stamp)) StartRead(*stamp);
  } catch (const FileError&) {
  }
}

bool Callbook::TakeFinishedRead() {
  if (!read_finished()) return false;
  const bool changed = Take();
  ReadAgainIfChanged();
  return changed;
}

bool Callbook::WaitForReads() {
  bool changed = false;
  while (read_.running()) {
    changed = Take() || changed;
    ReadAgainIfChanged();
  }
  return changed;
}

const CallbookVersion* Callbook::Current() {
  if (failure_) {
    const std::string reason = std::move(*failure_);
    failure_.reset();
    throw FileError(path_, reason);
  }
  // Until TakeFinishedRead takes a read made while no lines were kept,
  // look-ups answer nothing rather than hold a keystroke for a parse; that
  // caller, like the caller taking any later read, learns that the
  // look-ups may answer otherwise.
  if (read_.running() && !current_) return nullptr;
  const auto stamp = StampFile(path_);
  if (!stamp) return nullptr;
  if (!current_ && reads_in_background_) {
    StartRead(*stamp);
    return nullptr;
  }
  if (!current_) {
    const std::atomic<bool> never_stopped = false;
    current_ = ReadCallbookVersion(path_, *stamp, nullptr, never_stopped);
    ++version_;
  } else if (!current_->settled || !(current_->stamp == *stamp)) {
    if (!read_.running()) StartRead(*stamp);
  }
  return &*current_;
}

void Callbook::LookUp(std::string_view normalised_call, bool fill_county,
                      CallbookOutputs& outputs) {
  const CallbookVersion* version = Current();
  if (!version) return;
  const CallbookTable::Entry* entry = version->table.Find(normalised_call);
  if (!entry) {
    if (version->table.has_lines()) outputs = CallbookOutputs{};
    return;
  }
  if (!entry->on_first_line) outputs = CallbookOutputs{};
  outputs.information.assign(entry->information, entry->information_size);
  if (fill_county) {
    outputs.county_received.assign(entry->county, entry->county_size);
  }
}

void Callbook::Update() { Current(); }

std::optional<std::string> Callbook::CountyOf(std::string_view call) const {
  if (!current_) return std::nullopt;
  const CallbookTable::Entry* entry = current_->table.Find(call);
  if (!entry) return std::nullopt;
  return std::string(entry->county, entry->county_size);
}

const CallSubstringIndex& Callbook::calls() const {
  static const CallSubstringIndex kNoCalls;
  return current_ ? current_->table.calls() : kNoCalls;
}

}  // namespace tavro
