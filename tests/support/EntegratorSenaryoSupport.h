#pragma once
// The integrator's business as the service calls see it, on a YerelEntegrator: accounts and
// their sessions (a request with an unknown session gets a SOAP fault with the session code; a
// status query of a document it does not hold, one with the no-such-document code), the tax authority's
// registry by tax number, the credit counter, the invoices and despatch notes it holds with the
// numbers it gives them (3 letters, the year, 9 digits), scripted status answers, marks, drafts
// with their SMS approval. Replies are written by hand; requests are read with QDomDocument.
//
// The handlers run on the integrator's thread while the test's thread waits for its call; the
// state is guarded all the same, so the test may read it between calls.
#include "support/YerelEntegratorSupport.h"

#include <QDate>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QStringList>

#include <optional>

// An invoice (or despatch note) held at the integrator.
struct SenaryoBelgesi {
    QString id; // empty: the integrator numbers it
    QString uuid;
    QString yon = QStringLiteral("OUT"); // "OUT" sent, "IN" received
    QString gonderen, alici; // tax numbers (HEADER SENDER and RECEIVER)
    QString gonderenEtiket, aliciEtiket; // aliases (FROM and TO)
    QString satici, musteri; // titles (SUPPLIER and CUSTOMER)
    QString senaryo = QStringLiteral("TEMELFATURA"); // PROFILEID
    QString tip = QStringLiteral("SATIS"); // INVOICE_TYPE
    QString gonderimTipi = QStringLiteral("ELEKTRONIK"); // INVOICE_SEND_TYPE
    QDate tarih = QDate::currentDate();
    QString durum = QStringLiteral("SEND - SUCCEED");
    QString durumAciklama = QStringLiteral("Başarılı");
    QMap<QString, QByteArray> icerik; // by content type; a missing one is "<type> <ID>"
    bool okundu = false;
    bool taslak = false;
    QString yanitKodu; // the reference of a draft's approval
};

// A registry entry (GIBUSER).
struct SenaryoSicilKaydi {
    QString vkn, etiket, unvan, tur, birim, kayitZamani;
};

class EntegratorSenaryosu {
public:
    explicit EntegratorSenaryosu(YerelEntegrator& entegrator);

    void kullaniciEkle(const QString& ad, const QString& sifre); // e-invoice account
    void irsaliyeKullaniciEkle(const QString& ad, const QString& sifre);
    void oturumlariBitir(); // every session expires

    void sicilEkle(const SenaryoSicilKaydi& k);
    void kontorAyarla(int kalan);
    void smsKoduAyarla(const QString& kod);

    QString belgeEkle(SenaryoBelgesi b); // the number (given or assigned)
    QString irsaliyeEkle(SenaryoBelgesi b);
    // The next status answers for the document of that number or UUID, in turn; the last stays.
    void durumBetigi(const QString& noVeyaUuid, const QStringList& durumlar);

    std::optional<SenaryoBelgesi> belge(const QString& noVeyaUuid) const;
    std::optional<SenaryoBelgesi> irsaliye(const QString& noVeyaUuid) const;
    QList<SenaryoBelgesi> belgeler() const;
    QList<SenaryoBelgesi> irsaliyeler() const;
    QStringList eFaturaOturumlari() const; // in the order given
    QStringList eIrsaliyeOturumlari() const;

    // "ABC" + this year + 9 digits, counting on from the last number given.
    QString yeniNumara(const QString& onEk);

private:
    struct Durum;
    std::shared_ptr<Durum> m_d;
};
