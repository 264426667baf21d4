// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/help_windows.h"

#include "ui/look.h"

namespace tavro {
namespace {

// The operator's guide, one paragraph or heading per entry; the pane wraps
// each at its width.
constexpr const char* kHelpLines[] = {
    "tavro scrie logul la concursurile interne (OFF-LINE), cu control Fix, "
    "Serial sau Stafeta. Totul merge din tastatura; dupa fiecare QSO si dupa "
    "orice comanda din meniu cursorul revine in Call.",
    "",
    "CONFIGURARE:",
    "- Fereastra cu datele statiei se deschide la pornire si din Program / "
    "Configurare, cu datele in vigoare. Tab trece prin casete de sus in jos: "
    "Indicativ, Nume participant, Jud, Club, Concurs, Categoria, Operatori, "
    "SOAP Box 1 si 2, Regulament, SALVARE.",
    "- SALVARE (sau Enter in oricare caseta) aplica datele. Esc sau butonul X "
    "de inchidere renunta si nu schimba nimic.",
    "- Regulament: alege regulamentul concursului dintre fisierele din "
    "folderul regulamente de langa program, sau (fara regulament). Fara "
    "regulament programul lucreaza ca intotdeauna: dubluri pe ora, fara scor, "
    "Cabrillo 2.0. Cu un regulament ales, vezi mai jos CONCURS.",
    "- Jud de aici este judetul transmis. La concursurile in care NU se "
    "transmite judetul, stergeti-l (aici sau in Jud de la Transmis); atunci "
    "nici Auto - Jud nu mai completeaza judetul primit.",
    "- In grupul Set: Data, QRG (1800, 3500, 7000; cu un regulament, benzile "
    "lui), Tip Control, Mod si Auto - "
    "Jud (judetul primit completat din _Index.txt).",
    "- Atentie la DATA !!! La pornire Data arata data UTC de azi, cea care se "
    "scrie in log. Ea nu se schimba singura la 00 UTC: schimbati-o cu Alt+D "
    "cand e nevoie.",
    "- Alt+D (Data), Alt+Q (QRG), Alt+T (Tip Control), Alt+M (Mod): sagetile "
    "sau tastarea schimba numai valoarea; Enter confirma si revine in Call. F4 "
    "sau Alt+Sageata jos deschide lista sau calendarul; o alegere din ele "
    "confirma si revine in Call.",
    "- Alt+A porneste sau opreste Auto - Jud si revine in Call.",
    "- Mod pune si RST-urile: PH 59, CW 599.",
    "- Tip Control: Fix pastreaza codul transmis; Serial il creste cu 1 dupa "
    "fiecare QSO (009, 010, ...); Stafeta transmite mai departe codul tocmai "
    "primit. Dupa ce alegeti Fix sau Stafeta, cursorul sta in Cod de la "
    "Transmis (nimic selectat), unde scrieti codul; Enter revine in Call. "
    "Inapoi la Serial, numarul serial continua de la numarul propriu al "
    "statiei, nu de la codul transmis la Stafeta.",
    "- Alt+C duce oricand in Cod de la Transmis (C este subliniat); Enter "
    "revine in Call.",
    "- Cod transmis: la Fix poate avea si litere (ex. TOP), la Serial numai "
    "cifre. Numarul serial se poate corecta oricand, scriind altul (ex. 008, "
    "012).",
    "- QRG si Mod pot urma statia prin rigctld (Hamlib): in tavro.ini adaugati "
    "sectiunea [Rig] cu randul Rigctld=127.0.0.1:4532. Bara de stare arata "
    "Rig: 3532.0 kHz CW, sau Rig: fara legatura cand rigctld nu raspunde; "
    "lucrul continua, iar programul reincearca la 3 secunde. O frecventa sau "
    "un mod din afara listei lasa QRG si Mod neschimbate.",
    "",
    "LUCRU / TASTE:",
    "- Call: scriu indicativul (yo8qzx sau doar 8qzx; la Enter 8QZX devine "
    "YO8QZX), Enter. Min: minutul, Enter. Cod (Receptionat): codul primit, ca "
    "001, 01 sau 1, Enter. Jud (Receptionat): scriu sau accept judetul, Enter: "
    "QSO-ul se logheaza si cursorul revine in Call. Butonul Logare face "
    "acelasi lucru.",
    "- Ora si Min pornesc cu ora si minutul UTC de la pornirea programului. "
    "Ora nu avanseaza singura: schimbati-o cand trece ora (Tab pana la Ora, "
    "scrieti ora, Enter duce in Min).",
    "- O singura cifra la Ora sau Min primeste 0 in fata (7 devine 07). Ora "
    "trebuie sa fie 00-23, minutul 00-59; altfel QSO-ul nu se logheaza, bara "
    "de stare spune de ce si cursorul trece in caseta gresita.",
    "- Un QSO fara Call, sau cu un Call care nu e indicativ (litere si cifre, "
    "cel putin cate una, cu / intre parti: YO8ABC, YO8ABC/P, DL/YO8ABC), nu "
    "se logheaza niciodata: bara de stare spune de ce si cursorul trece in "
    "Call.",
    "- Cod si Jud primesc numai litere si cifre; Jud cel mult 3 caractere, "
    "cat are coloana lui in log.",
    "- Primul Enter arata in bara de stare, si pastreaza QSO-ul pe ecran, "
    "cand: Cod sau Jud primit este gol; Jud nu este unul din codurile "
    "judetelor (cele 42, sau lista regulamentului ales), ex. Jud \"MN\" "
    "necunoscut, cu cursorul in Jud (o statie straina poate da prefixul ei, "
    "ex. DL pentru DL1ABC); cu un regulament ales, banda (QRG) sau modul nu "
    "sunt ale concursului. Al doilea Enter il logheaza asa cum este scris.",
    "- QSO-ul nu se logheaza cat timp QRG nu este una din benzile listei "
    "(1800, 3500, 7000) sau Mod nu este CW ori PH: bara de stare spune de ce "
    "si cursorul trece in QRG. Dintr-un QRG gol, prima Sageata jos alege "
    "prima banda (1800).",
    "- O tasta refuzata (ex. o litera in Min) arata Permis numai numeric ! cu "
    "rosu in bara de stare, pana la tasta urmatoare.",
    "- F12, din orice caseta, abandoneaza QSO-ul inceput: goleste Call, Cod si "
    "Jud primite si duce cursorul in Call, gata pentru urmatorul indicativ. "
    "Al doilea F12, daca n-ati scris nimic intre timp, le aduce inapoi.",
    "- Tab trece prin Call, Cod primit, Jud primit, Ora, Min si Data. Enter "
    "merge pe drumul QSO-ului: Call, Min, Cod, Jud, logare.",
    "- Alt+P deschide meniul Program, Alt+H meniul Help; sagetile si Enter "
    "aleg. Esc inchide Help si Info.",
    "- Sub Call apar informatiile din _Index.txt despre statie. De la 3 "
    "caractere in Call, bara de stare arata indicativele din _Index.txt si din "
    "log care contin textul, cel identic primul; * dupa cele lucrate in ora "
    "curenta. Un mesaj prea lung pentru bara de stare se citeste intreg tinand "
    "mouse-ul pe el.",
    "- In dreapta barei de stare, Rata: 12/ora (ultimele 10), 8 in 60 min "
    "inseamna ritmul orar al ultimelor 10 QSO si cate QSO sunt in cele 60 de "
    "minute pana la cel mai nou, dupa orele din log (nu dupa ceas).",
    "",
    "CW (prin rigctld, cu sectiunea [Rig] din tavro.ini):",
    "- F1 ... F8 transmit mesajele CW prin manipulatorul statiei: F1 CQ TEST "
    "{MYCALL}, F2 {RST} {CODE} {MYCOUNTY}, F3 TU {MYCALL}, F4 {MYCALL}, F5 "
    "{CALL}, F6 QSO B4, F7 ?, F8 AGN. Tastele F transmit numai din casetele "
    "de scris; in QRG, Tip Control, Mod si Data, F4 deschide lista sau "
    "calendarul si nimic nu se transmite.",
    "- {MYCALL} este indicativul propriu, {CALL} cel din Call, {RST} RST-ul "
    "transmis (599 se transmite 5NN), {CODE} codul transmis asa cum este, "
    "{MYCOUNTY} judetul transmis. Mesajele proprii se scriu in tavro.ini, "
    "sectiunea [CW], cheile F1 ... F8; NumereTaiate=1 transmite si 0 ca T si 9 "
    "ca N in cod; Viteza= viteza de pornire (WPM).",
    "- Esc opreste mesajul care se transmite. Alt+Sageata sus / jos sau Page "
    "Up / Page Down schimba viteza; bara de stare arata ce s-a transmis, "
    "viteza, sau CW: fara legatura cand rigctld nu raspunde.",
    "- Caracterele pe care Morse nu le are sunt omise (bara de stare spune "
    "care); un mesaj mai lung de 200 de caractere este taiat.",
    "",
    "VOCE IN SSB (prin rigctld):",
    "- In Mod PH, F1 ... F8 pornesc memoriile de voce ale statiei. Ce memorie "
    "porneste fiecare tasta scrieti in tavro.ini, sectiunea [Voce]: F1=1, "
    "F2=2 ... Esc opreste memoria. Bara de stare arata Voce: F1 memoria 1. "
    "Pornire rigctld: rigctld -m <model> -r /dev/ttyUSB0 (pe Windows COM3).",
    "",
    "FLDIGI (RTTY, PSK):",
    "- Porniti fldigi si scrieti in tavro.ini sectiunea [Fldigi] cu randul "
    "Adresa=127.0.0.1:7362. In Mod apar RY (RTTY) si DG (alte moduri "
    "digitale).",
    "- F9 aduce din campurile de log ale fldigi indicativul, RST-ul si "
    "schimbul (numar si judet) in Call, RST, Cod si Jud primite.",
    "- In Mod RY sau DG, F1 ... F8 trimit mesajele din [CW] ca text prin "
    "fldigi, care emite si revine pe receptie la sfarsit.",
    "- Fara [Rig], QRG si Mod urmeaza frecventa si modul din fldigi. Un fldigi "
    "inchis sau care nu raspunde arata Fldigi: fara legatura; tastele merg "
    "mai departe.",
    "",
    "WSJT-X (FT8, FT4):",
    "- In WSJT-X, Settings / Reporting: UDP Server 127.0.0.1, port 2237. In "
    "tavro.ini: sectiunea [WSJTX] cu randul Port=2237.",
    "- Fiecare QSO logat in WSJT-X intra in log ca unul scris de mana, cu "
    "aceleasi verificari; QSO-ul pe care il scrieti ramane pe ecran. Bara de "
    "stare spune ce s-a logat, DUBLURA cu rosu, sau de ce nu s-a logat.",
    "",
    "CONTACTE PRIN RETEA (UDP):",
    "- Cu sectiunea [UDP] si randul Contacte=127.0.0.1:12060 in tavro.ini, "
    "fiecare QSO logat este anuntat programelor care asculta la acea adresa "
    "(jurnale, panouri de concurs), iar corecturile si logurile incarcate le "
    "anunta ce s-a schimbat. Adresa trebuie sa fie numerica; fara sectiune nu "
    "se trimite nimic. Fiecare QSO poarta punctele lui dupa regulament (0 "
    "pentru o dublura; fara regulament 1) si, cand programul urmeaza statia "
    "prin rigctld, frecventa statiei.",
    "",
    "DUBLURI:",
    "- Fara regulament, dublura = acelasi indicativ in aceeasi ora (caseta "
    "Ora). Cu un regulament ales, dublura este dupa regulile concursului: o "
    "data pe etapa, o data pe mod in etapa (cu pauza de minute ceruta intre "
    "moduri) sau o data pe banda si mod in tot concursul. Indicativul "
    "din Call devine rosu, iar pe banda de jos apare QSO-ul anterior cu acea "
    "statie (din orice ora). Dublura se poate lucra (Enter ca de obicei) sau "
    "abandona cu F12.",
    "- Dupa o schimbare a Orei (sau a Datei), indicativul din Call este "
    "verificat din nou.",
    "",
    "CONCURS (cu un regulament ales in Configurare):",
    "- Indicativul este verde cand judetul lui (prefixul strain, sau statia "
    "unui judet numit) ar fi un multiplicator nou in etapa; rosu cand e "
    "dublura. Se judeca dupa ora, minutul, data, banda si modul din casete.",
    "- Sub casete, linia scorului: Etapa 1: 12 QSO, 40 p x 12 = 480; total "
    "480 (QSO-urile etapei, punctele ori multiplicatorii, si scorul intregului "
    "log). Dedesubt, Judete lipsa: judetele multiplicator inca nelucrate in "
    "etapa, care se imputineaza pe masura ce le lucrati.",
    "- Scorul se calculeaza din log asa cum este, dupa fiecare QSO, corectura, "
    "incarcare sau log nou. Un QSO in afara etapelor se logheaza (bara de "
    "stare spune ca nu se puncteaza); o dublura se logheaza si nu aduce "
    "nimic.",
    "- Totalul arata socoteala concursului: total 38 p x 4 = 152 (toate "
    "punctele ori toti multiplicatorii) sau total 88 x 2 etape = 176 "
    "(scorurile etapelor ori etapele lucrate). In afara etapelor linia de "
    "dedesubt spune In afara etapelor.",
    "- Listele QRG si Mod ofera numai benzile si modurile concursului (RY este "
    "RTTY, DG alt mod digital). Un QSO in alta banda, in alt mod sau intr-un "
    "mod pe care etapa nu il are e semnalat la primul Enter si nu aduce "
    "nimic.",
    "- Regulamentele livrate: Cupa Moldovei, Cupa Dambovitei, CN RTTY, "
    "Dunarea de Jos, Bufnitele Romane, Memorial Dr. Savopol, Cupa Brailei, "
    "Cupa Silver Fox, YO DX HF, CN SSB si CN moduri digitale, cu datele "
    "editiei 2027. Fiecare este un fisier text din folderul regulamente, cu "
    "un comentariu la fiecare valoare; ce regulamentul publicat lasa deschis "
    "e o valoare implicita, scrisa ca atare. CITESTE.txt din acelasi folder "
    "explica fiecare cheie.",
    "- Tarile DXCC si continentele (Dunarea de Jos, YO DX HF, Cupa Brailei) "
    "se afla din indicativ, din fisierul cty.dat de langa program. Fara el "
    "programul spune ca lipseste.",
    "- Salvare Cabrillo scrie Cabrillo 3.0, cum il citeste robotul "
    "campionatelor: START-OF-LOG: 3.0, CONTEST: numele din regulament, "
    "CLAIMED-SCORE: scorul programului, randurile CATEGORY- din Categoria, "
    "OPERATORS: din Operatori (altfel indicativul), CREATED-BY; QSO-urile in "
    "aceleasi coloane, cu modul fiecaruia (RY pentru RTTY). Incarca Log "
    "citeste si un astfel de fisier.",
    "- Categoria primeste, despartite prin spatii, cel mult un cuvant din "
    "fiecare rand: 160M 80M 40M 20M 15M 10M ALL; SSB CW PY RY MIXED; "
    "SINGLE-OP JUNIOR-OP MULTI-OP CHECKLOG; HIGH LOW QRP; FIXED MOBILE "
    "PORTABLE; ONE SWL. Altceva, SALVARE refuza si arata lista. Un rand fixat "
    "de regulament (CATEGORY-BAND=80M) se scrie numai cand Categoria nu spune "
    "nimic despre el. O echipa scrie cele doua indicative in Operatori.",
    "- Salvare ADIF cu regulament scrie si antetul (ADIF_VER, PROGRAMID, "
    "PROGRAMVERSION, CREATED_TIMESTAMP) si ce s-a schimbat: RST_SENT, "
    "RST_RCVD, STX_STRING, SRX_STRING, STATE (judetul unui indicativ YO), "
    "CONTEST_ID, STATION_CALLSIGN; un QSO DG se scrie PSK / PSK63.",
    "",
    "CORECTARE LOG:",
    "- Alt+L duce cursorul pe ultimul rand din log (panoul de sus); cu "
    "sagetile urcati la randul gresit. Corectati pastrand alinierea pe "
    "coloane. Esc revine in Call.",
    "- Corectura intra imediat in log, deci si in Cabrillo, ADIF, scor si "
    "Total qso din bara de stare. Program / "
    "Actualizare Log o scrie acum in _Log_actual.txt; altfel se scrie la "
    "urmatorul QSO sau la inchiderea programului.",
    "",
    "VERIFICARE LOG SI STATISTICA:",
    "- Program / Verificare log (Alt+V) listeaza ce ar contesta comisia: "
    "antetul Cabrillo, randuri care nu sunt QSO-uri, dubluri, QSO-uri in afara "
    "etapelor, mod sau banda gresita, indicative invalide, judete lipsa sau "
    "necunoscute, judet diferit de callbook, numere seriale repetate sau "
    "sarite, stafeta gresita, ora care merge inapoi. Lista urmareste logul.",
    "- Enter pe o observatie duce cursorul pe randul ei din log, pentru "
    "corectare; Esc revine in Call. Esc in lista o inchide.",
    "- Salvare Cabrillo verifica intai logul: daca gaseste ceva, spune cate "
    "observatii si de ce fel si intreaba: Vezi lista, Salvez oricum sau "
    "Renunt.",
    "- Program / Statistica (Alt+S): QSO-uri, puncte si multiplicatori pe "
    "etape si moduri (si benzi), si graficul QSO-urilor la 10 minute, cu "
    "etapele marcate. Esc o inchide.",
    "",
    "FISIERE (langa program):",
    "- tavro.ini: datele statiei, valorile din Set si pozitia ferestrei, "
    "scrise la inchiderea programului. Sectiunea [Rig] este a dvs.; programul "
    "o pastreaza asa cum e.",
    "- _Index.txt: callbook, de aici judetul si informatiile; poate lipsi. Un "
    "rand pe statie: indicativul in coloanele 1-9, judetul in 11-12, "
    "informatiile in 14-33.",
    "- _Log_actual.txt: logul in lucru, rescris dupa fiecare QSO; la pornire "
    "lucrul continua de aici.",
    "- _Back_up.txt: copie de siguranta, fiecare QSO logat vreodata, adaugat "
    "la sfarsit.",
    "- <INDICATIV>_.adi: exportul ADIF.",
    "- regulamente: regulamentele concursurilor, cate un fisier .ini; "
    "CITESTE.txt explica cheile. Programul nu scrie niciodata in ele.",
    "",
    "SALVARE:",
    "- Fiecare QSO este pe disc imediat ce s-a logat; in timpul lucrului nu "
    "trebuie salvat nimic. Fiecare salvare spune in bara de stare ce a scris, "
    "ex. Salvat YO8ABC.log: 20 QSO.",
    "- Program / Salvare Cabrillo: pentru logul final sau pentru o pauza (il "
    "reluati cu Incarca Log). Fereastra propune <INDICATIV>.log; un fisier "
    "existent cu acelasi nume este inlocuit fara intrebare.",
    "- Program / Salvare ADIF: scrie <INDICATIV>_.adi langa program, fara alta "
    "intrebare.",
    "- Program / Log Nou, pentru alt concurs: Salvez scrie intai logul actual "
    "ca Cabrillo, Nu Salvez il goleste direct.",
    "- Program / Incarca Log continua un log salvat ca Cabrillo: Salvez sau Nu "
    "Salvez ca la Log Nou, apoi alegeti fisierul. Atentie: Nu Salvez goleste "
    "logul actual chiar daca renuntati apoi la alegerea fisierului.",
    "*** Nu expediati logul decat dupa ce l-ati verificat personal rand cu "
    "rand !!!",
};

// The family name is kept as a string, not as a ready font: a QString can be built at program
// start, before the application object exists, while the fonts are made in the constructors, when
// it does. Where a system has no font of this name, Qt substitutes another whose letters may be
// wider, which is why InfoWindow ends by fitting its labels.
const QString kSansSerif = QStringLiteral("MS Sans Serif");

}  // namespace

// Builds the whole guide at construction; nothing is loaded later. The pane fills the fixed client
// area and scrolls, so a larger font or a longer guide needs no bigger window, and FitTexts, which
// measures labels, is not called. With Escape::kCloses, an Escape that the pane leaves unhandled
// reaches FixedDialog::keyPressEvent, which rejects the dialog.
HelpWindow::HelpWindow(QWidget* parent)
    : FixedDialog(parent, QStringLiteral("   Help"), QSize(530, 326),
                  Escape::kCloses) {
  // Object names are the keys for findChild and for style sheet selectors, so changing one breaks
  // whatever looks the widget up by it, with no compile error.
  setObjectName(QStringLiteral("HelpWindow"));
  // A font set on the dialog passes down to children that set none of their own. The pane sets its
  // own below, so this size does not reach the guide's text.
  setFont(PixelFont(kSansSerif, 11));
  // The dialog is the parent and therefore the owner: it deletes the pane with itself, and the raw
  // pointer must not be deleted elsewhere.
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("text"));
  // The base constructor has already fixed the client size, so rect() is (0, 0, 530, 326) here.
  // There is no layout to follow a later resize; setting the geometry once is enough because the
  // dialog cannot be resized by the user. Code that changes the size after this must set the
  // pane's geometry again.
  text_->setGeometry(rect());
  // An explicit font on the child wins over the one inherited from the dialog, in whichever order
  // the two are set.
  text_->setFont(PixelFont(kSansSerif, 13));
  // The entries of kHelpLines carry no line breaks of their own, so the pane has to do the
  // wrapping. An entry can be reworded without counting columns.
  text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // With the bar shown at all times the width left for the text is constant, so the wrapping does
  // not depend on whether the guide happens to overflow the pane.
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Nothing is cut off without this bar: lines wrap at the pane's width, and by default a word too
  // long for a line is broken as well.
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // One list item per table entry. The compiler glues adjacent string literals together, so it is
  // the comma that ends an entry; leaving one out runs two paragraphs into one without an error.
  QStringList lines;
  // Latin-1 turns each byte into one character, which is right for this table because its Romanian
  // is written in plain ASCII, without diacritics. A letter such as U+0219 typed into a UTF-8
  // source would arrive as the two bytes C8 99 and show as two wrong characters; adding such
  // letters means changing this conversion too.
  for (const char* line : kHelpLines) lines << QString::fromLatin1(line);
  // The separator goes between items, not after the last, and each item becomes one paragraph. An
  // empty entry gives a blank line: "A", "", "B" becomes "A\n\nB", three paragraphs with the
  // middle one empty. Setting the text also puts the cursor at the start, so the guide opens at
  // its first line.
  text_->setPlainText(lines.join(u'\n'));
  // Centring works from the dialog's current size, so it comes after the size is final. For 530 by
  // 326, rect().center() is (264, 162); on an available area of 1920 by 1040 at the origin, whose
  // centre is (959, 519), the dialog moves to (695, 357). That point places the window's frame, so
  // the title bar's height is not part of the sum.
  CentreOnScreen();
}

