/*
 * Plays the integrator's e-invoice and e-despatch services for tests, answering SOAP requests from
 * state held in memory. The constructor registers one handler per operation on a YerelEntegrator;
 * the public methods prepare the same state or read it back, and one mutex guards both sides. An
 * account has to be added before Login can succeed, and every other operation checks the session
 * that Login handed out. Sent and loaded documents join the lists that the status and search
 * operations read, and a scripted list of states can move a document on with each status query.
 */
#include "support/EntegratorSenaryoSupport.h"

#include "edonusum/EDonusumCagri.h"

#include <QMutexLocker>

#include <limits>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// Looks at direct children only. A missing element and an empty one both give an empty string.
QString senaryoMetni(const QDomElement& e, const QString& ad)
{
    return e.firstChildElement(ad).text();
}

QString senaryoOturumu(const QDomElement& istek)
{
    return istek.firstChildElement(u"REQUEST_HEADER"_s).firstChildElement(u"SESSION_ID"_s).text();
}

[[noreturn]] void senaryoArizasi(const QString& mesaj)
{
    throw std::runtime_error(mesaj.toStdString());
}

// Escapes <, >, & and the double quote, so the result fits both element text and the double-quoted
// attributes built below.
QString senaryoKacis(const QString& s)
{
    return s.toHtmlEscaped();
}

QString senaryoEleman(const QString& ad, const QString& deger)
{
    // Both values are filled in by one arg call, so a "%1" inside the text is not taken for a
    // place marker. The element name is not escaped.
    return u"<%1>%2</%1>"_s.arg(ad, senaryoKacis(deger));
}

// The success block, echoing the request's CLIENT_TXN_ID. The number is inserted first and the
// caller's text last, so that a percent sign in the text is left alone.
QString senaryoDonus(const QDomElement& istek, int islemNo)
{
    return u"<REQUEST_RETURN><INTL_TXN_ID>%1</INTL_TXN_ID><CLIENT_TXN_ID>%2</CLIENT_TXN_ID>"
           "<RETURN_CODE>0</RETURN_CODE></REQUEST_RETURN>"_s.arg(islemNo)
               .arg(senaryoKacis(
                   istek.firstChildElement(u"REQUEST_HEADER"_s).firstChildElement(u"CLIENT_TXN_ID"_s).text()));
}

// An empty key matches nothing; otherwise a request without an ID attribute would hit the first
// document whose id or uuid is empty.
bool senaryoEslesir(const SenaryoBelgesi& b, const QString& noVeyaUuid)
{
    return !noVeyaUuid.isEmpty() && (b.id == noVeyaUuid || b.uuid == noVeyaUuid);
}

} // namespace

// The methods in here take no lock themselves: the handler wrapper or the public method calling
// them already holds `kilit`, and locking this non-recursive mutex again would deadlock.
struct EntegratorSenaryosu::Durum {
    QMutex kilit;
    QString ns;
    QMap<QString, QString> kullanicilar, irsaliyeKullanicilari;
    // Kept apart per service, so a session opened at one login does not pass the other list's
    // check.
    QStringList oturumlar, irsaliyeOturumlari;
    QList<SenaryoSicilKaydi> sicil;
    // Only kontorAyarla changes this; sending a document does not lower it.
    int kontor = 0;
    QString smsKodu = u"123456"_s;
    QList<SenaryoBelgesi> belgeler, irsaliyeler;
    // Keyed by document number or UUID; an entry may be there before its document is.
    QMap<QString, QStringList> betikler;
    // One counter for all prefixes, so numbers stay distinct but have gaps within a prefix.
    int sayac = 0;
    // Raised before use, so the first transaction is 1001.
    int islemNo = 1000;

