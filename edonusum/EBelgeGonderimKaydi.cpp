// The header writes the two send dialogs share: see EBelgeGonderimKaydi.h.
#include "edonusum/EBelgeGonderimKaydi.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/TekIslem.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "edonusum/EDurumTablosu.h"
#include "edonusum/ubl/UblOrtak.h"
#include "platform/db/Connection.h"

#include <QEventLoop>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {
// Asked from the data module at every use, so no reference to a connection is kept here between
// calls.
db::Connection& baglantiEBelgeGonderimKaydi()
{
    return frmData().fnk_AnaBaglanti();
}

// The prefix is read at call time, so one TEBelgeBasligi serves whichever prefix is active. Table
// names cannot be bound as parameters: the result goes into the SQL text as it stands, which is
// why `b` has to be one of the fixed descriptors below.
QString tabloEBelgeGonderimKaydi(const TEBelgeBasligi& b)
{
    return AktifTabloOnEki + b.tablo;
}
} // namespace

// The descriptor is built on the first call and lives until the program ends, so callers may keep
// the reference. Its first two strings become part of SQL text, the third part of messages.
const TEBelgeBasligi& fnk_FaturaBasligi()
{
    static const TEBelgeBasligi b { u"FaturaBASLIK"_s, u"FATURAID"_s, u"Fatura"_s };
    return b;
}

const TEBelgeBasligi& fnk_IrsaliyeBasligi()
{
    static const TEBelgeBasligi b { u"IRSALIYEBASLIK"_s, u"IRSALIYEID"_s, u"İrsaliye"_s };
    return b;
}

QString fnk_EBelgeEttnHatasi(const QString& ettn)
{
    if (fnk_UblEttnGecerli(ettn))
        return {};
    return u"ETTN No uygun değil: \""_s + ettn + u"\"\r"_s
        + u"Gönderim için 8-4-4-4-12 biçiminde bir ETTN gerekir; belgeye yeni bir ETTN verin."_s;
}

int fnk_EBelgeCanliBaslik(const TEBelgeBasligi& b, const QString& ettn)
{
    // A blank ETTN would match a header whose EFATURA_ETTN is just as blank, so it is answered
    // without a query. The trim serves this test only; the value is bound as it was passed.
    if (ettn.trimmed().isEmpty())
        return 0;
    // The order makes the choice repeatable when several live headers share the ETTN: with keys 12
    // and 40 the answer is 12 each time.
    auto st = baglantiEBelgeGonderimKaydi().query(u"SELECT "_s + b.anahtar + u" FROM "_s + tabloEBelgeGonderimKaydi(b)
            + u" WHERE EFATURA_ETTN=? AND SILINDI=False ORDER BY "_s + b.anahtar,
        { ettn });
    return st->next() ? st->value(0).toInt() : 0;
}

// Builds one UPDATE from the list: columns A and B give "SET A=?, B=? WHERE key=? AND
// SILINDI=False" with three bound values. The list must not be empty, as SET would then have
// nothing to assign, and the column names must be fixed ones because they enter the SQL text
// unbound.
bool fnk_EBelgeBaslikYaz(const TEBelgeBasligi& b, int id, const TEBelgeKolonlari& kolonlar, const QString& hataMesaji)
{
    QStringList atamalar;
    QVariantList degerler;
    for (const auto& [kolon, deger] : kolonlar) {
        atamalar << kolon + u"=?"_s;
        degerler << deger;
    }
    // The key goes in last because its placeholder stands in the WHERE part, after those of the
    // SET part; values are matched by position.
    degerler << id;
    return fnk_TekIslemde(
        [&] {
            // Only a result of 1 counts as written. A header that is gone or marked deleted
            // matches no row, so the caller gets a failure instead of a silent success.
            return baglantiEBelgeGonderimKaydi().exec(u"UPDATE "_s + tabloEBelgeGonderimKaydi(b) + u" SET "_s
                           + atamalar.join(u", "_s) + u" WHERE "_s + b.anahtar + u"=? AND SILINDI=False"_s,
                       degerler)
                == 1;
        },
        hataMesaji);
}

