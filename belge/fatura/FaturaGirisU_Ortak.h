#pragma once
// What the document forms' line grids share (the invoice form and the order form): the grid's
// names, the cell delegate and the editors of the item and unit columns.
#include "belge/fatura/FaturaKalemKurallari.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/data/VeriSeti.h"
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/GridColumnEditor.h"
#include "platform/ui/GridView.h"
#include "platform/ui/LookupComboBox.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QToolButton>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class TfrmFaturaGiris;

inline const QString kSeriNoKolonu = QStringLiteral("SERİ NO EKLE");

// The grid layout file of the line grid.
QString fnk_FaturaGirisLayoutDosyasi();
// The line amounts shown in the amount format.
QStringList fnk_FaturaKalemTutarKolonlari();
// Fills a code list (kodu, aciklama, and payOran, paydaOran when the rows have them).
void fnk_KodListesiYukle(db::MemDataset& liste, const QList<QVariantMap>& satirlar);

// The line grid's cells: a despatch-note line in red italic; the item column with its two buttons
// ("Goster", "Değiştir") beside the text, the first (the stock card) only while the stock card's
// screen is open to the user; "SERİ NO EKLE" a button; "İSK1 %" with its "…".
class TFaturaKalemDelegesi : public ui::GridDelegate {
public:
    TFaturaKalemDelegesi(TfrmFaturaGiris* form, QObject* parent);

    static constexpr int kStokKartiKodu = 303;
    // Whether the item column shows the stock card's button.
    static bool stokKartiDugmesi();

