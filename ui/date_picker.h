// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_UI_DATE_PICKER_H_
#define TAVRO_UI_DATE_PICKER_H_

#include <QDateEdit>

namespace tavro {

// A date field with a drop-down calendar that the keyboard opens too: F4
// or Alt+Down, the keys that open a drop-down list. Its date changes only
// to a whole date: digits typed count once Enter is pressed or the field is
// left, not one at a time. Enter, or a day picked in the calendar, confirms
// the date.
class DatePicker : public QDateEdit {
  Q_OBJECT

 public:
  DatePicker(QDate date, QWidget* parent = nullptr);

  void OpenCalendar();

 signals:
  void Confirmed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tavro

#endif  // TAVRO_UI_DATE_PICKER_H_
