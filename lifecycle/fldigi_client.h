// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_FLDIGI_CLIENT_H_
#define TAVRO_LIFECYCLE_FLDIGI_CLIENT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lifecycle/polling_thread.h"

namespace tavro {

// What fldigi's log fields hold of the station on screen.
struct FldigiLogFields {
  std::string call;
  std::string rst_received;
  std::string exchange;  // the contest exchange field
  std::string serial;    // the serial received
  bool operator==(const FldigiLogFields&) const = default;
};

// What fldigi reports: the frequency and the name of its modem ("BPSK31").
struct FldigiReading {
  std::int64_t hertz = 0;
  std::string modem;
  bool operator==(const FldigiReading&) const = default;
};

// Talks to fldigi's XML-RPC interface on a polling thread of its own, as
// the rig poller does: a fldigi that is closed, slow or answers garbage
// never holds up the window, which takes Latest() when it has time. Each call
// is one HTTP request on a connection of its own, within the timing's timeout;
// any failure reads as no link.
class FldigiClient {
 public:
  struct Report {
    // Readings, when asked to follow: moves on with each change.
    std::uint64_t revision = 0;
    std::optional<FldigiReading> reading;  // nothing: no link
    // Moves on with each AskLogFields answered or given up on.
    std::uint64_t log_revision = 0;
    std::optional<FldigiLogFields> log_fields;
    // Moves on with each Send done or given up on.
    std::uint64_t send_revision = 0;
    bool sent = false;
  };

  // `address` is "HOST:PORT"; `follow`: read the frequency and modem.
  // Stops with the client, within about `timing.timeout`.
  FldigiClient(std::string address, bool follow, RigPollTiming timing = {});

  Report Latest() const { return worker_.Latest(); }
  void AskLogFields();
  // Puts the text in fldigi's transmit pane and transmits it, back to
  // receive at its end.
  void Send(std::string text);

 private:
  struct Request {
    bool log_fields = false;  // else send `text`
    std::string text;
  };
  std::optional<std::string> Call(
      const std::string& method,
      std::optional<std::string_view> parameter = {}) const;
  bool Serve(const Request& request);
  // The frequency and modem, published when asked to follow; false when
  // there was no link.
  bool Read();

  const std::string address_;
  const bool follow_;
  const RigPollTiming timing_;
  PollingThread<Report, Request> worker_;  // last, so it starts last
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_FLDIGI_CLIENT_H_
