// SPDX-License-Identifier: GPL-3.0-or-later
// Broken definitions, refused with the file, the line and the reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "logcore/contest_rules.h"
#include "tests/contest_fixtures.h"
#include "tests/test_folder.h"

namespace tavro {
namespace {

using testing::Joined;
using testing::kGoodLines;

// Each broken definition is kGoodLines with `count` lines, from the first
// one equal to `line`, replaced by `replacement`; the line marked '!' is
// the one blamed (none: the file as a whole, line 0).
struct BrokenDefinition {
  // Must equal an entire entry of kGoodLines, since the lookup compares full strings.
  // "Domeniu=mod_etapa" therefore picks the key under [Dubluri] and "Domeniu=etapa" the one under
  // [Multiplicatori].
  std::string line;
  // The original line is dropped, so a case that only wants to add something repeats it here:
  // {"CW=4", "!bla bla"} keeps CW=4 and puts the bad line after it.
  std::vector<std::string> replacement;
  // Compared for equality with the error's reason(), so it holds the complete wording but neither
  // the file name nor the line number.
  std::string reason;
  // Counts lines of kGoodLines, not of `replacement`; the two may differ in length. With `line` at
  // "[Puncte]", 3 takes out the header, CW=4 and PH=2. It must not reach beyond the end of
  // kGoodLines, because the test adds it to an iterator without a check.
  std::size_t count = 1;
};

// Needs no state of its own: each case arrives through GetParam(), and the broken text is built
// afresh in the test body.
class BrokenDefinitionTest : public ::testing::TestWithParam<BrokenDefinition> {
};

// Rebuilds the definition in three pieces, which are the good lines before the fault, the
// replacement, and the good lines after the removed ones. It then expects the parser to throw. The
// expected line number is worked out while the text is assembled, so the cases carry no numbers
// that would go stale when kGoodLines changes.
TEST_P(BrokenDefinitionTest, IsRefusedWithTheLineAndTheReason) {
  const BrokenDefinition& broken = GetParam();
  const auto at = std::find(kGoodLines.begin(), kGoodLines.end(), broken.line);
  // Has to be an ASSERT: it leaves the test when a case names a line that kGoodLines lacks.
  // Otherwise `at` would be the end iterator, and adding `count` to it below would be undefined.
  ASSERT_NE(at, kGoodLines.end()) << broken.line;
  std::vector<std::string> lines(kGoodLines.begin(), at);
  // Stays 0 when no replacement line is marked, which is the number the error carries for a fault
  // of the file as a whole.
  std::size_t blamed = 0;
  for (const std::string& text : broken.replacement) {
    // The test for empty comes first because front() may not be called on an empty string.
    if (!text.empty() && text.front() == '!') {
      lines.push_back(text.substr(1));
      blamed = lines.size();
    } else {
      lines.push_back(text);
    }
  }
  // Resumes after the `count` removed lines, so the sections that follow are still present and the
  // parser meets only the intended fault. The cast gives the signed type that iterator arithmetic
  // uses.
  lines.insert(lines.end(), at + std::ptrdiff_t(broken.count),
               kGoodLines.end());
  try {
    ParseContestRules("regulamente/x.ini", Joined(lines));
    // Reached only if the parser accepts the broken text. The reason is printed because it tells
    // which case was let through.
    FAIL() << "primit: " << broken.reason;
  } catch (const ContestRulesError& error) {
    // The name is just a label handed over with the text, and it must come back in the error
    // unchanged.
    EXPECT_EQ(error.file_name(), "regulamente/x.ini");
    EXPECT_EQ(error.line(), blamed);
    EXPECT_EQ(error.reason(), broken.reason);
  }
}

// A wrong section's message lists the sections a definition may have.
const std::string kSections =
    " (se poate: [Concurs], [Cabrillo], [AntetCabrillo], [Etape], "
    "[Dubluri], [Grupe], [Puncte], [Multiplicatori], [Scor], [SWL], "
    "[Judete])";

// To add a case, choose the good line to break and mark the line to blame. A missing key is blamed
// on its section's header, as with [Puncte] lacking PH, while a conflict is blamed on the line
// that causes it. Names are cut after 40 characters, and a value of exactly 40 is shown whole.
// Repeats are found regardless of letter case: "cw" clashes with CW and "[judete]" with [Judete].
// For stages given by Start, 22:00 with five of 30 minutes would end at 00:30, past 24:00.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenDefinitionTest,
    ::testing::Values(
        // Names the definition does not know, or gives twice.
        BrokenDefinition{"[Scor]",
                         {"![Premii]"},
                         "sectiune necunoscuta [Premii]" + kSections},
        // A long name or value is cut to a length a message can show.
        BrokenDefinition{"[Scor]",
                         {"![" + std::string(100'000, 'P') + "]"},
                         "sectiune necunoscuta [" + std::string(40, 'P') +
                             "...]" + kSections},
        BrokenDefinition{"PauzaMinute=5",
                         {"!PauzaMinute=" + std::string(900'000, 'x')},
                         "numar gresit \"" + std::string(40, 'x') +
                             "...\" (900000 de caractere)"},
        BrokenDefinition{"PauzaMinute=5",
                         {"!PauzaMinute=" + std::string(40, 'x')},
                         "numar gresit \"" + std::string(40, 'x') + "\""},
        BrokenDefinition{
            "Nume=Proba",
            {"Nume=Proba", "!Culoare=rosu"},
            "cheie necunoscuta \"Culoare\" in [Concurs] (se poate: Nume, "
            "Data, Benzi, Moduri)"},
        BrokenDefinition{"[Concurs]",
                         {"!Nume=Proba", "[Concurs]"},
                         "cheia \"Nume\" nu e in nicio sectiune"},
        BrokenDefinition{"CW=4", {"CW=4", "!bla bla"}, "rand de neinteles"},
        BrokenDefinition{"Lista=AB BC DB",
                         {"Lista=AB BC DB", "![judete]"},
                         "sectiunea [Judete] apare a doua oara"},
        BrokenDefinition{
            "PH=2", {"PH=2", "!cw=3"}, "cheia CW apare a doua oara"},
        // Stages.
        BrokenDefinition{"Etapa2=16:00-17:00",
                         {"!Etapa2=16:00-15:00"},
                         "etapa imposibila \"16:00-15:00\""},
        BrokenDefinition{"Etapa2=16:00-17:00",
                         {"!Etapa2=16:00-16:75"},
                         "etapa imposibila \"16:00-16:75\""},
        BrokenDefinition{"Etapa2=16:00-17:00",
                         {"!Etapa2=24:00-24:00"},
                         "etapa imposibila \"24:00-24:00\""},
        BrokenDefinition{"Etapa2=16:00-17:00",
                         {"!Etapa2=15:30-16:30"},
                         "etapele 1 si 2 se suprapun"},
        BrokenDefinition{"Etapa2=16:00-17:00",
                         {"!Etapa2=13:00-14:00"},
                         "etapa 2 este inaintea etapei 1"},
        BrokenDefinition{
            "Etapa2=16:00-17:00", {"!Etapa3=16:00-17:00"}, "lipseste Etapa2"},
        BrokenDefinition{"Etapa2=16:00-17:00",
                         {"Etapa2=16:00-17:00", "!Durata=30"},
                         "etapele se dau fie ca EtapaN, fie ca Start, Durata "
                         "si Numar"},
        BrokenDefinition{
            "[Etape]",
            {"[Etape]", "Start=16:00", "!Etapa1=16:00-17:00", "Durata=30"},
            "etapele se dau fie ca EtapaN, fie ca Start, Durata "
            "si Numar",
            3},
        BrokenDefinition{"Etapa1=15:00-16:00",
                         {"Start=16:00", "Durata=30", "!Numar=opt"},
                         "numar gresit \"opt\"",
                         2},
        BrokenDefinition{"Etapa1=15:00-16:00",
                         {"Start=22:00", "Durata=30", "!Numar=5"},
                         "etapele trec de ora 24:00",
                         2},
        BrokenDefinition{"Etapa1=15:00-16:00",
                         {"!Start=16:60", "Durata=30", "Numar=2"},
                         "ora imposibila \"16:60\"",
                         2},
        BrokenDefinition{"[Etape]",
                         {"![Etape]", "Start=16:00", "Numar=2"},
                         "lipseste cheia Durata",
                         3},
        // Duplicates, points, score.
        BrokenDefinition{
            "Domeniu=mod_etapa",
            {"!Domeniu=zi"},
            "domeniu necunoscut \"zi\" (se poate: etapa, mod_etapa, "
            "banda_mod)"},
        BrokenDefinition{"Domeniu=mod_etapa",
                         {"Domeniu=etapa", "!PauzaMinute=5"},
                         "PauzaMinute cere Domeniu=mod_etapa",
                         2},
        BrokenDefinition{"CW=4", {"!CW=patru"}, "numar gresit \"patru\""},
        BrokenDefinition{"CW=4", {"!CW=-4"}, "numar gresit \"-4\""},
        BrokenDefinition{"[Puncte]",
                         {"[Puncte]", "CW=4", "PH=2", "!JudetDublu=XX"},
                         "judet necunoscut \"XX\"",
                         3},
        BrokenDefinition{"[Puncte]",
                         {"![Puncte]", "CW=4"},
                         "lipsesc punctele pentru modul PH",
                         3},
        BrokenDefinition{
            "Mod=suma_produselor",
            {"!Mod=produs"},
            "mod de scor necunoscut \"produs\" (se poate: "
            "suma_produselor, puncte_ori_multiplicatori, "
            "puncte_ori_etape, suma_punctelor, produse_ori_etape)"},
        BrokenDefinition{"Mod=suma_produselor",
                         {"!Mod=suma_punctelor"},
                         "sectiunea [Multiplicatori] nu are rost cu "
                         "Mod=suma_punctelor"},
        BrokenDefinition{
            "Domeniu=etapa",
            {"!Domeniu=judet"},
            "domeniu necunoscut \"judet\" (se poate: etapa, banda, "
            "concurs)"},
        BrokenDefinition{"Domeniu=etapa",
                         {"Domeniu=etapa", "!PrefixeStraine=poate"},
                         "se asteapta da sau nu, nu \"poate\""},
        BrokenDefinition{
            "Domeniu=etapa",
            {"Domeniu=etapa", "!JudetPropriu=uneori"},
            "judet propriu necunoscut \"uneori\" (se poate: nu, lucrat, "
            "din_oficiu)"},
        // The contest, Cabrillo and the counties.
        BrokenDefinition{
            "Nume=Proba", {"!Nume="}, "lipseste valoarea cheii Nume"},
        BrokenDefinition{"Nume=Proba",
                         {"Nume=Proba", "!Data=2024-13-01"},
                         "data imposibila \"2024-13-01\""},
        BrokenDefinition{
            "Versiune=3.0",
            {"!Versiune=2.1"},
            "versiune Cabrillo necunoscuta \"2.1\" (se poate: 2.0, "
            "3.0)"},
        BrokenDefinition{"[Scor]",
                         {"[AntetCabrillo]", "!Contest=X", "[Scor]"},
                         "randul CONTEST il scrie programul"},
        // A 3.0 file's categories are the robot's values.
        BrokenDefinition{"[Scor]",
                         {"[AntetCabrillo]", "!CATEGORY-MODE=RTTY", "[Scor]"},
                         "valoare nepermisa \"RTTY\" pentru CATEGORY-MODE "
                         "(se poate: SSB, CW, PY, RY, MIXED)"},
        BrokenDefinition{"[Scor]",
                         {"[AntetCabrillo]", "!CATEGORY-BAND=CW", "[Scor]"},
                         "valoare nepermisa \"CW\" pentru CATEGORY-BAND (se "
                         "poate: 160M, 80M, 40M, 20M, 15M, 10M, ALL)"},
        BrokenDefinition{
            "[Scor]",
            {"[AntetCabrillo]", "!CATEGORY-TIME=6-HOURS", "[Scor]"},
            "robotul Cabrillo 3.0 nu cunoaste randul "
            "CATEGORY-TIME"},
        // Times written with a dot are asked for with a colon.
        BrokenDefinition{"Etapa2=16:00-17:00",
                         {"!Etapa2=16.00-17.00"},
                         "orele se scriu cu doua puncte: 16:00, nu \"16.00\""},
        BrokenDefinition{"Lista=AB BC DB",
                         {"!Lista=AB B1 DB"},
                         "cod de judet gresit \"B1\""},
        BrokenDefinition{"Lista=AB BC DB",
                         {"!Lista=AB BC ab"},
                         "judetul AB apare de doua ori"},
        BrokenDefinition{"[Scor]", {"![Scor]"}, "lipseste cheia Mod", 2},
        BrokenDefinition{"[Multiplicatori]",
                         {"[Scor]", "!Mod=suma_produselor"},
                         "Mod=suma_produselor cere sectiunea [Multiplicatori]",
                         4},
        // A listener's points.
        BrokenDefinition{"[Scor]",
                         {"![SWL]", "CW=2", "[Scor]"},
                         "lipsesc punctele receptiilor in modul PH in [SWL]"},
        BrokenDefinition{
            "[Scor]",
            {"[SWL]", "CW=2", "PH=1", "!MaximPeStatie=zece", "[Scor]"},
            "numar gresit \"zece\""},
        BrokenDefinition{
            "[Scor]",
            {"[SWL]", "AlteModuri=2", "!Multiplicatori=poate", "[Scor]"},
            "se asteapta da sau nu, nu \"poate\""},
        BrokenDefinition{"[Multiplicatori]",
                         {"[Scor]", "Mod=suma_punctelor", "[SWL]", "CW=2",
                          "PH=1", "!Multiplicatori=da"},
                         "Multiplicatori=da cere sectiunea [Multiplicatori]",
                         4}));

// Faults of the file as a whole name no line, and the message says where
// the others are.
TEST(ContestRulesTest, MessagesNameTheFileAndTheLine) {
  // A copy, because kGoodLines is const and shared by the tests.
  std::vector<std::string> lines = kGoodLines;
  // The end of the range is exclusive, so entries 16 and 17 go and [Judete] follows
  // [Multiplicatori] directly. The positions are fixed numbers and must be adjusted if lines are
  // added to kGoodLines above them.
  lines.erase(lines.begin() + 16, lines.begin() + 18);  // [Scor], Mod
  try {
    ParseContestRules("regulamente/x.ini", Joined(lines));
    FAIL();
  } catch (const ContestRulesError& error) {
    EXPECT_EQ(error.line(), 0u);
    EXPECT_STREQ(error.what(), "regulamente/x.ini: lipseste sectiunea [Scor]");
  }
  // Starts again from the full definition; otherwise the missing [Scor] would still be there as a
  // second fault.
  lines = kGoodLines;
  lines[6] = "Etapa1=16:00-15:00";
  try {
    ParseContestRules("regulamente/x.ini", Joined(lines));
    FAIL();
  } catch (const std::runtime_error& error) {
    // Caught here as std::runtime_error, so this also checks that a caller who knows only the
    // standard type gets the file, the line and the reason from what().
    EXPECT_STREQ(error.what(),
                 "regulamente/x.ini, linia 7: etapa imposibila "
                 "\"16:00-15:00\"");
  }
}

}  // namespace
}  // namespace tavro
