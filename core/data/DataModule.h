#pragma once
// The data module: the one shared database connection, the rows of the active company, period
// and user, the mail settings, a scratch query, the connection strings of the main and side
// databases, the connection-settings loader, the SQL history and the SOAP text dumps.
#include "core/SharedTypes.h"
#include "core/data/SqlHistory.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QStringList>
#include <memory>

class TfrmData {
public:
    TfrmData();
    ~TfrmData();

    // Sets OptDBConnString and binds the shared queries to the main connection.
    void FormCreate();

    // Loads the connection settings of this machine into DBConnInfo (defaults, then the first
    // row of baglantiAyar in the settings database).
    void btnBaglantiAyarYukleClick();

    // Loads the first row of MAILAYAR into adoMailAyar; an empty table first gets one row with
    // UNVAN "Firma Adı".
    void btnac_MailBilgiClick();

    static QString fnk_ConnString(const QString& vDBName, const tfDBConnInfo& vConnInfo);
    // (Re)connects the main connection; stores it and its string in DBConnInfo. Errors are thrown.
    // A data file that may only be read is opened so, and the user is told once per file
    // (fnk_SaltOkunurMesaji); every write to it is then refused with a Turkish message.
    QString fnk_bagladbADO(const QString& vDBName, const tfDBConnInfo& vConnInfo);
    static QString fnk_SaltOkunurMesaji(const QString& file);
    // A separate connection (the database wizard's server connection, for instance).
    static std::unique_ptr<db::Connection> fnk_bagla(const QString& vDBName, const tfDBConnInfo& vConnInfo);

    // The embedded data file named by the connection settings.
    static QString fnk_VeriDosyasi();
    static QString fnk_connStrAyarDb();
    static QString fnk_connStrSystemDb();
    static QString fnk_connStrVariableDb(const QString& fileName);
    static QString fnk_sideDbPassword();     // deciphered
    // The WAL, shared-memory and journal files the engine keeps beside a database file.
    static QStringList fnk_EkDosyalar(const QString& file);
    // Moves a damaged or foreign database file aside, never deleting it: the file and its
    // companions get the suffix ".bozuk-yyyyMMdd-HHmmss" (a number is added when that name is
    // taken). The companions move first, so a failure never leaves the file without its WAL;
    // a missing file is fine (only its leftovers move). Returns the new path of the file; throws
    // when it cannot.
    static QString fnk_DosyayiKenaraAl(const QString& file);
    // Moves the file aside and tells the user: "<baslik>:\n<file>\n<neden>", where it was kept,
    // then `sonrasi`. Returns the new path.
    static QString fnk_KenaraAlVeBildir(const QString& file, const QString& baslik, const QString& neden,
                                        const QString& sonrasi);
    // The engine's own check of an open file: the quick one reads every page, the full one also
    // matches indexes with their tables. {"ok"} when sound; a damaged or foreign file gives its
    // error's text, other errors (a locked file) are thrown.
    enum class Denetim { Hizli, Tam };
    static QStringList fnk_DosyaDenetimi(db::Connection& c, Denetim derinlik);
    static QString fnk_dataFilePassword();   // deciphered

    // "TEMİZLE": empties the SQL history.
    void BTNEkleClick() { m_history.clear(); }
    const SqlHistory& sqlHistory() const { return m_history; }

    // The last request and response of the e-document services in the user-files folder, with
    // passwords and an approval's SMS code masked; readable by the user only. A failed write is
    // logged and fails nothing.
    void fnk_SoapIstekKaydet(const QString& xml) const;
    void fnk_SoapCevapKaydet(const QString& xml) const;
    static QString fnk_SifreleriGizle(const QString& xml);

    db::Connection* Bagla_AdoMainConnect() const { return m_main.get(); }
    // The main connection; throws "Veri tabanı bağlantısı açık değil." when none is open.
    db::Connection& fnk_AnaBaglanti() const;
    void closeMain();

    db::Dataset AktifSirket;
    db::Dataset AktifDonemList;
    db::Dataset AKtifUser;
    db::Dataset adoMailAyar;
    db::Dataset adoOBJ;
    db::Dataset adoBaglantiAyar;
    QStringList mmInfo;

    // The id of a shared row's field, 0 when the row is not loaded.
    static int idOf(db::Dataset& ds, const QString& field);

private:
    void bindShared();
    std::unique_ptr<db::Connection> m_main;
    SqlHistory m_history;
    QString m_saltOkunurBildirilen; // the read-only file the user was last told of
};

TfrmData& frmData();
