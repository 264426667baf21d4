// SPDX-License-Identifier: GPL-3.0-or-later
// Contacts announced over UDP to the one address the settings give, as
// the receivers of a contest station read them, field by field.

#include "lifecycle/contact_broadcast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "exchange/cabrillo.h"
#include "exchange/contact_record.h"
#include "lifecycle/main_window_state.h"
#include "platform/file_error.h"
#include "tests/contest_fixtures.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::StartProgram;
using testing::TestFolder;
using testing::WriteBytes;

const std::string kRow =
    "3500 CW 2024-03-09 1405 YO8ABC        599 001 BV YO9XYZ        599 012 "
    "CJ ";

// The text of one element of a record, or nothing when it has none.
std::optional<std::string> Field(const std::string& record,
                                 const std::string& name) {
  const std::string open = "<" + name + ">";
  const auto start = record.find(open);
  if (start == std::string::npos) return std::nullopt;
  const auto end = record.find("</" + name + ">", start);
  if (end == std::string::npos) return std::nullopt;
  return record.substr(start + open.size(), end - start - open.size());
}

TEST(ContactRecordTest, ContactInfoCarriesTheContactInThePeersUnits) {
  // "Cupa D\xE2mbovi\xFEei" is Dâmbovi?ei in the code page, t cedilla.
  const RecordStation station{
      "Cupa D\xE2mbovi\xFE"
      "ei & <amici>",
      "YO8ABC"};
  const auto record = ContactInfoRecord(kRow, station);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<contactinfo>\n",
                          0),
            0u);
  const struct {
    const char* name;
    const char* value;
  } fields[] = {
      {"app", "tavro"},
      {"contestname",
       "Cupa D\xC3\xA2mbovi\xC5\xA3"
       "ei &amp; &lt;amici&gt;"},
      {"timestamp", "2024-03-09 14:05:00"},
      {"mycall", "YO8ABC"},
      {"band", "3.5"},
      {"rxfreq", "350000"},
      {"txfreq", "350000"},
      {"mode", "CW"},
      {"call", "YO9XYZ"},
      {"snt", "599"},
      {"sntnr", "1"},
      {"rcv", "599"},
      {"rcvnr", "12"},
      {"exchange1", "012 CJ"},
      {"section", "CJ"},
  };
  for (const auto& f : fields) {
    EXPECT_EQ(Field(*record, f.name), f.value) << f.name;
  }
  const auto id = Field(*record, "ID");
  ASSERT_TRUE(id);
  EXPECT_EQ(id->size(), 32u);

  // Phone is the receivers' SSB; each band its megahertz and tens of hertz.
  std::string phone = kRow;
  phone.replace(0, 7, "7000 PH");
  const auto on_seven = ContactInfoRecord(phone, station);
  EXPECT_EQ(Field(*on_seven, "mode"), "SSB");
  EXPECT_EQ(Field(*on_seven, "band"), "7");
  EXPECT_EQ(Field(*on_seven, "rxfreq"), "700000");
  EXPECT_NE(Field(*on_seven, "ID"), id);

  // The deletion names the same contact by the same ID.
  const auto deleted = ContactDeleteRecord(kRow);
  ASSERT_TRUE(deleted);
  EXPECT_NE(deleted->find("<contactdelete>"), std::string::npos);
  EXPECT_EQ(Field(*deleted, "ID"), id);
  EXPECT_EQ(Field(*deleted, "call"), "YO9XYZ");
  EXPECT_EQ(Field(*deleted, "timestamp"), "2024-03-09 14:05:00");

  // Rows that are not contacts are never announced.
  for (const std::string& row :
       {std::string(""), std::string("a hand-written note"), kRow.substr(0, 49),
        std::string(kRow).replace(20, 4, "14 5")}) {
    EXPECT_FALSE(ContactInfoRecord(row, station)) << row;
    EXPECT_FALSE(ContactDeleteRecord(row)) << row;
  }
}

// The program's own receiver of the datagrams on the loopback address.
class Receiver {
 public:
  Receiver() { listening_ = receiver_.Listen(); }
  bool listening() const { return listening_; }
  std::string address() const {
    return "127.0.0.1:" + std::to_string(receiver_.port());
  }
  // The datagrams that arrive until none has for a moment.
  std::vector<std::string> Received() {
    std::vector<std::string> datagrams;
    while (auto datagram =
               receiver_.Receive(std::chrono::steady_clock::now() + 300ms)) {
      datagrams.push_back(*datagram);
    }
    return datagrams;
  }

