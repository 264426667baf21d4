// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_UI_FLAT_CONTROLS_H_
#define TAVRO_UI_FLAT_CONTROLS_H_

#include <QComboBox>
#include <QPushButton>

#include "ui/entry_edit.h"
#include "ui/look.h"

namespace tavro {

// The flat look of the main window's controls: the window's silver while a
// control is idle, white while it has the focus, so the operator sees at a
// glance where the next keystroke goes.
inline const QColor kFocusColour = Qt::white;

// A flat single-line entry field.
class FlatField : public EntryEdit {
  Q_OBJECT

 public:
  explicit FlatField(QWidget* parent = nullptr);

  void SetTextColour(const QColor& colour);
  QColor TextColour() const;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

// A flat drop-down list; when editable, its text is a FlatField, so its
// maximum length limits typing only. Arrows and typing change its value;
// Enter, or a pick in the opened list, confirms the value.
class FlatList : public QComboBox {
  Q_OBJECT

 public:
  enum class Style { kDropDownList, kEditable };
  FlatList(Style style, QWidget* parent = nullptr);

  // The field of an editable list, nullptr otherwise.
  FlatField* field() const { return edit_; }

  void hidePopup() override;

 signals:
  void Confirmed();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SetBackground(const QColor& colour);

  FlatField* edit_ = nullptr;
  // Between the opened list closing and the pick it closed for.
  bool closing_popup_ = false;
};

// A flat push button.
class FlatButton : public QPushButton {
  Q_OBJECT

 public:
  explicit FlatButton(const QString& text, QWidget* parent = nullptr);
};

}  // namespace tavro

#endif  // TAVRO_UI_FLAT_CONTROLS_H_
