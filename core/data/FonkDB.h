#pragma once
// The SQL layer every screen goes through: translation for the open database kind, opening
// queries and running statements on the shared connection (errors go to the error window and
// come back as a failure result), reloading a list at a row, settings rows, the generated
// select lists and the record helpers.
//
// Typed or stored values are bound as parameters ("?"), never pasted into the text.
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"

#include <QVariant>
#include <memory>
#include <vector>

// What a statement run through fnk_ExecSQLf gives back: its rows (for a SELECT) and the number
// of rows it changed. ok is false after an error, which the error window has shown.
struct SqlSonuc {
    bool ok = false;
    qint64 rowsAffected = 0;
    QStringList columns;
    std::vector<QVariantList> rows;
    QVariant value(int row, const QString& column) const;
    bool isEmpty() const { return rows.empty(); }
};

class TFonkDB {
public:
    // Translation for DBConnInfo.Db_Type.
    static QString fnk_SQL_Suz(const QString& metin);

    // Translates the query's text, puts it back as one line and opens it on its connection
    // (the shared one when it has none). On an error shows the error window; returns false.
    static bool fnk_tblOPEN(db::Dataset& ado);
    // Reloads an open query and puts its cursor on the row whose IDFieldAdi equals IDNo
    // exactly. Errors are thrown.
    static void fnk_ReLoad_id(db::Dataset& ado, const QString& IDFieldAdi, int IDNo);
    static SqlSonuc fnk_ExecSQLf(const QString& sqlQuery, const QVariantList& params = {});
    static bool fnk_ExecSQLx(const QString& sqlQuery, const QVariantList& params = {});
    // Binds the query to the shared connection, sets the translated text and opens it; throws.
    static void fnk_rsDataSQL(db::Dataset& ado, const QString& sqlQuery, const QVariantList& params = {});
    // A new query of the caller's on the shared connection, opened when a text is given.
    static std::unique_ptr<db::Dataset> fnk_AdoCreate(const QString& sqlQuery = {}, const QVariantList& params = {});
    // Each call gets a query of its own, so a nested caller cannot close an outer cursor.
    static std::unique_ptr<db::Dataset> fnk_QuerySelf(const QString& sqlQuery, const QVariantList& params = {});
    static int fnk_sqlKimlik();

    static QString fnk_Sum_SQL(const QString& SumField);
    static QString fnk_SQLDateToStr(const QDateTime& vDateTime, bool vTimeDahil);

    // Settings rows: "YUKLE" reads (creating the row with the default when missing), "KAYDET"
    // writes; values are stored as settingText (core/SettingText.h) writes them, enciphered when
    // Sifrele is set.
    static QVariant fnk_AyarZelvo_YEREL(const QString& AyarKodu, const QVariant& DegerTXT,
                                        const QString& AyarIslemTuru, bool Sifrele);
    static QVariant fnk_AyarZelvo_GENEL(const QString& AyarKodu, const QVariant& DegerTXT,
                                        const QString& AyarIslemTuru, bool Sifrele);

    static QString fnk_AciklamaOlustur(int vIslemKodu, int vOdemeKodu, int vHareketTurKodu, db::RowSet& AdoX);
    static tfCariInfo fnkCari_TO_tfCariInfo(db::RowSet& vCariAdo);
    // Copies the source's current record into the target's edited or inserted record, field by
    // field by name, for the named fields that are data fields, not auto numbers, not read-only.
    static bool fnk_TabloAktarDS(db::RowSet& kaynak, db::RowSet& hedef, const QStringList& alanlar = {});
    static bool fnk_TabloAktar(db::Dataset& kaynak, db::Dataset& hedef, const QStringList& alanlar = {})
    {
        return fnk_TabloAktarDS(kaynak, hedef, alanlar);
    }

private:
    static QVariant ayarSatiri(db::Dataset& q, const QString& anahtar, const QVariant& deger, const QString& islem,
                               bool sifrele);
};

// The select or insert column list of a query's declared fields.
QString fnk_SQLAlanListesi(const db::RowSet& Sorgu, const QString& TabloTakma);