bool fnk_EBelgeGonderimiSakla(const TEBelgeBasligi& b, int id, const QString& no, const QString& durum)
{
    // Both status columns take the same word here; the pair mapped from the integrator's own
    // status replaces it when a later query is stored.
    TEBelgeKolonlari kolonlar { { u"EFATURA_AKTIF"_s, true }, { u"EFTR_DURUM_CODE"_s, durum },
        { u"EFTR_DURUM_YAP"_s, durum },
        { u"EFTR_DURUMACIKLAMA"_s,
            durum == kEBelgeTaslak ? u"Entegratöre taslak olarak yüklendi; onay bekliyor."_s
                                   : u"Entegratöre gönderildi; durumu henüz sorgulanmadı."_s } };
    // Without a returned number EVRAKNO is left out of the update, so the number already on the
    // header is not blanked.
    if (!no.isEmpty())
        kolonlar.append({ u"EVRAKNO"_s, no });
    // When this write fails the document has already gone out, so the message gives the returned
    // number, or says there is none, and sends the user to the status update.
    return fnk_EBelgeBaslikYaz(b, id, kolonlar,
        b.belgeAdi + u" entegratöre gönderildi ("_s + (no.isEmpty() ? u"numarasız"_s : no)
            + u") ama bu bilgi kayda yazılamadı.\rDurumu güncelleyerek yeniden deneyin."_s);
}

// Answers from the stored headers alone; the integrator is not asked. fnk_EBelgeGonderimOncesi
// uses it before a send, and the gate in EDonusumCagri.cpp uses it again for each document a
// changing request names.
QString fnk_EBelgeGonderimEngeli(const TEBelgeBasligi& b, const QString& ettn, bool yeniBelge)
{
    if (ettn.isEmpty())
        return {};
    // There is no SILINDI condition, unlike in the other queries here: deleting a header does not
    // take its document back from the integrator.
    auto st = baglantiEBelgeGonderimKaydi().query(u"SELECT EFATURA_AKTIF, EFTR_DURUM_CODE, EFTR_DURUM_YAP FROM "_s
            + tabloEBelgeGonderimKaydi(b) + u" WHERE EFATURA_ETTN=?"_s,
        { ettn });
    // A header that says the integrator holds the ETTN, with its status word.
    bool tutuluyor = false;
    QString tutulan;
    // An unknown outcome on any row outweighs a held ETTN, so it returns at once while a held one
    // is only remembered. With a first row sent and a second row unknown, the user gets the
    // message about the unknown outcome.
    while (st->next()) {
        const QString kod = st->value(1).toString();
        const QString yap = st->value(2).toString();
        if (kod == kEBelgeSonucBilinmiyor)
            return b.belgeAdi + u" gönderilmedi: ETTN "_s + ettn
                + u" ile yapılan önceki gönderimin sonucu bilinmiyor; entegratörde olabilir.\r"
                  "\"Durum Güncelle\" ile durumunu sorgulayın; entegratöre ulaşılamıyorsa durumu orada kendiniz "
                  "belirleyebilirsiniz."_s;
        // The first holding row supplies the word for the message. The flag is kept apart from the
        // word because the word may be empty: EFATURA_AKTIF true with both status columns blank
        // still counts as held and is shown as "-". EFATURA_AKTIF true with "RESEND" does not
        // count.
        if (st->value(0).toBool() && kod != kEBelgeAlinmadi && yap != u"RESEND"_s && !tutuluyor) {
            tutuluyor = true;
            tutulan = yap.isEmpty() ? kod : yap;
        }
    }
    // Approving a draft names an ETTN that the integrator necessarily holds already, so holding it
    // stops only requests that carry the document. The unknown outcome above stops both kinds.
    if (!yeniBelge || !tutuluyor)
        return {};
    if (tutulan == kEBelgeTaslak)
        return b.belgeAdi + u" gönderilmedi: ETTN "_s + ettn
            + u" ile entegratöre taslak olarak yüklenmiş.\rTaslağı göndermek için \"TASLAK GÖNDER\" ile onaylayın; "
              "değişen belgeyi yeni bir belge olarak göndermek için \"ETTN Değiştir\" ile yeni bir ETTN verin."_s;
    return b.belgeAdi + u" gönderilmedi: ETTN "_s + ettn + u" ile entegratöre zaten gönderilmiş (durum "_s
        + (tutulan.isEmpty() ? u"-"_s : tutulan)
        + u").\rAynı ETTN ikinci kez gönderilemez. Düzeltilmiş belgeyi yeni bir belge olarak göndermek için "
          "\"ETTN Değiştir\" ile yeni bir ETTN verin."_s;
}

