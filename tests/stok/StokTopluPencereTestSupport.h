#pragma once
// A fixture part for the windows of the bulk movement lists (the stock report, the invoice line
// list): the form made for each test, the replaceable editors, the account picker and the card
// entry put back after it, the first show with its search at once, and the controls by name.
#include "cari/CariSEC1U.h"
#include "cari/HareketEditorleri.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "stok/StokDbTest.h"
#include "stok/StokKartGiris.h"
#include "stok/StokLimitU.h"
#include "support/OnizlemeYakala.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QHeaderView>
#include <QListWidget>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

// The journal ids of the rows in the list's order.
inline QList<int> fnk_ListeIdleri(const db::RowSet& d)
{
    QList<int> l;
    for (int r = 0; d.active() && r < d.recordCount(); ++r)
        l << d.valueAt(r, d.fieldIndex(QStringLiteral("CARIHAREKETID"))).toInt();
    return l;
}

// Where the last visible column ends, once the layout has settled.
inline int fnk_SonKolonKenari(QTableView* v)
{
    QCoreApplication::processEvents();
    const QHeaderView* h = v->horizontalHeader();
    for (int i = h->count() - 1; i >= 0; --i)
        if (!h->isSectionHidden(h->logicalIndex(i)))
            return h->sectionViewportPosition(h->logicalIndex(i)) + h->sectionSize(h->logicalIndex(i));
    return -1;
}

// The bulk lists' company: the rows written here queue no balance-cache tick, whose limit warning
// would wait for a click whenever events run; one queued by an earlier test is stopped.
class TopluHareketDbTest : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        m_kancalar = TfonkKontrol::kancalar();
        TfonkKontrol::kancalar().fnkAddStok_UpdateList = nullptr;
        if (frmStokLimitOlusturuldu())
            frmStokLimit().onbellek.tmrUpdateStart.stop();
    }
    void TearDown() override
    {
        StokDbTest::TearDown();
        TfonkKontrol::kancalar() = m_kancalar;
    }

private:
    TfonkKontrol::Kancalar m_kancalar;
};

template <typename TForm, typename TBase> class TopluPencereFixture : public TBase {
protected:
    void SetUp() override
    {
        TBase::SetUp();
        m_editorler = HareketEditorleri();
        m_secici = TfrmCariSEC1::gosterici();
        m_girisler = StokKartGirisleri();
        form = std::make_unique<TForm>();
    }
    void TearDown() override
    {
        form.reset();
        HareketEditorleri() = m_editorler;
        TfrmCariSEC1::gosterici() = m_secici;
        StokKartGirisleri() = m_girisler;
        frmCariSEC1().adoCariSEC.close();
        TBase::TearDown();
    }

    // The first show and its search, at once.
    void goster()
    {
        form->FormShow();
        EXPECT_TRUE(form->tmrArama->isActive());
        form->tmrAramaTimer();
    }
    template <typename T> T* c(const char* ad) const
    {
        T* w = form->template findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(w, nullptr) << ad;
        return w;
    }
    ui::DataGrid* grid() const { return c<ui::DataGrid>("DBGCxStokHareket"); }
    int aktif(const QString& alan = QStringLiteral("CARIHAREKETID")) const
    {
        return form->ADOStokHareket.fieldByName(alan)->asInteger();
    }
    // What the first show sets, the same on every bulk list: the range off from 30 days ago to
    // today, the first page, 100 rows, the stock name ticked, the search timer started.
    void ilkGosterimiDenetle() const
    {
        EXPECT_FALSE(c<QGroupBox>("CBFiltreKayitTarih")->isChecked());
        EXPECT_EQ(c<ui::DateEdit>("EDTBaslaTarih")->date(), QDate::currentDate().addDays(-30));
        EXPECT_EQ(c<ui::DateEdit>("EdtBitisTarih")->date(), QDate::currentDate());
        EXPECT_EQ(c<QTabWidget>("pgAramaSecenek")->currentIndex(), 0);
        EXPECT_EQ(c<QSpinBox>("edt_SonucSayisi")->value(), 100);
        EXPECT_EQ(c<QToolButton>("cbara_alanlist")->text(), QStringLiteral("Stok Adı"));
        EXPECT_TRUE(form->tmrArama->isActive());
    }
    QStringList gorunenKolonlar() const
    {
        QStringList l;
        for (const QString& f : grid()->columnFields())
            if (grid()->columnVisible(f))
                l << f;
        return l;
    }
    QStringList listelenenCariler() const
    {
        QStringList l;
        auto* adlar = c<QListWidget>("EdtChAdi");
        for (int i = 0; i < adlar->count(); ++i)
            l << adlar->item(i)->text();
        return l;
    }

    std::unique_ptr<TForm> form;

private:
    THareketEditorleri m_editorler;
    TfrmCariSEC1::Gosterici m_secici;
    TStokKartGirisleri m_girisler;
};

// The print tests' part: the sample company in the heading, every preview caught with the three
// date variables as the template got them ("TarihFiltreOK=..." ...).
template <typename TBase> class TopluYazdirFixture : public TBase, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        TBase::SetUp();
        TBase::ornekSirketAc();
        onizlemeYakala([this](report::Report& r) {
            degiskenler.clear();
            for (const QString& v :
                { QStringLiteral("TarihFiltreOK"), QStringLiteral("TarihBasla"), QStringLiteral("TarihBitis") })
                degiskenler << v + QLatin1Char('=') + r.variable(v);
        });
    }

    QStringList degiskenler;
};
