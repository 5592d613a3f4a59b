#pragma once
// The additional-tax editor ("Vergi Ekle"): one tax of a document line with its code, name,
// criterion, base flag and the input of its criterion (one page per criterion, shown without
// tabs), "Listeden Seç" from the pick list, " KAYDET" and " KAPAT". It only wires controls to
// the rules of EkVergiKurallari.h.
//
// Invariants: the constructor builds widgets only; a stored tax and everything it changes on the
// line and the invoice are one transaction; a refused or failed store leaves the editor open
// with the tax as typed.
#include "belge/fatura/EkVergiKurallari.h"
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmVergiEkle;
}
namespace ui {
class FieldBinder;
}

class TfrmVergiEkle : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVergiEkle(QWidget* parent = nullptr);
    ~TfrmVergiEkle() override;

    db::Dataset adoVergi; // the tax being entered: the line's live taxes with a new row, or one row

    // Opens the editor on a new tax of that line, modally. True when a tax was stored.
    bool fnkVergiEkle(int bagli_faturaid, int bagli_hareketid, int vHareketTurKodu);
    // Opens the editor on an existing tax, modally ("Kayıt Bulunamadı" when there is none). True
    // when it was stored.
    bool fnkVergiDuzelt(int EkVergiHarID);

    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TfrmVergiEkle&)>;
    PencereGoster pencereGoster;

    void kriterSec(const QString& kriter); // "oran", "miktar" or "tutar": into the tax at once
    void btnListedenSecClick();
    void btnKaydetClick(); // " KAYDET"
    void btnKapatClick(); // " KAPAT"
    QString gorunenSayfa() const; // the objectName of the criterion's page shown

private:
    bool goster();
    void kriteriGoster();
    // A store rolled back after the row reached the dataset: the row is opened and typed in again.
    void yenidenYaz(const QList<std::pair<QString, QVariant>>& degerler);

    std::unique_ptr<Ui::TfrmVergiEkle> ui;
    ui::FieldBinder* m_binder = nullptr;
    TEkVergiBagi m_bag;
    bool m_yeni = false;
    bool m_kaydedildi = false;
};

// The single instance, made on first use and kept.
TfrmVergiEkle& frmVergiEkle();
