// The document entry forms' common part: see BelgeGirisFormu.h.
#include "belge/BelgeGirisFormu.h"

#include "cari/CariSEC1U.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/data/VeriSeti.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/FonkU.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/ParaBirimListU.h"
#include "core/ui/SaltOkuma.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/RefusedInput.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

// Insert counts as well as Edit, so a new header or line that was never stored is also seen as
// being typed.
bool fnk_Duzenlemede(const db::RowSet& r)
{
    return r.state() == db::RowSet::State::Edit || r.state() == db::RowSet::State::Insert;
}

TBelgeGirisFormu::TBelgeGirisFormu(QWidget* parent)
    : QWidget(parent)
{
}

// Runs once the derived form's widgets exist, since everything below dereferences them. The timers
// call virtual steps through lambdas, so each form's own version runs. Until this call m_belge is
// null, and of the methods reading it only cariId() checks for that.
void TBelgeGirisFormu::belgeKur(const TKutular& k, db::Dataset& belge, const QString& durumAdi, const QString& duzen,
    std::initializer_list<QLineEdit*> ilerleyen)
{
    m_k = k;
    m_belge = &belge;
    m_duzen = duzen;
    tmrFormDurum = fnk_TekAtimlikZamanlayici(this, 200, [this] { tmrFormDurumTimer(); });
    tmrFormDurum->setObjectName(durumAdi);
    tmrBakiyeHesapla = fnk_TekAtimlikZamanlayici(this, 500, [this] { tmrBakiyeHesaplaTimer(); });
    tmrBakiyeHesapla->setObjectName(u"tmrBakiyeHesapla"_s);

    k.btnYeniKalem->setIcon(fnk_Ikon(this, u"list-add"_s, QStyle::SP_FileDialogNewFolder));
    k.btnDegistir->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    k.btnKayitSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    k.btnKaydet->setIcon(fnk_Ikon(this, u"document-save"_s, QStyle::SP_DialogSaveButton));
    k.btnKaydetBaslik->setIcon(fnk_Ikon(this, u"document-save"_s, QStyle::SP_DialogSaveButton));
    k.btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    k.btnBarkod->setIcon(fnk_Ikon(this, u"view-barcode"_s, QStyle::SP_FileDialogContentsView));
    k.btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    k.btnCariSec->setIcon(fnk_Ikon(this, u"contact-new"_s, QStyle::SP_FileDialogNewFolder));
    k.btnDonustur->setIcon(fnk_Ikon(this, u"view-refresh"_s, QStyle::SP_BrowserReload));
    k.pnlBarkod->hide();
    fnk_KayitFormu(this);

    // btnKaydetBaslik, btnYazdir, btnCariSec and btnDonustur get an icon above but no click here;
    // connecting those is left to the form.
    connect(k.btnKaydet, &QToolButton::clicked, this, &TBelgeGirisFormu::btnKaydetClick);
    connect(k.btnEvrakNo, &QToolButton::clicked, this, &TBelgeGirisFormu::btnEvrakNoClick);
    connect(k.btnYeniKalem, &QToolButton::clicked, this, &TBelgeGirisFormu::btnYeniKalemClick);
    connect(k.btnDegistir, &QToolButton::clicked, this, &TBelgeGirisFormu::btnDegistirClick);
    connect(k.btnKayitSil, &QToolButton::clicked, this, &TBelgeGirisFormu::btnKayitSilClick);
    connect(k.btnBarkod, &QToolButton::clicked, this, &TBelgeGirisFormu::btnBarkodClick);
    connect(k.btnKapat, &QToolButton::clicked, this, &TBelgeGirisFormu::btnKapatClick);
    // These filters bring the boxes' keys to eventFilter(), which tells a barcode from an Enter
    // that moves on.
    k.edtBarkod->installEventFilter(this);
    for (QLineEdit* e : ilerleyen)
        e->installEventFilter(this);
    fnk_TarihKutusuGenisligi(k.edtTarih);

    for (auto [g, d] : { std::pair { k.grdKdvOzet, &adoKDVListe }, std::pair { k.grdIskontoOzet, &adoIskontoListe },
             std::pair { k.grdTevkifatOzet, &adoTevkifatListe } })
        fnk_OzetGridiKur(g, d);
}

