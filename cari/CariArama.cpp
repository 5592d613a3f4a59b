// The shared pieces of the account search: see CariArama.h.
#include "cari/CariArama.h"

#include "core/data/FonkDB.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DateEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

// A sonAlan that matches no column declares the whole table, just like an empty one. The balance
// fields follow in either case.
void fnk_CariAramaKartAlanlariKur(db::RowSet& r, const QString& sonAlan)
{
    using db::FieldType;
    // The order is part of the contract, since callers cut the list by name: ending at VERGINO
    // gives the first 13 columns. A column inserted higher up therefore appears in each shorter
    // list that reaches past it. Sizes are given for the text columns and are 0 for the rest.
    static const struct {
        const char16_t* ad;
        FieldType tur;
        int boy;
    } alanlar[] = {
        { u"GRUP_ID1", FieldType::Integer, 0 },
        { u"CARIID", FieldType::Integer, 0 },
        { u"UNVAN", FieldType::String, 225 },
        { u"ADRES1", FieldType::String, 225 },
        { u"SEHIR1", FieldType::String, 70 },
        { u"ILCE1", FieldType::String, 70 },
        { u"CHKODUTXT", FieldType::String, 70 },
        { u"TEL1", FieldType::String, 20 },
        { u"TEL2", FieldType::String, 20 },
        { u"TEL3", FieldType::String, 20 },
        { u"TEL4", FieldType::String, 20 },
        { u"VERGIDAIRESI", FieldType::String, 50 },
        { u"VERGINO", FieldType::String, 50 },
        { u"TCKIMLIK", FieldType::String, 25 },
        { u"CARIHESAPTURID", FieldType::Integer, 0 },
        { u"ESKICARI", FieldType::Boolean, 0 },
        { u"SIKKULLANILAN", FieldType::Boolean, 0 },
        { u"CARI_ICON_INDEX", FieldType::Integer, 0 },
        { u"ANACARIID", FieldType::Integer, 0 },
        { u"YETKILI", FieldType::String, 100 },
        { u"SILINDI", FieldType::Boolean, 0 },
        { u"URLRESIM1", FieldType::String, 250 },
        { u"OZELKOD1", FieldType::String, 50 },
        { u"OZELKOD2", FieldType::String, 50 },
        { u"OZELKOD3", FieldType::String, 50 },
        { u"EPOSTA", FieldType::String, 100 },
        { u"EKACIKLAMA", FieldType::String, 225 },
        { u"MERSISNO", FieldType::String, 50 },
        { u"HIZMETNO", FieldType::String, 50 },
        { u"TICSICILNO", FieldType::String, 50 },
        { u"WEBSITESI", FieldType::String, 150 },
        { u"ADI", FieldType::String, 50 },
        { u"SOYADI", FieldType::String, 50 },
        { u"BANKAADI_SUBE", FieldType::String, 100 },
        { u"BANKA_IBAN", FieldType::String, 30 },
        { u"BANKA_HESAPNO", FieldType::String, 30 },
        { u"POSTAKODU", FieldType::String, 20 },
    };
    for (const auto& a : alanlar) {
        const QString ad = QString::fromUtf16(a.ad);
        r.addField(ad, a.tur, a.boy);
        // Tested after the field was added, so the named column itself is included.
        if (ad == sonAlan)
            break;
    }
    fnk_AramaBakiyeAlanlariKur(r);
}

QMenu* fnk_AramaAlanMenusuKur(QToolButton* dugme, std::function<void()> degisti, const QList<TCariAramaAlani>& alanlar)
{
    auto* menu = new QMenu(dugme);
    menu->setObjectName(u"popAramaAlanlari"_s);
    bool ilk = true;
    for (const TCariAramaAlani& a : alanlar) {
        QAction* act = menu->addAction(a.baslik);
        act->setCheckable(true);
        // Ticked before the signal is connected, so building the menu does not run degisti.
        act->setChecked(ilk);
        act->setData(a.deger);
        ilk = false;
        // Listens to toggled, not triggered, because the event filter ticks the items through
        // toggle(). The button is the context object, so the connection ends with it. The caption
        // is rewritten first, so degisti already finds it up to date.
        QObject::connect(act, &QAction::toggled, dugme, [dugme, degisti] {
            fnk_AramaAlanlariniYaz(dugme);
            degisti();
        });
    }
    dugme->setMenu(menu);
    // Needs the menu attached, because it reads the items through the button.
    fnk_AramaAlanlariniYaz(dugme);
    return menu;
}