 private:
  UdpReceiver receiver_;
  bool listening_ = false;
};

std::string Settings(const std::string& udp) {
  return "[Setari]\r\nIndicativ=YO8ABC\r\nJud=BV\r\nFrecventa=3500\r\n"
         "Concurs=Cupa Moldovei\r\n" +
         udp;
}

TEST(ContactBroadcastTest, EachContactAndEachChangeIsAnnounced) {
  Receiver receiver;
  ASSERT_TRUE(receiver.listening());
  TestFolder folder;
  WriteBytes(folder / "tavro.ini",
             Settings("[UDP]\r\nContacte=" + receiver.address() + "\r\n"));
  auto state = StartProgram(folder);
  testing::TypeWholeContact(*state, "YO9AAA");
  state->LogQso();
  testing::TypeWholeContact(*state, "YO9BBB");
  state->LogQso();
  const std::vector<std::string> logged = receiver.Received();
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(Field(logged[0], "call"), "YO9AAA");
  EXPECT_EQ(Field(logged[1], "call"), "YO9BBB");
  EXPECT_EQ(Field(logged[1], "contestname"), "Cupa Moldovei");
  EXPECT_EQ(Field(logged[1], "exchange1"), "001 AB");

  // A hand edit changes the first contact's call: it goes, and comes back
  // as it is now, when the edits are saved.
  std::string edited(state->book().log().rows()[0]);
  edited.replace(49, 6, "YO9CCC");
  state->book().log().EditByHand(0, 1, {edited});
  EXPECT_TRUE(receiver.Received().empty());
  state->log_commands().ApplyHandEdits();
  const std::vector<std::string> changed = receiver.Received();
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_NE(changed[0].find("<contactdelete>"), std::string::npos);
  EXPECT_EQ(Field(changed[0], "call"), "YO9AAA");
  EXPECT_EQ(Field(changed[0], "ID"), Field(logged[0], "ID"));
  EXPECT_EQ(Field(changed[1], "call"), "YO9CCC");

  // A new log takes every contact away.
  state->log_commands().NewLogDontSaveClick();
  const std::vector<std::string> emptied = receiver.Received();
  ASSERT_EQ(emptied.size(), 2u);
  for (const auto& datagram : emptied) {
    EXPECT_NE(datagram.find("<contactdelete>"), std::string::npos);
  }
  state->ShutDown();
  EXPECT_TRUE(receiver.Received().empty());
}

// What the receivers know from the datagrams: the IDs of the contacts
// announced and not deleted, each as many times as it came.
class KnownContacts {
 public:
  void Take(const std::vector<std::string>& datagrams) {
    for (const std::string& datagram : datagrams) {
      const std::string id = *Field(datagram, "ID");
      if (datagram.find("<contactdelete>") != std::string::npos) {
        const auto known = ids_.find(id);
        ASSERT_NE(known, ids_.end()) << "a deletion of a contact never told";
        ids_.erase(known);
      } else {
        ids_.insert(id);
      }
    }
  }
  // The IDs of the rows that are contacts, as the receivers should know.
  static std::multiset<std::string> Of(const LogRows& rows) {
    std::multiset<std::string> ids;
    for (const std::string_view row : rows) {
      if (const auto record = ContactInfoRecord(row, {"", ""})) {
        ids.insert(*Field(*record, "ID"));
      }
    }
    return ids;
  }
  const std::multiset<std::string>& ids() const { return ids_; }

 private:
  std::multiset<std::string> ids_;
};

