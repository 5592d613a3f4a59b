// The stock purchase and sale dialog: see StokAlSatU.h. The rules are in stok/StokAlSatKurallari.h.
#include "stok/StokAlSatU.h"

#include "cari/CariSEC1U.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/Tutar.h"
#include "core/data/FonkDB.h"
#include "core/posting/HareketTuru.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/ModalGoster.h"
#include "core/ui/ParaBirimListU.h"
#include "core/ui/SaltOkuma.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "stok/StokAlSatKurallari.h"
#include "stok/StokBirim.h"
#include "stok/StokKartGiris.h"
#include "stok/depo/DepoKurallari.h"
#include "ui_StokAlSatU.h"

#include <QKeyEvent>
#include <QShortcut>

using namespace Qt::Literals::StringLiterals;

namespace {

// A plain pointer and not a static local, so that frmStokAlSatOlusturuldu() can look without
// creating the dialog.
TfrmStokAlSat* g_frmStokAlSat = nullptr;

using State = db::RowSet::State;

// Counts a freshly appended row as present, so the display code also works before the first save.
bool satirVarStokAlSat(const db::RowSet& r)
{
    return r.active() && (!r.isEmpty() || r.state() == State::Insert);
}

// File name only; fnk_StokHarDEKONT_Yazdir() puts the folder in front of it.
constexpr char16_t kDekontSablonu[] = u"stok-alsat-dekont.fr3";

} // namespace

TfrmStokAlSat& frmStokAlSat()
{
    if (!g_frmStokAlSat)
        g_frmStokAlSat = new TfrmStokAlSat;
    return *g_frmStokAlSat;
}

// Lets a caller ask whether the dialog exists; frmStokAlSat() would build it just by being asked.
bool frmStokAlSatOlusturuldu()
{
    return g_frmStokAlSat != nullptr;
}

void fnk_StokAlSatPenceresiKaydet(TEkranKaydi& k)
{
    // The registry's call returns nothing, so the result of fnk_ShowForm() is dropped here.
    k.frmStokAlSat.cagri = [](const tfStokHarInfo& h, tfFormAcIT mod) { frmStokAlSat().fnk_ShowForm(h, mod); };
}

