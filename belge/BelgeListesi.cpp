// The document lists' shared search row and captions: see BelgeListesi.h.
#include "belge/BelgeListesi.h"

#include "cari/CariKartGiris.h"
#include "core/ui/GrupListU.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

// `degisti` has been moved from by the time the body runs, so the menu is given m_degisti.
TBelgeAramaSatiri::TBelgeAramaSatiri(
    const Kutular& k, const QList<TCariAramaAlani>& alanlar, std::function<void()> degisti)
    : m_k(k)
    , m_degisti(std::move(degisti))
{
    fnk_AramaAlanMenusuKur(m_k.alanlar, m_degisti, alanlar)->installEventFilter(this);
    fnk_VeVeyaKutusuKur(m_k.baglac);
    m_k.grup->addItem(u"Tümü"_s, 0);
    m_k.grup->installEventFilter(this);
    m_k.metin->installEventFilter(this);
    fnk_TarihKutusuGenisligi(m_k.basla);
    fnk_TarihKutusuGenisligi(m_k.bitis);
}

// The month is filled in but left unticked, so the dates stand ready without narrowing the first
// list.
void TBelgeAramaSatiri::buAyiKur() const
{
    const TTarihAraligi ay = fnk_BuAy();
    m_k.basla->setDate(ay.basla);
    m_k.bitis->setDate(ay.bitis);
    m_k.tarihFiltresi->setChecked(false);
}

TTarihAraligi TBelgeAramaSatiri::kayitTarihi() const
{
    return fnk_TarihAraligiOku(m_k.tarihFiltresi, m_k.basla, m_k.bitis);
}

QString TBelgeAramaSatiri::metin() const
{
    return m_k.metin->text();
}

QString TBelgeAramaSatiri::baglac() const
{
    return m_k.baglac->currentData().toString();
}

// 0 stands for "Tümü", the first item. A box with nothing selected gives 0 too, because an invalid
// variant converts to 0.
int TBelgeAramaSatiri::grupId() const
{
    return m_k.grup->currentData().toInt();
}

// The release is used rather than the press because the box already holds the new text by then.
// Except for a click the menu takes, events are passed on, so the boxes still work as usual.
bool TBelgeAramaSatiri::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_k.metin && event->type() == QEvent::KeyRelease) {
        m_degisti();
    } else if (watched == m_k.grup && event->type() == QEvent::MouseButtonPress) {
        // The groups are read again each time the box drops down.
        frmGrupList().fnkCB_GrupSec(m_k.grup, u"CariGrup_1"_s);
    } else if (fnk_AramaAlanMenusuTiklandi(m_k.alanlar, watched, event)) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

const TKolonBasliklari& fnk_BelgeTutarBasliklari()
{
    static const TKolonBasliklari b { { u"CALC_ODENENTUTAR"_s, u"ÖDENEN TUTAR"_s },
        { u"CALC_TOPKDVTUTAR"_s, u"VERGİ TOPLAMI"_s }, { u"CALC_TOPISKTUTAR"_s, u"İSKONTO TOPLAMI"_s },
        { u"CALC_TOPTEVKIFAT"_s, u"TEVKİFAT TOPLAMI"_s }, { u"CALC_TOPKDVTUTAR_BRUT"_s, u"BRÜT VERGİ"_s } };
    return b;
}

const TKolonBasliklari& fnk_BelgeCariBasliklari(bool kodIle)
{
    // Each joined account column JNCR_<field> is captioned "CARİ <caption>".
    static const TKolonBasliklari kodlu = [] {
        // This list and the next are paired by position, so an entry added to one needs its
        // partner at the same place in the other. For i = 3, SEHIR1 and ŞEHİR give JNCR_SEHIR1
        // with the caption "CARİ ŞEHİR".
        const QStringList alanlar { u"CHKODUTXT"_s, u"UNVAN"_s, u"ADRES1"_s, u"SEHIR1"_s, u"ILCE1"_s, u"TEL1"_s,
            u"TEL2"_s, u"TEL3"_s, u"TEL4"_s, u"VERGIDAIRESI"_s, u"VERGINO"_s, u"TCKIMLIK"_s, u"EPOSTA"_s, u"OZELKOD1"_s,
            u"OZELKOD2"_s, u"OZELKOD3"_s, u"EKACIKLAMA"_s };
        const QStringList basliklar { u"KODU"_s, u"ÜNVAN"_s, u"ADRES"_s, u"ŞEHİR"_s, u"İLÇE"_s, u"TEL1"_s, u"TEL2"_s,
            u"TEL3"_s, u"TEL4"_s, u"VERGİ D."_s, u"VERGİ NO"_s, u"TC KİMLİK"_s, u"E-POSTA"_s, u"ÖZEL KOD"_s,
            u"ÖZEL KOD 2"_s, u"ÖZEL KOD 3"_s, u"EK AÇIKLAMA"_s };
        TKolonBasliklari b;
        for (qsizetype i = 0; i < alanlar.size(); ++i)
            b.append({ u"JNCR_"_s + alanlar.at(i), u"CARİ "_s + basliklar.at(i) });
        return b;
    }();
    // Dropping the first entry removes the code column, so CHKODUTXT has to stay at the head of
    // the list.
    static const TKolonBasliklari kodsuz = kodlu.mid(1);
    return kodIle ? kodlu : kodsuz;
}

