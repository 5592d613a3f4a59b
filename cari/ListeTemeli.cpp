// The shared parts of the lists: see ListeTemeli.h.
#include "cari/ListeTemeli.h"

#include "core/ProgramState.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/FonkU.h"
#include "core/ui/MenuSEC.h"
#include "platform/ui/DataGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

TTarihAraligi fnk_BuAy(const QDate& bugun)
{
    const QDate ilk(bugun.year(), bugun.month(), 1);
    // The first day already counts as one, hence the minus 1: February 2024 has 29 days, and 1
    // February plus 28 gives the 29th.
    return { false, ilk, ilk.addDays(bugun.daysInMonth() - 1) };
}

TTarihAraligi fnk_GunOncesinden(int gun, const QDate& bugun)
{
    // Both ends belong to the range, so 30 days before 31 March gives 1 to 31 March, which is 31
    // days.
    return { false, bugun.addDays(-gun), bugun };
}

int fnk_GunFarkiAyari(const QString& ayar)
{
    bool ok = false;
    const int gun = ayar.trimmed().toInt(&ok);
    // " 7 " gives 7 and "0" gives 0, while "", "1.5" and "-5" give 30.
    return ok && gun >= 0 ? gun : 30;
}

QString fnk_SeciliParaBirimi(const QComboBox* kutu)
{
    if (!kutu || kutu->count() < 2)
        return u"-"_s;
    // With no item chosen the data is invalid and becomes an empty text, which fnk_ParaBirimiSuzer
    // also takes as no filter.
    return kutu->currentData().toString();
}

bool fnk_ParaBirimiSuzer(const QString& paraBirimi)
{
    return !paraBirimi.isEmpty() && paraBirimi != u"-"_s;
}

// The timer is returned stopped; the caller starts it. Starting it again before it fires begins
// the wait anew, so quick repeats run `is` once. `sahip` is both parent and context, so nothing
// runs after it is destroyed.
QTimer* fnk_TekAtimlikZamanlayici(QObject* sahip, int ms, std::function<void()> is)
{
    auto* t = new QTimer(sahip);
    t->setSingleShot(true);
    t->setInterval(ms);
    QObject::connect(t, &QTimer::timeout, sahip, std::move(is));
    return t;
}

void fnk_SekmeGoster(QWidget* form)
{
    if (MenuBaglantilari().tabGoster)
        MenuBaglantilari().tabGoster(form);
    form->show();
}

QIcon fnk_Ikon(const QWidget* w, const QString& ad, QStyle::StandardPixmap yedek)
{
    return QIcon::fromTheme(ad, w->style()->standardIcon(yedek));
}

void fnk_TarihKutusuGenisligi(QLineEdit* e)
{
    const int metin = e->fontMetrics().horizontalAdvance(u"00.00.0000"_s);
    e->setMinimumWidth(qMax(e->minimumWidth(), metin + 48));
}

void fnk_TarihDegiskenleriniKur(report::Report& rapor, const TTarihAraligi& aralik, const QString& paraBirimi)
{
    // A text literal of the report's expressions: a quote inside is doubled.
    const auto tirnakli = [](QString s) { return u"'"_s + s.replace(u"'"_s, u"''"_s) + u"'"_s; };
    // The report reads a variable's value as an expression, so each text needs its own quotes: A'B
    // becomes 'A''B'. Both branches set all four variables, so none keeps its value from an
    // earlier print.
    if (aralik.filtre) {
        rapor.setVariable(u"TarihFiltreOK"_s, u"'OK'"_s);
        rapor.setVariable(u"TarihBasla"_s, tirnakli(aralik.basla.toString(u"dd.MM.yyyy"_s)));
        rapor.setVariable(u"TarihBitis"_s, tirnakli(aralik.bitis.toString(u"dd.MM.yyyy"_s)));
        rapor.setVariable(u"ParaBirimID"_s, tirnakli(paraBirimi));
        return;
    }
    rapor.setVariable(u"TarihFiltreOK"_s, u"''"_s);
    rapor.setVariable(u"TarihBasla"_s, u"''"_s);
    rapor.setVariable(u"TarihBitis"_s, u"''"_s);
    rapor.setVariable(u"ParaBirimID"_s, tirnakli(ProgramInfo.paraBirimInfo.ParaBirimID));
}

void fnk_ListeYazdir(QObject* form, std::initializer_list<ui::DataGrid*> gridler, const QString& sablon,
    const std::function<void(report::Report&)>& degiskenler)
{
    for (ui::DataGrid* g : gridler)
        TFonk::cxFilterToADOQuery(g, g->dataSet(), true, QString());
    // The filters come off whatever the preview does, an exception included.
    struct FiltreKaldir {
        // This copy of the list only points to the caller's array, which lives until the print
        // call has ended and so outlasts the destructor.
        std::initializer_list<ui::DataGrid*> gridler;
        ~FiltreKaldir()
        {
            for (ui::DataGrid* g : gridler)
                TFonk::cxFilterToADOQuery(g, g->dataSet(), false, QString());
        }
    } kaldir { gridler };
    TFrmYazdirDizayn& y = FrmYazdirDizayn();
    // Returning here still runs the destructor of `kaldir`, so the filters come off without a
    // separate call.
    if (!y.fnk_SablonYukle(y.frxReport1, sablon))
        return;
    // An empty function is allowed and skipped, since calling one would throw. The variables are
    // set on the loaded template, before the preview uses them.
    if (degiskenler)
        degiskenler(y.frxReport1);
    y.fnk_RePreview(form, false);
}
