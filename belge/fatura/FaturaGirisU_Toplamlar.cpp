// The invoice form's totals: the 500 ms chain, the labels of "Alt Toplamlar" and the payment
// panel, the three summaries, the payment list, printing and the payment button. The rules are
// in FaturaToplamlari.h and FaturaYazdir.h.
#include "belge/fatura/FaturaGirisU.h"
#include "belge/fatura/FaturaGirisU_Ortak.h"
#include "belge/fatura/FaturaListeKurallari.h"
#include "belge/fatura/FaturaOdemeKurallari.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "belge/fatura/FaturaTurleri.h"
#include "belge/fatura/FaturaYazdir.h"
#include "cari/HareketEditorleri.h"
#include "cari/HareketYonlendirici.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/HucreDugmesi.h"
#include "core/ui/ListeTemeli.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "ui_FaturaGirisU.h"

#include <QHeaderView>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shows an invoice's money figures from what is stored, not from what is on the screen. A change
// starts a timer; when it fires, the header is stored if need be, the calculation chain runs on
// the invoice id, and its result fills a one-row dataset and the labels before the summaries and
// the payment list are read again. Adding, editing or deleting a payment ends in the same refresh.
// Printing and paying first have any waiting calculation done, because they work from stored
// amounts. An invoice id of 0 means there is no stored invoice, and these paths then stop or leave
// their lists closed.
struct TToplamAlani {
    const char* alan;
    double TFaturaToplamlari::*deger;
};
// The one list of totals kept in tblToplamlar: toplamGridleriniKur makes a field from each row and
// toplamlariGoster fills it through the member pointer. A total added here needs no change in
// either loop, but a label for it has to be written by hand in toplamlariGoster.
const TToplamAlani kToplamAlanlari[] = { { "calc_BFiyat_KDVHaric", &TFaturaToplamlari::calc_BFiyat_KDVHaric },
    { "calc_BFiyat_KDVDahil", &TFaturaToplamlari::calc_BFiyat_KDVDahil },
    { "calc_AraToplam", &TFaturaToplamlari::calc_AraToplam },
    { "calc_KDVTutar_Brut", &TFaturaToplamlari::calc_KDVTutar_Brut },
    { "calc_KalemIskToplamTutar", &TFaturaToplamlari::calc_KalemIskToplamTutar },
    { "calc_GenelIskToplamTutar", &TFaturaToplamlari::calc_GenelIskToplamTutar },
    { "calc_ToplamIskontoTutar", &TFaturaToplamlari::calc_ToplamIskontoTutar },
    { "calc_KDVTutar", &TFaturaToplamlari::calc_KDVTutar },
    { "calc_TevkifatTutar", &TFaturaToplamlari::calc_TevkifatTutar },
    { "calc_EkVergiTopTutar", &TFaturaToplamlari::calc_EkVergiTopTutar },
    { "calc_VergiMatrahi", &TFaturaToplamlari::calc_VergiMatrahi },
    { "calc_TopFiyat_KDVHaric", &TFaturaToplamlari::calc_TopFiyat_KDVHaric },
    { "calc_TopFiyat_KDVDahil", &TFaturaToplamlari::calc_TopFiyat_KDVDahil },
    { "calc_OdenenTutar", &TFaturaToplamlari::calc_OdenenTutar } };

// These texts are column names as well as captions: the columns are added under them, and
// odemeleriAc finds them again by the same text to place them. Two spellings would lose the
// column.
const QString kOdemeDuzelt = u"DÜZELT"_s;
const QString kOdemeSil = u"SİL"_s;
const QString kOdemeSekli = u"ÖDEME ŞEKLİ"_s;

} // namespace

