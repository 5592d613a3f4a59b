// Despatch notes into invoices: see IrsaliyeFaturalandirKurallari.h.
#include "belge/irsaliye/IrsaliyeFaturalandirKurallari.h"

#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/ui/Dialogs.h"

using namespace Qt::Literals::StringLiterals;

using veriseti::metin;

namespace {

// The note's header columns an invoice made from it takes.
const QStringList kBaslikKolonlari { u"CARIID"_s, u"ISLEMKODU"_s, u"EVRAKNO"_s, u"TARIH"_s, u"SAAT"_s, u"UNVAN"_s,
    u"ADRES1"_s, u"SEHIR1"_s, u"ILCE1"_s, u"VERGINO"_s, u"VERGIDAIRESI"_s, u"DEPOID"_s, u"DEPOADI"_s,
    u"PARABIRIMID"_s, u"PARABIRIM_DOVIZKURU"_s, u"PARABIRIM_HANEADI"_s, u"PARABIRIM_HANEONDALIKADI"_s,
    u"MERSISNO"_s, u"TICSICILNO"_s, u"SILINDI"_s, u"SILINDI_USERID"_s, u"SILINDI_TARIHSAAT"_s, u"CALC_ARATOPLAM"_s,
    u"CALC_TOPKDVTUTAR"_s, u"CALC_TOPISKTUTAR"_s, u"CALC_TOPTEVKIFAT"_s, u"CALC_TOPKDVTUTAR_BRUT"_s,
    u"CALC_NETTUTAR"_s, u"CALC_ODENENTUTAR"_s, u"OZELKOD1"_s, u"OZELKOD2"_s, u"OZELKOD3"_s,
    u"EFTR_DURUM_UPDATE"_s, u"ACIKLAMA"_s };

// The prefix is read at each call, so the name follows a change of AktifTabloOnEki; a name stored
// once would go on pointing to the earlier table.
QString baslikTablosuIrsaliyeFaturalandir()
{
    return AktifTabloOnEki + u"IRSALIYEBASLIK"_s;
}

QString hareketTablosuIrsaliyeFaturalandir()
{
    return AktifTabloOnEki + u"CARIHAREKET"_s;
}

db::Connection& baglantiIrsaliyeFaturalandir()
{
    return frmData().fnk_AnaBaglanti();
}

// Marks the note's header billed into the invoice, while it is still free and live. False when
// it is not (another user billed or deleted it since it was listed).
bool basligiBagla(int irsaliyeId, int faturaId)
{
    // The test and the change are one statement, and the count of changed rows is the answer. If
    // note 15 was billed by someone else a moment ago, FATURALANDI=False no longer matches, 0 rows
    // change and the caller gets false. A separate SELECT before the UPDATE would leave a gap
    // between the two.
    return baglantiIrsaliyeFaturalandir().exec(u"UPDATE "_s + baslikTablosuIrsaliyeFaturalandir()
                   + u" SET FATURALANDI=True, BAGLI_FATURAID=? WHERE IRSALIYEID>0 AND IRSALIYEID=? "
                     "AND FATURALANDI=False AND SILINDI=False"_s,
               { faturaId, irsaliyeId })
        == 1;
}

// The number of a note, for the message that it is no longer free.
QString evrakNo(int irsaliyeId)
{
    // An id without a header gives an empty string, and the message is then shown without a
    // number.
    auto st = baglantiIrsaliyeFaturalandir().query(
        u"SELECT EVRAKNO FROM "_s + baslikTablosuIrsaliyeFaturalandir() + u" WHERE IRSALIYEID=?"_s, { irsaliyeId });
    return st->next() ? st->value(0).toString() : QString();
}

// Used by both commands. Its last sentence holds because each caller leaves its transaction with
// false before showing it.
QString bagliMesaji(const QString& no)
{
    return no + u" Nolu İrsaliye Başka Bir Faturaya Bağlanmış veya Silinmiş. Hiçbir Kayıt Değiştirilmedi."_s;
}

} // namespace

// ---- "İrsaliye Faturalandır"

bool fnk_IrsFaturalandirmaYukle(TIrsFaturalandirma& s, int vIrsaliyeID)
{
    // The lines are closed before the header is read, so a failed load does not leave the previous
    // note's lines in the grid.
    s.kalemler.close();
    if (!veriseti::ac(s.irsaliye,
            { u"SELECT * FROM "_s + baslikTablosuIrsaliyeFaturalandir()
                    + u" tblMAIN WHERE IRSALIYEID<>0 AND IRSALIYEID=?"_s,
                { vIrsaliyeID } })
        || s.irsaliye.isEmpty())
        return false;
    // A note without live lines still counts as loaded; false here stands for a failed read.
    return veriseti::ac(s.kalemler,
        { u"SELECT * FROM "_s + hareketTablosuIrsaliyeFaturalandir()
                + u" tblMAIN WHERE tblMAIN.IRSALIYEID<>0 AND tblMAIN.IRSALIYEID=? AND tblMAIN.SILINDI=False "
                  "ORDER BY tblMAIN.CARIHAREKETID"_s,
            { vIrsaliyeID } });
}