    // Prefix, current year and nine padded digits: the first number with "ABC" in 2026 is
    // ABC2026000000001, 16 characters. An "IRS" number taken next ends in 2.
    QString numara(const QString& onEk)
    {
        return onEk + QString::number(QDate::currentDate().year()) + u"%1"_s.arg(++sayac, 9, 10, QChar(u'0'));
    }
    // The content is inserted as it is, so callers must pass finished, escaped XML.
    QString yanit(const QString& islem, const QString& icerik) const
    {
        return u"<ns:%1Response xmlns:ns=\"%2\">%3</ns:%1Response>"_s.arg(islem, ns, icerik);
    }
    // Raises a coded fault, unlike senaryoArizasi, so the client can tell a lost session from
    // other errors. A request without a SESSION_ID ends here too.
    void faturaOturumu(const QDomElement& istek) const
    {
        if (!oturumlar.contains(senaryoOturumu(istek)))
            throw YerelEntegrator::KodluAriza(u"Oturum geçersiz: "_s + senaryoOturumu(istek), kEntegratorOturumKodu);
    }
    void irsaliyeOturumu(const QDomElement& istek) const
    {
        if (!irsaliyeOturumlari.contains(senaryoOturumu(istek)))
            throw YerelEntegrator::KodluAriza(u"Oturum geçersiz: "_s + senaryoOturumu(istek), kEntegratorOturumKodu);
    }
    // Returns the first match in stored order; either key may match the id or the uuid. The
    // pointer goes into the list, so it holds only until the list is changed and while the lock is
    // held.
    SenaryoBelgesi* bul(QList<SenaryoBelgesi>& liste, const QString& no, const QString& uuid)
    {
        for (SenaryoBelgesi& b : liste)
            if (senaryoEslesir(b, no) || senaryoEslesir(b, uuid))
                return &b;
        return nullptr;
    }
    // Each query uses up one scripted state, and the last one stays. With the script {A, B} the
    // first query gives A and every later one B. Without a script the document keeps its state. If
    // both its number and its UUID have scripts, both advance and the UUID's state wins. The
    // result is stored in the document, so invoice headers show it as well.
    QString durumu(SenaryoBelgesi& b)
    {
        for (const QString& k : { b.id, b.uuid }) {
            QStringList& betik = betikler[k];
            if (!betik.isEmpty())
                b.durum = betik.size() > 1 ? betik.takeFirst() : betik.first();
        }
        return b.durum;
    }
    // The caller chooses which service's accounts and session list are used. A new login adds a
    // session and leaves earlier ones open. The first login on fresh state returns OTURUM-1001.
    QString girisYanitla(const QDomElement& istek, const QMap<QString, QString>& hesaplar, QStringList& acik)
    {
        const QString ad = senaryoMetni(istek, u"USER_NAME"_s);
        if (!hesaplar.contains(ad) || hesaplar.value(ad) != senaryoMetni(istek, u"PASSWORD"_s))
            senaryoArizasi(u"Kullanıcı adı veya şifre hatalı"_s);
        acik << u"OTURUM-%1"_s.arg(++islemNo);
        return yanit(u"Login"_s, senaryoDonus(istek, islemNo) + senaryoEleman(u"SESSION_ID"_s, acik.last()));
    }
    // Gives one USER element for each record with the number, so several aliases come back
    // together. An unknown number gives an empty response, not a fault.
    QString sicilYanitla(const QDomElement& istek)
    {
        const QString vkn = senaryoMetni(istek.firstChildElement(u"USER"_s), u"IDENTIFIER"_s);
        QString ogeler;
        for (const SenaryoSicilKaydi& k : sicil)
            if (k.vkn == vkn)
                ogeler += u"<USER>"_s + senaryoEleman(u"IDENTIFIER"_s, k.vkn) + senaryoEleman(u"ALIAS"_s, k.etiket)
                    + senaryoEleman(u"TITLE"_s, k.unvan) + senaryoEleman(u"TYPE"_s, k.tur)
                    + senaryoEleman(u"REGISTER_TIME"_s, k.kayitZamani) + senaryoEleman(u"UNIT"_s, k.birim)
                    + senaryoEleman(u"ALIAS_CREATION_TIME"_s, k.kayitZamani) + u"</USER>"_s;
        return yanit(u"CheckUser"_s, ogeler);
    }
    // A sent or loaded invoice (despatch note) from the request's parties and its first document.
    SenaryoBelgesi yeniBelge(const QDomElement& istek, const QString& ogeAdi, bool numarala, const QString& onEk)
    {
        const QDomElement f = istek.firstChildElement(ogeAdi);
        const QDomElement h = f.firstChildElement(u"HEADER"_s);
        SenaryoBelgesi b;
        // With `numarala` the service's number replaces the ID in the request. The number is drawn
        // before the parties are checked, so a request refused below has used one up.
        b.id = numarala ? numara(onEk) : f.attribute(u"ID"_s);
        b.uuid = f.attribute(u"UUID"_s);
        b.gonderen = istek.firstChildElement(u"SENDER"_s).attribute(u"vkn"_s);
        b.gonderenEtiket = istek.firstChildElement(u"SENDER"_s).attribute(u"alias"_s);
        b.alici = istek.firstChildElement(u"RECEIVER"_s).attribute(u"vkn"_s);
        b.aliciEtiket = istek.firstChildElement(u"RECEIVER"_s).attribute(u"alias"_s);
        // The tax numbers stand both in the envelope and in the document's header and have to
        // agree; the aliases are not compared.
        if (b.gonderen != senaryoMetni(h, u"SENDER"_s) || b.alici != senaryoMetni(h, u"RECEIVER"_s))
            senaryoArizasi(u"Zarf ve belge başlığındaki taraflar farklı"_s);
        // Stored decoded under "XML", so GetInvoice asking for that type returns the bytes that
        // were sent.
        b.icerik[u"XML"_s] = QByteArray::fromBase64(senaryoMetni(f, u"CONTENT"_s).toLatin1());
        return b;
    }
    // Raises the transaction number for every element. The header and content must be finished
    // XML; they go in with the last arg call, so percent signs in them are not replaced.
    QString belgeOgesi(const QString& ad, const SenaryoBelgesi& b, const QString& baslik, const QString& icerik)
    {
        return u"<%1 TRXID=\"%2\" UUID=\"%3\" ID=\"%4\">%5%6</%1>"_s.arg(ad).arg(++islemNo).arg(
            senaryoKacis(b.uuid), senaryoKacis(b.id), baslik, icerik);
    }
    // RESPONSE_CODE appears only when there is one; for a draft under approval it carries the
    // reference the client must send back.
    QString faturaBasligi(const SenaryoBelgesi& b) const
    {
        return u"<HEADER>"_s + senaryoEleman(u"INVOICE_TYPE"_s, b.tip)
            + senaryoEleman(u"INVOICE_SEND_TYPE"_s, b.gonderimTipi) + senaryoEleman(u"SENDER"_s, b.gonderen)
            + senaryoEleman(u"RECEIVER"_s, b.alici) + senaryoEleman(u"SUPPLIER"_s, b.satici)
            + senaryoEleman(u"CUSTOMER"_s, b.musteri) + senaryoEleman(u"ISSUE_DATE"_s, b.tarih.toString(Qt::ISODate))
            + senaryoEleman(u"FROM"_s, b.gonderenEtiket) + senaryoEleman(u"TO"_s, b.aliciEtiket)
            + senaryoEleman(u"PROFILEID"_s, b.senaryo) + senaryoEleman(u"STATUS"_s, b.durum)
            + senaryoEleman(u"STATUS_DESCRIPTION"_s, b.durumAciklama)
            + (b.yanitKodu.isEmpty() ? QString() : senaryoEleman(u"RESPONSE_CODE"_s, b.yanitKodu))
            + u"<INTERNETSALES>false</INTERNETSALES><EARCHIVE>false</EARCHIVE></HEADER>"_s;
    }

