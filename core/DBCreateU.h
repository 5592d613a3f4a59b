#pragma once
// The database wizard: company pages for a new database, and the check page that runs the
// creation (or the upgrade and check of an existing database) and lists the tables it made or
// found. The window keeps a close control, and after a failed run its buttons work again.
// A run says what the schema engine could not do; a check the user started with "VERİ KONTROLÜ"
// also says what it did before the window closes.
#include "core/data/DbKurulum.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QWidget;

class TfrmDbCreate : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDbCreate(QWidget* parent = nullptr);

    // Prepares the pages (company pages when the data file is missing; the check starting by
    // itself a second later when the upgrade marker exists) and shows the window modally.
    void fnk_Show();
    // fnk_Show without the modal loop; tests drive the handlers after it.
    void fnk_Hazirla();

    QStackedWidget* pageMain;
    QWidget* tab_sirketOlustur;
    QStackedWidget* pageSirket;
    QWidget* tab_sirketbilgi1;
    QWidget* tab_ekbilgiler;
    QWidget* tab_moduller;
    QWidget* tab_createDB;
    QLineEdit* edtSirketAdi;
    QLineEdit* edt_Adres;
    QLineEdit* edt_Sehir;
    QLineEdit* edt_Ilce;
    QLineEdit* edt_VergiD;
    QLineEdit* edt_VergiNo;
    QLineEdit* edt_ParaBirimID;
    QLineEdit* edtTableOnEki;
    QLabel* lblOzet; // the last company page: what "TAMAMLA" will make
    QPlainTextEdit* mmInfo;
    QPushButton* btnDevam;
    QPushButton* cxButton1;
    QPushButton* cxButton3;
    QPushButton* cxButton2;
    QPushButton* btn_SirketOlust;
    QPushButton* btnCreateAll;
    QPushButton* btnKapat;
    QTimer* tmrCreateAll;
    TfrmDBaseCreate frmDBaseCreate1;

    static bool fnk_VeriDosyasiVar();

public slots:
    void btnDevamClick();
    void cxButton1Click();
    void cxButton3Click();
    void cxButton2Click();
    void btn_SirketOlustClick();
    void btnCreateAllClick();
    void tmrCreateAllTimer();

private:
    void frmDBaseCreate1ThreadEvent(resultData_TTFrmDbase r);
    void btnCreateAll_NEWClick();
    // The run with the buttons off; false when it failed (said). sonucuSoyle: say what it did.
    bool kontrolCalistir(bool sonucuSoyle);

    int m_olusturulan = 0;
    int m_denetlenen = 0;
    QStringList m_hatalar;
};

TfrmDbCreate& frmDbCreate();
