/*
 * Writes two sample workbooks with libxlsxwriter; each function creates the workbook, fills it in
 * memory and gets the file on disk at close. The first places its cells one by one, to bring in
 * dates, times, number formats, gaps and an empty sheet. The second walks a table whose cells are
 * text, a number or absent, so that one column can mix these kinds. Row and column numbers count
 * from 0.
 */
#pragma once
// The sheets of the kept .xls samples (tests/platform/sheet/data/cariler.xls and stoklar.xls,
// written by tools/sheet-xls-ornegi.py) written again as .xlsx, cell by cell with the same number formats:
// the reader and the import must read both files alike. A change here goes with the script.
#include <QDate>
#include <QFile>
#include <QString>

#include <vector>

#include <xlsxwriter.h>

// True when the file was written.
inline bool cariOrnegiXlsxYaz(const QString& path)
{
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    if (!wb)
        return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Cariler");
    // The workbook owns the formats and frees them when it is closed, so nothing is released here.
    const auto format = [&](const char* code) {
        lxw_format* f = workbook_add_format(wb);
        format_set_num_format(f, code);
        return f;
    };
    lxw_format* date = format("d.m.yyyy");
    lxw_format* dateTime = format("d.m.yyyy hh:mm:ss");
    lxw_format* time = format("hh:mm");
    lxw_format* amount = format("#,##0.00");
    // The null leaves column 4 without a heading, although row 2 has the text "not" there. "Ünvan"
    // stands at columns 1 and 6, so a reader meets the same heading twice.
    const char* headings[] = { "Cari Kodu", "Ünvan", "Borç", "Alacak", nullptr, "Tarih", "Ünvan", "Saat" };
    for (lxw_col_t c = 0; c < 8; ++c)
        if (headings[c])
            worksheet_write_string(ws, 0, c, headings[c], nullptr);
    // Turns a date into a spreadsheet serial day, counted from 30 December 1899: 15 March 2024
    // becomes 45366.
    const auto day = [](int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); };
    worksheet_write_string(ws, 1, 0, "C-001", nullptr);
    worksheet_write_string(ws, 1, 1, "Çağlar Şişe Ltd. Şti.", nullptr);
    worksheet_write_number(ws, 1, 2, 1250.5, amount);
    worksheet_write_number(ws, 1, 3, 0, nullptr);
    worksheet_write_number(ws, 1, 5, day(2024, 3, 15), date);
    worksheet_write_string(ws, 1, 6, "İkinci ünvan", nullptr);
    // A time of day is a fraction of a day: 14:30 is 870 minutes of 1440, about 0.6042.
    worksheet_write_number(ws, 1, 7, (14 * 60 + 30) / 1440.0, time);
    worksheet_write_string(ws, 2, 0, "C-002", nullptr);
    worksheet_write_string(ws, 2, 1, "Öztürk Gıda", nullptr);
    worksheet_write_number(ws, 2, 2, 42, nullptr);
    worksheet_write_number(ws, 2, 3, 7.25, amount);
    worksheet_write_string(ws, 2, 4, "not", nullptr);
    // Day and time add up in one number: 45296 for 5 January 2024 plus 29730 of 86400 seconds for
    // 08:15:30, about 45296.3441.
    worksheet_write_number(ws, 2, 5, day(2024, 1, 5) + (8 * 3600 + 15 * 60 + 30) / 86400.0, dateTime);
    worksheet_write_string(ws, 3, 0, "C-003", nullptr);
    // This row holds only its code, and row 4 is left out altogether, so an empty row comes before
    // C-005.
    worksheet_write_string(ws, 5, 0, "C-005", nullptr);
    worksheet_write_string(ws, 5, 1, "ığüşöç İĞÜŞÖÇ", nullptr);
    worksheet_write_number(ws, 5, 2, -3.5, nullptr);
    worksheet_write_number(ws, 5, 3, 1000000, nullptr);
    worksheet_write_number(ws, 5, 5, day(2023, 12, 31), dateTime);
    // A cell with a format but no value, below the last data row; libxlsxwriter ignores a blank
    // written without a format.
    worksheet_write_blank(ws, 8, 2, amount);
    lxw_worksheet* notlar = workbook_add_worksheet(wb, "Notlar");
    worksheet_write_string(notlar, 0, 0, "Not", nullptr);
    worksheet_write_string(notlar, 1, 0, "Birinci", nullptr);
    worksheet_write_string(notlar, 2, 0, "İkinci", nullptr);
    workbook_add_worksheet(wb, "Boş");
    // Closing writes the file and frees the workbook, so wb and its sheets must not be used
    // afterwards.
    return workbook_close(wb) == LXW_NO_ERROR;
}

// The stock sample (tests/platform/sheet/data/stoklar.xls) as .xlsx: one sheet "Stoklar".
inline bool stokOrnegiXlsxYaz(const QString& path)
{
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    if (!wb)
        return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Stoklar");
    // Text wins when metin is set; otherwise dolu tells a real zero from no cell: s(0) writes 0,
    // bos writes nothing.
    struct Hucre {
        const char* metin = nullptr;
        double sayi = 0;
        bool dolu = false;
    };
    const auto m = [](const char* t) { return Hucre { t, 0, true }; };
    const auto s = [](double v) { return Hucre { nullptr, v, true }; };
    const Hucre bos;
    // The kinds are mixed within columns on purpose of coverage: the code 1002 is a number among
    // texts, "150,75" is text with a decimal comma, and "on iki" is no number at all.
    const std::vector<std::vector<Hucre>> satirlar = {
        { m("Stok Kodu"), m("Stok Adı"), m("Barkod"), m("Birim"), m("KDV"), m("Alış"), m("Satış"), m("Grup"),
            m("Miktar"), m("Tutar") },
        { m("S-001"), m("Çay 1 kg"), m("8690000000011"), m("PAKET"), s(10), s(120.5), m("150,75"), m("İçecek"), s(4),
            s(100) },
        { s(1002), m("Kahve's \"Özel\"*"), s(8690000000028), bos, m("20"), s(0), s(0), m("İçecek"), m("12,5"), bos },
        { m("S-003"), m("Şeker"), bos, m("KG"), s(1), s(30), s(40), m("Gıda"), m("on iki"), s(50) },
        { m("S-004"), m("Un"), m("8690000000042"), m("KG"), s(1), s(25), s(35), bos, s(0), s(80) },
        { m("S-005"), bos, m("8690000000059"), bos, bos, bos, bos, bos, s(3), bos },
        { m("S-006"), m("İncir"), bos, bos, bos, s(12), bos, m("Gıda"), m("2,5"), m("30,5") },
    };
    for (size_t r = 0; r < satirlar.size(); ++r)
        for (size_t c = 0; c < satirlar[r].size(); ++c) {
            const Hucre& h = satirlar[r][c];
            if (h.metin)
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), h.metin, nullptr);
            else if (h.dolu)
                worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), h.sayi, nullptr);
        }
    lxw_format* tutar = workbook_add_format(wb);
    format_set_num_format(tutar, "#,##0.00");
    // The data ends at row 6; this formatted blank at row 9 stretches the sheet beyond it.
    worksheet_write_blank(ws, 9, 8, tutar);
    return workbook_close(wb) == LXW_NO_ERROR;
}
