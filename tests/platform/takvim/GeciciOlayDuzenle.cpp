// Until the event dialog lands: an empty dialog that nobody confirms.
#include <QFormLayout>

#include "platform/ui/takvim/OlayDialogu.h"

namespace takvim {
struct OlayDialogu::Ic { };
OlayDialogu::OlayDialogu(QWidget* parent)
    : QDialog(parent)
{
}
OlayDialogu::~OlayDialogu() = default;
void OlayDialogu::yukle(const Olay&) { }
bool OlayDialogu::kaydet(Olay&)
{
    return false;
}
void OlayDialogu::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
}
bool fnk_OlayDuzenle(QWidget*, Olay&)
{
    return false;
}
} // namespace takvim
