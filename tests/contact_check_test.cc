// SPDX-License-Identifier: GPL-3.0-or-later
// What a contact must hold to be logged, and how the state tells the
// operator: a band, mode, time or call that cannot be logged refuses the
// contact; an empty exchange received, an unknown county or a band or mode
// outside the contest is logged at the second Enter.

#include "lifecycle/contact_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "exchange/adif.h"
#include "lifecycle/main_window_state.h"
#include "tests/contest_fixtures.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::ReadBytes;
using testing::StartProgram;
using testing::TestFolder;
namespace fs = std::filesystem;

// PadTime rewrites the fields in place and RefuseContact then judges what it left, so the table
// holds the texts after padding as well as the verdict. Padding drops spaces at the ends and fills
// to two digits: " 9" becomes "09". An empty hour stays empty, so a missing time is refused and
// not logged as midnight, and "1 4" is neither joined nor padded.
TEST(ContactCheckTest, TimeIsPaddedThenChecked) {
  const struct {
    const char* hour;
    const char* minute;
    const char* hour_after;
    const char* minute_after;
    // The field the cursor is to go to, or nothing when the time can be logged.
    std::optional<Focus> refused;
  } cases[] = {
      {"14", "05", "14", "05", std::nullopt},
      {"7", "7", "07", "07", std::nullopt},
      {"0", "0", "00", "00", std::nullopt},
      {"23", "59", "23", "59", std::nullopt},
      {" 9", "3 ", "09", "03", std::nullopt},  // the Hour field takes spaces
      {"24", "00", "24", "00", Focus::kHour},
      {"25", "00", "25", "00", Focus::kHour},
      {"", "00", "", "00", Focus::kHour},
      {"1 4", "00", "1 4", "00", Focus::kHour},
      {"14", "60", "14", "60", Focus::kMinute},
      {"14", "75", "14", "75", Focus::kMinute},
      {"14", "", "14", "", Focus::kMinute},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hour) + ":" + c.minute);
    // Only the time is set here. The accepted rows therefore also rely on a new EntryFields having
    // a band and a mode that RefuseContact lets through.
    EntryFields fields;
    fields.hour = c.hour;
    fields.minute = c.minute;
    PadTime(fields);
    EXPECT_EQ(fields.hour, c.hour_after);
    EXPECT_EQ(fields.minute, c.minute_after);
    const auto problem = RefuseContact(fields, nullptr);
    // Compared as booleans first, and the focus only when both are there, so a row that fails is
    // reported without reading an empty optional.
    EXPECT_EQ(problem.has_value(), c.refused.has_value());
    if (problem && c.refused) {
      EXPECT_EQ(problem->focus, *c.refused);
    }
  }
}