    // GetInvoice: the search key's filters in the order held, up to LIMIT; unread ones only unless
    // READ_INCLUDED; the content of the asked type, and a fetched content marks it read.
    QString faturaGetir(const QDomElement& istek)
    {
        const QDomElement k = istek.firstChildElement(u"INVOICE_SEARCH_KEY"_s);
        const QString limitMetni = senaryoMetni(k, u"LIMIT"_s);
        // No LIMIT means no cap; a LIMIT of 0 or one that is not a number returns nothing.
        const int limit = limitMetni.isEmpty() ? std::numeric_limits<int>::max() : limitMetni.toInt();
        // A missing date parses as invalid and leaves that end of the range open. Both ends are
        // inclusive.
        const QDate bas = QDate::fromString(senaryoMetni(k, u"START_DATE"_s), Qt::ISODate);
        const QDate son = QDate::fromString(senaryoMetni(k, u"END_DATE"_s), Qt::ISODate);
        const bool okunanlar = senaryoMetni(k, u"READ_INCLUDED"_s) == u"true"_s;
        const bool icerikli = senaryoMetni(istek, u"HEADER_ONLY"_s) != u"Y"_s;
        const QString tur = senaryoMetni(istek, u"INVOICE_CONTENT_TYPE"_s);
        // A filter applies only if its element is present; a present but empty element asks for an
        // empty field.
        const std::pair<QString, QString SenaryoBelgesi::*> suzgecler[] = { { u"ID"_s, &SenaryoBelgesi::id },
            { u"UUID"_s, &SenaryoBelgesi::uuid }, { u"SENDER"_s, &SenaryoBelgesi::gonderen },
            { u"RECEIVER"_s, &SenaryoBelgesi::alici }, { u"DIRECTION"_s, &SenaryoBelgesi::yon } };
        QString ogeler;
        int adet = 0;
        for (SenaryoBelgesi& b : belgeler) {
            if (adet >= limit)
                break;
            // Drafts are left out even when read documents are asked for.
            bool uyar = (okunanlar || !b.okundu) && !b.taslak && (!bas.isValid() || b.tarih >= bas)
                && (!son.isValid() || b.tarih <= son);
            for (const auto& [ad, alan] : suzgecler)
                if (!k.firstChildElement(ad).isNull() && b.*alan != senaryoMetni(k, ad))
                    uyar = false;
            if (!uyar)
                continue;
            // Only matching documents count towards the limit, and those returned with content
            // become read. So with 5 unread invoices and LIMIT 2, repeated calls return 2, 2 and 1
            // when READ_INCLUDED is not set.
            ++adet;
            QString icerik;
            if (icerikli) {
                // When no content is stored for the type, the bytes are the type and the number as
                // text, for example "PDF ABC2026000000001".
                const QByteArray bayt = b.icerik.contains(tur) ? b.icerik.value(tur) : (tur + u' ' + b.id).toUtf8();
                icerik = u"<CONTENT>"_s + QString::fromLatin1(bayt.toBase64()) + u"</CONTENT>"_s;
                b.okundu = true;
            }
            ogeler += belgeOgesi(u"INVOICE"_s, b, faturaBasligi(b), icerik);
        }
        return yanit(u"GetInvoice"_s, ogeler);
    }
};

