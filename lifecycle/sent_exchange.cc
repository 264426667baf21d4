// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/sent_exchange.h"

#include <utility>

#include "logcore/log_line.h"
#include "logcore/serial_number.h"

namespace tavro {

void SentExchange::CodeSentEdited() {
  // A listener's code sent is its correspondent's: never its own serial.
  if (contest_.listener() || fields_.control_type != kControlSerial) return;
  if (fields_.code_sent.empty()) fields_.code_sent = "0";
  own_serial_ = fields_.code_sent;
}

void SentExchange::EntrantChosen(const std::string& own_county) {
  if (contest_.listener()) {
    if (own_sent_) return;
    own_sent_ = OwnSent{fields_.rst_sent, fields_.code_sent};
    fields_.rst_sent.clear();
    fields_.code_sent.clear();
    fields_.county_sent.clear();
    return;
  }
  if (own_sent_) {
    fields_.rst_sent = std::move(own_sent_->rst);
    fields_.code_sent = std::move(own_sent_->code);
    own_sent_.reset();
  }
  fields_.county_sent = own_county;
}

void SentExchange::SerialChosen(std::size_t logged) {
  fields_.code_sent =
      own_serial_ ? *own_serial_ : PadZeroLeft(std::to_string(logged + 1), 3);
  own_serial_ = fields_.code_sent;
}

void SentExchange::RstChosen(const std::string& rst) {
  // A listener's RST sent is the correspondent's, typed when heard.
  (own_sent_ ? own_sent_->rst : fields_.rst_sent) = rst;
}

void SentExchange::ContactLogged() {
  if (contest_.listener()) {
    // The next reception's correspondent sends an exchange of its own.
    fields_.rst_sent.clear();
    fields_.code_sent.clear();
    fields_.county_sent.clear();
    return;
  }
  fields_.code_sent = CodeSentAfter(fields_);
  if (fields_.control_type == kControlSerial) own_serial_ = fields_.code_sent;
}

std::string CodeSentAfter(const EntryFields& logged) {
  if (logged.control_type == kControlSerial) {
    return NextSerialNumber(logged.code_sent);
  }
  if (logged.control_type == kControlStafeta) return logged.code_received;
  return logged.code_sent;
}

}  // namespace tavro
