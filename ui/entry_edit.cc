// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/entry_edit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <optional>

namespace tavro {
namespace {

constexpr QChar kEnter = u'\r';
constexpr QChar kBackspace = u'\b';

// The character a key press types, if any: Enter and Backspace, or a
// printable character not combined with Ctrl (those are commands). Ctrl
// with Alt is AltGr on Windows, which types letters.
std::optional<QChar> TypedCharacter(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kEnter;
    case Qt::Key_Backspace:
      return kBackspace;
    default:
      break;
  }
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) {
    return std::nullopt;
  }
  const QString text = event.text();
  if (text.size() != 1 || !text.front().isPrint()) return std::nullopt;
  return text.front();
}

}  // namespace

EntryEdit::EntryEdit(QWidget* parent) : QLineEdit(parent) {
  // A drop would bypass both the length limit and the letter case.
  setAcceptDrops(false);
}

void EntryEdit::FocusAndSelect() {
  const bool entering = window()->focusWidget() != this;
  setFocus(Qt::OtherFocusReason);
  if (entering) selectAll();
}

void EntryEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Entering the field by the keyboard or by the program selects its text;
  // a click places the cursor, and a window coming back keeps the selection.
  if (event->reason() == Qt::OtherFocusReason) selectAll();
}

bool EntryEdit::Filter(QChar typed) { return !key_press_ || key_press_(typed); }

void EntryEdit::InsertTyped(QString text) {
  if (letter_case_ == LetterCase::kUpper) text = text.toUpper();
  if (max_typed_length_ > 0) {
    const qsizetype kept = this->text().size() - selectedText().size();
    text.truncate(std::max<qsizetype>(0, max_typed_length_ - kept));
  }
  if (!text.isEmpty() || hasSelectedText()) insert(text);
}

void EntryEdit::PasteTyped() {
  QString text = QApplication::clipboard()->text();
  text.truncate(text.indexOf(u'\n') < 0 ? text.size() : text.indexOf(u'\n'));
  text.remove(u'\r');
  if (!text.isEmpty()) InsertTyped(text);
}

void EntryEdit::keyPressEvent(QKeyEvent* event) {
  if (const auto typed = TypedCharacter(*event)) {
    if (!Filter(*typed)) {
      event->accept();
      return;
    }
    if (*typed != kEnter && *typed != kBackspace) {
      InsertTyped(QString(*typed));
      event->accept();
      return;
    }
  } else if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
    PasteTyped();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void EntryEdit::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  if (key_up_ && !event->isAutoRepeat()) key_up_();
}

void EntryEdit::inputMethodEvent(QInputMethodEvent* event) {
  // Letters composed by an input method arrive here, not as key presses.
  if (event->preeditString().isEmpty() && event->replacementLength() == 0 &&
      !event->commitString().isEmpty()) {
    for (const QChar typed : event->commitString()) {
      if (Filter(typed)) InsertTyped(QString(typed));
    }
    event->accept();
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

void EntryEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (QAction* action : menu->actions()) {
    if (action->objectName() == QLatin1String("edit-paste")) {
      action->disconnect();
      connect(action, &QAction::triggered, this, &EntryEdit::PasteTyped);
    }
  }
  menu->popup(event->globalPos());
}

}  // namespace tavro
