// SPDX-License-Identifier: GPL-3.0-or-later
// The callbook look-up. Over a file of any bytes, each look-up answers as
// reading the file from its first line would: the first equal line wins,
// and every line before it empties both outputs. A callbook kept from one
// version of the file to the next answers as a fresh one does.

#include <fuzzer/FuzzedDataProvider.h>

#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "logcore/callbook.h"
#include "platform/text_file.h"

namespace {

using tavro::CallbookOutputs;

// The file's lines: a line ends at LF, every CR is dropped, and the last
// line needs no LF.
std::vector<std::string> Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (char c : bytes) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
    } else {
      open = true;
      if (c != '\r') line.push_back(c);
    }
  }
  if (open) lines.push_back(line);
  return lines;
}

std::string Columns(std::string_view line, size_t first, size_t count) {
  if (first > line.size()) return "";
  return std::string(line.substr(first - 1, count));
}

std::string PaddedTo9(std::string text) {
  if (text.size() < 9) text.append(9 - text.size(), ' ');
  return text;
}

CallbookOutputs ReadFromTheTop(const std::vector<std::string>& lines,
                               const std::string& call,
                               const std::string& county_sent, bool auto_county,
                               CallbookOutputs outputs) {
  for (const auto& line : lines) {
    if (call.size() <= 9 && PaddedTo9(Columns(line, 1, 9)) == PaddedTo9(call)) {
      outputs.information = Columns(line, 14, 20);
      if (!county_sent.empty() && auto_county) {
        outputs.county_received = Columns(line, 11, 2);
      }
      return outputs;
    }
    outputs = CallbookOutputs{};
  }
  return outputs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = tavro::fuzz::Folder() + "_Index.txt";
  static tavro::Callbook kept(path);

  FuzzedDataProvider input(data, size);
  const std::string county_sent = input.ConsumeRandomLengthString(4);
  const bool auto_county = input.ConsumeBool();
  const std::string typed = input.ConsumeRandomLengthString(12);
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  tavro::WriteFileReplacing(path, bytes);
  // The kept lines answer until the window takes the read of the new file;
  // take it here, as the window's poll would.
  kept.Update();
  kept.WaitForReads();

  const auto lines = Lines(bytes);
  std::vector<std::string> calls{typed, "YO8ABC"};
  for (size_t i = 0; i < lines.size() && i < 4; ++i) {
    std::string call = Columns(lines[i], 1, 9);
    while (!call.empty() && call.back() == ' ') call.pop_back();
    calls.push_back(call);
  }
  for (const auto& call : calls) {
    const CallbookOutputs before{"XX", "shown before"};
    const CallbookOutputs expected =
        ReadFromTheTop(lines, call, county_sent, auto_county, before);
    CallbookOutputs fresh = before;
    const bool fill_county = !county_sent.empty() && auto_county;
    tavro::Callbook(path).LookUp(call, fill_county, fresh);
    CallbookOutputs cached = before;
    kept.LookUp(call, fill_county, cached);
    FUZZ_REQUIRE(fresh.county_received == expected.county_received);
    FUZZ_REQUIRE(fresh.information == expected.information);
    FUZZ_REQUIRE(cached.county_received == expected.county_received);
    FUZZ_REQUIRE(cached.information == expected.information);
  }
  // A look-up at the kept callbook may start a read of a file too new to
  // trust; it ends with this input, so that no read runs on into the next
  // one and the leak check sees each input whole.
  kept.WaitForReads();
  return 0;
}
