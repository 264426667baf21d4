// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_BENCH_BENCH_FOLDER_H_
#define TAVRO_BENCH_BENCH_FOLDER_H_

#include <string>
#include <vector>

namespace tavro::bench {

// A temporary program folder holding a contest-sized working log and
// callbook, removed at the end.
class BenchFolder {
 public:
  // `log_rows` log lines and `callbook_lines` callbook lines, the last of
  // which belongs to kLastCallbookCall.
  BenchFolder(int log_rows, int callbook_lines);
  ~BenchFolder();

  std::string operator/(const std::string& name) const { return path_ + name; }
  const std::vector<std::string>& rows() const { return rows_; }

 private:
  std::string path_;
  std::vector<std::string> rows_;
};

inline constexpr const char* kLastCallbookCall = "YO9ZZZ";

}  // namespace tavro::bench

#endif  // TAVRO_BENCH_BENCH_FOLDER_H_
