#include "ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "ui/cp1250.h"
#include "ui/flat_controls.h"
#include "ui/help_windows.h"
#include "ui/station_dialog.h"
#include "ui/warning_dialogs.h"

namespace tavro {
namespace {

constexpr int kClientWidth = 781;
constexpr int kClientHeight = 417;

QLabel* Caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  SetBold(label);
  SetColour(label, QPalette::WindowText, kBlue);
  return label;
}

QGroupBox* Group(const QString& title, QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  SetBold(group);
  SetColour(group, QPalette::WindowText, kTeal);
  return group;
}

TFlatEdit* Field(const char* name, const QString& text, int max_typed_length,
                 EntryEdit::LetterCase letter_case, int width,
                 QWidget* parent) {
  auto* edit = new TFlatEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setText(text);
  edit->SetMaxTypedLength(max_typed_length);
  edit->SetLetterCase(letter_case);
  edit->setFixedWidth(width);
  return edit;
}

// A label whose text comes from data, never read as markup.
QLabel* DataLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setTextFormat(Qt::PlainText);
  return label;
}

// The short date format of the system, with the year written in full.
QString DateFormat() {
  QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
  if (!format.contains(QLatin1String("yyyy"))) {
    format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  }
  return format;
}

void SetTextIfChanged(QLineEdit* edit, const std::string& bytes) {
  const QString text = FromCodePage(bytes);
  if (edit->text() != text) edit->setText(text);
}

// An editable list's text; a text that is one of the items also selects
// it, so the arrow keys move on from there.
void SetListTextIfChanged(QComboBox* list, const std::string& bytes) {
  const QString text = FromCodePage(bytes);
  if (list->currentText() == text) return;
  const int item =
      list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (item >= 0) {
    list->setCurrentIndex(item);
  } else {
    list->setEditText(text);
  }
}

// Whether the pane is empty or its text ends in a line end: the next row
// then goes on the pane's last, empty line.
bool EndsWithLineEnd(const QTextDocument& document) {
  // The document's last character is the end of its last line, always there.
  const int last = document.characterCount() - 2;
  if (last < 0) return true;
  const QChar character = document.characterAt(last);
  return character == QChar::ParagraphSeparator ||
         character == QChar::LineSeparator;
}

// The pane's raw text as rows: a line end after the last row adds none. The
// raw text keeps a no-break space (byte 0xA0), which the plain text would
// turn into a space.
std::vector<std::string> PaneRows(QString text) {
  std::vector<std::string> rows;
  if (text.isEmpty()) return rows;
  text.replace(QChar::ParagraphSeparator, u'\n')
      .replace(QChar::LineSeparator, u'\n');
  QStringList lines = text.split(u'\n');
  if (lines.back().isEmpty()) lines.removeLast();
  rows.reserve(std::size_t(lines.size()));
  for (const QString& line : lines) rows.push_back(ToCodePage(line));
  return rows;
}

}  // namespace

TForm6::TForm6(std::string executable_path, Clock clock,
               OperatorPrompts prompts)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint |
                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(std::move(executable_path), std::move(clock)),
      prompts_(std::move(prompts)) {
  setObjectName(QStringLiteral("TForm6"));
  SetColour(this, QPalette::Window, kSilver);
  BuildControls();
  BuildMenu();
  setFixedSize(kClientWidth, menuBar()->sizeHint().height() + kClientHeight);
  move(screen()->availableGeometry().center() - rect().center());
}

TForm6::~TForm6() = default;

