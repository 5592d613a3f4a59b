// The e-invoice list's wiring: the search controls feed the list query (EFaturaFonk.h), the rules
// match and store (EFaturaListeKurallari.h), the rows go into the in-memory table.
#include "edonusum/EFaturaListeU.h"

#include "belge/fatura/FaturaBaslikKurallari.h"
#include "core/ProgramState.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/ListeTemeli.h"
#include "edonusum/EDonusumCagri.h"
#include "edonusum/EFaturaFonk.h"
#include "edonusum/EFaturaIndirU.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include "ui_EFaturaListeU.h"

#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kEFaturaListeLayoutDosyasi = u"efatura-listele1.ini"_s;
} // namespace

TfrmEFaturaList& frmEFaturaList()
{
    return fnk_TekPencere<TfrmEFaturaList>();
}

void fnk_EFaturaListeKaydet(TEkranKaydi& k)
{
    k.frmEFaturaList.form = fnk_EkranFormu(&frmEFaturaList);
    // The window is fetched when the callback runs, not when it is registered.
    k.frmEFaturaList.cagri = [](int islemKodu) { frmEFaturaList().fnkEFaturaLISTE(islemKodu); };
}

TfrmEFaturaList::TfrmEFaturaList(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TfrmEFaturaList>())
{
    ui->setupUi(this);
    setObjectName(u"frmEFaturaList"_s);
    // The item order is the direction code used everywhere else: index 0 is outgoing, 1 is
    // incoming.
    ui->rdIslemTuru->setItems({ u"SATIŞ FATURASI"_s, u"ALIŞ FATURASI"_s });
    ui->rdIslemTuru->setItemIndex(0);
    // The second argument is the key that fnk_EFaturaAramaAnahtari compares with. A key it does
    // not know would send the query without the search text.
    ui->cbAramaField->addItem(u"Fatura No"_s, u"FATURANO"_s);
    ui->cbAramaField->addItem(u"ETTN No"_s, u"ETTNNO"_s);
    ui->cbAramaField->addItem(u"Vergi No"_s, u"VERGINO"_s);
    ui->cbAramaField->setCurrentIndex(0);
    fnk_TarihKutusuGenisligi(ui->EDTBaslaTarih);
    fnk_TarihKutusuGenisligi(ui->EdtBitisTarih);
    fnk_DugmeIkonlari(this,
        { { ui->btnListele, TDugmeIkonu::Yenile }, { ui->btnYukle, TDugmeIkonu::Kaydet },
            { ui->btnFaturayaGit, TDugmeIkonu::Duzelt }, { ui->btnIndir, TDugmeIkonu::DisaAktar },
            { ui->btnKapat, TDugmeIkonu::Kapat }, { ui->btnAramaYap, TDugmeIkonu::Ara } });

    using T = db::FieldType;
    // Names must match those satirEkle writes, and text sizes must not be smaller than the cuts
    // made in fnk_EFaturaOgeleriniEsle.
    memEFatura.addField(u"ProfilID"_s, T::String, 20);
    memEFatura.addField(u"InvoiceType"_s, T::String, 20);
    memEFatura.addField(u"FaturaTipi"_s, T::String, 20);
    memEFatura.addField(u"Tarih"_s, T::DateTime);
    memEFatura.addField(u"FaturaNo"_s, T::String, 25);
    memEFatura.addField(u"Unvan"_s, T::String, 225);
    memEFatura.addField(u"VergiNo"_s, T::String, 15);
    memEFatura.addField(u"efaturaStatuText"_s, T::String, 30);
    memEFatura.addField(u"ProgramdaKayitliMi"_s, T::String, 20);
    memEFatura.addField(u"faturaUUID"_s, T::String, 100);
    memEFatura.addField(u"bagliFaturaID"_s, T::Integer);
    memEFatura.addField(u"efaturaStatu"_s, T::String, 50);
    memEFatura.addField(u"CariID"_s, T::Integer);
    memEFatura.createDataSet();
    ui->grdEFatura->setDataSet(&memEFatura);
    kolonlariKur();

    connect(ui->btnListele, &QToolButton::clicked, this, &TfrmEFaturaList::btnListeleClick);
    connect(ui->btnAramaYap, &QToolButton::clicked, this, &TfrmEFaturaList::btnListeleClick);
    connect(ui->EdtAraBul, &QLineEdit::returnPressed, this, &TfrmEFaturaList::btnListeleClick);
    connect(ui->btnYukle, &QToolButton::clicked, this, &TfrmEFaturaList::btnYukleClick);
    connect(ui->btnFaturayaGit, &QToolButton::clicked, this, &TfrmEFaturaList::btnFaturayaGitClick);
    connect(ui->btnIndir, &QToolButton::clicked, this, &TfrmEFaturaList::btnIndirClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmEFaturaList::btnKapatClick);
}

