// The plan list: see PeriyodikBakimListU.h. The search and the delete are in
// servis/PeriyodKurallari.h and servis/PeriyodFormKurallari.h.
#include "servis/PeriyodikBakimListU.h"

#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/ListeTemeli.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "servis/PeriyodFormKurallari.h"
#include "servis/PeriyodKurallari.h"
#include "servis/PeriyodikBakimFormU.h"
#include "ui_PeriyodikBakimListU.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shows the plans in a filterable grid and starts their adding, editing and deleting. Each search
// builds its options from the controls in fnk_AramaSecenek and reopens AdoPeriyodList, whether it
// comes from a button, Enter or the timer FormShow starts. Adding and editing run the shared
// editor window modally, then reload the list and return to the plan concerned. FormShow loads the
// grid layout that FormClose stores, and m_acildi links the two.
const QString kPeriyodListDuzeni = u"PeriyodikBakimList1.ini"_s;
const QString kPeriyodListAyarDuzeni = u"ts-periyodikbakim-liste1.ini"_s;

TTarihAraligi aralikOkuPeriyodList(const QGroupBox* grup, const ui::DateEdit* basla, const ui::DateEdit* bitis)
{
    // A range filters only when its group is ticked and both dates are valid: a ticked group with
    // an empty end date does not filter at all. The dates are copied either way.
    return { grup->isChecked() && basla->date().isValid() && bitis->date().isValid(), basla->date(), bitis->date() };
}

} // namespace

TfrmTSPeriyodikBakimList& frmTSPeriyodikBakimList()
{
    return fnk_TekPencere<TfrmTSPeriyodikBakimList>();
}

TfrmTSPeriyodikBakimList::TfrmTSPeriyodikBakimList(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TfrmTSPeriyodikBakimList>())
{
    // The columns have to be declared while the dataset is closed, before the grid below is
    // attached.
    fnk_PeriyodListeAlanlariKur(AdoPeriyodList);
    ui->setupUi(this);
    setObjectName(u"frmTSPeriyodikBakimList"_s);
    listeGridiniAyarla(ui->grdPeriyodList);
    fnk_DugmeIkonlari(this,
        { { ui->btnYeniEkle, TDugmeIkonu::Yeni }, { ui->btnDuzelt, TDugmeIkonu::Duzelt },
            { ui->btnFormuSil, TDugmeIkonu::Sil }, { ui->btnKapat, TDugmeIkonu::Kapat },
            { ui->btnAra, TDugmeIkonu::Ara }, { ui->btnListele, TDugmeIkonu::Yenile } });
    for (ui::DateEdit* e : { ui->edtSonrakiBasla, ui->edtSonrakiBitis, ui->edtSonBasla, ui->edtSonBitis })
        fnk_TarihKutusuGenisligi(e);

    // FormShow uses this timer for the first search; typing does not start it, so a new text takes
    // effect on Enter or a button.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 100, [this] { fnk_AramaYap(); });
    connect(ui->btnListele, &QToolButton::clicked, this, &TfrmTSPeriyodikBakimList::fnk_AramaYap);
    connect(ui->btnAra, &QToolButton::clicked, this, &TfrmTSPeriyodikBakimList::fnk_AramaYap);
    connect(ui->EdtAraBul, &QLineEdit::returnPressed, this, &TfrmTSPeriyodikBakimList::fnk_AramaYap);
    connect(ui->btnYeniEkle, &QToolButton::clicked, this, &TfrmTSPeriyodikBakimList::btnYeniEkleClick);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmTSPeriyodikBakimList::btnDuzeltClick);
    connect(ui->btnFormuSil, &QToolButton::clicked, this, &TfrmTSPeriyodikBakimList::btnFormuSilClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmTSPeriyodikBakimList::btnKapatClick);

    ui::DataGrid* g = ui->grdPeriyodList;
    g->setDataSet(&AdoPeriyodList);
    fnk_KolonDuzeniKur(g,
        { { u"CALC_DurumTXT"_s, u"DURUM"_s, 140 }, { u"PERIYODKODUTXT"_s, u"KODU"_s, 90 },
            { u"JN_UNVAN"_s, u"KİŞİ / FİRMA"_s, 200 }, { u"SERINO"_s, u"SERİ NO"_s, 110 },
            { u"JN_STOKADI"_s, u"ÜRÜN ADI"_s, 170 }, { u"BASLIK"_s, u"BAŞLIK"_s, 150 },
            { u"SONBAKIMTARIH"_s, u"SON BAKIM T."_s, 95 }, { u"PERIYODGUN"_s, u"PERIYOD(gün)"_s, 90 },
            { u"SONRAKIBAKIMTARIHI"_s, u"SONRAKİ BAKIM T."_s, 110 },
            { u"CALC_TSERVIS_COUNT"_s, u"TOPLAM YAPILAN BAKIM"_s, 140 }, { u"ACIKLAMA"_s, u"AÇIKLAMA"_s, 160 },
            { u"JN_PERSADI"_s, u"SORUMLU PERSONEL"_s, 140 } });
    TFonk::CxDuzenleme(g, itSaltOkunur);
    connect(g, &ui::DataGrid::rowDoubleClicked, this, [this](int) { btnDuzeltClick(); });
}

TfrmTSPeriyodikBakimList::~TfrmTSPeriyodikBakimList() = default;