void fnk_OzetGridiKur(ui::DataGrid* g, db::RowSet* d)
{
    g->setDataSet(d);
    g->setEditMode(ui::GridEditMode::ReadOnly);
    g->view()->verticalHeader()->hide();
}

// ---- the header

bool TBelgeGirisFormu::duzenleniyor() const
{
    // The modified() test also catches a header that reports changes while its row is in neither
    // Edit nor Insert.
    return fnk_Duzenlemede(*m_belge) || m_belge->modified();
}

// Gives 0 before belgeKur(), on a closed dataset and when there is no row. A dataset may count as
// empty while its first row is still being inserted, so the editing state is checked before giving
// up.
int TBelgeGirisFormu::cariId() const
{
    if (!m_belge || !m_belge->active() || (m_belge->isEmpty() && !fnk_Duzenlemede(*m_belge)))
        return 0;
    return m_belge->fieldByName(u"CARIID"_s)->asInteger();
}

void TBelgeGirisFormu::saatKutusunuBagla(QTimeEdit* kutu, bool kilitDe)
{
    fnk_KayitKutusu(kutu);
    connect(kutu, &QTimeEdit::timeChanged, this, [this, kilitDe](QTime t) {
        db::Dataset& b = *m_belge;
        // m_yukleniyor keeps saatiGoster() from writing the time it displays back into the header
        // as if the user had typed it.
        if (m_yukleniyor || !b.active() || (b.isEmpty() && !fnk_Duzenlemede(b)) || (kilitDe && yazilamaz()))
            return;
        veriseti::duzenle(b);
        // Only the time of day changes. With SAAT at 5 March 09:00, typing 14:30 stores 5 March
        // 14:30; with SAAT null the date is invalid and today's is used.
        QDate gun = b.fieldByName(u"SAAT"_s)->asDateTime().date();
        if (!gun.isValid())
            gun = QDate::currentDate();
        b.fieldByName(u"SAAT"_s)->setValue(QDateTime(gun, t));
    });
}

// Without a row the box shows 00:00. The loading flag is up around setTime because that call emits
// timeChanged, which saatKutusunuBagla() listens to.
void TBelgeGirisFormu::saatiGoster(QTimeEdit* kutu)
{
    const db::Dataset& b = *m_belge;
    const bool var = b.active() && (!b.isEmpty() || fnk_Duzenlemede(b));
    m_yukleniyor = true;
    kutu->setDisplayFormat(fnk_TarihBicimiQt(Ayarlar().edtSaatFormat));
    kutu->setTime(var ? b.fieldByName(u"SAAT"_s)->asDateTime().time() : QTime(0, 0));
    m_yukleniyor = false;
}

// The picker is one shared form, so its state outlives a call. Its cbSecimOK box tells a choice
// from a dismissal, and the account is then read from the row its list stands on.
int TBelgeGirisFormu::cariKartiSec()
{
    TfrmCariSEC1& s = frmCariSEC1();
    s.fnk_CariSEC(QString(), false);
    if (!s.cbSecimOK->isChecked() || !s.adoCariSEC.active() || s.adoCariSEC.isEmpty())
        return 0;
    return s.adoCariSEC.fieldByName(u"CARIID"_s)->asInteger();
}

// Takes the row adoDepo stands on; with a closed or empty list the caller gets a default
// TDepoBilgisi.
TDepoBilgisi TBelgeGirisFormu::seciliDepo() const
{
    TDepoBilgisi d;
    if (adoDepo.active() && !adoDepo.isEmpty()) {
        d.depoId = adoDepo.fieldByName(u"DEPOID"_s)->asInteger();
        d.depoAdi = adoDepo.fieldByName(u"DEPOADI"_s)->asString();
    }
    return d;
}

// The focus moves on only when a number was given; after a refusal it stays where it is.
void TBelgeGirisFormu::btnEvrakNoClick()
{
    if (numaraVer())
        focusNextChild();
}

// ---- opening