// Meant to run once per form: a second call would add the computed columns again and connect the
// buttons twice, so that one click opened two payment dialogs.
void TfrmFaturaGiris::toplamGridleriniKur()
{
    for (const TToplamAlani& a : kToplamAlanlari)
        tblToplamlar.addField(QString::fromLatin1(a.alan), db::FieldType::Float);
    tblToplamlar.createDataSet();
    // The dataset's single row is made here. toplamlariGoster only edits it, so this must have run
    // before the first totals are shown.
    tblToplamlar.append();
    tblToplamlar.post();

    // Declared first: the button columns keep their places when the list opens.
    fnk_FaturaOdemeListesiAlanlariKur(adoOdemeler);
    fnk_OzetGridiKur(ui->grdOdemeler, &adoOdemeler);
    fnk_OzetGridiKur(ui->grdOncekiFaturalar, &adoOncekiFaturalar);

    // The payments: a button per row to open it in the payment dialog or delete it (the delete not
    // where nothing may be written; the dialog opens read-only there).
    db::DatasetModel* m = ui->grdOdemeler->model();
    // The button columns have no value of their own; the delegate draws the button and hands over
    // the row that was clicked.
    const auto bos = [](const db::DatasetModel&, int, const QVariant&) { return QVariant(); };
    QTableView* v = ui->grdOdemeler->view();
    // A Qt view does not take ownership of its item delegates, so the view is passed as parent and
    // deletes them with itself.
    v->setItemDelegateForColumn(m->addComputedColumn(kOdemeDuzelt, bos),
        new TDugmeHucresi(kOdemeDuzelt, [this](int row) { odemeDuzelt(row); }, v));
    v->setItemDelegateForColumn(
        m->addComputedColumn(kOdemeSil, bos), new TDugmeHucresi(kOdemeSil, [this](int row) { odemeSil(row); }, v, true));
    fnk_MetinKolonuEkle(ui->grdOdemeler, kOdemeSekli, [](const db::DatasetModel& dm, int row) -> QVariant {
        return fnk_FaturaOdemeKoduTXT(dm.fieldValue(row, u"ODEMEKODU"_s).toInt());
    });
    connect(ui->btnOdemeListesiYenile, &QPushButton::clicked, this, &TfrmFaturaGiris::odemeleriAc);
    connect(ui->btnOdemeListesiOdemeYap, &QPushButton::clicked, this, &TfrmFaturaGiris::btnOdemeYapClick);

    // "Önceki Faturalar": the kind as the invoice list names it, beside the stored columns.
    fnk_MetinKolonuEkle(ui->grdOncekiFaturalar, u"İŞLEM TÜRÜ"_s, [](const db::DatasetModel& m, int row) -> QVariant {
        const QVariant kod = m.fieldValue(row, u"ISLEMKODU"_s);
        // Without this test a null kind would become 0 through toInt and be named as if code 0 had
        // been stored.
        if (kod.isNull())
            return {};
        return fnk_FaturaListeIslemTuru(kod.toInt(), m.fieldValue(row, u"IADEFATURASI"_s).toBool());
    });
}

void TfrmFaturaGiris::toplamFormatlariniKur()
{
    const TProgramAyarlari& a = Ayarlar();
    for (const QString& f : { u"CALC_VERGIMATRAHI"_s, u"CALC_TOPKDVTUTAR"_s, u"CALC_TOPKDVTUTAR_BRUT"_s,
             u"CALC_TOPTEVKIFATTUTAR"_s, u"CALC_TOPFIYAT_KDVHARIC"_s })
        ui->grdKdvOzet->setColumnDisplayFormat(f, a.EdtSayiFormatTutar);
    ui->grdKdvOzet->setColumnDisplayFormat(u"KDVORAN"_s, a.EdtYuzdeFormat);
    ui->grdIskontoOzet->setColumnDisplayFormat(u"CALC_TOP_KALEMISK"_s, a.EdtSayiFormatTutar);
    for (int i = 1; i <= 5; ++i)
        ui->grdIskontoOzet->setColumnDisplayFormat(u"ISKORAN%1"_s.arg(i), a.EdtYuzdeFormat);
    ui->grdTevkifatOzet->setColumnDisplayFormat(u"CALC_TOPTEVKIFATTUTAR"_s, a.EdtSayiFormatTutar);
    ui->grdOdemeler->setColumnDisplayFormat(u"TUTAR"_s, a.EdtSayiFormatTutar);
    ui->grdOdemeler->setColumnDisplayFormat(u"TARIH"_s, fnk_TarihBicimiQt(a.edtTarihFormat));
}

// Stopping and starting again counts the delay from the last change: with changes at 0, 200 and
// 400 ms the calculation runs once, at 900 ms.
void TfrmFaturaGiris::fnk_BakiyeHesaplaBaslat()
{
    tmrBakiyeHesapla->stop();
    tmrBakiyeHesapla->start();
}

// The steps depend on each other: header, chain, then display. Each early return comes before any
// display, so the earlier figures stay on the screen when something could not be stored or
// calculated.
void TfrmFaturaGiris::tmrBakiyeHesaplaTimer()
{
    // One start gives one run, whether or not the timer is set to repeat.
    tmrBakiyeHesapla->stop();
    const int id = faturaId();
    if (id == 0)
        return;
    // The copy onto the lines reads the stored header.
    if (duzenleniyor() && cariId() > 0 && !baslikKaydet())
        return;
    TFaturaToplamlari t;
    if (!fnk_FaturaHesapZinciri(id, &t))
        return;
    toplamlariGoster(t);
    // The summary queries get nothing but the invoice id, so they are run again only after the
    // chain has succeeded.
    ozetleriAc();
    odemeleriAc();
}

