#pragma once
// The per-machine settings that make this machine a terminal of a main machine's shared data
// file, or tell it that its own data file is shared, kept as rows of zelvo_ayar_yerel.
//
// Invariants: check boxes are stored as "-1" (checked) or "0"; a stored text reads as checked by
// the usual rule ("-1", any non-zero number, "True"); the path is stored exactly as given.
// A missing row is read as the given default (and written with it).
#include <QString>

inline constexpr const char16_t* kAyarAnaMakineyeBaglan = u"AnaMakineyeBaglan";
inline constexpr const char16_t* kAyarAccessServerYolu = u"AccessServerYolu";
// The machine's own data file is opened by other machines over the network: the file is kept in
// the rollback journal, since WAL works only among the programs of one machine.
inline constexpr const char16_t* kAyarVeriDosyasiPaylasimda = u"VeriDosyasiPaylasimda";

struct ServerClientAyarlari {
    bool anaMakineyeBaglan = false;
    QString accessServerYolu;
    bool veriDosyasiPaylasimda = false;
};

// Reads the three rows ("YUKLE"), each defaulting to the given value. Database errors are thrown.
ServerClientAyarlari fnk_ServerClientAyarYukle(const ServerClientAyarlari& varsayilan);

// Writes AnaMakineyeBaglan, AccessServerYolu and VeriDosyasiPaylasimda in one transaction.
// Database errors are thrown.
void fnk_ServerClientAyarKaydet(const ServerClientAyarlari& a);