void TBelgeGirisFormu::acilisBaslangici()
{
    // The pending totals step goes first, while the previous document is still the open one. Then
    // the typed line is dropped before its header, and the old snapshot is cleared so that the
    // next header is not compared with it.
    fnk_BekleyenHesabiYap();
    if (adoKalemler.active() && fnk_Duzenlemede(adoKalemler))
        adoKalemler.cancel();
    if (m_belge->active() && fnk_Duzenlemede(*m_belge))
        m_belge->cancel();
    m_yeniBaslik.clear();
    tmrFormDurum->stop();
}

void TBelgeGirisFormu::listeleriYukle()
{
    frmDovizBirimList().fnk_dbLookupLoad(m_k.cbParaBirimi);
    fnk_CanliDepolariAc(adoDepo);
    fnk_KodListesiYukle(tblIstisna, fnk_IstisnaKodlari());
    fnk_KodListesiYukle(tblTevkifat, fnk_TevkifatKodlari());
}

// ---- lines

void TBelgeGirisFormu::kalemKomutlariniKur(std::function<int(db::RowSet&, int)> stokIdEkle,
    std::function<int(db::RowSet&, const QString&)> barkodEkle, std::function<bool(int)> sil,
    std::function<void(int)> kalemleriAc)
{
    // The commands keep pointers to the lines, the header and the loading flag, so they see later
    // changes of that flag. belgeKur() must have set m_belge before this, or a null header is
    // stored.
    m_komutlar.kalemler = &adoKalemler;
    m_komutlar.baslik = m_belge;
    m_komutlar.yukleniyor = &m_yukleniyor;
    m_komutlar.baslikKontrol = [this] { return kalemBaslikKontrol(); };
    m_komutlar.stokIdEkle = std::move(stokIdEkle);
    m_komutlar.barkodEkle = std::move(barkodEkle);
    m_komutlar.sil = std::move(sil);
    m_komutlar.kalemleriAc = std::move(kalemleriAc);
}

// There are three outcomes. A locked document or a failed header check refuses the line. An
// untouched header passes only if it is already stored, with an id above 0. A typed header is
// saved first, and the line is allowed only if that succeeds.
bool TBelgeGirisFormu::kalemBaslikKontrol()
{
    if (yazilamaz() || !baslikKontrol())
        return false;
    if (!duzenleniyor())
        return belgeId() > 0;
    return baslikKaydet();
}

void TBelgeGirisFormu::bosKalemOner()
{
    // Before the page first shows, its opening's scope tells the screen.
    if (!fnk_SaltOkunurPencere(this) && !fnk_EtkinEkranSaltOkunur())
        bosKalemEkle();
}

void TBelgeGirisFormu::btnYeniKalemClick()
{
    m_komutlar.yeniKalem();
}

void TBelgeGirisFormu::fnk_BarkodEkle(const QString& barkod)
{
    m_komutlar.barkod(barkod);
}

void TBelgeGirisFormu::btnDegistirClick()
{
    m_komutlar.degistir();
}

void TBelgeGirisFormu::btnKayitSilClick()
{
    m_komutlar.kayitSil();
}

void TBelgeGirisFormu::btnBarkodClick()
{
    // isHidden() looks at the panel's own flag, while isVisible() would also be false whenever the
    // form is not on screen. The toggle therefore works before the form is shown, and setChecked
    // keeps the button in step with the panel.
    const bool goster = m_k.pnlBarkod->isHidden();
    m_k.pnlBarkod->setVisible(goster);
    m_k.btnBarkod->setChecked(goster);
    if (goster)
        m_k.edtBarkod->setFocus();
}

// ---- totals and printing

void TBelgeGirisFormu::fnk_BekleyenHesabiYap()
{
    // An idle timer means no totals step is due, so callers may use this freely before they print,
    // close or open another document.
    if (tmrBakiyeHesapla->isActive())
        tmrBakiyeHesaplaTimer();
}

// The totals are settled twice on purpose: once for a step already due, and again because posting
// the typed line can make a new one due. If the line cannot be posted, nothing is printed.
void TBelgeGirisFormu::belgeYazdir(const std::function<void(int, int)>& yazdir, int menuSirasi)
{
    fnk_BekleyenHesabiYap();
    if (adoKalemler.active() && fnk_Duzenlemede(adoKalemler) && !adoKalemler.post())
        return;
    fnk_BekleyenHesabiYap();
    yazdir(belgeId(), menuSirasi);
}

