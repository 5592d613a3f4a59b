/*
 * Shows the program's message boxes, questions, input boxes and file choosers, or stands in for
 * them. A question, input box or chooser first looks for an active script, then for a platform
 * without a screen, and opens a window if neither applies. Messages and errors take the same path,
 * but inside a callback handed to the database connection, so they can appear after the call that
 * raised them. Scripts form a chain through s_active and m_previous, and record each dialog they
 * answer.
 */
#include "core/ui/Dialogs.h"

#include "platform/db/Connection.h"
#include "platform/ui/FileDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

// The innermost live script, or null when the dialogs are real.
Dialogs::ScriptedAnswers* Dialogs::s_active = nullptr;

namespace {

QString caption()
{
    return QStringLiteral("Kordavin");
}

// No one can answer a modal window on a platform without a screen.
bool headless()
{
    return QGuiApplication::platformName() == QStringLiteral("offscreen");
}

QMessageBox::Icon iconFor(DlgType t)
{
    switch (t) {
    case DlgType::Warning:
        return QMessageBox::Warning;
    case DlgType::Error:
        return QMessageBox::Critical;
    case DlgType::Information:
        return QMessageBox::Information;
    case DlgType::Confirmation:
        return QMessageBox::Question;
    case DlgType::Custom:
        break;
    }
    return QMessageBox::NoIcon;
}

// Texts use "\r" as the line break.
QString displayText(QString text)
{
    // The pairs go first: replacing lone "\r" first would turn "a\r\nb" into two line breaks
    // instead of one.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

void showOneButtonBox(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, caption(), displayText(text), QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Tamam"));
    box.exec();
}

} // namespace

// Remembers the script that was active and takes its place; the destructor puts it back. Nested
// scripts must therefore end in the reverse order of their creation, as scoped objects do.
Dialogs::ScriptedAnswers::ScriptedAnswers(std::initializer_list<int> answers)
    : m_answers(answers)
    , m_previous(Dialogs::s_active)
{
    Dialogs::s_active = this;
}

Dialogs::ScriptedAnswers::~ScriptedAnswers()
{
    Dialogs::s_active = m_previous;
}

void Dialogs::ScriptedAnswers::push(int answer)
{
    m_answers.push_back(answer);
}

void Dialogs::ScriptedAnswers::pushText(const QString& text)
{
    m_texts.emplace_back(text);
}

void Dialogs::ScriptedAnswers::pushTextCancel()
{
    // A queued nullopt is a scripted cancel, unlike an empty queue, which textAnswer also cancels
    // but records as unscripted.
    m_texts.emplace_back(std::nullopt);
}

QStringList Dialogs::ScriptedAnswers::texts() const
{
    QStringList out;
    for (const Shown& s : m_shown)
        out.append(s.text);
    return out;
}

// Messages and errors are left out because they have no answer to script.
int Dialogs::ScriptedAnswers::unscripted() const
{
    int n = 0;
    for (const Shown& s : m_shown)
        n += (s.kind != Shown::Kind::Message && s.kind != Shown::Kind::Error && !s.scripted) ? 1 : 0;
    return n;
}

// With {7} queued, the first question returns 7 as scripted and the second returns m_default, 6
// unless changed, as unscripted. Messages and errors leave the queue alone.
int Dialogs::ScriptedAnswers::answer(Shown shown)
{
    if (shown.kind != Shown::Kind::Question) {
        shown.answer = mrOk;
        shown.scripted = true;
    } else if (!m_answers.empty()) {
        shown.answer = m_answers.front();
        shown.scripted = true;
        m_answers.pop_front();
    } else {
        shown.answer = m_default;
        shown.scripted = false;
    }
    // Recorded before the callback runs, so the callback already finds this dialog in shown(). It
    // is given the local copy, which stays valid if a further dialog makes m_shown grow.
    m_shown.push_back(shown);
    if (m_onShown)
        m_onShown(shown);
    return shown.answer;
}

int Dialogs::fnk_MesajKutusu(const QString& mesaj, DlgType dlgType, const QStringList& butonlar,
                             const std::optional<QString>& baslik)
{
    // An answer cannot wait for the rollback: a question belongs before the write begins.
    if (db::Connection::transactionOpenOnThisThread())
        qWarning("Dialogs: question asked while a transaction is open: %s", qUtf8Printable(mesaj));
    // The script is asked before the screen is checked, so scripted tests work on any platform. It
    // records the text as passed, with its "\r" breaks.
    if (s_active)
        return s_active->answer({Shown::Kind::Question, mesaj, dlgType, butonlar, 0, false, baslik.value_or(QString())});
    if (headless()) {
        qWarning("Dialogs: unscripted question without a screen, answering Evet: %s",
                 qUtf8Printable(mesaj));
        return mrYes;
    }

    QMessageBox::StandardButtons set;
    if (butonlar.contains(QStringLiteral(u"Evet")))
        set |= QMessageBox::Yes;
    if (butonlar.contains(QStringLiteral(u"Hayır")))
        set |= QMessageBox::No;
    if (butonlar.contains(QStringLiteral(u"İptal")))
        set |= QMessageBox::Cancel;
    if (!set)
        set = QMessageBox::Ok;

    QMessageBox box(iconFor(dlgType), baslik.value_or(caption()), displayText(mesaj), set);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Captions are handed out in the order Yes, No, Cancel, and a button that is absent uses none
    // up. {"Evet", "İptal"} gives Yes the first text and Cancel the second. This relies on
    // butonlar naming them in that same order.
    qsizetype next = 0;
    for (const auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
        if (QAbstractButton* button = box.button(b); button && next < butonlar.size())
            button->setText(butonlar.at(next++));
    }
    // Closing the window must never read as a yes: without İptal it counts as Hayır.
    if (set & QMessageBox::Cancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (set & QMessageBox::No)
        box.setEscapeButton(QMessageBox::No);

    switch (box.exec()) {
    case QMessageBox::Yes:
        return mrYes;
    case QMessageBox::No:
        return mrNo;
    case QMessageBox::Cancel:
        return mrCancel;
    case QMessageBox::Ok:
        return mrOk;
    default:
        return (set & QMessageBox::Cancel) ? mrCancel : mrNo;
    }
}

void Dialogs::oneButtonBox(Shown::Kind kind, const QString& text)
{
    // Shown once no transaction holds the write lock: a refusal found inside one waits for its
    // rollback, so no other window or workstation waits on the box.
    db::Connection::afterTransactions([kind, text] {
        // kind and text are captured by copy because this body may run after the caller has
        // returned.
        const bool hata = kind == Shown::Kind::Error;
        // Looked up when the box is due, not when it was requested: a script must still be alive
        // when the transaction ends to catch the message.
        if (s_active) {
            s_active->answer({kind, text, hata ? DlgType::Error : DlgType::Information, {}, 0, false});
            return;
        }
        if (headless()) {
            qWarning("Dialogs: %s without a screen: %s", hata ? "error" : "message", qUtf8Printable(text));
            return;
        }
        showOneButtonBox(hata ? QMessageBox::Critical : QMessageBox::Information, text);
    });
}

void Dialogs::message(const QString& text)
{
    oneButtonBox(Shown::Kind::Message, text);
}

void Dialogs::error(const QString& text)
{
    oneButtonBox(Shown::Kind::Error, text);
}

// Gives nullopt for a cancel. An empty queue cancels as unscripted and a queued nullopt cancels as
// scripted. A queued empty text is accepted for an input box, but cancels a file chooser.
std::optional<QString> Dialogs::ScriptedAnswers::textAnswer(Shown shown)
{
    std::optional<QString> reply;
    shown.scripted = !m_texts.empty();
    if (shown.scripted) {
        reply = m_texts.front();
        m_texts.pop_front();
    }
    // A file chooser that gives back nothing was cancelled.
    const bool accepted = reply && !(shown.kind != Shown::Kind::Input && reply->isEmpty());
    shown.answer = accepted ? mrOk : mrCancel;
    shown.reply = accepted ? *reply : QString();
    m_shown.push_back(shown);
    if (m_onShown)
        m_onShown(shown);
    return accepted ? reply : std::nullopt;
}

// Cancelling and accepting the unchanged default return the same text, so a caller that must tell
// them apart has to pass ok. An accepted empty text comes back empty with ok true, not as the
// default.
QString Dialogs::inputBox(const QString& title, const QString& prompt, const QString& defaultText, bool* ok)
{
    // Stays empty on the paths that cancel, including the one without a screen.
    std::optional<QString> reply;
    if (s_active) {
        reply = s_active->textAnswer({Shown::Kind::Input, prompt, DlgType::Custom, {}, 0, false, title});
    } else if (headless()) {
        qWarning("Dialogs: input box without a screen, cancelled: %s", qUtf8Printable(prompt));
    } else {
        QInputDialog box(QApplication::activeWindow());
        box.setWindowTitle(title);
        box.setLabelText(displayText(prompt));
        box.setTextValue(defaultText);
        box.setOkButtonText(QStringLiteral("Tamam"));
        box.setCancelButtonText(QStringLiteral(u"İptal"));
        if (box.exec() == QDialog::Accepted)
            reply = box.textValue();
    }
    if (ok)
        *ok = reply.has_value();
    return reply.value_or(defaultText);
}

namespace {

QString chooseFile(Dialogs::Shown::Kind kind, const QString& caption, const QString& dir, const QString& filter)
{
    return ui::chooseFile(QApplication::activeWindow(), caption, dir, filter, kind == Dialogs::Shown::Kind::SaveFile);
}

} // namespace

QString Dialogs::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    // The last three values are title, reply and proposed: the caption is already recorded as the
    // text, and textAnswer fills in the reply.
    if (s_active)
        return s_active->textAnswer({Shown::Kind::OpenFile, caption, DlgType::Custom, {}, 0, false, {}, {}, dir})
            .value_or(QString());
    if (headless()) {
        qWarning("Dialogs: file chooser without a screen, cancelled: %s", qUtf8Printable(caption));
        return {};
    }
    return chooseFile(Shown::Kind::OpenFile, caption, dir, filter);
}

QString Dialogs::saveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    if (s_active)
        return s_active->textAnswer({Shown::Kind::SaveFile, caption, DlgType::Custom, {}, 0, false, {}, {}, dir})
            .value_or(QString());
    if (headless()) {
        qWarning("Dialogs: file chooser without a screen, cancelled: %s", qUtf8Printable(caption));
        return {};
    }
    return chooseFile(Shown::Kind::SaveFile, caption, dir, filter);
}

// Gives false for mrNo (7) alone. mrOk (1), mrCancel (2) and mrYes (6) give true, so a caller
// offering İptal has to test for mrCancel itself.
bool onayVerildi(int r)
{
    return r != Dialogs::mrNo;
}
