#pragma once
// The program-wide values: written at a few fixed moments of start-up and login (folders and
// identity first, then the connection settings, then the connection, then the login), read by
// every screen. Main thread only.
#include "core/SharedTypes.h"

extern tfDBConnInfo DBConnInfo;
extern tfProgramInfo ProgramInfo;
extern tfAktifDizin AktifDizin;
extern tfUserInfo UserInfo;
extern tfSystemLog SystemLog;
extern QString SistemTabloOnEki;   // e.g. "vq_"
extern QString AktifTabloOnEki;    // e.g. "vq_1_1_"
extern TEFtrConnInfo EFtrConnInfo;
extern TEIrsConnInfo EIrsConnInfo;
extern QString EFtrUserSession;
extern QString EIrsUserSession;
extern QString OptDBConnString;
extern int PerkSatisSayac;

// The program's identity values.
void fnk_ProgramBilgisiDoldur();

// The writable program folder: ZELVO_HOME when set, else $XDG_DATA_HOME/Zelvo
// (~/.local/share/Zelvo); ends with "/".
QString fnk_ProgramKlasoru();

// Fills every folder of AktifDizin below the program folder but the per-company ones, and
// creates the folders that are missing.
void fnk_DizinleriHazirla(const QString& root);

// The per-company folders, named by the company-and-period prefix, created when missing.
void fnk_SirketDizinleriHazirla(const QString& sirketDonemOnEki);

// The company-and-period table prefix: the main prefix ("vq_") followed by the company and the
// period id, each with its "_" ("vq_1_1_"). Tables are made and found under this one name.
QString fnk_SirketDonemOnEki(const QString& anaOnEk, int sirketId, int donemId);

// A table prefix typed into the settings is used in every identifier: letters and digits only,
// at most 16; anything else falls back to "vq".
QString fnk_TabloOnEkiDenetle(const QString& onEk);