    int stokAdiKolonu = -1;
    int seriNoKolonu = -1;
    int iskontoKolonu = -1;
    std::function<bool(int row)> irsaliyeSatiri;
    std::function<void(int row)> goster;
    std::function<void(int row)> degistir;
    std::function<void(int row)> seriNo;
    std::function<void(int row)> iskonto;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// A typed cell of the line grid: "MAL VEYA HİZMET ADI" fills the line from the lookup's choice or
// the typed name (emptied: no item), "MİKTAR" / "BİRİM FİYAT" and their base columns work out the
// other unit's values. The lookup's choice is used up.
void fnk_KalemAlaniIsle(db::RowSet& kalem, const QString& alan, int& secilenStokId);
// The unit chosen in "BİRİM" applied to the line (in edit): the unit's name the line holds
// afterwards; a refused unit keeps the old one and its message shows once the editor is gone.
QString fnk_KalemBirimiUygula(db::RowSet& kalem, const QList<TFaturaBirim>& birimler, int sira, QObject* sahip);

// The header boxes every document form has (number, date, title, address, city, district, tax
// office, tax number, the three special codes, the description and the currency page; their
// widgets named as on the invoice form) and the warehouse box over the live warehouses, bound to
// the header: choosing a warehouse also copies its name.
template <typename U>
void fnk_BelgeBaslikKutulariniBagla(QWidget* form, U* ui, ui::FieldBinder& b, db::Dataset& baslik, db::Dataset& depolar)
{
    using namespace Qt::Literals::StringLiterals;
    b.bind(ui->edtEvrakNo, u"EVRAKNO"_s);
    b.bind(ui->edtTarih, u"TARIH"_s);
    b.bind(ui->edtUnvan, u"UNVAN"_s);
    b.bind(ui->edtAdres1, u"ADRES1"_s);
    b.bind(ui->edtSehir1, u"SEHIR1"_s);
    b.bind(ui->edtIlce1, u"ILCE1"_s);
    b.bind(ui->edtVergiDairesi, u"VERGIDAIRESI"_s);
    b.bind(ui->edtVergiNo, u"VERGINO"_s);
    b.bind(ui->edtOzelKod1, u"OZELKOD1"_s);
    b.bind(ui->edtOzelKod2, u"OZELKOD2"_s);
    b.bind(ui->edtOzelKod3, u"OZELKOD3"_s);
    b.bind(ui->edtAciklama, u"ACIKLAMA"_s);
    b.bind(ui->cbParaBirimi, u"PARABIRIMID"_s);
    b.bind(ui->edtKur, u"PARABIRIM_DOVIZKURU"_s);
    b.bind(ui->edtHaneAdi, u"PARABIRIM_HANEADI"_s);
    b.bind(ui->edtOndalikHane, u"PARABIRIM_HANEONDALIKADI"_s);
    ui->cbDepo->setListSource(&depolar);
    ui->cbDepo->setKeyField(u"DEPOID"_s);
    ui->cbDepo->setListField(u"DEPOADI"_s);
    ui->cbDepo->addListColumn(u"DEPOADI"_s, u"Depo Adı"_s, 200);
    b.bind(ui->cbDepo, u"DEPOID"_s);
    QObject::connect(ui->cbDepo, &ui::LookupComboBox::keyChosen, form, [&baslik, &depolar](const QVariant&) {
        if (!baslik.active() || !depolar.active() || depolar.isEmpty())
            return;
        veriseti::duzenle(baslik);
        baslik.fieldByName(u"DEPOADI"_s)->setValue(depolar.fieldByName(u"DEPOADI"_s)->value());
    });
}

// The page "Kalem Ayrıntıları" of a document form (its widgets named as on the invoice form) bound
// to the line dataset: name, description, VAT, the exemption and withholding code lookups over the
// two code lists, and the withholding box. Returns the page's binder.
template <typename U>
ui::FieldBinder* fnk_KalemAyrintiSayfasiniBagla(
    QWidget* form, U* ui, db::Dataset& kalemler, db::MemDataset& istisna, db::MemDataset& tevkifat)
{
    using namespace Qt::Literals::StringLiterals;
    auto* b = new ui::FieldBinder(&kalemler, form);
    b->bind(ui->edtKalemStokAdi, u"STOKADI"_s);
    b->bind(ui->edtKalemAciklama, u"ACIKLAMA"_s);
    b->bind(ui->edtKalemKdvOran, u"KDVORAN"_s);
    b->bind(ui->cbKalemKdvDahil, u"KDVDAHIL"_s);
    b->bind(ui->edtIstisnaAciklama, u"KDVISTISNAKODUACIKLAMA"_s);
    b->bind(ui->edtTevkifatAciklama, u"TEVKIFATACIKLAMA"_s);
    b->bind(ui->edtTevkifatPay, u"TEVKIFATPAYORAN"_s);
    b->bind(ui->edtTevkifatPayda, u"TEVKIFATPAYDAORAN"_s);
    for (ui::LookupComboBox* c : { ui->cbIstisnaKodu, ui->cbTevkifatKodu }) {
        c->setListSource(c == ui->cbIstisnaKodu ? static_cast<db::RowSet*>(&istisna) : &tevkifat);
        c->setKeyField(u"kodu"_s);
        c->setListField(u"kodu"_s);
        c->addListColumn(u"kodu"_s, u"Kodu"_s, 60);
        c->addListColumn(u"aciklama"_s, u"Açıklama"_s, 360);
    }
    b->bind(ui->cbIstisnaKodu, u"KDVISTISNAKODU"_s);
    b->bind(ui->cbTevkifatKodu, u"TEVKIFAT_KODU"_s);
    const auto kodSatiri = [](db::RowSet& liste) {
        QVariantMap m;
        for (const auto& f : liste.fields())
            m.insert(f->fieldName(), f->value());
        return m;
    };
    // A line to write to: one shown, or one being typed.
    const auto satirVar = [&kalemler] {
        return kalemler.active() && (!kalemler.isEmpty() || kalemler.state() != db::RowSet::State::Browse);
    };
    QObject::connect(ui->cbIstisnaKodu, &ui::LookupComboBox::keyChosen, form,
        [&kalemler, &istisna, kodSatiri](const QVariant& kod) {
            if (!kalemler.active() || !istisna.locate(u"kodu"_s, kod))
                return;
            veriseti::duzenle(kalemler);
            fnk_FaturaKalemIstisnaSec(kalemler, kodSatiri(istisna));
        });
    QObject::connect(ui->btnIstisnaTemizle, &QToolButton::clicked, form, [&kalemler, satirVar] {
        if (!satirVar())
            return;
        veriseti::duzenle(kalemler);
        fnk_FaturaKalemIstisnaSec(kalemler, {});
    });
    QObject::connect(ui->cbTevkifatKodu, &ui::LookupComboBox::keyChosen, form,
        [&kalemler, &tevkifat, kodSatiri](const QVariant& kod) {
            if (!kalemler.active() || !tevkifat.locate(u"kodu"_s, kod))
                return;
            veriseti::duzenle(kalemler);
            fnk_FaturaKalemTevkifatSec(kalemler, kodSatiri(tevkifat));
        });
    QObject::connect(ui->grpTevkifat, &QGroupBox::clicked, form, [&kalemler, satirVar](bool acik) {
        if (!satirVar())
            return;
        veriseti::duzenle(kalemler);
        kalemler.fieldByName(u"TEVKIFATKULLAN"_s)->setValue(acik);
    });
    QGroupBox* grup = ui->grpTevkifat;
    const auto grupGoster = [&kalemler, grup, satirVar] {
        grup->setChecked(satirVar() && kalemler.fieldByName(u"TEVKIFATKULLAN"_s)->asBoolean());
    };
    QObject::connect(&kalemler, &db::RowSet::currentChanged, form, grupGoster);
    QObject::connect(&kalemler, &db::RowSet::dataReset, form, grupGoster);
    return b;
}

// What the two editors below work on, owned by the form: the item lookup's dataset, the line
// dataset, the item chosen in the lookup for the line being typed, the focused line's units and
// the form's step that applies a chosen unit (the unit's name the line holds afterwards).
struct TKalemEditorBaglami {
    db::Dataset* stokAra = nullptr;
    db::Dataset* kalemler = nullptr;
    int* secilenStokId = nullptr;
    QList<TFaturaBirim>* birimler = nullptr;
    std::function<QString(int sira)> birimSecildi;
};

// "MAL VEYA HİZMET ADI": a box whose list shows the 10 items whose name holds the typed text; the
// chosen item's id goes to the form, the text to the cell.
class TStokAramaEditoru : public ui::ColumnEditor {
public:
    explicit TStokAramaEditoru(TKalemEditorBaglami b)
        : m_b(std::move(b))
    {
    }
    QVariant displayText(const QVariant&) const override { return {}; }
    QWidget* createEditor(QWidget* parent) const override;
    void setEditorValue(QWidget* editor, const QVariant& value) const override;
    QVariant editorValue(QWidget* editor) const override;

private:
    TKalemEditorBaglami m_b;
};

// "BİRİM": the units of the focused line's item; a choice is applied to the line at once and the
// cell keeps the name the line then holds (the old one when the unit was refused).
class TBirimEditoru : public ui::ColumnEditor {
public:
    explicit TBirimEditoru(TKalemEditorBaglami b)
        : m_b(std::move(b))
    {
    }
    QVariant displayText(const QVariant&) const override { return {}; }
    QWidget* createEditor(QWidget* parent) const override;
    void setEditorValue(QWidget* editor, const QVariant& value) const override;
    QVariant editorValue(QWidget* editor) const override;
    bool hasDropDown() const override { return true; }

private:
    TKalemEditorBaglami m_b;
};

// The line commands the order and despatch forms share: " YENİ KALEM " (the stock picker), the
// barcode box, "  DEĞİŞTİR  " and "  KAYIT SİL  ". Each first runs the form's header check (which
// stores a header being edited); adding and deleting go through the document's own rules, and the
// lines are reopened on the line they touched.
struct TBelgeKalemKomutlari {
    db::Dataset* kalemler = nullptr;
    db::RowSet* baslik = nullptr;
    bool* yukleniyor = nullptr; // set while the form fills a line itself
    std::function<bool()> baslikKontrol;
    std::function<int(db::RowSet& baslik, int stokId)> stokIdEkle;
    std::function<int(db::RowSet& baslik, const QString& barkod)> barkodEkle;
    std::function<bool(int cariHareketId)> sil;
    std::function<void(int konumId)> kalemleriAc;

