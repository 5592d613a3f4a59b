#pragma once
// The user-defined groups of cards: one table holds the groups of every kind, told apart by the
// kind word (GRUP_TURKODU). The group window keeps the groups of one kind: a borderless modal
// window whose grid and buttons are wired to the plain methods below, which tests drive without
// showing it; list screens fill their group filter from it.
//
// Invariants: a deleted group is only marked (SILINDI), so cards keep their group id; marked
// groups show in no list and no filter. The kind word is always bound, never part of the text.
#include "platform/db/Dataset.h"

#include <QDialog>
#include <QString>

#include <memory>

class QComboBox;
namespace Ui {
class TfrmGrupList;
}

struct GrupBaslik {
    QString caption; // the window's caption
    QString title; // the title label
};

// Caption and title of the window for a kind word; kind word + " Grupları" for other kinds.
GrupBaslik fnk_GrupBaslik(const QString& grupTurKodu);

class TfrmGrupList : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGrupList(QWidget* parent = nullptr);
    ~TfrmGrupList() override;

    // The groups of the remembered kind, as the window's grid shows them.
    db::Dataset adoGrupList;

    // Prepares the window for the kind and shows it modally, unless it is already showing (then
    // it only shows the kind's groups). A list that failed to load shows no window. Returns 0.
    int fnk_ShowForm(const QString& GrupTurKodu);

    // Remembers the kind, puts its caption and title on the window and loads its groups. False
    // when the list failed to load (the error window told why).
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
    void btnYeniEkleClick();

    std::unique_ptr<Ui::TfrmGrupList> ui;
    QString m_grupTurKodu;
    GrupBaslik m_baslik;
};

// The single instance, made on first use (never deleted: it lives as long as the program).
TfrmGrupList& frmGrupList();
