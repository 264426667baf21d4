// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/adif.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "logcore/band_table.h"
#include "logcore/columns.h"
#include "logcore/log_line.h"
#include "platform/text_file.h"

namespace tavro {

std::string_view BandOf(std::string_view frequency) {
  const Band* band = FindBand(frequency);
  return band ? band->adif : std::string_view();
}

ModeFields ModeOf(std::string_view mode) {
  // A mode that takes a submode is written as logged: only a contest says
  // which digital mode it was.
  for (const Mode& known : kModeTable) {
    if (known.token == mode && known.adif_submode.empty()) {
      return {known.adif, known.rst};
    }
  }
  return {mode, ""};
}

namespace {

bool IsForbiddenInFileName(char c) {
  return static_cast<unsigned char>(c) < 32 ||
         std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

// No record passes this: the tags with two-digit lengths at most, and at
// most 10 + 4 + 14 + 4 + 3 + 3 bytes of data taken from the columns.
constexpr std::size_t kMaxRecordBytes = 128;

// Copies of at most a few bytes: a loop the compiler keeps inline, where a
// call of the library's copy per field would cost more than the field.
char* PutBytes(char* out, std::string_view bytes) {
  for (const char c : bytes) *out++ = c;
  return out;
}

// The length always counts the data's bytes, so no reader takes the next
// field into a short date or time. The tag's text is fixed at compile time.
template <std::size_t kTagSize>
char* PutField(char* out, const char (&tag)[kTagSize], std::string_view data) {
  *out++ = '<';
  std::memcpy(out, tag, kTagSize - 1);
  out += kTagSize - 1;
  *out++ = ':';
  if (data.size() < 100) {  // every field the columns give
    if (data.size() >= 10) *out++ = char('0' + data.size() / 10);
    *out++ = char('0' + data.size() % 10);
  } else {
    out = std::to_chars(out, out + 20, data.size()).ptr;
  }
  *out++ = '>';
  out = PutBytes(out, data);
  *out++ = ' ';
  return out;
}

// The date without its dashes, written in place.
char* PutDate(char* out, std::string_view date) {
  char digits[10];
  std::size_t size = 0;
  for (const char c : date) {
    if (c != '-') digits[size++] = c;
  }
  return PutField(out, "QSO_DATE", std::string_view(digits, size));
}

}  // namespace

std::string RemoveDashes(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (c != '-') result.push_back(c);
  }
  return result;
}

std::string AdifFileName(std::string_view station_callsign) {
  std::string name(Trimmed(station_callsign));
  for (char& c : name) {
    if (IsForbiddenInFileName(c)) c = '_';
  }
  return name + "_.adi";
}

std::string FormatAdif(const LogRows& rows) {
  std::string bytes;
  bytes.reserve(rows.size() * 100);
  // A contest's rows share a date or two and a few bands and modes: those
  // fields are formatted again only when they differ from the row before.
  char date_field[kMaxRecordBytes];
  std::string_view date_field_text;
  std::size_t date_size = std::size_t(PutDate(date_field, "") - date_field);
  char tail[kMaxRecordBytes];
  std::string_view frequency_field;
  std::string_view mode_field;
  auto put_tail = [&] {
    const ModeFields mode = ModeOf(mode_field);
    char* out = tail;
    out = PutField(out, "BAND", BandOf(frequency_field));
    out = PutField(out, "MODE", mode.mode);
    out = PutField(out, "RST_SENT", mode.rst_sent);
    std::memcpy(out, "<EOR>\r\n", 7);
    return std::size_t(out + 7 - tail);
  };
  std::size_t tail_size = put_tail();
  for (const auto& row : rows) {
    const LogLine line = ReadLogLine(row);
    if (line.date != date_field_text) {
      date_field_text = line.date;
      date_size = std::size_t(PutDate(date_field, line.date) - date_field);
    }
    char record[kMaxRecordBytes];
    std::memcpy(record, date_field, date_size);
    char* out = record + date_size;
    out = PutField(out, "TIME_ON", line.time);
    out = PutField(out, "CALL", line.call);
    if (line.frequency != frequency_field || line.mode != mode_field) {
      frequency_field = line.frequency;
      mode_field = line.mode;
      tail_size = put_tail();
    }
    std::memcpy(out, tail, tail_size);
    bytes.append(record, out + tail_size);
  }
  return bytes;
}

void WriteAdif(const std::string& path, const LogRows& rows) {
  ReplaceFileDurably(path, FormatAdif(rows));
}

}  // namespace tavro