bool fnk_AramaAlanMenusuTiklandi(QToolButton* dugme, QObject* watched, QEvent* event)
{
    QMenu* menu = dugme->menu();
    if (watched != menu || event->type() != QEvent::MouseButtonRelease)
        return false;
    // The position is relative to the menu, as actionAt expects. A release that hits no item is
    // left to the menu's normal handling.
    QAction* a = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (!a)
        return false;
    // Emits toggled, which renames the button and runs the callback. Returning true then keeps the
    // release from the menu, which would otherwise close on it.
    a->toggle();
    return true;
}

void fnk_AramaAlanlariniYaz(QToolButton* dugme)
{
    QStringList secili;
    for (const QAction* a : dugme->menu()->actions())
        if (a->isChecked())
            secili << a->text();
    dugme->setText(secili.isEmpty() ? u"Arama Alanı seçin"_s : secili.join(u", "_s));
}

// Returns the items' stored values in menu order, not the captions shown on the button. With
// nothing ticked the list is empty.
QStringList fnk_SeciliAramaAlanlari(const QToolButton* dugme)
{
    QStringList alanlar;
    for (const QAction* a : dugme->menu()->actions())
        if (a->isChecked())
            alanlar << a->data().toString();
    return alanlar;
}

// Reads the controls without changing them. The ticked fields and the result limit come from the
// caller.
TCariAramaSecenek fnk_CariAramaSecenekOku(const TCariAramaKontrolleri& k, const QStringList& alanlar, int sonucSayisi)
{
    TCariAramaSecenek s;
    s.sonucSayisi = sonucSayisi;
    s.aramaMetni = k.aramaMetni->text();
    s.alanlar = alanlar;
    s.baglac = k.baglac->currentData().toString();
    // A box without its currencies (the picker's) sets no currency condition.
    s.paraBirimi = k.paraBirimi->count() < 2 ? u"-"_s : k.paraBirimi->currentData().toString();
    s.eskiCari = k.eskiCari->isChecked();
    s.devirCari = k.devirCari->isChecked();
    s.sikKullanilan = k.sikKullanilan->isChecked();
    // A box with nothing selected has no data and gives 0.
    s.grupId = k.grup->currentData().toInt();
    s.basla = k.basla->date();
    s.bitis = k.bitis->date();
    // An emptied date box would compare with NULL and zero every balance.
    s.tarihFiltre = k.tarihFiltre->isChecked() && s.basla.isValid() && s.bitis.isValid();
    // An empty box has index -1, which is raised to 0, the first state.
    s.bakiyeDurum = qMax(0, k.bakiyeDurum->currentIndex());
    return s;
}

void fnk_TarihUyarisiGoster(QLabel* etiket, const TCariAramaSecenek& s)
{
    // The text is emptied as well as hidden, so no old warning remains in the label.
    etiket->setText(s.tarihFiltre ? fnk_TarihUyarisi(s.basla, s.bitis) : QString());
    etiket->setVisible(s.tarihFiltre);
}

bool fnk_CariAramaAc(db::Dataset& d, const TCariAramaSecenek& s, TCariAramaSorgu* sorgu)
{
    // The column list is taken from the dataset's declared fields, so these must be set up before
    // the first search.
    const TCariAramaSorgu q = fnk_CariAramaSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), s);
    // Handed out before opening, so the caller has the statement and its parameters even when the
    // open fails.
    if (sorgu)
        *sorgu = q;
    // Closed first, because the connection, the statement and the parameters are all replaced
    // below.
    d.close();
    // Bound again to the main connection of the moment (a company change opens a new one).
    d.setConnection(nullptr);
    d.setSql(q.sql);
    d.setParams(q.params);
    // Override cursors are stacked, so each set needs its restore. The result is kept in a
    // variable so that the restore runs on success and on failure alike.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool acik = TFonkDB::fnk_tblOPEN(d);
    QApplication::restoreOverrideCursor();
    return acik;
}
