// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_SETTINGS_FILE_H_
#define TAVRO_LIFECYCLE_SETTINGS_FILE_H_

#include <string>
#include <vector>

#include "lifecycle/settings.h"
#include "platform/clock.h"

namespace tavro {

// The settings file beside the program, read at start-up and written at
// shutdown. A file that existed but could not be read is kept aside under
// a new name before the first write, and the operator told through
// `notices`, which must outlive this object.
class SettingsFile {
 public:
  SettingsFile(std::string path, Clock clock,
               std::vector<std::string>& notices);

  const std::string& path() const { return path_; }
  // The defaults when the file is missing; a failure to read is added to
  // `failures`, and the defaults given.
  Settings Read(std::vector<std::string>& failures);
  // The settings into the file's own lines. Throws FileError.
  void Save(const Settings& settings);

 private:
  std::string path_;
  Clock clock_;
  std::vector<std::string>& notices_;
  bool unreadable_ = false;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_SETTINGS_FILE_H_