// Whatever changed the rows, the receivers know the log as it stands once
// the change is done; hand edits once they are saved, or at the close.
TEST(ContactBroadcastTest, TheReceiversKnowTheLogAfterEveryChange) {
  Receiver receiver;
  ASSERT_TRUE(receiver.listening());
  TestFolder folder;
  WriteBytes(folder / "tavro.ini",
             Settings("[UDP]\r\nContacte=" + receiver.address() + "\r\n"));
  auto state = StartProgram(folder);
  const std::string saved = folder / "salvat.log";
  const std::string other = folder / "alt.log";
  std::string loaded_again = kRow;
  loaded_again.replace(49, 6, "YO9LLL");
  WriteCabrillo(other, CabrilloHeader{}, {kRow, loaded_again, "hand typed"},
                ColumnGuide::k79Characters);
  // A row standing twice is one ID to the receivers: no file here holds
  // a row the log holds when it is loaded onto it.
  const std::string more = folder / "inca.log";
  std::string more_row = kRow;
  more_row.replace(49, 6, "YO9MMM");
  WriteCabrillo(more, CabrilloHeader{}, {more_row}, ColumnGuide::k79Characters);
  auto answer = [](const std::string& path) {
    return [path]() -> std::optional<std::string> { return path; };
  };
  const FileNameQuestion cancel = [] { return std::nullopt; };
  LogCommands& commands = state->log_commands();
  // The rows the close saved, which the receivers keep.
  std::optional<LogRows> closed_rows;
  auto log_typed = [&](const char* call) {
    testing::TypeWholeContact(*state, call);
    state->LogQso();
  };
  auto edit_first = [&](const char* call) {
    std::string edited(state->book().log().rows()[0]);
    edited.replace(49, 6, call);
    state->book().log().EditByHand(0, 1, {edited});
  };
  const struct {
    const char* source;
    std::function<void()> change;
  } cases[] = {
      {"contact typed", [&] { log_typed("YO9AAA"); }},
      {"hand edit saved",
       [&] {
         edit_first("YO9CCC");
         commands.ApplyHandEdits();
       }},
      {"hand edit, then a contact",
       [&] {
         edit_first("YO9DDD");
         log_typed("YO9EEE");
       }},
      {"loaded onto the log",
       [&] { commands.LoadLogSaveClick(cancel, answer(other)); }},
      {"loaded after the log was saved",
       [&] { commands.LoadLogSaveClick(answer(saved), answer(other)); }},
      {"loaded in place of the log, again",
       [&] { commands.LoadLogDontSaveClick(answer(other)); }},
      {"hand edit, then a load",
       [&] {
         edit_first("YO9FFF");
         commands.LoadLogSaveClick(cancel, answer(more));
       }},
      {"emptied by a load cancelled",
       [&] { commands.LoadLogDontSaveClick(cancel); }},
      {"saved log loaded back",
       [&] { commands.LoadLogDontSaveClick(answer(saved)); }},
      {"new log after a save",
       [&] {
         log_typed("YO9GGG");
         EXPECT_TRUE(commands.NewLogSaveClick(answer(saved)));
       }},
      {"new log unsaved",
       [&] {
         commands.LoadLogDontSaveClick(answer(saved));
         commands.NewLogDontSaveClick();
       }},
      {"hand edit at the close",
       [&] {
         log_typed("YO9HHH");
         edit_first("YO9III");
         closed_rows = state->book().log().rows();
         state->ShutDown();
       }},
  };
  KnownContacts known;
  std::multiset<std::string> expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    c.change();
    known.Take(receiver.Received());
    expected = KnownContacts::Of(closed_rows ? *closed_rows
                                             : state->book().log().rows());
    EXPECT_EQ(known.ids(), expected);
  }
  EXPECT_FALSE(expected.empty());
}

// A contact kept in the log when its journal line could not be written is
// a contact the receivers are told of, as any other logged.
TEST(ContactBroadcastTest, AContactTheJournalFailedIsAnnounced) {
  Receiver receiver;
  ASSERT_TRUE(receiver.listening());
  TestFolder folder;
  WriteBytes(folder / "tavro.ini",
             Settings("[UDP]\r\nContacte=" + receiver.address() + "\r\n"));
  fs::create_directory(folder / "_Back_up.txt");
  MainWindowState state(folder / "tavro",
                        testing::FixedClock(testing::kStartTime));
  EXPECT_EQ(state.StartUp().size(), 1u);  // the journal's
  testing::TypeWholeContact(state, "YO9AAA");
  EXPECT_THROW(state.LogQso(), FileError);
  ASSERT_EQ(state.book().log().rows().size(), 1u);
  const std::vector<std::string> sent = receiver.Received();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Field(sent[0], "call"), "YO9AAA");
  EXPECT_EQ(
      Field(sent[0], "ID"),
      Field(*ContactInfoRecord(state.book().log().rows()[0], {"", ""}), "ID"));
}