// Band and mode are matched exactly against the lists, with none of the trimming the hour gets:
// "3500 " with its trailing space and "ph" in small letters are both refused.
TEST(ContactCheckTest, BandAndModeMustBeOfTheLists) {
  const struct {
    const char* frequency;
    const char* mode;
    std::optional<Focus> refused;
    // A part of the message, not the whole of it. Different rows look at different parts: the text
    // typed, quoted back, or the choices offered.
    const char* said;
  } cases[] = {
      {"1800", "CW", std::nullopt, ""},
      {"7000", "PH", std::nullopt, ""},
      {"", "PH", Focus::kFrequency, "QRG \"\" nu e in lista"},
      {"14", "PH", Focus::kFrequency, "alegeti 1800, 3500 sau 7000"},
      {"3500 ", "PH", Focus::kFrequency, "QRG"},
      {"3500", "ph", Focus::kMode, "alegeti CW, PH, RY sau DG"},
      {"3500", "", Focus::kMode, "Mod \"\""},
      {"3500", "RTTY", Focus::kMode, "Mod \"RTTY\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.frequency) + " " + c.mode);
    EntryFields fields;
    fields.frequency = c.frequency;
    fields.mode = c.mode;
    const auto problem = RefuseContact(fields, nullptr);
    // The ASSERT ends the test at a mismatch, so past the next line both the problem and the
    // expected focus are known to exist.
    ASSERT_EQ(problem.has_value(), c.refused.has_value());
    if (!problem) continue;
    EXPECT_EQ(problem->focus, *c.refused);
    EXPECT_NE(problem->message.find(c.said), std::string::npos)
        << problem->message;
  }
}

// MissingExchange gives the names of the empty fields for the message, joined by "si" when both
// are empty, and nothing when both are filled. A county of spaces alone counts as empty.
TEST(ContactCheckTest, MissingExchangeNamesWhatIsEmpty) {
  EntryFields fields;
  fields.code_received = "12";
  fields.county_received = "NT";
  EXPECT_EQ(MissingExchange(fields), std::nullopt);
  fields.county_received = "  ";
  EXPECT_EQ(MissingExchange(fields), "Jud receptionat");
  fields.code_received = "";
  EXPECT_EQ(MissingExchange(fields), "Cod receptionat si Jud receptionat");
  fields.county_received = "NT";
  EXPECT_EQ(MissingExchange(fields), "Cod receptionat");
}

// A contest in a new folder, which has no band: nothing is written until
// one of the list's bands is chosen.
TEST(ContactRefusedTest, NothingIsWrittenAndTheFocusGoesToTheField) {
  TestFolder folder;
  auto state = StartProgram(folder);
  ASSERT_EQ(state->form().contact().fields.frequency, "");
  state->form().contact().fields.call = "YO8ABC";
  state->form().contact().fields.code_received = "12";
  state->form().contact().fields.county_received = "NT";
  // Any focus request left from before is taken away first, so that the one read after Enter can
  // only come from the refusal.
  state->form().prompt().TakeFocusRequest();
  // Enter in the received county field is the key that logs the contact, so it runs the whole path
  // from the checks to the log and the journal.
  state->LoggingKey(EntryField::kCountyReceived, '\r');
  EXPECT_TRUE(state->book().log().rows().empty());
  EXPECT_FALSE(fs::exists(folder / "_Log_actual.txt"));
  EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"), "");
  EXPECT_EQ(state->form().prompt().TakeFocusRequest(), Focus::kFrequency);
  ASSERT_TRUE(state->form().prompt().message());
  EXPECT_EQ(state->form().prompt().message()->kind,
            StatusMessage::Kind::kRefusal);
  // The contact stays on screen to be mended.
  EXPECT_EQ(state->form().contact().fields.call, "YO8ABC");
  EXPECT_EQ(state->form().contact().fields.code_received, "12");

  // With the band mended, the same contact comes to its next refusal, and the focus follows the
  // problem to the hour.
  state->form().contact().fields.frequency = "3500";
  state->form().contact().fields.hour = "25";
  state->LoggingKey(EntryField::kCountyReceived, '\r');
  EXPECT_TRUE(state->book().log().rows().empty());
  EXPECT_EQ(state->form().prompt().TakeFocusRequest(), Focus::kHour);

  // Single digits are accepted here because the form pads them before the row is built: 9 and 7
  // are logged as 0907, and the fields on screen show "09" and "07" afterwards.
  state->form().contact().fields.hour = "9";
  state->form().contact().fields.minute = "7";
  // Typing takes the refusal off the screen; the fields were set directly above, which does not
  // count as a key.
  state->form().prompt().KeyTyped();
  EXPECT_FALSE(state->form().prompt().message());
  state->LoggingKey(EntryField::kCountyReceived, '\r');
  ASSERT_EQ(state->book().log().rows().size(), 1u);
  // The first 24 characters are the band, mode, date and time with the space after each: 5 + 3 +
  // 11 + 5. An unpadded time would make this part shorter and move every later column.
  EXPECT_EQ(state->book().log().rows()[0].substr(0, 24),
            "3500 PH 2024-03-09 0907 ");
  EXPECT_EQ(state->form().contact().fields.hour, "09");
  EXPECT_EQ(state->form().contact().fields.minute, "07");
  // The index is asked by call and two-digit hour, so the contact is found only if it was filed
  // under the padded "09".
  EXPECT_TRUE(testing::LogDuplicates(state->book().log())
                  .index()
                  .Contains("YO8ABC", "09"));
  // Every column after the time is where the exports read it.
  WriteAdif(folder / "log.adi", state->book().log().rows());
  EXPECT_NE(ReadBytes(folder / "log.adi").find("<CALL:6>YO8ABC"),
            std::string::npos);
}

// A warning holds the contact back once, and Enter on the same texts then logs it. The pass
// belongs to those texts: changing a field, or going on to the next contact, brings the check
// back.
TEST(ContactRefusedTest, EmptyExchangeIsLoggedAtTheSecondEnter) {
  TestFolder folder;
  auto state = StartProgram(folder);
  state->form().contact().fields.frequency = "3500";
  state->form().contact().fields.call = "YO8ABC";
  state->form().contact().fields.code_received = "12";
  state->form().prompt().TakeFocusRequest();
  state->LoggingKey(EntryField::kCountyReceived, '\r');
  EXPECT_TRUE(state->book().log().rows().empty());
  ASSERT_TRUE(state->form().prompt().message());
  EXPECT_NE(
      state->form().prompt().message()->text.find("Lipseste Jud receptionat"),
      std::string::npos);
  // No focus is asked for, because the cursor must stay in the field where the second Enter logs
  // the contact.
  EXPECT_EQ(state->form().prompt().TakeFocusRequest(), std::nullopt);

  // Mended after the warning, the contact is checked again.
  state->form().contact().fields.code_received = "";
  state->form().contact().fields.county_received = "NT";
  state->LoggingKey(EntryField::kCountyReceived, '\r');
  EXPECT_TRUE(state->book().log().rows().empty());
  EXPECT_NE(
      state->form().prompt().message()->text.find("Lipseste Cod receptionat"),
      std::string::npos);
  // Enter again on the same texts logs it as it is.
  state->LoggingKey(EntryField::kCountyReceived, '\r');
  ASSERT_EQ(state->book().log().rows().size(), 1u);
  // The received code starts at column 67 and is three wide. Left empty it is written as three
  // spaces, which with the separator make the four before "NT", so the county keeps its column.
  EXPECT_EQ(state->book().log().rows()[0].substr(67), "    NT ");
  // The next contact is warned of again.
  state->form().contact().fields.call = "YO8XYZ";
  state->LoggingKey(EntryField::kCountyReceived, '\r');
  EXPECT_EQ(state->book().log().rows().size(), 1u);
}

// The colour and the previous contact always match the time that will be
// logged: a change of the hour or the date checks the call again.
TEST(ContactRefusedTest, HourChangeChecksTheCallAgain) {
  TestFolder folder;
  auto state = StartProgram(folder);
  testing::TypeWholeContact(*state, "YO8ABC");
  state->LogQso();
  ASSERT_EQ(state->book().log().rows().size(), 1u);
  state->form().contact().fields.call = "YO8ABC";
  // Setting the field directly raises no events, so the edit and the key release are played by
  // hand; the colour and the partial calls are read only after both.
  state->form().call_check().CallEdited();
  state->form().call_check().CallKeyReleased();
  EXPECT_EQ(state->form().call_check().call_colour(), CallColour::kRed);
  ASSERT_FALSE(state->form().call_check().partial_calls().empty());
  EXPECT_TRUE(state->form().call_check().partial_calls()[0].worked);

  state->form().contact().fields.hour = "15";
  // The hour was also set directly, so the check has to be asked for. At 15 the contact logged at
  // 14 is no longer a duplicate, yet it is still shown as the previous one.
  state->form().call_check().CheckCallAgain();
  EXPECT_EQ(state->form().call_check().call_colour(), CallColour::kBlack);
  EXPECT_FALSE(state->form().call_check().partial_calls()[0].worked);
  EXPECT_EQ(state->form().call_check().previous_contact(),
            " " + std::string(state->book().log().rows()[0]));

  state->form().contact().fields.hour = "14";
  // DateChosen checks the call again by itself, so the restored hour shows at once. The call is
  // red although the date is now the next day: the match is on the call and the hour.
  state->form().DateChosen(2024, 3, 10);
  EXPECT_EQ(state->form().call_check().call_colour(), CallColour::kRed);
  EXPECT_EQ(state->form().contact().DateText(), "2024-03-10");
}

// RefuseCall ignores spaces at the ends and the case of letters, but wants both a letter and a
// digit: "IS" has no digit and "033" no letter. A slash must stand between two non-empty parts, so
// "YO/", "/P" and "YO8ABC//P" fail. Bytes outside ASCII do not cause a refusal.
TEST(ContactCheckTest, CallMustBeACallsign) {
  const struct {
    const char* call;
    bool logged;
  } cases[] = {
      {"YO8ABC", true},     {"YO8ABC/P", true}, {"DL/YO8ABC", true},
      {"9A1A", true},       {"yo8abc", true},   {" YO8ABC ", true},
      {"", false},          {"   ", false},     {"IS", false},
      {"033", false},       {"YO/", false},     {"/P", false},
      {"YO8ABC//P", false}, {"YO8 AB", false},  {"YO8-AB", false},
      {"ABCDEF", false},    {"12345", false},   {"YO8\xDE\xAA", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.call + "\"");
    EntryFields fields;
    fields.call = c.call;
    const auto problem = RefuseCall(fields);
    EXPECT_EQ(!problem, c.logged);
    if (problem) {
      EXPECT_EQ(problem->focus, Focus::kCall);
      EXPECT_NE(problem->message.find("Call"), std::string::npos);
    }
  }
}

// Without rules the usual county list applies; with them, the definition's own list, so "MM"
// passes in one and is warned of in the other. A foreign call may give its own prefix instead,
// "DL" or "DL1" for DL1ABC but not "OE", and this holds under a definition too. YO and YR calls
// have no such choice.
TEST(ContactCheckTest, CountyReceivedIsOneOfTheCodesInForce) {
  ContestRules three_counties;
  three_counties.exchange.counties = {"AB", "BC", "DB"};
  three_counties.points.base.other_modes = 1;
  three_counties.bands = {"3500"};
  three_counties.modes = {"CW", "PH"};
  const struct {
    const char* call;
    const char* county;
    const ContestRules* rules;
    bool warned;
  } cases[] = {
      {"YO8ABC", "MM", nullptr, false},
      {"YO8ABC", "BU", nullptr, false},
      {"YO8ABC", "MN", nullptr, true},
      {"YO8ABC", "033", nullptr, true},
      {"YO8ABC", "", nullptr, false},  // missing, warned of as such
      {"8ABC", "NT", nullptr, false},  // "YO" is put before it when logged
      {"8ABC", "DL", nullptr, true},
      {"DL1ABC", "DL", nullptr, false},  // a foreign call's prefix
      {"DL1ABC", "DL1", nullptr, false},
      {"DL1ABC", "OE", nullptr, true},
      {"DL1ABC", "NT", nullptr, false},
      {"YO8ABC", "DL", nullptr, true},
      {"YR8ABC", "YR", nullptr, true},
      {"YO8ABC", "MM", &three_counties, true},
      {"YO8ABC", "DB", &three_counties, false},
      {"S51A", "S5", &three_counties, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " " + c.county +
                 (c.rules ? " (definition)" : ""));
    EntryFields fields;
    fields.call = c.call;
    // Filled in so that a missing code adds no warning of its own.
    fields.code_received = "001";
    fields.county_received = c.county;
    const auto warnings = WarnContact(fields, c.rules);
    // Other warnings may come with it, so the county's is looked for by its exact text. An empty
    // county must not produce this one, since it is reported as missing.
    const bool county_warned =
        std::any_of(warnings.begin(), warnings.end(), [&](const auto& w) {
          return w.message ==
                 "Jud \"" + std::string(c.county) + "\" necunoscut";
        });
    EXPECT_EQ(county_warned, c.warned);
    if (county_warned) {
      // The county's warning is expected last in the list, and it sends the cursor to the field to
      // be mended.
      EXPECT_EQ(warnings.back().focus, Focus::kCountyReceived);
    }
  }
}

TEST(ContactCheckTest, BandAndModeOutsideTheContestAreWarnedOf) {
  ContestRules rules = testing::LoadShippedRules("cupa_moldovei.ini");
  // A copy keeps the contest's name, which the messages quote, while its bands and modes are
  // replaced below.
  ContestRules cw_only = rules;
  // Every band of the usual list, and CW alone.
  cw_only.bands = {"1800", "3500", "7000"};
  cw_only.modes = {"CW"};
  const struct {
    const ContestRules* rules;
    const char* band;
    const char* mode;
    const char* warned;  // empty: nothing
  } cases[] = {
      {&rules, "3500", "CW", ""},
      {&rules, "3500", "PH", ""},
      {&rules, "7000", "CW", "QRG 7000 nu e in concursul Cupa Moldovei"},
      {&rules, "1800", "PH", "QRG 1800 nu e in concursul Cupa Moldovei"},
      {&cw_only, "7000", "CW", ""},
      {&cw_only, "1800", "PH", "Mod PH nu e in concursul Cupa Moldovei"},
      {nullptr, "7000", "PH", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.band) + " " + c.mode);
    EntryFields fields;
    fields.call = "YO8ABC";
    fields.code_received = "001";
    fields.county_received = "NT";
    fields.frequency = c.band;
    fields.mode = c.mode;
    // Passing no rules means no contest to be outside of, so 7000 PH gives no warning there. With
    // rules, band and mode are judged apart: under cw_only 1800 is allowed and only PH is named.
    const auto warnings = WarnContact(fields, c.rules);
    if (!*c.warned) {
      EXPECT_TRUE(warnings.empty());
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].message, c.warned);
    // The cursor stays where Enter logs the contact the second time.
    EXPECT_EQ(warnings[0].focus, std::nullopt);
  }
}