// The licence line sits below the greeting and the credit, so the window is
// taller than those two alone need.
InfoWindow::InfoWindow(QWidget* parent)
    : FixedDialog(parent, QStringLiteral("   Info"), QSize(313, 100),
                  Escape::kCloses) {
  setObjectName(QStringLiteral("InfoWindow"));
  // This is the font the licence line is drawn in, since that label sets none. The greeting and
  // the credit override it.
  setFont(PixelFont(kSansSerif, 11));
  // The three labels are direct children of the dialog, which both owns them and lets FitTexts
  // find them: it looks at direct children alone, so a label put inside a nested widget would not
  // be fitted.
  greeting_ = new QLabel(QStringLiteral("Succes in concursuri !"), this);
  greeting_->setObjectName(QStringLiteral("greeting"));
  // The designed places are minimums: FitTexts may widen a label but does not narrow it. The
  // labels occupy separate rows, y 16 to 39, 48 to 63 and 74 to 91, so none counts as standing
  // right of another and no column is pushed. A new label overlapping one of these rows would
  // change that.
  greeting_->setGeometry(56, 16, 210, 24);
  greeting_->setFont(PixelFont(kSansSerif, 19, Weight::kBold));
  // WindowText is the palette role a QLabel draws its text with; setting QPalette::Text, as
  // FlatField does for its entry text, would not recolour it.
  SetColour(greeting_, QPalette::WindowText, kTeal);
  credit_ = new QLabel(QStringLiteral("73 de tavro"), this);
  credit_->setObjectName(QStringLiteral("credit"));
  // The right edge is x 283, inside the licence line's 296, so this label can grow by 13 pixels
  // before it makes the dialog wider; the greeting, ending at 265, has 31.
  credit_->setGeometry(208, 48, 76, 16);
  // The font has to be set before FitTexts runs, because the label's size hint is measured with
  // it.
  credit_->setFont(PixelFont(kSansSerif, 13));
  licence_ = new QLabel(
      QStringLiteral("Licenta: GPL-3.0 sau ulterioara; vezi LICENSE"), this);
  licence_->setObjectName(QStringLiteral("licence"));
  // This label reaches furthest right and lowest, so it sets the extent from which FitTexts works
  // out the dialog's growth. It leaves 16 pixels free on either side of the 313.
  licence_->setGeometry(16, 74, 281, 18);
  // Must follow all texts, fonts and geometries, since it compares the placed sizes with what the
  // texts need. If the licence line needs 330 pixels instead of 281, its right edge goes from 296
  // to 345 and the dialog from 313 to 362, keeping the 16 pixel margin. None of these labels
  // wraps, so one that becomes taller grows downwards without moving the rows below; the greeting
  // has 8 pixels free beneath it.
  FitTexts();
  // Comes after FitTexts, which may enlarge the dialog: centred first, the window would keep its
  // top left corner and hang off centre to the right by half of what it grew.
  CentreOnScreen();
}

}  // namespace tavro
