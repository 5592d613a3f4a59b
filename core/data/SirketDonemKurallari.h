#pragma once
// The rules of the company window that run without it: the integrator's
// test-environment service addresses that fill empty ones, the e-document connection settings
// taken from a company row, and the period rules (rename, soft delete, the next period).
//
// Invariants: a company keeps at least one live period, and the period of the current login is
// never deleted. A new period exists only with its tables: its row is removed again when the
// schema engine could not make them.
#include <QString>

namespace db {
class RowSet;
}

// The integrator's test environment: base address from key "Adres" of section "EDonusumTest" in
// "zelvo-ayar.ini" (no default: with no address set, all four stay empty and empty service
// addresses are left as they are), with the service paths added.
struct EDonusumAdresleri {
    QString eftrWsdl, eftrUrl, eirsWsdl, eirsUrl;
};
EDonusumAdresleri fnk_EDonusumTestAdresleri();

// Each empty (or blank) service address of the company row gets its test-environment default.
// The row must be in edit or insert.
void fnk_BosServisAdresleriniDoldur(db::RowSet& sirket);

// EFtrConnInfo and EIrsConnInfo from a company row: addresses trimmed, the use-description switches.
void fnk_EDonusumBaglantisiniAyarla(const db::RowSet& sirket);

// "E-Fatura Bağlan" with a posted company row: EFtrConnInfo and EIrsConnInfo from the row, then,
// when the company uses e-documents (E_FATURA), a login with its account (the session is kept on
// success). The message to show.
QString fnk_EFaturaBaglan(const db::RowSet& sirket);

// "e-Fatura Kontör Durumu": the credits left at the integrator, or why they could not be read.
QString fnk_EFaturaKontorMesaji();

// A typed period name is taken when it has at least 3 characters (blanks around it not counted).
bool fnk_DonemAdiUygun(const QString& ad);

enum class DonemSilKarari { Silinebilir, TekDonem, GirisYapilanDonem };
// Whether the live period donemId of company sirketId may be soft-deleted.
DonemSilKarari fnk_DonemSilinebilir(int sirketId, int donemId);

// The name of the company's next period: the largest year among its live periods' names plus
// one, or this year when none is a year; a name in use (deleted periods included) is skipped.
QString fnk_YeniDonemAdi(int sirketId);

// Adds the period (its SIRKETDONEM row) and makes its tables with the schema engine; its seed
// records come at its first login. Returns the new period id. Throws db::DbError when the
// row or the tables could not be made (the row is then removed again).
int fnk_YeniDonemEkle(int sirketId, const QString& donemAdi);
