#pragma once
// The cash tests' company with every subsystem's screens registered as the program registers them
// (the registry is given back after the test), and the program's main window as it starts: its
// look, its menu and the home page docked in the start page, 1280×800.
#include "app/EkranKayitlari.h"
#include "cari/kasa/KasaTestSupport.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/MainContentU.h"

#include <QApplication>
#include <QTimer>

class TumEkranlarTest : public KasaDbTest {
protected:
    void SetUp() override
    {
        KasaDbTest::SetUp();
        m_kayit = EkranKaydi();
        fnk_TumEkranlariKaydet();
    }
    void TearDown() override
    {
        EkranKaydi() = m_kayit;
        qApp->setStyleSheet({});
        KasaDbTest::TearDown();
    }

    // The home page's start timer is stopped: a test runs it when it wants its figures.
    static void anaPencereyiKur(TfrmAnaForm& ana)
    {
        ana.btnLoad_DevExp_SkinClick();
        ana.btn_MMenuCreateClick();
        ana.fnk_AnaSayfaYerlestir();
        frmContent().tmrBaslat->stop();
        ana.resize(1280, 800);
    }

private:
    TEkranKaydi m_kayit;
};
