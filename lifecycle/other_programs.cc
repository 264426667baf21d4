// SPDX-License-Identifier: GPL-3.0-or-later
// Contacts that other programs logged, checked and logged as typed ones.

#include "lifecycle/contact_check.h"
#include "lifecycle/main_window_state.h"
#include "logcore/cw_message.h"
#include "logcore/wsjtx_datagram.h"

namespace tavro {

void MainWindowState::LogProgramContact(const std::string& program,
                                        const ProgramContact& contact) {
  EntryFields& fields = form_.contact().fields;
  const EntryFields typed = fields;
  EntryFields logged = typed;
  const ContestRules* rules = contest_.rules();
  PutProgramContact(contact, rules, logged);
  PadTime(logged);
  if (const auto problem = CallsignProblem(logged.call)) {
    form_.Refuse(program + ": Contact nelogat: " + *problem);
    return;
  }
  if (const auto problem = RefuseContact(logged, rules)) {
    form_.Refuse(program + ": " + logged.call + ": " + problem->message);
    return;
  }
  // The checks and the line of a typed contact, on the program's fields.
  fields = logged;
  const bool duplicate = form_.call_check().Worked(logged.call);
  const std::string line = form_.contact().LogLine(station_.callsign());
  fields = typed;
  try {
    AppendToJournal(line);
  } catch (...) {
    log_.Append(line);
    throw;
  }
  log_.Append(line);
  std::string report = program + ": logat " + logged.call + " " +
                       logged.frequency + " " + logged.mode + " " +
                       logged.hour + logged.minute;
  if (const auto missing = MissingExchange(logged, rules)) {
    report += " (lipseste " + *missing + ")";
  }
  if (duplicate) {
    form_.Refuse(report + " - DUBLURA");
  } else {
    form_.Report(std::move(report));
  }
  RefreshStatusLine();
  files_.SaveWorkingLog(log_.rows());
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

namespace tavro {
namespace {

constexpr const char* kNoFldigi =
    "Fldigi: nu e setat (Adresa= in sectiunea [Fldigi] a setarilor)";

// What RigPolled takes for fldigi's modem: its voice, CW and RTTY modems,
// and a data mode for every other.
std::string RigModeOfModem(std::string_view modem) {
  const std::string mode = EntryModeOfProgramMode(modem);
  if (mode == "CW") return "CW";
  if (mode == "PH") return "USB";
  if (mode == "RY") return "RTTY";
  return "PKTUSB";
}

}  // namespace

void MainWindowState::FldigiMessageKey(int number) {
  if (number < 1 || number > int(messages_.messages.size())) return;
  if (links_.fldigi_address.empty()) return form_.Refuse(kNoFldigi);
  const auto& own = messages_.messages[std::size_t(number - 1)];
  std::string message(own ? std::string_view(*own)
                          : kDefaultCwMessages[std::size_t(number - 1)]);
  const EntryFields& fields = form_.contact().fields;
  // A report goes out as it is in the field: 5NN is a CW habit.
  for (std::size_t at; (at = message.find("{RST}")) != std::string::npos;) {
    message.replace(at, 5, fields.rst_sent);
  }
  const CwText composed = ComposeCwMessage(
      message,
      CwValues{station_.callsign(), fields.call, fields.rst_sent,
               fields.code_sent, fields.county_sent},
      false);
  if (composed.text.empty()) return;
  fldigi_.texts.push_back(composed.text + " ");
  form_.Report("Fldigi: " + composed.text);
}

void MainWindowState::FldigiLogFieldsKey() {
  if (links_.fldigi_address.empty()) return form_.Refuse(kNoFldigi);
  fldigi_.log_fields = true;
  form_.Report("Fldigi: se citesc campurile logului");
}

void MainWindowState::FldigiLogFieldsAnswered(
    const std::optional<FldigiLogFields>& fields) {
  if (!fields) return form_.Refuse("Fldigi: fara legatura");
  if (const auto problem = CallsignProblem(fields->call)) {
    return form_.Refuse("Fldigi: " + *problem);
  }
  ProgramContact contact;
  contact.call = fields->call;
  contact.rst_received = fields->rst_received;
  contact.exchange_received = fields->serial + " " + fields->exchange;
  EntryFields& entry = form_.contact().fields;
  PutProgramContact(contact, contest_.rules(), entry);
  form_.EntryTyped();
  form_.call_check().CallEdited();
  form_.call_check().CallKeyReleased();
  form_.Report("Fldigi: " + entry.call + " " + entry.rst_received + " " +
               entry.code_received + " " + entry.county_received);
  form_.RequestFocus(Focus::kCountyReceived);
}

void MainWindowState::FldigiSent(bool sent) {
  if (!sent) form_.Refuse("Fldigi: fara legatura, mesajul nu s-a trimis");
}

void MainWindowState::FldigiPolled(
    const std::optional<FldigiReading>& reading) {
  if (!reading) {
    rig_line_ = "Fldigi: fara legatura";
    return;
  }
  const std::string rig_mode = RigModeOfModem(reading->modem);
  RigPolled(RigReading{reading->hertz, rig_mode});
  // "Rig: 3580.0 kHz PKTUSB" told as fldigi's, with its modem.
  rig_line_ = "Fldigi" +
              rig_line_.substr(3, rig_line_.size() - 3 - rig_mode.size()) +
              reading->modem;
}

}  // namespace tavro
