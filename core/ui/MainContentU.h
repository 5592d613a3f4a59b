#pragma once
// The home page: the content of the main window's start tab. Quick buttons open their screens
// through the registry of screens; the "Kasa Banka Durumu" strip shows one tile per cash account
// and movement currency; the start page (the day's agenda, the due movements, the cash balance
// summaries) and the "Cari/Kasa Grafik" tab (four bar charts beside their tables) are drawn by
// the program itself from the same rows it writes into the home-page folder's data files.
// A quick button shows only where the user's rights open its screen.
//
// Invariants: every step of the start sequence stands alone: a failed statement or file empties
// only its own part (which says so) and is noted on the information tab; the page is always shown
// at the end. Database texts reach rich text escaped. The page events act only while the window
// that holds the page is showing. The tiles, the start page and the charts read the journal on a
// worker with its own connection (the page shows first, each part fills when its rows arrive); the
// tiles and the start page read again after each change notice of the journal. The user's rights
// are applied before the page is first shown: a quick button of a closed screen never shows, and
// the parts of a closed area (cash boxes, bank accounts and terminals, accounts) are neither read
// nor shown.
#include "core/AnaSayfaVerileri.h"

#include <QWidget>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTextBrowser;
class QTimer;
class QToolButton;
class TGrafikCizim;

class TfrmContent : public QWidget {
    Q_OBJECT
public:
    explicit TfrmContent(QWidget* parent = nullptr);
    ~TfrmContent() override;

    // ---- start sequence (tmrBaslat, one shot on the event loop's next turn; started by the main
    // window after docking, so the window paints before the reads start)
    void tmrBaslatTimer();
    QTimer* tmrBaslat;
    // The start sequence has run and every part it read has arrived and is drawn (again after a
    // refresh); hazir() is emitted when that becomes true.
    bool fnk_Hazir() const;

    // Cash tiles for the period of lbox_KasaList.
    void btnKasaDurumListeClick();
    // Brings the start page's tab forward (only while the page's window is showing).
    void btnAc_WebStartClick();
    // Reads the start page's rows, writes data-start.dat from them and draws the start page.
    void btn_JSON_MainClick();
    // The same with the rows read on a worker (the start sequence and the change notice).
    void baslangicOku();
    // Reads the charts of the year of cbchart_YEAR on workers (one read each), then writes each
    // chart's files and draws it from the same rows.
    void btn_WEB_CariClick();
    // Page events.
    void tabweb_carikasaShow();
    void page_mainAltPageChanging(int index);
    // F11 of the main window: the information tab becomes visible.
    void fnk_BilgiGoster();

    // ---- quick buttons
    void btnHM_BankaOdemeClick();
    void btnHM_KasaOdemeClick();
    void btnHM_borcAlacakEkleClick();
    void btnHM_cariekleClick();
    void btnHM_stokEkleClick();
    void btnHM_stokAlisSatisClick();
    // Shows the quick buttons whose screens the logged-in user may open.
    void fnk_DugmeYetkileri();
    // The logged-in user's rights on the page: the quick buttons, and the parts of the areas
    // closed to them hidden (the main window runs it before docking the page).
    void fnk_YetkileriUygula();
    const anasayfa::AnaSayfaAlanlari& alanlar() const { return m_alanlar; }

signals:
    void hazir();

public:

    // What the last refreshes read (the drawn parts come from these rows only).
    const anasayfa::BaslangicVerisi& baslangicVerisi() const { return m_baslangic; }
    const anasayfa::KasaKutulari& kasaKutulari() const { return m_kutular; }

    QToolButton *btnHM_BankaOdeme, *btnHM_stokEkle, *btnHM_borcAlacakEkle, *btnHM_stokAlisSatis, *btnHM_KasaOdeme,
        *btnHM_cariekle;
    QFrame* pnlKasaDurum;
    QComboBox* lbox_KasaList;
    QPushButton* btnKasaDurumListe;
    QScrollArea* ADVKasaListList;
    QFrame* pnl_Baslangic;
    QTabWidget* page_mainAlt;
    QWidget *tab_webmain, *tabweb_carikasa, *tabweb_stok, *tab_durumInfo, *tab_yardim;
    QTextBrowser* wBrow_Main;
    QScrollArea* wBrow_CariKasa;
    QTextBrowser* wbrow_Yardim;
    QPlainTextEdit* mmInfo;
    QComboBox* cbchart_YEAR;
    QPushButton* btnchart_Yenile;
    std::array<TGrafikCizim*, 4> grafikler {};
    std::array<QTextBrowser*, 4> grafikTablolari {};

private:
    // Runs one step; an error is noted on the information tab and the sequence goes on.
    template <typename F> void adim(const QString& ad, F&& f);
    void not_(const QString& satir);
    bool pencereGorunur() const;
    void kutulariCiz();
    void baslangicCiz();
    void baslangicGeldi(anasayfa::BaslangicVerisi v);
    void grafikGeldi(size_t i, const anasayfa::GrafikVerisi& v);
    enum Parca { Kutular, Baslangic, Grafikler, ParcaSayisi };
    void parcaGeldi(Parca p);

    anasayfa::AnaSayfaAlanlari m_alanlar;
    anasayfa::BaslangicVerisi m_baslangic;
    anasayfa::KasaKutulari m_kutular;
    QWidget* m_kutuYeri;
    bool m_basladi = false; // the start sequence has run
    std::array<bool, ParcaSayisi> m_bekleyen {}; // parts whose rows have not arrived yet
    int m_kutuOkumaNo = 0, m_baslangicOkumaNo = 0, m_grafikOkumaNo = 0; // the latest read of each part wins
    int m_grafikBekleyen = 0; // charts of the latest read still to arrive
};

// The single instance, made on first use and kept for the run.
TfrmContent& frmContent();
