// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_UI_DATE_PICKER_H_
#define TAVRO_UI_DATE_PICKER_H_

#include <QDateEdit>

namespace tavro {

// A date field with a drop-down calendar that the keyboard opens too: F4
// or Alt+Down, the keys that open a drop-down list.
class DatePicker : public QDateEdit {
  Q_OBJECT

 public:
  DatePicker(QDate date, QWidget* parent = nullptr);

  void OpenCalendar();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tavro

#endif  // TAVRO_UI_DATE_PICKER_H_