// Expects the figures of a finished chain; nothing is calculated here. Some figures have several
// labels: the VAT-inclusive total has two and the paid amount three, and they must be changed
// together.
void TfrmFaturaGiris::toplamlariGoster(const TFaturaToplamlari& t)
{
    tblToplamlar.first();
    tblToplamlar.edit();
    for (const TToplamAlani& a : kToplamAlanlari)
        tblToplamlar.fieldByName(QString::fromLatin1(a.alan))->setValue(t.*(a.deger));
    tblToplamlar.post();

    const QString desen = Ayarlar().EdtSayiFormatTutar;
    const auto yaz = [&](QLabel* l, double d) { l->setText(formatFloat(desen, d)); };
    yaz(ui->lblTutar, t.calc_AraToplam);
    yaz(ui->lblKdvTutar, t.calc_KDVTutar);
    yaz(ui->lblNetTutar, t.calc_TopFiyat_KDVDahil);
    yaz(ui->lblKalemIsk, t.calc_KalemIskToplamTutar);
    yaz(ui->lblTevkifat, t.calc_TevkifatTutar);
    yaz(ui->lblGenelIsk, t.calc_GenelIskToplamTutar);
    yaz(ui->lblBrutKdv, t.calc_KDVTutar_Brut);
    yaz(ui->lblOdenen, t.calc_OdenenTutar);
    yaz(ui->lblEkVergi, t.calc_EkVergiTopTutar);
    yaz(ui->lblFaturaTutari, t.calc_TopFiyat_KDVDahil);
    yaz(ui->lblOdemeToplami, t.calc_OdenenTutar);
    yaz(ui->lblOdemeListeToplami, t.calc_OdenenTutar);
    // The text also decides whether the label is seen: an empty one hides it.
    const QString fazla = fnk_FazlaOdemeMetni(t.calc_OdenenTutar, t.calc_TopFiyat_KDVDahil);
    ui->lblOdemeDurum->setText(fazla);
    ui->lblOdemeDurum->setVisible(!fazla.isEmpty());
}

void TfrmFaturaGiris::ozetleriAc()
{
    const int id = faturaId();
    for (auto [d, sql] : { std::pair { &adoKDVListe, fnk_KdvOzetiSorgusu() },
             std::pair { &adoIskontoListe, fnk_IskontoOzetiSorgusu() },
             std::pair { &adoTevkifatListe, fnk_TevkifatOzetiSorgusu() } }) {
        // Closed before the id is tested, so a form without a stored invoice does not keep the
        // summaries of the one shown before.
        d->close();
        if (id == 0)
            continue;
        d->setConnection(nullptr);
        d->setSql(sql);
        d->setParams({ id });
        TFonkDB::fnk_tblOPEN(*d);
    }
    // The columns are set up on each call, also when id 0 has left the three datasets closed.
    fnk_GridKolonlariniKur(ui->grdKdvOzet,
        { { u"CALC_VERGIMATRAHI"_s, u"Vergi Matrahı"_s, 100 }, { u"KDVORAN"_s, u"KDV%"_s, 48 },
            { u"CALC_TOPKDVTUTAR"_s, u"KDV Tutar"_s, 85 }, { u"CALC_TOPKDVTUTAR_BRUT"_s, u"Brüt KDV"_s, 85 },
            { u"CALC_TOPTEVKIFATTUTAR"_s, u"Tevkifat T."_s, 80 }, { u"KDVISTISNAKODU"_s, u"İstisna"_s, 60 } });
    fnk_GridKolonlariniKur(ui->grdIskontoOzet,
        { { u"CALC_TOP_KALEMISK"_s, u"İskonto Tutarı"_s, 95 }, { u"ISKORAN1"_s, u"İsk1%"_s, 42 },
            { u"ISKORAN2"_s, u"İsk2%"_s, 42 }, { u"ISKORAN3"_s, u"İsk3%"_s, 42 }, { u"ISKORAN4"_s, u"İsk4%"_s, 42 },
            { u"ISKORAN5"_s, u"İsk5%"_s, 42 } });
    fnk_GridKolonlariniKur(ui->grdTevkifatOzet,
        { { u"TEVKIFAT_KODU"_s, u"Kodu"_s, 50 }, { u"TEVKIFATPAYORAN"_s, u"Pay"_s, 45 },
            { u"TEVKIFATPAYDAORAN"_s, u"Payda"_s, 50 }, { u"CALC_TOPTEVKIFATTUTAR"_s, u"Tutar"_s, 90 },
            { u"TEVKIFATACIKLAMA"_s, u"Açıklama"_s, 140 } });
}