// Defined where the generated Ui class is complete, as unique_ptr needs for deleting it.
TfrmEFaturaList::~TfrmEFaturaList() = default;

void TfrmEFaturaList::kolonlariKur()
{
    // Nine of the thirteen fields get a column. Among the others, bagliFaturaID and CariID are
    // still needed: btnFaturayaGitClick reads them from the current row.
    fnk_KolonDuzeniKur(ui->grdEFatura,
        { { u"ProfilID"_s, u"SENARYO"_s, 110 }, { u"InvoiceType"_s, u"FATURA TİPİ"_s, 100 },
            { u"Tarih"_s, u"TARİH"_s, 80 }, { u"FaturaNo"_s, u"FATURA NO"_s, 130 },
            { u"Unvan"_s, u"KİŞİ / FİRMA ÜNVAN"_s, 230 }, { u"VergiNo"_s, u"VERGİ NO"_s, 95 },
            { u"efaturaStatuText"_s, u"DURUMU"_s, 200 }, { u"ProgramdaKayitliMi"_s, u"KAYITLI MI?"_s, 80 },
            { u"faturaUUID"_s, u"FATURA ETTN"_s, 210 } });
    fnk_ListeBicimleriniKur(ui->grdEFatura, { u"Tarih"_s }, {});
}

QString TfrmEFaturaList::fnkEFaturaLISTE(int xIslemKodu)
{
    // Set first because aramaSecenekleri later takes the direction from this control, not from the
    // argument.
    ui->rdIslemTuru->setItemIndex(xIslemKodu);
    const QString baslik = fnk_EFaturaListeBasligi(xIslemKodu);
    setWindowTitle(baslik);
    ui->lblBaslik->setText(baslik);
    ui->CBFiltreKayitTarih->setChecked(true);
    ui->EDTBaslaTarih->setDate(QDate::currentDate());
    ui->EdtBitisTarih->setDate(QDate::currentDate());
    TFonk::CxIniKaydetYukle(ui->grdEFatura, kEFaturaListeLayoutDosyasi, u"YUKLE"_s);
    TFonk::CxDuzenleme(ui->grdEFatura, itSaltOkunur);
    // Rows left from an earlier opening may belong to the other direction, so they must not stay
    // under the new title.
    memEFatura.emptyDataSet();
    // Switches off all the toolbar buttons, then the two that make sense without rows are switched
    // on again.
    komutlariAc(false);
    ui->btnListele->setEnabled(true);
    ui->btnKapat->setEnabled(true);
    // Importing applies to incoming invoices only. btnListeleClick repeats this, since the user
    // may change the direction before listing.
    ui->btnYukle->setVisible(xIslemKodu == 1);
    show();
    return {};
}

TEFaturaListeArama TfrmEFaturaList::aramaSecenekleri() const
{
    TEFaturaListeArama a;
    // Any index other than 1, also -1, counts as outgoing, so the rules only ever get 0 or 1 from
    // here.
    a.islemKodu = ui->rdIslemTuru->itemIndex() == 1 ? 1 : 0;
    a.aramaMetni = ui->EdtAraBul->text();
    // Reads the key stored with the item, not the caption the user sees.
    a.aramaAlani = ui->cbAramaField->currentData().toString();
    a.sonucSayisi = ui->edt_SonucSayisi->value();
    a.tarihSecili = ui->CBFiltreKayitTarih->isChecked();
    a.baslangic = ui->EDTBaslaTarih->date();
    a.bitis = ui->EdtBitisTarih->date();
    return a;
}

void TfrmEFaturaList::komutlariAc(bool acik)
{
    // Covers the buttons only; btnListeleClick locks and unlocks the grid itself.
    for (QToolButton* b : { ui->btnListele, ui->btnYukle, ui->btnFaturayaGit, ui->btnIndir, ui->btnKapat, ui->btnAramaYap })
        b->setEnabled(acik);
}

