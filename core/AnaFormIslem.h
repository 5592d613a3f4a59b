#pragma once
// The main window's rules that need no window: the per-machine choice between working on a
// shared data folder ("client") and working locally, the identity file "app-ayar.ini", the
// window caption, the colours of the menu panels and the company switch's new run.
//
// Invariants: after the client decision dir_veri always names a folder that ends with "/", and
// a machine stays a client only when the shared data file was found there. Paths of either
// separator are read; a folder or a file may be given.
#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

struct IstemciKarari {
    bool istemci = false;
    QString dir_veri;      // the data folder to work on, ending with "/"
    QString etiket;        // "SERVER" or "CLİENT"
    QStringList mesajlar;  // what the user is told, in order
};

// The decision for the given settings. dbFileName is the data file's name; dirVeriYerel is the
// program folder's own data folder, used when the shared file cannot be found.
IstemciKarari fnk_IstemciKarari(const QString& dbType, bool anaMakineyeBaglan, const QString& accessServerYolu,
                                const QString& dbFileName, const QString& dirVeriYerel);

// Reads AnaMakineyeBaglan and AccessServerYolu of this machine (defaults: the current client
// flag and data folder), decides, tells the user, and sets DBConnInfo.isClient, dbFileDir and
// AktifDizin.dir_veri; VeriDosyasiPaylasimda sets DBConnInfo.veriDosyasiPaylasimda (a shared own
// data file is opened in the rollback journal). Returns the status text ("SERVER" or "CLİENT").
QString fnk_IstemciKarariUygula();

// Writes the sections "app-info" and "baglanti" of the identity file; false when it could not
// be written.
bool fnk_AppIniKaydet(const QString& dosya);

// The caption once connected: the title, the version and the database kind.
QString fnk_PencereBasligi(const QString& baslik, const QString& surumText, const QString& dbType);

// A colour stored as the original's colour number ($00BBGGRR).
QColor fnk_RenkDegeri(int renk);
// The menu panel and its tree; the sub-menu panel.
constexpr int kRenkMenuPaneli = 8549222;
constexpr int kRenkAltMenuPaneli = 14143428;

// "Şirket Değiştir". A company is logged in once per run (its table prefix, folders and settings
// are set at the login), so another company is reached through a new run: the same program with
// the same arguments, which opens into the login.
struct TSirketDegistirme {
    bool yenidenBaslat = false;
    QString program;
    QStringList argumanlar;
};
// What the switch does once the open pages were asked to close: nothing when one stayed open (its
// form kept unsaved work, or the question was answered "Hayır"); otherwise start `program` again
// with the run's arguments (`komutSatiri` less its first item, the program's own name).
TSirketDegistirme fnk_SirketDegistirmeKarari(
    bool sayfalarKapandi, const QString& program, const QStringList& komutSatiri);

// Starts a program apart from this one, to outlive this run; false when it could not be started.
// Tests put their own in its place.
using TProgramBaslatici = std::function<bool(const QString& program, const QStringList& argumanlar)>;
TProgramBaslatici& fnk_ProgramBaslatici();