void TForm6::BuildControls() {
  using Case = EntryEdit::LetterCase;
  auto* client = new QWidget(this);
  setCentralWidget(client);
  auto* rows = new QVBoxLayout(client);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);

  FLATMEMO1 = new QPlainTextEdit(client);
  FLATMEMO1->setObjectName(QStringLiteral("FLATMEMO1"));
  FLATMEMO1->setFixedHeight(129);
  FLATMEMO1->setFont(FixedPitchFont(16));
  FLATMEMO1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  FLATMEMO1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FLATMEMO1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FLATMEMO1->setTabChangesFocus(true);
  FLATMEMO1->setFocusPolicy(Qt::ClickFocus);
  SetColour(FLATMEMO1, QPalette::Text, Qt::black);
  rows->addWidget(FLATMEMO1);

  auto* groups = new QHBoxLayout;
  groups->setContentsMargins(4, 0, 4, 0);
  rows->addLayout(groups, 1);

  // Settings group.
  QGroupBox* set = Group(QStringLiteral(" Set: "), client);
  auto* set_grid = new QGridLayout(set);
  dat = new QDateEdit(QDate(2023, 7, 31), set);
  dat->setObjectName(QStringLiteral("dat"));
  dat->setDisplayFormat(DateFormat());
  dat->setCalendarPopup(true);
  FlatComboBox4 = new TFlatComboBox(TFlatComboBox::Style::kEditable, set);
  FlatComboBox4->setObjectName(QStringLiteral("FlatComboBox4"));
  FlatComboBox4->addItems(
      {QStringLiteral("1800"), QStringLiteral("3500"), QStringLiteral("7000")});
  FlatComboBox4->setCurrentIndex(1);  // "3500"
  FlatComboBox4->flat_edit()->SetMaxTypedLength(5);
  FlatComboBox5 = new TFlatComboBox(TFlatComboBox::Style::kDropDownList, set);
  FlatComboBox5->setObjectName(QStringLiteral("FlatComboBox5"));
  FlatComboBox5->addItems({QStringLiteral("Fix"), QStringLiteral("Serial"),
                           QStringLiteral("Stafeta")});
  FlatComboBox7 = new TFlatComboBox(TFlatComboBox::Style::kEditable, set);
  FlatComboBox7->setObjectName(QStringLiteral("FlatComboBox7"));
  FlatComboBox7->addItems({QStringLiteral("CW"), QStringLiteral("PH")});
  FlatComboBox7->setCurrentIndex(1);  // "PH"
  ajud = new QCheckBox(QStringLiteral("Auto - Jud"), set);
  ajud->setObjectName(QStringLiteral("ajud"));
  ajud->setChecked(true);
  SetBold(ajud);
  SetColour(ajud, QPalette::WindowText, kBlue);
  set_grid->addWidget(Caption(QStringLiteral("Data:"), set), 0, 0);
  set_grid->addWidget(dat, 0, 1);
  set_grid->addWidget(Caption(QStringLiteral("QRG:"), set), 1, 0);
  set_grid->addWidget(FlatComboBox4, 1, 1);
  set_grid->addWidget(Caption(QStringLiteral("Tip Control:"), set), 2, 0);
  set_grid->addWidget(FlatComboBox5, 2, 1);
  set_grid->addWidget(Caption(QStringLiteral("Mod:"), set), 3, 0);
  set_grid->addWidget(FlatComboBox7, 3, 1);
  set_grid->addWidget(ajud, 4, 0, 1, 2);
  groups->addWidget(set);

  // QSO group.
  QGroupBox* qso = Group(QStringLiteral(" QSO: "), client);
  auto* qso_grid = new QGridLayout(qso);
  FlatEdit1 = Field("FlatEdit1", QString(), 9, Case::kUpper, 130, qso);
  FlatEdit2 =
      Field("FlatEdit2", QStringLiteral("14"), 2, Case::kAsTyped, 40, qso);
  FlatEdit3 =
      Field("FlatEdit3", QStringLiteral("00"), 2, Case::kAsTyped, 40, qso);
  auto* f12 = new QLabel(QStringLiteral("F-12"), qso);
  SetBold(f12);
  SetColour(f12, QPalette::WindowText, Qt::red);
  auto* call_row = new QHBoxLayout;
  call_row->addWidget(Caption(QStringLiteral("Call:"), qso));
  call_row->addWidget(FlatEdit1);
  call_row->addStretch(1);
  call_row->addWidget(f12, 0, Qt::AlignTop);
  qso_grid->addLayout(call_row, 0, 0, 1, 2);
  auto* time_row = new QHBoxLayout;
  time_row->addWidget(Caption(QStringLiteral("Ora:"), qso));
  time_row->addWidget(FlatEdit2);
  time_row->addSpacing(12);
  time_row->addWidget(Caption(QStringLiteral("Min:"), qso));
  time_row->addWidget(FlatEdit3);
  time_row->addStretch(1);
  qso_grid->addLayout(time_row, 1, 0, 1, 2);

  auto exchange_group = [&](const QString& title, TFlatEdit* rst,
                            TFlatEdit* code, TFlatEdit* county) {
    QGroupBox* group = Group(title, qso);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(1);
    int column = 0;
    for (auto [caption, field] : {std::pair{QStringLiteral("RST"), rst},
                                  std::pair{QStringLiteral("Cod"), code},
                                  std::pair{QStringLiteral("Jud"), county}}) {
      field->setParent(group);
      grid->addWidget(Caption(caption, group), 0, column);
      grid->addWidget(field, 1, column);
      ++column;
    }
    return group;
  };
  FlatEdit4 =
      Field("FlatEdit4", QStringLiteral("59"), 3, Case::kAsTyped, 48, qso);
  FlatEdit5 =
      Field("FlatEdit5", QStringLiteral("001"), 4, Case::kUpper, 64, qso);
  FlatEdit9 = Field("FlatEdit9", QString(), 0, Case::kUpper, 48, qso);
  FlatEdit6 =
      Field("FlatEdit6", QStringLiteral("59"), 3, Case::kAsTyped, 48, qso);
  FlatEdit7 = Field("FlatEdit7", QString(), 4, Case::kUpper, 64, qso);
  FlatEdit10 = Field("FlatEdit10", QString(), 0, Case::kUpper, 48, qso);
  qso_grid->addWidget(exchange_group(QStringLiteral(" Transmis: "), FlatEdit4,
                                     FlatEdit5, FlatEdit9),
                      2, 0);
  qso_grid->addWidget(exchange_group(QStringLiteral(" Receptionat: "),
                                     FlatEdit6, FlatEdit7, FlatEdit10),
                      2, 1);

  Label6 = DataLabel("Label6", qso);
  Label6->setFont(PixelFont(font().family(), 16));
  SetColour(Label6, QPalette::WindowText, Qt::black);
  FlatButton1 = new TFlatButton(QStringLiteral("Logare"), qso);
  FlatButton1->setObjectName(QStringLiteral("FlatButton1"));
  FlatButton1->setFocusPolicy(Qt::NoFocus);
  qso_grid->addWidget(Label6, 3, 0);
  qso_grid->addWidget(FlatButton1, 3, 1, Qt::AlignRight);
  groups->addWidget(qso, 1);

  Label8 = DataLabel("Label8", client);
  Label8->setFont(FixedPitchFont(16));
  Label8->setAutoFillBackground(true);
  SetColour(Label8, QPalette::Window, palette().color(QPalette::Button));
  SetColour(Label8, QPalette::WindowText, kMaroon);
  rows->addWidget(Label8);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  status_text = DataLabel("StatusText", StatusBar1);
  StatusBar1->addWidget(status_text, 1);
  setStatusBar(StatusBar1);

  // Only the fields of the contact's flow are reached by Tab.
  for (QWidget* idle : std::initializer_list<QWidget*>{
           FlatEdit4, FlatEdit5, FlatEdit9, FlatEdit6, FlatComboBox4,
           FlatComboBox5, FlatComboBox7, ajud}) {
    idle->setFocusPolicy(Qt::ClickFocus);
  }
  QWidget* const tab_order[] = {FlatEdit1, FlatEdit7, FlatEdit10,
                                FlatEdit2, FlatEdit3, dat};
  for (std::size_t i = 1; i < std::size(tab_order); ++i) {
    setTabOrder(tab_order[i - 1], tab_order[i]);
  }
}

