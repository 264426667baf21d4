// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_COUNTRY_FILE_H_
#define TAVRO_LOGCORE_COUNTRY_FILE_H_

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavro {

// The file of DXCC entities that contest loggers share, read beside the
// program.
inline constexpr const char* kCountryFileName = "cty.dat";

// A DXCC entity as the country file names it.
struct Country {
  std::string name;
  std::string prefix;     // the entity's own prefix, such as "YO" or "DL"
  std::string continent;  // "EU", "AS", ...
};

// The entities and the prefixes and calls that belong to each. Calls whose
// prefix belongs to none, and maritime or aeronautical mobiles, have no
// entity.
class CountryFile {
 public:
  // Reads the text of the file (entities with a leading '*' in their
  // prefix are only partly DXCC entities and are passed over, so their
  // calls count for the entity around them). Throws std::runtime_error
  // with the reason when the text is not a country file.
  static CountryFile Parse(std::string_view text);

  // The entity of the call (in any letter case), or null. The continent of
  // a prefix or call given one of its own in the file is the one returned.
  struct Answer {
    const Country* country = nullptr;
    std::string_view continent;
  };
  Answer Find(std::string_view call) const;

  std::size_t size() const { return countries_.size(); }

 private:
  struct Alias {
    std::uint32_t country = 0;
    std::string continent;  // empty: the entity's
  };
  Answer AnswerOf(const Alias& alias) const;

  std::vector<Country> countries_;
  std::unordered_map<std::string, Alias> prefixes_;
  std::unordered_map<std::string, Alias> calls_;
  std::size_t longest_prefix_ = 0;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_COUNTRY_FILE_H_