const QStringList& fnk_BelgeTutarAlanlari()
{
    static const QStringList a { u"CALC_ARATOPLAM"_s, u"CALC_TOPKDVTUTAR"_s, u"CALC_TOPISKTUTAR"_s,
        u"CALC_TOPTEVKIFAT"_s, u"CALC_TOPKDVTUTAR_BRUT"_s, u"CALC_NETTUTAR"_s, u"CALC_ODENENTUTAR"_s };
    return a;
}

void fnk_FaturaKolonlariKur(ui::DataGrid* g, QString (*islemTuru)(int islemKodu, bool iade),
    const QList<int>& genislikler, const QList<TListeKolonu>& ekKolonlar,
    std::initializer_list<TKolonBasliklari> basliklar)
{
    const QString islem = u"İŞLEM TÜRÜ"_s;
    fnk_MetinKolonuEkle(g, islem, [islemTuru](const db::DatasetModel& m, int row) -> QVariant {
        const QVariant kod = m.fieldValue(row, u"ISLEMKODU"_s);
        // A missing code leaves the cell blank; toInt() would turn it into 0, which is also the
        // number of an operation.
        if (kod.isNull() || kod.toString().isEmpty())
            return {};
        return islemTuru(kod.toInt(), m.fieldValue(row, u"IADEFATURASI"_s).toBool());
    });
    // Fields, captions and widths are matched by index: i = 4 joins CALC_NETTUTAR, "NET TUTAR" and
    // the fifth width. A width list that is too short yields 0 for the rest, since value() does
    // not fail past the end.
    const QStringList alanlar { islem, u"EVRAKNO"_s, u"TARIH"_s, u"UNVAN"_s, u"CALC_NETTUTAR"_s, u"PARABIRIMID"_s,
        u"CALC_ODENENTUTAR"_s, u"CALC_TOPKDVTUTAR"_s, u"CALC_TOPISKTUTAR"_s, u"CALC_TOPTEVKIFAT"_s,
        u"CALC_TOPKDVTUTAR_BRUT"_s, u"EFTR_DURUM_YAP"_s };
    const QStringList basliklari { islem, u"FATURA NO"_s, u"TARİH"_s, u" FİRMA ÜNVAN/ ADI"_s, u"NET TUTAR"_s, u"PB"_s,
        u"ÖDENEN TUTAR"_s, u"VERGİ TOPLAMI"_s, u"İSKONTO TOPLAMI"_s, u"TEVKİFAT TOPLAMI"_s, u"BRÜT VERGİ"_s,
        u"E-FATURA"_s };
    QList<TListeKolonu> kolonlar;
    for (qsizetype i = 0; i < alanlar.size(); ++i)
        kolonlar.append({ alanlar.at(i), basliklari.at(i), genislikler.value(i) });
    fnk_KolonDuzeniKur(g, kolonlar + ekKolonlar, basliklar);
    fnk_ToplamSatiriKur(g, { u"CALC_NETTUTAR"_s, u"CALC_TOPKDVTUTAR"_s });
}

void fnk_FaturaListeBicimleriniKur(ui::DataGrid* g)
{
    fnk_ListeBicimleriniKur(g, { u"TARIH"_s, u"VADETARIHI"_s, u"SILINDI_TARIHSAAT"_s, u"EFTR_DURUM_UPDATE"_s },
        fnk_BelgeTutarAlanlari() + QStringList { u"PARABIRIM_DOVIZKURU"_s });
}

// Only references to the datasets are kept. This base is built before the derived form's own
// members, so the body must not use them yet. The menus have the window as parent, which deletes
// them.
TBelgeListePenceresi::TBelgeListePenceresi(QWidget* parent, db::Dataset& liste, db::Dataset& kalem,
    const QString& idAlani, bool ertele, TListeAc ac, TKalemAc kalemAc)
    : TListePenceresi(parent)
    , m_liste(liste)
    , m_kalem(kalem)
    , m_idAlani(idAlani)
    , m_ertele(ertele)
    , m_ac(ac)
    , m_kalemAc(kalemAc)
{
    popYazdir = new QMenu(this);
    popGrid = new QMenu(this);
}

