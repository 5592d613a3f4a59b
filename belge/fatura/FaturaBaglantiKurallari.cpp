// The invoice's links: see FaturaBaglantiKurallari.h.
#include "belge/fatura/FaturaBaglantiKurallari.h"

#include "belge/fatura/FaturaToplamlari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/TekIslem.h"
#include "core/ui/Dialogs.h"

using namespace Qt::Literals::StringLiterals;

// Finds the despatch notes and orders behind an invoice and releases a note from it. Notes are
// found through their header's BAGLI_FATURAID, orders through the invoice's lines. Releasing a
// note clears the link in its rows and its header, then has the invoice recalculated, all in one
// transaction.
QString fnk_FaturaIrsaliyeleriSorgusu()
{
    // A FATURAID of 0 lists nothing, although released notes carry 0 in BAGLI_FATURAID.
    return u"SELECT TARIH AS Tarih, EVRAKNO AS EvrakNo, IRSALIYEID, BAGLI_FATURAID FROM "_s + AktifTabloOnEki
        + u"IRSALIYEBASLIK WHERE BAGLI_FATURAID<>0 AND BAGLI_FATURAID=? AND SILINDI=False AND HAREKETTURKODU=300 "
          "AND EVRAKNO<>'' ORDER BY TARIH, IRSALIYEID"_s;
}

QString fnk_FaturaSiparisleriSorgusu()
{
    // Filtering through IN keeps an order to one row, even when five lines came from it.
    return u"SELECT TARIH, EVRAKNO, SIPARISID FROM "_s + AktifTabloOnEki
        + u"SIPARISBASLIK WHERE SIPARISID IN (SELECT SIPARISID FROM "_s + AktifTabloOnEki
        + u"CARIHAREKET WHERE FATURAID<>0 AND FATURAID=? AND SILINDI=False AND +HAREKETTURKODU=3 "
          "AND SIPARISID<>0) ORDER BY TARIH, SIPARISID"_s;
}

bool fnk_IrsaliyeBaglantisiniKopar(int vFaturaID, int vIrsaliyeID, const QString& evrakNo)
{
    if (vIrsaliyeID <= 0)
        return false;
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(
            evrakNo + u" Nolu İrsaliye Bağlantısı Koparılacak\rDevam Etmek İstiyor musunuz?"_s,
            DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })))
        return false;
    return fnk_TekIslemde(
        [&] {
            db::Connection* c = &frmData().fnk_AnaBaglanti();
            // IRSALIYEID is left in place, so the rows leave the invoice but still belong to the
            // note.
            c->exec(u"UPDATE "_s + AktifTabloOnEki
                    + u"CARIHAREKET SET FATURALANDI=False, FATURAID=0, BAGLI_FATURAID=0 "
                      "WHERE IRSALIYEID>0 AND IRSALIYEID=?"_s,
                { vIrsaliyeID });
            // Clearing the header as well takes the note out of fnk_FaturaIrsaliyeleriSorgusu,
            // which does not look at the rows.
            c->exec(u"UPDATE "_s + AktifTabloOnEki
                    + u"IRSALIYEBASLIK SET FATURALANDI=False, BAGLI_FATURAID=0 WHERE IRSALIYEID>0 AND IRSALIYEID=?"_s,
                { vIrsaliyeID });
            // The invoice's totals and posting row without the note's rows.
            fnk_FaturaHesapZinciriniYaz(vFaturaID);
            return true;
        },
        u"İrsaliye bağlantısı koparılamadı; hiçbir kayıt değiştirilmedi."_s);
}

bool fnk_BagliSipariseGidilsin()
{
    return onayVerildi(Dialogs::fnk_MesajKutusu(
        u" BAĞLI SİPARİŞE GİTMEK İSTİYOR MUSUNUZ?.\r"_s, DlgType::Warning, { u"Evet"_s, u"Hayır"_s }));
}
