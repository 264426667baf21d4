// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/contest_stages_reader.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "logcore/band_table.h"

namespace tavro {
namespace {

using Entry = DefinitionFile::Entry;
using Section = DefinitionFile::Section;

// "HH:MM" or "HH:MM:SS" (also "HH.MM.SS"), in minutes; an end written as
// its last minute or second ("15:59", "16.29.59") is the next minute.
std::optional<int> Clock(const DefinitionFile& file, std::size_t line,
                         std::string_view text, bool end) {
  std::vector<std::string_view> parts;
  // One separator holds for the whole text, and a point anywhere makes it the point.
  const char separator = text.find('.') != std::string_view::npos ? '.' : ':';
  std::size_t at = 0;
  while (true) {
    const std::size_t next = text.find(separator, at);
    // At the last part next is npos, and substr cuts the overlong length at the end of the text.
    // An empty text gives one empty part, refused below for being fewer than two.
    parts.push_back(text.substr(at, next - at));
    if (next == std::string_view::npos) break;
    at = next + 1;
  }
  // Two parts with a point get a message showing the right spelling; other malformed times return
  // nothing, and the caller words the error.
  if (separator == '.' && parts.size() == 2) {
    file.Fail(line, "orele se scriu cu doua puncte: " + std::string(parts[0]) +
                        ":" + std::string(parts[1]) + ", nu " +
                        DefinitionFile::Quoted(text));
  }
  // Hours may have one digit, as in "9:05", but minutes and seconds need two.
  if (parts.size() < 2 || parts.size() > 3 || parts[0].size() > 2 ||
      parts[1].size() != 2 || (parts.size() == 3 && parts[2].size() != 2)) {
    return std::nullopt;
  }
  for (std::string_view part : parts) {
    if (!IsDigits(part)) return std::nullopt;
  }
  const int hours = DigitsValue(parts[0]);
  const int minutes = DigitsValue(parts[1]);
  const int seconds = parts.size() == 3 ? DigitsValue(parts[2]) : 0;
  // 24:00 passes here and is refused later if it is a start. Seconds need no range check, as below
  // only 0 is accepted, or 59 in an end.
  if (minutes >= 60 || hours > 24 || (hours == 24 && (minutes || seconds))) {
    return std::nullopt;
  }
  int minute = hours * 60 + minutes;
  // With seconds written, only 59 rounds an end up: "16.29.59" is 16 * 60 + 29 = 989, then 990,
  // which is 16:30.
  if (parts.size() == 3) {
    if (seconds == 59 && end) {
      ++minute;
    } else if (seconds != 0) {
      return std::nullopt;
    }
  } else if (end && minutes % 10 == 9) {
    ++minute;
  }
  // An end may be 1440, midnight at the close of the day; a start stops at 1439.
  if (minute > (end ? kMinutesPerDay : kMinutesPerDay - 1)) {
    return std::nullopt;
  }
  return minute;
}

// "[AAAA-LL-ZZ] HH:MM-HH:MM [MODURI]".
ContestStage StagePeriod(const DefinitionFile& file, const ContestRules& rules,
                         const Entry& entry,
                         std::optional<std::int64_t> contest_day,
                         std::optional<std::int64_t>& day) {
  std::vector<std::string_view> words = Words(entry.value);
  // A date written in the entry replaces the contest's day. The stage returned counts minutes from
  // that day's midnight; the caller adds the day itself.
  day = contest_day;
  // Length alone does not mark a date: "9:00-10:00" also has ten characters, so a word with a
  // colon or point is left to the period.
  if (!words.empty() && words[0].size() == 10 &&
      words[0].find(':') == std::string_view::npos &&
      words[0].find('.') == std::string_view::npos) {
    day = DefinitionFile::Day(words[0]);
    if (!day)
      file.Fail(entry.line,
                "data imposibila " + DefinitionFile::Quoted(words[0]));
    words.erase(words.begin());
  }
  ContestStage stage;
  // Modes are taken from the back until a word that is not one, such as the period. Each goes in
  // at the front of the list, so "18:00-19:00 CW SSB" keeps CW before SSB.
  while (!words.empty() && IsLettersOrDigits(words.back(), false) &&
         !IsDigits(words.back())) {
    const Mode* mode = FindMode(words.back());
    if (!mode) {
      file.Fail(entry.line, "mod necunoscut " +
                                DefinitionFile::Quoted(words.back()) +
                                " (se poate: " + Listed(kDefaultModes) + ")");
    }
    if (std::find(rules.modes.begin(), rules.modes.end(), mode->token) ==
        rules.modes.end()) {
      file.Fail(entry.line, "modul " + std::string(mode->token) +
                                " nu e intre Moduri din [Concurs]");
    }
    stage.modes.insert(stage.modes.begin(), std::string(mode->token));
    words.pop_back();
  }
  std::string period;
  // Joined without spaces, so "18:00 - 19:00" reads the same as "18:00-19:00".
  for (std::string_view word : words) period += word;
  const std::size_t dash = period.find('-');
  if (dash == std::string::npos) {
    file.Fail(entry.line,
              "etapa imposibila " + DefinitionFile::Quoted(entry.value));
  }
  const auto start =
      Clock(file, entry.line, std::string_view(period).substr(0, dash), false);
  const auto end =
      Clock(file, entry.line, std::string_view(period).substr(dash + 1), true);
  // The lines after this dereference both times, so they rely on Fail not returning.
  if (!start || !end) {
    file.Fail(entry.line,
              "etapa imposibila " + DefinitionFile::Quoted(entry.value));
  }
  stage.start = *start;
  stage.end = *end;
  // A dated "23:00-01:00" is 1380 to 60 and becomes 1380 to 1500. Equal times also pass through
  // here, so a dated "18:00-18:00" lasts 24 hours.
  if (stage.end <= stage.start) {
    // Only a dated stage can say which midnight it crosses.
    if (!day)
      file.Fail(entry.line,
                "etapa imposibila " + DefinitionFile::Quoted(entry.value));
    stage.end += kMinutesPerDay;
  }
  return stage;
}

// Lays out the same run of equal stages on each day. Days come from Zile if it is given, else from
// the contest's day, else there is one undated run.
void ReadEqualStages(const DefinitionFile& file, const Section& section,
                     std::optional<std::int64_t> contest_day,
                     ContestRules& rules) {
  const Entry& start_entry = file.RequireKey(section, "Start");
  const Entry& length_entry = file.RequireKey(section, "Durata");
  const Entry& count_entry = file.RequireKey(section, "Numar");
  const auto start = Clock(file, start_entry.line, start_entry.value, false);
  if (!start) {
    file.Fail(start_entry.line,
              "ora imposibila " + DefinitionFile::Quoted(start_entry.value));
  }
  const int length = file.Number(length_entry, 1, kMinutesPerDay);
  const int count = file.Number(count_entry, 1, kMostContestStages);
  std::vector<std::int64_t> days;
  if (const Entry* listed = DefinitionFile::FindKey(&section, "Zile")) {
    for (std::string_view word : Words(listed->value)) {
      const auto day = DefinitionFile::Day(word);
      if (!day)
        file.Fail(listed->line,
                  "data imposibila " + DefinitionFile::Quoted(word));
      // Strictly rising days keep the stages in time order as they are appended and rule out a
      // repeated day.
      if (!days.empty() && *day <= days.back()) {
        file.Fail(listed->line, "zilele se scriu in ordine, fiecare o data");
      }
      days.push_back(*day);
    }
    if (days.empty()) file.Fail(listed->line, "lipseste valoarea cheii Zile");
  } else if (contest_day) {
    days.push_back(*contest_day);
  }
  rules.dated = !days.empty();
  // Only a single dated day may run past midnight: 20:00 with 6 stages of 60 minutes ends at 1200
  // + 360 = 1560. Undated stages have no next day, and with several days a run could reach into
  // the next one.
  if (*start + length * count > kMinutesPerDay &&
      (!rules.dated || days.size() > 1)) {
    file.Fail(std::max(length_entry.line, count_entry.line),
              "etapele trec de ora 24:00");
  }
  if (days.empty()) days.push_back(0);
  // Numar was limited for one day; this limits the total, so 4 stages on 3 days count as 12.
  if (count * days.size() > std::size_t(kMostContestStages)) {
    file.Fail(count_entry.line, "prea multe etape (cel mult " +
                                    std::to_string(kMostContestStages) + ")");
  }
  for (std::int64_t day : days) {
    const std::int64_t base = rules.dated ? day * kMinutesPerDay : 0;
    for (int i = 0; i < count; ++i) {
      // Each stage ends at the minute the next begins: from 18:00, two of 30 minutes are 1080 to
      // 1110 and 1110 to 1140.
      rules.stages.push_back(
          {base + *start + i * length, base + *start + (i + 1) * length, {}});
    }
  }
}

// Expects at least one entry, as the last line reads the first day. The list is sorted by number,
// so the entries may be written in any order.
void ReadNumberedStages(const DefinitionFile& file,
                        std::vector<std::pair<int, const Entry*>> numbered,
                        std::optional<std::int64_t> contest_day,
                        ContestRules& rules) {
  std::sort(numbered.begin(), numbered.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::optional<std::int64_t>> days;
  for (std::size_t i = 0; i < numbered.size(); ++i) {
    const auto& [number, entry] = numbered[i];
    if (number > kMostContestStages) {
      file.Fail(entry->line, "prea multe etape (cel mult " +
                                 std::to_string(kMostContestStages) + ")");
    }
    // Catches gaps and repeats alike: with Etapa1 and Etapa3 the second place finds 3 and reports
    // Etapa2 missing, and so does a second Etapa1.
    if (number != int(i) + 1) {
      file.Fail(entry->line, "lipseste Etapa" + std::to_string(i + 1));
    }
    std::optional<std::int64_t> day;
    ContestStage stage = StagePeriod(file, rules, *entry, contest_day, day);
    // Comparing with the stage before is enough, as a mix of dated and undated must change
    // somewhere between neighbours.
    if (i > 0 && day.has_value() != days.back().has_value()) {
      file.Fail(entry->line, "fie toate etapele au data, fie niciuna");
    }
    days.push_back(day);
    if (day) {
      stage.start += *day * kMinutesPerDay;
      stage.end += *day * kMinutesPerDay;
    }
    // Both checks together leave only a stage that starts at or after the end of the one before,
    // so looking at that one alone keeps all of them apart and in order.
    if (!rules.stages.empty()) {
      const ContestStage& before = rules.stages.back();
      if (stage.start < before.end && stage.end > before.start) {
        file.Fail(entry->line, "etapele " + std::to_string(number - 1) +
                                   " si " + std::to_string(number) +
                                   " se suprapun");
      }
      if (stage.start < before.start) {
        file.Fail(entry->line, "etapa " + std::to_string(number) +
                                   " este inaintea etapei " +
                                   std::to_string(number - 1));
      }
    }
    rules.stages.push_back(std::move(stage));
  }
  // The first stage speaks for all, since a mix has been refused above.
  rules.dated = days.front().has_value();
}

}  // namespace

// Chooses between two ways of writing the stages, which may not be mixed, and falls back to one
// stage of a whole day when neither is used.
void ReadContestStages(const DefinitionFile& file,
                       std::optional<std::int64_t> contest_day,
                       ContestRules& rules) {
  const Section* section = file.FindSection("Etape");
  const Entry* start = DefinitionFile::FindKey(section, "Start");
  const Entry* length = DefinitionFile::FindKey(section, "Durata");
  const Entry* count = DefinitionFile::FindKey(section, "Numar");
  const Entry* days = DefinitionFile::FindKey(section, "Zile");
  std::vector<std::pair<int, const Entry*>> numbered;
  if (section) {
    for (const Entry& entry : section->entries) {
      if (const auto number = NumberedKey(entry.name, "Etapa")) {
        numbered.emplace_back(*number, &entry);
      }
    }
  }
  if (!numbered.empty() && (start || length || count || days)) {
    // Blamed where the second way first shows.
    std::size_t first_equal = SIZE_MAX;
    for (const Entry* entry : {start, length, count, days}) {
      if (entry) first_equal = std::min(first_equal, entry->line);
    }
    file.Fail(std::max(first_equal, numbered.front().second->line),
              "etapele se dau fie ca EtapaN, fie ca Start, Durata si Numar");
  }
  // Any one of the four keys selects this way, so a lone Zile leads to the demand for Start,
  // Durata and Numar.
  if (start || length || count || days) {
    ReadEqualStages(file, *section, contest_day, rules);
  } else if (!numbered.empty()) {
    ReadNumberedStages(file, numbered, contest_day, rules);
  } else {
    // Without a contest day the single stage runs from 0 to 1440 and is undated, so it stands for
    // any day.
    rules.dated = contest_day.has_value();
    const std::int64_t base = rules.dated ? *contest_day * kMinutesPerDay : 0;
    rules.stages.push_back({base, base + kMinutesPerDay, {}});
  }
}

}  // namespace tavro
