// SPDX-License-Identifier: GPL-3.0-or-later
// The F-keys' messages through the rig's keyer, its voice memories or
// fldigi; and contacts that other programs logged, checked and logged as
// typed ones.

#include "lifecycle/other_programs.h"

#include <iterator>
#include <utility>

#include "lifecycle/contact_check.h"
#include "logcore/band_table.h"
#include "logcore/cw_message.h"
#include "logcore/wsjtx_datagram.h"

namespace tavro {
namespace {

constexpr const char* kNoFldigi =
    "Fldigi: nu e setat (Adresa= in sectiunea [Fldigi] a setarilor)";

}  // namespace

OtherPrograms::OtherPrograms(EntryForm& form, const ContestChoice& contest,
                             const Station& station, ContactLogger& logger,
                             Clock clock)
    : form_(form),
      contest_(contest),
      station_(station),
      logger_(logger),
      keyer_(std::move(clock)) {}

void OtherPrograms::Configure(const Settings& settings) {
  links_ = {settings.rig_address, settings.wsjtx_port, settings.fldigi_address};
  messages_ = settings.cw;
  keyer_.Configure(settings.cw, !settings.rig_address.empty());
  voice_.Configure(settings.voice, !settings.rig_address.empty());
}

void OtherPrograms::CwMessageKey(int number) {
  const EntryFields& fields = form_.contact().fields;
  if (const Mode* mode = FindMode(fields.mode); mode && mode->digital) {
    return FldigiMessageKey(number);
  }
  auto message = fields.mode == "PH"
                     ? voice_.Play(number)
                     : keyer_.SendMessage(
                           number, CwValues{station_.callsign(), fields.call,
                                            fields.rst_sent, fields.code_sent,
                                            fields.county_sent});
  if (message) form_.prompt().Show(std::move(*message));
}

bool OtherPrograms::CwStopKey() {
  auto message = voice_.Stop();
  if (!message) message = keyer_.Stop();
  if (!message) return false;
  form_.prompt().Show(std::move(*message));
  return true;
}

std::vector<std::string> OtherPrograms::TakeKeyerCommands() {
  std::vector<std::string> commands = keyer_.TakeCommands();
  std::vector<std::string> voice = voice_.TakeCommands();
  if (!commands.empty() || !voice.empty()) voice_answers_ = !voice.empty();
  commands.insert(commands.end(), std::make_move_iterator(voice.begin()),
                  std::make_move_iterator(voice.end()));
  return commands;
}

void OtherPrograms::KeyerAnswered(const std::optional<std::string>& answer) {
  auto message =
      voice_answers_ ? voice_.Answered(answer) : keyer_.Answered(answer);
  if (message) form_.prompt().Show(std::move(*message));
}

void OtherPrograms::LogProgramContact(const std::string& program,
                                      const ProgramContact& contact) {
  EntryFields& fields = form_.contact().fields;
  const EntryFields typed = fields;
  EntryFields logged = typed;
  const ContestRules* rules = contest_.rules();
  PutProgramContact(contact, rules, logged);
  PadTime(logged);
  if (const auto problem = CallsignProblem(logged.call)) {
    form_.prompt().Refuse(program + ": Contact nelogat: " + *problem);
    return;
  }
  if (const auto problem = RefuseContact(logged, rules)) {
    form_.prompt().Refuse(program + ": " + logged.call + ": " +
                          problem->message);
    return;
  }
  // The checks and the line of a typed contact, on the program's fields.
  fields = logged;
  const bool duplicate = form_.call_check().Worked(logged.call);
  const std::string line = form_.contact().LogLine(station_.callsign());
  fields = typed;
  logger_.Append(line);
  std::string report = program + ": logat " + logged.call + " " +
                       logged.frequency + " " + logged.mode + " " +
                       logged.hour + logged.minute;
  if (const auto missing = MissingExchange(logged, rules)) {
    report += " (lipseste " + *missing + ")";
  }
  if (duplicate) {
    form_.prompt().Refuse(report + " - DUBLURA");
  } else {
    form_.prompt().Report(std::move(report));
  }
  logger_.Save();
  // A serial that is no number stops here, with the contact logged.
  fields.code_sent = CodeSentAfter(logged);
}

void OtherPrograms::WsjtxDatagramsReceived(
    const DatagramListener::Received& received) {
  for (const std::string& bytes : received.datagrams) {
    const WsjtxDatagram datagram = ReadWsjtxDatagram(bytes);
    if (datagram.kind == WsjtxDatagram::Kind::kMalformed) {
      form_.prompt().Refuse("WSJT-X: datagrama ignorata, " + datagram.problem);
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
    form_.prompt().Refuse("WSJT-X: " + std::to_string(received.dropped) +
                          " datagrame pierdute, prea multe deodata");
  }
}

void OtherPrograms::FldigiMessageKey(int number) {
  if (number < 1 || number > int(messages_.messages.size())) return;
  if (links_.fldigi_address.empty()) return form_.prompt().Refuse(kNoFldigi);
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
  form_.prompt().Report("Fldigi: " + composed.text);
}

void OtherPrograms::FldigiLogFieldsKey() {
  if (links_.fldigi_address.empty()) return form_.prompt().Refuse(kNoFldigi);
  fldigi_.log_fields = true;
  form_.prompt().Report("Fldigi: se citesc campurile logului");
}

void OtherPrograms::FldigiLogFieldsAnswered(
    const std::optional<FldigiLogFields>& fields) {
  if (!fields) return form_.prompt().Refuse("Fldigi: fara legatura");
  if (const auto problem = CallsignProblem(fields->call)) {
    return form_.prompt().Refuse("Fldigi: " + *problem);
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
  form_.prompt().Report("Fldigi: " + entry.call + " " + entry.rst_received +
                        " " + entry.code_received + " " +
                        entry.county_received);
  form_.prompt().RequestFocus(Focus::kCountyReceived);
}

void OtherPrograms::FldigiSent(bool sent) {
  if (!sent)
    form_.prompt().Refuse("Fldigi: fara legatura, mesajul nu s-a trimis");
}

}  // namespace tavro
