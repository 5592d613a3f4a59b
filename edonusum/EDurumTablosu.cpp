/*
 * Translates an integrator status code into an action word and a Turkish text by searching one
 * constant table. The text function and the membership test share the same search, so they cannot
 * disagree on which codes are known. Only the text function has fallbacks, one for an empty code
 * and one for an unknown code.
 */
#include "edonusum/EDurumTablosu.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// Plain pointers to string literals, which live as long as the program, so the table can be
// constexpr and needs no start-up code.
struct TDurumSatiri {
    const char16_t* kod;
    const char16_t* yap;
    const char16_t* aciklama;
};
// Row order carries no meaning as long as each code appears once; with a duplicate, the search
// would return the earlier row.
constexpr TDurumSatiri kDurumlar[] = {
    { u"PACKAGE-PROCESSING", u"BEKLE", u"Zarflama yapılıyor" },
    { u"SEND-PROCESSING", u"BEKLE", u"Gönderim İşlemi Devam Ediyor" },
    { u"SEND-WAIT_GIB_RESPONSE", u"BEKLE", u"Gönderim İşlemi Devam Ediyor" },
    { u"SEND-WAIT_SYSTEM_RESPONSE", u"BEKLE", u"Gönderim İşlemi Devam Ediyor" },
    { u"REJECT-PROCESSING", u"BEKLE", u"RED Yanıtı Gönderiliyor" },
    { u"REJECT-WAIT_GIB_RESPONSE", u"BEKLE", u"RED Yanıtı Gönderiliyor" },
    { u"REJECT-WAIT_SYSTEM_RESPONSE", u"BEKLE", u"RED Yanıtı Gönderiliyor" },
    { u"ACCEPT-PROCESSING", u"BEKLE", u"KABUL Yanıtı Gönderiliyor" },
    { u"ACCEPT-WAIT_GIB_RESPONSE", u"BEKLE", u"KABUL Yanıtı Gönderiliyor" },
    { u"ACCEPT-WAIT_SYSTEM_RESPONSE", u"BEKLE", u"KABUL Yanıtı Gönderiliyor" },
    { u"SEND-WAIT_APPLICATION_RESPONSE", u"BEKLE", u"Yanıt Bekleniyor" },
    { u"UNKNOWN-UNKNOWN", u"BEKLE", u"Belirsiz Durum - İşlem Devam Ediyor" },
    { u"RECEIVE-WAIT_SYSTEM_RESPONSE", u"BEKLE", u"Sistem Tarafından Yanıt Bekleniyor" },
    { u"RECEIVE-SUCCEED", u"ICERIAL", u"Temel Fatura Başarı İle Alındı" },
    { u"ACCEPT-SUCCEED", u"ICERIAL", u"KABUL Yanıtı Gönderildi" },
    { u"SEND-SUCCEED", u"TAMAM", u"Fatura Alıcı Tarafından Onaylandı" },
    { u"ACCEPTED-SUCCEED", u"TAMAM", u"Fatura Onaylandı." },
    { u"RECEIVE-WAIT_APPLICATION_RESPONSE", u"KABULRED", u"Kabul veya Red Yanıtı Bekleniyor" },
    { u"ACCEPT-FAILED", u"KABULRED", u"KABUL Yanıtı İletilemedi. Yeniden Gönder" },
    { u"REJECT-FAILED", u"KABULRED", u"RED Yanıtı İletilemedi. Yeniden Gönderin" },
    { u"REJECTED-SUCCEED", u"REDET", u"Fatura Red Edildi." },
    { u"REJECT-SUCCEED", u"REDET", u"RED Yanıtı Gönderildi. Faturayı İptal Edin" },
    { u"LOAD-SUCCEED", u"TASLAK", u"Taslak halinde kayıtlı. Gönderim gerekir" },
    { u"PACKAGE-FAIL", u"RESEND", u"Zarflamada Hata Alındı" },
    { u"SEND-FAILED", u"RESEND", u"Gönderim İşlemi Hatalı Bitti, Gönderilemedi" },
    { u"CANCELLED-SUCCEED", u"RESEND", u"Fatura Basariyla Iptal Edildi, IptalEdildi" },
};

// The result points into the static table, so it stays valid and must not be deleted; null means
// the code is not there. "SEND-SUCCEED" finds the "TAMAM" row, while "send-succeed" gives null.
const TDurumSatiri* satirEDurumTablosu(const QString& durumKodu)
{
    for (const TDurumSatiri& d : kDurumlar)
        if (durumKodu == QStringView(d.kod))
            return &d;
    return nullptr;
}
} // namespace

ttStatuText fnk_EDurumMetni(const QString& durumKodu)
{
    if (const TDurumSatiri* d = satirEDurumTablosu(durumKodu))
        return { durumKodu, QString::fromUtf16(d->yap), QString::fromUtf16(d->aciklama) };
    // No row has an empty code, so an empty one gets here and is kept apart from an unknown word,
    // which locks the document with "BEKLE".
    if (durumKodu.isEmpty())
        return { durumKodu, u"BILINMIYOR"_s, u"Durum Bulunamadı!"_s };
    // The integrator answered for the document, so it holds it: locked until a known word comes.
    return { durumKodu, u"BEKLE"_s, u"Durum Bulunamadı! Entegratörün bildirdiği durum: "_s + durumKodu };
}

bool fnk_EDurumTablodaVar(const QString& durumKodu)
{
    return satirEDurumTablosu(durumKodu) != nullptr;
}
