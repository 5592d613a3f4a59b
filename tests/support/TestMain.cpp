// Test entry: the program's application class, headless (the window tier: on the display), so
// widgets and dialogs can be built and errors escaping slots are handled as in the program.
// Before anything runs, the home folder and the program's folders are pointed at a fresh
// temporary folder (removed at the end), so no test can write into the user's own files
// (~/KordavinDB, ~/.local/share/Zelvo, ~/.config).
#include "core/ui/GuardedApplication.h"
#include "platform/util/SifreOzeti.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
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
#ifdef ZELVO_TEST_PLATFORM_XCB
    // The window tier runs on a display (Xvfb in scripts/test); only listing the tests needs none.
    const bool liste = std::any_of(argv, argv + argc, [](const char* a) { return qstrcmp(a, "--gtest_list_tests") == 0; });
    if (!liste && qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::cerr << "no display: run the window tests under xvfb-run (scripts/test does)\n";
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", liste ? "offscreen" : "xcb");
#else
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif

    // Password hashes at the least work and memory: tests log in often, and what they store
    // verifies like any other hash. The program's own limits are tested where they are made.
    sifre::ozetSinirlari() = { 1, 8192 };

    GuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
