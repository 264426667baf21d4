// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/country_file.h"

#include <stdexcept>

#include "logcore/capitals.h"
#include "logcore/columns.h"

namespace tavro {
namespace {

constexpr std::size_t kHeaderFields = 8;

// The part of a call that names its entity: the prefix part of a call
// written with a stroke (DL/YO3ABC, YO3ABC/DL), without the suffixes that
// name no place (/P, /QRP, /3). Empty for a maritime or aeronautical
// mobile, which is in no entity.
std::string EntityPart(std::string_view call) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (true) {
    const std::size_t stroke = call.find('/', at);
    parts.push_back(call.substr(at, stroke - at));
    if (stroke == std::string_view::npos) break;
    at = stroke + 1;
  }
  std::string_view base = parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string part = Capitals(parts[i]);
    if (part == "MM" || part == "AM") return {};
    const bool names_no_place =
        part.empty() || part == "P" || part == "M" || part == "QRP" ||
        part == "A" || part == "B" || part == "LH" || part == "J" ||
        (part.size() == 1 && part[0] >= '0' && part[0] <= '9');
    if (names_no_place) continue;
    // Of a prefix and a call, the prefix is the shorter.
    if (part.size() < base.size()) base = parts[i];
  }
  return Capitals(base);
}

}  // namespace

CountryFile CountryFile::Parse(std::string_view text) {
  CountryFile file;
  std::size_t at = 0;
  while (true) {
    // A record: eight fields each ended by ':', then the aliases up to ';'.
    std::string_view fields[kHeaderFields];
    std::size_t field = 0;
    while (field < kHeaderFields) {
      const std::size_t colon = text.find(':', at);
      if (colon == std::string_view::npos) break;
      fields[field++] = Trimmed(text.substr(at, colon - at));
      at = colon + 1;
    }
    if (field == 0 && Trimmed(text.substr(at)).empty()) break;
    if (field < kHeaderFields) {
      throw std::runtime_error("nu este un fisier de tari (cty.dat)");
    }
    const std::size_t end = text.find(';', at);
    if (end == std::string_view::npos) {
      throw std::runtime_error("nu este un fisier de tari (cty.dat)");
    }
    const std::string_view aliases = text.substr(at, end - at);
    at = end + 1;
    if (fields[7].starts_with('*')) continue;
    const auto index = std::uint32_t(file.countries_.size());
    file.countries_.push_back({std::string(Trimmed(fields[0])),
                               Capitals(fields[7]), Capitals(fields[3])});
    std::size_t from = 0;
    while (from < aliases.size()) {
      std::size_t comma = aliases.find(',', from);
      if (comma == std::string_view::npos) comma = aliases.size();
      std::string_view alias = Trimmed(aliases.substr(from, comma - from));
      from = comma + 1;
      if (alias.empty()) continue;
      Alias entry{index, {}};
      // What follows the prefix overrides the entity's zones, place and
      // continent; only the continent counts here.
      const std::size_t brace = alias.find('{');
      if (brace != std::string_view::npos) {
        const std::size_t close = alias.find('}', brace);
        if (close != std::string_view::npos) {
          entry.continent =
              Capitals(alias.substr(brace + 1, close - brace - 1));
        }
      }
      const std::size_t cut = alias.find_first_of("([<{~");
      alias = alias.substr(0, cut);
      if (alias.starts_with('=')) {
        file.calls_[Capitals(alias.substr(1))] = entry;
      } else {
        file.longest_prefix_ = std::max(file.longest_prefix_, alias.size());
        file.prefixes_[Capitals(alias)] = entry;
      }
    }
  }
  if (file.countries_.empty()) {
    throw std::runtime_error("nu este un fisier de tari (cty.dat)");
  }
  return file;
}

CountryFile::Answer CountryFile::AnswerOf(const Alias& alias) const {
  const Country& country = countries_[alias.country];
  return {&country, alias.continent.empty()
                        ? std::string_view(country.continent)
                        : std::string_view(alias.continent)};
}

CountryFile::Answer CountryFile::Find(std::string_view call) const {
  const std::string whole = Capitals(Trimmed(call));
  if (const auto exact = calls_.find(whole); exact != calls_.end()) {
    return AnswerOf(exact->second);
  }
  const std::string part = EntityPart(whole);
  for (std::size_t size = std::min(part.size(), longest_prefix_); size > 0;
       --size) {
    const auto found = prefixes_.find(part.substr(0, size));
    if (found != prefixes_.end()) return AnswerOf(found->second);
  }
  return {};
}

}  // namespace tavro
