// Test helper: takes numbers from one counter of a company file, as a second user would.
//   otokod_al <data file> <counter table> <counter name> <year> <count>
// Prints "hazir" once the file is open, waits for a line on stdin (so that several helpers start
// together), then prints every number it took, one per line. Exit code 1 on an error.
// Each count update is followed by a short pause, as on a slow machine, so that a numbering that
// reads the count outside the update's lock would hand out numbers twice.
#include "core/data/OtoKod.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 6) {
        std::cerr << "usage: otokod_al <file> <table> <counter> <year> <count>\n";
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString counter = QString::fromLocal8Bit(argv[3]);
    const int year = std::atoi(argv[4]);
    const int count = std::atoi(argv[5]);
    try {
        auto conn = db::Connection::open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file);
        conn->setExecuteHook([](db::Connection::Phase phase, const QString& sql) {
            if (phase == db::Connection::Phase::ExecuteComplete && sql.startsWith(QStringLiteral("UPDATE ")))
                QThread::usleep(300);
        });
        OtoKod numbers(*conn, QString::fromLocal8Bit(argv[2]), [year] { return QDate(year, 6, 1); });
        std::cout << "hazir" << std::endl;
        std::string go;
        std::getline(std::cin, go);
        for (int i = 0; i < count; ++i)
            std::cout << numbers.fnk_OtoKodVer(counter, true).toStdString() << '\n';
        std::cout.flush();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
