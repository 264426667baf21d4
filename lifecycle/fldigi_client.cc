// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/fldigi_client.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "logcore/xml_rpc.h"
#include "platform/tcp_connection.h"

namespace tavro {
namespace {

// fldigi's own mark in the transmit text: back to receive once the text
// before it is sent.
constexpr const char* kBackToReceive = "^r";

// The whole text must be a number: from_chars stops at the first character it cannot use, so
// anything left over refuses the reading. The upper bound also keeps the rounded value well inside
// 64 bits. "14070000.6" gives 14070001; "14070000 Hz", "-1" and "nan" give nothing.
std::optional<std::int64_t> Hertz(const std::string& number) {
  double value = 0;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), value);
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
      thread_([this] { Run(); }) {}

FldigiClient::~FldigiClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Joined with the mutex already released, as the worker has to take it to see stopping_; joining
  // under the lock would wait for ever.
  thread_.join();
}

FldigiClient::Report FldigiClient::Latest() const {
  std::lock_guard lock(mutex_);
  return latest_;
}

void FldigiClient::AskLogFields() {
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(Request{true, {}});
  }
  wake_.notify_all();
}

void FldigiClient::Send(std::string text) {
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(Request{false, std::move(text)});
  }
  wake_.notify_all();
}

std::optional<std::string> FldigiClient::Call(
    const std::string& method,
    std::optional<std::string_view> parameter) const {
  // One deadline covers connecting, sending and every read, so a peer that trickles its answer
  // cannot stretch the call by a full timeout per step.
  const Deadline deadline = std::chrono::steady_clock::now() + timing_.timeout;
  TcpConnection link;
  if (!link.Connect(address_, deadline) ||
      !link.Send(XmlRpcRequest(address_, method, parameter), deadline)) {
    return std::nullopt;
  }
  const std::optional<std::string> status = link.ReadLine(deadline);
  if (!status || !IsHttpOk(*status)) return std::nullopt;
  std::optional<std::size_t> length;
  for (;;) {
    const std::optional<std::string> header = link.ReadLine(deadline);
    if (!header) return std::nullopt;
    // The empty line ends the HTTP headers; the body starts right after it.
    if (header->empty()) break;
    if (const auto given = ContentLength(*header)) length = given;
  }
  // Checked before the body is read, so an answer that states no length or too large a one is
  // never buffered.
  if (!length || *length > kMaxXmlRpcAnswerBytes) return std::nullopt;
  const std::optional<std::string> body = link.Read(*length, deadline);
  if (!body) return std::nullopt;
  return XmlRpcAnswerValue(*body);
}

// Each question is asked only if the one before was answered, so a dead link costs one failed call
// rather than four. The fields are published all together or not at all, and the revision moves on
// either way, which tells the window that its request is over.
void FldigiClient::Serve(const Request& request) {
  if (request.log_fields) {
    std::optional<FldigiLogFields> fields;
    const auto call = Call("log.get_call");
    const auto rst = call ? Call("log.get_rst_in") : std::nullopt;
    const auto exchange = rst ? Call("log.get_exchange") : std::nullopt;
    const auto serial = exchange ? Call("log.get_serial_number") : std::nullopt;
    if (serial) fields = FldigiLogFields{*call, *rst, *exchange, *serial};
    // Locked only after the network calls, so that Latest() never waits for fldigi.
    std::lock_guard lock(mutex_);
    latest_.log_fields = std::move(fields);
    ++latest_.log_revision;
    return;
  }
  // Transmission starts only once the text has been accepted.
  const bool sent =
      Call("text.add_tx", request.text + kBackToReceive) && Call("main.tx");
  std::lock_guard lock(mutex_);
  latest_.sent = sent;
  ++latest_.send_revision;
}

void FldigiClient::Run() {
  for (;;) {
    for (;;) {
      Request request;
      {
        std::lock_guard lock(mutex_);
        // Requests left when the window closes are dropped, so that it
        // never waits a deadline for each.
        if (stopping_) return;
        if (requests_.empty()) break;
        request = std::move(requests_.front());
        requests_.pop_front();
      }
      Serve(request);
    }
    bool linked = true;
    if (follow_) {
      std::optional<FldigiReading> reading;
      const auto frequency = Call("main.get_frequency");
      const auto hertz = frequency ? Hertz(*frequency) : std::nullopt;
      const auto modem = hertz ? Call("modem.get_name") : std::nullopt;
      if (modem) reading = FldigiReading{*hertz, *modem};
      linked = reading.has_value();
      std::lock_guard lock(mutex_);
      // Revision 0 lets the first outcome through even when it is "no link", which equals the
      // initial empty reading; after that only a difference counts.
      if (latest_.revision == 0 || latest_.reading != reading) {
        latest_.reading = std::move(reading);
        ++latest_.revision;
      }
    }
    std::unique_lock lock(mutex_);
    // A new request ends the wait early and goes round to the queue; only stopping_ ends the
    // thread. Without follow_, linked stays true and the ordinary interval applies.
    if (wake_.wait_for(lock, linked ? timing_.interval : timing_.retry,
                       [this] { return stopping_ || !requests_.empty(); }) &&
        stopping_) {
      return;
    }
  }
}

}  // namespace tavro