EntegratorSenaryosu::EntegratorSenaryosu(YerelEntegrator& e)
    : m_d(std::make_shared<Durum>())
{
    m_d->ns = e.servisNamespace();
    // The handlers stay registered on the service, so they hold the state weakly; once it is gone
    // a request gets a fault instead of touching freed memory.
    const std::weak_ptr<Durum> zayif = m_d;
    // Each handler runs under the state's lock; one that raises answers with a SOAP fault.
    const auto kaydet
        = [&e, zayif](const QString& yol, const QString& islem, std::function<QString(Durum&, const QDomElement&)> f) {
              e.isleyici(yol, islem, [zayif, f = std::move(f)](const QDomElement& istek) {
                  const std::shared_ptr<Durum> d = zayif.lock();
                  if (!d)
                      senaryoArizasi(u"Senaryo yok"_s);
                  // Declared after `d`, so the mutex is released before this call's reference to
                  // the state is dropped.
                  QMutexLocker l(&d->kilit);
                  return YerelEntegrator::Yanit(f(*d, istek));
              });
          };
    const QString fatura = u"/efatura"_s, irsaliye = u"/eirsaliye"_s;

    kaydet(fatura, u"Login"_s,
        [](Durum& d, const QDomElement& i) { return d.girisYanitla(i, d.kullanicilar, d.oturumlar); });
    kaydet(fatura, u"CheckUser"_s, [](Durum& d, const QDomElement& i) {
        d.faturaOturumu(i);
        return d.sicilYanitla(i);
    });
    kaydet(fatura, u"CheckCounter"_s, [](Durum& d, const QDomElement& i) {
        d.faturaOturumu(i);
        return d.yanit(u"CheckCounter"_s, senaryoEleman(u"COUNTER_LEFT"_s, QString::number(d.kontor)));
    });
    kaydet(fatura, u"GetInvoiceStatus"_s, [](Durum& d, const QDomElement& i) {
        d.faturaOturumu(i);
        const QDomElement f = i.firstChildElement(u"INVOICE"_s);
        SenaryoBelgesi* b = d.bul(d.belgeler, f.attribute(u"ID"_s), f.attribute(u"UUID"_s));
        // The code marks "no such document", so the client can tell it from a general error.
        if (!b)
            throw YerelEntegrator::KodluAriza(u"Fatura bulunamadı"_s, kEntegratorBelgeYokKodu);
        // Asking is what moves the script on, so a test's number of queries decides the state it
        // sees.
        const QString durum = d.durumu(*b);
        return d.yanit(u"GetInvoiceStatus"_s,
            u"<INVOICE_STATUS TRXID=\"%1\" UUID=\"%2\" ID=\"%3\">"_s.arg(++d.islemNo)
                    .arg(senaryoKacis(b->uuid), senaryoKacis(b->id))
                + senaryoEleman(u"STATUS"_s, durum) + senaryoEleman(u"STATUS_DESCRIPTION"_s, b->durumAciklama)
                + u"</INVOICE_STATUS>"_s);
    });
    kaydet(fatura, u"GetInvoice"_s, [](Durum& d, const QDomElement& i) {
        d.faturaOturumu(i);
        return d.faturaGetir(i);
    });
    kaydet(fatura, u"MarkInvoice"_s, [](Durum& d, const QDomElement& i) {
        d.faturaOturumu(i);
        const QDomElement m = i.firstChildElement(u"MARK"_s);
        const QDomElement f = m.firstChildElement(u"INVOICE"_s);
        SenaryoBelgesi* b = d.bul(d.belgeler, f.attribute(u"ID"_s), f.attribute(u"UUID"_s));
        if (!b)
            senaryoArizasi(u"İşaretlenecek fatura bulunamadı"_s);
        // Any value other than READ makes the invoice unread again, and a default GetInvoice then
        // returns it.
        b->okundu = m.attribute(u"value"_s) == u"READ"_s;
        return d.yanit(u"MarkInvoice"_s, senaryoDonus(i, ++d.islemNo));
    });
    kaydet(fatura, u"SendInvoice"_s, [](Durum& d, const QDomElement& i) {
        d.faturaOturumu(i);
        const QDomElement f = i.firstChildElement(u"INVOICE"_s);
        if (f.isNull())
            senaryoArizasi(u"Gönderilecek fatura yok"_s);
        // A draft's approval: the UUID of a stored draft with an empty number, nothing else.
        if (f.hasAttribute(u"ID"_s) && f.attribute(u"ID"_s).isEmpty() && f.firstChildElement(u"CONTENT"_s).isNull()) {
            SenaryoBelgesi* b = d.bul(d.belgeler, {}, f.attribute(u"UUID"_s));
            if (!b || !b->taslak)
                senaryoArizasi(u"Onaylanacak taslak bulunamadı"_s);
            // Step one of the approval: the reference is kept on the draft and returned in its
            // header. Approving again replaces it, so the earlier reference stops working.
            b->yanitKodu = u"ONAY-%1"_s.arg(++d.islemNo);
            return d.yanit(
                u"SendInvoice"_s, senaryoDonus(i, d.islemNo) + d.belgeOgesi(u"INVOICE"_s, *b, d.faturaBasligi(*b), {}));
        }
        // A direct send always gets a number from the service, whatever ID the request carries.
        SenaryoBelgesi b = d.yeniBelge(i, u"INVOICE"_s, true, u"ABC"_s);
        b.durum = u"PACKAGE - PROCESSING"_s;
        d.belgeler << b;
        return d.yanit(u"SendInvoice"_s, senaryoDonus(i, ++d.islemNo) + d.belgeOgesi(u"INVOICE"_s, b, {}, {}));
    });
    kaydet(fatura, u"LoadInvoice"_s, [](Durum& d, const QDomElement& i) {
        d.faturaOturumu(i);
        // The request's own ID is kept unless the service is asked to generate one.
        SenaryoBelgesi b
            = d.yeniBelge(i, u"INVOICE"_s, senaryoMetni(i, u"GENERATEINVOICEIDONLOAD"_s) == u"true"_s, u"ABC"_s);
        // Keeps the invoice out of GetInvoice and makes it eligible for the approval step.
        b.taslak = true;
        b.durum = u"LOAD - SUCCEED"_s;
        d.belgeler << b;
        return d.yanit(u"LoadInvoice"_s, senaryoDonus(i, ++d.islemNo) + d.belgeOgesi(u"INVOICE"_s, b, {}, {}));
    });
    kaydet(fatura, u"SendInvoiceResponseWithServerSign"_s, [](Durum& d, const QDomElement& i) {
        d.faturaOturumu(i);
        SenaryoBelgesi* b = d.bul(d.belgeler, {}, i.firstChildElement(u"INVOICE"_s).attribute(u"UUID"_s));
        // Step two of the approval: STATUS must repeat the reference from step one and DESCRIPTION
        // must hold the SMS code. A wrong code changes nothing, so the client can try again with
        // the same reference.
        if (!b || b->yanitKodu.isEmpty() || b->yanitKodu != senaryoMetni(i, u"STATUS"_s))
            senaryoArizasi(u"Onay referansı geçersiz"_s);
        if (senaryoMetni(i, u"DESCRIPTION"_s) != d.smsKodu)
            senaryoArizasi(u"SMS doğrulama kodu hatalı"_s);
        // From here on the invoice is an ordinary sent one, and GetInvoice can return it.
        b->taslak = false;
        b->durum = u"SEND - PROCESSING"_s;
        return d.yanit(u"SendInvoiceResponseWithServerSign"_s, senaryoDonus(i, ++d.islemNo));
    });

    kaydet(irsaliye, u"Login"_s, [](Durum& d, const QDomElement& i) {
        return d.girisYanitla(i, d.irsaliyeKullanicilari, d.irsaliyeOturumlari);
    });
    kaydet(irsaliye, u"CheckUser"_s, [](Durum& d, const QDomElement& i) {
        d.irsaliyeOturumu(i);
        return d.sicilYanitla(i);
    });
    kaydet(irsaliye, u"SendDespatch"_s, [](Durum& d, const QDomElement& i) {
        d.irsaliyeOturumu(i);
        SenaryoBelgesi b = d.yeniBelge(i, u"DESPATCH"_s, true, u"IRS"_s);
        b.durum = u"PACKAGE - PROCESSING"_s;
        // Despatch notes have their own list, so the invoice operations never find them.
        d.irsaliyeler << b;
        return d.yanit(u"SendDespatch"_s, senaryoDonus(i, ++d.islemNo) + d.belgeOgesi(u"DESPATCH"_s, b, {}, {}));
    });
    // Asked with the e-invoice session: the despatch entry form has no e-despatch login.
    kaydet(irsaliye, u"GetDespatchStatus"_s, [](Durum& d, const QDomElement& i) {
        d.faturaOturumu(i);
        const QDomElement f = i.firstChildElement(u"DESPATCH"_s);
        SenaryoBelgesi* b = d.bul(d.irsaliyeler, f.attribute(u"ID"_s), f.attribute(u"UUID"_s));
        if (!b)
            throw YerelEntegrator::KodluAriza(u"İrsaliye bulunamadı"_s, kEntegratorBelgeYokKodu);
        const QString durum = d.durumu(*b);
        return d.yanit(u"GetDespatchStatus"_s,
            u"<DESPATCH_STATUS TRXID=\"%1\" UUID=\"%2\" ID=\"%3\">"_s.arg(++d.islemNo)
                    .arg(senaryoKacis(b->uuid), senaryoKacis(b->id))
                + senaryoEleman(u"STATUS"_s, durum) + senaryoEleman(u"STATUS_DESCRIPTION"_s, b->durumAciklama)
                + u"</DESPATCH_STATUS>"_s);
    });
}