TfrmStokAlSat::TfrmStokAlSat(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmStokAlSat>())
{
    // Both lists get their fields before the combo boxes are given them as sources, since key and
    // list fields are set by name.
    fnk_DepoAlanlariKur(adoDepo);
    fnk_BirimListesiAlanlariKur(memBirim);

    ui->setupUi(this);
    setObjectName(u"frmStokAlSat"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);

    ui->cbDepo->setListSource(&adoDepo);
    ui->cbDepo->setKeyField(u"DEPOID"_s);
    ui->cbDepo->setListField(u"DEPOADI"_s);
    ui->cbDepo->addListColumn(u"DEPOADI"_s, u"DEPO ADI"_s, 260);
    ui->cbBirim->setListSource(&memBirim);
    // Key 0 stands for the card's base unit; satiriGoster() and the card choice rely on this.
    ui->cbBirim->setKeyField(u"STOK_EKBIRIMID"_s);
    ui->cbBirim->setListField(u"STOKBIRIM"_s);
    ui->cbBirim->addListColumn(u"STOKBIRIM"_s, u"BİRİM"_s, 110);
    ui->cbBirim->addListColumn(u"KATSAYI_ISLEMKODU"_s, u"İŞLEM"_s, 50);
    ui->cbBirim->addListColumn(u"KATSAYI"_s, u"KATSAYI"_s, 70);

    m_binder = new ui::FieldBinder(&adoStokHar, this);
    m_binder->bind(ui->edtTarih, u"TARIH"_s);
    m_binder->bind(ui->cbDepo, u"DEPOID"_s);
    m_binder->bind(ui->edtEvrakNo, u"EVRAKNO"_s);
    m_binder->bind(ui->edtAciklama, u"ACIKLAMA"_s);
    m_binder->bind(ui->cbParaBirimi, u"PARABIRIMID"_s);
    m_binder->bind(ui->edtOzelKod1, u"OZELKOD1"_s);
    m_binder->bind(ui->edtOzelKod2, u"OZELKOD2"_s);
    m_binder->bind(ui->edtOzelKod3, u"OZELKOD3"_s);
    // Two pairs are bound side by side: MIKTAR2 and BFIYAT2 in the chosen unit, MIKTAR and BFIYAT
    // in the base unit. The handler below keeps them in step.
    m_binder->bind(ui->edtMiktar, u"MIKTAR2"_s);
    m_binder->bind(ui->edtBFiyat, u"BFIYAT2"_s);
    m_binder->bind(ui->edtTemelMiktar, u"MIKTAR"_s);
    m_binder->bind(ui->edtTemelBFiyat, u"BFIYAT"_s);
    m_binder->bind(ui->edtKDVOran, u"KDVORAN"_s);
    m_binder->bind(ui->chkKDVDahil, u"KDVDAHIL"_s);
    m_binder->bind(ui->edtIskOran1, u"ISKORAN1"_s);

    // Whichever pair was typed, the other follows through the chosen unit; the warehouse's name
    // follows its id.
    connect(&adoStokHar, &db::RowSet::fieldChanged, this, [this](int i) {
        // The conversions write fields themselves and so raise this signal again. Without the flag
        // the two directions would keep calling each other.
        if (m_yukleniyor)
            return;
        const QString ad = adoStokHar.field(i)->fieldName().toUpper();
        m_yukleniyor = true;
        // Typing in edtMiktar changes MIKTAR2, which fills the base pair; the change of MIKTAR
        // that follows returns at the flag. Typing in edtTemelMiktar takes the other branch and
        // fills the chosen unit's pair.
        if (ad == u"MIKTAR2"_s || ad == u"BFIYAT2"_s)
            fnk_SatirTemeleCevir(adoStokHar);
        else if (ad == u"MIKTAR"_s || ad == u"BFIYAT"_s)
            fnk_SatirGirileneCevir(adoStokHar);
        else if (ad == u"DEPOID"_s && adoDepo.active()
            && adoDepo.locate(u"DEPOID"_s, adoStokHar.field(i)->value(), { false, false }))
            adoStokHar.fieldByName(u"DEPOADI"_s)->setValue(adoDepo.fieldByName(u"DEPOADI"_s)->value());
        // Cleared before the totals are drawn, so the next typed value is handled again.
        m_yukleniyor = false;
        tutarlariGoster();
    });
    // The totals also follow a reopened dataset and a change of state, for which no field signal
    // need come.
    connect(&adoStokHar, &db::RowSet::dataReset, this, &TfrmStokAlSat::tutarlariGoster);
    connect(&adoStokHar, &db::RowSet::stateChanged, this, &TfrmStokAlSat::tutarlariGoster);

    // A switch of side toggles both buttons, so only the one turned on acts. The flag leaves out
    // the setChecked() calls of satiriGoster(), which show the row and must not change it.
    connect(ui->rbSatis, &QRadioButton::toggled, this, [this](bool b) {
        if (b && !m_yukleniyor)
            fnk_IslemTuruSec(hareket::islem::Borc);
    });
    connect(ui->rbAlis, &QRadioButton::toggled, this, [this](bool b) {
        if (b && !m_yukleniyor)
            fnk_IslemTuruSec(hareket::islem::Alacak);
    });
    // The box reports a key, while fnk_BirimSec() wants a row of `memBirim`, so the row is looked
    // up first.
    connect(ui->cbBirim, &ui::LookupComboBox::keyChosen, this, [this](const QVariant& key) {
        for (int r = 0; r < memBirim.recordCount(); ++r)
            if (memBirim.valueAt(r, memBirim.fieldIndex(u"STOK_EKBIRIMID"_s)).toInt() == key.toInt()) {
                fnk_BirimSec(r);
                return;
            }
    });

    // Pairs each button with its method, so that a new command needs only one more entry here.
    const std::pair<QAbstractButton*, void (TfrmStokAlSat::*)()> dugmeler[] = {
        { ui->btnCariSec, &TfrmStokAlSat::btnCariSecClick },
        { ui->btnStokSec, &TfrmStokAlSat::btnStokSecClick },
        { ui->btnEvrakNo, &TfrmStokAlSat::btnEvrakNoClick },
        { ui->btnDevam, &TfrmStokAlSat::btnDevamClick },
        { ui->btnGeri, &TfrmStokAlSat::btnGeriClick },
        { ui->btnKaydet, &TfrmStokAlSat::btnKaydetClick },
        { ui->btnYazdir, &TfrmStokAlSat::btnYazdirClick },
        { ui->btnYeniEkle, &TfrmStokAlSat::btnYeniEkleClick },
    };
    for (const auto& [b, f] : dugmeler)
        connect(b, &QAbstractButton::clicked, this, f);
    // Both buttons close through reject(); fnk_ShowForm() then cancels what was not saved.
    for (QAbstractButton* b : { ui->btnKapat, ui->btnSonucKapat })
        connect(b, &QAbstractButton::clicked, this, &QDialog::reject);
    auto* evrakNoKisayol = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6), this);
    connect(evrakNoKisayol, &QShortcut::activated, this, &TfrmStokAlSat::btnEvrakNoClick);
    // The number "…" takes from the counter.
    fnk_YazmaKomutu({ ui->btnEvrakNo, evrakNoKisayol });

    // Lets eventFilter() refill the unit list before the box handles the click or key.
    ui->cbBirim->installEventFilter(this);
}

