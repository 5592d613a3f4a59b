// The card windows' shared pieces: see KartPenceresi.h.
#include "cari/KartPenceresi.h"

#include "cari/CariKartKurallari.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GrupListU.h"
#include "core/ui/SaltOkuma.h"
#include "core/ui/UploadResimU.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinder.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

void fnk_OzetSutunlari(
    ui::DataGrid* g, std::initializer_list<std::tuple<const char16_t*, const char16_t*, int>> liste)
{
    // Every column is hidden first, so a field missing from `liste` stays hidden even if an
    // earlier call or a saved layout had shown it.
    for (const QString& f : g->columnFields())
        g->setColumnVisible(f, false);
    int sira = 0;
    for (const auto& [alan, yazi, genislik] : liste) {
        const QString a = QString::fromUtf16(alan);
        g->setColumnVisible(a, true);
        // Columns are placed from left to right: once positions 0 to n-1 are filled, the next one
        // comes from position n or beyond, so moving it to n does not disturb those already
        // placed.
        g->moveColumn(a, sira++);
        g->setColumnCaption(a, QString::fromUtf16(yazi));
        g->setColumnWidth(a, genislik);
        // Every column but these two texts is taken for an amount. A new text column in a caller's
        // list must be added to this test, or it gets the number format.
        if (a != u"PARABIRIMID"_s && a != u"CALC_BAKIYEDURUM"_s)
            g->setColumnDisplayFormat(a, Ayarlar().EdtSayiFormatTutar);
    }
    TFonk::CxDuzenleme(g, itSaltOkunur);
    g->view()->horizontalHeader()->setStretchLastSection(true);
}

void fnk_BakiyeSekmesiSutunlari(ui::DataGrid* g)
{
    fnk_OzetSutunlari(g,
        { { u"PARABIRIMID", u"BİRİM", 48 }, { u"TOP_BORC", u"BORÇ TOPLAMI", 92 },
            { u"TOP_ALACAK", u"ALACAK TOPLAMI", 92 }, { u"CALC_BORCBAKIYE", u"BORÇ BAKİYESİ", 92 },
            { u"CALC_ALACAKBAKIYE", u"ALACAK BAKİYESİ", 92 }, { u"CALC_BAKIYEDURUM", u"BAKİYE DURUMU", 88 },
            { u"CEK_BORC", u"ÇEK BORÇ", 76 }, { u"CEK_ALACAK", u"ÇEK ALACAK", 76 },
            { u"SENET_BORC", u"SENET BORÇ", 76 }, { u"SENET_ALACAK", u"SENET ALACAK", 76 } });
}

void fnk_OzetKutulariniGoster(db::RowSet& ozet, QLineEdit* borc, QLineEdit* alacak, QLineEdit* durum)
{
    // A closed or empty summary leaves all three boxes blank, not showing a formatted zero; the
    // field reads below depend on this test.
    const bool var = ozet.active() && !ozet.isEmpty();
    auto tutar = [&](const char16_t* alan) {
        return var ? formatFloat(Ayarlar().EdtSayiFormatTutar, ozet.fieldByName(QString::fromUtf16(alan))->asFloat())
                   : QString();
    };
    borc->setText(tutar(u"CALC_BORCBAKIYE"));
    alacak->setText(tutar(u"CALC_ALACAKBAKIYE"));
    durum->setText(var ? ozet.fieldByName(u"CALC_BAKIYEDURUM"_s)->asString() : QString());
}

