// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/fldigi_client.h"

#include <charconv>
#include <cmath>
#include <deque>
#include <utility>

#include "logcore/xml_rpc.h"
#include "platform/tcp_connection.h"

namespace tavro {
namespace {

// fldigi's own mark in the transmit text: back to receive once the text
// before it is sent.
constexpr const char* kBackToReceive = "^r";

// The whole text must be one number: "7035000.6" gives 7035001, while "7035 kHz" or an empty text
// gives nothing.
std::optional<std::int64_t> Hertz(const std::string& number) {
  double value = 0;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars also reads "inf" and "nan", hence the finite test; the upper bound keeps llround
  // within 64 bits.
  if (error != std::errc() || end != number.data() + number.size() ||
      !std::isfinite(value) || value < 0 || value > 1e12) {
    return std::nullopt;
  }
  return std::int64_t(std::llround(value));
}

}  // namespace

FldigiClient::FldigiClient(std::string address, bool follow,
                           RigPollTiming timing)
    : address_(std::move(address)),
      follow_(follow),
      timing_(timing),
      worker_(
          timing, [this](const Request& request) { return Serve(request); },
          [this] { return Read(); }) {}

void FldigiClient::AskLogFields() {
  worker_.Queue([](std::deque<Request>& requests) {
    requests.push_back(Request{true, {}});
  });
}

void FldigiClient::Send(std::string text) {
  worker_.Queue([&](std::deque<Request>& requests) {
    requests.push_back(Request{false, std::move(text)});
  });
}

// One deadline, set at the start, covers connecting, sending and every read, so an answer that
// trickles in cannot stretch the call past the timeout.
std::optional<std::string> FldigiClient::Call(
    const std::string& method,
    std::optional<std::string_view> parameter) const {
  const Deadline deadline = std::chrono::steady_clock::now() + timing_.timeout;
  TcpConnection link;
  if (!link.Connect(address_, deadline) ||
      !link.Send(XmlRpcRequest(address_, method, parameter), deadline)) {
    return std::nullopt;
  }
  const std::optional<std::string> status = link.ReadLine(deadline);
  if (!status || !IsHttpOk(*status)) return std::nullopt;
  std::optional<std::size_t> length;
  // Headers are read up to the blank line that ends them; of several lengths given the last one
  // counts.
  for (;;) {
    const std::optional<std::string> header = link.ReadLine(deadline);
    if (!header) return std::nullopt;
    if (header->empty()) break;
    if (const auto given = ContentLength(*header)) length = given;
  }
  // The body is read by count, so an answer without a length is given up, and one too long is
  // refused before any of it is read.
  if (!length || *length > kMaxXmlRpcAnswerBytes) return std::nullopt;
  const std::optional<std::string> body = link.Read(*length, deadline);
  if (!body) return std::nullopt;
  return XmlRpcAnswerValue(*body);
}

// Each question is asked only when the one before was answered, so a closed fldigi costs one
// failed call, not four, and the fields come all together or not at all.
bool FldigiClient::Serve(const Request& request) {
  if (request.log_fields) {
    std::optional<FldigiLogFields> fields;
    const auto call = Call("log.get_call");
    const auto rst = call ? Call("log.get_rst_in") : std::nullopt;
    const auto exchange = rst ? Call("log.get_exchange") : std::nullopt;
    const auto serial = exchange ? Call("log.get_serial_number") : std::nullopt;
    if (serial) fields = FldigiLogFields{*call, *rst, *exchange, *serial};
    // The revision moves on after a failure too, with the fields empty, so whoever asked can tell
    // that the wait is over.
    worker_.Publish([&](Report& latest) {
      latest.log_fields = std::move(fields);
      ++latest.log_revision;
    });
  } else {
    // Transmission starts only once the text was taken; "73" is added as "73^r".
    const bool sent =
        Call("text.add_tx", request.text + kBackToReceive) && Call("main.tx");
    worker_.Publish([&](Report& latest) {
      latest.sent = sent;
      ++latest.send_revision;
    });
  }
  // Each call connects afresh, so one that failed leaves the next to try.
  return true;
}

// Without following nothing is published and true is returned, as no link was tried.
bool FldigiClient::Read() {
  if (!follow_) return true;
  std::optional<FldigiReading> reading;
  const auto frequency = Call("main.get_frequency");
  const auto hertz = frequency ? Hertz(*frequency) : std::nullopt;
  const auto modem = hertz ? Call("modem.get_name") : std::nullopt;
  if (modem) reading = FldigiReading{*hertz, *modem};
  const bool linked = reading.has_value();
  worker_.Publish([&](Report& latest) {
    // Revision 0 lets the first result through even when it is no link, which equals the empty
    // start value: a closed fldigi moves it to 1, and further failures leave it there.
    if (latest.revision != 0 && latest.reading == reading) return;
    latest.reading = std::move(reading);
    ++latest.revision;
  });
  return linked;
}

}  // namespace tavro
