// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/cw_message.h"

#include "logcore/columns.h"

namespace tavro {
namespace {

// What a rig's keyer sends: letters, digits, the word space and the usual
// signs.
bool IsMorse(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '/' || c == '?' || c == '.' || c == ',' || c == '=' ||
         c == '+' || c == '-';
}

// Applied only to macro values, so a 599 typed straight into a message keeps its nines. The RST
// goes through without `zeros`: 599 gives 5NN, but 509 gives 50N.
std::string Cut(std::string_view text, bool zeros) {
  std::string cut(text);
  for (char& c : cut) {
    if (c == '9') c = 'N';
    if (zeros && c == '0') c = 'T';
  }
  return cut;
}

}  // namespace

CwText ComposeCwMessage(std::string_view message, const CwValues& values,
                        bool cut_numbers) {
  const std::string code(Trimmed(values.code));
  const struct {
    std::string_view name;
    std::string value;
  } macros[] = {
      {"{MYCALL}", std::string(Trimmed(values.my_call))},
      {"{CALL}", std::string(Trimmed(values.call))},
      {"{RST}", Cut(Trimmed(values.rst), false)},
      {"{CODE}", cut_numbers ? Cut(code, true) : code},
      {"{MYCOUNTY}", std::string(Trimmed(values.my_county))},
  };
  std::string expanded;
  // One pass from left to right: an inserted value is not scanned again, so braces inside a call
  // are never taken for a macro. An unknown macro passes through character by character; {FOO}
  // ends as FOO, with both braces in `dropped`.
  while (!message.empty()) {
    bool replaced = false;
    for (const auto& macro : macros) {
      if (message.starts_with(macro.name)) {
        expanded += macro.value;
        message.remove_prefix(macro.name.size());
        replaced = true;
        break;
      }
    }
    if (!replaced) {
      expanded += message.front();
      message.remove_prefix(1);
    }
  }
  CwText composed;
  for (char c : expanded) {
    // Must come before the test, since IsMorse accepts capitals only.
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (IsMorse(c)) {
      composed.text += c;
    } else if (composed.dropped.find(c) == std::string::npos) {
      composed.dropped += c;
    }
  }
  // Measured after the filter, so characters left out take no room; `dropped` may still list some
  // from beyond the cut.
  if (composed.text.size() > kMaxCwCharacters) {
    composed.text.resize(kMaxCwCharacters);
    composed.cut = true;
  }
  return composed;
}

}  // namespace tavro