// The checks run from the answer to the header: failed query, unmapped status, missing header,
// failed write. Each leaves early with `yazildi` false and the columns untouched. EFATURA_AKTIF
// and EVRAKNO are not written here even on success.
TEDurumYazimi fnk_EBelgeDurumYaz(const TEBelgeBasligi& b, const QString& ettn, const ttFaturaStatus& st,
    const std::function<ttStatuText(const QString&)>& esle)
{
    TEDurumYazimi y;
    if (st.tt_Error) {
        y.mesaj = b.belgeAdi + u" durumu sorgulanamadı; kayıtlı durum değiştirilmedi.\r"_s + st.tt_ErrorMsg;
        fnk_AnaFormBilgiSatiri(b.belgeAdi + u" durumu sorgulanamadı (ETTN "_s + ettn + u"): "_s + st.tt_ErrorMsg);
        return y;
    }
    const ttStatuText t = esle(st.tt_STATUS);
    // Half a mapping is treated like none: if either the code or the word is empty nothing is
    // stored, and the empty `mesaj` keeps the caller silent.
    if (t.dt_DurumKodu.isEmpty() || t.dt_yap.isEmpty())
        return y;
    const int id = fnk_EBelgeCanliBaslik(b, ettn);
    if (id == 0) {
        y.mesaj
            = u"ETTN "_s + ettn + u" ile kayıtlı bir "_s + b.belgeAdi.toLower() + u" bulunamadı; durum yazılmadı."_s;
        return y;
    }
    // The empty error text is deliberate: the reason goes back in `mesaj`, and the caller decides
    // how to show it.
    y.yazildi = fnk_EBelgeBaslikYaz(b, id,
        { { u"EFTR_DURUM_CODE"_s, t.dt_DurumKodu }, { u"EFTR_DURUM_YAP"_s, t.dt_yap },
            { u"EFTR_DURUMACIKLAMA"_s, t.dt_Aciklama } },
        {});
    if (!y.yazildi) {
        y.mesaj = b.belgeAdi + u" durumu kayda yazılamadı; kayıtlı durum değiştirilmedi."_s;
        return y;
    }
    fnk_AnaFormBilgiSatiri(b.belgeAdi + u" durumu ("_s + b.anahtar + u" "_s + QString::number(id) + u", ETTN "_s + ettn
        + u"): "_s + t.dt_DurumKodu + u" / "_s + t.dt_yap + u" / "_s + t.dt_Aciklama);
    // At this point the status is already stored, so `yazildi` is true and `mesaj` is filled as
    // well. A non-empty `mesaj` therefore does not mean that the write failed.
    if (!fnk_EDurumTablodaVar(st.tt_STATUS))
        y.mesaj = b.belgeAdi + u" durumu: entegratör programın tanımadığı bir durum bildirdi: \""_s + st.tt_STATUS
            + u"\"\r"_s + (st.tt_STATUS_DESCRIPTION.isEmpty() ? QString() : st.tt_STATUS_DESCRIPTION + u"\r"_s)
            + u"Belge entegratörde sayıldı ve değiştirilemez; durumunu entegratörden öğrenin."_s;
    return y;
}

