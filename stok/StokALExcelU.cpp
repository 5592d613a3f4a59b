/*
 * Lets the user match the columns of a spreadsheet with stock card fields, look through the
 * sheet's rows and start the import. The controller object `m_denetim` owns the course of loading
 * and running; this window hands it the widgets and a factory, and reacts to its signals. When the
 * sheet changes, the rows are copied into an in-memory dataset that the grid displays, and a
 * search refills that dataset from the same sheet. The choices on the form are read into a
 * settings object when the factory is called. `m_acik` separates a real opening, which resets
 * date, warehouses and account, from a mere return to the tab.
 */
#include "stok/StokALExcelU.h"
#include "ui_StokALExcelU.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/ScrollPage.h"
#include "stok/StokKartKurallari.h"

#include <QCloseEvent>
#include <QComboBox>

using namespace Qt::Literals::StringLiterals;

namespace {

// Keys of the two mapping boxes that are not in the card field table; eslesmeKutusu() handles them
// apart.
const QString kMiktar = u"MIKTAR"_s;
const QString kTutar = u"TUTAR"_s;

// The grid's type of a sheet column: numbers and dates sort as such when every filled cell is one.
db::FieldType sutunTuru(const sheet::Sheet& s, int sutun)
{
    // Both flags start true and a filled cell can only clear them. Cells 5, empty, 7.5 leave
    // `sayi` true and give Float; 5 followed by a date clears both and gives String.
    bool sayi = true, tarih = true, dolu = false;
    for (const QVariantList& satir : s.rows) {
        // value() returns an invalid QVariant past the end of a short row, so missing cells count
        // as empty ones.
        const QVariant v = satir.value(sutun);
        if (!v.isValid() || v.isNull())
            continue;
        dolu = true;
        const int t = v.typeId();
        sayi = sayi && (t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong);
        tarih = tarih && (t == QMetaType::QDate || t == QMetaType::QDateTime);
    }
    // Without this test a column with no filled cell would keep `sayi` true and become Float.
    if (!dolu)
        return db::FieldType::String;
    return sayi ? db::FieldType::Float : tarih ? db::FieldType::DateTime : db::FieldType::String;
}

} // namespace

TfrmStokALExcel& frmStokALExcel()
{
    static TfrmStokALExcel* instance = new TfrmStokALExcel;
    return *instance;
}

void fnk_StokExcelKaydet(TEkranKaydi& k)
{
    // The window is created when the registry first calls this, not at registration.
    k.frmStokALExcel.form = [] { return static_cast<QWidget*>(&frmStokALExcel()); };
}

TfrmStokALExcel::TfrmStokALExcel(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TfrmStokALExcel>())
    , m_icerik(std::make_unique<db::MemDataset>())
{
    ui->setupUi(this);
    // The field matching is taller than a 800-high window leaves it.
    ui::makeScrollable(ui->tabEslestirme);
    // The order of the items matters: fnk_Ayar() reads index 1 as "VE".
    ui->rgSorguKesinligi->setItems({ u"VEYA"_s, u"VE"_s });
    ui->rgSorguKesinligi->setItemIndex(1);
    ui->grdExcel->setEditMode(ui::GridEditMode::ReadOnly);
    ui->grdExcel->setDataSet(m_icerik.get());
    ui->cbAramaAlani->setEditable(false);
    ui->cbDepo->setEditable(false);

    TExcelAktarimDenetimi::Kontroller k;
    k.yukle = ui->btnExcelYukle;
    k.sayfaAdi = ui->cbSayfaAdi;
    k.aktar = ui->btnAktar;
    k.memo = ui->memoDurum;
    k.ilerleme = ui->pbAktarim;
    // btnAktar is left out of this list because it is also the stop command and has to stay usable
    // during a run.
    k.komutlar = { ui->btnExcelYukle, ui->cbSayfaAdi, ui->btnKapat, ui->grpEslestirme, ui->grpDevir,
        ui->grpSecenekler, ui->btnStokAra };
    // The boxes are found by object name, so this works only after setupUi().
    k.kutular = eslesmeKutulari();
    // The factory calls fnk_Ayar() when it is run, so the import works with the choices of that
    // moment. The inner lambda captures `this` and looks up `m_denetim` when it writes, since the
    // member is not yet assigned while this expression is evaluated.
    m_denetim = new TExcelAktarimDenetimi(this, std::move(k), [this](const sheet::Sheet* sayfa) {
        return std::make_unique<TStokExcelAktarim>(
            sayfa, fnk_Ayar(), [this](const QString& s) { m_denetim->memoYaz(s); });
    });
    connect(m_denetim, &TExcelAktarimDenetimi::sayfaDegisti, this, &TfrmStokALExcel::sayfaGoster);
    connect(m_denetim, &TExcelAktarimDenetimi::aktarimBitti, this, &TfrmStokALExcel::kartSayisiGoster);
    connect(ui->btnStokAra, &QPushButton::clicked, this, &TfrmStokALExcel::btnStokAraClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, [this] { frmAnaForm().fnk_TabForm_Close(this); });
    // Puts the page into its state without a sheet; it reads `m_denetim`, so it must follow the
    // assignment.
    sayfaGoster();
}