// Adding a name again replaces its password; sessions already open are not affected.
void EntegratorSenaryosu::kullaniciEkle(const QString& ad, const QString& sifre)
{
    QMutexLocker l(&m_d->kilit);
    m_d->kullanicilar[ad] = sifre;
}

void EntegratorSenaryosu::irsaliyeKullaniciEkle(const QString& ad, const QString& sifre)
{
    QMutexLocker l(&m_d->kilit);
    m_d->irsaliyeKullanicilari[ad] = sifre;
}

// Makes the next call with an old session fail with the session code. The accounts stay, so the
// client can log in again.
void EntegratorSenaryosu::oturumlariBitir()
{
    QMutexLocker l(&m_d->kilit);
    m_d->oturumlar.clear();
    m_d->irsaliyeOturumlari.clear();
}

void EntegratorSenaryosu::sicilEkle(const SenaryoSicilKaydi& k)
{
    QMutexLocker l(&m_d->kilit);
    m_d->sicil << k;
}

void EntegratorSenaryosu::kontorAyarla(int kalan)
{
    QMutexLocker l(&m_d->kilit);
    m_d->kontor = kalan;
}

void EntegratorSenaryosu::smsKoduAyarla(const QString& kod)
{
    QMutexLocker l(&m_d->kilit);
    m_d->smsKodu = kod;
}

