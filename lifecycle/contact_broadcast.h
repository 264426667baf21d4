// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_CONTACT_BROADCAST_H_
#define TAVRO_LIFECYCLE_CONTACT_BROADCAST_H_

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "exchange/contact_record.h"
#include "platform/udp_socket.h"

namespace tavro {

// Announces the log's contacts over UDP to the one address the settings
// give: each contact logged, and for rows changed otherwise (a hand edit, a
// load, a new log) the contacts gone and the ones come. Nothing here ever
// waits or fails a contact; a datagram that cannot go is told once.
class ContactBroadcast {
 public:
  // Nothing is sent when `address` is not a numeric "HOST:PORT".
  explicit ContactBroadcast(std::string_view address);
  bool sending() const { return sender_.is_open(); }

  // The rows the receivers are taken to know already: those of the log at
  // start-up, announced when they were logged.
  void Known(const std::vector<std::string>& rows);
  void Logged(std::string_view row, const RecordStation& station);
  // Every row of `rows` not announced yet, and a deletion for every row
  // announced that is gone.
  void Follow(const std::vector<std::string>& rows,
              const RecordStation& station);

  // The reason the first datagram failed, once.
  std::optional<std::string> TakeFailure();

 private:
  void Send(const std::optional<std::string>& record);

  UdpSender sender_;
  // Each row announced, with how many times it stands in the log.
  std::unordered_map<std::string, int> announced_;
  std::optional<std::string> failure_;
  bool failure_told_ = false;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_CONTACT_BROADCAST_H_