TfrmStokAlSat::~TfrmStokAlSat() = default;

// ---- state

TfrmStokAlSat::Sayfa TfrmStokAlSat::aktifSayfa() const
{
    // The cast holds only while the pages of pcMain stand in the order of the Sayfa values.
    return Sayfa(ui->pcMain->currentIndex());
}

void TfrmStokAlSat::sayfaGoster(Sayfa s)
{
    ui->pcMain->setCurrentIndex(int(s));
}

bool TfrmStokAlSat::depolariYukle(int depoId)
{
    // A caller that names a warehouse gets only that one in the list; 0 or less loads the live
    // warehouses.
    if (depoId >= 1)
        return fnk_DepoBul(adoDepo, depoId);
    return fnk_CanliDepolariAc(adoDepo);
}

void TfrmStokAlSat::cariYukle(int cariId)
{
    // An error is shown and goes no further, so a failed read of the account does not stop the
    // dialog from opening.
    try {
        TFonkDB::fnk_rsDataSQL(FDCariBul, u"SELECT * FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { cariId });
    } catch (...) {
        ui::reportCurrentException();
    }
}

void TfrmStokAlSat::birimleriYukle()
{
    // The chosen key is kept aside because refilling the list can lose it.
    const QVariant secili = ui->cbBirim->keyValue();
    // Without a row the card id is 0.
    fnk_BirimListesiDoldur(
        memBirim, satirVarStokAlSat(adoStokHar) ? adoStokHar.fieldByName(u"STOKID"_s)->asInteger() : 0);
    ui->cbBirim->setKeyValue(secili);
}

// The controls no binding covers: the side, the chosen unit, the account, the card and the price
// page's captions.
void TfrmStokAlSat::satiriGoster()
{
    // The former value is put back at the end, not false: fnk_Hazirla() calls this with the flag
    // already up, and clearing it here would wake the handlers too early.
    const bool eski = m_yukleniyor;
    m_yukleniyor = true;
    const bool var = satirVarStokAlSat(adoStokHar);
    // Gives an empty text without a row, so the labels are cleared and do not keep the former
    // record.
    const auto metin = [&](const QString& a) { return var ? adoStokHar.fieldByName(a)->asString() : QString(); };
    const int islem = var ? adoStokHar.fieldByName(u"ISLEMKODU"_s)->asInteger() : 0;
    ui->rbSatis->setChecked(islem == hareket::islem::Borc);
    ui->rbAlis->setChecked(islem == hareket::islem::Alacak);
    ui->cbBirim->setKeyValue(var ? adoStokHar.fieldByName(u"STOKBIRIM2_STOK_EKBIRIMID"_s)->asInteger() : 0);
    const double katsayi = var ? adoStokHar.fieldByName(u"STOKBIRIM2_KATSAYI"_s)->asFloat() : 1.0;
    // Only an additional unit has an id other than 0. For the base unit the conversion text stays
    // empty, since there is nothing to convert.
    const bool ekBirim = var && adoStokHar.fieldByName(u"STOKBIRIM2_STOK_EKBIRIMID"_s)->asInteger() != 0;
    ui->lblBirimBilgi->setText(ekBirim ? fnk_BirimBilgi(metin(u"STOKBIRIM2"_s),
                                             metin(u"STOKBIRIM2_KATSAYIISLEMKODU"_s), katsayi, metin(u"STOKBIRIM"_s))
                                       : QString());
    ui->lblTemelBirim->setText(metin(u"STOKBIRIM"_s));
    // Shown, never typed: they change through the pickers.
    ui->edtUnvan->setText(metin(u"UNVAN"_s));
    ui->edtStokAdi->setText(metin(u"STOKADI"_s));
    ui->lblFiyatIslem->setText(fnk_StokAlSatIslemAdi(islem));
    ui->lblFiyatStok->setText(metin(u"STOKADI"_s));
    ui->lblFiyatCari->setText(metin(u"UNVAN"_s));
    m_yukleniyor = eski;
    tutarlariGoster();
}

void TfrmStokAlSat::tutarlariGoster()
{
    const bool var = satirVarStokAlSat(adoStokHar);
    const QString bicim = Ayarlar().EdtSayiFormatTutar;
    // The amounts come from the HSB_ columns of the open row; without a row the labels are emptied
    // and not set to zero.
    const auto tutar = [&](const QString& a) {
        return var ? formatFloat(bicim, adoStokHar.fieldByName(a)->asFloat()) : QString();
    };
    ui->lblTutar->setText(tutar(u"HSB_NetTutar"_s));
    ui->lblKDVTutar->setText(tutar(u"HSB_KDVTutar"_s));
    ui->lblIskTutar->setText(tutar(u"HSB_KalemIskToplamTutar"_s));
}

void TfrmStokAlSat::sonucuGoster()
{
    const bool var = satirVarStokAlSat(adoStokHar);
    const auto metin = [&](const QString& a) { return var ? adoStokHar.fieldByName(a)->asString() : QString(); };
    // The currency code follows the amount after a space, so 1250 with TRY ends in " TRY"; without
    // a row not even the space is shown.
    ui->lblSonucTutar->setText(var ? formatFloat(Ayarlar().EdtSayiFormatTutar,
                                         adoStokHar.fieldByName(u"HSB_NetTutar"_s)->asFloat())
                                   + u" "_s + metin(u"PARABIRIMID"_s)
                                   : QString());
    ui->lblSonucAciklama->setText(metin(u"ACIKLAMA"_s));
    ui->lblSonucStok->setText(metin(u"STOKADI"_s));
    ui->lblSonucCari->setText(metin(u"UNVAN"_s));
}

// ---- opening

bool TfrmStokAlSat::fnk_Hazirla(const tfStokHarInfo& vStokHarInfo, tfFormAcIT vFormAcIT)
{
    // Keeps the field and button handlers quiet while the row is loaded, since they would take
    // each default for a typed value.
    m_yukleniyor = true;
    // Its destructor lowers the flag on every way out, including the early returns below.
    const struct Son {
        bool& b;
        ~Son() { b = false; }
    } son { m_yukleniyor };
    // The instance is reused, so it may still stand on the result page of the former record.
    sayfaGoster(Sayfa::Giris);
    // Remembered so that btnYeniEkleClick() can open the next record with the same choice of
    // warehouses.
    m_depoId = vStokHarInfo.sth_DepoID;
    frmDovizBirimList().fnk_dbLookupLoad(ui->cbParaBirimi);
    // Done at each opening and not in the constructor, so that changed number formats take effect
    // in the kept dialog.
    for (ui::NumberEdit* e : { ui->edtBFiyat, ui->edtTemelBFiyat })
        fnk_TutarKutusuKur(e);
    for (ui::NumberEdit* e : { ui->edtMiktar, ui->edtTemelMiktar })
        e->setDisplayFormat(Ayarlar().EdtSayiFormatMiktar);
    // Loaded before the row, because a new row takes its first warehouse from this list.
    if (!depolariYukle(m_depoId))
        return false;
    const bool yeni = vFormAcIT == faitYeniEkle;
    // Id 0 matches no record: the dataset opens empty but with its columns, ready for the append.
    if (!fnk_StokAlSatAc(adoStokHar, yeni ? 0 : vStokHarInfo.sth_StokHareketID))
        return false;
    if (yeni) {
        QList<TDepoBilgisi> depolar;
        for (int r = 0; r < adoDepo.recordCount(); ++r)
            depolar.append({ adoDepo.valueAt(r, adoDepo.fieldIndex(u"DEPOID"_s)).toInt(),
                adoDepo.valueAt(r, adoDepo.fieldIndex(u"DEPOADI"_s)).toString() });
        fnk_StokAlSatYeni(adoStokHar, vStokHarInfo, depolar);
    } else if (const QString engel = fnk_StokAlSatDuzeltmeEngeli(adoStokHar); !engel.isEmpty()) {
        Dialogs::message(engel);
        return false;
    }
    cariYukle(adoStokHar.fieldByName(u"CARIID"_s)->asInteger());
    // The units depend on the row's card and must be in the list before satiriGoster() selects the
    // row's unit in it.
    birimleriYukle();
    satiriGoster();
    ui->edtTarih->setFocus();
    return true;
}

tfStokInfo TfrmStokAlSat::fnk_ShowForm(const tfStokHarInfo& vStokHarInfo, tfFormAcIT vFormAcIT)
{
    // A refused preparation shows no window, but the cancel below still runs and leaves no pending
    // row behind.
    if (fnk_Hazirla(vStokHarInfo, vFormAcIT))
        fnk_ModalGoster(*this, pencereGoster);
    // What was not saved goes with the dialog.
    adoStokHar.cancel();
    // The result is empty whether or not something was saved.
    return {};
}

// ---- commands

void TfrmStokAlSat::fnk_IslemTuruSec(int islemKodu)
{
    // The rule writes the side only if it differs, and the display is refreshed either way.
    fnk_StokAlSatIslemSec(adoStokHar, islemKodu);
    satiriGoster();
}

void TfrmStokAlSat::fnk_CariSecildi(int cariId, const QString& unvan, const QString& paraBirimi)
{
    fnk_StokAlSatCariSec(adoStokHar, cariId, unvan, paraBirimi);
    // The report reads the account from this dataset, so it has to follow the choice.
    cariYukle(cariId);
    satiriGoster();
}

void TfrmStokAlSat::fnk_StokSecildi(int stokId)
{
    // Choosing a card writes texts, unit, factor and price one after another. The flag holds back
    // the field handler, which would otherwise convert with a half-written unit; the rule does its
    // own conversion at the end.
    m_yukleniyor = true;
    fnk_StokAlSatKartSec(adoStokHar, stokId);
    m_yukleniyor = false;
    // The new card has its own units, so the list is refilled before the row's unit is shown.
    birimleriYukle();
    satiriGoster();
}

void TfrmStokAlSat::fnk_BirimSec(int sira)
{
    // Also refuses a row index beyond the list.
    if (!satirVarStokAlSat(adoStokHar) || sira < 0 || sira >= memBirim.recordCount())
        return;
    const TStokBirimi b = fnk_BirimListesiSatiri(memBirim, sira);
    m_yukleniyor = true;
    // An empty text means the unit was taken; otherwise it is the reason to show.
    const QString hata = fnk_SatirBirimSec(adoStokHar, b);
    m_yukleniyor = false;
    if (!hata.isEmpty())
        Dialogs::message(hata);
    // Also needed after a refusal: the box already displays the unit just clicked and is set back
    // to the one the row holds.
    satiriGoster();
}

void TfrmStokAlSat::btnCariSecClick()
{
    // Closing the picker without a choice gives an empty optional, and the row stays as it is.
    if (const std::optional<TCariSecimi> c = fnk_TekCariSec(u"Cari Seçin"_s))
        fnk_CariSecildi(c->cariId, c->unvan, c->paraBirimi);
}

void TfrmStokAlSat::btnStokSecClick()
{
    const TStokSecim secim = StokKartGirisleri().fnk_StokSEC(false);
    // The id is read only after a confirmed choice; a cancelled one leaves the card as it was.
    if (secim.cbSecimOK)
        fnk_StokSecildi(secim.satir.value(u"STOKID"_s).toInt());
}

void TfrmStokAlSat::btnEvrakNoClick()
{
    // A number already present is kept, and none is drawn from the counter for it.
    if (!satirVarStokAlSat(adoStokHar) || !adoStokHar.fieldByName(u"EVRAKNO"_s)->asString().trimmed().isEmpty())
        return;
    try {
        // Drawn before the row is put into editing, so a failure of the counter leaves the row
        // untouched.
        const QString no = TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true);
        // A row already in insert or edit state must not be put into editing again.
        if (adoStokHar.state() == State::Browse)
            adoStokHar.edit();
        adoStokHar.fieldByName(u"EVRAKNO"_s)->setValue(no);
    } catch (...) {
        ui::reportCurrentException();
    }
}