// A listener's reception is complete with the time, the call heard, what
// it sent and the call of its correspondent; a transmitting station has
// none.
TEST(ContactCheckTest, IncompleteReceptionIsWarnedOf) {
  const ContestRules rules = testing::LoadShippedRules("cupa_moldovei.ini");
  const struct {
    bool listener;
    const char* correspondent;
    const char* code;
    std::vector<std::string> warned;
  } cases[] = {
      {true, "YO2AAA", "001", {}},
      {true, " YO2AAA ", "001", {}},
      {true, "", "001", {"Lipseste Corespondent"}},
      {true, "  ", "", {"Lipseste Cod receptionat", "Lipseste Corespondent"}},
      {true, "BC", "001", {"Corespondent \"BC\" nu e indicativ"}},
      {false, "", "001", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.listener ? "SWL " : "") + c.correspondent);
    EntryFields fields;
    fields.frequency = "3500";
    fields.mode = "CW";
    fields.call = "YO8BBB";
    fields.code_received = c.code;
    fields.county_received = "BC";
    fields.correspondent = c.correspondent;
    std::vector<std::string> warned;
    // The third argument turns on the correspondent's check. The texts are compared as a whole
    // list, so their order counts too: the missing code comes before the missing correspondent.
    for (const auto& warning : WarnContact(fields, &rules, c.listener)) {
      warned.push_back(warning.message);
    }
    EXPECT_EQ(warned, c.warned);
  }
}

