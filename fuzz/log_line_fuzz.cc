// SPDX-License-Identifier: GPL-3.0-or-later
// The log line composer with any entry texts. The line is 74 characters
// less what the unpadded fields lack, plus what any field overruns; when
// every field fits its column, each reader's columns give the field back,
// and the duplicate key a restart builds from the line is the key the
// logging added.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exchange/adif.h"
#include "fuzz/fuzz_support.h"
#include "logcore/columns.h"
#include "logcore/contact_log.h"
#include "logcore/duplicate_index.h"
#include "logcore/log_line.h"

namespace {

using tavro::QsoEntry;

struct Field {
  std::string QsoEntry::*text;
  size_t first_column;
  size_t width;
  bool padded;  // filled with spaces to its width
};

// The log line's columns, 1-based.
constexpr Field kFields[] = {
    {&QsoEntry::frequency, 1, 4, false},
    {&QsoEntry::mode, 6, 2, false},
    {&QsoEntry::date_text, 9, 10, false},
    {&QsoEntry::hour, 20, 2, false},
    {&QsoEntry::minute, 22, 2, false},
    {&QsoEntry::station_callsign, 25, 14, true},
    {&QsoEntry::rst_sent, 39, 4, true},
    {&QsoEntry::code_sent, 43, 4, true},
    {&QsoEntry::county_sent, 47, 3, true},
    {&QsoEntry::call, 50, 14, true},
    {&QsoEntry::rst_received, 64, 4, true},
    {&QsoEntry::code_received, 68, 4, true},
    {&QsoEntry::county_received, 72, 3, true},
};

// The code received as the line carries it: one or two characters get
// zeros in front to three.
std::string CodeAsCarried(const std::string& code) {
  return code.size() == 1 || code.size() == 2
             ? std::string(3 - code.size(), '0') + code
             : code;
}

std::string Carried(const QsoEntry& entry, const Field& field) {
  const std::string& text = entry.*field.text;
  return field.text == &QsoEntry::code_received ? CodeAsCarried(text) : text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const bool fit = input.ConsumeBool();
  QsoEntry entry;
  for (const Field& field : kFields) {
    std::string text = input.ConsumeRandomLengthString(32);
    // Half the inputs are made to fit their columns, so that the column
    // checks below run often.
    if (fit)
      text.resize(
          field.padded ? std::min(text.size(), field.width) : field.width, 'x');
    entry.*field.text = std::move(text);
  }
  const std::string line = tavro::ComposeLogLine(entry);

  size_t shortfall = 0;
  size_t overrun = 0;
  bool fits = true;
  for (const Field& field : kFields) {
    const size_t length = Carried(entry, field).size();
    if (!field.padded && length < field.width)
      shortfall += field.width - length;
    if (length > field.width) overrun += length - field.width;
    fits =
        fits && (field.padded ? length <= field.width : length == field.width);
  }
  FUZZ_REQUIRE(line.size() >= 74 - shortfall);
  FUZZ_REQUIRE(line.size() == 74 - shortfall + overrun);
  if (!fits) return 0;

  for (const Field& field : kFields) {
    std::string expected = Carried(entry, field);
    expected.resize(field.width, ' ');
    FUZZ_REQUIRE(tavro::TakeColumns(line, field.first_column, field.width) ==
                 expected);
  }

  // The key a restart builds from the line is the key the logging added,
  // for any call of up to the fourteen columns the index reads; the hour is
  // looked up as its columns read, without blanks (a logged hour is two
  // digits).
  if (entry.call.size() <= 14 && !tavro::Trimmed(line).empty()) {
    const std::string_view hour = tavro::Trimmed(entry.hour);
    // The previous-contact index keeps pointing at the rows it was reset
    // with, so they outlive it.
    const std::vector<std::string> rows = {line};
    tavro::DuplicateIndex built;
    built.Reset(rows);
    tavro::ContactLog log;
    tavro::DuplicateIndex added;
    log.Register(added);
    log.Append(line);
    FUZZ_REQUIRE(built.size() == 1 && added.size() == 1);
    FUZZ_REQUIRE(built.Contains(entry.call, hour));
    FUZZ_REQUIRE(added.Contains(entry.call, hour));
    const std::string_view call = entry.call;
    if (call.size() >= 4 && call.size() <= 9 && tavro::Trimmed(call) == call) {
      tavro::PreviousContactIndex previous;
      previous.Reset(rows);
      const auto check =
          tavro::CheckDuplicate(built, previous, call, hour, rows);
      FUZZ_REQUIRE(check.is_duplicate && check.previous_contact == line);
    }
  }
  // The ADIF record takes the call from the fourteen columns it reads.
  if (entry.call.size() <= 14) {
    const std::string call(tavro::Trimmed(entry.call));
    FUZZ_REQUIRE(
        tavro::FormatAdif({line}).find("<CALL:" + std::to_string(call.size()) +
                                       ">" + call + " ") != std::string::npos);
  }
  return 0;
}
