// SPDX-License-Identifier: GPL-3.0-or-later
// Contacts that other programs logged, checked and logged as typed ones.

#include "lifecycle/contact_check.h"
#include "lifecycle/main_window_state.h"
#include "logcore/wsjtx_datagram.h"

namespace tavro {

void MainWindowState::LogProgramContact(const std::string& program,
                                        const ProgramContact& contact) {
  EntryFields& fields = form_.fields();
  const EntryFields typed = fields;
  EntryFields logged = typed;
  PutProgramContact(contact, logged);
  PadTime(logged);
  if (const auto problem = CallsignProblem(logged.call)) {
    form_.Refuse(program + ": Contact nelogat: " + *problem);
    return;
  }
  if (const auto problem = RefuseContact(logged)) {
    form_.Refuse(program + ": " + logged.call + ": " + problem->message);
    return;
  }
  // The checks and the line of a typed contact, on the program's fields.
  fields = logged;
  form_.ColourCallAgain();
  const bool duplicate = form_.call_colour() == CallColour::kRed;
  const std::string line = form_.LogLine(station_.callsign());
  fields = typed;
  try {
    AppendToJournal(line);
  } catch (...) {
    log_.Append(line);
    form_.ColourCallAgain();
    throw;
  }
  log_.Append(line);
  form_.ColourCallAgain();
  AnnounceChangedRows();
  std::string report = program + ": logat " + logged.call + " " +
                       logged.frequency + " " + logged.mode + " " +
                       logged.hour + logged.minute;
  if (const auto missing = MissingExchange(logged)) {
    report += " (lipseste " + *missing + ")";
  }
  if (duplicate) {
    form_.Refuse(report + " - DUBLURA");
  } else {
    form_.Report(std::move(report));
  }
  RefreshStatusLine();
  SaveWorkingLog();
  // A serial that is no number stops here, with the contact logged.
  fields.code_sent = CodeSentAfter(logged);
}

void MainWindowState::WsjtxDatagramsReceived(
    const DatagramListener::Received& received) {
  for (const std::string& bytes : received.datagrams) {
    const WsjtxDatagram datagram = ReadWsjtxDatagram(bytes);
    if (datagram.kind == WsjtxDatagram::Kind::kMalformed) {
      form_.Refuse("WSJT-X: datagrama ignorata, " + datagram.problem);
    } else if (datagram.contact) {
      const WsjtxContact& logged = *datagram.contact;
      auto two_digits = [](int value) {
        return std::string{char('0' + value / 10), char('0' + value % 10)};
      };
      LogProgramContact(
          "WSJT-X",
          ProgramContact{logged.call, std::int64_t(logged.hertz), logged.mode,
                         two_digits(logged.hour), two_digits(logged.minute),
                         logged.report_sent, logged.report_received,
                         logged.exchange_received});
    }
  }
  if (received.dropped > 0) {
    form_.Refuse("WSJT-X: " + std::to_string(received.dropped) +
                 " datagrame pierdute, prea multe deodata");
  }
}

}  // namespace tavro
