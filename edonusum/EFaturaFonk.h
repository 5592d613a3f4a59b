#pragma once
// The e-invoice service of the integrator as one non-visual object: login, the taxpayer
// look-ups, the credit counter, the status query, the download of one document or of the recent
// ones, the mark, the list query, sending, loading a draft, approving it and the server
// signature. Each call builds its request with the header of that call, obtains the port afresh
// from EFtrConnInfo and hands back a result record; the session is EFtrUserSession.
//
// Invariants: no call raises except the mark and the list query (their errors reach the
// window); the look-ups drop errors but say so in the result's error flag. While a call runs the
// windows are painted and take no input.
#include "edonusum/EDonusumKayitlari.h"
#include "edonusum/EFaturaListeKurallari.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;
class QTimer;

// The taxpayer look-up with its error apart from "not registered".
struct TMukellefSorgusu {
    arrMukellefInfo kayitlar;
    bool hata = false; // the registry could not be asked: "not registered" is then not known
    QString hataMesaji;
};

// The recent documents' download.
struct TSonBelgelerSonucu {
    int yazilan = 0; // files written
    QStringList hatalar; // each refused name or failed write, and the call's error
};

class TfrmEFaturaFonk : public QObject {
    Q_OBJECT
public:
    explicit TfrmEFaturaFonk(QObject* parent = nullptr);

    ttLoginInfo fnkEDM_UserBagla(const QString& UserName, const QString& Sifre);
    // Registry entries of the number under the unit aRole ("PK"); fills the box with one item per
    // entry (value ALIAS, text ALIAS + " " + TYPE), or "Gib Kaydı Yok" with an empty value and a
    // record of the asked number; the last item is selected.
    TMukellefSorgusu fnk_MukellefInfoCB(QComboBox* myCBox, const QString& aRole, const QString& ara_VKN_TCKN);
    // The last entry of the unit wins.
    ttMukellefInfo fnk_MukellefInfo(const QString& aRole, const QString& ara_VKN_TCKN, bool* hata = nullptr);
    tteKontor fnkEDM_KontorHesapla();
    // The number is sent when longer than 3 characters, the UUID when longer than 5.
    ttFaturaStatus fnkFaturaStatu(const QString& eFaturaNo, const QString& myUUID);
    ttStatuText fnk_EFaturaDurumTXT(const QString& DurumKodu);
    // The content of one document into myFileName; its exact lower-case extension overrides the
    // type, a type under 3 characters is "PDF".
    ttDownFile fnkEFaturaINDIR(
        const QString& eFaturaNo, const QString& myUUID, const QString& myFileName, const QString& myFileType);
    // Marks the invoice read or unread (number and UUID sent when longer than 5). Raises
    // TSoapHatasi on any error.
    void fnkIsaretle(const QString& FaturaNo, const QString& myUUID, bool MarkBool);
    // The list query. Raises TSoapHatasi on any error.
    QList<TEFaturaListeOgesi> fnk_EFaturaListesi(const TEFaturaAramaAnahtari& anahtar);
    // The recent documents (30 months, 10 at most) as "<ID>.zip" in the program folder's
    // "download" folder.
    TSonBelgelerSonucu btnInvoiceReceive();

    ttFaturaSend frmEDM_FaturaGonderFile(
        const QString& fileName, const QString& FaturaNo, const QString& FaturaUUID, const ttMukellefInfo& AliciInfo);
    ttFaturaSend frmEDM_FaturaGonderTaslakFile(
        const QString& fileName, const QString& FaturaNo, const QString& FaturaUUID, const ttMukellefInfo& AliciInfo);
    ttFaturaSend frmEDM_TaslakOnayla(const QString& faturaUUID);
    ttFaturaSend frmEDM_SendInvoiceResponseWithServerSign(
        const QString& faturaUUID, const QString& vSTATUS, const QString& vDESCRIPTION);

    // The one-shot start-up login of the logged-in company.
    QTimer* tmrLoginEDM;
    void tmrLoginEDMTimer();
};

// The one instance of the run, made on first use.
TfrmEFaturaFonk& frmEFaturaFonk();

// Base64 text of the bytes: standard alphabet, "=" fill, CR LF after every 76 characters.
QString fnk_Base64Metin(const QByteArray& bytes);
// Writes the bytes to the file through a temporary file renamed over it; an empty array writes
// nothing and leaves an existing file as it was. False (with the reason) when nothing was written.
bool fnk_BytesDosyaya(const QByteArray& bytes, const QString& FileName, QString* hata = nullptr);
