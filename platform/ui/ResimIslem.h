#pragma once
// Picture routines of the cards and lists: reading a chosen picture file, the JPEG copies of a card
// picture, resizing, the round avatar of the grids, and merging a shared pop-up menu into a list's
// own menu as one submenu. They work on files, QImage and QMenu only, so tests drive them without
// a window.
#include <QIcon>
#include <QImage>
#include <QString>

class QMenu;

namespace ui {

// A card picture may have at most this many pixels, and neither side may be more than
// kResimEnUzunOran times the other: a few hundred bytes can declare a picture whose decoding or
// scaled copy would take gigabytes.
inline constexpr qint64 kResimEnCokPiksel = 40'000'000;
inline constexpr int kResimEnUzunOran = 10;

// Empty when a picture of that size may be used; else why not, in Turkish.
QString fnk_ResimBoyutHatasi(const QSize& boyut);

// Reads a picture file chosen for a card. Its size is read from the file's header and checked
// (fnk_ResimBoyutHatasi) before anything is decoded. A null image with the reason in *hata when
// the file cannot be read or is refused.
QImage fnk_ResimDosyasiOku(const QString& dosya, QString* hata);

// Writes source as a JPEG file of width x height. A height of 0 keeps the proportion (source
// height * width / source width, integer division). Transparent parts become white. The file is
// replaced only once the new one is whole. False (the old file untouched) when the source is
// empty, a size is not positive, the copy would have more than kResimEnCokPiksel pixels or the file
// cannot be written.
bool fnk_ResimJpgKaydet(const QString& fileName, const QImage& source, int width, int height);

// Stretches the picture over width x height, 32 bits per pixel.
void fnk_ResimBoyutla(QImage& image, int width, int height);

// The round 45 x 45 avatar: only the ellipse from (5, 5) to (width - 5, height - 5) of the
// picture is kept, the rest is white; then the whole is scaled to 45 x 45.
void fnk_ResimYuvarlakYap(QImage& image);

// Adds altMenu's items to menu as one submenu named "subPopupMenu_" + altMenu's object name, with
// caption baslik and icon resim; a copy of item i is named "sub_" + i and triggers the item
// itself. konum -1 appends a separator and the submenu; a position inside the menu inserts the
// submenu there without a separator; any other position appends it. When menu already has the
// submenu nothing is added, so a form shown again keeps one copy.
void fnk_PopupAltMenuEkle(QMenu* menu, QMenu* altMenu, const QString& baslik, int konum, const QIcon& resim = {});

} // namespace ui
