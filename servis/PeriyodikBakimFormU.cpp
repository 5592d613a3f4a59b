// The plan editor: see PeriyodikBakimFormU.h. The rules are in servis/PeriyodFormKurallari.h.
#include "servis/PeriyodikBakimFormU.h"

#include "cari/CariSEC1U.h"
#include "cari/PersonelSecGiris.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListePenceresi.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/ModalGoster.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "servis/PeriyodFormKurallari.h"
#include "servis/PeriyodKurallari.h"
#include "stok/StokKartGiris.h"
#include "ui_PeriyodikBakimFormU.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

// Edits one plan row held in AdoPeriyod, which a FieldBinder ties to most of the controls. Both
// openings load through fnk_Hazirla, show the window modally, cancel whatever was not saved and
// take their result from sonuc. The pickers write their choice into the row, not into the
// controls. The serial box is not bound, so its text is carried to and from SERINO by hand. The
// window is one reused instance, and each opening therefore has to reset what the previous one
// left.
TfrmTSPeriyodikBakimForm& frmTSPeriyodikBakimForm()
{
    static TfrmTSPeriyodikBakimForm* instance = new TfrmTSPeriyodikBakimForm;
    return *instance;
}

TfrmTSPeriyodikBakimForm::TfrmTSPeriyodikBakimForm(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmTSPeriyodikBakimForm>())
{
    fnk_PeriyodAlanlariKur(AdoPeriyod);
    fnk_PeriyodServisAlanlariKur(AdoServisler);
    ui->setupUi(this);
    setObjectName(u"frmTSPeriyodikBakimForm"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    fnk_DugmeIkonlari(this, { { ui->btnKaydet, TDugmeIkonu::Kaydet }, { ui->btnKapat, TDugmeIkonu::Kapat } });
    for (QLineEdit* e : { ui->edtTarih, ui->edtIlkBakimTarihi, ui->edtSonBakimTarih, ui->edtSonrakiBakimTarihi })
        fnk_TarihKutusuGenisligi(e);
    // The period is counted in whole days, so the box takes no fraction.
    ui->edtPeriyodGun->setDecimals(0);

    // SERINO is missing from the bindings below: its box doubles as a search field and is handled
    // by fnk_SeriNoAra and fnk_SeriNoKabul.
    m_binder = new ui::FieldBinder(&AdoPeriyod, this);
    m_binder->bind(ui->edtPeriyodKodu, u"PERIYODKODUTXT"_s);
    m_binder->bind(ui->edtTarih, u"TARIH"_s);
    m_binder->bind(ui->edtBaslik, u"BASLIK"_s);
    m_binder->bind(ui->edtCariUnvan, u"CARIUNVAN"_s);
    m_binder->bind(ui->edtStokAdi, u"STOKADI"_s);
    m_binder->bind(ui->edtPersAdi, u"PERSADI"_s);
    m_binder->bind(ui->edtIlkBakimTarihi, u"ILKBAKIMTARIHI"_s);
    m_binder->bind(ui->edtPeriyodGun, u"PERIYODGUN"_s);
    m_binder->bind(ui->edtSonBakimTarih, u"SONBAKIMTARIH"_s);
    m_binder->bind(ui->edtSonrakiBakimTarihi, u"SONRAKIBAKIMTARIHI"_s);
    m_binder->bind(ui->edtAciklama, u"ACIKLAMA"_s);

    // The serial box lists its candidates as a table: serial, account, date, stock.
    m_adaylar = new QStandardItemModel(0, 4, this);
    m_adaylar->setHorizontalHeaderLabels({ u"SERİ NO"_s, u"CARİ ÜNVAN"_s, u"TARİH"_s, u"STOK ADI"_s });
    auto* adayGorunumu = new QTableView(this);
    adayGorunumu->setObjectName(u"grdSeriNoAday"_s);
    adayGorunumu->setSelectionBehavior(QAbstractItemView::SelectRows);
    adayGorunumu->verticalHeader()->setVisible(false);
    adayGorunumu->horizontalHeader()->setStretchLastSection(true);
    adayGorunumu->setMinimumWidth(560);
    ui->cbSeriNo->setModel(m_adaylar);
    ui->cbSeriNo->setView(adayGorunumu);
    // Otherwise Enter could add the typed text to the model as an extra item, and the model's rows
    // would no longer match the records of AdoSeriNoAday.
    ui->cbSeriNo->setInsertPolicy(QComboBox::NoInsert);
    ui->cbSeriNo->lineEdit()->setMaxLength(50);
    // textEdited is not raised by setText or setEditText, so refilling the box from code does not
    // start another search.
    connect(ui->cbSeriNo->lineEdit(), &QLineEdit::textEdited, this, &TfrmTSPeriyodikBakimForm::fnk_SeriNoAra);
    connect(ui->cbSeriNo, &QComboBox::activated, this, &TfrmTSPeriyodikBakimForm::fnk_SeriNoKabul);

    ui::DataGrid* g = ui->grdOncekiServisler;
    g->setDataSet(&AdoServisler);
    fnk_GridKolonlariniKur(g,
        { { u"TARIH"_s, u"TARİH"_s, 90 }, { u"EVRAKNO"_s, u"EVRAK NO"_s, 100 },
            { u"TANIMARIZA"_s, u"Tanım Açıklaması"_s, 220 }, { u"TANIMCOZUM"_s, u"Yapılan İşlem"_s, 220 },
            { u"TEL1"_s, u"TELEFON"_s, 110 } });
    TFonk::CxDuzenleme(g, itSaltOkunur);
    g->view()->horizontalHeader()->setStretchLastSection(true);

    const std::pair<QAbstractButton*, void (TfrmTSPeriyodikBakimForm::*)()> dugmeler[] = {
        { ui->btnKaydet, &TfrmTSPeriyodikBakimForm::btnKaydetClick },
        { ui->btnCariSec, &TfrmTSPeriyodikBakimForm::btnCariSecClick },
        { ui->btnPersonelSec, &TfrmTSPeriyodikBakimForm::btnPersonelSecClick },
        { ui->btnStokSec, &TfrmTSPeriyodikBakimForm::btnStokSecClick },
    };
    for (const auto& [b, f] : dugmeler)
        connect(b, &QAbstractButton::clicked, this, f);
    // reject is virtual, so this reaches the override below, which cancels the edit before
    // closing.
    connect(ui->btnKapat, &QAbstractButton::clicked, this, &QDialog::reject);
}

TfrmTSPeriyodikBakimForm::~TfrmTSPeriyodikBakimForm() = default;

bool TfrmTSPeriyodikBakimForm::fnk_Hazirla(int vTSPeriyodID, bool yeni)
{
    ui->pcMain->setCurrentWidget(ui->tsBilgiler);
    // A new plan has no earlier service forms, so their page is switched off; an existing plan
    // switches it on again, as the window is reused.
    ui->tsOncekiServisler->setEnabled(!yeni);
    ui->pcMain->setTabEnabled(ui->pcMain->indexOf(ui->tsOncekiServisler), !yeni);
    // An edit left over from an earlier opening is dropped before the reload.
    AdoPeriyod.cancel();
    // For a new plan the id argument is ignored: this query and the one for the service forms both
    // get 0.
    if (!fnk_PeriyodAc(AdoPeriyod, yeni ? 0 : vTSPeriyodID))
        return false;
    const int cariId = AdoPeriyod.isEmpty() ? 0 : AdoPeriyod.fieldByName(u"CARIID"_s)->asInteger();
    fnk_PeriyodServisleriAc(AdoServisler, cariId, yeni ? 0 : vTSPeriyodID);
    fnk_ListeBicimleriniKur(ui->grdOncekiServisler, { u"TARIH"_s }, {});
    // The new row goes in after the load, into the dataset just opened.
    if (yeni)
        fnk_PeriyodYeni(AdoPeriyod);
    const QString seriNo = AdoPeriyod.fieldByName(u"SERINO"_s)->asString();
    {
        // Clearing the model keeps the previous plan's candidates out of the list; the blocker
        // keeps the refill from looking like a user's choice.
        const QSignalBlocker b(ui->cbSeriNo);
        m_adaylar->removeRows(0, m_adaylar->rowCount());
        ui->cbSeriNo->setEditText(seriNo);
    }
    if (!yeni && !AdoPeriyod.isEmpty()) {
        // The plan's own stock narrows this first list; a typed search passes 0 in that place and
        // looks by account only.
        fnk_PeriyodSeriNoAdaylariAc(AdoSeriNoAday, seriNo, cariId, AdoPeriyod.fieldByName(u"STOKID"_s)->asInteger(), 0);
        seriNoAdaylariniGoster();
    }
    ui->edtBaslik->setFocus();
    return true;
}

int TfrmTSPeriyodikBakimForm::sonuc() const
{
    // A row still being inserted has not been saved, so its id must not be reported; 0 stands for
    // "no plan".
    if (!AdoPeriyod.active() || AdoPeriyod.isEmpty() || AdoPeriyod.state() == db::RowSet::State::Insert)
        return 0;
    return AdoPeriyod.fieldByName(u"TSPERIYODID"_s)->asInteger();
}

int TfrmTSPeriyodikBakimForm::fnkPeriyodEKLE(int vTSPeriyodID)
{
    if (!fnk_Hazirla(vTSPeriyodID, true))
        return 0;
    fnk_ModalGoster(*this, pencereGoster);
    // The cancel has to come before sonuc: an abandoned new row is dropped, and sonuc then finds
    // nothing to report.
    AdoPeriyod.cancel();
    return sonuc();
}

int TfrmTSPeriyodikBakimForm::fnkPeriyodDUZELT(int vTSPeriyodID)
{
    if (!fnk_Hazirla(vTSPeriyodID, false))
        return 0;
    // An unknown id leaves the dataset empty; the window is then not shown and the result is 0.
    if (!AdoPeriyod.isEmpty())
        fnk_ModalGoster(*this, pencereGoster);
    AdoPeriyod.cancel();
    return sonuc();
}

void TfrmTSPeriyodikBakimForm::btnKaydetClick()
{
    if (!fnk_KutularGecerli(this))
        return;
    QString mesaj;
    // A positive result is the saved plan's id and closes the window. Otherwise it stays open with
    // the typed values, and a message appears only when the save supplied one.
    if (fnk_PeriyodKaydet(AdoPeriyod, mesaj) > 0) {
        accept();
        return;
    }
    if (!mesaj.isEmpty())
        Dialogs::message(mesaj);
}

// Escape and closing the window come through here as well as the close button, so each of them
// drops the unsaved edit. accept does not pass here.
void TfrmTSPeriyodikBakimForm::reject()
{
    AdoPeriyod.cancel();
    QDialog::reject();
}

void TfrmTSPeriyodikBakimForm::btnCariSecClick()
{
    if (!AdoPeriyod.active())
        return;
    // Without a choice the optional is empty and the plan keeps its account.
    if (const std::optional<TCariSecimi> c = fnk_TekCariSec(u"Cari Seçin"_s))
        fnk_PeriyodCariKoy(AdoPeriyod, c->cariId, c->unvan);
}

void TfrmTSPeriyodikBakimForm::btnPersonelSecClick()
{
    if (!AdoPeriyod.active())
        return;
    fnk_PeriyodPersonelKoy(AdoPeriyod, PersonelSecGirisleri().fnk_PersSEC(u"Personel Seç"_s, true, true));
}

void TfrmTSPeriyodikBakimForm::btnStokSecClick()
{
    if (!AdoPeriyod.active())
        return;
    const TStokSecim s = StokKartGirisleri().fnk_StokSEC(false);
    // A plan holds one stock, taken from satir; an unconfirmed picker or a filled multiple
    // selection changes nothing.
    if (!s.cbSecimOK || !s.secilenler.isEmpty())
        return;
    fnk_PeriyodStokKoy(AdoPeriyod, s.satir.value(u"STOKID"_s).toInt(), s.satir.value(u"STOKKODUTXT"_s).toString(),
        s.satir.value(u"STOKADI"_s).toString());
    // The unbound serial box must be emptied by hand after a stock change. setEditText raises no
    // textEdited, so no search starts.
    const QSignalBlocker b(ui->cbSeriNo);
    ui->cbSeriNo->setEditText(QString());
}

void TfrmTSPeriyodikBakimForm::fnk_SeriNoAra(const QString& metin)
{
    if (!AdoPeriyod.active())
        return;
    veriseti::duzenle(AdoPeriyod);
    // The typed text goes into the row at every key, so a serial that matches no candidate can be
    // saved too.
    AdoPeriyod.fieldByName(u"SERINO"_s)->setValue(metin);
    fnk_PeriyodSeriNoAdaylariAc(AdoSeriNoAday, metin, AdoPeriyod.fieldByName(u"CARIID"_s)->asInteger(), 0, 0);
    seriNoAdaylariniGoster();
}

void TfrmTSPeriyodikBakimForm::seriNoAdaylariniGoster()
{
    // Refilling the list must not change what the user is typing.
    QLineEdit* e = ui->cbSeriNo->lineEdit();
    // Clearing and refilling the model can change the edit text, so the text and the cursor are
    // taken first and put back at the end.
    const QString metin = e->text();
    const int imlec = e->cursorPosition();
    const QSignalBlocker b(ui->cbSeriNo);
    m_adaylar->removeRows(0, m_adaylar->rowCount());
    if (AdoSeriNoAday.active()) {
        // Rows are added in record order, so model row r is record r; fnk_SeriNoKabul relies on
        // this when it moves to the chosen row.
        for (int r = 0; r < AdoSeriNoAday.recordCount(); ++r) {
            QList<QStandardItem*> satir;
            for (const QString& alan : { u"SERINOTXT"_s, u"UNVAN"_s, u"TARIH"_s, u"STOKADI"_s }) {
                const QVariant v = AdoSeriNoAday.valueAt(r, AdoSeriNoAday.fieldIndex(alan));
                satir << new QStandardItem(alan == u"TARIH"_s ? v.toDate().toString(u"dd.MM.yyyy"_s) : v.toString());
            }
            m_adaylar->appendRow(satir);
        }
    }
    // The first row added to an empty combo box can become current and put its serial into the
    // box; -1 leaves no candidate selected.
    ui->cbSeriNo->setCurrentIndex(-1);
    e->setText(metin);
    // setText moves the cursor to the end. With "AB12" and the cursor at 2, it would jump to 4 and
    // the next key would land in the wrong place.
    e->setCursorPosition(imlec);
}

void TfrmTSPeriyodikBakimForm::fnk_SeriNoKabul(int satir)
{
    // moveTo makes the chosen candidate the current record, which fnk_PeriyodSeriNoKoy then copies
    // from; a row that cannot be reached changes nothing.
    if (!AdoPeriyod.active() || !AdoSeriNoAday.active() || !AdoSeriNoAday.moveTo(satir))
        return;
    fnk_PeriyodSeriNoKoy(AdoPeriyod, AdoSeriNoAday);
    const QSignalBlocker b(ui->cbSeriNo);
    ui->cbSeriNo->setEditText(AdoPeriyod.fieldByName(u"SERINO"_s)->asString());
}

void TfrmTSPeriyodikBakimForm::keyPressEvent(QKeyEvent* event)
{
    // F6 opens the picker that belongs to the focused box or its button; with the focus elsewhere
    // the key goes on to QDialog.
    if (event->key() == Qt::Key_F6) {
        QWidget* f = focusWidget();
        if (f == ui->edtCariUnvan || f == ui->btnCariSec)
            return btnCariSecClick();
        if (f == ui->edtPersAdi || f == ui->btnPersonelSec)
            return btnPersonelSecClick();
        if (f == ui->edtStokAdi || f == ui->btnStokSec)
            return btnStokSecClick();
    }
    // Enter in a line edit moves to the next control and never reaches QDialog, which could press
    // a default button. The serial box is left out, as Enter there belongs to its own editing.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && qobject_cast<QLineEdit*>(focusWidget())
        && focusWidget() != ui->cbSeriNo->lineEdit()) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
