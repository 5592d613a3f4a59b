#pragma once
// The integrator's status codes (the same for invoices and despatch notes) with their Turkish
// texts and the action words callers store: "BEKLE" wait, "ICERIAL" received, "TAMAM" done,
// "KABULRED" an answer is due or failed, "REDET" rejected, "TASLAK" draft, "RESEND" send again.
#include "belge/EDonusumGiris.h"

// The code compared exactly (case matters); an unknown or empty code gives "BILINMIYOR" and
// "Durum Bulunamadı!".
ttStatuText fnk_EDurumMetni(const QString& durumKodu);
