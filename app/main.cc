// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/clock.h"
#include "platform/executable_path.h"
#include "platform/heap.h"
#include "ui/dialog_texts.h"
#include "ui/main_window.h"
#include "ui/operator_prompts.h"

int main(int argc, char* argv[]) {
  tavro::ReturnLargeFreedBlocksToSystem();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tavro"));
  // The flat controls' colours come from the palette, which this style
  // honours on every platform.
  QApplication::setStyle(QStringLiteral("Fusion"));
  tavro::InstallRomanianDialogTexts();

  std::string executable_path;
  try {
    executable_path = tavro::ExecutablePath();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, QApplication::applicationName(),
                          QString::fromLocal8Bit(error.what()));
    return 1;
  }

  tavro::MainWindow window(executable_path, tavro::SystemUtcNow,
                           tavro::DefaultPrompts());
  if (!window.Create()) return 1;
  window.ShowAtStartUp();
  const int status = application.exec();
  // The window closed only once the log, the journal and the settings were
  // on the disk. A worker still reading a large callbook, or a rig daemon's
  // name still being looked up, is not waited for: the program ends now,
  // and with it the lock on its folder.
  std::fflush(nullptr);
  std::_Exit(status);
}
