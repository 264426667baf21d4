// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/xml_rpc.h"

#include "logcore/columns.h"

namespace tavro {
namespace {

// Builds XML-RPC calls as complete HTTP requests and takes the answers apart by plain text search,
// without an XML parser. On the way out, names and values are escaped into the body; on the way
// in, the status line and the length header are judged one line at a time, and the value is then
// cut out of its nested elements and unescaped. The functions keep no state and do no input or
// output, so the caller does the sending and receiving.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// Decodes in one pass and does not look at its own output again, so "&amp;lt;" becomes "&lt;" and
// not "<". An entity outside the table, such as "&#10;", stays as it is written.
std::string Unescaped(std::string_view text) {
  std::string plain;
  constexpr struct {
    std::string_view entity;
    char c;
  } kEntities[] = {{"&amp;", '&'},
                   {"&lt;", '<'},
                   {"&gt;", '>'},
                   {"&quot;", '"'},
                   {"&apos;", '\''}};
  while (!text.empty()) {
    bool replaced = false;
    for (const auto& entity : kEntities) {
      if (text.starts_with(entity.entity)) {
        plain += entity.c;
        text.remove_prefix(entity.entity.size());
        replaced = true;
        break;
      }
    }
    if (!replaced) {
      plain += text.front();
      text.remove_prefix(1);
    }
  }
  return plain;
}

// Folds only the ASCII letters, so the result does not depend on the locale.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The text between the first <tag> and the </tag> after it.
std::optional<std::string_view> Inside(std::string_view text,
                                       std::string_view tag) {
  // The opening tag must match to the letter: one with attributes or a space inside is not found,
  // nor is the self-closing form.
  const std::string open = "<" + std::string(tag) + ">";
  const std::string close = "</" + std::string(tag) + ">";
  const std::size_t start = text.find(open);
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t end = text.find(close, start + open.size());
  if (end == std::string_view::npos) return std::nullopt;
  return text.substr(start + open.size(), end - start - open.size());
}

}  // namespace

std::string XmlRpcRequest(std::string_view host, std::string_view method,
                          std::optional<std::string_view> parameter) {
  // The body is finished before the headers, because Content-Length needs its size in bytes, after
  // escaping.
  std::string body = "<?xml version=\"1.0\"?>\r\n<methodCall><methodName>" +
                     Escaped(method) + "</methodName><params>";
  if (parameter) {
    body += "<param><value><string>" + Escaped(*parameter) +
            "</string></value></param>";
  }
  body += "</params></methodCall>\r\n";
  return "POST /RPC2 HTTP/1.1\r\nHost: " + std::string(host) +
         "\r\nContent-Type: text/xml\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

bool IsHttpOk(std::string_view status_line) {
  if (!status_line.starts_with("HTTP/1.")) return false;
  const std::size_t space = status_line.find(' ');
  return space != std::string_view::npos &&
         status_line.substr(space + 1).starts_with("200");
}

std::optional<std::size_t> ContentLength(std::string_view header_line) {
  const std::size_t colon = header_line.find(':');
  if (colon == std::string_view::npos ||
      !EqualIgnoringCase(Trimmed(header_line.substr(0, colon)),
                         "Content-Length")) {
    return std::nullopt;
  }
  const std::string_view digits = Trimmed(header_line.substr(colon + 1));
  // Nine digits stay below 1,000,000,000, so the sum cannot overflow even a 32-bit size_t.
  // kMaxXmlRpcAnswerBytes is not applied here.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  std::size_t length = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    length = length * 10 + std::size_t(c - '0');
  }
  return length;
}

std::optional<std::string> XmlRpcAnswerValue(std::string_view body) {
  const auto response = Inside(body, "methodResponse");
  // A "<fault>" within a string value arrives with its "<" escaped, so it does not match here.
  if (!response || response->find("<fault>") != std::string_view::npos) {
    return std::nullopt;
  }
  const auto params = Inside(*response, "params");
  const auto value = params ? Inside(*params, "value") : std::nullopt;
  if (!value) return std::nullopt;
  // An empty pair of tags counts as found and gives an empty string. A value in markup of another
  // type, such as base64, falls through to nothing.
  for (const char* type : {"string", "double", "i4", "int", "boolean", "i8"}) {
    if (const auto typed = Inside(*value, type)) return Unescaped(*typed);
  }
  // An untyped value is a string, and so is an empty string element.
  if (value->find('<') == std::string_view::npos) return Unescaped(*value);
  if (Trimmed(*value) == "<string/>") return std::string();
  return std::nullopt;
}

}  // namespace tavro
