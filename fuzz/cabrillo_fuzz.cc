// SPDX-License-Identifier: GPL-3.0-or-later
// The Cabrillo reader. Over a file of any bytes it appends, after the rows
// there are, characters 7 to 91 of every line that begins with "QSO:", in
// file order; and what it read, written as a Cabrillo file and read again,
// comes back cut to its line's width (74 characters, 75 after a frequency
// of five), without the rows that begin with five spaces.

#include <string>
#include <vector>

#include "exchange/cabrillo.h"
#include "fuzz/fuzz_support.h"
#include "platform/text_file.h"

using Rows = std::vector<std::string>;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = tavro::fuzz::Bytes(data, size);
  const std::string path = tavro::fuzz::Folder() + "in.log";
  tavro::WriteFileReplacing(path, bytes);

  Rows rows{"kept", ""};
  tavro::ReadCabrillo(path, rows);
  Rows expected{"kept", ""};
  for (auto& row : tavro::fuzz::CabrilloRows(bytes))
    expected.push_back(std::move(row));
  FUZZ_REQUIRE(rows == expected);

  const Rows read(rows.begin() + 2, rows.end());
  const tavro::CabrilloHeader header{"YO8ABC", "CUPA", "Ion", "SO",
                                     "CLUB",   "a",    "b"};
  const auto guide = size % 2 == 0 ? tavro::ColumnGuide::k79Characters
                                   : tavro::ColumnGuide::k80Characters;
  tavro::WriteFileReplacing(path, tavro::FormatCabrillo(header, read, guide));
  Rows again;
  tavro::ReadCabrillo(path, again);
  Rows cut;
  for (const auto& row : read) {
    if (!row.starts_with("     ")) {
      cut.push_back(row.substr(0, 74 + tavro::fuzz::FrequencyShift(row)));
    }
  }
  FUZZ_REQUIRE(again == cut);
  return 0;
}