// F12 in a field, then a call typed: keys meant for Call would land in the
// field the cursor stayed in, and a county or code would be logged as the
// call.
TEST(ContactRefusedTest, ContactIsNeverLoggedWithoutACallsign) {
  TestFolder folder;
  auto state = StartProgram(folder);
  state->form().contact().fields.frequency = "3500";
  for (const char* call : {"", "IS", "033"}) {
    SCOPED_TRACE(call);
    state->form().contact().fields.call = call;
    state->form().contact().fields.code_received = "007";
    state->form().contact().fields.county_received = "NT";
    state->form().prompt().TakeFocusRequest();
    // Three Enters on the same texts show that a refusal, unlike a warning, is not passed by
    // repeating the key.
    for (int enter = 0; enter < 3; ++enter)
      state->LoggingKey(EntryField::kCountyReceived, '\r');
    EXPECT_TRUE(state->book().log().rows().empty());
    EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"), "");
    EXPECT_EQ(state->form().prompt().TakeFocusRequest(), Focus::kCall);
    ASSERT_TRUE(state->form().prompt().message());
    EXPECT_EQ(state->form().prompt().message()->kind,
              StatusMessage::Kind::kRefusal);
    EXPECT_EQ(state->form().contact().fields.code_received, "007");
  }
  // Only the call is mended. One Enter then logs the contact, because the refusals left the code
  // and the county in their fields.
  state->form().contact().fields.call = "YO8BBB";
  state->LoggingKey(EntryField::kCountyReceived, '\r');
  EXPECT_EQ(state->book().log().rows().size(), 1u);
}

