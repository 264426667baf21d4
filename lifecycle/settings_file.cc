// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/settings_file.h"

#include <exception>
#include <utility>

#include "lifecycle/keep_aside.h"
#include "lifecycle/start_up_failure.h"
#include "platform/file_error.h"
#include "platform/text_file.h"

namespace tavro {

SettingsFile::SettingsFile(std::string path, Clock clock,
                           std::vector<std::string>& notices)
    : path_(std::move(path)), clock_(std::move(clock)), notices_(notices) {}

Settings SettingsFile::Read(std::vector<std::string>& failures) {
  try {
    return ReadSettings(path_);
  } catch (const FileError& error) {
    unreadable_ = true;
    failures.push_back(error.what());
  } catch (const std::exception& error) {
    unreadable_ = true;
    failures.push_back(StartUpFailure(
        "setarile din \"" + path_ + "\" nu au putut fi citite", error));
  }
  return Settings();
}

void SettingsFile::Save(const Settings& settings) {
  IniFile ini;
  if (!unreadable_) {
    try {
      ini = LoadSettingsFile(path_);
    } catch (const FileError&) {
      unreadable_ = true;
    }
  }
  // What the file held is not known, so nothing may replace it: it is kept
  // under a new name and a fresh file is written.
  if (unreadable_) {
    if (FileExists(path_)) {
      const std::string kept = KeepAside(path_, clock_());
      notices_.push_back("Fisierul de setari \"" + path_ +
                         "\" nu a putut fi citit. A fost pastrat ca \"" + kept +
                         "\".");
    }
    unreadable_ = false;
  }
  PutSettings(settings, ini);
  ini.Save(path_);
}

}  // namespace tavro
