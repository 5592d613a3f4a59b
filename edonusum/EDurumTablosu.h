#pragma once
// The integrator's status codes (the same for invoices and despatch notes) with their Turkish
// texts and the action words callers store: "BEKLE" wait, "ICERIAL" received, "TAMAM" done,
// "KABULRED" an answer is due or failed, "REDET" rejected, "TASLAK" draft, "RESEND" send again.
#include "belge/EDonusumGiris.h"

// The code compared exactly (case matters). A code the table does not hold is still the
// integrator's word for a document it holds: it gives "BEKLE", which locks the document as
// "UNKNOWN-UNKNOWN" does, and "Durum Bulunamadı! Entegratörün bildirdiği durum: <code>", so the user
// sees the word. An empty code (no status) gives "BILINMIYOR" and "Durum Bulunamadı!".
ttStatuText fnk_EDurumMetni(const QString& durumKodu);
// True when the table holds the code.
bool fnk_EDurumTablodaVar(const QString& durumKodu);
