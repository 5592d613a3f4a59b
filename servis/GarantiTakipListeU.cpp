// The warranty list: see GarantiTakipListeU.h.
#include "servis/GarantiTakipListeU.h"

#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListeTemeli.h"
#include "platform/ui/DataGrid.h"
#include "servis/GarantiEkleDuzeltU.h"
#include "ui_GarantiTakipListeU.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

// Shows the warranty records in a grid and leads from the selected one to the editor or to the
// delete. The controls are gathered by aramaSecenekleri into a TGarantiArama, which fnk_Listele
// hands to the search rules; they refill adoGarantiList, the dataset the grid displays. Showing
// the window and typing go through the timer tmrArama, while the list button searches at once.
// After an edit or a delete kayittaYenidenAc runs the same search again, so the controls still
// decide what is listed.
TFrmTSGarantiTListe& FrmTSGarantiTListe()
{
    return fnk_TekPencere<TFrmTSGarantiTListe>();
}

void fnk_GarantiEkranlariKaydet(TEkranKaydi& k)
{
    // Hands over the accessor itself, not its result, so this line builds no window.
    k.FrmTSGarantiTListe.form = fnk_EkranFormu(&FrmTSGarantiTListe);
}

TFrmTSGarantiTListe::TFrmTSGarantiTListe(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TFrmTSGarantiTListe>())
{
    // The columns are declared before the grid is bound to the dataset and its columns are set up
    // by name below.
    fnk_GarantiAlanlariKur(adoGarantiList);
    ui->setupUi(this);
    setObjectName(u"FrmTSGarantiTListe"_s);
    listeGridiniAyarla(ui->grdGarantiList);
    fnk_VeVeyaKutusuKur(ui->cbara_AndOr);
    // aramaSecenekleri compares this box's text with "VEYA"; any other text there means AND.
    ui->cbara_AndOr->setCurrentText(u"VEYA"_s);
    // Both date ranges start with the current month, but the dates only count when the range's own
    // check box is ticked.
    const TTarihAraligi ay = fnk_BuAy();
    for (ui::DateEdit* e : { ui->edtBaslaTarih, ui->edtTeslimBaslaTarih })
        e->setDate(ay.basla);
    for (ui::DateEdit* e : { ui->edtBitisTarih, ui->edtTeslimBitisTarih })
        e->setDate(ay.bitis);

    fnk_DugmeIkonlari(this,
        { { ui->btnYeni, TDugmeIkonu::Yeni }, { ui->btnDuzelt, TDugmeIkonu::Duzelt }, { ui->btnSil, TDugmeIkonu::Sil },
            { ui->btnKapat, TDugmeIkonu::Kapat }, { ui->btnListele, TDugmeIkonu::Ara } });

    // Starting a running timer begins its 100 ms again, so "abc" typed with shorter gaps leads to
    // one search, not three. textEdited reports the user's typing only; text set by code starts no
    // search.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 100, [this] { fnk_Listele(); });
    connect(ui->EdtAraBul, &QLineEdit::textEdited, tmrArama, qOverload<>(&QTimer::start));
    connect(ui->btnListele, &QPushButton::clicked, this, &TFrmTSGarantiTListe::fnk_Listele);
    connect(ui->btnYeni, &QToolButton::clicked, this, &TFrmTSGarantiTListe::btnYeniClick);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TFrmTSGarantiTListe::btnDuzeltClick);
    connect(ui->btnSil, &QToolButton::clicked, this, &TFrmTSGarantiTListe::btnSilClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TFrmTSGarantiTListe::btnKapatClick);

    ui::DataGrid* g = ui->grdGarantiList;
    g->setDataSet(&adoGarantiList);
    fnk_GridKolonlariniKur(g,
        {
            { u"GARANTIKAYITID"_s, u"id"_s, 50 },
            { u"KAYITTARIHI"_s, u"Kayıt T."_s, 80 },
            { u"GARANTIEVRAKNO"_s, u"Evrak No"_s, 90 },
            { u"SERINO"_s, u"Seri No"_s, 110 },
            { u"URUNNO"_s, u"Urun No"_s, 90 },
            { u"URUNADI"_s, u"Ürün Adı"_s, 180 },
            { u"ARIZATANIMI"_s, u"Ariza Tanimi"_s, 160 },
            { u"COZUMTANIMI"_s, u"Cozum Tanimi"_s, 160 },
            { u"TESLIMTARIHI"_s, u"Teslim T."_s, 80 },
            { u"TESLIMEDILDI"_s, u"Teslim.Edildi"_s, 70 },
            { u"MUSTERIADI"_s, u"Ürün Sahibi Adı /Ünvanı"_s, 180 },
            { u"ADRESI"_s, u"Adresi"_s, 180 },
            { u"ILILCE"_s, u"İl / İlçe"_s, 120 },
            { u"TELEFON1"_s, u"Telefon 1"_s, 100 },
            { u"TELEFON2"_s, u"Telefon 2"_s, 100 },
            { u"EKACIKLAMA"_s, u"Ek Açıklama"_s, 140 },
            { u"BASKASERVISGITTI"_s, u"Başka Servise Gitti"_s, 70 },
            { u"BASKASERVISADI"_s, u"Gönderilen Firma Adı"_s, 150 },
            { u"BASKASERVISTEL"_s, u"Gön.Firma Telefonu"_s, 100 },
            { u"BASKASERVISGIDISTARIH"_s, u"Gidiş Tarihi"_s, 80 },
            { u"BASKASERVISGELISTARIH"_s, u"Dönüş Tarihi"_s, 80 },
            { u"BASKASERVISCARIID"_s, u"Gön.Firma Cari"_s, 60 },
        });
    g->setColumnCustomizable(u"CARIID"_s, false);
    TFonk::CxDuzenleme(g, itSaltOkunur);
}

