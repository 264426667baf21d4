// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_TESTS_FAKE_FLDIGI_H_
#define TAVRO_TESTS_FAKE_FLDIGI_H_

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/tcp_connection.h"

namespace tavro::testing {

// A stand-in for fldigi's XML-RPC interface on the loopback address: it
// answers each method with the value it was given, and does what fldigi
// should not: falls silent, answers garbage, or is gone. One connection at
// a time, on a thread of its own.
class FakeFldigi {
 public:
  FakeFldigi();
  FakeFldigi(const FakeFldigi&) = delete;
  FakeFldigi& operator=(const FakeFldigi&) = delete;
  ~FakeFldigi();

  std::string address() const;  // "127.0.0.1:PORT"

  enum class Behaviour { kAnswer, kSilent, kGarbage, kNotHttp };
  void Set(Behaviour behaviour);
  // The string a method answers; a method not given answers a fault.
  void Answer(const std::string& method, const std::string& value);
  // Stops listening: a connection is then refused.
  void Close() { listener_.Close(); }

  // Each call received, as "method" or "method(parameter)".
  std::vector<std::string> calls() const;
  // The calls held silent that the client gave up on and hung up.
  int given_up() const { return given_up_; }

 private:
  void Serve();

  TcpListener listener_;
  mutable std::mutex mutex_;
  Behaviour behaviour_ = Behaviour::kAnswer;
  std::map<std::string, std::string> answers_;
  std::vector<std::string> calls_;
  std::atomic<int> given_up_ = 0;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

}  // namespace tavro::testing

#endif  // TAVRO_TESTS_FAKE_FLDIGI_H_
