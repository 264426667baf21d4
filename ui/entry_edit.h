// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_UI_ENTRY_EDIT_H_
#define TAVRO_UI_ENTRY_EDIT_H_

#include <QLineEdit>
#include <functional>

namespace tavro {

// A single-line field that behaves like the edit fields operators know:
//  - a maximum length that limits what is typed or pasted, never what the
//    program sets (QLineEdit::setMaxLength would cut both);
//  - letters turned to capitals as they are typed, in upper-case fields;
//  - a key filter that sees each typed character (Enter as '\r' and
//    Backspace as '\b' included) before it reaches the field, while moving
//    and deleting keys work as usual;
//  - a hook on every key release.
class EntryEdit : public QLineEdit {
  Q_OBJECT

 public:
  enum class LetterCase { kAsTyped, kUpper };
  // Returns whether the character goes on into the field.
  using KeyPressHandler = std::function<bool(QChar typed)>;

  explicit EntryEdit(QWidget* parent = nullptr);

  void SetMaxTypedLength(int length) { max_typed_length_ = length; }  // 0: none
  void SetLetterCase(LetterCase letter_case) { letter_case_ = letter_case; }
  void SetKeyPressHandler(KeyPressHandler handler) {
    key_press_ = std::move(handler);
  }
  void SetKeyUpHandler(std::function<void()> handler) {
    key_up_ = std::move(handler);
  }

  // Moves the focus here for the program. The whole text is selected when
  // the focus comes from another control, as on any entry into a field
  // other than by the mouse, so that typing replaces it; this holds even
  // while the window is not yet active again.
  void FocusAndSelect();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // One typed character through the key filter; false when it was dropped.
  bool Filter(QChar typed);
  // Inserts typed or pasted text in place of the selection, in the field's
  // letter case and cut to the room the maximum length leaves.
  void InsertTyped(QString text);
  void PasteTyped();

  int max_typed_length_ = 0;
  LetterCase letter_case_ = LetterCase::kAsTyped;
  KeyPressHandler key_press_;
  std::function<void()> key_up_;
};

}  // namespace tavro

#endif  // TAVRO_UI_ENTRY_EDIT_H_
