// Leaving a checked box and closing a form with Esc: see FormKorumasi.h.
#include "core/ui/FormKorumasi.h"

#include "core/ui/Dialogs.h"
#include "core/ui/SaltOkuma.h"
#include "platform/ui/RefusedInput.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

class AyrilisIzi : public QObject {
public:
    AyrilisIzi(QLineEdit* kutu, std::function<bool()> kontrol)
        : QObject(kutu)
        , m_kutu(kutu)
        , m_kontrol(std::move(kontrol))
    {
        // Only typing counts: a value the form puts in (a card loaded) is nothing to check.
        connect(kutu, &QLineEdit::textEdited, this, [this] { m_yazildi = true; });
        connect(kutu, &QLineEdit::editingFinished, this, [this] { kontrolEt(); });
        kutu->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Enter is checked before the form moves on, so that a focus taken back stays.
        if (watched == m_kutu && event->type() == QEvent::KeyPress) {
            const int tus = static_cast<QKeyEvent*>(event)->key();
            if ((tus == Qt::Key_Return || tus == Qt::Key_Enter) && kontrolEt())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // True when the check took the focus back.
    bool kontrolEt()
    {
        if (!m_yazildi || m_calisiyor)
            return false;
        m_yazildi = false;
        m_calisiyor = true;
        const bool geri = m_kontrol();
        m_calisiyor = false;
        if (geri && m_kutu->isVisible())
            m_kutu->setFocus(Qt::OtherFocusReason);
        return geri;
    }

    QLineEdit* m_kutu;
    std::function<bool()> m_kontrol;
    bool m_yazildi = false;
    bool m_calisiyor = false;
};

} // namespace

void fnk_AyrilisKontrolu(QLineEdit* kutu, std::function<bool()> kontrol)
{
    new AyrilisIzi(kutu, std::move(kontrol));
}

TFormKorumasi::TFormKorumasi(QDialog* form, std::vector<db::RowSet*> kayitlar, std::function<bool()> kaydet)
    : QObject(form)
    , m_form(form)
    , m_kayitlar(std::move(kayitlar))
    , m_ilk(m_kayitlar.size())
    , m_kaydet(std::move(kaydet))
{
    form->installEventFilter(this);
    fnk_KayitFormu(form);
}

QVariantList TFormKorumasi::resim(const db::RowSet& r)
{
    QVariantList out;
    if (!r.active() || (r.state() == db::RowSet::State::Browse && r.isEmpty()))
        return out;
    for (const auto& f : r.fields())
        if (f->kind() == db::FieldKind::Data)
            out << f->value();
    return out;
}

void TFormKorumasi::baslat()
{
    for (size_t i = 0; i < m_kayitlar.size(); ++i)
        m_ilk[i] = resim(*m_kayitlar[i]);
}

bool TFormKorumasi::degisti() const
{
    // A text a box refused never reached its record, but it is typing the user would lose.
    if (ui::firstRefusedInput(m_form))
        return true;
    for (size_t i = 0; i < m_kayitlar.size(); ++i) {
        const db::RowSet& r = *m_kayitlar[i];
        const bool duzenleniyor = r.state() == db::RowSet::State::Edit || r.state() == db::RowSet::State::Insert;
        if (duzenleniyor && resim(r) != m_ilk[i])
            return true;
    }
    return false;
}

bool fnk_DegisiklikleriSor(
    const QWidget* form, const std::function<bool()>& kaydet, const std::function<void()>& birak)
{
    // A read-only form keeps nothing: what was typed is dropped without a question.
    if (fnk_SaltOkunurPencere(form)) {
        birak();
        return true;
    }
    const int cevap = Dialogs::fnk_MesajKutusu(
        u"Değişiklikler kaydedilsin mi?"_s, DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s, u"İptal"_s });
    if (cevap == Dialogs::mrCancel || (cevap == Dialogs::mrYes && !kaydet()))
        return false;
    if (cevap == Dialogs::mrNo)
        birak();
    return true;
}

bool fnk_KutularGecerli(QWidget* alan)
{
    // Every form's save comes here first: a screen the user may only read saves nothing.
    if (fnk_EtkinEkranSaltOkunur() || fnk_SaltOkunur(fnk_EkranKodu(alan))) {
        Dialogs::message(fnk_SaltOkumaMesaji());
        return false;
    }
    const ui::RefusedInput r = ui::firstRefusedInput(alan);
    if (!r)
        return true;
    Dialogs::message(u"\"%1\" kutusunu düzeltin; kayıt yapılmadı.\n%2"_s.arg(r.caption, r.message));
    // The pages holding the box come to the front.
    for (QWidget* w = r.box; w && w != alan->window(); w = w->parentWidget()) {
        QWidget* ust = w->parentWidget();
        auto* sekme = ust ? qobject_cast<QTabWidget*>(ust->parentWidget()) : nullptr;
        auto* yigin = qobject_cast<QStackedWidget*>(ust);
        if (sekme && sekme->indexOf(w) >= 0)
            sekme->setCurrentWidget(w);
        else if (yigin && !qobject_cast<QTabWidget*>(yigin->parentWidget()))
            yigin->setCurrentWidget(w);
    }
    r.box->setFocus(Qt::OtherFocusReason);
    return false;
}

bool fnk_YazilanSatirVar(const db::RowSet& r)
{
    return r.active() && r.modified()
        && (r.state() == db::RowSet::State::Edit || r.state() == db::RowSet::State::Insert);
}

void fnk_YaziyiBitir(QWidget* form)
{
    // A cell editor hands its text over when it loses the focus to something outside it.
    QWidget* odak = QApplication::focusWidget();
    if (odak && form->isAncestorOf(odak))
        form->setFocus(Qt::OtherFocusReason);
}

bool fnk_KapanistaKendiSorar(QWidget* form)
{
    auto* soran = dynamic_cast<TKapanisSorusu*>(form);
    return soran && soran->kaydedilmemisDegisiklikVar();
}

bool TFormKorumasi::escKapat()
{
    if (degisti()
        && !fnk_DegisiklikleriSor(m_form, m_kaydet, [this] {
               for (db::RowSet* r : m_kayitlar)
                   if (r->state() == db::RowSet::State::Edit || r->state() == db::RowSet::State::Insert)
                       r->cancel();
           }))
        return false;
    m_form->reject();
    return true;
}

bool TFormKorumasi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        escKapat();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
