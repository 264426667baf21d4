// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_BENCH_BENCH_FOLDER_H_
#define TAVRO_BENCH_BENCH_FOLDER_H_

#include <chrono>
#include <string>
#include <vector>

namespace tavro::bench {

// A temporary program folder holding a contest-sized working log and
// callbook, removed at the end.
class BenchFolder {
 public:
  // Whether the folder keeps a copy of the log's rows for the benchmark.
  enum class Rows { kKept, kNotKept };

  // `log_rows` log lines and `callbook_lines` callbook lines, the last of
  // which belongs to kLastCallbookCall.
  BenchFolder(int log_rows, int callbook_lines, Rows rows = Rows::kKept);
  ~BenchFolder();

  std::string operator/(const std::string& name) const { return path_ + name; }
  const std::vector<std::string>& rows() const { return rows_; }

  // Waits, once, until the files are old enough for the callbook to trust
  // their time stamps; until then every look-up reads the callbook again,
  // and a benchmark would measure that instead of a keystroke.
  void AwaitTrustedFileTimes() const;

 private:
  std::string path_;
  std::vector<std::string> rows_;
  std::chrono::steady_clock::time_point written_;
};

// A contest definition whose stages hold the bench logs' day and hours,
// with multipliers per stage.
inline constexpr const char* kBenchDefinition =
    "[Concurs]\nNume=Banc\n[Cabrillo]\nVersiune=3.0\nConcurs=BANC\n"
    "[Etape]\nDurata=60\nNumar=10\nStart=10:00\n"
    "[Dubluri]\nDomeniu=mod_etapa\nPauzaMinute=5\n[Puncte]\nCW=4\nPH=2\n"
    "[Multiplicatori]\nDomeniu=etapa\n[Scor]\nMod=suma_produselor\n"
    "[Judete]\nLista=AB AR AG BC BH BN BT BV BR BZ CS CL CJ CT CV DB DJ GL "
    "GR GJ HR HD IL IS IF MM MH MS NT OT PH SM SJ SB SV TR TM TL VS VL VN BU\n";

// The definition beside the program and chosen in its settings, so that
// the next start scores the log.
void ChooseBenchDefinition(const BenchFolder& folder);

inline constexpr const char* kLastCallbookCall = "YO9ZZZ";
// On the callbook's first line and in the log's eighth row, so a search of
// the log from its end reads it almost whole.
inline constexpr const char* kEarlyCall = "YO7AAA";

}  // namespace tavro::bench

#endif  // TAVRO_BENCH_BENCH_FOLDER_H_
