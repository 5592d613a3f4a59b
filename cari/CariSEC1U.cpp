// The account picker's wiring: the controls give the search options, the shared account search
// statement (CariBakiye.h) does the rest. The check column's marks are keyed by account and
// currency.
#include "cari/CariSEC1U.h"

#include "cari/CariArama.h"
#include "cari/CariKartGiris.h"
#include "core/ProgramAyarlari.h"
#include "core/data/FonkDB.h"
#include "core/ui/CokluSecim.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/GrupListU.h"
#include "core/ui/IsaretKolonu.h"
#include "core/ui/ParaBirimListU.h"
#include "core/ui/SaltOkuma.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_CariSEC1U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {
// A file-level pointer instead of a static inside frmCariSEC1(), so that frmCariSEC1Olusturuldu()
// can look at it without creating the dialog.
TfrmCariSEC1* g_frmCariSEC1 = nullptr;
}

TfrmCariSEC1& frmCariSEC1()
{
    if (!g_frmCariSEC1)
        g_frmCariSEC1 = new TfrmCariSEC1;
    return *g_frmCariSEC1;
}

bool frmCariSEC1Olusturuldu()
{
    return g_frmCariSEC1 != nullptr;
}

std::optional<TCariSecimi> fnk_TekCariSec(const QString& vTitle)
{
    TfrmCariSEC1& s = frmCariSEC1();
    // With false the check column is hidden, so the choice is the current row. The default modal
    // step returns only once the dialog is closed, which is why the published members can be read
    // right after it.
    s.fnk_CariSEC(vTitle, false);
    // A dialog closed without applying leaves the box unticked, as fnk_CariSEC cleared it. The
    // dataset checks keep the field reads below from running without a row.
    if (!s.cbSecimOK->isChecked() || !s.adoCariSEC.active() || s.adoCariSEC.isEmpty())
        return std::nullopt;
    // The currency is looked up as optional and becomes an empty text when the field is absent,
    // while CARIID and UNVAN are expected to be there.
    const db::Field* pb = s.adoCariSEC.findField(u"JNCBky_PARABIRIMID"_s);
    return TCariSecimi { s.adoCariSEC.fieldByName(u"CARIID"_s)->asInteger(),
        s.adoCariSEC.fieldByName(u"UNVAN"_s)->asString(), pb ? pb->asString() : QString() };
}

TfrmCariSEC1::Gosterici& TfrmCariSEC1::gosterici()
{
    static Gosterici g = [](TfrmCariSEC1& f) { f.exec(); };
    return g;
}

namespace {
TCariSeciciTuru cariSecici()
{
    // Members not set here keep the defaults of the struct: card kind 0, no cashier box, no
    // currency list and area code 101.
    TCariSeciciTuru t;
    t.baslik = u"CARİ SEÇİN"_s;
    t.grupTuru = u"CariGrup_1"_s;
    t.sikKullanilan = u"Sık Kullanılan Cari Hesapları Listele"_s;
    t.eskiCari = u"Eski olarak işeretlenmiş carileri göster"_s;
    t.kartEkle = u" CARİ EKLE "_s;
    t.kartDuzelt = u" CARİ DÜZELT "_s;
    // The card window and the rights are looked up at each call, not when the picker is built, so
    // a picker kept for the whole run follows the rights of the moment.
    t.kartAc = [](int id, tfFormAcIT mod) { return CariKartGirisleri().fnk_ShowForm(id, mod); };
    // The picker serves screens of every area: the card window only for users it is open to.
    t.kartGorunur = [] { return EkranKaydi().frmCariEkleDuzelt.gorunur(0, faitYeniEkle); };
    t.kartIzinli = [](int id, tfFormAcIT mod) { return EkranKaydi().frmCariEkleDuzelt.izinli(id, mod); };
    return t;
}
} // namespace

// Delegates to the protected constructor with the account picker's own settings; a derived picker
// hands its own TCariSeciciTuru to that constructor instead.
TfrmCariSEC1::TfrmCariSEC1(QWidget* parent)
    : TfrmCariSEC1(cariSecici(), parent)
{
}

QCheckBox* TfrmCariSEC1::kasiyerKutusu() const
{
    return ui->cbKasiyerModu;
}