// Members are destroyed before the QWidget base deletes its children, so m_arama goes while the
// controls it filters still exist.
TBelgeListePenceresi::~TBelgeListePenceresi() = default;

void TBelgeListePenceresi::listeyiKur(
    const Kutular& k, const QList<TCariAramaAlani>& alanlar, const QList<TBelgeListeSablonu>& sablonlar)
{
    m_grid = k.grid;
    m_islem1 = k.islem1;
    m_sablonlar = sablonlar;
    // The timer is made before the search row because that row's callback, aramaBaslat(), uses it.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 200, [this] { fnk_AramaYap(); });
    m_arama = std::make_unique<TBelgeAramaSatiri>(k.arama, alanlar, [this] { aramaBaslat(); });
    auto* islemler = new QButtonGroup(this);
    islemler->setObjectName(u"grpIslemTuru"_s);
    islemler->addButton(k.islem0, 0);
    islemler->addButton(k.islem1, 1);
    // idClicked follows a click, not setChecked, so choosing an item from code does not start a
    // search.
    connect(islemler, &QButtonGroup::idClicked, this, [this] { fnk_AramaYap(); });
    fnk_YazdirMenusuKur(popYazdir, k.yazdir, sablonlar, this, [this](int i) { fnk_Yazdir(i); });
    popGrid->setObjectName(u"popGrid"_s);
    k.grid->setDataSet(&m_liste);
    fnk_SagTikMenusuBagla(k.grid, popGrid);
}

int TBelgeListePenceresi::seciliIslem() const
{
    return m_islem1->isChecked() ? 1 : 0;
}

TBelgeListeArama TBelgeListePenceresi::aramaSecenekleri() const
{
    TBelgeListeArama a;
    a.islemKodu = seciliIslem();
    m_arama->oku(a);
    return a;
}

// The text returned is the one the list was opened with, so the find panel gets the same words. A
// form that passes no `ac` has to override this, as m_ac is called without a check.
QString TBelgeListePenceresi::listeyiAc(TBelgeListeSorgu* sorgu)
{
    const TBelgeListeArama a = aramaSecenekleri();
    m_ac(m_liste, a, sorgu);
    return a.metin;
}

void TBelgeListePenceresi::aramaBaslat()
{
    // Without putting off, a burst of keys searches once, 200 ms after its first key.
    if (m_ertele || !tmrArama->isActive())
        tmrArama->start();
}

void TBelgeListePenceresi::fnk_AramaYap()
{
    // A click or a direct call may come while a typed search is waiting; stopping the timer keeps
    // the same search from running twice. The list is opened next, since the find panel depends on
    // m_sorgu as that opening leaves it.
    tmrArama->stop();
    const QString metin = listeyiAc(&m_sorgu);
    fnk_BulPaneliniDevret(m_grid, m_sorgu.metinKosuluVar, metin);
    satirGuncellendi();
}

int TBelgeListePenceresi::aktifId() const
{
    return fnk_SatirDegeri(m_liste, m_idAlani);
}

void TBelgeListePenceresi::yenidenAc(int id)
{
    // The callback's fnk_AramaYap() calls satirGuncellendi() too; the call below comes once the
    // whole reload is over.
    fnk_SatirdaYenidenAc(m_liste, m_idAlani, id, [this] { fnk_AramaYap(); });
    satirGuncellendi();
}

void TBelgeListePenceresi::mnCariKartGuncelleClick()
{
    // Both ids are read before the card opens, so the reload returns to the row the user chose.
    // Nothing happens when either is 0.
    const int id = aktifId();
    const int cariId = fnk_SatirDegeri(m_liste, u"CARIID"_s);
    if (id == 0 || cariId == 0)
        return;
    CariKartGirisleri().fnk_ShowForm(cariId, faitDuzelt);
    yenidenAc(id);
}

void TBelgeListePenceresi::fnk_Yazdir(int sira)
{
    // `sira` is the template's index in the list given to listeyiKur(); an index outside it, or a
    // closed list, prints nothing.
    if (sira < 0 || sira >= m_sablonlar.size() || !m_liste.active())
        return;
    const TBelgeListeSablonu& s = m_sablonlar.at(sira);
    // The lines of every listed document, read once; the detailed template pairs them by the id.
    if (s.kalemli)
        m_kalemAc(m_kalem, m_sorgu);
    // The range is copied into the lambda, so the report's variables do not depend on this local
    // staying alive.
    const TTarihAraligi aralik = m_arama->kayitTarihi();
    fnk_ListeYazdir(
        this, { m_grid }, s.sablon, [aralik](report::Report& r) { fnk_TarihFiltresiDegiskenleri(r, aralik); });
    m_kalem.close();
}
