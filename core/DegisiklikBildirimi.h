#pragma once
// The change notice of the journal: a writer that committed rows of the movement journal (or the
// cards and cash accounts the lists show beside it) says so, and the open lists and the home page
// read again what they show.
//
// Invariants: the notice goes out once per turn of the event loop, however many writes that turn
// committed, and never while the shared connection is inside a transaction: listeners read after
// the commit, once. Nothing is read when nobody listens.
#include <QObject>

class TDegisiklikBildirimi : public QObject {
    Q_OBJECT
public:
    // A writer's transaction committed; the notice follows on the next turn of the event loop.
    void bildir();
    // Counts the changes: a reader that keeps the count it read at skips a notice of changes it
    // has read already (a list that reloaded itself after its own command).
    quint64 surum() const { return m_surum; }
    // True while a notice is waiting to go out.
    bool bekliyor() const { return m_bekliyor; }

signals:
    void hareketlerDegisti();

private:
    void gonder();
    bool m_bekliyor = false;
    quint64 m_surum = 0;
};

// The one notifier of the program.
TDegisiklikBildirimi& DegisiklikBildirimi();
