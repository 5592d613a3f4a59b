#pragma once
// The user-defined groups of cards: one table holds the groups of every kind, told apart by the
// kind word (GRUP_TURKODU). The group window keeps the groups of one kind (its logic lives here,
// the window wires its grid and buttons to it); list screens fill their group filter from it.
//
// Invariants: a deleted group is only marked (SILINDI), so cards keep their group id; marked
// groups show in no list and no filter. The kind word is always bound, never part of the text.
#include "platform/db/Dataset.h"

#include <QString>

class QComboBox;

struct GrupBaslik {
    QString caption; // the window's caption
    QString title; // the title label
};

// Caption and title of the window for a kind word; kind word + " Grupları" for other kinds.
GrupBaslik fnk_GrupBaslik(const QString& grupTurKodu);

class TfrmGrupList {
public:
    TfrmGrupList();

    // The groups of the remembered kind, as the window's grid shows them.
    db::Dataset adoGrupList;

    // Remembers the kind, takes its caption and title and loads its groups: what the window
    // does before it is shown. False when the list failed to load (the error window told why).
    bool fnk_Hazirla(const QString& GrupTurKodu);
    bool fnk_ListeYukle();

    QString grupTurKodu() const { return m_grupTurKodu; }
    const GrupBaslik& baslik() const { return m_baslik; }

    // " YENİ EKLE " with the name answered in its input box: an empty name adds nothing,
    // otherwise a group of the remembered kind is written.
    void yeniEkle(const QString& ad);
    // "  KAYDET  ": writes the current row.
    void kaydet();
    // " KAYIT SİL ": marks the current group deleted once the user agrees, and reloads.
    void kayitSil();

    // Fills a group filter: "Tümü" (value 0), then the groups of the kind (text GRUPADI, value
    // GRUP_ID). The group selected before stays selected while it is listed, else "Tümü".
    // False when the groups failed to load; the combo then holds "Tümü" only.
    bool fnkCB_GrupSec(QComboBox* iComboBox, const QString& grupTurKodu);

private:
    QString m_grupTurKodu;
    GrupBaslik m_baslik;
};

TfrmGrupList& frmGrupList();
