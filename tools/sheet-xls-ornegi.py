#!/usr/bin/python3
# Writes tests/platform/sheet/data/cariler.xls and stoklar.xls, the .xls files of the spreadsheet
# reading and import tests (BIFF8 through python3-xlwt: apt-get install python3-xlwt). The tests
# write the same sheets as .xlsx themselves (tests/support/SheetSampleSupport.h) and expect both
# files to read alike, so a change here goes with a change there and in
# tests/platform/sheet/XlsReaderTest.cpp. Run by hand; the files are kept in the repository.
import datetime
import os

import xlwt

here = os.path.dirname(os.path.abspath(__file__))
data = os.path.join(here, "..", "tests", "platform", "sheet", "data")
out = os.path.join(data, "cariler.xls")

tarih = xlwt.easyxf(num_format_str="D.M.YYYY")
tarih_saat = xlwt.easyxf(num_format_str="D.M.YYYY HH:MM:SS")
saat = xlwt.easyxf(num_format_str="HH:MM")
tutar = xlwt.easyxf(num_format_str="#,##0.00")
kalin = xlwt.easyxf("font: bold on")

wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("Cariler")
for c, h in enumerate(["Cari Kodu", "Ünvan", "Borç", "Alacak", None, "Tarih", "Ünvan", "Saat"]):
    if h is not None:
        ws.write(0, c, h, kalin)
ws.write(1, 0, "C-001")
ws.write(1, 1, "Çağlar Şişe Ltd. Şti.")
ws.write(1, 2, 1250.5, tutar)
ws.write(1, 3, 0)
ws.write(1, 5, datetime.date(2024, 3, 15), tarih)
ws.write(1, 6, "İkinci ünvan")
ws.write(1, 7, datetime.time(14, 30), saat)
ws.write(2, 0, "C-002")
ws.write(2, 1, "Öztürk Gıda")
ws.write(2, 2, 42)
ws.write(2, 3, 7.25, tutar)
ws.write(2, 4, "not")
ws.write(2, 5, datetime.datetime(2024, 1, 5, 8, 15, 30), tarih_saat)
ws.write(3, 0, "C-003")
ws.write(5, 0, "C-005")
ws.write(5, 1, "ığüşöç İĞÜŞÖÇ")
ws.write(5, 2, -3.5)
ws.write(5, 3, 1000000)
ws.write(5, 5, datetime.datetime(2023, 12, 31, 0, 0, 0), tarih_saat)
ws.write(8, 2, None, tutar)  # a formatted empty cell below the records

notlar = wb.add_sheet("Notlar")
notlar.write(0, 0, "Not")
notlar.write(1, 0, "Birinci")
notlar.write(2, 0, "İkinci")

wb.add_sheet("Boş")
wb.save(out)

# The stock cards: codes and barcodes as text and as numbers, Turkish decimal text, a quantity
# that is no number, a quantity of 0 with an amount, a row without a name and empty rows below.
stok = xlwt.Workbook(encoding="utf-8")
ws = stok.add_sheet("Stoklar")
satirlar = [
    ["Stok Kodu", "Stok Adı", "Barkod", "Birim", "KDV", "Alış", "Satış", "Grup", "Miktar", "Tutar"],
    ["S-001", "Çay 1 kg", "8690000000011", "PAKET", 10, 120.5, "150,75", "İçecek", 4, 100],
    [1002, "Kahve's \"Özel\"*", 8690000000028, None, "20", 0, 0, "İçecek", "12,5", None],
    ["S-003", "Şeker", None, "KG", 1, 30, 40, "Gıda", "on iki", 50],
    ["S-004", "Un", "8690000000042", "KG", 1, 25, 35, None, 0, 80],
    ["S-005", None, "8690000000059", None, None, None, None, None, 3, None],
    ["S-006", "İncir", None, None, None, 12, None, "Gıda", "2,5", "30,5"],
]
for r, satir in enumerate(satirlar):
    for c, v in enumerate(satir):
        if v is not None:
            ws.write(r, c, v)
ws.write(9, 8, None, tutar)  # a formatted empty cell below the records
stok.save(os.path.join(data, "stoklar.xls"))