TfrmStokALExcel::~TfrmStokALExcel() = default;

QList<QComboBox*> TfrmStokALExcel::eslesmeKutulari() const
{
    QList<QComboBox*> kutular;
    for (const TStokExcelAlani& a : fnk_StokExcelAlanlari())
        kutular << findChild<QComboBox*>(a.alan.kutu);
    kutular << ui->ExlStokMiktar << ui->ExlKalanTutar;
    return kutular;
}

// Gives nullptr for a name that is neither one of the two special keys nor in the field table.
QComboBox* TfrmStokALExcel::eslesmeKutusu(const QString& kolon) const
{
    if (kolon == kMiktar)
        return ui->ExlStokMiktar;
    if (kolon == kTutar)
        return ui->ExlKalanTutar;
    for (const TStokExcelAlani& a : fnk_StokExcelAlanlari())
        if (a.alan.kolon == kolon)
            return findChild<QComboBox*>(a.alan.kutu);
    return nullptr;
}

TStokExcelAyar TfrmStokALExcel::fnk_Ayar() const
{
    TStokExcelAyar a;
    // A field whose box is empty gets no entry, so an absent key in `eslesme` means that the field
    // is not mapped.
    for (const TStokExcelAlani& alan : fnk_StokExcelAlanlari())
        if (const QString sutun = eslesmeKutusu(alan.alan.kolon)->currentText(); !sutun.isEmpty())
            a.eslesme.insert(alan.alan.kolon, sutun);
    a.miktarKolonu = ui->ExlStokMiktar->currentText();
    a.tutarKolonu = ui->ExlKalanTutar->currentText();
    a.herAktarmadaOnay = ui->chkHerAktarmadaOnay->isChecked();
    a.uzerineYazmadanSor = ui->chkUzerineYazmadanSor->isChecked();
    a.stokAdiAyniIse = ui->chkStokAdiAyni->isChecked();
    a.barkodAyniIse = ui->chkBarkodAyni->isChecked();
    a.stokKoduAyniIse = ui->chkStokKoduAyni->isChecked();
    a.ve = ui->rgSorguKesinligi->itemIndex() == 1;
    a.devirAktar = ui->chkDevirAktar->isChecked();
    a.alisFiyatiBFiyat = ui->chkAlisFiyatiBFiyat->isChecked();
    a.devirTarihi = ui->edtDevirTarihi->date();
    // The account id travels as a dynamic property of the edit box, written by showEvent(); the
    // box itself shows only the title.
    a.devirCariId = ui->edtDevirCari->property("cariId").toInt();
    // With no warehouse in the list the data is invalid and toInt() gives 0.
    a.depoId = ui->cbDepo->currentData().toInt();
    a.depoAdi = ui->cbDepo->currentText();
    return a;
}

// A sheet opened or dropped: its columns in the search box, its rows on the content tab.
void TfrmStokALExcel::sayfaGoster()
{
    const sheet::Sheet* s = m_denetim->sayfa();
    ui->cbAramaAlani->clear();
    // The blank first entry lets the search run with no column chosen.
    ui->cbAramaAlani->addItem(QString());
    // The fields of the former sheet go before those of the new one are added; the dataset is
    // opened again in icerikDoldur().
    m_icerik->close();
    m_icerik->clearFields();
    std::vector<int> satirlar;
    if (s) {
        ui->cbAramaAlani->addItems(s->columns);
        for (int i = 0; i < s->columns.size(); ++i)
            m_icerik->addField(s->columns.at(i), sutunTuru(*s, i));
        for (int r = 0; r < int(s->rows.size()); ++r)
            satirlar.push_back(r);
    }
    // Must come before icerikDoldur(), which puts the current sort back: a sort kept from the
    // former sheet could name a column this one does not have.
    ui->grdExcel->clearSorting();
    icerikDoldur(satirlar);
    ui->lblExcelKayitSayisi->setText(u"Excel Kayit Sayisi:"_s + QString::number(s ? s->rows.size() : 0));
    ui->pgSayfalar->setCurrentWidget(ui->tabEslestirme);
}

