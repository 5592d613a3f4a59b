/*
 * Runs a user's save as one database transaction and puts the rows being edited back when it
 * fails. A rollback restores the tables but not the field values held in memory, so the wrappers
 * copy those beforehand and rewrite them afterwards. All saves go through fnk_TekIslemde; the list
 * versions share yazilanlariKaydet, which takes the copies, posts in list order and restores.
 */
#include "core/data/TekIslem.h"

#include "core/DegisiklikBildirimi.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/RowSet.h"
#include "platform/ui/ErrorReport.h"

using namespace Qt::Literals::StringLiterals;

bool fnk_TekIslemde(const std::function<bool()>& is, const QString& hataMesaji)
{
    bool tamam = false;
    // tx lives only inside the try block, so an uncommitted transaction has ended before the
    // message below is shown. tamam is set before the notice goes out: a notice that throws is
    // reported, yet the result stays true.
    try {
        db::Connection* c = &frmData().fnk_AnaBaglanti();
        db::Transaction tx(*c);
        if (is()) {
            tx.commit();
            tamam = true;
            DegisiklikBildirimi().bildir();
        }
    } catch (...) {
        ui::reportCurrentException();
    }
    if (!tamam && !hataMesaji.isEmpty())
        Dialogs::error(hataMesaji);
    return tamam;
}

namespace {

bool yaziliyor(const db::RowSet& satir)
{
    return satir.state() == db::RowSet::State::Edit || satir.state() == db::RowSet::State::Insert;
}

} // namespace

bool fnk_SatirTekIslemde(db::RowSet& satir, const std::function<bool()>& is)
{
    db::Field* evrak = satir.findField(u"EVRAKNO"_s);
    // Taken before `is` runs, since a before-post handler may put a new number here.
    const QVariant evrakNo = evrak ? evrak->value() : QVariant();
    if (fnk_TekIslemde(is))
        return true;
    if (evrak && yaziliyor(satir))
        evrak->setValue(evrakNo);
    return false;
}

int fnk_SatiriTekIslemdeKaydet(db::RowSet& satir)
{
    if (!satir.active() || !yaziliyor(satir))
        return 0;
    return fnk_SatirTekIslemde(satir, [&satir] { return satir.post(); }) ? 1 : -1;
}

namespace {

// A list's row as it was before a save that may be rolled back.
struct TYazilanSatir {
    db::Dataset* liste = nullptr;
    bool yeni = false;
    int id = 0; // the row edited, or the current row beside the one inserted
    std::vector<QVariant> degerler;
};

TYazilanSatir yazilaniAl(db::Dataset& l)
{
    TYazilanSatir y;
    y.liste = &l;
    y.yeni = l.state() == db::RowSet::State::Insert;
    if (!l.isEmpty() && l.recNo() >= 0)
        y.id = l.valueAt(l.recNo(), l.fieldByName(u"CARIHAREKETID"_s)->index()).toInt();
    for (int i = 0; i < l.fieldCount(); ++i)
        y.degerler.push_back(l.field(i)->value());
    return y;
}

void yazilaniGeriKoy(const TYazilanSatir& y)
{
    db::Dataset& l = *y.liste;
    try {
        // A row still in edit or insert state only needs its values back; one that left it must be
        // reopened first.
        if (!yaziliyor(l)) {
            // Posted inside the rolled-back transaction: the list shows a row the table lacks.
            TFonkDB::fnk_ReLoad_id(l, u"CARIHAREKETID"_s, y.id);
            if (y.yeni)
                l.append();
            else if (!l.isEmpty())
                l.edit();
        }
        if (!yaziliyor(l))
            return;
        for (int i = 0; i < l.fieldCount() && i < int(y.degerler.size()); ++i) {
            // Only stored fields whose value differs are written, and the key is left to the
            // reloaded or appended row.
            db::Field* f = l.field(i);
            if (f->kind() == db::FieldKind::Data && f->fieldName() != u"CARIHAREKETID"_s
                && f->value() != y.degerler[size_t(i)])
                f->setValue(y.degerler[size_t(i)]);
        }
    } catch (...) {
        ui::reportCurrentException();
    }
}

bool yazilanlariKaydet(const std::vector<db::Dataset*>& listeler, const std::function<bool()>& oncesi,
    const std::function<bool()>& sonrasi, const QString& hataMesaji)
{
    // Copies come before the transaction, because `oncesi` and the posts can change the fields. If
    // the second of two lists refuses its row, the first is reloaded and retyped while the second,
    // still open, gets its typed values back.
    std::vector<TYazilanSatir> yazilan;
    for (db::Dataset* l : listeler)
        if (l->active() && yaziliyor(*l))
            yazilan.push_back(yazilaniAl(*l));
    const bool tamam = fnk_TekIslemde(
        [&] {
            // An empty step counts as success, and steps run even when no list has a row to post.
            if (oncesi && !oncesi())
                return false;
            for (const TYazilanSatir& y : yazilan)
                if (!y.liste->post())
                    return false;
            return !sonrasi || sonrasi();
        },
        hataMesaji);
    if (!tamam)
        for (const TYazilanSatir& y : yazilan)
            yazilaniGeriKoy(y);
    return tamam;
}

} // namespace

bool fnk_SatirlariTekIslemdeKaydet(const std::vector<db::Dataset*>& listeler, const QString& hataMesaji)
{
    return yazilanlariKaydet(listeler, {}, {}, hataMesaji);
}

bool fnk_SatiriAdimlarlaKaydet(db::Dataset& liste, const std::function<bool()>& oncesi,
    const std::function<bool()>& sonrasi, const QString& hataMesaji)
{
    return yazilanlariKaydet({ &liste }, oncesi, sonrasi, hataMesaji);
}

bool fnk_SatirlariAdimlarlaKaydet(const std::vector<db::Dataset*>& listeler, const std::function<bool()>& oncesi,
    const std::function<bool()>& sonrasi, const QString& hataMesaji)
{
    return yazilanlariKaydet(listeler, oncesi, sonrasi, hataMesaji);
}