int fnk_IrsaliyeyiFaturalandir(TIrsFaturalandirma& s)
{
    // Without a loaded header there is nothing to ask about, so the method ends before the
    // question.
    if (!s.irsaliye.active() || s.irsaliye.isEmpty())
        return 0;
    // Taken before the transaction because the question and the later error message both need it.
    const QString no = metin(s.irsaliye, u"EVRAKNO"_s);
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(no + u"\rNolu irsaliyeyi faturalandırmak istiyor musunuz?"_s,
            DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })))
        return 0;
    const int irsaliyeId = s.irsaliye.fieldByName(u"IRSALIYEID"_s)->asInteger();
    int yeniId = 0;
    // Separates the two ways to fail: set when the note was no longer free, left false when the
    // write itself failed. The message after the transaction depends on it.
    bool bagliydi = false;
    const bool tamam = fnk_TekIslemde([&] {
        // The invoice header is written first because its new id is what the note and its rows are
        // linked to. If the note then proves taken, returning false undoes this header as well.
        yeniId = fnk_BelgedenFaturaBasligiYaz(s.irsaliye, kBaslikKolonlari);
        if (!basligiBagla(irsaliyeId, yeniId)) {
            bagliydi = true;
            return false;
        }
        // Every row of the note, deleted ones too (they stay deleted).
        baglantiIrsaliyeFaturalandir().exec(u"UPDATE "_s + hareketTablosuIrsaliyeFaturalandir()
                + u" SET FATURALANDI=True, BAGLI_FATURAID=?, FATURAID=? WHERE IRSALIYEID>0 AND IRSALIYEID=?"_s,
            { yeniId, yeniId, irsaliyeId });
        // Comes after the rows were linked: the totals are built from the lines that carry the
        // invoice's id, and before the update above none do.
        fnk_FaturaHesapZinciriniYaz(yeniId);
        return true;
    });
    if (tamam)
        return yeniId;
    // Shown after the transaction has ended, when it is true that nothing was changed and no
    // dialog holds the transaction open.
    Dialogs::error(bagliydi ? bagliMesaji(no) : u"İrsaliye faturalandırılamadı; hiçbir kayıt değiştirilmedi."_s);
    return 0;
}

// ---- "İrsaliye Yükle"

bool fnk_IrsaliyeYuklemeFaturaAc(TIrsaliyeYukleme& y, int vFaturaID)
{
    // Drops the list made for an earlier invoice, so it cannot be offered for this one when the
    // opening fails.
    y.irsaliyeler.close();
    return fnk_FaturaBaslikAcildi(y.fatura, vFaturaID);
}

QString fnk_IrsaliyeYuklemeListele(TIrsaliyeYukleme& y)
{
    // The side, account and currency come from this row, so fnk_IrsaliyeYuklemeFaturaAc must have
    // returned true before.
    const db::RowSet& f = y.fatura;
    // HAREKETTURKODU 300 is the kind that fnk_IrsaliyeBaslikVarsayilanlari gives a new despatch
    // header. The list is a snapshot: a note in it may be billed elsewhere before the user chooses
    // it, which is why linking tests again whether it is free.
    veriseti::ac(y.irsaliyeler,
        { u"SELECT IRSALIYEID, ISLEMKODU, EVRAKNO, TARIH, UNVAN, CALC_NETTUTAR, PARABIRIMID FROM "_s
                + baslikTablosuIrsaliyeFaturalandir()
                + u" WHERE IRSALIYEID>0 AND SILINDI<>True AND HAREKETTURKODU=300 AND FATURALANDI=False "
                  "AND ISLEMKODU=? AND CARIID=? AND PARABIRIMID=? ORDER BY IRSALIYEID"_s,
            { f.fieldByName(u"ISLEMKODU"_s)->asInteger(), f.fieldByName(u"CARIID"_s)->asInteger(),
                metin(f, u"PARABIRIMID"_s) } });
    // A list that could not be opened ends in the same text as an empty one.
    if (y.irsaliyeler.active() && !y.irsaliyeler.isEmpty())
        return {};
    return u"Cari Kart için Düzenlenmiş bir irsaliye bulunmuyor. "_s;
}

bool fnk_IrsaliyeleriFaturayaEkle(int vFaturaID, const QList<int>& irsaliyeIdleri)
{
    // An empty choice counts as done; no transaction is started and the invoice's totals are not
    // rewritten.
    if (irsaliyeIdleri.isEmpty())
        return true;
    QString bagliNo;
    bool bagliydi = false, faturaYok = false;
    const bool tamam = fnk_TekIslemde([&] {
        // Tested inside the transaction that writes the links, not when the window opened, since
        // the invoice may have changed in between.
        if (!fnk_FaturaDuzeltilebilir(vFaturaID)) {
            faturaYok = true;
            return false;
        }
        // One note that is taken undoes the whole choice. With 11, 12 and 13 chosen and 12 already
        // billed, the link of 11 is rolled back, 13 is not tried and the message names 12.
        for (const int id : irsaliyeIdleri) {
            if (!basligiBagla(id, vFaturaID)) {
                bagliydi = true;
                bagliNo = evrakNo(id);
                return false;
            }
            baglantiIrsaliyeFaturalandir().exec(u"UPDATE "_s + hareketTablosuIrsaliyeFaturalandir()
                    + u" SET FATURALANDI=True, FATURAID=? WHERE IRSALIYEID>0 AND IRSALIYEID=?"_s,
                { vFaturaID, id });
        }
        // Run once after the loop, so the totals are built from the lines of all the notes just
        // linked.
        fnk_FaturaHesapZinciriniYaz(vFaturaID);
        return true;
    });
    if (tamam)
        return true;
    // At most one of the two flags is set, because each is followed by leaving the transaction;
    // with neither set the write itself failed.
    Dialogs::error(faturaYok ? u"Fatura Bulunamadı!"_s
            : bagliydi       ? bagliMesaji(bagliNo)
                             : u"İrsaliyeler faturaya eklenemedi; hiçbir kayıt değiştirilmedi."_s);
    return false;
}