void TForm6::BuildMenu() {
  QMenu* program = menuBar()->addMenu(QStringLiteral("&Program"));
  ContinuaLogInceput1 = program->addAction(QStringLiteral("Log Nou"));
  ContinuaLog1 = program->addAction(QStringLiteral("Incarca Log"));
  Actualizare1 = program->addAction(QStringLiteral("Actualizare Log"));
  SalvareCabrillo1 = program->addAction(QStringLiteral("Salvare Cabrillo"));
  SalvareADIF2 = program->addAction(QStringLiteral("Salvare ADIF"));
  SalvareADIF1 = program->addAction(QStringLiteral("Configurare"));
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  Help2 = help->addAction(QStringLiteral("Help"));
  Info1 = help->addAction(QStringLiteral("Info"));
  program->setObjectName(QStringLiteral("Program1"));
  help->setObjectName(QStringLiteral("Help1"));
  ContinuaLogInceput1->setObjectName(QStringLiteral("ContinuaLogInceput1"));
  ContinuaLog1->setObjectName(QStringLiteral("ContinuaLog1"));
  Actualizare1->setObjectName(QStringLiteral("Actualizare1"));
  SalvareCabrillo1->setObjectName(QStringLiteral("SalvareCabrillo1"));
  SalvareADIF2->setObjectName(QStringLiteral("SalvareADIF2"));
  SalvareADIF1->setObjectName(QStringLiteral("SalvareADIF1"));
  Help2->setObjectName(QStringLiteral("Help2"));
  Info1->setObjectName(QStringLiteral("Info1"));
}