void TfrmTSPeriyodikBakimList::FormShow()
{
    ui::DataGrid* g = ui->grdPeriyodList;
    // The ranges from the month's first day to 60 days ahead, at every show.
    const QDate bugun = QDate::currentDate();
    // Dates chosen earlier are overwritten here, while the ticks of the two groups are left as
    // they were.
    for (ui::DateEdit* e : { ui->edtSonrakiBasla, ui->edtSonBasla })
        e->setDate(QDate(bugun.year(), bugun.month(), 1));
    // On 10 May 2024 the ranges run from 1 May to 9 July 2024.
    for (ui::DateEdit* e : { ui->edtSonrakiBitis, ui->edtSonBitis })
        e->setDate(bugun.addDays(60));
    TFonk::CxIniKaydetYukle(g, kPeriyodListDuzeni, u"YUKLE"_s);
    fnk_ListeBicimleriniKur(g, { u"SONBAKIMTARIH"_s, u"SONRAKIBAKIMTARIHI"_s }, {});
    // Loaded after the first layout and the column formats, so what this second file sets takes
    // precedence.
    TFonk::CxIniKaydetYukle(g, kPeriyodListAyarDuzeni, u"YUKLE"_s);
    m_acildi = true;
    // The search runs from the event loop about 100 ms later, so FormShow returns without waiting
    // for the query.
    tmrArama->start();
    fnk_SekmeBasliginiYaz(this);
}

void TfrmTSPeriyodikBakimList::FormClose()
{
    tmrArama->stop();
    // Without a show no layout was loaded, and saving now would replace the stored ones with the
    // grid's initial state.
    if (!m_acildi)
        return;
    // Both files receive the same current grid state.
    for (const QString& dosya : { kPeriyodListDuzeni, kPeriyodListAyarDuzeni })
        TFonk::CxIniKaydetYukle(ui->grdPeriyodList, dosya, u"KAYDET"_s);
}

TPeriyodAramaSecenek TfrmTSPeriyodikBakimList::fnk_AramaSecenek() const
{
    // bugun keeps its default, so every search computes the state texts for the current day.
    TPeriyodAramaSecenek s;
    s.aramaMetni = ui->EdtAraBul->text();
    s.sonrakiBakim = aralikOkuPeriyodList(ui->CBSonrakiBakimFiltre, ui->edtSonrakiBasla, ui->edtSonrakiBitis);
    s.sonBakim = aralikOkuPeriyodList(ui->CBSonBakimFiltre, ui->edtSonBasla, ui->edtSonBitis);
    return s;
}

bool TfrmTSPeriyodikBakimList::fnk_AramaYap()
{
    // A button pressed before the first timed search makes that one unnecessary; stopping the
    // timer avoids running the query twice.
    tmrArama->stop();
    // The named object lives until the search has returned; an unnamed temporary would be gone
    // before the query started.
    BekleImleci imlec;
    return fnk_PeriyodListeAc(AdoPeriyodList, fnk_AramaSecenek());
}

void TfrmTSPeriyodikBakimList::setAramaMetni(const QString& metin)
{
    ui->EdtAraBul->setText(metin);
}

int TfrmTSPeriyodikBakimList::seciliPeriyod() const
{
    return fnk_SatirDegeri(AdoPeriyodList, u"TSPERIYODID"_s);
}

void TfrmTSPeriyodikBakimList::satirdaYenidenAc(int id)
{
    // The reload is passed as a function, and the key column with the id says which row to return
    // to afterwards.
    fnk_SatirdaYenidenAc(AdoPeriyodList, u"TSPERIYODID"_s, id, [this] { fnk_AramaYap(); });
}

void TfrmTSPeriyodikBakimList::btnYeniEkleClick()
{
    const int id = frmTSPeriyodikBakimForm().fnkPeriyodEKLE(0);
    // A saved plan becomes the current row. If the editor returned 0, the row selected before
    // stays the target, its id being read before the reload.
    satirdaYenidenAc(id > 0 ? id : seciliPeriyod());
}

void TfrmTSPeriyodikBakimList::btnDuzeltClick()
{
    const int id = seciliPeriyod();
    if (id <= 0)
        return;
    // The result is not needed: the list is reloaded at the same id whether or not the edit was
    // saved.
    frmTSPeriyodikBakimForm().fnkPeriyodDUZELT(id);
    satirdaYenidenAc(id);
}

void TfrmTSPeriyodikBakimList::btnFormuSilClick()
{
    // The id is taken before the question is asked, so the answer applies to the plan that was
    // selected at the click.
    const int id = seciliPeriyod();
    if (id <= 0) {
        Dialogs::message(fnk_PeriyodSilinecekYokMesaji());
        return;
    }
    // Any answer other than mrYes leaves the plan untouched.
    if (Dialogs::fnk_MesajKutusu(fnk_PeriyodSilSorusu(), DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s },
            u"DİKKAT"_s)
        != Dialogs::mrYes)
        return;
    // The list shows live plans only, so the reload removes the deleted one. After a failed delete
    // the rows stay as they are.
    if (fnk_PeriyodSil(id))
        fnk_AramaYap();
}

void fnk_PeriyodEkranlariKaydet(TEkranKaydi& k)
{
    // The accessor's address is handed over; it is not called on this line.
    k.frmTSPeriyodikBakimList.form = fnk_EkranFormu(&frmTSPeriyodikBakimList);
}
