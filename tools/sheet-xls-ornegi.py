#!/usr/bin/python3
# Writes tests/platform/sheet/data/cariler.xls, the .xls file of the spreadsheet reading tests
# (BIFF8 through python3-xlwt: apt-get install python3-xlwt). The tests write the same sheets as
# .xlsx themselves and expect both files to read alike, so a change here goes with a change to
# the table in tests/platform/sheet/XlsReaderTest.cpp. Run by hand; the file is kept in the
# repository.
import datetime
import os

import xlwt

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "tests", "platform", "sheet", "data", "cariler.xls")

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
