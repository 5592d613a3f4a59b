/*
 * Runs SQL on the program's main connection, reads and writes settings rows, and moves values
 * between rows. Statement text is first translated for the connected database kind, through a
 * small per-thread cache; the local settings database is the exception, with its own connection
 * string and a fixed dialect. Errors take two ways: fnk_tblOPEN() and fnk_ExecSQLf() show a
 * db::DbError and report failure, while fnk_ReLoad_id(), fnk_rsDataSQL() and the local settings
 * reader let it reach their caller. Both settings readers select one row by its key and leave the
 * load or save to ayarSatiri().
 */
#include "core/data/FonkDB.h"

#include "core/Cipher.h"
#include "core/ErrorU.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/SettingText.h"
#include "core/data/DataModule.h"
#include "core/data/SqlDialect.h"
#include "core/ui/Dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>

using namespace Qt::Literals::StringLiterals;

// The first column whose name matches without regard to case wins. A bad row or unknown column
// gives a null value, so reading a failed statement's empty result needs no check beforehand.
QVariant SqlSonuc::value(int row, const QString& column) const
{
    if (row < 0 || row >= int(rows.size()))
        return {};
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return rows[size_t(row)].value(i);
    return {};
}

QString TFonkDB::fnk_SQL_Suz(const QString& metin)
{
    // The translation is a pure function of the text and the kind; the statements a screen runs
    // again and again (one per card of a queue, one per imported row) are translated once.
    thread_local QString tur;
    thread_local QHash<QString, QString> cevrilmis;
    // The cache is keyed by text alone, so a change of database kind must empty it. At 512 entries
    // it is emptied whole, before the lookup, so even a text it holds is then translated again.
    // Being thread-local, it needs no lock.
    if (tur != DBConnInfo.Db_Type || cevrilmis.size() >= 512) {
        tur = DBConnInfo.Db_Type;
        cevrilmis.clear();
    }
    auto it = cevrilmis.constFind(metin);
    if (it == cevrilmis.constEnd())
        it = cevrilmis.insert(metin, ::fnk_SQL_Suz(metin, tur));
    return *it;
}

namespace {

db::Connection& mainConnection()
{
    return frmData().fnk_AnaBaglanti();
}

void bindToMain(db::Dataset& ado)
{
    // A dataset that already has a connection keeps it, even if it is not the main one.
    if (!ado.hasConnection())
        ado.setConnection(&mainConnection());
}

// Shows the wait cursor for the lifetime of the object.
class WaitCursor {
public:
    WaitCursor()
    {
        // Without a QApplication, as in a console run, there is no cursor to change. Override
        // cursors stack, so the destructor makes the same test to keep each set matched by one
        // restore, also when an exception leaves the scope.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::restoreOverrideCursor();
    }
};

} // namespace

bool TFonkDB::fnk_tblOPEN(db::Dataset& ado)
{
    // The translated text stays in the dataset and a reload translates it once more, so the
    // translation must leave its own output unchanged. It is made outside the try so that the
    // handler can show it.
    const QString text = fnk_SQL_Suz(ado.sqlText());
    ado.replaceSqlKeepingParams(text);
    try {
        bindToMain(ado);
        ado.open();
        return true;
    } catch (const db::DbError& e) {
        TfrmError::fnk_HataGoster(e, { text });
        return false;
    }
}

void TFonkDB::fnk_ReLoad_id(db::Dataset& ado, const QString& IDFieldAdi, int IDNo)
{
    // A list that was never opened stays closed.
    if (!ado.active())
        return;
    WaitCursor wait;
    ado.replaceSqlKeepingParams(fnk_SQL_Suz(ado.sqlText()));
    // A list left open across a reconnect reads the connection open now.
    bindToMain(ado);
    ado.open();
    // The result is not used: if the record is gone after the reload, no error is raised.
    ado.locate(IDFieldAdi, IDNo, {true, false});
}

SqlSonuc TFonkDB::fnk_ExecSQLf(const QString& sqlQuery, const QVariantList& params)
{
    SqlSonuc r;
    const QString text = fnk_SQL_Suz(sqlQuery);
    try {
        // All rows are copied into memory before returning, so the result does not depend on the
        // statement; a large SELECT costs accordingly. A statement without columns gives no column
        // names, and `ok` is what tells success.
        auto st = mainConnection().query(text, params);
        const int n = st->columnCount();
        for (int i = 0; i < n; ++i)
            r.columns << st->columnName(i);
        while (st->next()) {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << st->value(i);
            r.rows.push_back(std::move(row));
        }
        r.rowsAffected = st->rowsAffected();
        r.ok = true;
    } catch (const db::DbError& e) {
        TfrmError::fnk_HataGoster(e, { u"------ o ------"_s, text });
        // Drops columns and rows read before the error, so a failed result is never half filled.
        r = SqlSonuc{};
    }
    return r;
}

