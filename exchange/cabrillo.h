// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_EXCHANGE_CABRILLO_H_
#define TAVRO_EXCHANGE_CABRILLO_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "logcore/log_rows.h"

namespace tavro {

// The seven station texts the header carries, taken as they stand.
struct CabrilloHeader {
  std::string callsign;
  std::string contest;
  std::string name;
  std::string category;
  std::string club;
  std::string soapbox1;
  std::string soapbox2;
};

// The two forms of the column guide under the header. The 80-character one
// has the second half moved one column to the right.
enum class ColumnGuide { k79Characters, k80Characters };

// The Cabrillo 2.0 file: the header, the guide, "QSO:  " and the first 74
// characters of every row that does not begin with five spaces, then
// "END-OF-LOG:" with no line end.
std::string FormatCabrillo(const CabrilloHeader& header, const LogRows& rows,
                           ColumnGuide guide);

// Creates or replaces the file as ReplaceFileDurably does, so a crash leaves
// the previous export whole; throws FileError.
void WriteCabrillo(const std::string& path, const CabrilloHeader& header,
                   const LogRows& rows, ColumnGuide guide);

// What a Cabrillo 3.0 file says of the station and the contest. Texts are
// written trimmed; an empty club, name, category or soapbox text writes no
// line.
struct Cabrillo3Header {
  std::string callsign;
  std::string contest;   // the definition's CONTEST: value
  std::string category;  // the station's text, as ReadCabrilloCategory reads it
  std::int64_t claimed_score = 0;
  std::string club;
  std::string name;
  // The calls of a team, as the station gives them; empty for the
  // callsign alone.
  std::string operators;
  std::vector<std::string> soapbox;  // a SOAPBOX: line each
  // After "CREATED-BY: tavro" and a space; empty writes the name alone.
  std::string program_version;
  // The definition's fixed lines, {tag, value}, written as they stand after
  // CREATED-BY, each one only where the station texts make no line of its
  // tag: the operator's category, club and name are never replaced.
  std::vector<std::pair<std::string, std::string>> fixed_lines;
};

// The Cabrillo 3.0 file: START-OF-LOG: 3.0, CONTEST:, CALLSIGN:, the
// CATEGORY-* lines, CLAIMED-SCORE:, CLUB:, NAME:, OPERATORS:, SOAPBOX:,
// CREATED-BY:, the fixed lines, then a QSO line for every row
// FormatCabrillo writes one for but a blank row (a QSO line without data is
// refused), in the same columns, and END-OF-LOG:. Every line, the last too,
// ends in CR LF. Throws std::invalid_argument, saying why and what the
// category may hold, for a category the robot does not take.
std::string FormatCabrillo3(const Cabrillo3Header& header, const LogRows& rows);

// Creates or replaces the file as WriteCabrillo does; throws FileError, or
// std::invalid_argument as FormatCabrillo3 does, having written nothing.
void WriteCabrillo3(const std::string& path, const Cabrillo3Header& header,
                    const LogRows& rows);

// Appends characters 7 to 91 of every line beginning with "QSO:" to `rows`,
// in file order; every other line, of a 2.0 or a 3.0 header alike, is passed
// over. A line ends at LF and every CR is dropped. Throws FileError, with
// `rows` as they were, when the file cannot be read or held.
void ReadCabrillo(const std::string& path, std::vector<std::string>& rows);

}  // namespace tavro

#endif  // TAVRO_EXCHANGE_CABRILLO_H_