void fnk_KartKutulariniBagla(ui::FieldBinder* binder, QWidget* form)
{
    static const std::pair<const char16_t*, const char16_t*> kutular[] = {
        { u"edtCariID", u"CARIID" },
        { u"edtCariKodu", u"CHKODUTXT" },
        { u"edtTCKimlik", u"TCKIMLIK" },
        { u"edtUnvan", u"UNVAN" },
        { u"edtAdres", u"ADRES1" },
        { u"edtSehir", u"SEHIR1" },
        { u"edtIlce", u"ILCE1" },
        { u"edtPostaKodu", u"POSTAKODU" },
        { u"edtTel1", u"TEL1" },
        { u"edtTel3", u"TEL3" },
        { u"edtTel4", u"TEL4" },
        { u"edtVergiDairesi", u"VERGIDAIRESI" },
        { u"edtVergiNo", u"VERGINO" },
        { u"edtEPosta", u"EPOSTA" },
        { u"edtYetkili", u"YETKILI" },
        { u"edtOzelKod1", u"OZELKOD1" },
        { u"edtOzelKod2", u"OZELKOD2" },
        { u"edtOzelKod3", u"OZELKOD3" },
        { u"edtEkAciklama", u"EKACIKLAMA" },
        { u"edtBankaAdi", u"BANKAADI_SUBE" },
        { u"edtBankaIban", u"BANKA_IBAN" },
        { u"edtBankaHesapNo", u"BANKA_HESAPNO" },
    };
    // A box the form does not have is skipped, so windows with fewer boxes can share this table. A
    // renamed box therefore loses its binding without any message.
    for (const auto& [kutu, alan] : kutular)
        if (auto* e = form->findChild<QLineEdit*>(QString::fromUtf16(kutu)))
            binder->bind(e, QString::fromUtf16(alan));
    if (auto* id = form->findChild<QLineEdit*>(u"edtCariID"_s))
        id->setReadOnly(true);
}

void fnk_AlanKontrolleriniKur(QWidget* form, const std::function<bool(TCariKontrolAlani)>& kontrol)
{
    const std::pair<const char16_t*, TCariKontrolAlani> kutular[] = {
        { u"edtCariKodu", TCariKontrolAlani::Kod },
        { u"edtUnvan", TCariKontrolAlani::Unvan },
        { u"edtTCKimlik", TCariKontrolAlani::TCKimlik },
        { u"edtVergiNo", TCariKontrolAlani::VergiNo },
    };
    for (const auto& [ad, alan] : kutular) {
        // The lambda below needs a plain variable: before C++20 a structured binding such as
        // `alan` cannot be captured. `kontrol` is captured by value, so the caller's function
        // object may go out of scope.
        const TCariKontrolAlani a = alan;
        // A card window without one of the boxes (the cashier card has no tax number) skips it.
        if (auto* kutu = form->findChild<QLineEdit*>(QString::fromUtf16(ad)))
            fnk_AyrilisKontrolu(kutu, [form, kontrol, a] { return form->isVisible() && kontrol(a); });
    }
}

int fnk_KartAlanKontrolu(db::RowSet& kart, TCariKontrolAlani alan, bool metinTemizle)
{
    if (!kart.active())
        return 0;
    // Indexed by the enum's number, so the order here must be that of TCariKontrolAlani's values.
    // Reordering the enum would check the wrong field, and a new value without an entry here would
    // read past the end.
    static const char16_t* const alanlar[] = { u"CHKODUTXT", u"UNVAN", u"TCKIMLIK", u"VERGINO" };
    const QString metin = kart.fieldByName(QString::fromUtf16(alanlar[int(alan)]))->asString();
    return fnk_CariMukerrerSor(alan, metin, kart.fieldByName(u"CARIID"_s)->asInteger(), metinTemizle);
}

void fnk_KartYazdir(QWidget* sahip, db::Dataset& kart, db::Dataset& ozet)
{
    // Both datasets are registered under their report names before the template is loaded, and the
    // preview opens only when the load succeeded.
    TFrmYazdirDizayn& y = FrmYazdirDizayn();
    y.fnk_RaporVerisiEkle(sahip, u"chkart_info"_s, &kart);
    y.fnk_RaporVerisiEkle(sahip, u"chkart_info_bakiye"_s, &ozet);
    if (y.fnk_SablonYukle(y.frxReport1, u"cari\\carikart-info-1.fr3"_s))
        y.fnk_RePreview(sahip, false);
}

QString fnk_KartAdresi(const db::RowSet& kart)
{
    // The pattern keeps a part with at least one character that is not white space, so a field of
    // blanks counts as empty. "Liman Sk. 5", "  " and "İzmir" give "Liman Sk. 5 İzmir"; the parts
    // kept are not trimmed.
    return QStringList { kart.fieldByName(u"ADRES1"_s)->asString(), kart.fieldByName(u"ILCE1"_s)->asString(),
        kart.fieldByName(u"SEHIR1"_s)->asString() }
        .filter(QRegularExpression(u"\\S"_s))
        .join(u" "_s);
}