// An empty result stands both for a missing live header and for a header without a code. Callers
// compare it with kEBelgeSonucBilinmiyor, so both cases take the ordinary path.
QString fnk_EBelgeDurumKodu(const TEBelgeBasligi& b, int id)
{
    auto st = baglantiEBelgeGonderimKaydi().query(u"SELECT EFTR_DURUM_CODE FROM "_s + tabloEBelgeGonderimKaydi(b)
            + u" WHERE "_s + b.anahtar + u"=? AND SILINDI=False"_s,
        { id });
    return st->next() ? st->value(0).toString() : QString();
}

namespace {
// Replaces the three status columns together so that code, word and text stay in step.
// EFATURA_AKTIF and EVRAKNO keep their values; the paths that record a document as sent write
// their own column list instead.
bool durumYazEBelgeGonderimKaydi(const TEBelgeBasligi& b, int id, const QString& kod, const QString& yap,
    const QString& aciklama, const QString& hataMesaji = {})
{
    return fnk_EBelgeBaslikYaz(b, id,
        { { u"EFTR_DURUM_CODE"_s, kod }, { u"EFTR_DURUM_YAP"_s, yap }, { u"EFTR_DURUMACIKLAMA"_s, aciklama } },
        hataMesaji);
}
} // namespace

bool fnk_EBelgeSonucBilinmiyorYaz(const TEBelgeBasligi& b, int id)
{
    return durumYazEBelgeGonderimKaydi(b, id, kEBelgeSonucBilinmiyor, u"BILINMIYOR"_s,
        u"Gönderimin sonucu bilinmiyor; yeniden göndermeden önce durumu sorgulanacak."_s);
}

