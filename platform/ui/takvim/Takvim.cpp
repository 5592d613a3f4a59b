/*
 * Drives the scheduler control: it keeps one selected time range and one anchor day, works out
 * from them the days a view shows, and feeds the view widgets with events read from a `Depo`.
 * Events pass from the read buffer through a filter to the shown list, which the active view
 * draws; a new read happens only when the shown range leaves what was read, or on `yenile`. Edits,
 * deletes and moves go to the `Depo` first and then through a common step that reads again and
 * reports a failure. The date navigator shares the read events for its bold days.
 */
#include "platform/ui/takvim/Takvim.h"

#include "platform/ui/takvim/GorunumTabani.h"
#include "platform/ui/takvim/GunKutulari.h"
#include "platform/ui/takvim/OlayDialogu.h"
#include "platform/ui/takvim/TakvimDepo.h"
#include "platform/ui/takvim/TarihGezgini.h"
#include "platform/ui/takvim/YilGorunumu.h"
#include "platform/ui/takvim/ZamanCizelgesi.h"
#include "platform/ui/takvim/ZamanIzgarasi.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>

namespace takvim {

namespace {

// Qt numbers the days from Monday 1 to Sunday 7, so Wednesday the 15th adds 1 - 3 = -2 days and
// gives Monday the 13th; a Monday gives itself.
QDate haftaBasi_Takvim(const QDate& d)
{
    return d.addDays(1 - d.dayOfWeek());
}

// The days a view shows around `tarih`: [first, last).
std::pair<QDate, QDate> gorunumAraligi_Takvim(Gorunum g, const QDate& tarih)
{
    switch (g) {
    case Gorunum::Gun:
    case Gorunum::ZamanCizelgesi:
        return { tarih, tarih.addDays(1) };
    case Gorunum::IsHaftasi:
        return { haftaBasi_Takvim(tarih), haftaBasi_Takvim(tarih).addDays(5) };
    case Gorunum::Hafta:
        return { haftaBasi_Takvim(tarih), haftaBasi_Takvim(tarih).addDays(7) };
    case Gorunum::Ay: {
        // The grid starts on the Monday on or before the 1st and has six full weeks. The worst
        // case, a 31-day month starting on a Sunday, needs 6 + 31 = 37 days, so 42 hold every
        // month.
        const QDate ilk = haftaBasi_Takvim(QDate(tarih.year(), tarih.month(), 1));
        return { ilk, ilk.addDays(42) };
    }
    case Gorunum::Yil:
        return { QDate(tarih.year(), 1, 1), QDate(tarih.year() + 1, 1, 1) };
    }
    return { tarih, tarih.addDays(1) };
}

// Both ranges are half-open, so an event ending exactly at `bas` is out. The last part is for an
// event without length: one at 00:00-00:00 on the first day fails `bitis > bas` but still belongs
// to that day.
bool kesisir_Takvim(const Olay& o, const QDateTime& bas, const QDateTime& bit)
{
    return o.baslangic < bit && (o.bitis > bas || (o.bitis <= o.baslangic && o.baslangic >= bas));
}

SeriSecimi varsayilanSoru_Takvim(QWidget* parent, const Olay& olay, bool silme)
{
    // The two-argument `arg` fills both places in one pass, so a subject that itself contains "%2"
    // stays as typed.
    QMessageBox kutu(QMessageBox::Question, QStringLiteral("Tekrarlanan Olay"),
        QStringLiteral("\"%1\" tekrarlanan bir olaydır. %2")
            .arg(olay.konu,
                silme ? QStringLiteral("Neyi silmek istiyorsunuz?") : QStringLiteral("Neyi açmak istiyorsunuz?")),
        QMessageBox::NoButton, parent);
    QPushButton* yalniz = kutu.addButton(QStringLiteral("Yalnızca bu tekrarı"), QMessageBox::AcceptRole);
    QPushButton* seri = kutu.addButton(QStringLiteral("Tüm seriyi"), QMessageBox::AcceptRole);
    kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    kutu.setDefaultButton(yalniz);
    kutu.exec();
    // Whatever is not one of the two choices, closing the box included, ends as `Vazgec`, and the
    // callers then change nothing.
    if (kutu.clickedButton() == yalniz)
        return SeriSecimi::Yalniz;
    if (kutu.clickedButton() == seri)
        return SeriSecimi::Seri;
    return SeriSecimi::Vazgec;
}

} // namespace

struct Takvim::Ic {
    Takvim* q;
    Depo* depo = nullptr;
    Gorunum gorunum = Gorunum::Gun;
    QDate tarih = QDate::currentDate(); // the day the view is built around
    QDateTime secimBas, secimBit;
    // `okunan` holds everything from the last read, `olaylar` the part inside the shown range, and
    // `secili` copies of the selected events, matched by `fnk_AyniOlay` and not by position.
    std::vector<Olay> okunan, olaylar, secili;
    // The range `okunan` covers. Invalid times mean nothing usable was read, which forces a read
    // at the next range change when there is a `Depo`.
    QDateTime okunanBas, okunanBit;
    bool akilli = false;
    TekrarSorusu soru = varsayilanSoru_Takvim;

