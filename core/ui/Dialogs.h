// The core's dialog helpers. Every message box and question of the program goes through here so
// tests can replace them with scripted answers (Dialogs::ScriptedAnswers); a test never blocks on
// a modal window: with no script and no screen (the "offscreen" platform) the default answer is
// returned at once.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

// The kinds of the platform's standard message dialog, in their original order.
enum class DlgType { Warning, Error, Information, Confirmation, Custom };

class Dialogs {
public:
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;
    static constexpr int mrYes = 6;
    static constexpr int mrNo = 7;

    // Question with the buttons named in butonlar ("Evet" yes, "Hayır" no, "İptal" cancel; exact
    // match, others ignored), captioned "Kordavin", on top, modal. Returns 6, 7 or 2 (1 when no
    // button was named). Closing the window counts as İptal when offered, else as Hayır. A
    // question that names its own caption ("DİKKAT", or none at all) passes it as baslik.
    static int fnk_MesajKutusu(const QString& mesaj, DlgType dlgType, const QStringList& butonlar,
                               const std::optional<QString>& baslik = std::nullopt);
    // Plain information box with one button. Inside a transaction it is shown when the thread's
    // last transaction has ended (committed or rolled back), never while the write lock is held.
    static void message(const QString& text);
    // Error box with one button; shown as message() is.
    static void error(const QString& text);

    // A one-line input box. OK gives the typed text (ok true); cancelling gives the default back
    // with ok false. Without a screen or a scripted text it is a cancel.
    static QString inputBox(const QString& title, const QString& prompt, const QString& defaultText,
                            bool* ok = nullptr);
    // File choosers; an empty result is a cancel (also without a screen or a scripted text).
    // Filters in Qt's form: "Excel Dosyaları (*.xlsx *.xls);;Tüm Dosyalar (*)".
    static QString openFileName(const QString& caption, const QString& dir, const QString& filter);
    static QString saveFileName(const QString& caption, const QString& dir, const QString& filter);

    // What a dialog showed, as recorded by a script.
    struct Shown {
        enum class Kind { Question, Message, Error, Input, OpenFile, SaveFile };
        Kind kind;
        QString text;      // the message, the input box's prompt or the file chooser's caption
        DlgType dlgType;
        QStringList buttons;
        int answer;        // what the call returned (mrOk for message and error; mrOk or mrCancel
                           // for input boxes and file choosers)
        bool scripted;     // false when the answer was the default
        QString title = {}; // the input box's title, a question's own caption
        QString reply = {}; // the text an input box or file chooser gave back
        QString proposed = {}; // the folder or file a file chooser opened on
    };

    // RAII script for tests: while alive, dialogs are not shown. Each question pops the next
    // queued answer (or returns defaultAnswer when none is queued); messages and errors take no
    // answer. Input boxes and file choosers pop the next queued text (pushText: OK with it;
    // pushTextCancel: cancelled); with none queued they are cancelled. Every call is recorded.
    // Scripts nest; the innermost one is active.
    class ScriptedAnswers {
    public:
        explicit ScriptedAnswers(std::initializer_list<int> answers = {});
        ~ScriptedAnswers();
        ScriptedAnswers(const ScriptedAnswers&) = delete;
        ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

        void push(int answer);
        void pushText(const QString& text);
        void pushTextCancel();
        void setDefaultAnswer(int answer) { m_default = answer; }
        // Called with each dialog as it is shown, while it would be on screen.
        void setOnShown(std::function<void(const Shown&)> f) { m_onShown = std::move(f); }
        int defaultAnswer() const { return m_default; }

        const std::vector<Shown>& shown() const { return m_shown; }
        QStringList texts() const;       // the texts of all dialogs shown, in order
        int pending() const { return int(m_answers.size()); }
        int pendingTexts() const { return int(m_texts.size()); }
        int unscripted() const;          // questions, input boxes and choosers answered by default

    private:
        friend class Dialogs;
        int answer(Shown shown);
        std::optional<QString> textAnswer(Shown shown);

        std::deque<int> m_answers;
        std::deque<std::optional<QString>> m_texts;
        std::vector<Shown> m_shown;
        int m_default = mrYes;
        std::function<void(const Shown&)> m_onShown;
        ScriptedAnswers* m_previous;
    };

    // True while a test script answers the dialogs.
    static bool isScripted() { return s_active != nullptr; }

private:
    static void oneButtonBox(Shown::Kind kind, const QString& text);
    static ScriptedAnswers* s_active;
};

// Confirmation questions go on unless the answer is Hayır.
bool onayVerildi(int r);