    void yeniKalem() const;
    void barkod(const QString& kod) const;
    void degistir() const;
    void kayitSil() const;
};

// The line grid of the order and despatch forms: the item and unit editors, the delegate's item
// buttons (the card; "  DEĞİŞTİR  "), a typed cell worked out, the new line and the store of a
// line. The new line runs the commands' header check (a failed one cancels it once the append is
// over) and then `varsayilanlar`; a line stored by `kaydet` runs `kaydedildi` (the totals).
class TBelgeKalemGridi {
public:
    void kur(QWidget* form, ui::DataGrid* g, db::Dataset& stokAra, TFaturaKalemDelegesi* delege,
        const TBelgeKalemKomutlari& komutlar, std::function<void(db::RowSet&)> varsayilanlar,
        std::function<bool(db::RowSet&)> kaydet, std::function<void()> kaydedildi);

private:
    std::unique_ptr<TStokAramaEditoru> m_stok;
    std::unique_ptr<TBirimEditoru> m_birim;
    QList<TFaturaBirim> m_birimler; // the focused line's units
    int m_secilenStokId = 0;
};

// The close of a document form (invoice, order, despatch note) over typed work: the open cell
// hands its value to its line first; a typed header or line, or a refused box, asks "Değişiklikler
// kaydedilsin mi?". Evet stores the typed header through `baslikKaydet` and the typed line, and
// closes when both went through and no box is refused; Hayır drops them; İptal keeps the form.
bool fnk_BelgeDegisiklikVar(QWidget* form, const db::RowSet& baslik, const db::RowSet& kalemler);
bool fnk_BelgeKapanisSor(
    QWidget* form, db::RowSet& baslik, db::RowSet& kalemler, const std::function<bool()>& baslikKaydet);

// The display formats of the settings on an order or despatch form's grids (its widgets named as
// on those forms): dates and times, quantities, amounts and rates of the lines, the summaries and
// the linked invoices' dates.
template <typename U>
void fnk_BelgeGridBicimleri(U* ui)
{
    using namespace Qt::Literals::StringLiterals;
    const TProgramAyarlari& a = Ayarlar();
    auto* g = ui->grdKalemler;
    g->setColumnDisplayFormat(u"TARIH"_s, fnk_TarihBicimiQt(a.edtTarihFormat));
    g->setColumnDisplayFormat(u"SAAT"_s, fnk_TarihBicimiQt(a.edtSaatFormat));
    for (const QString& f : { u"MIKTAR"_s, u"MIKTAR2"_s })
        g->setColumnDisplayFormat(f, a.EdtSayiFormatMiktar);
    for (const QString& f : fnk_FaturaKalemTutarKolonlari())
        g->setColumnDisplayFormat(f, a.EdtSayiFormatTutar);
    for (const QString& f : { u"KDVORAN"_s, u"ISKORAN1"_s, u"ISKORAN2"_s })
        g->setColumnDisplayFormat(f, a.EdtYuzdeFormat);
    for (const QString& f : { u"CALC_VERGIMATRAHI"_s, u"CALC_TOPKDVTUTAR"_s, u"CALC_TOPKDVTUTAR_BRUT"_s,
             u"CALC_TOPTEVKIFATTUTAR"_s, u"CALC_TOPFIYAT_KDVHARIC"_s })
        ui->grdKdvOzet->setColumnDisplayFormat(f, a.EdtSayiFormatTutar);
    ui->grdKdvOzet->setColumnDisplayFormat(u"KDVORAN"_s, a.EdtYuzdeFormat);
    ui->grdIskontoOzet->setColumnDisplayFormat(u"CALC_TOP_KALEMISK"_s, a.EdtSayiFormatTutar);
    for (int i = 1; i <= 5; ++i)
        ui->grdIskontoOzet->setColumnDisplayFormat(u"ISKORAN%1"_s.arg(i), a.EdtYuzdeFormat);
    ui->grdTevkifatOzet->setColumnDisplayFormat(u"CALC_TOPTEVKIFATTUTAR"_s, a.EdtSayiFormatTutar);
    ui->grdBagliFatura->setColumnDisplayFormat(u"TARIH"_s, fnk_TarihBicimiQt(a.edtTarihFormat));
}

// What a document form does with a key of its header boxes (see fnk_BelgeBaslikTusu).
enum class TBaslikTusu { Diger, Kullanildi, Ilerle };

// The header keys the document forms share (their boxes named edtBarkod and edtEvrakNo): in the
// barcode box "+" belongs to the scanner's suffix and is swallowed, Enter adds a non-empty code and
// keeps the focus there; Enter in another box numbers an empty number box (`numarala`) and asks
// the form to move on.
template <typename U>
TBaslikTusu fnk_BelgeBaslikTusu(U* ui, QObject* watched, QEvent* event,
    const std::function<void(const QString&)>& barkodEkle, const std::function<void()>& numarala)
{
    if (event->type() != QEvent::KeyPress)
        return TBaslikTusu::Diger;
    auto* k = static_cast<QKeyEvent*>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (watched == ui->edtBarkod) {
        if (k->text() == QStringLiteral("+"))
            return TBaslikTusu::Kullanildi;
        if (!enter)
            return TBaslikTusu::Diger;
        const QString kod = ui->edtBarkod->text().trimmed();
        ui->edtBarkod->clear();
        if (!kod.isEmpty())
            barkodEkle(kod);
        ui->edtBarkod->setFocus();
        return TBaslikTusu::Kullanildi;
    }
    if (!enter)
        return TBaslikTusu::Diger;
    if (watched == ui->edtEvrakNo && ui->edtEvrakNo->text().isEmpty())
        numarala();
    return TBaslikTusu::Ilerle;
}
