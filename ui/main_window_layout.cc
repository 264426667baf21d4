// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include "lifecycle/entry_captions.h"
#include "logcore/band_table.h"
#include "ui/cp1250.h"
#include "ui/date_picker.h"
#include "ui/flat_controls.h"
#include "ui/main_window.h"
#include "ui/program_connections.h"

namespace tavro {
namespace {

constexpr int kClientWidth = 781;
constexpr int kClientHeight = 417;

// A caption names the control it stands beside, for screen readers too.
QLabel* Caption(const QString& text, QWidget* parent,
                QWidget* control = nullptr) {
  auto* label = new QLabel(text, parent);
  SetBold(label);
  SetColour(label, QPalette::WindowText, kBlue);
  label->setBuddy(control);
  return label;
}

QGroupBox* Group(const QString& title, QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  SetBold(group);
  SetColour(group, QPalette::WindowText, kTeal);
  return group;
}

FlatField* Field(const char* name, const QString& text, int max_typed_length,
                 EntryEdit::LetterCase letter_case, int width,
                 QWidget* parent) {
  auto* edit = new FlatField(parent);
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

// A data label keeps a line of its font even while empty, so the layout
// leaves room for the text that comes later.
void ReserveLine(QLabel* label) {
  label->setMinimumHeight(
      label->fontMetrics().size(0, QStringLiteral(" ")).height());
}

// The short date format of the system, with the year written in full.
QString DateFormat() {
  QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
  if (!format.contains(QLatin1String("yyyy"))) {
    format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  }
  return format;
}
}  // namespace

MainWindow::MainWindow(std::string executable_path, Clock clock,
                       OperatorPrompts prompts)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint |
                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(std::move(executable_path), std::move(clock)),
      prompts_(std::move(prompts)) {
  setObjectName(QStringLiteral("MainWindow"));
  state_.log().Register(pane_rows_);
  SetColour(this, QPalette::Window, kSilver);
  BuildControls();
  programs_ = std::make_unique<ProgramConnections>(
      state_, prompts_,
      [this](const std::function<void()>& handler) { return Run(handler); },
      contest_date_, log_pane_);
  BuildMenu();
  // The designed size is for a narrow font; a wider one gets the room its
  // texts need.
  setFixedSize(
      QSize(kClientWidth, menuBar()->sizeHint().height() + kClientHeight)
          .expandedTo(minimumSizeHint()));
  designed_width_ = width();
  designed_height_ = height();
  move(screen()->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildControls() {
  using Case = EntryEdit::LetterCase;
  auto* client = new QWidget(this);
  setCentralWidget(client);
  auto* rows = new QVBoxLayout(client);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);

  log_pane_ = new LogPane(state_.log().rows(), client);
  log_pane_->setObjectName(QStringLiteral("log_pane"));
  log_pane_->setAccessibleName(QStringLiteral("Jurnal"));
  log_pane_->setFixedHeight(129);
  log_pane_->setFont(FixedPitchFont(16));
  log_pane_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  log_pane_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  log_pane_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  log_pane_->setTabChangesFocus(true);
  log_pane_->setFocusPolicy(Qt::ClickFocus);
  SetColour(log_pane_, QPalette::Text, Qt::black);
  rows->addWidget(log_pane_);

  auto* groups = new QHBoxLayout;
  groups->setContentsMargins(4, 0, 4, 0);
  rows->addLayout(groups, 1);

  // Settings group.
  QGroupBox* set = Group(QStringLiteral(" Set: "), client);
  auto* set_grid = new QGridLayout(set);
  contest_date_ = new DatePicker(QDate(2023, 7, 31), set);
  contest_date_->setObjectName(QStringLiteral("contest_date"));
  contest_date_->setDisplayFormat(DateFormat());
  frequency_ = new FlatList(FlatList::Style::kEditable, set);
  frequency_->setObjectName(QStringLiteral("frequency"));
  for (std::string_view band : kDefaultBands) {
    frequency_->addItem(QString::fromLatin1(band.data(), band.size()));
  }
  frequency_->setCurrentIndex(1);  // "3500"
  frequency_->field()->SetMaxTypedLength(5);
  control_type_ = new FlatList(FlatList::Style::kDropDownList, set);
  control_type_->setObjectName(QStringLiteral("control_type"));
  control_type_->addItems({QStringLiteral("Fix"), QStringLiteral("Serial"),
                           QStringLiteral("Stafeta")});
  mode_ = new FlatList(FlatList::Style::kEditable, set);
  mode_->setObjectName(QStringLiteral("mode"));
  for (std::string_view mode : kDefaultModes) {
    mode_->addItem(QString::fromLatin1(mode.data(), mode.size()));
  }
  mode_->setCurrentIndex(1);  // "PH"
  // Each control of the group has an Alt+letter of its own, clear of the
  // menus' Alt+P and Alt+H.
  auto_county_ = new QCheckBox(QStringLiteral("&Auto - Jud"), set);
  auto_county_->setObjectName(QStringLiteral("auto_county"));
  auto_county_->setChecked(true);
  SetBold(auto_county_);
  SetColour(auto_county_, QPalette::WindowText, kBlue);
  int row = 0;
  for (auto [caption, control] :
       {std::pair<QString, QWidget*>{QStringLiteral("&Data:"), contest_date_},
        {QStringLiteral("&QRG:"), frequency_},
        {QStringLiteral("&Tip Control:"), control_type_},
        {QStringLiteral("&Mod:"), mode_}}) {
    set_grid->addWidget(Caption(caption, set, control), row, 0);
    // An editable list's text field holds the focus with the list: a screen
    // reader names it by the caption too.
    if (auto* list = qobject_cast<FlatList*>(control); list && list->field()) {
      list->field()->setAccessibleName(QString(caption).remove(u'&'));
    }
    set_grid->addWidget(control, row, 1);
    ++row;
  }
  set_grid->addWidget(auto_county_, row, 0, 1, 2);
  groups->addWidget(set);

  // QSO group.
  QGroupBox* qso = Group(QStringLiteral(" QSO: "), client);
  auto* qso_grid = new QGridLayout(qso);
  call_ = Field("call", QString(), 9, Case::kUpper, 130, qso);
  hour_ = Field("hour", QStringLiteral("14"), 2, Case::kAsTyped, 40, qso);
  minute_ = Field("minute", QStringLiteral("00"), 2, Case::kAsTyped, 40, qso);
  auto* f12 = new QLabel(QStringLiteral("F-12"), qso);
  SetBold(f12);
  SetColour(f12, QPalette::WindowText, Qt::red);
  auto* call_row = new QHBoxLayout;
  // A transmitting station's until the station data says otherwise.
  const EntryCaptions captions = CaptionsFor(state_.contest().listener());
  call_caption_ = Caption(FromCodePage(captions.call), qso, call_);
  call_row->addWidget(call_caption_);
  call_row->addWidget(call_);
  // A listener's only: the row leaves no room for them while hidden.
  correspondent_ = Field("correspondent", QString(), 9, Case::kUpper, 130, qso);
  correspondent_caption_ =
      Caption(QStringLiteral("Corespondent:"), qso, correspondent_);
  correspondent_caption_->setContentsMargins(12, 0, 0, 0);
  call_row->addWidget(correspondent_caption_);
  call_row->addWidget(correspondent_);
  correspondent_->setVisible(captions.correspondent);
  correspondent_caption_->setVisible(captions.correspondent);
  call_row->addStretch(1);
  call_row->addWidget(f12, 0, Qt::AlignTop);
  qso_grid->addLayout(call_row, 0, 0, 1, 2);
  auto* time_row = new QHBoxLayout;
  time_row->addWidget(Caption(QStringLiteral("Ora:"), qso, hour_));
  time_row->addWidget(hour_);
  time_row->addSpacing(12);
  time_row->addWidget(Caption(QStringLiteral("Min:"), qso, minute_));
  time_row->addWidget(minute_);
  time_row->addStretch(1);
  qso_grid->addLayout(time_row, 1, 0, 1, 2);

  // Both groups caption their fields "RST", "Cod" and "Jud"; a screen
  // reader names each field with its group's word too.
  auto exchange_group = [&](const QString& title, const QString& side,
                            const std::vector<CaptionedField>& fields) {
    QGroupBox* group = Group(title, qso);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(1);
    int column = 0;
    for (const auto& [caption, field] : fields) {
      field->setParent(group);
      field->setAccessibleName(caption + u' ' + side);
      // The code sent is changed now and then, away from the Tab order:
      // Alt+C reaches it.
      grid->addWidget(field == code_sent_
                          ? Caption(QStringLiteral("&Cod"), group, field)
                          : Caption(caption, group),
                      0, column);
      grid->addWidget(field, 1, column);
      ++column;
    }
    return group;
  };
  rst_sent_ =
      Field("rst_sent", QStringLiteral("59"), 3, Case::kAsTyped, 48, qso);
  code_sent_ =
      Field("code_sent", QStringLiteral("001"), 4, Case::kUpper, 64, qso);
  // A county takes the three characters of its column in the log line.
  county_sent_ = Field("county_sent", QString(), 3, Case::kUpper, 48, qso);
  rst_received_ =
      Field("rst_received", QStringLiteral("59"), 3, Case::kAsTyped, 48, qso);
  code_received_ = Field("code_received", QString(), 4, Case::kUpper, 64, qso);
  county_received_ =
      Field("county_received", QString(), 3, Case::kUpper, 48, qso);
  sent_group_ = exchange_group(FromCodePage(captions.sent_group),
                               FromCodePage(captions.sent_side), SentFields());
  qso_grid->addWidget(sent_group_, 2, 0);
  qso_grid->addWidget(
      exchange_group(QStringLiteral(" Receptionat: "),
                     QStringLiteral("receptionat"),
                     {{QStringLiteral("RST"), rst_received_},
                      {QStringLiteral("Cod"), code_received_},
                      {QStringLiteral("Jud"), county_received_}}),
      2, 1);

  callbook_info_ = DataLabel("callbook_info", qso);
  callbook_info_->setFont(PixelFont(font().family(), 16));
  SetColour(callbook_info_, QPalette::WindowText, Qt::black);
  ReserveLine(callbook_info_);
  log_button_ = new FlatButton(QStringLiteral("Logare"), qso);
  log_button_->setObjectName(QStringLiteral("log_button"));
  log_button_->setFocusPolicy(Qt::NoFocus);
  qso_grid->addWidget(callbook_info_, 3, 0);
  qso_grid->addWidget(log_button_, 3, 1, Qt::AlignRight);
  groups->addWidget(qso, 1);

  previous_contact_ = DataLabel("previous_contact", client);
  previous_contact_->setFont(FixedPitchFont(16));
  previous_contact_->setAutoFillBackground(true);
  SetColour(previous_contact_, QPalette::Window,
            palette().color(QPalette::Button));
  SetColour(previous_contact_, QPalette::WindowText, kMaroon);
  ReserveLine(previous_contact_);
  rows->addWidget(previous_contact_);

  contest_score_ = DataLabel("contest_score", client);
  contest_score_->setFont(FixedPitchFont(16));
  SetColour(contest_score_, QPalette::WindowText, kNavy);
  ReserveLine(contest_score_);
  contest_score_->setAccessibleName(QStringLiteral("Scor"));
  rows->addWidget(contest_score_);
  missing_counties_ = DataLabel("missing_counties", client);
  missing_counties_->setFont(FixedPitchFont(13));
  missing_counties_->setWordWrap(true);
  SetColour(missing_counties_, QPalette::WindowText, kNavy);
  missing_counties_->setAccessibleName(QStringLiteral("Judete lipsa"));
  rows->addWidget(missing_counties_);
  // Without a contest definition the window is as it always was.
  contest_score_->hide();
  missing_counties_->hide();

  status_bar_ = new QStatusBar(this);
  status_bar_->setObjectName(QStringLiteral("status_bar"));
  status_bar_->setSizeGripEnabled(false);
  status_text_ = DataLabel("StatusText", status_bar_);
  status_bar_->addWidget(status_text_);
  // A message takes the partial calls' room while it shows, and no more:
  // a long one is cut at the rate's edge, never pushes the rate away.
  message_text_ = DataLabel("message_text", status_bar_);
  message_text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  message_text_->hide();
  status_bar_->addWidget(message_text_, 2);
  partial_calls_ = DataLabel("partial_calls", status_bar_);
  partial_calls_->setFont(FixedPitchFont(13));
  status_bar_->addWidget(partial_calls_, 2);
  rate_text_ = DataLabel("rate_text", status_bar_);
  rig_text_ = DataLabel("rig_text", status_bar_);
  status_bar_->addPermanentWidget(rig_text_);
  status_bar_->addPermanentWidget(rate_text_);
  // The bar is as tall as the tallest of its fonts needs.
  for (QLabel* part :
       {status_text_, message_text_, partial_calls_, rate_text_, rig_text_}) {
    ReserveLine(part);
  }
  setStatusBar(status_bar_);

  // Only the fields of the contact's flow are reached by Tab.
  for (QWidget* idle : std::initializer_list<QWidget*>{
           rst_sent_, code_sent_, county_sent_, rst_received_, frequency_,
           control_type_, mode_, auto_county_}) {
    idle->setFocusPolicy(Qt::ClickFocus);
  }
  // A listener types the correspondent's call last; a transmitting
  // station's window hides it, and Tab passes it by.
  QWidget* const tab_order[] = {
      call_, code_received_, county_received_, correspondent_,
      hour_, minute_,        contest_date_};
  for (std::size_t i = 1; i < std::size(tab_order); ++i) {
    setTabOrder(tab_order[i - 1], tab_order[i]);
  }
}

std::vector<MainWindow::CaptionedField> MainWindow::SentFields() const {
  return {{QStringLiteral("RST"), rst_sent_},
          {QStringLiteral("Cod"), code_sent_},
          {QStringLiteral("Jud"), county_sent_}};
}

void MainWindow::ShowCaptions() {
  const EntryCaptions captions = CaptionsFor(state_.contest().listener());
  const QString call = FromCodePage(captions.call);
  if (call_caption_->text() == call) return;
  call_caption_->setText(call);
  sent_group_->setTitle(FromCodePage(captions.sent_group));
  const QString side = FromCodePage(captions.sent_side);
  for (const auto& [caption, field] : SentFields()) {
    field->setAccessibleName(caption + u' ' + side);
  }
  correspondent_->setVisible(captions.correspondent);
  correspondent_caption_->setVisible(captions.correspondent);
  // The layouts would learn of the field's room only once the event loop
  // ran; the window's size is decided now, from sizes asked afresh.
  for (QWidget* holder = correspondent_; holder != this;
       holder = holder->parentWidget()) {
    holder->updateGeometry();
  }
  for (QLayout* layout : findChildren<QLayout*>()) layout->invalidate();
  KeepRoomForTheFields();
}

void MainWindow::BuildMenu() {
  QMenu* program = menuBar()->addMenu(QStringLiteral("&Program"));
  log_commands_ = std::make_unique<LogCommandsMenu>(
      state_, prompts_,
      LogCommandsMenu::MainWindowParts{
          this, log_pane_, [this] { CopyFieldsToState(); },
          [this](QWidget* parent, const std::function<void()>& handler) {
            return Run(handler, parent);
          },
          [this](const std::function<void()>& show) { ShowOwnWindow(show); }},
      program);
  // The last item, where operators reach it by arrows.
  configure_action_ = program->addAction(QStringLiteral("Configurare"));
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help_action_ = help->addAction(QStringLiteral("Help"));
  info_action_ = help->addAction(QStringLiteral("Info"));
  program->setObjectName(QStringLiteral("program_menu"));
  help->setObjectName(QStringLiteral("help_menu"));
  configure_action_->setObjectName(QStringLiteral("configure_action"));
  help_action_->setObjectName(QStringLiteral("help_action"));
  info_action_->setObjectName(QStringLiteral("info_action"));
}

}  // namespace tavro
