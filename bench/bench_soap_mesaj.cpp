// The SOAP message layer against hand-written Qt XML code doing the same work in the same run:
// (a) building and writing a SendInvoice request with a 2 MB content, against QXmlStreamWriter
// code that writes the identical envelope; (b) reading a GetInvoice reply of 1,000 invoices (ID,
// UUID and the header members the e-invoice list shows), against QXmlStreamReader code that reads
// the same into plain structs. The best iteration of each side decides the ratio.
#include "bench/BenchSupport.h"
#include "edonusum/soap/EFaturaMesajlari.h"
#include "edonusum/soap/SoapXml.h"

#include <QTimeZone>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The URIs are made up. Both writers must get the same set or their envelopes differ; elleOku
// matches local names only, so the values do not affect its reading.
TSoapIsimAlanlari benchIsimAlanlari()
{
    TSoapIsimAlanlari ns;
    ns.servis = u"urn:bench:servis"_s;
    ns.ortakSema = u"urn:bench:ortak"_s;
    ns.gibEFatura = u"urn:bench:gib"_s;
    return ns;
}

// ---- (a) writing

struct GonderimVerisi {
    // Raw bytes, not yet base64: elleGonderim encodes them itself, so the encoding is part of the
    // timed work. 2,097,152 bytes become about 2.8 million characters.
    QByteArray icerik;
    QString oturum = u"4F0C2A9B-0000-4000-8000-00000000ABCD"_s;
    QString islemNo = u"9E1D6C3A-1111-4222-8333-444455556666"_s;
    // The fixed offset of 10,800 seconds keeps the text independent of the machine's time zone:
    // Qt::ISODate writes 2024-05-01T10:15:30+03:00.
    QDateTime an = QDateTime(QDate(2024, 5, 1), QTime(10, 15, 30), QTimeZone(3 * 3600));
    QString vkn = u"1234567890"_s, gonderen = u"urn:mail:defaultgb@firma.com.tr"_s;
    QString alici = u"11111111111"_s, aliciEtiket = u"urn:mail:defaultpk@alici.com.tr"_s;
    QString ettn = u"7A1E2C44-5B6D-4E8F-9A0B-1C2D3E4F5A6B"_s, no = u"ABC2024000000123"_s;
};

// Fills the request tree by member name and hands it to the layer's writer. The calls do not
// follow the envelope's order: APPLICATION_NAME is set before ACTION_DATE but has to come out
// after REASON. INTERNETSALES and EARCHIVE are not set here, yet they must appear as "false" for
// the bytes to equal those of elleGonderim.
QByteArray bizimGonderim(const GonderimVerisi& v, const TSoapIsimAlanlari& ns)
{
    const TSoapIslem& islem = *efatura::fnk_EFaturaServisi().islem(u"SendInvoice");
    TSoapNesne istek(*islem.istekTipi);
    TSoapNesne& b = istek.nesne("REQUEST_HEADER"_L1);
    b.ata("SESSION_ID"_L1, v.oturum);
    b.ata("CLIENT_TXN_ID"_L1, v.islemNo);
    b.ata("APPLICATION_NAME"_L1, u"Kordavin Zelvo"_s);
    b.ata("CHANNEL_NAME"_L1, u"Firma"_s);
    b.ata("HOSTNAME"_L1, u"firma.com.tr"_s);
    b.ata("ACTION_DATE"_L1, v.an);
    b.ata("REASON"_L1, u"TEST"_s);
    b.ata("COMPRESSED"_L1, u"N"_s);
    TSoapNesne& g = istek.nesne("SENDER"_L1);
    g.ata("vkn"_L1, v.vkn);
    g.ata("alias"_L1, v.gonderen);
    TSoapNesne& a = istek.nesne("RECEIVER"_L1);
    a.ata("vkn"_L1, v.alici);
    a.ata("alias"_L1, v.aliciEtiket);
    // INVOICE may repeat, so it is appended with ekle, while the single members are reached with
    // nesne.
    TSoapNesne& f = istek.ekle("INVOICE"_L1);
    f.ata("TRXID"_L1, 0);
    f.ata("UUID"_L1, v.ettn);
    f.ata("ID"_L1, v.no);
    TSoapNesne& h = f.nesne("HEADER"_L1);
    h.ata("SENDER"_L1, v.vkn);
    h.ata("RECEIVER"_L1, v.alici);
    h.ata("FROM"_L1, v.gonderen);
    h.ata("TO"_L1, v.aliciEtiket);
    f.nesne("CONTENT"_L1).ata("deger"_L1, v.icerik);
    return fnk_SoapIstekYaz(islem, istek, ns);
}

