// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/help_windows.h"

#include <iterator>

#include "ui/look.h"

namespace tavro {
namespace {

// One string per line of the guide; some lines end in a space on purpose.
constexpr const char* kHelpLines[] = {
    "Destinat pentru scrierea logurilor OFF-LINE la concursurile interne, cu "
    "diverse tipuri de ",
    "control",
    "",
    "Configurare::",
    "- in meniu Program /  Configurare. Completez toate casetele;",
    "- Atentie la DATA Concursului !!!",
    "- Date operare: in Set: precizez Modul, Tip control, Frecventa, Auto_Jud "
    "(completarea ",
    "automata a Judetului",
    "",
    "Lucru:",
    "- In caseta Call scriu indicativul corespondentului si apas <Enter>, "
    "scriu Minutul, apas ",
    "<Enter>, scriu Codul (Nr_serial) receptionat si apas <Enter>, scriu (sau "
    "accept) Jud si ",
    "apas <Enter>;",
    "- Pot apasa si butonul Logare;",
    "* La concursurile in care NU se transmite Jud, in caseta Transmis Jud "
    "sterg judetul ",
    "propriu;",
    "* Numerele seriale se pot scrie 001, 01, 1, 12, etc;",
    "* in Call, indicativele se pot scrie yo8qzx sau doar 8qzx;",
    "* trecerea dintr-o caseta in urmatoarea se face Numai prin apasarea "
    "tastei <Enter>;",
    "* la Cod (Nr) Transmis pot scrie si litere (ex TOP), dar NU in modul "
    "Serial",
    "* prin exceptie, pot modifica Nr Serial transmis, scriind altul de forma "
    "008, 012, etc",
    "* numarul serial transmis creste automat cu o unitate per qso;",
    "* tasta F-12 sterge rapid caseta Call;",
    "* dublele se tin pe Ore si apar in culoare Rosie. Se pot lucra sau sterge "
    "(F-12);",
    "* ORA se schimba numai la nevoie, altfel nu o accesam.",
    "",
    "Actualizare:",
    "Pot face modificari in log, insa pastrand alinierea pe coloane;",
    "Dupa modificari in log si vreau sa le salvez: meniu / Actualizare Log.",
    "",
    "Inceperea unui log nou, un alt concurs: ",
    "Meniu /  Log nou.",
    "",
    "Continuarea unui log inceput, dar salvat temporar:",
    "Meniu / Incarca Log.",
    "",
    "Salvare Cabrillo:",
    "Folosit pentru finalizarea logului de concurs, sau pentru salvarea "
    "temporara, ",
    "urmand ca ulterior sa continui lucru la acel log.",
    "",
    "*** Nu expediati logul decat dupa ce l-ati verificat personal rand cu "
    "rand !!!",
    "",
    "Fisiere:",
    "Config.txt - date permanente;",
    "Index.txt - callbook, de aici extrage judetul; Poate lipsi.",
    "_Log_actual.txt - pastreaza logul in lucru.",
    "_Back_up.txt - copie de siguranta qso pe o perioada mai lunga",
};
static_assert(std::size(kHelpLines) == 47);

const QString kSansSerif = QStringLiteral("MS Sans Serif");

}  // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : FixedDialog(parent, QStringLiteral("   Help"), QSize(530, 326)) {
  setObjectName(QStringLiteral("HelpWindow"));
  setFont(PixelFont(kSansSerif, 11));
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("text"));
  text_->setGeometry(rect());
  text_->setFont(PixelFont(kSansSerif, 13));
  text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QStringList lines;
  for (const char* line : kHelpLines) lines << QString::fromLatin1(line);
  text_->setPlainText(lines.join(u'\n'));
  CentreOnScreen();
}

// The licence line sits below the greeting and the credit, so the window is
// taller than those two alone need.
InfoWindow::InfoWindow(QWidget* parent)
    : FixedDialog(parent, QStringLiteral("   Info"), QSize(313, 100)) {
  setObjectName(QStringLiteral("InfoWindow"));
  setFont(PixelFont(kSansSerif, 11));
  greeting_ = new QLabel(QStringLiteral("Succes in concursuri !"), this);
  greeting_->setObjectName(QStringLiteral("greeting"));
  greeting_->setGeometry(56, 16, 210, 24);
  greeting_->setFont(PixelFont(kSansSerif, 19, Weight::kBold));
  SetColour(greeting_, QPalette::WindowText, kTeal);
  credit_ = new QLabel(QStringLiteral("73 de tavro"), this);
  credit_->setObjectName(QStringLiteral("credit"));
  credit_->setGeometry(208, 48, 76, 16);
  credit_->setFont(PixelFont(kSansSerif, 13));
  licence_ = new QLabel(
      QStringLiteral("Licenta: GPL-3.0 sau ulterioara; vezi LICENSE"), this);
  licence_->setObjectName(QStringLiteral("licence"));
  licence_->setGeometry(16, 74, 281, 18);
  FitTexts();
  CentreOnScreen();
}

}  // namespace tavro
