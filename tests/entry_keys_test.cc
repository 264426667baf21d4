// SPDX-License-Identifier: GPL-3.0-or-later
// The table of field by key: which characters each entry field takes,
// what it tells the operator of one it refuses, and where Enter sends the
// cursor or whether it logs the contact.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lifecycle/main_window_state.h"
#include "tests/state_fixture.h"
#include "tests/test_folder.h"

namespace tavro {
namespace {

using testing::TestFolder;
using testing::WriteBytes;

constexpr const char* kDigitsOnly = "Permis numai numeric !";
constexpr const char* kLettersAndDigits = "Permis numai litere si cifre !";

struct KeyCase {
  EntryField field;
  char key;
  KeyVerdict verdict;
  // The status bar's refusal, for a key dropped.
  const char* refusal = nullptr;
  // Where Enter sends the cursor, if anywhere.
  std::optional<Focus> focus = std::nullopt;
};

// Each key typed on its own, with no message or cursor move left from the
// one before.
void CheckKeys(MainWindowState& state, const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    SCOPED_TRACE("field " + std::to_string(int(c.field)) + ", key " +
                 std::to_string(int(c.key)));
    state.form().prompt().KeyTyped();
    state.form().prompt().TakeFocusRequest();
    EXPECT_EQ(state.form().FilterKey(c.field, c.key), c.verdict);
    if (c.refusal) {
      ASSERT_TRUE(state.form().prompt().message());
      EXPECT_EQ(state.form().prompt().message()->text, c.refusal);
      EXPECT_EQ(state.form().prompt().message()->kind,
                StatusMessage::Kind::kRefusal);
    } else {
      EXPECT_FALSE(state.form().prompt().message());
    }
    EXPECT_EQ(state.form().prompt().TakeFocusRequest(), c.focus);
  }
}

TEST(EntryKeysTest, EachFieldTakesItsCharactersAndMovesOnWithEnter) {
  using F = EntryField;
  using V = KeyVerdict;
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", testing::kStationSettings);
  auto state = testing::StartProgram(folder);
  state->form().contact().fields.call = "YO8QZX";
  const char kLetterOfTheCodePage = '\xC3';  // A with breve
  CheckKeys(
      *state,
      {
          {F::kCall, 'y', V::kPass},
          {F::kCall, '/', V::kPass},
          {F::kCall, ' ', V::kPass},
          {F::kCall, '\r', V::kDiscard, nullptr, Focus::kMinute},
          {F::kHour, '7', V::kPass},
          {F::kHour, ' ', V::kPass},
          {F::kHour, '\b', V::kPass},
          {F::kHour, 'a', V::kDiscard, kDigitsOnly},
          {F::kHour, ':', V::kDiscard, kDigitsOnly},
          {F::kHour, '\r', V::kDiscard, nullptr, Focus::kMinute},
          {F::kMinute, '5', V::kPass},
          {F::kMinute, '\b', V::kPass},
          {F::kMinute, ' ', V::kDiscard, kDigitsOnly},
          {F::kMinute, 'x', V::kDiscard, kDigitsOnly},
          {F::kMinute, '\r', V::kDiscard, nullptr, Focus::kCodeReceived},
          {F::kRstReceived, '5', V::kPass},
          {F::kRstReceived, 'N', V::kPass},
          {F::kRstReceived, '\r', V::kDiscard, nullptr, Focus::kCodeReceived},
          {F::kCodeReceived, '0', V::kPass},
          {F::kCodeReceived, 'z', V::kPass},
          {F::kCodeReceived, kLetterOfTheCodePage, V::kPass},
          {F::kCodeReceived, '\b', V::kPass},
          {F::kCodeReceived, ' ', V::kDiscard, kLettersAndDigits},
          {F::kCodeReceived, '-', V::kDiscard, kLettersAndDigits},
          {F::kCodeReceived, '\r', V::kDiscard, nullptr,
           Focus::kCountyReceived},
          {F::kCountyReceived, 'B', V::kPass},
          {F::kCountyReceived, '/', V::kDiscard, kLettersAndDigits},
          {F::kCountyReceived, '\r', V::kLogContact},
          {F::kCorrespondent, '8', V::kPass},
          {F::kCorrespondent, '\r', V::kLogContact},
          {F::kCodeSent, 'A', V::kPass},
          {F::kCodeSent, '.', V::kDiscard, kLettersAndDigits},
          {F::kCodeSent, '\r', V::kDiscard, nullptr, Focus::kCall},
      });
  // The filters decide; only the caller logs.
  EXPECT_TRUE(state->book().log().rows().empty());
}

// Enter completes a call typed without its prefix, from two characters on;
// a shorter call keeps the cursor where it is.
TEST(EntryKeysTest, EnterCompletesTheCallAndTheCorrespondent) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", testing::kStationSettings);
  auto state = testing::StartProgram(folder);
  EntryFields& fields = state->form().contact().fields;
  const struct {
    EntryField field;
    const char* typed;
    const char* completed;
    std::optional<Focus> focus;
  } cases[] = {
      {EntryField::kCall, "8QZX", "YO8QZX", Focus::kMinute},
      {EntryField::kCall, "8", "8", std::nullopt},
      {EntryField::kCall, "LZ1AA", "LZ1AA", Focus::kMinute},
      {EntryField::kCorrespondent, "8BBB", "YO8BBB", std::nullopt},
      {EntryField::kCorrespondent, "DL1AA", "DL1AA", std::nullopt},
  };
  for (const auto& c : cases) {
    std::string& text =
        c.field == EntryField::kCall ? fields.call : fields.correspondent;
    text = c.typed;
    state->form().prompt().TakeFocusRequest();
    state->form().FilterKey(c.field, '\r');
    EXPECT_EQ(text, c.completed) << c.typed;
    EXPECT_EQ(state->form().prompt().TakeFocusRequest(), c.focus) << c.typed;
  }
}

// A listener types the correspondent last: Enter in County received goes
// on to it while it is empty, and logs once it is there.
TEST(EntryKeysTest, ListenersCountyEnterAsksForTheCorrespondent) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini",
             "[Setari]\r\nIndicativ=YO8-R-123\r\nJud=NT\r\n"
             "Categoria=SINGLE-OP SWL\r\nFrecventa=3500\r\n");
  auto state = testing::StartProgram(folder);
  ASSERT_TRUE(state->book().contest().listener());
  for (const char* correspondent : {"", "  "}) {
    state->form().contact().fields.correspondent = correspondent;
    CheckKeys(*state, {{EntryField::kCountyReceived, '\r', KeyVerdict::kDiscard,
                        nullptr, Focus::kCorrespondent}});
  }
  state->form().contact().fields.correspondent = "YO8BBB";
  CheckKeys(*state,
            {{EntryField::kCountyReceived, '\r', KeyVerdict::kLogContact}});
}

}  // namespace
}  // namespace tavro
