/*
 * Keeps the rows in one vector that the read methods scan in stored order, handing out copies.
 * Changes go through `uygula`, which works on copies of the rows, the id counter and the failure
 * countdown and puts them in place only at the end. A failed change therefore leaves the rows and
 * ids as they were.
 */
#pragma once
// A scheduler storage in memory for tests: rows in a vector, ids counting up from 1, each change
// applied whole or not at all. `yazmaHatasi(n)` makes the n-th write from now fail once (a written
// or removed row is one write); `yazmaSayisi` counts the writes that stayed.
#include "platform/ui/takvim/TakvimDepo.h"

#include <algorithm>

namespace takvim {

class BellekDeposu : public SatirDeposu {
public:
    // Open to tests for filling and checking. Rows put in directly do not move the id counter.
    std::vector<Olay> satirlar;
    int yazmaSayisi = 0;

    // 1 fails the next write; 0 cancels a failure still waiting.
    void yazmaHatasi(int n) { m_kalan = n; }

    // The pointer goes into `satirlar` and holds only until that vector changes; null when no row
    // has the id.
    const Olay* bul(qint64 id) const
    {
        const auto it = std::find_if(satirlar.begin(), satirlar.end(), [id](const Olay& o) { return o.id == id; });
        return it == satirlar.end() ? nullptr : &*it;
    }

    bool satirOku(qint64 id, Olay& out, QString& hata) override
    {
        const Olay* o = bul(id);
        if (!o) {
            hata = QStringLiteral("Kayıt bulunamadı.");
            return false;
        }
        out = *o;
        return true;
    }

    Olay yeniOlay(const QDateTime& bas, const QDateTime& bit) override
    {
        Olay o;
        o.baslangic = bas;
        o.bitis = bit;
        return o;
    }

    bool hatirlatmalar(const QDateTime& simdi, std::vector<Olay>& out, QString&) override
    {
        out.clear();
        // The validity check matters: an invalid QDateTime sorts before valid ones and would count
        // as due.
        for (const Olay& o : satirlar)
            if (o.hatirlatmaAcik() && o.hatirlatmaZamani.isValid() && o.hatirlatmaZamani <= simdi)
                out.push_back(o);
        return true;
    }

protected:
    bool satirlariOku(const QDateTime& bas, const QDateTime& bit, std::vector<Olay>& out, QString&) override
    {
        out.clear();
        std::vector<qint64> desenler;
        // The range takes in `bas` and leaves out `bit`. A row from 9 to 10 is not in 10 to 11,
        // but one of zero length at 10 is, through the second half of the test.
        for (const Olay& o : satirlar)
            if (o.tur != OlayTuru::DegisenTekrar && o.gercekBaslangic < bit
                && (o.gercekBitis > bas || o.gercekBaslangic >= bas)) {
                out.push_back(o);
                if (o.tur == OlayTuru::Desen)
                    desenler.push_back(o.id);
            }
        // A second pass, since such a row may be stored before its parent. It comes along whatever
        // its own times are.
        for (const Olay& o : satirlar)
            if (o.tur == OlayTuru::DegisenTekrar && std::count(desenler.begin(), desenler.end(), o.parentId))
                out.push_back(o);
        return true;
    }

    bool degisenTekrarlariOku(qint64 desenId, std::vector<Olay>& out, QString&) override
    {
        out.clear();
        for (const Olay& o : satirlar)
            if (o.tur == OlayTuru::DegisenTekrar && o.parentId == desenId)
                out.push_back(o);
        return true;
    }

    bool uygula(Degisiklik& d, QString& hata) override
    {
        std::vector<Olay> yeniSatirlar = satirlar;
        std::vector<Olay> yazilan = d.yazilacak;
        qint64 sonId = m_sonId;
        int kalan = m_kalan;
        int yazma = 0;
        auto yaz = [&] {
            ++yazma;
            // With yazmaHatasi(2) the first write leaves 1 and the second reaches 0 and fails.
            if (kalan > 0 && --kalan == 0) {
                // Cleared in the member too, as the local copy is dropped on failure; a retry then
                // succeeds.
                m_kalan = 0;
                hata = QStringLiteral("Yazılamadı (deneme).");
                return false;
            }
            return true;
        };
        for (Olay& o : yazilan) {
            if (!yaz())
                return false;
            if (o.id == 0) {
                o.id = ++sonId;
                yeniSatirlar.push_back(o);
                continue;
            }
            auto it
                = std::find_if(yeniSatirlar.begin(), yeniSatirlar.end(), [&](const Olay& s) { return s.id == o.id; });
            if (it == yeniSatirlar.end()) {
                hata = QStringLiteral("Kayıt bulunamadı.");
                return false;
            }
            *it = o;
        }
        // An id without a row is no error and still counts as a write. Rows that hang on the id go
        // with it, uncounted.
        for (qint64 id : d.silinecek) {
            if (!yaz())
                return false;
            std::erase_if(yeniSatirlar,
                [id](const Olay& s) { return s.id == id || (s.tur == OlayTuru::DegisenTekrar && s.parentId == id); });
        }
        satirlar = std::move(yeniSatirlar);
        // Gives the caller the ids assigned to new rows.
        d.yazilacak = std::move(yazilan);
        m_sonId = sonId;
        m_kalan = kalan;
        yazmaSayisi += yazma;
        return true;
    }

private:
    qint64 m_sonId = 0;
    int m_kalan = 0;
};

} // namespace takvim
