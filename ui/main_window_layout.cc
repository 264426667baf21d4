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
  // With a buddy, the & in a caption becomes an Alt+letter that moves the focus to the control;
  // without one QLabel shows the text as it stands.
  label->setBuddy(control);
  return label;
}

QGroupBox* Group(const QString& title, QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  // Qt passes a group's font and palette down to its children, so bold and teal reach whatever is
  // placed inside; a child that must look different sets its own, as callbook_info does.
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
  // Fields keep their width, so the free width of a row goes to its stretch and not to them.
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
  // Measured with the font the label has at this moment, so a label's setFont must come before the
  // call. It is a minimum, and taller text can still grow the label.
  label->setMinimumHeight(
      label->fontMetrics().size(0, QStringLiteral(" ")).height());
}

// The short date format of the system, with the year written in full.
QString DateFormat() {
  QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
  // "dd.MM.yy" becomes "dd.MM.yyyy". A format that has four already must skip the replacement,
  // which would double each pair and leave eight.
  if (!format.contains(QLatin1String("yyyy"))) {
    format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  }
  return format;
}
}  // namespace

// Only puts the window together: the state's start-up, the dialogs and the event handlers wait for
// Create. The flags ask for a title bar with a close button and leave out minimise and maximise.
MainWindow::MainWindow(std::string executable_path, Clock clock,
                       OperatorPrompts prompts)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint |
                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(std::move(executable_path), std::move(clock)),
      prompts_(std::move(prompts)) {
  setObjectName(QStringLiteral("MainWindow"));
  state_.book().log().Register(pane_.unshown);
  SetColour(this, QPalette::Window, kSilver);
  BuildControls();
  // The date picker and the pane are passed as pointers, which are set only once BuildControls has
  // run. Handlers started from these connections go through Run, so a failure in one is caught and
  // shown like that of any control.
  programs_ = std::make_unique<ProgramConnections>(
      state_, prompts_,
      [this](const std::function<void()>& handler) { return Run(handler); },
      entry_.contest_date, pane_.pane);
  QMenu* program = menuBar()->addMenu(QStringLiteral("&Program"));
  log_commands_ = std::make_unique<LogCommandsMenu>(
      state_, prompts_,
      LogCommandsMenu::MainWindowParts{
          this, pane_.pane,
          [this] { entry_.CopyTo(state_.form().contact().fields); },
          [this](QWidget* parent, const std::function<void()>& handler) {
            // The arguments change places: the menu names the parent first, Run takes it second. A
            // null parent makes Run put the message over this window.
            return Run(handler, parent);
          },
          [this](const std::function<void()>& show) { ShowOwnWindow(show); }},
      program);
  // The last item, where operators reach it by arrows.
  windows_.configure_action = program->addAction(QStringLiteral("Configurare"));
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  windows_.help_action = help->addAction(QStringLiteral("Help"));
  windows_.info_action = help->addAction(QStringLiteral("Info"));
  program->setObjectName(QStringLiteral("program_menu"));
  help->setObjectName(QStringLiteral("help_menu"));
  windows_.configure_action->setObjectName(QStringLiteral("configure_action"));
  windows_.help_action->setObjectName(QStringLiteral("help_action"));
  windows_.info_action->setObjectName(QStringLiteral("info_action"));
  // The designed size is for a narrow font; a wider one gets the room its
  // texts need.
  setFixedSize(
      QSize(kClientWidth, menuBar()->sizeHint().height() + kClientHeight)
          .expandedTo(minimumSizeHint()));
  // Kept as the size the window must not fall below later. A menu bar 22 high gives 781 by 439,
  // and expandedTo raises each side by itself, so a minimum of 800 by 400 would give 800 by 439.
  placement_.designed = size();
  // Needs the final size, since half of it is taken from the screen's centre: 781 by 439 on a free
  // area of 1920 by 1040 at the origin puts the corner at 569, 300. ShowAtStartUp may still move
  // the window to its saved place.
  move(screen()->availableGeometry().center() - rect().center());
}

