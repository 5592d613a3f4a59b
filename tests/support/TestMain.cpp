// Test entry: the program's application class, headless, so widgets and dialogs can be built
// and errors escaping slots are handled as in the program.
// Before anything runs, the home folder and the program's folders are pointed at a fresh
// temporary folder (removed at the end), so no test can write into the user's own files
// (~/KordavinDB, ~/.local/share/Zelvo, ~/.config).
#include "core/ui/GuardedApplication.h"
#include "platform/util/SifreOzeti.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iostream>

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid()) {
        std::cerr << "no temporary home folder: " << home.errorString().toStdString() << "\n";
        return 1;
    }
    const QByteArray h = QFile::encodeName(home.path());
    qputenv("HOME", h);
    qputenv("XDG_DATA_HOME", h + "/.local/share");
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_CACHE_HOME", h + "/.cache");
    qputenv("XDG_STATE_HOME", h + "/.local/state");
    qputenv("XDG_RUNTIME_DIR", h);  // private (0700), as Qt requires
    qputenv("ZELVO_HOME", h + "/Zelvo");
    qputenv("QT_QPA_PLATFORM", "offscreen");

    // Password hashes at the least work and memory: tests log in often, and what they store
    // verifies like any other hash. The program's own limits are tested where they are made.
    sifre::ozetSinirlari() = { 1, 8192 };

    GuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