// Writes the elements strictly in document order, without auto-formatting, since one extra space
// or line break would fail the byte comparison in BM_SendInvoiceWrite. A member added to
// bizimGonderim needs its counterpart here, at the position where the layer writes it.
QByteArray elleGonderim(const GonderimVerisi& v, const TSoapIsimAlanlari& ns)
{
    const QString zarf = u"http://schemas.xmlsoap.org/soap/envelope/"_s;
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    // No start tag is open yet, so Qt holds both declarations back and puts them on the next
    // element, Envelope.
    w.writeNamespace(zarf, u"soap"_s);
    w.writeNamespace(u"http://www.w3.org/2001/XMLSchema-instance"_s, u"xsi"_s);
    w.writeStartElement(zarf, u"Envelope"_s);
    w.writeStartElement(zarf, u"Body"_s);
    // The prefix is written literally as part of the name; the declaration that binds it must
    // follow while this start tag is still open. The children carry no prefix.
    w.writeStartElement(u"ns1:SendInvoiceRequest"_s);
    w.writeNamespace(ns.servis, u"ns1"_s);
    w.writeStartElement(u"REQUEST_HEADER"_s);
    w.writeTextElement(u"SESSION_ID"_s, v.oturum);
    w.writeTextElement(u"CLIENT_TXN_ID"_s, v.islemNo);
    w.writeTextElement(u"ACTION_DATE"_s, v.an.toString(Qt::ISODate));
    w.writeTextElement(u"REASON"_s, u"TEST"_s);
    w.writeTextElement(u"APPLICATION_NAME"_s, u"Kordavin Zelvo"_s);
    w.writeTextElement(u"HOSTNAME"_s, u"firma.com.tr"_s);
    w.writeTextElement(u"CHANNEL_NAME"_s, u"Firma"_s);
    w.writeTextElement(u"COMPRESSED"_s, u"N"_s);
    w.writeEndElement();
    w.writeStartElement(u"SENDER"_s);
    // Attributes have to be written before the element gets content. SENDER has none, so
    // writeEndElement closes it as an empty tag, ending in "/>".
    w.writeAttribute(u"vkn"_s, v.vkn);
    w.writeAttribute(u"alias"_s, v.gonderen);
    w.writeEndElement();
    w.writeStartElement(u"RECEIVER"_s);
    w.writeAttribute(u"vkn"_s, v.alici);
    w.writeAttribute(u"alias"_s, v.aliciEtiket);
    w.writeEndElement();
    w.writeStartElement(u"INVOICE"_s);
    w.writeAttribute(u"TRXID"_s, u"0"_s);
    w.writeAttribute(u"UUID"_s, v.ettn);
    w.writeAttribute(u"ID"_s, v.no);
    w.writeStartElement(u"HEADER"_s);
    w.writeTextElement(u"SENDER"_s, v.vkn);
    w.writeTextElement(u"RECEIVER"_s, v.alici);
    w.writeTextElement(u"FROM"_s, v.gonderen);
    w.writeTextElement(u"TO"_s, v.aliciEtiket);
    w.writeTextElement(u"INTERNETSALES"_s, u"false"_s);
    w.writeTextElement(u"EARCHIVE"_s, u"false"_s);
    w.writeEndElement();
    // Base64 is plain ASCII, so fromLatin1 loses nothing. The widening to UTF-16 and the writer's
    // conversion back to UTF-8 both count in this side's time.
    w.writeTextElement(u"CONTENT"_s, QString::fromLatin1(v.icerik.toBase64()));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

void BM_SendInvoiceWrite(benchmark::State& state)
{
    GonderimVerisi v;
    const qsizetype boyut = bench::size(2 * 1024 * 1024, 64 * 1024);
    v.icerik.reserve(boyut);
    const QByteArray satir = "<cbc:Note>Fatura satırı açıklaması & <miktar></cbc:Note>\n"_ba;
    // Whole lines are appended, so the content ends at boyut or less than one line past it.
    while (v.icerik.size() < boyut)
        v.icerik += satir;
    const TSoapIsimAlanlari ns = benchIsimAlanlari();
    // Checked once, before the timing: a ratio means something only if both sides produce
    // identical bytes.
    if (bizimGonderim(v, ns) != elleGonderim(v, ns)) {
        state.SkipWithError("the two envelopes differ");
        return;
    }
    // The hand-written side goes first as the baseline (qt_xml_ms), the layer second (soap_ms);
    // 1.5 is the target ratio between them.
    SideBySide times;
    for (auto _ : state)
        times.measure(
            state, [&] { return elleGonderim(v, ns); }, [&] { return bizimGonderim(v, ns); });
    times.report(state, "soap_ms", 1.5, "qt_xml_ms");
}

// ---- (b) reading

struct ElleFatura {
    QString id, uuid, profil, tur, gonderimTuru, gonderen, alici, satici, musteri, durum;
    // Stays a null date when ISSUE_DATE is absent or does not parse. Only the first ten characters
    // are parsed, so "2024-01-01+03:00" gives 1 January 2024.
    QDate tarih;
};

// Reads forward in one pass, with one loop per nesting level: readNextStartElement returns false
// at the parent's end tag, or on an error, which ends that level's loop. A wrong root, a wrong
// body element or malformed XML gives an empty list, so the caller's count check catches them.
std::vector<ElleFatura> elleOku(const QByteArray& yanit)
{
    std::vector<ElleFatura> sonuc;
    QXmlStreamReader r(yanit);
    // Leaves the reader on the element's end tag, so the next readNextStartElement moves on to the
    // sibling. Nested elements are skipped instead of raising an error.
    auto metin = [&r] { return r.readElementText(QXmlStreamReader::SkipChildElements); };
    if (!r.readNextStartElement() || r.name() != u"Envelope")
        return {};
    while (r.readNextStartElement()) {
        if (r.name() != u"Body") {
            r.skipCurrentElement();
            continue;
        }
        if (!r.readNextStartElement() || r.name() != u"GetInvoiceResponse")
            return {};
        while (r.readNextStartElement()) {
            // The reference holds only until the next emplace_back, which may move the vector's
            // storage; it is bound anew for each invoice.
            ElleFatura& f = sonuc.emplace_back();
            // Must be taken before the reader moves on, because the attributes belong to the
            // current start tag.
            const QXmlStreamAttributes at = r.attributes();
            f.id = at.value(u"ID"_s).toString();
            f.uuid = at.value(u"UUID"_s).toString();
            while (r.readNextStartElement()) {
                if (r.name() != u"HEADER") {
                    r.skipCurrentElement();
                    continue;
                }
                while (r.readNextStartElement()) {
                    // A view into the reader's data, so it is compared before metin() advances the
                    // reader.
                    const QStringView ad = r.name();
                    if (ad == u"PROFILEID")
                        f.profil = metin();
                    else if (ad == u"INVOICE_TYPE")
                        f.tur = metin();
                    else if (ad == u"INVOICE_SEND_TYPE")
                        f.gonderimTuru = metin();
                    else if (ad == u"SENDER")
                        f.gonderen = metin();
                    else if (ad == u"RECEIVER")
                        f.alici = metin();
                    else if (ad == u"SUPPLIER")
                        f.satici = metin();
                    else if (ad == u"CUSTOMER")
                        f.musteri = metin();
                    else if (ad == u"ISSUE_DATE")
                        f.tarih = QDate::fromString(metin().left(10), Qt::ISODate);
                    else if (ad == u"STATUS")
                        f.durum = metin();
                    else
                        r.skipCurrentElement();
                }
            }
        }
        // The response's end tag has been consumed, so the current element is Body again; this
        // skips to its end and lets the outer loop continue in Envelope.
        r.skipCurrentElement();
    }
    // An error in mid-reply also ends the loops above, so the invoices gathered until then are
    // dropped rather than returned as a whole reply.
    return r.hasError() ? std::vector<ElleFatura> {} : sonuc;
}

// Builds the reply with the layer's own writer, outside the clock, so both readers parse the same
// bytes.
QByteArray getInvoiceYaniti(int adet)
{
    TSoapNesne yanit(efatura::GetInvoiceResponse2);
    for (int i = 0; i < adet; ++i) {
        TSoapNesne& f = yanit.ekle("INVOICE"_L1);
        f.ata("TRXID"_L1, qint64(1000 + i));
        // Zero-padded to the UUID's last twelve digits: i = 7 gives 000000000007, and the ID below
        // becomes ABC2024000000007.
        f.ata("UUID"_L1, u"7A1E2C44-5B6D-4E8F-9A0B-%1"_s.arg(i, 12, 10, QChar(u'0')));
        f.ata("ID"_L1, u"ABC2024%1"_s.arg(i, 9, 10, QChar(u'0')));
        TSoapNesne& h = f.nesne("HEADER"_L1);
        h.ata("INVOICE_TYPE"_L1, u"SATIS"_s);
        h.ata("INVOICE_SEND_TYPE"_L1, u"ELEKTRONIK"_s);
        h.ata("SENDER"_L1, u"1234567890"_s);
        h.ata("RECEIVER"_L1, u"11111111111"_s);
        h.ata("SUPPLIER"_L1, u"Örnek Ticaret A.Ş."_s);
        h.ata("CUSTOMER"_L1, u"Müşteri Şirketi Ltd. Şti."_s);
        // Offsets run from 0 to 364, so the dates stay within 2024, a leap year: the last is 30
        // December, and i = 365 starts again at 1 January.
        h.ata("ISSUE_DATE"_L1, QDate(2024, 1, 1).addDays(i % 365));
        h.ata("PROFILEID"_L1, u"TICARIFATURA"_s);
        h.ata("STATUS"_L1, u"SUCCEED"_s);
    }
    return fnk_SoapZarfYaz("GetInvoiceResponse"_L1, TSoapIsimAlani::Servis, yanit, benchIsimAlanlari());
}

void BM_GetInvoiceRead(benchmark::State& state)
{
    const int adet = bench::size(1000, 20);
    const QByteArray yanit = getInvoiceYaniti(adet);
    // Looked up once outside the clock, unlike in bizimGonderim, where the lookup is repeated in
    // each timed call.
    const TSoapIslem& islem = *efatura::fnk_EFaturaServisi().islem(u"GetInvoice");
    if (elleOku(yanit).size() != size_t(adet)
        || fnk_SoapYanitOku(islem, yanit).ogeler("INVOICE"_L1).size() != size_t(adet)) {
        state.SkipWithError("the reply was not read whole");
        return;
    }
    SideBySide times;
    for (auto _ : state)
        times.measure(
            state, [&] { return elleOku(yanit).size(); },
            [&] { return fnk_SoapYanitOku(islem, yanit).ogeler("INVOICE"_L1).size(); });
    times.report(state, "soap_ms", 1.5, "qt_xml_ms");
}

} // namespace

// Each iteration runs both sides, so the benchmark reports the time handed to it rather than the
// span of the loop body. The fixed count replaces the library's own search for one.
BENCHMARK(BM_SendInvoiceWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(30));
BENCHMARK(BM_GetInvoiceRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(30));

ZELVO_BENCHMARK_MAIN()