// The county warning follows the same second Enter rule as an empty exchange, but it moves the
// cursor to the county, as there is a text there to correct.
TEST(ContactRefusedTest, UnknownCountyIsLoggedAtTheSecondEnter) {
  TestFolder folder;
  auto state = StartProgram(folder);
  state->form().contact().fields.frequency = "3500";
  state->form().contact().fields.call = "YO8ABC";
  state->form().contact().fields.code_received = "12";
  state->form().contact().fields.county_received = "MN";
  state->form().prompt().TakeFocusRequest();
  state->LoggingKey(EntryField::kCountyReceived, '\r');
  EXPECT_TRUE(state->book().log().rows().empty());
  ASSERT_TRUE(state->form().prompt().message());
  EXPECT_EQ(state->form().prompt().message()->text,
            "Jud \"MN\" necunoscut. Enter inca o data il logheaza asa.");
  EXPECT_EQ(state->form().prompt().TakeFocusRequest(), Focus::kCountyReceived);
  // Mended, it is logged at once.
  state->form().contact().fields.county_received = "MM";
  state->LoggingKey(EntryField::kCountyReceived, '\r');
  ASSERT_EQ(state->book().log().rows().size(), 1u);
  // Copied so, it is logged as typed at the second Enter.
  state->form().contact().fields.call = "YO8XYZ";
  state->form().contact().fields.code_received = "13";
  state->form().contact().fields.county_received = "MN";
  state->LoggingKey(EntryField::kCountyReceived, '\r');
  EXPECT_EQ(state->book().log().rows().size(), 1u);
  state->LoggingKey(EntryField::kCountyReceived, '\r');
  ASSERT_EQ(state->book().log().rows().size(), 2u);
  // The last seven characters of a row are the received code, a space, the county and a space. The
  // code typed as "13" is stored as "013", while the unknown county goes in unchanged.
  EXPECT_EQ(state->book().log().rows()[1].substr(
                state->book().log().rows()[1].size() - 7),
            "013 MN ");
}