bool TFonkDB::fnk_ExecSQLx(const QString& sqlQuery, const QVariantList& params)
{
    return fnk_ExecSQLf(sqlQuery, params).ok;
}

void TFonkDB::fnk_rsDataSQL(db::Dataset& ado, const QString& sqlQuery, const QVariantList& params)
{
    // Unlike fnk_tblOPEN(), this puts the dataset on the main connection whatever it had before.
    ado.close();
    ado.setConnection(&mainConnection());
    ado.setSql(fnk_SQL_Suz(sqlQuery));
    ado.setParams(params);
    ado.open();
}

std::unique_ptr<db::Dataset> TFonkDB::fnk_AdoCreate(const QString& sqlQuery, const QVariantList& params)
{
    auto q = std::make_unique<db::Dataset>();
    // With no connection here the dataset stays unbound, and fnk_tblOPEN() below binds it to the
    // main one.
    if (db::Connection* c = frmData().Bagla_AdoMainConnect())
        q->setConnection(c);
    if (!sqlQuery.isEmpty()) {
        q->setSql(sqlQuery);
        q->setParams(params);
        // The outcome is not returned: the caller gets a dataset even when opening failed and must
        // test active(). With an empty query it comes back unopened.
        fnk_tblOPEN(*q);
    }
    return q;
}

std::unique_ptr<db::Dataset> TFonkDB::fnk_QuerySelf(const QString& sqlQuery, const QVariantList& params)
{
    return fnk_AdoCreate(sqlQuery, params);
}

int TFonkDB::fnk_sqlKimlik()
{
    // @@IDENTITY is the last identity value made on this connection, so call this right after the
    // insert, before another one runs. A failed query or a null value gives 0.
    const SqlSonuc r = fnk_ExecSQLf(u"SELECT @@IDENTITY as KIMLIK"_s);
    bool ok = false;
    const int id = r.value(0, u"KIMLIK"_s).toInt(&ok);
    return ok ? id : 0;
}

QString TFonkDB::fnk_Sum_SQL(const QString& SumField) { return ::fnk_Sum_SQL(SumField, DBConnInfo.Db_Type); }

QString TFonkDB::fnk_SQLDateToStr(const QDateTime& vDateTime, bool vTimeDahil)
{
    return ::fnk_SQLDateToStr(vDateTime, vTimeDahil, DBConnInfo.Db_Type);
}

// ---- settings rows ---------------------------------------------------------------------------

QVariant TFonkDB::ayarSatiri(db::Dataset& q, const QString& anahtar, const QVariant& deger, const QString& islem,
                             bool sifrele)
{
    // The dataset must already be in append or edit. The value is turned into text first and then
    // encrypted if asked, so numbers and dates are stored as text too.
    auto yaz = [&](const QVariant& v) {
        const QString text = settingText(v);
        q.fieldByName(u"AyarKodu"_s)->setValue(anahtar);
        q.fieldByName(u"Sifreli"_s)->setValue(sifrele);
        q.fieldByName(u"DegerTXT"_s)->setValue(sifrele ? fnk_Sifrele(text) : text);
        q.post();
    };
    // Decryption follows the `sifrele` argument, not the stored Sifreli field, so a key must be
    // loaded with the same choice it was saved with.
    auto oku = [&]() -> QVariant {
        const QString stored = q.fieldByName(u"DegerTXT"_s)->asString();
        return sifrele ? fnk_SifreCoz(stored) : stored;
    };
    if (islem == u"YUKLE"_s) {
        // The first load of a missing key stores the default, then reads it back from the row. The
        // caller so gets text in both cases: a default of 30 returns as "30".
        if (q.isEmpty()) {
            q.append();
            yaz(deger);
        }
        return oku();
    }
    if (islem == u"KAYDET"_s) {
        if (q.isEmpty())
            q.append();
        else
            q.edit();
        yaz(deger);
        return QString();
    }
    // Any other operation name changes nothing and gives an empty text, just as a save does.
    return QString();
}

QVariant TFonkDB::fnk_AyarZelvo_YEREL(const QString& AyarKodu, const QVariant& DegerTXT,
                                      const QString& AyarIslemTuru, bool Sifrele)
{
    // Always the "Access" dialect, whatever the main database is; the member fnk_SQL_Suz() would
    // translate for the main kind instead.
    db::Dataset q;
    q.setConnectionString(TfrmData::fnk_connStrAyarDb());
    q.setSql(::fnk_SQL_Suz(u"SELECT top 1 * From zelvo_ayar_yerel WHERE AyarKodu=? "_s, u"Access"_s));
    q.setParams({AyarKodu});
    q.open();
    return ayarSatiri(q, AyarKodu, DegerTXT, AyarIslemTuru, Sifrele);
}

