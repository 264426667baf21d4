// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_CALLSIGN_H_
#define TAVRO_LOGCORE_CALLSIGN_H_

#include <string_view>

namespace tavro {

// Letters and digits, at least one of each, with "/" between parts
// (YO8ABC, YO8ABC/P, DL/YO8ABC): what may be logged as a call. The code
// page's own letters (128 and above) count as letters, as the fields take
// them.
bool IsCallsign(std::string_view call);

// Whether the text has the full form of an amateur callsign: a prefix of one to
// three letters and digits holding a letter, one to four digits of the call
// area, and a suffix of one to four letters ("YO8ABC", "9A1AA", "YR100R"),
// in any letter case. Before or after it, separated by "/", may stand one
// part each of one to four letters and digits ("DL/YO8ABC", "YO8ABC/P",
// "YO8ABC/9"); a call of another form is one a committee would question.
bool HasCallsignShape(std::string_view text);

// Whether the call is a Romanian station's: it begins with YO, YP, YQ or
// YR, or stands after such a prefix ("YO/DL1ABC").
bool IsRomanianCall(std::string_view call);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CALLSIGN_H_