    QStackedLayout* yigin = nullptr;
    ZamanIzgarasi* izgara = nullptr;
    GunKutulari* kutular = nullptr;
    YilGorunumu* yil = nullptr;
    ZamanCizelgesi* cizelge = nullptr;
    // The navigator is created without a parent and placed elsewhere, so another window may
    // destroy it first; the guarded pointer then turns null.
    QPointer<TarihGezgini> gezgin;
    // The navigator's months whose bold days are written since the last read; turned by this
    // control, not the user, while `gezginCevriliyor`.
    std::pair<QDate, QDate> isaretliAylar;
    bool gezginCevriliyor = false;

    GorunumTabani* aktif() const
    {
        switch (gorunum) {
        case Gorunum::Gun:
        case Gorunum::IsHaftasi:
            return izgara;
        case Gorunum::Hafta:
        case Gorunum::Ay:
            return kutular;
        case Gorunum::Yil:
            return yil;
        case Gorunum::ZamanCizelgesi:
            return cizelge;
        }
        return izgara;
    }

    // `startOfDay` gives the first valid moment of the day, which need not be 00:00 where the
    // clocks change at midnight.
    std::pair<QDateTime, QDateTime> gorunen() const
    {
        const auto [a, b] = gorunumAraligi_Takvim(gorunum, tarih);
        return { a.startOfDay(), b.startOfDay() };
    }

    // Keeps the shown events, and the selected ones, in step with what was read.
    void suz()
    {
        const auto [bas, bit] = gorunen();
        olaylar.clear();
        for (const auto& o : okunan)
            if (kesisir_Takvim(o, bas, bit))
                olaylar.push_back(o);
        // Drops selected events that are no longer shown. This emits nothing itself; `yenile`
        // compares the count before and after.
        std::erase_if(secili, [&](const Olay& s) {
            return std::none_of(olaylar.begin(), olaylar.end(), [&](const Olay& o) { return fnk_AyniOlay(o, s); });
        });
        aktif()->yenidenCiz();
    }

    // The shown range changed: read it when it lies outside what was read.
    void aralikDegisti()
    {
        const auto [bas, bit] = gorunen();
        if (depo && (!okunanBas.isValid() || bas < okunanBas || bit > okunanBit))
            q->yenile();
        else
            suz();
    }

    // The flag keeps `aylarDegisti` from marking the months in the middle of a change; the callers
    // mark them later, once a wider read may already cover them.
    void gezginGoster(const QDate& gun)
    {
        gezginCevriliyor = true;
        gezgin->goster(gun);
        gezginCevriliyor = false;
    }

    // The navigator's bold days for the months it shows: from what was read when that covers
    // them, else read for those months alone, once until the next read.
    void gezginiIsaretle()
    {
        const auto aylar = gezgin->aralik();
        if (aylar == isaretliAylar)
            return;
        const QDateTime bas = aylar.first.startOfDay(), bit = aylar.second.startOfDay();
        if (okunanBas.isValid() && bas >= okunanBas && bit <= okunanBit) {
            gezgin->olayGunleriniYaz(okunan);
        } else if (depo) {
            std::vector<Olay> gunler;
            QString hata;
            // On failure `isaretliAylar` keeps its old value, so the next call tries these months
            // again.
            if (!depo->olaylar(bas, bit, gunler, hata))
                return;
            gezgin->olayGunleriniYaz(gunler);
        } else {
            gezgin->olayGunleriniYaz({});
        }
        isaretliAylar = aylar;
    }

