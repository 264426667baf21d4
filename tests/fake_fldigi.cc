// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fake_fldigi.h"

#include <chrono>

#include "logcore/xml_rpc.h"

namespace tavro::testing {
namespace {

// A short wait, so that loops built on it look at stopping_ about every 20 milliseconds.
Deadline Soon() {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
}

// Long enough for a slow test machine, yet it bounds how long a stalled client can hold the
// thread, and with it the destructor.
Deadline Later() {
  return std::chrono::steady_clock::now() + std::chrono::seconds(5);
}

// Takes the text between the first opening tag and the first closing tag after it. A missing tag
// gives the same empty string as an empty element.
std::string Between(const std::string& text, const std::string& open,
                    const std::string& close) {
  const std::size_t start = text.find(open);
  if (start == std::string::npos) return "";
  const std::size_t end = text.find(close, start + open.size());
  if (end == std::string::npos) return "";
  return text.substr(start + open.size(), end - start - open.size());
}

std::string HttpAnswer(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nServer: XMLRPC++ 0.8\r\nContent-Type: text/xml\r\n"
         "Content-length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace

FakeFldigi::FakeFldigi() {
  // Listening starts before the thread, so address() already has its port when the constructor
  // returns.
  listener_.Listen();
  thread_ = std::thread([this] { Serve(); });
}

FakeFldigi::~FakeFldigi() {
  // The flag must be set before the join, as it is what ends Serve's loop.
  stopping_ = true;
  thread_.join();
}

std::string FakeFldigi::address() const {
  return "127.0.0.1:" + std::to_string(listener_.port());
}

void FakeFldigi::Set(Behaviour behaviour) {
  std::lock_guard lock(mutex_);
  behaviour_ = behaviour;
}

void FakeFldigi::Answer(const std::string& method, const std::string& value) {
  std::lock_guard lock(mutex_);
  answers_[method] = value;
}

std::vector<std::string> FakeFldigi::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

// Serves one connection at a time and one request on each: read the headers, read the body, record
// the call, then answer as the current behaviour says.
void FakeFldigi::Serve() {
  while (!stopping_) {
    std::optional<TcpConnection> client = listener_.Accept(Soon());
    if (!client) continue;
    std::optional<std::size_t> length;
    while (const auto header = client->ReadLine(Later())) {
      if (header->empty()) break;
      if (const auto given = ContentLength(*header)) length = given;
    }
    // Without a Content-length header zero bytes are asked for.
    const auto body = client->Read(length.value_or(0), Later());
    if (!body) continue;
    const std::string method = Between(*body, "<methodName>", "</methodName>");
    const std::string parameter = Between(*body, "<string>", "</string>");
    Behaviour behaviour;
    std::string answer;
    bool known = false;
    {
      // The lock covers only the recording and the copying, so a slow or silent answer never
      // blocks a test that calls Set, Answer or calls.
      std::lock_guard lock(mutex_);
      // The test is for the <param> tag, not for a non-empty text, so a call with an empty string
      // is recorded as "name()" and one without parameters as "name".
      calls_.push_back(body->find("<param>") == std::string::npos
                           ? method
                           : method + "(" + parameter + ")");
      behaviour = behaviour_;
      if (const auto found = answers_.find(method); found != answers_.end()) {
        answer = found->second;
        known = true;
      }
    }
    switch (behaviour) {
      case Behaviour::kSilent:
        // Holds the connection without a word until the client gives up.
        while (!stopping_ && client->is_open() && !client->ReadLine(Soon())) {
        }
        // Only a connection the client closed counts as given up, not a wait ended by the
        // destructor.
        if (!client->is_open()) ++given_up_;
        break;
      case Behaviour::kGarbage:
        client->Send(HttpAnswer("<html>\x01\xff no value here</html>"),
                     Later());
        break;
      case Behaviour::kNotHttp:
        client->Send(std::string(300, 'x') + "\r\n", Later());
        break;
      case Behaviour::kAnswer:
        // A method given through Answer gets its value placed unescaped inside <value>, so the
        // test supplies any type tags itself. Any other method gets a fault.
        client->Send(
            HttpAnswer(
                known ? "<?xml version=\"1.0\"?>\r\n<methodResponse><params>"
                        "<param>\r\n\t<value>" +
                            answer +
                            "</value>\r\n</param></params>"
                            "</methodResponse>\r\n"
                      : "<?xml version=\"1.0\"?>\r\n<methodResponse><fault>"
                        "<value><struct></struct></value></fault>"
                        "</methodResponse>\r\n"),
            Later());
        break;
    }
  }
}

}  // namespace tavro::testing
