// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_TESTS_SHIPPED_CONTEST_RULES_H_
#define TAVRO_TESTS_SHIPPED_CONTEST_RULES_H_

#include <string>

#include "logcore/contest_rules.h"
#include "platform/text_file.h"

namespace tavro::testing {

// The definitions the program ships, in the source tree.
inline std::string ShippedRulesFolder() {
  return std::string(TAVRO_SOURCE_DIR) + "/regulamente/";
}

inline ContestRules LoadShippedRules(const std::string& file_name) {
  return ParseContestRules("regulamente/" + file_name,
                           ReadFileBytes(ShippedRulesFolder() + file_name));
}

}  // namespace tavro::testing

#endif  // TAVRO_TESTS_SHIPPED_CONTEST_RULES_H_