// Defined here because the unique_ptr must see the complete Ui class to delete it, and the header
// only forward-declares that class.
TFrmTSGarantiTListe::~TFrmTSGarantiTListe() = default;

QList<QCheckBox*> TFrmTSGarantiTListe::aramaKutulari() const
{
    // Seven boxes for seven search fields, paired by position: a swap here would search a
    // different column than the caption says.
    return { ui->cbAraEvrakNo, ui->cbAraMusteriAdi, ui->cbAraSehir, ui->cbAraBaskaServis, ui->cbAraUrunAdi,
        ui->cbAraSeriNo, ui->cbAraUrunNo };
}

void TFrmTSGarantiTListe::FormShow()
{
    fnk_ListeBicimleriniKur(ui->grdGarantiList,
        { u"KAYITTARIHI"_s, u"TESLIMTARIHI"_s, u"BASKASERVISGIDISTARIH"_s, u"BASKASERVISGELISTARIH"_s }, {});
    // Each show goes through the timer, so the list is read again whenever the window comes back.
    tmrArama->start();
}

void TFrmTSGarantiTListe::FormClose()
{
    // A search still waiting must not run once the window is closed.
    tmrArama->stop();
}

TGarantiArama TFrmTSGarantiTListe::aramaSecenekleri() const
{
    TGarantiArama a;
    a.metin = ui->EdtAraBul->text();
    // A fresh TGarantiArama already holds two default columns; without the clear they would be
    // searched even when unticked.
    a.kolonlar.clear();
    const QList<TGarantiAramaAlani>& alanlar = fnk_GarantiAramaAlanlari();
    const QList<QCheckBox*> kutular = aramaKutulari();
    // at(i) is used on both lists, so there must be at least as many boxes as fields. With nothing
    // ticked `kolonlar` stays empty.
    for (qsizetype i = 0; i < alanlar.size(); ++i)
        if (kutular.at(i)->isChecked())
            a.kolonlar << alanlar.at(i).kolon;
    a.veya = ui->cbara_AndOr->currentText() == u"VEYA"_s;
    a.kayitTarihi = fnk_TarihAraligiOku(ui->CBFiltreKayitTarih, ui->edtBaslaTarih, ui->edtBitisTarih);
    a.teslimTarihi = fnk_TarihAraligiOku(ui->CBFiltreTeslimTarih, ui->edtTeslimBaslaTarih, ui->edtTeslimBitisTarih);
    // Only the first two buttons are asked; when neither is checked the answer is Olanlar.
    auto durum = [](const QRadioButton* hepsi, const QRadioButton* olmayan) {
        return hepsi->isChecked()  ? TGarantiSecimi::Tumu
            : olmayan->isChecked() ? TGarantiSecimi::Olmayanlar
                                   : TGarantiSecimi::Olanlar;
    };
    a.teslim = durum(ui->rdTeslim0, ui->rdTeslim1);
    a.baskaServis = durum(ui->rdBaskaFirma0, ui->rdBaskaFirma1);
    return a;
}

bool TFrmTSGarantiTListe::fnk_Listele()
{
    // A search still waiting from typing would only repeat this one.
    tmrArama->stop();
    const BekleImleci imlec;
    // Read before the search, because reopening the dataset replaces the rows and the current
    // position with them.
    const int id = seciliKayit();
    const bool tamam = fnk_GarantiAramaAc(adoGarantiList, aramaSecenekleri());
    // The result of locate is not used: a record that no longer matches the search does not make
    // the listing a failure.
    if (tamam && id > 0)
        adoGarantiList.locate(u"GARANTIKAYITID"_s, id);
    return tamam;
}

int TFrmTSGarantiTListe::seciliKayit() const
{
    return fnk_SatirDegeri(adoGarantiList, u"GARANTIKAYITID"_s);
}

void TFrmTSGarantiTListe::kayittaYenidenAc(int id)
{
    // The reload applies the current filters: a record just set as handed back drops out of a list
    // that shows only those not handed back.
    fnk_SatirdaYenidenAc(adoGarantiList, u"GARANTIKAYITID"_s, id, [this] { fnk_Listele(); });
}

void TFrmTSGarantiTListe::btnYeniClick()
{
    const int id = FrmTSGarantiEkleDuzelt().fnk_GarantiFormEkle(0);
    // When the editor returns no new id, the list is reloaded at the row selected before.
    kayittaYenidenAc(id > 0 ? id : seciliKayit());
}

void TFrmTSGarantiTListe::btnDuzeltClick()
{
    const int id = seciliKayit();
    if (id == 0) {
        Dialogs::message(u"Düzeltilecek Kayıt Bulunmadı!"_s);
        return;
    }
    FrmTSGarantiEkleDuzelt().fnk_GarantiFormDUZELT(id);
    // Reloads whatever the editor returned, so the list also follows when nothing was changed.
    kayittaYenidenAc(id);
}

void TFrmTSGarantiTListe::btnSilClick()
{
    const int id = seciliKayit();
    if (id == 0)
        return;
    // Any answer other than mrYes leaves the record alone.
    if (Dialogs::fnk_MesajKutusu(
            fnk_GarantiSilSorusu(), DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s }, fnk_GarantiSilBasligi()) != Dialogs::mrYes)
        return;
    if (fnk_GarantiSil(id))
        kayittaYenidenAc(id);
}
