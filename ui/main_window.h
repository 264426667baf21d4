#ifndef TAVRO_UI_MAIN_WINDOW_H_
#define TAVRO_UI_MAIN_WINDOW_H_

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <string>

#include "lifecycle/main_window_state.h"
#include "platform/clock.h"
#include "ui/operator_prompts.h"

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QStatusBar;

namespace tavro {

class TFlatButton;
class TFlatComboBox;
class TFlatEdit;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm7;

// TForm6, the main window. It owns the state of the running program and
// the dialogs, and stays thin: each event copies the widgets' texts into
// the state, runs the state's handler of the same name, catches its
// failure, and shows what the state then holds.
class TForm6 : public QMainWindow {
  Q_OBJECT

 public:
  TForm6(std::string executable_path, Clock clock, OperatorPrompts prompts);
  ~TForm6() override;

  // The start-up sequence, each of its failures shown in a message box;
  // then the dialogs are created, hidden, in their order. False, having
  // written nothing, when another copy runs from the same folder: the
  // program must then end.
  bool Create();
  // The first showing: the station data dialog modally, then this window.
  void FormShow();

  MainWindowState& state() { return state_; }

  // The controls, named as in the window's layout.
  QPlainTextEdit* FLATMEMO1;     // log pane, the working log
  TFlatEdit* FlatEdit1;          // Call
  TFlatEdit* FlatEdit2;          // Hour
  TFlatEdit* FlatEdit3;          // Minute
  TFlatEdit* FlatEdit4;          // RST sent
  TFlatEdit* FlatEdit5;          // Code sent
  TFlatEdit* FlatEdit9;          // County sent
  TFlatEdit* FlatEdit6;          // RST received
  TFlatEdit* FlatEdit7;          // Code received
  TFlatEdit* FlatEdit10;         // County received
  TFlatComboBox* FlatComboBox4;  // QRG list
  TFlatComboBox* FlatComboBox5;  // control type list
  TFlatComboBox* FlatComboBox7;  // mode list
  QCheckBox* ajud;               // "Auto - Jud"
  QDateEdit* dat;                // date picker
  TFlatButton* FlatButton1;      // "Logare"
  QLabel* Label6;                // callbook information
  QLabel* Label8;                // previous contact
  QStatusBar* StatusBar1;
  QLabel* status_text;  // the status line's one text

  // Menu "Program" and menu "Help".
  QAction* ContinuaLogInceput1;  // "Log Nou"
  QAction* ContinuaLog1;         // "Incarca Log"
  QAction* Actualizare1;         // "Actualizare Log"
  QAction* SalvareCabrillo1;     // "Salvare Cabrillo"
  QAction* SalvareADIF2;         // "Salvare ADIF"
  QAction* SalvareADIF1;         // "Configurare"
  QAction* Help2;                // "Help"
  QAction* Info1;                // "Info"

  // The dialogs, created by Create().
  TForm4* Form4 = nullptr;  // station data
  TForm1* Form1 = nullptr;  // warning before a new log
  TForm2* Form2 = nullptr;  // warning before loading a log
  TForm3* Form3 = nullptr;  // Help
  TForm7* Form7 = nullptr;  // Info

 protected:
  void closeEvent(QCloseEvent* event) override;
  // F12 from whatever control has the focus.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildMenu();
  void ConnectHandlers();

  // One event: the widgets' texts into the state, the handler, its failure
  // caught, the state shown, then the failure's message box. False when
  // the handler failed.
  bool Run(const std::function<void()>& handler, QWidget* message_parent);
  bool Run(const std::function<void()>& handler) { return Run(handler, this); }
  // A key filter of the state on a typed character; whether it passes.
  bool KeyPress(KeyVerdict (MainWindowState::*handler)(char), QChar typed);
  // One of the program's own windows, shown modally; the main window is
  // active again once it closes.
  void ShowOwnWindow(const std::function<void()>& show);

  void CopyFieldsToState();
  void ShowState();
  void ShowFields();
  void ShowRows();
  void MoveFocus(Focus focus);

  void FormActivate();
  void FLATMEMO1Change();
  void ContinuaLogInceput1Click();
  void ContinuaLog1Click();
  void SalvareADIF1Click();

  MainWindowState state_;
  OperatorPrompts prompts_;
  // What the log pane shows: the rows up to this count, as of this
  // revision of the state's rows.
  std::uint64_t shown_revision_ = 0;
  std::size_t shown_row_count_ = 0;
};

}  // namespace tavro

#endif  // TAVRO_UI_MAIN_WINDOW_H_