bool TForm6::Create() {
  std::vector<std::string> failures;
  try {
    failures = state_.FormCreate();
  } catch (const AlreadyRunningError& error) {
    prompts_.show_error(nullptr, QString::fromLocal8Bit(error.what()));
    return false;
  }
  // The start-up values are shown without running any change steps.
  ShowState();
  for (const std::string& failure : failures) {
    prompts_.show_error(nullptr, QString::fromLocal8Bit(failure));
  }

  Form4 = new TForm4(state_, this);
  const HandlerRunner run = [this](QWidget* parent,
                                   const std::function<void()>& handler) {
    return Run(handler, parent);
  };
  Form1 = new TForm1(state_, prompts_, run, this);
  Form2 = new TForm2(state_, prompts_, run, this);
  Form3 = new TForm3(this);
  Form7 = new TForm7(this);
  ConnectHandlers();
  qApp->installEventFilter(this);
  return true;
}

void TForm6::ConnectHandlers() {
  // Only the operator's own changes reach the state: textEdited and
  // activated are not emitted when the program sets a value.
  FlatEdit1->SetKeyPressHandler([this](QChar typed) {
    return KeyPress(&MainWindowState::FlatEdit1KeyPress, typed);
  });
  FlatEdit1->SetKeyUpHandler(
      [this] { Run([this] { state_.FlatEdit1KeyUp(); }); });
  connect(FlatEdit1, &QLineEdit::textEdited, this,
          [this] { Run([this] { state_.FlatEdit1Change(); }); });
  FlatEdit2->SetKeyPressHandler([this](QChar typed) {
    return KeyPress(&MainWindowState::FlatEdit2KeyPress, typed);
  });
  FlatEdit3->SetKeyPressHandler([this](QChar typed) {
    return KeyPress(&MainWindowState::FlatEdit3KeyPress, typed);
  });
  FlatEdit6->SetKeyPressHandler([this](QChar typed) {
    return KeyPress(&MainWindowState::FlatEdit6KeyPress, typed);
  });
  FlatEdit7->SetKeyPressHandler([this](QChar typed) {
    return KeyPress(&MainWindowState::FlatEdit7KeyPress, typed);
  });
  FlatEdit10->SetKeyPressHandler([this](QChar typed) {
    return KeyPress(&MainWindowState::FlatEdit10KeyPress, typed);
  });
  connect(FlatEdit5, &QLineEdit::textEdited, this,
          [this] { Run([this] { state_.FlatEdit5Change(); }); });

  auto on_list_change = [this](TFlatComboBox* list,
                               void (MainWindowState::*handler)()) {
    auto run = [this, handler] {
      Run([this, handler] { (state_.*handler)(); });
    };
    connect(list, &QComboBox::activated, this, run);
    if (list->flat_edit()) {
      connect(list->flat_edit(), &QLineEdit::textEdited, this, run);
    }
  };
  on_list_change(FlatComboBox4, &MainWindowState::FlatComboBox4Change);
  on_list_change(FlatComboBox5, &MainWindowState::FlatComboBox5Change);
  on_list_change(FlatComboBox7, &MainWindowState::FlatComboBox7Change);
  connect(dat, &QDateEdit::dateChanged, this, [this](QDate date) {
    Run([&] { state_.datChange(date.year(), date.month(), date.day()); });
  });
  connect(FlatButton1, &QPushButton::clicked, this,
          [this] { Run([this] { state_.FlatButton1Click(); }); });
  connect(FLATMEMO1, &QPlainTextEdit::textChanged, this,
          &TForm6::FLATMEMO1Change);

  connect(ContinuaLogInceput1, &QAction::triggered, this,
          &TForm6::ContinuaLogInceput1Click);
  connect(ContinuaLog1, &QAction::triggered, this, &TForm6::ContinuaLog1Click);
  connect(Actualizare1, &QAction::triggered, this,
          [this] { Run([this] { state_.Actualizare1Click(); }); });
  connect(SalvareCabrillo1, &QAction::triggered, this, [this] {
    Run([this] {
      state_.SalvareCabrillo1Click(
          CabrilloSaveQuestion(prompts_, this, state_.program_directory()));
    });
  });
  connect(SalvareADIF2, &QAction::triggered, this,
          [this] { Run([this] { state_.SalvareADIF2Click(); }); });
  connect(SalvareADIF1, &QAction::triggered, this, &TForm6::SalvareADIF1Click);
  connect(Help2, &QAction::triggered, this,
          [this] { ShowOwnWindow([this] { Form3->exec(); }); });
  connect(Info1, &QAction::triggered, this,
          [this] { ShowOwnWindow([this] { Form7->exec(); }); });
}

