#pragma once
// The serial entry of a document line ("Fatura Seri No Ekle"): the invoice line grid's "SERİ NO
// EKLE" hands it the line dataset; it shows the line's quantity, stock, account and date, takes
// serials typed or scanned into "Seri No Girin" (Enter after a scan adds, as "SERİ NO EKLE"
// does), lists the line's serials with their warranty days and deletes one with "[ SİL ]". The
// rules are in SeriNoKalemKurallari.h.
//
// Invariants: the constructor opens no query; each serial is written when it is added, so
// "KAYDET" and "KAPAT" only close the window and nothing typed is lost or half-written.
#include "platform/db/Dataset.h"
#include "servis/SeriNoKalemKurallari.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmSeriNoEkleFatura;
}

class TfrmSeriNoEkleFatura : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSeriNoEkleFatura(QWidget* parent = nullptr);
    ~TfrmSeriNoEkleFatura() override;

    db::Dataset adoSeriNo; // the line's live serials

    // The hand-over from a document line (its STOKID and CARIHAREKETID at the cursor): a line
    // without stock says "Seri No girilecek stok bulunamadı!", one not in the journal "İşlem
    // yapılacak geçerli bir kayıt yok!"; otherwise the line is shown and the window opens
    // modally unless it is showing. False when refused.
    bool fnk_KalemSeriNoEkle(db::RowSet& kalem);

    // The modal show; tests replace it (the default runs the window).
    using PencereGoster = std::function<void(TfrmSeriNoEkleFatura&)>;
    PencereGoster pencereGoster;

    const TSeriNoKalemi& kalem() const { return m_kalem; }

    void btnSeriNoEkleClick(); // "SERİ NO EKLE" and Enter in "Seri No Girin"
    void btnSilClick(int row); // "[ SİL ]" of a row

    std::unique_ptr<Ui::TfrmSeriNoEkleFatura> ui;

private:
    void kalemiGoster();

    TSeriNoKalemi m_kalem;
};

// The single instance, made on first use and kept.
TfrmSeriNoEkleFatura& frmSeriNoEkleFatura();
