// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/dialog_texts.h"

#include <QCoreApplication>
#include <QTranslator>
#include <cstring>
#include <iterator>

namespace tavro {
namespace {

// Gives Qt's standard dialogs Romanian words from a table compiled into the program. Once the
// translator is installed, Qt asks it for each text it is about to show, by context and English
// source, and it searches the table from the top for a row where both match. What it does not find
// it leaves to Qt, so a missing row shows in English and breaks nothing. The table is constant and
// the translator keeps no state of its own.
struct DialogText {
  const char* context;
  // Compared byte for byte, so the ampersand, the line breaks and the capitals count: "&Open" and
  // "Open" need a row each.
  const char* english;
  // Must keep any %1 of the English text, since Qt puts the file name in after the translation.
  // The ampersand marks the shortcut letter and may sit on another one.
  const char* romanian;
};

// The texts a file dialog or a message box shows, in Qt's own words.
constexpr DialogText kTexts[] = {
    {"QFileDialog", "Look in:", "Cauta in:"},
    {"QFileDialog", "File &name:", "&Nume fisier:"},
    {"QFileDialog", "Files of type:", "Fisiere de tipul:"},
    {"QFileDialog", "&Save", "&Salvare"},
    {"QFileDialog", "&Open", "&Deschide"},
    {"QFileDialog", "&Choose", "&Alege"},
    {"QFileDialog", "Save As", "Salvare ca"},
    {"QFileDialog", "Open", "Deschide"},
    {"QFileDialog", "Find Directory", "Alege directorul"},
    {"QFileDialog", "Directory:", "Director:"},
    {"QFileDialog", "Back", "Inapoi"},
    {"QFileDialog", "Go back", "Inapoi"},
    {"QFileDialog", "Forward", "Inainte"},
    {"QFileDialog", "Go forward", "Inainte"},
    {"QFileDialog", "Parent Directory", "Directorul parinte"},
    {"QFileDialog", "Go to the parent directory", "La directorul parinte"},
    {"QFileDialog", "Create New Folder", "Director nou"},
    {"QFileDialog", "Create a New Folder", "Creeaza un director nou"},
    {"QFileDialog", "List View", "Lista"},
    {"QFileDialog", "Change to list view mode", "Vedere lista"},
    {"QFileDialog", "Detail View", "Detalii"},
    {"QFileDialog", "Change to detail view mode", "Vedere cu detalii"},
    {"QFileDialog", "New Folder", "Director nou"},
    {"QFileDialog", "&New Folder", "Director &nou"},
    {"QFileDialog", "&Delete", "&Sterge"},
    {"QFileDialog", "Delete", "Sterge"},
    {"QFileDialog", "&Rename", "&Redenumeste"},
    {"QFileDialog", "Show &hidden files", "Arata fisierele &ascunse"},
    {"QFileDialog", "Recent Places", "Locuri recente"},
    {"QFileDialog", "Remove", "Scoate"},
    {"QFileDialog", "Sidebar", "Locuri"},
    {"QFileDialog", "List of places and bookmarks", "Locuri si semne de carte"},
    {"QFileDialog", "Files", "Fisiere"},
    {"QFileDialog", "Directories", "Directoare"},
    {"QFileDialog", "All files (*)", "Toate fisierele (*)"},
    {"QFileDialog", "All Files (*)", "Toate fisierele (*)"},
    {"QFileDialog", "Are you sure you want to delete '%1'?",
     "Sigur stergeti '%1'?"},
    {"QFileDialog", "Could not delete directory.",
     "Directorul nu a putut fi sters."},
    {"QFileDialog",
     "'%1' is write protected.\nDo you want to delete it anyway?",
     "'%1' este protejat la scriere.\nIl stergeti totusi?"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
     "%1 exista deja.\nIl inlocuiti?"},
    {"QFileSystemModel", "Name", "Nume"},
    {"QFileSystemModel", "Size", "Marime"},
    {"QFileSystemModel", "Type", "Tip"},
    {"QFileSystemModel", "Kind", "Tip"},
    {"QFileSystemModel", "Date Modified", "Modificat"},
    {"QAbstractFileIconProvider", "Drive", "Unitate"},
    {"QAbstractFileIconProvider", "File", "Fisier"},
    {"QAbstractFileIconProvider", "File Folder", "Director"},
    {"QAbstractFileIconProvider", "Folder", "Director"},
    {"QAbstractFileIconProvider", "Shortcut", "Scurtatura"},
    {"QAbstractFileIconProvider", "Unknown", "Necunoscut"},
    {"QPlatformTheme", "Save", "Salvare"},
    {"QPlatformTheme", "Save All", "Salvare toate"},
    {"QPlatformTheme", "Open", "Deschide"},
    {"QPlatformTheme", "Cancel", "Renunta"},
    {"QPlatformTheme", "Close", "Inchide"},
    {"QPlatformTheme", "&Yes", "&Da"},
    {"QPlatformTheme", "Yes to &All", "Da la &toate"},
    {"QPlatformTheme", "&No", "&Nu"},
    {"QPlatformTheme", "N&o to All", "N&u la toate"},
    {"QPlatformTheme", "Abort", "Abandon"},
    {"QPlatformTheme", "Retry", "Reincearca"},
    {"QPlatformTheme", "Ignore", "Ignora"},
    {"QPlatformTheme", "Discard", "Renunta la el"},
    {"QPlatformTheme", "Help", "Ajutor"},
    {"QPlatformTheme", "Apply", "Aplica"},
    {"QPlatformTheme", "Reset", "Reface"},
    {"QPlatformTheme", "Restore Defaults", "Valorile initiale"},
};

class RomanianDialogTexts : public QTranslator {
 public:
  // A QTranslator with no file loaded calls itself empty, and Qt then does not announce the change
  // of language when it is installed. This one has its texts without a file.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source,
                    const char* /*disambiguation*/, int /*n*/) const override {
    // strcmp below must not be given a null pointer.
    if (!context || !source) return QString();
    for (const DialogText& text : kTexts) {
      // The context is part of the key, because the same English words occur under several: "Open"
      // has a row for QFileDialog and one for QPlatformTheme.
      if (std::strcmp(text.context, context) == 0 &&
          std::strcmp(text.english, source) == 0) {
        // Works because the Romanian texts are plain ASCII, written without diacritics. Letters
        // such as s with a comma below are not in Latin-1, so adding them needs another conversion
        // here.
        return QString::fromLatin1(text.romanian);
      }
    }
    // It has to be a null string: Qt takes that as "not translated" and goes on to the next
    // translator, then to the source text.
    return QString();  // Qt's own words, for what is not here
  }
};

}  // namespace

void InstallRomanianDialogTexts() {
  // The initializer runs on the first call only, so further calls add no second translator. A call
  // made before the application exists is not made good by a later one.
  static RomanianDialogTexts* texts = [] {
    auto* translator = new RomanianDialogTexts;
    // Qt does not take ownership of the translator. It is never deleted, so it stays valid for
    // every lookup until the program ends.
    QCoreApplication::installTranslator(translator);
    return translator;
  }();
  (void)texts;
}

}  // namespace tavro
