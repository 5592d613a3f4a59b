/*
 * Turns the list's search choices into the integrator's query key, and links the invoices that
 * come back to the invoice headers in the database. For each invoice the texts are cut to column
 * width, a live header is looked up by number or ETTN, and the status is written to it if it
 * differs. The finished row then goes to the result and to the caller's callback, and one commit
 * closes the whole pass. The connection and the table prefix come from the program's global state,
 * so both must be set before matching. Direction code 1 means incoming; any other value is treated
 * as outgoing.
 */
#include "edonusum/EFaturaListeKurallari.h"

#include "core/ProgramState.h"
#include "edonusum/EDurumTablosu.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString bosluksuzEFaturaListe(QString s)
{
    s.remove(u' ');
    return s;
}

// The first n characters, never half of a surrogate pair.
QString kesEFaturaListe(const QString& s, qsizetype n)
{
    if (s.size() <= n)
        return s;
    // Cutting between the two halves of a surrogate pair would leave an invalid character. With n
    // = 20 and a high surrogate at index 19, only 19 units are kept.
    return s.left(s.at(n - 1).isHighSurrogate() ? n - 1 : n);
}

struct TBagliBaslik {
    int faturaId = 0;
    int cariId = 0;
};

// The live header with that number or ETTN (empty values match nothing).
std::optional<TBagliBaslik> bagliBaslik(db::Connection& c, const QString& tablo, const QString& no, const QString& ettn)
{
    // An empty value is left out of the condition instead of being bound, because comparing with
    // an empty text could link the invoice to a header whose own column is blank.
    QString kosul;
    QVariantList degerler;
    if (!no.isEmpty() && !ettn.isEmpty()) {
        kosul = u"(EVRAKNO=? OR EFATURA_ETTN=?)"_s;
        degerler = { no, ettn };
    } else if (!no.isEmpty()) {
        kosul = u"EVRAKNO=?"_s;
        degerler = { no };
    } else if (!ettn.isEmpty()) {
        kosul = u"EFATURA_ETTN=?"_s;
        degerler = { ettn };
    } else {
        return std::nullopt;
    }
    // Only the first row is read, so the sort decides which header wins when several match. The
    // table name is joined into the text because a parameter cannot stand for it.
    auto st = c.query(u"SELECT FATURAID, CARIID FROM "_s + tablo + u" WHERE "_s + kosul
            + u" AND SILINDI=False ORDER BY FATURAID"_s,
        degerler);
    if (!st->next())
        return std::nullopt;
    return TBagliBaslik { st->value(0).toInt(), st->value(1).toInt() };
}

} // namespace

TEFaturaAramaAnahtari fnk_EFaturaAramaAnahtari(const TEFaturaListeArama& a)
{
    TEFaturaAramaAnahtari k;
    k.LIMIT = a.sonucSayisi;
    k.DIRECTION = a.islemKodu == 1 ? u"IN"_s : u"OUT"_s;
    // A short text does not stop the query: "ABC" is dropped and the list is filtered by
    // direction, limit and dates alone, while "ABCD" is sent.
    if (a.aramaMetni.size() > 3) {
        if (a.aramaAlani == u"FATURANO"_s)
            k.ID = a.aramaMetni;
        else if (a.aramaAlani == u"ETTNNO"_s)
            k.UUID = a.aramaMetni;
        else if (a.aramaAlani == u"VERGINO"_s)
            (a.islemKodu == 1 ? k.SENDER : k.RECEIVER) = a.aramaMetni;
    }
    // Left unset when the date box is not ticked, so no range goes into the key.
    if (a.tarihSecili) {
        k.START_DATE = a.baslangic;
        k.END_DATE = a.bitis;
    }
    return k;
}

QString fnk_EFaturaListeBasligi(int islemKodu)
{
    return islemKodu == 1 ? u"GELEN (ALIŞ) FATURALARI"_s : u"GİDEN (SATIŞ) FATURALARI"_s;
}