void TfrmStokAlSat::btnDevamClick()
{
    const TStokAlSatUyari u = fnk_StokAlSatDevamKontrol(adoStokHar);
    if (u.yer == TStokAlSatYeri::Yok) {
        // Refreshes the captions of the price page before it comes into view.
        satiriGoster();
        sayfaGoster(Sayfa::Fiyat);
        ui->edtMiktar->setFocus();
        return;
    }
    // Names the control the warning belongs to. Yok has returned above, so the last case is the
    // warehouse.
    QWidget* w = u.yer == TStokAlSatYeri::CariSec ? static_cast<QWidget*>(ui->btnCariSec)
        : u.yer == TStokAlSatYeri::StokSec        ? static_cast<QWidget*>(ui->btnStokSec)
                                                  : static_cast<QWidget*>(ui->cbDepo);
    TFonk::fnk_UyariVerBalon(w, u.balon, u.baslik, u.sure);
    if (!u.mesaj.isEmpty())
        Dialogs::message(u.mesaj);
    // Set after the message, because a message box takes the focus while it is open.
    w->setFocus();
}

void TfrmStokAlSat::btnGeriClick()
{
    // Only the page changes; the row keeps all that was typed.
    sayfaGoster(Sayfa::Giris);
    ui->edtTarih->setFocus();
}