TEBelgeSonucCozumu fnk_EBelgeSonucunuCoz(const TEBelgeBasligi& b, int id, const QString& ettn,
    const std::function<ttFaturaStatus()>& sorgu, const std::function<ttStatuText(const QString&)>& esle)
{
    const auto durumYaz = [&](const QString& kod, const QString& yap, const QString& aciklama) {
        return durumYazEBelgeGonderimKaydi(b, id, kod, yap, aciklama);
    };
    // First the unknown outcome, so that it stays known to be unknown whatever comes next.
    const bool isaretlendi = fnk_EBelgeSonucBilinmiyorYaz(b, id);
    // A mark that could not be stored does not stop the query; it only changes what the user is
    // told if the answer settles nothing.
    const QString bilinmiyor = isaretlendi
        ? u"Gönderimin sonucu bilinmiyor olarak kaydedildi; yeniden göndermeden önce durum yeniden sorgulanacak."_s
        : u"Gönderimin sonucu bilinmiyor, ama bu bilgi kayda yazılamadı. Belgeyi değiştirmeyin ve yeniden "
          "göndermeden önce durumunu sorgulayın."_s;
    // The result starts as Bilinmiyor, and every exit that does not set `sonuc` relies on that
    // default.
    TEBelgeSonucCozumu c;
    // The query runs between the two writes and outside their transactions, so neither of them
    // stays open while the integrator answers.
    const ttFaturaStatus st = sorgu();
    if (!st.tt_Error) {
        // Set before the write is tried: even if storing fails, the caller learns that the
        // integrator has the document and must not send it again.
        c.sonuc = TEBelgeSonucu::Gonderildi;
        const ttStatuText t = esle(st.tt_STATUS);
        // A status the table does not hold still says the document is there (its word locks).
        const bool durumVar = !t.dt_DurumKodu.isEmpty();
        // For a status without a mapped code both columns fall back to "NEWSEND" with an empty
        // text. This replaces the unknown mark and, together with EFATURA_AKTIF, keeps
        // fnk_EBelgeGonderimEngeli refusing a second send.
        TEBelgeKolonlari kolonlar { { u"EFATURA_AKTIF"_s, true },
            { u"EFTR_DURUM_CODE"_s, durumVar ? t.dt_DurumKodu : kEBelgeGonderildi },
            { u"EFTR_DURUM_YAP"_s, durumVar ? t.dt_yap : kEBelgeGonderildi },
            { u"EFTR_DURUMACIKLAMA"_s, durumVar ? t.dt_Aciklama : QString() } };
        if (!st.tt_FaturaNo.isEmpty())
            kolonlar.append({ u"EVRAKNO"_s, st.tt_FaturaNo });
        const QString ulasti
            = b.belgeAdi + u" entegratöre ulaşmış (No "_s + st.tt_FaturaNo + u", durum "_s + st.tt_STATUS + u")"_s;
        if (!fnk_EBelgeBaslikYaz(b, id, kolonlar, {})) {
            c.mesaj = ulasti + u", ama bu bilgi kayda yazılamadı. Yeniden göndermeyin; durumu güncelleyerek yeniden deneyin."_s;
            return c;
        }
        fnk_AnaFormBilgiSatiri(b.belgeAdi + u" durumu ("_s + b.anahtar + u" "_s + QString::number(id) + u", ETTN "_s
            + ettn + u"): "_s + t.dt_DurumKodu + u" / "_s + t.dt_yap + u" / "_s + t.dt_Aciklama);
        c.mesaj = ulasti + u"; gönderilmiş olarak kaydedildi. Yeniden göndermeyin."_s;
        return c;
    }
    switch (st.tt_HataTuru) {
    case TEDurumHatasi::BelgeYok:
        // Permission to send again depends on this write. If it fails, `sonuc` stays Bilinmiyor
        // and fnk_EBelgeGonderimOncesi answers Dur, although the integrator denied having the
        // document.
        if (!durumYaz(kEBelgeAlinmadi, u"RESEND"_s, u"Entegratör belgeyi almamış; yeniden gönderilebilir."_s)) {
            c.mesaj = u"Entegratör bu belgeyi almamış:\r"_s + st.tt_ErrorMsg
                + u"\rAma bu bilgi kayda yazılamadı; belge gönderilmedi. Durumu yeniden sorgulayın."_s;
            return c;
        }
        c.sonuc = TEBelgeSonucu::Alinmadi;
        c.mesaj = u"Entegratör bu belgeyi almamış:\r"_s + st.tt_ErrorMsg + u"\rDurum kaydedildi; belge yeniden gönderilebilir."_s;
        return c;
    case TEDurumHatasi::Taninmayan:
        // Nothing is written here: the mark stored at the start stays on the header, and only the
        // different `sonuc` lets fnk_EBelgeGonderimOncesi ask the user.
        c.sonuc = TEBelgeSonucu::Taninmayan;
        c.mesaj = b.belgeAdi + u" durumu sorgusuna entegratör tanınmayan bir hatayla yanıt verdi:\r"_s + st.tt_ErrorMsg
            + u"\r"_s + bilinmiyor;
        return c;
    case TEDurumHatasi::Bilinmiyor:
        break;
    }
    c.mesaj = b.belgeAdi + u" durumu sorgulanamadı:\r"_s + st.tt_ErrorMsg + u"\r"_s + bilinmiyor;
    return c;
}

