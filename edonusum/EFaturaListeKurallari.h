#pragma once
// The e-invoice list's rules without its window: what the integrator is asked for, and how the
// invoices it sends back are matched to the invoice headers of this company and period, whose
// integrator status is then stored (efatura_DurumKoduTXT).
//
// Invariants: a header matches only by a non-empty number or ETTN and only while it is live; the
// first matching header (lowest FATURAID) is linked. The status writes of one listing are one
// transaction: a write that fails stops the listing there, the writes before it are kept, that
// header stays as it was.
#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The list's search controls.
struct TEFaturaListeArama {
    int islemKodu = 0; // 0 outgoing (sales), 1 incoming (purchases)
    QString aramaMetni;
    QString aramaAlani = QStringLiteral("FATURANO"); // "FATURANO", "ETTNNO" or "VERGINO"
    int sonucSayisi = 20;
    bool tarihSecili = true;
    QDate baslangic;
    QDate bitis;
};

// The members of the list query's search key; an empty text is not sent.
struct TEFaturaAramaAnahtari {
    int LIMIT = 0;
    QString ID;
    QString UUID;
    QString SENDER;
    QString RECEIVER;
    QString DIRECTION; // "IN" or "OUT"
    std::optional<QDate> START_DATE;
    std::optional<QDate> END_DATE;
};
// A search text of 3 characters or fewer is not sent; by tax number the incoming list filters on
// the sender, the outgoing one on the receiver.
TEFaturaAramaAnahtari fnk_EFaturaAramaAnahtari(const TEFaturaListeArama& a);

// "GİDEN (SATIŞ) FATURALARI" or "GELEN (ALIŞ) FATURALARI".
QString fnk_EFaturaListeBasligi(int islemKodu);

// What the list reads of one invoice of the reply.
struct TEFaturaListeOgesi {
    QString ID;
    QString UUID;
    QString PROFILEID;
    QString INVOICE_TYPE;
    QString INVOICE_SEND_TYPE;
    QString SENDER;
    QString RECEIVER;
    QString SUPPLIER;
    QString CUSTOMER;
    QDate ISSUE_DATE;
    QString STATUS;
};

// One row of the list, texts cut to their column's width in characters.
struct TEFaturaListeSatiri {
    QString ProfilID; // 20
    QString InvoiceType; // 20
    QString FaturaTipi; // 20, the sending type
    QDate Tarih;
    QString FaturaNo; // 25
    QString Unvan; // 225: the buyer of an outgoing invoice, the seller of an incoming one
    QString VergiNo; // 15: the receiver of an outgoing invoice, the sender of an incoming one
    QString efaturaStatuText; // 30: the status's Turkish text
    QString ProgramdaKayitliMi; // "EVET" or "HAYIR"
    QString faturaUUID; // 100
    int bagliFaturaID = 0;
    QString efaturaStatu; // 50: the status with every blank removed
    int CariID = 0;
};

struct TEFaturaEslemeSonucu {
    QList<TEFaturaListeSatiri> satirlar; // the rows listed, in reply order
    QString hata; // empty, or which status write failed and why
};

// Matches the items to live headers and stores their status there, in reply order; satirEklendi
// runs after each row (the window shows it).
TEFaturaEslemeSonucu fnk_EFaturaOgeleriniEsle(const QList<TEFaturaListeOgesi>& ogeler, int islemKodu,
    const std::function<void(const TEFaturaListeSatiri&)>& satirEklendi = {});