// A code or a county takes letters and digits only, so a key meant for
// another field is said, not logged.
TEST(ContactRefusedTest, ExchangeFieldsTakeLettersAndDigits) {
  TestFolder folder;
  auto state = StartProgram(folder);
  // The received county has its own handler because Enter logs there; the two code fields go
  // straight to the form's filter. The bound calls hold plain pointers into state, which must
  // outlive them.
  const std::function<KeyVerdict(char)> filters[] = {
      std::bind_front(&EntryForm::FilterKey, &state->form(),
                      EntryField::kCodeReceived),
      std::bind_front(&MainWindowState::LoggingKey, state.get(),
                      EntryField::kCountyReceived),
      std::bind_front(&EntryForm::FilterKey, &state->form(),
                      EntryField::kCodeSent)};
  for (const auto& filter : filters) {
    // Backspace has to pass with the letters and digits, or a typing mistake could not be erased.
    for (char typed : {'0', '9', 'A', 'z', '\b'}) {
      EXPECT_EQ(filter(typed), KeyVerdict::kPass) << typed;
    }
    for (char typed : {' ', '/', '-', '.'}) {
      // Clears the message of the previous key, so the one read below was set by this character.
      state->form().prompt().KeyTyped();
      EXPECT_EQ(filter(typed), KeyVerdict::kDiscard) << typed;
      ASSERT_TRUE(state->form().prompt().message());
      EXPECT_EQ(state->form().prompt().message()->text,
                "Permis numai litere si cifre !");
    }
  }
}

}  // namespace
}  // namespace tavro