// ---- showing and closing

void TBelgeGirisFormu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored, and must not reload the document.
    if (event->spontaneous())
        return;
    m_k.pcAltToplam->setCurrentWidget(m_k.tsAltToplamlar);
    // The first show after an opening skips the reload. Later shows, such as a return to the tab,
    // read a stored document again unless its header is being typed. closeEvent() resets the flag.
    if (m_gosterildi && belgeId() > 0 && !duzenleniyor())
        yenidenYukle(belgeId());
    m_gosterildi = true;
}

// Only stored fields are taken, so a calculated or looked-up value that changes by itself does not
// make a header look typed.
QVariantList TBelgeGirisFormu::baslikDegerleri() const
{
    QVariantList out;
    for (const auto& f : m_belge->fields())
        if (f->kind() == db::FieldKind::Data)
            out << f->value();
    return out;
}

void TBelgeGirisFormu::yeniBaslikHazir()
{
    m_yeniBaslik = fnk_Duzenlemede(*m_belge) ? baslikDegerleri() : QVariantList();
}

// The comparison is by value: a field changed and then set back counts as untouched. An empty
// snapshot means yeniBaslikHazir() found no row being typed, and the answer is then false.
bool TBelgeGirisFormu::yeniBaslikDokunulmamis() const
{
    return !m_yeniBaslik.isEmpty() && m_belge->active() && m_belge->state() == db::RowSet::State::Insert
        && baslikDegerleri() == m_yeniBaslik;
}

bool TBelgeGirisFormu::kaydedilmemisDegisiklikVar()
{
    if (!fnk_BelgeDegisiklikVar(this, *m_belge, adoKalemler))
        return false;
    // A new header nobody typed into is no work of the user's; a typed line or a refused box is.
    return !yeniBaslikDokunulmamis() || fnk_YazilanSatirVar(adoKalemler) || ui::firstRefusedInput(this);
}

void TBelgeGirisFormu::closeEvent(QCloseEvent* event)
{
    // A typed header or line is stored, dropped, or the form stays open; a new header as the form
    // filled it goes without a question.
    if (!kaydedilmemisDegisiklikVar()) {
        // Cancelling removes the inserted row, so the next opening does not find it still being
        // typed.
        if (yeniBaslikDokunulmamis())
            m_belge->cancel();
    } else if (!fnk_BelgeKapanisSor(
                   this, *m_belge, adoKalemler, [this] { return baslikKontrol() && baslikKaydet(); })) {
        // Leaving here keeps the form as it was: the layout is not saved, the form state timer
        // goes on and m_gosterildi stays set.
        event->ignore();
        return;
    }
    // This comes after the question because saving there can leave a totals step waiting.
    fnk_BekleyenHesabiYap();
    if (!m_duzen.isEmpty())
        TFonk::CxIniKaydetYukle(m_k.grdKalemler, m_duzen, u"KAYDET"_s);
    tmrFormDurum->stop();
    m_gosterildi = false;
    event->accept();
}

void TBelgeGirisFormu::btnKapatClick()
{
    fnk_BekleyenHesabiYap();
    // A form in its own window closes itself and so passes through closeEvent(); one shown as a
    // tab page is closed by the main form, which owns the tabs.
    if (isWindow())
        close();
    else
        frmAnaForm().fnk_TabForm_Close(this);
}

bool TBelgeGirisFormu::eventFilter(QObject* watched, QEvent* event)
{
    const TBaslikTusu tus = fnk_BelgeBaslikTusu(
        &m_k, watched, event, [this](const QString& kod) { fnk_BarkodEkle(kod); }, [this] { numaraVer(); });
    // Ilerle moves the focus and, like every result but Diger, ends the event here, so the box
    // never sees that key.
    if (tus == TBaslikTusu::Ilerle)
        focusNextChild();
    if (tus != TBaslikTusu::Diger)
        return true;
    // belgeKur() puts no filter on this viewport, so the empty line is offered only where the
    // filter has been installed elsewhere.
    if (watched == m_k.grdKalemler->view()->viewport() && event->type() == QEvent::Enter)
        bosKalemOner();
    return QWidget::eventFilter(watched, event);
}