void TfrmStokAlSat::btnKaydetClick()
{
    // Stops before the save if an input box holds something invalid, since the row would not
    // contain what is seen on the screen.
    if (!fnk_KutularGecerli(this))
        return;
    // On 0 the dialog stays on the price page with the row as typed, ready for another try.
    const int id = fnk_StokAlSatKaydet(adoStokHar);
    if (id == 0)
        return;
    // Read again by its id, so the result page shows the stored figures after the recompute and
    // not the typed ones.
    fnk_StokAlSatAc(adoStokHar, id);
    cariYukle(adoStokHar.fieldByName(u"CARIID"_s)->asInteger());
    satiriGoster();
    sonucuGoster();
    sayfaGoster(Sayfa::Sonuc);
    ui->btnSonucKapat->setFocus();
}

void TfrmStokAlSat::btnYazdirClick()
{
    if (satirVarStokAlSat(adoStokHar))
        fnk_StokHarDEKONT_Yazdir(
            adoStokHar.fieldByName(u"CARIHAREKETID"_s)->asInteger(), QString::fromUtf16(kDekontSablonu));
}

void TfrmStokAlSat::btnYeniEkleClick()
{
    // The next record starts with the account and card of the current one. The record's own id is
    // passed along too, but fnk_Hazirla() opens a new row with id 0 whatever it is.
    tfStokHarInfo h;
    if (satirVarStokAlSat(adoStokHar)) {
        h.sth_StokHareketID = adoStokHar.fieldByName(u"CARIHAREKETID"_s)->asInteger();
        h.sth_CariID = adoStokHar.fieldByName(u"CARIID"_s)->asInteger();
        h.sth_StokID = adoStokHar.fieldByName(u"STOKID"_s)->asInteger();
    }
    // Takes the warehouse the dialog was opened with, not the row's: after an opening with 0 the
    // list offers the live warehouses again.
    h.sth_DepoID = m_depoId;
    fnk_Hazirla(h, faitYeniEkle);
}