QVariant TFonkDB::fnk_AyarZelvo_GENEL(const QString& AyarKodu, const QVariant& DegerTXT,
                                      const QString& AyarIslemTuru, bool Sifrele)
{
    db::Dataset q;
    q.setConnection(&mainConnection());
    q.setSql(u"SELECT top 1 * From "_s + SistemTabloOnEki + u"zelvo_ayar WHERE AyarKodu=? "_s);
    q.setParams({AyarKodu});
    // The error has been shown by now; the empty text returned looks the same as an empty setting.
    if (!fnk_tblOPEN(q))
        return QString();
    return ayarSatiri(q, AyarKodu, DegerTXT, AyarIslemTuru, Sifrele);
}

// ---- rows and records ----------------------------------------------------------------------

QString TFonkDB::fnk_AciklamaOlustur(int, int, int vHareketTurKodu, db::RowSet& AdoX)
{
    // Only kind 1 gets a description, such as "Kalem- 3 Adet"; the first two arguments play no
    // part.
    if (vHareketTurKodu != 1)
        return {};
    return AdoX.fieldByName(u"JNSTK_STOKADI"_s)->asString() + u"- "_s
           + formatGeneral(AdoX.fieldByName(u"MIKTAR"_s)->asFloat()) + u" "_s
           + AdoX.fieldByName(u"STOKBIRIM"_s)->asString();
}

tfCariInfo TFonkDB::fnkCari_TO_tfCariInfo(db::RowSet& q)
{
    tfCariInfo c;
    if (!q.active() || q.isEmpty())
        return c;
    // Looks fields up with findField(), so a query that lacks some of these columns still fills
    // the rest and leaves those empty.
    auto s = [&q](const char16_t* f) {
        const db::Field* fl = q.findField(QString::fromUtf16(f));
        return fl ? fl->asString() : QString();
    };
    const db::Field* id = q.findField(u"CARIID"_s);
    c.ck_CariID = id ? id->asInteger() : 0;
    c.ck_Unvan = s(u"UNVAN");
    c.ck_CariKodu = s(u"CHKODUTXT");
    c.ck_Adres = s(u"ADRES1");
    c.ck_Sehir = s(u"SEHIR1");
    c.ck_Ilce = s(u"ILCE1");
    c.ck_VergiNo = s(u"VERGINO");
    c.ck_VergiD = s(u"VERGIDAIRESI");
    return c;
}

bool TFonkDB::fnk_TabloAktarDS(db::RowSet& kaynak, db::RowSet& hedef, const QStringList& alanlar)
{
    QStringList names = alanlar;
    // Without a list, the target's own fields decide what is copied.
    if (names.isEmpty())
        for (const auto& f : hedef.fields())
            names << f->fieldName();
    for (const QString& n : names) {
        db::Field* t = hedef.findField(n);
        const db::Field* s = kaynak.findField(n);
        // Skipping auto-increment fields lets the target keep its own key. A name missing on
        // either side is passed over silently, and the result is true even if nothing was copied;
        // posting is left to the caller.
        if (!t || !s || t->kind() != db::FieldKind::Data || t->dataType() == db::FieldType::AutoInc || t->readOnly())
            continue;
        try {
            t->setValue(s->value());
        } catch (const db::DbError&) {
            // a field that cannot take the value is left as it is
        }
    }
    return true;
}

QString fnk_SQLAlanListesi(const db::RowSet& Sorgu, const QString& TabloTakma)
{
    QStringList written;
    for (const auto& f : Sorgu.fields()) {
        // A tag of 1 keeps a field out of the list; calculated and lookup fields are no columns of
        // the table. If none remain, the result is an empty text.
        if (f->tag() == 1 || f->kind() != db::FieldKind::Data)
            continue;
        const QString name = db::asciiUpper(f->fieldName().trimmed());
        // With alias T, "unvan" becomes T.[UNVAN]; the brackets let names with blanks or reserved
        // words through.
        written << (TabloTakma.isEmpty() ? u"["_s + name + u"]"_s : TabloTakma + u".["_s + name + u"]"_s);
    }
    QString out;
    for (int i = 0; i < written.size(); ++i) {
        out += written[i];
        if (i + 1 < written.size())
            out += u',';
        // A line break follows every seventh name, but only if another comes: seven names stay on
        // one line, eight take two.
        if ((i + 1) % 7 == 0 && i + 1 < written.size())
            out += u"\r\n"_s;
    }
    return out;
}
