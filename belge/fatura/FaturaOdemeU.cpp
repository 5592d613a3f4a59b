// The invoice payment dialog: see FaturaOdemeU.h. The rules are in FaturaOdemeKurallari.h.
#include "belge/fatura/FaturaOdemeU.h"

#include "belge/fatura/FaturaOdemeKurallari.h"
#include "cari/HareketEditorleri.h"
#include "cari/kasa/KasaBankaOdemeU.h"
#include "cari/kasa/KasaOdemeKurallari.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/Tutar.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/ModalGoster.h"
#include "core/ui/SaltOkuma.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_FaturaOdemeU.h"

#include <QHeaderView>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

namespace odeme = hareket::odeme;

// A null or invalid date gives an empty text, so the invoice's date or time box stays blank.
QString tarihYazisi(const db::RowSet& r, const QString& alan, const QString& bicim)
{
    const QDateTime t = r.fieldByName(alan)->asDateTime();
    return t.isValid() ? t.toString(bicim) : QString();
}

void okunurGrid(ui::DataGrid* g, db::RowSet* d)
{
    g->setDataSet(d);
    g->setEditMode(ui::GridEditMode::ReadOnly);
    g->view()->verticalHeader()->hide();
}

} // namespace

TfrmFaturaODE& frmFaturaODE()
{
    // Created without a parent and kept for the whole run, so its datasets and boxes still hold
    // the previous opening's state when fnk_Hazirla starts; that method has to reset whatever must
    // not carry over.
    static TfrmFaturaODE* instance = new TfrmFaturaODE;
    return *instance;
}

TfrmFaturaODE::TfrmFaturaODE(QWidget* parent)
    : TfrmFaturaODE({ u"frmFaturaODE"_s, u"Fatura Ödeme"_s, kFaturaOdemesiEki, u"BAĞLI FATURA BULUNAMADI"_s },
        parent)
{
}

