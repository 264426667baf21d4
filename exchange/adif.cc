#include "exchange/adif.h"

#include "logcore/columns.h"
#include "logcore/log_line.h"
#include "platform/text_file.h"

namespace tavro {
namespace {

std::string_view BandOf(std::string_view frequency) {
  if (frequency == "1800") return "160M";
  if (frequency == "3500") return "80M";
  if (frequency == "7000") return "40M";
  return "";
}

struct ModeFields {
  std::string_view mode;
  std::string_view rst_sent;
};

ModeFields ModeOf(std::string_view mode) {
  if (mode == "PH") return {"SSB", "59"};
  if (mode == "CW") return {"CW", "599"};
  return {mode, ""};
}

bool IsForbiddenInFileName(char c) {
  return static_cast<unsigned char>(c) < 32 ||
         std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

// The length always counts the data's bytes, so no reader takes the next
// field into a short date or time.
void AppendField(std::string& bytes, std::string_view name,
                 std::string_view data) {
  bytes += '<';
  bytes += name;
  bytes += ':';
  bytes += std::to_string(data.size());
  bytes += '>';
  bytes += data;
  bytes += ' ';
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

std::string FormatAdif(const std::vector<std::string>& rows) {
  std::string bytes;
  bytes.reserve(rows.size() * 110);
  for (const auto& row : rows) {
    const ModeFields mode =
        ModeOf(Trimmed(TakeColumns(row, log_column::kMode, 2)));
    AppendField(bytes, "QSO_DATE",
                RemoveDashes(Trimmed(TakeColumns(row, log_column::kDate, 10))));
    AppendField(bytes, "TIME_ON",
                Trimmed(TakeColumns(row, log_column::kHour, 4)));
    AppendField(bytes, "CALL", Trimmed(TakeColumns(row, log_column::kCall, 13)));
    AppendField(bytes, "BAND",
                BandOf(Trimmed(TakeColumns(row, log_column::kFrequency, 4))));
    AppendField(bytes, "MODE", mode.mode);
    AppendField(bytes, "RST_SENT", mode.rst_sent);
    bytes += "<EOR>\r\n";
  }
  return bytes;
}

void WriteAdif(const std::string& path, const std::vector<std::string>& rows) {
  WriteFileReplacing(path, FormatAdif(rows));
}

}  // namespace tavro
