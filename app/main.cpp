// The program: the main window runs the start-up (settings, side databases, the client decision,
// the database wizard when needed, the connection), then the login, the menu, the seed records
// and the splash; the message loop runs until the main window closes.
#include "app/EkranKayitlari.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/GuardedApplication.h"
#include "platform/db/BackgroundRead.h"

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    fnk_TumEkranlariKaydet();
    TfrmAnaForm& anaForm = frmAnaForm();
    anaForm.FormCreate();
    anaForm.show();
    anaForm.FormShow();
    const int sonuc = app.exec();
    // A worker still reading is interrupted and waited for before the program's objects go.
    db::stopBackgroundReads();
    return sonuc;
}