// Keeps a given number and draws one only when it is empty. Numbers are not checked for
// duplicates; lookups find the document added first.
QString EntegratorSenaryosu::belgeEkle(SenaryoBelgesi b)
{
    QMutexLocker l(&m_d->kilit);
    if (b.id.isEmpty())
        b.id = m_d->numara(u"ABC"_s);
    m_d->belgeler << b;
    return b.id;
}

QString EntegratorSenaryosu::irsaliyeEkle(SenaryoBelgesi b)
{
    QMutexLocker l(&m_d->kilit);
    if (b.id.isEmpty())
        b.id = m_d->numara(u"IRS"_s);
    m_d->irsaliyeler << b;
    return b.id;
}

// Replaces an earlier script for the same key. The document need not exist yet, so a UUID the test
// knows can be scripted before the send. An empty list ends the script and leaves the last state
// in place.
void EntegratorSenaryosu::durumBetigi(const QString& noVeyaUuid, const QStringList& durumlar)
{
    QMutexLocker l(&m_d->kilit);
    m_d->betikler[noVeyaUuid] = durumlar;
}

// Returns a copy made under the lock, so the caller can keep it while later requests change the
// stored document. Reading does not advance a script.
std::optional<SenaryoBelgesi> EntegratorSenaryosu::belge(const QString& noVeyaUuid) const
{
    QMutexLocker l(&m_d->kilit);
    if (const SenaryoBelgesi* b = m_d->bul(m_d->belgeler, noVeyaUuid, noVeyaUuid))
        return *b;
    return std::nullopt;
}