void TForm6::FormShow() {
  Form4->ShowModal();
  state_.FormShowDialogClosed();
  show();
  FormActivate();
}

void TForm6::FormActivate() {
  // Not every window system hands the activation back to the main window
  // when a window shown over it closes; the operator's next key must land
  // here all the same.
  activateWindow();
  state_.FormActivate();
  ShowState();
}

void TForm6::ShowOwnWindow(const std::function<void()>& show) {
  CopyFieldsToState();
  show();
  FormActivate();
}

bool TForm6::Run(const std::function<void()>& handler,
                 QWidget* message_parent) {
  CopyFieldsToState();
  const std::optional<QString> failure = CatchFailure(handler);
  // What was done before a failure stays done, and shows.
  ShowState();
  if (failure) prompts_.show_error(message_parent, *failure);
  return !failure;
}

bool TForm6::KeyPress(KeyVerdict (MainWindowState::*handler)(char),
                      QChar typed) {
  KeyVerdict verdict = KeyVerdict::kDiscard;
  Run([&] { verdict = (state_.*handler)(ToCodePage(typed)); });
  if (verdict == KeyVerdict::kDiscardWithMessage) {
    ShowOwnWindow([this] {
      prompts_.show_message(this, QStringLiteral("Permis numai numeric !"));
    });
  }
  return verdict == KeyVerdict::kPass;
}

void TForm6::CopyFieldsToState() {
  EntryFields& fields = state_.fields();
  fields.call = ToCodePage(FlatEdit1->text());
  fields.hour = ToCodePage(FlatEdit2->text());
  fields.minute = ToCodePage(FlatEdit3->text());
  fields.rst_sent = ToCodePage(FlatEdit4->text());
  fields.code_sent = ToCodePage(FlatEdit5->text());
  fields.county_sent = ToCodePage(FlatEdit9->text());
  fields.rst_received = ToCodePage(FlatEdit6->text());
  fields.code_received = ToCodePage(FlatEdit7->text());
  fields.county_received = ToCodePage(FlatEdit10->text());
  fields.frequency = ToCodePage(FlatComboBox4->currentText());
  fields.control_type = FlatComboBox5->currentIndex();
  fields.mode = ToCodePage(FlatComboBox7->currentText());
  fields.auto_county = ajud->isChecked();
}

void TForm6::ShowFields() {
  const EntryFields& fields = state_.fields();
  SetTextIfChanged(FlatEdit1, fields.call);
  SetTextIfChanged(FlatEdit2, fields.hour);
  SetTextIfChanged(FlatEdit3, fields.minute);
  SetTextIfChanged(FlatEdit4, fields.rst_sent);
  SetTextIfChanged(FlatEdit5, fields.code_sent);
  SetTextIfChanged(FlatEdit9, fields.county_sent);
  SetTextIfChanged(FlatEdit6, fields.rst_received);
  SetTextIfChanged(FlatEdit7, fields.code_received);
  SetTextIfChanged(FlatEdit10, fields.county_received);
  SetListTextIfChanged(FlatComboBox4, fields.frequency);
  const bool listed =
      fields.control_type >= 0 && fields.control_type < FlatComboBox5->count();
  FlatComboBox5->setCurrentIndex(listed ? fields.control_type : -1);
  SetListTextIfChanged(FlatComboBox7, fields.mode);
  ajud->setChecked(fields.auto_county);
}

