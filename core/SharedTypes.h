#pragma once
// The records the whole program shares (the open database, the program identity, the folders,
// the logged-in user, a log event) and the small records forms pass to each other.
// All are plain values: copying a record copies its texts.
#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

// E-document service connection settings; the login and the company window fill them.
struct TEFtrConnInfo {
    bool cnn_efatura_testLinkiKullan = false;
    bool cnn_UseWSDL = false;
    QString cnn_defWSDL;
    QString cnn_defURL;
};

struct TEIrsConnInfo {
    bool cnn_UseWSDL = false;
    QString cnn_defWSDL;
    QString cnn_defURL;
};

struct tfParaBirimInfo {
    QString ParaBirimID;     // currency code, e.g. "TRY"
    QString HaneAdi;         // word of the unit, e.g. "TL"
    QString HaneOndalikAdi;  // word of the hundredth, e.g. "KRŞ"
};

struct TTParaBirimCalc {
    QString ParaBirimID;
    double TopBakiye = 0;
};

struct tfDBConnInfo {
    QString ConnString;
    db::Connection* AdoConn = nullptr;
    QString Db_Type;                 // "Access" or "msSQL"
    bool isClient = false;
    bool veriDosyasiPaylasimda = false; // other machines open this machine's data file
    QString tabloAdi_Main;           // configured prefix + "_"
    QString tabloAdi_SirketId;
    QString tabloAdi_DonemId;
    QString tabloAdi_SirketDonem;    // prefix + "_<company>_<period>_"
    QString dbFileDir;
    QString dbFileName;
    QString dbFilePassword;
    QString ty_serverName;
    QString ty_dbName;
    QString ty_userName;
    QString ty_passWord;
    bool ty_rbTrustedConnection = false;
    bool ty_rbLoginInfo = false;
    bool ty_CBInternetSQLAcik = false;
};

struct tfProgramInfo {
    QString programID;
    int surumid = 0;
    QString surumText;
    QString sonGuncellemeTarih;
    QString ProgramAdi;
    bool guncellemeYapildiMi = false;
    tfParaBirimInfo paraBirimInfo;
    int PencereStilId = 1;
};

// Every folder the program uses; folders end with the separator.
struct tfAktifDizin {
    QString dir_Root;
    QString dir_appdata;
    QString dir_langfileDir;
    QString dir_langfileName;
    QString dir_veri;
    QString dir_Yazdir;
    QString dir_Skin;
    QString dir_userData;
    QString dir_userDataSirket;
    QString dir_userDataSirket_Resim;
    QString dir_userDataSirket_efatura;
    QString dir_userDataSirket_efatura_gelen;
    QString dir_userDataSirket_efatura_giden;
    QString dir_userDataSirket_dosyalar;
    QString dir_userDataSirket_download;
    QString dir_userDataSirket_temp;
    QString dir_efaturaData;
    QString dir_startPage;
    QString dir_Temp;
    QString dir_iniFile;
    QString dir_iniFileMain;
    QString dir_Library;
    QString dir_Download;
    QString dir_dbYedek;
};

struct tfUserInfo {
    bool isLogin = false;
    QString userName;
};

struct tfSystemLog {
    int lg_seviyeid = 0;
    QString lg_seviyekodu;
    QString lg_aciklama;
    int lg_userid = 0;
    QString lg_tabloadi;
    int lg_recid = 0;
    QString lg_modulkodu;
    int lg_modulid = 0;
};

struct tfCariInfo {
    int ck_CariID = 0;
    QString ck_CariKodu;
    QString ck_Unvan;
    int ck_KartTurId = 0;
    QString ck_AdiSoyadi;
    QString ck_Adres;
    QString ck_Sehir;
    QString ck_Ilce;
    QString ck_VergiNo;
    QString ck_VergiD;
    QString ck_Tel;
    QString ck_EMail;
    QString ck_TCKimlik;
};

struct tfCariHarInfo {
    int ch_CariHareketID = 0;
    int ch_CariID = 0;
    int ch_IslemKodu = 0;
    int ch_OdemeKodu = 0;
    QDateTime ch_Tarih;
};

struct tfStokInfo {
    int st_StokID = 0;
    QString st_StokKodu;
    QString st_Barkod;
    QString st_StokAdi;
    QString st_StokBirim;
    QString st_StokBirimKodu;
    double st_AlisFiyat1 = 0;
    double st_SatisFiyat1 = 0;
    double st_PerkSatisFiyat1 = 0;
};

struct tfStokHarInfo {
    int sth_StokHareketID = 0;
    int sth_CariID = 0;
    int sth_StokID = 0;
    int sth_DepoID = 0;
    int sth_FaturaID = 0;
    int sth_IslemKodu = 0;
    int sth_OdemeKodu = 0;
    QString sth_Unvan;
    QString sth_StokAdi;
    QString sth_DepoAdi;
    QDateTime sth_Tarih;
    double sth_Miktar = 0;
    double sth_BFiyat = 0;
};

struct tfFaturaBaslik {
    int ft_FaturaID = 0;
    int ft_CariID = 0;
    int ft_IslemKodu = 0;
    bool ft_IadeFaturasi = false;
    QDateTime ft_tarih;
    QString ft_FaturaNo;
    QString ft_Unvan;
    QString ft_Adres1;
    QString ft_Sehir1;
    QString ft_Ilce1;
    QString ft_VergiNo;
    QString ft_Dairesi;
};

struct tfTServisBaslik {
    int ts_ServisID = 0;
    int ts_CariID = 0;
};

// How an entry form is opened.
enum tfFormAcIT { faitDefault, faitSaltOkunur, faitDuzelt, faitYeniEkle, faitSil };
// How a grid is edited.
enum tfIslemTuru { itDefault, itSaltOkunur, itDuzeltEkle, itSadeceDuzelt };
