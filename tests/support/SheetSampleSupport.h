#pragma once
// The sheets of the kept .xls sample (tests/platform/sheet/data/cariler.xls, written by
// tools/sheet-xls-ornegi.py) written again as .xlsx, cell by cell with the same number formats:
// the reader and the import must read both files alike. A change here goes with the script.
#include <QDate>
#include <QFile>
#include <QString>

#include <xlsxwriter.h>

// True when the file was written.
inline bool cariOrnegiXlsxYaz(const QString& path)
{
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    if (!wb)
        return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Cariler");
    const auto format = [&](const char* code) {
        lxw_format* f = workbook_add_format(wb);
        format_set_num_format(f, code);
        return f;
    };
    lxw_format* date = format("d.m.yyyy");
    lxw_format* dateTime = format("d.m.yyyy hh:mm:ss");
    lxw_format* time = format("hh:mm");
    lxw_format* amount = format("#,##0.00");
    const char* headings[] = { "Cari Kodu", "Ünvan", "Borç", "Alacak", nullptr, "Tarih", "Ünvan", "Saat" };
    for (lxw_col_t c = 0; c < 8; ++c)
        if (headings[c])
            worksheet_write_string(ws, 0, c, headings[c], nullptr);
    const auto day = [](int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); };
    worksheet_write_string(ws, 1, 0, "C-001", nullptr);
    worksheet_write_string(ws, 1, 1, "Çağlar Şişe Ltd. Şti.", nullptr);
    worksheet_write_number(ws, 1, 2, 1250.5, amount);
    worksheet_write_number(ws, 1, 3, 0, nullptr);
    worksheet_write_number(ws, 1, 5, day(2024, 3, 15), date);
    worksheet_write_string(ws, 1, 6, "İkinci ünvan", nullptr);
    worksheet_write_number(ws, 1, 7, (14 * 60 + 30) / 1440.0, time);
    worksheet_write_string(ws, 2, 0, "C-002", nullptr);
    worksheet_write_string(ws, 2, 1, "Öztürk Gıda", nullptr);
    worksheet_write_number(ws, 2, 2, 42, nullptr);
    worksheet_write_number(ws, 2, 3, 7.25, amount);
    worksheet_write_string(ws, 2, 4, "not", nullptr);
    worksheet_write_number(ws, 2, 5, day(2024, 1, 5) + (8 * 3600 + 15 * 60 + 30) / 86400.0, dateTime);
    worksheet_write_string(ws, 3, 0, "C-003", nullptr);
    worksheet_write_string(ws, 5, 0, "C-005", nullptr);
    worksheet_write_string(ws, 5, 1, "ığüşöç İĞÜŞÖÇ", nullptr);
    worksheet_write_number(ws, 5, 2, -3.5, nullptr);
    worksheet_write_number(ws, 5, 3, 1000000, nullptr);
    worksheet_write_number(ws, 5, 5, day(2023, 12, 31), dateTime);
    worksheet_write_blank(ws, 8, 2, amount);
    lxw_worksheet* notlar = workbook_add_worksheet(wb, "Notlar");
    worksheet_write_string(notlar, 0, 0, "Not", nullptr);
    worksheet_write_string(notlar, 1, 0, "Birinci", nullptr);
    worksheet_write_string(notlar, 2, 0, "İkinci", nullptr);
    workbook_add_worksheet(wb, "Boş");
    return workbook_close(wb) == LXW_NO_ERROR;
}
