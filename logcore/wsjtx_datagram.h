// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LOGCORE_WSJTX_DATAGRAM_H_
#define TAVRO_LOGCORE_WSJTX_DATAGRAM_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavro {

// A contact WSJT-X logged, as its "QSO Logged" datagram tells it. Texts
// come as UTF-8; a character outside ASCII is kept as '?', since none
// belongs in a call or an exchange.
struct WsjtxContact {
  std::string call;
  std::string grid;
  std::uint64_t hertz = 0;  // the transmit frequency
  std::string mode;         // "FT8", "FT4", ...
  std::string report_sent;
  std::string report_received;
  std::string exchange_sent;
  std::string exchange_received;
  int hour = 0;  // UTC, of the contact's start
  int minute = 0;
};

// What one datagram on WSJT-X's port holds. Its other messages (heartbeat,
// status, decodes, the same contact again as an ADIF record) are none of
// the log's business.
struct WsjtxDatagram {
  enum class Kind { kOther, kContactLogged, kMalformed };
  Kind kind = Kind::kOther;
  std::optional<WsjtxContact> contact;  // with kContactLogged
  std::string problem;                  // with kMalformed, in Romanian
};

// Reads a datagram of WSJT-X's network protocol: Qt's data stream, big
// endian, magic 0xadbccbda, schema 2 or 3, texts as byte arrays with a
// 32-bit length (all ones for none). Nothing in it is trusted: a length
// past the end, a time that is none, or bytes left over make it malformed.
WsjtxDatagram ReadWsjtxDatagram(std::string_view bytes);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_WSJTX_DATAGRAM_H_
