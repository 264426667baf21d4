// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LOGCORE_XML_RPC_H_
#define TAVRO_LOGCORE_XML_RPC_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavro {

// XML-RPC over HTTP, as much of it as fldigi's interface needs: calls with
// no parameter or one string, answers of one value.

// The whole HTTP request of a call to `host` ("127.0.0.1:7362"). The
// parameter's bytes are written as they are, with XML's specials escaped.
std::string XmlRpcRequest(std::string_view host, std::string_view method,
                          std::optional<std::string_view> parameter = {});

// An answer's body is read by its Content-Length; longer ones are refused.
inline constexpr std::size_t kMaxXmlRpcAnswerBytes = 64 * 1024;

// An HTTP answer's status line says it was done ("HTTP/1.1 200 OK").
bool IsHttpOk(std::string_view status_line);
// The length a "Content-Length:" header line gives, in any letter case;
// nothing for another header or a length that is no number.
std::optional<std::size_t> ContentLength(std::string_view header_line);

// The one value of an answer's body, as text: a string, a number, a
// boolean's 0 or 1. Nothing for a fault or anything that is no answer.
std::optional<std::string> XmlRpcAnswerValue(std::string_view body);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_XML_RPC_H_
