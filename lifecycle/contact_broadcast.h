// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_CONTACT_BROADCAST_H_
#define TAVRO_LIFECYCLE_CONTACT_BROADCAST_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "exchange/contact_record.h"
#include "logcore/contact_log.h"
#include "platform/udp_socket.h"

namespace tavro {

// Announces the log's contacts over UDP to the one address the settings
// give: each contact logged, and for rows changed otherwise (a hand edit, a
// load, a new log) the contacts gone and the ones come. Nothing here ever
// waits or fails a contact; a datagram that cannot go is told once.
//
// It follows the contact log by itself: every change is announced as it is
// made, save hand edits, which wait until the operator is done with them
// (and are then announced with the change that follows them, if sooner).
class ContactBroadcast : public ContactLogView {
 public:
  // Each row's points and frequency: of a contact being logged (`logged`),
  // judged against the log before it; without it, one point and the band's
  // frequency.
  using FiguresOf =
      std::function<RecordFigures(std::string_view row, bool logged)>;
  // What the program adds to the announcements: the station the records
  // carry, each contact's figures, and where the reason of the first
  // datagram that failed is told, once.
  struct Announcer {
    std::function<RecordStation()> station;
    FiguresOf figures;
    std::function<void(const std::string& reason)> failed;
  };
  // Nothing is sent when `address` is not a numeric "HOST:PORT".
  ContactBroadcast(std::string_view address, Announcer announcer);
  bool sending() const { return sender_.is_open(); }

  // The first rows are those the receivers are taken to know already: the
  // log at start-up, announced when they were logged.
  void Reset(const LogRows& rows) override;
  void Logging(const LogRows& rows, std::string_view row) override;
  void Changed(const LogRows& rows, const RowChange& change) override;
  void HandEditsDone(const LogRows& rows) override;

 private:
  // What changed since the last announcement: the contacts logged, or for
  // any other change every row not announced yet and a deletion for every
  // row announced that is gone.
  void Announce(const LogRows& rows);
  void Follow(const LogRows& rows, const RecordStation& station);
  RecordFigures FiguresOfRow(std::string_view row) const;
  void Send(const std::optional<std::string>& record);

  UdpSender sender_;
  Announcer announcer_;
  // Each row announced, with how many times it stands in the log.
  std::unordered_map<std::string, int> announced_;
  bool started_ = false;
  // The rows replaced all at once since the announcement: every row is
  // followed.
  bool changed_ = false;
  // Rows changed otherwise since the announcement: how many times each
  // came (or, below zero, went).
  std::unordered_map<std::string, int> pending_;
  // The rows up to here were announced; those after are contacts logged.
  std::size_t rows_announced_ = 0;
  // The contact being logged and its figures, judged before it joined.
  struct Logged {
    std::string row;
    RecordFigures figures;
  };
  std::optional<Logged> logging_;
  bool failure_told_ = false;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_CONTACT_BROADCAST_H_