void TForm6::ShowState() {
  ShowFields();
  Label6->setText(FromCodePage(state_.callbook_information()));
  Label8->setText(FromCodePage(state_.previous_contact()));
  const QColor call_colour =
      state_.call_colour() == CallColour::kRed ? Qt::red : Qt::black;
  if (FlatEdit1->TextColour() != call_colour) {
    FlatEdit1->SetTextColour(call_colour);
  }
  status_text->setText(FromCodePage(state_.status_line()));
  setWindowTitle(FromCodePage(state_.title()));
  ShowRows();
  if (const auto focus = state_.TakeFocusRequest()) MoveFocus(*focus);
  for (const std::string& notice : state_.TakeNotices()) {
    prompts_.show_message(this, QString::fromLocal8Bit(notice));
  }
}

void TForm6::ShowRows() {
  const std::vector<std::string>& rows = state_.rows();
  if (state_.rows_revision() == shown_revision_ &&
      rows.size() == shown_row_count_) {
    return;
  }
  const QSignalBlocker not_a_hand_edit(FLATMEMO1);
  if (state_.rows_revision() != shown_revision_ ||
      rows.size() < shown_row_count_) {
    QStringList lines;
    lines.reserve(qsizetype(rows.size()));
    for (const std::string& row : rows) lines << FromCodePage(row);
    QString text = lines.join(u'\n');
    // A blank last row needs a line end of its own, or the pane would give
    // one row fewer back at the next hand edit.
    if (!rows.empty() && rows.back().empty()) text += u'\n';
    FLATMEMO1->setPlainText(text);
  } else {
    // A logged contact: one row more at the end, however long the log. The
    // operator's undo takes back hand edits only, never a logged row.
    QTextDocument* document = FLATMEMO1->document();
    document->setUndoRedoEnabled(false);
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    for (std::size_t i = shown_row_count_; i < rows.size(); ++i) {
      if (!EndsWithLineEnd(*document)) end.insertBlock();
      end.insertText(FromCodePage(rows[i]));
      if (rows[i].empty()) end.insertBlock();
    }
    document->setUndoRedoEnabled(true);
  }
  // The newest contacts are the ones the operator looks for.
  FLATMEMO1->moveCursor(QTextCursor::End);
  shown_revision_ = state_.rows_revision();
  shown_row_count_ = rows.size();
}

void TForm6::FLATMEMO1Change() {
  state_.SetRows(PaneRows(FLATMEMO1->document()->toRawText()));
  shown_revision_ = state_.rows_revision();
  shown_row_count_ = state_.rows().size();
}

void TForm6::MoveFocus(Focus focus) {
  TFlatEdit* target = nullptr;
  switch (focus) {
    case Focus::kCall:
      target = FlatEdit1;
      break;
    case Focus::kHour:
      target = FlatEdit2;
      break;
    case Focus::kMinute:
      target = FlatEdit3;
      break;
    case Focus::kCodeSent:
      target = FlatEdit5;
      break;
    case Focus::kCodeReceived:
      target = FlatEdit7;
      break;
    case Focus::kCountyReceived:
      target = FlatEdit10;
      break;
  }
  target->FocusAndSelect();
}

void TForm6::ContinuaLogInceput1Click() {
  ShowOwnWindow([this] {
    Form1->exec();
    state_.NewLogWarningClosed();
  });
}

void TForm6::ContinuaLog1Click() {
  ShowOwnWindow([this] { Form2->exec(); });
}

void TForm6::SalvareADIF1Click() {
  ShowOwnWindow([this] { Form4->ShowModal(); });
}

void TForm6::closeEvent(QCloseEvent* event) {
  if (Run([this] { state_.FormCloseQuery(); })) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool TForm6::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) {
    return QMainWindow::eventFilter(watched, event);
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_F12) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == this &&
        !QApplication::activeModalWidget()) {
      Run([this] { state_.FormKeyDownF12(); });
      return true;
    }
  }
  // The date picker would take Tab to step through its day, month and year;
  // Tab leaves it as it leaves every other control, and the arrows move
  // between its parts.
  if (watched == dat &&
      (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
      !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    focusNextPrevChild(key->key() == Qt::Key_Tab);
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace tavro