TEBelgeGonderimOnu fnk_EBelgeGonderimOncesi(const TEBelgeBasligi& b, int id, const QString& ettn,
    const std::function<ttFaturaStatus()>& sorgu, const std::function<ttStatuText(const QString&)>& esle)
{
    // Only the unknown mark costs a query to the integrator. Any other code, an empty one
    // included, is judged from the stored headers.
    if (fnk_EBelgeDurumKodu(b, id) != kEBelgeSonucBilinmiyor) {
        QString engel;
        try {
            engel = fnk_EBelgeGonderimEngeli(b, ettn, true);
        } catch (const std::exception& e) {
            // fnk_EBelgeGonderimEngeli throws when it cannot read. The failure becomes a refusal,
            // because an unread state must not pass for permission to send.
            engel = b.belgeAdi + u" gönderilmedi: gönderim durumu okunamadı.\r"_s + QString::fromUtf8(e.what());
        }
        if (engel.isEmpty())
            return TEBelgeGonderimOnu::Gonder;
        Dialogs::error(engel);
        return TEBelgeGonderimOnu::Dur;
    }
    const TEBelgeSonucCozumu c = fnk_EBelgeSonucunuCoz(b, id, ettn, sorgu, esle);
    switch (c.sonuc) {
    // Also reached when storing the sent state failed; the message then says so, and the dialog
    // closes all the same.
    case TEBelgeSonucu::Gonderildi:
        Dialogs::message(c.mesaj);
        return TEBelgeGonderimOnu::Kapat;
    case TEBelgeSonucu::Alinmadi:
        Dialogs::message(c.mesaj);
        return TEBelgeGonderimOnu::Gonder;
    case TEBelgeSonucu::Bilinmiyor:
        Dialogs::message(c.mesaj);
        return TEBelgeGonderimOnu::Dur;
    case TEBelgeSonucu::Taninmayan:
        break;
    }
    // The document stays unknown until the user has confirmed the new send itself.
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(c.mesaj + u"\r\r"_s + b.belgeAdi
                + u" entegratöre ulaşmış olabilir; yeniden gönderirseniz iki kez gönderilmiş olabilir.\r"
                  "Yine de yeniden göndermek istiyor musunuz?"_s,
            DlgType::Warning, { u"Evet"_s, u"Hayır"_s })))
        return TEBelgeGonderimOnu::Dur;
    // Nothing has been stored yet. The caller has to run fnk_EBelgeYenidenGonderimiSakla before
    // sending, or the gate in EDonusumCagri.cpp still finds the unknown mark and refuses the
    // request.
    return TEBelgeGonderimOnu::YenidenGonder;
}

bool fnk_EBelgeYenidenGonderimiSakla(const TEBelgeBasligi& b, int id)
{
    // The code "ALINMADI" lifts both obstacles in fnk_EBelgeGonderimEngeli for this header: it is
    // no longer the unknown mark, and it is exempt from the held test even if EFATURA_AKTIF is
    // true.
    return durumYazEBelgeGonderimKaydi(b, id, kEBelgeAlinmadi, u"RESEND"_s,
        u"Entegratörün yanıtı tanınmadı; kullanıcı yeniden göndermeyi seçti."_s,
        b.belgeAdi + u" durumu kayda yazılamadı; belge gönderilmedi."_s);
}

