// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of every window fits the space it is given, in the font the
// window really gets: each label, button, check box and group box title is
// measured with its own font against the room its widget leaves it, and
// must be neither cut by its parent nor covered by a sibling.
//
// The fonts are the test's own, so the windows measure the same on every
// machine: DejaVu Sans (fonts-dejavu-core, which scripts/install-deps.sh
// installs) at 9 points, the platform's usual size, is the application's
// font and the family given for the dialogs' "MS Sans Serif"; the log's
// fixed-pitch font is the one the program carries. TAVRO_TEST_FONT names
// another family to run with at 16 points, as a desktop with other fonts
// would.

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include "tests/ui/entry_fixture.h"
#include "ui/help_windows.h"
#include "ui/look.h"
#include "ui/station_dialog.h"
#include "ui/warning_dialogs.h"

namespace tavro::testing {
namespace {

QString Describe(const QWidget* widget, const QString& text) {
  return QStringLiteral("%1 \"%2\" in %3")
      .arg(QString::fromLatin1(widget->metaObject()->className()), text,
           widget->window()->objectName());
}

// The faults of one window's texts, one line each.
class TextFaults {
 public:
  explicit TextFaults(QWidget* window) : window_(window) {
    for (QWidget* widget : window->findChildren<QWidget*>()) {
      if (!widget->isVisibleTo(window) || widget->isWindow()) continue;
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        CheckLabel(label);
      } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        CheckGroupTitle(box);
      } else if (auto* check_box = qobject_cast<QCheckBox*>(widget)) {
        CheckButton(check_box, QStyle::SE_CheckBoxContents);
      } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        CheckButton(button, QStyle::SE_PushButtonContents);
      } else if (!qobject_cast<QLineEdit*>(widget)) {
        continue;
      }
      CheckInsideParent(widget);
    }
  }

  const QStringList& list() const { return faults_; }

 private:
  // `text` of `widget` needs `needed` and has `space`, both in the
  // widget's own coordinates.
  void Compare(QWidget* widget, const QString& text, QRect needed,
               QRect space) {
    if (needed.width() > space.width() || needed.height() > space.height()) {
      faults_ << QStringLiteral("%1 needs %2x%3, has %4x%5")
                     .arg(Describe(widget, text))
                     .arg(needed.width())
                     .arg(needed.height())
                     .arg(space.width())
                     .arg(space.height());
    }
    CheckUncovered(widget, text, needed.intersected(space));
  }

  void CheckLabel(QLabel* label) {
    if (label->text().isEmpty()) return;
    const int margin = label->margin();
    const QRect space =
        label->contentsRect().adjusted(margin, margin, -margin, -margin);
    // Measured from the top of a free height, as the label measures itself;
    // a centred text would round half a pixel outward on each side.
    int flags = int(label->alignment() & Qt::AlignHorizontal_Mask) |
                Qt::TextShowMnemonic;
    if (label->wordWrap()) flags |= Qt::TextWordWrap;
    const QSize size = QFontMetrics(label->font())
                           .boundingRect(QRect(0, 0, space.width(), 1 << 20),
                                         flags, label->text())
                           .size();
    Compare(
        label, label->text(),
        QStyle::alignedRect(Qt::LeftToRight, label->alignment(), size, space),
        space);
  }

  void CheckButton(QAbstractButton* button, QStyle::SubElement contents) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect space =
        button->style()->subElementRect(contents, &option, button);
    const QSize size =
        QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text());
    Compare(button, button->text(),
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, space),
            space);
  }

  // The style places the title where its text fits; it must then lie
  // inside the box and under none of the box's own controls.
  void CheckGroupTitle(QGroupBox* box) {
    if (box->title().isEmpty()) return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    const QRect title = box->style()->subControlRect(
        QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    Compare(box, box->title(), title, box->rect());
    for (QWidget* child :
         box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child->isVisibleTo(window_) && child->geometry().intersects(title)) {
        faults_ << Describe(box, box->title()) + QStringLiteral(" under ") +
                       child->objectName() + QLatin1Char(' ') +
                       QString::fromLatin1(child->metaObject()->className());
      }
    }
  }

  // A sibling over the text's place hides it, whichever is drawn on top.
  void CheckUncovered(QWidget* widget, const QString& text, QRect text_rect) {
    const QRect in_parent = text_rect.translated(widget->pos());
    for (QObject* object : widget->parentWidget()->children()) {
      auto* sibling = qobject_cast<QWidget*>(object);
      if (!sibling || sibling == widget || sibling->isWindow() ||
          !sibling->isVisibleTo(window_)) {
        continue;
      }
      if (sibling->geometry().intersects(in_parent)) {
        faults_ << Describe(widget, text) + QStringLiteral(" covered by ") +
                       QString::fromLatin1(sibling->metaObject()->className()) +
                       QLatin1Char(' ') + sibling->objectName();
      }
    }
  }

  void CheckInsideParent(QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    if (!parent->rect().contains(widget->geometry())) {
      faults_ << QStringLiteral("%1 %2 at (%3,%4 %5x%6) cut by %7 of %8x%9")
                     .arg(
                         QString::fromLatin1(widget->metaObject()->className()),
                         widget->objectName())
                     .arg(widget->x())
                     .arg(widget->y())
                     .arg(widget->width())
                     .arg(widget->height())
                     .arg(
                         QString::fromLatin1(parent->metaObject()->className()))
                     .arg(parent->width())
                     .arg(parent->height());
    }
  }

  QWidget* window_;
  QStringList faults_;
};

