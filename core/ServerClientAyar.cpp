/*
 * Moves one machine's network settings between a ServerClientAyarlari and its rows in the local
 * settings table. Loading goes setting by setting through TFonkDB::fnk_AyarZelvo_YEREL, while
 * saving writes the table directly on a connection of its own, so that the three rows can share
 * one transaction. Both directions have to agree on the row codes and on the "-1"/"0" form of a
 * check box.
 */
#include "core/ServerClientAyar.h"

#include "core/SettingText.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "platform/db/Connection.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

QVariant onayDegeri(bool b)
{
    return b ? -1 : 0;
}
QString onayMetni(bool b)
{
    return b ? u"-1"_s : u"0"_s;
}

bool onayOku(const char16_t* kod, bool varsayilan)
{
    const QString metin
        = TFonkDB::fnk_AyarZelvo_YEREL(QString::fromUtf16(kod), onayDegeri(varsayilan), u"YUKLE"_s, false).toString();
    // Text that settingValue cannot read as a boolean counts as unchecked, whatever varsayilan
    // says.
    return settingValue(metin, SettingKind::Boolean).value_or(false).toBool();
}

} // namespace

ServerClientAyarlari fnk_ServerClientAyarYukle(const ServerClientAyarlari& varsayilan)
{
    ServerClientAyarlari a;
    a.accessServerYolu = TFonkDB::fnk_AyarZelvo_YEREL(
        QString::fromUtf16(kAyarAccessServerYolu), varsayilan.accessServerYolu, u"YUKLE"_s, false)
                             .toString();
    a.anaMakineyeBaglan = onayOku(kAyarAnaMakineyeBaglan, varsayilan.anaMakineyeBaglan);
    a.veriDosyasiPaylasimda = onayOku(kAyarVeriDosyasiPaylasimda, varsayilan.veriDosyasiPaylasimda);
    return a;
}

void fnk_ServerClientAyarKaydet(const ServerClientAyarlari& a)
{
    // One transaction: a machine never starts as a client with half of its settings saved.
    const std::unique_ptr<db::Connection> c = db::Connection::open(TfrmData::fnk_connStrAyarDb());
    db::Transaction t(*c);
    auto yaz = [&c](const char16_t* kod, const QString& deger) {
        const QString ad = QString::fromUtf16(kod);
        // When the update changes no row, the code is not stored yet and is inserted; on both ways
        // Sifreli ends as 0.
        if (c->exec(u"UPDATE zelvo_ayar_yerel SET DegerTXT=?, Sifreli=0 WHERE AyarKodu=?"_s, { deger, ad }) == 0)
            c->exec(u"INSERT INTO zelvo_ayar_yerel (AyarKodu, DegerTXT, Sifreli) VALUES (?, ?, 0)"_s, { ad, deger });
    };
    yaz(kAyarAnaMakineyeBaglan, onayMetni(a.anaMakineyeBaglan));
    yaz(kAyarAccessServerYolu, a.accessServerYolu);
    yaz(kAyarVeriDosyasiPaylasimda, onayMetni(a.veriDosyasiPaylasimda));
    t.commit();
}