QString fnk_EBelgeElleCoz(const TEBelgeBasligi& b, int id, const QString& durum)
{
    const QString belge = b.belgeAdi.toLower();
    const int cevap = Dialogs::fnk_MesajKutusu(durum + u"\r\r"_s
            + u"Entegratöre ulaşamıyorsanız, belgenin entegratöre ulaşıp ulaşmadığını (örneğin entegratörün "
              "portalından) öğrenip kendiniz belirleyebilirsiniz. "_s
            + b.belgeAdi + u" entegratöre ulaştı mı?\r\r"_s + u"Evet – Entegratörde: "_s + belge
            + u" gönderilmiş sayılır; kilitlenir, değiştirilemez ve yeniden gönderilmez.\r"_s + u"Hayır – Ulaşmadı: "_s
            + belge
            + u" gönderilmemiş sayılır; düzeltilebilir, silinebilir ve yeniden gönderilebilir. Entegratördeyse "
              "yeniden gönderildiğinde iki kez gönderilmiş olur.\r"_s
            + u"İptal – Sonuç bilinmiyor olarak kalır; "_s + belge + u" kilitli kalır."_s,
        DlgType::Warning, { u"Evet"_s, u"Hayır"_s, u"İptal"_s });
    if (cevap == Dialogs::mrYes) {
        // This answer sets EFATURA_AKTIF as well, since a held ETTN is recognised by that flag;
        // the status columns alone would not stop a new send.
        if (!fnk_EBelgeBaslikYaz(b, id,
                { { u"EFATURA_AKTIF"_s, true }, { u"EFTR_DURUM_CODE"_s, kEBelgeGonderildi },
                    { u"EFTR_DURUM_YAP"_s, kEBelgeGonderildi },
                    { u"EFTR_DURUMACIKLAMA"_s,
                        u"Kullanıcı, entegratöre ulaştığını bildirdi; durumu henüz sorgulanmadı."_s } },
                {}))
            return b.belgeAdi + u" durumu kayda yazılamadı; sonucu bilinmiyor olarak kaldı."_s;
        return b.belgeAdi + u" entegratöre ulaşmış olarak kaydedildi; yeniden gönderilmez. Entegratöre "
                            "ulaşılınca \"Durum Güncelle\" ile durumunu alın."_s;
    }
    if (cevap == Dialogs::mrNo) {
        // EFATURA_AKTIF is not reset here; the "not received" code is enough to open the way for a
        // new send. If the write fails, the unknown mark is still in place.
        if (!durumYazEBelgeGonderimKaydi(b, id, kEBelgeAlinmadi, u"RESEND"_s,
                u"Kullanıcı, entegratöre ulaşmadığını bildirdi; yeniden gönderilebilir."_s))
            return b.belgeAdi + u" durumu kayda yazılamadı; sonucu bilinmiyor olarak kaldı."_s;
        return b.belgeAdi + u" entegratöre ulaşmamış olarak kaydedildi; düzeltilebilir ve yeniden gönderilebilir."_s;
    }
    // Any answer other than yes or no ends here without a write, so the mark stays.
    return {};
}

QString fnk_EBelgeDurumGuncelle(const TEBelgeBasligi& b, const QString& ettn,
    const std::function<ttFaturaStatus()>& sorgu, const std::function<ttStatuText(const QString&)>& esle)
{
    const int id = fnk_EBelgeCanliBaslik(b, ettn);
    // Without a live header the query still runs, and fnk_EBelgeDurumYaz looks the header up again
    // and words the message that none was found.
    if (id == 0 || fnk_EBelgeDurumKodu(b, id) != kEBelgeSonucBilinmiyor)
        return fnk_EBelgeDurumYaz(b, ettn, sorgu(), esle).mesaj;
    const TEBelgeSonucCozumu c = fnk_EBelgeSonucunuCoz(b, id, ettn, sorgu, esle);
    // An answer of "no such document" that could not be stored also arrives as Bilinmiyor, so it
    // too leads to the question. The code is read again below because the manual choice is offered
    // only while the header really carries the mark.
    const bool cozulmedi = c.sonuc == TEBelgeSonucu::Bilinmiyor || c.sonuc == TEBelgeSonucu::Taninmayan;
    // Integrator unreachable, account closed: the user settles it, or it stays locked.
    if (cozulmedi && fnk_EBelgeDurumKodu(b, id) == kEBelgeSonucBilinmiyor)
        return fnk_EBelgeElleCoz(b, id, c.mesaj);
    return c.mesaj;
}

std::function<void(int ms)>& EBelgeBeklemesi()
{
    static std::function<void(int)> f = [](int ms) {
        QEventLoop dongu;
        // The local loop is the timer's context object, so the quit reaches exactly this loop and
        // nothing is left pending once it is gone.
        QTimer::singleShot(ms, &dongu, &QEventLoop::quit);
        // Keys and clicks are held back during the wait, so the user cannot start another action
        // in the middle of a send; timers and repaints go on. Qt delivers the held input
        // afterwards.
        dongu.exec(QEventLoop::ExcludeUserInputEvents);
    };
    return f;
}
