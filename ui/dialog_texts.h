// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_UI_DIALOG_TEXTS_H_
#define TAVRO_UI_DIALOG_TEXTS_H_

namespace tavro {

// Qt's own dialogs (the file dialogs and their buttons) speak Romanian, as
// the rest of the program does. The texts are carried in the program, so
// tavro.exe needs no translation file beside it. Call once the application
// exists.
void InstallRomanianDialogTexts();

}  // namespace tavro

#endif  // TAVRO_UI_DIALOG_TEXTS_H_