// A hand edit of a million-row log is announced at the cost of the rows it
// changed: no announcement reads every row again, save after a new log.
TEST(ContactBroadcastTest, AnEditIsAnnouncedWithoutReadingEveryRow) {
  Receiver receiver;
  ASSERT_TRUE(receiver.listening());
  const RecordStation station{"Cupa", "YO8ABC"};
  ContactBroadcast broadcast(receiver.address(),
                             {[&] { return station; }, {}, {}});
  ContactLog log;
  std::string other = kRow;
  other.replace(49, 6, "YO9AAA");
  log.ReplaceAll(LogRows{kRow, other, kRow});
  log.Register(broadcast);
  const std::size_t builds = broadcast.builds();
  std::string edited = kRow;
  edited.replace(49, 6, "YO9CCC");
  log.EditByHand(0, 1, {edited});
  log.ReplaceRange(3, 0, {other});  // rows loaded at the end
  log.Append(kRow);                 // a contact is announced as it is logged
  log.HandEditsDone();
  EXPECT_EQ(broadcast.builds(), builds);
  const std::vector<std::string> sent = receiver.Received();
  ASSERT_EQ(sent.size(), 4u);
  // YO9XYZ's row stood twice and stands once: one goes; then the edited
  // row and the loaded one come, and last the contact.
  EXPECT_NE(sent[0].find("<contactdelete>"), std::string::npos);
  EXPECT_EQ(Field(sent[0], "call"), "YO9XYZ");
  std::vector<std::string> came;
  for (std::size_t i = 1; i < 3; ++i) came.push_back(*Field(sent[i], "call"));
  std::sort(came.begin(), came.end());
  EXPECT_EQ(came, (std::vector<std::string>{"YO9AAA", "YO9CCC"}));
  EXPECT_EQ(Field(sent[3], "call"), "YO9XYZ");
}

// The points are the contest's, nothing for a duplicate, and the
// frequency the rig's while it is followed.
TEST(ContactBroadcastTest, PointsAndFrequencyOfEachContact) {
  Receiver receiver;
  ASSERT_TRUE(receiver.listening());
  TestFolder folder;
  WriteBytes(folder / "tavro.ini",
             Settings("[UDP]\r\nContacte=" + receiver.address() + "\r\n"));
  {
    auto state = StartProgram(folder);
    testing::TypeWholeContact(*state, "YO9AAA");
    state->LogQso();
    testing::TypeWholeContact(*state, "YO9AAA");  // the same hour
    state->LogQso();
    state->rig().RigPolled(RigReading{3512340, "USB"});
    testing::TypeWholeContact(*state, "YO9BBB");
    state->LogQso();
    const std::vector<std::string> sent = receiver.Received();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(Field(sent[0], "points"), "1");
    EXPECT_EQ(Field(sent[1], "points"), "0");
    EXPECT_EQ(Field(sent[1], "rxfreq"), "350000");
    EXPECT_EQ(Field(sent[2], "rxfreq"), "351234");
    EXPECT_EQ(Field(sent[2], "txfreq"), "351234");
    state->ShutDown();
  }
  // Under a contest's rules: its points for the mode, nothing outside
  // its stages.
  fs::create_directories(folder / "regulamente");
  fs::copy_file(testing::ShippedRulesFolder() + "cupa_moldovei.ini",
                folder / "regulamente/cupa_moldovei.ini");
  WriteBytes(folder / "tavro.ini",
             Settings("[UDP]\r\nContacte=" + receiver.address() +
                      "\r\n[Regulament]\r\nFisier=cupa_moldovei.ini\r\n"));
  auto state = StartProgram(folder);
  state->form().DateChosen(2027, 2, 15);  // the contest's day
  receiver.Received();
  for (const char* hour : {"15", "15", "18"}) {
    testing::TypeWholeContact(*state, "YO9CCC");
    state->form().contact().fields.hour = hour;
    testing::LogAsItIs(*state);
  }
  const std::vector<std::string> sent = receiver.Received();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(Field(sent[0], "points"), "2");  // PH
  EXPECT_EQ(Field(sent[1], "points"), "0");  // a duplicate in the stage
  EXPECT_EQ(Field(sent[2], "points"), "0");  // after the last stage
}