TfrmFaturaODE::TfrmFaturaODE(TOdemePenceresiTuru tur, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmFaturaODE>())
    , m_tur(std::move(tur))
{
    // The columns come first: the binder and the grids below attach to fields by name, and no
    // statement has run yet that could bring them.
    fnk_FaturaOdemeAlanlariKur(adoOdeme);
    fnk_FaturaOdenenAlanlariKur(adoOdenen);
    fnk_FaturaOdemeListesiAlanlariKur(adoOncekiOdemeler);
    ui->setupUi(this);
    setObjectName(m_tur.ad);
    setWindowTitle(m_tur.baslik);
    ui->lblBaslik->setText(m_tur.baslik);
    ui->btnEvrakNo->setVisible(m_tur.perakende);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    fnk_KasaListeKutusuKur(ui->cbKasaBanka, adoKasaBanka);

    odemeSekilleriniKur();
    fnk_KayitKutusu(ui->cbOdemeSekli);
    // activated fires only for a choice made by the user, so yazilariGoster can set the index
    // without reloading the box list. The kind code is read from the item's data because closed
    // ways are left out and the index does not match the code.
    connect(ui->cbOdemeSekli, &QComboBox::activated, this,
        [this](int i) { fnk_OdemeSekliSec(ui->cbOdemeSekli->itemData(i).toInt()); });

    // The kind and the time are deliberately not bound here: a new kind also needs its box list
    // reloaded, and SAAT joins a day with the typed time. Both go through their own handlers and
    // are shown by yazilariGoster.
    m_binder = new ui::FieldBinder(&adoOdeme, this);
    m_binder->bind(ui->cbKasaBanka, u"KASABANKAID"_s);
    m_binder->bind(ui->edtTutar, u"TUTAR"_s);
    m_binder->bind(ui->edtAciklama, u"ACIKLAMA"_s);
    m_binder->bind(ui->edtOdemeTarihi, u"ODEMETARIHI"_s);
    m_binder->bind(ui->edtEvrakNo, u"EVRAKNO"_s);
    m_binder->bind(ui->edtParaBirimi, u"PARABIRIMID"_s);

    // Choosing a box copies its name with its id.
    connect(&adoOdeme, &db::RowSet::fieldChanged, this, [this](int alan) {
        // While an opening or a change of kind is filling the row, m_yukleniyor keeps this copy
        // out of the way. Writing KASABANKAADI below may signal again, but that field's name ends
        // the call here.
        if (m_yukleniyor || adoOdeme.field(alan)->fieldName() != u"KASABANKAID"_s)
            return;
        const QString ad = fnk_OdemeKasaAdi(adoKasaBanka, adoOdeme.fieldByName(u"KASABANKAID"_s)->asInteger());
        if (adoOdeme.fieldByName(u"KASABANKAADI"_s)->asString() != ad)
            adoOdeme.fieldByName(u"KASABANKAADI"_s)->setValue(ad);
    });
    // The time box writes SAAT as the payment's day at the chosen time.
    fnk_KayitKutusu(ui->edtSaat);
    // timeChanged also fires when code sets the time, hence the flag. yazilariGoster shows
    // 14:35:20 as 14:35; without the guard that would write 14:35:00 back into a row nobody has
    // touched.
    connect(ui->edtSaat, &QTimeEdit::timeChanged, this, [this](QTime t) {
        if (m_yukleniyor || !fnk_OdemeSatiriVar(adoOdeme))
            return;
        // The day comes from TARIH, so a payment dated 3 May with 09:15 chosen gets SAAT 3 May
        // 09:15. Today stands in when the row has no valid date.
        QDate gun = adoOdeme.fieldByName(u"TARIH"_s)->asDateTime().date();
        if (!gun.isValid())
            gun = QDate::currentDate();
        const QDateTime saat(gun, t);
        // An unchanged time must not put a browsed row into edit state.
        if (adoOdeme.fieldByName(u"SAAT"_s)->asDateTime() == saat)
            return;
        if (adoOdeme.state() == db::RowSet::State::Browse)
            adoOdeme.edit();
        adoOdeme.fieldByName(u"SAAT"_s)->setValue(saat);
    });

    okunurGrid(ui->grdOdenenler, &adoOdenen);
    okunurGrid(ui->grdOncekiOdemeler, &adoOncekiOdemeler);
    // This column has no field behind it: its text is worked out per row from ODEMEKODU.
    // fnk_Hazirla gives it a caption and width by this same name and hides the raw code, so the
    // two names must stay equal.
    fnk_MetinKolonuEkle(ui->grdOncekiOdemeler, u"ÖDEME ŞEKLİ"_s, [](const db::DatasetModel& m, int row) -> QVariant {
        return fnk_FaturaOdemeKoduTXT(m.fieldValue(row, u"ODEMEKODU"_s).toInt());
    });

    connect(ui->btnKaydet, &QPushButton::clicked, this, &TfrmFaturaODE::btnKaydetClick);
    connect(ui->btnEvrakNo, &QToolButton::clicked, this, &TfrmFaturaODE::btnEvrakNoClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    fnk_KayitFormu(this);
}

TfrmFaturaODE::~TfrmFaturaODE() = default;

// The ways the logged-in user's rights open, set again at every opening (another user may have
// logged in since).
void TfrmFaturaODE::odemeSekilleriniKur()
{
    // The old value is put back instead of false, so a caller that is itself loading keeps its
    // guard.
    const bool eski = m_yukleniyor;
    m_yukleniyor = true;
    QComboBox* kutu = ui->cbOdemeSekli;
    kutu->clear();
    const std::pair<int, QString> sekiller[] = { { odeme::Kasa, u"Kasa Tahsilat/Ödeme"_s },
        { odeme::Banka, u"Banka Tahsilat/Ödeme"_s }, { odeme::KrediKarti, u"Kredi Kartı (POS)"_s } };
    for (const auto& [kod, ad] : sekiller)
        if (fnk_OdemeSekliAcik(kod))
            kutu->addItem(ad, kod);
    // Adding the first item to an empty combo box selects it. Clearing the index makes
    // odemeSekli() report no kind until yazilariGoster shows the row's own.
    kutu->setCurrentIndex(-1);
    m_yukleniyor = eski;
}

int TfrmFaturaODE::odemeSekli() const
{
    return ui->cbOdemeSekli->currentIndex() < 0 ? odeme::Yok : ui->cbOdemeSekli->currentData().toInt();
}

// ---- opening

double TfrmFaturaODE::fnk_HSBFaturaOdenen(int vFaturaID)
{
    if (!fnk_FaturaOdenenleriAc(adoOdenen, vFaturaID))
        return 0;
    const TProgramAyarlari& a = Ayarlar();
    fnk_GridKolonlariniKur(
        ui->grdOdenenler, { { u"PARABIRIMID"_s, u"BİRİM"_s, 60 }, { u"ODENENTUTAR"_s, u"ÖDENEN TUTAR"_s, 120 } });
    ui->grdOdenenler->setColumnDisplayFormat(u"ODENENTUTAR"_s, a.EdtSayiFormatTutar);
    return fnk_IlkParaBirimiOdenen(adoOdenen);
}

bool TfrmFaturaODE::fnk_Hazirla(int vFaturaID, int vOdemeHareketID, tfFormAcIT vFormAcIT, int odemeKodu)
{
    const bool yeni = vFormAcIT == faitYeniEkle;
    // The dialog is reused, so the result and the stored id of the last opening are cleared before
    // any check can return; a refused opening then reports 0 from kaydedilen().
    setResult(QDialog::Rejected);
    m_kaydedilen = 0;
    ui->pcMain->setCurrentWidget(ui->tsOdemeBilgisi);
    fnk_TutarKutusuKur(ui->edtTutar);
    adoOdeme.cancel();
    // Reopening the row refills the bound boxes, and the flag stops the handlers from taking that
    // for typing. A new payment opens row 0, which gives an empty set to append to.
    m_yukleniyor = true;
    const bool acildi = fnk_FaturaOdemeBaslikAc(adoFatura, vFaturaID)
        && fnk_FaturaOdemeSatiriAc(adoOdeme, yeni ? 0 : vOdemeHareketID);
    m_yukleniyor = false;
    if (!acildi)
        return false;
    // This check and the ones after it return before a new row is appended, so a refused opening
    // leaves no half-made payment in adoOdeme.
    if (adoFatura.isEmpty()) {
        Dialogs::message(m_tur.belgeYok);
        return false;
    }
    // A tab may still show a document deleted from its list: it is refused before anything is typed.
    if (const QString silinmis = fonkKontrol().fnk_SilinmisBelgeHatasi(u"FATURAID"_s, vFaturaID); !silinmis.isEmpty()) {
        Dialogs::message(silinmis);
        return false;
    }
    if (!yeni && adoOdeme.isEmpty()) {
        if (!m_tur.perakende)
            Dialogs::message(u"Düzeltilecek Kayıt Bulunamadı"_s);
        return false;
    }
    // Only through the boxes of an area the user's rights open: a new payment on the first such
    // way, a stored one only when its own way is open.
    const int sekil = yeni ? fnk_IlkAcikOdemeSekli(odemeKodu) : adoOdeme.fieldByName(u"ODEMEKODU"_s)->asInteger();
    // With no way open to a new payment, sekil is Yok, which names no area; the question is then
    // put for Kasa so that the user gets a refusal to read.
    if (const QString yetki = fnk_OdemeSekliYetkiHatasi(yeni && sekil == odeme::Yok ? odeme::Kasa : sekil);
        !yetki.isEmpty()) {
        Dialogs::message(yetki);
        return false;
    }
    odemeSekilleriniKur();
    // Loaded before the row is made because the proposed amount depends on it: a net of 1000 with
    // 400 already paid proposes 600.
    const double ilkOdenen = fnk_HSBFaturaOdenen(vFaturaID);
    m_yukleniyor = true;
    if (yeni)
        fnk_FaturaOdemeYeniSatir(adoOdeme, adoFatura, ilkOdenen, m_tur.aciklamaEki, sekil);
    // Runs after the row exists, since the list follows its ODEMEKODU. The result is not tested:
    // when the kind is cleared for want of boxes, the dialog still opens, with no kind chosen.
    // yazilariGoster comes later because this call can change the kind.
    fnk_FaturaOdemeKasaListesiYukle(adoOdeme, adoKasaBanka, m_tur.perakende);
    m_yukleniyor = false;

    fnk_FaturaOdemeListesiAc(adoOncekiOdemeler, vFaturaID);
    const TProgramAyarlari& a = Ayarlar();
    fnk_GridKolonlariniKur(ui->grdOncekiOdemeler,
        { { u"TARIH"_s, u"Tarih"_s, 78 }, { u"ACIKLAMA"_s, u"Açıklama"_s, 170 },
            { u"KASABANKAADI"_s, u"Ödeme Yeri"_s, 105 }, { u"TUTAR"_s, u"Tutar"_s, 85 },
            { u"PARABIRIMID"_s, u"PB."_s, 36 }, { u"ÖDEME ŞEKLİ"_s, u"Ödeme Şekli"_s, 92 } });
    ui->grdOncekiOdemeler->setColumnVisible(u"CARIHAREKETID"_s, false);
    ui->grdOncekiOdemeler->setColumnVisible(u"ODEMEKODU"_s, false);
    ui->grdOncekiOdemeler->setColumnDisplayFormat(u"TUTAR"_s, a.EdtSayiFormatTutar);
    ui->grdOncekiOdemeler->setColumnDisplayFormat(u"TARIH"_s, fnk_TarihBicimiQt(a.edtTarihFormat));

    faturaBilgisiniGoster();
    yazilariGoster();
    ui->edtTutar->setFocus();
    return true;
}

double TfrmFaturaODE::fnk_FatOdemeYap(int vFaturaID, int vOdemeHareketID, tfFormAcIT vFormAcIT)
{
    if (fnk_Hazirla(vFaturaID, vOdemeHareketID, vFormAcIT))
        fnk_ModalGoster<TfrmFaturaODE>(*this, pencereGoster);
    // Closed without "KAYDET": nothing of the typed row stays.
    adoOdeme.cancel();
    // The return value carries no outcome; kaydedilen() tells whether a payment was stored.
    return 0;
}

void TfrmFaturaODE::faturaBilgisiniGoster()
{
    const TProgramAyarlari& a = Ayarlar();
    const auto metin = [this](const char16_t* alan) { return adoFatura.fieldByName(QString::fromUtf16(alan))->asString(); };
    ui->edtFaturaNo->setText(metin(u"EVRAKNO"));
    ui->edtFaturaTarih->setText(tarihYazisi(adoFatura, u"TARIH"_s, fnk_TarihBicimiQt(a.edtTarihFormat)));
    ui->edtFaturaSaat->setText(tarihYazisi(adoFatura, u"SAAT"_s, u"HH:mm"_s));
    ui->edtUnvan->setText(metin(u"UNVAN"));
    ui->edtAdres->setText(metin(u"ADRES1"));
    ui->edtEttn->setText(metin(u"EFATURA_ETTN"));
    ui->edtFaturaTutari->setText(formatFloat(a.EdtSayiFormatTutar, adoFatura.fieldByName(u"CALC_NETTUTAR"_s)->asFloat())
        + u" "_s + metin(u"PARABIRIMID"));
    // setText leaves the cursor at the end, which would scroll a long name or address to its tail;
    // position 0 shows the beginning.
    for (QLineEdit* e : { ui->edtFaturaNo, ui->edtFaturaTarih, ui->edtUnvan, ui->edtAdres, ui->edtEttn })
        e->setCursorPosition(0);
}

// The kind choice and the time follow the row.
void TfrmFaturaODE::yazilariGoster()
{
    if (!fnk_OdemeSatiriVar(adoOdeme))
        return;
    const bool eski = m_yukleniyor;
    m_yukleniyor = true;
    // A code that is not among the offered ways, such as 0 after the kind was cleared, is not
    // found and gives index -1, which empties the choice.
    ui->cbOdemeSekli->setCurrentIndex(ui->cbOdemeSekli->findData(adoOdeme.fieldByName(u"ODEMEKODU"_s)->asInteger()));
    const QTime saat = adoOdeme.fieldByName(u"SAAT"_s)->asDateTime().time();
    if (saat.isValid())
        ui->edtSaat->setTime(QTime(saat.hour(), saat.minute()));
    m_yukleniyor = eski;
}

// ---- commands

void TfrmFaturaODE::fnk_OdemeSekliSec(int odemeKodu)
{
    m_yukleniyor = true;
    const bool kutuVar = fnk_FaturaOdemeSekliSec(adoOdeme, adoKasaBanka, odemeKodu, m_tur.perakende);
    m_yukleniyor = false;
    // The row may not have ended with the kind that was picked: it can be cleared, or fall back to
    // cash for a retail sale. The combo box is therefore set again from the row.
    yazilariGoster();
    if (kutuVar)
        ui->cbKasaBanka->setFocus();
}

void TfrmFaturaODE::btnKaydetClick()
{
    if (!fnk_KutularGecerli(this))
        return;
    if (const QString hata = fnk_FaturaOdemeKontrol(adoOdeme, adoKasaBanka); !hata.isEmpty()) {
        Dialogs::message(hata);
        ui->pcMain->setCurrentWidget(ui->tsOdemeBilgisi);
        // The wording picks the focus: a refusal starting with "Tutar" leads to the amount, any
        // other, such as "Ödeme Yeri Seçilmemiş", to the box list. Rewording a message can move
        // the focus.
        if (hata.startsWith(u"Tutar"_s))
            ui->edtTutar->setFocus();
        else
            ui->cbKasaBanka->setFocus();
        return;
    }
    // An id of 0 means the store failed; the dialog then stays open with the row as typed, so the
    // user can try again.
    m_kaydedilen = fnk_FaturaOdemeKaydet(adoOdeme, adoKasaBanka);
    if (m_kaydedilen > 0)
        accept();
}

void TfrmFaturaODE::btnEvrakNoClick()
{
    // Blanks count as empty. Once a number is in place, further clicks return here and request no
    // other.
    if (!fnk_OdemeSatiriVar(adoOdeme) || !adoOdeme.fieldByName(u"EVRAKNO"_s)->asString().trimmed().isEmpty())
        return;
    if (adoOdeme.state() == db::RowSet::State::Browse)
        adoOdeme.edit();
    adoOdeme.fieldByName(u"EVRAKNO"_s)->setValue(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true));
}

void TfrmFaturaODE::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui->pcMain->setTabText(ui->pcMain->indexOf(ui->tsOdemeBilgisi), u"ÖDEME BİLGİSİ  "_s);
    // fnk_Hazirla sets the focus while the window is still hidden; it is set again once the window
    // is shown.
    ui->edtTutar->setFocus();
}

// ---- registration

void fnk_FaturaOdemeKaydet(TEkranKaydi&)
{
    // The registry of the moment: tests put their own in place.
    HareketEditorleri().frmFaturaODE = [](int faturaId, int odemeHareketId, tfFormAcIT mod) {
        tfFaturaBaslik f;
        f.ft_FaturaID = faturaId;
        // The right asked for is that of editing the invoice, whatever the mode, so adding a
        // payment needs it as well.
        if (EkranKaydi().frmFaturaGiris.izinli(f, faitDuzelt))
            frmFaturaODE().fnk_FatOdemeYap(faturaId, odemeHareketId, mod);
    };
}