TEFaturaEslemeSonucu fnk_EFaturaOgeleriniEsle(const QList<TEFaturaListeOgesi>& ogeler, int islemKodu,
    const std::function<void(const TEFaturaListeSatiri&)>& satirEklendi)
{
    TEFaturaEslemeSonucu sonuc;
    if (ogeler.isEmpty())
        return sonuc;
    db::Connection& c = *DBConnInfo.AdoConn;
    const QString tablo = AktifTabloOnEki + u"FATURABASLIK"_s;
    // A header that already holds the status is not written again: listing the same invoices
    // twice rewrites nothing.
    const QString guncelle = u"UPDATE "_s + tablo
        + u" SET EFATURA_DURUMKODUTXT=? WHERE FATURAID=? AND (EFATURA_DURUMKODUTXT IS NULL OR EFATURA_DURUMKODUTXT<>?)"_s;
    const bool gelen = islemKodu == 1;
    // Whatever ends the loop other than a database error (the caller's row callback, say) rolls
    // the writes back.
    db::Transaction islem(c);
    for (const TEFaturaListeOgesi& o : ogeler) {
        TEFaturaListeSatiri s;
        // The cut lengths equal the field sizes that TfrmEFaturaList gives its in-memory table;
        // change both together.
        s.ProfilID = kesEFaturaListe(o.PROFILEID, 20);
        s.InvoiceType = kesEFaturaListe(o.INVOICE_TYPE, 20);
        s.FaturaTipi = kesEFaturaListe(o.INVOICE_SEND_TYPE, 20);
        s.Tarih = o.ISSUE_DATE;
        s.FaturaNo = kesEFaturaListe(o.ID, 25);
        s.Unvan = kesEFaturaListe(gelen ? o.SUPPLIER : o.CUSTOMER, 225);
        s.VergiNo = kesEFaturaListe(gelen ? o.SENDER : o.RECEIVER, 15);
        s.faturaUUID = kesEFaturaListe(o.UUID, 100);
        // Spaces go before the text look-up and before storing, so "A - B" is looked up and saved
        // as "A-B".
        s.efaturaStatu = kesEFaturaListe(bosluksuzEFaturaListe(o.STATUS), 50);
        s.efaturaStatuText = kesEFaturaListe(fnk_EDurumMetni(s.efaturaStatu).dt_Aciklama, 30);
        s.ProgramdaKayitliMi = u"HAYIR"_s;
        try {
            // The look-up uses the uncut number and ETTN, since a shortened value could miss its
            // header or hit another one.
            if (const auto b = bagliBaslik(c, tablo, o.ID, o.UUID)) {
                s.bagliFaturaID = b->faturaId;
                s.CariID = b->cariId;
                s.ProgramdaKayitliMi = u"EVET"_s;
                // The status is bound twice, as the new value and for the comparison. The
                // statement tests NULL separately because <> is never true for NULL.
                c.exec(guncelle, { s.efaturaStatu, s.bagliFaturaID, s.efaturaStatu });
            }
        } catch (const db::DbError& e) {
            sonuc.hata = u"Fatura No "_s + o.ID + u" (ETTN "_s + o.UUID + u") durumu kaydedilemedi:\r"_s
                + e.message();
            // The failing invoice is not listed. If the third of five fails, rows one and two stay
            // listed and are committed, and the last two are not looked at.
            break;
        }
        sonuc.satirlar << s;
        if (satirEklendi)
            satirEklendi(s);
    }
    // What was written before a failed statement stays; the statement itself wrote nothing.
    try {
        // Reached after the break as well. A commit error is reported only if no earlier error is
        // held, so the first cause is the one shown.
        islem.commit();
    } catch (const db::DbError& e) {
        if (sonuc.hata.isEmpty())
            sonuc.hata = e.message();
    }
    return sonuc;
}
