#pragma once
// What the agenda and the appointment book decide without a window (FAjandaMainU.h wires it): the
// two screens' differences, the guard of the commands on one selected event, the views by number
// and the items and buttons that give them.
//
// Invariants: the two screens differ only in the twin table; an edit or delete runs on exactly one
// selected event, any other count gives the command's message and changes nothing.
#include "platform/ui/takvim/Takvim.h"

#include <QList>
#include <QString>

#include <optional>

enum class TAjandaTuru { Ajanda, Randevu };

// One screen's row of the twin table.
struct TAjandaEkrani {
    QString tur; // kind written and loaded ("AJANDA" / "RANDEVU")
    QString baslik; // tab title
    QString pencereBasligi; // window caption
    QString globalAdi; // the screen registry's name
    int menuKodu = 0;
};
const TAjandaEkrani& fnk_AjandaEkrani(TAjandaTuru tur);

// The commands that need exactly one selected event.
enum class TTekOlayIslemi { Duzelt, Sil };
// Nothing when exactly one event is selected; otherwise the command's message.
std::optional<QString> fnk_TekOlayDenetimi(int seciliSayisi, TTekOlayIslemi islem);

// `fnk_ajandaGosterTuru`'s numbers 0 to 5: day, work week, week, month, year, one-day time grid.
// Nothing for another number.
std::optional<takvim::Gorunum> fnk_AjandaGorunumu(int sekilId);

// A control that gives a view: its object name and the view.
struct TGorunumSecenegi {
    QString ad;
    takvim::Gorunum gorunum;
};
// The left menu's "Gösterim Şekli" items ("Günlük", "1 Hafta", "1 ay", "1 Yıllık", "Gantt Liste").
const QList<TGorunumSecenegi>& fnk_GosterimSekilleri();
// The title bar's six view buttons, in `fnk_ajandaGosterTuru`'s order.
const QList<TGorunumSecenegi>& fnk_GorunumDugmeleri();

// A write the calendar could not store: what the user reads.
QString fnk_KaydedilemediMesaji(const QString& hata);
