#pragma once
// The cards an agenda event belongs to: its person (a personnel card, a `ChKart` row of kind 1)
// and, for an appointment, its account (kind 0). The event keeps the card's id and title in its
// own fields, so a person whose card was deleted or removed since still shows as stored; a new
// event takes the first live card by id. Every query runs on the shared connection.
#include "platform/ui/takvim/TakvimOlay.h"

#include <QString>

#include <optional>
#include <vector>

struct TAjandaKarti {
    int id = 0;
    QString unvan;
    bool operator==(const TAjandaKarti&) const = default;
};

enum class TAjandaKartTuru : int { Cari = 0, Personel = 1 };

// The live cards of a kind, by id. False with the database's message.
bool fnk_AjandaCanliKartlari(TAjandaKartTuru tur, std::vector<TAjandaKarti>& out, QString& hata);

// What the editor shows for an event.
struct TAjandaEditorKartlari {
    QString turKodu;
    std::optional<TAjandaKarti> personel; // none: there is no personnel card at all
    bool cariSatiri = false; // only appointments ("RANDEVU") have an account
    std::optional<TAjandaKarti> cari;
};

// The event's kind, its person and (for an appointment) its account. False with the database's
// message; `out` then holds the cards as the event stores them, so that saving keeps them.
bool fnk_AjandaKartlariniYukle(const takvim::Olay& olay, TAjandaEditorKartlari& out, QString& hata);

// Writes the chosen cards into the event's fields: no person is id 0 with an empty name, and an
// event without the account row never keeps an account. The titles are read again, so a card
// renamed while the dialog was open is stored with its current title; a card gone since keeps the
// title shown. False (the event untouched) with the database's message.
bool fnk_AjandaKartlariniKaydet(const TAjandaEditorKartlari& secilen, takvim::Olay& olay, QString& hata);
