#pragma once
// The cash account card: a borderless modal dialog that adds or edits a cash box, bank account or
// card terminal, with its balance per currency on the "Bakiye " tab. Its two pages are the entry
// page (tabs by kind) and the result page. The rules are in cari/kasa/KasaKurallari.h; the preparation
// and every command are public, so tests drive the dialog without showing it.
//
// Invariants: the constructor opens no query; an edit opening on a missing account says so and
// shows nothing; the balance counts only rows with a payment code and never converts currencies.
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmKasaEkleDuzelt;
}
class TFormKorumasi;
namespace ui {
class FieldBinder;
}

class TfrmKasaEkleDuzelt : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKasaEkleDuzelt(QWidget* parent = nullptr);
    ~TfrmKasaEkleDuzelt() override;

    db::Dataset adoKasa; // the card (one KASABANKATANIM row), kept open between calls
    db::Dataset adoBakiye; // the balance, one row per currency

    // faitYeniEkle adds an account of kind vKasaBankaTurKodu, faitDuzelt edits vKasaBankaID.
    // The row's KASABANKAID when the dialog closed (0 when it has none), or vKasaBankaID when
    // the account to edit does not exist.
    int fnk_FormShow(int vKasaBankaID, int vKasaBankaTurKodu, tfFormAcIT vFormAcIT);
    // Deletes or retires after a question; uses only the shared connection. Always 0.
    int fnk_KasaBankaSil(int iKasaBankaID);
    // The balance statement (cari/kasa/KasaKurallari.h).
    static QString fnk_HSBKasaBakiye(int vKasaBankaID, int vKasaBankaTurID, bool vTarihFiltre,
        const QDateTime& vBaslaTarih, const QDateTime& vBitisTarih, const QString& vPB);

    // The opening without the modal show; false when there is nothing to show (the missing
    // account was reported).
    bool fnk_Hazirla(int vKasaBankaID, int vKasaBankaTurKodu, tfFormAcIT vFormAcIT);
    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TfrmKasaEkleDuzelt&)>;
    PencereGoster pencereGoster;

    enum class Sayfa { Giris, Sonuc };
    Sayfa aktifSayfa() const;
    QString baslik() const; // the title bar's text
    // The tabs on offer, by their captions, in order.
    QStringList gorunenSekmeler() const;

    void btnKaydetClick(); // " KAYDET"
    void btnKodVerClick(); // the ellipsis button of either code box
    void fnk_BakiyeHesapla(); // the "Bakiye " tab's statement, opened

private:
    void modalGoster();
    void sekmeGoster(QWidget* sekme, bool goster);
    int kasaId() const;

    std::unique_ptr<Ui::TfrmKasaEkleDuzelt> ui;
    ui::FieldBinder* m_binder = nullptr;
    TFormKorumasi* m_koruma = nullptr; // Esc asks about typed changes
};

// The single instance, made on first use and kept.
TfrmKasaEkleDuzelt& frmKasaEkleDuzelt();