// ---- the voucher

int TfrmStokAlSat::fnk_StokHarDEKONT_Yazdir(int vStokHarID, const QString& vFileName)
{
    // Loads the live warehouses, whatever the dialog was opened with.
    depolariYukle(0);
    // Uses the dialog's own dataset, so printing replaces the row that is open in it.
    if (!fnk_StokAlSatAc(adoStokHar, vStokHarID))
        return 0;
    birimleriYukle();
    // Id 0 is used when no row was found, which leaves the account data of the report empty.
    cariYukle(satirVarStokAlSat(adoStokHar) ? adoStokHar.fieldByName(u"CARIID"_s)->asInteger() : 0);
    TFrmYazdirDizayn& y = FrmYazdirDizayn();
    // The two datasets are registered under fixed names; a template has to use the same names to
    // find its data.
    y.fnk_RaporVerisiEkle(this, u"stok_alsatdekont"_s, &adoStokHar);
    y.fnk_RaporVerisiEkle(this, u"stok_alsatdekont_cari"_s, &FDCariBul);
    // The template is taken from the "stok" folder, here "stok\stok-alsat-dekont.fr3" for the
    // print button. The preview opens only if it was loaded.
    if (y.fnk_SablonYukle(y.frxReport1, u"stok\\"_s + vFileName))
        y.fnk_RePreview(this, false);
    return 0;
}

// ---- keys

bool TfrmStokAlSat::eventFilter(QObject* watched, QEvent* event)
{
    // The unit list reloads every time it drops down.
    if (watched == ui->cbBirim && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        // Null for a mouse press, which then always reloads; the cast is made only for a key
        // event.
        const auto* k = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        // Of the keys only F4 and those pressed with Alt reload the list; others would cause a
        // needless read at each stroke.
        if (!k || k->key() == Qt::Key_F4 || (k->modifiers() & Qt::AltModifier))
            birimleriYukle();
    }
    // The event is passed on, so the box still opens with the list just filled.
    return QDialog::eventFilter(watched, event);
}

void TfrmStokAlSat::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the button that holds the focus and moves on from any box; it never closes the
    // dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Check boxes and radio buttons are not in the test below, so Enter moves on from them
        // without switching them.
        QWidget* odak = focusWidget();
        if (qobject_cast<QPushButton*>(odak) || qobject_cast<QToolButton*>(odak))
            static_cast<QAbstractButton*>(odak)->click();
        else
            focusNextChild();
        // Returning here keeps Enter from QDialog, whose own handling would press the default
        // button.
        return;
    }
    QDialog::keyPressEvent(event);
}
