// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_EXCHANGE_CABRILLO_H_
#define TAVRO_EXCHANGE_CABRILLO_H_

#include <string>
#include <vector>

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
std::string FormatCabrillo(const CabrilloHeader& header,
                           const std::vector<std::string>& rows,
                           ColumnGuide guide);

// Creates or replaces the file as ReplaceFileDurably does, so a crash leaves
// the previous export whole; throws FileError.
void WriteCabrillo(const std::string& path, const CabrilloHeader& header,
                   const std::vector<std::string>& rows, ColumnGuide guide);

// Appends characters 7 to 91 of every line beginning with "QSO:" to `rows`,
// in file order. A line ends at LF and every CR is dropped. Throws FileError,
// with `rows` as they were, when the file cannot be read or held.
void ReadCabrillo(const std::string& path, std::vector<std::string>& rows);

}  // namespace tavro

#endif  // TAVRO_EXCHANGE_CABRILLO_H_