void fnk_KartResmiGoster(const db::RowSet& kart, QLabel* resim)
{
    // An empty row set is never asked for its field. An empty path, or one whose file is not on
    // this computer, clears the label, so the picture of the card shown before does not stay.
    const QString dosya = kart.isEmpty() ? QString() : kart.fieldByName(u"URLRESIM1"_s)->asString();
    if (!dosya.isEmpty() && QFileInfo(dosya).isFile())
        fnk_ResimGoster(dosya, u"cari"_s, resim);
    else
        resim->clear();
}

namespace {
bool duzenleniyorKartPenceresi(const db::RowSet& r)
{
    return r.state() == db::RowSet::State::Edit || r.state() == db::RowSet::State::Insert;
}

void duzenleKartPenceresi(db::RowSet& r)
{
    // A card being inserted must stay in Insert, so `edit()` is called only when neither editing
    // nor inserting is under way. Callers use this before each `setValue`.
    if (!duzenleniyorKartPenceresi(r))
        r.edit();
}
} // namespace

void fnk_GrupAdiBagla(QObject* sahip, db::RowSet& kart, db::RowSet& grup)
{
    // `sahip` is the connection's context, so the link ends with it; `grup` is held by reference
    // and must live as long as the link. Writing GRUPADI1 below is itself a field change of
    // `kart`, but the index test stops it there, so the handler does not feed itself.
    QObject::connect(&kart, &db::RowSet::fieldChanged, sahip, [&kart, &grup](int i) {
        if (i != kart.fieldIndex(u"GRUP_ID1"_s) || !grup.active())
            return;
        const int id = kart.field(i)->asInteger();
        // Stays empty when no row has the id, so an unknown or cleared group also clears the old
        // name. The rows are read by number, without moving the cursor of `grup`, and if an id
        // occurs twice the last row's name is taken.
        QString ad;
        const int idAlan = grup.fieldIndex(u"GRUP_ID"_s), adAlan = grup.fieldIndex(u"GRUPADI"_s);
        for (int r = 0; r < grup.recordCount(); ++r)
            if (grup.valueAt(r, idAlan).toInt() == id)
                ad = grup.valueAt(r, adAlan).toString();
        kart.fieldByName(u"GRUPADI1"_s)->setValue(ad);
    });
}

void fnk_GrupPenceresindenSec(db::Dataset& kart, const QString& tur, const std::function<bool()>& kaydet)
{
    TfrmGrupList& g = frmGrupList();
    g.fnk_ShowForm(tur);
    // Tested after the window has been shown, since its list may change there. Leaving here comes
    // before the edit state, so the card is neither touched nor saved.
    if (!kart.active() || !g.adoGrupList.active() || g.adoGrupList.isEmpty())
        return;
    duzenleKartPenceresi(kart);
    kart.fieldByName(u"GRUP_ID1"_s)->setValue(g.adoGrupList.fieldByName(u"GRUP_ID"_s)->value());
    // Written after GRUP_ID1 on purpose: with fnk_GrupAdiBagla connected, setting the id already
    // fills GRUPADI1 from that link's own list, and leaves it empty when the list lacks the group.
    // The name from this window then replaces it.
    kart.fieldByName(u"GRUPADI1"_s)->setValue(g.adoGrupList.fieldByName(u"GRUPADI"_s)->value());
    kaydet();
}

