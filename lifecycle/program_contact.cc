// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/program_contact.h"

#include <cctype>
#include <vector>

#include "logcore/callsign.h"
#include "logcore/capitals.h"
#include "logcore/columns.h"
#include "logcore/rig_answers.h"

namespace tavro {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

bool AllDigits(std::string_view word) {
  if (word.empty()) return false;
  for (const char c : word) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// A report in front of the exchange: 5, then 1-9, then 9 or N for CW.
bool IsReport(std::string_view word) {
  return word.size() == 3 && word[0] == '5' && word[1] >= '1' &&
         word[1] <= '9' && (IsDigit(word[2]) || word[2] == 'N');
}

// The call column is 14 characters wide.
constexpr std::size_t kLongestCall = 14;

}  // namespace

std::string EntryModeOfProgramMode(std::string_view mode) {
  const std::string upper = Capitals(mode);
  if (upper == "CW" || upper == "CWR") return "CW";
  if (EntryModeOfRigMode(upper) == "PH" || upper == "SSB") return "PH";
  if (upper.starts_with("RTTY")) return "RY";
  return "DG";
}

void PutProgramContact(const ProgramContact& contact,
                       const ContestRules* contest, EntryFields& fields) {
  fields.call = Capitals(Trimmed(contact.call));
  if (contact.hertz) {
    if (const auto qrg = QrgOfFrequency(*contact.hertz, contest)) {
      fields.frequency = *qrg;
    } else {
      // Logged as it came, the band check then says it is not in the list.
      fields.frequency = std::to_string(*contact.hertz / 1000);
    }
  }
  if (!contact.mode.empty()) fields.mode = EntryModeOfProgramMode(contact.mode);
  if (contact.hour) fields.hour = *contact.hour;
  if (contact.minute) fields.minute = *contact.minute;
  if (!Trimmed(contact.rst_sent).empty()) {
    fields.rst_sent = Trimmed(contact.rst_sent);
  }
  if (!Trimmed(contact.rst_received).empty()) {
    fields.rst_received = Trimmed(contact.rst_received);
  }
  fields.code_received.clear();
  fields.county_received.clear();
  std::vector<std::string> words = Words(Capitals(contact.exchange_received));
  if (words.size() > 1 && IsReport(words.front())) {
    fields.rst_received = words.front();
    words.erase(words.begin());
  }
  for (const std::string& word : words) {
    if (AllDigits(word)) {
      if (fields.code_received.empty()) fields.code_received = word;
    } else if (fields.county_received.empty()) {
      fields.county_received = word;
    }
  }
}

std::optional<std::string> CallsignProblem(std::string_view call) {
  const std::string_view trimmed = Trimmed(call);
  if (trimmed.empty()) return "indicativul lipseste";
  if (trimmed.size() > kLongestCall) return "indicativ prea lung";
  if (!IsCallsign(trimmed)) {
    return "\"" + std::string(trimmed) + "\" nu este un indicativ";
  }
  return std::nullopt;
}

}  // namespace tavro