// A listener's reception is announced as a contact: the station heard is
// the call, the listener the station, and the points are a reception's,
// nothing for one without its correspondent, for a duplicate of the same
// two stations or for one past the heard station's limit.
TEST(ContactBroadcastTest, ReceptionIsAnnouncedWithItsPoints) {
  Receiver receiver;
  ASSERT_TRUE(receiver.listening());
  TestFolder folder;
  fs::create_directories(folder / "regulamente");
  fs::copy_file(testing::ShippedRulesFolder() + "cupa_moldovei.ini",
                folder / "regulamente/cupa_moldovei.ini");
  WriteBytes(folder / "tavro.ini",
             "[Setari]\r\nIndicativ=YO8-R-123\r\nCategoria=SINGLE-OP SWL\r\n"
             "Frecventa=3500\r\nConcurs=Cupa Moldovei\r\n[UDP]\r\nContacte=" +
                 receiver.address() +
                 "\r\n[Regulament]\r\nFisier=cupa_moldovei.ini\r\n");
  auto state = StartProgram(folder);
  state->form().DateChosen(2027, 2, 15);
  receiver.Received();
  auto hear = [&](const char* mode, const std::string& minute,
                  const std::string& correspondent) {
    testing::TypeWholeContact(*state, "YO8BBB");
    state->form().contact().fields.mode = mode;
    state->form().contact().fields.hour = "15";
    state->form().contact().fields.minute = minute;
    state->form().contact().fields.correspondent = correspondent;
    testing::LogAsItIs(*state);
  };
  hear("CW", "00", "YO2AAA");
  hear("CW", "01", "YO2AAA");  // the same two stations again
  hear("PH", "06", "YO2AAA");  // five minutes after the CW one
  hear("CW", "03", "");
  // Ten receptions of YO8BBB count; the eleventh does not.
  for (int i = 0; i < 8; ++i)
    hear("CW", std::to_string(10 + i), "YO3AA" + std::string(1, char('A' + i)));
  hear("CW", "30", "YO4AAA");
  const std::vector<std::string> sent = receiver.Received();
  ASSERT_EQ(sent.size(), 13u);
  const char* const points[] = {"4", "0", "2", "0", "4", "4", "4",
                                "4", "4", "4", "4", "4", "0"};
  for (std::size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(Field(sent[i], "points"), points[i]) << i;
    EXPECT_EQ(Field(sent[i], "call"), "YO8BBB") << i;
    EXPECT_EQ(Field(sent[i], "mycall"), "YO8-R-123") << i;
  }
}

TEST(ContactBroadcastTest, ABadAddressIsSaidOnceAndNothingIsSent) {
  for (const char* address : {"localhost:12060", "127.0.0.1", "127.0.0.1:0",
                              "127.0.0.1:99999", "[::1]:x"}) {
    SCOPED_TRACE(address);
    TestFolder folder;
    WriteBytes(folder / "tavro.ini",
               Settings("[UDP]\r\nContacte=" + std::string(address) + "\r\n"));
    MainWindowState state(folder / "tavro",
                          testing::FixedClock(testing::kStartTime));
    const auto failures = state.StartUp();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(address), std::string::npos);
    testing::TypeWholeContact(state, "YO9AAA");
    state.LogQso();
    EXPECT_EQ(state.book().log().rows().size(), 1u);
    state.ShutDown();
  }
}

TEST(ContactBroadcastTest, WithoutTheSectionNothingIsSent) {
  Receiver receiver;
  ASSERT_TRUE(receiver.listening());
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", Settings(""));
  auto state = StartProgram(folder);
  testing::TypeWholeContact(*state, "YO9AAA");
  state->LogQso();
  state->ShutDown();
  EXPECT_TRUE(receiver.Received().empty());
}

// A receiver that is not there never fails a contact; the failure is said
// once.
TEST(ContactBroadcastTest, ASendErrorIsSaidOnce) {
  std::string address;
  {
    Receiver gone;
    ASSERT_TRUE(gone.listening());
    address = gone.address();
  }
  TestFolder folder;
  WriteBytes(folder / "tavro.ini",
             Settings("[UDP]\r\nContacte=" + address + "\r\n"));
  auto state = StartProgram(folder);
  int told = 0;
  for (const char* call : {"YO9AAA", "YO9BBB", "YO9CCC"}) {
    state->form().prompt().KeyTyped();
    testing::TypeWholeContact(*state, call);
    state->LogQso();
    if (state->form().prompt().message() &&
        state->form().prompt().message()->text.starts_with("UDP:")) {
      ++told;
    }
  }
  EXPECT_EQ(state->book().log().rows().size(), 3u);
  EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace tavro