void fnk_KartResmiYukle(db::Dataset& kart, QLabel* resim, const QString& onEk, const std::function<bool()>& kaydet,
    const std::function<void()>& kaydedildi)
{
    if (!kart.active())
        return;
    // A card in Insert is always asked about, even with nothing typed; one in Edit only when it
    // holds changes.
    if (kart.state() == db::RowSet::State::Insert || (duzenleniyorKartPenceresi(kart) && kart.modified())) {
        const int cevap
            = Dialogs::fnk_MesajKutusu(u"Hesap Henüz Kaydedilmemiş .\rKaydederek Devam etmek ister misiniz?"_s,
                DlgType::Warning, { u"Evet"_s, u"Hayır"_s });
        // "Hayır" and a failed save both end here, before a picture is chosen and before
        // `kaydedildi` runs.
        if (cevap == Dialogs::mrNo || !kaydet())
            return;
        kaydedildi();
    }
    // CARIID is read only now, after the save above, because it becomes part of the picture's
    // name: prefix "K" and id 42 give "K42".
    const ttUploadReturn r
        = frmUploadResim()->fnk_resimYukle(onEk + QString::number(kart.fieldByName(u"CARIID"_s)->asInteger()), resim);
    // Without a local file the card keeps its URLRESIM1 and is not put in edit state.
    if (r.localFileDir.isEmpty())
        return;
    // The local copy is what shows the picture when the card opens again.
    duzenleKartPenceresi(kart);
    kart.fieldByName(u"URLRESIM1"_s)->setValue(r.localFileDir);
}

void fnk_KartResmiTemizle(db::Dataset& kart, QLabel* resim)
{
    // There must be a row to write to. A card being inserted is let through even if the row set
    // still counts as empty.
    if (!kart.active() || (kart.isEmpty() && kart.state() != db::RowSet::State::Insert))
        return;
    duzenleKartPenceresi(kart);
    kart.fieldByName(u"URLRESIM1"_s)->setValue(QString());
    resim->clear();
}

namespace {
// Keeps the digits in their order and drops all else: "(012) 345" gives "012345". `isDigit` also
// accepts decimal digits of other scripts, which are kept as they are.
QString rakamlar(const QString& metin)
{
    QString r;
    for (const QChar c : metin)
        if (c.isDigit())
            r += c;
    return r;
}
} // namespace

// The object is a child of `kutu` and is deleted with it, so the caller need not keep the pointer.
// `kart` and `yukleniyor` are only pointed to: both must outlive the box, and the flag is read
// anew at each edit.
TMaskeliTelefon::TMaskeliTelefon(
    QLineEdit* kutu, db::RowSet* kart, QString alan, const QString& maske, const bool* yukleniyor)
    : QObject(kutu)
    , m_kutu(kutu)
    , m_kart(kart)
    , m_alan(std::move(alan))
    , m_yukleniyor(yukleniyor)
{
    kutu->setInputMask(maske);
    fnk_KayitKutusu(kutu);
    // `textEdited` comes from the user's typing and not from `setText`, so the text that `goster`
    // puts in the box is not written back to the card.
    connect(kutu, &QLineEdit::textEdited, this, [this] {
        if (!m_kart->active() || *m_yukleniyor)
            return;
        const QString tel = rakamlar(m_kutu->text());
        m_yaziliyor = true; // the edit mode's refresh must not put the stored number back
        duzenleKartPenceresi(*m_kart);
        m_kart->fieldByName(m_alan)->setValue(tel);
        m_yaziliyor = false;
    });
    // Loading, moving to another row, a change of state (a cancelled edit, for instance) and a
    // change of the row each show the stored number again. While the handler above writes,
    // `m_yaziliyor` makes these calls return at once.
    connect(kart, &db::RowSet::dataReset, this, &TMaskeliTelefon::goster);
    connect(kart, &db::RowSet::currentChanged, this, &TMaskeliTelefon::goster);
    connect(kart, &db::RowSet::stateChanged, this, &TMaskeliTelefon::goster);
    connect(kart, &db::RowSet::rowChanged, this, &TMaskeliTelefon::goster);
    connect(kart, &db::RowSet::fieldChanged, this, [this](int i) {
        if (i == m_kart->fieldIndex(m_alan))
            goster();
    });
}

void TMaskeliTelefon::goster()
{
    if (m_yaziliyor)
        return;
    // A closed card shows an empty box; the field is not read then.
    const QString tel = m_kart->active() ? m_kart->fieldByName(m_alan)->asString() : QString();
    // The box's text carries the mask's literals, so only its digits are compared: "(012) 345"
    // equals a stored "012345" and is left alone. A number stored with other characters never
    // compares equal and is set again at each refresh.
    if (rakamlar(m_kutu->text()) != tel) // typing keeps its cursor
        m_kutu->setText(tel);
}