std::optional<SenaryoBelgesi> EntegratorSenaryosu::irsaliye(const QString& noVeyaUuid) const
{
    QMutexLocker l(&m_d->kilit);
    if (const SenaryoBelgesi* b = m_d->bul(m_d->irsaliyeler, noVeyaUuid, noVeyaUuid))
        return *b;
    return std::nullopt;
}

// The list copied out here no longer follows later requests; call again to see them. Drafts are
// included.
QList<SenaryoBelgesi> EntegratorSenaryosu::belgeler() const
{
    QMutexLocker l(&m_d->kilit);
    return m_d->belgeler;
}

QList<SenaryoBelgesi> EntegratorSenaryosu::irsaliyeler() const
{
    QMutexLocker l(&m_d->kilit);
    return m_d->irsaliyeler;
}

// In login order, without those ended by oturumlariBitir.
QStringList EntegratorSenaryosu::eFaturaOturumlari() const
{
    QMutexLocker l(&m_d->kilit);
    return m_d->oturumlar;
}

QStringList EntegratorSenaryosu::eIrsaliyeOturumlari() const
{
    QMutexLocker l(&m_d->kilit);
    return m_d->irsaliyeOturumlari;
}

// Uses up a number from the shared counter, so documents numbered later do not receive it again.
QString EntegratorSenaryosu::yeniNumara(const QString& onEk)
{
    QMutexLocker l(&m_d->kilit);
    return m_d->numara(onEk);
}
