#pragma once
// The program's QApplication: no exception leaves a slot, timer or event handler. notify()
// catches it, shows it in the error window and the event loop goes on, so an error in one
// screen never ends the program and the user's other work stays.
// It also installs the program's error reporter and number formatter into the platform layer,
// and Qt's own Turkish texts (the buttons and file dialogs Qt draws itself).
#include <QApplication>

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Hands the platform layer the program's dialogs (errors of grid edits and bound editors) and
// its one number formatter (display patterns of grids).
void installPlatformHooks();

// Loads Qt's Turkish translation ("qtbase_tr" from Qt's translations folder) into the
// application; false when the file is missing (Qt's texts then stay English).
bool installQtTranslations();
