// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/wsjtx_datagram.h"

#include <utility>

namespace tavro {
namespace {

constexpr std::uint32_t kMagic = 0xadbccbda;
constexpr std::uint32_t kContactLogged = 5;
constexpr std::uint32_t kNoBytes = 0xffffffff;
constexpr std::uint32_t kMillisecondsPerDay = 24 * 60 * 60 * 1000;
// Qt's time specs: local time, UTC, an offset from UTC, a named zone.
constexpr std::uint8_t kOffsetFromUtc = 2;
constexpr std::uint8_t kTimeZone = 3;

// Reads the stream front to back; the first read past the end marks it
// short, and every read after that gives nothing.
class StreamReader {
 public:
  explicit StreamReader(std::string_view bytes) : bytes_(bytes) {}
  bool short_read() const { return short_; }
  bool at_end() const { return bytes_.empty(); }

  std::optional<std::uint64_t> Unsigned(std::size_t width) {
    if (short_ || bytes_.size() < width) {
      short_ = true;
      return std::nullopt;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
      value = value << 8 | static_cast<unsigned char>(bytes_[i]);
    }
    bytes_.remove_prefix(width);
    return value;
  }

  // A byte array of UTF-8; none reads as empty.
  std::optional<std::string> Text() {
    const auto length = Unsigned(4);
    if (!length) return std::nullopt;
    if (*length == kNoBytes) return std::string();
    if (bytes_.size() < *length) {
      short_ = true;
      return std::nullopt;
    }
    std::string text;
    const std::string_view raw = bytes_.substr(0, *length);
    bytes_.remove_prefix(*length);
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const auto byte = static_cast<unsigned char>(raw[i]);
      if (byte < 0x80) {
        text += byte < 0x20 ? '?' : char(byte);
      } else if ((byte & 0xc0) != 0x80) {
        text += '?';  // one for each character, not for each byte
      }
    }
    return text;
  }

  // Skips a text of UTF-16 (a zone's name), by its length in bytes.
  bool SkipUtf16() {
    const auto length = Unsigned(4);
    if (!length) return false;
    if (*length == kNoBytes) return true;
    if (bytes_.size() < *length) {
      short_ = true;
      return false;
    }
    bytes_.remove_prefix(*length);
    return true;
  }

 private:
  std::string_view bytes_;
  bool short_ = false;
};

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
};

// A date and time as Qt streams it: the Julian day, milliseconds since
// midnight, and how the time is meant. Nothing for a time that is none.
std::optional<TimeOfDay> ReadDateTime(StreamReader& in) {
  in.Unsigned(8);  // the day: the log keeps the contest's date
  const auto milliseconds = in.Unsigned(4);
  const auto spec = in.Unsigned(1);
  if (!milliseconds || !spec) return std::nullopt;
  std::int64_t seconds = std::int64_t(*milliseconds / 1000);
  if (*spec == kOffsetFromUtc) {
    const auto offset = in.Unsigned(4);
    if (!offset) return std::nullopt;
    seconds -= std::int32_t(std::uint32_t(*offset));
  } else if (*spec == kTimeZone && !in.SkipUtf16()) {
    return std::nullopt;
  }
  if (*milliseconds >= kMillisecondsPerDay) return std::nullopt;
  constexpr std::int64_t kDay = 24 * 60 * 60;
  seconds = (seconds % kDay + kDay) % kDay;
  return TimeOfDay{int(seconds / 3600), int(seconds / 60 % 60)};
}

WsjtxDatagram Malformed(std::string problem) {
  WsjtxDatagram datagram;
  datagram.kind = WsjtxDatagram::Kind::kMalformed;
  datagram.problem = std::move(problem);
  return datagram;
}

}  // namespace

WsjtxDatagram ReadWsjtxDatagram(std::string_view bytes) {
  StreamReader in(bytes);
  const auto magic = in.Unsigned(4);
  if (!magic || *magic != kMagic) {
    return Malformed("datagrama nu este de la WSJT-X");
  }
  const auto schema = in.Unsigned(4);
  const auto type = in.Unsigned(4);
  if (!type) return Malformed("datagrama trunchiata");
  if (*schema < 2 || *schema > 3) {
    return Malformed("versiune de protocol necunoscuta");
  }
  if (*type != kContactLogged) return {};

  WsjtxContact contact;
  in.Text();  // the sender's id
  const auto time_off = ReadDateTime(in);
  auto text = [&in](std::string& into) {
    if (auto read = in.Text()) into = std::move(*read);
  };
  text(contact.call);
  text(contact.grid);
  contact.hertz = in.Unsigned(8).value_or(0);
  text(contact.mode);
  text(contact.report_sent);
  text(contact.report_received);
  in.Text();  // power
  in.Text();  // comments
  in.Text();  // name
  const auto time_on = ReadDateTime(in);
  // Versions before 2.1 end here; each later one added fields at the end:
  // operator, own call, own grid, exchange sent and received, propagation.
  std::string later[6];
  for (std::string& field : later) {
    if (in.at_end()) break;
    text(field);
  }
  contact.exchange_sent = std::move(later[3]);
  contact.exchange_received = std::move(later[4]);
  if (in.short_read()) return Malformed("datagrama trunchiata");
  if (!in.at_end()) return Malformed("octeti in plus la sfarsitul datagramei");
  const auto time = time_on ? time_on : time_off;
  if (!time) return Malformed("ora contactului lipseste");
  contact.hour = time->hour;
  contact.minute = time->minute;
  WsjtxDatagram datagram;
  datagram.kind = WsjtxDatagram::Kind::kContactLogged;
  datagram.contact = std::move(contact);
  return datagram;
}

}  // namespace tavro