void TfrmEFaturaList::satirEkle(const TEFaturaListeSatiri& s)
{
    memEFatura.append();
    // The date field is a DateTime, so a valid issue date is stored as the start of that day and
    // an invalid one as an empty value.
    const std::pair<const char16_t*, QVariant> degerler[] = {
        { u"ProfilID", s.ProfilID },
        { u"InvoiceType", s.InvoiceType },
        { u"FaturaTipi", s.FaturaTipi },
        { u"Tarih", s.Tarih.isValid() ? QVariant(s.Tarih.startOfDay()) : QVariant() },
        { u"FaturaNo", s.FaturaNo },
        { u"Unvan", s.Unvan },
        { u"VergiNo", s.VergiNo },
        { u"efaturaStatuText", s.efaturaStatuText },
        { u"ProgramdaKayitliMi", s.ProgramdaKayitliMi },
        { u"faturaUUID", s.faturaUUID },
        { u"bagliFaturaID", s.bagliFaturaID },
        { u"efaturaStatu", s.efaturaStatu },
        { u"CariID", s.CariID },
    };
    for (const auto& [alan, deger] : degerler)
        memEFatura.fieldByName(QString::fromUtf16(alan))->setValue(deger);
    memEFatura.post();
}

void TfrmEFaturaList::btnListeleClick()
{
    komutlariAc(false);
    ui->grdEFatura->setEnabled(false);
    // Override cursors stack, so this needs exactly one restore. The catch below lets both
    // outcomes run on to it; an early return in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Emptied before the query, so a failed request leaves an empty list and not the previous
    // result under new search choices.
    memEFatura.emptyDataSet();
    // Read once, so the query, the matching and the import button all work with the same
    // direction.
    const TEFaturaListeArama a = aramaSecenekleri();
    QString hata;
    try {
        const QList<TEFaturaListeOgesi> ogeler = frmEFaturaFonk().fnk_EFaturaListesi(fnk_EFaturaAramaAnahtari(a));
        // Rows reach the table one by one through the callback while matching runs. If a status
        // write fails, the rows before it are already in the grid and the error text comes back in
        // hata.
        hata = fnk_EFaturaOgeleriniEsle(ogeler, a.islemKodu, [this](const TEFaturaListeSatiri& s) { satirEkle(s); })
                   .hata;
    } catch (const std::exception& e) {
        // Any error, not only the service's: the toolbar and the cursor must come back.
        hata = fnk_EDonusumHataMesaji(e);
    }
    // Appending leaves the last row current. The download and go-to-invoice buttons act on the
    // current row, so the list starts at the top.
    memEFatura.first();
    // Everything is enabled even if no row came, so the row commands have to check for an empty
    // table themselves.
    komutlariAc(true);
    ui->btnYukle->setVisible(a.islemKodu == 1);
    ui->grdEFatura->setEnabled(true);
    QApplication::restoreOverrideCursor();
    // Shown last, when the cursor and the controls are back to normal, so the message box does not
    // open under a wait cursor.
    if (!hata.isEmpty())
        Dialogs::error(hata);
}

void TfrmEFaturaList::btnYukleClick()
{
    Dialogs::message(u"Gelen e-faturaların programa aktarılması bu sürümde yok; faturayı \"İNDİR\" ile "
                     u"dosya olarak kaydedebilirsiniz."_s);
}

void TfrmEFaturaList::btnFaturayaGitClick()
{
    // Without a current row there is nothing to read; both ids then become 0 and take the same
    // path as an unmatched row.
    const bool satirVar = memEFatura.active() && !memEFatura.isEmpty();
    const int faturaId = satirVar ? memEFatura.fieldByName(u"bagliFaturaID"_s)->asInteger() : 0;
    const int cariId = satirVar ? memEFatura.fieldByName(u"CariID"_s)->asInteger() : 0;
    // An invoice without a matching header keeps the default 0 in both fields. A matched header
    // whose CARIID is 0 gets the same message and is not opened.
    if (faturaId == 0 || cariId == 0) {
        Dialogs::message(u"Bağlı Bir Fatura Bulunamadı."_s);
        return;
    }
    fnk_FaturaFormundaAc(faturaId);
}

void TfrmEFaturaList::btnIndirClick()
{
    if (!memEFatura.active() || memEFatura.isEmpty())
        return;
    // The number and the ETTN come from the listed row, so an invoice that has no header in the
    // program can be downloaded too.
    frmEFTR_Indir().fnk_ModalGoster(
        memEFatura.fieldByName(u"FaturaNo"_s)->asString(), memEFatura.fieldByName(u"faturaUUID"_s)->asString());
}

void TfrmEFaturaList::FormClose()
{
    // fnkEFaturaLISTE does not enable the grid, so it is done on closing; the next opening then
    // does not depend on how the last listing ended.
    ui->grdEFatura->setEnabled(true);
}