TfrmCariSEC1::TfrmCariSEC1(TCariSeciciTuru tur, QWidget* parent)
    : QDialog(parent)
    , m_tur(std::move(tur))
    , ui(std::make_unique<Ui::TfrmCariSEC1>())
{
    // Both datasets get their fields before the grid is bound and its columns are named below.
    fnk_CariAramaKartAlanlariKur(adoCariSEC, QString());
    FDMemCari.addField(u"CARIID"_s, db::FieldType::Integer);
    FDMemCari.addField(u"UNVAN"_s, db::FieldType::String, 225);
    FDMemCari.addField(u"CHKODUTXT"_s, db::FieldType::String, 70);
    FDMemCari.createDataSet();

    ui->setupUi(this);
    setObjectName(u"frmCariSEC1"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    // The published pointer refers to the form's own check box, so it is valid only after setupUi
    // and must not be deleted by callers.
    cbSecimOK = ui->cbSecimOK;
    cbSecimOK->setVisible(false);
    setWindowTitle(m_tur.baslik);
    ui->lblBaslik->setText(m_tur.baslik);
    ui->CbSikKullanilan->setText(m_tur.sikKullanilan);
    ui->CBEskiCariGoster->setText(m_tur.eskiCari);
    ui->btnCariEkle->setText(m_tur.kartEkle);
    ui->btnCariDuzelt->setText(m_tur.kartDuzelt);
    // The two boxes exclude each other: a picker with the cashier box never shows the
    // transfer-account box, and the other way round.
    ui->cbKasiyerModu->setVisible(m_tur.kasiyerKutusu);
    ui->cbDevirCariHesapGoster->setVisible(!m_tur.kasiyerKutusu);

    auto* alanlar = new CokluSecim(ui->cbara_alanlist, u"Arama Alanı seçin"_s);
    bool ilk = true;
    for (const TCariAramaAlani& a : fnk_CariAramaAlanlari()) {
        alanlar->ekle(a.baslik, a.deger, ilk);
        ilk = false;
    }
    // The second argument is the item's data: the user reads VE or VEYA while the stored value is
    // AND or OR.
    ui->cbara_AndOr->addItem(u"VE"_s, u"AND"_s);
    ui->cbara_AndOr->addItem(u"VEYA"_s, u"OR"_s);
    ui->cbAra_GrupList->addItem(u"Tümü"_s, 0);
    ui->cbAra_BakiyeDurum->addItems(fnk_BakiyeDurumlari());
    const QDate bugun = QDate::currentDate();
    // The range starts as the whole current month; daysInMonth() covers the varying length, so in
    // February 2024 it runs from the 1st to the 29th.
    ui->dtBaslaTarih->setDate(QDate(bugun.year(), bugun.month(), 1));
    ui->dtBitisTarih->setDate(QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));
    ui->pnlSecenekler->setVisible(false);
    ui->lblTarihUyari->setVisible(false);
    ui->btnAra->setIcon(QIcon::fromTheme(u"edit-find"_s, style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    ui->btnCariEkle->setIcon(QIcon::fromTheme(u"list-add"_s, style()->standardIcon(QStyle::SP_FileDialogNewFolder)));
    ui->btnCariDuzelt->setIcon(
        QIcon::fromTheme(u"document-edit"_s, style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    ui->btnSecimUygula->setIcon(
        QIcon::fromTheme(u"dialog-ok-apply"_s, style()->standardIcon(QStyle::SP_DialogApplyButton)));
    ui->btnKapat->setIcon(QIcon::fromTheme(u"window-close"_s, style()->standardIcon(QStyle::SP_DialogCloseButton)));

    ui::DataGrid* grid = ui->grdCariSEC;
    grid->setDataSet(&adoCariSEC);
    // Marks are tied to the key from satirAnahtari rather than to a row number, so sorting or
    // filtering does not move a tick to another account. The column is made before the others are
    // laid out from position 1, which leaves position 0 to it.
    m_isaret = new TIsaretKolonu(
        grid, &adoCariSEC, [this](int row) { return satirAnahtari(row); }, [this] { fnk_SecimUygula(); });
    for (const auto& f : adoCariSEC.fields())
        grid->setColumnReadOnly(f->fieldName(), true);
    // Behind the check column.
    fnk_GridKolonlariniKur(grid,
        { { u"HSB_GRUPADI"_s, u"GRUP ADI"_s, 105 }, { u"UNVAN"_s, u"FİRMA ADI / ÜNVAN"_s, 255 },
            { u"CALC_BORCBAKIYESI"_s, u"BORÇ BAKİYESİ"_s, 100 },
            { u"CALC_ALACAKBAKIYESI"_s, u"ALACAK BAKİYESİ"_s, 100 }, { u"CALC_BAKIYEDURUM"_s, u"BAKİYE DURUMU"_s, 90 },
            { u"HSB_Borc"_s, u"TOP. BORÇ"_s, 95 }, { u"HSB_Alacak"_s, u"TOP. ALACAK"_s, 95 },
            { u"JNCBky_PARABIRIMID"_s, u"PB."_s, 45 } },
        1);
    // Edit-only, with every column but the check column read-only: only the ticks take input.
    TFonk::CxDuzenleme(grid, itSadeceDuzelt);
    TFonk::fnk_CxGridSkin(grid, QString());

    tmAra.setSingleShot(true);
    tmAra.setInterval(100);
    fnk_ZamanlayiciyaBagla(&tmAra, this, [this] {
        tmAra.stop();
        fnk_AramaYap();
    });

    // The filter turns key releases in the search box into searches. Enter additionally moves the
    // focus to the list, where the next Enter applies the row.
    ui->EdtAraBul->installEventFilter(this);
    connect(ui->EdtAraBul, &QLineEdit::returnPressed, this, [this] { ui->grdCariSEC->view()->setFocus(); });
    // Filling the group box on opening can fire this signal too. That costs no extra search,
    // because fnk_AramaBaslat leaves a running timer alone.
    connect(ui->cbAra_GrupList, &QComboBox::currentIndexChanged, this, &TfrmCariSEC1::fnk_AramaBaslat);
    connect(ui->btnAra, &QToolButton::clicked, this, &TfrmCariSEC1::fnk_AramaBaslat);
    connect(ui->btnDigerSecenekler, &QToolButton::toggled, ui->pnlSecenekler, &QWidget::setVisible);
    connect(ui->btnSecimUygula, &QToolButton::clicked, this, &TfrmCariSEC1::fnk_SecimUygula);
    connect(ui->btnKapat, &QToolButton::clicked, this, &QDialog::close);
    connect(ui->btnCariEkle, &QToolButton::clicked, this, &TfrmCariSEC1::btnCariEkleClick);
    connect(ui->btnCariDuzelt, &QToolButton::clicked, this, &TfrmCariSEC1::btnCariDuzeltClick);
}

TfrmCariSEC1::~TfrmCariSEC1() = default;

tfCariInfo TfrmCariSEC1::fnk_CariSEC(const QString& vTitle, bool vSecimAcik)
{
    Q_UNUSED(vTitle); // the caption stays "CARİ SEÇİN"
    // Cleared before the dialog opens; only fnk_SecimUygula sets it again, so closing by any other
    // way reads as no choice.
    cbSecimOK->setChecked(false);
    // This visibility is also the mode switch: fnk_SecimUygula collects ticked rows only while the
    // column is shown.
    m_isaret->setGorunur(vSecimAcik);
    if (!isVisible())
        gosterici()(*this);
    return {};
}

void TfrmCariSEC1::showEvent(QShowEvent* event)
{
    // Hooked to the show event, so the opening steps also run when the dialog is shown by other
    // means than fnk_CariSEC.
    QDialog::showEvent(event);
    fnk_AcilisHazirla();
}

void TfrmCariSEC1::fnk_AcilisHazirla()
{
    ui::DataGrid* grid = ui->grdCariSEC;
    for (const QString& alan : { u"HSB_Borc"_s, u"HSB_Alacak"_s, u"CALC_BORCBAKIYESI"_s, u"CALC_ALACAKBAKIYESI"_s })
        grid->setColumnDisplayFormat(alan, Ayarlar().EdtSayiFormatTutar);
    frmGrupList().fnkCB_GrupSec(ui->cbAra_GrupList, m_tur.grupTuru);
    if (m_tur.paraBirimleri) {
        // The company's currencies of the moment; the chosen one stays chosen.
        QComboBox* pb = ui->lbox_parabirimlist;
        const QVariant secili = pb->currentData();
        frmDovizBirimList().fnk_ComboBoxLoad(pb, true);
        // findData gives -1 when the remembered currency is no longer in the reloaded list; qMax
        // turns that into 0, the first entry, instead of leaving the box without a selection.
        pb->setCurrentIndex(qMax(0, pb->findData(secili)));
    }
    // Opened from a screen of another area, the picker shows no figure of an area the user's
    // rights close.
    const bool rakam = fnk_AlanRakamlariniGoster(grid, m_tur.rakamKodu,
        { u"CALC_BORCBAKIYESI"_s, u"CALC_ALACAKBAKIYESI"_s, u"CALC_BAKIYEDURUM"_s, u"HSB_Borc"_s, u"HSB_Alacak"_s });
    ui->lblBakiyeDurum->setVisible(rakam);
    ui->cbAra_BakiyeDurum->setVisible(rakam);
    // A hidden box is still read by fnk_AramaSecenek. A balance state chosen earlier would go on
    // filtering the list unseen, so the box returns to its first entry.
    if (!rakam)
        ui->cbAra_BakiyeDurum->setCurrentIndex(0);
    // This decides only whether the buttons are seen; each click asks kartIzinli again for the
    // card concerned.
    const bool kart = m_tur.kartGorunur();
    ui->btnCariEkle->setVisible(kart);
    ui->btnCariDuzelt->setVisible(kart);
    ui->EdtAraBul->setFocus();
    // The search is only scheduled here and reads the controls when the timer fires, after the
    // boxes above have been filled.
    fnk_AramaBaslat();
}

void TfrmCariSEC1::fnk_AramaBaslat()
{
    // Key releases at 0, 40 and 80 ms lead to one search at 100 ms; one at 130 ms starts a new
    // wait ending at 230 ms. Since the text is read when the timer fires, the last letter typed is
    // not lost, and steady typing cannot put the search off forever.
    if (!tmAra.isActive())
        tmAra.start();
}

TCariAramaSecenek TfrmCariSEC1::fnk_AramaSecenek() const
{
    // The boxes are passed by position, so their order here must match the members of the
    // receiving struct. The closing 500 is the row limit of the list.
    TCariAramaSecenek s = fnk_CariAramaSecenekOku(
        { ui->EdtAraBul, ui->cbara_AndOr, ui->lbox_parabirimlist, ui->CBEskiCariGoster, ui->cbDevirCariHesapGoster,
            ui->CbSikKullanilan, ui->cbAra_GrupList, ui->CBFiltreKayitTarih, ui->dtBaslaTarih, ui->dtBitisTarih,
            ui->cbAra_BakiyeDurum },
        fnk_IsaretliDegerler(ui->cbara_alanlist), 500);
    s.kartTuru = m_tur.kartTuru;
    // The box counts only in a picker that offers it, so a hidden one cannot narrow the search.
    s.kasiyerModu = m_tur.kasiyerKutusu && ui->cbKasiyerModu->isChecked();
    s.grupTuru = m_tur.grupTuru;
    return s;
}

bool TfrmCariSEC1::fnk_AramaYap()
{
    // Marks go before the rows change. They are keyed by account and currency, so an old one would
    // otherwise show up again on the same account in the new result.
    m_isaret->temizle();
    const TCariAramaSecenek s = fnk_AramaSecenek();
    // The warning and the search work from the same set of options, so the warning cannot describe
    // other dates than those searched.
    fnk_TarihUyarisiGoster(ui->lblTarihUyari, s);
    return fnk_CariAramaAc(adoCariSEC, s);
}

QString TfrmCariSEC1::satirAnahtari(int row) const
{
    // A row outside the list, or a closed dataset, gives an empty key instead of reading past the
    // rows.
    if (!adoCariSEC.active() || row < 0 || row >= adoCariSEC.recordCount())
        return {};
    // The U+001F separator keeps the two parts apart: without it, id 1 with "2X" and id 12 with
    // "X" would both read "12X". With the currency in the key, the TRY and USD rows of one account
    // are ticked separately.
    return adoCariSEC.valueAt(row, adoCariSEC.fieldIndex(u"CARIID"_s)).toString() + u'\x1f'
        + adoCariSEC.valueAt(row, adoCariSEC.fieldIndex(u"JNCBky_PARABIRIMID"_s)).toString();
}

bool TfrmCariSEC1::fnk_Isaretli(int row) const
{
    return m_isaret->isaretli(row);
}

void TfrmCariSEC1::fnk_IsaretKoy(int row, bool isaretli)
{
    m_isaret->isaretKoy(row, isaretli);
}

void TfrmCariSEC1::fnk_BaslikIsaretDegistir()
{
    m_isaret->baslikDegistir();
}

bool TfrmCariSEC1::baslikIsareti() const
{
    return m_isaret->baslikIsareti();
}

void TfrmCariSEC1::fnk_SecimUygula()
{
    // Emptied ahead of everything else, so that rows of an earlier choice never reach the caller,
    // not even when the list is closed or nothing is ticked.
    FDMemCari.emptyDataSet();
    bool satirVar = false;
    if (adoCariSEC.active()) {
        // Every loaded row counts, in load order, whatever the grid's find, filter and sort show:
        // they are lifted for the walk and put back, on the same current row.
        ui::DataGrid* g = ui->grdCariSEC;
        const QString bul = g->findText(), suzgec = g->filterText(), sira = g->sortText();
        const bool kaldir = !bul.isEmpty() || !suzgec.isEmpty() || !sira.isEmpty();
        // The current row is remembered by its key, because lifting and restoring the sort and
        // filters can change row numbers.
        const QString anahtar = satirAnahtari(adoCariSEC.recNo());
        if (kaldir) {
            g->setFindText(QString());
            g->setFilterText(QString());
            g->setSortText(QString());
        }
        // Tested after the filters are lifted: with 40 loaded rows and a filter that matches none,
        // the list still counts as having rows.
        satirVar = !adoCariSEC.isEmpty();
        if (m_isaret->gorunur()) {
            const int id = adoCariSEC.fieldIndex(u"CARIID"_s);
            const int unvan = adoCariSEC.fieldIndex(u"UNVAN"_s);
            for (int row = 0; row < adoCariSEC.recordCount(); ++row) {
                // One row is copied per tick, not per account: account 7 ticked in TRY and in USD
                // appears twice in FDMemCari.
                if (!fnk_Isaretli(row))
                    continue;
                FDMemCari.append();
                FDMemCari.fieldByName(u"CARIID"_s)->setValue(adoCariSEC.valueAt(row, id));
                FDMemCari.fieldByName(u"UNVAN"_s)->setValue(adoCariSEC.valueAt(row, unvan));
                FDMemCari.post();
            }
            FDMemCari.first();
        }
        if (kaldir) {
            // Put back before the search for the remembered row, as the row numbers must be those
            // of the restored view. If the row is not found there, the current row stays where the
            // restoring left it.
            g->setSortText(sira);
            g->setFilterText(suzgec);
            g->setFindText(bul);
            for (int row = 0; row < adoCariSEC.recordCount(); ++row)
                if (satirAnahtari(row) == anahtar) {
                    adoCariSEC.moveTo(row);
                    break;
                }
        }
    }
    // Set before close(), because the caller reads the box as soon as the modal step returns.
    cbSecimOK->setChecked(satirVar);
    close();
}

void TfrmCariSEC1::btnCariEkleClick()
{
    if (!m_tur.kartIzinli(0, faitYeniEkle))
        return;
    const tfCariInfo r = m_tur.kartAc(0, faitYeniEkle);
    // Without a positive id from the card window there is no new card to go to, so the list stays
    // as it is.
    if (r.ck_CariID > 0)
        kartDonusu(r.ck_CariID);
}

void TfrmCariSEC1::btnCariDuzeltClick()
{
    // An empty list gives id 0 rather than a field read without a row; kartIzinli then decides
    // what happens with it.
    const int id = adoCariSEC.active() && !adoCariSEC.isEmpty() ? adoCariSEC.fieldByName(u"CARIID"_s)->asInteger() : 0;
    if (!m_tur.kartIzinli(id, faitDuzelt))
        return;
    kartDonusu(m_tur.kartAc(id, faitDuzelt).ck_CariID);
}

void TfrmCariSEC1::kartDonusu(int cariId)
{
    try {
        // Unlike fnk_AramaYap, this does not go through the search options or clear the ticks
        // here. A failure is reported on the spot, since both callers run as slots and must not
        // let an exception out into Qt.
        TFonkDB::fnk_ReLoad_id(adoCariSEC, u"CARIID"_s, cariId);
    } catch (...) {
        ui::reportCurrentException();
    }
}

bool TfrmCariSEC1::eventFilter(QObject* watched, QEvent* event)
{
    // By the time the key is released the box already holds the new text. The event is only
    // observed and goes on to the base class, so typing works as usual.
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        fnk_AramaBaslat();
    return QDialog::eventFilter(watched, event);
}