class TextFitTest : public EntryTest {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QString family = qEnvironmentVariable("TAVRO_TEST_FONT");
    int point_size = 16;
    if (family.isEmpty()) {
      family = QStringLiteral("DejaVu Sans");
      point_size = 9;
    }
    QVERIFY2(QFontInfo(QFont(family)).family() == family,
             qPrintable(family + " is not installed"));
    QApplication::setFont(QFont(family, point_size));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), family);
    // A machine that has the dialogs' family would measure them in it.
    QVERIFY2(
        QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family() == family,
        "MS Sans Serif is installed");
  }

  // Where the machine lacks Courier New, the log's columns come in the
  // DejaVu Sans Mono that the program itself carries, not in whatever fixed
  // font the machine has.
  void FixedPitchFontIsCourierNewOrTheCarriedOne() {
    QVERIFY(QFile::exists(QStringLiteral(":/fonts/DejaVuSansMono.ttf")));
    const QString expected =
        QFontDatabase::isFixedPitch(QStringLiteral("Courier New"))
            ? QStringLiteral("Courier New")
            : QStringLiteral("DejaVu Sans Mono");
    for (const int pixel_size : {13, 16}) {
      const QFont font = FixedPitchFont(pixel_size);
      QCOMPARE(font.family(), expected);
      const QFontInfo info(font);
      QCOMPARE(info.family(), expected);
      QVERIFY(info.fixedPitch());
      QCOMPARE(info.pixelSize(), pixel_size);
    }
  }

  void init() { program_ = std::make_unique<UiProgram>(); }
  void cleanup() { program_.reset(); }

  void EveryWindowShowsItsTextsWhole() {
    // The data labels show data: a duplicate's previous contact and the
    // callbook's county name.
    WriteBytes(p().folder() / "_Log_actual.txt",
               Row("1401", "YO9XYZ") + "\r\n");
    WriteBytes(p().folder() / "_Index.txt", "YO9XYZ    VS Vaslui\r\n");
    p().WriteSettings(kStation);
    p().Start();
    p().Type(QStringLiteral("yo9xyz"));
    QVERIFY(!w().findChild<QLabel*>(QStringLiteral("previous_contact"))
                 ->text()
                 .isEmpty());
    QVERIFY(!w().findChild<QLabel*>(QStringLiteral("callbook_info"))
                 ->text()
                 .isEmpty());
    // The layout takes the new texts in, as the event loop would.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    QStringList faults = TextFaults(&w()).list();
    for (QWidget* window : std::initializer_list<QWidget*>{
             w().findChild<StationDialog*>(QStringLiteral("StationDialog")),
             w().findChild<NewLogWarning*>(QStringLiteral("NewLogWarning")),
             w().findChild<LoadLogWarning*>(QStringLiteral("LoadLogWarning")),
             w().findChild<HelpWindow*>(QStringLiteral("HelpWindow")),
             w().findChild<InfoWindow*>(QStringLiteral("InfoWindow"))}) {
      window->show();
      QVERIFY(QTest::qWaitForWindowExposed(window));
      faults << TextFaults(window).list();
      window->hide();
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
  }

  // A listener's window shows the correspondent's call beside the call
  // heard, the window as wide as they need.
  void ListenersWindowShowsItsTextsWhole() {
    p().WriteSettings(kStation + "Categoria=SINGLE-OP SWL\r\n");
    p().Start();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(w().findChild<QLineEdit*>(QStringLiteral("correspondent"))
                ->isVisible());
    const QStringList faults = TextFaults(&w()).list();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
  }
};

}  // namespace
}  // namespace tavro::testing

QTEST_MAIN(tavro::testing::TextFitTest)
#include "text_fit_test.moc"
