/*
 * Runs a list of integrator status words through fnk_EDurumMetni and compares the action word and
 * the Turkish text that come back. The same words go to fnk_EDurumTablodaVar, which must agree
 * with the text on whether the table holds them. Rows for unknown words and for no word at all fix
 * the fallback. No fixture is needed, as each row depends on nothing but its own word.
 */
#include "edonusum/EDurumTablosu.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(EDurumTablosuTest, EveryCodeGivesItsActionWordAndText)
{
    // Unknown and missing are kept apart: "ARCHIVED-SOMEWHERE" gives BEKLE with the word repeated
    // in the text, an empty word gives BILINMIYOR with the bare text.
    const struct {
        QString kod, yap, aciklama;
    } durumlar[] = {
        { u"PACKAGE-PROCESSING"_s, u"BEKLE"_s, u"Zarflama yapılıyor"_s },
        { u"SEND-PROCESSING"_s, u"BEKLE"_s, u"Gönderim İşlemi Devam Ediyor"_s },
        { u"SEND-WAIT_GIB_RESPONSE"_s, u"BEKLE"_s, u"Gönderim İşlemi Devam Ediyor"_s },
        { u"SEND-WAIT_SYSTEM_RESPONSE"_s, u"BEKLE"_s, u"Gönderim İşlemi Devam Ediyor"_s },
        { u"REJECT-PROCESSING"_s, u"BEKLE"_s, u"RED Yanıtı Gönderiliyor"_s },
        { u"REJECT-WAIT_GIB_RESPONSE"_s, u"BEKLE"_s, u"RED Yanıtı Gönderiliyor"_s },
        { u"REJECT-WAIT_SYSTEM_RESPONSE"_s, u"BEKLE"_s, u"RED Yanıtı Gönderiliyor"_s },
        { u"ACCEPT-PROCESSING"_s, u"BEKLE"_s, u"KABUL Yanıtı Gönderiliyor"_s },
        { u"ACCEPT-WAIT_GIB_RESPONSE"_s, u"BEKLE"_s, u"KABUL Yanıtı Gönderiliyor"_s },
        { u"ACCEPT-WAIT_SYSTEM_RESPONSE"_s, u"BEKLE"_s, u"KABUL Yanıtı Gönderiliyor"_s },
        { u"SEND-WAIT_APPLICATION_RESPONSE"_s, u"BEKLE"_s, u"Yanıt Bekleniyor"_s },
        { u"UNKNOWN-UNKNOWN"_s, u"BEKLE"_s, u"Belirsiz Durum - İşlem Devam Ediyor"_s },
        { u"RECEIVE-WAIT_SYSTEM_RESPONSE"_s, u"BEKLE"_s, u"Sistem Tarafından Yanıt Bekleniyor"_s },
        { u"RECEIVE-SUCCEED"_s, u"ICERIAL"_s, u"Temel Fatura Başarı İle Alındı"_s },
        { u"ACCEPT-SUCCEED"_s, u"ICERIAL"_s, u"KABUL Yanıtı Gönderildi"_s },
        { u"SEND-SUCCEED"_s, u"TAMAM"_s, u"Fatura Alıcı Tarafından Onaylandı"_s },
        { u"ACCEPTED-SUCCEED"_s, u"TAMAM"_s, u"Fatura Onaylandı."_s },
        { u"RECEIVE-WAIT_APPLICATION_RESPONSE"_s, u"KABULRED"_s, u"Kabul veya Red Yanıtı Bekleniyor"_s },
        { u"ACCEPT-FAILED"_s, u"KABULRED"_s, u"KABUL Yanıtı İletilemedi. Yeniden Gönder"_s },
        { u"REJECT-FAILED"_s, u"KABULRED"_s, u"RED Yanıtı İletilemedi. Yeniden Gönderin"_s },
        { u"REJECTED-SUCCEED"_s, u"REDET"_s, u"Fatura Red Edildi."_s },
        { u"REJECT-SUCCEED"_s, u"REDET"_s, u"RED Yanıtı Gönderildi. Faturayı İptal Edin"_s },
        { u"LOAD-SUCCEED"_s, u"TASLAK"_s, u"Taslak halinde kayıtlı. Gönderim gerekir"_s },
        { u"PACKAGE-FAIL"_s, u"RESEND"_s, u"Zarflamada Hata Alındı"_s },
        { u"SEND-FAILED"_s, u"RESEND"_s, u"Gönderim İşlemi Hatalı Bitti, Gönderilemedi"_s },
        { u"CANCELLED-SUCCEED"_s, u"RESEND"_s, u"Fatura Basariyla Iptal Edildi, IptalEdildi"_s },
        // Compared exactly: another case or blanks are a word the table does not hold. The integrator
        // answered for the document all the same, so the word locks and the text shows it.
        { u"send-succeed"_s, u"BEKLE"_s, u"Durum Bulunamadı! Entegratörün bildirdiği durum: send-succeed"_s },
        { u"SEND - SUCCEED"_s, u"BEKLE"_s, u"Durum Bulunamadı! Entegratörün bildirdiği durum: SEND - SUCCEED"_s },
        { u"ARCHIVED-SOMEWHERE"_s, u"BEKLE"_s,
            u"Durum Bulunamadı! Entegratörün bildirdiği durum: ARCHIVED-SOMEWHERE"_s },
        // No status at all: nothing to store.
        { QString(), u"BILINMIYOR"_s, u"Durum Bulunamadı!"_s },
    };
    for (const auto& d : durumlar) {
        const ttStatuText t = fnk_EDurumMetni(d.kod);
        // The word comes back unchanged, even when the table does not hold it, so a caller can
        // still see what the integrator sent.
        EXPECT_EQ(t.dt_DurumKodu, d.kod);
        EXPECT_EQ(t.dt_yap, d.yap) << d.kod.toStdString();
        EXPECT_EQ(t.dt_Aciklama, d.aciklama) << d.kod.toStdString();
        // Whether a word should be held is read from the expected text: a row whose text opens
        // with "Durum Bulunamadı!" must be reported as absent, the empty word included. A new row
        // whose text begins that way is thus treated as unknown.
        EXPECT_EQ(fnk_EDurumTablodaVar(d.kod), !d.aciklama.startsWith(u"Durum Bulunamadı!"_s));
    }
}
