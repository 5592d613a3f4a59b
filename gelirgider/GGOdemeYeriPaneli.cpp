// The payment place panel: see GGOdemeYeriPaneli.h.
#include "gelirgider/GGOdemeYeriPaneli.h"

#include "cari/kasa/KasaOdemeKurallari.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/data/VeriSeti.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "gelirgider/GGSatirKurallari.h"
#include "platform/ui/FieldBinder.h"
#include "ui_GGOdemeYeriPaneli.h"

using namespace Qt::Literals::StringLiterals;

namespace odeme = hareket::odeme;

TGGOdemeYeriPaneli::TGGOdemeYeriPaneli(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TGGOdemeYeriPaneli>())
{
    fnk_GGKasaListesiAlanlariKur(adoKasaBanka);
    // Calculated, so no query has to supply it: the balance text is made from TT_KalanTutar with
    // the amount format of the settings.
    adoKasaBanka.addField(u"CALC_KalanTutar"_s, db::FieldType::String, 40, db::FieldKind::Calculated);
    adoKasaBanka.onCalcFields = [](db::RowSet& r) {
        r.fieldByName(u"CALC_KalanTutar"_s)
            ->setValue(formatFloat(Ayarlar().EdtSayiFormatTutar, r.fieldByName(u"TT_KalanTutar"_s)->asFloat()));
    };
    ui->setupUi(this);
    setFocusProxy(ui->cbKasaBanka);
    ui::LookupComboBox* kb = ui->cbKasaBanka;
    kb->setListSource(&adoKasaBanka);
    kb->setKeyField(u"KASABANKAID"_s);
    kb->setListField(u"KASABANKAADI"_s);
    kb->addListColumn(u"KASABANKAADI"_s, u"KASA BANKA ADI"_s, 220);
    kb->addListColumn(u"CALC_KalanTutar"_s, u"MEVCUT TUTAR"_s, 110);

    const std::pair<QRadioButton*, int> secenekler[]
        = { { ui->rbOdemeYok, odeme::Yok }, { ui->rbKasa, odeme::Kasa }, { ui->rbBanka, odeme::Banka } };
    for (const auto& [rb, kod] : secenekler)
        connect(rb, &QRadioButton::toggled, this, [this, kod](bool secili) {
            // toggled also fires for the button being switched off and for the setChecked calls in
            // goster(). Without both tests a mere redraw would write to the row.
            if (secili && !m_yukleniyor)
                fnk_OdemeSekliSec(kod);
        });
}

TGGOdemeYeriPaneli::~TGGOdemeYeriPaneli() = default;

void TGGOdemeYeriPaneli::baglan(db::Dataset* har)
{
    m_har = har;
    m_binder = new ui::FieldBinder(har, this);
    m_binder->bind(ui->cbKasaBanka, u"KASABANKAID"_s);
    m_binder->bind(ui->edtOdemeTarihi, u"ODEMETARIHI"_s);
}

int TGGOdemeYeriPaneli::odemeKodu() const
{
    return m_har && fnk_GGSatirVar(*m_har) ? m_har->fieldByName(u"ODEMEKODU"_s)->asInteger() : 0;
}

QString TGGOdemeYeriPaneli::baslik() const
{
    return ui->pnlOdemeYeri->title();
}

bool TGGOdemeYeriPaneli::yukle(bool yeni)
{
    if (!m_har || !fnk_GGSatirVar(*m_har))
        return false;
    if (yeni) {
        const TGGOdemeSekli s = fnk_GGOdemeSekliBelirle(odemeKodu());
        // fnk_OdemeSekliSec settles the kind again but returns nothing, so a refusal is caught
        // here to reach the caller as false.
        if (s.kod == odeme::Yok) {
            Dialogs::message(s.mesaj);
            return false;
        }
        fnk_OdemeSekliSec(s.kod);
        return true;
    }
    // A saved row keeps its stored kind and account: this branch sets no field and emits no
    // odemeSekliDegisti, unlike the one for a new row.
    fnk_GGKasaListesiAc(adoKasaBanka, odemeKodu(), m_har->fieldByName(u"PARABIRIMID"_s)->asString());
    goster();
    return true;
}

// The requested kind is only a wish, and everything after the check follows s.kod. Asking for Yok
// or Kasa when only a bank account exists, with the bank area open to the user, gives Banka: the
// row, the list, the buttons and the signal then all say Banka.
void TGGOdemeYeriPaneli::fnk_OdemeSekliSec(int istenen)
{
    if (!m_har || !fnk_GGSatirVar(*m_har))
        return;
    const TGGOdemeSekli s = fnk_GGOdemeSekliBelirle(istenen);
    if (s.kod == odeme::Yok) {
        Dialogs::message(s.mesaj);
        // The click has already moved the radio button while the row is unchanged, so redrawing
        // from the row puts the button back.
        goster();
        return;
    }
    veriseti::duzenle(*m_har);
    if (odemeKodu() != s.kod)
        m_har->fieldByName(u"ODEMEKODU"_s)->setValue(s.kod);
    // Must be reopened before the account is checked, because locate() searches this list.
    fnk_GGKasaListesiAc(adoKasaBanka, s.kod, m_har->fieldByName(u"PARABIRIMID"_s)->asString());
    // The account of another kind is none of this list's: the first one of the kind stands in.
    const int kasa = m_har->fieldByName(u"KASABANKAID"_s)->asInteger();
    // An account found in the new list is kept, so choosing the current kind again does not
    // replace the user's account.
    if (!adoKasaBanka.locate(u"KASABANKAID"_s, kasa)) {
        adoKasaBanka.first();
        m_har->fieldByName(u"KASABANKAID"_s)
            ->setValue(adoKasaBanka.isEmpty() ? 0 : adoKasaBanka.fieldByName(u"KASABANKAID"_s)->asInteger());
    }
    goster();
    // Emitted last, when the row, the list and the buttons already agree.
    emit odemeSekliDegisti(s.kod);
}

void TGGOdemeYeriPaneli::goster()
{
    // Restored at the end instead of cleared, so a call made while the flag is set leaves it set.
    const bool eski = m_yukleniyor;
    m_yukleniyor = true;
    const int kod = odemeKodu();
    ui->rbOdemeYok->setChecked(kod == odeme::Yok);
    ui->rbKasa->setChecked(kod == odeme::Kasa);
    ui->rbBanka->setChecked(kod == odeme::Banka);
    // A kind of an area the user's rights close is not offered (a stored row shows its own).
    ui->rbKasa->setVisible(kod == odeme::Kasa || fnk_OdemeSekliAcik(odeme::Kasa));
    ui->rbBanka->setVisible(kod == odeme::Banka || fnk_OdemeSekliAcik(odeme::Banka));
    ui->pnlOdemeYeri->setTitle(fnk_GGOdemeSekliYazisi(kod));
    if (m_binder)
        m_binder->refresh();
    m_yukleniyor = eski;
}