    // The last step of a change that was tried. It reads again on success and on failure, and
    // before the signal, so that receivers of `kaydedilemedi` already find the reloaded state.
    bool sonuc(bool ok, const QString& hata)
    {
        q->yenile();
        if (!ok)
            emit q->kaydedilemedi(hata);
        return ok;
    }
};

Takvim::Takvim(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Ic>())
{
    // Must be set before anything reaches `yenile` or `sonuc` through `Ic`, since both go through
    // `q`.
    d->q = this;
    d->secimBas = QDateTime(d->tarih, isBaslangici());
    d->secimBit = d->secimBas.addSecs(1800);
    d->yigin = new QStackedLayout(this);
    d->yigin->setContentsMargins(0, 0, 0, 0);
    d->izgara = new ZamanIzgarasi(this);
    d->kutular = new GunKutulari(this);
    d->yil = new YilGorunumu(this);
    d->cizelge = new ZamanCizelgesi(this);
    // The casts give the braced list a single element type, without which it would not compile.
    // The first widget added becomes the current one, which matches the initial `Gorunum::Gun`.
    for (QWidget* w : { static_cast<QWidget*>(d->izgara), static_cast<QWidget*>(d->kutular),
             static_cast<QWidget*>(d->yil), static_cast<QWidget*>(d->cizelge) })
        d->yigin->addWidget(w);
    d->gezgin = new TarihGezgini();
    connect(d->gezgin, &TarihGezgini::gunSecildi, this, &Takvim::gunuSec);
    connect(d->gezgin, &TarihGezgini::aylarDegisti, this, [this] {
        if (!d->gezginCevriliyor)
            d->gezginiIsaretle();
    });
    d->gezgin->goster(d->tarih);
    setFocusPolicy(Qt::StrongFocus);
}

Takvim::~Takvim()
{
    // The navigator is placed by the screen; it goes with the control that feeds it, unless the
    // screen's window took it already.
    delete d->gezgin.data();
}

// Only the pointer is kept; the `Depo` is not deleted here and must outlive its use. Clearing the
// read range and the marked months makes the next range change read from the new one.
void Takvim::setDepo(Depo* depo)
{
    d->depo = depo;
    d->okunan.clear();
    d->okunanBas = d->okunanBit = QDateTime();
    d->isaretliAylar = {};
}

Depo* Takvim::depo() const
{
    return d->depo;
}

void Takvim::setGorunum(Gorunum g)
{
    d->gorunum = g;
    // The anchor returns to the selection's start, so a switch to `Hafta` with the 15th, a
    // Wednesday, selected shows the 13th to the 19th.
    d->tarih = d->secimBas.date();
    d->yigin->setCurrentWidget(d->aktif());
    d->aralikDegisti();
    d->aktif()->secimiGoster();
}

Gorunum Takvim::gorunum() const
{
    return d->gorunum;
}

void Takvim::setSecim(const QDateTime& bas, const QDateTime& bit)
{
    d->secimBas = bas;
    // An end not after the start becomes one half-hour slot: 10:00 to 10:00 is stored as 10:00 to
    // 10:30.
    d->secimBit = bit > bas ? bit : bas.addSecs(1800);
    // First the navigator's months, which a full refresh reads too.
    d->gezginGoster(bas.date());
    const auto [gb, gbit] = d->gorunen();
    // The view moves only when the start is outside it; a start equal to `gbit` already belongs to
    // the next range. Otherwise a repaint is enough.
    if (bas < gb || bas >= gbit) {
        d->tarih = bas.date();
        d->aralikDegisti();
    } else {
        d->aktif()->yenidenCiz();
    }
    d->gezginiIsaretle();
    d->aktif()->secimiGoster();
    emit secimDegisti();
}

QDateTime Takvim::secimBaslangici() const
{
    return d->secimBas;
}

QDateTime Takvim::secimBitisi() const
{
    return d->secimBit;
}

void Takvim::gunuSec(const QDate& gun)
{
    const QDateTime bas(gun, isBaslangici());
    setSecim(bas, bas.addSecs(1800));
}

void Takvim::goster(const QDate& gun, Gorunum g)
{
    // Sets the state directly instead of calling `setGorunum` and `setSecim`, which could each
    // read. The navigator moves before `yenile`, because its months may be part of that read.
    d->gorunum = g;
    d->tarih = gun;
    d->secimBas = QDateTime(gun, isBaslangici());
    d->secimBit = d->secimBas.addSecs(1800);
    d->gezginGoster(gun);
    d->yigin->setCurrentWidget(d->aktif());
    yenile();
    d->aktif()->secimiGoster();
    emit secimDegisti();
}

QTime Takvim::isBaslangici() const
{
    return QTime(8, 0);
}

QTime Takvim::isBitisi() const
{
    return QTime(18, 0);
}

QDateTime Takvim::gorunenBaslangic() const
{
    return d->gorunen().first;
}

QDateTime Takvim::gorunenBitis() const
{
    return d->gorunen().second;
}

const std::vector<Olay>& Takvim::olaylar() const
{
    return d->olaylar;
}

std::vector<Olay> Takvim::seciliOlaylar() const
{
    return d->secili;
}

bool Takvim::secili(const Olay& olay) const
{
    return std::any_of(d->secili.begin(), d->secili.end(), [&](const Olay& s) { return fnk_AyniOlay(s, olay); });
}

void Takvim::olaySec(const Olay& olay, bool ekle)
{
    // With `ekle` the call is a toggle: an event already selected is taken out, another is
    // appended. Without it the selection is replaced.
    if (!ekle) {
        d->secili = { olay };
    } else if (secili(olay)) {
        std::erase_if(d->secili, [&](const Olay& s) { return fnk_AyniOlay(s, olay); });
    } else {
        d->secili.push_back(olay);
    }
    d->aktif()->yenidenCiz();
    emit olaySecimiDegisti();
}

void Takvim::secimiTemizle()
{
    if (d->secili.empty())
        return;
    d->secili.clear();
    d->aktif()->yenidenCiz();
    emit olaySecimiDegisti();
}

bool Takvim::yenile()
{
    bool ok = true;
    // The buffer and its range are emptied first, so a failed read leaves no events shown and the
    // next range change tries again.
    d->okunan.clear();
    d->okunanBas = d->okunanBit = QDateTime();
    if (d->depo) {
        auto [bas, bit] = d->gorunen();
        // Without smart refresh the read widens to include the navigator's months: a week from the
        // 13th with a navigator range from the 1st starts at the 1st, and the bold days then need
        // no second read.
        if (!d->akilli) {
            const auto [ga, gb] = d->gezgin->aralik();
            bas = std::min(bas, ga.startOfDay());
            bit = std::max(bit, gb.startOfDay());
        }
        QString hata;
        ok = d->depo->olaylar(bas, bit, d->okunan, hata);
        if (ok) {
            d->okunanBas = bas;
            d->okunanBit = bit;
        } else {
            d->okunan.clear();
        }
    }
    const size_t seciliOnce = d->secili.size();
    d->suz();
    // A selected event keeps its place in the list with its stored times.
    for (auto& s : d->secili)
        for (const auto& o : d->olaylar)
            if (fnk_AyniOlay(o, s))
                s = o;
    // Forgetting the marked months forces the bold days to be written again, even though the
    // navigator has not moved.
    d->isaretliAylar = {};
    d->gezginiIsaretle();
    // `suz` can only remove from the selection, so comparing counts is enough to notice a change.
    if (d->secili.size() != seciliOnce)
        emit olaySecimiDegisti();
    emit yuklendi();
    return ok;
}

void Takvim::setAkilliYenileme(bool acik)
{
    d->akilli = acik;
}

bool Takvim::akilliYenileme() const
{
    return d->akilli;
}

bool Takvim::yeniOlayEkle()
{
    if (!d->depo)
        return false;
    Olay olay = d->depo->yeniOlay(d->secimBas, d->secimBit);
    if (!fnk_OlayDuzenle(this, olay))
        return false;
    QString hata;
    // `hata` is passed by reference, so `sonuc` sees the text that `kaydet` wrote, whichever
    // argument is evaluated first.
    return d->sonuc(d->depo->kaydet(olay, hata), hata);
}

bool Takvim::olayDuzenle(const Olay& olay)
{
    if (!d->depo)
        return false;
    // The dialog edits a copy, leaving the caller's event as it was if the user cancels.
    Olay kopya = olay;
    QString hata;
    if (olay.tekrarlanan()) {
        const SeriSecimi s = d->soru(this, olay, false);
        if (s == SeriSecimi::Vazgec)
            return false;
        // For the whole series the copy is replaced by the pattern's own row, found by `parentId`;
        // for `Yalniz` it stays the occurrence, which `SatirDeposu::kaydet` stores as a changed
        // one.
        if (s == SeriSecimi::Seri && !d->depo->satirOku(olay.parentId, kopya, hata))
            return d->sonuc(false, hata);
    }
    if (!fnk_OlayDuzenle(this, kopya))
        return false;
    return d->sonuc(d->depo->kaydet(kopya, hata), hata);
}

// Only a recurring event brings up a question; a plain one is deleted at once, so a confirmation
// has to come from the caller.
bool Takvim::olaySil(const Olay& olay)
{
    if (!d->depo)
        return false;
    bool seri = false;
    if (olay.tekrarlanan()) {
        const SeriSecimi s = d->soru(this, olay, true);
        if (s == SeriSecimi::Vazgec)
            return false;
        seri = s == SeriSecimi::Seri;
    }
    QString hata;
    return d->sonuc(d->depo->sil(olay, seri, hata), hata);
}

// Asks nothing, even for a recurring event: `SatirDeposu::tasi` saves the moved occurrence alone
// and leaves the rule as it is.
bool Takvim::olayTasi(const Olay& olay, const QDateTime& bas, const QDateTime& bit)
{
    if (!d->depo)
        return false;
    QString hata;
    return d->sonuc(d->depo->tasi(olay, bas, bit, hata), hata);
}

QWidget* Takvim::gezgin() const
{
    return d->gezgin;
}

QWidget* Takvim::aktifGorunum() const
{
    return d->aktif();
}

void Takvim::setTekrarSorusu(TekrarSorusu soru)
{
    // An empty function restores the message box, so `soru` can be called without a check.
    d->soru = soru ? std::move(soru) : varsayilanSoru_Takvim;
}

} // namespace takvim