// Fills the grid's dataset with the given rows, which are indexes into the sheet's `rows`. The
// sheet itself is only read, so each search starts from all rows and not from the previous result.
void TfrmStokALExcel::icerikDoldur(const std::vector<int>& satirlar)
{
    const sheet::Sheet* s = m_denetim->sayfa();
    // The order of the title last clicked holds for the rows found.
    const QString siralama = ui->grdExcel->sortText();
    m_icerik->close();
    // A sheet without columns (or none at all) leaves the grid empty.
    if (m_icerik->fieldCount() == 0)
        return;
    m_icerik->open();
    if (s) {
        // Keeps the grid from following each single append; enableControls() below has to match
        // it.
        m_icerik->disableControls();
        for (int r : satirlar) {
            const QVariantList& satir = s->rows[size_t(r)];
            m_icerik->append();
            for (int i = 0; i < m_icerik->fieldCount(); ++i) {
                db::Field* f = m_icerik->field(i);
                const QVariant v = satir.value(i);
                // A String column may mix numbers, dates and text, so each cell is turned into
                // text there; the other types keep the cell's value so that sorting follows it.
                f->setValue(f->dataType() == db::FieldType::String ? QVariant(fnk_ExcelHucreMetni(v)) : v);
            }
            m_icerik->post();
        }
        m_icerik->first();
        m_icerik->enableControls();
    }
    if (!siralama.isEmpty())
        ui->grdExcel->setSortText(siralama);
}

void TfrmStokALExcel::btnStokAraClick()
{
    const sheet::Sheet* s = m_denetim->sayfa();
    if (!s)
        return;
    icerikDoldur(fnk_ExcelSatirAra(
        *s, ui->cbAramaAlani->currentText(), ui->edtAranan->text().trimmed(), ui->chkDisinda->isChecked()));
}

void TfrmStokALExcel::kartSayisiGoster()
{
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(
        u"SELECT COUNT(*) AS SAYI FROM "_s + AktifTabloOnEki + u"StokKart WHERE EXCELDENGELDI=True"_s);
    // A failed statement shows as 0, the same as no imported cards.
    const int sayi = r.ok && !r.isEmpty() ? r.rows.front().value(0).toInt() : 0;
    ui->lblStokKartSayisi->setText(u"Stok Kartı Sayisi:"_s + QString::number(sayi));
}

void TfrmStokALExcel::depolariYukle()
{
    const QVariant onceki = ui->cbDepo->currentData();
    ui->cbDepo->clear();
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(
        u"SELECT DEPOID, DEPOADI FROM "_s + AktifTabloOnEki + u"DEPOTANIM WHERE SILINDI=False ORDER BY DEPOID"_s);
    if (r.ok)
        for (const QVariantList& satir : r.rows)
            ui->cbDepo->addItem(satir.value(1).toString(), satir.value(0));
    // findData() gives -1 when the former warehouse is gone, and qMax turns that into the first
    // entry.
    ui->cbDepo->setCurrentIndex(qMax(0, ui->cbDepo->findData(onceki)));
}

void TfrmStokALExcel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A tab shown again after switching pages keeps what was chosen; an opening starts afresh.
    if (m_acik)
        return;
    m_acik = true;
    ui->edtDevirTarihi->setDate(QDate::currentDate());
    depolariYukle();
    const int cariId = fnk_DevirCariHesabi(true);
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(
        u"SELECT UNVAN FROM "_s + AktifTabloOnEki + u"CHKART WHERE CARIID=?"_s, { cariId });
    // Kept for fnk_Ayar(), which reads the id back from this property.
    ui->edtDevirCari->setProperty("cariId", cariId);
    ui->edtDevirCari->setText(r.ok && !r.isEmpty() ? r.rows.front().value(0).toString() : QString());
    // A title longer than the box is shown from its beginning.
    ui->edtDevirCari->setCursorPosition(0);
    kartSayisiGoster();
    ui->pgSayfalar->setCurrentWidget(ui->tabEslestirme);
}

void TfrmStokALExcel::closeEvent(QCloseEvent* event)
{
    // A refused close leaves `m_acik` set, so the tab still counts as open and its choices are
    // kept.
    if (!m_denetim->kapanirken(event))
        return;
    // Makes the next showEvent() reset the date, the warehouses and the account.
    m_acik = false;
    QWidget::closeEvent(event);
}
