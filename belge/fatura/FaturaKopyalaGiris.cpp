// The invoice copy entry: see FaturaKopyalaGiris.h.
#include "belge/fatura/FaturaKopyalaGiris.h"

#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"

using namespace Qt::Literals::StringLiterals;

TFaturaKopyalaGirisleri::TFaturaKopyalaGirisleri()
{
    fnkFaturaKopyala = [](int) { Dialogs::message(fnk_EditorHazirDegil(u"Fatura Kopyala"_s)); };
}

TFaturaKopyalaGirisleri& FaturaKopyalaGirisleri()
{
    // The static is built on the first call, so the default entry is in place before a caller can
    // use or replace it.
    static TFaturaKopyalaGirisleri g;
    return g;
}