void TfrmFaturaGiris::odemeleriAc()
{
    // Closing first means that a missing invoice or a failed read leaves an empty list, not the
    // payments of another invoice.
    adoOdemeler.close();
    const int id = faturaId();
    // Stored payments are shown as they were made, in their own currency.
    if (id == 0 || !fnk_FaturaOdemeListesiAc(adoOdemeler, id))
        return;
    fnk_GridKolonlariniKur(ui->grdOdemeler,
        { { kOdemeDuzelt, kOdemeDuzelt, 66 }, { kOdemeSil, kOdemeSil, 42 }, { u"TARIH"_s, u"Tarih"_s, 82 },
            { u"ACIKLAMA"_s, u"Açıklama"_s, 240 }, { u"KASABANKAADI"_s, u"Ödeme Yeri"_s, 150 },
            { u"TUTAR"_s, u"Tutar"_s, 100 }, { u"PARABIRIMID"_s, u"PB."_s, 40 },
            { kOdemeSekli, u"Ödeme Şekli"_s, 100 } });
    // Hidden but still needed in the dataset: odemeDuzelt reads the payment's id from the row, and
    // the payment kind column turns ODEMEKODU into words.
    for (const QString& f : { u"CARIHAREKETID"_s, u"ODEMEKODU"_s })
        ui->grdOdemeler->setColumnVisible(f, false);
}

// The payment dialog on the row; then the invoice shows the new paid amount.
void TfrmFaturaGiris::odemeDuzelt(int row)
{
    const int id = faturaId();
    // The row number comes from a button in the view, so it is checked against the list as it is
    // now, which may have been closed or become shorter.
    if (id == 0 || !adoOdemeler.active() || row < 0 || row >= adoOdemeler.recordCount())
        return;
    // Read by row number, without moving the dataset's current record.
    const int hareketId = adoOdemeler.valueAt(row, adoOdemeler.fieldIndex(u"CARIHAREKETID"_s)).toInt();
    HareketEditorleri().frmFaturaODE(id, hareketId, faitDuzelt);
    // Refreshed whatever the dialog's outcome, which is not looked at here.
    odemelerDegisti();
}

// Through the router's delete, which asks and recomputes the invoice's paid amount.
void TfrmFaturaGiris::odemeSil(int row)
{
    // The delete is given the dataset and no id, so the dataset must first stand on the clicked
    // row; otherwise another payment could be the one deleted.
    if (faturaId() == 0 || !ui->grdOdemeler->model()->goToRow(row))
        return;
    THareketYonlendirici::FNK_CariHarSil(adoOdemeler);
    odemelerDegisti();
}

void TfrmFaturaGiris::odemelerDegisti()
{
    // The list is read at once, and the timer is started before fnk_BekleyenHesabiYap so that a
    // calculation is waiting when that is called.
    odemeleriAc();
    fnk_BakiyeHesaplaBaslat();
    fnk_BekleyenHesabiYap();
}

void TfrmFaturaGiris::mnYazdirClick(int menuSirasi)
{
    const int id = faturaId();
    if (id == 0)
        return;
    // The printed invoice reads the stored totals.
    fnk_BekleyenHesabiYap();
    // A line still being edited has to be settled first; if it is refused, nothing is printed.
    if (adoKalemler.active() && !adoKalemler.checkBrowseMode())
        return;
    fnk_FaturaYazdir(id, menuSirasi);
}

// Header, open line and waiting calculation are dealt with in this order before the dialog opens,
// and a refusal by the header or the line ends the payment.
void TfrmFaturaGiris::btnOdemeYapClick()
{
    // A locked invoice has nothing to store, and is still paid.
    if (!kilitli() && (!baslikKontrol() || !baslikKaydetGerekirse()))
        return;
    if (!kilitli() && adoKalemler.active() && !adoKalemler.checkBrowseMode())
        return;
    // The proposal reads the stored net amount.
    fnk_BekleyenHesabiYap();
    // Read only now, because a new invoice has no id until its header has been stored above.
    const int id = faturaId();
    if (id == 0)
        return;
    // Movement id 0 with faitYeniEkle asks for a new payment; odemeDuzelt passes a stored id with
    // faitDuzelt.
    HareketEditorleri().frmFaturaODE(id, 0, faitYeniEkle);
    odemelerDegisti();
}
