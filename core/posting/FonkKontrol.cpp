// The service object itself: where its settings and connection come from, the program's one
// instance and the hooks other subsystems fill.
#include "core/posting/FonkKontrol.h"

#include "core/ProgramAyarlari.h"
#include "core/data/DataModule.h"
#include "platform/db/Connection.h"

using namespace Qt::Literals::StringLiterals;

TfonkKontrol::TfonkKontrol(AyarOku ayarlar, ConnectionOku connection)
    : m_ayarlar(ayarlar ? std::move(ayarlar) : AyarOku([]() -> const TProgramAyarlari& { return Ayarlar(); }))
    , m_connection(connection ? std::move(connection) : ConnectionOku([]() -> db::Connection& {
        return frmData().fnk_AnaBaglanti();
    }))
{
}

const TProgramAyarlari& TfonkKontrol::ayarlar() const
{
    return m_ayarlar();
}

db::Connection& TfonkKontrol::connection() const
{
    return m_connection();
}

TfonkKontrol::Kancalar& TfonkKontrol::kancalar()
{
    static Kancalar k;
    return k;
}

TfonkKontrol& fonkKontrol()
{
    static TfonkKontrol instance;
    return instance;
}
