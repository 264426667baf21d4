// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/date_picker.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace tavro {

DatePicker::DatePicker(QDate date, QWidget* parent) : QDateEdit(date, parent) {
  setCalendarPopup(true);
  setKeyboardTracking(false);
  // The calendar's window announces a day picked, by click or Enter. The
  // picker connected first, so the day is its date and the calendar closed
  // by the time this follows.
  connect(calendarWidget()->window(), SIGNAL(activated(QDate)), this,
          SIGNAL(Confirmed()));
}

void DatePicker::OpenCalendar() {
  // Qt opens the calendar only for a press on the arrow; the press is made
  // there, found as the picker finds it.
  QStyleOptionComboBox option;
  option.initFrom(this);
  option.editable = true;
  option.subControls = QStyle::SC_All;
  const QPoint arrow = style()
                           ->subControlRect(QStyle::CC_ComboBox, &option,
                                            QStyle::SC_ComboBoxArrow, this)
                           .center();
  QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(this, &press);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
  const bool alt_down = event->key() == Qt::Key_Down &&
                        event->modifiers().testFlag(Qt::AltModifier);
  if (event->key() == Qt::Key_F4 || alt_down) {
    OpenCalendar();
    event->accept();
    return;
  }
  QDateEdit::keyPressEvent(event);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // The typed digits are the date now.
    event->accept();
    emit Confirmed();
  }
}

}  // namespace tavro