// Defined here and not in the header, where ProgramConnections is only declared: unique_ptr needs
// the complete type to delete it.
MainWindow::~MainWindow() = default;

// Called once, from the constructor. The widgets belong to their Qt parents, which delete them;
// pane_, entry_, labels_ and status_ hold plain pointers for the other methods to use. Widgets
// that more than one step needs are made first and laid out afterwards.
void MainWindow::BuildControls() {
  using Case = EntryEdit::LetterCase;
  auto* client = new QWidget(this);
  setCentralWidget(client);
  auto* rows = new QVBoxLayout(client);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);

  pane_.pane = new LogPane(state_.book().log().rows(), client);
  pane_.pane->setObjectName(QStringLiteral("log_pane"));
  pane_.pane->setAccessibleName(QStringLiteral("Jurnal"));
  pane_.pane->setFixedHeight(129);
  pane_.pane->setFont(FixedPitchFont(16));
  pane_.pane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Lines wrap at the pane's width, so there is nothing to scroll sideways. The vertical bar
  // always shows, which keeps that width, and with it the wrapping, the same when the log outgrows
  // the pane.
  pane_.pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  pane_.pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Without this, Tab pressed in the pane would type a tab character into the log instead of
  // leaving it.
  pane_.pane->setTabChangesFocus(true);
  // A click enters the pane but Tab never stops there; the Alt+L shortcut sets the focus itself
  // and is not held back by this policy.
  pane_.pane->setFocusPolicy(Qt::ClickFocus);
  SetColour(pane_.pane, QPalette::Text, Qt::black);
  rows->addWidget(pane_.pane);

  auto* groups = new QHBoxLayout;
  groups->setContentsMargins(4, 0, 4, 0);
  // The groups take the height left over, as the pane above is fixed and the labels below have no
  // stretch.
  rows->addLayout(groups, 1);

  // Settings group.
  QGroupBox* set = Group(QStringLiteral(" Set: "), client);
  auto* set_grid = new QGridLayout(set);
  entry_.contest_date = new DatePicker(QDate(2023, 7, 31), set);
  entry_.contest_date->setObjectName(QStringLiteral("contest_date"));
  entry_.contest_date->setDisplayFormat(DateFormat());
  entry_.frequency = new FlatList(FlatList::Style::kEditable, set);
  entry_.frequency->setObjectName(QStringLiteral("frequency"));
  for (std::string_view band : kDefaultBands) {
    entry_.frequency->addItem(QString::fromLatin1(band.data(), band.size()));
  }
  // Indexes count from zero, so this is the second band. The start value depends on the order of
  // kDefaultBands, as the mode's below does on that of kDefaultModes.
  entry_.frequency->setCurrentIndex(1);  // "3500"
  // An editable list has a text field, so field() is used directly; the caption loop below also
  // meets the drop-down list and tests field() first.
  entry_.frequency->field()->SetMaxTypedLength(5);
  entry_.control_type = new FlatList(FlatList::Style::kDropDownList, set);
  entry_.control_type->setObjectName(QStringLiteral("control_type"));
  entry_.control_type->addItems({QStringLiteral("Fix"),
                                 QStringLiteral("Serial"),
                                 QStringLiteral("Stafeta")});
  entry_.mode = new FlatList(FlatList::Style::kEditable, set);
  entry_.mode->setObjectName(QStringLiteral("mode"));
  for (std::string_view mode : kDefaultModes) {
    entry_.mode->addItem(QString::fromLatin1(mode.data(), mode.size()));
  }
  entry_.mode->setCurrentIndex(1);  // "PH"
  // Each control of the group has an Alt+letter of its own, clear of the
  // menus' Alt+P and Alt+H.
  entry_.auto_county = new QCheckBox(QStringLiteral("&Auto - Jud"), set);
  entry_.auto_county->setObjectName(QStringLiteral("auto_county"));
  entry_.auto_county->setChecked(true);
  SetBold(entry_.auto_county);
  SetColour(entry_.auto_county, QPalette::WindowText, kBlue);
  int row = 0;
  for (auto [caption, control] :
       {std::pair<QString, QWidget*>{QStringLiteral("&Data:"),
                                     entry_.contest_date},
        {QStringLiteral("&QRG:"), entry_.frequency},
        {QStringLiteral("&Tip Control:"), entry_.control_type},
        {QStringLiteral("&Mod:"), entry_.mode}}) {
    set_grid->addWidget(Caption(caption, set, control), row, 0);
    // An editable list's text field holds the focus with the list: a screen
    // reader names it by the caption too.
    if (auto* list = qobject_cast<FlatList*>(control); list && list->field()) {
      // The & marks the shortcut and is no part of the name: "&Mod:" is announced as "Mod:".
      list->field()->setAccessibleName(QString(caption).remove(u'&'));
    }
    set_grid->addWidget(control, row, 1);
    ++row;
  }
  // The loop has filled rows 0 to 3, so `row` is 4 here; the check box carries its own text and
  // spans both columns.
  set_grid->addWidget(entry_.auto_county, row, 0, 1, 2);
  groups->addWidget(set);

  // QSO group.
  QGroupBox* qso = Group(QStringLiteral(" QSO: "), client);
  auto* qso_grid = new QGridLayout(qso);
  entry_.call = Field("call", QString(), 9, Case::kUpper, 130, qso);
  entry_.hour = Field("hour", QStringLiteral("14"), 2, Case::kAsTyped, 40, qso);
  entry_.minute =
      Field("minute", QStringLiteral("00"), 2, Case::kAsTyped, 40, qso);
  // Only a reminder of the key: eventFilter catches F12 from whichever control of this window has
  // the focus and abandons the contact.
  auto* f12 = new QLabel(QStringLiteral("F-12"), qso);
  SetBold(f12);
  SetColour(f12, QPalette::WindowText, Qt::red);
  auto* call_row = new QHBoxLayout;
  // A transmitting station's until the station data says otherwise.
  const EntryCaptions captions = CaptionsFor(state_.book().contest().listener());
  // This caption's pointer is kept because its text depends on whether the station is a listener;
  // "Ora:" and "Min:" never change and are not kept.
  entry_.call_caption = Caption(FromCodePage(captions.call), qso, entry_.call);
  call_row->addWidget(entry_.call_caption);
  call_row->addWidget(entry_.call);
  // A listener's only: the row leaves no room for them while hidden.
  entry_.correspondent =
      Field("correspondent", QString(), 9, Case::kUpper, 130, qso);
  entry_.correspondent_caption =
      Caption(QStringLiteral("Corespondent:"), qso, entry_.correspondent);
  entry_.correspondent_caption->setContentsMargins(12, 0, 0, 0);
  call_row->addWidget(entry_.correspondent_caption);
  call_row->addWidget(entry_.correspondent);
  // Field and caption are switched together. Both exist even while hidden, so ConnectHandlers and
  // the Tab order below can use them without a null test.
  entry_.correspondent->setVisible(captions.correspondent);
  entry_.correspondent_caption->setVisible(captions.correspondent);
  // The stretch takes the row's free width, which pushes the F-12 label to the right edge.
  call_row->addStretch(1);
  call_row->addWidget(f12, 0, Qt::AlignTop);
  qso_grid->addLayout(call_row, 0, 0, 1, 2);
  auto* time_row = new QHBoxLayout;
  time_row->addWidget(Caption(QStringLiteral("Ora:"), qso, entry_.hour));
  time_row->addWidget(entry_.hour);
  time_row->addSpacing(12);
  time_row->addWidget(Caption(QStringLiteral("Min:"), qso, entry_.minute));
  time_row->addWidget(entry_.minute);
  time_row->addStretch(1);
  qso_grid->addLayout(time_row, 1, 0, 1, 2);

  // Both groups caption their fields "RST", "Cod" and "Jud"; a screen
  // reader names each field with its group's word too.
  auto exchange_group =
      [&](const QString& title, const QString& side,
          const std::vector<EntryControls::CaptionedField>& fields) {
        QGroupBox* group = Group(title, qso);
        auto* grid = new QGridLayout(group);
        grid->setContentsMargins(6, 2, 6, 4);
        grid->setVerticalSpacing(1);
        int column = 0;
        for (const auto& [caption, field] : fields) {
          // The fields were made as children of `qso` and move here before the window is first
          // shown; changing the parent of a visible widget would hide it until show() is called.
          field->setParent(group);
          // Caption "Cod" with side "receptionat" is announced as "Cod receptionat", which tells
          // the field from the one with the same caption in the other group.
          field->setAccessibleName(caption + u' ' + side);
          // The code sent is changed now and then, away from the Tab order:
          // Alt+C reaches it.
          grid->addWidget(field == entry_.code_sent
                              ? Caption(QStringLiteral("&Cod"), group, field)
                              : Caption(caption, group),
                          0, column);
          grid->addWidget(field, 1, column);
          ++column;
        }
        return group;
      };
  // The fields must be made before exchange_group runs, since it picks out the code sent by
  // comparing pointers with entry_.code_sent, and SentFields() is asked of entry_ as well.
  entry_.rst_sent =
      Field("rst_sent", QStringLiteral("59"), 3, Case::kAsTyped, 48, qso);
  entry_.code_sent =
      Field("code_sent", QStringLiteral("001"), 4, Case::kUpper, 64, qso);
  // A county takes the three characters of its column in the log line.
  entry_.county_sent =
      Field("county_sent", QString(), 3, Case::kUpper, 48, qso);
  entry_.rst_received =
      Field("rst_received", QStringLiteral("59"), 3, Case::kAsTyped, 48, qso);
  entry_.code_received =
      Field("code_received", QString(), 4, Case::kUpper, 64, qso);
  entry_.county_received =
      Field("county_received", QString(), 3, Case::kUpper, 48, qso);
  // Kept in entry_ because the title comes from the captions, which differ for a listener; the
  // received group's title is fixed.
  entry_.sent_group =
      exchange_group(FromCodePage(captions.sent_group),
                     FromCodePage(captions.sent_side), entry_.SentFields());
  qso_grid->addWidget(entry_.sent_group, 2, 0);
  qso_grid->addWidget(
      exchange_group(QStringLiteral(" Receptionat: "),
                     QStringLiteral("receptionat"),
                     {{QStringLiteral("RST"), entry_.rst_received},
                      {QStringLiteral("Cod"), entry_.code_received},
                      {QStringLiteral("Jud"), entry_.county_received}}),
      2, 1);

  labels_.callbook_info = DataLabel("callbook_info", qso);
  labels_.callbook_info->setFont(PixelFont(font().family(), 16));
  SetColour(labels_.callbook_info, QPalette::WindowText, Qt::black);
  ReserveLine(labels_.callbook_info);
  entry_.log_button = new FlatButton(QStringLiteral("Logare"), qso);
  entry_.log_button->setObjectName(QStringLiteral("log_button"));
  // A click on the button leaves the focus in the field the operator was typing in.
  entry_.log_button->setFocusPolicy(Qt::NoFocus);
  qso_grid->addWidget(labels_.callbook_info, 3, 0);
  qso_grid->addWidget(entry_.log_button, 3, 1, Qt::AlignRight);
  groups->addWidget(qso, 1);

  labels_.previous_contact = DataLabel("previous_contact", client);
  labels_.previous_contact->setFont(FixedPitchFont(16));
  // A label does not paint its own background by default; without this the Window colour set next
  // would not show.
  labels_.previous_contact->setAutoFillBackground(true);
  SetColour(labels_.previous_contact, QPalette::Window,
            palette().color(QPalette::Button));
  SetColour(labels_.previous_contact, QPalette::WindowText, kMaroon);
  ReserveLine(labels_.previous_contact);
  rows->addWidget(labels_.previous_contact);

  labels_.contest_score = DataLabel("contest_score", client);
  labels_.contest_score->setFont(FixedPitchFont(16));
  SetColour(labels_.contest_score, QPalette::WindowText, kNavy);
  ReserveLine(labels_.contest_score);
  labels_.contest_score->setAccessibleName(QStringLiteral("Scor"));
  rows->addWidget(labels_.contest_score);
  labels_.missing_counties = DataLabel("missing_counties", client);
  labels_.missing_counties->setFont(FixedPitchFont(13));
  // A long list grows downwards over several lines instead of demanding more width from the
  // window.
  labels_.missing_counties->setWordWrap(true);
  SetColour(labels_.missing_counties, QPalette::WindowText, kNavy);
  labels_.missing_counties->setAccessibleName(QStringLiteral("Judete lipsa"));
  rows->addWidget(labels_.missing_counties);
  // Without a contest definition the window is as it always was.
  labels_.contest_score->hide();
  // A hidden widget takes no room in the layout, so the minimum size read by the constructor
  // leaves both labels out. The line reserved for the score counts only once it is shown.
  labels_.missing_counties->hide();

  status_.bar = new QStatusBar(this);
  status_.bar->setObjectName(QStringLiteral("status_bar"));
  // The window's size is fixed, so a grip would have nothing to drag.
  status_.bar->setSizeGripEnabled(false);
  status_.status_text = DataLabel("StatusText", status_.bar);
  status_.bar->addWidget(status_.status_text);
  // A message takes the partial calls' room while it shows, and no more:
  // a long one is cut at the rate's edge, never pushes the rate away.
  status_.message_text = DataLabel("message_text", status_.bar);
  status_.message_text->setSizePolicy(QSizePolicy::Ignored,
                                      QSizePolicy::Preferred);
  status_.message_text->hide();
  status_.bar->addWidget(status_.message_text, 2);
  status_.partial_calls = DataLabel("partial_calls", status_.bar);
  status_.partial_calls->setFont(FixedPitchFont(13));
  // The same stretch as the message's, so whichever of the two is visible gets the same share of
  // the bar.
  status_.bar->addWidget(status_.partial_calls, 2);
  status_.rate_text = DataLabel("rate_text", status_.bar);
  status_.rig_text = DataLabel("rig_text", status_.bar);
  // Permanent widgets stand at the right end in the order they are added: the rig's text first,
  // then the rate at the edge.
  status_.bar->addPermanentWidget(status_.rig_text);
  status_.bar->addPermanentWidget(status_.rate_text);
  // The bar is as tall as the tallest of its fonts needs.
  for (QLabel* part :
       {status_.status_text, status_.message_text, status_.partial_calls,
        status_.rate_text, status_.rig_text}) {
    ReserveLine(part);
  }
  // Set before the constructor works out the window's size, so the bar's height is part of the
  // minimum.
  setStatusBar(status_.bar);

  // Only the fields of the contact's flow are reached by Tab.
  for (QWidget* idle : std::initializer_list<QWidget*>{
           entry_.rst_sent, entry_.code_sent, entry_.county_sent,
           entry_.rst_received, entry_.frequency, entry_.control_type,
           entry_.mode, entry_.auto_county}) {
    // ClickFocus takes a control out of the Tab chain but still lets it have the focus, so the
    // mouse and a caption's Alt+letter reach it. NoFocus, as on the log button, would shut out
    // both.
    idle->setFocusPolicy(Qt::ClickFocus);
  }
  // A listener types the correspondent's call last; a transmitting
  // station's window hides it, and Tab passes it by.
  QWidget* const tab_order[] = {
      entry_.call,          entry_.code_received, entry_.county_received,
      entry_.correspondent, entry_.hour,          entry_.minute,
      entry_.contest_date};
  // Each call puts the second widget straight after the first, so the pairs must run from front to
  // back: call to code_received, code_received to county_received, and so on to contest_date.
  // Starting at 1 gives each step a predecessor; seven controls take six calls.
  for (std::size_t i = 1; i < std::size(tab_order); ++i) {
    setTabOrder(tab_order[i - 1], tab_order[i]);
  }
}

}  // namespace tavro
