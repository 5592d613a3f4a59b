#pragma once
// Reads of the open database away from the GUI thread, for the parts of screens whose statements
// read the whole journal: the worker opens a connection of its own to the database the main
// connection has open, and the part being filled shows the busy indicator until its rows arrive.
//
// Invariants: what a worker runs is built on the GUI thread (statements translated, prefixes and
// dates read there); a result reaches its owner on the GUI thread only while the owner lives; with
// no database open nothing is started.
#include "platform/db/BackgroundRead.h"

#include <QPointer>
#include <QWidget>

// The main connection's connection string; empty while none is open.
QString fnk_AnaBaglantiDizesi();
// The busy indicator over the part being filled (nothing for a null part).
void fnk_OkumaBekleniyor(QWidget* bekleyen, bool goster);

// Starts `is` on a worker over its own connection to the open database; `tamam` gets its result
// on the GUI thread while `sahip` lives. `bekleyen` (may be null) is covered by the busy indicator
// until then; a failure (the connection could not be opened, or `is` threw) goes to `hata`. False
// when no database is open.
template <class R>
bool fnk_ArkaPlandaOku(QObject* sahip, QWidget* bekleyen, std::function<R(db::Connection&)> is,
    std::function<void(R)> tamam, std::function<void(const QString&)> hata = {})
{
    const QString baglanti = fnk_AnaBaglantiDizesi();
    if (baglanti.isEmpty())
        return false;
    fnk_OkumaBekleniyor(bekleyen, true);
    QPointer<QWidget> kapsanan(bekleyen);
    db::readInBackground<R>(
        sahip, baglanti, std::move(is),
        [kapsanan, tamam = std::move(tamam)](R r) {
            fnk_OkumaBekleniyor(kapsanan, false);
            tamam(std::move(r));
        },
        [kapsanan, hata = std::move(hata)](const QString& mesaj) {
            fnk_OkumaBekleniyor(kapsanan, false);
            if (hata)
                hata(mesaj);
        });
    return true;
}
