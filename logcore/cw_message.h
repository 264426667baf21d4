// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_CW_MESSAGE_H_
#define TAVRO_LOGCORE_CW_MESSAGE_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tavro {

// The messages of F1 to F8 when the settings give none: the usual ones of
// a contest.
inline constexpr std::array<std::string_view, 8> kDefaultCwMessages{
    "CQ TEST {MYCALL}", "{RST} {CODE} {MYCOUNTY}", "TU {MYCALL}", "{MYCALL}",
    "{CALL}",           "QSO B4",                  "?",           "AGN"};

// The values a message's macros take: those the contact will be logged with.
struct CwValues {
  std::string my_call;    // {MYCALL}
  std::string call;       // {CALL}
  std::string rst;        // {RST}, the RST sent
  std::string code;       // {CODE}, the code sent as it stands
  std::string my_county;  // {MYCOUNTY}, the county sent
};

// A message as the keyer gets it.
struct CwText {
  std::string text;     // capitals, only what Morse can send
  std::string dropped;  // the characters left out, once each, in order
  bool cut = false;     // longer than kMaxCwCharacters
};

inline constexpr std::size_t kMaxCwCharacters = 200;

// The message with its macros replaced, letters in capitals, and every
// character Morse cannot send left out. The RST is sent with its nines as
// N (599 is 5NN), as contest operators send it; `cut_numbers` sends the
// code's nines and zeros as N and T too (001 is TT1).
CwText ComposeCwMessage(std::string_view message, const CwValues& values,
                        bool cut_numbers);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CW_MESSAGE_H_
